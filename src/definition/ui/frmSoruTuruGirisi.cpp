#include "definition/ui/frmSoruTuruGirisi.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "definition/SoruTuruIslemleri.h"
#include "definition/ui/frmSoruTuruTanimlama.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSoruTuruGirisi::frmSoruTuruGirisi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSoruTuruGirisi"_s);
    setWindowTitle(u"Yeni Soru Türü Girişi"_s);
    lblBaslik = new QLabel(u"Yeni Soru Türü Ekle"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    txtKod = new QLineEdit(this);
    txtKod->setObjectName(u"txtKod"_s);
    txtKod->setMaxLength(10);
    txtAd = new QLineEdit(this);
    txtAd->setObjectName(u"txtAd"_s);
    txtAd->setMaxLength(100);
    cmdTamam = new QPushButton(u"Tamam"_s, this);
    cmdTamam->setObjectName(u"cmdTamam"_s);
    cmdTamam->setAutoDefault(false);
    cmdIptal = new QPushButton(u"İptal"_s, this);
    cmdIptal->setObjectName(u"cmdIptal"_s);
    cmdIptal->setAutoDefault(false);
    auto *f = new QFormLayout;
    f->addRow(u"Soru Türü Kodu :"_s, txtKod);
    f->addRow(u"Soru Türü Adı :"_s, txtAd);
    auto *d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(cmdTamam);
    d->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(f);
    v->addLayout(d);
    txtKod->installEventFilter(this);
    txtAd->installEventFilter(this);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSoruTuruGirisi::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSoruTuruGirisi::showEvent(QShowEvent *event)
{
    KorvenModule::FormuOrtala(this);
    if (ID > 0) {
        setWindowTitle(u"Soru Türü Düzenleme"_s);
        lblBaslik->setText(u"Soru Türü Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
    }
    QDialog::showEvent(event);
}

bool frmSoruTuruGirisi::eventFilter(QObject *watched, QEvent *event)
{
    auto *t = qobject_cast<QLineEdit *>(watched);
    if (t && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, t, &QLineEdit::selectAll);
    if (t && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (t == txtKod && !txtKod->text().trimmed().isEmpty())
                txtAd->setFocus();
            else if (t == txtAd && !txtAd->text().trimmed().isEmpty())
                cmdTamam->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSoruTuruGirisi::cmdTamam_Click()
{
    if (!gAnaVeritabani)
        return;
    const int eskiID = ID;
    int id = ID;
    const SoruTuruIslemleri::Sonuc s = SoruTuruIslemleri::SoruTuruKaydet(*gAnaVeritabani, id, txtKod->text(), txtAd->text());
    if (s != SoruTuruIslemleri::Sonuc::Tamam) {
        MsgBox(SoruTuruIslemleri::Mesaj(s, txtAd->text()), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        (s == SoruTuruIslemleri::Sonuc::KodBos ? txtKod : txtAd)->setFocus();
        return;
    }
    if (frmForm) {
        const int satir = frmForm->sprSoruTurleri->ActiveRow();
        frmForm->SoruTurleriSpreadeYaz();
        if (eskiID > 0 && satir > 0)
            frmForm->sprSoruTurleri->SetActiveCell(satir, 1);
    }
    if (eskiID != 0) {
        accept();
        return;
    }
    txtKod->clear();
    txtAd->clear();
    txtKod->setFocus();
}
