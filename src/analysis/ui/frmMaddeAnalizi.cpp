/*
 * Builds a three-part dialog in code and runs an item analysis from it. The constructor creates
 * the grids, wires the signals and loads the lists through Form_Load. MaddeAnaliziHesapla gathers
 * the cursor's subject and the ticked classes, computes while m_calisma is held and fills
 * SprMadde. Its check of the results is handed m_damga, which Command1_Click later passes to its
 * own check before it calls the print hook. sonucuBosalt is the shared way to drop a table that no
 * longer fits the selection.
 */
#include "analysis/ui/frmMaddeAnalizi.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SpreadModel.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// Columns of the subject grid.
enum DersSutunu { DersID = 1, DersAd = 2 };

// The local static is built on the first call, so setting the hook does not depend on the order in
// which source files initialise their globals. Returning a reference lets the setter and the print
// command share the one object.
frmMaddeAnalizi::Kanca &yazdirKancasi()
{
    static frmMaddeAnalizi::Kanca kanca;
    return kanca;
}

} // namespace

// The hook is kept once for the program, not per window, so a new one replaces the old for every
// open window. An empty function turns printing off, because Command1_Click tests the hook before
// calling it.
void frmMaddeAnalizi::setYazdirKancasi(Kanca kanca)
{
    yazdirKancasi() = std::move(kanca);
}

frmMaddeAnalizi::frmMaddeAnalizi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmMaddeAnalizi"_s);
    setWindowTitle(u"Sınav Madde Analizi"_s);
    resize(1000, 560);

    fraDers = named(new QGroupBox(u" Ders Seçimi"_s, this), u"fraDers"_s);
    SpDers = named(new SpreadGrid(fraDers), u"SpDers"_s);
    SpDers->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    SpDers->SetMaxCols(DersAd);
    SpDers->SetText(0, DersID, u"Ders ID"_s);
    SpDers->SetText(0, DersAd, u"Ders Adı"_s);
    // Hidden but needed: MaddeAnaliziHesapla reads the subject's ID back from this column.
    SpDers->SetColHidden(DersID, true);
    SpDers->SetColWidth(DersAd, 20);
    SpDers->SetLock(-1, DersAd, true);
    (new QVBoxLayout(fraDers))->addWidget(SpDers);

    fraSinif = named(new QGroupBox(u"Sınıf Seçimi"_s, this), u"fraSinif"_s);
    SpSinif = named(new SpreadGrid(fraSinif), u"SpSinif"_s);
    KonuAnalizi::SinifKolonlariKur(*SpSinif->sheet());
    SpSinif->SetText(0, SinifListesi::SutunTik, u" "_s);
    SpSinif->SetCheckCell(-1, SinifListesi::SutunTik);
    for (int c = SinifListesi::SutunEtiket; c <= SinifListesi::SutunKacKisi; ++c)
        SpSinif->SetLock(-1, c, true);
    for (int c = SinifListesi::SutunSinif; c <= SinifListesi::SutunKacKisi; ++c)
        SpSinif->SetColHidden(c, true);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 4);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 15.37);
    SpSinif->SetRowHeadersShow(false);
    const WindowHelpers::TikResimleri sinifTik = WindowHelpers::TikResimleriEkle(
        fraSinif, SpSinif, SinifListesi::SutunTik, u"picSelectAll"_s, u"picSelectNone"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAll = sinifTik.hepsi;
    picSelectNone = sinifTik.hicbiri;
    auto *resimler = new QHBoxLayout;
    resimler->addWidget(picSelectAll);
    resimler->addWidget(picSelectNone);
    resimler->addStretch();
    auto *sinifLayout = new QVBoxLayout(fraSinif);
    sinifLayout->addLayout(resimler);
    sinifLayout->addWidget(SpSinif, 1);

    FraSecim = named(new QGroupBox(u"Seçilen Ders"_s, this), u"FraSecim"_s);
    SprMadde = named(new SpreadGrid(FraSecim), u"SprMadde"_s);
    SprMadde->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    MaddeAnalizi::KolonlariKur(*SprMadde->sheet());
    // Column c takes genislik[c - 1], so column 3 is 11 wide. The four closing zeros stand for
    // columns 14 to 17, which the loop hides before it would read a width.
    const double genislik[MaddeAnalizi::KolonSayisi] = {4.5, 4.5, 11, 3.75, 3.75, 3.75, 3.75, 3.75, 5.5,
                                                        5.5, 5.5, 8,  8,    0,    0,    0,    0};
    for (int c = 1; c <= MaddeAnalizi::KolonSayisi; ++c) {
        if (c >= 14) {
            SprMadde->SetColHidden(c, true);
            continue;
        }
        SprMadde->SetColWidth(c, genislik[c - 1]);
        SprMadde->sheet()->SetHAlign(-1, c,
                                     c >= 12 ? SpreadModel::HAlign::Right : SpreadModel::HAlign::Center);
    }
    for (SpreadGrid *g : {SpDers, SpSinif, SprMadde})
        ColumnFit::readable(g);
    // A subject's name takes the list's whole width and wraps where even that is too narrow.
    ColumnFit::fillRest(SpDers, DersAd);
    ColumnFit::wrap(SpDers, DersAd);
    (new QVBoxLayout(FraSecim))->addWidget(SprMadde);

    lblDers = named(new QLabel(this), u"lblDers"_s);
    lblDers->hide();

    cmdHesapla = WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s);
    Command1 = WindowHelpers::Dugme(this, u"Command1"_s, u"Yazdır"_s);
    cmdStep1Cikis = WindowHelpers::Dugme(this, u"cmdStep1Cikis"_s, u"Çıkış"_s);
    for (QPushButton *b : {cmdHesapla, Command1, cmdStep1Cikis})
        b->setMinimumSize(90, 48);

    auto *sol = new QVBoxLayout;
    sol->addWidget(fraDers, 2);
    sol->addWidget(fraSinif, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(cmdHesapla);
    dugmeler->addWidget(Command1);
    dugmeler->addWidget(cmdStep1Cikis);
    auto *sag = new QVBoxLayout;
    sag->addWidget(FraSecim, 1);
    sag->addLayout(dugmeler);
    auto *ana = new QHBoxLayout(this);
    ana->addLayout(sol);
    ana->addLayout(sag, 1);
    fraDers->setFixedWidth(230);

    // DersiSec empties the result, so it is called only for a real move to a data row; a cursor
    // that stays on its row keeps the table.
    connect(SpDers, &SpreadGrid::LeaveRow, this, [this](int eski, int yeni) {
        if (yeni >= 1 && yeni != eski && !m_calisma.running())
            DersiSec(yeni);
    });
    // A result belongs to the classes ticked when it was computed, so an edit in column 1 of a
    // data row drops it.
    connect(SpSinif, &SpreadGrid::Change, this, [this](int row, int col) {
        if (row >= 1 && col == 1)
            sonucuBosalt();
    });
    // The two buttons drop the result themselves, so this does not rest on the grid reporting a
    // bulk tick as a change.
    for (QToolButton *b : {picSelectAll, picSelectNone})
        connect(b, &QToolButton::clicked, this, [this] { sonucuBosalt(); });
    connect(cmdHesapla, &QPushButton::clicked, this, &frmMaddeAnalizi::MaddeAnaliziHesapla);
    connect(Command1, &QPushButton::clicked, this, &frmMaddeAnalizi::Command1_Click);
    connect(cmdStep1Cikis, &QPushButton::clicked, this, &QDialog::reject);
    m_calisma.followActiveExam(this);

    // Must come after all widgets exist: the load touches all three grids, the group title,
    // lblDers and both tick buttons.
    Form_Load();
    KorvenModule::FormuOrtala(this);
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpDers, SpSinif, SprMadde});
}

frmMaddeAnalizi::~frmMaddeAnalizi() = default;

// Also the reload callback of m_calisma, so it has to work from any earlier state. The result is
// emptied first because DersleriYukle reaches DersiSec, which empties it too, only when it found a
// subject.
void frmMaddeAnalizi::Form_Load()
{
    sonucuBosalt();
    DersleriYukle();
    SiniflariYukle();
}

// Zero rows is also the mark for "no result": Command1_Click prints nothing then. m_damga can keep
// its old value, since it is compared only while the table has rows.
void frmMaddeAnalizi::sonucuBosalt()
{
    SprMadde->SetMaxRows(0);
}

// List, title and label are reset before the database is opened, so a failed open or read leaves
// an empty list and not the subjects of the previous exam.
void frmMaddeAnalizi::DersleriYukle()
{
    SpDers->SetMaxRows(0);
    FraSecim->setTitle(u"Seçilen Ders"_s);
    lblDers->clear();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<MaddeAnalizi::Ders> dersler;
    if (!MaddeAnalizi::DersleriOku(*db, gSinavTuru, dersler)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmMaddeAnalizi.DersleriYukle"_s);
        return;
    }
    SpDers->SetMaxRows(int(dersler.size()));
    for (int r = 1; r <= dersler.size(); ++r) {
        SpDers->SetText(r, DersID, dersler[r - 1].id);
        SpDers->SetText(r, DersAd, dersler[r - 1].ad);
    }
    // Selecting the first subject here sets cursor, title and label together, without waiting for
    // a cursor move by the user.
    if (!dersler.isEmpty())
        DersiSec(1);
}

void frmMaddeAnalizi::SiniflariYukle()
{
    SpSinif->SetMaxRows(0);
    // Only one of the two buttons shows after a load; "select all" is put back because the rows
    // the previous choice applied to are gone.
    picSelectNone->hide();
    picSelectAll->show();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<KonuAnalizi::SinifSatiri> siniflar;
    if (!KonuAnalizi::SiniflariOku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmMaddeAnalizi.SiniflariYukle"_s);
        return;
    }
    KonuAnalizi::SinifTablosuDoldur(*SpSinif->sheet(), siniflar);
}

// Makes a row the chosen subject; a row outside 1 to MaxRows is ignored and changes nothing.
void frmMaddeAnalizi::DersiSec(int row)
{
    if (row < 1 || row > SpDers->sheet()->MaxRows())
        return;
    // The analysis takes its subject from the active row, so a call from code must move the cursor
    // too, or the title would name one subject and the run would use another.
    if (SpDers->ActiveRow() != row)
        SpDers->SetActiveCell(row, DersAd);
    const QString ad = SpDers->sheet()->GetText(row, DersAd);
    FraSecim->setTitle(u"Seçilen Ders : "_s + ad);
    lblDers->setText(ad);
    sonucuBosalt();
}

// Called by m_calisma with true when a run begins and false when it is over. SprMadde is left out:
// it is read-only and starts no command.
void frmMaddeAnalizi::calismaDurumu(bool calisiyor)
{
    for (QWidget *w : std::initializer_list<QWidget *>{SpDers, SpSinif, picSelectAll, picSelectNone,
                                                       cmdHesapla, Command1, cmdStep1Cikis})
        w->setEnabled(!calisiyor);
}

void frmMaddeAnalizi::MaddeAnaliziHesapla()
{
    if (m_calisma.running())
        return;
    // Emptied before anything can fail, so each early return below leaves an empty table and not
    // the result of an earlier press.
    sonucuBosalt();
    MaddeAnalizi::Girdi girdi;
    // Without a valid row dersId keeps its initial value and the run still goes on.
    const int satir = SpDers->ActiveRow();
    if (satir >= 1 && satir <= SpDers->sheet()->MaxRows())
        girdi.dersId = int(Val(SpDers->sheet()->GetText(satir, DersID)));
    girdi.siniflar = KonuAnalizi::SeciliSiniflar(*SpSinif->sheet());
    // With no class ticked every cell would read "-", as if no one had answered.
    if (girdi.siniflar.isEmpty()) {
        MsgBox(u"Madde analizi için önce en az bir sınıf işaretleyiniz."_s, vb::Exclamation, u"Dikkat !"_s);
        return;
    }
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // A run from the press: the check of the results and what they are now (a whole school's) are
    // its first step, under its progress window, then the analysis.
    RunGuard::Scope calisma(m_calisma);
    // Declared outside the block so that it outlives the wait cursor and the progress window; both
    // are gone before the switch below shows a message.
    MaddeAnalizi::Sonuc sonuc;
    {
        const RunPacing::RunCalls cagrilar;
        Genel_Ayarlar::KumSaati kum;
        IslemIlerlemesi ilerleme;
        // m_damga goes in by address, to receive the state of the results this table will rest on.
        // On false the press ends here, and closing the run is left to the destructor of calisma.
        if (!SonuclarHazir(*db, u"frmMaddeAnalizi.MaddeAnaliziHesapla"_s, ilerleme, &m_damga))
            return;
        // The booklets as the run that scored the exam read them: from its file, never from memory.
        KorvenModule::ExamSettings ayarlar;
        if (!KorvenModule::readExamSettings(*db, ayarlar)) {
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmMaddeAnalizi.MaddeAnaliziHesapla"_s);
            return;
        }
        girdi.kitapcikSayisi = ayarlar.kitapcikSayisi;
        sonuc = MaddeAnalizi::Hesapla(*db, girdi, ilerleme);
    }
    // Ended by hand and not left to the destructor, because the answer decides whether the result
    // may still be shown.
    const bool yenilendi = calisma.end();
    if (yenilendi) {
        // The exam changed during the run: the result belongs to the old one.
        return;
    }
    // Only Tamam fills the grid; in the other cases it stays empty from the start of the press. A
    // refusal is shown as information, an error as a database error, and a stopped run ends
    // without a message.
    switch (sonuc.durum) {
    case MaddeAnalizi::Durum::Tamam:
        MaddeAnalizi::IzgaraDoldur(sonuc.slotlar, girdi.kitapcikSayisi, *SprMadde->sheet());
        break;
    case MaddeAnalizi::Durum::Reddedildi: MsgBox(sonuc.neden, vb::Information, u"Açıklama"_s); break;
    case MaddeAnalizi::Durum::Hata:
        Genel_Ayarlar::VeritabaniHatasiGoster(sonuc.neden, u"frmMaddeAnalizi.MaddeAnaliziHesapla"_s);
        break;
    case MaddeAnalizi::Durum::Durduruldu: break;
    }
}

void frmMaddeAnalizi::Command1_Click()
{
    if (m_calisma.running() || SprMadde->sheet()->MaxRows() < 1)
        return;
    // An analysis computed before the exam's results changed is never printed; a stop in the
    // check keeps it (it found nothing of the results). The window's commands are off meanwhile.
    // The preview carries the reading the check took: read once, and the one the table stands on.
    DigerSinavlar::Okuma sonuclar;
    {
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return;
        // Kept outside the inner block so that the run is over before the answer is acted on and
        // the hook is called.
        Denetim denetim;
        {
            RunGuard::Scope calisma(m_calisma);
            // The check gets the button's caption without its shortcut mark: "&Hesapla" becomes
            // "Hesapla".
            denetim = SonuclarDegismediMi(*db, u"frmMaddeAnalizi.Command1_Click"_s, m_damga,
                                          cmdHesapla->text().remove(u'&'), &sonuclar);
            // The exam changed meanwhile: the window loads anew for it.
            if (calisma.end())
                return;
        }
        // Only a proven change empties the table. Any other answer except Degismedi also stops the
        // printing but leaves the rows in place.
        if (denetim == Denetim::Degisti)
            sonucuBosalt();
        if (denetim != Denetim::Degismedi)
            return;
    }
    // The database handle went out of scope with the block above, so it is released before the
    // report opens. The reading is moved because it is not used here again.
    if (yazdirKancasi())
        yazdirKancasi()(*this, std::move(sonuclar));
}

// The exit button and the Escape key both arrive here, so the refusal during a run has to be made
// here as well as in closeEvent.
void frmMaddeAnalizi::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}

// Qt treats a close event as accepted unless told otherwise, so mayClose is given the event itself
// and not just asked for an answer.
void frmMaddeAnalizi::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}
