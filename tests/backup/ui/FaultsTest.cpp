// The backup and the floppy restore where real use goes wrong: a copy of the program killed in
// the middle of a write, a set of more than a hundred disks, disks that do not join.

#include "WindowFixture.h"

#include "MsgBoxScript.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/ZipFiles.h"
#include "backup/ui/frmYedekAl.h"
#include "backup/ui/frmyedekac.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinavKapisi.h"
#include "core/ui/Forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FaultsTest : public BackupTest
{
protected:
    void TearDown() override
    {
        Forms::closeAll();
        BackupTest::TearDown();
    }
    QString yedek8() const { return path(u"Data/YEDEK/YEDEK_8.ZIP"_s); }
    // The rows of a database inside the slot's archive.
    QStringList rowsInArchive(const QString &zip, const QString &entry)
    {
        EXPECT_TRUE(Backup::prepareWorkFolder());
        QString hata;
        EXPECT_TRUE(Backup::unpackDatabases(zip, Backup::workFolder(), nullptr, &hata)) << hata.toStdString();
        const QStringList rows = rowsOf(u"Data/YEDEK/TEMP/"_s + entry);
        Backup::emptyWorkFolder();
        return rows;
    }
    int m_eksikSinav = 0;
};

TEST_F(FaultsTest, AWriteCutOffByAKilledProgramIsUndoneAndTheBackupIsMade)
{
    makeStandardData();
    crashInTheMiddleOfAWrite(u"Data/2026/SINAV001.MDB"_s);
    crashInTheMiddleOfAWrite(u"KAZANIM.MDB"_s);

    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"BİLGİLERİN YEDEKLENMESİ SONA ERMİŞTİR."_s);
    w.cmdYedekAl[7]->click();
    EXPECT_EQ(boxes.count(), 1) << "no error box: " << boxes.texts().join(u" | "_s).toStdString();

    // The archive holds what was committed; the half write is gone from the files themselves.
    EXPECT_EQ(rowsInArchive(yedek8(), u"2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(rowsInArchive(yedek8(), u"KAZANIM.MDB"_s), QStringList{u"kazanim"_s});
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV001.MDB-journal"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"KAZANIM.MDB-journal"_s)));
}

TEST_F(FaultsTest, ABackupWithAnEmptyExamFileIsRefusedNamingItAndTheSlotKeepsItsArchive)
{
    makeStandardData();
    backUp(8);
    const QByteArray onceki = fileBytes(yedek8());
    writeFile(u"Data/2026/SINAV004.MDB"_s, QByteArray());

    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    QStringList texts;
    auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        texts << r.text;
        return vb::OK;
    });
    w.cmdYedekAl[7]->click();
    setMsgBoxPresenter(previous);
    ASSERT_EQ(texts.size(), 1) << texts.join(u" | "_s).toStdString();
    // All the file held is gone: the box says what to do, as for a damaged one.
    EXPECT_TRUE(texts[0].contains(u"SINAV004.MDB: dosya boş. Lütfen son aldığınız yedeği \"Yedekleri Geriye "
                                  u"Yükle\" ile geri yükleyiniz"_s))
        << texts[0].toStdString();
    EXPECT_EQ(fileBytes(yedek8()), onceki);
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

TEST_F(FaultsTest, ACopyMadeBesideAnExamIsLeftOutAndTheClosingBoxNamesIt)
{
    makeStandardData();
    // As a file manager copies an exam file beside itself.
    makeDb(u"Data/2011/SINAV001.MDB"_s, {u"eski"_s});
    addExam(2026, 5); // its file is the standard data's SINAV001
    m_eksikSinav = addExam(2026, 6);
    ASSERT_TRUE(QFile::copy(path(u"Data/2011/SINAV001.MDB"_s), path(u"Data/2011/SINAV001 - Kopya.MDB"_s)));

    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"BİLGİLERİN YEDEKLENMESİ SONA ERMİŞTİR."_s);
    w.cmdYedekAl[7]->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].style, vb::Information);
    EXPECT_TRUE(boxes.texts()[0].contains(u"yedeğe alınmayan dosyalar:\r\n"_s
                                          + path(u"Data/2011/SINAV001 - Kopya.MDB"_s)))
        << boxes.texts()[0].toStdString();
    // An exam of the list whose file is not there is named as not in the backup.
    EXPECT_TRUE(boxes.texts()[0].contains(u"yedekte bu sınavlar yok"_s)
                && boxes.texts()[0].contains(KorvenModule::SinavMDBYolu(m_eksikSinav, 2026)))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(unzipList(yedek8()), (QStringList{u"2011/SINAV001.MDB"_s, u"2026/SINAV001.MDB"_s,
                                                u"2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s, u"Sabit.MDB"_s}));
}

TEST_F(FaultsTest, ARefusedBackupShowsItsRefusalAndEndsWithoutTheSuccessBox)
{
    makeStandardData();
    backUp(8);
    const QByteArray onceki = fileBytes(yedek8());
    // A table's tree of an exam file overwritten.
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"c"_s});
    {
        Db db;
        ASSERT_TRUE(db.open(path(u"Data/2026/SINAV003.MDB"_s)));
        ASSERT_TRUE(db.exec(u"CREATE TABLE Sonuncu (v TEXT)"_s)
                    && db.exec(u"INSERT INTO Sonuncu VALUES ('x')"_s));
    }
    {
        QFile f(path(u"Data/2026/SINAV003.MDB"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 4096);
        f.write(QByteArray(4096, '\xa5'));
    }

    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"SINAV003.MDB"_s);
    w.cmdYedekAl[7]->click();
    // One box in plain words: no backup, the file and why, the slot's archive unchanged.
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u" | "_s).toStdString();
    const QString text = boxes.texts()[0];
    EXPECT_TRUE(text.startsWith(u"Yedek alınmadı."_s) && text.contains(u"bozuk"_s)
                && text.contains(u"önceki arşivi olduğu gibi duruyor"_s))
        << text.toStdString();
    // Damaged in the program's words with SQLite's code, never SQLite's own English lines, and what
    // to do about it: the last backup restored, as every box that names a damaged file says.
    EXPECT_TRUE(text.contains(u"veritabanı dosyası bozuk (hata kodu 11)"_s)
                && text.contains(u"\"Yedekleri Geriye Yükle\" ile geri yükleyiniz"_s))
        << text.toStdString();
    for (const QString &technical : {u"HATA OLUSAN"_s, u"Rutin Adi"_s, u"Hata Kodu"_s, u"harddiskyedek"_s,
                                     u"database"_s, u"btree"_s, u"Page"_s, u"***"_s})
        EXPECT_FALSE(text.contains(technical)) << text.toStdString();
    EXPECT_EQ(boxes.shown()[0].style, vb::Exclamation) << "not the box of a backup made";
    EXPECT_EQ(fileBytes(yedek8()), onceki);
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

TEST_F(FaultsTest, EveryBackupThatIsNotTakenSaysSoInOneBoxWithWhatToDoAndNoClosingBox)
{
    struct Case
    {
        const char *what;
        std::function<void(frmYedekAl &)> setUp;
        QStringList says; // besides "Yedek alınmadı." and what to do
    };
    const QString yok = path(u"yok/klasor"_s);
    const Case cases[] = {
        {"the backup path names a folder that is not there",
         [&](frmYedekAl &w) { w.Txt_Path->setText(yok); },
         {QDir::toNativeSeparators(yok), u"klasörü bulunamadı"_s, u"oluşturup"_s}},
        {"the backup path names a file",
         [&](frmYedekAl &w) {
             writeFile(u"dosya"_s, "x");
             w.Txt_Path->setText(path(u"dosya"_s));
         },
         {u"bir klasör değil"_s}},
        {"the slot's archive cannot be written into the folder",
         [&](frmYedekAl &) { QDir().mkpath(path(u"Data/YEDEK/YEDEK_8.ZIP/icinde"_s)); },
         {u"yazılamadı"_s, u"önceki arşivi olduğu gibi duruyor"_s}},
        {"an exam file is empty",
         [&](frmYedekAl &) { writeFile(u"Data/2026/SINAV004.MDB"_s, QByteArray()); },
         {u"SINAV004.MDB"_s, u"dosya boş"_s, u"önceki arşivi olduğu gibi duruyor"_s}},
        {"the exams are closed by a restore still to be undone",
         [&](frmYedekAl &) {
             SinavKapisi::denetimKoy([] { return u"Sınav dosyaları kapalı. Programı yeniden açınız."_s; });
         },
         {u"Sınav dosyaları kapalı."_s}},
    };
    makeStandardData();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmYedekAl w;
        typeAndEnter(w.txtSifre, u"lkcsn"_s);
        c.setUp(w);
        QList<MsgBoxRequest> shown;
        auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
            shown << r;
            return vb::OK;
        });
        w.cmdYedekAl[7]->click();
        setMsgBoxPresenter(previous);
        SinavKapisi::denetimKoy({});
        ASSERT_EQ(shown.size(), 1) << [&] {
            QStringList t;
            for (const MsgBoxRequest &r : shown)
                t << r.text;
            return t.join(u" | "_s).toStdString();
        }();
        const QString text = shown[0].text;
        EXPECT_TRUE(text.startsWith(u"Yedek alınmadı."_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Lütfen"_s) || text.contains(u"yeniden açınız"_s)) << text.toStdString();
        for (const QString &s : c.says)
            EXPECT_TRUE(text.contains(s)) << text.toStdString();
        for (const QString &technical :
             {u"HATA OLUSAN"_s, u"Rutin Adi"_s, u"harddiskyedek"_s, u"SONA ERMİŞTİR"_s})
            EXPECT_FALSE(text.contains(technical)) << text.toStdString();
        EXPECT_EQ(shown[0].style, vb::Exclamation);
        EXPECT_EQ(shown[0].title, u"DİKKAT"_s);
        EXPECT_FALSE(QFileInfo(path(u"Data/YEDEK/YEDEK_8.ZIP"_s)).isFile());
        EXPECT_FALSE(QFileInfo::exists(yok));
        EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());
        EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
        EXPECT_TRUE(w.cmdCikis->isEnabled());
        QFile::remove(path(u"Data/2026/SINAV004.MDB"_s));
        QDir(path(u"Data/YEDEK/YEDEK_8.ZIP"_s)).removeRecursively();
    }
}

// The restore window's floppy join: each prompt is a disk change, and the disk put in at the
// n-th prompt holds disks[n - 1] (file names in the cut folder, under their names on the disk).
class FloppyRestoreTest : public FaultsTest
{
protected:
    struct Disk
    {
        QString piece; // file of the cut folder
        QString name;  // its name on the disk
    };

    // Slot 8's archive, with SINAV001.MDB changed after it, cut into about n pieces; answers
    // the number of pieces.
    int cutArchive(int n)
    {
        makeStandardData();
        backUp(8);
        makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
        QDir().mkpath(path(u"kesim"_s));
        EXPECT_TRUE(QFile::copy(yedek8(), path(u"kesim/YEDEK_8.ZIP"_s)));
        return Backup::splitFile(path(u"kesim/YEDEK_8.ZIP"_s),
                                 std::max<qint64>(1, QFileInfo(yedek8()).size() / n));
    }
    // Runs a floppy restore with these disks; answers every box in order (Cancel once the disks
    // run out) and gives back their texts.
    QStringList restoreFromDisks(const QList<Disk> &disks)
    {
        const QString disket = path(u"disket"_s);
        QDir().mkpath(disket);
        setFloppy(disket);
        frmyedekac w;
        typeAndEnter(w.txtSifre, u"lkcsn"_s);
        w.Option3->click();
        QStringList texts;
        int prompts = 0;
        auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
            texts << r.text;
            if (r.text.contains(u"Devam edilsin mi?"_s))
                return vb::Yes; // the one confirmation before anything is overwritten
            if (!r.text.contains(u"NOLU DİSKETİ TAKINIZ"_s))
                return vb::OK;
            for (const QString &f : QDir(disket).entryList(QDir::Files))
                QFile::remove(disket + u'/' + f);
            if (prompts >= disks.size())
                return vb::Cancel;
            const Disk &d = disks[prompts++];
            QFile::copy(path(u"kesim/"_s + d.piece), disket + u'/' + d.name);
            return vb::OK;
        });
        w.cmdYedekAc->setEnabled(true);
        w.cmdYedekAc->click();
        setMsgBoxPresenter(previous);
        m_yedekAcildi = w.yedekAcildi();
        return texts;
    }
    static QList<Disk> wholeSet(int k)
    {
        QList<Disk> disks;
        for (int i = 1; i <= k; ++i)
            disks.append(
                {u"YEDEK_8.ZIP."_s + QString::number(i), Backup::pieceDiskName(u"YEDEK_8.ZIP"_s, i, k)});
        return disks;
    }
    bool m_yedekAcildi = false;
};

TEST_F(FloppyRestoreTest, ASetOfMoreThanAHundredDisksIsRestored)
{
    const int k = cutArchive(104);
    ASSERT_GE(k, 100);
    const QStringList texts = restoreFromDisks(wholeSet(k));
    ASSERT_EQ(texts.size(), k + 2); // the disks, the confirmation, the closing box
    EXPECT_TRUE(texts[k].contains(u"Devam edilsin mi?"_s));
    EXPECT_EQ(texts[100], u"DİSKET SÜRÜCÜNÜZE 101 NOLU DİSKETİ TAKINIZ.\r\n"
                          "YEDEKLERİ GERİ ALMAYI İPTAL İÇİN 'İPTAL' BUTONUNA BASABİLİRSİNİZ "_s);
    EXPECT_TRUE(texts.last().startsWith(u"YEDEKLERİN GERİYE YÜKLEME İŞLEMİ SONA ERMİŞTİR."_s));
    // The fixture's common database lists no exam, so the restored exam file is set aside under a
    // dated name; it holds the backed-up rows, not the ones written after the backup.
    const QStringList kenarda = QDir(path(u"Data/2026"_s)).entryList({u"SINAV001_*.MDB"_s});
    ASSERT_EQ(kenarda.size(), 1);
    EXPECT_EQ(rowsOf(u"Data/2026/"_s + kenarda[0]), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());
}

TEST_F(FloppyRestoreTest, DisksThatJoinIntoNothingAreSaidSoAndNothingIsRestored)
{
    const int k = cutArchive(3);
    ASSERT_GE(k, 3);
    QList<Disk> skipped = wholeSet(k);
    skipped.removeAt(1); // the user puts the third disk in when asked for the second
    QList<Disk> uncounted = wholeSet(k);
    uncounted.last().name = u"YEDEK_8.ZIP.99999999999.#"_s;
    const struct
    {
        const char *why;
        QList<Disk> disks;
        QString reason;
    } cases[] = {
        {"a disk left out", skipped, u"YEDEK_8.ZIP.2 parçası bulunamadı."_s},
        {"a last disk whose piece number cannot be read", uncounted, u"parça sayısı okunamadı"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList texts = restoreFromDisks(c.disks);
        ASSERT_EQ(texts.size(), c.disks.size() + 1);
        EXPECT_TRUE(texts.last().startsWith(u"DİSKETLERDEKİ YEDEK PARÇALARI BİRLEŞTİRİLEMEDİ"_s))
            << texts.last().toStdString();
        EXPECT_TRUE(texts.last().contains(c.reason)) << texts.last().toStdString();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"sonradan"_s});
        EXPECT_FALSE(QFileInfo::exists(path(u"YEDEK_AC.LOG"_s)));
        EXPECT_FALSE(m_yedekAcildi);
        EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());
        EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
    }
}

} // namespace
