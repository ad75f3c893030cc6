#include "definition/ui/frmKonuGiris.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "definition/KonuIslemleri.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmKonuGiris::frmKonuGiris(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmKonuGiris"_s);
    setWindowTitle(u"Yeni Konu Girişi"_s);
    lblBaslik = new QLabel(u"Yeni Konu Ekle"_s, this);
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
    f->addRow(u"Konu Kodu :"_s, txtKod);
    f->addRow(u"Konu Adı :"_s, txtAd);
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
    connect(cmdTamam, &QPushButton::clicked, this, &frmKonuGiris::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmKonuGiris::showEvent(QShowEvent *event)
{
    KorvenModule::FormuOrtala(this);
    if (ID > 0) {
        setWindowTitle(u"Konu Düzenleme"_s);
        lblBaslik->setText(u"Konu Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
    }
    QDialog::showEvent(event);
}

bool frmKonuGiris::eventFilter(QObject *watched, QEvent *event)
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

void frmKonuGiris::cmdTamam_Click()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const int eskiID = ID;
    int id = ID;
    const KonuIslemleri::GirisSonuc s = KonuIslemleri::KonuGirisKaydet(*db, DersID, id, txtKod->text(), txtAd->text());
    if (s != KonuIslemleri::GirisSonuc::Tamam) {
        MsgBox(KonuIslemleri::GirisMesaji(s, txtKod->text(), txtAd->text()), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        const bool kod = s == KonuIslemleri::GirisSonuc::KodBos || s == KonuIslemleri::GirisSonuc::KodVar;
        (kod ? txtKod : txtAd)->setFocus();
        return;
    }
    db.reset();
    if (kaydedildi)
        kaydedildi();
    if (eskiID != 0) {
        accept();
        return;
    }
    // A new topic: the dialog stays open for the next one of the same subject.
    txtKod->clear();
    txtAd->clear();
    txtKod->setFocus();
}
