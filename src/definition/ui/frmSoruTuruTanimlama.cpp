/*
 * Shows the institution's question types in a grid and lets the user add, edit, delete or clear
 * them. The constructor builds the window and fills the grid through SoruTurleriSpreadeYaz, which
 * is also the refill after a change. Adding and editing go through frmSoruTuruGirisi, which calls
 * back into this window once it has saved; deleting is done here. The record's ID travels in a
 * hidden grid column, so the handlers work from the active row alone.
 */
#include "definition/ui/frmSoruTuruTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SoruTuruIslemleri.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSoruTuruGirisi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSoruTuruTanimlama::frmSoruTuruTanimlama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSoruTuruTanimlama"_s);
    setWindowTitle(u"Soru Türü Tanımlama"_s);
    lblBaslik = new QLabel(u"Soru Türü Tanımlama"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    sprSoruTurleri = new SpreadGrid(this);
    sprSoruTurleri->setObjectName(u"sprSoruTurleri"_s);
    sprSoruTurleri->setAccessibleName(u"Soru Türleri"_s);
    sprSoruTurleri->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    sprSoruTurleri->SetMaxCols(kSutunSayisi);
    sprSoruTurleri->SetText(0, kKod, u"Soru Türü Kodu"_s);
    sprSoruTurleri->SetText(0, kAd, u"Soru Türü Adı"_s);
    // The hidden column carries the record's ID, which the edit and delete handlers read back from
    // the active row.
    sprSoruTurleri->SetText(0, kSoruTuruID, u"Gizli SoruTuruID"_s);
    sprSoruTurleri->SetColHidden(kSoruTuruID, true);
    sprSoruTurleri->SetColWidth(kAd, 50);
    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"Soru Türü Ekle"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Soru Türü Düzelt"_s);
    cmdSil = WindowHelpers::Dugme(this, u"cmdSil"_s, u"Soru Türü Sil"_s);
    cmdTumunuSil = WindowHelpers::Dugme(this, u"cmdTumunuSil"_s, u"Tümünü Sil"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);
    auto *d = new QHBoxLayout;
    for (QPushButton *b : {cmdYeni, cmdDuzenle, cmdSil, cmdTumunuSil})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addWidget(sprSoruTurleri, 1);
    v->addLayout(d);
    resize(600, 420);

    connect(cmdYeni, &QPushButton::clicked, this, &frmSoruTuruTanimlama::cmdYeni_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmSoruTuruTanimlama::cmdDuzenle_Click);
    connect(cmdSil, &QPushButton::clicked, this, &frmSoruTuruTanimlama::cmdSil_Click);
    connect(cmdTumunuSil, &QPushButton::clicked, this, &frmSoruTuruTanimlama::cmdTumunuSil_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // The grid gets the same three handlers as the buttons, so both routes pass through the same
    // permission checks and questions.
    DefinitionUi::KayitListesiTuslari(
        sprSoruTurleri, [this] { cmdYeni_Click(); }, [this] { cmdDuzenle_Click(); },
        [this] { cmdSil_Click(); });

    KorvenModule::FormuOrtala(this);
    SoruTurleriSpreadeYaz();
}

// Row 0 holds the captions, so list item r - 1 goes to row r. The rows are dropped before the
// database is checked, so without one the grid ends up empty instead of showing old records.
void frmSoruTuruTanimlama::SoruTurleriSpreadeYaz()
{
    sprSoruTurleri->SetMaxRows(0);
    if (!gAnaVeritabani)
        return;
    const QList<SoruTuruIslemleri::SoruTuru> l = SoruTuruIslemleri::SoruTurleriniOku(*gAnaVeritabani);
    sprSoruTurleri->SetMaxRows(int(l.size()));
    for (int r = 1; r <= l.size(); ++r) {
        sprSoruTurleri->SetText(r, kKod, l.at(r - 1).kod);
        sprSoruTurleri->SetText(r, kAd, l.at(r - 1).ad);
        sprSoruTurleri->SetText(r, kSoruTuruID, l.at(r - 1).id);
    }
}

void frmSoruTuruTanimlama::cmdYeni_Click()
{
    frmSoruTuruGirisi dlg(this);
    // With frmForm set, the entry dialog can refill this grid itself after a save; nothing is
    // reloaded here when it closes.
    dlg.frmForm = this;
    showModal(&dlg);
}

void frmSoruTuruTanimlama::cmdDuzenle_Click()
{
    const int r = sprSoruTurleri->ActiveRow();
    frmSoruTuruGirisi dlg(this);
    dlg.frmForm = this;
    // A positive ID is what switches the entry dialog to editing; Kod and Ad only prefill its
    // boxes.
    dlg.ID = int(Val(sprSoruTurleri->GetText(r, kSoruTuruID)));
    dlg.Kod = sprSoruTurleri->GetText(r, kKod);
    dlg.Ad = sprSoruTurleri->GetText(r, kAd);
    showModal(&dlg);
}

// The question defaults to its second button, No, so a stray Enter deletes nothing. The grid is
// refilled after a failed delete too, so it shows what the database really holds.
void frmSoruTuruTanimlama::cmdSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int r = sprSoruTurleri->ActiveRow();
    if (r <= 0 || !gAnaVeritabani)
        return;
    const int id = int(Val(sprSoruTurleri->GetText(r, kSoruTuruID)));
    if (MsgBox(sprSoruTurleri->GetText(r, kAd) + u" soru türünü silmek istediğinize emin misiniz?"_s,
               vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    if (!SoruTuruIslemleri::SoruTuruSil(*gAnaVeritabani, id))
        MsgBox(u"Soru türü silinemedi!"_s, vb::Critical, u"DİKKAT"_s);
    SoruTurleriSpreadeYaz();
    // The record below moves up into the deleted row's place, so the same row number is selected
    // again. Deleting row 5 of 5 gives min(5, 4) = 4; an emptied list gives 0 and nothing is
    // selected.
    const int hedef = std::min(r, sprSoruTurleri->MaxRows());
    if (hedef > 0)
        sprSoruTurleri->SetActiveCell(hedef, kKod);
}

void frmSoruTuruTanimlama::cmdTumunuSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (sprSoruTurleri->ActiveRow() <= 0 || !gAnaVeritabani)
        return;
    if (MsgBox(u"Sisteme Ait Tüm Soru Türlerini Silmek İstediğinize Emin misiniz?"_s,
               vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    // A failure returns before the refill and the closing message, leaving the grid as it was.
    if (!SoruTuruIslemleri::TumSoruTurleriniSil(*gAnaVeritabani)) {
        MsgBox(u"Soru türleri silinemedi!"_s, vb::Critical, u"DİKKAT"_s);
        return;
    }
    SoruTurleriSpreadeYaz();
    MsgBox(u"Sisteme Ait Tüm Soru Türleri Silinmiştir."_s, vb::OKOnly);
}
