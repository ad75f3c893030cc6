// Common and exam databases: templates, openers, activation, the national-results pool.

#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "OtherDesk.h"
#include "VeritabaniArizasi.h"

#include "core/DAOModule.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/SinavBaglami.h"
#include "core/SinavKapisi.h"
#include "core/YgsSonucModule.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace KorvenModule;
using namespace Qt::StringLiterals;

namespace {

// Compares files by content without keeping the bytes. A file that cannot be opened gives an empty
// array; the lock test uses the same empty value for a path where no file stands.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Reads the first column of the first row as a number, so it serves for single values such as
// AlanBaslama as well as for COUNT(*). No row or a NULL gives 0.
int count(Db &db, const QString &sql, const QVariantList &params = {})
{
    return db.scalar(sql, params).toInt();
}

} // namespace

TEST_F(ProgramFolderTest, FreshFolderCreatesCommonDatabaseFromItsTemplate)
{
    // The rest dereferences gAnaVeritabani, so a failed opening has to stop the test here.
    ASSERT_TRUE(OpenSabitMDB());
    EXPECT_TRUE(QFileInfo::exists(path(u"Sabit.mdx"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"Sabit.mdb"_s)));
    Db &db = *gAnaVeritabani;
    for (const char16_t *t : {u"SabitBilgiler", u"Kurumlar", u"Iller", u"Ilceler", u"Sinavlar", u"Kullanici",
                              u"SoruTurleri", u"RaporDegerler", u"SMSLog", u"SMSDetay"})
        EXPECT_TRUE(db.tableExists(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM Iller"_s), 81);
    EXPECT_EQ(db.scalar(u"SELECT IlAd FROM Iller WHERE IlKod = 34"_s).toString(), u"İstanbul"_s);
    EXPECT_GT(count(db, u"SELECT COUNT(*) FROM Ilceler"_s), 900);
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM Iller WHERE IlID NOT IN (SELECT IlID FROM Ilceler)"_s), 0);
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM Kullanici"_s), 0); // no built-in user
    // Question types to start with, numbered by the database.
    const DbRows types =
        db.query(u"SELECT SoruTurID, SoruTurKod, SoruTurAd FROM SoruTurleri ORDER BY SoruTurID"_s);
    ASSERT_EQ(types.size(), 4);
    EXPECT_EQ(types[0].value(0).toInt(), 1);
    EXPECT_EQ(types[0].value(2).toString(), u"Bilgi"_s);
    EXPECT_EQ(types[3].value(1).toString(), u"ANL"_s);

    // Fills the globals checked below from the common database: the year, the institution with its
    // province and district, and the SMS settings.
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gYil, 2011); // the school year of the fixed clock (03.10.2011)
    EXPECT_EQ(gKurumID, 1);
    EXPECT_EQ(gIlID, 6);
    EXPECT_GT(gIlceID, 0);
    EXPECT_EQ(gSmsPaket, 100);
    EXPECT_EQ(gSmsUlkeKodu, u"90"_s);
    // This fixture does not open the common database itself, so the test that opened it also
    // closes it.
    CloseSabitMDB();
}

TEST_F(CommonDbTest, CreatingAndActivatingExamOneOf2011)
{
    const int id = addExam(2011, 1, SINAV_TURU_YGS, QDate(2011, 11, 20), u"Deneme 1"_s);
    // The id, not the exam code, goes into the file name, and the checks below rely on
    // SINAV001.MDB.
    ASSERT_EQ(id, 1);
    ASSERT_TRUE(SinavAktifEt(id));
    EXPECT_EQ(gSinavID, 1);
    EXPECT_EQ(gSinavKod, 1);
    EXPECT_EQ(gSinavAd, u"Deneme 1"_s);
    EXPECT_EQ(gSinavTarih, QDate(2011, 11, 20));
    EXPECT_EQ(gSinavTuru, SINAV_TURU_YGS);
    EXPECT_EQ(gKitapcikSayisi, 1);
    EXPECT_EQ(gCevapSecenekSayisi, 5);
    ASSERT_TRUE(QFileInfo::exists(path(u"Data/2011/SINAV001.MDB"_s)));

    std::unique_ptr<Db> db = OpenSinavMDB(1);
    ASSERT_TRUE(db);
    // Every table an exam file needs from its first day. The copy carries its own Kurumlar, Iller
    // and Ilceler, so the institution can be joined to its district and province without the
    // common database.
    const QStringList tables = {u"GenelDegerler"_s,    u"Kurumlar"_s,        u"Iller"_s,
                                u"Ilceler"_s,          u"Testler"_s,         u"Dersler"_s,
                                u"PuanTipler"_s,       u"Katsayilar"_s,      u"OptikFormlar"_s,
                                u"OptikFormAlanlar"_s, u"OptikDosyalar"_s,   u"Konular"_s,
                                u"Sorular"_s,          u"Ogrenciler"_s,      u"Cevaplar"_s,
                                u"Puanlar"_s,          u"LYSSabitPuan"_s,    u"AcikUcluSorular"_s,
                                u"AcikUcluCevaplar"_s, u"OptikDosyalarAU"_s, u"CevaplarAU"_s,
                                u"FormlarAU"_s};
    for (const QString &t : tables)
        EXPECT_TRUE(db->tableExists(t)) << t.toStdString();
    for (const char16_t *i : {u"PrimaryIndex", u"SoruIDKitapcik", u"OgrenciIDDersID", u"OgrenciIDPuanTipID"})
        EXPECT_TRUE(db->indexExists(QString::fromUtf16(i)));
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM Dersler"_s), 26);
    // A subject without UstDersID is a top one; the others hang below it, as the three under
    // subject 14 do.
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM Dersler WHERE UstDersID IS NULL AND TestID = 1"_s), 4);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM Dersler WHERE UstDersID = 14"_s), 3);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM Testler"_s), 6);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM PuanTipler"_s), 18);
    // The comparison is by double, so the stored value has to come back without having been
    // rounded to fewer decimals.
    EXPECT_DOUBLE_EQ(db->scalar(u"SELECT EnKucukPuan FROM PuanTipler WHERE PuanTipID = 17"_s).toDouble(),
                     59.57774);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM Katsayilar"_s), 117);
    // Every standard score type weighs its subjects to 100.
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM (SELECT PuanTipID FROM Katsayilar GROUP BY PuanTipID "
                         "HAVING SUM(Deger) <> 100)"_s),
              0);
    EXPECT_EQ(db->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = 1"_s).toString(),
              u"KEV 120 YGS CEVAP KAĞIDI"_s);
    // Field numbers run on across the layouts instead of starting again: layout 1 has 1 to 14 and
    // layout 2 has 15 to 35, which is 35 - 15 + 1 = 21 fields. A query by AlanID alone therefore
    // finds one particular field of these two.
    EXPECT_EQ(
        count(*db, u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE FormID = 1 AND AlanID BETWEEN 1 AND 14"_s),
        14);
    EXPECT_EQ(
        count(*db, u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE FormID = 2 AND AlanID BETWEEN 15 AND 35"_s),
        21);
    EXPECT_EQ(count(*db, u"SELECT DersID FROM OptikFormAlanlar WHERE AlanID = 13"_s), 2); // Sosyal Bilgiler
    EXPECT_EQ(count(*db, u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = 12"_s), 111);
    // The denser third layouts come with every new exam: 14 and 21 fields.
    EXPECT_EQ(count(*db,
                    u"SELECT COUNT(*) FROM OptikFormAlanlar a JOIN OptikFormlar f ON a.FormID = f.FormID "
                    "WHERE f.FormAd = 'KEV 120A YGS CEVAP KAĞIDI' AND f.SinavTuru = 1"_s),
              14);
    EXPECT_EQ(count(*db,
                    u"SELECT COUNT(*) FROM OptikFormAlanlar a JOIN OptikFormlar f ON a.FormID = f.FormID "
                    "WHERE f.FormAd = 'KEV 120A LYS CEVAP KAĞIDI' AND f.SinavTuru = 2"_s),
              21);
    // Field 2 of the general values is the booklet count. Activation put 1 into gKitapcikSayisi
    // above, and GenelDegerOku(2) reads the same field in a later test.
    EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 2"_s).toString(),
              u"Kitapçık Sayısı"_s);
    // The institution's row joins its district and province.
    EXPECT_EQ(count(*db,
                    u"SELECT COUNT(*) FROM Kurumlar k JOIN Ilceler i ON k.IlceID = i.IlceID "
                    "JOIN Iller l ON i.IlID = l.IlID WHERE k.KurumID = ?"_s,
                    {gKurumID}),
              1);

    // Activation set gYil to 2011, and the pool is made in that year's folder. It is opened
    // read-only afterwards, so the file must already be there.
    ASSERT_TRUE(YgsSonucModule::YgsSonucDosyaHazirla());
    Db pool;
    ASSERT_TRUE(pool.open(path(u"Data/2011/YgsSonuc.Mdb"_s), Db::OpenMode::ReadOnly));
    EXPECT_EQ(pool.columns(u"YgsSonuc"_s).size(), 28);
    // The password column is the last one, in the same place where an older pool file gets it
    // added.
    EXPECT_EQ(pool.columns(u"YgsSonuc"_s).last().name, u"OsymSifre"_s);
    const QList<DbIndexInfo> indexes = pool.indexes(u"YgsSonuc"_s);
    // Stops the test before indexes[0] is read from an empty list.
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(indexes[0].name, u"YSIndex"_s);
    EXPECT_TRUE(indexes[0].unique);
}

TEST_F(CommonDbTest, ReadingAnotherExamNeverCreatesItsFile)
{
    const int other = addExam(2010, 4);
    // An id no exam carries, an exam of another year, a read-only look at a missing file.
    EXPECT_FALSE(OpenSinavMDB(99));
    EXPECT_FALSE(OpenSinavMDB(0));
    // The exam does exist, but OpenSinavMDB looks in the active year. Creating a file here would
    // leave an exam of 2010 with an empty twin under 2011.
    EXPECT_FALSE(OpenSinavMDB(other)); // active year 2011: the 2010 exam is not there
    EXPECT_FALSE(SinavMDBOku(other, 2010));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV099.MDB"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV000.MDB"_s)));
    // The id is padded with zeros to three digits, as in the real file names, so the check looks
    // at the path a wrong creation would use.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV%1.MDB"_s.arg(other, 3, 10, QLatin1Char('0')))));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2010/SINAV%1.MDB"_s.arg(other, 3, 10, QLatin1Char('0')))));
    // Activation opens it in its own year.
    ASSERT_TRUE(SinavAktifEt(other));
    // Activation moves the active year along with the exam, and only now does the exam's file
    // appear, under 2010.
    EXPECT_EQ(gYil, 2010);
    EXPECT_TRUE(QFileInfo::exists(path(u"Data/2010/SINAV%1.MDB"_s.arg(other, 3, 10, QLatin1Char('0')))));
    EXPECT_TRUE(SinavMDBOku(other, 2010));
}

TEST_F(CommonDbTest, CommonDatabaseIsReopenedInPlace)
{
    Db *held = gAnaVeritabani;
    ASSERT_TRUE(LoadSabitler());
    // Code that keeps the pointer from before a reload goes on using it, so LoadSabitler must
    // reopen the same object instead of putting a new one in its place.
    EXPECT_EQ(gAnaVeritabani, held);
    EXPECT_TRUE(held->isOpen());
    // A damaged common database is reported and the connection held stays as it was.
    CloseSabitMDB();
    // An SQLite file begins with a fixed header text. 4096 times 'x' does not, so it is no
    // database, although it is neither empty nor missing.
    writeFile(u"Sabit.mdb"_s, QByteArray(4096, 'x'));
    MsgBoxScript boxes;
    boxes.expect(u"Open SabitMDB (ZOV Module)"_s, vb::OK);
    EXPECT_FALSE(OpenSabitMDB());
    EXPECT_EQ(gAnaVeritabani, nullptr);
}

// A start cut short at its login ends the program from its main with the common database open:
// the program still ends cleanly.
TEST(ProgramEndTest, AProgramEndedWithTheCommonDatabaseOpenEndsCleanly)
{
    // A plain TEST has no program folder of its own. The directory is deleted with its contents
    // when klasor goes out of scope, so it has to outlive the call below.
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    EXPECT_EQ(otherDeskEndsWithTheCommonDatabaseOpen(klasor.path()), u"opened"_s);
}

TEST_F(CommonDbTest, InstitutionLoadingGoesOnWithTheHeldConnectionWhenReopeningFails)
{
    int refreshed = 0;
    setAnaEkranDuzenleHook([&] { ++refreshed; });
    // A marker: if the name has changed afterwards, the institution really was read again and not
    // just left as it was.
    gKurumAd = u"Eski"_s;
    // The file vanishes under the open connection and no template can be made in its place.
    ASSERT_TRUE(QFile::rename(path(u"Sabit.mdb"_s), path(u"Sabit.eski"_s)));
    ASSERT_TRUE(QFile::remove(path(u"Sabit.mdx"_s)));
    // A folder with something in it now has the template's name, so the template can neither be
    // read nor written there.
    ASSERT_TRUE(QDir().mkpath(path(u"Sabit.mdx/x"_s)));
    {
        MsgBoxScript boxes;
        boxes.expect(u"dosyası bulunamadı.!"_s);
        // The box is shown, yet the result is true: the connection still held supplies the
        // institution, and the main screen is refreshed exactly once.
        EXPECT_TRUE(LoadSabitler());
    }
    EXPECT_EQ(gKurumAd, u"KURUM ADI"_s);
    EXPECT_EQ(refreshed, 1);
    // The hook refers to a local variable of this test, so it must be taken out before the test
    // returns.
    setAnaEkranDuzenleHook({});
}

TEST_F(CommonDbTest, ExamFileNamesAndPaths)
{
    EXPECT_EQ(SinavMDBYolu(7), path(u"Data/2011/SINAV007.MDB"_s));
    // Three digits are the least width, not a limit: 7 becomes 007 and 1234 is kept whole.
    EXPECT_EQ(SinavMDBYolu(1234), path(u"Data/2011/SINAV1234.MDB"_s));
    EXPECT_TRUE(QFileInfo(path(u"Data/2011"_s)).isDir());
}

TEST_F(CommonDbTest, LayoutResetHappensInTheNewCopyNotInTheTemplate)
{
    ASSERT_TRUE(SinavSablonuHazirla());
    {
        // The block closes this connection before the template is hashed, so that the hash covers
        // the finished file and no open connection is left on it.
        Db t;
        ASSERT_TRUE(t.open(path(u"Sinav.mdx"_s)));
        // Both changes hit values that the reset writes. A new exam showing 'Eski' or 100 would
        // prove a copy without the reset, and a changed hash would prove a reset done in the
        // template.
        ASSERT_TRUE(t.exec(u"UPDATE OptikFormlar SET FormAd = 'Eski' WHERE FormID = 1"_s));
        ASSERT_TRUE(t.exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = 100 WHERE AlanID = 12"_s));
    }
    const QByteArray before = fileHash(path(u"Sinav.mdx"_s));
    const int first = addExam(2011, 1);
    const int second = addExam(2011, 2);
    // Two exams are made, since a reset done only for the first copy would pass with one.
    for (int id : {first, second}) {
        std::unique_ptr<Db> db = OpenSinavMDB(id);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = 1"_s).toString(),
                  u"KEV 120 YGS CEVAP KAĞIDI"_s);
        EXPECT_EQ(count(*db, u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = 12"_s), 111);
        EXPECT_EQ(count(*db, u"SELECT DersID FROM OptikFormAlanlar WHERE AlanID = 12"_s), 3);
        EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM OptikFormlar"_s), 4);
    }
    EXPECT_EQ(fileHash(path(u"Sinav.mdx"_s)), before);
    // No work copy is left beside the new files.
    EXPECT_EQ(QDir(path(u"Data/2011"_s)).entryList({u"*.yeni"_s}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(CommonDbTest, TemplateOfAnEarlierVersionStillMakesExams)
{
    // A template without the open-ended link of the layouts: the reset runs before the upgrade.
    ASSERT_TRUE(SinavSablonuHazirla());
    {
        Db t;
        ASSERT_TRUE(t.open(path(u"Sinav.mdx"_s)));
        DAOModule::AlanSil(&t, u"OptikFormlar"_s, u"SeciliAUID"_s);
        // Makes sure the column is really gone. Otherwise the test would pass without trying an
        // old template at all.
        ASSERT_FALSE(DAOModule::AlanVarmi(&t, u"OptikFormlar"_s, u"SeciliAUID"_s));
    }
    MsgBoxScript boxes;
    std::unique_ptr<Db> db = OpenSinavMDB(addExam(2011, 1));
    ASSERT_TRUE(db);
    // No box is scripted and none may appear: the missing column must not fail the reset, and the
    // upgrade then adds it again.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM OptikFormlar"_s), 4);
    EXPECT_TRUE(DAOModule::AlanVarmi(db.get(), u"OptikFormlar"_s, u"SeciliAUID"_s));
}

TEST_F(ActiveExamTest, StandardLayoutsAreRewrittenAndTheDenseOneAddedOnce)
{
    const QString file = SinavMDBYolu(m_sinavID);
    {
        Db db;
        ASSERT_TRUE(db.open(file));
        // Field 30 belongs to layout 2, whose fields run from 15 to 35, so the LYS call below has
        // to put its name and start back.
        ASSERT_TRUE(
            db.exec(u"UPDATE OptikFormAlanlar SET AlanAd = 'X', AlanBaslama = 1 WHERE AlanID = 30"_s));
        ASSERT_TRUE(db.exec(
            u"DELETE FROM OptikFormlar WHERE FormAd = 'KEV 120A LYS CEVAP KAĞIDI' AND SinavTuru = 2"_s));
    }
    ASSERT_TRUE(VarsayilanOptikFormlar(file, SINAV_TURU_LYS));
    // The first call adds the deleted dense layout again; the second finds it there and must not
    // add another, so exactly one is counted below.
    ASSERT_TRUE(VarsayilanOptikFormlar(file, SINAV_TURU_LYS));
    Db db;
    ASSERT_TRUE(db.open(file, Db::OpenMode::ReadOnly));
    EXPECT_EQ(db.scalar(u"SELECT AlanAd FROM OptikFormAlanlar WHERE AlanID = 30"_s).toString(),
              u"Türk Dili ve Edebiyatı"_s);
    EXPECT_EQ(count(db, u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = 30"_s), 51);
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM OptikFormlar WHERE SinavTuru = 2 AND FormAd = ?"_s,
                    {u"KEV 120A LYS CEVAP KAĞIDI"_s}),
              1);
    // A wrong path must fail without leaving a new, empty database behind under that name.
    EXPECT_FALSE(VarsayilanOptikFormlar(path(u"yok.mdb"_s), SINAV_TURU_YGS));
    EXPECT_FALSE(QFileInfo::exists(path(u"yok.mdb"_s)));
}

// A file at an exam's path that is not an exam database is named with the reason, in Turkish,
// and nothing is written into it.
TEST_F(CommonDbTest, AnExamFileThatCannotBeOpenedIsNamedWithTheReason)
{
    const int id = addExam(2011, 1);
    const QString dosya = path(u"Data/2011/SINAV001.MDB"_s);
    // SQLite takes a file of no bytes for a valid empty database, so the empty file has to be
    // refused by the opener's own check. The other content is 15 characters repeated 300 times,
    // 4500 bytes without an SQLite header.
    const struct
    {
        const char *ne;
        QByteArray icerik;
        QString neden;
    } durumlar[] = {
        {"an empty file", QByteArray(), kBosDosya},
        {"another program's file", QByteArray("Standard Jet DB").repeated(300), kBozukDosya},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(QDir().mkpath(path(u"Data/2011"_s)));
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(d.icerik);
        f.close();
        MsgBoxScript boxes;
        boxes.expect(u"Sınavın veritabanı dosyası açılamadı:"_s);
        EXPECT_FALSE(OpenSinavMDB(id));
        const QString metin = boxes.texts().value(0);
        EXPECT_TRUE(metin.contains(QDir::toNativeSeparators(dosya))) << metin.toStdString();
        EXPECT_TRUE(metin.endsWith(d.neden)) << metin.toStdString();
        // The general error box gives an error code. Its absence shows that the officer gets the
        // plain reason instead.
        EXPECT_FALSE(metin.contains(u"Hata Kodu"_s)) << metin.toStdString();
        // An opener that created tables or a header would change the size, most visibly for the
        // empty file, which must still have 0 bytes.
        EXPECT_EQ(QFileInfo(dosya).size(), d.icerik.size());
    }
}

// A file the opener cannot read is named by what SQLite found there: a lock another connection
// holds (another program's, or a run of this one writing more than fits in its memory) makes it
// busy, with what to do; only a file SQLite finds damaged or no database is called "bozuk". An
// officer told a locked file is damaged might put a backup over good data.
TEST_F(CommonDbTest, AnExamFileIsNamedBusyWhileLockedAndDamagedOnlyWhenSQLiteFindsItSo)
{
    const int id = addExam(2011, 1);
    const QString dosya = path(u"Data/2011/SINAV001.MDB"_s);
    ASSERT_TRUE(OpenSinavMDB(id)); // a sound exam database, made from the template
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sound bytes are kept as the base for the damaged version, which is the same file with
    // its pages overwritten.
    const QByteArray saglam = f.readAll();
    f.close();
    ASSERT_GT(saglam.size(), 8192);
    const auto yaz = [&](const QByteArray &icerik) {
        QFile out(dosya);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(icerik), icerik.size());
    };
    // The lock is seen at once instead of after the usual wait.
    const int bekleme = Db::defaultBusyTimeout();
    Db::setDefaultBusyTimeout(0);

    // Written out in full, unlike kBozukDosya below, so that a change in the advice given to the
    // officer shows up here.
    const QString mesgul =
        u"Veritabanı dosyası şu anda başka bir program ya da bu programda süren bir işlem tarafından "
        u"kullanılıyor. Lütfen o işlemin bitmesini bekleyiniz ya da dosyayı kullanan diğer programı "
        u"kapatınız, sonra tekrar deneyiniz."_s;
    const QString bozuk = kBozukDosya;
    QByteArray rastgele(16384, '\0');
    quint32 tohum = 12345;
    // A generator with a fixed start gives the same bytes in every run. quint32 wraps at 2^32, and
    // the top byte is taken: the first step gives 3554416254, whose top byte is 211, so the file
    // does not start with the S of SQLite's header.
    for (char &c : rastgele) {
        tohum = tohum * 1103515245u + 12345u;
        c = char(tohum >> 24);
    }
    QByteArray sayfalariEzilmis = saglam;
    // The SQLite header is the first 100 bytes. Leaving it in place makes the file look like a
    // database until its pages are read, which is a different path from the random bytes.
    for (qsizetype i = 100; i < sayfalariEzilmis.size(); ++i)
        sayfalariEzilmis[i] = 'x'; // the header stands, every page under it is overwritten

    // The order matters. The two lock cases need the sound file and leave it sound after their
    // rollback; the next two overwrite it, and the last one replaces it with a folder.
    const struct
    {
        const char *ne;
        // Returns the connection that holds the lock, or null where nothing has to be held. The
        // lambdas use EXPECT because a googletest ASSERT can only stand in a function returning
        // void.
        std::function<std::unique_ptr<Db>()> hazirla; // what holds the file while it is opened
        QString neden;
    } durumlar[] = {
        {"another program holds the write lock",
         [&] {
             auto baska = std::make_unique<Db>();
             EXPECT_TRUE(baska->open(dosya));
             // An exclusive transaction keeps other connections even from reading, so the opener
             // cannot look at the schema.
             EXPECT_TRUE(baska->exec(u"BEGIN EXCLUSIVE"_s));
             return baska;
         },
         mesgul},
        {"a run of this program writes more rows than its memory holds",
         [&] {
             auto run = std::make_unique<Db>();
             EXPECT_TRUE(run->open(dosya));
             // BEGIN IMMEDIATE alone still lets others read. Only when the changed pages outgrow
             // the cache does SQLite write them to the file early, and for that it takes the
             // exclusive lock. 400 names of 120 'ş', two bytes each in UTF-8, make about 96,000
             // bytes; ten pages of 4096 bytes hold 40,960.
             EXPECT_TRUE(run->exec(u"PRAGMA cache_size = 10"_s));
             EXPECT_TRUE(run->exec(u"BEGIN IMMEDIATE"_s));
             for (int i = 0; i < 400; ++i)
                 EXPECT_TRUE(run->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (1, ?, ?)"_s,
                                       {u"K%1"_s.arg(i), QString(120, u'ş')}));
             return run;
         },
         mesgul},
        {"no database",
         [&] {
             yaz(rastgele);
             return std::unique_ptr<Db>();
         },
         bozuk},
        {"a database whose pages are overwritten",
         [&] {
             yaz(sayfalariEzilmis);
             return std::unique_ptr<Db>();
         },
         bozuk},
        {"a folder in the file's place",
         [&] {
             EXPECT_TRUE(QFile::remove(dosya));
             EXPECT_TRUE(QDir().mkpath(dosya));
             return std::unique_ptr<Db>();
         },
         u"Bu adda bir klasör var; bir veritabanı dosyası değil."_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        std::unique_ptr<Db> tutan = d.hazirla();
        // Taken after the case is set up, so pages already written out by the holding connection
        // are part of it. It stays empty for the folder, which cannot be hashed.
        const QByteArray once = QFileInfo(dosya).isFile() ? fileHash(dosya) : QByteArray();
        QString metin;
        {
            MsgBoxScript boxes;
            boxes.expect(u"Sınavın veritabanı dosyası açılamadı:"_s);
            EXPECT_FALSE(OpenSinavMDB(id));
            metin = boxes.texts().value(0);
        }
        EXPECT_TRUE(metin.contains(QDir::toNativeSeparators(dosya))) << metin.toStdString();
        // The reason must be the whole last paragraph, so nothing may follow it and no second
        // reason may stand before it in the same paragraph.
        EXPECT_TRUE(metin.endsWith(u"\r\n\r\n"_s + d.neden)) << metin.toStdString();
        if (d.neden != bozuk) {
            EXPECT_FALSE(metin.contains(u"bozuk"_s)) << metin.toStdString();
        }
        if (tutan) {
            EXPECT_EQ(fileHash(dosya), once) << "the opener wrote nothing";
            // The lock gone, the same file opens: it was sound all along.
            tutan->exec(u"ROLLBACK"_s);
            tutan.reset();
            MsgBoxScript boxes;
            EXPECT_TRUE(OpenSinavMDB(id));
            EXPECT_EQ(boxes.count(), 0);
        } else if (!once.isEmpty()) {
            EXPECT_EQ(fileHash(dosya), once) << "nothing is written into it";
        }
    }
    Db::setDefaultBusyTimeout(bekleme);
}

// A press or a window's opening whose parts open the exam file one after another names a file it
// cannot read once: the later openings give up at once, without another wait for the lock or another
// box; the next press names it again. The box says what to do.
TEST_F(CommonDbTest, AnExamFileThatCannotBeReadIsNamedOncePerPress)
{
    const int id = addExam(2011, 1);
    const QString dosya = path(u"Data/2011/SINAV001.MDB"_s);
    ASSERT_TRUE(OpenSinavMDB(id));
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saglam = f.readAll();
    f.close();
    // The damaged case comes last on purpose: it is never repaired, and the openings after the
    // loop need a file that still cannot be read.
    const struct
    {
        const char *ne;
        std::function<std::unique_ptr<BaskaProgramKilidi>()> hazirla;
        QString neden;
    } durumlar[] = {
        {"busy", [&] { return std::make_unique<BaskaProgramKilidi>(dosya); }, kMesgulDosya},
        {"damaged",
         [&] {
             QByteArray ezilmis = saglam;
             for (qsizetype i = 100; i < ezilmis.size(); ++i)
                 ezilmis[i] = 'x';
             QFile out(dosya);
             EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             EXPECT_EQ(out.write(ezilmis), ezilmis.size());
             return std::unique_ptr<BaskaProgramKilidi>();
         },
         kBozukDosya},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        // Held over both presses, so the second one meets the same trouble. It is released at the
        // end of this round, before the next case writes to the file.
        const std::unique_ptr<BaskaProgramKilidi> kilit = d.hazirla();
        // Two presses with three openings each: one box per press, not one for all six openings. A
        // fresh script for each press keeps the counts apart.
        for (int basis = 1; basis <= 2; ++basis) {
            SCOPED_TRACE(basis);
            MsgBoxScript boxes;
            boxes.expect(u"Sınavın veritabanı dosyası açılamadı:"_s);
            basimda([&] {
                for (int kez = 0; kez < 3; ++kez)
                    EXPECT_FALSE(OpenSinavMDB(id));
            });
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.texts().first().endsWith(u"\r\n\r\n"_s + d.neden))
                << boxes.texts().first().toStdString();
        }
    }
    // Outside a press (a program driven without an event loop) every opening names it.
    MsgBoxScript boxes;
    boxes.expect(u"Sınavın veritabanı dosyası açılamadı:"_s)
        .expect(u"Sınavın veritabanı dosyası açılamadı:"_s);
    EXPECT_FALSE(OpenSinavMDB(id));
    EXPECT_FALSE(OpenSinavMDB(id));
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(CommonDbTest, TheExamGatesRefusalIsReportedToTheWindowLayerNotShownByTheOpener)
{
    const int id = addExam(2011, 1);
    // A text returned by the check is the refusal and its reason. The exam itself is in order and
    // has no file yet, so nothing else stands in the way of opening it.
    SinavKapisi::denetimKoy([] { return u"Sınav dosyaları şimdilik kapalı."_s; });
    MsgBoxScript boxes; // a box the opener showed itself is not scripted: it fails the test
    QList<Genel_Ayarlar::Uyari> bildirilen;
    // The presenter in use before is handed back by the call and restored below, since the new one
    // refers to a local list.
    const auto onceki =
        Genel_Ayarlar::setUyariPresenter([&](const Genel_Ayarlar::Uyari &u) { bildirilen << u; });
    EXPECT_FALSE(OpenSinavMDB(id, 2011));
    Genel_Ayarlar::setUyariPresenter(onceki);
    SinavKapisi::denetimKoy({});
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(bildirilen.size(), 1);
    EXPECT_EQ(bildirilen[0].metin, u"Sınav dosyaları şimdilik kapalı."_s);
    EXPECT_EQ(bildirilen[0].stil, vb::Exclamation);
    EXPECT_EQ(bildirilen[0].baslik, u"DİKKAT"_s);
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV001.MDB"_s))) << "nothing is made";
}

TEST_F(CommonDbTest, MissingTemplateThatCannotBeWrittenShowsTheBox)
{
    // A folder in the template's place: it can neither be read as a file nor be replaced.
    ASSERT_TRUE(QDir().mkpath(path(u"Sinav.mdx/x"_s)));
    const int id = addExam(2011, 1);
    MsgBoxScript boxes;
    // One box is enough for the failure. Its text must begin with the template's path, not with
    // that of the exam file that was asked for.
    boxes.expect(u"dosyası bulunamadı.!"_s);
    EXPECT_FALSE(OpenSinavMDB(id));
    EXPECT_TRUE(boxes.texts().value(0).startsWith(u"Dosya Yolu : "_s + path(u"Sinav.mdx"_s) + u"\r\n"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV001.MDB"_s)));
}

TEST_F(ActiveExamTest, FailedActivationLeavesTheContextAsItWas)
{
    // The broken exam is an LYS one and the active exam is YGS, so a type taken over too early
    // would be visible.
    const int broken = addExam(2011, 2, SINAV_TURU_LYS);
    writeFile(u"Data/2011/SINAV%1.MDB"_s.arg(broken, 3, 10, QLatin1Char('0')), QByteArray(4096, 'x'));
    // Differs from the 1 a new exam has, so the check below tells a value left alone from one that
    // was loaded again.
    gKitapcikSayisi = 4;
    {
        MsgBoxScript boxes;
        boxes.expect(u"Sınavın veritabanı dosyası açılamadı:"_s, vb::OK);
        EXPECT_FALSE(SinavAktifEt(broken));
    }
    EXPECT_EQ(gSinavID, m_sinavID);
    EXPECT_EQ(gSinavTuru, SINAV_TURU_YGS);
    EXPECT_EQ(gKitapcikSayisi, 4);
    EXPECT_FALSE(SinavAktifEt(12345)); // no such exam: nothing happens, no file appears
    EXPECT_EQ(gSinavID, m_sinavID);
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV12345.MDB"_s)));
}

TEST_F(ActiveExamTest, ActivationTakesTheExamsOwnYearAndType)
{
    struct Case
    {
        int yil;
        int turu;
        int expectedTuru;
    };
    // Only type 1 counts as YGS; 0 and 3 both become LYS. The years go from 2010 to 2011, so the
    // active year has to change between the exams.
    const Case cases[] = {{2010, 1, SINAV_TURU_YGS}, {2010, 0, SINAV_TURU_LYS}, {2011, 3, SINAV_TURU_LYS}};
    int kod = 10;
    for (const Case &c : cases) {
        const int id = addExam(c.yil, ++kod, c.turu);
        ASSERT_TRUE(SinavAktifEt(id));
        EXPECT_EQ(gSinavID, id);
        EXPECT_EQ(gYil, c.yil);
        EXPECT_EQ(gSinavTuru, c.expectedTuru);
        EXPECT_TRUE(
            QFileInfo::exists(path(u"Data/%1/SINAV%2.MDB"_s.arg(c.yil).arg(id, 3, 10, QLatin1Char('0')))));
    }
    // After an exam of 2010 the institution loading follows that year.
    const int id2010 = addExam(2010, 20);
    ASSERT_TRUE(SinavAktifEt(id2010));
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gYil, 2010);
    // A second activation of the same exam runs every step again and changes nothing.
    auto schema = [&] {
        std::unique_ptr<Db> db = OpenSinavMDB(id2010);
        QStringList out;
        for (const DbRow &r : db->query(u"SELECT name, sql FROM sqlite_master ORDER BY name"_s))
            out << r.value(0).toString() + r.value(1).toString();
        for (const DbRow &r : db->query(u"SELECT * FROM Kurumlar"_s))
            for (const QVariant &v : r.values())
                out << v.toString();
        return out;
    };
    const QStringList before = schema();
    ASSERT_TRUE(SinavAktifEt(id2010));
    EXPECT_EQ(schema(), before);
}

TEST_F(CommonDbTest, YearRecordWithoutAYearIsReported)
{
    ASSERT_TRUE(gAnaVeritabani->exec(u"UPDATE SabitBilgiler SET Yil = NULL"_s));
    gYil = 0;
    gKurumAd = u"önceki"_s;
    MsgBoxScript boxes;
    boxes.expect(u"Load Sabitler"_s, vb::OK);
    // The loading stops before anything is taken over: the year stays 0 and the institution's name
    // is not replaced, although its row could be read.
    EXPECT_FALSE(LoadSabitler());
    EXPECT_EQ(gYil, 0);
    EXPECT_EQ(gKurumAd, u"önceki"_s);
}

TEST_F(ActiveExamTest, ContextChangesAreToldOnlyWhenTheyHappen)
{
    int told = 0;
    // The connection is tied to this object and ends with it. It is declared after told, so it
    // goes first, and the signal of the lasting instance can no longer reach the counter.
    QObject receiver;
    QObject::connect(&SinavBaglami::instance(), &SinavBaglami::degisti, &receiver, [&] { ++told; });
    const int broken = addExam(2011, 2, SINAV_TURU_LYS);
    writeFile(u"Data/2011/SINAV%1.MDB"_s.arg(broken, 3, 10, QLatin1Char('0')), QByteArray(4096, 'x'));
    {
        MsgBoxScript boxes;
        boxes.expect(u"Sınavın veritabanı dosyası açılamadı:"_s, vb::OK);
        EXPECT_FALSE(SinavAktifEt(broken));
    }
    EXPECT_FALSE(SinavAktifEt(12345));
    // Neither the damaged file nor the unknown id has changed the context, so listeners must not
    // have been told to refresh.
    EXPECT_EQ(told, 0);

    const int other = addExam(2011, 3);
    ASSERT_TRUE(SinavAktifEt(other));
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(LoadSabitler()); // same year
    EXPECT_EQ(told, 1);
    gYil = 0; // the newest year is loaded: a change
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gYil, 2011);
    EXPECT_EQ(told, 2);
}

TEST_F(ActiveExamTest, ActivationCopiesTheInstitutionSafely)
{
    // The apostrophe would end a quoted text early if the name were pasted into the SQL instead of
    // being passed as a value.
    gKurumAd = u"Ali'nin Dershanesi"_s;
    gKurumKod = u"123"_s;
    ASSERT_TRUE(SinavAktifEt(m_sinavID));
    std::unique_ptr<Db> db = OpenSinavMDB(m_sinavID);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
              u"Ali'nin Dershanesi"_s);
    // Compared as QVariant and not through toString(), so the code has to come back as text and
    // not as the number 123.
    EXPECT_EQ(db->scalar(u"SELECT KurumKod FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}),
              QVariant(u"123"_s));
}

TEST_F(ActiveExamTest, CountersNeverHandOutADeletedNumberAndAcceptExplicitValues)
{
    std::unique_ptr<Db> db = OpenSinavMDB(m_sinavID);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Ad) VALUES ('A')"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Ad) VALUES ('B')"_s));
    const qint64 last = db->lastInsertId();
    ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler WHERE OgrenciID = ?"_s, {last}));
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Ad) VALUES ('C')"_s));
    // SQLite's plain row numbering would give the freed highest number again. A student who got a
    // deleted student's number could pick up what is still stored under it, so the next one must
    // be last + 1.
    EXPECT_EQ(db->lastInsertId(), last + 1);
    EXPECT_TRUE(db->exec(
        u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES (500, 1, 'TRK1', 'Sözcük')"_s));
    // No student 40000 was added, so fixed scores can be stored ahead of the student. The score is
    // kept as text and comes back unchanged as "300.5".
    EXPECT_TRUE(db->exec(u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1) VALUES (40000, '300.5')"_s));
    EXPECT_EQ(db->scalar(u"SELECT Puan1 FROM LYSSabitPuan WHERE ogrenciID = 40000"_s).toString(), u"300.5"_s);
}

TEST_F(ActiveExamTest, TextLongerThanItsColumnIsRefused)
{
    std::unique_ptr<Db> db = OpenSinavMDB(m_sinavID);
    ASSERT_TRUE(db);
    // SQLite itself ignores a declared width such as TEXT(20), so the refusal has to come from a
    // check of the schema: 20 characters pass and 21 do not.
    EXPECT_TRUE(db->exec(u"INSERT INTO Ogrenciler (OsymSifre) VALUES (?)"_s, {QString(20, u'x')}));
    EXPECT_FALSE(db->exec(u"INSERT INTO Ogrenciler (OsymSifre) VALUES (?)"_s, {QString(21, u'x')}));
    EXPECT_TRUE(db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID) VALUES (101001, 1, 1)"_s));
    // A question number may come back in another booklet; only the pair of number and booklet has
    // to be unique.
    EXPECT_TRUE(db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID) VALUES (101001, 2, 1)"_s));
    EXPECT_FALSE(db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID) VALUES (101001, 1, 1)"_s));
}

TEST_F(ActiveExamTest, PoolRefusesDuplicateAndMissingIdentityNumbers)
{
    ASSERT_TRUE(YgsSonucModule::YgsSonucAc());
    ASSERT_TRUE(gYgsSonucVeritabani);
    Db &pool = *gYgsSonucVeritabani;
    EXPECT_TRUE(pool.exec(u"INSERT INTO YgsSonuc (TcKimlikNo, Adi) VALUES ('12345678901', 'Ali')"_s));
    EXPECT_FALSE(pool.exec(u"INSERT INTO YgsSonuc (TcKimlikNo, Adi) VALUES ('12345678901', 'Veli')"_s));
    // An empty number is refused just like a missing one. Otherwise the unique index would let in
    // one student without a number and refuse the next as a duplicate.
    EXPECT_FALSE(pool.exec(u"INSERT INTO YgsSonuc (TcKimlikNo) VALUES ('')"_s));
    EXPECT_FALSE(pool.exec(u"INSERT INTO YgsSonuc (Adi) VALUES ('Ayşe')"_s));
    YgsSonucModule::YgsSonucKapat();
    // Closing again with nothing open must do no harm. The reference pool is not used after the
    // first close, since its object has gone with it.
    YgsSonucModule::YgsSonucKapat();
    EXPECT_EQ(gYgsSonucVeritabani, nullptr);
    // The next year's pool is a file of its own.
    gYil = 2012;
    ASSERT_TRUE(YgsSonucModule::YgsSonucAc());
    EXPECT_TRUE(QFileInfo::exists(path(u"Data/2012/YgsSonuc.Mdb"_s)));
    EXPECT_EQ(gYgsSonucVeritabani->scalar(u"SELECT COUNT(*) FROM YgsSonuc"_s).toInt(), 0);
}

TEST_F(ActiveExamTest, PoolNamesSortInTheTurkishAlphabet)
{
    ASSERT_TRUE(YgsSonucModule::YgsSonucAc());
    Db &pool = *gYgsSonucVeritabani;
    const char16_t *const names[] = {u"Demir", u"Çelik", u"Cengiz", u"Işık", u"İnce"};
    int tc = 0;
    for (const char16_t *n : names)
        ASSERT_TRUE(pool.exec(u"INSERT INTO YgsSonuc (TcKimlikNo, Soyadi) VALUES (?, ?)"_s,
                              {QString::number(10000000000LL + ++tc), QString::fromUtf16(n)}));
    QStringList order;
    for (const DbRow &r : pool.query(u"SELECT Soyadi FROM YgsSonuc ORDER BY Soyadi"_s))
        order << r.value(0).toString();
    EXPECT_EQ(order, (QStringList{u"Cengiz"_s, u"Çelik"_s, u"Demir"_s, u"Işık"_s, u"İnce"_s}));
}

TEST_F(ActiveExamTest, OpeningWhileAnotherConnectionWritesNeitherWaitsNorFails)
{
    // A window in the middle of its own save reads a setting through a second connection.
    std::unique_ptr<Db> window = OpenSinavMDB(m_sinavID);
    ASSERT_TRUE(window);
    // Declared after window, so it is also destroyed first and never outlives the connection it
    // works on.
    Transaction tx(*window);
    ASSERT_TRUE(tx.isActive());
    ASSERT_TRUE(
        window->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (1, 'TRK1', 'Sözcük')"_s));
    MsgBoxScript boxes; // no "Open SinavMDB" box
    bool ok = false;
    // SQLite allows one writer at a time, so an opening that wrote anything would meet the
    // window's lock. Reading is still possible while the change is small, and field 2 gives the
    // booklet count.
    EXPECT_EQ(GenelDegerOku(2, nullptr, &ok), u"1"_s);
    EXPECT_TRUE(ok);
    EXPECT_EQ(boxes.count(), 0);
    // The commit needs the file to itself for a moment, so it also shows that the second
    // connection has let go.
    EXPECT_TRUE(tx.commit());
}

TEST_F(ActiveExamTest, OldPoolFileGetsItsPasswordColumn)
{
    const QString file = path(u"Data/2013/YgsSonuc.Mdb"_s);
    QDir().mkpath(path(u"Data/2013"_s));
    {
        Db old;
        ASSERT_TRUE(old.open(file, Db::OpenMode::ReadWriteCreate));
        // The table of an older pool, without the password column. The block closes the connection
        // before the preparation opens the file.
        ASSERT_TRUE(old.exec(u"CREATE TABLE YgsSonuc (TcKimlikNo TEXT(11) NOT NULL, Adi TEXT(30))"_s));
        ASSERT_TRUE(old.exec(u"INSERT INTO YgsSonuc VALUES ('11111111111', 'Ali')"_s));
    }
    gYil = 2013;
    ASSERT_TRUE(YgsSonucModule::YgsSonucDosyaHazirla());
    Db pool;
    ASSERT_TRUE(pool.open(file));
    EXPECT_EQ(pool.columns(u"YgsSonuc"_s).last().name, u"OsymSifre"_s);
    EXPECT_EQ(pool.columns(u"YgsSonuc"_s).last().width, 14);
    // The column is added to the table in place; the row already stored has to survive it.
    EXPECT_EQ(pool.scalar(u"SELECT Adi FROM YgsSonuc"_s).toString(), u"Ali"_s);
}

TEST_F(CommonDbTest, LearningOutcomeBankTemplateIsWrittenWhenMissingAndReportedWhenItCannotBe)
{
    QDir().mkpath(path(u"KAZANIM.MDX"_s)); // a folder where the template belongs: it cannot be written
    {
        MsgBoxScript boxes;
        boxes.expect(u"KAZANIM.MDX"_s);
        EXPECT_FALSE(OpenKazanimMdb());
    }
    EXPECT_EQ(gKazanimBaglanti, nullptr);
    // The folder is empty, so rmdir can take it away, and the same call that failed before can now
    // write the template.
    QDir().rmdir(path(u"KAZANIM.MDX"_s));
    ASSERT_TRUE(OpenKazanimMdb());
    ASSERT_TRUE(gKazanimBaglanti);
    EXPECT_TRUE(QFileInfo(path(u"KAZANIM.MDX"_s)).isFile());
    EXPECT_TRUE(gKazanimBaglanti->tableExists(u"OD_Kazanimlar"_s));
    CloseKazanimMdb();
    // A second close with nothing held is accepted, as with the results pool.
    CloseKazanimMdb();
    EXPECT_EQ(gKazanimBaglanti, nullptr);
}

TEST_F(CommonDbTest, DamagedLearningOutcomeBankIsReportedWhereItIsOpened)
{
    gKazanimYolu = path(u"BOZUK.MDB"_s);
    writeFile(u"BOZUK.MDB"_s, QByteArray(4096, 'x'));
    {
        MsgBoxScript boxes;
        boxes.expect(u"OpenKazanimMdb"_s, vb::OK);
        EXPECT_FALSE(OpenKazanimMdb());
    }
    EXPECT_EQ(gKazanimBaglanti, nullptr);
    // A bank already held is shared, whatever the path says now.
    gKazanimYolu.clear();
    ASSERT_TRUE(OpenKazanimMdb());
    Db *held = gKazanimBaglanti;
    gKazanimYolu = path(u"BOZUK.MDB"_s);
    // The path now names the damaged file. The call succeeds because it hands out the held
    // connection without looking at the path, and no box appears.
    EXPECT_TRUE(OpenKazanimMdb());
    EXPECT_EQ(gKazanimBaglanti, held);
    // One close for each of the two openings.
    CloseKazanimMdb();
    CloseKazanimMdb();
    // The path is a global that outlives this test, so it must not go on naming the damaged file.
    gKazanimYolu.clear();
}

TEST_F(ActiveExamTest, PoolFileWithoutItsTableGetsItAndOneThatIsNoDatabaseIsReported)
{
    QDir().mkpath(path(u"Data/2014"_s));
    // An empty file is a valid empty database to SQLite. Here it is accepted and filled with the
    // table and its index, whereas an exam file of no bytes is refused.
    writeFile(u"Data/2014/YgsSonuc.Mdb"_s, QByteArray());
    gYil = 2014;
    ASSERT_TRUE(YgsSonucModule::YgsSonucAc());
    EXPECT_EQ(gYgsSonucVeritabani->columns(u"YgsSonuc"_s).size(), 28);
    EXPECT_TRUE(gYgsSonucVeritabani->indexExists(u"YSIndex"_s));
    // The open pool belongs to 2014, so it is closed before the year is changed.
    YgsSonucModule::YgsSonucKapat();

    QDir().mkpath(path(u"Data/2015"_s));
    writeFile(u"Data/2015/YgsSonuc.Mdb"_s, QByteArray(4096, 'x'));
    gYil = 2015;
    MsgBoxScript boxes; // the preparation reports through its result, never in a box
    QString hata;
    EXPECT_FALSE(YgsSonucModule::YgsSonucDosyaHazirla(&hata));
    EXPECT_FALSE(hata.isEmpty());
    // Opening prepares the file again and has to pass the failure on, leaving no half-open pool
    // behind in the global pointer.
    EXPECT_FALSE(YgsSonucModule::YgsSonucAc());
    EXPECT_EQ(gYgsSonucVeritabani, nullptr);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ProgramFolderTest, DosyaAcilabilir)
{
    writeFile(u"a.dat"_s, "x");
    EXPECT_TRUE(DosyaAcilabilir(path(u"a.dat"_s)));
    EXPECT_FALSE(DosyaAcilabilir(u"  "_s));
    EXPECT_FALSE(DosyaAcilabilir(path(u"yok.dat"_s)));
    EXPECT_FALSE(DosyaAcilabilir(path(QString())));
    QDir().mkpath(path(u"klasor"_s));
    // Existing under the name is not enough: a folder is there, but it cannot be opened as a file.
    EXPECT_FALSE(DosyaAcilabilir(path(u"klasor"_s)));
}
