#include "definition/ui/frmSinavTestGiris.h"

#include "core/Db.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavTestGiris::frmSinavTestGiris(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavTestGiris"_s);
    setWindowTitle(u"Yeni Kayıt"_s);
    lblBaslik = new QLabel(u"Yeni Test Ekle"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    txtKod = new QLineEdit(this);
    txtKod->setObjectName(u"txtKod"_s);
    txtAd = new QLineEdit(this);
    txtAd->setObjectName(u"txtAd"_s);
    cmdTamam = DefinitionUi::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = DefinitionUi::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Test Kodu :"_s, txtKod);
    form->addRow(u"Test Adı :"_s, txtAd);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTamam);
    buttons->addWidget(cmdIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addLayout(form);
    layout->addLayout(buttons);
    KorvenModule::FormuOrtala(this);

    DefinitionUi::TumunuSec(txtKod);
    DefinitionUi::TumunuSec(txtAd);
    DefinitionUi::EnterIleGec(
        txtKod, [this] { return !txtKod->text().trimmed().isEmpty(); }, [this] { return txtAd; });
    DefinitionUi::EnterIleGec(
        txtAd, [this] { return !txtAd->text().trimmed().isEmpty(); }, [this] { return cmdTamam; });
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavTestGiris::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSinavTestGiris::Yukle()
{
    if (ID > 0) {
        setWindowTitle(u"Test Düzenleme"_s);
        lblBaslik->setText(u"Test Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
    }
}

void frmSinavTestGiris::cmdTamam_Click()
{
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    const SinavTanimlari::Sonuc s = SinavTanimlari::TestKaydet(*db, ID, txtKod->text(), txtAd->text());
    if (!s.ok) {
        MsgBox(s.mesaj, vb::Critical | vb::OKOnly, s.baslik);
        if (QWidget *w = findChild<QWidget *>(s.odak))
            w->setFocus();
        return;
    }
    accept();
}
