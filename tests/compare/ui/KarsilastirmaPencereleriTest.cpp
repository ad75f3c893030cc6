// The class comparison windows as a user drives them: ticks, computations, messages, the
// subject choice, the threshold box and its setting, header clicks, printing and a change of
// the active exam.

#include "../KarsilastirmaFixture.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "SonucOkumasi.h"

#include "compare/ui/FrmMukayeseliListe.h"
#include "core/RunPacing.h"
#include "core/ui/ColumnFit.h"
#include "compare/ui/FrmMukayeseliPuanListesi.h"
#include "core/ui/SinifCercevesi.h"
#include "compare/ui/frmSinifKarsilastirma.h"
#include "core/SpreadModel.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

QStringList sutun(const SpreadGrid *g, int c)
{
    QStringList s;
    for (int r = 1; r <= g->MaxRows(); ++r)
        s.append(g->GetText(r, c));
    return s;
}

class KarsilastirmaPenceresiTest : public KarsilastirmaTest
{
protected:
    void SetUp() override
    {
        KarsilastirmaTest::SetUp();
        setModalHandler([this](QDialog *d) {
            auto *onizleme = qobject_cast<ReportPreview *>(d);
            EXPECT_NE(onizleme, nullptr);
            if (!onizleme)
                return 0;
            Report *r = onizleme->report();
            raporlar.append(r->name());
            EXPECT_TRUE(r->run());
            sayfalar.append(r->pages());
            return 0;
        });
    }
    void TearDown() override
    {
        setModalHandler({});
        KarsilastirmaTest::TearDown();
    }
    // One student of 10A with a score and a net.
    void birOgrenci()
    {
        const int a = ogrenci(u"10"_s, u"A"_s);
        puan(a, 1, 300);
        net(a, 1, 10);
    }
    // The user moves to row r of a grid.
    static void satiraGit(SpreadGrid *g, int r) { g->setCurrentIndex(g->model()->index(r - 1, 1)); }

    QStringList raporlar;
    QList<PageModel> sayfalar;
};

// The three class comparisons side by side, each with its computing and printing buttons and the
// grid its computation fills; the score list with a score type ticked.
struct UcKarsilastirma
{
    struct Pencere
    {
        const char *ad;
        QPushButton *hesapla;
        QPushButton *yazdir;
        SpreadGrid *sonuc;
    };
    UcKarsilastirma() { puanListesi.SpPuan->SetText(1, 1, u"1"_s); }
    std::array<Pencere, 3> hepsi()
    {
        return {{{"score list", puanListesi.cmdHesapla, puanListesi.CmdPrint, puanListesi.SpSonuc},
                 {"net list", netListesi.cmdHesapla, netListesi.CmdPrint, netListesi.SpMukayese},
                 {"threshold", esik.cmdHesapla, esik.cmdYazdir, esik.SpSonuc}}};
    }

    FrmMukayeseliPuanListesi puanListesi;
    FrmMukayeseliListe netListesi;
    frmSinifKarsilastirma esik;
};

} // namespace

TEST_F(KarsilastirmaPenceresiTest, ScoreListComputesRefusesAndPrints)
{
    ornekPuanlar();
    FrmMukayeseliPuanListesi f;
    EXPECT_EQ(f.windowTitle(), u"Ortalama Puanlara Göre Sınıf Başarı Listesi"_s);
    EXPECT_EQ(f.LblSinavTuru->text(), u"YGS"_s);
    EXPECT_EQ(sutun(f.SpSinif, 2), (QStringList{u"10A"_s, u"10B"_s, u"9A"_s}));
    EXPECT_EQ(sutun(f.SpSinif, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(sutun(f.SpPuan, 2),
              (QStringList{u"YGS-1"_s, u"YGS-2"_s, u"YGS-3"_s, u"YGS-4"_s, u"YGS-5"_s, u"YGS-6"_s}));
    EXPECT_EQ(sutun(f.SpPuan, 1), QStringList(6, u"0"_s));
    EXPECT_EQ(f.SpSonuc->MaxRows(), 0);
    EXPECT_EQ(f.SpSonuc->MaxCols(), 20);
    EXPECT_FALSE(f.ChkSayfaBasi->isChecked());
    EXPECT_EQ(f.cmdHesapla->text(), u"&Hesapla"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplama İşlemi Tamamlandı."_s);
        f.cmdHesapla->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].title, u"Açıklama"_s);
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Information);
        // 9A has no scores: named, left out of the ranks and of "Genel".
        EXPECT_TRUE(boxes.texts()[0].endsWith(u":\r\n9A"_s)) << boxes.texts()[0].toStdString();
    }
    EXPECT_EQ(sutun(f.SpSonuc, 7), (QStringList{u"10A"_s, u"10B"_s, u"Genel"_s}));
    EXPECT_EQ(sutun(f.SpSonuc, 9), (QStringList{u"250.000"_s, u"250.000"_s, u"250.000"_s}));
    EXPECT_EQ(sutun(f.SpSonuc, 10), (QStringList{u"1"_s, u"1"_s, u""_s}));
    EXPECT_TRUE(f.SpSonuc->sheet()->GetBold(3, 7));

    // YGS-1 and YGS-2 ticked, one page per block.
    f.SpPuan->SetText(1, 1, u"1"_s);
    f.SpPuan->SetText(2, 1, u"1"_s);
    f.ChkSayfaBasi->setChecked(true);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplama İşlemi Tamamlandı."_s);
        f.cmdHesapla->click();
    }
    EXPECT_EQ(f.SpSonuc->MaxRows(), 6);
    f.CmdPrint->click();
    ASSERT_EQ(raporlar, QStringList{u"arMukayeseliPuanListesiYGS"_s});
    ASSERT_EQ(sayfalar[0].count(), 2);
    EXPECT_EQ(sayfalar[0].pages[1].item(u"FldPuanBaslik"_s)->text, u"YGS-2 PUANI BAŞARI SIRASINA GÖRE"_s);
    // The page option holds at every print.
    f.ChkSayfaBasi->setChecked(false);
    f.CmdPrint->click();
    ASSERT_EQ(sayfalar.size(), 2);
    EXPECT_EQ(sayfalar[1].count(), 1);

    // No class ticked: the refusal, an empty grid, no completion box.
    f.fraSinif->picSelectNone->click();
    EXPECT_TRUE(f.fraSinif->picSelectNone->isHidden());
    EXPECT_FALSE(f.fraSinif->picSelectAll->isHidden());
    EXPECT_EQ(sutun(f.SpSinif, 1), QStringList(3, u"0"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(u"Karşılaştırmalı Başarı Listesi İçin Sınıf Seçiniz."_s);
        f.cmdHesapla->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].title, u"Açıklama"_s);
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
    }
    EXPECT_EQ(f.SpSonuc->MaxRows(), 0);
}

TEST_F(KarsilastirmaPenceresiTest, AnExamNotScoredYetIsSaidBeforeTheRun)
{
    // Students with answer rows, never scored.
    const int a = ogrenci(u"11"_s, u"A"_s);
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID) VALUES (?, 1)"_s, {a}));
    const QString mesaj = u"Sınavın puanları henüz hesaplanmamış."_s;
    {
        FrmMukayeseliPuanListesi f;
        MsgBoxScript boxes;
        boxes.expect(mesaj);
        f.cmdHesapla->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(f.SpSonuc->MaxRows(), 0);
    }
    {
        FrmMukayeseliListe f;
        MsgBoxScript boxes;
        boxes.expect(mesaj);
        f.cmdHesapla->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(f.SpMukayese->MaxRows(), 0);
    }
    {
        frmSinifKarsilastirma f;
        MsgBoxScript boxes;
        boxes.expect(mesaj);
        f.cmdHesapla->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(f.SpSonuc->MaxRows(), 0);
    }
}

TEST_F(KarsilastirmaPenceresiTest, NetListFollowsTheChosenSubject)
{
    const int a1 = ogrenci(u"11"_s, u"A"_s), a2 = ogrenci(u"11"_s, u"A"_s), b = ogrenci(u"11"_s, u"B"_s);
    net(a1, 1, 10.25);
    net(a2, 1, 9.75);
    net(b, 1, 12.5);
    net(a1, 3, 20);
    net(b, 3, 5);
    net(b, 301, 7);
    net(a1, 301, 3);
    FrmMukayeseliListe f;
    EXPECT_TRUE(f.OpTest->isChecked());
    EXPECT_EQ(f.lblDers->text(), u"Türkçe"_s);
    EXPECT_EQ(f.SpMukayese->MaxCols(), 15);
    // Every subject's caption over its average and rank reads whole ("Temel Matematik").
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ColumnFit::cutCaptions(f.SpMukayese), QStringList());
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplama İşlemi Tamamlandı."_s);
        f.cmdHesapla->click();
    }
    EXPECT_EQ(sutun(f.SpMukayese, 7), (QStringList{u"11B"_s, u"11A"_s, u"Genel"_s}));
    EXPECT_EQ(sutun(f.SpMukayese, 8), (QStringList{u"12.50"_s, u"10.00"_s, u"11.25"_s}));
    EXPECT_EQ(sutun(f.SpMukayese, 9), (QStringList{u"1"_s, u"2"_s, u""_s}));
    // Another subject re-orders at once, "Genel" last.
    satiraGit(f.SpDers, 3);
    EXPECT_EQ(f.lblDers->text(), u"Temel Matematik"_s);
    EXPECT_EQ(sutun(f.SpMukayese, 7), (QStringList{u"11A"_s, u"11B"_s, u"Genel"_s}));
    satiraGit(f.SpDers, 1);
    f.CmdPrint->click();
    ASSERT_EQ(raporlar, QStringList{u"arMukayeseliListeYGS"_s});
    const ReportPage &p = sayfalar[0].pages[0];
    EXPECT_EQ(p.item(u"FldBaslik"_s)->text, u"SINIF ORTALAMA NETLERİ LİSTESİ (Türkçe DERSİ SIRSASINDA)"_s);
    EXPECT_EQ(p.itemsNamed(u"FldSinif"_s)[0]->text, u"11B"_s);

    // "Dersler": the exam has no subject 204, so it has no column (no empty heading, no "-"
    // after Felsefe); Matematik follows Felsefe and orders by it. The results empty with the
    // layout.
    f.OpDers->click();
    EXPECT_EQ(f.SpMukayese->MaxRows(), 0);
    EXPECT_EQ(f.SpMukayese->MaxCols(), 25);
    EXPECT_EQ(f.SpMukayese->GetText(0, 14), u"Felsefe"_s);
    EXPECT_EQ(f.SpMukayese->GetText(0, 16), u"Matematik"_s);
    for (int c = 8; c <= f.SpMukayese->MaxCols(); c += 2)
        EXPECT_FALSE(f.SpMukayese->GetText(0, c).isEmpty()) << c;
    EXPECT_EQ(f.SpDers->MaxRows(), 9);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplama İşlemi Tamamlandı."_s);
        f.cmdHesapla->click();
    }
    EXPECT_EQ(sutun(f.SpMukayese, 7), (QStringList{u"11B"_s, u"11A"_s, u"Genel"_s}));
    satiraGit(f.SpDers, 5);
    EXPECT_EQ(f.lblDers->text(), u"Matematik"_s);
    EXPECT_EQ(sutun(f.SpMukayese, 7), (QStringList{u"11B"_s, u"11A"_s, u"Genel"_s}));
    EXPECT_EQ(sutun(f.SpMukayese, 16), (QStringList{u"7.00"_s, u"3.00"_s, u"5.00"_s}));
    satiraGit(f.SpDers, 1);
    EXPECT_EQ(sutun(f.SpMukayese, 7), (QStringList{u"11B"_s, u"11A"_s, u"Genel"_s}));
    // On paper too: every subject heading named.
    f.CmdPrint->click();
    ASSERT_EQ(raporlar.size(), 2);
    QStringList basliklar;
    for (const PageItem &it : sayfalar[1].pages[0].items)
        if (it.style().section == u"PageHeader" && it.kind == PageItem::Text)
            basliklar.append(it.text);
    EXPECT_TRUE(basliklar.contains(u"Felsefe"_s)) << basliklar.join(u" | ").toStdString();
    EXPECT_TRUE(basliklar.contains(u"Matematik"_s)) << basliklar.join(u" | ").toStdString();

    // Printing with nothing computed computes first; a computation refused (no class ticked)
    // prints nothing.
    f.OpDers->click();
    f.fraSinif->picSelectNone->click();
    {
        MsgBoxScript boxes;
        boxes.expect(u"Karşılaştırmalı Başarı Listesi İçin Sınıf Seçiniz."_s);
        f.CmdPrint->click();
    }
    EXPECT_EQ(raporlar.size(), 2);
}

// Printing a class comparison of an exam whose results are old shows the refusal and no
// preview at all, whether or not its computation was tried and refused first.
// The subjects the net list is ordered by read whole, a long name on further lines of its row.
TEST_F(KarsilastirmaPenceresiTest, SubjectNamesReadWholeInTheOrderList)
{
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = ? WHERE DersID = 2"_s, {uzun}));
    FrmMukayeseliListe f;
    f.show();
    QCoreApplication::processEvents();
    QStringList adlar;
    for (int r = 1; r <= f.SpDers->MaxRows(); ++r) {
        adlar.append(f.SpDers->GetText(r, 2));
        EXPECT_TRUE(ColumnFit::cellFits(f.SpDers, r, 2)) << adlar.last().toStdString();
    }
    EXPECT_TRUE(adlar.contains(uzun)) << adlar.join(u" | ").toStdString();
    EXPECT_TRUE(adlar.contains(u"Temel Matematik"_s));
}

TEST_F(KarsilastirmaPenceresiTest, ARefusedComputationOpensNoPreview)
{
    net(ogrenci(u"11"_s, u"A"_s), 1, 10.25);
    puan(ogrenci(u"11"_s, u"B"_s), 1, 300);
    UcKarsilastirma pencereler;
    struct Durum
    {
        const char *ad;
        QString yaz; // what makes the results old
        QString eski;
    };
    const Durum durumlar[] = {
        {"a sheet changed after the scoring", u"UPDATE Cevaplar SET Cevaplar = 'AB'"_s,
         u"sınavın sonuçları güncel değil"_s},
        {"the mark of old results",
         u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s,
         u"sınavın sonuçları güncel değil"_s},
        {"no record of what the run read", u"DELETE FROM GenelDegerler WHERE AlanID = 3002"_s,
         u"önceki bir sürümle hesaplandığı için güncel sayılmıyor"_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sonuclariKaydet(*db);
        ASSERT_TRUE(db->exec(d.yaz)) << db->lastError().toStdString();
        for (const UcKarsilastirma::Pencere &p : pencereler.hepsi()) {
            for (const bool onceHesapla : {false, true}) {
                SCOPED_TRACE(std::string(p.ad) + (onceHesapla ? " after Hesapla" : " at once"));
                if (onceHesapla) {
                    MsgBoxScript boxes;
                    boxes.expect(d.eski);
                    p.hesapla->click();
                    EXPECT_EQ(boxes.count(), 1);
                }
                MsgBoxScript boxes;
                boxes.expect(d.eski);
                p.yazdir->click();
                EXPECT_EQ(boxes.count(), 1);
                EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u", "_s).toStdString();
            }
        }
    }
}

// A list computed before the exam's results changed (a rescoring, a changed sheet) is never
// printed: the window says so and empties it.
TEST_F(KarsilastirmaPenceresiTest, AListComputedBeforeTheResultsChangedIsNotPrinted)
{
    birOgrenci();
    const QString degisti = u"Hesaplamadan sonra aşağıdaki sınavların sonuçları değişti"_s;
    UcKarsilastirma pencereler;
    for (const UcKarsilastirma::Pencere &p : pencereler.hepsi()) {
        SCOPED_TRACE(p.ad);
        ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 300"_s)
                    && db->exec(u"UPDATE Cevaplar SET Net = 10"_s));
        {
            MsgBoxScript boxes;
            boxes.allowAny();
            p.hesapla->click();
        }
        ASSERT_GT(p.sonuc->MaxRows(), 0);
        ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 310"_s)
                    && db->exec(u"UPDATE Cevaplar SET Net = 11"_s));
        const qsizetype once = raporlar.size();
        MsgBoxScript boxes;
        boxes.expect(degisti);
        p.yazdir->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(raporlar.size(), once);
        EXPECT_EQ(p.sonuc->MaxRows(), 0);
    }
}

// "Hesapla" is a run from the press: the check of the results and the reading its list carries
// (every stored result of the school) are its first step, whose progress window stands, named,
// before the first stored result is read; "Durdur" there computes nothing and shows no box.
TEST_F(KarsilastirmaPenceresiTest, TheComputationReadsTheResultsUnderItsProgressFromThePress)
{
    birOgrenci();
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    UcKarsilastirma pencereler;
    for (const UcKarsilastirma::Pencere &p : pencereler.hepsi())
        for (const bool durdur : {true, false}) {
            SCOPED_TRACE(std::string(p.ad) + (durdur ? ", stopped in the check" : ""));
            // A commit since: the results are read afresh at the press.
            ASSERT_TRUE(baskaBirYazim(*db));
            MsgBoxScript boxes;
            if (durdur) {
                IlerlemeSirasi sira(denetim);
                p.hesapla->click();
                EXPECT_EQ(sira.basliklar(), QStringList{denetim});
                EXPECT_EQ(boxes.count(), 0);
                EXPECT_EQ(p.sonuc->MaxRows(), 0);
                continue;
            }
            boxes.allowAny();
            SonucOkumasi okuma;
            p.hesapla->click();
            ASSERT_TRUE(okuma.okundu);
            EXPECT_EQ(okuma.pencere, denetim);
            EXPECT_GT(p.sonuc->MaxRows(), 0);
        }
}

// A commit since the list was computed (one that changes nothing of the results) makes "Yazdır"
// read the results again: the check's step of the press, its progress window standing, named,
// before the first stored result is read, the program's other controls waiting. "Durdur" there
// prints nothing, shows no box and keeps the list.
TEST_F(KarsilastirmaPenceresiTest, PrintReadsTheResultsAgainUnderTheChecksProgress)
{
    birOgrenci();
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    UcKarsilastirma pencereler;
    for (const UcKarsilastirma::Pencere &p : pencereler.hepsi()) {
        {
            MsgBoxScript boxes;
            boxes.allowAny();
            p.hesapla->click();
        }
        // The computation's window goes at the event loop's turn after its run.
        QApplication::processEvents();
        const int satir = p.sonuc->MaxRows();
        ASSERT_GT(satir, 0);
        for (const bool durdur : {false, true}) {
            SCOPED_TRACE(std::string(p.ad) + (durdur ? ", stopped in the check" : ""));
            ASSERT_TRUE(baskaBirYazim(*db));
            const qsizetype once = raporlar.size();
            MsgBoxScript boxes;
            if (durdur) {
                IlerlemeSirasi sira(denetim);
                p.yazdir->click();
                EXPECT_EQ(sira.basliklar(), QStringList{denetim});
                EXPECT_EQ(raporlar.size(), once);
            } else {
                bool bekliyordu = false;
                SonucOkumasi okuma([&] { bekliyordu = RunPacing::runWorking(); });
                p.yazdir->click();
                ASSERT_TRUE(okuma.okundu);
                EXPECT_EQ(okuma.pencere, denetim);
                EXPECT_TRUE(bekliyordu);
                EXPECT_EQ(raporlar.size(), once + 1);
            }
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(p.sonuc->MaxRows(), satir);
        }
    }
}

TEST_F(KarsilastirmaPenceresiTest, ThresholdWindowCountsSortsStoresAndPrints)
{
    for (double p : {250.5, 250.4, 300.0})
        puan(ogrenci(u"12"_s, u"A"_s), 1, p);
    ogrenci(u"12"_s, u"A"_s);
    puan(ogrenci(u"12"_s, u"B"_s), 1, 260);
    puan(ogrenci(u"12"_s, u"B"_s), 1, 270);
    puan(ogrenci(u"12"_s, u"C"_s), 2, 400);
    frmSinifKarsilastirma f;
    EXPECT_EQ(f.windowTitle(), u"Puanlara Göre Sınıf Karşılaştırmaları"_s);
    EXPECT_EQ(f.MskPuan->displayText(), u"300.000"_s);
    EXPECT_EQ(f.SpSonuc->MaxCols(), 8);
    EXPECT_EQ(f.SpSonuc->GetText(0, 3), u"YGS-1"_s);
    EXPECT_EQ(f.SpSonuc->GetText(0, 2), u"Öğrenci Sayısı"_s);

    f.MskPuan->setText(u"250.500"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplama İşlemi Tamamlandı."_s);
        f.cmdHesapla->click();
        EXPECT_EQ(boxes.shown()[0].title, u"Açıklama"_s);
    }
    EXPECT_EQ(KorvenModule::GenelDegerOku(1001, db.get()), u"250.500"_s);
    EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 1001"_s).toString(),
              u"Sınıf Karşılaştırma En Az Puan Değeri"_s);
    EXPECT_EQ(sutun(f.SpSonuc, 1), (QStringList{u"12A"_s, u"12B"_s, u"12C"_s}));
    EXPECT_EQ(sutun(f.SpSonuc, 2), (QStringList{u"4"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(sutun(f.SpSonuc, 3), (QStringList{u"2"_s, u"2"_s, u"0"_s}));

    // Header clicks: a score column orders (equal counts: fewer students first); "Sınıf",
    // "Öğrenci Sayısı" and data cells leave the order.
    auto *baslik = f.SpSonuc->horizontalHeader();
    emit baslik->sectionClicked(0);
    emit baslik->sectionClicked(1);
    emit f.SpSonuc->Click(1, 3);
    EXPECT_EQ(sutun(f.SpSonuc, 1), (QStringList{u"12A"_s, u"12B"_s, u"12C"_s}));
    emit baslik->sectionClicked(2);
    EXPECT_EQ(sutun(f.SpSonuc, 1), (QStringList{u"12B"_s, u"12A"_s, u"12C"_s}));
    emit baslik->sectionClicked(3);
    EXPECT_EQ(sutun(f.SpSonuc, 1), (QStringList{u"12C"_s, u"12B"_s, u"12A"_s}));

    // Printing stores the box as shown and prints the grid in its order with that text.
    f.MskPuan->setText(u"012.000"_s);
    f.cmdYazdir->click();
    EXPECT_EQ(KorvenModule::GenelDegerOku(1001, db.get()), u"012.000"_s);
    ASSERT_EQ(raporlar, QStringList{u"arSinifKarsilastirmaPuanYGS"_s});
    const ReportPage &p = sayfalar[0].pages[0];
    EXPECT_EQ(p.item(u"FldBaslik"_s)->text,
              u"SINIFLARDA PUAN TÜRÜNE GÖRE 012.000 PUAN BARAJINI GEÇEN ÖĞRENCİ SAYILARI"_s);
    EXPECT_EQ(p.itemsNamed(u"FldSinif"_s)[0]->text, u"12C"_s);

    // A whole number typed into the box ("260" shows as "260.___") is the threshold 260: it
    // counts, is stored and prints as "260.000", never as 0 that lets every class pass.
    f.MskPuan->setFocus();
    f.MskPuan->selectAll();
    QTest::keyClicks(f.MskPuan, u"260"_s);
    EXPECT_EQ(f.MskPuan->displayText(), u"260.___"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplama İşlemi Tamamlandı."_s);
        f.cmdHesapla->click();
    }
    EXPECT_EQ(f.MskPuan->displayText(), u"260.000"_s);
    EXPECT_EQ(sutun(f.SpSonuc, 1), (QStringList{u"12A"_s, u"12B"_s, u"12C"_s}));
    EXPECT_EQ(sutun(f.SpSonuc, 3), (QStringList{u"1"_s, u"2"_s, u"0"_s}));
    EXPECT_EQ(KorvenModule::GenelDegerOku(1001, db.get()), u"260.000"_s);
    f.cmdYazdir->click();
    ASSERT_EQ(sayfalar.size(), 2);
    EXPECT_EQ(sayfalar[1].pages[0].item(u"FldBaslik"_s)->text,
              u"SINIFLARDA PUAN TÜRÜNE GÖRE 260.000 PUAN BARAJINI GEÇEN ÖĞRENCİ SAYILARI"_s);

    // None ticked: the refusal and an empty grid.
    f.fraSinif->picSelectNone->click();
    f.MskPuan->setText(u"250.500"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Liste İçin Sınıf Seçiniz."_s);
        f.cmdHesapla->click();
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
    }
    EXPECT_EQ(f.SpSonuc->MaxRows(), 0);
}

TEST_F(KarsilastirmaPenceresiTest, ThresholdWindowReopensAtTheStoredValueAndLeavesStoring)
{
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(1001, u"45.5"_s, db.get()));
    auto *f = new frmSinifKarsilastirma;
    EXPECT_EQ(f->MskPuan->displayText(), u"045.500"_s);
    f->MskPuan->setText(u"123.450"_s);
    f->cmdCikis->click();
    EXPECT_EQ(KorvenModule::GenelDegerOku(1001, db.get()), u"123.450"_s);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(1001, u"___.___"_s, db.get()));
    frmSinifKarsilastirma g;
    EXPECT_EQ(g.MskPuan->displayText(), u"300.000"_s);
}

TEST_F(KarsilastirmaPenceresiTest, WindowsFollowTheActiveExam)
{
    ornekPuanlar();
    FrmMukayeseliPuanListesi puanlar;
    FrmMukayeseliListe netler;
    frmSinifKarsilastirma esik;
    {
        MsgBoxScript boxes;
        boxes.allowAny();
        puanlar.cmdHesapla->click();
        netler.cmdHesapla->click();
        esik.cmdHesapla->click();
    }
    ASSERT_GT(puanlar.SpSonuc->MaxRows(), 0);
    ASSERT_GT(esik.SpSonuc->MaxRows(), 0);

    // An LYS exam without students becomes active.
    db.reset();
    const int lys = addExam(2011, 2, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
    for (const SpreadGrid *g : {puanlar.SpSonuc, netler.SpMukayese, esik.SpSonuc})
        EXPECT_EQ(g->MaxRows(), 0);
    for (const SpreadGrid *g : {puanlar.SpSinif, netler.SpSinif, esik.SpSinif})
        EXPECT_EQ(g->MaxRows(), 0);
    EXPECT_EQ(puanlar.LblSinavTuru->text(), u"LYS"_s);
    EXPECT_EQ(puanlar.SpPuan->MaxRows(), 12);
    EXPECT_EQ(puanlar.SpSonuc->MaxCols(), 32);
    EXPECT_EQ(netler.SpMukayese->MaxCols(), 29);
    EXPECT_EQ(netler.lblDers->text(), u"Matematik"_s);
    EXPECT_EQ(esik.SpSonuc->MaxCols(), 14);
    EXPECT_EQ(esik.SpSonuc->GetText(0, 3), u"MF-1"_s);
    EXPECT_EQ(esik.MskPuan->displayText(), u"300.000"_s);
}
