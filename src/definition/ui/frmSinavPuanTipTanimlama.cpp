#include "definition/ui/frmSinavPuanTipTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavPuanTipGiris.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavPuanTipTanimlama::frmSinavPuanTipTanimlama(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavPuanTipTanimlama"_s);
    setWindowTitle(u"Puan Tiplerinin Tanımlanması"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Puan Tiplerinin Girişi"_s);
    sprPuanTipler = new SpreadGrid(this);
    sprPuanTipler->setObjectName(u"sprPuanTipler"_s);
    sprPuanTipler->SetMaxCols(5);
    const QStringList titles{u"Puan Tip Kodu"_s, u"Puan Tip Adı"_s, u"En Büyük Puan"_s, u"En Küçük Puan"_s,
                             u"Gizli PuanTipID"_s};
    for (int c = 0; c < titles.size(); ++c)
        sprPuanTipler->SetText(0, c + 1, titles[c]);
    sprPuanTipler->SetColHidden(5, true);
    sprPuanTipler->SetColWidth(2, 20);
    for (int c : {3, 4}) {
        sprPuanTipler->SetColWidth(c, 14);
        sprPuanTipler->SetHAlign(-1, c, SpreadGrid::HAlign::Right);
    }
    sprPuanTipler->SetOperationMode(SpreadGrid::OperationMode::RowMode);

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
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);
}

void frmSinavPuanTipTanimlama::PuanTipleriSpreadeYaz()
{
    sprPuanTipler->SetMaxRows(0);
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const QList<SinavTanimlari::PuanTip> tipler = SinavTanimlari::PuanTipleri(*db, gSinavTuru);
    sprPuanTipler->SetMaxRows(int(tipler.size()));
    for (int i = 0; i < tipler.size(); ++i) {
        const int r = i + 1;
        sprPuanTipler->SetText(r, 1, tipler[i].kod);
        sprPuanTipler->SetText(r, 2, tipler[i].ad);
        sprPuanTipler->SetText(r, 3, numberText(tipler[i].enBuyukPuan));
        sprPuanTipler->SetText(r, 4, numberText(tipler[i].enKucukPuan));
        sprPuanTipler->SetText(r, 5, QString::number(tipler[i].puanTipID));
    }
    if (!tipler.isEmpty())
        sprPuanTipler->SetActiveCell(1, 1);
}

void frmSinavPuanTipTanimlama::cmdDuzenle_Click()
{
    const int row = sprPuanTipler->ActiveRow();
    // Without a listed score type there is nothing to edit; none is ever added here.
    if (row < 1 || row > sprPuanTipler->MaxRows())
        return;
    frmSinavPuanTipGiris editor(this);
    editor.ID = int(Val(sprPuanTipler->GetText(row, 5)));
    editor.Kod = sprPuanTipler->GetText(row, 1).trimmed();
    editor.Ad = sprPuanTipler->GetText(row, 2).trimmed();
    editor.EnBuyukPuan = Val(QString(u"0"_s + sprPuanTipler->GetText(row, 3)));
    editor.EnKucukPuan = Val(QString(u"0"_s + sprPuanTipler->GetText(row, 4)));
    editor.Yukle();
    if (showModal(&editor) == QDialog::Accepted)
        PuanTipleriSpreadeYaz();
}

void frmSinavPuanTipTanimlama::cmdDefault_Click()
{
    if (DefinitionUi::StandartDegerleriYukle(SinavTanimlari::StandartPuanTipDegerleriniYukle))
        PuanTipleriSpreadeYaz();
}
