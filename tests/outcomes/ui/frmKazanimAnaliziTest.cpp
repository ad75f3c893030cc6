// The outcome analysis window driven as a user does: its lists, messages, runs, the print, a
// run that is held in the middle, a bank that does not open and a change of the active exam.

#include "../KazanimAnaliziFixture.h"
#include "MsgBoxScript.h"

#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "outcomes/ui/FrmKazanimDuzenle.h"
#include "outcomes/ui/frmKazanimAnalizi.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString kSecimYok =
    u"Hesaplama yapmadan önce ders ve sınıf seçilmiş olmalıdır!\r\nHesaplama işlemi yapılamadı."_s;
const QString kListeYok = u"Liste almak için ders ve sınıf seçilip 'Hesaplama' yapılmalıdır."_s;
const QString kKazanimYok = u"Seçilen derslerde kazanım kayıtlı olmadığı için hesaplama yapılamadı!"_s;

QStringList kolon(const SpreadGrid *g, int c)
{
    QStringList l;
    for (int r = 1; r <= g->MaxRows(); ++r)
        l.append(g->GetText(r, c));
    return l;
}

class PencereTest : public KazanimAnaliziTest
{
protected:
    void SetUp() override
    {
        KazanimAnaliziTest::SetUp();
        kazanim(u"{G}"_s, u"Kazanım"_s);
        ogrenci(1, 1, u"Ali"_s, u"Veli"_s, u"12"_s, u"A"_s);
        ogrenci(2, 2, u"Can"_s, u"Er"_s, u"12"_s, u"B"_s);
        cevap(1, 1, u"AB"_s, 1);
        cevap(2, 1, u"BB"_s, 1);
    }
    void kazanimliSorular()
    {
        soru(10001, 1, 1, 1, u"A"_s, {}, u"{G}"_s);
        soru(10002, 1, 1, 2, u"B"_s, {}, u"{G}"_s);
    }
    // The two questions in booklet B in the other order, and Ece of 12A answering both right in it.
    void bKitapcigi()
    {
        kazanimliSorular();
        soru(10001, 2, 1, 2, u"A"_s, {}, u"{G}"_s);
        soru(10002, 2, 1, 1, u"B"_s, {}, u"{G}"_s);
        ogrenci(3, 3, u"Ece"_s, u"Su"_s, u"12"_s, u"A"_s);
        cevap(3, 1, u"BA"_s, 2);
    }
};

// The texts, icons and titles of the recorded boxes.
void kutulariDenetle(const MsgBoxScript &kutular, const QStringList &metinler)
{
    EXPECT_EQ(kutular.texts(), metinler);
    for (const MsgBoxRequest &k : kutular.shown()) {
        EXPECT_EQ(k.title, u"Açıklama"_s);
        EXPECT_EQ(k.icon(), int(vb::Information));
        EXPECT_EQ(k.buttons(), int(vb::OKOnly));
    }
}

TEST_F(PencereTest, FreshWindowListsAndMessages)
{
    frmKazanimAnalizi f;
    EXPECT_EQ(f.windowTitle(), u"Sınav Kazanım Analizi"_s);
    EXPECT_EQ(kolon(f.SpDers, 3), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(kolon(f.SpDers, 7), (QStringList{u"40"_s, u"40"_s, u"40"_s, u"40"_s}));
    EXPECT_EQ(kolon(f.SpDers, 1), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(kolon(f.SpSinif, 2), (QStringList{u"12A"_s, u"12B"_s}));
    EXPECT_EQ(kolon(f.SpSinif, 1), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(f.SpKazanim->MaxRows(), 0);
    EXPECT_EQ(f.ChkDersSayfa->text(), u"Her Testte Sayfa Başı Yapılsın."_s);

    f.OpDers->click();
    EXPECT_EQ(f.ChkDersSayfa->text(), u"Her Derste Sayfa Başı Yapılsın."_s);
    EXPECT_EQ(kolon(f.SpDers, 3), (QStringList{u"1"_s, u"201"_s, u"202"_s, u"203"_s, u"301"_s, u"302"_s,
                                               u"401"_s, u"402"_s, u"403"_s}));
    EXPECT_EQ(kolon(f.SpDers, 6).mid(1, 3), (QStringList{u"1"_s, u"18"_s, u"31"_s}));
    EXPECT_EQ(kolon(f.SpDers, 7).mid(1, 3), (QStringList{u"17"_s, u"30"_s, u"40"_s}));
    f.OpTest->click();
    EXPECT_EQ(f.ChkDersSayfa->text(), u"Her Testte Sayfa Başı Yapılsın."_s);

    MsgBoxScript kutular;
    kutular.allowAny();
    f.cmdHesapla->click();
    f.cmdYazdir->click();
    // Subjects ticked but no class: still the first message.
    f.picSelectAll1->click();
    f.cmdHesapla->click();
    // Both ticked, but no question carries outcomes.
    f.picSelectAll->click();
    f.cmdHesapla->click();
    kutulariDenetle(kutular, {kSecimYok, kListeYok, kSecimYok, kKazanimYok});
    EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 1);
}

TEST_F(PencereTest, RunsFillTheGridAndChangesEmptyIt)
{
    kazanimliSorular();
    frmKazanimAnalizi f;
    f.SpDers->SetText(1, 1, u"1"_s);
    f.picSelectAll->click();
    f.OpKazanim->click();
    f.OpSinifAyri->click();
    f.cmdHesapla->click();
    EXPECT_EQ(kolon(f.SpKazanim, 9), (QStringList{u"12A"_s, u"12B"_s}));
    EXPECT_EQ(kolon(f.SpKazanim, 2), (QStringList{u"1,2"_s, u"1,2"_s}));
    EXPECT_EQ(kolon(f.SpKazanim, 7), (QStringList{u"100.00"_s, u"50.00"_s}));
    EXPECT_EQ(f.SpKazanim->ActiveRow(), 1);

    // Switching tests and subjects drops the subject ticks and keeps the rows.
    f.OpDers->click();
    EXPECT_FALSE(kolon(f.SpDers, 1).contains(u"1"_s));
    EXPECT_EQ(f.SpKazanim->MaxRows(), 2);

    // The print takes the rows, the ticked classes and the page option.
    QStringList raporlar;
    const ModalHandler onceki = setModalHandler([&raporlar](QDialog *d) {
        auto *p = qobject_cast<ReportPreview *>(d);
        EXPECT_TRUE(p);
        if (p) {
            p->ensureRun();
            raporlar << p->report()->name() + u":"_s + QString::number(p->report()->pages().count());
        }
        return int(QDialog::Rejected);
    });
    f.cmdYazdir->click();
    setModalHandler(onceki);
    EXPECT_EQ(raporlar, QStringList{u"arKazanimAnaliziGenel:2"_s});

    // Every change of the selection empties the results.
    const std::function<void()> degisiklikler[] = {
        [&] { f.OpGenel->click(); },
        [&] { f.OpKazanim->click(); },
        [&] { f.OpSinifToplu->click(); },
        [&] { f.OpOgrenciAyri->click(); },
        [&] { f.picSelectNone->click(); },
        [&] { f.picSelectAll->click(); },
        [&] { emit f.SpSinif->ButtonClicked(1, 1, 0); },
        [&] { emit f.SpDers->ButtonClicked(1, 1, 1); },
    };
    MsgBoxScript kutular;
    for (size_t i = 0; i < std::size(degisiklikler); ++i) {
        f.picSelectAll1->show();
        f.picSelectAll1->click();
        f.picSelectAll->show();
        f.picSelectAll->click();
        f.OpGenel->setChecked(true);
        f.cmdHesapla->click();
        ASSERT_GT(f.SpKazanim->MaxRows(), 0) << i;
        degisiklikler[i]();
        EXPECT_EQ(f.SpKazanim->MaxRows(), 0) << i;
    }
    EXPECT_EQ(kutular.count(), 0);
}

TEST_F(PencereTest, BlocksOfClassesAndStudentsAreToldApartOnScreen)
{
    kazanimliSorular();
    frmKazanimAnalizi f;
    f.show();
    f.SpDers->SetText(1, 1, u"1"_s);
    f.picSelectAll->click();
    const QString ali = u"Numara : 1  Adı Soyadı : Ali Veli  Sınıf : 12A"_s;
    const QString can = u"Numara : 2  Adı Soyadı : Can Er  Sınıf : 12B"_s;
    const struct
    {
        QRadioButton *gruplama;
        int sutun;            // the column shown beside the results, 0 for none
        QString baslik;       // its caption
        QStringList degerler; // what it reads, row by row
    } durumlar[] = {
        {f.OpSinifAyri, KazanimAnalizi::SutunSinif, u"Sınıf"_s, {u"12A"_s, u"12B"_s}},
        {f.OpOgrenciAyri, KazanimAnalizi::SutunOgrenciBilgisi, u"Öğrenci Bilgisi"_s, {ali, can}},
        {f.OpSinifToplu, 0, {}, {}},
    };
    for (QRadioButton *analiz : {f.OpKazanim, f.OpGenel}) {
        analiz->click();
        for (const auto &d : durumlar) {
            SCOPED_TRACE(d.gruplama->text().toStdString() + " " + analiz->text().toStdString());
            d.gruplama->click();
            f.cmdHesapla->click();
            ASSERT_GT(f.SpKazanim->MaxRows(), 0);
            for (int c : {int(KazanimAnalizi::SutunSinif), int(KazanimAnalizi::SutunOgrenciBilgisi)})
                EXPECT_EQ(f.SpKazanim->isColumnHidden(c - 1), c != d.sutun) << c;
            if (d.sutun == 0)
                continue;
            EXPECT_GT(f.SpKazanim->columnWidth(d.sutun - 1), 20);
            EXPECT_EQ(f.SpKazanim->GetHeaderText(1, d.sutun), d.baslik);
            // Every row says whose it is (the question analysis has a row per question).
            QStringList okunan = kolon(f.SpKazanim, d.sutun);
            okunan.removeDuplicates();
            EXPECT_EQ(okunan, d.degerler);
        }
    }
}

// At 1366 × 900 the window takes the screen, and in every view (by question or by outcome; pooled,
// by class, by student) the result grid's columns fill its width without running past it, every
// cell reads whole without hovering (a subject's long name widens its column, a long outcome and
// a long student line wrap onto further lines), and a topic column without a topic stands narrow.
TEST_F(PencereTest, EveryViewReadsWholeAcrossTheScreen)
{
    const QString uzun =
        u"Gerçek sayılarda aralık kavramını açıklar, sayı doğrusunda gösterir ve aralıklar "
        u"arasında kesişim ve birleşim işlemlerini yaparak sonucu sayı doğrusunda ifade eder."_s;
    const QString orta = u"Sözcüğün gerçek ve mecaz anlamlarını ayırt eder, cümlede kullanır."_s;
    kazanim(u"{U}"_s, uzun);
    kazanim(u"{O}"_s, orta);
    soru(10001, 1, 1, 1, u"A"_s, {}, u"{U}"_s);
    soru(10002, 1, 1, 2, u"B"_s, {}, u"{O}"_s);
    soru(10003, 1, 3, 1, u"C"_s, {}, u"{O}"_s); // Temel Matematik
    ogrenci(3, 31245, u"Ayşe Gülizar"_s, u"Karaosmanoğlu Yıldırımoğlu"_s, u"12"_s, u"A"_s);
    cevap(3, 1, u"AA"_s, 1);
    cevap(3, 3, u"C"_s, 1);
    frmKazanimAnalizi f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QRect ekran = f.screen()->availableGeometry();
    EXPECT_TRUE(ekran.contains(f.frameGeometry()));
    EXPECT_EQ(f.frameGeometry().size(), ekran.size()) << "the window takes the room it has";
    f.SpDers->SetText(1, 1, u"1"_s);
    ASSERT_EQ(f.SpDers->GetText(3, KazanimAnalizi::DersAd), u"Temel Matematik"_s);
    f.SpDers->SetText(3, 1, u"1"_s);
    f.picSelectAll->click();
    SpreadGrid *g = f.SpKazanim;
    EXPECT_GE(g->width(), ekran.width() * 3 / 5) << "the results have most of the width beside the two lists";
    for (QRadioButton *analiz : {f.OpKazanim, f.OpGenel}) {
        analiz->click();
        for (QRadioButton *gruplama : {f.OpSinifAyri, f.OpSinifToplu, f.OpOgrenciAyri}) {
            SCOPED_TRACE(analiz->text().toStdString() + " / " + gruplama->text().toStdString());
            gruplama->click();
            f.cmdHesapla->click();
            QApplication::processEvents();
            ASSERT_GT(g->MaxRows(), 0);
            int genislik = 0;
            for (int c = 1; c <= g->MaxCols(); ++c)
                genislik += g->GetColHidden(c) ? 0 : g->columnWidth(c - 1);
            EXPECT_EQ(genislik, g->viewport()->width());
            EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList());
            // No question has a topic: the column is as narrow as its caption.
            EXPECT_LE(g->columnWidth(KazanimAnalizi::SutunKonuAdi - 1),
                      ColumnFit::captionWidth(g, u"Konu Adı"_s) + g->fontMetrics().averageCharWidth() + 8);
            // The outcome column holds a line of several words.
            EXPECT_GE(g->columnWidth(KazanimAnalizi::SutunKazanim - 1),
                      g->fontMetrics().horizontalAdvance(orta) / 2);
            int uzunSatir = 0;
            for (int r = 1; r <= g->MaxRows(); ++r) {
                for (int c = 1; c <= g->MaxCols(); ++c) {
                    if (g->GetColHidden(c))
                        continue;
                    if (c == KazanimAnalizi::SutunKazanim && g->GetText(r, c) == uzun)
                        uzunSatir = r;
                    EXPECT_TRUE(ColumnFit::cellFits(g, r, c)) << r << ": " << g->GetText(r, c).toStdString();
                }
            }
            ASSERT_GT(uzunSatir, 0);
            EXPECT_TRUE(kolon(g, KazanimAnalizi::SutunDersAdi).contains(u"Temel Matematik"_s));
            // It reads whole: it needs no tooltip.
            g->scrollTo(g->model()->index(uzunSatir - 1, KazanimAnalizi::SutunKazanim - 1));
            const QRect hucre =
                g->visualRect(g->model()->index(uzunSatir - 1, KazanimAnalizi::SutunKazanim - 1));
            EXPECT_GT(hucre.height(), g->fontMetrics().height() * 2)
                << "the long outcome takes several lines";
            QHelpEvent ipucu(QEvent::ToolTip, hucre.center(), g->viewport()->mapToGlobal(hucre.center()));
            QApplication::sendEvent(g->viewport(), &ipucu);
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
            QToolTip::hideText();
        }
    }
}

// A topic shows in its column at its own width when a question names one.
TEST_F(PencereTest, ATopicColumnKeepsItsWidthWhenAQuestionNamesATopic)
{
    konu(5, u"Kümeler ve Aralıklar"_s);
    soru(10001, 1, 1, 1, u"A"_s, 5, u"{G}"_s);
    frmKazanimAnalizi f;
    f.show();
    f.SpDers->SetText(1, 1, u"1"_s);
    f.picSelectAll->click();
    f.cmdHesapla->click();
    ASSERT_GT(f.SpKazanim->MaxRows(), 0);
    EXPECT_EQ(f.SpKazanim->GetText(1, KazanimAnalizi::SutunKonuAdi), u"Kümeler ve Aralıklar"_s);
    const int konuGenisligi = f.SpKazanim->columnWidth(KazanimAnalizi::SutunKonuAdi - 1);
    EXPECT_GE(konuGenisligi, 16 * f.SpKazanim->fontMetrics().averageCharWidth());
    f.OpKazanim->click();
    f.cmdHesapla->click();
    ASSERT_GT(f.SpKazanim->MaxRows(), 0);
    EXPECT_EQ(f.SpKazanim->GetText(1, KazanimAnalizi::SutunKonuAdi), u"-"_s);
    EXPECT_LT(f.SpKazanim->columnWidth(KazanimAnalizi::SutunKonuAdi - 1), konuGenisligi);
}

// A long subject name reads whole in the subject list (on further lines of its row), and a long
// topic name in the results, where the grid has room for it.
TEST_F(PencereTest, LongSubjectAndTopicNamesReadWhole)
{
    const QString uzunDers = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    const QString uzunKonu = u"Kümeler, Aralıklar ve Gerçek Sayılarda Mutlak Değer"_s;
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = ? WHERE DersID = 2"_s, {uzunDers}));
    konu(5, uzunKonu);
    soru(10001, 1, 1, 1, u"A"_s, 5, u"{G}"_s);
    frmKazanimAnalizi f;
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.SpDers->GetText(2, KazanimAnalizi::DersAd), uzunDers);
    for (int r = 1; r <= f.SpDers->MaxRows(); ++r)
        EXPECT_TRUE(ColumnFit::cellFits(f.SpDers, r, KazanimAnalizi::DersAd))
            << f.SpDers->GetText(r, KazanimAnalizi::DersAd).toStdString();
    f.SpDers->SetText(1, 1, u"1"_s);
    f.picSelectAll->click();
    f.cmdHesapla->click();
    QApplication::processEvents();
    ASSERT_GT(f.SpKazanim->MaxRows(), 0);
    EXPECT_EQ(f.SpKazanim->GetText(1, KazanimAnalizi::SutunKonuAdi), uzunKonu);
    EXPECT_TRUE(ColumnFit::cellFits(f.SpKazanim, 1, KazanimAnalizi::SutunKonuAdi));
    EXPECT_TRUE(ColumnFit::cellFits(f.SpKazanim, 1, KazanimAnalizi::SutunKazanim));
}

TEST_F(PencereTest, RunHeldAtItsFirstYieldRefusesEverything)
{
    kazanimliSorular();
    frmKazanimAnalizi f;
    f.show();
    f.picSelectAll1->click();
    f.picSelectAll->click();
    MsgBoxScript kutular;
    int bekleme = 0;
    f.bekle = [&] {
        if (++bekleme > 1)
            return;
        // The fixture's lease stands for the open bank editor; the run holds a second one.
        EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 2);
        EXPECT_TRUE(f.calisiyor());
        f.cmdHesapla->click();
        f.cmdYazdir->click();
        f.picSelectNone->click();
        f.picSelectNone1->click();
        f.OpKazanim->click();
        emit f.SpSinif->ButtonClicked(1, 1, 0);
        EXPECT_FALSE(f.close());
        EXPECT_FALSE(f.cmdHesapla->isEnabled());
        EXPECT_FALSE(f.SpDers->isEnabled());
        EXPECT_FALSE(f.picSelectAll->isEnabled());
        EXPECT_EQ(kolon(f.SpSinif, 1), (QStringList{u"1"_s, u"1"_s}));
        EXPECT_EQ(f.SpKazanim->MaxRows(), 1);
    };
    f.cmdHesapla->click();
    EXPECT_EQ(bekleme, 2);
    EXPECT_TRUE(f.OpGenel->isChecked());
    EXPECT_EQ(f.SpKazanim->MaxRows(), 2);
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.calisiyor());
    for (QWidget *w : std::initializer_list<QWidget *>{f.cmdHesapla, f.cmdYazdir, f.cmdStep1Cikis, f.SpDers,
                                                       f.SpSinif, f.picSelectAll, f.OpKazanim, f.OpDers})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The run's lease is released; the editor's connection goes on working.
    EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 1);
    ASSERT_TRUE(gKazanimBaglanti);
    EXPECT_EQ(gKazanimBaglanti->scalar(u"SELECT COUNT(*) FROM OD_Kazanimlar"_s).toInt(), 1);

    // An exam change during a run reloads the lists and empties the results once it has ended.
    bekleme = 0;
    f.bekle = [&] {
        if (++bekleme == 1)
            emit SinavBaglami::instance().degisti();
    };
    f.cmdHesapla->click();
    EXPECT_EQ(f.SpKazanim->MaxRows(), 0);
    EXPECT_EQ(kolon(f.SpSinif, 1), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(kolon(f.SpDers, 1), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_TRUE(f.close());
}

// The rows reach the screen at the pace of a progress window, not a whole turn of the event loop
// (a repaint of the window) per row: on a clock that stands still only the first and the last row
// get a turn, on one that moves a pace at every reading each row does; the rows are the same.
TEST_F(PencereTest, RowsReachTheScreenAtTheProgressWindowsPace)
{
    kazanimliSorular();
    for (int q = 3; q <= 6; ++q)
        soru(10000 + q, 1, 1, q, u"A"_s, {}, u"{G}"_s);
    frmKazanimAnalizi f;
    f.show();
    f.picSelectAll1->click();
    f.picSelectAll->click();
    qint64 saat = 1000;
    qint64 adim = 0; // how far the clock moves at each reading
    RunPacing::setClock([&] { return saat += adim; });
    struct SaatiBirak
    {
        ~SaatiBirak() { RunPacing::setClock({}); }
    } birak;
    int bekleme = 0;
    f.bekle = [&] { ++bekleme; };
    const struct
    {
        QRadioButton *gruplama;
        int satir;
    } durumlar[] = {{f.OpOgrenciAyri, 12}, {f.OpSinifToplu, 6}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.gruplama->text().toStdString());
        d.gruplama->click();
        QStringList onceki;
        for (qint64 a : {qint64(IlerlemeTemposu::AralikMs), qint64(0)}) {
            adim = a;
            bekleme = 0;
            f.cmdHesapla->click();
            ASSERT_EQ(f.SpKazanim->MaxRows(), d.satir);
            EXPECT_EQ(bekleme, a == 0 ? 2 : d.satir);
            QStringList satirlar;
            for (int c = 1; c <= f.SpKazanim->MaxCols(); ++c)
                satirlar << kolon(f.SpKazanim, c);
            if (!onceki.isEmpty()) {
                EXPECT_EQ(satirlar, onceki);
            }
            onceki = satirlar;
            EXPECT_EQ(f.SpKazanim->ActiveRow(), 1);
        }
    }
}

TEST_F(PencereTest, BankThatDoesNotOpenStopsBeforeAnyRow)
{
    kazanimliSorular();
    while (KorvenModule::KazanimBaglantiTutanSayisi() > 0)
        KorvenModule::CloseKazanimMdb();
    writeFile(u"BOZUK.MDB"_s, QByteArray(4096, 'x'));
    gKazanimYolu = path(u"BOZUK.MDB"_s);
    frmKazanimAnalizi f;
    f.picSelectAll1->click();
    f.picSelectAll->click();
    for (QRadioButton *o : {f.OpGenel, f.OpKazanim}) {
        o->click();
        MsgBoxScript kutular;
        kutular.expect({}, vb::OK);
        f.cmdHesapla->click();
        EXPECT_EQ(kutular.count(), 1) << kutular.texts().join(u" / "_s).toStdString();
        EXPECT_NE(kutular.shown().value(0).title, u"Açıklama"_s);
        EXPECT_EQ(f.SpKazanim->MaxRows(), 0);
        EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 0);
        EXPECT_TRUE(f.cmdHesapla->isEnabled());
    }
}

// An exam file that does not open is said as such, not blamed on missing outcomes.
TEST_F(PencereTest, AnExamFileThatDoesNotOpenIsSaidAsSuch)
{
    kazanimliSorular();
    frmKazanimAnalizi f;
    f.picSelectAll1->click();
    f.picSelectAll->click();
    const int sinav = gSinavID;
    gSinavID = 998; // no such exam, no file: the opener finds nothing and says nothing
    MsgBoxScript kutular;
    kutular.expect(u"Sınavın veritabanı dosyası açılamadığı için hesaplama yapılamadı!"_s);
    f.cmdHesapla->click();
    gSinavID = sinav;
    EXPECT_EQ(kutular.count(), 1);
    EXPECT_FALSE(kutular.texts().contains(kKazanimYok));
    EXPECT_EQ(kutular.shown().value(0).icon(), int(vb::Critical));
    EXPECT_EQ(f.SpKazanim->MaxRows(), 0);
}

TEST_F(PencereTest, ExamChangeReloadsTheListsAndEmptiesTheResults)
{
    kazanimliSorular();
    frmKazanimAnalizi f;
    f.picSelectAll1->click();
    f.picSelectAll->click();
    f.cmdHesapla->click();
    ASSERT_GT(f.SpKazanim->MaxRows(), 0);
    ogrenci(3, 3, u"Ece"_s, u"Su"_s, u"11"_s, u"C"_s);
    emit SinavBaglami::instance().degisti();
    EXPECT_EQ(f.SpKazanim->MaxRows(), 0);
    EXPECT_EQ(kolon(f.SpSinif, 2), (QStringList{u"11C"_s, u"12A"_s, u"12B"_s}));
    EXPECT_EQ(kolon(f.SpDers, 1), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
}

} // namespace

namespace {

// The pooled analysis by outcome of both classes: D and D% of its one row, after "Hesapla".
QStringList toplamSatiri(frmKazanimAnalizi &f)
{
    f.picSelectAll1->click();
    f.picSelectAll->click();
    f.OpKazanim->click();
    f.OpSinifToplu->click();
    f.cmdHesapla->click();
    return {kolon(f.SpKazanim, 5).join(u','), kolon(f.SpKazanim, 7).join(u',')};
}

// Another copy of the program saved 2 booklets into the exam's file while this copy's memory holds
// 1: a booklet-B student counts, as the run that scores the exam reads 2 booklets.
TEST_F(PencereTest, BookletsAreTheExamsFilesNotMemorys)
{
    bKitapcigi();
    gKitapcikSayisi = 1;
    frmKazanimAnalizi f;
    // Ali 2 right, Can 1 of 2, Ece (booklet B) 2 right: 5 of 6.
    EXPECT_EQ(toplamSatiri(f), (QStringList{u"5"_s, u"83.33"_s}));
}

// "Yazdır" prints only the rows the exam gives now for the choices "Hesapla" was pressed with: a
// key, an answer or the booklet count changed in between is said, the rows are emptied and no
// report opens; "Hesapla" again prints the new rows.
TEST_F(PencereTest, APrintAfterTheExamChangedIsRefusedUntilComputedAgain)
{
    bKitapcigi();
    const struct
    {
        const char *ad;
        std::function<void(Db &)> degistir;
    } durumlar[] = {
        {"key",
         [](Db &d) {
             ASSERT_TRUE(d.exec(u"UPDATE Sorular SET Cevap = 'C' WHERE SoruID = 10001 AND Kitapcik = 1"_s));
         }},
        {"answer",
         [](Db &d) { ASSERT_TRUE(d.exec(u"UPDATE Cevaplar SET Cevaplar = 'BA' WHERE OgrenciID = 1"_s)); }},
        {"booklets", [](Db &d) { ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 1, &d)); }},
    };
    int raporlar = 0;
    const ModalHandler onceki = setModalHandler([&raporlar](QDialog *d) {
        raporlar += qobject_cast<ReportPreview *>(d) != nullptr;
        return int(QDialog::Rejected);
    });
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(db->exec(u"UPDATE Sorular SET Cevap = 'A' WHERE SoruID = 10001 AND Kitapcik = 1"_s));
        ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Cevaplar = 'AB' WHERE OgrenciID = 1"_s));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, db.get()));
        raporlar = 0;
        frmKazanimAnalizi f;
        const QStringList once = toplamSatiri(f);
        ASSERT_EQ(once, (QStringList{u"5"_s, u"83.33"_s}));
        d.degistir(*db);
        {
            MsgBoxScript kutular;
            kutular.expect(u"Hesaplamadan sonra sınavın bilgileri değişti; tablodaki sonuçlar artık güncel "
                           u"değil. Lütfen 'Hesapla' ile yeniden hesaplayınız."_s);
            f.cmdYazdir->click();
            EXPECT_EQ(kutular.count(), 1);
            EXPECT_EQ(kutular.titles(), QStringList{u"Açıklama"_s});
        }
        EXPECT_EQ(raporlar, 0);
        EXPECT_EQ(f.SpKazanim->MaxRows(), 0);
        f.cmdHesapla->click();
        EXPECT_NE((QStringList{kolon(f.SpKazanim, 5).join(u','), kolon(f.SpKazanim, 7).join(u',')}), once);
        f.cmdYazdir->click();
        EXPECT_EQ(raporlar, 1);
    }
    setModalHandler(onceki);
}

TEST_F(PencereTest, OpenBankEditorKeepsItsConnectionAcrossARun)
{
    kazanimliSorular();
    while (KorvenModule::KazanimBaglantiTutanSayisi() > 0)
        KorvenModule::CloseKazanimMdb();
    FrmKazanimDuzenle editor;
    ASSERT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 1);
    frmKazanimAnalizi f;
    f.picSelectAll1->click();
    f.picSelectAll->click();
    int enCok = 0;
    f.bekle = [&] { enCok = qMax(enCok, KorvenModule::KazanimBaglantiTutanSayisi()); };
    f.cmdHesapla->click();
    EXPECT_EQ(enCok, 2);
    EXPECT_EQ(f.SpKazanim->MaxRows(), 2);
    EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 1);
    ASSERT_TRUE(gKazanimBaglanti);
    EXPECT_EQ(gKazanimBaglanti->scalar(u"SELECT Kazanim FROM OD_Kazanimlar WHERE GUID = ?"_s, {u"{G}"_s})
                  .toString(),
              u"Kazanım"_s);
}

} // namespace
