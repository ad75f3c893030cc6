/*
 * Fills a grid with the exam results of the ticked classes, sorts it and prints it through a
 * report. Form_Load resets everything for the current exam, in the constructor and again whenever
 * the exam context changes. CmdGoster_Click then builds m_model, the column plan of the chosen
 * list kind, loads the rows by it and sorts them. Loading also takes m_damga, the stamp of the
 * results read, which cmdYazdir_Click compares before it prints. Rows, m_model and the chosen list
 * kind belong together, so a click on a list kind empties the grid.
 */
#include "reports/ui/frmSinavSonucListeleri.h"

#include "core/Db.h"
#include "core/DigerSinavlar.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SinifListesi.h"
#include "core/SinavBaglami.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "reportengine/Report.h"
#include "reports/ui/ReportPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

frmSinavSonucListeleri::frmSinavSonucListeleri(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSinavSonucListeleri"_s);
    setWindowTitle(u"Sınav Sonuç Listeleri"_s);
    resize(1160, 660);

    // Classes, left.
    fraSiniflar = named(new QGroupBox(u"Sınıflar"_s, this), u"fraSiniflar"_s);
    SpSinif = named(new SpreadGrid(fraSiniflar), u"SpSinif"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s, 4);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 12);
    const WindowHelpers::TikResimleri sinifTik = WindowHelpers::TikResimleriEkle(
        fraSiniflar, SpSinif, SinifListesi::SutunTik, u"picSelectAllSinif"_s, u"picSelectNoneSinif"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAllSinif = sinifTik.hepsi;
    picSelectNoneSinif = sinifTik.hicbiri;
    // The two pictures share one place; the one in front is the one shown.
    auto resimler = new QHBoxLayout;
    resimler->addWidget(picSelectAllSinif);
    resimler->addWidget(picSelectNoneSinif);
    resimler->addStretch();
    // The picture in front fits the state after loading: SiniflariYukle writes the classes as
    // ticked, so clearing them is what is offered.
    picSelectAllSinif->hide();
    picSelectNoneSinif->show();
    auto sinifLayout = new QVBoxLayout(fraSiniflar);
    sinifLayout->addLayout(resimler);
    sinifLayout->addWidget(SpSinif, 1);
    CmdGoster = named(new QPushButton(u"Öğrencileri Göster"_s, this), u"CmdGoster"_s);

    SpOgrenci = named(new SpreadGrid(this), u"SpOgrenci"_s);
    SpOgrenci->setAccessibleName(u"Öğrenci Listesi"_s);
    SpOgrenci->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);

    // Sort options.
    fraSiralama = named(new QGroupBox(u"Sıralama"_s, this), u"fraSiralama"_s);
    OpNumara = named(new QRadioButton(u"Numaraya Göre"_s, fraSiralama), u"OpNumara"_s);
    OpAdi = named(new QRadioButton(u"Adına Göre"_s, fraSiralama), u"OpAdi"_s);
    OpSoyadi = named(new QRadioButton(u"Soyadına Göre"_s, fraSiralama), u"OpSoyadi"_s);
    OpPuan = named(new QRadioButton(u"Puana Göre"_s, fraSiralama), u"OpPuan"_s);
    cmbPuan = named(new QComboBox(fraSiralama), u"cmbPuan"_s);
    // The list of scores stands under "Puana Göre", the ordering it chooses the score for; it is
    // read by what it chooses, so the two are not heard alike.
    cmbPuan->setAccessibleName(u"Sıralanacak Puan"_s);
    ChkSinif = named(new QCheckBox(u"Sınıfa Göre"_s, fraSiralama), u"ChkSinif"_s);
    // Radio buttons exclude each other within one parent, so the sort group and the list group
    // each keep a choice of their own. setChecked does not emit clicked, so presetting a choice
    // starts no handler.
    OpNumara->setChecked(true);
    auto siralamaLayout = new QVBoxLayout(fraSiralama);
    for (QWidget *w : std::initializer_list<QWidget *>{OpNumara, OpAdi, OpSoyadi, OpPuan, cmbPuan, ChkSinif})
        siralamaLayout->addWidget(w);

    // List kinds.
    fraListeler = named(new QGroupBox(u"Listeler"_s, this), u"fraListeler"_s);
    OpSonucTumPuan = named(new QRadioButton(SonucListeTuruBasligi(SonucListeTuru::TumPuan), fraListeler),
                           u"OpSonucTumPuan"_s);
    OpSonucSinifKurumSirali =
        named(new QRadioButton(SonucListeTuruBasligi(SonucListeTuru::SinifKurumSirali), fraListeler),
              u"OpSonucSinifKurumSirali"_s);
    OpSonucTumTestPuan =
        named(new QRadioButton(SonucListeTuruBasligi(SonucListeTuru::TumTestPuan), fraListeler),
              u"OpSonucTumTestPuan"_s);
    OpSonucTumDersPuan =
        named(new QRadioButton(SonucListeTuruBasligi(SonucListeTuru::TumDersPuan), fraListeler),
              u"OpSonucTumDersPuan"_s);
    OpSonucTumPuan->setChecked(true);
    auto listeLayout = new QVBoxLayout(fraListeler);
    for (QRadioButton *b :
         {OpSonucTumPuan, OpSonucSinifKurumSirali, OpSonucTumTestPuan, OpSonucTumDersPuan}) {
        listeLayout->addWidget(b);
        // cmdYazdir_Click picks the designer by the kind selected at that moment. Rows loaded for
        // another kind would not fit it, so they go at once and the students must be shown again.
        connect(b, &QRadioButton::clicked, this, [this] { SpOgrenci->SetMaxRows(0); });
    }

    fraTelefonlar = named(new QGroupBox(u"Listeye Alınacak Cep Telefonları"_s, this), u"fraTelefonlar"_s);
    ChkOgrCep = named(new QCheckBox(u"Öğrenci Cep Telefonu"_s, fraTelefonlar), u"ChkOgrCep"_s);
    ChkVeliCep = named(new QCheckBox(u"Veli Cep Telefonu"_s, fraTelefonlar), u"ChkVeliCep"_s);
    auto telefonLayout = new QVBoxLayout(fraTelefonlar);
    telefonLayout->addWidget(ChkOgrCep);
    telefonLayout->addWidget(ChkVeliCep);

    LblSinavTuru = named(new QLabel(this), u"LblSinavTuru"_s);
    QFont f = LblSinavTuru->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    LblSinavTuru->setFont(f);
    LblSinavTuru->setAlignment(Qt::AlignCenter);
    cmdYazdir = named(new QPushButton(u"Yazdır"_s, this), u"cmdYazdir"_s);
    cmdCikis = named(new QPushButton(u"Çıkış"_s, this), u"cmdCikis"_s);
    // None of the three buttons is to be pressed by an Enter typed elsewhere in the dialog.
    cmdYazdir->setAutoDefault(false);
    cmdCikis->setAutoDefault(false);
    CmdGoster->setAutoDefault(false);

    auto sol = new QVBoxLayout;
    sol->addWidget(fraSiniflar, 1);
    sol->addWidget(CmdGoster);
    auto sag = new QVBoxLayout;
    sag->addWidget(LblSinavTuru);
    sag->addWidget(fraSiralama);
    sag->addWidget(fraListeler);
    sag->addWidget(fraTelefonlar);
    sag->addStretch();
    sag->addWidget(cmdYazdir);
    sag->addWidget(cmdCikis);
    auto ana = new QHBoxLayout(this);
    ana->addLayout(sol, 0);
    ana->addWidget(SpOgrenci, 1);
    ana->addLayout(sag, 0);

    connect(CmdGoster, &QPushButton::clicked, this, &frmSinavSonucListeleri::CmdGoster_Click);
    // clicked comes once for a user's choice; toggled would also come from the radio button that
    // loses its mark, and the grid would be sorted twice.
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{OpNumara, OpAdi, OpSoyadi, OpPuan, ChkSinif})
        connect(b, &QAbstractButton::clicked, this, &frmSinavSonucListeleri::SonucTablosuSirala);
    // activated comes from a user's choice and not from code, so refilling the combo does not sort
    // through it; PuanTipleriniYukle calls the sort itself.
    connect(cmbPuan, &QComboBox::activated, this, &frmSinavSonucListeleri::SonucTablosuSirala);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmSinavSonucListeleri::cmdYazdir_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // The exam can change while the window is open; the rows, classes and score types on show
    // would then belong to the former exam.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &frmSinavSonucListeleri::Form_Load);

    // Runs after all widgets exist, since it reaches into both grids, the label and the score
    // combo.
    Form_Load();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpSinif, SpOgrenci});
}

// May run many times in the life of the window, so it starts by emptying what an earlier run left.
void frmSinavSonucListeleri::Form_Load()
{
    SpSinif->SetMaxRows(0);
    SpOgrenci->SetMaxRows(0);
    SonucListesi::KolonlariKur(*SpOgrenci->sheet());
    SpOgrenci->SetMaxCols(7);
    // Widths of columns 1 to 6 at index column - 1: column 2 takes genislikler[1], which is 9, and
    // column 6 takes genislikler[5], which is 15. The loop starts at column 2, so the leading 0 is
    // not used.
    const double genislikler[] = {0, 9, 10, 16, 16, 15};
    for (int c = 2; c <= 6; ++c)
        SpOgrenci->SetColWidth(c, genislikler[c - 1]);
    // Must come before PuanTipleriniYukle, which ends in a sort that asks m_model for the score
    // column; the plan of the former exam would still answer.
    m_model = {};
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    PuanTipleriniYukle();
    SiniflariYukle();
}

// Leaves the class grid empty when the exam database does not open or the read fails; a failed
// read also shows the database error.
void frmSinavSonucListeleri::SiniflariYukle()
{
    SpSinif->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifListesi::Oku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinavSonucListeleri.SiniflariYukle"_s);
        return;
    }
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"1"_s);
    picSelectAllSinif->hide();
    picSelectNoneSinif->show();
}

// The position of an item matters: SonucTablosuSirala passes the combo index to
// m_model.puanKolonu, so the items must keep the order in which PuanTipleri gives them. When the
// database does not open, the combo stays empty and its index is -1.
void frmSinavSonucListeleri::PuanTipleriniYukle()
{
    cmbPuan->clear();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SonucListesi::PuanTipi> tipler;
    if (!SonucListesi::PuanTipleri(*db, gSinavTuru, tipler))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinavSonucListeleri.PuanTipleriniYukle"_s);
    for (const SonucListesi::PuanTipi &t : tipler)
        cmbPuan->addItem(t.ad, t.id);
    if (cmbPuan->count() > 0) {
        cmbPuan->setCurrentIndex(0);
        SonucTablosuSirala();
    }
}

// Takes the list kind as selected now. The loading and sorting that follow both work from this
// m_model, so it has to be renewed before each fill.
void frmSinavSonucListeleri::SonucKolonlariHazirla()
{
    m_model = SonucListesi::SonucKolonlariHazirla(gSinavTuru, listeTuru());
    SonucListesi::KolonlariKur(*SpOgrenci->sheet());
}

void frmSinavSonucListeleri::SonucTablosuYukle()
{
    SpOgrenci->SetMaxRows(0);
    // Cleared together with the rows, so a load that ends early does not leave the stamp of an
    // older list behind.
    m_damga.clear();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // A whole school's results are a run: the check of the results is its first step (the first
    // after a scoring reads them all), then its progress window counts the students; "Durdur"
    // leaves the list empty, and the rest of the program waits (RunGate).
    IslemIlerlemesi ilerleme;
    if (!SonuclarHazir(*db, u"frmSinavSonucListeleri.SonucTablosuYukle"_s, ilerleme, &m_damga))
        return;
    // The ticks are read at this moment; ticking other classes later does not change the rows
    // until the students are shown again.
    const QList<SinifListesi::Sinif> siniflar = SinifListesi::Secili(*SpSinif->sheet());
    ilerleme.begin(u"Öğrenciler Yükleniyor"_s,
                   u"Öğrenci bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s, 0);
    bool yuklendi;
    {
        // The block ends the hold on the grid before the error path or the sort touches the rows.
        const SpreadGrid::FillHold dolum(SpOgrenci);
        yuklendi =
            SonucListesi::SonucTablosuYukle(*db, *SpOgrenci->sheet(), siniflar, m_model, nullptr, &ilerleme);
    }
    if (!yuklendi) {
        // The progress window is ended first, so the error box does not come up while it is still
        // open.
        ilerleme.end();
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinavSonucListeleri.SonucTablosuYukle"_s);
        // Drops the rows that arrived before the failure; a partial list could otherwise be ticked
        // and printed.
        SpOgrenci->SetMaxRows(0);
        return;
    }
    SonucTablosuSirala();
}

// Serves the sort options, the score combo, the end of a load and the filling of the combo, so it
// must also cope with an empty grid.
void frmSinavSonucListeleri::SonucTablosuSirala()
{
    Genel_Ayarlar::KumSaati kum;
    const int secili = cmbPuan->currentIndex();
    // An empty combo has index -1 and gives column 0 here; otherwise index 2, for example, asks
    // the model for the column of the third score type.
    const int puanKolonu = secili >= 0 ? m_model.puanKolonu(secili) : 0;
    SonucListesi::SonucTablosuSirala(*SpOgrenci->sheet(), siralama().value_or(SonucSiralama::Numara),
                                     ChkSinif->isChecked(), puanKolonu);
}

void frmSinavSonucListeleri::CmdGoster_Click()
{
    // A whole school's results read and laid row by row are a wait at a press: a screen reader's
    // calls are served within it.
    const RunPacing::RunCalls okuma;
    Genel_Ayarlar::KumSaati kum;
    // The old rows go before the columns are laid anew: laid under a whole school's rows, each
    // column would be set on every row.
    SpOgrenci->SetMaxRows(0);
    // The model comes before the rows: the load writes by it, and the sort at its end looks up the
    // score column in it.
    SonucKolonlariHazirla();
    SonucTablosuYukle();
}

// Passes three gates before a report is made: a ticked student, results unchanged since the list
// was filled, and a designer for this exam and list kind. Failing any of them ends the print.
void frmSinavSonucListeleri::cmdYazdir_Click()
{
    bool var = false;
    // Stops at the first ticked row. An empty grid has MaxRows 0, so the loop does not run and the
    // message below is shown.
    for (int r = 1; r <= SpOgrenci->MaxRows() && !var; ++r)
        var = SpOgrenci->GetText(r, SonucListesi::SutunTik) == u"1";
    if (!var) {
        MsgBox(u"Sınav Sonuç Listesi Alanıcak Öğrencileri 'Öğrenci Göster' Butonu İle Gösteriniz!\r\n"
               "Liste Alma İşlemi Yapılamadı."_s,
               vb::Critical, u"Açıklama"_s);
        return;
    }
    // The list holds the results as they were when it was filled: printed only while they still
    // are (a change here or in another program may have made them old since). The preview asks
    // again at each of its tools, by the results as they stand now, which are the list's.
    DigerSinavlar::Okuma sonuclar;
    {
        // The block lets the local database handle go before the preview opens, which may stay
        // open for long.
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return;
        // A stop in the check keeps the list: it found nothing of the results.
        switch (SonuclarDegismediMi(*db, u"frmSinavSonucListeleri.cmdYazdir_Click"_s, m_damga,
                                    CmdGoster->text(), &sonuclar)) {
        case Denetim::Degismedi: break;
        case Denetim::Degisti: SpOgrenci->SetMaxRows(0); return;
        case Denetim::Durduruldu: return;
        }
    }
    // The selected kind is still the one the rows were loaded for, because a click on any kind
    // empties the grid and the tick check above then stops the print.
    const QString ad = SonucListesiTasarimcilari::TasarimciAdi(gSinavTuru, listeTuru());
    if (ad.isEmpty())
        return;
    // Every list kind has its designer registered at start-up.
    std::unique_ptr<Report> rapor = SonucListesiTasarimcilari::Olustur(ad, *this);
    if (!rapor)
        return;
    // The designer was given this window by reference. Showing the preview modally keeps the user
    // from changing the grid and options behind it, and the results read go along for the
    // preview's own checks.
    ReportViewer::showModal(std::move(rapor), this, std::move(sonuclar));
}

// The exit button and the Escape key both arrive here.
void frmSinavSonucListeleri::reject()
{
    QDialog::reject();
}

SonucListeTuru frmSinavSonucListeleri::listeTuru() const
{
    if (OpSonucSinifKurumSirali->isChecked())
        return SonucListeTuru::SinifKurumSirali;
    if (OpSonucTumTestPuan->isChecked())
        return SonucListeTuru::TumTestPuan;
    if (OpSonucTumDersPuan->isChecked())
        return SonucListeTuru::TumDersPuan;
    // The list of all scores doubles as the fallback when none of the other three kinds is marked.
    return SonucListeTuru::TumPuan;
}

// Hands out the live sheet and not a copy: later sorting or emptying shows through the reference,
// which is valid as long as the grid exists.
const SpreadModel &frmSinavSonucListeleri::sonucTablosu() const
{
    return *SpOgrenci->sheet();
}

bool frmSinavSonucListeleri::sinifaGore() const
{
    return ChkSinif->isChecked();
}

// Gives no value when no ordering is marked, leaving the fallback to the caller;
// SonucTablosuSirala falls back to the student number.
std::optional<SonucSiralama> frmSinavSonucListeleri::siralama() const
{
    if (OpNumara->isChecked())
        return SonucSiralama::Numara;
    if (OpAdi->isChecked())
        return SonucSiralama::Adi;
    if (OpSoyadi->isChecked())
        return SonucSiralama::Soyadi;
    if (OpPuan->isChecked())
        return SonucSiralama::Puan;
    return std::nullopt;
}

// Gives an empty text when no score types were loaded.
QString frmSinavSonucListeleri::puanTipiMetni() const
{
    return cmbPuan->currentText();
}

// Read when asked, like veliCep: neither phone box is connected to a handler, so changing one
// keeps the loaded rows.
bool frmSinavSonucListeleri::ogrenciCep() const
{
    return ChkOgrCep->isChecked();
}

bool frmSinavSonucListeleri::veliCep() const
{
    return ChkVeliCep->isChecked();
}
