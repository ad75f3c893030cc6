#include "definition/ui/frmSinavPuanTipGiris.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavPuanTipGiris::frmSinavPuanTipGiris(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavPuanTipGiris"_s);
    setWindowTitle(u"Yeni Kayıt"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Yeni Puan Tip Ekle"_s);
    txtKod = new QLineEdit(this);
    txtKod->setObjectName(u"txtKod"_s);
    WindowHelpers::TumunuSec(txtKod);
    txtAd = new QLineEdit(this);
    txtAd->setObjectName(u"txtAd"_s);
    WindowHelpers::TumunuSec(txtAd);
    ColumnLimits::limit(txtKod, u"PuanTipler"_s, u"PuanTipKod"_s);
    ColumnLimits::limit(txtAd, u"PuanTipler"_s, u"PuanTipAd"_s);
    mskEnBuyukPuan = WindowHelpers::MaskeliKutu(this, u"mskEnBuyukPuan"_s, 3, 5);
    mskEnKucukPuan = WindowHelpers::MaskeliKutu(this, u"mskEnKucukPuan"_s, 3, 5);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Puan Tip Kodu :"_s, txtKod);
    form->addRow(u"Puan Tip Adı :"_s, txtAd);
    form->addRow(u"En Büyük Puan :"_s, mskEnBuyukPuan);
    form->addRow(u"En Küçük Puan :"_s, mskEnKucukPuan);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTamam);
    buttons->addWidget(cmdIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addLayout(form);
    layout->addLayout(buttons);

    using WindowHelpers::EnterIleGec;
    const auto kodDolu = [this] { return !txtKod->text().trimmed().isEmpty(); };
    EnterIleGec(txtKod, kodDolu, [this] { return txtAd; });
    EnterIleGec(
        txtAd, [this] { return !txtAd->text().trimmed().isEmpty(); }, [this] { return mskEnBuyukPuan; });
    EnterIleGec(mskEnBuyukPuan, kodDolu, [this] { return mskEnKucukPuan; });
    EnterIleGec(
        mskEnKucukPuan, [] { return true; }, [this] { return cmdTamam; });
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavPuanTipGiris::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSinavPuanTipGiris::Yukle()
{
    KorvenModule::FormuOrtala(this);
    if (ID > 0) {
        setWindowTitle(u"Puan Tipi Düzenleme"_s);
        lblBaslik->setText(u"Puan Tipi Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
        mskEnBuyukPuan->setText(Format(EnBuyukPuan, u"000.00000"));
        mskEnKucukPuan->setText(Format(EnKucukPuan, u"000.00000"));
    }
}

void frmSinavPuanTipGiris::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    bool eskidi = false;
    const SinavTanimlari::Sonuc s =
        SinavTanimlari::PuanTipKaydet(*db, ID, txtKod->text(), txtAd->text(), mskEnBuyukPuan->displayText(),
                                      mskEnKucukPuan->displayText(), &eskidi);
    EskidiyseSoyle(eskidi);
    if (DefinitionUi::KabulEdildi(this, s))
        accept();
}
