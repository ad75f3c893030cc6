// The averages window: lists and defaults, the emptying and re-sorting rules, the two closing
// boxes, the print dispatch, Esc, and a change of the active exam.

#include "../OrtalamaFixture.h"
#include "BoyananIlerleme.h"
#include "IlerlemeGozlemi.h"
#include "MsgBoxScript.h"
#include "SonucOkumasi.h"
#include "SqlSaati.h"

#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "history/ui/frmGecmisSinavlarPuanOrtalama.h"
#include "reports/ui/ReportPreview.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace PuanOrtalama;

namespace {

const QString kTamam = u"Hesaplama İşlemi Tamamlandı. 'Yazdır' Butonu İle Listeyi Yazdırabilirsiniz."_s;
const QString kBulunamadi = u"Hesaplama İşlemi Tamamlandı, Fakat Seçimlere Uygun Öğrenci Bulunamadı."_s;
const QString kOnce = u"Lütfen önce seçimleri yapıp 'Hesapla' butonuna basınız."_s;

class OrtalamaPenceresiTest : public OrtalamaTest
{
protected:
    void SetUp() override
    {
        OrtalamaTest::SetUp();
        const Sinav a = aktif();
        b = sinav(u"Eylül Denemesi"_s, QDate(2011, 9, 1));
        puan(a, ogrenci(a, 12, u"Ali"_s, u"Kaya"_s, u"111"_s), 1, 320);
        puan(b, ogrenci(b, 12, u"Ali"_s, u"Kaya"_s, u"111"_s), 1, 321);
        puan(a, ogrenci(a, 3, u"Veli"_s, u"Su"_s, u"222"_s), 1, 400);
        cevap(a, 1, 1, 10, 2, 9.5);
        f = new frmGecmisSinavlarPuanOrtalama;
    }
    void TearDown() override
    {
        delete f.data();
        setModalHandler({});
        OrtalamaTest::TearDown();
    }
    void hepsiniIsaretle()
    {
        f->picSelectAll->click();
        f->picSelectAllSinif->click();
    }
    // n more students of class 10A in both exams, each with a score.
    void kalabalikSinif(int n)
    {
        for (const Sinav &s : {aktif(), b})
            for (int i = 0; i < n; ++i)
                puan(s, ogrenci(s, 100 + i, u"Ad%1"_s.arg(i), u"Soyad"_s, QString::number(50000 + i)), 1,
                     300);
    }
    // The same as kalabalikSinif, each exam's students written in one transaction and its results
    // stored once: a school's worth without storing them anew for every student.
    void kalabalikSinifBirden(int n)
    {
        for (const Sinav &s : {aktif(), b}) {
            Db &d = db(s);
            ASSERT_TRUE(d.write([&] {
                for (int i = 0; i < n; ++i) {
                    if (!d.exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo) VALUES "
                                u"(?, ?, 'Soyad', '10', 'A', ?)"_s,
                                {100 + i, u"Ad%1"_s.arg(i), QString::number(50000 + i)}))
                        return false;
                    const qint64 id = d.lastInsertId();
                    if (!d.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 0, 0)"_s, {id})
                        || !d.exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s,
                                   {id}))
                        return false;
                }
                return true;
            })) << d.lastError().toStdString();
            sonuclariKaydet(d);
        }
    }
    Sinav b;
    QPointer<frmGecmisSinavlarPuanOrtalama> f;
};

TEST_F(OrtalamaPenceresiTest, OpensWithItsListsAndDefaults)
{
    EXPECT_EQ(f->windowTitle(), u"Yapılan Sınavların Ortalamalarına Göre Karşılaştırma"_s);
    ASSERT_EQ(f->SpSinavlar->MaxRows(), 2);
    EXPECT_EQ(f->SpSinavlar->GetText(1, 5), QString::number(gSinavID));
    EXPECT_EQ(f->SpSinavlar->GetText(2, 2), u"Eylül Denemesi"_s);
    EXPECT_EQ(f->SpSinavlar->GetText(1, 4), u"0"_s);
    ASSERT_EQ(f->SpSinif->MaxRows(), 1);
    EXPECT_EQ(f->SpSinif->GetText(1, 2), u"10A"_s);
    EXPECT_EQ(f->cmbPuanTip->count(), 6);
    EXPECT_EQ(f->cmbPuanTip->currentIndex(), 0);
    EXPECT_EQ(f->cmbDers->itemData(2).toInt(), 201);
    EXPECT_TRUE(f->chkTumOgrenciler->isChecked());
    EXPECT_TRUE(f->OpOrtalamaPuan->isChecked());
    EXPECT_TRUE(f->OpTcKimlikEsle->isChecked());
    EXPECT_TRUE(f->OpPuan->isChecked());
    EXPECT_FALSE(f->ChkSinifBazinda->isChecked());
    EXPECT_EQ(f->SpOgrenci->MaxCols(), 30);
    EXPECT_EQ(f->cmdYazdir->text(), u"Y&azdır"_s);
    EXPECT_TRUE(f->picSelectNone->isHidden());

    MsgBoxScript boxes;
    boxes.expect(kOnce);
    f->cmdYazdir->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});

    // No class ticked: the run finds nobody.
    f->picSelectAll->click();
    boxes.expect(kBulunamadi);
    f->cmdHesapla->click();
    EXPECT_FALSE(boxes.pending());
}

TEST_F(OrtalamaPenceresiTest, RunsEmptiesAndResortsAsTheUserClicks)
{
    MsgBoxScript boxes;
    hepsiniIsaretle();
    EXPECT_TRUE(f->picSelectAll->isHidden());
    boxes.expect(kTamam);
    f->cmdHesapla->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
    ASSERT_EQ(f->SpOgrenci->MaxRows(), 2);
    // Sorted by the first score type, highest first.
    EXPECT_EQ(f->SpOgrenci->GetText(1, 7), u"400.000"_s);
    EXPECT_EQ(f->SpOgrenci->GetText(2, 7), u"320.500"_s);
    EXPECT_EQ(f->SpOgrenci->GetText(2, 6), u"2"_s);

    // A sort option re-sorts at once.
    f->OpOgrenciNo->click();
    EXPECT_EQ(f->SpOgrenci->GetText(1, 2), u"3"_s);
    f->OpPuan->click();
    EXPECT_EQ(f->SpOgrenci->GetText(1, 2), u"3"_s);
    f->ChkSinifBazinda->click();
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 2);

    // The pictures keep the table; a tick clicked by hand empties it.
    f->picSelectNone->click();
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 2);
    emit f->SpSinavlar->ButtonClicked(1, 4, 1);
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 0);

    // A nets run keeps its rows when an exam is ticked, and a mode click empties both tables.
    hepsiniIsaretle();
    f->OpOrtalamaNet->click();
    EXPECT_TRUE(f->OpNet->isChecked());
    boxes.expect(kTamam);
    f->cmdHesapla->click();
    ASSERT_EQ(f->spNet->MaxRows(), 2);
    EXPECT_EQ(f->spNet->GetText(1, 9), u"4.75"_s); // by the first subject's net, over both exams
    emit f->SpSinif->ButtonClicked(1, 1, 0);
    EXPECT_EQ(f->spNet->MaxRows(), 2);
    f->OpKarsilastir->click();
    EXPECT_TRUE(f->OpPuan->isChecked());
    EXPECT_EQ(f->spNet->MaxRows(), 0);
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 0);
}

TEST_F(OrtalamaPenceresiTest, PrintOpensTheListOfTheModeAndKind)
{
    MsgBoxScript boxes;
    boxes.allowAny();
    QStringList raporlar;
    setModalHandler([&](QDialog *d) {
        if (auto *p = qobject_cast<ReportPreview *>(d))
            raporlar << p->report()->name();
        return int(QDialog::Rejected);
    });
    hepsiniIsaretle();
    f->cmdHesapla->click();
    f->cmdYazdir->click();
    f->OpKarsilastir->click();
    hepsiniIsaretle();
    f->cmdHesapla->click();
    ASSERT_EQ(f->SpOgrenci->MaxRows(), 2);
    EXPECT_EQ(f->SpOgrenci->GetText(2, 19), u"321.000"_s);
    f->cmdYazdir->click();
    EXPECT_EQ(raporlar, (QStringList{u"arOrtalamaPuanlarYGS"_s, u"arOrtalamaPuanlarIlkSonYGS"_s}));

    // The nets report is modeless, with the title of the sort its table was left in.
    f->OpOrtalamaNet->click();
    f->ChkSinifBazinda->setChecked(true);
    f->cmdHesapla->click();
    f->OpOgrenciNo->click();
    f->cmdYazdir->click();
    ReportPreview *onizleme = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<ReportPreview *>(w); p && p->isVisible())
            onizleme = p;
    ASSERT_TRUE(onizleme);
    onizleme->ensureRun();
    const PageItem *baslik = onizleme->report()->pages().pages.first().item(u"lblBaslik2"_s);
    ASSERT_TRUE(baslik);
    EXPECT_EQ(baslik->text, u"Sınav Ortalama Netlerine Göre Sıralı Liste (Sınıf + "_s
                                + f->cmbDers->itemText(0) + u" Neti Sırasında)"_s);
    delete onizleme;
}

// Exam 2's key changed and saved (its results old): the averages leave it out and name it, never
// listing its students with empty scores or halving a student's score by it. A table computed
// before exam 2 was rescored is not printed afterwards.
TEST_F(OrtalamaPenceresiTest, AnOldExamIsNamedAndLeftOutAndAStaleTableIsNotPrinted)
{
    puan(b, ogrenci(b, 40, u"Zeynep"_s, u"Ay"_s, u"444"_s), 1, 280);
    ASSERT_TRUE(
        db(b).exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s));
    QStringList raporlar;
    setModalHandler([&](QDialog *d) {
        if (auto *p = qobject_cast<ReportPreview *>(d))
            raporlar << p->report()->name();
        return int(QDialog::Rejected);
    });
    hepsiniIsaretle();
    {
        MsgBoxScript boxes;
        boxes.expect(u"alınmayan sınavlar: Eylül Denemesi"_s);
        f->cmdHesapla->click();
        EXPECT_TRUE(boxes.texts().value(0).startsWith(kTamam));
    }
    ASSERT_EQ(f->SpOgrenci->MaxRows(), 2);
    EXPECT_EQ(f->SpOgrenci->GetText(1, 7), u"400.000"_s);
    EXPECT_EQ(f->SpOgrenci->GetText(2, 7), u"320.000"_s);
    EXPECT_EQ(f->SpOgrenci->GetText(2, 6), u"1"_s);

    // Scored again: both exams count. Then rescored while the table is on the screen.
    ASSERT_TRUE(db(b).exec(u"DELETE FROM GenelDegerler WHERE AlanID = 3001"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(kTamam);
        f->cmdHesapla->click();
    }
    ASSERT_EQ(f->SpOgrenci->MaxRows(), 3);
    ASSERT_TRUE(db(b).exec(u"UPDATE Puanlar SET Puan = Puan + 1"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hesaplamadan sonra aşağıdaki sınavların sonuçları değişti"_s);
        f->cmdYazdir->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.texts().value(0).contains(u"\r\nEylül Denemesi\r\n"_s));
    }
    EXPECT_TRUE(raporlar.isEmpty());
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 0);
}

// A student is collected in microseconds, a repaint of the progress window takes about half a
// millisecond: the run hands that window a student only every few milliseconds (it used to take
// every one, nearly the whole run by any key). The bound is loose: far fewer yields than students.
TEST_F(OrtalamaPenceresiTest, TheProgressWindowIsNotRepaintedForEveryStudent)
{
    kalabalikSinif(400);
    hepsiniIsaretle();
    f->OpAdSoyadEsle->click();
    int donus = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, f, [&] {
        if (!f->cmdHesapla->isEnabled())
            ++donus;
    });
    zamanlayici.start();
    MsgBoxScript boxes;
    boxes.expect(kTamam);
    f->cmdHesapla->click();
    zamanlayici.stop();
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 402);
    EXPECT_GT(donus, 0);
    EXPECT_LT(donus, 200) << "yields to the event loop for 804 students";
}

// After a commit "Hesapla" reads each exam's state and stored results afresh, a whole school's
// rows: in every mode its progress window stands, named and drawn, before the first stored result
// is read, the window's controls off, and a reader's call asked then is answered within the run;
// the table is sorted within the run too, under its window.
TEST_F(OrtalamaPenceresiTest, EveryModeReadsAndSortsUnderItsDrawnProgressWindow)
{
    kalabalikSinif(3); // a table of several rows in every mode, so each is sorted
    hepsiniIsaretle();
    f->show();
    const std::pair<const char *, QRadioButton *> kipler[] = {{"average scores", f->OpOrtalamaPuan},
                                                              {"average nets", f->OpOrtalamaNet},
                                                              {"first and the rest", f->OpKarsilastir}};
    for (const auto &[ad, kip] : kipler) {
        SCOPED_TRACE(ad);
        kip->click();
        for (const Sinav &s : {aktif(), b})
            ASSERT_TRUE(baskaBirYazim(db(s)));
        BoyananIlerleme boya;
        QStringList acikKontroller;
        bool boyaliydi = false;
        bool yanitlandi = false;
        bool calisirkenYanitlandi = false;
        SonucOkumasi okuma([&] {
            for (QWidget *k : std::initializer_list<QWidget *>{f->cmdHesapla, f->cmdYazdir, f->cmdCikis,
                                                               f->fraSinavlar, f->fraSiralama})
                if (k->isEnabled())
                    acikKontroller << k->objectName();
            boyaliydi = boya.boyandi();
            QMetaObject::invokeMethod(
                f,
                [&] {
                    yanitlandi = true;
                    calisirkenYanitlandi = f->calisiyor();
                },
                Qt::QueuedConnection);
        });
        SpreadGrid *tablo = kip == f->OpOrtalamaNet ? f->spNet : f->SpOgrenci;
        int siralama = 0;
        bool siralarkenPencere = false;
        const QMetaObject::Connection siralandi =
            QObject::connect(tablo->sheet(), &SpreadModel::RowsAboutToBeSorted, [&] {
                ++siralama;
                siralarkenPencere =
                    IlerlemeGozlemi::gorunenPencere(nullptr) && f->calisiyor() && RunPacing::runWorking();
            });
        MsgBoxScript boxes;
        boxes.expect(kTamam);
        f->cmdHesapla->click();
        QObject::disconnect(siralandi);
        ASSERT_TRUE(okuma.okundu);
        EXPECT_EQ(okuma.pencere, u"Öğrenci Bilgilerinin Hesaplanması"_s);
        EXPECT_TRUE(boyaliydi);
        EXPECT_EQ(acikKontroller, QStringList{});
        EXPECT_TRUE(yanitlandi);
        EXPECT_TRUE(calisirkenYanitlandi);
        EXPECT_EQ(siralama, 1);
        EXPECT_TRUE(siralarkenPencere);
        EXPECT_GT(tablo->MaxRows(), 1);
        EXPECT_TRUE(f->cmdHesapla->isEnabled());
    }
}

// A screen reader's calls are answered through the whole run, on a clock where every statement
// and every row SQLite gives is a millisecond of work (a thousand times its real cost): while each
// exam's state and stored results are read (their statements serve calls every thousand of
// SQLite's steps, some tens of rows), while its values and students are read, and while the table
// is laid.
TEST_F(OrtalamaPenceresiTest, AScreenReaderIsAnsweredThroughTheRun)
{
    kalabalikSinifBirden(400);
    hepsiniIsaretle();
    f->show();
    for (const Sinav &s : {aktif(), b})
        ASSERT_TRUE(baskaBirYazim(db(s)));
    MsgBoxScript boxes;
    boxes.expect(kTamam);
    SahteSaat saat;
    const SqlSaati sql(saat);
    OkuyucuCagrisi okuyucu(saat);
    okuyucu.basla();
    const qint64 basladi = saat.ms;
    f->cmdHesapla->click();
    okuyucu.bitir();
    QCoreApplication::processEvents(); // the last call asked
    ASSERT_EQ(f->SpOgrenci->MaxRows(), 402);
    EXPECT_GE(saat.ms - basladi, 2 * 800) << "the run's rows move the clock";
    EXPECT_LE(okuyucu.enUzunBekleme(), 250) << okuyucu.beklemeler.size() << " calls";
}

// A stop pressed in the progress window still ends the run at once: the table stays empty and
// no closing box comes.
TEST_F(OrtalamaPenceresiTest, StopInTheProgressWindowEmptiesTheTable)
{
    kalabalikSinif(200);
    hepsiniIsaretle();
    f->OpAdSoyadEsle->click();
    int basildi = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, f, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QPushButton *d : w->findChildren<QPushButton *>(u"CmdDurdur"_s))
                if (w->isVisible() && basildi == 0) {
                    d->click();
                    ++basildi;
                }
    });
    zamanlayici.start();
    MsgBoxScript boxes;
    f->cmdHesapla->click();
    zamanlayici.stop();
    EXPECT_EQ(basildi, 1);
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(f->cmdHesapla->isEnabled());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w->findChildren<QPushButton *>(u"CmdDurdur"_s).isEmpty() || !w->isVisible());
}

TEST_F(OrtalamaPenceresiTest, AnExamChangeReloadsTheListsAndEscCloses)
{
    MsgBoxScript boxes;
    boxes.allowAny();
    hepsiniIsaretle();
    f->cmdHesapla->click();
    ASSERT_EQ(f->SpOgrenci->MaxRows(), 2);
    const int yeni = addExam(2011, 30, 2, QDate(2011, 12, 1), u"LYS Denemesi"_s);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(yeni));
    SinavBaglami::instance().bildir();
    EXPECT_EQ(f->SpOgrenci->MaxRows(), 0);
    ASSERT_EQ(f->SpSinavlar->MaxRows(), 1);
    EXPECT_EQ(f->SpSinavlar->GetText(1, 2), u"LYS Denemesi"_s);
    EXPECT_EQ(f->cmbPuanTip->count(), 12);

    f->show();
    f->setAttribute(Qt::WA_DeleteOnClose); // as the register shows it
    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

// At 1366 × 900 every caption shows whole, years and dates show whole, and so does a long exam
// name: its column widens to it.
TEST_F(OrtalamaPenceresiTest, SinavAdlariVeTarihlerOkunur)
{
    const QString uzun = u"LYS Deneme Sınavı 12 - Mart Ayı Fen Bilimleri Genel Tekrar"_s;
    sinav(uzun, QDate(2011, 9, 15));
    delete f.data();
    f = new frmGecmisSinavlarPuanOrtalama;
    f->show();
    QApplication::processEvents();
    ASSERT_EQ(f->SpSinavlar->MaxRows(), 3);
    const QRect ekran = f->screen()->availableGeometry();
    EXPECT_TRUE(ekran.contains(f->frameGeometry())) << f->frameGeometry().width();
    for (SpreadGrid *g : {f->SpSinavlar, f->SpSinif})
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList()) << g->objectName().toStdString();
    int uzunSatir = 0;
    for (int r = 1; r <= f->SpSinavlar->MaxRows(); ++r) {
        EXPECT_TRUE(ColumnFit::cellFits(f->SpSinavlar, r, 1)) << r;
        EXPECT_TRUE(ColumnFit::cellFits(f->SpSinavlar, r, 3)) << f->SpSinavlar->GetText(r, 3).toStdString();
        if (f->SpSinavlar->GetText(r, 2) == uzun)
            uzunSatir = r;
    }
    ASSERT_GT(uzunSatir, 0);
    EXPECT_TRUE(ColumnFit::cellFits(f->SpSinavlar, uzunSatir, 2));
}

// At 1366 × 900 the captions of both result tables show whole, also after a run has laid out
// the nets table's columns for the chosen subjects.
TEST_F(OrtalamaPenceresiTest, SonucTablolarininBasliklariOkunur)
{
    f->show();
    QApplication::processEvents();
    MsgBoxScript boxes;
    hepsiniIsaretle();
    boxes.expect(kTamam);
    f->cmdHesapla->click();
    EXPECT_TRUE(ColumnFit::cutCaptions(f->SpOgrenci).isEmpty())
        << ColumnFit::cutCaptions(f->SpOgrenci).join(u", "_s).toStdString();
    f->OpOrtalamaNet->click();
    hepsiniIsaretle();
    boxes.expect(kTamam);
    f->cmdHesapla->click();
    ASSERT_GT(f->spNet->MaxRows(), 0);
    EXPECT_TRUE(ColumnFit::cutCaptions(f->spNet).isEmpty())
        << ColumnFit::cutCaptions(f->spNet).join(u", "_s).toStdString();
}

} // namespace

namespace {

// A screen reader's search for a control walks the window's accessible tree depth first. After
// a run the result table holds a cell object for every number; the search must reach the
// window's buttons before it, or finding "Hesapla" again takes seconds on the reader's bus.
TEST_F(OrtalamaPenceresiTest, AReadersSearchReachesTheButtonsBeforeTheResultCells)
{
    QAccessible::setActive(true);
    kalabalikSinif(20);
    f->show();
    QApplication::processEvents();
    MsgBoxScript boxes;
    hepsiniIsaretle();
    boxes.expect(kTamam);
    f->cmdHesapla->click();
    ASSERT_GT(f->SpOgrenci->MaxRows(), 20);

    int hucreler = 0;
    bool bulundu = false;
    std::function<void(QAccessibleInterface *)> gez = [&](QAccessibleInterface *n) {
        if (bulundu || !n)
            return;
        if (n->role() == QAccessible::Cell && n->parent() && n->parent()->object() == f->SpOgrenci)
            ++hucreler;
        if (n->role() == QAccessible::Button && n->text(QAccessible::Name) == u"Hesapla"_s) {
            bulundu = true;
            return;
        }
        for (int i = 0; i < n->childCount() && !bulundu; ++i)
            gez(n->child(i));
    };
    gez(QAccessible::queryAccessibleInterface(f.data()));
    QAccessible::setActive(false);
    EXPECT_TRUE(bulundu);
    EXPECT_EQ(hucreler, 0) << "cells walked before the button";
}

} // namespace
