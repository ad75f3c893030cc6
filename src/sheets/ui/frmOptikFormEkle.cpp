/*
 * Edits one layout object in memory and stores it in the active exam's database in a single step
 * at the end. The grid is only a picture of cOptikForm: its rows are rebuilt from the object, and
 * changing or deleting finds the field again by the name in the active row. The window fills
 * itself the first time it appears, so cOptikForm has to be assigned before then. Adding and
 * changing run in the modal field dialog, which gets a pointer to this editor and so works on the
 * same object. Until OptikFormKaydet succeeds, the database keeps the old layout.
 */
#include "sheets/ui/frmOptikFormEkle.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "sheets/OptikFormIslemleri.h"
#include "sheets/ui/frmOptikFormAlanEkle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Columns of the field list.
enum AlanSutunu { kAlanAdi = 1, kBaslama = 2, kBitis = 3, kAlanID = 4, kSutunSayisi = 4 };

} // namespace
using WindowHelpers::named;

// Only widgets, layouts and connections are made here. The layout itself is not known yet, because
// the opener assigns it to the finished object.
frmOptikFormEkle::frmOptikFormEkle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmOptikFormEkle"_s);
    setWindowTitle(u"Yeni Optik Form Tanımlama"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Yeni Optik Form Tanımlama"_s);
    lblFormAd = named(new QLabel(u"Form Adı :"_s, this), u"lblFormAd"_s);
    txtFormAd = named(new QLineEdit(this), u"txtFormAd"_s);
    ColumnLimits::limit(txtFormAd, u"OptikFormlar"_s, u"FormAd"_s);
    WindowHelpers::TumunuSec(txtFormAd);
    WindowHelpers::etiketle(lblFormAd, txtFormAd);
    lblAciklama =
        named(new QLabel(u"Optik Form tanımlaması yapıldıktan sonra, Tamam tuşuna tıkladığınızda ders "
                         u"alanları otomatik olarak eklenecektir."_s,
                         this),
              u"lblAciklama"_s);
    lblAciklama->setWordWrap(true);

    sprAlanlar = named(new SpreadGrid(this), u"sprAlanlar"_s);
    sprAlanlar->setAccessibleName(u"Optik Form Alanları"_s);
    sprAlanlar->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    sprAlanlar->SetMaxCols(kSutunSayisi);
    sprAlanlar->SetMaxRows(0);
    // Row 0 holds the headings, so data rows count from 1 and a row count of 0 means an empty
    // list.
    sprAlanlar->SetText(0, kAlanAdi, u"Alan Adı"_s);
    sprAlanlar->SetText(0, kBaslama, u"Başlama"_s);
    sprAlanlar->SetText(0, kBitis, u"Bitiş"_s);
    sprAlanlar->SetText(0, kAlanID, u"Gizli AlanID"_s);
    sprAlanlar->SetColHidden(kAlanID, true);
    sprAlanlar->SetColWidth(kAlanAdi, 24);

    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"Alan Ekle"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Alan Düzelt"_s);
    CmdSil = WindowHelpers::Dugme(this, u"CmdSil"_s, u"Alan Sil"_s);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *ad = new QHBoxLayout;
    ad->addWidget(lblFormAd);
    ad->addWidget(txtFormAd, 1);
    auto *alanDugmeleri = new QVBoxLayout;
    alanDugmeleri->addWidget(cmdYeni);
    alanDugmeleri->addWidget(cmdDuzenle);
    alanDugmeleri->addWidget(CmdSil);
    alanDugmeleri->addStretch();
    auto *orta = new QHBoxLayout;
    orta->addWidget(sprAlanlar, 1);
    orta->addLayout(alanDugmeleri);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(ad);
    v->addWidget(lblAciklama);
    v->addLayout(orta, 1);
    v->addLayout(alt);
    resize(520, 420);

    connect(cmdYeni, &QPushButton::clicked, this, &frmOptikFormEkle::cmdYeni_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmOptikFormEkle::cmdDuzenle_Click);
    connect(CmdSil, &QPushButton::clicked, this, &frmOptikFormEkle::CmdSil_Click);
    connect(cmdTamam, &QPushButton::clicked, this, &frmOptikFormEkle::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on the headings has row 0 and is ignored. For a data row the numbers passed
    // in serve only as this test; cmdDuzenle_Click works on the grid's active cell.
    connect(sprAlanlar, &SpreadGrid::DblClick, this, [this](int row, int col) {
        if (row >= 1 && col >= 1)
            cmdDuzenle_Click();
    });
    // Any character typed on the grid opens the current row's field.
    connect(sprAlanlar, &SpreadGrid::KeyPress, this, [this](int *) {
        if (hucreSecili())
            cmdDuzenle_Click();
    });
}

void frmOptikFormEkle::showEvent(QShowEvent *event)
{
    // cOptikForm is assigned after construction: the window fills itself when it appears.
    if (!m_yuklendi) {
        // A window is shown again after being minimised, for instance. Without this flag the
        // second show event would put the stored name back into txtFormAd and lose what was typed.
        m_yuklendi = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmOptikFormEkle::Form_Load()
{
    // An opener that assigned nothing gets an empty layout, so the button handlers can use
    // cOptikForm without testing it.
    if (!cOptikForm)
        cOptikForm = std::make_shared<clsOptikForm>();
    txtFormAd->setText(cOptikForm->Ad);
    KorvenModule::FormuOrtala(this);
    OptikFormuSpreadeDoldur();
}

// Starts from zero rows each time, so it can be called after any change to the object without
// leaving old rows behind.
void frmOptikFormEkle::OptikFormuSpreadeDoldur()
{
    sprAlanlar->SetMaxRows(0);
    if (!cOptikForm)
        return;
    for (int i = 1; i <= cOptikForm->AlanAdet(); ++i) {
        const OptikFormAlanPtr a = cOptikForm->Alan(i);
        // The other fields stay in the object and are saved with it, but are not listed. Grid rows
        // and field numbers therefore drift apart: if fields 1 and 3 are standard and 2 is not,
        // field 3 stands in row 2. This is why the handlers look a field up by name and not by
        // row.
        if (!clsOptikForm::IsOptikFormAlan(a->Ad))
            continue;
        const int r = sprAlanlar->MaxRows() + 1;
        sprAlanlar->SetMaxRows(r);
        sprAlanlar->SetText(r, kAlanAdi, a->Ad);
        sprAlanlar->SetText(r, kBaslama, QString::number(a->Baslangic));
        sprAlanlar->SetText(r, kBitis, QString::number(a->Bitis));
        sprAlanlar->SetText(r, kAlanID, QString::number(a->ID));
    }
}

// With an empty grid MaxRows is 0, so no row can pass both limits and the answer is false.
bool frmOptikFormEkle::hucreSecili() const
{
    const int r = sprAlanlar->ActiveRow();
    return r >= 1 && r <= sprAlanlar->MaxRows() && sprAlanlar->ActiveCol() >= 1;
}

// Needs no refill afterwards, since the field dialog refreshes the grid itself. The editor is
// passed twice: as the object the dialog works on and as its parent window.
void frmOptikFormEkle::cmdYeni_Click()
{
    frmOptikFormAlanEkle dlg(this, this);
    dlg.bYeniAlanEkleniyor = true;
    showModal(&dlg);
}

void frmOptikFormEkle::cmdDuzenle_Click()
{
    if (!hucreSecili())
        return;
    frmOptikFormAlanEkle dlg(this, this);
    // The name in the row leads back to the layout's own field object, so what the dialog changes
    // is changed in cOptikForm directly.
    dlg.cOptikFormAlan = cOptikForm->AlanByAd(sprAlanlar->GetText(sprAlanlar->ActiveRow(), kAlanAdi));
    dlg.bYeniAlanEkleniyor = false;
    showModal(&dlg);
}

void frmOptikFormEkle::CmdSil_Click()
{
    if (!hucreSecili())
        return;
    // The test is on the layout's ID, not the field's: no field of a standard layout can be
    // deleted here, while adding and changing are not stopped by this check.
    if (OptikFormIslemleri::StandartForm(cOptikForm->ID)) {
        MsgBox(u"Standart Optik formlardan alan silemezsiniz."_s, vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        return;
    }
    const QString ad = sprAlanlar->GetText(sprAlanlar->ActiveRow(), kAlanAdi);
    if (MsgBox(ad + u" alanını optik formunuzdan silmek istediğinize emin misiniz?"_s,
               vb::Critical | vb::YesNo | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    // Removes the field from the object only. The stored layout still has it until cmdTamam_Click
    // saves.
    cOptikForm->AlanSil(cOptikForm->AlanByAd(ad));
    OptikFormuSpreadeDoldur();
}

void frmOptikFormEkle::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    using OptikFormIslemleri::KayitSonucu;
    // The typed name travels beside the object, because cOptikForm->Ad is not updated while
    // typing. Only the result Tamam closes the window; for an empty name or a layout without
    // fields, the focus moves to the control where that can be put right.
    const KayitSonucu sonuc =
        OptikFormIslemleri::OptikFormKaydet(*db, *cOptikForm, txtFormAd->text(), gSinavTuru);
    switch (sonuc) {
    case KayitSonucu::Tamam: accept(); return;
    case KayitSonucu::AdBos:
        MsgBox(OptikFormIslemleri::Mesaj(sonuc), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        txtFormAd->setFocus();
        return;
    case KayitSonucu::AlanYok:
        MsgBox(OptikFormIslemleri::Mesaj(sonuc), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        cmdYeni->setFocus();
        return;
    case KayitSonucu::Hata:
        // Nothing was written; the window stays open with what was typed.
        const QString tag = u"frmOptikFormEkle.cmdTamam_Click"_s;
        // The error is read from the connection that failed, so this has to run while db is still
        // open.
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, tag);
        return;
    }
}
