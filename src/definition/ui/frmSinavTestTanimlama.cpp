#include "definition/ui/frmSinavTestTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavDersTanimlama.h"
#include "definition/ui/frmSinavTestGiris.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavTestTanimlama::frmSinavTestTanimlama(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavTestTanimlama"_s);
    setWindowTitle(u"Bölüm Testlerini Tanımlama"_s);

    lblBaslik = WindowHelpers::Baslik(this, u"Bölüm Testlerini Tanımlama"_s);
    sprTestler = new SpreadGrid(this);
    sprTestler->setObjectName(u"sprTestler"_s);
    sprTestler->SetColHeaderRows(2);
    sprTestler->SetMaxCols(3);
    sprTestler->SetHeaderText(1, 1, u"Bölüm Adı"_s);
    sprTestler->AddHeaderSpan(1, 1, 1, 2);
    sprTestler->SetHeaderText(2, 1, u"Test Kodu"_s);
    sprTestler->SetHeaderText(2, 2, u"Test Adı"_s);
    sprTestler->SetHeaderText(2, 3, u"Gizli TestID"_s);
    sprTestler->SetColHidden(3, true);
    sprTestler->SetColWidth(1, 12);
    sprTestler->SetColWidth(2, 40);
    sprTestler->SetOperationMode(SpreadGrid::OperationMode::RowMode);

    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"Test Ekle"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Test Düzelt"_s);
    CmdSil = WindowHelpers::Dugme(this, u"CmdSil"_s, u"Test Sil"_s);
    cmdDersler = WindowHelpers::Dugme(this, u"cmdDersler"_s, u"Test Dersleri"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdYeni, cmdDuzenle, CmdSil, cmdDersler})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdCikis);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addWidget(sprTestler);
    layout->addLayout(buttons);
    resize(560, 360);
    KorvenModule::FormuOrtala(this);

    connect(cmdYeni, &QPushButton::clicked, this, &frmSinavTestTanimlama::cmdYeni_Click);
    connect(CmdSil, &QPushButton::clicked, this, &frmSinavTestTanimlama::CmdSil_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmSinavTestTanimlama::cmdDuzenle_Click);
    connect(cmdDersler, &QPushButton::clicked, this, &frmSinavTestTanimlama::cmdDersler_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // Adding and deleting tests has no action.
    DefinitionUi::SabitListeTuslari(sprTestler, [this] { cmdDersler_Click(); });

    TestleriSpreadeYaz();
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);
}

void frmSinavTestTanimlama::TestleriSpreadeYaz()
{
    sprTestler->SetHeaderText(1, 1, SinavTanimlari::SinavTuruBasligi(gSinavTuru));
    sprTestler->SetMaxRows(0);
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const QList<SinavTanimlari::TestSatiri> tests = SinavTanimlari::Testler(*db, gSinavTuru);
    sprTestler->SetMaxRows(int(tests.size()));
    for (int i = 0; i < tests.size(); ++i) {
        sprTestler->SetText(i + 1, 1, tests[i].kod);
        sprTestler->SetText(i + 1, 2, tests[i].ad);
        sprTestler->SetText(i + 1, 3, QString::number(tests[i].testID));
    }
    if (!tests.isEmpty())
        sprTestler->SetActiveCell(1, 1);
}

void frmSinavTestTanimlama::cmdDuzenle_Click()
{
    const int row = sprTestler->ActiveRow();
    // With no test listed there is nothing to edit; tests are never added here.
    if (row < 1 || row > sprTestler->MaxRows())
        return;
    frmSinavTestGiris editor(this);
    editor.ID = int(Val(sprTestler->GetText(row, 3)));
    editor.Kod = sprTestler->GetText(row, 1);
    editor.Ad = sprTestler->GetText(row, 2);
    editor.Yukle();
    if (showModal(&editor) == QDialog::Accepted)
        TestleriSpreadeYaz();
}

void frmSinavTestTanimlama::cmdDersler_Click()
{
    const int row = sprTestler->ActiveRow();
    const bool var = row >= 1 && row <= sprTestler->MaxRows();
    frmSinavDersTanimlama dialog(this);
    dialog.TestID = var ? int(Val(sprTestler->GetText(row, 3))) : 0;
    dialog.TestAdi = var ? sprTestler->GetText(row, 2) : QString();
    dialog.Yukle();
    showModal(&dialog);
}
