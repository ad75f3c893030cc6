/*
 * Collects the data of a new exam, proposes values for it and saves it through ExamCatalog. The
 * constructor builds the widgets first and then fills them, since YillariYukle() and
 * YeniSinavKodu() write into them. cmdTamam_Click() checks the input, saves, and closes the dialog
 * only after a successful save. The shared gYil serves both ways: it centres the year list at the
 * start and receives the year of the saved exam at the end.
 */
#include "core/ui/frmSinavEkle.h"

#include "core/ui/WindowHelpers.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SinavKapisi.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/YazmaYetkisi.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

frmSinavEkle::frmSinavEkle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSinavEkle"));
    KorvenModule::AcikZemin(this);
    setWindowTitle(QStringLiteral("Yeni Sınav Ekleme"));

    auto *lblBaslik = new QLabel(QStringLiteral("Yeni Sınav Ekleme"), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("color: #14365e; font: bold 14pt;"));

    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    txtSinavKod = new QLineEdit(this);
    txtSinavKod->setObjectName(QStringLiteral("txtSinavKod"));
    // YeniSinavKodu(), called further down in this constructor, sets the length and the validator
    // again, so its values are the ones in force when the user types.
    txtSinavKod->setMaxLength(3);
    txtSinavKod->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtSinavKod));
    txtSinavAd = new QLineEdit(this);
    txtSinavAd->setObjectName(QStringLiteral("txtSinavAd"));
    ColumnLimits::limit(txtSinavAd, QStringLiteral("Sinavlar"), QStringLiteral("SinavAd"));
    mskSinavTarih = new QLineEdit(this);
    mskSinavTarih->setObjectName(QStringLiteral("mskSinavTarih"));
    // The mask fixes the two dots and shows an underscore for each digit not yet typed.
    // cmdTamam_Click() relies on these underscores to recognise an incomplete date.
    mskSinavTarih->setInputMask(QStringLiteral("99.99.9999;_"));
    cmbSinavTuru = new QComboBox(this);
    cmbSinavTuru->setObjectName(QStringLiteral("cmbSinavTuru"));

    // Each label names its box for a screen reader.
    auto etiket = [this](const QString &ad, const QString &metin, QWidget *kutu) {
        auto *l = new QLabel(metin, this);
        l->setObjectName(ad);
        WindowHelpers::etiketle(l, kutu);
        return l;
    };
    auto *form = new QFormLayout;
    form->addRow(etiket(QStringLiteral("lblSinavYil"), QStringLiteral("Sınav Yılı :"), cmbYil), cmbYil);
    form->addRow(etiket(QStringLiteral("lblSinavKod"), QStringLiteral("Sınav Kodu :"), txtSinavKod),
                 txtSinavKod);
    form->addRow(etiket(QStringLiteral("lblSinavAd"), QStringLiteral("Sınav Adı :"), txtSinavAd), txtSinavAd);
    form->addRow(etiket(QStringLiteral("lblSinavTarih"), QStringLiteral("Sınav Tarihi :"), mskSinavTarih),
                 mskSinavTarih);
    form->addRow(etiket(QStringLiteral("lblSinavTuru"), QStringLiteral("Sınav Türü :"), cmbSinavTuru),
                 cmbSinavTuru);

    cmdTamam = new QPushButton(QStringLiteral("Tamam"), this);
    cmdTamam->setObjectName(QStringLiteral("cmdTamam"));
    cmdIptal = new QPushButton(QStringLiteral("İptal"), this);
    cmdIptal->setObjectName(QStringLiteral("cmdIptal"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one. Here Enter belongs to eventFilter(), which moves to the next field.
    cmdTamam->setAutoDefault(false);
    cmdIptal->setAutoDefault(false);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    v->addWidget(lblBaslik);
    v->addLayout(form);
    v->addLayout(dugmeler);
    setMinimumWidth(420);

    // Each call links one pair, so the calls must follow the chain from first to last. Tab visits
    // the exam type, while Enter in eventFilter() goes from the date straight to Tamam.
    setTabOrder(cmbYil, txtSinavKod);
    setTabOrder(txtSinavKod, txtSinavAd);
    setTabOrder(txtSinavAd, mskSinavTarih);
    setTabOrder(mskSinavTarih, cmbSinavTuru);
    setTabOrder(cmbSinavTuru, cmdTamam);
    setTabOrder(cmdTamam, cmdIptal);
    // The type box and İptal are left out, so keys pressed there get their normal handling.
    for (QWidget *w : {static_cast<QWidget *>(cmbYil), static_cast<QWidget *>(txtSinavKod),
                       static_cast<QWidget *>(txtSinavAd), static_cast<QWidget *>(mskSinavTarih),
                       static_cast<QWidget *>(cmdTamam)})
        w->installEventFilter(this);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavEkle::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &frmSinavEkle::reject);

    YillariYukle();
    YeniSinavKodu();
    txtSinavAd->setText(QStringLiteral("Yeni yapılacak sınavın adı"));
    mskSinavTarih->setText(formatDate(Clock::today()));
    // The item data, 1 or 2, is what cmdTamam_Click() saves as the type; the text is for display.
    cmbSinavTuru->addItem(QStringLiteral("YGS"), 1);
    cmbSinavTuru->addItem(QStringLiteral("LYS"), 2);
    cmbSinavTuru->setCurrentIndex(0);
}

frmSinavEkle::~frmSinavEkle() = default;

void frmSinavEkle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    KorvenModule::FormuOrtala(this);
}

void frmSinavEkle::YillariYukle()
{
    // Without a year in the context the years stand around the current one.
    const int merkez = gYil != 0 ? gYil : Clock::today().year();
    cmbYil->clear();
    // This makes seven entries with the centre at index 3: for 2011 they run from 2008 to 2014,
    // and index 3 is 2011. If the span changes, the index set below must change with it.
    for (int y = merkez - 3; y <= merkez + 3; ++y)
        cmbYil->addItem(ExamCatalog::yilMetni(y), y);
    cmbYil->setCurrentIndex(3);
}

// Proposes the code that the catalogue gives for the next exam, or 1 when no database is open.
void frmSinavEkle::YeniSinavKodu()
{
    const int kod = gAnaVeritabani ? ExamCatalog::yeniSinavKodu(*gAnaVeritabani) : 1;
    // The field takes three digits; a proposal of 1000 is shown whole so that Tamam refuses it.
    txtSinavKod->setMaxLength(qMax(3, int(QString::number(kod).size())));
    // The length has to be raised before setText(), which cuts longer text: with a limit of 3, a
    // proposal of 1000 would appear as 100, a different code. For 7 the limit stays at 3, for 1000
    // it becomes 4.
    txtSinavKod->setValidator(nullptr);
    txtSinavKod->setText(QString::number(kod));
    // The pattern sets no upper count because setMaxLength() already limits the digits, so a
    // four-digit proposal still counts as acceptable input. The earlier validator stays a child of
    // the field and is freed with it.
    txtSinavKod->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtSinavKod));
}

// Runs from the cheapest test to the write: permission, open database, field checks, closed exam
// gate, save. Every failure returns before accept(), so the dialog stays open with the user's
// entries.
void frmSinavEkle::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (!gAnaVeritabani)
        return;
    const int yil = cmbYil->currentData().toInt();
    // The shown text keeps the prompt characters; text() drops them, which would turn
    // "1_.04.2011" into the valid 1.04.2011.
    const QString tarihMetni = mskSinavTarih->displayText();
    const ExamCatalog::YeniSinavHatasi hata = ExamCatalog::yeniSinavKontrol(
        *gAnaVeritabani, yil, txtSinavKod->text(), txtSinavAd->text(), tarihMetni);
    // A refused value puts the focus back on the field it concerns. Yok only leaves the switch,
    // and the save follows.
    switch (hata) {
    case ExamCatalog::YeniSinavHatasi::Yok: break;
    case ExamCatalog::YeniSinavHatasi::KodAraligi:
    case ExamCatalog::YeniSinavHatasi::KodCakisiyor:
        MsgBox(ExamCatalog::hataMetni(hata), vb::OKOnly);
        txtSinavKod->setFocus();
        return;
    case ExamCatalog::YeniSinavHatasi::AdBos:
        MsgBox(ExamCatalog::hataMetni(hata), vb::Critical, QStringLiteral("DİKKAT"));
        txtSinavAd->setFocus();
        return;
    case ExamCatalog::YeniSinavHatasi::TarihGecersiz:
        MsgBox(ExamCatalog::hataMetni(hata), vb::Critical, QStringLiteral("DİKKAT"));
        mskSinavTarih->setFocus();
        return;
    }
    // A restore still waiting to put exam files back: the box says which, not a database fault.
    const QString kapali = SinavKapisi::kapaliNedeni();
    if (!kapali.isEmpty()) {
        MsgBox(QStringLiteral("Sınav kaydedilemedi.\r\n") + kapali, vb::Critical, QStringLiteral("DİKKAT"));
        return;
    }
    // Filled by sinavKaydet() with the new name of an old file that it moved out of the way; empty
    // when there was none.
    QString kenaraAlinan;
    // The date is parsed from the same masked text that the check above accepted.
    const int sinavID = ExamCatalog::sinavKaydet(
        *gAnaVeritabani, yil, gKurumID, int(Val(txtSinavKod->text())), txtSinavAd->text(),
        parseDate(tarihMetni), cmbSinavTuru->currentData().toInt(), &kenaraAlinan);
    // An ID of 0 means that nothing was saved, so gYil must stay as it is.
    if (sinavID == 0) {
        MsgBox(QStringLiteral("Sınav kaydedilemedi.\r\n")
                   + Genel_Ayarlar::VeritabaniHatasi(*gAnaVeritabani,
                                                     QStringLiteral("frmSinavEkle.cmdTamam_Click")),
               vb::Critical, QStringLiteral("DİKKAT"));
        return;
    }
    if (!kenaraAlinan.isEmpty())
        MsgBox(QStringLiteral("Yeni sınavın veritabanı yerinde, sınav listesinde olmayan eski bir dosya "
                              "vardı. Yeni sınav boş başlıyor; eski dosya şu adla saklandı:\r\n")
                   + QDir::toNativeSeparators(kenaraAlinan),
               vb::Information, QStringLiteral("DİKKAT"));
    // Set only after the save. frmSinavSecim reads gYil once this dialog is closed, to select the
    // new exam's year.
    gYil = yil;
    accept();
}

// Handles two things for the watched widgets: a text field entered is selected whole, and Enter
// works as a step to the next field.
bool frmSinavEkle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The zero timer delays the selection until the current event is done; a mouse click that
        // gives the focus would otherwise set the cursor and clear it. With the field as context,
        // the call is dropped if the field is gone.
        if (auto *kutu = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, kutu, &QLineEdit::selectAll);
    }
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (watched == cmdTamam) {
                cmdTamam->click();
                return true;
            }
            QWidget *sonraki = nullptr;
            if (watched == cmbYil)
                sonraki = txtSinavKod;
            else if (watched == txtSinavKod)
                sonraki = txtSinavAd;
            else if (watched == txtSinavAd)
                sonraki = mskSinavTarih;
            else if (watched == mskSinavTarih)
                sonraki = cmdTamam;
            // Returning true consumes the key, so neither the field nor the dialog acts on the
            // same Enter again.
            if (sonraki) {
                sonraki->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
