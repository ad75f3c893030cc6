/*
 * Compares one student's results over several exams and prints them as a table or a chart. The
 * constructor builds the grids and loads classes and types from the active exam's database and
 * years from the main one; ticked classes then fill the student grid. The calculation packs the
 * active student row, the ticked years, the types and the matching key into one input, and
 * G::Hesapla writes the rows into SpPuan. Chart and print both start from that sheet together with
 * m_tipIdleri, and m_okuma shows whether a source exam has changed. m_calisma keeps runs, closing
 * and exam changes apart.
 */
#include "history/ui/frmGecmisSinavlar.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "history/arDikeyGecmisSinav.h"
#include "history/arGecmisSinavlarGrafik.h"
#include "history/ui/FrmGecmisSivanlarKonuAnalizListesi.h"
#include "history/ui/GecmisSinavGrafikleri.h"
#include "core/SinifListesi.h"
#include "core/ui/HataKutusu.h"
#include "reports/ui/ReportPreview.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/YazmaYetkisi.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;
namespace G = GecmisSinavlar;

namespace {

// Columns of the student, year and type grids.
enum OgrenciSutunu {
    // Columns count from 1, and row 0 holds the captions. The last value also serves as the column
    // count given to SetMaxCols, so a column added after it has to take over that part.
    OgrenciSutunID = 1,
    OgrenciSutunNumara = 2,
    OgrenciSutunSinif = 3,
    OgrenciSutunAd = 4,
    OgrenciSutunSoyad = 5,
    OgrenciSutunTCKimlik = 6
};
// The click handlers in the constructor compare with the literals 1 and 3 for the two tick
// columns, so renumbering YilSutunTik or TipSutunSec means changing those too.
enum YilSutunu { YilSutunTik = 1, YilSutunYil = 2 };
enum TipSutunu { TipSutunID = 1, TipSutunAd = 2, TipSutunSec = 3, TipSutunKod = 4 };

const QColor AcikSari(255, 255, 189);
const QColor YilSarisi(255, 255, 190);

// A tick list's frame: the pair of stacked pictures above the grid.
QVBoxLayout *listeCercevesi(QGroupBox *cerceve, SpreadGrid *grid, QToolButton *tumu, QToolButton *hicbiri)
{
    auto *l = new QVBoxLayout(cerceve);
    // A null tumu leaves out the button row. hicbiri is read only inside this branch, so callers
    // pass both buttons or neither.
    if (tumu) {
        auto *ust = new QHBoxLayout;
        ust->addWidget(tumu);
        ust->addWidget(hicbiri);
        ust->addStretch();
        l->addLayout(ust);
    }
    l->addWidget(grid, 1);
    return l;
}

} // namespace

// The order matters: widgets and layouts, default choices, grid columns, connections, and the
// first load at the end, when all the widgets it fills exist.
frmGecmisSinavlar::frmGecmisSinavlar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmGecmisSinavlar"_s);
    setWindowTitle(u"Geçmiş Sınavların Karşılaştırılması-Öğrenci"_s);
    resize(1180, 760);

    fraSinifSecim = named(new QGroupBox(u"Süzgeç"_s, this), u"fraSinifSecim"_s);
    SpSinif = named(new SpreadGrid(fraSinifSecim), u"SpSinif"_s);
    // The helper is told the grid and its tick column and returns the pair of buttons. They are
    // kept in fields because the load methods show one and hide the other to suit the ticks they
    // have just written.
    const WindowHelpers::TikResimleri sinifTik = WindowHelpers::TikResimleriEkle(
        fraSinifSecim, SpSinif, SinifListesi::SutunTik, u"picSelectAll"_s, u"picSelectNone"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAll = sinifTik.hepsi;
    picSelectNone = sinifTik.hicbiri;
    listeCercevesi(fraSinifSecim, SpSinif, picSelectAll, picSelectNone);

    fraOgrenci = named(new QGroupBox(u"Öğrenci Listesi"_s, this), u"fraOgrenci"_s);
    SpOgrenci = named(new SpreadGrid(fraOgrenci), u"SpOgrenci"_s);
    listeCercevesi(fraOgrenci, SpOgrenci, nullptr, nullptr);

    fraYillar = named(new QGroupBox(u"Yıllar"_s, this), u"fraYillar"_s);
    SpYillar = named(new SpreadGrid(fraYillar), u"SpYillar"_s);
    listeCercevesi(fraYillar, SpYillar, nullptr, nullptr);

    fraTipler = named(new QGroupBox(this), u"fraTipler"_s);
    SpTip = named(new SpreadGrid(fraTipler), u"SpTip"_s);
    // fraTipler has no caption, so the grid itself carries the name that a screen reader
    // announces.
    SpTip->setAccessibleName(u"Puan Tipleri"_s);
    const WindowHelpers::TikResimleri tipTik =
        WindowHelpers::TikResimleriEkle(fraTipler, SpTip, TipSutunSec, u"picSelectAll2"_s,
                                        u"picSelectNone2"_s, u"Tümünü işaretle"_s, u"Hiçbirini işaretleme"_s);
    picSelectAll2 = tipTik.hepsi;
    picSelectNone2 = tipTik.hicbiri;
    listeCercevesi(fraTipler, SpTip, picSelectAll2, picSelectNone2);

    fraKarsilastir = named(new QGroupBox(u"Karşılaştır"_s, this), u"fraKarsilastir"_s);
    // Radio buttons with the same parent exclude each other, so the group box as parent is what
    // keeps this choice independent of the other radio groups in the window.
    OpTCKimlik = named(new QRadioButton(u"TCKimlik"_s, fraKarsilastir), u"OpTCKimlik"_s);
    opNumara = named(new QRadioButton(u"Numara"_s, fraKarsilastir), u"opNumara"_s);
    opAdSoyad = named(new QRadioButton(u"Ad Soyad"_s, fraKarsilastir), u"opAdSoyad"_s);
    auto *kl = new QVBoxLayout(fraKarsilastir);
    for (QRadioButton *o : {OpTCKimlik, opNumara, opAdSoyad})
        kl->addWidget(o);

    fraSiralama = named(new QGroupBox(u"Liste Seçimi"_s, this), u"fraSiralama"_s);
    OpPuan = named(new QRadioButton(u"Öğrenci Puanı"_s, fraSiralama), u"OpPuan"_s);
    OpDers = named(new QRadioButton(u"Öğrenci Dersi"_s, fraSiralama), u"OpDers"_s);
    auto *sl = new QVBoxLayout(fraSiralama);
    sl->addWidget(OpPuan);
    sl->addWidget(OpDers);

    fraDegerlendirme = named(new QGroupBox(u"Geçmiş Sınav Değerlendirmesi"_s, this), u"fraDegerlendirme"_s);
    lblFilitreBaslamaNo =
        named(new QLabel(u"Değerlendirilecek Sınav Sayısı :"_s, fraDegerlendirme), u"lblFilitreBaslamaNo"_s);
    TxtSinavSayisi = named(new QLineEdit(fraDegerlendirme), u"TxtSinavSayisi"_s);
    // Three characters make 999 the largest number that can be typed. The text is handed to the
    // setting and to G::Hesapla as it stands, without conversion here.
    TxtSinavSayisi->setMaxLength(3);
    TxtSinavSayisi->setAlignment(Qt::AlignCenter);
    TxtSinavSayisi->setFixedWidth(50);
    WindowHelpers::etiketle(lblFilitreBaslamaNo, TxtSinavSayisi);
    WindowHelpers::TumunuSec(TxtSinavSayisi);
    cmdHesapla = WindowHelpers::Dugme(fraDegerlendirme, u"cmdHesapla"_s, u"&Hesapla"_s);
    auto *dl = new QVBoxLayout(fraDegerlendirme);
    auto *dsatir = new QHBoxLayout;
    dsatir->addWidget(lblFilitreBaslamaNo);
    dsatir->addWidget(TxtSinavSayisi);
    dl->addLayout(dsatir);
    dl->addWidget(cmdHesapla);

    fraTablo = named(new QGroupBox(u"Öğrencinin Geçmiş Sınavları Tablosu"_s, this), u"fraTablo"_s);
    SpPuan = named(new SpreadGrid(fraTablo), u"SpPuan"_s);
    const WindowHelpers::TikResimleri sinavTik = WindowHelpers::TikResimleriEkle(
        fraTablo, SpPuan, GecmisSinavlar::SutunYazdir, u"picSelectAll1"_s, u"picSelectNone1"_s,
        u"Tüm sınavları işaretle"_s, u"Hiçbir sınavı işaretleme"_s);
    picSelectAll1 = sinavTik.hepsi;
    picSelectNone1 = sinavTik.hicbiri;
    listeCercevesi(fraTablo, SpPuan, picSelectAll1, picSelectNone1);

    fraGrafik = named(new QGroupBox(u"Öğrencinin Geçmiş Sınavları Grafiği"_s, this), u"fraGrafik"_s);
    Chart1 = named(new QChartView(fraGrafik), u"Chart1"_s);
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setChart(new QChart);
    auto *gl = new QVBoxLayout(fraGrafik);
    gl->addWidget(Chart1);

    fraListeTipi = named(new QGroupBox(u"Liste Tipi"_s, this), u"fraListeTipi"_s);
    optTablo = named(new QRadioButton(u"Tablo"_s, fraListeTipi), u"optTablo"_s);
    optGrafik = named(new QRadioButton(u"Grafik"_s, fraListeTipi), u"optGrafik"_s);
    chkTabloGrafik = named(new QCheckBox(u"Grafik Çıksın."_s, fraListeTipi), u"chkTabloGrafik"_s);
    auto *ll = new QVBoxLayout(fraListeTipi);
    // The element type is spelled out because radio buttons and a check box have different pointer
    // types, from which no common one would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{optTablo, optGrafik, chkTabloGrafik})
        ll->addWidget(w);

    fraGrafikTipi = named(new QGroupBox(u"Grafik Tipi"_s, this), u"fraGrafikTipi"_s);
    optLine = named(new QRadioButton(u"Line Grafik"_s, fraGrafikTipi), u"optLine"_s);
    optBar = named(new QRadioButton(u"Bar Grafik"_s, fraGrafikTipi), u"optBar"_s);
    auto *tl = new QVBoxLayout(fraGrafikTipi);
    tl->addWidget(optLine);
    tl->addWidget(optBar);

    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Y&azdır"_s);
    CmdKonuAnalizListesi = WindowHelpers::Dugme(this, u"CmdKonuAnalizListesi"_s, u"&Konu Analiz Listesi"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çı&kış"_s);

    // Arrangement: the lists and options above, the table (or the chart) and the print
    // choices below.
    auto *secenekler = new QVBoxLayout;
    secenekler->addWidget(fraKarsilastir);
    secenekler->addWidget(fraSiralama);
    secenekler->addWidget(fraDegerlendirme);
    secenekler->addStretch();
    auto *ust = new QHBoxLayout;
    // The stretch factors 2, 5, 2, 3 and 2 add up to 14, so the student list is given about 5/14
    // of the width as far as the minimum sizes allow.
    ust->addWidget(fraSinifSecim, 2);
    ust->addWidget(fraOgrenci, 5);
    ust->addWidget(fraYillar, 2);
    ust->addWidget(fraTipler, 3);
    ust->addLayout(secenekler, 2);
    auto *yazdir = new QVBoxLayout;
    yazdir->addWidget(fraListeTipi);
    yazdir->addWidget(fraGrafikTipi);
    yazdir->addStretch();
    yazdir->addWidget(cmdYazdir);
    yazdir->addWidget(CmdKonuAnalizListesi);
    yazdir->addWidget(cmdCikis);
    auto *alt = new QHBoxLayout;
    alt->addWidget(fraTablo, 1);
    alt->addWidget(fraGrafik, 1);
    alt->addLayout(yazdir);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust, 5);
    ana->addLayout(alt, 6);

    // The defaults are set before the signals are connected. Otherwise checking OpPuan would
    // already run TipleriYukle here, and Yukle would read the same types a second time.
    OpTCKimlik->setChecked(true);
    OpPuan->setChecked(true);
    optTablo->setChecked(true);
    chkTabloGrafik->setChecked(true);
    optBar->setChecked(true);

    // Grids.
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 4);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 10);
    SpSinif->SetRowHeadersShow(false);

    SpOgrenci->SetMaxCols(OgrenciSutunTCKimlik);
    // The first element names std::pair, which fixes the element type and lets the remaining ones
    // be plain braces.
    for (const auto &[c, t] : {std::pair{OgrenciSutunID, u"Ogr ID"_s},
                               {OgrenciSutunNumara, u"No"_s},
                               {OgrenciSutunSinif, u"Sınıf"_s},
                               {OgrenciSutunAd, u"Ad"_s},
                               {OgrenciSutunSoyad, u"Soyad"_s},
                               {OgrenciSutunTCKimlik, u"T.C.Kimlik"_s}})
        SpOgrenci->SetText(0, c, t);
    SpOgrenci->SetGridLock(true);
    SpOgrenci->SetBackColor(-1, -1, AcikSari);
    // The ID and the T.C. number are hidden but not spare: cmdHesapla_Click reads both from the
    // active row to identify the student.
    SpOgrenci->SetColHidden(OgrenciSutunID, true);
    SpOgrenci->SetColHidden(OgrenciSutunTCKimlik, true);
    SpOgrenci->SetColWidth(OgrenciSutunNumara, 4.87);
    SpOgrenci->SetColWidth(OgrenciSutunSinif, 5.62);
    SpOgrenci->SetColWidth(OgrenciSutunAd, 11);
    SpOgrenci->SetColWidth(OgrenciSutunSoyad, 12);
    SpOgrenci->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    SpOgrenci->SetRowHeadersShow(false);

    SpYillar->SetMaxCols(YilSutunYil);
    SpYillar->SetText(0, YilSutunTik, u" "_s);
    SpYillar->SetText(0, YilSutunYil, u"Yıl"_s);
    // Row -1 addresses the whole column. The grid's rows are added later by YilListesiniYukle,
    // which writes just "1" or "0" and relies on the cells being check boxes already.
    SpYillar->SetCheckCell(-1, YilSutunTik);
    SpYillar->SetLock(-1, YilSutunYil, true);
    SpYillar->SetBackColor(-1, YilSutunYil, YilSarisi);
    SpYillar->SetColWidth(YilSutunTik, 2.87);
    SpYillar->SetColWidth(YilSutunYil, 12);
    SpYillar->SetRowHeadersShow(false);

    SpTip->SetMaxCols(TipSutunKod);
    for (const auto &[c, t] : {std::pair{TipSutunID, u"ID"_s},
                               {TipSutunAd, u"Puan Tipi"_s},
                               {TipSutunSec, u" "_s},
                               {TipSutunKod, u"Ders Kodu"_s}})
        SpTip->SetText(0, c, t);
    SpTip->SetCheckCell(-1, TipSutunSec);
    SpTip->SetLock(-1, TipSutunAd, true);
    SpTip->SetColHidden(TipSutunID, true);
    SpTip->SetColHidden(TipSutunKod, true);
    SpTip->SetColWidth(TipSutunAd, 17);
    SpTip->SetColWidth(TipSutunSec, 3.5);
    SpTip->SetRowHeadersShow(false);

    SpPuan->SetRowHeadersShow(false);
    // The headings are laid with an empty type list, so the table has its captions before the
    // first calculation.
    G::BaslikKur(*SpPuan->sheet(), G::Mod::Puan, {});
    // "Sınav Kodu" and the other captions read whole.
    ColumnFit::readable(SpPuan);

    // Events.
    connect(cmdHesapla, &QPushButton::clicked, this, &frmGecmisSinavlar::cmdHesapla_Click);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmGecmisSinavlar::cmdYazdir_Click);
    connect(CmdKonuAnalizListesi, &QPushButton::clicked, this,
            &frmGecmisSinavlar::CmdKonuAnalizListesi_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::close);
    // A switch between the two buttons toggles both of them, one off and one on. Acting only on
    // the one going on reloads the types once, and by then mod() already gives the new choice.
    connect(OpPuan, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            TabloyuBosalt();
            TipleriYukle();
        }
    });
    connect(OpDers, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            TabloyuBosalt();
            TipleriYukle();
        }
    });
    // Row 0 is the caption row and does not count. m_toplu is on while SinifListesiniYukle fills
    // the grid, so signals raised by that filling do not start a student load for each row.
    connect(SpSinif, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        if (col == 1 && row >= 1 && !m_toplu)
            OgrenciListesiniYukle();
    });
    // The table belongs to the row it was calculated for. cmdYazdir_Click takes the name and
    // number from the active row, so a table kept after a move would be printed under another
    // student.
    connect(SpOgrenci, &SpreadGrid::LeaveRow, this, [this](int, int) { TabloyuBosalt(); });
    connect(SpTip, &SpreadGrid::ButtonClicked, this, [this](int, int col, int) {
        if (col == 3)
            TabloyuBosalt();
    });
    connect(SpYillar, &SpreadGrid::ButtonClicked, this, [this](int, int col, int) {
        if (col == 1)
            TabloyuBosalt();
    });
    // Ticking every class, or none, lists the students of the classes ticked then.
    for (QToolButton *b : {picSelectAll, picSelectNone})
        connect(b, &QToolButton::clicked, this, &frmGecmisSinavlar::OgrenciListesiniYukle);
    // Switching between the table and the chart, or the chart's kind, shows the values again:
    // only while the exams they came from are as they were.
    connect(optTablo, &QRadioButton::toggled, this, [this] {
        // The result is not needed: if the exams have changed, the call has already emptied the
        // table and redrawn the chart, and the view has to switch in both cases.
        TabloGuncelMi();
        GorunumuUygula();
    });
    connect(optBar, &QRadioButton::toggled, this, [this] {
        // On false nothing is left to do, because TabloGuncelMi has redrawn the emptied chart
        // through GrafigiDoldur, which already uses the new kind.
        if (TabloGuncelMi())
            GrafikTipiniUygula();
    });
    m_calisma.followActiveExam(this);

    // The default of optTablo was set before its handler was connected, so the frames still need
    // their first showing and hiding.
    GorunumuUygula();
    Yukle();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpSinif, SpYillar, SpTip, SpPuan, SpOgrenci});
}

frmGecmisSinavlar::~frmGecmisSinavlar() = default;

QChart *frmGecmisSinavlar::grafik() const
{
    return Chart1->chart();
}

// Puan is the answer whenever OpDers is not checked, so the two modes need no third case.
G::Mod frmGecmisSinavlar::mod() const
{
    return OpDers->isChecked() ? G::Mod::Ders : G::Mod::Puan;
}

// TCKimlik is the fallback as well as the default choice: it is returned when neither of the other
// two buttons is checked.
G::Anahtar frmGecmisSinavlar::anahtar() const
{
    return opNumara->isChecked()    ? G::Anahtar::Numara
           : opAdSoyad->isChecked() ? G::Anahtar::AdSoyad
                                    : G::Anahtar::TCKimlik;
}

// Reads the list back from the grid, so it reflects the ticks at the moment of the call. Unticked
// rows are returned too, with false as the last field, and grid row r becomes list entry r - 1.
QList<G::Tip> frmGecmisSinavlar::tipler() const
{
    QList<G::Tip> tipler;
    for (int r = 1; r <= SpTip->MaxRows(); ++r)
        tipler.append({int(Val(SpTip->GetText(r, TipSutunID))), SpTip->GetText(r, TipSutunAd).trimmed(),
                       SpTip->GetText(r, TipSutunKod).trimmed(), SpTip->GetText(r, TipSutunSec) == u"1"});
    return tipler;
}

// Serves both the first opening and the reload after a change of the active exam. The student grid
// is emptied because the classes come back unticked, and the exam count returns to the stored
// setting, so a typed number that was not saved is replaced.
void frmGecmisSinavlar::Yukle()
{
    SpOgrenci->SetMaxRows(0);
    TxtSinavSayisi->setText(
        G::SinavSayisiMetni(KorvenModule::GenelDegerOku(G::GD_DEGERLENDIRILECEK_SINAV_SAYISI)));
    SinifListesiniYukle();
    YilListesiniYukle();
    TipleriYukle();
}

void frmGecmisSinavlar::SinifListesiniYukle()
{
    SpSinif->SetMaxRows(0);
    // The classes are written with "0", so the button that ticks them all is the one to offer.
    picSelectAll->show();
    picSelectNone->hide();
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // Set only after the early return above, which therefore leaves it off. It has to be cleared
    // again on the error path as well, or class clicks would stop loading students.
    m_toplu = true;
    QList<SinifListesi::Sinif> siniflar;
    if (SinifListesi::Oku(*db, siniflar))
        SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"0"_s);
    else
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmGecmisSinavlar.SinifListesiniYukle"_s);
    m_toplu = false;
}

void frmGecmisSinavlar::YilListesiniYukle()
{
    SpYillar->SetMaxRows(0);
    // The main database is opened on first need. If that fails, the year grid stays empty.
    if (!gAnaVeritabani && !KorvenModule::OpenSabitMDB())
        return;
    const QList<int> yillar = G::Yillar(*gAnaVeritabani);
    SpYillar->SetMaxRows(int(yillar.size()));
    for (int i = 0; i < yillar.size(); ++i) {
        const int r = i + 1;
        // The active year is ticked and its tick locked, so it cannot be left out. With the years
        // 2014 and 2015 and gYil 2015, row 2 is ticked, locked and yellow, while row 1 is
        // unticked, free and white.
        const bool aktif = yillar[i] == gYil;
        SpYillar->SetText(r, YilSutunTik, aktif ? u"1"_s : u"0"_s);
        // cmdHesapla_Click turns this text back into a number with G::YilOku, so YilMetni and
        // YilOku have to stay each other's reverse.
        SpYillar->SetText(r, YilSutunYil, G::YilMetni(yillar[i]));
        SpYillar->SetLock(r, YilSutunTik, aktif);
        SpYillar->SetBackColor(r, YilSutunTik, aktif ? YilSarisi : QColor(Qt::white));
    }
}

void frmGecmisSinavlar::TipleriYukle()
{
    SpTip->SetMaxRows(0);
    // Here the buttons start the other way round from the class list, because the types are loaded
    // ticked.
    picSelectAll2->hide();
    picSelectNone2->show();
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // The same four columns hold score types or subjects, depending on the mode, and both arrive
    // as G::Tip. A reload ticks them all, so earlier ticks do not survive a change of mode.
    const QList<G::Tip> tipler =
        mod() == G::Mod::Puan ? G::PuanTipleri(*db, gSinavTuru) : G::Dersler(*db, gSinavTuru);
    SpTip->SetMaxRows(int(tipler.size()));
    for (int i = 0; i < tipler.size(); ++i) {
        SpTip->SetText(i + 1, TipSutunID, tipler[i].id);
        SpTip->SetText(i + 1, TipSutunAd, tipler[i].ad);
        SpTip->SetText(i + 1, TipSutunSec, u"1"_s);
        SpTip->SetText(i + 1, TipSutunKod, tipler[i].kod);
    }
}

// Rebuilds the whole list from the classes ticked at the moment, rather than adding or removing
// one class. With no class ticked, or with an exam file that does not open, the grid stays empty.
void frmGecmisSinavlar::OgrenciListesiniYukle()
{
    SpOgrenci->SetMaxRows(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    for (const SinifListesi::Sinif &sinif : SinifListesi::Secili(*SpSinif->sheet())) {
        for (const G::OgrenciSatiri &o : G::SinifOgrencileri(*db, sinif.sinif, sinif.sube)) {
            // Students are appended class after class: if the first ticked class has 3 students,
            // the next class starts at row 4.
            const int r = SpOgrenci->MaxRows() + 1;
            SpOgrenci->SetMaxRows(r);
            SpOgrenci->SetText(r, OgrenciSutunID, o.ogrenciID);
            SpOgrenci->SetText(r, OgrenciSutunNumara, o.numara);
            SpOgrenci->SetText(r, OgrenciSutunSinif, sinif.etiket());
            SpOgrenci->SetText(r, OgrenciSutunAd, o.ad);
            SpOgrenci->SetText(r, OgrenciSutunSoyad, o.soyad);
            SpOgrenci->SetText(r, OgrenciSutunTCKimlik, o.tcKimlik);
        }
    }
    // Making row 1 active gives cmdHesapla_Click a student even if the user has not clicked one.
    // The number column is used because the ID column before it is hidden.
    if (SpOgrenci->MaxRows() >= 1)
        SpOgrenci->SetActiveCell(1, OgrenciSutunNumara);
}

// Zero rows is the sign for "no table" that TabloGuncelMi and cmdYazdir_Click test. m_tipIdleri,
// m_okuma and the drawn chart are not touched, so a caller that wants the chart emptied as well
// calls GrafigiDoldur afterwards.
void frmGecmisSinavlar::TabloyuBosalt()
{
    SpPuan->SetMaxRows(0);
}

// Goes from the choices to the finished table: stores the exam count, empties the old table, fills
// girdi, calculates under the run guard, then redraws the chart and reports what was left out.
void frmGecmisSinavlar::cmdHesapla_Click()
{
    if (m_calisma.running())
        return;
    // Remembered only for a user who may change settings; the table is filled either way.
    if (YazmaYetkisi::Oku(this)) {
        // A file the opener could not open was named by it.
        const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        if (db
            && !KorvenModule::GenelDegerYaz(G::GD_DEGERLENDIRILECEK_SINAV_SAYISI, TxtSinavSayisi->text(),
                                            db.get(), G::SinavSayisiAlanAd))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmGecmisSinavlar.cmdHesapla_Click"_s);
    }
    TabloyuBosalt();
    if (!gAnaVeritabani && !KorvenModule::OpenSabitMDB())
        return;
    G::Girdi girdi;
    girdi.mod = mod();
    girdi.anahtar = anahtar();
    girdi.tipler = tipler();
    const int satir = SpOgrenci->ActiveRow();
    // An empty student grid has no valid active row. The student fields of girdi then keep their
    // initial values, and the calculation is still started.
    if (satir >= 1 && satir <= SpOgrenci->MaxRows()) {
        girdi.ogrenci = G::Ogrenci{int(Val(SpOgrenci->GetText(satir, OgrenciSutunNumara))),
                                   SpOgrenci->GetText(satir, OgrenciSutunAd),
                                   SpOgrenci->GetText(satir, OgrenciSutunSoyad),
                                   SpOgrenci->GetText(satir, OgrenciSutunTCKimlik)};
        girdi.ogrenciID = int(Val(SpOgrenci->GetText(satir, OgrenciSutunID)));
    }
    // The year's locked tick is read like the others, so the active year goes in without a special
    // case when the list holds it.
    for (int r = 1; r <= SpYillar->MaxRows(); ++r)
        if (SpYillar->GetText(r, YilSutunTik) == u"1")
            girdi.yillar.append(G::YilOku(SpYillar->GetText(r, YilSutunYil)));
    girdi.sinavSayisi = TxtSinavSayisi->text();
    girdi.aktif = {gYil, gSinavID, QString::number(gSinavKod), gSinavAd, gSinavTarih};
    girdi.sinavTuru = gSinavTuru;
    // Taking the guard switches the controls off through calismaDurumu. If it cannot be taken, the
    // press ends here with the table already emptied.
    RunGuard::Scope calisma(m_calisma);
    if (!calisma)
        return;
    G::Eksikler eksikler;
    bool durmadi = false;
    {
        // Each exam is read by its state (after a commit, a whole school's results): the check's
        // step of a run from the press, its window standing before the first row, the window's
        // controls off and the rest of the program waiting (RunGate), a screen reader answered.
        const RunPacing::RunCalls cagrilar;
        // Declared last, so it is destroyed before cagrilar. The block closes both before
        // calisma.end() and the message box that may follow.
        IslemIlerlemesi ilerleme;
        durmadi = DenetimAdimindaOku(
            ilerleme, [&] { m_tipIdleri = G::Hesapla(*gAnaVeritabani, *SpPuan->sheet(), girdi, &eksikler); });
    }
    // The run has to end before the new rows are used. An exam change held back during the run is
    // carried out at this point through TabloyuBosalt and Yukle, so the rows just computed are
    // gone.
    if (calisma.end())
        return; // the exam changed meanwhile: the window was loaded for the new one
    if (!durmadi) {
        // A stop leaves no table: what the stopped reading gave stands for nothing.
        TabloyuBosalt();
        // The ids may have been assigned by the reading that was stopped. Clearing them with the
        // rows makes GrafigiDoldur start from nothing.
        m_tipIdleri.clear();
        GrafigiDoldur();
        return;
    }
    // Stored for a finished run only, since later checks and the report viewer compare the exams
    // with this state.
    m_okuma = eksikler.okuma;
    picSelectAll1->hide();
    picSelectNone1->show();
    GrafigiDoldur();
    // Left out because the key tells the student from nobody there, or because an exam's results
    // are not current: the user is told, not left with a shorter table.
    if (const QString eksik = G::EksiklerMetni(eksikler, girdi.anahtar); !eksik.isEmpty())
        MsgBox(eksik, vb::Information, u"Açıklama"_s);
}

// Disabling a group box disables what it contains, so the frames are enough. fraGrafik is not in
// the list because the chart offers no choice that could disturb a run.
void frmGecmisSinavlar::calismaDurumu(bool calisiyor)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             fraSinifSecim, fraOgrenci, fraYillar, fraTipler, fraKarsilastir, fraSiralama, fraDegerlendirme,
             fraTablo, fraListeTipi, fraGrafikTipi, cmdYazdir, CmdKonuAnalizListesi, cmdCikis})
        w->setEnabled(!calisiyor);
}

void frmGecmisSinavlar::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

// Escape reaches a QDialog through reject() without a close event, so the guard has to be asked
// here as well as in closeEvent.
void frmGecmisSinavlar::reject()
{
    if (m_calisma.mayClose())
        QDialog::reject();
}

bool frmGecmisSinavlar::TabloGuncelMi()
{
    // An empty table has nothing that could be out of date, so it counts as current and the exams
    // are not checked at all.
    if (SpPuan->MaxRows() == 0 || DigerSinavlarDegismedi(m_okuma))
        return true;
    TabloyuBosalt();
    GrafigiDoldur();
    return false;
}

// Collects the chart's values from the table once and keeps them in m_grafik, so that
// GrafikTipiniUygula can redraw them as bars or lines without reading the table again.
void frmGecmisSinavlar::GrafigiDoldur()
{
    m_grafik = G::EkranGrafigiHazirla(*SpPuan->sheet(), mod(), tipler(), m_tipIdleri);
    GrafikTipiniUygula();
}

void frmGecmisSinavlar::GrafikTipiniUygula()
{
    // QChartView takes ownership of the new chart and gives the old one back to the caller. The
    // old one is deleted after the exchange: earlier, the view would hold a dead pointer; not at
    // all, each redraw would leak a chart.
    QChart *eski = Chart1->chart();
    Chart1->setChart(GecmisSinavGrafikleri::EkranGrafigi(m_grafik, optBar->isChecked()));
    delete eski;
}

// The chart kind matters only to the chart, and chkTabloGrafik only to the table report, so each
// option is visible just with the view it belongs to.
void frmGecmisSinavlar::GorunumuUygula()
{
    const bool tablo = optTablo->isChecked();
    fraTablo->setVisible(tablo);
    fraGrafik->setVisible(!tablo);
    fraGrafikTipi->setVisible(!tablo);
    chkTabloGrafik->setVisible(tablo);
}

void frmGecmisSinavlar::cmdYazdir_Click()
{
    const SpreadModel &tablo = *SpPuan->sheet();
    // The row count is tested first, so with an empty table the exams are not checked and no
    // message appears.
    if (tablo.MaxRows() == 0 || !TabloGuncelMi())
        return;
    // The pictures are made before the ticked rows are looked at, so grafikResimleri() is renewed
    // even by a press that ends with the message below.
    m_resimler = GecmisSinavGrafikleri::Resimler(G::GrafikResimleri(tablo, mod(), tipler(), m_tipIdleri));
    const QList<int> satirlar = G::SeciliSatirlar(tablo);
    if (satirlar.isEmpty()) {
        MsgBox(u"Seçili sınav bulunamadı. Sınav seçimi yaptıktan sonra tekrar deneyiniz."_s, vb::Information,
               u"Açıklama"_s);
        return;
    }
    GecmisSinavRaporu::Girdi girdi;
    girdi.mod = mod();
    girdi.tipler = tipler();
    girdi.tipIdleri = m_tipIdleri;
    const int satir = SpOgrenci->ActiveRow();
    if (satir >= 1 && satir <= SpOgrenci->MaxRows()) {
        // The number stays text here because it is only printed, whereas cmdHesapla_Click converts
        // it to an integer for matching.
        girdi.numara = SpOgrenci->GetText(satir, OgrenciSutunNumara);
        girdi.sinif = SpOgrenci->GetText(satir, OgrenciSutunSinif);
        girdi.ad = SpOgrenci->GetText(satir, OgrenciSutunAd);
        girdi.soyad = SpOgrenci->GetText(satir, OgrenciSutunSoyad);
    }
    if (optTablo->isChecked()) {
        // The table report is given the ticked rows to print, plus the pictures and a flag saying
        // whether they are wanted. m_okuma goes to the viewer with it, as it does for the chart
        // report.
        ReportViewer::show(std::make_unique<arDikeyGecmisSinav>(
                               arDikeyGecmisSinav::Secenekler{girdi, chkTabloGrafik->isChecked(), m_resimler},
                               tablo, satirlar, std::make_unique<IslemIlerlemesi>()),
                           this, m_okuma);
    } else {
        // The chart's values are collected afresh from the table, so the printed chart follows the
        // ticks as they are now and not as they were at the last drawing.
        const G::EkranGrafigi veri = G::EkranGrafigiHazirla(tablo, mod(), girdi.tipler, m_tipIdleri);
        ReportViewer::show(std::make_unique<arGecmisSinavlarGrafik>(
                               girdi, GecmisSinavGrafikleri::RaporResmi(veri, optBar->isChecked())),
                           this, m_okuma);
    }
}

void frmGecmisSinavlar::CmdKonuAnalizListesi_Click()
{
    // Owner and key are copied before close(), and no member is used after it, so the rest works
    // even if closing destroys this window. The topic window gets the owner as parent for the same
    // reason.
    QWidget *owner = parentWidget();
    const G::Anahtar kimlik = anahtar();
    close();
    auto *konu = new FrmGecmisSivanlarKonuAnalizListesi(owner, kimlik);
    showModal(konu);
    // The parent would delete the window only at its own end, so it is freed here as soon as
    // showModal returns.
    delete konu;
}
