/*
 * Lists the score types of the active exam's type and lets the user edit the active row or load
 * standard values. The grid is both display and source: the editor's members are read back from
 * its cells, including the hidden id column. After an accepted edit or a successful load of
 * standard values the whole grid is rebuilt from the file. The first fill happens in the
 * constructor, so the active exam must be chosen before the window is created.
 */
#include "definition/ui/frmSinavPuanTipTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavPuanTipGiris.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Columns of the score-type grid.
enum PuanTipSutunu {
    // Columns count from 1; row 0 takes the titles.
    kKod = 1,
    kAd = 2,
    kEnBuyukPuan = 3,
    kEnKucukPuan = 4,
    // Hidden from the user, but cmdDuzenle_Click needs it to know which record the row stands for.
    kPuanTipID = 5,
    // Equals the number of the last column and has to grow with it, since the grid gets its width
    // from here.
    kSutunSayisi = 5
};

} // namespace

frmSinavPuanTipTanimlama::frmSinavPuanTipTanimlama(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavPuanTipTanimlama"_s);
    setWindowTitle(u"Puan Tiplerinin Tanımlanması"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Puan Tiplerinin Girişi"_s);
    sprPuanTipler = new SpreadGrid(this);
    sprPuanTipler->setObjectName(u"sprPuanTipler"_s);
    sprPuanTipler->setAccessibleName(u"Puan Tipleri"_s);
    sprPuanTipler->SetMaxCols(kSutunSayisi);
    const QStringList titles{u"Puan Tip Kodu"_s, u"Puan Tip Adı"_s, u"En Büyük Puan"_s, u"En Küçük Puan"_s,
                             u"Gizli PuanTipID"_s};
    // The first title goes to column 1, so the list must keep the order of the enum above.
    for (int c = 0; c < titles.size(); ++c)
        sprPuanTipler->SetText(0, c + 1, titles[c]);
    sprPuanTipler->SetColHidden(kPuanTipID, true);
    sprPuanTipler->SetColWidth(kAd, 20);
    for (int c : {kEnBuyukPuan, kEnKucukPuan}) {
        sprPuanTipler->SetColWidth(c, 14);
        sprPuanTipler->SetHAlign(-1, c, SpreadGrid::HAlign::Right);
    }
    sprPuanTipler->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    ColumnFit::readable(sprPuanTipler);

    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"Puan Tip Ekle"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Puan Tip Düzelt"_s);
    CmdSil = WindowHelpers::Dugme(this, u"CmdSil"_s, u"Puan Tip Sil"_s);
    cmdDefault = WindowHelpers::Dugme(this, u"cmdDefault"_s, u"Standart Değer"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdYeni, cmdDuzenle, CmdSil, cmdDefault})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdCikis);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addWidget(sprPuanTipler);
    layout->addLayout(buttons);
    resize(620, 400);
    KorvenModule::FormuOrtala(this);

    connect(cmdYeni, &QPushButton::clicked, this, &frmSinavPuanTipTanimlama::cmdYeni_Click);
    connect(CmdSil, &QPushButton::clicked, this, &frmSinavPuanTipTanimlama::CmdSil_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmSinavPuanTipTanimlama::cmdDuzenle_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmSinavPuanTipTanimlama::cmdDefault_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // Score types are never added or deleted here.
    DefinitionUi::SabitListeTuslari(sprPuanTipler, [this] { cmdDuzenle_Click(); });

    PuanTipleriSpreadeYaz();
    // The slots behind these two buttons are empty, so the buttons are disabled.
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);
}

void frmSinavPuanTipTanimlama::PuanTipleriSpreadeYaz()
{
    // Cleared before the open, so after a failure the grid is empty and cmdDuzenle_Click finds no
    // row to edit.
    sprPuanTipler->SetMaxRows(0);
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const QList<SinavTanimlari::PuanTip> tipler = SinavTanimlari::PuanTipleri(*db, gSinavTuru);
    sprPuanTipler->SetMaxRows(int(tipler.size()));
    for (int i = 0; i < tipler.size(); ++i) {
        // The list counts from 0 and the grid from 1: the first score type lands in row 1.
        const int r = i + 1;
        sprPuanTipler->SetText(r, kKod, tipler[i].kod);
        sprPuanTipler->SetText(r, kAd, tipler[i].ad);
        // The score's text is parsed again by Val when the row is edited, so its format must
        // remain one that Val can read.
        sprPuanTipler->SetText(r, kEnBuyukPuan, numberText(tipler[i].enBuyukPuan));
        sprPuanTipler->SetText(r, kEnKucukPuan, numberText(tipler[i].enKucukPuan));
        sprPuanTipler->SetText(r, kPuanTipID, QString::number(tipler[i].puanTipID));
    }
    // The selection returns to the first row after each successful fill that finds score types,
    // also after an edit further down. An empty list has no cell to activate.
    if (!tipler.isEmpty())
        sprPuanTipler->SetActiveCell(1, kKod);
}

void frmSinavPuanTipTanimlama::cmdDuzenle_Click()
{
    const int row = sprPuanTipler->ActiveRow();
    // Without a listed score type there is nothing to edit; none is ever added here.
    if (row < 1 || row > sprPuanTipler->MaxRows())
        return;
    frmSinavPuanTipGiris editor(this);
    editor.ID = int(Val(sprPuanTipler->GetText(row, kPuanTipID)));
    editor.Kod = sprPuanTipler->GetText(row, kKod).trimmed();
    editor.Ad = sprPuanTipler->GetText(row, kAd).trimmed();
    // The leading zero gives Val a digit even for an empty cell, which then reads as 0; 500
    // becomes 0500 and is still 500.
    editor.EnBuyukPuan = Val(QString(u"0"_s + sprPuanTipler->GetText(row, kEnBuyukPuan)));
    editor.EnKucukPuan = Val(QString(u"0"_s + sprPuanTipler->GetText(row, kEnKucukPuan)));
    // Must follow the assignments above: Yukle() copies the members into the boxes and takes the
    // snapshot from them.
    editor.Yukle();
    // A cancelled edit leaves the grid and its selection as they were.
    if (showModal(&editor) == QDialog::Accepted)
        PuanTipleriSpreadeYaz();
}

void frmSinavPuanTipTanimlama::cmdDefault_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    // The helper supplies the database and runs this callback on it. The third parameter is left
    // unnamed because this load gives no text of its own. The grid is rebuilt only when the helper
    // returns true.
    if (DefinitionUi::StandartDegerleriYukle([](Db &db, bool *eskidi, QString *) {
            return SinavTanimlari::StandartPuanTipDegerleriniYukle(db, eskidi);
        }))
        PuanTipleriSpreadeYaz();
}
