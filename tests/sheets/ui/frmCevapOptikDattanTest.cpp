#include "sheets/ui/frmCevapOptikDattan.h"

#include "../AnahtarFixture.h"
#include "MsgBoxScript.h"

#include "core/Cp1254.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "sheets/ui/frmCevapAnahtari.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kBulunamadi = u"Optik DAT Dosyası bulunamadı."_s;

// The exam's layout 1 rewritten: student number 1-5, booklet 6, group 7, the four YGS subjects
// in blocks of 40 from column 11, and a sub-subject field over Türkçe's block.
class OptikDatTest : public AnahtarTest
{
protected:
    void SetUp() override
    {
        AnahtarTest::SetUp();
        ASSERT_TRUE(db->exec(u"DELETE FROM OptikFormAlanlar WHERE FormID = 1"_s));
        struct Alan
        {
            QString ad;
            int basla, bitis, ders;
        };
        QList<Alan> alanlar = {
            {u"ÖĞRENCİ NO"_s, 1, 5, 0}, {u"KİTAPÇIK"_s, 6, 6, 0}, {u"SINAV GRUBU"_s, 7, 7, 0}};
        for (int d = 1; d <= 4; ++d)
            alanlar.append({u"DERS"_s, 11 + 40 * (d - 1), 50 + 40 * (d - 1), d});
        alanlar.append({u"ALT DERS"_s, 11, 50, 201});
        int sira = 0;
        for (const Alan &a : alanlar)
            ASSERT_TRUE(
                db->exec(u"INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, AlanSira, "
                         "DersID) VALUES (1, ?, ?, ?, ?, ?)"_s,
                         {a.ad, a.basla, a.bitis, ++sira, a.ders}));
        ASSERT_TRUE(db->exec(u"UPDATE OptikFormlar SET FormAd = 'Deneme Formu' WHERE FormID = 1"_s));
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        gOptikFormID = 1;
        gSinavTuru = 1;
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        FileDialogs::clearQueuedAnswers();
        AnahtarTest::TearDown();
    }

    static QString anahtarSatiri(const QString &ogrenci, const QString &kitapcik, const QString &grup)
    {
        QString s = ogrenci + kitapcik + grup + u"xxx"_s;
        for (int d = 1; d <= 4; ++d)
            for (int q = 1; q <= 40; ++q)
                s += u"ABCDE"_s.at((d + q) % 5);
        return s;
    }
    static QString beklenen(int d, int q) { return QString(u"ABCDE"_s.at((d + q) % 5)); }

    QString dosya(const QStringList &satirlar)
    {
        const QString yol = m_dir.filePath(u"optik%1.dat"_s.arg(++m_dosyaSayisi));
        EXPECT_TRUE(Cp1254::writeLines(yol, satirlar));
        return yol;
    }

    // Opens the window (no file used yet: the missing-file box) and picks `yol`.
    std::unique_ptr<frmCevapOptikDattan> ac(MsgBoxScript &script, const QString &yol)
    {
        script.expect(kBulunamadi);
        auto w = std::make_unique<frmCevapOptikDattan>();
        FileDialogs::setNextOpenFile(yol);
        w->CmdDizinSec->click();
        return w;
    }

    QTemporaryDir m_dir;
    int m_dosyaSayisi = 0;
};

TEST_F(OptikDatTest, OpensWithThePositionsAndWaitsForAFile)
{
    MsgBoxScript script;
    script.expect(kBulunamadi);
    frmCevapOptikDattan w;
    EXPECT_EQ(w.windowTitle(), u"Optik Dat Dosyasından Cevap Anahtarı Girişi"_s);
    for (const char *name : {"lblBaslik",
                             "TxtOptikDataYol",
                             "CmdDizinSec",
                             "txtOptikForm",
                             "txtOgrenciBasla",
                             "txtOgrenciBitis",
                             "txtOgrenciUzunluk",
                             "txtOgrenciOkunan",
                             "txtOgrenciSonuc",
                             "txtKitapcikBasla",
                             "txtKitapcikBitis",
                             "txtKitapcikUzunluk",
                             "txtKitapcikOkunan",
                             "txtKitapcikSonuc",
                             "txtSinavGrubuBasla",
                             "txtSinavGrubuBitis",
                             "txtSinavGrubuUzunluk",
                             "txtSinavGrubuOkunan",
                             "txtSinavGrubuSonuc",
                             "cmdOptikForm",
                             "cmdTamam",
                             "cmdIptal"})
        EXPECT_NE(w.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(w.cmdTamam->isEnabled());
    EXPECT_EQ(w.txtOptikForm->text(), u"Deneme Formu"_s);
    EXPECT_EQ(w.txtOgrenciUzunluk->text(), u"5"_s);
    EXPECT_EQ(w.txtOgrenciSonuc->text(), u"5 tane SIFIR"_s);
    EXPECT_EQ(w.txtKitapcikSonuc->text(), u"'A' Veya 'B'"_s);
    EXPECT_EQ(w.txtSinavGrubuBasla->text(), u"7"_s);
    EXPECT_EQ(w.txtSinavGrubuSonuc->text(), u"1,2,3,4,5 veya 6 "_s);

    // A cancelled dialog changes nothing; a file that is not there is refused.
    FileDialogs::setNextOpenFile({});
    w.CmdDizinSec->click();
    FileDialogs::setNextOpenFile(m_dir.filePath(u"yok.dat"_s));
    script.expect(u"Belirtilen klasörde böyle bir dosya bulunamadı."_s);
    w.CmdDizinSec->click();
    EXPECT_FALSE(w.cmdTamam->isEnabled());
    EXPECT_FALSE(script.pending());
}

// A YGS key line of booklet A on line 3: one question, then booklet-1 rows for every question
// of the four subjects; the window closes and the file is remembered for the next opening.
TEST_F(OptikDatTest, BookletAKeyLineIsSavedAndTheFileRemembered)
{
    const QString yol =
        dosya({anahtarSatiri(u"12345"_s, u"A"_s, u"1"_s), anahtarSatiri(u"00001"_s, u"A"_s, u"1"_s),
               anahtarSatiri(u"00000"_s, u"A"_s, u"1"_s)});
    MsgBoxScript script;
    auto w = ac(script, yol);
    EXPECT_TRUE(w->cmdTamam->isEnabled());
    EXPECT_EQ(w->txtOgrenciOkunan->text(), u"12345"_s);
    EXPECT_EQ(w->txtKitapcikOkunan->text(), u"A"_s);
    EXPECT_EQ(w->txtSinavGrubuOkunan->text(), u"1"_s);

    script.expect(
        yol
            + u" isimli Optik DAT Dosyasında YGS sınav grubunda A kitapcığına ait bir cevap anahtarı "
              u"bulunmuştur. Bu kitapcığı kaydetmek ister misiniz?"_s,
        vb::Yes);
    w->cmdTamam->click();
    EXPECT_FALSE(script.pending());
    EXPECT_TRUE(w->bTamam);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik = 1"_s), 160);
    for (int d = 1; d <= 4; ++d) {
        const qint64 id = 100000 + d * 1000 + 40;
        EXPECT_EQ(soruCevap(id, 1).toString(), beklenen(d, 40)) << id;
        EXPECT_EQ(soruSira(id, 1).toInt(), 40) << id;
    }
    EXPECT_EQ(KorvenModule::GenelDegerOku(1002), yol);

    // Reopened: the last file and its first line, no box.
    frmCevapOptikDattan yeniden;
    EXPECT_EQ(yeniden.TxtOptikDataYol->text(), yol);
    EXPECT_TRUE(yeniden.cmdTamam->isEnabled());
    EXPECT_FALSE(yeniden.bTamam);
}

// Lines that are no key of this exam, a No, and a booklet without order numbers leave the key
// as it was and the window open.
TEST_F(OptikDatTest, NothingSavedKeepsTheWindowOpen)
{
    MsgBoxScript script;
    {
        // Only a booklet past the count and a student's line.
        const QString yol =
            dosya({anahtarSatiri(u"00000"_s, u"C"_s, u"1"_s), anahtarSatiri(u"12345"_s, u"A"_s, u"1"_s)});
        auto w = ac(script, yol);
        script.expect(yol + u" isimli Optik DAT Dosyasında uygun cevap anahtarı bulunamadı."_s);
        w->cmdTamam->click();
        EXPECT_FALSE(w->bTamam);
        EXPECT_NE(w->result(), int(QDialog::Accepted));
    }
    {
        const QString yol = dosya({anahtarSatiri(u"00000"_s, u"A"_s, u"1"_s)});
        auto w = ac(script, yol);
        script.expect(u"kitapcığına ait bir cevap anahtarı bulunmuştur"_s, vb::No);
        w->cmdTamam->click();
        EXPECT_FALSE(w->bTamam);
    }
    {
        // Booklet B takes answers only at its rows' order numbers: none stored, none written.
        const QString yol = dosya({anahtarSatiri(u"00000"_s, u"B"_s, u"0"_s)});
        auto w = ac(script, yol);
        script.expect(u"YGS sınav grubunda B kitapcığına ait bir cevap anahtarı bulunmuştur"_s, vb::Yes);
        script.expect(u"B kitapcığına ait cevap anahtarı kaydedilemedi"_s);
        w->cmdTamam->click();
        EXPECT_FALSE(w->bTamam);
    }
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 0);
}

// A key line of a group the exam does not have (YGS in an LYS exam, an LYS group in a YGS exam) is
// never saved, and never passed over without a word: alone, the box names it and where such keys
// go; beside the exam's own key lines, it is named before they are asked about.
TEST_F(OptikDatTest, KeyLinesOfAGroupTheExamDoesNotHaveAreNamed)
{
    MsgBoxScript script;
    {
        gSinavTuru = 2;
        const QString yol =
            dosya({anahtarSatiri(u"12345"_s, u"A"_s, u"1"_s), anahtarSatiri(u"00000"_s, u"B"_s, u"1"_s)});
        auto w = ac(script, yol);
        script.expect(
            yol
            + u" isimli Optik DAT Dosyasında bu sınava uygun cevap anahtarı bulunamadı. Dosyadaki cevap "
              u"anahtarları bu sınavda olmayan bir sınav grubuna ait olduğu için kaydedilmedi:\n2. satır: "
              u"YGS sınav grubu, B kitapçığı\n\nBu sınav bir LYS sınavı; YGS cevap anahtarları bir YGS "
              u"sınavında kaydedilir. Lütfen bu sınavın cevap anahtarlarını içeren dosyayı seçiniz."_s);
        w->cmdTamam->click();
        EXPECT_FALSE(w->bTamam);
        EXPECT_NE(w->result(), int(QDialog::Accepted));
        EXPECT_EQ(script.shown().last().title, u"DİKKAT"_s);
    }
    {
        gSinavTuru = 1;
        const QString yol =
            dosya({anahtarSatiri(u"00000"_s, u"A"_s, u"3"_s), anahtarSatiri(u"00000"_s, u"A"_s, u"1"_s)});
        auto w = ac(script, yol);
        script
            .expect(
                yol
                + u" isimli Optik DAT Dosyasındaki aşağıdaki cevap anahtarları bu sınavda olmayan bir sınav "
                  u"grubuna ait olduğu için kaydedilmeyecek:\n1. satır: LYS2 sınav grubu, A kitapçığı\n\nBu "
                  u"sınav bir YGS sınavı; LYS cevap anahtarları bir LYS sınavında kaydedilir."_s)
            .expect(u"YGS sınav grubunda A kitapcığına ait bir cevap anahtarı bulunmuştur"_s, vb::Yes);
        w->cmdTamam->click();
        EXPECT_TRUE(w->bTamam);
    }
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik = 1"_s), 160);
}

// Another copy of the program saved 2 booklets into the exam's file while this copy's memory holds
// 1: a booklet-B key line is one of the exam's, shown and offered.
TEST_F(OptikDatTest, ABookletBKeyLineIsTheExamsByItsFile)
{
    gKitapcikSayisi = 1;
    const QString yol = dosya({anahtarSatiri(u"00000"_s, u"B"_s, u"1"_s)});
    MsgBoxScript script;
    auto w = ac(script, yol);
    EXPECT_EQ(w->txtKitapcikSonuc->text(), u"'A' Veya 'B'"_s);
    script.expect(u"YGS sınav grubunda B kitapcığına ait bir cevap anahtarı bulunmuştur"_s, vb::No);
    w->cmdTamam->click();
    EXPECT_FALSE(script.pending());
}

// A booklet already stored asks again; its rows take the character at their own position.
TEST_F(OptikDatTest, StoredBookletAsksBeforeItIsOverwritten)
{
    soruEkle(101001, 2, 5, u"X"_s);
    soruEkle(101002, 2, 0, u"K"_s);
    const QString yol = dosya({anahtarSatiri(u"00000"_s, u"B"_s, u"1"_s)});
    MsgBoxScript script;
    auto w = ac(script, yol);
    script.expect(u"B kitapcığına ait bir cevap anahtarı bulunmuştur"_s, vb::Yes);
    script.expect(u"YGS sınav grubunda B kitapcığına daha önce zaten bir cevap anahtarı kaydedilmiş."_s,
                  vb::No);
    w->cmdTamam->click();
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"X"_s);

    // Question 2 has no place in booklet B: the line is refused by name and nothing is written.
    script.expect(u"bulunmuştur"_s, vb::Yes).expect(u"daha önce zaten"_s, vb::Yes);
    script.expect(u"Türkçe dersinin B kitapçığında 2. sorunun sırası 0;"_s);
    w->cmdTamam->click();
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.titles().last(), u"DİKKAT"_s);
    EXPECT_FALSE(w->bTamam);
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"X"_s);

    ASSERT_TRUE(db->exec(u"UPDATE Sorular SET SiraNo = 2 WHERE SoruID = 101002 AND Kitapcik = 2"_s));
    script.expect(u"bulunmuştur"_s, vb::Yes).expect(u"daha önce zaten"_s, vb::Yes);
    w->cmdTamam->click();
    EXPECT_FALSE(script.pending());
    EXPECT_TRUE(w->bTamam);
    EXPECT_EQ(soruCevap(101001, 2).toString(), beklenen(1, 5));
    EXPECT_EQ(soruCevap(101002, 2).toString(), beklenen(1, 2));
}

// The answer-key window settles its unsaved edits before the key lines are read, and rebuilds
// its grid from the stored key after a save without asking again.
TEST_F(OptikDatTest, KeyWindowSettlesEditsFirstAndReloadsAfterASave)
{
    const QString yol = dosya({anahtarSatiri(u"00000"_s, u"A"_s, u"1"_s)});
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(1002, yol, nullptr, u"CevapOptikDosyaYolu"_s));
    frmCevapAnahtari anahtar;
    anahtar.sprCevaplar->SetText(3, AnahtarIzgarasi::SUT_CEVAP1, u"E"_s);
    emit anahtar.sprCevaplar->Change(3, AnahtarIzgarasi::SUT_CEVAP1);
    ASSERT_TRUE(anahtar.cmdKaydet->isEnabled());

    int acilan = 0;
    const ModalHandler onceki = setModalHandler([&](QDialog *d) {
        auto *w = qobject_cast<frmCevapOptikDattan *>(d);
        EXPECT_TRUE(w);
        if (!w)
            return int(QDialog::Rejected);
        ++acilan;
        w->cmdTamam->click();
        return w->result();
    });
    MsgBoxScript script;
    script.expect(u"Değişen bilgileri kaydetmek istiyor musunuz?"_s, vb::Cancel);
    anahtar.cmdOptikDat->click();
    EXPECT_EQ(acilan, 0);
    EXPECT_TRUE(anahtar.cmdKaydet->isEnabled());

    script.expect(u"Değişen bilgileri kaydetmek istiyor musunuz?"_s, vb::No)
        .expect(u"kitapcığına ait bir cevap anahtarı bulunmuştur"_s, vb::Yes);
    anahtar.cmdOptikDat->click();
    setModalHandler(onceki);
    EXPECT_EQ(acilan, 1);
    EXPECT_FALSE(script.pending());
    EXPECT_FALSE(anahtar.cmdKaydet->isEnabled());
    EXPECT_EQ(anahtar.sprCevaplar->GetText(3, AnahtarIzgarasi::SUT_CEVAP1), beklenen(1, 1));
    EXPECT_EQ(soruCevap(101001, 1).toString(), beklenen(1, 1));
}

} // namespace
