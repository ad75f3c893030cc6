/*
 * Checks how program errors are shown, announced with beeps, logged and, for some codes, made to
 * end the program, and how the wait cursor is switched. The fixture routes the beep and the
 * active-window lookup of Genel_Ayarlar into its own members, so a test changes what the next
 * error sees by changing a member. Errors go in through HataCevir or HataKaydet, and the log is
 * read back from HATALAR.MDB over a separate read-only connection. Expected boxes are scripted
 * before the call that shows them. The hourglass test needs no program folder and stands outside
 * the fixture.
 */
#include "core/Genel_Ayarlar.h"

#include "core/Db.h"
#include "core/Globals.h"

#include "MsgBoxScript.h"
#include "ProgramFolderFixture.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class ErrorLogTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Both handlers capture this and read the members when they are called, not when they are
        // set. TearDown has to clear them before the fixture object dies, or a later error would
        // call into a destroyed object.
        Genel_Ayarlar::setBeepHandler([this] { ++beeps; });
        Genel_Ayarlar::setAktifPencereSaglayici([this] { return qMakePair(caption, control); });
    }
    void TearDown() override
    {
        Genel_Ayarlar::setBeepHandler({});
        Genel_Ayarlar::setAktifPencereSaglayici({});
        ProgramFolderTest::TearDown();
    }
    // A log that cannot be opened gives no rows instead of a failure; the callers notice it by the
    // row count they expect.
    DbRows rows()
    {
        Db db;
        if (!db.open(path(QStringLiteral("HATALAR.MDB")), Db::OpenMode::ReadOnly))
            return {};
        return db.query(QStringLiteral("SELECT * FROM HATALAR"));
    }

    int beeps = 0;
    QString caption = QStringLiteral("Sınav Sonuç Listeleri - 2011 Deneme");
    QString control = QStringLiteral("cmdYazdir");
};

TEST_F(ErrorLogTest, NumberZeroDoesNothingAnd52IsShownButNotLogged)
{
    MsgBoxScript boxes;
    Genel_Ayarlar::HataCevir(0, 0, QStringLiteral("x"));
    EXPECT_EQ(boxes.count(), 0);
    boxes.expect(
        QStringLiteral("Dataların Yükleneceği Dizin Bulunamadı\rLütfen Dizinin Doğruluğunu Kontrol Ediniz."));
    Genel_Ayarlar::HataCevir(52, 0, QStringLiteral("Bad file name or number"));
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Korven")});
    // The counter starts at 0 and is not reset between the two calls, so 20 is the total for both.
    EXPECT_EQ(beeps, 20);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("HATALAR.MDB"))));
}

TEST_F(ErrorLogTest, FirstErrorCreatesTheLogAndTheNextAddsARow)
{
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Belirtilen Dizinde Dosya Bulunamadı"));
    boxes.expect(
        QStringLiteral("Programda Hata Oluştu\rHata Kodu: 1234\rHata Satırı 17\rHata Açıklaması: Garip"));
    Genel_Ayarlar::HataCevir(53, 0, QStringLiteral("File not found"));
    EXPECT_EQ(gKullaniciAdi, QStringLiteral("bilinmiyor")); // nobody logged in yet
    gKullaniciAdi = QStringLiteral("MUDUR");
    // The window handler reads control afresh, so the second error finds no control name; OBJE
    // then holds a single space.
    control.clear();
    beeps = 0;
    Genel_Ayarlar::HataCevir(1234, 17, QStringLiteral("Garip"));
    EXPECT_EQ(beeps, 50);
    EXPECT_EQ(boxes.titles().at(1), QStringLiteral("KORVEN")); // no title of its own

    const DbRows r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][u"MAKINEADI"].toString(), QStringLiteral("TESTPC"));
    EXPECT_EQ(r[0][u"KULLANICI"].toString(), QStringLiteral("bilinmiyor"));
    // "Sınav" (5), a space, "Sonuç" (5), a space and "Listeler" (8) make 20: the cut counts
    // characters, so ı and ç count once each.
    EXPECT_EQ(r[0][u"MODUL"].toString(), QStringLiteral("Sınav Sonuç Listeler")); // first 20
    EXPECT_EQ(r[0][u"OBJE"].toString(), QStringLiteral("cmdYazdir"));
    EXPECT_EQ(r[0][u"HATA_KODU"].toString(), QStringLiteral("53"));
    EXPECT_EQ(r[0][u"ACIKLAMA"].toString(), QStringLiteral("File not found "));
    EXPECT_EQ(r[0][u"ZAMAN"].toString(), QStringLiteral("2011-10-03 10:00:00"));
    EXPECT_EQ(r[1][u"KULLANICI"].toString(), QStringLiteral("MUDUR"));
    EXPECT_EQ(r[1][u"OBJE"].toString(), QStringLiteral(" "));
    EXPECT_EQ(r[1][u"HATA_KODU"].toString(), QStringLiteral("1234"));
    EXPECT_EQ(r[1][u"HATA_SATIRI"].toString(), QStringLiteral("17"));
}

TEST_F(ErrorLogTest, Error3044BeepsLongAndEndsTheProgram)
{
    MsgBoxScript boxes;
    // Lets the test run on after HataCevir ends the program, and counts how often the end was
    // asked for.
    ProgramEndCatcher end;
    boxes.expect(QStringLiteral("Çalışma Dizininiz Hatalıdır.\r\rÇalışma Dizini :") + gProgramYolu + u'\\');
    Genel_Ayarlar::HataCevir(3044, 0, QStringLiteral("Geçersiz yol"));
    EXPECT_EQ(beeps, 200);
    EXPECT_EQ(end.count(), 1);
    EXPECT_TRUE(
        boxes.texts().at(0).contains(QStringLiteral("Hata Açıklaması: Geçersiz yol\r\rLütfen Dizin")));
}

TEST_F(ErrorLogTest, WriteCheckRemovesAnEmptyLeftOverFolder)
{
    MsgBoxScript boxes;
    // Unscripted boxes are let through here, so the count at the end is what proves that none was
    // shown.
    boxes.allowAny();
    QDir(gProgramYolu).mkdir(QStringLiteral("MSG"));
    Genel_Ayarlar::HataKaydet(QStringLiteral("bir"));
    EXPECT_FALSE(QDir(path(QStringLiteral("MSG"))).exists());
    writeFile(QStringLiteral("MSG/dolu.txt"), "x");
    Genel_Ayarlar::HataKaydet(QStringLiteral("iki"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("MSG/dolu.txt"))));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ErrorLogTest, AFailingLogIsReportedOnceAndEndsTheProgram)
{
    MsgBoxScript boxes;
    ProgramEndCatcher end;
    // This folder is never made, so the log has no place to be created in.
    gProgramYolu = path(QStringLiteral("yok"));
    boxes.expect(QStringLiteral("Tanımlanmış Bulunan Data Yolu Hatalı"));
    boxes.expect(QStringLiteral("Bu Modul ile İlgili Dosya Bulunamadı"));
    Genel_Ayarlar::HataCevir(3024, 0, QStringLiteral("Dosya yok"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_GE(end.count(), 1);
}

TEST(Hourglass, OnOffAndNestedGuards)
{
    Genel_Ayarlar::KumSaatiKapat(); // without an earlier KumSaatiAc: stays normal
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Genel_Ayarlar::KumSaatiAc();
    // Qt keeps override cursors on a stack, where two pushes need two restores. The single
    // KumSaatiKapat below must still leave no override cursor behind.
    Genel_Ayarlar::KumSaatiAc();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Genel_Ayarlar::KumSaatiKapat(); // not counted: one call clears both
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        Genel_Ayarlar::KumSaati outer;
        {
            Genel_Ayarlar::KumSaati inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr); // the inner guard left it on
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("HATA OLUSAN"), vb::OK);
    Genel_Ayarlar::KumSaatiAc();
    // Nothing here calls KumSaatiKapat after KumSaatiAc: HataBildir itself has to take the
    // hourglass off.
    Genel_Ayarlar::HataBildir(5, QStringLiteral("x"), QStringLiteral("r"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
