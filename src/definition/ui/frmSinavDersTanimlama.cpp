#include "definition/ui/frmSinavDersTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavDersGiris.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavDersTanimlama::frmSinavDersTanimlama(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavDersTanimlama"_s);
    setWindowTitle(u"Test Deslerini Tanımlama"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Test Derslerini Tanımlama"_s);

    sprDersler = new SpreadGrid(this);
    sprDersler->setObjectName(u"sprDersler"_s);
    sprDersler->SetColHeaderRows(2);
    sprDersler->SetMaxCols(9);
    sprDersler->SetHeaderText(1, 1, u"Test Adı"_s);
    sprDersler->AddHeaderSpan(1, 1, 1, 3);
    sprDersler->AddHeaderSpan(1, 4, 1, 2);
    sprDersler->AddHeaderSpan(1, 6, 1, 2);
    const QStringList titles{u"Ders Kodu"_s,          u"Ders Adı"_s,       u"Soru Sayısı"_s,
                             u"Aritmetik Ortalama"_s, u"Standart Sapma"_s, u"Aritmetik Ortalama"_s,
                             u"Standart Sapma"_s,     u"Gizli DersID"_s,   u"Gizli Grup Ders Sayısı"_s};
    for (int c = 0; c < titles.size(); ++c)
        sprDersler->SetHeaderText(2, c + 1, titles[c]);
    sprDersler->SetColHidden(8, true);
    sprDersler->SetColHidden(9, true);
    sprDersler->SetColWidth(2, 24);
    for (int c = 3; c <= 7; ++c) {
        sprDersler->SetColWidth(c, c == 3 ? 12 : 20);
        sprDersler->SetHAlign(-1, c, SpreadGrid::HAlign::Right);
    }
    sprDersler->SetOperationMode(SpreadGrid::OperationMode::RowMode);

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
    connect(sprDersler, &SpreadGrid::LeaveRow, this,
            [this](int, int newRow) { grupDugmesiniAyarla(newRow); });
    // Subjects are never added or deleted here.
    DefinitionUi::SabitListeTuslari(sprDersler, [this] { cmdDuzenle_Click(); });
}

void frmSinavDersTanimlama::Yukle()
{
    KorvenModule::FormuOrtala(this);
    cmdGrupDersleri->setEnabled(false);
    sprDersler->SetHeaderText(1, 4, SinavTanimlari::BirinciCiftBasligi(TestID));
    sprDersler->SetHeaderText(1, 6, SinavTanimlari::IkinciCiftBasligi(TestID));
    sprDersler->SetHeaderText(1, 9, u" "_s);
    const bool ikinci = SinavTanimlari::IkinciCiftVar(TestID);
    sprDersler->SetColHidden(6, !ikinci);
    sprDersler->SetColHidden(7, !ikinci);
    DersleriSpreadeYaz();
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);
}

void frmSinavDersTanimlama::DersleriSpreadeYaz()
{
    sprDersler->SetHeaderText(1, 1, TestAdi);
    sprDersler->SetMaxRows(0);
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const QList<SinavTanimlari::Ders> dersler = SinavTanimlari::Dersler(*db, TestID);
    sprDersler->SetMaxRows(int(dersler.size()));
    for (int i = 0; i < dersler.size(); ++i) {
        const SinavTanimlari::Ders &d = dersler[i];
        const int r = i + 1;
        sprDersler->SetText(r, 1, d.kod);
        sprDersler->SetText(r, 2, d.ad);
        sprDersler->SetText(r, 3, QString::number(d.soruSayisi));
        sprDersler->SetText(r, 4, numberText(d.aort));
        sprDersler->SetText(r, 5, numberText(d.ssap));
        sprDersler->SetText(r, 6, numberText(d.aort2));
        sprDersler->SetText(r, 7, numberText(d.ssap2));
        sprDersler->SetText(r, 8, QString::number(d.dersID));
        sprDersler->SetText(r, 9, QString::number(d.grupDersSayisi));
    }
    if (!dersler.isEmpty())
        sprDersler->SetActiveCell(1, 1);
}

void frmSinavDersTanimlama::grupDugmesiniAyarla(int row)
{
    cmdGrupDersleri->setEnabled(row >= 1 && row <= sprDersler->MaxRows()
                                && Val(sprDersler->GetText(row, 9)) > 0);
}

void frmSinavDersTanimlama::cmdDuzenle_Click()
{
    const int row = sprDersler->ActiveRow();
    // Without a listed subject there is nothing to edit; subjects are never added here.
    if (row < 1 || row > sprDersler->MaxRows())
        return;
    frmSinavDersGiris editor(this);
    editor.ID = int(Val(sprDersler->GetText(row, 8)));
    editor.Kod = sprDersler->GetText(row, 1).trimmed();
    editor.Ad = sprDersler->GetText(row, 2).trimmed();
    editor.SORU_ADET = int(Val(sprDersler->GetText(row, 3)));
    editor.AORT = Val(QString(u"0"_s + sprDersler->GetText(row, 4)));
    editor.SSAP = Val(QString(u"0"_s + sprDersler->GetText(row, 5)));
    editor.AORT2 = Val(QString(u"0"_s + sprDersler->GetText(row, 6)));
    editor.SSAP2 = Val(QString(u"0"_s + sprDersler->GetText(row, 7)));
    editor.GrupDersSayisi = int(Val(sprDersler->GetText(row, 9)));
    editor.TestID = TestID;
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
    dialog.DersID = int(Val(sprDersler->GetText(row, 8)));
    dialog.DersAdi = sprDersler->GetText(row, 2).trimmed();
    dialog.TestID = TestID;
    dialog.SoruSayisi = int(Val(sprDersler->GetText(row, 3)));
    dialog.ustDersGuncellendi = [this] { DersleriSpreadeYaz(); };
    showModal(&dialog);
}

void frmSinavDersTanimlama::cmdDefault_Click()
{
    if (DefinitionUi::StandartDegerleriYukle(
            [this](Db &db) { return SinavTanimlari::StandartDersDegerleriniYukle(db, TestID); }))
        DersleriSpreadeYaz();
}
