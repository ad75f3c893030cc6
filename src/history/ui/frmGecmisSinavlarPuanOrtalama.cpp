/*
 * Averages the results of ticked exams for the students of ticked classes and prints the outcome.
 * The constructor builds the window and Form_Load fills its lists; a calculation then packs the
 * choices into one input and lets PuanOrtalama write and sort the rows. Two of the three modes
 * share SpOgrenci, while the net averages have spNet, and OpOrtalamaNet decides which of the two
 * is on view. Printing needs rows in that table and checks through m_okuma that the exams behind
 * them have not changed. The score reports are given the window itself as their source, the net
 * report a sheet and a heading.
 */
#include "history/ui/frmGecmisSinavlarPuanOrtalama.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "reports/ui/ReportPreview.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// Returns the texts in the order of the box, the same order in which kimlikler returns the ids.
// Text i and id i therefore belong to the same subject, which the net calculation and its headings
// rely on.
QStringList metinler(const QComboBox *cmb)
{
    QStringList out;
    for (int i = 0; i < cmb->count(); ++i)
        out.append(cmb->itemText(i));
    return out;
}

// The ids are the item data stored by PuanTipleriniYukle and DersleriYukle. An empty box gives an
// empty list.
QList<int> kimlikler(const QComboBox *cmb)
{
    QList<int> out;
    for (int i = 0; i < cmb->count(); ++i)
        out.append(cmb->itemData(i).toInt());
    return out;
}

} // namespace

// Builds frames and tables, sets the defaults, connects the signals and loads the lists. The width
// check comes last because it depends on what the lists contain.
frmGecmisSinavlarPuanOrtalama::frmGecmisSinavlarPuanOrtalama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmGecmisSinavlarPuanOrtalama"_s);
    setWindowTitle(u"Yapılan Sınavların Ortalamalarına Göre Karşılaştırma"_s);
    resize(1240, 800);

    // Exams.
    fraSinavlar = named(new QGroupBox(u"Sınavlar"_s, this), u"fraSinavlar"_s);
    SpSinavlar = named(new SpreadGrid(fraSinavlar), u"SpSinavlar"_s);
    PuanOrtalama::SinavTablosuKur(*SpSinavlar->sheet());
    // Exam names end in "…" with the whole name as tooltip where the screen is short.
    ColumnFit::readable(SpSinavlar);
    const WindowHelpers::TikResimleri sinavTiki = WindowHelpers::TikResimleriEkle(
        fraSinavlar, SpSinavlar, PuanOrtalama::SinavSutunSec, u"picSelectAll"_s, u"picSelectNone"_s,
        u"Tüm sınavları işaretle"_s, u"Hiçbir sınavı işaretleme"_s);
    picSelectAll = sinavTiki.hepsi;
    picSelectNone = sinavTiki.hicbiri;
    auto *sinavLayout = new QGridLayout(fraSinavlar);
    sinavLayout->addWidget(picSelectAll, 0, 0, Qt::AlignLeft); // the pair shares one place
    sinavLayout->addWidget(picSelectNone, 0, 0, Qt::AlignLeft);
    sinavLayout->addWidget(SpSinavlar, 1, 0);

    // Classes.
    fraSuzgec = named(new QGroupBox(u"Süzgeç"_s, this), u"fraSuzgec"_s);
    SpSinif = named(new SpreadGrid(fraSuzgec), u"SpSinif"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 10);
    ColumnFit::readable(SpSinif);
    const WindowHelpers::TikResimleri sinifTiki = WindowHelpers::TikResimleriEkle(
        fraSuzgec, SpSinif, SinifListesi::SutunTik, u"picSelectAllSinif"_s, u"picSelectNoneSinif"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAllSinif = sinifTiki.hepsi;
    picSelectNoneSinif = sinifTiki.hicbiri;
    auto *sinifLayout = new QGridLayout(fraSuzgec);
    sinifLayout->addWidget(picSelectAllSinif, 0, 0, Qt::AlignLeft);
    sinifLayout->addWidget(picSelectNoneSinif, 0, 0, Qt::AlignLeft);
    sinifLayout->addWidget(SpSinif, 1, 0);

    // List mode.
    fraListe = named(new QGroupBox(u"Liste Seçimi"_s, this), u"fraListe"_s);
    chkTumOgrenciler =
        named(new QCheckBox(u"Seçilen Sınavlardaki Tüm Öğrenciler Dahil Edilsin. "_s, fraListe),
              u"chkTumOgrenciler"_s);
    OpKarsilastir =
        named(new QRadioButton(u"İlk Seçilen Sınav İle Diğer Seçilen Sınavların Ortalamasını Karşılaştır."_s,
                               fraListe),
              u"OpKarsilastir"_s);
    OpOrtalamaPuan =
        named(new QRadioButton(u"Seçilen Sınavlara Göre Ortalama Puanlar"_s, fraListe), u"OpOrtalamaPuan"_s);
    OpOrtalamaNet =
        named(new QRadioButton(u"Seçilen Sınavlara Göre Ortalama Netler"_s, fraListe), u"OpOrtalamaNet"_s);
    auto *listeLayout = new QVBoxLayout(fraListe);
    for (QWidget *w :
         std::initializer_list<QWidget *>{chkTumOgrenciler, OpKarsilastir, OpOrtalamaPuan, OpOrtalamaNet})
        listeLayout->addWidget(w);

    // Matching.
    fraEsleme = named(new QGroupBox(u"Önceki Sınavlarda Öğrenci Eşleştirme İçin;"_s, this), u"fraEsleme"_s);
    OpTcKimlikEsle =
        named(new QRadioButton(u"T.C.Kimlik Numarası İle Karşılaştır."_s, fraEsleme), u"OpTcKimlikEsle"_s);
    OpNumaraEsle =
        named(new QRadioButton(u"Öğrenci Numarası İle Karşılaştır."_s, fraEsleme), u"OpNumaraEsle"_s);
    OpAdSoyadEsle =
        named(new QRadioButton(u"Öğrenci Ad ve Soyad İle Karşılaştır."_s, fraEsleme), u"OpAdSoyadEsle"_s);
    OpNumaraAdSoyadEsle =
        named(new QRadioButton(u"Öğrenci Numarası, Ad ve Soyad İle Karşılaştır."_s, fraEsleme),
              u"OpNumaraAdSoyadEsle"_s);
    auto *eslemeLayout = new QVBoxLayout(fraEsleme);
    for (QWidget *w :
         std::initializer_list<QWidget *>{OpTcKimlikEsle, OpNumaraEsle, OpAdSoyadEsle, OpNumaraAdSoyadEsle})
        eslemeLayout->addWidget(w);

    // Sorting.
    fraSiralama = named(new QGroupBox(u"Sıralamalar"_s, this), u"fraSiralama"_s);
    ChkSinifBazinda =
        named(new QCheckBox(u"Önce Sınıf Bazında Sıralansın."_s, fraSiralama), u"ChkSinifBazinda"_s);
    OpPuan = named(new QRadioButton(u"Puana Göre Sıralansın."_s, fraSiralama), u"OpPuan"_s);
    cmbPuanTip = named(new QComboBox(fraSiralama), u"cmbPuanTip"_s);
    OpNet = named(new QRadioButton(u"Nete Göre Sıralansın."_s, fraSiralama), u"OpNet"_s);
    cmbDers = named(new QComboBox(fraSiralama), u"cmbDers"_s);
    OpOgrenciNo =
        named(new QRadioButton(u"Öğrenci Numarasına Göre Sıralansın."_s, fraSiralama), u"OpOgrenciNo"_s);
    OpOgrenciAd = named(new QRadioButton(u"Öğrenci Adına Göre Sıralansın."_s, fraSiralama), u"OpOgrenciAd"_s);
    OpOgrenciSoyad =
        named(new QRadioButton(u"Öğrenci Soyadına Göre Sıralansın."_s, fraSiralama), u"OpOgrenciSoyad"_s);
    // The two boxes have no label of their own, only a radio button beside them, so a screen
    // reader needs these names.
    cmbPuanTip->setAccessibleName(u"Puan türü"_s);
    cmbDers->setAccessibleName(u"Ders"_s);
    auto *siraLayout = new QGridLayout(fraSiralama);
    siraLayout->addWidget(ChkSinifBazinda, 0, 0, 1, 2);
    siraLayout->addWidget(OpPuan, 1, 0);
    siraLayout->addWidget(cmbPuanTip, 1, 1);
    siraLayout->addWidget(OpNet, 2, 0);
    siraLayout->addWidget(cmbDers, 2, 1);
    siraLayout->addWidget(OpOgrenciNo, 3, 0, 1, 2);
    siraLayout->addWidget(OpOgrenciAd, 4, 0, 1, 2);
    siraLayout->addWidget(OpOgrenciSoyad, 5, 0, 1, 2);

    // Result tables.
    stkSonuc = named(new QStackedWidget(this), u"stkSonuc"_s);
    SpOgrenci = named(new SpreadGrid(stkSonuc), u"SpOgrenci"_s);
    spNet = named(new SpreadGrid(stkSonuc), u"spNet"_s);
    SpOgrenci->setAccessibleName(u"Ortalama Puanlar"_s);
    spNet->setAccessibleName(u"Ortalama Netler"_s);
    // Both tables are results only. Their rows are replaced by a calculation or reordered by a
    // sort, not edited by the user.
    SpOgrenci->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    spNet->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    PuanOrtalama::PuanTablosuKur(*SpOgrenci->sheet());
    // The net columns depend on the subjects. An empty list gives the table its headings until a
    // run lays them out.
    PuanOrtalama::NetBasliklariniOlustur(*spNet->sheet(), {});
    // "Sınav Sayısı" and the score types read whole, also after a run lays the nets out anew.
    ColumnFit::readable(SpOgrenci);
    ColumnFit::readable(spNet);
    // The first page added to a QStackedWidget becomes the visible one. That matches the default
    // OpOrtalamaPuan, so no page has to be chosen here.
    stkSonuc->addWidget(SpOgrenci);
    stkSonuc->addWidget(spNet);

    cmdHesapla = WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s);
    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Y&azdır"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çı&kış"_s);
    for (QPushButton *b : {cmdHesapla, cmdYazdir, cmdCikis})
        b->setMinimumHeight(36);

    auto *secenekler = new QVBoxLayout;
    secenekler->addWidget(fraListe);
    secenekler->addWidget(fraEsleme);
    auto *ust = new QHBoxLayout;
    ust->addWidget(fraSinavlar, 4);
    ust->addWidget(fraSuzgec, 2);
    ust->addLayout(secenekler, 4);
    ust->addWidget(fraSiralama, 3);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(cmdHesapla);
    alt->addWidget(cmdYazdir);
    alt->addWidget(cmdCikis);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(stkSonuc, 1);
    ana->addLayout(alt);
    // After a run the result tables hold thousands of cells: a reader finds "Hesapla" again
    // without walking every number first (seconds on the reader's bus), nor the lists of exams
    // and classes.
    OkumaSirasi::sonaAl({SpSinavlar, SpSinif, stkSonuc});

    // Defaults.
    chkTumOgrenciler->setChecked(true);
    // Set before the connections below, so none of their handlers runs for the defaults.
    OpOrtalamaPuan->setChecked(true);
    OpTcKimlikEsle->setChecked(true);
    OpPuan->setChecked(true);

    // A tick clicked by hand empties the score table.
    connect(SpSinavlar, &SpreadGrid::ButtonClicked, this, [this](int, int col, int) {
        if (col == 4)
            SpOgrenci->SetMaxRows(0);
    });
    connect(SpSinif, &SpreadGrid::ButtonClicked, this, [this](int, int col, int) {
        if (col == 1)
            SpOgrenci->SetMaxRows(0);
    });
    // The mode buttons listen to clicked, which setChecked does not emit. Checking OpPuan from
    // code therefore moves the sort choice without starting puanTablosunuSirala on a table that
    // has just been emptied.
    connect(OpOrtalamaPuan, &QRadioButton::clicked, this, [this] {
        tablolariBosalt();
        OpPuan->setChecked(true);
    });
    connect(OpKarsilastir, &QRadioButton::clicked, this, [this] {
        tablolariBosalt();
        OpPuan->setChecked(true);
    });
    // Net averages are sorted by net to begin with, just as the two score modes begin with the
    // score.
    connect(OpOrtalamaNet, &QRadioButton::clicked, this, [this] {
        tablolariBosalt();
        OpNet->setChecked(true);
    });
    // This one uses toggled, because the page also has to change back when another mode button
    // switches this one off, and the button going off gets no click of its own.
    connect(OpOrtalamaNet, &QRadioButton::toggled, this,
            [this](bool on) { stkSonuc->setCurrentWidget(on ? static_cast<QWidget *>(spNet) : SpOgrenci); });
    connect(chkTumOgrenciler, &QCheckBox::clicked, this, &frmGecmisSinavlarPuanOrtalama::tablolariBosalt);
    connect(ChkSinifBazinda, &QCheckBox::clicked, this, &frmGecmisSinavlarPuanOrtalama::puanTablosunuSirala);
    // These choices reorder the score table at once. OpNet and cmbDers are not connected to the
    // sort; what they say is read when siralama() is next called.
    for (QRadioButton *op : {OpPuan, OpOgrenciNo, OpOgrenciAd, OpOgrenciSoyad})
        connect(op, &QRadioButton::clicked, this, &frmGecmisSinavlarPuanOrtalama::puanTablosunuSirala);
    // activated is emitted for a choice made by the user, not for setCurrentIndex, so filling the
    // box in PuanTipleriniYukle starts no sort.
    connect(cmbPuanTip, &QComboBox::activated, this, &frmGecmisSinavlarPuanOrtalama::puanTablosunuSirala);
    connect(cmdHesapla, &QPushButton::clicked, this, &frmGecmisSinavlarPuanOrtalama::cmdHesapla_Click);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmGecmisSinavlarPuanOrtalama::cmdYazdir_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmGecmisSinavlarPuanOrtalama::reject);
    m_calisma.followActiveExam(this);

    Form_Load();
    // Where the screen is too narrow for the lists and every choice side by side, the sort choices
    // stand under the other choices: the lists of exams and classes keep the room their names take,
    // the results (empty until a run) give up the height.
    const QMargins kenar = ana->contentsMargins();
    const QMargins cerceve = windowFrame(this);
    // Compares the width the row asks for, with margins and window frame, to the usable screen
    // width. A hint of 1300 with margins of 9 + 9 and a frame of 1 + 1 needs 1320: too much for a
    // screen of 1280, so the frame moves, but not for one of 1366.
    if (QScreen *ekran = screen();
        ekran
        && ust->sizeHint().width() + kenar.left() + kenar.right() + cerceve.left() + cerceve.right()
               > ekran->availableGeometry().width()) {
        // removeWidget takes the frame out of the row without deleting it or changing its parent,
        // so it can go straight into the column of the other choices.
        ust->removeWidget(fraSiralama);
        secenekler->addWidget(fraSiralama);
    }
}

frmGecmisSinavlarPuanOrtalama::~frmGecmisSinavlarPuanOrtalama() = default;

// The first three loaders each open the active exam themselves and return on their own if that
// fails, so one failing does not keep the others from running. The tables are emptied because old
// rows would not belong to the new lists.
void frmGecmisSinavlarPuanOrtalama::Form_Load()
{
    PuanTipleriniYukle();
    DersleriYukle();
    SinifListesiniYukle();
    SinavListesiniYukle();
    tablolariBosalt();
}

void frmGecmisSinavlarPuanOrtalama::PuanTipleriniYukle()
{
    cmbPuanTip->clear();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<PuanOrtalama::Kalem> kalemler;
    // A failed read is reported, but the items that did arrive are still added to the box.
    if (!PuanOrtalama::PuanTipleri(*db, gSinavTuru, kalemler))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmGecmisSinavlarPuanOrtalama.PuanTipleriniYukle"_s);
    for (const PuanOrtalama::Kalem &k : kalemler)
        cmbPuanTip->addItem(k.metin, k.id);
    // With no item the index stays at -1, and siralama() passes that on as it is.
    if (cmbPuanTip->count() > 0)
        cmbPuanTip->setCurrentIndex(0);
}

// The order in which the subjects are added here is the order that kimlikler, metinler and
// dersIndeksi refer to, so the box must not be sorted or filtered on its own.
void frmGecmisSinavlarPuanOrtalama::DersleriYukle()
{
    cmbDers->clear();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<PuanOrtalama::Kalem> kalemler;
    if (!PuanOrtalama::Dersler(*db, gSinavTuru, kalemler))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmGecmisSinavlarPuanOrtalama.DersleriYukle"_s);
    for (const PuanOrtalama::Kalem &k : kalemler)
        cmbDers->addItem(k.metin, k.id);
    if (cmbDers->count() > 0)
        cmbDers->setCurrentIndex(0);
}

void frmGecmisSinavlarPuanOrtalama::SinifListesiniYukle()
{
    SpSinif->SetMaxRows(0);
    // The classes are loaded unticked, so the button that ticks them all is shown.
    picSelectNoneSinif->hide();
    picSelectAllSinif->show();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SinifListesi::Sinif> siniflar;
    // Unlike the two boxes, the class grid takes nothing from a failed read and stays empty.
    if (!SinifListesi::Oku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmGecmisSinavlarPuanOrtalama.SinifListesiniYukle"_s);
        return;
    }
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"0"_s);
}

void frmGecmisSinavlarPuanOrtalama::SinavListesiniYukle()
{
    SpSinavlar->SetMaxRows(0);
    picSelectNone->hide();
    picSelectAll->show();
    // The active exam is described from the globals. It goes into the query for the list, and
    // without a main database it is the whole list, so the window still offers one exam.
    const PuanOrtalama::Sinav aktif{gYil, gSinavAd, gSinavTarih, gSinavID};
    PuanOrtalama::SinavTablosuDoldur(
        *SpSinavlar->sheet(), gAnaVeritabani
                                  ? PuanOrtalama::SinavListesi(*gAnaVeritabani, gYil, gSinavTuru, aktif)
                                  : QList<PuanOrtalama::Sinav>{aktif});
}

// Empties both tables whatever the mode. cmdYazdir_Click takes zero rows as "not calculated yet".
void frmGecmisSinavlarPuanOrtalama::tablolariBosalt()
{
    SpOgrenci->SetMaxRows(0);
    spNet->SetMaxRows(0);
}

PuanOrtalama::Siralama frmGecmisSinavlarPuanOrtalama::siralama() const
{
    PuanOrtalama::Siralama s;
    s.sinifBazinda = ChkSinifBazinda->isChecked();
    s.secenek = siraSecenegi();
    // Both are positions in the boxes, not ids: the third entry gives 2, and an empty box gives
    // -1.
    s.puanIndeksi = cmbPuanTip->currentIndex();
    s.dersIndeksi = cmbDers->currentIndex();
    return s;
}

PuanOrtalama::Esleme frmGecmisSinavlarPuanOrtalama::esleme() const
{
    using PuanOrtalama::Esleme;
    // TcKimlik is the fallback when none of the other three is checked, and it is also the default
    // set in the constructor.
    return OpNumaraEsle->isChecked()          ? Esleme::Numara
           : OpAdSoyadEsle->isChecked()       ? Esleme::AdSoyad
           : OpNumaraAdSoyadEsle->isChecked() ? Esleme::NumaraAdSoyad
                                              : Esleme::TcKimlik;
}

// Sorts the rows already in the score table in place, without reading an exam again. During a run
// it does nothing, because the calculation is writing to the same sheet and sorts it at its end.
void frmGecmisSinavlarPuanOrtalama::puanTablosunuSirala()
{
    if (!m_calisma.running())
        PuanOrtalama::PuanListesiniSirala(*SpOgrenci->sheet(), siralama());
}

// stkSonuc is not among the disabled widgets; its tables are read-only and hold no choice.
void frmGecmisSinavlarPuanOrtalama::calismaDurumu(bool calisiyor)
{
    for (QWidget *w : std::initializer_list<QWidget *>{fraSinavlar, fraSuzgec, fraListe, fraEsleme,
                                                       fraSiralama, cmdHesapla, cmdYazdir, cmdCikis})
        w->setEnabled(!calisiyor);
}

void frmGecmisSinavlarPuanOrtalama::cmdHesapla_Click()
{
    // A second press during a run is dropped before anything of the running calculation, such as
    // bDurduruldu, is touched.
    if (m_calisma.running())
        return;
    bDurduruldu = false;
    PuanOrtalama::Girdi girdi;
    girdi.sinavlar = PuanOrtalama::SeciliSinavlar(*SpSinavlar->sheet());
    girdi.siniflar = SinifListesi::Secili(*SpSinif->sheet());
    // All score types and subjects are handed over, not just the selected ones. The selection in
    // the boxes matters only for sorting.
    girdi.puanTipleri = kimlikler(cmbPuanTip);
    girdi.dersler = kimlikler(cmbDers);
    // Matching and the student choice go in as functions, so the calculation reads the controls at
    // the moment it asks. fraEsleme and fraListe are disabled by calismaDurumu, so the user cannot
    // change the answer halfway.
    girdi.esleme = [this] { return esleme(); };
    girdi.tumOgrenciler = [this] { return chkTumOgrenciler->isChecked(); };
    const bool net = OpOrtalamaNet->isChecked();

    RunGuard::Scope calisma(m_calisma);
    PuanOrtalama::Sonuc sonuc;
    {
        // A run from the press to its box: every exam's results read, the table laid and sorted
        // under one progress window; the rest of the program waits meanwhile (RunGate) and a
        // screen reader is answered within every statement and the sort.
        Genel_Ayarlar::KumSaati kum;
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        // Each mode has its own calculation but not its own table: the averages and the first-exam
        // comparison both write to SpOgrenci, and only the nets go to spNet.
        if (OpOrtalamaPuan->isChecked())
            sonuc = PuanOrtalama::OrtalamaPuanHesapla(girdi, ilerleme, *SpOgrenci->sheet());
        else if (net)
            sonuc = PuanOrtalama::OrtalamaNetHesapla(girdi, metinler(cmbDers), ilerleme, *spNet->sheet());
        else
            sonuc = PuanOrtalama::IlkSonKarsilastir(girdi, ilerleme, *SpOgrenci->sheet());
        // The sort is the run's last step, its bar moving and its stop at hand.
        if (net) {
            // The order and the subject are remembered as they were for this run. The printed
            // heading uses them, so changing a control afterwards cannot make it disagree with the
            // rows.
            m_netSiralamasi = siralama();
            m_netSiralamaDersi = cmbDers->currentText();
            // A stopped calculation is not sorted, and a sort that is stopped counts as a stop of
            // the whole run.
            if (!sonuc.durduruldu
                && !PuanOrtalama::NetListesiniSirala(*spNet->sheet(), m_netSiralamasi, ilerleme))
                sonuc.durduruldu = true;
        } else if (!sonuc.durduruldu
                   && !PuanOrtalama::PuanListesiniSirala(*SpOgrenci->sheet(), siralama(), ilerleme)) {
            sonuc.durduruldu = true;
        }
    }
    // Ends the run before any message is shown. True means that a change of the active exam was
    // carried out here, so there is no result left to announce.
    const bool yenilendi = calisma.end();
    bDurduruldu = sonuc.durduruldu;
    // Kept after a stop too, so that any rows left in the table can still be checked against their
    // exams before printing.
    m_okuma = sonuc.okuma;
    if (yenilendi) {
        return;
    }
    // The user who stopped the run knows about it, so the closing message is left out.
    if (bDurduruldu)
        return;
    // Counts the rows of the table this run wrote to, since the other one may be empty for a
    // different reason.
    const bool satirVar = (net ? spNet->MaxRows() : SpOgrenci->MaxRows()) > 0;
    MsgBox(PuanOrtalama::KapanisMesaji(sonuc, satirVar), vb::Information, u"Açıklama"_s);
}

// Prints what the last run left in the table of the current mode; nothing is calculated here. The
// exams are checked after the empty test, so an unused window asks for a calculation first.
void frmGecmisSinavlarPuanOrtalama::cmdYazdir_Click()
{
    if (m_calisma.running())
        return;
    const bool net = OpOrtalamaNet->isChecked();
    if ((net ? spNet->MaxRows() : SpOgrenci->MaxRows()) == 0) {
        MsgBox(u"Lütfen önce seçimleri yapıp 'Hesapla' butonuna basınız."_s, vb::Information, u"Açıklama"_s);
        return;
    }
    // Averages from results that have changed since are never printed.
    if (!DigerSinavlarDegismedi(m_okuma)) {
        // Both tables go, because m_okuma is shared and holds the state of the latest run only.
        SpOgrenci->SetMaxRows(0);
        spNet->SetMaxRows(0);
        return;
    }
    if (net) {
        // The heading comes from the order saved by the run, not from the controls. The report is
        // given a function that makes a progress window, so one is created only when the report
        // calls for it.
        ReportViewer::show(std::make_unique<arOrtalamaNetlerYatay>(
                               *spNet->sheet(), metinler(cmbDers),
                               PuanOrtalama::NetListesiBasligi(m_netSiralamasi.sinifBazinda,
                                                               m_netSiralamasi.secenek, m_netSiralamaDersi),
                               [] { return std::make_unique<IslemIlerlemesi>(); }),
                           this, m_okuma);
        return;
    }
    // The score reports take the window as an OrtalamaListesiKaynak reference, so nothing is
    // copied here. They can use the live controls because a change of the score sort reorders the
    // table at once.
    const OrtalamaListesiKaynak &kaynak = *this;
    const bool ilkSon = OpKarsilastir->isChecked();
    // The report depends on gSinavTuru and on the mode: 1 with OpKarsilastir checked opens
    // arOrtalamaPuanlarIlkSonYGS, 2 without it arOrtalamaPuanlarLYS. For other values no score
    // report is opened.
    if (gSinavTuru == 1) {
        if (ilkSon)
            ReportViewer::showModal(std::make_unique<arOrtalamaPuanlarIlkSonYGS>(kaynak), this, m_okuma);
        else
            ReportViewer::showModal(std::make_unique<arOrtalamaPuanlarYGS>(kaynak), this, m_okuma);
    } else if (gSinavTuru == 2) {
        if (ilkSon)
            ReportViewer::showModal(std::make_unique<arOrtalamaPuanlarIlkSonLYS>(kaynak), this, m_okuma);
        else
            ReportViewer::showModal(std::make_unique<arOrtalamaPuanlarLYS>(kaynak), this, m_okuma);
    }
}

// Returns the live sheet by reference, so a later sort or emptying shows through it.
const SpreadModel &frmGecmisSinavlarPuanOrtalama::puanTablosu() const
{
    return *SpOgrenci->sheet();
}

bool frmGecmisSinavlarPuanOrtalama::sinifBazinda() const
{
    return ChkSinifBazinda->isChecked();
}

PuanOrtalama::SiraSecenegi frmGecmisSinavlarPuanOrtalama::siraSecenegi() const
{
    using PuanOrtalama::SiraSecenegi;
    // The buttons exclude each other, so the order of the tests does not matter. Puan is what
    // remains, and it also covers the case of none being checked.
    return OpOgrenciNo->isChecked()      ? SiraSecenegi::OgrenciNo
           : OpOgrenciAd->isChecked()    ? SiraSecenegi::OgrenciAd
           : OpOgrenciSoyad->isChecked() ? SiraSecenegi::OgrenciSoyad
           : OpNet->isChecked()          ? SiraSecenegi::Net
                                         : SiraSecenegi::Puan;
}

// The text is empty when the box has no item.
QString frmGecmisSinavlarPuanOrtalama::puanTipiMetni() const
{
    return cmbPuanTip->currentText();
}

void frmGecmisSinavlarPuanOrtalama::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

// "Çıkış" and Escape both arrive here without a close event, so this check is needed beside the
// one in closeEvent.
void frmGecmisSinavlarPuanOrtalama::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
