// The topic window over several exams: the exam list, the lists a tick brings, the tick-all
// buttons, the k box's filter, the two refusals of "Göster", a run into the result frame and
// its printout.

#include "../GecmisSinavFixture.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "OkuyucuCagrisi.h"

#include "core/DigerSinavlar.h"
#include "core/SpreadModel.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "history/GecmisKonuToplami.h"
#include "history/ui/FrmGecmisSivanlarKonuAnalizListesi.h"
#include "history/ui/frmGecmisSinavlar.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class KonuPenceresiTest : public GecmisSinavTest
{
protected:
    void SetUp() override
    {
        GecmisSinavTest::SetUp();
        for (const auto &[kod, tarih, cevaplar] :
             {std::tuple{3, QDate(2012, 10, 1), u"AB"_s}, {12, QDate(2012, 11, 1), u"AX"_s}}) {
            const int id = sinav(2012, kod, tarih);
            // An exam is scored while it is the active one: its activation comes before its results.
            if (kod == 12) {
                EXPECT_TRUE(KorvenModule::SinavAktifEt(id));
            }
            auto db = ac(id, 2012);
            KorvenModule::GenelDegerYaz(2, u"1"_s, db.get());
            db->exec(u"INSERT INTO Konular (DersID, KonuAd) VALUES (1, 'Paragraf')"_s);
            const int konu = int(db->lastInsertId());
            for (int s = 1; s <= 2; ++s)
                db->exec(
                    u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) VALUES (?, 1, 1, ?, ?, ?)"_s,
                    {s, s, s == 1 ? u"A"_s : u"B"_s, konu});
            cevap(*db, ogrenci(*db, 5, u"Ali"_s, u"Veli"_s), 1, 0, 0, 0, cevaplar);
            sinavlar.append(id);
        }
    }
    void TearDown() override
    {
        setModalHandler({});
        GecmisSinavTest::TearDown();
    }
    void tikla(FrmGecmisSivanlarKonuAnalizListesi &f, int satir)
    {
        f.SpSinavlar->SetText(satir, 6, u"1"_s);
        emit f.SpSinavlar->ButtonClicked(satir, 6, 1);
    }
    // Eleven more students of the newer exam: twelve result rows, enough to act during a run.
    void onBirOgrenciEkle()
    {
        auto db = ac(sinavlar.last(), 2012);
        for (int n = 6; n <= 16; ++n)
            cevap(*db, ogrenci(*db, n, u"Öğrenci"_s, QString::number(n)), 1, 0, 0, 0,
                  n % 2 ? u"AB"_s : u"B "_s);
    }
    // Runs `eylem` once, queued, while the run writes the fifth result row.
    QMetaObject::Connection besinciSatirda(FrmGecmisSivanlarKonuAnalizListesi &f, std::function<void()> eylem)
    {
        return QObject::connect(f.SpYazdir->sheet(), &QAbstractItemModel::rowsInserted, &f,
                                [&f, eylem = std::move(eylem)] {
                                    if (f.SpYazdir->MaxRows() == 5)
                                        QMetaObject::invokeMethod(&f, eylem, Qt::QueuedConnection);
                                });
    }
    // Both exams, every topic and every student chosen, ready for "Göster".
    void hepsiniSec(FrmGecmisSivanlarKonuAnalizListesi &f)
    {
        f.show();
        tikla(f, 1);
        tikla(f, 2);
        f.CmdTSecKonu->click();
        f.Command1->click();
    }
    QList<int> sinavlar;
};

TEST_F(KonuPenceresiTest, ListelerVeDugmeler)
{
    FrmGecmisSivanlarKonuAnalizListesi f;
    EXPECT_EQ(f.windowTitle(), u"Konu Analiz Listesi"_s);
    ASSERT_EQ(f.SpSinavlar->MaxRows(), 2);
    EXPECT_EQ(f.SpSinavlar->GetText(1, 3), u"12"_s); // newest first
    EXPECT_EQ(f.SpSinavlar->GetText(1, 5), u"01.11.2012"_s);
    EXPECT_EQ(f.SpDerslerKonular->MaxRows(), 0);
    tikla(f, 1);
    tikla(f, 2);
    ASSERT_EQ(f.SpDerslerKonular->MaxRows(), 1);
    EXPECT_EQ(f.SpDerslerKonular->GetText(1, 3), u"#12.#3."_s);
    ASSERT_EQ(f.SpOgrenciler->MaxRows(), 1);
    EXPECT_EQ(f.SpOgrenciler->GetText(1, 1), u"Ali Veli"_s);

    // Tick-all twice: every topic, then none, and the caption back.
    f.CmdTSecKonu->click();
    EXPECT_EQ(f.SpDerslerKonular->GetText(1, 4), u"1"_s);
    EXPECT_EQ(f.CmdTSecKonu->text(), u"İşaretsiz"_s);
    f.CmdTSecKonu->click();
    EXPECT_EQ(f.SpDerslerKonular->GetText(1, 4), u"0"_s);
    EXPECT_EQ(f.CmdTSecKonu->text(), u"İşaretli"_s);

    // The k box takes the digits 1 to 9 only.
    EXPECT_EQ(f.TxtKacYanlis->text(), u"4"_s);
    f.TxtKacYanlis->setFocus();
    f.TxtKacYanlis->setCursorPosition(1);
    for (const char tus : {'0', 'a'})
        QTest::keyClick(f.TxtKacYanlis, tus);
    QTest::keyClick(f.TxtKacYanlis, Qt::Key_Backspace);
    EXPECT_EQ(f.TxtKacYanlis->text(), u"4"_s);
    f.TxtKacYanlis->selectAll();
    QTest::keyClick(f.TxtKacYanlis, '5');
    EXPECT_EQ(f.TxtKacYanlis->text(), u"5"_s);
}

TEST_F(KonuPenceresiTest, GosterIkiRetVeSonuc)
{
    FrmGecmisSivanlarKonuAnalizListesi f;
    f.show();
    {
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen bir Konu seçiniz!"_s);
        f.CmdGoster->click();
    }
    tikla(f, 1);
    tikla(f, 2);
    f.CmdTSecKonu->click();
    {
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen bir Öğrenci Seçiniz!"_s);
        f.CmdGoster->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_TRUE(f.FrmAna->isVisible());
    f.Command1->click();
    f.CmdGoster->click();
    ASSERT_EQ(f.SpYazdir->MaxRows(), 1);
    // Exam 3: 2 right; exam 12: 1 right, 1 wrong; k = 4.
    const QStringList beklenen{u"4"_s, u"3"_s, u"1"_s, u""_s, u"2.75"_s, u"75.00"_s};
    for (int c = 5; c <= 10; ++c)
        EXPECT_EQ(f.SpYazdir->GetText(1, c), beklenen[c - 5]) << c;
    EXPECT_TRUE(f.FrmYazdir->isVisible());
    EXPECT_TRUE(f.FrmYazdir->isEnabled());
    EXPECT_FALSE(f.FrmBekle->isVisible());
    EXPECT_FALSE(f.FrmAna->isEnabled());

    int sayfa = 0;
    QStringList metinler;
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<ReportPreview *>(d);
        EXPECT_NE(p, nullptr);
        if (p) {
            p->ensureRun();
            sayfa = p->report()->pages().count();
            for (const ReportPage &pg : p->report()->pages().pages)
                metinler += pg.texts();
        }
        return int(QDialog::Rejected);
    });
    f.CmdYazdir->click();
    EXPECT_EQ(sayfa, 1);
    EXPECT_TRUE(metinler.contains(u"Ali Veli"_s));
    EXPECT_TRUE(metinler.contains(u"2.75"_s));

    f.CmdYazdirKapat->click();
    EXPECT_TRUE(f.FrmAna->isVisible());
    EXPECT_TRUE(f.FrmAna->isEnabled());
    EXPECT_FALSE(f.FrmYazdir->isVisible());
}

// The result grid follows the run at a progress window's pace, not with a move and a repaint of
// the window per row: on a clock that stands still the view moves only when the run ends (to the
// last row the run reached, then to the first); where every check is a pace of work the view
// moves along during the run. The rows, their sums and the cell shown at the end are the same,
// and "Durdur" is seen at the check after it: the rows made stay, with their nets, and their zero
// cells are not emptied.
TEST_F(KonuPenceresiTest, SonucIzgarasiIlerlemePenceresiTemposundaIzlenir)
{
    onBirOgrenciEkle();
    const auto izgara = [](const SpreadGrid *g) {
        QStringList satirlar;
        for (int r = 1; r <= g->MaxRows(); ++r) {
            QStringList hucreler;
            for (int c = 1; c <= g->MaxCols(); ++c)
                hucreler.append(g->GetText(r, c));
            satirlar.append(hucreler.join(u'|'));
        }
        return satirlar;
    };
    QStringList onceki;
    for (const qint64 adim : {qint64(0), qint64(IlerlemeTemposu::AralikMs)}) {
        SCOPED_TRACE(adim);
        FrmGecmisSivanlarKonuAnalizListesi f;
        hepsiniSec(f);
        QApplication::processEvents();
        QList<int> gorunum; // the rows the result grid's view moved to
        QObject::connect(f.SpYazdir->selectionModel(), &QItemSelectionModel::currentChanged,
                         [&](const QModelIndex &i) { gorunum.append(i.row() + 1); });
        SahteSaat saat(adim);
        f.CmdGoster->click();
        ASSERT_EQ(f.SpYazdir->MaxRows(), 12);
        if (adim == 0) {
            EXPECT_EQ(gorunum, (QList<int>{12, 1}));
        } else {
            EXPECT_GT(gorunum.size(), 2);
            EXPECT_EQ(izgara(f.SpYazdir), onceki);
        }
        onceki = izgara(f.SpYazdir);
        EXPECT_EQ(f.SpYazdir->ActiveRow(), 1);
        EXPECT_EQ(f.SpYazdir->ActiveCol(), 1);
        EXPECT_EQ(f.SpYazdir->currentIndex(), f.SpYazdir->sheet()->index(0, 0));
        EXPECT_FALSE(f.FrmBekle->isVisible());
    }

    // "Durdur" pressed while the fifth row is made.
    FrmGecmisSivanlarKonuAnalizListesi f;
    hepsiniSec(f);
    SahteSaat saat(IlerlemeTemposu::AralikMs);
    besinciSatirda(f, [&f] { f.CmdDurdur->click(); });
    f.CmdGoster->click();
    ASSERT_EQ(f.SpYazdir->MaxRows(), 5);
    for (int r = 1; r <= 5; ++r) {
        for (int c = 5; c <= 8; ++c)
            EXPECT_EQ(f.SpYazdir->GetText(r, c), QString()) << r << c;
        EXPECT_EQ(f.SpYazdir->GetText(r, 9), u"0.00"_s) << r;
    }
    EXPECT_TRUE(f.FrmYazdir->isEnabled());
    EXPECT_EQ(f.SpYazdir->currentIndex(), f.SpYazdir->sheet()->index(0, 0));
}

// "Durdur" is taken inside an exam's results check: pressed as the run begins the first exam (the
// newer, of sixty students), the check ends within its first rows, nothing of either exam is added
// and the window offers "Kapat" with the list marked cut short. The check a stop cut short leaves
// nothing behind: the exam's state is read again whole.
TEST_F(KonuPenceresiTest, DurdurSonuclarinDenetimiIcindeAlinir)
{
    {
        auto db = ac(sinavlar.last(), 2012);
        for (int n = 6; n <= 65; ++n)
            cevap(*db, ogrenci(*db, n, u"Öğrenci"_s, QString::number(n)), 1, 0, 0, 0, u"AB"_s);
    }
    FrmGecmisSivanlarKonuAnalizListesi f;
    hepsiniSec(f);
    QApplication::processEvents();
    SahteSaat saat(IlerlemeTemposu::AralikMs);
    IlerlemeSirasi satirlar;
    qint64 durdurulan = -1; // the rows read when "Durdur" was pressed
    QTimer izle;
    izle.setInterval(0);
    QObject::connect(&izle, &QTimer::timeout, [&] {
        if (durdurulan < 0 && f.LblDurum->text() == u"1. sınava ait bilgiler getiriliyor.."_s) {
            durdurulan = IlerlemeSirasi::satir();
            f.CmdDurdur->click();
        }
    });
    izle.start();
    const qint64 once = IlerlemeSirasi::satir();
    f.CmdGoster->click();
    const qint64 son = IlerlemeSirasi::satir();
    izle.stop();
    ASSERT_GE(durdurulan, 0);
    EXPECT_TRUE(f.FrmYazdir->isEnabled());
    EXPECT_FALSE(f.FrmBekle->isVisible());
    EXPECT_TRUE(f.LblEksik->isVisible());
    ASSERT_EQ(f.SpYazdir->MaxRows(), 61);
    for (int r = 1; r <= 61; ++r)
        EXPECT_EQ(f.SpYazdir->GetText(r, GecmisKonuToplami::SonucSutunDogru), QString()) << r;

    // The whole check of the exam, read now.
    const qint64 denetimOncesi = IlerlemeSirasi::satir();
    {
        auto db = ac(sinavlar.last(), 2012);
        DigerSinavlar::Okuma okuma;
        EXPECT_EQ(okuma.Oku(*db, 2012, sinavlar.last(), u"12"_s), DigerSinavlar::Durum::Guncel);
    }
    const qint64 denetim = IlerlemeSirasi::satir() - denetimOncesi;
    EXPECT_GT(denetim, 120);
    // Pressed before the check read the exam, taken within its first rows.
    EXPECT_LT(durdurulan - once, denetim / 2);
    EXPECT_LT(son - once, denetim / 2);
}

// A list "Durdur" cut short says so over the grid (and to a screen reader on it), and "Yazdır"
// refuses it with a box instead of printing it as the whole list; a complete "Göster" afterwards
// takes the note away and prints.
TEST_F(KonuPenceresiTest, DurdurulanListeEksikDiyeGosterilirVeYazdirilmaz)
{
    onBirOgrenciEkle();
    FrmGecmisSivanlarKonuAnalizListesi f;
    hepsiniSec(f);
    SahteSaat saat(IlerlemeTemposu::AralikMs);
    int onizleme = 0;
    setModalHandler([&](QDialog *) {
        ++onizleme;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(f.LblEksik->isVisible());
    const QMetaObject::Connection durdur = besinciSatirda(f, [&f] { f.CmdDurdur->click(); });
    f.CmdGoster->click();
    ASSERT_EQ(f.SpYazdir->MaxRows(), 5);
    EXPECT_TRUE(f.LblEksik->isVisible());
    EXPECT_TRUE(f.LblEksik->text().contains(u"yarıda kesildi"_s)) << f.LblEksik->text().toStdString();
    EXPECT_TRUE(f.LblEksik->text().contains(u"eksiktir"_s));
    EXPECT_EQ(f.SpYazdir->accessibleDescription(), f.LblEksik->text());
    {
        MsgBoxScript boxes;
        boxes.expect(u"eksik liste yazdırılmaz"_s);
        f.CmdYazdir->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(onizleme, 0);
    EXPECT_EQ(f.SpYazdir->MaxRows(), 5);

    // Shown again whole: no note, and it prints.
    QObject::disconnect(durdur);
    f.CmdYazdirKapat->click();
    f.CmdGoster->click();
    ASSERT_EQ(f.SpYazdir->MaxRows(), 12);
    EXPECT_FALSE(f.LblEksik->isVisible());
    EXPECT_EQ(f.SpYazdir->accessibleDescription(), QString());
    f.CmdYazdir->click();
    EXPECT_EQ(onizleme, 1);
}

// Escape during "Göster" does what the close box does: the window stays on the screen and its
// run goes on to the whole list. Once the run is over Escape closes the window.
TEST_F(KonuPenceresiTest, CalismaSirasindaEscapePencereyiKapatmaz)
{
    onBirOgrenciEkle();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        FrmGecmisSivanlarKonuAnalizListesi f;
        hepsiniSec(f);
        SahteSaat saat(IlerlemeTemposu::AralikMs);
        bool gorunur = false;
        besinciSatirda(f, [&f, &gorunur, escape] {
            if (escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            gorunur = f.isVisible() && f.calisiyor();
        });
        f.CmdGoster->click();
        EXPECT_TRUE(gorunur);
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(f.SpYazdir->MaxRows(), 12);
        EXPECT_FALSE(f.LblEksik->isVisible());
        if (escape) {
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible());
        }
    }
}

// A screen reader's calls are answered through every phase of the run, on a clock where every
// reading is a millisecond of work: while the rows are made, while each exam is added to them,
// while their nets are worked out and while the list is tidied.
TEST_F(KonuPenceresiTest, OkuyucununCagrilariHerAsamadaYanitlanir)
{
    onBirOgrenciEkle();
    FrmGecmisSivanlarKonuAnalizListesi f;
    hepsiniSec(f);
    QApplication::processEvents();
    const QString netler = u"(netler)"_s;
    QMap<QString, int> asamalar; // calls answered by the status of the run
    SahteSaat saat(1);
    OkuyucuCagrisi okuyucu(saat);
    okuyucu.yanitlaninca = [&] {
        if (!f.FrmBekle->isVisible())
            return;
        // The nets are worked out after the last exam, before the list is tidied; every student's
        // net here is other than zero.
        int netli = 0;
        for (int r = 1; r <= f.SpYazdir->MaxRows(); ++r)
            netli += f.SpYazdir->GetText(r, GecmisKonuToplami::SonucSutunNet).isEmpty() ? 0 : 1;
        const QString durum = f.LblDurum->text();
        ++asamalar[netli > 0 && durum != u"Liste Düzenleniyor!" ? netler : durum];
    };
    okuyucu.basla();
    f.CmdGoster->click();
    okuyucu.bitir();
    ASSERT_EQ(f.SpYazdir->MaxRows(), 12);
    for (const QString &asama :
         {u"Öğrencilere ait konular getiriliyor.."_s, u"1. sınava ait bilgiler getiriliyor.."_s,
          u"2. sınava ait bilgiler getiriliyor.."_s, netler, u"Liste Düzenleniyor!"_s})
        EXPECT_GE(asamalar.value(asama), 1) << asama.toStdString();
}

// Every cell's text and tag of a list, row by row.
QStringList hucreler(const SpreadGrid *g)
{
    QStringList out;
    for (int r = 1; r <= g->MaxRows(); ++r)
        for (int c = 1; c <= g->MaxCols(); ++c)
            out << g->GetText(r, c) + u'|' + g->GetTag(r, c);
    return out;
}

// A tick is a run of two steps, the students read, then matched and written: "Durdur" in either
// leaves the exam unticked, both lists as they were, and says that nothing was added; unstopped,
// the exam's topics and students are listed.
TEST_F(KonuPenceresiTest, SinavTikiDurdurulursaListelerOlduguGibiKalir)
{
    onBirOgrenciEkle();
    const QString okuma = u"Sınavın Öğrencileri Okunuyor"_s;
    const QString ekleme = u"Sınavın Öğrencileri Listeye Ekleniyor"_s;
    for (const QString &durdurulan : {okuma, ekleme, QString()}) {
        SCOPED_TRACE(durdurulan.isEmpty() ? "not stopped" : durdurulan.toStdString());
        FrmGecmisSivanlarKonuAnalizListesi f;
        f.show();
        tikla(f, 2); // the older exam: Ali Veli and the topic
        const QStringList konular = hucreler(f.SpDerslerKonular);
        const QStringList ogrenciler = hucreler(f.SpOgrenciler);
        ASSERT_EQ(f.SpOgrenciler->MaxRows(), 1);

        IlerlemeSirasi sira(durdurulan);
        MsgBoxScript kutular;
        if (!durdurulan.isEmpty())
            kutular.expect(u"eklenmedi"_s);
        tikla(f, 1);
        if (durdurulan.isEmpty()) {
            EXPECT_EQ(sira.basliklar(), (QStringList{okuma, ekleme}));
            EXPECT_EQ(kutular.count(), 0);
            EXPECT_EQ(f.SpSinavlar->GetText(1, 6), u"1"_s);
            EXPECT_EQ(f.SpDerslerKonular->GetText(1, 3), u"#3.#12."_s);
            EXPECT_EQ(f.SpOgrenciler->MaxRows(), 12); // Ali Veli in both, eleven of the newer exam
            continue;
        }
        EXPECT_EQ(sira.basliklar(), durdurulan == okuma ? QStringList{okuma} : (QStringList{okuma, ekleme}));
        EXPECT_EQ(kutular.count(), 1);
        EXPECT_EQ(f.SpSinavlar->GetText(1, 6), u"0"_s);
        EXPECT_EQ(hucreler(f.SpDerslerKonular), konular);
        EXPECT_EQ(hucreler(f.SpOgrenciler), ogrenciler);
    }
}

// Opened from the past-exams window, the list tells students apart by that window's key: a
// namesake with another number is a row (and a result row) of its own; by name none of the three
// Ali Veli can be told from the others (two of them share one exam), so each is a row of his own.
TEST_F(KonuPenceresiTest, AdaslarGecmisSinavlarAnahtariylaAyrilir)
{
    {
        auto db = ac(sinavlar.last(), 2012);
        cevap(*db, ogrenci(*db, 6, u"Ali"_s, u"Veli"_s), 1, 0, 0, 0, u"BA"_s);
    }
    for (const bool numara : {true, false}) {
        SCOPED_TRACE(numara);
        auto *gecmis = new frmGecmisSinavlar;
        gecmis->setAttribute(Qt::WA_DeleteOnClose);
        (numara ? gecmis->opNumara : gecmis->opAdSoyad)->setChecked(true);
        int ogrenciSatiri = -1, sonucSatiri = -1;
        setModalHandler([&](QDialog *d) {
            auto *f = qobject_cast<FrmGecmisSivanlarKonuAnalizListesi *>(d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return int(QDialog::Rejected);
            tikla(*f, 1);
            tikla(*f, 2);
            ogrenciSatiri = f->SpOgrenciler->MaxRows();
            f->CmdTSecKonu->click();
            f->Command1->click();
            f->CmdGoster->click();
            sonucSatiri = f->SpYazdir->MaxRows();
            return int(QDialog::Rejected);
        });
        gecmis->CmdKonuAnalizListesi->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ogrenciSatiri, numara ? 2 : 3);
        EXPECT_EQ(sonucSatiri, numara ? 2 : 3);
    }
}

// At 1366 × 900 the window fits the screen and every heading of its four grids shows whole.
TEST_F(KonuPenceresiTest, BasliklarTamOkunur)
{
    FrmGecmisSivanlarKonuAnalizListesi f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
    tikla(f, 1);
    for (SpreadGrid *g : {f.SpSinavlar, f.SpDerslerKonular, f.SpOgrenciler, f.SpYazdir})
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList()) << g->objectName().toStdString();
    for (int c : {3, 5})
        EXPECT_TRUE(ColumnFit::cellFits(f.SpSinavlar, 1, c)) << c;
}

} // namespace
