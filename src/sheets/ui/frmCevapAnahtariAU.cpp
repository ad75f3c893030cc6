/*
 * Runs the dialog in which the key of the open-ended questions is edited one test at a time. The
 * constructor builds the widgets, puts the grid object on the spread's sheet and ends in
 * Form_Load, which fills both lists and loads the first test. Loading and saving each open the
 * active exam's database for that one operation, and m_izgara keeps the rows in between.
 * m_degisiklikVar ties the parts together: a grid change sets it, a load or a completed save
 * clears it, and m_sinav gets it as the test for unsaved entries.
 */
#include "sheets/ui/frmCevapAnahtariAU.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace AcikUcluAnahtar;
using WindowHelpers::named;

frmCevapAnahtariAU::frmCevapAnahtariAU(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmCevapAnahtariAU"_s);
    setWindowTitle(u"Açık Uçlu Cevap Anahtarı Girişi"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Açık Uçlu Cevap Anahtarı Girişi"_s);
    lblTest = named(new QLabel(u"Test Seçimi :"_s, this), u"lblTest"_s);
    cmbTestler = named(new QComboBox(this), u"cmbTestler"_s);
    cmbTestler->setMinimumWidth(240);
    WindowHelpers::etiketle(lblTest, cmbTestler);
    Frame1 = named(new QGroupBox(u"Kitapçık Seç"_s, this), u"Frame1"_s);
    cmbKitapcik = named(new QComboBox(Frame1), u"cmbKitapcik"_s);
    cmbKitapcik->setAccessibleName(Frame1->title());
    (new QHBoxLayout(Frame1))->addWidget(cmbKitapcik);
    sprCevaplar = named(new SpreadGrid(this), u"sprCevaplar"_s);
    sprCevaplar->setAccessibleName(u"Açık Uçlu Cevap Anahtarı"_s);
    cmdKaydet = WindowHelpers::Dugme(this, u"cmdKaydet"_s, u"Kaydet"_s);
    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Yazdır"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto *ust = new QHBoxLayout;
    ust->addWidget(lblTest);
    ust->addWidget(cmbTestler);
    ust->addStretch();
    ust->addWidget(Frame1);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(cmdKaydet);
    alt->addWidget(cmdYazdir);
    alt->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(ust);
    v->addWidget(sprCevaplar, 1);
    v->addLayout(alt);
    resize(1000, 600);

    // The grid object works on the spread's own sheet, so sprCevaplar must exist first, and
    // Form_Load at the end of the constructor already needs m_izgara.
    m_izgara = std::make_unique<Izgara>(*sprCevaplar->sheet());
    m_izgara->Duzenle();

    // activated is emitted for a choice by the user and not for setCurrentIndex, so filling the
    // list loads no key by itself; Form_Load calls cmbTestler_Click for that.
    connect(cmbTestler, &QComboBox::activated, this, [this](int) { cmbTestler_Click(); });
    connect(sprCevaplar, &SpreadGrid::ComboCloseUp, this,
            [this](int row, int col) { m_izgara->SecimYapildi(row, col); });
    connect(sprCevaplar, &SpreadGrid::Change, this, [this] { m_degisiklikVar = true; });
    connect(cmdKaydet, &QPushButton::clicked, this, &frmCevapAnahtariAU::kaydet);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

// m_izgara is destroyed before the base class deletes the child widgets, so a late signal would
// otherwise run a slot on members that are already gone.
frmCevapAnahtariAU::~frmCevapAnahtariAU()
{
    // An editor still open commits as the window goes; nothing of the window may answer it.
    sprCevaplar->disconnect(this);
}

// Runs at construction and again as m_sinav's reload callback. The test list has to be filled
// before cmbTestler_Click, which takes the test from the list's current entry.
void frmCevapAnahtariAU::Form_Load()
{
    m_sinav.yuklendi();
    KorvenModule::FormuOrtala(this);
    KitapcikBasliklariniHazirla();
    CevapTestleriniComboyaDoldur();
    cmbTestler_Click();
}

void frmCevapAnahtariAU::CevapTestleriniComboyaDoldur()
{
    cmbTestler->clear();
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID))
        for (const Test &t : Testler(*db, gSinavTuru))
            cmbTestler->addItem(t.testAd, t.testID);
    if (cmbTestler->count() > 0)
        cmbTestler->setCurrentIndex(0);
}

void frmCevapAnahtariAU::KitapcikBasliklariniHazirla()
{
    m_izgara->KitapcikBasliklariniHazirla(gKitapcikSayisi);
    cmbKitapcik->clear();
    const QStringList l = KitapcikListesi(gKitapcikSayisi);
    // The first entry carries -1 and the others their position, so a list of three gets -1, 1 and
    // 2.
    for (int i = 0; i < l.size(); ++i)
        cmbKitapcik->addItem(l.at(i), i == 0 ? -1 : i);
    cmbKitapcik->setCurrentIndex(0);
}

void frmCevapAnahtariAU::cmbTestler_Click()
{
    // Edits of an exam no longer active stay as they are until the window closes.
    if (m_sinav.kayitReddi())
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // An empty list has no current data, which converts to 0 and leaves the grid untouched.
    const int testID = cmbTestler->currentData().toInt();
    if (testID == 0)
        return;
    m_degisiklikVar = false;
    const int formID = SeciliForm(*db, gOptikFormID);
    // The key is loaded only when the rows could be built; a failure of either step ends in the
    // same message.
    if (!m_izgara->SatirlariKur(*db, gAnaVeritabani, testID, formID, gSinavTuru) || !m_izgara->Yukle(*db))
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmCevapAnahtariAU.cmbTestler_Click"_s), vb::Critical,
               u"DİKKAT"_s);
}

bool frmCevapAnahtariAU::kaydet()
{
    if (!YazmaYetkisiVar(this))
        return false;
    if (m_sinav.kayitReddi() || m_izgara->testID() == 0)
        return false;
    // An open cell editor hands its text to the grid first, as leaving the cell would.
    if (sprCevaplar->ActiveRow() > 0
        && sprCevaplar->IsEditing(sprCevaplar->ActiveRow(), sprCevaplar->ActiveCol()))
        sprCevaplar->SetEditMode(false);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    QString hata;
    bool eskidi = false;
    QList<AyarKaydi::CakisanAyar> cakisanlar;
    QString yerReddi;
    // One reason is shown per refused save: the text in yerReddi first, then the conflicting
    // values, then the database error.
    if (!m_izgara->Kaydet(*db, &hata, &eskidi, &cakisanlar, &yerReddi)) {
        // A refused save names what another desk changed; the grid shows the file's values there.
        if (!yerReddi.isEmpty())
            MsgBox(yerReddi, vb::Critical, u"DİKKAT"_s);
        else if (!cakisanlar.isEmpty())
            MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"açık uçlu cevap anahtarının şu değerleri"_s),
                   vb::Exclamation, u"DİKKAT"_s);
        else
            MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"frmCevapAnahtariAU.kaydet"_s), vb::Critical,
                   u"DİKKAT"_s);
        // m_degisiklikVar stays set here, so the entries still count as unsaved.
        return false;
    }
    m_degisiklikVar = false;
    EskidiyseSoyle(eskidi);
    return true;
}

// When closing is refused the dialog stays open with its entries. The discard callback calls
// QDialog::reject() directly and so does not come through this question again.
void frmCevapAnahtariAU::reject()
{
    if (m_sinav.kapanabilir())
        QDialog::reject();
}
