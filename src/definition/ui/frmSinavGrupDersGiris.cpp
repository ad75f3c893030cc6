#include "definition/ui/frmSinavGrupDersGiris.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "definition/GrupDersleri.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavGrupDersGiris::frmSinavGrupDersGiris(frmSinavGrupDersleriTanimlama *pencere, QWidget *parent)
    : QDialog(parent)
    , m_pencere(pencere)
{
    setObjectName(u"frmSinavGrupDersGiris"_s);
    setWindowTitle(u"Yeni Kayıt"_s);
    lblBaslik = new QLabel(u"Yeni Ders Ekle"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    txtKod = new QLineEdit(this);
    txtKod->setObjectName(u"txtKod"_s);
    txtAd = new QLineEdit(this);
    txtAd->setObjectName(u"txtAd"_s);
    txtSoruAdet = new QLineEdit(this);
    txtSoruAdet->setObjectName(u"txtSoruAdet"_s);
    cmdTamam = new QPushButton(u"Tamam"_s, this);
    cmdTamam->setObjectName(u"cmdTamam"_s);
    cmdTamam->setAutoDefault(false);
    cmdIptal = new QPushButton(u"İptal"_s, this);
    cmdIptal->setObjectName(u"cmdIptal"_s);
    cmdIptal->setAutoDefault(false);

    auto *f = new QFormLayout;
    f->addRow(u"Ders Kodu :"_s, txtKod);
    f->addRow(u"Ders Adı :"_s, txtAd);
    f->addRow(u"Soru Sayısı :"_s, txtSoruAdet);
    auto *d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(cmdTamam);
    d->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(f);
    v->addLayout(d);

    for (QLineEdit *t : {txtKod, txtAd, txtSoruAdet})
        t->installEventFilter(this);
    connect(txtSoruAdet, &QLineEdit::textEdited, this, &frmSinavGrupDersGiris::txtSoruAdet_Change);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavGrupDersGiris::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSinavGrupDersGiris::showEvent(QShowEvent *event)
{
    KorvenModule::FormuOrtala(this);
    if (ID > 0) {
        setWindowTitle(u"Ders Düzenleme"_s);
        lblBaslik->setText(u"Ders Bilgisini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
        txtSoruAdet->setText(QString::number(SORU_ADET));
    }
    QDialog::showEvent(event);
}

bool frmSinavGrupDersGiris::eventFilter(QObject *watched, QEvent *event)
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
                txtSoruAdet->setFocus();
            else if (t == txtSoruAdet && !txtSoruAdet->text().isEmpty())
                cmdTamam->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSinavGrupDersGiris::txtSoruAdet_Change()
{
    const QString yeni = GrupDersleri::SoruAdetMetni(txtSoruAdet->text());
    if (txtSoruAdet->text().isEmpty() || yeni == txtSoruAdet->text())
        return;
    txtSoruAdet->setText(yeni);
}

void frmSinavGrupDersGiris::cmdTamam_Click()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const GrupDersleri::Sonuc s =
        GrupDersleri::AltDersKaydet(*db, gSinavTuru, ID, txtKod->text(), txtAd->text(), txtSoruAdet->text());
    if (s != GrupDersleri::Sonuc::Tamam) {
        MsgBox(GrupDersleri::Mesaj(s), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        QLineEdit *odak = s == GrupDersleri::Sonuc::KodBos ? txtKod
                          : s == GrupDersleri::Sonuc::AdBos ? txtAd
                                                            : txtSoruAdet;
        odak->setFocus();
        return;
    }
    db.reset();
    if (m_pencere)
        m_pencere->DersleriSpreadeYaz();
    accept();
}
