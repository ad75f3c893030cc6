// The result-list window: classes and score types at load, loading and sorting the grid, the
// print dispatch and its refusals, and a change of the active exam.

#include "../SonucListesiFixture.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "OnizlemeAraclari.h"
#include "SonucOkumasi.h"

#include <functional>
#include <optional>

#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "reports/ui/CevapAnahtariBasimi.h"
#include "reports/ui/ReportPreview.h"
#include "lists/SonucNetListeleri.h"
#include "reports/ui/frmSinavSonucListeleri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class SonucListeleriPenceresiTest : public SonucListesiTest
{
protected:
    void SetUp() override
    {
        SonucListesiTest::SetUp();
        SonucListesiTasarimcilari::PuanListeleriniKaydet();
        setModalHandler([this](QDialog *d) {
            auto *p = qobject_cast<ReportPreview *>(d);
            EXPECT_TRUE(p);
            if (!p)
                return int(QDialog::Rejected);
            p->ensureRun();
            basliklar << p->windowTitle();
            siralar << satirlar(*p->report(), u"FldSira"_s);
            numaralar << satirlar(*p->report(), u"FldNumara"_s);
            raporBasliklari << p->report()->control(u"FldBaslik"_s)->text;
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        setModalHandler({});
        SonucListesiTest::TearDown();
    }
    static QStringList satirlar(const Report &r, const QString &ad)
    {
        QStringList out;
        for (const ReportPage &p : r.pages().pages)
            for (const PageItem *i : p.itemsNamed(ad))
                out << i->text;
        return out;
    }
    static QStringList sutun(const frmSinavSonucListeleri &w, int c)
    {
        QStringList out;
        for (int r = 1; r <= w.SpOgrenci->MaxRows(); ++r)
            out << w.SpOgrenci->GetText(r, c);
        return out;
    }
    // 10A with three students, 10B with two; type-2 scores as given, type 1 the other way round.
    void beslik()
    {
        const std::tuple<int, const char16_t *, const char16_t *, const char16_t *, double> rows[] = {
            {10, u"Ali", u"Kaya", u"B", 320}, {2, u"Banu", u"Er", u"A", 250}, {30, u"Cem", u"Öz", u"A", 410},
            {4, u"Deniz", u"Ak", u"B", 180},  {5, u"Ece", u"Er", u"A", 250},
        };
        for (const auto &[no, ad, soyad, sube, p2] : rows) {
            const int id = ogrenci(no, QString::fromUtf16(ad), QString::fromUtf16(soyad), u"10"_s,
                                   QString::fromUtf16(sube));
            puan(id, 1, 500 - p2, 1, 1);
            puan(id, 2, p2, 1, 1);
        }
    }

    QStringList basliklar, raporBasliklari;
    QList<QStringList> siralar, numaralar;
};

TEST_F(SonucListeleriPenceresiTest, LoadShowsTheExamTypeScoreTypesAndEveryClassTicked)
{
    beslik();
    ogrenci(7, u"Fuat"_s, u"Tan"_s, QVariant(), u"A'B"_s);
    frmSinavSonucListeleri w;
    EXPECT_EQ(w.windowTitle(), u"Sınav Sonuç Listeleri"_s);
    EXPECT_EQ(w.LblSinavTuru->text(), u"YGS"_s);
    ASSERT_EQ(w.cmbPuan->count(), 6);
    EXPECT_EQ(w.cmbPuan->currentIndex(), 0);
    EXPECT_EQ(w.cmbPuan->itemText(1), u"YGS-2"_s);
    EXPECT_EQ(w.cmbPuan->itemData(1).toInt(), 2);
    EXPECT_TRUE(w.OpNumara->isChecked());
    EXPECT_TRUE(w.OpSonucTumPuan->isChecked());
    EXPECT_FALSE(w.ChkSinif->isChecked());
    EXPECT_FALSE(w.ChkOgrCep->isChecked());
    EXPECT_FALSE(w.ChkVeliCep->isChecked());
    ASSERT_EQ(w.SpSinif->MaxRows(), 3);
    EXPECT_EQ(w.SpSinif->GetText(1, 2), u"A'B"_s);
    EXPECT_EQ(w.SpSinif->GetText(2, 2), u"10A"_s);
    EXPECT_EQ(w.SpSinif->GetText(3, 4), u"B"_s);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(w.SpSinif->GetText(r, 1), u"1"_s);
    EXPECT_TRUE(w.SpSinif->GetColHidden(3));
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);

    // Every class with its students, the one without a level and with an apostrophe too.
    w.CmdGoster->click();
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 6);
    EXPECT_EQ(w.SpOgrenci->MaxCols(), 90);
    EXPECT_EQ(sutun(w, 3), (QStringList{u"2"_s, u"4"_s, u"5"_s, u"7"_s, u"10"_s, u"30"_s}));

    // Ticks: none, then all again.
    w.picSelectNoneSinif->click();
    EXPECT_EQ(w.SpSinif->GetText(2, 1), u"0"_s);
    EXPECT_TRUE(w.picSelectAllSinif->isVisible() || !w.isVisible());
    w.picSelectAllSinif->click();
    EXPECT_EQ(w.SpSinif->GetText(2, 1), u"1"_s);
}

TEST_F(SonucListeleriPenceresiTest, PrintingWithoutLoadedStudentsIsRefused)
{
    beslik();
    frmSinavSonucListeleri w;
    const QString metin = u"Sınav Sonuç Listesi Alanıcak Öğrencileri 'Öğrenci Göster' Butonu İle "
                          "Gösteriniz!\r\nListe Alma İşlemi Yapılamadı."_s;
    MsgBoxScript boxes;
    boxes.expect(metin).expect(metin).expect(metin);
    // Nothing loaded yet.
    w.cmdYazdir->click();
    // No class ticked.
    w.picSelectNoneSinif->click();
    w.CmdGoster->click();
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);
    w.cmdYazdir->click();
    // Loaded, then another list kind chosen.
    w.picSelectAllSinif->click();
    w.CmdGoster->click();
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 5);
    w.OpSonucSinifKurumSirali->click();
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);
    w.cmdYazdir->click();
    ASSERT_EQ(boxes.count(), 3);
    for (const MsgBoxRequest &b : boxes.shown()) {
        EXPECT_EQ(b.text, metin);
        EXPECT_EQ(b.icon(), vb::Critical);
        EXPECT_EQ(b.title, u"Açıklama"_s);
    }
    EXPECT_TRUE(basliklar.isEmpty());
}

TEST_F(SonucListeleriPenceresiTest, ScoreSortByClassPrintsTheScoreListInGridOrder)
{
    beslik();
    frmSinavSonucListeleri w;
    w.OpPuan->click();
    w.ChkSinif->click();
    w.cmbPuan->setCurrentIndex(1);
    emit w.cmbPuan->activated(1);
    w.CmdGoster->click();
    // 10A: 410 Cem, then 250 Er Banu and Er Ece by name; 10B: 320 Ali, 180 Deniz.
    EXPECT_EQ(sutun(w, 3), (QStringList{u"30"_s, u"2"_s, u"5"_s, u"10"_s, u"4"_s}));
    w.cmdYazdir->click();
    ASSERT_EQ(basliklar, QStringList{u"arSinavListeTumPuanlar (ActiveReport)"_s});
    EXPECT_EQ(raporBasliklari.first(), u"GENEL SIRALI LİSTE (Sınıf + YGS-2 Puanı Sırasında)"_s);
    EXPECT_EQ(siralar.first(), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(numaralar.first(), sutun(w, 3));

    // A combo pick re-sorts by the selected option, also when it is not the score.
    w.OpAdi->click();
    EXPECT_EQ(sutun(w, 3), (QStringList{u"2"_s, u"30"_s, u"5"_s, u"10"_s, u"4"_s}));
    w.ChkSinif->click();
    w.cmbPuan->setCurrentIndex(0);
    emit w.cmbPuan->activated(0);
    EXPECT_EQ(sutun(w, 3), (QStringList{u"10"_s, u"2"_s, u"30"_s, u"4"_s, u"5"_s}));
    w.OpNumara->click();
    EXPECT_EQ(sutun(w, 3), (QStringList{u"2"_s, u"4"_s, u"5"_s, u"10"_s, u"30"_s}));

    // The ranked list of the same grid after loading it for its kind.
    w.OpSonucSinifKurumSirali->click();
    w.CmdGoster->click();
    w.cmdYazdir->click();
    ASSERT_EQ(basliklar.size(), 2);
    EXPECT_EQ(basliklar.at(1), u"arSinavListeTumPuanlarSinifKurumSirali (ActiveReport)"_s);
    EXPECT_EQ(raporBasliklari.at(1), u"GENEL SIRALI LİSTE (Numara Sırasında)"_s);
}

TEST_F(SonucListeleriPenceresiTest, TheNetListKindsPrintTheirDesignersAndLysPicksItsOwn)
{
    SonucListesiTasarimcilari::NetListeleriniKaydet();
    beslik();
    {
        frmSinavSonucListeleri w;
        for (QRadioButton *tur : {w.OpSonucTumTestPuan, w.OpSonucTumDersPuan}) {
            tur->click();
            w.CmdGoster->click();
            ASSERT_EQ(w.SpOgrenci->MaxRows(), 5);
            w.cmdYazdir->click();
        }
        EXPECT_EQ(basliklar, (QStringList{u"KORVEN - arSinavListeTumTestlerPuanlar (ActiveReport)"_s,
                                          u"arSinavListeTumDerslerPuanlar (ActiveReport)"_s}));
        EXPECT_EQ(siralar.at(1), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    }
    basliklar.clear();
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s);
    puan(a, 7, 300);
    frmSinavSonucListeleri w;
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
    EXPECT_EQ(w.cmbPuan->count(), 12);
    for (QRadioButton *tur : {w.OpSonucSinifKurumSirali, w.OpSonucTumTestPuan, w.OpSonucTumDersPuan}) {
        tur->click();
        w.CmdGoster->click();
        w.cmdYazdir->click();
    }
    EXPECT_EQ(basliklar, (QStringList{u"KORVEN - arSinavListeTumPuanlarSinifKurumSiraliLYS (ActiveReport)"_s,
                                      u"KORVEN - arSinavListeTumTestlerPuanlarLYS (ActiveReport)"_s,
                                      u"KORVEN - arSinavListeTumDerslerPuanlarLYS (ActiveReport)"_s}));
}

TEST_F(SonucListeleriPenceresiTest, ALoadThatCannotReadTheScoresSaysSoPlainlyAndLeavesTheGridEmpty)
{
    beslik();
    frmSinavSonucListeleri w;
    ASSERT_TRUE(db->exec(u"DROP TABLE Puanlar"_s));
    MsgBoxScript boxes;
    boxes.expect(QString(), vb::OK);
    w.CmdGoster->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_FALSE(boxes.texts().first().contains(u"Puanlar"_s)); // no engine words for the user
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);
}

TEST_F(SonucListeleriPenceresiTest, AnotherActiveExamReloadsTheWindowAndEmptiesTheGrid)
{
    beslik();
    frmSinavSonucListeleri w;
    w.CmdGoster->click();
    ASSERT_EQ(w.SpOgrenci->MaxRows(), 5);
    lysSinavi(); // an empty LYS exam becomes active
    SinavBaglami::instance().bildir();
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
    EXPECT_EQ(w.cmbPuan->count(), 12);
    EXPECT_EQ(w.cmbPuan->itemText(0), u"MF-1"_s);
    EXPECT_EQ(w.SpSinif->MaxRows(), 0);
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);
}

TEST_F(SonucListeleriPenceresiTest, EscapeAndTheExitButtonUnloadTheWindow)
{
    for (bool esc : {true, false}) {
        QPointer<frmSinavSonucListeleri> w = new frmSinavSonucListeleri;
        w->setAttribute(Qt::WA_DeleteOnClose); // as the register shows it
        w->show();
        if (esc)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->cmdCikis->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << esc;
        delete w.data();
    }
}

TEST_F(SonucListeleriPenceresiTest, TheAnswerKeyPrintoutShowsTheChosenBookletInItsPreview)
{
    // The exam's file holds 2 booklets; memory holds another copy's older count.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, db.get()));
    gKitapcikSayisi = 1;
    QStringList sayfaBasliklari;
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<ReportPreview *>(d);
        EXPECT_TRUE(p);
        if (!p)
            return int(QDialog::Rejected);
        p->ensureRun();
        basliklar << p->windowTitle();
        for (const ReportPage &s : p->report()->pages().pages)
            sayfaBasliklari << s.item(u"fldKitapcik1_Baslik"_s)->text;
        return int(QDialog::Rejected);
    });
    CevapAnahtariniYazdir(nullptr, 2);
    CevapAnahtariniYazdir(nullptr, -1);
    EXPECT_EQ(basliklar,
              (QStringList{u"arCevapAnahtar (ActiveReport)"_s, u"arCevapAnahtar (ActiveReport)"_s}));
    EXPECT_EQ(sayfaBasliklari, (QStringList{u"KİTAPÇIK B"_s, u"KİTAPÇIK A"_s, u"KİTAPÇIK B"_s}));
}

// The list holds the results as they were when it was filled: "Yazdır" prints it only while they
// still are. Another program makes them old (the ratio in the exam file), or scores again with
// other values: the press says which, prints nothing and empties the list.
TEST_F(SonucListeleriPenceresiTest, PrintChecksAtThePressThatTheListedResultsStillStand)
{
    beslik();
    struct Degisim
    {
        const char *ad;
        std::function<void()> yap;
        QString metin;
    };
    const Degisim degisimler[] = {
        {"ratio changed in the exam file", [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get())); },
         u"son puan hesaplamasından sonra değiştiği için sınavın sonuçları güncel değil"_s},
        {"scored again with another score",
         [&] {
             ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = Puan + 1 WHERE PuanTipID = 1"_s));
             sonuclariKaydet(*db);
         },
         u"Liste hazırlandıktan sonra sınavın sonuçları değişti; listedeki sonuçlar artık güncel değil. "
         u"Lütfen listeyi 'Öğrencileri Göster' ile yeniden hazırlayınız."_s},
    };
    for (const Degisim &d : degisimler) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        sonuclariKaydet(*db);
        basliklar.clear();
        frmSinavSonucListeleri w;
        w.CmdGoster->click();
        ASSERT_EQ(w.SpOgrenci->MaxRows(), 5);
        w.cmdYazdir->click();
        ASSERT_EQ(basliklar.size(), 1);
        d.yap();
        MsgBoxScript boxes;
        boxes.expect(d.metin);
        w.cmdYazdir->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().value(0).icon(), vb::Exclamation);
        EXPECT_EQ(basliklar.size(), 1);
        EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);
    }
}

// The check of the results is the run's first step, under its own progress window and its stop:
// "Durdur" within it leaves the list empty, with no box; else the students are laid in the next.
TEST_F(SonucListeleriPenceresiTest, TheResultsAreCheckedAsTheRunsFirstStepUnderItsStop)
{
    beslik();
    frmSinavSonucListeleri w;
    sonuclarIlkAdimdaDenetlenir([&] { w.CmdGoster->click(); }, [&] { return w.SpOgrenci->MaxRows(); }, 5);
}

} // namespace

// A preview of the list left open holds the results it was built from: each of its tools that
// prints, copies or writes its pages asks at the press whether they still stand. Another program
// changes what the exam holds (the ratio or the key in the exam file) or scores it again with other
// values: each press names what changed, says the report must be opened again and prints, copies
// and writes nothing.
TEST_F(SonucListeleriPenceresiTest, EveryToolOfAnOpenPreviewAsksWhetherItsResultsStillStand)
{
    beslik();
    const auto anahtar = [&](const QString &cevap) {
        ASSERT_TRUE(
            db->exec(u"INSERT OR REPLACE INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES "
                     u"(1061, 1, 1, 6, ?)"_s,
                     {cevap}));
    };
    const QString eskidi = u"cevap anahtarı veya puan hesaplamasının okuduğu sınav bilgileri değiştiği için "
                           u"sonuçları güncel değil"_s;
    struct Degisim
    {
        const char *ad;
        std::function<void()> yap;
        QString neden;
    };
    const Degisim degisimler[] = {
        {"ratio changed in the exam file", [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get())); },
         eskidi},
        {"key changed in the exam file", [&] { anahtar(u"D"_s); }, eskidi},
        {"scored again with another score",
         [&] {
             ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = Puan + 1 WHERE PuanTipID = 1"_s));
             sonuclariKaydet(*db);
         },
         u"puanları yeniden hesaplandı"_s},
    };
    for (const Degisim &d : degisimler) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        anahtar(u"C"_s);
        sonuclariKaydet(*db);
        frmSinavSonucListeleri w;
        w.CmdGoster->click();
        ASSERT_EQ(w.SpOgrenci->MaxRows(), 5);
        AcikOnizleme onizleme;
        EXPECT_EQ(onizleme.ac([&] { w.cmdYazdir->click(); },
                              [&](ReportPreview &p) {
                                  // While the results stand, the copy takes the page.
                                  QApplication::clipboard()->clear();
                                  p.findChild<QAction *>(u"tool4"_s)->trigger();
                                  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
                                  d.yap();
                                  yazanAraclarReddeder(p, d.neden, gProgramYolu);
                              }),
                  1);
        EXPECT_EQ(onizleme.baskaPencere, 0); // the printer was never offered
        EXPECT_EQ(onizleme.acilanBelge, 0);
    }
}

// A commit since the list was read (one that changes nothing of the results) makes "Yazdır" and
// the open preview's tools read the results again. That reading is the check's step of the press:
// its progress window stands, named, before the first stored result is read, with the program's
// other controls waiting (the preview's tools off). "Durdur" there prints and copies nothing,
// shows no box and keeps the list.
TEST_F(SonucListeleriPenceresiTest, APressThatReadsTheResultsAgainDoesItUnderTheChecksProgress)
{
    beslik();
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    frmSinavSonucListeleri w;
    w.CmdGoster->click();
    // The run's window goes at the event loop's turn after it.
    QApplication::processEvents();
    ASSERT_EQ(w.SpOgrenci->MaxRows(), 5);
    for (const bool onizlemede : {false, true})
        for (const bool durdur : {false, true}) {
            SCOPED_TRACE(std::string(onizlemede ? "the preview's copy" : "the list's Yazdır")
                         + (durdur ? ", stopped in the check" : ""));
            QApplication::clipboard()->clear();
            MsgBoxScript kutular;
            std::optional<SonucOkumasi> okuma;
            std::optional<IlerlemeSirasi> sira;
            bool kapaliydi = false;
            const auto hazirla = [&](ReportPreview *p) {
                ASSERT_TRUE(baskaBirYazim(*db));
                if (durdur)
                    sira.emplace(denetim);
                else
                    okuma.emplace([&, p] {
                        kapaliydi = p ? !p->findChild<QToolBar *>(u"tbRapor"_s)->isEnabled()
                                      : RunPacing::runWorking();
                    });
            };
            AcikOnizleme onizleme;
            if (!onizlemede)
                hazirla(nullptr);
            const int acilan = onizleme.ac([&] { w.cmdYazdir->click(); },
                                           [&](ReportPreview &p) {
                                               if (!onizlemede)
                                                   return;
                                               hazirla(&p);
                                               p.findChild<QAction *>(u"tool4"_s)->trigger();
                                           });
            const bool yapildi = onizlemede ? !QApplication::clipboard()->image().isNull() : acilan == 1;
            if (durdur) {
                EXPECT_EQ(sira->basliklar(), QStringList{denetim});
                EXPECT_FALSE(yapildi);
            } else {
                ASSERT_TRUE(okuma->okundu);
                EXPECT_EQ(okuma->pencere, denetim);
                EXPECT_TRUE(kapaliydi);
                EXPECT_TRUE(yapildi);
            }
            EXPECT_EQ(kutular.count(), 0);
            EXPECT_EQ(onizleme.baskaPencere, 0);
            EXPECT_EQ(w.SpOgrenci->MaxRows(), 5);
        }
}
