/*
 * Lets the user tick exams, topics and students, sums the answers into a result grid and prints
 * that grid. Two frames share the dialog's one layout cell: the choice lists and the result, of
 * which one is shown at a time, while a waiting box floats above during a run. Ticking an exam and
 * pressing "Göster" both take m_calisma, which also holds back closing the window. The stop button
 * just sets m_durdur; the summing polls it, and its final value decides whether the result counts
 * as incomplete. m_okuma is filled by the summing and goes with the result to the check before
 * printing.
 */
#include "history/ui/FrmGecmisSivanlarKonuAnalizListesi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/RunGate.h"
#include "core/ui/IzgaraTakibi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "history/GecmisKonuToplami.h"
#include "history/arKonuAnalizi_FazlaSinav.h"
#include "reports/ui/ReportPreview.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;
namespace K = GecmisKonuToplami;

namespace {

const QString Isaretli = u"İşaretli"_s;
const QString Isaretsiz = u"İşaretsiz"_s;
// Over a list "Durdur" cut short, and the box of "Yazdır" under it.
const QString EksikNotu = u"Liste \"Durdur\" ile yarıda kesildi: yalnızca durdurulana kadar toplananları "
                          u"gösteriyor, eksiktir ve yazdırılamaz. Tam liste için \"Kapat\" ile dönüp "
                          u"\"Göster\"e yeniden basınız."_s;
const QString EksikYazdirilmaz = u"Liste \"Durdur\" ile yarıda kesildiği için eksik; eksik liste "
                                 u"yazdırılmaz. Tam listeyi yazdırmak için \"Kapat\" ile dönüp "
                                 u"\"Göster\"e yeniden basınız."_s;

// The tick-all buttons: the caption names what the next press does.
void tumunuTikle(QPushButton *dugme, SpreadGrid *grid, int kolon)
{
    // The caption is the button's whole state: with "İşaretli" showing, a press writes "1" to the
    // column and turns the caption to "İşaretsiz", so the next press writes "0". Ticks the user
    // sets by hand do not change it.
    const bool tikle = dugme->text() == Isaretli;
    grid->SetText(-1, kolon, tikle ? u"1"_s : u"0"_s);
    dugme->setText(tikle ? Isaretsiz : Isaretli);
}

// Stops at the first row ticked in the given column; a grid without rows gives false.
bool tikliVar(const SpreadGrid *grid, int kolon)
{
    for (int r = 1; r <= grid->MaxRows(); ++r)
        if (grid->GetText(r, kolon) == u"1")
            return true;
    return false;
}

} // namespace

FrmGecmisSivanlarKonuAnalizListesi::FrmGecmisSivanlarKonuAnalizListesi(QWidget *parent,
                                                                       GecmisSinavlar::Anahtar kimlik)
    : QDialog(parent)
    , m_kimlik(kimlik)
{
    setObjectName(u"FrmGecmisSivanlarKonuAnalizListesi"_s);
    setWindowTitle(u"Konu Analiz Listesi"_s);
    resize(1060, 700);

    FrmAna = named(new QFrame(this), u"FrmAna"_s);
    Label1 = named(new QLabel(u"Geçmiş Sınavlar"_s, FrmAna), u"Label1"_s);
    SpSinavlar = named(new SpreadGrid(FrmAna), u"SpSinavlar"_s);
    Label2 = named(new QLabel(u"Sınavlardaki Konular"_s, FrmAna), u"Label2"_s);
    SpDerslerKonular = named(new SpreadGrid(FrmAna), u"SpDerslerKonular"_s);
    CmdTSecKonu = WindowHelpers::Dugme(FrmAna, u"CmdTSecKonu"_s, Isaretli);
    Label3 = named(new QLabel(u"Sınava Katılan Öğrenciler"_s, FrmAna), u"Label3"_s);
    SpOgrenciler = named(new SpreadGrid(FrmAna), u"SpOgrenciler"_s);
    Label4 = named(new QLabel(u"Kaç yanlış bir doğruyu götürür ?"_s, FrmAna), u"Label4"_s);
    // Starts at 4 and holds a single character; eventFilter narrows down what can be typed into
    // it.
    TxtKacYanlis = named(new QLineEdit(u"4"_s, FrmAna), u"TxtKacYanlis"_s);
    TxtKacYanlis->setMaxLength(1);
    TxtKacYanlis->setFixedWidth(30);
    TxtKacYanlis->setAlignment(Qt::AlignCenter);
    Label4->setBuddy(TxtKacYanlis);
    WindowHelpers::TumunuSec(TxtKacYanlis);
    Command1 = WindowHelpers::Dugme(FrmAna, u"Command1"_s, Isaretli);
    CmdGoster = WindowHelpers::Dugme(FrmAna, u"CmdGoster"_s, u"Göster"_s);
    CmdKapat = WindowHelpers::Dugme(FrmAna, u"CmdKapat"_s, u"Kapat"_s);
    for (QPushButton *b : {CmdGoster, CmdKapat})
        b->setMinimumHeight(36);

    auto *sol = new QVBoxLayout;
    sol->addWidget(Label1);
    sol->addWidget(SpSinavlar, 1);
    sol->addWidget(Label2);
    sol->addWidget(SpDerslerKonular, 1);
    auto *konuAlt = new QHBoxLayout;
    konuAlt->addStretch();
    konuAlt->addWidget(CmdTSecKonu);
    sol->addLayout(konuAlt);
    auto *sag = new QVBoxLayout;
    sag->addWidget(Label3);
    sag->addWidget(SpOgrenciler, 1);
    auto *kac = new QHBoxLayout;
    kac->addWidget(Label4);
    kac->addWidget(TxtKacYanlis);
    kac->addStretch();
    kac->addWidget(Command1);
    sag->addLayout(kac);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(CmdGoster);
    dugmeler->addWidget(CmdKapat);
    sag->addLayout(dugmeler);
    auto *anaLayout = new QHBoxLayout(FrmAna);
    anaLayout->addLayout(sol, 3);
    anaLayout->addLayout(sag, 2);

    FrmYazdir = named(new QFrame(this), u"FrmYazdir"_s);
    LblEksik = named(new QLabel(EksikNotu, FrmYazdir), u"LblEksik"_s);
    LblEksik->setWordWrap(true);
    LblEksik->setStyleSheet(u"QLabel { color: rgb(176, 0, 0); font-weight: bold; }"_s);
    LblEksik->hide();
    SpYazdir = named(new SpreadGrid(FrmYazdir), u"SpYazdir"_s);
    CmdYazdir = WindowHelpers::Dugme(FrmYazdir, u"CmdYazdir"_s, u"Yazdır"_s);
    CmdYazdirKapat = WindowHelpers::Dugme(FrmYazdir, u"CmdYazdirKapat"_s, u"Kapat"_s);
    auto *yl = new QVBoxLayout(FrmYazdir);
    yl->addWidget(LblEksik);
    yl->addWidget(SpYazdir, 1);
    auto *yd = new QHBoxLayout;
    yd->addStretch();
    yd->addWidget(CmdYazdir);
    yd->addWidget(CmdYazdirKapat);
    yl->addLayout(yd);

    // This frame joins no layout, so that it can lie over the others; its size is fixed below and
    // bekleYerlestir has to place it by hand.
    FrmBekle = named(new QFrame(this), u"FrmBekle"_s);
    FrmBekle->setFrameShape(QFrame::Box);
    FrmBekle->setAutoFillBackground(true);
    LblDurum = named(new QLabel(u"Lütfen Bekleyiniz!"_s, FrmBekle), u"LblDurum"_s);
    LblDurum->setAlignment(Qt::AlignCenter);
    CmdDurdur = WindowHelpers::Dugme(FrmBekle, u"CmdDurdur"_s, u"Durdur"_s);
    RunGate::markStop(CmdDurdur);
    auto *bl = new QVBoxLayout(FrmBekle);
    bl->addWidget(LblDurum, 1);
    bl->addWidget(CmdDurdur, 0, Qt::AlignCenter);
    FrmBekle->resize(420, 150);

    // Both frames sit in the same grid cell, so exactly one of them should be visible;
    // CmdGoster_Click and CmdYazdirKapat_Click swap them.
    auto *ana = new QGridLayout(this);
    ana->addWidget(FrmAna, 0, 0);
    ana->addWidget(FrmYazdir, 0, 0);
    FrmYazdir->hide();
    FrmBekle->hide();

    // The columns are set up first because the width rules below refer to them by number.
    K::SinavKolonlariKur(*SpSinavlar->sheet());
    K::KonuKolonlariKur(*SpDerslerKonular->sheet());
    K::OgrenciKolonlariKur(*SpOgrenciler->sheet());
    K::SonucKolonlariKur(*SpYazdir->sheet());
    // A screen reader names each grid by the heading over it (the results by the window's title).
    SpSinavlar->setAccessibleName(Label1->text());
    SpDerslerKonular->setAccessibleName(Label2->text());
    SpOgrenciler->setAccessibleName(Label3->text());
    SpYazdir->setAccessibleName(windowTitle());
    for (SpreadGrid *g : {SpSinavlar, SpDerslerKonular, SpOgrenciler, SpYazdir}) {
        g->SetRowHeadersShow(false);
        ColumnFit::readable(g);
    }
    // Names take the room the numbers and ticks leave before they end in "…".
    ColumnFit::fillRest(SpSinavlar, K::SinavSutunAd);
    ColumnFit::fillRest(SpDerslerKonular, {K::KonuSutunDers, K::KonuSutunKonu});
    ColumnFit::fillRest(SpOgrenciler, K::OgrenciSutunAdSoyad);
    ColumnFit::fillRest(SpYazdir, {K::SonucSutunOgrenci, K::SonucSutunDers, K::SonucSutunKonu});
    // The topics' names need more room than the window opens with: it takes its screen.
    fillAvailableArea(this);

    // Sends the box's key presses through eventFilter before the box itself sees them.
    TxtKacYanlis->installEventFilter(this);
    // Acts on the tick column of real rows alone; a click with a row below 1 or in another column
    // changes no list.
    connect(SpSinavlar, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        if (col == 6 && row >= 1)
            SinavTiklandi(row);
    });
    connect(CmdTSecKonu, &QPushButton::clicked, this,
            [this] { tumunuTikle(CmdTSecKonu, SpDerslerKonular, 4); });
    connect(Command1, &QPushButton::clicked, this, [this] { tumunuTikle(Command1, SpOgrenciler, 3); });
    connect(CmdGoster, &QPushButton::clicked, this, &FrmGecmisSivanlarKonuAnalizListesi::CmdGoster_Click);
    connect(CmdKapat, &QPushButton::clicked, this, &QDialog::close);
    connect(CmdYazdir, &QPushButton::clicked, this, &FrmGecmisSivanlarKonuAnalizListesi::CmdYazdir_Click);
    connect(CmdYazdirKapat, &QPushButton::clicked, this,
            &FrmGecmisSivanlarKonuAnalizListesi::CmdYazdirKapat_Click);
    // Nothing is interrupted here: the run notices the flag the next time it asks its watcher, and
    // ends from there.
    connect(CmdDurdur, &QPushButton::clicked, this, [this] { m_durdur = true; });

    // Comes last, as it fills a grid whose columns must already be set up.
    SinavlariListele();
}

FrmGecmisSivanlarKonuAnalizListesi::~FrmGecmisSivanlarKonuAnalizListesi() = default;

void FrmGecmisSivanlarKonuAnalizListesi::SinavlariListele()
{
    // Opens the database if none is open yet. If that fails the exam list stays empty, and this
    // method shows no box of its own.
    if (!gAnaVeritabani && !KorvenModule::OpenSabitMDB())
        return;
    if (!K::SinavlariListele(*gAnaVeritabani, gSinavTuru, *SpSinavlar->sheet()))
        Genel_Ayarlar::VeritabaniHatasiGoster(*gAnaVeritabani, u"SinavlariListele"_s);
}

void FrmGecmisSivanlarKonuAnalizListesi::SinavTiklandi(int satir)
{
    // An exam's students matched to the list's and its topics read are a wait at a tick: a
    // screen reader's calls are served within it. A tick is a run: its students are read and
    // matched under their progress windows, whose "Durdur" leaves the exam unticked and both lists
    // as they were; the topics are added once the students are.
    const bool tik = SpSinavlar->sheet()->IsChecked(satir, K::SinavSutunSec);
    // The scope holds m_calisma until the method returns, on every path. If it could not be taken,
    // the click is dropped before any list is touched.
    const RunGuard::Scope calisma(m_calisma);
    if (!calisma)
        return;
    const RunPacing::RunCalls okuma;
    Genel_Ayarlar::KumSaati kum;
    IslemIlerlemesi ilerleme;
    QString hata;
    bool durduruldu = false;
    // The students go first because this is the step that can be stopped: a stop here leaves no
    // topics to take back. An untick passes no progress object, so it runs without that window.
    const bool ogrenciler =
        K::SinavOgrencileriniGuncelle(*SpSinavlar->sheet(), satir, *SpOgrenciler->sheet(), m_kimlik, &hata,
                                      tik ? &ilerleme : nullptr, &durduruldu);
    // The progress window is ended before the message opens, and the tick is written back to "0"
    // so that the exam list agrees with the two lists, which did not take the exam in.
    if (durduruldu) {
        ilerleme.end();
        SpSinavlar->SetText(satir, K::SinavSutunSec, u"0"_s);
        MsgBox(u"Sınavın eklenmesi durduruldu; sınavın konuları ve öğrencileri listelere eklenmedi."_s,
               vb::Information, u"Açıklama"_s);
        return;
    }
    // The topics are updated even if the students failed, but then without the error text, so the
    // message from the first failure is not overwritten by a second one.
    const bool konular = K::SinavKonulariniGuncelle(*SpSinavlar->sheet(), satir, *SpDerslerKonular->sheet(),
                                                    ogrenciler ? &hata : nullptr);
    // New topics may belong between those already listed, so the list is sorted again after each
    // change.
    K::KonulariSirala(*SpDerslerKonular->sheet());
    ilerleme.end();
    // One box covers both steps; hata holds the students' error if they failed, otherwise the
    // topics'.
    if (!konular || !ogrenciler)
        Genel_Ayarlar::VeritabaniHatasiGoster(hata, u"FrmGecmisSivanlarKonuAnalizListesi.SinavTiklandi"_s);
}

// Centres the waiting box from the window's present size: at 1060 by 700, a box of 420 by 150 goes
// to 320, 275.
void FrmGecmisSivanlarKonuAnalizListesi::bekleYerlestir()
{
    FrmBekle->move((width() - FrmBekle->width()) / 2, (height() - FrmBekle->height()) / 2);
}

// The box is placed again here because the constructor could not yet count on the window's final
// size.
void FrmGecmisSivanlarKonuAnalizListesi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    bekleYerlestir();
}

bool FrmGecmisSivanlarKonuAnalizListesi::eventFilter(QObject *watched, QEvent *event)
{
    // The k box takes the digits 1 to 9 only (Backspace neither); Delete still empties it.
    if (watched == TxtKacYanlis && event->type() == QEvent::KeyPress) {
        // Returning true swallows the key, so the box never receives it.
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Backspace)
            return true;
        // Arrow keys carry no text and Tab's character is not printable, so both pass. "5" passes
        // as well, while "0" and "a" are printable but outside 1 to 9 and are swallowed.
        const QString t = k->text();
        if (!t.isEmpty() && t[0].isPrint() && (t[0] < u'1' || t[0] > u'9'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGecmisSivanlarKonuAnalizListesi::closeEvent(QCloseEvent *event)
{
    // The event is handed to mayClose too, and the base class gets it only when closing is
    // allowed.
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

// Qt turns Escape into a direct call of reject() with no close event, so the check in closeEvent
// would not catch it.
void FrmGecmisSivanlarKonuAnalizListesi::reject()
{
    // Escape during "Göster" is refused as the close box is: the run and its window stay.
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}

// Flag, label and spoken description are set in one place, so the state CmdYazdir_Click tests is
// the one the user is told about.
void FrmGecmisSivanlarKonuAnalizListesi::eksikGoster(bool eksik)
{
    m_eksik = eksik;
    LblEksik->setVisible(eksik);
    // A screen reader on the grid hears it too.
    SpYazdir->setAccessibleDescription(eksik ? EksikNotu : QString());
}

void FrmGecmisSivanlarKonuAnalizListesi::CmdGoster_Click()
{
    // A press that arrives while a tick or another run is still being worked on is ignored, before
    // m_durdur could be reset under it.
    if (m_calisma.running())
        return;
    // Cleared before each run; a stop left over from the last one would end this run at its first
    // poll.
    m_durdur = false;
    // Both checks come before the frames are swapped, so after either message the user is still at
    // the lists.
    if (!tikliVar(SpDerslerKonular, 4)) {
        MsgBox(u"Lütfen bir Konu seçiniz!"_s);
        return;
    }
    if (!tikliVar(SpOgrenciler, 3)) {
        MsgBox(u"Lütfen bir Öğrenci Seçiniz!"_s);
        return;
    }
    // Taken without a test, since running() was checked above; it lasts to the end of the method,
    // past the closing messages.
    const RunGuard::Scope calisma(m_calisma);
    FrmAna->setEnabled(false);
    FrmAna->hide();
    FrmYazdir->show();
    // The result is visible but disabled during the run, so "Yazdır" and "Kapat" cannot be pressed
    // on a half-filled list; the stop button lies in another frame and stays usable.
    FrmYazdir->setEnabled(false);
    // The window may have been resized since it was shown, so the box is centred anew.
    bekleYerlestir();
    FrmBekle->show();
    FrmBekle->raise();
    // Rows, the incomplete note and the record of exams read all go together, so nothing of an
    // earlier run is mixed into this one.
    SpYazdir->SetMaxRows(0);
    eksikGoster(false);
    m_okuma = {};
    {
        // The run moves the result grid's active cell row by row and asks for a stop as often:
        // the grid follows and the window answers at the pace of a progress window. The exams'
        // reads between those steps serve a screen reader's calls too.
        const RunPacing::RunCalls okuma;
        IzgaraTakibi takip(SpYazdir);
        const K::Izleyici izleyici{[this](const QString &durum) { LblDurum->setText(durum); },
                                   [this, &takip] {
                                       // The step is taken before the flag is read, so a press of
                                       // "Durdur" handled during the step already counts in this
                                       // answer.
                                       takip.adim();
                                       return m_durdur;
                                   },
                                   [](const QString &mesaj) { MsgBox(mesaj); }};
        // The k box goes over as text and may be empty, since Delete can clear it. Besides the
        // result rows, the call fills m_okuma, which printing needs later.
        K::Topla(*SpSinavlar->sheet(), *SpDerslerKonular->sheet(), *SpOgrenciler->sheet(),
                 TxtKacYanlis->text(), *SpYazdir->sheet(), izleyici, &m_okuma);
    }
    // The block above has ended by now, so the grid follower and the call pacing are gone before
    // the user gets the grid back.
    FrmYazdir->setEnabled(true);
    FrmYazdir->raise();
    FrmBekle->hide();
    // Decided by the flag, not by the row count: a stopped run is marked incomplete even if it
    // left many rows.
    eksikGoster(m_durdur);
    // The run moved the active cell downwards, so it is put back on the first row; an empty result
    // has no row to go to.
    if (SpYazdir->MaxRows() >= 1)
        SpYazdir->SetActiveCell(1, GecmisKonuToplami::SonucSutunOgrenci);
    // After a stop this message is left out, as the note over the grid already says that the list
    // is incomplete.
    if (const QString disarida = m_okuma.Metin(); !disarida.isEmpty() && !m_durdur)
        MsgBox(disarida, vb::Information, u"Açıklama"_s);
}

void FrmGecmisSivanlarKonuAnalizListesi::CmdYazdir_Click()
{
    // A stopped list lacks students, topics or exams: it is never handed out as the whole one.
    if (m_eksik) {
        MsgBox(EksikYazdirilmaz, vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    // Sums from exams whose results have changed since are never printed.
    if (SpYazdir->MaxRows() > 0 && !DigerSinavlarDegismedi(m_okuma)) {
        SpYazdir->SetMaxRows(0);
        return;
    }
    // The report reads the grid by reference while the viewer is open; the grid is a child of this
    // dialog, which is also the viewer's parent.
    ReportViewer::showModal(std::make_unique<arKonuAnalizi_FazlaSinav>(*SpYazdir->sheet()), this, m_okuma);
}

// The lists come back with their ticks as they were. The result rows stay in the hidden grid until
// the next run clears them.
void FrmGecmisSivanlarKonuAnalizListesi::CmdYazdirKapat_Click()
{
    FrmYazdir->hide();
    FrmAna->setEnabled(true);
    FrmAna->show();
    FrmAna->raise();
}
