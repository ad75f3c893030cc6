#include "AnahtarPencereFixture.h"

#include "MsgBoxScript.h"
#include "PuanlanmisSinav.h"
#include "SinavSecimiAdimi.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinavBaglami.h"
#include "core/SonucDurumu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace AnahtarIzgarasi;

// The answer key window's questions about edits not saved: at a save, a change of booklet or test,
// the exit and a change of exam.

namespace {

// After a scoring run, a changed answer saved says that the exam's results are old; from then on
// the exam reads as not scored until a complete run. On an exam without scores, or a save of a
// topic alone, nothing is said.
TEST_F(PencereTest, AKeyChangeAfterScoringSaysTheResultsAreOld)
{
    soruEkle(101001, 1, 1, u"A"_s);
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (OgrenciID, Numara, Ad) VALUES (1, 1, 'Ali')"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, Net) VALUES (1, 1, "
                         u"'A', 1, 1)"_s));
    ac(1);

    // Never scored: nothing to make old.
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"B"_s);
    w->cmdKaydet->click();
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"B"_s);

    // Scored: the change is said, and every reader treats the exam as not scored.
    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (1, 1, 250)"_s));
    sonuclariKaydet(*db);
    ASSERT_TRUE(SonucDurumu::Oku(*db)->puanlanmis);
    duzenle(3, SUT_CEVAP1, u"C"_s);
    script.expect(u"sınavın sonuçları artık güncel değil"_s);
    w->cmdKaydet->click();
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.shown().last().icon(), vb::Exclamation);
    const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*db);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->puanlanmis);
    EXPECT_TRUE(d->eskimis);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu()), 0);
}

TEST_F(PencereTest, SecondHeaderWithUnsavedEditsAsksOnce)
{
    struct Durum
    {
        int cevap;
        QString baslik;
        bool kaydedildi, degisiklikKaldi;
    };
    const QList<Durum> durumlar = {
        {vb::Cancel, u"Kitapçık B"_s, false, true},
        {vb::Yes, u"Kitapçık C"_s, true, false},
        {vb::No, u"Kitapçık C"_s, false, false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.cevap);
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        ac(3);
        MsgBoxScript script;
        duzenle(3, SUT_CEVAP2, u"B"_s);
        script.expect(kSoru, d.cevap);
        kitapcikSec(SUT_SIRA2, u"Kitapçık C"_s);
        EXPECT_EQ(script.count(), 1);
        EXPECT_EQ(grid->GetText(1, SUT_SIRA2), d.baslik);
        EXPECT_EQ(w->izgara().hatirlananKitapcik, d.baslik.back().unicode() - 64);
        EXPECT_EQ(w->cmdKaydet->isEnabled(), d.degisiklikKaldi);
        EXPECT_EQ(grid->GetText(3, SUT_CEVAP2), d.degisiklikKaldi ? u"B"_s : QString());
        EXPECT_EQ(soruCevap(101001, 2).toString(), d.kaydedildi ? u"B"_s : QString());
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik = 3"_s), 0);
    }
}

TEST_F(PencereTest, FirstHeaderWithUnsavedEditsAsksToo)
{
    ac(3);
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"A"_s);
    script.expect(kSoru, vb::Cancel);
    kitapcikSec(SUT_SIRA1, u"Kitapçık C"_s);
    EXPECT_EQ(grid->GetText(1, SUT_SIRA1), u"Kitapçık A"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"A"_s);
    script.expect(kSoru, vb::Yes);
    kitapcikSec(SUT_SIRA1, u"Kitapçık C"_s);
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"A"_s);
    EXPECT_EQ(grid->GetText(1, SUT_SIRA1), u"Kitapçık C"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), QString());
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
}

TEST_F(PencereTest, CancelledTestChangePutsTheOldTestBackWithItsEdits)
{
    ASSERT_TRUE(
        db->exec(u"INSERT INTO Testler (TestID, TestKod, TestAd, SinavTuru) VALUES (7, 'EK', 'Ek', 1)"_s));
    ac(2);
    ASSERT_EQ(w->cmbTestler->count(), 2);
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"B"_s);
    script.expect(kSoru, vb::Cancel);
    w->cmbTestler->setCurrentIndex(1);
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(w->cmbTestler->currentIndex(), 0);
    EXPECT_EQ(w->gecerliTest(), 1);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"B"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());

    script.expect(kSoru, vb::No);
    w->cmbTestler->setCurrentIndex(1);
    EXPECT_EQ(w->gecerliTest(), 7);
    EXPECT_EQ(grid->MaxRows(), 2);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 0);
}

TEST_F(PencereTest, AFailingSaveReportsAndKeepsKaydetEnabled)
{
    ac(2);
    MsgBoxScript script;
    ASSERT_TRUE(db->exec(u"CREATE TRIGGER dur BEFORE INSERT ON Sorular WHEN NEW.SoruID = 104040 "
                         "BEGIN SELECT RAISE(ABORT, 'kapali'); END"_s));
    duzenle(3, SUT_CEVAP1, u"B"_s);
    duzenle(4, SUT_KONU_AD, u"Yeni"_s);
    script.expect(QString(), vb::OK);
    w->cmdKaydet->click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.titles().value(0), u"Genel HATA"_s);
    EXPECT_FALSE(script.texts().value(0).contains(u"kapali"_s));
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular"_s), 0);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAPID1), QString());
}

TEST_F(PencereTest, TheCloseBoxGoesThroughCikis)
{
    ac(2);
    w->show();
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"B"_s);
    script.expect(kSoru, vb::Cancel);
    w->close();
    EXPECT_TRUE(w->isVisible());
    script.expect(kSoru, vb::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"B"_s);
}

// A tick of "Açık Uçlu Soru" and an untick are changes of the key: "Kaydet" turns on, "Çıkış"
// asks, and Yes writes the question as the tick left it (open-ended or multiple-choice).
TEST_F(PencereTest, AnOpenEndedTickAloneIsAskedAboutAtTheExitAndSaved)
{
    struct Durum
    {
        const char *ad;
        bool acikIdi; // the question was open-ended in the file
    };
    for (const Durum &d : {Durum{"a tick", false}, Durum{"an untick", true}}) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(db->exec(u"DELETE FROM AcikUcluCevaplar"_s));
        if (d.acikIdi)
            acikEkle(1, 1, 101001, 1, u"on iki"_s);
        ac(2);
        w->show();
        ASSERT_EQ(grid->IsChecked(3, SUT_ACIK_UCLU), d.acikIdi);
        MsgBoxScript script;
        // The user's own tick, as the grid's check cell takes it.
        const QModelIndex hucre = grid->sheet()->index(3 - 1, SUT_ACIK_UCLU - 1);
        ASSERT_TRUE(
            grid->sheet()->setData(hucre, d.acikIdi ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
        EXPECT_TRUE(w->cmdKaydet->isEnabled());

        script.expect(kSoru, vb::Yes);
        w->cmdCikis->click();
        EXPECT_EQ(script.count(), 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE SoruID = 101001"_s), d.acikIdi ? 0 : 2);
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE SoruID = 101001"_s), d.acikIdi ? 2 : 0);
    }
}

TEST_F(PencereTest, AnotherExamReloadsTheWindowWithoutEdits)
{
    ac(2);
    MsgBoxScript script; // nothing to ask about
    const int ikinci = addExam(2011, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    sinavAyarla(1);
    SinavBaglami::instance().bildir();
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(grid->GetText(1, SUT_SIRA2), QString());
    EXPECT_EQ(script.count(), 0);
}

// Unsaved edits are asked about when another exam becomes active: No keeps them on the screen,
// never saved into the exam active now; Yes closes the window without them.
TEST_F(PencereTest, AnotherExamAsksAboutUnsavedEditsAndNeverSavesThemThere)
{
    ac(2);
    w->show();
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"B"_s);
    const int ikinci = addExam(2011, 2);
    script.expect(u"Pencere değişiklikler kaydedilmeden kapatılsın mı?"_s, vb::No);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"B"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    script.expect(u"etkin sınava yazılamaz"_s);
    EXPECT_FALSE(w->cmdKaydet_Click());
    script.expect(u"Değişiklikleri kaydetmeden çıkmak istiyor musunuz?"_s, vb::No);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(script.pending(), false);

    // The next change asks again; Yes closes the window.
    const int ucuncu = addExam(2011, 3);
    script.expect(u"kapatılsın mı?"_s, vb::Yes);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ucuncu));
    EXPECT_FALSE(w->isVisible());
    for (int sinav : {ikinci, ucuncu}) {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(sinav);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Sorular"_s).toInt(), 0);
    }
}

class SinavDegisimiPencere : public PencereTest, public testing::WithParamInterface<DegisimCevabi>
{
};

// Another exam chosen in the exam chooser: the key's unsaved edits are asked about first, while
// their exam is still the active one. Yes stores them there, No leaves them, Cancel keeps the
// exam and the edits; nothing reaches the other exam.
TEST_P(SinavDegisimiPencere, TheExamChooserAsksFirstWhetherTheEditsAreSavedIntoTheirExam)
{
    const DegisimCevabi d = GetParam();
    ac(2);
    w->show();
    // The save asks no booklet question, whatever an earlier test left ticked.
    w->chkBKitapcigiDoldur->setChecked(false);
    const int ilk = gSinavID;
    const int ikinci = addExam(2011, 2);
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"B"_s);
    script.expect(degisimSorusu(u"Cevap Anahtarı Girişi"_s), d.cevap);
    EXPECT_EQ(sinavSecimindenSec(ikinci), d.degisir);
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.count(), 1) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(gSinavID, d.degisir ? ikinci : ilk);
    EXPECT_EQ(soruCevap(101001, 1).toString(), d.cevap == vb::Yes ? u"B"_s : QString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->cmdKaydet->isEnabled(), !d.degisir);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), d.degisir ? QString() : u"B"_s);
    std::unique_ptr<Db> diger = KorvenModule::OpenSinavMDB(ikinci);
    ASSERT_TRUE(diger);
    EXPECT_EQ(diger->scalar(u"SELECT COUNT(*) FROM Sorular"_s).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cevaplar, SinavDegisimiPencere, testing::ValuesIn(kDegisimCevaplari),
                         degisimCevabiAdi);
} // namespace
