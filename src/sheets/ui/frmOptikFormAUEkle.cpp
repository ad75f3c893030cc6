#include "sheets/ui/frmOptikFormAUEkle.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "sheets/AcikUcluForm.h"
#include "sheets/OptikFormIslemleri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

enum : int { cAd = 1, cBas = 2, cBit = 3, cUzunluk = 4, cGizli = 5, cSil = 6 };
constexpr int kAcikSari = 13041663;

} // namespace

frmOptikFormAUEkle::frmOptikFormAUEkle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmOptikFormAUEkle"_s);
    setWindowTitle(u"Optik Forma Alan Ekleme"_s);
    Label1 = named(new QLabel(u"Açık Uçlu Soru Formunun Adı"_s, this), u"Label1"_s);
    Combo1 = named(new QComboBox(this), u"Combo1"_s);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(320);
    ColumnLimits::limit(Combo1->lineEdit(), u"FormlarAU"_s, u"FormAdi"_s);
    WindowHelpers::etiketle(Label1, Combo1);
    vaSpread1 = named(new SpreadGrid(this), u"vaSpread1"_s);
    vaSpread1->setAccessibleName(u"Form Alanları"_s);
    Command1 = WindowHelpers::Dugme(this, u"Command1"_s, u"Satır Ekle"_s);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *ust = new QHBoxLayout;
    ust->addWidget(Label1);
    ust->addWidget(Combo1, 1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(Command1);
    alt->addStretch();
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addWidget(vaSpread1, 1);
    v->addLayout(alt);
    resize(640, 460);

    vaSpread1->SetMaxCols(6);
    vaSpread1->SetMaxRows(0);
    const QStringList basliklar{u"Alan Adı"_s, u"Başlangıç"_s, u"Bitiş"_s, u"Uzunluk"_s, QString(), u"Sil"_s};
    for (int c = 1; c <= 6; ++c)
        vaSpread1->SetText(0, c, basliklar.at(c - 1));
    vaSpread1->SetColWidth(cAd, 34);
    vaSpread1->SetColWidth(cBas, 10);
    vaSpread1->SetColWidth(cBit, 10);
    vaSpread1->SetColWidth(cUzunluk, 10);
    vaSpread1->SetColHidden(cGizli, true);
    vaSpread1->SetColWidth(cSil, 8);

    connect(Combo1, &QComboBox::activated, this, [this](int) { FormuYukle(); });
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &frmOptikFormAUEkle::FormuYukle);
    connect(Command1, &QPushButton::clicked, this, [this] {
        vaSpread1->SetMaxRows(vaSpread1->MaxRows() + 1);
        satirHazirla(vaSpread1->MaxRows());
    });
    connect(vaSpread1, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        if (col == cSil && row >= 1)
            vaSpread1->DeleteRows(row, 1);
    });
    connect(vaSpread1, &SpreadGrid::Change, this, [this](int row, int col) {
        if (row >= 1 && (col == cBas || col == cBit))
            uzunlukYaz(row);
    });
    connect(cmdTamam, &QPushButton::clicked, this, [this] {
        if (kaydet())
            accept();
    });
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing is saved into an exam the window was not opened for.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &QDialog::reject);

    Form_Load();
}

void frmOptikFormAUEkle::Form_Load()
{
    m_sinavID = gSinavID;
    KorvenModule::FormuOrtala(this);
    AUAlanAdlariniDoldur();
    AUFormlariComboyaDoldur();
    FormuYukle();
}

void frmOptikFormAUEkle::AUAlanAdlariniDoldur()
{
    m_alanAdlari.clear();
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID))
        m_alanAdlari = AcikUcluForm::AlanAdlari(*db);
    m_alanAdlari.prepend(QString());
}

void frmOptikFormAUEkle::AUFormlariComboyaDoldur()
{
    Combo1->clear();
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID))
        for (const OptikFormIslemleri::AUForm &f : OptikFormIslemleri::AUFormlari(*db))
            Combo1->addItem(f.formAdi);
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
}

void frmOptikFormAUEkle::satirHazirla(int row)
{
    QStringList adlar = m_alanAdlari;
    const QString mevcut = vaSpread1->GetText(row, cAd);
    if (!mevcut.isEmpty() && !adlar.contains(mevcut))
        adlar << mevcut; // a stored name no longer offered stays as it is
    vaSpread1->SetComboCell(row, cAd, adlar, false);
    vaSpread1->SetText(row, cAd, mevcut);
    vaSpread1->SetBackColor(row, cAd, kAcikSari);
    vaSpread1->SetTextCell(row, cBas, 5);
    vaSpread1->SetTextCell(row, cBit, 5);
    vaSpread1->SetTextCell(row, cUzunluk, 5);
    vaSpread1->SetLock(row, cUzunluk, true);
    vaSpread1->SetBackColor(row, cUzunluk, kAcikSari);
    vaSpread1->SetButtonCell(row, cSil, u"Sil"_s);
}

void frmOptikFormAUEkle::uzunlukYaz(int row)
{
    vaSpread1->SetText(
        row, cUzunluk,
        AcikUcluForm::UzunlukMetni(vaSpread1->GetText(row, cBas), vaSpread1->GetText(row, cBit)));
}

void frmOptikFormAUEkle::FormuYukle()
{
    vaSpread1->SetMaxRows(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<AcikUcluForm::Bolge> bolgeler = AcikUcluForm::FormuYukle(*db, Combo1->currentText());
    vaSpread1->SetMaxRows(int(bolgeler.size()));
    for (int i = 0; i < bolgeler.size(); ++i) {
        const int r = i + 1;
        vaSpread1->SetText(r, cAd, bolgeler.at(i).ad);
        satirHazirla(r);
        vaSpread1->SetText(r, cBas, bolgeler.at(i).baslama);
        vaSpread1->SetText(r, cBit, bolgeler.at(i).bitis);
        uzunlukYaz(r);
    }
}

bool frmOptikFormAUEkle::kaydet()
{
    if (!YazmaYetkisiVar(this))
        return false;
    if (gSinavID != m_sinavID)
        return false;
    // An open cell editor hands its text to the grid first, as leaving the cell would.
    if (vaSpread1->ActiveRow() > 0 && vaSpread1->IsEditing(vaSpread1->ActiveRow(), vaSpread1->ActiveCol()))
        vaSpread1->SetEditMode(false);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    QList<AcikUcluForm::Bolge> bolgeler;
    for (int r = 1; r <= vaSpread1->MaxRows(); ++r)
        bolgeler.append(
            {vaSpread1->GetText(r, cAd), vaSpread1->GetText(r, cBas), vaSpread1->GetText(r, cBit)});
    const AcikUcluForm::KayitSonucu s = AcikUcluForm::Kaydet(*db, Combo1->currentText(), bolgeler);
    if (!s.mesaj.isEmpty()) {
        MsgBox(s.mesaj, vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    if (!s.tamam) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(s.veriHatasi, u"frmOptikFormAUEkle.kaydet"_s), vb::Critical,
               u"DİKKAT"_s);
        return false;
    }
    return true;
}
