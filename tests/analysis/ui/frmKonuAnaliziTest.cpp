// The topic-analysis window: load, tick toggles, the print dispatch through the list hooks,
// the charts, refusals during a run, the export and a change of the active exam.

#include "../KonuAnaliziFixture.h"
#include "MsgBoxScript.h"
#include "SonucOkumasi.h"

#include "analysis/WebSonuc.h"
#include "analysis/ui/KonuGrafikleri.h"
#include "analysis/ui/WebSonucDosyalari.h"
#include "core/Cp1254.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "core/Shell.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowPlacement.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class KonuAnaliziPenceresiTest : public KonuAnaliziTest
{
protected:
    void SetUp() override
    {
        KonuAnaliziTest::SetUp();
        onSinifi();
        onSinifi(u"9"_s, u"A"_s);
        for (int tur = 0; tur < 6; ++tur)
            frmKonuAnalizi::setListeKancasi(tur, [this, tur](frmKonuAnalizi &f) {
                acilanlar.append(tur);
                satirlar.append(f.SpKonuOrt->MaxRows());
            });
    }
    void TearDown() override
    {
        frmKonuAnalizi::clearKancalar();
        Shell::setHandler({});
        KonuAnaliziTest::TearDown();
    }
    QList<int> acilanlar;
    QList<int> satirlar;
};

TEST_F(KonuAnaliziPenceresiTest, LoadTogglesAndDispatch)
{
    frmKonuAnalizi f;
    EXPECT_EQ(f.windowTitle(), u"Konu Analizi"_s);
    EXPECT_EQ(f.SpCevap->MaxCols(), 10);
    EXPECT_TRUE(f.SpCevap->sheet()->GetColHidden(10));
    EXPECT_EQ(f.spCevapExcell->MaxRows(), f.SpCevap->MaxRows() + 1);
    ASSERT_EQ(f.SpSinif->MaxRows(), 2);
    EXPECT_EQ(f.SpSinif->GetText(1, 2), u"10A"_s);
    EXPECT_EQ(f.SpSinif->GetText(1, 5), u"10"_s);
    EXPECT_EQ(f.SpSinif->GetText(1, 1), u"0"_s);
    EXPECT_TRUE(f.opListeSecimi[0]->isChecked());
    EXPECT_TRUE(f.OpTest->isChecked());

    // No class ticked: every list that counts students says what to tick first and prints no
    // "0.00" report, and so does "Web Sonuç".
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(16, 12, db.get()));
    for (int tur : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(tur);
        f.opListeSecimi[tur]->setChecked(true);
        MsgBoxScript boxes;
        boxes.expect(u"Liste almak için önce en az bir sınıf işaretleyiniz."_s);
        f.cmdYazdir->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"Dikkat !"_s});
        EXPECT_EQ(boxes.shown().value(0).icon(), vb::Exclamation);
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Web Sonuç dosyalarını hazırlamak için önce en az bir sınıf işaretleyiniz."_s);
        f.cmdWebSonuc->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(
        QDir(WebSonuc::Klasor(gProgramYolu, gYil)).filePath(WebSonuc::KonularDosyaAdi(0, 12))));
    EXPECT_TRUE(acilanlar.isEmpty());
    EXPECT_EQ(f.SpKonuOrt->MaxRows(), 0);

    // The same spot ticks all, then none.
    f.picSelectAll->click();
    EXPECT_TRUE(f.picSelectAll->isHidden());
    EXPECT_FALSE(f.picSelectNone->isHidden());
    EXPECT_EQ(f.SpSinif->GetText(2, 1), u"1"_s);
    f.picSelectNone->click();
    EXPECT_EQ(f.SpSinif->GetText(1, 1), u"0"_s);
    EXPECT_EQ(f.SpSinif->GetText(2, 1), u"0"_s);
    f.picSelectAll->click();

    f.opListeSecimi[0]->setChecked(true);
    f.cmdYazdir->click();
    EXPECT_EQ(acilanlar, QList<int>{0});
    EXPECT_EQ(satirlar, QList<int>{3});
    EXPECT_NE(f.SpKonuOrt->GetText(1, 10), u"0.00"_s);

    acilanlar.clear();
    satirlar.clear();
    f.opListeSecimi[5]->setChecked(true);
    f.cmdYazdir->click();
    EXPECT_EQ(f.SpKonuOrt->GetText(1, 12), u"10A"_s);
    EXPECT_EQ(f.SpKonuOrt->GetText(4, 12), u"9A"_s);
    f.opListeSecimi[4]->setChecked(true);
    f.cmdYazdir->click();
    f.opListeSecimi[3]->setChecked(true);
    f.cmdYazdir->click();
    EXPECT_EQ(acilanlar, (QList<int>{5, 4, 3}));
    EXPECT_EQ(satirlar, (QList<int>{6, 60, 60}));

    // Charts: one image per subject, 1000 × 500; a rerun with one subject leaves one image.
    f.opListeSecimi[2]->setChecked(true);
    f.cmdYazdir->click();
    ASSERT_EQ(f.cw.size(), 2);
    EXPECT_EQ(f.cw[0].size(), QSize(1000, 500));
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular WHERE DersID = 2"_s));
    f.KonuluCevapAnahtariniYukle();
    f.cmdYazdir->click();
    EXPECT_EQ(f.cw.size(), 1);
    EXPECT_EQ(acilanlar.last(), 2);

    // "Ders Bazında": columns 1 and 2 carry the sub-subject.
    f.OpDers->setChecked(true);
    f.opListeSecimi[0]->setChecked(true);
    f.cmdYazdir->click();
    EXPECT_EQ(f.SpKonuOrt->GetText(1, 1), u"100"_s);
}

// Another copy of the program saved ratio 3 in the exam's file; this one's memory still holds 4.
// The window's nets are the ones the file's ratio gives, as the scoring run's are.
TEST_F(KonuAnaliziPenceresiTest, NetsTakeTheRatioOfTheExamsFile)
{
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get()));
    frmKonuAnalizi f;
    f.picSelectAll->click();
    f.opListeSecimi[4]->setChecked(true);
    f.cmdYazdir->click();
    ASSERT_EQ(acilanlar, QList<int>{4});

    // Every student's topic rows: counts, nets and percentages.
    const auto satirlar = [](const SpreadModel &g) {
        QStringList l;
        for (int r = 1; r <= g.MaxRows(); ++r)
            l << kolonlar(g, r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).join(u'|');
        return l;
    };
    const auto hesapla = [&](double k) {
        KonuAnalizi::Girdi g = girdi(tumSiniflar());
        g.k = k;
        KayitliIlerleme ilerleme;
        SpreadModel sonuc;
        EXPECT_EQ(KonuAnalizi::OgrenciKonuAnaliziHesapla(*db, g, ilerleme, sonuc), KonuAnalizi::Sonuc::Tamam);
        return satirlar(sonuc);
    };
    ASSERT_NE(hesapla(3), hesapla(4));
    EXPECT_EQ(satirlar(*f.SpKonuOrt), hesapla(3));
}

// A window left open while the key changes: its lists and its web-result files are the ones a new
// window gives, never the ones of the key it loaded when it opened.
TEST_F(KonuAnaliziPenceresiTest, ListsAndWebResultsTakeTheKeyAsItIsNow)
{
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(16, 12, db.get()));
    const QString klasor = WebSonuc::Klasor(gProgramYolu, gYil);
    const auto satirlar = [](const SpreadModel &g) {
        QStringList l;
        for (int r = 1; r <= g.MaxRows(); ++r)
            l << kolonlar(g, r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).join(u'|');
        return l;
    };
    // What a press gives: the topic rows by student, then the two web-result files.
    const auto bas = [&](frmKonuAnalizi &f) {
        f.opListeSecimi[4]->setChecked(true);
        f.cmdYazdir->click();
        QStringList sonuc = satirlar(*f.SpKonuOrt);
        MsgBoxScript boxes;
        boxes.expect(u"Web Sonuç için dosya hazırlama işlemi tamamlandı."_s);
        f.cmdWebSonuc->click();
        for (const QString &ad : {WebSonuc::KonularDosyaAdi(0, 12), WebSonuc::CevaplarDosyaAdi(0, 12)}) {
            QStringList dosya;
            EXPECT_TRUE(Cp1254::readLines(QDir(klasor).filePath(ad), dosya)) << ad.toStdString();
            sonuc << dosya;
        }
        return sonuc;
    };

    frmKonuAnalizi acik;
    acik.picSelectAll->click();
    const QStringList once = bas(acik);
    // Türkçe place 1 of booklet 1 becomes B.
    ASSERT_TRUE(
        db->exec(u"UPDATE Sorular SET Cevap = 'B' WHERE DersID = 1 AND Kitapcik = 1 AND SiraNo = 1"_s));
    const QStringList acikta = bas(acik);
    frmKonuAnalizi yeni;
    yeni.picSelectAll->click();
    const QStringList yenide = bas(yeni);
    ASSERT_NE(yenide, once);
    EXPECT_EQ(acikta, yenide);
    EXPECT_EQ(acik.SpCevap->GetText(1, KonuAnalizi::AnahtarCevapKolonu(1)), u"B"_s);
}

// Every caption of the window's grids reads whole, the classes' sizes ("Kaç Kişi") too.
TEST_F(KonuAnaliziPenceresiTest, EveryCaptionReadsWhole)
{
    frmKonuAnalizi f;
    f.show();
    for (SpreadGrid *g : {f.SpSinif, f.SpCevap})
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList()) << g->objectName().toStdString();
}

// A subject's name in the answer key by topic reads whole, "Temel Matematik" and a long one alike.
TEST_F(KonuAnaliziPenceresiTest, SubjectNamesReadWholeInTheKey)
{
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = ? WHERE DersID = 1"_s, {uzun}));
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = 'Temel Matematik' WHERE DersID = 2"_s));
    frmKonuAnalizi f;
    placeOnScreen(&f); // as the window register opens it: at the screen's size
    f.show();
    QApplication::processEvents();
    QStringList adlar;
    for (int r = 1; r <= f.SpCevap->MaxRows(); ++r) {
        adlar.append(f.SpCevap->GetText(r, KonuAnalizi::AnahtarDersAd));
        EXPECT_TRUE(ColumnFit::cellFits(f.SpCevap, r, KonuAnalizi::AnahtarDersAd))
            << adlar.last().toStdString();
    }
    EXPECT_TRUE(adlar.contains(uzun)) << adlar.join(u" | ").toStdString();
    EXPECT_TRUE(adlar.contains(u"Temel Matematik"_s));
}

TEST_F(KonuAnaliziPenceresiTest, NoSecondRunAndNoCloseDuringARun)
{
    auto *f = new frmKonuAnalizi;
    QPointer<frmKonuAnalizi> p(f);
    f->picSelectAll->click();
    bool denendi = false;
    QTimer::singleShot(0, f, [&] {
        denendi = true;
        EXPECT_TRUE(f->calisiyor());
        EXPECT_FALSE(f->cmdYazdir->isEnabled());
        EXPECT_FALSE(f->CmdAktar->isEnabled());
        EXPECT_FALSE(f->cmdWebSonuc->isEnabled());
        EXPECT_FALSE(f->SpSinif->isEnabled());
        EXPECT_FALSE(f->opListeSecimi[1]->isEnabled());
        EXPECT_FALSE(f->close());
        f->reject();
        f->cmdYazdir->click();
    });
    f->cmdYazdir->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(denendi);
    ASSERT_TRUE(p);
    EXPECT_EQ(acilanlar, QList<int>{0});
    EXPECT_TRUE(f->cmdYazdir->isEnabled());
    delete f;
}

// The web-result files are one of the window's runs: while they are written the window does not
// close and a change of the exam waits; the files come out whole (as a run without the change
// writes them) and are reported done, and only then the window loads the new exam, once.
TEST_F(KonuAnaliziPenceresiTest, TheWebResultRunHoldsTheWindowThroughAnExamChange)
{
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(16, 12, db.get()));
    const QString dosya =
        QDir(WebSonuc::Klasor(gProgramYolu, gYil)).filePath(WebSonuc::KonularDosyaAdi(0, 12));
    auto *f = new frmKonuAnalizi;
    QPointer<frmKonuAnalizi> p(f);
    f->picSelectAll->click();
    QStringList beklenen;
    {
        MsgBoxScript boxes;
        boxes.expect(u"Web Sonuç için dosya hazırlama işlemi tamamlandı."_s);
        f->cmdWebSonuc->click();
    }
    ASSERT_TRUE(Cp1254::readLines(dosya, beklenen));
    ASSERT_EQ(beklenen.size(), 20);
    const QString kod = f->txtSinavKodu->text();
    db.reset();
    const int yeniSinav = addExam(2011, 7);

    // As soon as the files are being written: close, Esc and the exam change.
    int denendi = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, f, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QLabel *l : w->findChildren<QLabel *>())
                if (denendi == 0 && w->isVisible() && l->text() == WebSonuc::IlerlemeBasligi) {
                    ++denendi;
                    zamanlayici.stop();
                    EXPECT_TRUE(f->calisiyor());
                    EXPECT_FALSE(f->close());
                    f->reject();
                    EXPECT_TRUE(KorvenModule::SinavAktifEt(yeniSinav));
                    EXPECT_EQ(f->txtSinavKodu->text(), kod);
                    EXPECT_GT(f->SpKonuOrt->MaxRows(), 0);
                }
    });
    zamanlayici.start();
    MsgBoxScript boxes;
    boxes.expect(u"Web Sonuç için dosya hazırlama işlemi tamamlandı."_s);
    QStringList kutudaKod;
    const MsgBoxPresenter kutular = setMsgBoxPresenter({});
    setMsgBoxPresenter([&](const MsgBoxRequest &q) {
        kutudaKod << f->txtSinavKodu->text();
        return kutular(q);
    });
    f->cmdWebSonuc->click();
    setMsgBoxPresenter(kutular);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(p);
    EXPECT_EQ(denendi, 1);
    EXPECT_EQ(kutudaKod, QStringList{kod});
    QStringList yazilan;
    ASSERT_TRUE(Cp1254::readLines(dosya, yazilan));
    EXPECT_EQ(yazilan, beklenen);
    EXPECT_EQ(f->txtSinavKodu->text(), u"7"_s);
    EXPECT_EQ(f->SpKonuOrt->MaxRows(), 0);
    EXPECT_FALSE(f->calisiyor());
    EXPECT_TRUE(f->cmdWebSonuc->isEnabled());
    delete f;
}

// A key without any topic: "Yazdır" says so at once for every list that counts topics, with no
// run over the students and no list; list 3 opens its own window as before.
TEST_F(KonuAnaliziPenceresiTest, AKeyWithoutTopicsIsSaidAtOnce)
{
    ASSERT_TRUE(db->exec(u"UPDATE Sorular SET KonuID = NULL"_s));
    frmKonuAnalizi f;
    f.picSelectAll->click();
    bool ilerlemeGorundu = false;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, &f, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->findChildren<QPushButton *>(u"CmdDurdur"_s).isEmpty())
                ilerlemeGorundu = true;
    });
    zamanlayici.start();
    for (int tur : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(tur);
        f.opListeSecimi[tur]->setChecked(true);
        MsgBoxScript boxes;
        boxes.expect(KonuAnalizi::KonusuzAnahtarMesaji);
        f.cmdYazdir->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
        EXPECT_EQ(boxes.shown().value(0).icon(), vb::Information);
    }
    EXPECT_FALSE(ilerlemeGorundu);
    EXPECT_TRUE(acilanlar.isEmpty());
    EXPECT_EQ(f.SpKonuOrt->MaxRows(), 0);
    EXPECT_TRUE(f.cmdYazdir->isEnabled());

    f.opListeSecimi[3]->setChecked(true);
    f.cmdYazdir->click();
    EXPECT_EQ(acilanlar, QList<int>{3});
}

TEST_F(KonuAnaliziPenceresiTest, StopInTheProgressWindowOpensNothing)
{
    frmKonuAnalizi f;
    f.picSelectAll->click();
    // Presses "Durdur" as soon as the progress window is there.
    int basildi = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, &f, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QPushButton *b : w->findChildren<QPushButton *>(u"CmdDurdur"_s))
                if (basildi == 0) {
                    b->click();
                    ++basildi;
                    zamanlayici.stop();
                }
    });
    zamanlayici.start();
    f.opListeSecimi[4]->setChecked(true);
    f.cmdYazdir->click();
    EXPECT_EQ(basildi, 1);
    EXPECT_EQ(f.SpKonuOrt->MaxRows(), 0);
    EXPECT_TRUE(acilanlar.isEmpty());
}

// A list's preview carries the results its tables were computed from: read in the list's run,
// before it computes, under its progress window ("Sonuçların Denetlenmesi"), never after the run
// with nothing on the screen.
TEST_F(KonuAnaliziPenceresiTest, AListReadsTheResultsItCarriesUnderItsProgress)
{
    frmKonuAnalizi f;
    f.picSelectAll->click();
    for (int tur : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(tur);
        // A commit since: the results are read afresh.
        ASSERT_TRUE(baskaBirYazim(*db));
        f.opListeSecimi[tur]->setChecked(true);
        SonucOkumasi okuma;
        f.cmdYazdir->click();
        ASSERT_TRUE(okuma.okundu);
        EXPECT_EQ(okuma.pencere, u"Sonuçların Denetlenmesi"_s);
        EXPECT_EQ(acilanlar.value(acilanlar.size() - 1), tur);
    }
}

TEST_F(KonuAnaliziPenceresiTest, ExportWritesTheWorkbookAndOpensIt)
{
    QList<Shell::Request> istekler;
    Shell::setHandler([&](const Shell::Request &r) {
        istekler.append(r);
        return true;
    });
    frmKonuAnalizi f;
    FileDialogs::setNextSaveFile(QString());
    f.CmdAktar->click();
    EXPECT_TRUE(istekler.isEmpty());
    const QString yol = QDir(gProgramYolu).filePath(u"KonuluCevapAnahtari.xlsx"_s);
    FileDialogs::setNextSaveFile(yol);
    f.CmdAktar->click();
    EXPECT_GT(QFileInfo(yol).size(), 0);
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_EQ(istekler[0].target, yol);

    // No program on this computer opens it: the box says it was written and where.
    Shell::setHandler([&](const Shell::Request &r) {
        istekler.append(r);
        return false;
    });
    // The file written before is replaced only after the dialog's question naming it.
    MsgBoxScript kutular;
    kutular.expect(QDir::toNativeSeparators(yol) + u" zaten var."_s, vb::Yes);
    kutular.expect(
        u"Excel dosyası yazıldı: "_s + QDir::toNativeSeparators(yol)
        + u"\r\nBu bilgisayarda .xlsx dosyalarını açan bir program bulunamadığı için dosya açılamadı."_s);
    FileDialogs::setNextSaveFile(yol);
    f.CmdAktar->click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(istekler.size(), 2);
}

TEST_F(KonuAnaliziPenceresiTest, ExamChangeReloadsCodeKeyAndClasses)
{
    frmKonuAnalizi f;
    f.picSelectAll->click();
    f.cmdYazdir->click();
    ASSERT_GT(f.SpKonuOrt->MaxRows(), 0);
    db.reset();
    const int id = addExam(2011, 7);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
    EXPECT_EQ(f.txtSinavKodu->text(), u"7"_s);
    EXPECT_EQ(f.SpKonuOrt->MaxRows(), 0);
    EXPECT_EQ(f.SpSinif->MaxRows(), 0);
    EXPECT_EQ(f.SpCevap->MaxRows(), 0);
}

TEST_F(KonuAnaliziPenceresiTest, DatabaseErrorsShowTheGeneralBoxAndLeaveEmptyGrids)
{
    frmKonuAnalizi f;
    f.picSelectAll->click();
    ASSERT_TRUE(db->exec(u"DROP TABLE Cevaplar"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(QString(), vb::OK);
        f.cmdYazdir->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().first().title, u"Genel HATA"_s);
        EXPECT_FALSE(boxes.shown().first().text.contains(u"Cevaplar"_s)); // no SQL reaches the user
    }
    EXPECT_EQ(f.SpKonuOrt->MaxRows(), 0);
    EXPECT_TRUE(acilanlar.isEmpty());
    EXPECT_TRUE(f.cmdYazdir->isEnabled());

    ASSERT_TRUE(db->exec(u"DROP TABLE Sorular"_s));
    MsgBoxScript boxes;
    boxes.allowAny(vb::OK);
    frmKonuAnalizi g;
    const bool anahtarHatasi =
        std::any_of(boxes.shown().cbegin(), boxes.shown().cend(), [](const MsgBoxRequest &r) {
            return r.text.contains(u"frmKonuAnalizi.KonuluCevapAnahtariniYukle"_s);
        });
    EXPECT_TRUE(anahtarHatasi);
    EXPECT_EQ(g.SpCevap->MaxRows(), 0);
    EXPECT_EQ(g.spCevapExcell->MaxRows(), 0);
}

} // namespace

TEST(KonuGrafikleriTest, OneBarSetPerClassOnAFixedScale)
{
    KonuAnalizi::GrafikVerisi v;
    v.baslik = u"Türkçe Dersine Ait Konuların Sınıflara Göre Başarı Grafiği"_s;
    v.etiketler = {u"Sözcükte\nAnlam"_s, u"Paragraf"_s, u"Yazım"_s, u"Noktalama"_s};
    for (const QString &s : {u"10A"_s, u"10B"_s, u"10C"_s})
        v.seriler.append({s, {10, 20, 30, 40}, QColor(1, 2, 3)});
    std::unique_ptr<QChart> g(KonuGrafikleri::Grafik(v));
    EXPECT_EQ(g->title(), v.baslik);
    ASSERT_EQ(g->series().size(), 1);
    auto *bar = qobject_cast<QBarSeries *>(g->series().first());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->barSets()[1]->label(), u"10B"_s);
    EXPECT_EQ(bar->barSets()[0]->count(), 4);
    EXPECT_EQ(bar->labelsFormat(), u"%@value"_s);
    EXPECT_EQ(bar->labelsAngle(), -90);
    EXPECT_EQ(g->legend()->markers().size(), 3);
    auto *x = qobject_cast<QBarCategoryAxis *>(g->axes(Qt::Horizontal).first());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->categories(), v.etiketler);
    auto *y = qobject_cast<QValueAxis *>(g->axes(Qt::Vertical).first());
    ASSERT_TRUE(y);
    EXPECT_EQ(y->min(), 0);
    EXPECT_EQ(y->max(), 100);
    EXPECT_EQ(y->tickCount(), 11);

    const QList<QImage> resimler = KonuGrafikleri::Ciz({v, v});
    ASSERT_EQ(resimler.size(), 2);
    EXPECT_EQ(resimler[1].size(), QSize(1000, 500));
}

// A class with a negative net success: the scale reaches down to it and the bar is drawn below
// the zero line (a 0-100 scale drew nothing).
// Twelve classes, most of them below zero: the scale reaches the lowest bar, and the value labels,
// where the chart itself places them, never overlap: smaller where the bars are narrow, left out
// where even the smallest size would overlap (they once printed over one another).
TEST(KonuGrafikleriTest, TheValueLabelsOfManyClassesDoNotOverlap)
{
    const double basari[12] = {-37.5, -12.25, 45, -5, 100, -25, -50, 12.5, -8.33, -1, -20, -62.5};
    const struct
    {
        int konular;
        bool etiketli;
    } durumlar[] = {{1, true}, {4, true}, {6, true}, {10, false}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.konular);
        KonuAnalizi::GrafikVerisi v;
        v.baslik = u"Türkçe Dersine Ait Konuların Sınıflara Göre Başarı Grafiği"_s;
        for (int t = 0; t < d.konular; ++t)
            v.etiketler << u"Konu\n"_s + QString::number(t + 1);
        for (int c = 0; c < 12; ++c) {
            KonuAnalizi::GrafikSerisi s{u"10"_s + QChar(u'A' + c), {}, QColor::fromHsv(c * 30, 200, 200)};
            for (int t = 0; t < d.konular; ++t)
                s.degerler << basari[(c + t) % 12];
            v.seriler << s;
        }
        std::unique_ptr<QChart> g(KonuGrafikleri::Grafik(v));
        auto *y = qobject_cast<QValueAxis *>(g->axes(Qt::Vertical).first());
        ASSERT_TRUE(y);
        EXPECT_LE(y->min(), -62.5);

        // Laid out as the report's image is.
        QGraphicsScene sahne;
        sahne.addItem(g.get());
        g->resize(QSizeF(KonuGrafikleri::Boyut));
        sahne.setSceneRect(QRectF(QPointF(0, 0), QSizeF(KonuGrafikleri::Boyut)));
        QImage resim(KonuGrafikleri::Boyut, QImage::Format_ARGB32_Premultiplied);
        QPainter boya(&resim);
        sahne.render(&boya);
        boya.end();
        QList<QRectF> etiketler;
        for (QGraphicsItem *it : sahne.items())
            if (auto *t = dynamic_cast<QGraphicsTextItem *>(it);
                t && t->isVisible() && t->toPlainText().startsWith(u'%'))
                etiketler << t->sceneBoundingRect();
        EXPECT_EQ(etiketler.size(), d.etiketli ? 12 * d.konular : 0);
        int ust = 0;
        for (int i = 0; i < etiketler.size(); ++i)
            for (int j = i + 1; j < etiketler.size(); ++j)
                ust += etiketler[i].intersects(etiketler[j]) ? 1 : 0;
        EXPECT_EQ(ust, 0);
        sahne.removeItem(g.get());
    }
}

TEST(KonuGrafikleriTest, NegativeNetsAreDrawn)
{
    KonuAnalizi::GrafikVerisi v;
    v.baslik = u"Fen Bilimleri Dersine Ait Konuların Sınıflara Göre Başarı Grafiği"_s;
    v.etiketler = {u"Kuvvet"_s, u"Enerji"_s};
    v.seriler.append({u"10A"_s, {-25, -7.5}, QColor(255, 0, 0)});
    std::unique_ptr<QChart> g(KonuGrafikleri::Grafik(v));
    auto *y = qobject_cast<QValueAxis *>(g->axes(Qt::Vertical).first());
    ASSERT_TRUE(y);
    EXPECT_EQ(y->min(), -30);
    EXPECT_EQ(y->max(), 100);
    EXPECT_EQ(y->tickCount(), 14);

    const QImage resim = KonuGrafikleri::Ciz({v}).front();
    int kirmizi = 0;
    for (int py = 0; py < resim.height(); ++py)
        for (int px = 0; px < resim.width(); ++px)
            if (resim.pixelColor(px, py) == QColor(255, 0, 0))
                ++kirmizi;
    EXPECT_GT(kirmizi, 1000); // two bars, not only the legend marker
}
