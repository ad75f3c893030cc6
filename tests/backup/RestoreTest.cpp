// The restore as a whole: what it refuses, the learning-outcome bank, the exam files it moves
// aside, a failed swap and its undo, and journals left by a restore or by an earlier version.

#include "RestoreFixture.h"

#include "core/DbFailure.h"
#include "core/SinavKapisi.h"

namespace {

TEST_F(RestoreTest, AllOfTheArchiveComesBackTheBankToTheProgramFolder)
{
    const Backup::RestoreResult r = restore(m_arsiv);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    EXPECT_EQ(state(), after());
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/KAZANIM.MDB"_s)));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

TEST_F(RestoreTest, ArchivesThatAreNotWhatTheySayAreRefusedAndNothingIsReplaced)
{
    Db yabanci;
    ASSERT_TRUE(yabanci.open(path(u"yabanci.db"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(yabanci.exec(u"CREATE TABLE Musteriler (Ad TEXT)"_s));
    yabanci.close();
    const QByteArray foreign = fileBytes(path(u"yabanci.db"_s));
    const QByteArray exam = fileBytes(path(u"Data/2026/SINAV001.MDB"_s));
    const QByteArray common = commonSnapshot();
    const struct
    {
        const char *why;
        QList<CraftedEntry> entries;
        QString reason; // part of the reason the restore window shows
    } cases[] = {
        {"a 0-byte common database",
         {{u"Sabit.MDB"_s, QByteArray()}, {u"2026/SINAV001.MDB"_s, exam}},
         u"boş"_s},
        {"a foreign SQLite file as the common database",
         {{u"Sabit.MDB"_s, foreign}, {u"2026/SINAV001.MDB"_s, exam}},
         u"ortak veritabanı değil"_s},
        {"a foreign SQLite file as an exam",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV001.MDB"_s, foreign}},
         u"sınav veritabanı değil"_s},
        {"an exam database as the outcome bank",
         {{u"Sabit.MDB"_s, common}, {u"KAZANIM.MDB"_s, exam}},
         u"kazanım bankası değil"_s},
        {"an empty archive (nothing but its end record)", {}, u"veritabanı yok"_s},
        {"a database of no tables",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV005.MDB"_s, QByteArray(4096, '\0')}},
         u"SINAV005.MDB"_s},
        // Entries the restore leaves out are still looked at: a crafted one refuses the archive.
        {"a climb out of the work folder by a file that is left out",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV001.MDB"_s, exam}, {u"../../oku.txt"_s, "x"}},
         u"geçersiz bir dosya yolu"_s},
        {"a link under a name that is left out",
         {{u"Sabit.MDB"_s, common},
          {u"2026/SINAV001.MDB"_s, exam},
          {u"2026/kisayol.MDB"_s, "/etc/passwd", true}},
         u"bağlantı"_s},
        // 64 MB that pack into about 64 KB: refused on the stated sizes, before a byte is written.
        {"a ratio bomb",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV001.MDB"_s, QByteArray(64 << 20, '\0')}},
         u"şüpheli"_s},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString zip = path(u"hazir/"_s + QString::number(++n) + u".zip"_s);
        QDir().mkpath(path(u"hazir"_s));
        if (c.entries.isEmpty())
            writeFile(u"hazir/"_s + QString::number(n) + u".zip"_s,
                      QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        else
            ASSERT_TRUE(writeCraftedZip(zip, c.entries));
        const Backup::RestoreResult r = restore(zip);
        expectNothingReplaced(r);
        EXPECT_TRUE(r.error.contains(c.reason)) << r.error.toStdString();
    }
}

// An archive an earlier version wrote holds every "*.MDB" of the data folder: the copies users
// made beside their exams, files of other programs.
TEST_F(RestoreTest, AnOlderArchiveGivesBackTheProgramsDatabasesAndLeavesOutTheRest)
{
    const QByteArray exam = fileBytes(path(u"Data/2026/SINAV001.MDB"_s));
    const QString zip = path(u"hazir/eski.zip"_s);
    QDir().mkpath(path(u"hazir"_s));
    ASSERT_TRUE(writeCraftedZip(zip, {{u"Sabit.MDB"_s, commonSnapshot()},
                                      {u"2026/SINAV002.MDB"_s, exam},
                                      {u"2026/SINAV001 - Kopya.MDB"_s, exam},
                                      {u"YEDEK/EVIL.MDB"_s, exam},
                                      {u"YEDEK/SINAV001.MDB"_s, exam},
                                      {u"2026/oku.txt"_s, "x"},
                                      // Never unpacked, so its packing does not matter.
                                      {u"2026/BOS.MDB"_s, QByteArray(64 << 20, '\0')}}));
    const Backup::RestoreResult r = restore(zip);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    EXPECT_EQ(r.leftOut, (QStringList{u"2026/SINAV001 - Kopya.MDB"_s, u"YEDEK/EVIL.MDB"_s,
                                      u"YEDEK/SINAV001.MDB"_s, u"2026/oku.txt"_s, u"2026/BOS.MDB"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), QStringList{u"sonradan"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    for (const QString &f : {u"Data/2026/SINAV001 - Kopya.MDB"_s, u"Data/YEDEK/EVIL.MDB"_s,
                             u"Data/YEDEK/SINAV001.MDB"_s, u"Data/2026/oku.txt"_s, u"Data/2026/BOS.MDB"_s})
        EXPECT_FALSE(QFileInfo::exists(path(f))) << f.toStdString();
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, TheFreeRoomAndTheSizeLimitsAreCheckedBeforeUnpacking)
{
    Backup::UnpackLimits dar;
    dar.freeBytes = 1000;
    Backup::RestoreResult r = restore(m_arsiv, dar);
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"boş yer"_s)) << r.error.toStdString();

    Backup::UnpackLimits kucuk;
    kucuk.maxEntrySize = 1000;
    r = restore(m_arsiv, kucuk);
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"çok büyük"_s)) << r.error.toStdString();
}

TEST_F(RestoreTest, ManySmallFilesThatAddUpToABombAreRefusedBeforeAByteIsWritten)
{
    // Each file of 8 MiB of zeros is below the size where one file's packing is looked at; the
    // archive as a whole packs 128 MiB into a few hundred KB.
    QList<CraftedEntry> entries{{u"Sabit.MDB"_s, commonSnapshot()}};
    for (int i = 0; i < 16; ++i)
        entries.append({u"2026/SINAV%1.MDB"_s.arg(100 + i), QByteArray(8 << 20, '\0')});
    const QString zip = path(u"hazir/bomba.zip"_s);
    QDir().mkpath(path(u"hazir"_s));
    ASSERT_TRUE(writeCraftedZip(zip, entries));
    ASSERT_LT(QFileInfo(zip).size(), 2 << 20);

    EXPECT_TRUE(Backup::prepareWorkFolder());
    int unpacked = 0;
    const Backup::RestoreResult r =
        Backup::restoreArchive(zip, [&unpacked](int percent) { unpacked = std::max(unpacked, percent); });
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"şüpheli"_s)) << r.error.toStdString();
    EXPECT_EQ(unpacked, 0) << "files were unpacked before the archive was refused";
}

TEST_F(RestoreTest, TheReasonsOfARefusedArchiveAreTurkish)
{
    QDir().mkpath(path(u"hazir"_s));
    writeFile(u"hazir/metin.zip"_s, "bu bir arşiv değil\r\n");
    // An archive whose file is encrypted (libzip: "No password provided").
    const QString sifreli = path(u"hazir/sifreli.zip"_s);
    {
        int code = 0;
        zip_t *z = zip_open(QFile::encodeName(sifreli).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        const QByteArray exam = fileBytes(path(u"Data/2026/SINAV001.MDB"_s));
        zip_source_t *src = zip_source_buffer(z, exam.constData(), zip_uint64_t(exam.size()), 0);
        const zip_int64_t index = zip_file_add(z, "2026/SINAV001.MDB", src, 0);
        ASSERT_GE(index, 0);
        ASSERT_EQ(zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, "gizli"), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    const struct
    {
        QString zip;
        QString reason;
    } cases[] = {
        {path(u"hazir/metin.zip"_s), u"bir ZIP arşivi değil"_s},
        {sifreli, u"arşiv şifreli"_s},
        {path(u"hazir/yok.zip"_s), u"dosya bulunamadı"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zip.toStdString());
        const Backup::RestoreResult r = restore(c.zip);
        expectNothingReplaced(r);
        EXPECT_TRUE(r.error.contains(c.reason)) << r.error.toStdString();
    }

    // No libzip or SQLite error reaches the user in the library's English ("No password
    // provided", "File already exists", "database or disk is full", ...).
    for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString english = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        const QString reason = Backup::zipReason(code);
        EXPECT_FALSE(reason.isEmpty() || reason.contains(english)) << english.toStdString();
    }
    for (const int code : {SQLITE_FULL, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CANTOPEN, SQLITE_READONLY,
                           SQLITE_BUSY, SQLITE_IOERR, SQLITE_NOMEM, SQLITE_PERM}) {
        const QString english = QString::fromUtf8(sqlite3_errstr(code));
        const QString reason = DbFailure::reason(code);
        EXPECT_FALSE(reason.isEmpty() || reason.contains(english)) << english.toStdString();
    }
    EXPECT_EQ(Backup::systemReason(QString::fromLocal8Bit(strerror(ENOSPC))), u"diskte yer kalmadı"_s);
}

TEST_F(RestoreTest, AFileThatUnpacksBeyondItsStatedSizeIsStopped)
{
    // The sizes the archive states for its one file cut to a tenth: the unpacking must stop
    // there instead of trusting the packed stream.
    const QString zip = path(u"hazir/yalanci.zip"_s);
    QDir().mkpath(path(u"hazir"_s));
    const QByteArray dolu(200000, 'k');
    ASSERT_TRUE(writeCraftedZip(zip, {{u"2026/SINAV001.MDB"_s, dolu}}));
    QByteArray bytes = fileBytes(zip);
    const auto patchSize = [&bytes](const QByteArray &signature, int offset) {
        const qsizetype at = bytes.indexOf(signature);
        ASSERT_GE(at, 0);
        const quint32 kucuk = 20000;
        for (int i = 0; i < 4; ++i)
            bytes[at + offset + i] = char((kucuk >> (8 * i)) & 0xff);
    };
    patchSize(QByteArray("PK\x03\x04", 4), 22); // local header: uncompressed size
    patchSize(QByteArray("PK\x01\x02", 4), 24); // central directory: uncompressed size
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    expectNothingReplaced(restore(zip));
}

TEST_F(RestoreTest, AnExamTheRestoredListDoesNotHoldIsMovedAsideAndANewExamStartsEmpty)
{
    const Backup::RestoreResult r = restore(m_arsiv);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    const QString kenar = path(u"Data/2026/SINAV002_20261213-103000.MDB"_s);
    EXPECT_EQ(r.setAside, QStringList{kenar});
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV002.MDB"_s)));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002_20261213-103000.MDB"_s),
              QStringList{u"ikinci sınavın öğrencisi"_s});

    // The new exam takes SinavID 2 again: its database is a new one, not the old exam's.
    QString kenaraAlinan;
    const int id = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 3, u"Yepyeni Sınav"_s,
                                            QDate(2026, 12, 13), 1, &kenaraAlinan);
    ASSERT_EQ(id, 2);
    EXPECT_EQ(kenaraAlinan, QString());
    auto db = KorvenModule::OpenSinavMDB(id, 2026);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'T'"_s).toInt(), 0);
}

TEST_F(RestoreTest, ExamCreationNeverTakesOverAFileAtItsPlace)
{
    // A file at the place of the next exam with a journal beside it, as a killed restore could
    // have left it: both move aside together, and the new exam gets its own file.
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"başkasının"_s});
    writeFile(u"Data/2026/SINAV003.MDB-journal"_s, "j");
    const QByteArray eski = fileBytes(path(u"Data/2026/SINAV003.MDB"_s));
    QString kenaraAlinan;
    const int id = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 3, u"Yepyeni Sınav"_s,
                                            QDate(2026, 12, 13), 1, &kenaraAlinan);
    ASSERT_EQ(id, 3);
    EXPECT_EQ(kenaraAlinan, path(u"Data/2026/SINAV003_20261213-103000.MDB"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
    EXPECT_EQ(fileBytes(kenaraAlinan + u"-journal"_s), "j");
    EXPECT_EQ(fileBytes(kenaraAlinan), eski);

    // The same second again: the dated name is taken, a number is added.
    makeDb(u"Data/2026/SINAV004.MDB"_s, {u"x"_s});
    ASSERT_TRUE(
        QFile::copy(path(u"Data/2026/SINAV004.MDB"_s), path(u"Data/2026/SINAV004_20261213-103000.MDB"_s)));
    EXPECT_EQ(ExamCatalog::kenaraAl(path(u"Data/2026/SINAV004.MDB"_s)),
              path(u"Data/2026/SINAV004_20261213-103000_2.MDB"_s));
}

TEST_F(RestoreTest, ADatabaseAnotherConnectionIsUsingRefusesTheRestoreAndIsNamed)
{
    // Another program in a transaction on the exam: a swap would leave it writing into a file
    // that is no longer the exam's.
    Db baskasi;
    ASSERT_TRUE(baskasi.open(path(u"Data/2026/SINAV001.MDB"_s)));
    ASSERT_TRUE(baskasi.exec(u"BEGIN IMMEDIATE"_s));
    const Backup::RestoreResult r = restore(m_arsiv);
    baskasi.exec(u"ROLLBACK"_s);
    baskasi.close();
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"SINAV001.MDB"_s) && r.error.contains(u"kullanılıyor"_s))
        << r.error.toStdString();
}

TEST_F(RestoreTest, AFileThatCannotBePutInPlaceUndoesTheSwapAndLaterWorkIsNeverOverwritten)
{
    // Once the common database is in place, the exam's place is taken by a folder for a moment
    // (another program's doing): its rename fails, whatever rights the test runs with.
    const QString sabit = Backup::commonDatabaseFile();
    const QString sinav = path(u"Data/2026/SINAV001.MDB"_s);
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    int sabotage = 0;
    Backup::setRestoreStepHook([&](int) {
        if (sabotage == 0 && fileBytes(jrn).contains("DEGISIM")
            && !QFileInfo::exists(sabit + u".geriyukleme"_s)
            && QFileInfo::exists(sinav + u".geriyukleme"_s)) {
            sabotage = 1;
            QFile::remove(sinav);
            QDir().mkpath(sinav);
            writeFile(u"Data/2026/SINAV001.MDB/kilitli"_s, "x");
        } else if (sabotage == 1) {
            sabotage = 2;
            QDir(sinav).removeRecursively();
        }
    });
    const Backup::RestoreResult r = restore(m_arsiv);
    Backup::setRestoreStepHook({});
    ASSERT_EQ(sabotage, 2) << "the swap was never reached";
    EXPECT_EQ(r.status, Backup::RestoreResult::Status::Refused);
    EXPECT_TRUE(r.error.contains(u"SINAV001.MDB"_s)) << r.error.toStdString();
    EXPECT_EQ(state(), before());
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());

    // Work done after the failed restore (an import into the exam) stays through the next start.
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"300 öğrenci"_s});
    KorvenModule::CloseSabitMDB();
    const Backup::RecoveryResult next = Backup::finishInterruptedRestore();
    KorvenModule::OpenSabitMDB();
    EXPECT_EQ(next.outcome, Backup::RecoveryResult::Outcome::Nothing);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"300 öğrenci"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
}

TEST_F(RestoreTest, ATargetHeldThroughTheUndoAndTheStartsAfterItNeverCostsTheOtherExamsTheirLaterWork)
{
    // Three exams; the archive holds them all. Once the first two are in place the third is held
    // by another program (its place taken by a folder, the file itself elsewhere) until after
    // the first start: its swap fails, and so would any attempt to put something at its place.
    addExam(2026, 3, 1, QDate(2026, 12, 12), u"Üçüncü"_s);
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"üçüncü"_s});
    const QString arsiv = path(u"arsiv/YEDEK_9.ZIP"_s);
    ASSERT_TRUE(
        writeCraftedZip(arsiv, {{u"Sabit.MDB"_s, commonSnapshot()},
                                {u"2026/SINAV001.MDB"_s, fileBytes(path(u"Data/2026/SINAV001.MDB"_s))},
                                {u"2026/SINAV002.MDB"_s, fileBytes(path(u"Data/2026/SINAV002.MDB"_s))},
                                {u"2026/SINAV003.MDB"_s, fileBytes(path(u"Data/2026/SINAV003.MDB"_s))}}));
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"bir"_s});
    makeDb(u"Data/2026/SINAV002.MDB"_s, {u"iki"_s});
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"üç"_s});
    const QString sinav2 = path(u"Data/2026/SINAV002.MDB"_s);
    const QString sinav3 = path(u"Data/2026/SINAV003.MDB"_s);
    const QString elde = path(u"baska-program/SINAV003.MDB"_s);
    QDir().mkpath(QFileInfo(elde).absolutePath());
    bool held = false;
    Backup::setRestoreStepHook([&](int) {
        if (!held && fileBytes(path(u"YEDEK_AC.JRN"_s)).contains("DEGISIM")
            && !QFileInfo::exists(sinav2 + u".geriyukleme"_s)
            && QFileInfo::exists(sinav3 + u".geriyukleme"_s)) {
            held = QFile::rename(sinav3, elde);
            writeFile(u"Data/2026/SINAV003.MDB/kilitli"_s, "x");
        }
    });
    const Backup::RestoreResult r = restore(arsiv);
    Backup::setRestoreStepHook({});
    ASSERT_TRUE(held) << "the swap never reached the third exam";
    // What the undo could not do is named: the third exam's file is not at its place.
    EXPECT_EQ(r.status, Backup::RestoreResult::Status::Failed) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(u"SINAV003.MDB"_s)) << r.error.toStdString();
    ASSERT_EQ(r.failedFiles.size(), 1) << r.failedFiles.join(u' ').toStdString();
    EXPECT_TRUE(r.failedFiles[0].contains(u"SINAV003.MDB"_s));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"bir"_s});
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), QStringList{u"iki"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s, u"Üçüncü"_s}));

    // The user goes on working; the next start comes while the file is still held, the one
    // after it once the other program has let go.
    const auto laterWork = [&](const QString &relative, const QString &row) {
        Db db;
        ASSERT_TRUE(db.open(path(relative)));
        ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {row}));
    };
    laterWork(u"Data/2026/SINAV001.MDB"_s, u"sonraki iş"_s);
    laterWork(u"Data/2026/SINAV002.MDB"_s, u"sonraki iş"_s);
    QList<Backup::RecoveryResult> starts;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        if (start == 2) {
            ASSERT_TRUE(QDir(sinav3).removeRecursively());
            ASSERT_TRUE(QFile::rename(elde, sinav3));
        }
        KorvenModule::CloseSabitMDB();
        starts << Backup::finishInterruptedRestore();
        KorvenModule::OpenSabitMDB();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"bir"_s, u"sonraki iş"_s}));
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"iki"_s, u"sonraki iş"_s}));
    }
    // The first start tries the held file again and names it, and only it; the second finds the
    // user's file back at its place and leaves it so.
    EXPECT_EQ(starts[0].outcome, Backup::RecoveryResult::Outcome::Incomplete);
    ASSERT_EQ(starts[0].failedFiles.size(), 1) << starts[0].failedFiles.join(u' ').toStdString();
    EXPECT_TRUE(starts[0].failedFiles[0].contains(u"SINAV003.MDB"_s));
    EXPECT_FALSE(Backup::recoveryMessage(starts[0]).contains(u"önceki halindedir"_s));
    EXPECT_EQ(starts[1].outcome, Backup::RecoveryResult::Outcome::RolledBack);
    EXPECT_EQ(starts[1].leftAsIs, QStringList());
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"bir"_s, u"sonraki iş"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"iki"_s, u"sonraki iş"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV003.MDB"_s), QStringList{u"üç"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s, u"Üçüncü"_s}));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, AnUndoLeftInTheJournalTouchesOnlyWhatTheJournalSaysIsStillToDo)
{
    const auto identity = [&](const QString &relative) -> QString {
        struct stat st;
        EXPECT_EQ(::lstat(QFile::encodeName(path(relative)).constData(), &st), 0);
        return QString::number(st.st_dev) + u'\t' + QString::number(st.st_ino);
    };
    const auto kept = [&](const QString &relative, const QStringList &rows) {
        makeDb(u"onceki.MDB"_s, rows);
        ASSERT_TRUE(QFile::rename(path(u"onceki.MDB"_s), path(relative + u".onceki.geriyukleme"_s)));
    };
    const auto staged = [&](const QString &relative) {
        makeDb(u"yedekteki.MDB"_s, {u"yedekteki"_s});
        ASSERT_TRUE(QFile::rename(path(u"yedekteki.MDB"_s), path(relative + u".geriyukleme"_s)));
    };
    struct Case
    {
        const char *what;
        QByteArray journal; // after the header and the state; %1 a kept copy's identity
        std::function<void()> setUp;
        QStringList rows001, rows002, rowsPool, rowsBank; // afterwards
        QStringList named;                                // left as they are and named
    };
    const Case cases[] = {
        {"left by the earlier version: it did not say what each target was",
         "Data/2026/SINAV001.MDB\nData/2026/SINAV002.MDB\nData/2026/YgsSonuc.Mdb\n",
         [&] {
             // SINAV001 was put back and has been worked on since: never deleted.
             kept(u"Data/2026/SINAV002.MDB"_s, {u"önceki"_s});
             staged(u"Data/2026/YgsSonuc.Mdb"_s);
         },
         {u"sonradan"_s},
         {u"önceki"_s},
         {u"sonradan"_s},
         {u"sonradan"_s},
         {u"SINAV001.MDB"_s}},
        {"written by this version: each target by what it was",
         "YOK\tData/2026/SINAV004.MDB\nVAR\t%1\tData/2026/SINAV001.MDB\nVAR\t%2\tData/2026/SINAV002.MDB\n"
         "VAR\t1\t1\tData/2026/YgsSonuc.Mdb\nVAR\t%3\tKAZANIM.MDB\n",
         [&] {
             makeDb(u"Data/2026/SINAV004.MDB"_s, {u"yedekteki"_s}); // new with the restore: goes
             kept(u"Data/2026/SINAV001.MDB"_s, {u"önceki"_s});      // put back
             // SINAV002 was put back already: the kept copy is the file now (its identity).
             // YgsSonuc: no copy to put back, not the kept one: left as it is.
             staged(u"KAZANIM.MDB"_s); // never replaced: keeps its work
             kept(u"KAZANIM.MDB"_s, {u"aynı dosyanın eski adı"_s});
         },
         {u"önceki"_s},
         {u"ikinci sınavın öğrencisi"_s},
         {u"sonradan"_s},
         {u"sonradan"_s},
         {u"YgsSonuc.Mdb"_s}},
    };
    KorvenModule::CloseSabitMDB();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
        makeDb(u"Data/2026/SINAV002.MDB"_s, {u"ikinci sınavın öğrencisi"_s});
        c.setUp();
        const bool marked = c.journal.contains("VAR");
        QByteArray journal = c.journal;
        if (marked) {
            journal.replace("%1", identity(u"Data/2026/SINAV001.MDB.onceki.geriyukleme"_s).toUtf8());
            journal.replace("%2", identity(u"Data/2026/SINAV002.MDB"_s).toUtf8());
            journal.replace("%3", identity(u"KAZANIM.MDB.onceki.geriyukleme"_s).toUtf8());
        }
        writeFile(u"YEDEK_AC.JRN"_s,
                  (marked ? "KORVEN GERI YUKLEME 3\nGERIALMA\n" : "KORVEN GERI YUKLEME 2\nGERIALMA\n")
                      + journal);
        const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), c.rows001);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), c.rows002);
        EXPECT_EQ(rowsOf(u"Data/2026/YgsSonuc.Mdb"_s), c.rowsPool);
        EXPECT_EQ(rowsOf(u"KAZANIM.MDB"_s), c.rowsBank);
        EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV004.MDB"_s)));
        EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::Incomplete);
        EXPECT_EQ(r.failedFiles, QStringList());
        ASSERT_EQ(r.leftAsIs.size(), c.named.size()) << r.leftAsIs.join(u' ').toStdString();
        for (qsizetype i = 0; i < c.named.size(); ++i)
            EXPECT_TRUE(r.leftAsIs[i].contains(c.named[i])) << r.leftAsIs[i].toStdString();
        const QString message = Backup::recoveryMessage(r);
        EXPECT_TRUE(message.contains(c.named.first())) << message.toStdString();
        EXPECT_FALSE(message.contains(u"önceki halindedir"_s)) << message.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        // Named once: the next start has nothing left to do.
        EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
    }
}

TEST_F(RestoreTest, AJournalCutShortIsKeptAndTheCopiesBesideTheFilesShowWhatToUndo)
{
    // As a crash leaves it while the undo rewrote its journal: SINAV001 was put back already,
    // SINAV002 still holds the archive's file with its earlier self kept beside it, the pool was
    // never replaced (its staged copy and a second name of it lie beside it).
    const auto copyBeside = [&](const QString &relative, const QString &suffix, const QStringList &rows) {
        makeDb(u"kopya.MDB"_s, rows);
        ASSERT_TRUE(QFile::rename(path(u"kopya.MDB"_s), path(relative + suffix)));
    };
    struct Case
    {
        const char *what;
        QByteArray journal;
        std::function<void()> setUp;
        Backup::RecoveryResult::Outcome outcome;
        QStringList rows002, rowsPool;
        QStringList named; // in the message besides the kept journal
    };
    const Case cases[] = {
        {"the copies show what to do",
         "KORVEN GERI YUKLEME 4\nGERIALMA\nVAR\t2049\t1234\t-\tData/2026/SINAV0",
         [&] {
             makeDb(u"Data/2026/SINAV002.MDB"_s, {u"yedekteki"_s});
             copyBeside(u"Data/2026/SINAV002.MDB"_s, u".onceki.geriyukleme"_s, {u"önceki"_s});
             copyBeside(u"Data/2026/YgsSonuc.Mdb"_s, u".geriyukleme"_s, {u"yedekteki"_s});
             ASSERT_EQ(
                 ::link(QFile::encodeName(path(u"Data/2026/YgsSonuc.Mdb"_s)).constData(),
                        QFile::encodeName(path(u"Data/2026/YgsSonuc.Mdb.onceki.geriyukleme"_s)).constData()),
                 0);
         },
         Backup::RecoveryResult::Outcome::RolledBack,
         {u"önceki"_s},
         {u"sonradan"_s},
         {u"SINAV002.MDB.onceki.geriyukleme"_s, u"YgsSonuc.Mdb.geriyukleme"_s, u"önceki halindedir"_s}},
        {"no copies beside the files: nothing is touched",
         "KORVEN GERI YUKLEME 4\nGERIAL",
         [&] { makeDb(u"Data/2026/SINAV002.MDB"_s, {u"yedekteki"_s}); },
         Backup::RecoveryResult::Outcome::Incomplete,
         {u"yedekteki"_s},
         {u"sonradan"_s},
         {u"denetlenmeleri gerekir"_s}},
    };
    KorvenModule::CloseSabitMDB();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        writeFile(u"YEDEK_AC.JRN"_s, c.journal);
        const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"sonradan"_s});
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), c.rows002);
        EXPECT_EQ(rowsOf(u"Data/2026/YgsSonuc.Mdb"_s), c.rowsPool);
        // The journal is kept, under a dated name, and named.
        const QStringList kept = QDir(path(QString())).entryList({u"YEDEK_AC_*.JRN"_s}, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
        EXPECT_EQ(fileBytes(path(kept[0])), c.journal);
        const QString message = Backup::recoveryMessage(r);
        EXPECT_TRUE(message.contains(u"okunamadı"_s) && message.contains(kept[0])) << message.toStdString();
        for (const QString &n : c.named)
            EXPECT_TRUE(message.contains(n)) << message.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
        QFile::remove(path(kept[0]));
    }
}

// Copies a restore leaves beside the files: SINAV002 was replaced by the archive's file (then
// worked on), what it was is kept beside it; the pool was never replaced (its staged copy lies
// beside it).
class CopiesWithoutAJournalTest : public RestoreKillTest
{
protected:
    void SetUp() override
    {
        RestoreKillTest::SetUp();
        KorvenModule::CloseSabitMDB();
        makeDb(u"Data/2026/SINAV002.MDB"_s, {u"yedekteki"_s, u"sonraki iş"_s});
        copyBeside(u"Data/2026/SINAV002.MDB"_s, u".onceki.geriyukleme"_s, {u"önceki"_s});
        copyBeside(u"Data/2026/YgsSonuc.Mdb"_s, u".geriyukleme"_s, {u"yedekteki"_s});
    }
    void TearDown() override
    {
        Backup::setRestoreSwapFault({});
        RestoreKillTest::TearDown();
    }
    void copyBeside(const QString &relative, const QString &suffix, const QStringList &rows)
    {
        makeDb(u"kopya.MDB"_s, rows);
        ASSERT_TRUE(QFile::rename(path(u"kopya.MDB"_s), path(relative + suffix)));
    }
    // The dated names SINAV002's earlier self may have been kept under.
    QStringList keptAside() const
    {
        return QDir(path(u"Data/2026"_s)).entryList({u"SINAV002_*.MDB"_s}, QDir::Files);
    }
    static bool examsClosed() { return !SinavKapisi::kapaliNedeni().isEmpty(); }
};

TEST_F(CopiesWithoutAJournalTest, NoFileIsReplacedOrDeletedBothVersionsAreKeptAndNamed)
{
    const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
    // The work done on the restored file is where it was; what it was before lies beside it.
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"yedekteki"_s, u"sonraki iş"_s}));
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
    EXPECT_EQ(rowsOf(u"Data/2026/"_s + aside[0]), QStringList{u"önceki"_s});
    // The pool was never replaced: it is as it was, its staged copy gone.
    EXPECT_EQ(rowsOf(u"Data/2026/YgsSonuc.Mdb"_s), QStringList{u"sonradan"_s});
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::Incomplete);
    ASSERT_EQ(r.keptBoth.size(), 1);
    const QString message = Backup::recoveryMessage(r);
    EXPECT_TRUE(message.contains(u"SINAV002.MDB olduğu gibi bırakıldı"_s) && message.contains(aside[0])
                && message.contains(u"YgsSonuc.Mdb"_s))
        << message.toStdString();
    EXPECT_FALSE(message.contains(u"geri alındı"_s) || message.contains(u"önceki halindedir"_s))
        << message.toStdString();
    EXPECT_FALSE(examsClosed()) << "every file is known: the restored one, and the one before it";
    EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
}

TEST_F(CopiesWithoutAJournalTest, TheExamsStayClosedUntilEveryCopyIsSettled)
{
    // With a journal cut short (a crash while it was written) or with none at all; the journal of
    // the undo cannot be written (a full disk), or a file cannot be moved (another program holds
    // it). Nothing is touched then and the exams stay closed; the next start settles it.
    struct Case
    {
        const char *what;
        QByteArray tornJournal; // "" : none
        QString fault;          // the path the fault hits
        QStringList rowsAfter;  // SINAV002 once settled
    };
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    const QString sinav = path(u"Data/2026/SINAV002.MDB"_s);
    const Case cases[] = {
        {"a torn journal, its successor not written", "KORVEN GERI YUKLEME 4\nGERIAL", jrn, {u"önceki"_s}},
        {"no journal, the undo's own not written", "", jrn, {u"yedekteki"_s, u"sonraki iş"_s}},
        {"no journal, the file held", "", sinav, {u"yedekteki"_s, u"sonraki iş"_s}},
    };
    keepPristine();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetToPristine();
        if (!c.tornJournal.isEmpty())
            writeFile(u"YEDEK_AC.JRN"_s, c.tornJournal);
        const QString hit = c.fault;
        Backup::setRestoreSwapFault(
            [hit](const QString &target) { return target == hit ? u"disk dolu"_s : QString(); });
        const Backup::RecoveryResult first = Backup::finishInterruptedRestore();
        EXPECT_EQ(first.outcome, Backup::RecoveryResult::Outcome::Incomplete);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"yedekteki"_s, u"sonraki iş"_s}));
        EXPECT_TRUE(QFileInfo::exists(sinav + u".onceki.geriyukleme"_s));
        EXPECT_TRUE(examsClosed());
        if (!c.tornJournal.isEmpty()) {
            EXPECT_EQ(fileBytes(jrn), c.tornJournal) << "the torn journal is back at its place";
        }
        {
            KorvenModule::OpenSabitMDB();
            MsgBoxScript boxes;
            boxes.expect(u"yazılamaz"_s);
            EXPECT_EQ(KorvenModule::OpenSinavMDB(2, 2026), nullptr);
            KorvenModule::CloseSabitMDB();
        }
        const QString message = Backup::recoveryMessage(first);
        EXPECT_TRUE(message.contains(u"SINAV002.MDB"_s) && message.contains(u"yazılamaz"_s))
            << message.toStdString();

        Backup::setRestoreSwapFault({});
        Backup::finishInterruptedRestore();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), c.rowsAfter);
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_FALSE(examsClosed());
    }
}

TEST_F(CopiesWithoutAJournalTest, AFileWhoseEarlierSelfCannotBeSetAsideIsNotCalledTheArchives)
{
    // The file at its place may hold later work, and it is never put back: no text may say it
    // holds the archive's version or is waiting to be returned to what it was. Each start, and the
    // exams' gate meanwhile, says it stays and its earlier self waits beside it to be set aside.
    const QString sinav = path(u"Data/2026/SINAV002.MDB"_s);
    Backup::setRestoreSwapFault(
        [sinav](const QString &target) { return target == sinav ? u"dosya kullanımda"_s : QString(); });
    const Backup::RecoveryResult first = Backup::finishInterruptedRestore();
    const Backup::RecoveryResult second = Backup::finishInterruptedRestore(); // its journal read back
    const QString gate = SinavKapisi::kapaliNedeni();
    Backup::setRestoreSwapFault({});
    EXPECT_EQ(first.outcome, Backup::RecoveryResult::Outcome::Incomplete);
    EXPECT_EQ(second.outcome, Backup::RecoveryResult::Outcome::Incomplete);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"yedekteki"_s, u"sonraki iş"_s}));
    const std::pair<const char *, QString> texts[] = {
        {"the first start", Backup::recoveryMessage(first)},
        {"the next start", Backup::recoveryMessage(second)},
        {"the gate", gate},
    };
    for (const auto &[what, text] : texts) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(sinav)) && text.contains(u"kenara alınamayan"_s)
                    && text.contains(u"yazılamaz"_s))
            << text.toStdString();
        EXPECT_FALSE(text.contains(u"Yedekteki halinde kalan"_s)
                     || text.contains(u"eski hallerine döndürül"_s)
                     || text.contains(u"eski haline döndürül"_s))
            << text.toStdString();
    }
    // Once the copy is free the next start sets it aside; the file stays what it was, and the
    // message says so rather than that the data is as before the restore.
    const Backup::RecoveryResult settled = Backup::finishInterruptedRestore();
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"yedekteki"_s, u"sonraki iş"_s}));
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(rowsOf(u"Data/2026/"_s + aside[0]), QStringList{u"önceki"_s});
    EXPECT_NE(settled.outcome, Backup::RecoveryResult::Outcome::RolledBack);
    const QString message = Backup::recoveryMessage(settled);
    EXPECT_TRUE(message.contains(u"SINAV002.MDB olduğu gibi bırakıldı"_s) && message.contains(aside[0]))
        << message.toStdString();
    EXPECT_FALSE(message.contains(u"önceki halindedir"_s)) << message.toStdString();
    EXPECT_FALSE(examsClosed());
}

TEST_F(RestoreTest, ASwapLeftByAnEarlierVersionIsStillFinishedAtTheNextStart)
{
    // Its journal knows no kept files: the swap can only go forward, as it always did.
    makeDb(u"Data/2026/eski.MDB"_s, {u"yedekteki"_s});
    ASSERT_TRUE(QFile::rename(path(u"Data/2026/eski.MDB"_s), path(u"Data/2026/SINAV001.MDB.geriyukleme"_s)));
    writeFile(u"YEDEK_AC.JRN"_s, "KORVEN GERI YUKLEME 1\nDEGISIM\nData/2026/SINAV001.MDB\n");
    KorvenModule::CloseSabitMDB();
    const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
    KorvenModule::OpenSabitMDB();
    EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::Finished);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"yedekteki"_s});
    EXPECT_EQ(leftovers(), QStringList());
}

} // namespace
