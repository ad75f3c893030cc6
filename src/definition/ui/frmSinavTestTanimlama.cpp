/*
 * Lists the tests of the active exam's type and leads from the active row to two further windows,
 * one editing the test's code and name and one showing its subjects. Rows are identified by a
 * hidden id column that is read back when such a window opens. The grid is filled in the
 * constructor and again after an accepted edit. The list keys are given the subjects action, not
 * the edit action.
 */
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

namespace {

// Columns of the test grid.
enum TestSutunu { kKod = 1, kAd = 2, kTestID = 3, kSutunSayisi = 3 };

} // namespace

frmSinavTestTanimlama::frmSinavTestTanimlama(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavTestTanimlama"_s);
    setWindowTitle(u"Bölüm Testlerini Tanımlama"_s);

    lblBaslik = WindowHelpers::Baslik(this, u"Bölüm Testlerini Tanımlama"_s);
    sprTestler = new SpreadGrid(this);
    sprTestler->setObjectName(u"sprTestler"_s);
    sprTestler->setAccessibleName(u"Testler"_s);
    sprTestler->SetColHeaderRows(2);
    sprTestler->SetMaxCols(kSutunSayisi);
    // A first text; TestleriSpreadeYaz() replaces it with the heading for the exam type before the
    // constructor ends.
    sprTestler->SetHeaderText(1, kKod, u"Bölüm Adı"_s);
    // Starting at the code column, the upper heading covers one row and two columns, so it stands
    // over both code and name.
    sprTestler->AddHeaderSpan(1, kKod, 1, 2);
    sprTestler->SetHeaderText(2, kKod, u"Test Kodu"_s);
    sprTestler->SetHeaderText(2, kAd, u"Test Adı"_s);
    sprTestler->SetHeaderText(2, kTestID, u"Gizli TestID"_s);
    // The id has to stay in the grid, as both follow-up windows take it from the active row.
    sprTestler->SetColHidden(kTestID, true);
    sprTestler->SetColWidth(kKod, 12);
    sprTestler->SetColWidth(kAd, 40);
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

    // Comes after the columns and headers are set up, and relies on gSinavTuru already holding the
    // active exam's type.
    TestleriSpreadeYaz();
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);
}

void frmSinavTestTanimlama::TestleriSpreadeYaz()
{
    // Set before the file is opened, so the heading matches the exam type even if no tests can be
    // read.
    sprTestler->SetHeaderText(1, kKod, SinavTanimlari::SinavTuruBasligi(gSinavTuru));
    sprTestler->SetMaxRows(0);
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const QList<SinavTanimlari::TestSatiri> tests = SinavTanimlari::Testler(*db, gSinavTuru);
    // The rows must exist before the loop writes to them; list index 0 goes to row 1.
    sprTestler->SetMaxRows(int(tests.size()));
    for (int i = 0; i < tests.size(); ++i) {
        sprTestler->SetText(i + 1, kKod, tests[i].kod);
        sprTestler->SetText(i + 1, kAd, tests[i].ad);
        sprTestler->SetText(i + 1, kTestID, QString::number(tests[i].testID));
    }
    // Makes the first test the active row, so both actions have a target at once. After an
    // accepted edit the selection also goes back there.
    if (!tests.isEmpty())
        sprTestler->SetActiveCell(1, kKod);
}

void frmSinavTestTanimlama::cmdDuzenle_Click()
{
    const int row = sprTestler->ActiveRow();
    // With no test listed there is nothing to edit; tests are never added here.
    if (row < 1 || row > sprTestler->MaxRows())
        return;
    frmSinavTestGiris editor(this);
    // Val turns the hidden column's text back into the number stored by TestleriSpreadeYaz().
    editor.ID = int(Val(sprTestler->GetText(row, kTestID)));
    editor.Kod = sprTestler->GetText(row, kKod);
    editor.Ad = sprTestler->GetText(row, kAd);
    editor.Yukle();
    // Only an accepted edit can have changed the list, so cancelling keeps the grid and the
    // selection.
    if (showModal(&editor) == QDialog::Accepted)
        TestleriSpreadeYaz();
}

void frmSinavTestTanimlama::cmdDersler_Click()
{
    const int row = sprTestler->ActiveRow();
    // Unlike editing, this does not stop without an active test: the subjects window then opens
    // with TestID 0 and an empty name.
    const bool var = row >= 1 && row <= sprTestler->MaxRows();
    frmSinavDersTanimlama dialog(this);
    dialog.TestID = var ? int(Val(sprTestler->GetText(row, kTestID))) : 0;
    dialog.TestAdi = var ? sprTestler->GetText(row, kAd) : QString();
    // Called after both members are set and before the window is shown, the same order as for the
    // test editor.
    dialog.Yukle();
    // The result is not used and the list of tests is not refilled afterwards.
    showModal(&dialog);
}
