/*
 * Runs a dialog that picks classes and one test, computes that test's nets into a grid without a
 * view and hands the grid to a print preview. Each load opens the database of gSinavID afresh and
 * fills SpSinif or SpTest. The ticked test decides the subjects in m_dersler, and these shape the
 * columns of SpSonuc, so a test must be chosen before its nets are computed. Computing also takes
 * a stamp of the exam's results into m_damga, and printing compares that stamp with the results as
 * they then stand.
 */
#include "lists/ui/frmTestNetListesi.h"

#include "core/Db.h"
#include "core/DigerSinavlar.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "lists/arTestNetListesi.h"
#include "reports/ui/ReportPreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

const QString kAciklama = u"Açıklama"_s;

// Columns of the test grid.
enum TestSutunu { TestSec = 1, TestAd = 2, TestDersSayisi = 3, TestSoruSayisi = 4, TestID = 5, TestKod = 6 };

} // namespace

// The widgets are built first, the signals joined next, and yukle fills the lists last, because
// loading reads OpDers and writes to the label and both grids.
frmTestNetListesi::frmTestNetListesi(QWidget *parent)
    : QDialog(parent)
    , SpSonuc(std::make_unique<SpreadModel>())
{
    setObjectName(u"frmTestNetListesi"_s);
    setWindowTitle(u"Test Bazında Net Listeleri"_s);

    LblSinavTuru = named(new QLabel(this), u"LblSinavTuru"_s);
    QFont f = LblSinavTuru->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    LblSinavTuru->setFont(f);
    LblSinavTuru->setAlignment(Qt::AlignCenter);

    auto *fraSinif = named(new QGroupBox(u"Sınıflar"_s, this), u"fraSiniflar"_s);
    SpSinif = named(new SpreadGrid(fraSinif), u"SpSinif"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 4);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 10);
    ColumnFit::readable(SpSinif);
    const auto resimler = WindowHelpers::TikResimleriEkle(
        fraSinif, SpSinif, SinifListesi::SutunTik, u"picSelectAllSinif"_s, u"picSelectNoneSinif"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAllSinif = resimler.hepsi;
    picSelectNoneSinif = resimler.hicbiri;
    auto *resimSirasi = new QHBoxLayout;
    resimSirasi->addWidget(picSelectAllSinif);
    resimSirasi->addWidget(picSelectNoneSinif);
    resimSirasi->addStretch();
    auto *sl = new QVBoxLayout(fraSinif);
    sl->addLayout(resimSirasi);
    sl->addWidget(SpSinif, 1);

    auto *fraSecim = named(new QGroupBox(u"Test / Ders Seçimi"_s, this), u"fraTestDers"_s);
    OpTest = named(new QRadioButton(u"Testler"_s, fraSecim), u"OpTest"_s);
    OpDers = named(new QRadioButton(u"Dersler"_s, fraSecim), u"OpDers"_s);
    // Checked before the toggled handlers are connected, so this does not load the test list; the
    // first load is left to yukle at the end of the constructor.
    OpTest->setChecked(true);
    auto *secimLayout = new QHBoxLayout(fraSecim);
    secimLayout->addWidget(OpTest);
    secimLayout->addWidget(OpDers);

    auto *fraTest = named(new QGroupBox(u"Testler"_s, this), u"fraTestler"_s);
    SpTest = named(new SpreadGrid(fraTest), u"SpTest"_s);
    SpTest->setAccessibleName(u"Test Listesi"_s); // apart from the option "Testler"
    SpTest->SetMaxCols(TestKod);
    SpTest->SetMaxRows(0);
    const QString tb[] = {u" Seç"_s,        u"Test Adı"_s, u"Ders Sayısı"_s,
                          u"Soru Sayısı"_s, u"Test Id"_s,  u"Test Kodu"_s};
    for (int c = TestSec; c <= TestKod; ++c)
        SpTest->SetText(0, c, tb[c - 1]);
    // Set up while the grid has no rows; TestListesiniYukle adds the rows later and sets no cell
    // type of its own.
    SpTest->SetCheckCell(-1, TestSec);
    for (int c = TestAd; c <= TestSoruSayisi; ++c)
        SpTest->SetLock(-1, c, true);
    // Hidden but needed: NetKolonlariniHazirla reads the id of the chosen test back out of this
    // column.
    SpTest->SetColHidden(TestID, true);
    SpTest->SetColHidden(TestKod, true);
    SpTest->SetColWidth(TestSec, 4);
    SpTest->SetColWidth(TestAd, 21.37);
    SpTest->SetColWidth(TestDersSayisi, 10);
    SpTest->SetColWidth(TestSoruSayisi, 10);
    ColumnFit::readable(SpTest);
    // A test's name takes the room the other columns leave and wraps where even that is too narrow.
    ColumnFit::fillRest(SpTest, TestAd);
    ColumnFit::wrap(SpTest, TestAd);
    auto *tl = new QVBoxLayout(fraTest);
    tl->addWidget(SpTest);

    cmdHesapla = WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s);
    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Y&azdır"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çı&kış"_s);

    auto *sag = new QVBoxLayout;
    sag->addWidget(LblSinavTuru);
    sag->addWidget(fraSecim);
    sag->addWidget(fraTest, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(cmdHesapla);
    dugmeler->addWidget(cmdYazdir);
    dugmeler->addWidget(cmdCikis);
    sag->addLayout(dugmeler);
    auto *ana = new QHBoxLayout(this);
    ana->addWidget(fraSinif, 2);
    ana->addLayout(sag, 5);
    resize(820, 460);

    // A change between the two options sends toggled to both buttons; acting only on the one
    // switched on gives one reload for each change. The new list has its first test ticked, so the
    // columns are prepared for row 1.
    connect(OpTest, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        TestListesiniYukle();
        NetKolonlariniHazirla(1);
    });
    connect(OpDers, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        TestListesiniYukle();
        NetKolonlariniHazirla(1);
    });
    connect(SpTest, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        if (col == 1 && row >= 1)
            testSec(row);
    });
    connect(cmdHesapla, &QPushButton::clicked, this, &frmTestNetListesi::NetListesiniHesapla);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmTestNetListesi::cmdYazdir_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &frmTestNetListesi::yukle);

    KorvenModule::FormuOrtala(this);
    yukle();
    // A reader finds every button before the cells of the class and test lists.
    OkumaSirasi::sonaAl({SpSinif, SpTest});
}

// Defined here, where SpreadModel is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete SpSonuc.
frmTestNetListesi::~frmTestNetListesi() = default;

// The test list has to be filled before the columns are prepared, because NetKolonlariniHazirla(1)
// reads the test's id from row 1 of SpTest.
void frmTestNetListesi::yukle()
{
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    SinifListesiniYukle();
    TestListesiniYukle();
    NetKolonlariniHazirla(1);
}

// The grid is emptied before the database is opened, so a failed open or read leaves no classes of
// an earlier exam behind.
void frmTestNetListesi::SinifListesiniYukle()
{
    SpSinif->SetMaxRows(0);
    picSelectAllSinif->show();
    picSelectNoneSinif->hide();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifListesi::Oku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmTestNetListesi.SinifListesiniYukle"_s);
        return;
    }
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"1"_s);
}

// The kind of list follows OpDers, so the option must be set before the call. Row r takes
// testler[r - 1]. After the fill only the first row is ticked, which is why the callers go on with
// NetKolonlariniHazirla(1).
void frmTestNetListesi::TestListesiniYukle()
{
    SpTest->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<NetListeleri::Test> testler;
    if (!NetListeleri::TestListesi(*db, gSinavTuru, OpDers->isChecked(), testler)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmTestNetListesi.TestListesiniYukle"_s);
        return;
    }
    SpTest->SetMaxRows(int(testler.size()));
    for (int r = 1; r <= testler.size(); ++r) {
        const NetListeleri::Test &t = testler[r - 1];
        SpTest->SetText(r, TestSec, u"0"_s);
        SpTest->SetText(r, TestAd, t.ad);
        SpTest->SetText(r, TestDersSayisi, QString::number(t.kacDers));
        SpTest->SetText(r, TestSoruSayisi, QString::number(t.kacSoru));
        SpTest->SetText(r, TestID, QString::number(t.testID));
        SpTest->SetText(r, TestKod, t.kod);
        // Odd rows blue on cream, even rows red on pale blue.
        const bool tek = r % 2 == 1;
        for (int c = TestSec; c <= TestKod; ++c) {
            SpTest->SetForeColor(r, c, tek ? QColor(0, 0, 255) : QColor(255, 0, 0));
            SpTest->SetBackColor(r, c, tek ? QColor(255, 255, 235) : QColor(244, 248, 255));
        }
    }
    if (SpTest->MaxRows() >= 1)
        SpTest->SetText(1, TestSec, u"1"_s);
    if (SpTest->MaxRows() == 1)
        SpTest->SetLock(1, TestSec, true); // the only test cannot be cleared
}

// Makes the tick boxes work like radio buttons: the clicked row gets "1" and the others "0".
// Clicking the ticked row again writes its "1" back, so a list with tests does not end up without
// a choice.
void frmTestNetListesi::testSec(int satir)
{
    for (int r = 1; r <= SpTest->MaxRows(); ++r)
        SpTest->SetText(r, TestSec, r == satir ? u"1"_s : u"0"_s);
    NetKolonlariniHazirla(satir);
}

// Brings m_dersler and the columns of SpSonuc in line with the test on the given row. The two must
// change together, since NetListesiniHesapla passes both on.
void frmTestNetListesi::NetKolonlariniHazirla(int satir)
{
    m_dersler.clear();
    // A row outside the list, such as row 1 of an empty list, gives id 0; the database is then not
    // asked and the columns are laid out for no subjects.
    const int testID = satir >= 1 && satir <= SpTest->MaxRows() ? SpTest->GetText(satir, TestID).toInt() : 0;
    if (testID > 0) {
        if (const auto db = KorvenModule::OpenSinavMDB(gSinavID)) {
            if (!NetListeleri::TestDersleri(*db, testID, OpDers->isChecked(), m_dersler))
                Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmTestNetListesi.NetKolonlariniHazirla"_s);
        }
    }
    NetListeleri::TestNetKolonlari(*SpSonuc, m_dersler);
}

// Works from the ticks of SpSinif and the subjects already in m_dersler; it does not look up the
// ticked test itself, so NetKolonlariniHazirla must have run for that test.
void frmTestNetListesi::NetListesiniHesapla()
{
    // Rows and stamp are dropped first, so that an early return below leaves cmdYazdir_Click
    // nothing to print.
    SpSonuc->SetMaxRows(0);
    m_damga.clear();
    // Without a test there is nothing to compute a net list of.
    if (SpTest->MaxRows() < 1) {
        MsgBox(u"Test Net Listesi İçin Sınıf ve Test Seçip Hesaplama İşlemi Yapılmalıdır."_s, vb::Information,
               kAciklama);
        return;
    }
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<SinifListesi::Sinif> siniflar = SinifListesi::Secili(*SpSinif->sheet());
    // Declared outside the block because the progress window is gone when the block ends, and the
    // boxes below open only after that.
    bool ok = false;
    {
        // A run from the press to its box: the check of the results and the list, one progress
        // window with their counts; the rest of the program waits meanwhile (RunGate) and a screen
        // reader is answered.
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        if (!SonuclarHazir(*db, u"frmTestNetListesi.NetListesiniHesapla"_s, ilerleme, &m_damga))
            return;
        ok = NetListeleri::TestNetleriniHesapla(*db, siniflar, m_dersler, *SpSonuc, &ilerleme);
    }
    if (!ok) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmTestNetListesi.NetListesiniHesapla"_s);
        return;
    }
    if (SpSonuc->MaxRows() > 0) {
        SpSonuc->SetActiveCell(1, NetListeleri::TestSutunSinif);
        MsgBox(u"Hesaplama İşlemi Tamamlandı."_s, vb::Information, kAciklama);
    } else {
        MsgBox(u"Test Bazında Net Listesi İçin Sınıf Seçiniz."_s, vb::Critical, kAciklama);
    }
}

// Goes on to the preview only with computed rows and unchanged results. Changed results empty
// SpSonuc, so the next press asks for a new computation; a stopped check leaves the rows for
// another try.
void frmTestNetListesi::cmdYazdir_Click()
{
    if (SpSonuc->MaxRows() < 1) {
        MsgBox(u"Test Net Listesi İçin Sınıf ve Test Seçip Hesaplama İşlemi Yapılmalıdır."_s, vb::Information,
               kAciklama);
        return;
    }
    // Nets computed before the exam's results changed are never printed; the preview asks again at
    // each of its tools, by the results as they stand now, which are the nets'.
    DigerSinavlar::Okuma sonuclar;
    {
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return;
        // A stop in the check keeps the list: it found nothing of the results.
        switch (SonuclarDegismediMi(*db, u"frmTestNetListesi.cmdYazdir_Click"_s, m_damga,
                                    cmdHesapla->text().remove(u'&'), &sonuclar)) {
        case Denetim::Degismedi: break;
        case Denetim::Degisti: SpSonuc->SetMaxRows(0); return;
        case Denetim::Durduruldu: return;
        }
    }
    QString testAdi;
    // testSec leaves one row ticked, so the first match is the test; the loop ends as soon as its
    // name is found.
    for (int r = 1; r <= SpTest->MaxRows() && testAdi.isEmpty(); ++r)
        if (SpTest->GetText(r, TestSec) == u"1")
            testAdi = SpTest->GetText(r, TestAd);
    ReportViewer::showModal(std::make_unique<arTestNetListesi>(*SpSonuc, testAdi, OpTest->isChecked()), this,
                            std::move(sonuclar));
}
