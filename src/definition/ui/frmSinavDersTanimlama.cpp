/*
 * Lists the main subjects of one test in a grid and opens the windows that change them.
 * DersleriSpreadeYaz() reads the subjects from the active exam's database into the cells, and the
 * button handlers read the active row's cells back to fill the dialogs, so the grid is the only
 * copy this window keeps. After an accepted edit, a load of standard values or a report from the
 * sub-subjects window, the grid is rebuilt from the database. The opener sets TestID and TestAdi
 * and then calls Yukle(), since captions, columns and rows all depend on them.
 */
#include "definition/ui/frmSinavDersTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavDersGiris.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Columns of the subject grid.
enum DersSutunu {
    kKod = 1,
    kAd = 2,
    kSoruSayisi = 3,
    kAort = 4,
    kSsap = 5,
    kAort2 = 6,
    kSsap2 = 7,
    kDersID = 8,
    kGrupDersSayisi = 9,
    // Columns count from 1, so the number of columns equals the last column's number. A new column
    // must raise this value and needs its own entry in titles, which follows the same order.
    kSutunSayisi = 9
};

} // namespace

frmSinavDersTanimlama::frmSinavDersTanimlama(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavDersTanimlama"_s);
    setWindowTitle(u"Test Deslerini Tanımlama"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Test Derslerini Tanımlama"_s);

    sprDersler = new SpreadGrid(this);
    sprDersler->setObjectName(u"sprDersler"_s);
    sprDersler->setAccessibleName(u"Dersler"_s);
    // The upper header row names groups of columns: the test over columns 1 to 3, the first pair
    // over 4 and 5, the second over 6 and 7. The lower row holds the titles of the single columns.
    sprDersler->SetColHeaderRows(2);
    sprDersler->SetMaxCols(kSutunSayisi);
    // Only a placeholder: DersleriSpreadeYaz() puts TestAdi here.
    sprDersler->SetHeaderText(1, kKod, u"Test Adı"_s);
    sprDersler->AddHeaderSpan(1, kKod, 1, 3);
    sprDersler->AddHeaderSpan(1, kAort, 1, 2);
    sprDersler->AddHeaderSpan(1, kAort2, 1, 2);
    const QStringList titles{u"Ders Kodu"_s,          u"Ders Adı"_s,       u"Soru Sayısı"_s,
                             u"Aritmetik Ortalama"_s, u"Standart Sapma"_s, u"Aritmetik Ortalama"_s,
                             u"Standart Sapma"_s,     u"Gizli DersID"_s,   u"Gizli Grup Ders Sayısı"_s};
    // titles counts from 0 and the columns from 1, so titles[0] lands in column 1.
    for (int c = 0; c < titles.size(); ++c)
        sprDersler->SetHeaderText(2, c + 1, titles[c]);
    // The hidden columns carry the values the handlers need but the user does not read: the ID
    // that finds the subject again and the number of its sub-subjects.
    sprDersler->SetColHidden(kDersID, true);
    sprDersler->SetColHidden(kGrupDersSayisi, true);
    sprDersler->SetColWidth(kAd, 24);
    // Relies on the count and both pairs being neighbours in the enum, columns 3 to 7.
    for (int c = kSoruSayisi; c <= kSsap2; ++c) {
        sprDersler->SetColWidth(c, c == kSoruSayisi ? 12 : 20);
        sprDersler->SetHAlign(-1, c, SpreadGrid::HAlign::Right);
    }
    sprDersler->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    ColumnFit::readable(sprDersler);

    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"Ders Ekle"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Ders Düzelt"_s);
    CmdSil = WindowHelpers::Dugme(this, u"CmdSil"_s, u"Ders Sil"_s);
    cmdGrupDersleri = WindowHelpers::Dugme(this, u"cmdGrupDersleri"_s, u"Grup Dersleri"_s);
    cmdDefault = WindowHelpers::Dugme(this, u"cmdDefault"_s, u"Standart Değer"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdYeni, cmdDuzenle, CmdSil, cmdGrupDersleri, cmdDefault})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdCikis);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addWidget(sprDersler);
    layout->addLayout(buttons);
    resize(960, 420);

    connect(cmdYeni, &QPushButton::clicked, this, &frmSinavDersTanimlama::cmdYeni_Click);
    connect(CmdSil, &QPushButton::clicked, this, &frmSinavDersTanimlama::CmdSil_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmSinavDersTanimlama::cmdDuzenle_Click);
    connect(cmdGrupDersleri, &QPushButton::clicked, this, &frmSinavDersTanimlama::cmdGrupDersleri_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmSinavDersTanimlama::cmdDefault_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // The row being entered comes from the signal, so the button does not depend on what
    // ActiveRow() answers during the change.
    connect(sprDersler, &SpreadGrid::LeaveRow, this,
            [this](int, int newRow) { grupDugmesiniAyarla(newRow); });
    // Subjects are never added or deleted here.
    DefinitionUi::SabitListeTuslari(sprDersler, [this] { cmdDuzenle_Click(); });
}

void frmSinavDersTanimlama::Yukle()
{
    KorvenModule::FormuOrtala(this);
    // Switched off before the grid is filled, because a row change during the fill may switch it
    // on again.
    cmdGrupDersleri->setEnabled(false);
    sprDersler->SetHeaderText(1, kAort, SinavTanimlari::BirinciCiftBasligi(TestID));
    sprDersler->SetHeaderText(1, kAort2, SinavTanimlari::IkinciCiftBasligi(TestID));
    sprDersler->SetHeaderText(1, kGrupDersSayisi, u" "_s);
    const bool ikinci = SinavTanimlari::IkinciCiftVar(TestID);
    // Hidden or not, the second pair's cells are still filled, so the editor receives the stored
    // values and hands them back when it saves.
    sprDersler->SetColHidden(kAort2, !ikinci);
    sprDersler->SetColHidden(kSsap2, !ikinci);
    DersleriSpreadeYaz();
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);
}

void frmSinavDersTanimlama::DersleriSpreadeYaz()
{
    sprDersler->SetHeaderText(1, kKod, TestAdi);
    // Emptied before the database is opened: if that fails, the window shows no subjects rather
    // than old ones.
    sprDersler->SetMaxRows(0);
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const QList<SinavTanimlari::Ders> dersler = SinavTanimlari::Dersler(*db, TestID);
    sprDersler->SetMaxRows(int(dersler.size()));
    for (int i = 0; i < dersler.size(); ++i) {
        const SinavTanimlari::Ders &d = dersler[i];
        const int r = i + 1;
        sprDersler->SetText(r, kKod, d.kod);
        sprDersler->SetText(r, kAd, d.ad);
        sprDersler->SetText(r, kSoruSayisi, QString::number(d.soruSayisi));
        sprDersler->SetText(r, kAort, numberText(d.aort));
        sprDersler->SetText(r, kSsap, numberText(d.ssap));
        sprDersler->SetText(r, kAort2, numberText(d.aort2));
        sprDersler->SetText(r, kSsap2, numberText(d.ssap2));
        sprDersler->SetText(r, kDersID, QString::number(d.dersID));
        sprDersler->SetText(r, kGrupDersSayisi, QString::number(d.grupDersSayisi));
    }
    // Each rebuild puts the selection back on the first subject, whichever row was active before.
    if (!dersler.isEmpty())
        sprDersler->SetActiveCell(1, kKod);
}

void frmSinavDersTanimlama::grupDugmesiniAyarla(int row)
{
    // A row outside the list, such as 0 or one past the end, switches the button off. Inside it, a
    // hidden count of 3 switches it on and a count of 0 off.
    cmdGrupDersleri->setEnabled(row >= 1 && row <= sprDersler->MaxRows()
                                && Val(sprDersler->GetText(row, kGrupDersSayisi)) > 0);
}

void frmSinavDersTanimlama::cmdDuzenle_Click()
{
    const int row = sprDersler->ActiveRow();
    // Without a listed subject there is nothing to edit; subjects are never added here.
    if (row < 1 || row > sprDersler->MaxRows())
        return;
    frmSinavDersGiris editor(this);
    editor.ID = int(Val(sprDersler->GetText(row, kDersID)));
    editor.Kod = sprDersler->GetText(row, kKod).trimmed();
    editor.Ad = sprDersler->GetText(row, kAd).trimmed();
    editor.SORU_ADET = int(Val(sprDersler->GetText(row, kSoruSayisi)));
    // The leading 0 makes an empty cell read as 0 and leaves other values as they are: 12.5
    // becomes 012.5, which is still 12.5.
    editor.AORT = Val(QString(u"0"_s + sprDersler->GetText(row, kAort)));
    editor.SSAP = Val(QString(u"0"_s + sprDersler->GetText(row, kSsap)));
    editor.AORT2 = Val(QString(u"0"_s + sprDersler->GetText(row, kAort2)));
    editor.SSAP2 = Val(QString(u"0"_s + sprDersler->GetText(row, kSsap2)));
    // Above 0 this locks the editor's count box, as the count is then the sum of the sub-subjects.
    editor.GrupDersSayisi = int(Val(sprDersler->GetText(row, kGrupDersSayisi)));
    editor.TestID = TestID;
    // Comes after all the fields are set, because it copies them into the boxes and a later change
    // would not show.
    editor.Yukle();
    if (showModal(&editor) == QDialog::Accepted)
        DersleriSpreadeYaz();
}

void frmSinavDersTanimlama::cmdGrupDersleri_Click()
{
    const int row = sprDersler->ActiveRow();
    if (row < 1 || row > sprDersler->MaxRows())
        return;
    frmSinavGrupDersleriTanimlama dialog(this);
    dialog.DersID = int(Val(sprDersler->GetText(row, kDersID)));
    dialog.DersAdi = sprDersler->GetText(row, kAd).trimmed();
    dialog.TestID = TestID;
    dialog.SoruSayisi = int(Val(sprDersler->GetText(row, kSoruSayisi)));
    // Lets the grid follow changes while the dialog is still open, so the result of showModal() is
    // not needed. The dialog works on copies of the row's values, which the rebuild does not
    // touch, and being local it cannot outlive the captured window.
    dialog.ustDersGuncellendi = [this] { DersleriSpreadeYaz(); };
    showModal(&dialog);
}

void frmSinavDersTanimlama::cmdDefault_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (DefinitionUi::StandartDegerleriYukle([this](Db &db, bool *eskidi, QString *reddi) {
            // A No to the questions the values cut writes nothing, and is no failure to tell.
            bool vazgecildi = false;
            // The call must stand left of the ||, as it sets vazgecildi. After a No it may return
            // false, but the whole expression is then true and no failure is reported.
            return SinavTanimlari::StandartDersDegerleriniYukle(db, TestID, eskidi, reddi,
                                                                DefinitionUi::KesimeEvet, &vazgecildi)
                   || vazgecildi;
        }))
        DersleriSpreadeYaz();
}
