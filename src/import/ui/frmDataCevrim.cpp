/*
 * Imports optical reader files in a three-step wizard: choosing the files, setting where each
 * field stands in a line, and the run with its counters. Going from the first step to the second
 * stores both file lists, fills the field grids from the exam database and cuts a sample line by
 * the layout. From then on the grids hold the working layout: the sample display, the checks and
 * the run read it back from the cells, with what the user has typed. The run copies the exam's
 * settings into one request before it starts and reports through a small progress class that also
 * carries the stop flag. A change of the active exam during a run is only noted, and is looked at
 * when the run has ended.
 */
#include "import/ui/frmDataCevrim.h"

#include "core/RunPacing.h"
#include "core/ui/WindowHelpers.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/SonucDurumu.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/RunGate.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SpreadGrid.h"
#include "definition/SinavAyarlari.h"
#include "import/AcikUcluAktarim.h"
#include "import/DatDosyasi.h"
#include "import/KursOgrenciVerisi.h"
#include "scoring/PuanHesabiModule.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/YazmaYetkisi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <cmath>
#include <QFontMetrics>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The lowest byte is red and the highest is blue, so kSari is 190 * 65536 + 255 * 256 + 255 =
// 12517375. A value written in the 0xRRGGBB order of the web would come out with red and blue
// swapped.
constexpr int kSari = 190 * 65536 + 255 * 256 + 255;     // RGB(255,255,190)
constexpr int kBeyaz = 16777215;                         // RGB(255,255,255)
constexpr int kKoyuSari = 165 * 65536 + 230 * 256 + 230; // RGB(230,230,165)
constexpr int kGri = 240 * 65536 + 240 * 256 + 240;      // RGB(240,240,240)

// Columns of the field grids (reader fields and open-ended regions).
enum ParametreSutunu {
    // Columns count from 1 and row 0 holds the headings. Both field grids use the same numbers, so
    // moving a column here moves it in both.
    kAktif = 1,
    kAlanAdi = 2,
    kBaslama = 3,
    kBitis = 4,
    kUzunluk = 5,
    kMaxUzunluk = 6,
    kOrnek = 7,
    kFormId = 8,
    kAlanId = 9,
    kDersId = 10,
    // Must equal the last column number. The constructor reads its heading list with at(c - 1) up
    // to this count, so a new column needs a heading there as well, or the index runs past the end
    // of the list.
    kParametreSutunSayisi = 10
};

using WindowHelpers::named;

// The progress of a run on the wizard's own labels and bar; the window system gets its turn
// every few milliseconds, so the counters repaint and "Durdur" is heard.
class SihirbazGostergesi : public DataAktarimi::Gosterge
{
public:
    // The stop flag is kept as a reference, not copied: a click on "Durdur" handled during
    // wholeTurn() changes the window's flag, and the next stopRequested() sees it. The flag and
    // the three widgets must therefore outlive this object.
    SihirbazGostergesi(QLabel *dosya, QLabel *ogrenci, QProgressBar *bar, const bool &durdur)
        : m_dosya(dosya)
        , m_ogrenci(ogrenci)
        , m_bar(bar)
        , m_durdur(durdur)
    {}
    // While the files are read and checked the bar shows how far the reading has come.
    void okunuyor(qint64 satir, int binde) override
    {
        // A maximum of 1000 is the sign that the bar is already in its reading phase, so range and
        // format are set at the first call only. begin() later replaces both for the writing
        // phase.
        if (m_bar->maximum() != 1000) {
            m_bar->setRange(0, 1000);
            m_bar->setFormat(u"Dosyalar okunuyor ve denetleniyor: %p%"_s);
        }
        // The progress comes in thousandths, so 250 shows as 25%. A call the pacing turns down
        // returns before the labels are touched and before the window system gets its turn, which
        // keeps frequent calls cheap.
        if (!m_tempo.gosterilsin(binde, 1000))
            return;
        m_bar->setValue(binde);
        m_ogrenci->setText(u"0 / "_s + QString::number(satir));
        RunPacing::wholeTurn();
    }
    void begin(const QString &, const QString &, int total) override
    {
        m_toplam = total;
        m_bar->setFormat(u"%p%"_s);
        // The upper end is at least 1, because a QProgressBar with the range 0 to 0 shows a moving
        // busy bar instead of an empty one.
        m_bar->setRange(0, std::max(total, 1));
        m_bar->setValue(0);
    }
    void aktarilan(int ogrenci, int kagit) override
    {
        // The counts are only remembered here; they reach the label with the next setDone() that
        // the pacing lets through.
        m_aktarilan = ogrenci;
        m_kagit = kagit;
    }
    // The page's bar and counts keep the pace of the progress window: the bar runs over the lines,
    // the count says the students written against the sheets to write.
    void setDone(int done) override
    {
        if (!m_tempo.gosterilsin(done, m_toplam))
            return;
        // QProgressBar ignores a value outside its range, so a count above the total would leave
        // the bar where it was. Capped, it stands at the full end.
        m_bar->setValue(std::min(done, m_bar->maximum()));
        m_ogrenci->setText(QString::number(m_aktarilan) + u" / "_s + QString::number(m_kagit));
        RunPacing::wholeTurn();
    }
    bool stopRequested() const override { return m_durdur; }
    void end() override {}
    void dosya(int bitti, int toplam) override
    {
        // The file count is shown at each call without pacing, and the turn given to the window
        // system makes it visible before the next file begins.
        m_dosya->setText(QString::number(bitti) + u" / "_s + QString::number(toplam));
        RunPacing::wholeTurn();
    }

private:
    QLabel *m_dosya;
    QLabel *m_ogrenci;
    QProgressBar *m_bar;
    const bool &m_durdur;
    int m_toplam = 0;
    int m_aktarilan = 0;
    int m_kagit = 0;
    IlerlemeTemposu m_tempo;
};

} // namespace

// Builds the widgets of all three steps once, then the fixed columns of the grids, then the
// connections, and calls Form_Load() last. yenidenYukle() calls Form_Load() again for another
// exam, so what must happen only once belongs here and what depends on the exam does not.
frmDataCevrim::frmDataCevrim(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"frmDataCevrim"_s);
    setWindowTitle(u"Optik Dosya Çevrimi"_s);
    resize(980, 640);
    auto *ana = new QVBoxLayout(this);

    // Step 1.
    fraDatSecimEkran = named(new QFrame(this), u"fraDatSecimEkran"_s);
    auto *l1 = new QVBoxLayout(fraDatSecimEkran);
    fraDatlar = named(new QFrame(fraDatSecimEkran), u"fraDatlar"_s);
    fraDatlar->setFrameShape(QFrame::StyledPanel);
    auto *ld = new QVBoxLayout(fraDatlar);
    // Each list has its pair: a reader hears each picture with the list it works on.
    auto secimDugmesi = [this](const QString &name, const QString &liste, const QString &tip,
                               const QString &text) {
        auto *b = named(new QToolButton(this), name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(liste + u": "_s + tip);
        return b;
    };
    // The four tick buttons start as children of the window. Adding their rows to the layout of
    // fraDatlar makes them its children, so they are shown and hidden together with step 1.
    picSelectAll = secimDugmesi(u"picSelectAll"_s, u"Optik Dosyalar"_s, u"Tümünü Seç"_s, u"☑"_s);
    picSelectNone = secimDugmesi(u"picSelectNone"_s, u"Optik Dosyalar"_s, u"Hiçbirini Seçme"_s, u"☐"_s);
    Picture1 = secimDugmesi(u"Picture1"_s, u"Açık Uçlu Sorular"_s, u"Tümünü Seç"_s, u"☑"_s);
    Picture2 = secimDugmesi(u"Picture2"_s, u"Açık Uçlu Sorular"_s, u"Hiçbirini Seçme"_s, u"☐"_s);
    auto *ust1 = new QHBoxLayout;
    ust1->addStretch();
    ust1->addWidget(picSelectAll);
    ust1->addWidget(picSelectNone);
    ld->addLayout(ust1);
    sprDatlar = named(new SpreadGrid(fraDatlar), u"sprDatlar"_s);
    sprDatlar->setAccessibleName(u"Optik Dosyalar"_s);
    ld->addWidget(sprDatlar, 3);
    Label5 = named(new QLabel(u"Açık Uçlu Sorular"_s, fraDatlar), u"Label5"_s);
    auto *ust2 = new QHBoxLayout;
    ust2->addWidget(Label5);
    ust2->addStretch();
    ust2->addWidget(Picture1);
    ust2->addWidget(Picture2);
    ld->addLayout(ust2);
    vaSpread1 = named(new SpreadGrid(fraDatlar), u"vaSpread1"_s);
    vaSpread1->setAccessibleName(Label5->text());
    ld->addWidget(vaSpread1, 2);
    l1->addWidget(fraDatlar);
    auto *d1 = new QHBoxLayout;
    cmdDatDosyalariKaydet = named(new QPushButton(u"Kaydet"_s, fraDatSecimEkran), u"cmdDatDosyalariKaydet"_s);
    cmdParametreler = named(new QPushButton(u"Parametreler >>"_s, fraDatSecimEkran), u"cmdParametreler"_s);
    cmdStep1Cikis = named(new QPushButton(u"Çıkış"_s, fraDatSecimEkran), u"cmdStep1Cikis"_s);
    d1->addWidget(cmdDatDosyalariKaydet);
    d1->addStretch();
    d1->addWidget(cmdParametreler);
    d1->addWidget(cmdStep1Cikis);
    l1->addLayout(d1);
    ana->addWidget(fraDatSecimEkran);

    // Step 2.
    fraParametreAyarEkran = named(new QFrame(this), u"fraParametreAyarEkran"_s);
    auto *l2 = new QVBoxLayout(fraParametreAyarEkran);
    fraParametreler = named(new QFrame(fraParametreAyarEkran), u"fraParametreler"_s);
    fraParametreler->setFrameShape(QFrame::StyledPanel);
    auto *lp = new QVBoxLayout(fraParametreler);
    sprParametreler = named(new SpreadGrid(fraParametreler), u"sprParametreler"_s);
    sprParametreler->setAccessibleName(u"Optik Form Alanları"_s);
    lp->addWidget(sprParametreler, 3);
    vaSpread2 = named(new SpreadGrid(fraParametreler), u"vaSpread2"_s);
    vaSpread2->setAccessibleName(u"Açık Uçlu Soru Formu Alanları"_s);
    lp->addWidget(vaSpread2, 2);
    sprDataSatir = named(new SpreadGrid(fraParametreler), u"sprDataSatir"_s);
    sprDataSatir->setAccessibleName(u"Optik Dosyanın İlk Satırı"_s);
    sprDataSatir->setFixedHeight(70);
    lp->addWidget(sprDataSatir);
    l2->addWidget(fraParametreler);
    ChkSil = named(
        new QCheckBox(u"Aktarım Başlamadan Önce Tüm Öğrenci Bilgileri Silinsin."_s, fraParametreAyarEkran),
        u"ChkSil"_s);
    l2->addWidget(ChkSil);
    auto *d2 = new QHBoxLayout;
    cmdDatDosyalari =
        named(new QPushButton(u"<< DAT Dosyaları"_s, fraParametreAyarEkran), u"cmdDatDosyalari"_s);
    cmdAktarimBaslat =
        named(new QPushButton(u"Aktarımı Başlat >>"_s, fraParametreAyarEkran), u"cmdAktarimBaslat"_s);
    cmdStep2Cikis = named(new QPushButton(u"Çıkış"_s, fraParametreAyarEkran), u"cmdStep2Cikis"_s);
    d2->addWidget(cmdDatDosyalari);
    d2->addStretch();
    d2->addWidget(cmdAktarimBaslat);
    d2->addWidget(cmdStep2Cikis);
    l2->addLayout(d2);
    ana->addWidget(fraParametreAyarEkran);

    // Step 3.
    fraDataCevrimEkran = named(new QFrame(this), u"fraDataCevrimEkran"_s);
    auto *l3 = new QVBoxLayout(fraDataCevrimEkran);
    Frame2 = named(new QFrame(fraDataCevrimEkran), u"Frame2"_s);
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto *lf = new QVBoxLayout(Frame2);
    lblAktarimBaslik = named(new QLabel(u"Optik Dosya Aktarımı"_s, Frame2), u"lblAktarimBaslik"_s);
    QFont f = lblAktarimBaslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblAktarimBaslik->setFont(f);
    Label4 = named(new QLabel(u"Optik Dosya Aktarımı"_s, Frame2), u"Label4"_s);
    Label1 =
        named(new QLabel(u"Bu ekranda seçmiş olduğunuz optik dosyalar, vermiş olduğunuz parametrelere göre "
                         u"veritabanına aktarılacaktır. Bu işlem birkaç dakika sürebilir. Lütfen tüm "
                         u"bilgilerin aktarılmasını bekleyiniz."_s,
                         Frame2),
              u"Label1"_s);
    Label1->setWordWrap(true);
    Label3 = named(new QLabel(u"Aktarılan Optik Dosya Sayısı"_s, Frame2), u"Label3"_s);
    // The counters hold a placeholder until cmdAktarimBaslat_Click() sets them to zero before the
    // run.
    lblAktarilanDatDosyaSayisi = named(new QLabel(u"100 / 100"_s, Frame2), u"lblAktarilanDatDosyaSayisi"_s);
    Label2 = named(new QLabel(u"Aktarılan Öğrenci Sayısı"_s, Frame2), u"Label2"_s);
    lblAktarilanOgrenciSayisi = named(new QLabel(u"100 / 100"_s, Frame2), u"lblAktarilanOgrenciSayisi"_s);
    lblIslemYuzdesi = named(new QLabel(u"İşlem Yüzdesi"_s, Frame2), u"lblIslemYuzdesi"_s);
    ProgressBar1 = named(new QProgressBar(Frame2), u"ProgressBar1"_s);
    lf->addWidget(lblAktarimBaslik);
    lf->addWidget(Label4);
    lf->addWidget(Label1);
    auto *sayac1 = new QHBoxLayout;
    sayac1->addWidget(Label3);
    sayac1->addWidget(lblAktarilanDatDosyaSayisi);
    sayac1->addStretch();
    lf->addLayout(sayac1);
    auto *sayac2 = new QHBoxLayout;
    sayac2->addWidget(Label2);
    sayac2->addWidget(lblAktarilanOgrenciSayisi);
    sayac2->addStretch();
    lf->addLayout(sayac2);
    lf->addWidget(lblIslemYuzdesi);
    lf->addWidget(ProgressBar1);
    lf->addStretch();
    l3->addWidget(Frame2);
    auto *d3 = new QHBoxLayout;
    cmdDurdur = named(new QPushButton(u"Durdur"_s, fraDataCevrimEkran), u"cmdDurdur"_s);
    RunGate::markStop(cmdDurdur);
    cmdStep3Cikis = named(new QPushButton(u"Çıkış"_s, fraDataCevrimEkran), u"cmdStep3Cikis"_s);
    d3->addStretch();
    d3->addWidget(cmdDurdur);
    d3->addWidget(cmdStep3Cikis);
    l3->addLayout(d3);
    ana->addWidget(fraDataCevrimEkran);

    dosyaGridiHazirla(sprDatlar, false);
    dosyaGridiHazirla(vaSpread1, true);

    sprParametreler->SetMaxRows(0);
    sprParametreler->SetMaxCols(kParametreSutunSayisi);
    const QStringList basliklar{u" "_s,
                                u"Alan Adı"_s,
                                u"Başlama"_s,
                                u"Bitiş"_s,
                                u"Uzunluk"_s,
                                u"Max. Uzunluk"_s,
                                u"İlk Satırdaki Okunan Örnek Bilgi"_s,
                                u"Form Id"_s,
                                u"Alan Id"_s,
                                u"Ders Id"_s};
    for (int c = 1; c <= kParametreSutunSayisi; ++c)
        sprParametreler->SetText(0, c, basliklar.at(c - 1));
    // Row -1 means the column as a whole. The grid has no rows yet, so the cell types have to be
    // set this way for the rows that ParametreleriYukle() adds later. The number cells take whole
    // numbers from 0 to 9999.
    sprParametreler->SetCheckCell(-1, kAktif);
    sprParametreler->SetNumberCell(-1, kBaslama, 0, 9999, 0);
    sprParametreler->SetNumberCell(-1, kBitis, 0, 9999, 0);
    // The three id columns are hidden but needed: they carry the ids with their row, and
    // parametreler() reads them back from the cells.
    for (int c : {kFormId, kAlanId, kDersId})
        sprParametreler->SetColHidden(c, true);
    sprParametreler->SetColWidth(kAktif, 3);
    sprParametreler->SetColWidth(kAlanAdi, 22);
    sprParametreler->SetColWidth(kOrnek, 40);
    // A sample value is one line of the reader, blanks and all: never wrapped at a blank.
    sprParametreler->setWordWrap(false);

    vaSpread2->SetMaxRows(0);
    vaSpread2->SetMaxCols(kParametreSutunSayisi);
    for (int c = 1; c <= kParametreSutunSayisi; ++c)
        vaSpread2->SetText(0, c, basliklar.at(c - 1));
    vaSpread2->SetCheckCell(-1, kAktif);
    vaSpread2->SetNumberCell(-1, kBaslama, 0, 9999, 0);
    vaSpread2->SetNumberCell(-1, kBitis, 0, 9999, 0);
    for (int c : {kFormId, kAlanId, kDersId})
        vaSpread2->SetColHidden(c, true);
    vaSpread2->SetColWidth(kAktif, 3);
    vaSpread2->SetColWidth(kAlanAdi, 22);
    vaSpread2->SetColWidth(kOrnek, 40);
    vaSpread2->setWordWrap(false);

    // Row 1 shows the position numbers and row 2 the characters found there, with one column for
    // each position of the line. The columns are made later, when the layout is known.
    sprDataSatir->SetMaxRows(2);
    sprDataSatir->SetMaxCols(0);
    sprDataSatir->SetColHeadersShow(false);
    sprDataSatir->SetRowHeadersShow(false);
    sprDataSatir->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);

    connect(cmdParametreler, &QPushButton::clicked, this, &frmDataCevrim::cmdParametreler_Click);
    connect(cmdDatDosyalari, &QPushButton::clicked, this, &frmDataCevrim::cmdDatDosyalari_Click);
    connect(cmdAktarimBaslat, &QPushButton::clicked, this, &frmDataCevrim::cmdAktarimBaslat_Click);
    connect(cmdDatDosyalariKaydet, &QPushButton::clicked, this, &frmDataCevrim::cmdDatDosyalariKaydet_Click);
    connect(cmdDurdur, &QPushButton::clicked, this, &frmDataCevrim::cmdDurdur_Click);
    // The exit buttons of all three steps go through close(), so closeEvent() can still refuse
    // while a run is going on or changes are unsaved.
    for (QPushButton *b : {cmdStep1Cikis, cmdStep2Cikis, cmdStep3Cikis})
        connect(b, &QPushButton::clicked, this, &QWidget::close);
    // clicked comes from the user's own click and not from setChecked(), so setting the box in
    // code brings up no message.
    connect(ChkSil, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            MsgBox(u"'Aktarım Başlamadan Önce Tüm Öğrenci Bilgileri Silinsin.' İşaretini Seçtiniz.\n"
                   u"Aktarımı Başlatırsanız Önce Var Olan Öğrenci Bilgileri Silinecek."_s,
                   vb::Information, u"Açıklama"_s);
    });
    connect(picSelectAll, &QToolButton::clicked, this,
            [this] { tumunuIsaretle(sprDatlar, true, picSelectNone, picSelectAll); });
    connect(picSelectNone, &QToolButton::clicked, this,
            [this] { tumunuIsaretle(sprDatlar, false, picSelectAll, picSelectNone); });
    connect(Picture1, &QToolButton::clicked, this,
            [this] { tumunuIsaretle(vaSpread1, true, Picture2, Picture1); });
    connect(Picture2, &QToolButton::clicked, this,
            [this] { tumunuIsaretle(vaSpread1, false, Picture1, Picture2); });
    for (SpreadGrid *g : {sprDatlar, vaSpread1}) {
        connect(g, &SpreadGrid::ButtonClicked, this, [this, g](int row, int col, int) {
            if (col == cSec && row >= 1)
                dosyaSec(g, row);
        });
        connect(g, &SpreadGrid::KeyDown, this,
                [this, g](int key, Qt::KeyboardModifiers, bool *) { gridTusu(g, key); });
    }
    connect(sprParametreler, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        if (col != kAktif || row < 1)
            return;
        // A field that is not ticked has its start and end locked and painted in the yellow of the
        // read-only cells; ticking it opens both again in white. The cells keep their numbers
        // either way.
        const bool aktif = sprParametreler->IsChecked(row, kAktif);
        for (int c : {kBaslama, kBitis}) {
            sprParametreler->SetLock(row, c, !aktif);
            sprParametreler->SetBackColor(row, c, aktif ? kBeyaz : kSari);
        }
    });
    connect(sprParametreler, &SpreadGrid::Change, this, &frmDataCevrim::parametreDegisti);
    connect(sprParametreler, &SpreadGrid::LeaveCell, this, [this](int, int, int newRow, int newCol, bool *) {
        if (newRow < 1 || newCol < 1)
            return;
        // Moving to another field brings its start into view in the sample line. Grid columns
        // count from 1 and model columns from 0, so a start of 12 activates column 12 and scrolls
        // to model index 11. A start outside the shown line moves nothing.
        const int bas = OptikDuzen::BasSayi(sprParametreler->GetText(newRow, kBaslama));
        if (bas >= 1 && bas <= sprDataSatir->MaxCols()) {
            sprDataSatir->SetActiveCell(1, bas);
            sprDataSatir->scrollTo(sprDataSatir->model()->index(0, bas - 1));
        }
    });
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &frmDataCevrim::sinavDegisti);

    // A reader finds every button of a step (the tick pictures, "Kaydet", "Parametreler >>",
    // "Aktarımı Başlat >>", "Çıkış") before the cells of its grids, the list of files last.
    OkumaSirasi::sonaAl({sprParametreler, vaSpread2, sprDataSatir, vaSpread1, sprDatlar});
    Form_Load();
}

frmDataCevrim::~frmDataCevrim() = default;

void frmDataCevrim::cmdDatDosyalariKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (m_sinav.kayitReddi())
        return;
    // The second list is stored only when the first was. After a failure of either the method
    // returns at once, so the steps that treat the lists as saved do not run and "Kaydet" is not
    // switched off.
    if (!DatDosyalariKaydet() || !AUDosyalariKaydet())
        return;
    dosyalarKaydedildi();
    BosSatirlariSil();
    KaydetAktifYap(false);
}

void frmDataCevrim::cmdParametreler_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (m_sinav.kayitReddi())
        return;
    if (DatSecimiHatali())
        return;
    // Both lists are stored before the step changes; when either fails the user stays on step 1.
    // The calls after it depend on their order: OrnekSatiriGoster() reads the rows that
    // ParametreleriYukle() has just made, and ornekAUDAT() those of ParametreleriYukleAU().
    if (!DatDosyalariKaydet() || !AUDosyalariKaydet())
        return;
    dosyalarKaydedildi();
    ParametreleriYukle();
    ParametreleriYukleAU();
    OrnekSatiriGoster();
    AdimGoster(2);
    // ParametreleriYukleAU() took its samples from the first listed file. This call replaces them
    // with those of the first ticked one, where there is one.
    ornekAUDAT();
}

void frmDataCevrim::cmdDatDosyalari_Click()
{
    // Going back stores nothing. Starts and ends typed in step 2 last until
    // cmdParametreler_Click() fills the grids from the database again.
    AdimGoster(1);
}

void frmDataCevrim::ParametreleriYukle()
{
    QList<OptikDuzen::Satir> satirlar;
    // When the exam database does not open, the list stays empty and the grid ends up without
    // rows, so no fields of an earlier load remain on show.
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID)) {
        if (!OptikDuzen::ParametreleriYukle(*db, gOptikFormID, satirlar))
            MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmDataCevrim.ParametreleriYukle"_s), vb::Critical,
                   u"DİKKAT!"_s);
    }
    // Going through 0 throws the old rows away. The loop below repaints the start and end cells
    // but does not unlock them, so a row used again would keep the lock of a field that was
    // unticked before.
    sprParametreler->SetMaxRows(0);
    sprParametreler->SetMaxRows(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const OptikDuzen::Satir &s = satirlar.at(i);
        const int r = i + 1;
        sprParametreler->SetChecked(r, kAktif, true);
        sprParametreler->SetText(r, kAlanAdi, s.ad);
        sprParametreler->SetText(r, kBaslama, s.baslama);
        sprParametreler->SetText(r, kBitis, s.bitis);
        sprParametreler->SetText(r, kUzunluk, s.uzunluk);
        sprParametreler->SetText(r, kMaxUzunluk, s.maxUzunluk);
        // The sample stays blank here; OrnekSatiriGoster() fills it once all rows are in place,
        // because it needs the whole layout to cut the line.
        sprParametreler->SetText(r, kOrnek, QString());
        sprParametreler->SetText(r, kFormId, QString::number(s.formId));
        sprParametreler->SetText(r, kAlanId, QString::number(s.alanId));
        sprParametreler->SetText(r, kDersId, QString::number(s.dersId));
        // Yellow marks the cells the user cannot edit. Only the tick, the start and the end stay
        // open.
        for (int c : {kAlanAdi, kUzunluk, kMaxUzunluk, kOrnek}) {
            sprParametreler->SetLock(r, c, true);
            sprParametreler->SetBackColor(r, c, kSari);
        }
        for (int c : {kBaslama, kBitis})
            sprParametreler->SetBackColor(r, c, kBeyaz);
    }
}

QList<OptikDuzen::Satir> frmDataCevrim::parametreler() const
{
    // Reads the layout back from the cells, so edits made since loading are included. Entry i is
    // row i + 1, and unticked rows keep their place with aktif false; OrnekSatiriGoster() relies
    // on this to write each sample back into its own row.
    QList<OptikDuzen::Satir> out;
    for (int r = 1; r <= sprParametreler->MaxRows(); ++r) {
        OptikDuzen::Satir s;
        s.aktif = sprParametreler->IsChecked(r, kAktif);
        s.ad = sprParametreler->GetText(r, kAlanAdi).trimmed();
        s.baslama = sprParametreler->GetText(r, kBaslama);
        s.bitis = sprParametreler->GetText(r, kBitis);
        s.uzunluk = sprParametreler->GetText(r, kUzunluk);
        s.maxUzunluk = sprParametreler->GetText(r, kMaxUzunluk);
        s.formId = OptikDuzen::BasSayi(sprParametreler->GetText(r, kFormId));
        s.alanId = OptikDuzen::BasSayi(sprParametreler->GetText(r, kAlanId));
        s.dersId = OptikDuzen::BasSayi(sprParametreler->GetText(r, kDersId));
        out.append(s);
    }
    return out;
}

void frmDataCevrim::ParametreleriYukleAU()
{
    // The rows go first, so when the database does not open the grid is left empty instead of
    // showing the regions of an earlier load.
    vaSpread2->SetMaxRows(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<AcikUcluAktarim::FormBolgesi> bolgeler =
        AcikUcluAktarim::FormBolgeleri(*db, gOptikFormID, gSeciliAUID);
    // The sample texts come from the first listed open-ended file, ticked or not.
    const QList<DatListeleri::Dosya> dosyalar = auDosyalari();
    const QString ornek = AcikUcluAktarim::IlkSatir(dosyalar.isEmpty() ? QString() : dosyalar.first().yol);
    vaSpread2->SetMaxRows(int(bolgeler.size()));
    for (int i = 0; i < bolgeler.size(); ++i) {
        const AcikUcluAktarim::FormBolgesi &b = bolgeler.at(i);
        const int r = i + 1;
        // Start and end both belong to the region, so a region from 11 to 15 is 15 - 11 + 1 = 5
        // characters long. The same number stands as length and as greatest length.
        const QString uzunluk = QString::number(b.bitis - b.baslama + 1);
        vaSpread2->SetChecked(r, kAktif, true);
        vaSpread2->SetText(r, kAlanAdi, b.ad);
        vaSpread2->SetText(r, kBaslama, b.baslama);
        vaSpread2->SetText(r, kBitis, b.bitis);
        vaSpread2->SetText(r, kUzunluk, uzunluk);
        vaSpread2->SetText(r, kMaxUzunluk, uzunluk);
        vaSpread2->SetText(r, kOrnek, AcikUcluAktarim::BolgeMetni(ornek, b.baslama, b.bitis));
        vaSpread2->SetText(r, kFormId, QString::number(b.formID));
        // The field id column takes the row number, 1 for the first region, while the form and
        // subject ids come from the region itself.
        vaSpread2->SetText(r, kAlanId, QString::number(r));
        vaSpread2->SetText(r, kDersId, QString::number(b.dersID));
        for (int c : {kAlanAdi, kUzunluk, kMaxUzunluk, kOrnek}) {
            vaSpread2->SetLock(r, c, true);
            vaSpread2->SetBackColor(r, c, kSari);
        }
    }
}

void frmDataCevrim::ornekAUDAT()
{
    // The first ticked open-ended file gives the sample texts; without one they stay.
    QString yol;
    for (const DatListeleri::Dosya &d : auDosyalari())
        if (d.secili && !d.yol.isEmpty()) {
            yol = d.yol;
            break;
        }
    // A file that was moved or deleted after it was listed leaves the samples as they are instead
    // of blanking them.
    if (yol.isEmpty() || !QFileInfo(yol).isFile())
        return;
    const QString ornek = AcikUcluAktarim::IlkSatir(yol);
    // The regions come from the grid and in its row order, so the sample of entry i goes into row
    // i + 1 and follows the starts and ends as they now stand.
    const QList<AcikUcluAktarim::Bolge> bolgeler = auBolgeleri();
    for (int i = 0; i < bolgeler.size(); ++i)
        vaSpread2->SetText(i + 1, kOrnek,
                           AcikUcluAktarim::BolgeMetni(ornek, bolgeler.at(i).baslama, bolgeler.at(i).bitis));
}

QList<AcikUcluAktarim::Bolge> frmDataCevrim::auBolgeleri() const
{
    // The sample texts and the import both take their regions from here, so the run uses the
    // positions seen in step 2 and not the ones stored in the database.
    QList<AcikUcluAktarim::Bolge> bolgeler;
    for (int r = 1; r <= vaSpread2->MaxRows(); ++r)
        bolgeler.append({vaSpread2->GetText(r, kAlanAdi),
                         OptikDuzen::BasSayi(vaSpread2->GetText(r, kBaslama)),
                         OptikDuzen::BasSayi(vaSpread2->GetText(r, kBitis))});
    return bolgeler;
}

void frmDataCevrim::DataSatiriHazirla(int sutun)
{
    // Dropping all columns first clears the numbers, characters and colours of the last drawing.
    // If a field shrinks from 5-10 to 5-8, positions 9 and 10 would otherwise keep its colour.
    sprDataSatir->SetMaxCols(0);
    sprDataSatir->SetMaxCols(sutun);
    for (int c = 1; c <= sutun; ++c)
        sprDataSatir->SetColWidth(c, 3);
}

void frmDataCevrim::OrnekSatiriGoster()
{
    // Cuts the first line of the first ticked file by the layout in the grid. The values go into
    // the sample column, and their characters are spread over the positions of the sample line.
    // Without a ticked file the line is empty and the layout is still drawn.
    QString ornek;
    for (const DatListeleri::Dosya &d : datDosyalari())
        if (d.secili && !d.yol.isEmpty()) {
            ornek = ornekSatir(d.yol);
            break;
        }
    const QList<OptikDuzen::Satir> satirlar = parametreler();
    const OptikDuzen::Duzen duzen(satirlar);
    DataSatiriHazirla(duzen.EnBuyukKonum());
    QStringList degerler;
    for (int j = 0; j < satirlar.size(); ++j) {
        const OptikDuzen::Satir &s = satirlar.at(j);
        // Subject fields share the one number OptikDuzen::Ders, so the number cannot tell them
        // apart and they are read by name. The other fields are read by their number.
        const int no = OptikDuzen::AlanNumarasiBul(s.ad);
        const QString deger =
            no == OptikDuzen::Ders ? duzen.AlanBilgiOku(ornek, s.ad) : duzen.BilgiOku(ornek, no);
        sprParametreler->SetText(j + 1, kOrnek, deger);
        degerler << deger;
        // Neighbouring fields alternate in colour so that their borders show: the first has yellow
        // numbers over white characters, the second dark yellow over grey, the third yellow again.
        const bool tek = (j + 1) % 2 == 1;
        const int sayiRengi = tek ? kSari : kKoyuSari;
        const int harfRengi = tek ? kBeyaz : kGri;
        const int bas = OptikDuzen::BasSayi(s.baslama);
        const int son = OptikDuzen::BasSayi(s.bitis);
        int i = 0;
        // i moves on with p even when a position is skipped, so characters stay under their own
        // numbers. With a start of 0 and an end of 3, position 0 is skipped and position 1 takes
        // the character at index 1.
        for (int p = bas; p <= son; ++p, ++i) {
            if (p < 1 || p > sprDataSatir->MaxCols())
                continue;
            sprDataSatir->SetText(1, p, QString::number(p));
            sprDataSatir->SetBackColor(1, p, sayiRengi);
            // A value shorter than its field leaves the remaining cells blank. Where two fields
            // overlap, the later row overwrites the characters and colours of the earlier one.
            sprDataSatir->SetText(2, p, i < deger.size() ? QString(deger.at(i)) : QString());
            sprDataSatir->SetBackColor(2, p, harfRengi);
        }
    }
    // The sample column takes the widest value whole.
    sutunuSigdir(sprParametreler, kOrnek, degerler, 40, 12);
}

// The first line of a reader file, read again only when the file changed: every edit of a
// start or end shows the sample anew, and finding a file's encoding reads it whole.
QString frmDataCevrim::ornekSatir(const QString &yol)
{
    const QFileInfo bilgi(yol);
    // Path, size and time of the last change together form the key, so an edit that keeps the size
    // is still noticed by its time. The separators stop the digits of size and time from running
    // together: 1 and 23 would otherwise equal 12 and 3.
    const QString anahtar = bilgi.absoluteFilePath() + u'|' + QString::number(bilgi.size()) + u'|'
                            + QString::number(bilgi.lastModified().toMSecsSinceEpoch());
    // Only the last line read is kept, so switching to another file and back reads both again.
    if (anahtar != m_ornekAnahtar) {
        m_ornekAnahtar = anahtar;
        m_ornekSatir = DatDosyasi::IlkSatir(yol);
    }
    return m_ornekSatir;
}

void frmDataCevrim::parametreDegisti(int row, int col)
{
    // Only a start or an end changes the layout. The length and the sample, which are written as a
    // result of such a change, are turned away here and cannot set off another round.
    if (row < 1 || (col != kBaslama && col != kBitis))
        return;
    const int bas = OptikDuzen::BasSayi(sprParametreler->GetText(row, kBaslama));
    int son = OptikDuzen::BasSayi(sprParametreler->GetText(row, kBitis));
    // An end before its start is pulled up to the start: 20 to 15 becomes 20 to 20 with length 1,
    // where the plain sum would give -4. To move a field from 20-25 to 10-15 the start has to be
    // entered first, since an end of 15 would be raised to 20.
    if (son < bas) {
        sprParametreler->SetText(row, kBaslama, QString::number(bas));
        sprParametreler->SetText(row, kBitis, QString::number(bas));
        son = bas;
    }
    sprParametreler->SetText(row, kUzunluk, QString::number(son - bas + 1));
    OrnekSatiriGoster();
}

void frmDataCevrim::cmdDurdur_Click()
{
    // Only sets the flag. The run goes on until it next asks stopRequested(), so it ends at a
    // point of its own choosing and not in the middle of a step.
    m_durdur = true;
}

void frmDataCevrim::komutlariAyarla()
{
    // The state is taken from m_calisma alone, so the method can be called at the start and at the
    // end of a run alike. While a run goes on, "Durdur" is the one button of these that works.
    for (QPushButton *b :
         {cmdStep3Cikis, cmdDatDosyalari, cmdAktarimBaslat, cmdStep2Cikis, cmdParametreler, cmdStep1Cikis})
        b->setEnabled(!m_calisma.running());
    cmdDurdur->setEnabled(m_calisma.running());
}

void frmDataCevrim::cmdAktarimBaslat_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (m_calisma.running())
        return;
    const QList<OptikDuzen::Satir> duzen = parametreler();
    // Both checks are worked out before the loop begins, and the first that failed is shown, so a
    // length fault is reported ahead of a fault in start or end.
    for (const OptikDuzen::Kontrol &k :
         {OptikDuzen::UzunluklariKontrolEt(duzen), OptikDuzen::BaslamaBitisKontrolEt(duzen)})
        if (!k.gecti) {
            MsgBox(k.metin, vb::Critical, k.baslik);
            return;
        }
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // Read once and used twice: the regions checked here are the same ones handed to the import
    // below.
    const QList<AcikUcluAktarim::Bolge> auBolgeler = auBolgeleri();
    if (m_acikUcluVar) {
        // The subject each region answers, by the rule the form editor offers its names by.
        const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(*db);
        if (!adlar) {
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmDataCevrim.cmdAktarimBaslat_Click"_s);
            return;
        }
        if (const QString mesaj = AcikUcluAktarim::Denetle(auBolgeler, *adlar); !mesaj.isEmpty()) {
            MsgBox(mesaj, vb::Critical, u"DİKKAT!"_s);
            return;
        }
    }
    // m_calisma knows only the run of this window. These two questions cover an import or a
    // scoring started elsewhere, which must not work on the data at the same time.
    if (DataAktarimi::AktarimSuruyor() || PuanHesabiModule::HesaplamaSuruyor()) {
        MsgBox(u"Başka bir aktarım ya da puan hesaplaması sürüyor. Lütfen o işlemin bitmesini bekleyiniz."_s,
               vb::Exclamation, u"DİKKAT"_s);
        return;
    }

    // The exam and its settings are taken once, here.
    DataAktarimi::Istek istek;
    istek.duzen = duzen;
    const QList<DatListeleri::Dosya> dosyalar = datDosyalari();
    // Files without a tick do not enter the request; the others go in with the group and class
    // given in their row.
    for (const DatListeleri::Dosya &d : dosyalar)
        if (d.secili)
            istek.dosyalar.append({d.yol, d.sinavGrubu, d.sinif});
    // What the lists hold and the run does not read is named in its closing box.
    istek.okunmayanDosyalar = DataAktarimi::OkunmayanDosyalar(dosyalar, auDosyalari(), m_acikUcluVar);
    istek.tumunuSil = ChkSil->isChecked();
    istek.sinavTuru = gSinavTuru;
    istek.yDilSinavi = gYDilSinavi;
    istek.kitapcikSayisi = gKitapcikSayisi;
    istek.kurumId = gKurumID;
    // The open-ended files are imported with the regions as step 2 shows them (a window test
    // may have set a step of its own).
    std::unique_ptr<AcikUcluAktarim::Adim> auAdim;
    // The request holds plain pointers to the open-ended step and the course data. Their owners
    // are declared at the level of the method and not inside the branches, so that they live until
    // Aktar() has returned.
    istek.acikUclu = m_acikUclu;
    // The empty step stands for "none set". It is replaced only when the exam has open-ended
    // questions, and a step set from outside is left in place.
    if (m_acikUclu == &m_bosAcikUclu && m_acikUcluVar) {
        QStringList auYollari;
        QList<int> auGruplari;
        for (const DatListeleri::Dosya &d : auDosyalari())
            if (d.secili && !d.yol.isEmpty()) {
                // Paths and groups are two lists matched by index, so both must grow under the
                // same condition; a path without its group would shift the groups of the files
                // after it.
                auYollari << d.yol;
                auGruplari << d.sinavGrubu;
            }
        auAdim = std::make_unique<AcikUcluAktarim::Adim>(auBolgeler, auYollari, gKitapcikSayisi);
        auAdim->gruplariAyarla(gSinavTuru, auGruplari);
        istek.acikUclu = auAdim.get();
    }
    // The course program's data, when the exam takes its students from there (a window test
    // may have set its own).
    IslemIlerlemesi kutukGostergesi;
    // Declared after kutukGostergesi, whose address it is given, so it is destroyed first and does
    // not outlive the progress it reports to.
    std::unique_ptr<DataAktarimi::KursOgrenciVerisi> kurs;
    istek.kurs = m_kurs;
    if (!istek.kurs && gOgrencilerGetirmeSekli == OGRENCI_KURUM_DATASINDAN) {
        kurs = std::make_unique<DataAktarimi::KursOgrenciVerisi>(
            gKurumDataYolu, gKurumEslestirmeSekli, gKurumAd, &kutukGostergesi, [](const QString &mesaj) {
                // True asks for another attempt and false gives up, so the user can clear the
                // cause and go on without starting the import again.
                return MsgBox(mesaj, vb::RetryCancel | vb::Information, u"Dikkat"_s) == vb::Retry;
            });
        istek.kurs = kurs.get();
    }

    // Sheets marked with a booklet the exam does not have are told before anything is written;
    // going on stores them with booklet A.
    istek.kitapcikOnayi = [](const QString &soru) {
        // "No" is the preset button here and in the next question, so pressing Enter without
        // reading does not approve a change to the stored data.
        return MsgBox(soru, vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s) == vb::Yes;
    };

    // Sheets that are students the exam holds already (the same file a second time) update them
    // only when the user says so; a No keeps nothing of the run.
    istek.kayitliKimlikOnayi = [](const QString &soru) {
        return MsgBox(soru, vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s) == vb::Yes;
    };

    AdimGoster(3);
    // The run counts as started only from here, after the checks and the preparation, so the early
    // returns above leave nothing to undo.
    RunGuard::Scope calisma(m_calisma);
    // A run stopped earlier leaves the flag set; without this line the next one would be told to
    // stop at its first question. It must come before Aktar().
    m_durdur = false;
    lblAktarilanDatDosyaSayisi->setText(u"0 / "_s + QString::number(istek.dosyalar.size()));
    lblAktarilanOgrenciSayisi->setText(u"0 / 0"_s);
    SihirbazGostergesi gosterge(lblAktarilanDatDosyaSayisi, lblAktarilanOgrenciSayisi, ProgressBar1,
                                m_durdur);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DataAktarimi::SihirbazSonucu aktarim = DataAktarimi::Aktar(*db, istek, &gosterge);
    const DataAktarimi::Sonuc &sonuc = aktarim.sonuc;
    // The normal cursor comes back before any closing box opens, once for the one time it was set.
    QApplication::restoreOverrideCursor();
    // The connection is closed before the exam can be reloaded or scored, as neither of these is
    // handed it.
    db.reset();
    // Ends the run here and not at the end of the scope: the closing boxes and close() come after
    // it, and closeEvent() asks m_calisma whether the window may close. The result tells whether
    // another exam became active meanwhile.
    const bool sinavDegistiMi = calisma.end();

    if (sonuc.durum != DataAktarimi::Durum::Tamam) {
        // The user's own No needs no second box.
        if (sonuc.durum != DataAktarimi::Durum::Vazgecildi)
            MsgBox(sonuc.mesaj, vb::Critical, u"DİKKAT!"_s);
        // A change of exam noted during the run is looked at now. Otherwise the user returns to
        // step 2, where the grids still hold the layout for another try.
        if (sinavDegistiMi)
            sinavDegisti();
        else
            AdimGoster(2);
        return;
    }
    // One box for each file without an answer key, so two such files bring two boxes. Without an
    // open-ended step of its own the loop does not start.
    for (int i = 0; auAdim && i < auAdim->anahtarsizDosya(); ++i)
        MsgBox(AcikUcluAktarim::AnahtarYokMesaji(), vb::OKOnly, QString());
    MsgBox(DataAktarimi::KapanisMetni(sonuc), vb::Information, u"Açıklama"_s);
    // After a change of exam the question is left out, because the active exam is no longer the
    // one just filled.
    if (!sinavDegistiMi && aktarim.hesaplamaSorulsun
        && MsgBox(PuanHesabiModule::YenidenHesaplamaSorusu(
                      SonucDurumu::HesaplamaSorusu(aktarim.dahaOncePuanlandi)),
                  vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
               == vb::Yes) {
        // The question has named what the exam lacks; the run is not asked again.
        PuanHesabiModule::HesapRaporu rapor;
        PuanHesabiModule::RunStatus durum;
        {
            // The inner block destroys the progress window as soon as the scoring returns, so it
            // does not stand beside the closing box.
            IslemIlerlemesi ilerleme;
            durum = PuanHesabiModule::PuanHesapla(&ilerleme, {}, &rapor);
        }
        if (const auto kutu = PuanHesabiModule::KapanisKutusu(durum, rapor))
            MsgBox(kutu->metin, kutu->stil, kutu->baslik);
    }
    close();
}

void frmDataCevrim::sinavDegisti()
{
    // Reached by the signal of the exam and by the end of a failed run. During a run the change is
    // only noted with m_calisma; the second call finds no run going on and passes it to m_sinav.
    if (m_calisma.running()) {
        // The run goes on with the exam it took at its start; its end looks at the change.
        m_calisma.examChanged();
        return;
    }
    m_sinav.sinavDegisti();
}

void frmDataCevrim::yenidenYukle()
{
    // The grids of step 2 are emptied first, so no fields, regions or sample characters of the
    // previous exam remain. They are filled again when the user next goes on to the parameters.
    sprParametreler->SetMaxRows(0);
    vaSpread2->SetMaxRows(0);
    DataSatiriHazirla(0);
    Form_Load();
}

void frmDataCevrim::closeEvent(QCloseEvent *event)
{
    // The running import is asked about first, since unsaved lists do not matter while the window
    // has to stay open. mayClose() receives the event itself; the second check does not, so the
    // refusal is written into the event here.
    if (!m_calisma.mayClose(event))
        return;
    if (!m_sinav.kapanabilir()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
