/*
 * Checks the backup helpers against real files in the fixture's program folder: day slots, folder
 * lookup, settings, archive times, lists, renames, and the cutting and joining of floppy pieces. A
 * typical test writes its input, calls one or more Backup functions, and compares the result or
 * the bytes left on disk. Tests about archive times share makeArchiveFile, which gives the backup
 * time, the entry's file time and the archive's own file time separate values, so a mix-up shows.
 * Where a result depends on today's date, the clock is pinned before the call.
 */
#include "BackupFixture.h"

#include "backup/ArchiveTime.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/ZipFiles.h"
#include "core/Clock.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenStartup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using FilesTest = ProgramFolderTest;

TEST_F(FilesTest, TodaysSlotCountsMondayAsOneAndSundayAsSeven)
{
    const struct
    {
        QDate day;
        int slot;
    } cases[] = {
        {QDate(2026, 12, 7), 1},  // Monday
        {QDate(2026, 12, 12), 6}, // Saturday
        {QDate(2026, 12, 13), 7}, // Sunday
    };
    for (const auto &c : cases) {
        // todaysSlot takes no argument, so the day can only reach it through the pinned clock.
        Clock::setFixed(QDateTime(c.day, QTime(9, 0)));
        EXPECT_EQ(Backup::todaysSlot(), c.slot) << c.day.toString().toStdString();
    }
    EXPECT_EQ(Backup::archiveName(7), u"YEDEK_7.ZIP"_s);
    // Archive numbers are not limited to the seven weekday slots: 9 is formatted like any other.
    EXPECT_EQ(Backup::archiveName(9), u"YEDEK_9.ZIP"_s);
}

TEST_F(FilesTest, FoldersAreFoundWhateverTheirLetterCase)
{
    // Has to come before the mkpath below: this lookup expects the default spelling Data/YEDEK,
    // the later ones the spelling found on disk.
    EXPECT_EQ(Backup::workFolder(), path(u"Data/YEDEK/TEMP"_s));
    QDir().mkpath(path(u"DATA/yedek"_s));
    EXPECT_EQ(Backup::dataFolder(), path(u"DATA"_s));
    EXPECT_EQ(Backup::backupFolder(), path(u"DATA/yedek"_s));

    // The leftover sits one folder deeper, so emptying the work folder has to remove subfolders
    // too, not just top-level files.
    writeFile(u"DATA/yedek/TEMP/eski/dosya.MDB"_s, "x");
    ASSERT_TRUE(Backup::prepareWorkFolder());
    EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
}

TEST_F(FilesTest, AccessWordIsTheSettingComparedExactly)
{
    writeFile(u"Ayarlar.ini"_s, "[Erisim]\r\nYedekSifresi=Gizli9\r\n");
    // Loads the word from the settings file, so it has to follow the write above and precede the
    // comparisons.
    KorvenModule::ErisimSozcukleriniOku();
    // A change of letter case or a trailing blank is enough to be refused: the typed word is
    // neither folded nor trimmed.
    const struct
    {
        QString typed;
        bool opens;
    } cases[] = {{u"Gizli9"_s, true},   {u"GIZLI9"_s, false}, {u"gizli9"_s, false},
                 {u"Gizli9 "_s, false}, {u""_s, false},       {u"lkcsn"_s, false}};
    for (const auto &c : cases)
        EXPECT_EQ(Backup::accessWordMatches(c.typed), c.opens) << c.typed.toStdString();
}

TEST_F(FilesTest, FloppyFolderIsTheSettingAndEmptyWhenUnset)
{
    EXPECT_EQ(Backup::floppyFolder(), QString());
    // No load call follows this write, unlike the access word: floppyFolder has to pick up the new
    // setting on its next call.
    writeFile(u"Ayarlar.ini"_s, "[Yedek]\r\nDisketKlasoru=/media/disket\r\n");
    EXPECT_EQ(Backup::floppyFolder(), u"/media/disket"_s);
}

// Sets a file's modification time.
void setWritten(const QString &file, const QDateTime &when)
{
    QFile f(file);
    // ReadWrite keeps the content, where WriteOnly alone would truncate the file. It also creates
    // a missing file, so callers must check existence first if absence matters.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// An archive of one file (`size` bytes that do not pack) as a backup writes it, taken at `taken`
// (none: as the program wrote archives before it stamped them, the file's own time inside), the
// archive file itself written at `written`.
void makeArchiveFile(const QString &zip, const QDateTime &taken, const QDateTime &written, int size = 64,
                     const QDateTime &inside = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 6)))
{
    const QString source = zip + u".kaynak"_s;
    QByteArray bytes(size, Qt::Uninitialized);
    // A xorshift generator with a fixed non-zero start gives the same hard-to-pack bytes on each
    // run. Zero would stay zero for ever, and such a file would pack to almost nothing, leaving
    // too little to cut into two pieces.
    quint32 x = 2463534242u;
    for (char &c : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = char(x);
    }
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // Set after the file is closed and before writeZip, which can take the entry's time from it
    // when no backup time is given. A fatal assertion in a helper leaves only that helper, hence
    // the wrapper that passes the failure on.
    ASSERT_NO_FATAL_FAILURE(setWritten(source, inside));
    QString error;
    ASSERT_TRUE(Backup::writeZip(zip, {{u"Sabit.MDB"_s, source}}, &error, {}, taken)) << error.toStdString();
    QFile::remove(source);
    // Comes last because writing the archive gives it a fresh file time.
    ASSERT_NO_FATAL_FAILURE(setWritten(zip, written));
}

TEST_F(FilesTest, LogLinesAreQuotedAndEndInCrLf)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    // The pinned day is a Sunday, slot 7, yet 8 and 3 are logged: the line names the slot passed
    // in, and the second call adds to the file instead of replacing it.
    ASSERT_TRUE(Backup::appendBackupLog(8));
    ASSERT_TRUE(Backup::appendBackupLog(3));
    EXPECT_EQ(fileBytes(path(u"YEDEK_AL.LOG"_s)), QByteArray("\"(13.12.2026) YEDEK_8.ZIP\"\r\n"
                                                             "\"(13.12.2026) YEDEK_3.ZIP\"\r\n"));

    // The restore's line names the time the backup was taken, not when the file was copied.
    QDir().mkpath(path(u"Data/YEDEK"_s));
    const QString arsiv = path(u"Data/YEDEK/YEDEK_8.ZIP"_s);
    // Three different days are in play: logged on the 13th, taken on the 1st, file written on the
    // 12th. Only the first two may appear in the line.
    ASSERT_NO_FATAL_FAILURE(makeArchiveFile(arsiv, QDateTime(QDate(2026, 12, 1), QTime(8, 5, 9)),
                                            QDateTime(QDate(2026, 12, 12), QTime(18, 0))));
    ASSERT_TRUE(Backup::appendRestoreLog(arsiv));
    EXPECT_EQ(fileBytes(path(u"YEDEK_AC.LOG"_s)),
              ("\"(13.12.2026) " + arsiv.toUtf8() + "(01.12.2026 08:05:09)\"\r\n"));
}

// The time a backup was taken, read from its archive whatever the archive file's own time says
// (an archive copied back into the folder at 06:49 was still taken at 06:37).
TEST_F(FilesTest, TheBackupTimeIsReadFromTheArchiveNeverFromTheFileTime)
{
    QDir().mkpath(path(u"Data/YEDEK"_s));
    const QDateTime copied(QDate(2026, 12, 14), QTime(6, 49, 10));
    const QDateTime taken(QDate(2026, 12, 14), QTime(6, 37, 21));
    const QString stamped = path(u"Data/YEDEK/alinan.zip"_s);
    // 5000 bytes that do not pack make an archive larger than 3000 bytes but under 6000, so the
    // cut below gives exactly two pieces.
    ASSERT_NO_FATAL_FAILURE(makeArchiveFile(stamped, taken, copied, 5000));
    // Floppy pieces of it: the first holds the start of the archive, the last its end.
    ASSERT_EQ(Backup::splitFile(stamped, 3000), 2);
    const QString older = path(u"Data/YEDEK/eski.zip"_s);
    ASSERT_NO_FATAL_FAILURE(
        makeArchiveFile(older, {}, copied, 64, QDateTime(QDate(2026, 12, 5), QTime(10, 0, 8))));
    // Starts with the letters PK like a real archive, so a check of those two letters alone would
    // not be enough.
    writeFile(u"Data/YEDEK/bozuk.zip"_s, "PK not an archive");
    // The exact time is found at the archive's end, so piece 2 gives 06:37:21. Piece 1 has only
    // the entry's time, which zip keeps in two-second steps: 06:37:20. That it is not 2 January,
    // the source file's time, shows that writeZip puts the backup time on the entry as well.
    const struct
    {
        QString file;
        QDateTime expected;
    } cases[] = {
        {stamped, taken},
        {stamped + u".1"_s, taken.addSecs(-1)}, // a file's time inside is in two-second steps
        {stamped + u".2"_s, taken},
        {older, QDateTime(QDate(2026, 12, 5), QTime(10, 0, 8))}, // the newest file inside
        {path(u"Data/YEDEK/bozuk.zip"_s), {}},
        {path(u"Data/YEDEK/yok.zip"_s), {}},
    };
    for (const auto &c : cases) {
        // setWritten would create yok.zip, and the case of a missing file would then no longer be
        // tested.
        if (QFileInfo::exists(c.file)) {
            ASSERT_NO_FATAL_FAILURE(setWritten(c.file, copied));
        }
        EXPECT_EQ(Backup::archiveBackupTime(c.file), c.expected) << c.file.toStdString();
    }
    EXPECT_EQ(Backup::dateText(Backup::archiveBackupTime(stamped)), u"14.12.2026 06:37:21"_s);
    EXPECT_EQ(Backup::dateText({}), QString());
}

TEST_F(FilesTest, ListShowsArchivesByTheirBackupsNewestFirst)
{
    QDir().mkpath(path(u"Data/YEDEK"_s));
    // Each archive file was written (copied) in the opposite order of its backup.
    const struct
    {
        const char *name;
        QDateTime taken;
        QDateTime written;
    } archives[] = {
        {"YEDEK_1.ZIP", QDateTime(QDate(2026, 12, 7), QTime(9, 0)),
         QDateTime(QDate(2026, 12, 11), QTime(9, 0))},
        {"yedek_2.zip", QDateTime(QDate(2026, 12, 8), QTime(9, 0)),
         QDateTime(QDate(2026, 12, 10), QTime(9, 0))},
        {"YEDEK_3.ZIP", QDateTime(QDate(2026, 12, 9), QTime(9, 0)),
         QDateTime(QDate(2026, 12, 1), QTime(9, 0))},
    };
    for (const auto &a : archives)
        ASSERT_NO_FATAL_FAILURE(
            makeArchiveFile(path(u"Data/YEDEK/"_s + QString::fromLatin1(a.name)), a.taken, a.written, 5000));
    // The floppy pieces of slot 3 (its archive moved away) and two files that carry no time.
    ASSERT_EQ(Backup::splitFile(path(u"Data/YEDEK/YEDEK_3.ZIP"_s), 3000), 2);
    // Gives the last piece the ".#" ending it carries on a floppy, so the restore list must accept
    // both forms.
    ASSERT_TRUE(QFile::rename(path(u"Data/YEDEK/YEDEK_3.ZIP.2"_s), path(u"Data/YEDEK/YEDEK_3.ZIP.2.#"_s)));
    // The .bak name matches neither pattern list, so slot 3 can only show up through its pieces.
    ASSERT_TRUE(QFile::rename(path(u"Data/YEDEK/YEDEK_3.ZIP"_s), path(u"Data/YEDEK/YEDEK_3.bak"_s)));
    writeFile(u"Data/YEDEK/eski.ARJ"_s, "12345");
    writeFile(u"Data/YEDEK/notlar.txt"_s, "12345");
    // One text per row, name and time. An archive without a known time has an empty date text,
    // hence the trailing blank in "eski.ARJ ".
    auto rows = [](const QList<Backup::ArchiveFile> &list) {
        QStringList out;
        for (const Backup::ArchiveFile &a : list)
            out << a.name + u' ' + Backup::dateText(a.takenAt);
        return out;
    };
    // By file time YEDEK_1.ZIP (11th) would lead yedek_2.zip (10th); by backup time the 8th comes
    // before the 7th. The row without a time goes last, and lower-case names match too.
    EXPECT_EQ(rows(Backup::listArchives(Backup::backupFolder(), Backup::backupListPatterns())),
              (QStringList{u"yedek_2.zip 08.12.2026 09:00:00"_s, u"YEDEK_1.ZIP 07.12.2026 09:00:00"_s,
                           u"eski.ARJ "_s}));
    // Both pieces show 09:00:00 because an even second survives the two-second steps of the entry
    // time; with equal times, .1 is listed before .2.#.
    EXPECT_EQ(rows(Backup::listArchives(Backup::backupFolder(), Backup::restoreListPatterns())),
              (QStringList{u"YEDEK_3.ZIP.1 09.12.2026 09:00:00"_s, u"YEDEK_3.ZIP.2.# 09.12.2026 09:00:00"_s,
                           u"yedek_2.zip 08.12.2026 09:00:00"_s, u"YEDEK_1.ZIP 07.12.2026 09:00:00"_s,
                           u"eski.ARJ "_s}));
    // Year first and fixed width, so comparing the keys as text orders them by time.
    EXPECT_EQ(Backup::sortKey(QDateTime(QDate(2026, 12, 8), QTime(9, 0))), u"20261208090000"_s);
    EXPECT_TRUE(Backup::findyedekindir(Backup::backupFolder()));
    // The archives lie one level down in YEDEK, and the search does not descend into it.
    EXPECT_FALSE(Backup::findyedekindir(path(u"Data"_s)));
}

TEST_F(FilesTest, SizesAndFreeSpaceAreShownWithThousandsSeparators)
{
    EXPECT_EQ(Backup::sizeText(0), QString());
    EXPECT_EQ(Backup::sizeText(1234567), u"1,234,567"_s);
    // Far beyond 32 bits, so the byte count has to stay 64-bit all the way to the text.
    EXPECT_EQ(Backup::freeSpaceText(5000000000000LL), u"Diskteki Boş Yer : 5,000,000,000,000 byte."_s);
    EXPECT_EQ(Backup::freeSpaceText(-1), u"Diskteki Boş Yer : -1 byte."_s);
    // The real disk is asked here, so no exact figure can be expected.
    EXPECT_GT(Backup::GetDiskSpaceFree(gProgramYolu), 0);
}

TEST_F(FilesTest, RenameKeepsArchivesInTheBackupFolder)
{
    writeFile(u"Data/YEDEK/YEDEK_1.ZIP"_s, "bir");
    writeFile(u"Data/YEDEK/YEDEK_2.ZIP"_s, "iki");
    const QString folder = Backup::backupFolder();
    // The cases run in turn on the same two files, so each must leave YEDEK_1.ZIP in place for the
    // next. Blanks around a new name are dropped before comparing, which makes the first case
    // Unchanged; names that lead out of the folder are refused.
    const struct
    {
        QString from, to;
        Backup::RenameResult result;
    } cases[] = {
        {u"YEDEK_1.ZIP"_s, u" YEDEK_1.ZIP "_s, Backup::RenameResult::Unchanged},
        {u"YEDEK_1.ZIP"_s, u"YEDEK_2.ZIP"_s, Backup::RenameResult::NameTaken},
        {u"YEDEK_1.ZIP"_s, u"../x.zip"_s, Backup::RenameResult::Refused},
        {u"YEDEK_1.ZIP"_s, u"/tmp/x.zip"_s, Backup::RenameResult::Refused},
        {u"YEDEK_1.ZIP"_s, u".."_s, Backup::RenameResult::Refused},
        {u"YEDEK_1.ZIP"_s, u""_s, Backup::RenameResult::Refused},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Backup::renameArchive(folder, c.from, c.to), c.result) << c.to.toStdString();
    EXPECT_EQ(fileBytes(path(u"Data/YEDEK/YEDEK_1.ZIP"_s)), "bir");
    EXPECT_EQ(fileBytes(path(u"Data/YEDEK/YEDEK_2.ZIP"_s)), "iki");
    // This is where "../x.zip" would have landed, seen from Data/YEDEK.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/x.zip"_s)));

    // Kept until after the refused cases, since it takes away the name they start from.
    EXPECT_EQ(Backup::renameArchive(folder, u"YEDEK_1.ZIP"_s, u"Pazartesi.zip"_s),
              Backup::RenameResult::Renamed);
    EXPECT_EQ(fileBytes(path(u"Data/YEDEK/Pazartesi.zip"_s)), "bir");
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/YEDEK/YEDEK_1.ZIP"_s)));
}

TEST_F(FilesTest, SplitCutsPlainPiecesThatJoinBack)
{
    QByteArray bytes(3000000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    writeFile(u"w/YEDEK_5.ZIP"_s, bytes);
    const QString arsiv = path(u"w/YEDEK_5.ZIP"_s);
    // 3,000,000 = 2 × 1,457,664 + 84,672, so two full pieces and a short third.
    ASSERT_EQ(Backup::splitFile(arsiv, Backup::kPieceSize), 3);
    EXPECT_EQ(QFileInfo(arsiv + u".1"_s).size(), 1457664);
    EXPECT_EQ(QFileInfo(arsiv + u".2"_s).size(), 1457664);
    EXPECT_EQ(QFileInfo(arsiv + u".3"_s).size(), 84672);
    // A piece is a bare slice of the archive with no header of its own, which is why joining is
    // plain concatenation.
    EXPECT_EQ(fileBytes(arsiv + u".2"_s), bytes.mid(1457664, 1457664));
    EXPECT_EQ(Backup::pieceDiskName(u"YEDEK_5.ZIP"_s, 1, 3), u"YEDEK_5.ZIP.1"_s);
    // Only the last piece gets ".#" and only in its name on the floppy; splitFile itself writes
    // plain numbers.
    EXPECT_EQ(Backup::pieceDiskName(u"YEDEK_5.ZIP"_s, 3, 3), u"YEDEK_5.ZIP.3.#"_s);

    ASSERT_TRUE(Backup::joinPieces(path(u"w/TEMP.ZIP"_s), arsiv + u".1"_s, 3));
    EXPECT_EQ(fileBytes(path(u"w/TEMP.ZIP"_s)), bytes);

    // An archive of exactly one piece's size is one disk.
    writeFile(u"w/YEDEK_6.ZIP"_s, bytes.left(1457664));
    // A size that divides evenly must not leave an empty second piece.
    EXPECT_EQ(Backup::splitFile(path(u"w/YEDEK_6.ZIP"_s), Backup::kPieceSize), 1);
    EXPECT_EQ(Backup::pieceDiskName(u"YEDEK_6.ZIP"_s, 1, 1), u"YEDEK_6.ZIP.1.#"_s);

    EXPECT_FALSE(Backup::joinPieces(path(u"w/EKSIK.ZIP"_s), arsiv + u".1"_s, 4))
        << "a fourth piece is missing";
}

TEST_F(FilesTest, PieceCountIsReadFromTheLastPiecesName)
{
    // Everything after the last dot has to be digits; 0 stands for no usable count. The last case
    // has only digits but exceeds a 32-bit int, so it gives 0 too.
    const struct
    {
        QString name;
        int count;
    } cases[] = {
        {u"YEDEK_2.ZIP.12"_s, 12},   {u"YEDEK_2.ZIP.7"_s, 7},       {u"YEDEK_2.ZIP.1"_s, 1},
        {u"YEDEK_2.ZIP.100"_s, 100}, {u"YEDEK_2.ZIP.1234"_s, 1234}, {u"YEDEK_2.ZIP.x"_s, 0},
        {u"YEDEK_2.ZIP.1x"_s, 0},    {u"YEDEK_2.ZIP."_s, 0},        {u"YEDEK_2.ZIP.99999999999"_s, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Backup::pieceCountFromName(c.name), c.count) << c.name.toStdString();
}

TEST_F(FilesTest, FloppyPiecesReplaceOnlyBackupPieces)
{
    writeFile(u"disket/notlar.txt"_s, "kalir");
    // Pieces are recognised with or without ".#" and in either letter case, while the whole
    // archive YEDEK_4.ZIP is not a piece and stays.
    writeFile(u"disket/YEDEK_4.ZIP.2.#"_s, "eski");
    writeFile(u"disket/yedek_1.zip.3"_s, "eski");
    writeFile(u"disket/YEDEK_4.ZIP"_s, "kalir");
    ASSERT_TRUE(Backup::clearFloppyPieces(path(u"disket"_s), nullptr));
    QStringList kalan = QDir(path(u"disket"_s)).entryList(QDir::Files);
    // QStringList sorts case-sensitively by default, so the capital Y comes before the small n.
    kalan.sort();
    EXPECT_EQ(kalan, (QStringList{u"YEDEK_4.ZIP"_s, u"notlar.txt"_s}));
    EXPECT_EQ(Backup::firstPieceOnDisk(path(u"disket"_s)), QString());

    // The piece waits in the work folder under its plain number; writeFloppyPiece is given only
    // the archive name and finds it there.
    writeFile(u"Data/YEDEK/TEMP/YEDEK_4.ZIP.2"_s, "parca");
    ASSERT_TRUE(Backup::writeFloppyPiece(u"YEDEK_4.ZIP"_s, 2, 2, path(u"disket"_s), nullptr));
    EXPECT_EQ(fileBytes(path(u"disket/YEDEK_4.ZIP.2.#"_s)), "parca");
    // "First" means the first piece found on this disk, here number 2, not piece number 1.
    EXPECT_EQ(Backup::firstPieceOnDisk(path(u"disket"_s)), u"YEDEK_4.ZIP.2.#"_s);

    QString hata;
    // A folder that is not there counts as a failure with a message, not as a disk with nothing to
    // clear.
    EXPECT_FALSE(Backup::clearFloppyPieces(path(u"yok"_s), &hata));
    EXPECT_FALSE(hata.isEmpty());
}

} // namespace
