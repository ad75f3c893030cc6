/*
 * Edits the fixed details of the institution and the active exam, with a panel for the SMS account
 * laid over the main form. SabitleriYukle reads the record into the widgets, the account into
 * m_sms, and takes the snapshot m_anlik; ekrandakiKayit gathers the same values back for a save.
 * SabitleriKaydet hands them with the snapshot to SabitBilgilerKayit::Kaydet, shows what changed
 * in the file meanwhile and then updates the program's global exam and SMS settings. The panel's
 * boxes are just an editor for m_sms: Command1_Click fills them and panelDegerleriniAl reads them
 * back.
 */
#include "definition/ui/frmSabitBilgiler.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/Shell.h"
#include "core/SonucDurumu.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/Forms.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/frmSinavSecim.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SabitBilgilerKayit.h"
#include "definition/ui/DefinitionUi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The position in this array is the index of the radio button in optMessageSendCount, so index 2
// is the button for 50 messages. The loops over it count to 7 and must change along with its
// length.
const int kPaketler[] = {100, 75, 50, 40, 25, 10, 5};

// Creates a text box with an object name. SabitleriKaydet looks up the box to focus by that name,
// so the names are more than labels. For several boxes the length given here is followed by
// ColumnLimits::limit in the constructor.
QLineEdit *kutu(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    WindowHelpers::TumunuSec(e);
    return e;
}

QComboBox *liste(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// Selects the entry whose item data equals the given id. findData returns -1 when there is none,
// which leaves the combo box without a selection.
void itemDataSec(QComboBox *combo, int data)
{
    combo->setCurrentIndex(combo->findData(data));
}

} // namespace

// Builds the main form and the hidden SMS panel, connects the buttons, then loads the provinces
// and the record.
frmSabitBilgiler::frmSabitBilgiler(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmSabitBilgiler"_s);
    setWindowTitle(u"Sabit Bilgiler"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Sabit Bilgiler"_s);

    fraMain = new QGroupBox(this);
    fraMain->setObjectName(u"fraMain"_s);
    txtKurumKod = kutu(fraMain, u"txtKurumKod"_s, 6);
    txtKurumAd = kutu(fraMain, u"txtKurumAd"_s, 100);
    txtMudur = kutu(fraMain, u"txtMudur"_s, 100);
    txtMudurYardimci = kutu(fraMain, u"txtMudurYardimci"_s, 100);
    txtAdres = kutu(fraMain, u"txtAdres"_s, 255);
    cmbIl = liste(fraMain, u"cmbIl"_s);
    cmbIlce = liste(fraMain, u"cmbIlce"_s);
    cmbYil = liste(fraMain, u"cmbYil"_s);
    // The year is shown but cannot be changed here, and ekrandakiKayit does not read it back.
    cmbYil->setEnabled(false);
    txtSinavKod = kutu(fraMain, u"txtSinavKod"_s, 10);
    txtSinavAd = kutu(fraMain, u"txtSinavAd"_s, 100);
    mskSinavTarih = new QLineEdit(fraMain);
    mskSinavTarih->setObjectName(u"mskSinavTarih"_s);
    // In a Qt mask "0" allows a digit without requiring it, and "_" is shown for each empty place,
    // so an unfinished date can stand in the box.
    mskSinavTarih->setInputMask(u"00.00.0000;_"_s);
    WindowHelpers::TumunuSec(mskSinavTarih);
    cmbSinavTuru = liste(fraMain, u"cmbSinavTuru"_s);
    txtSinavMDB = kutu(fraMain, u"txtSinavMDB"_s, 255);
    txtSinavMDB->setEnabled(false);
    Command1 = WindowHelpers::Dugme(fraMain, u"Command1"_s, u"Mesaj Hizmetleri"_s);
    cmdMailAyarlari = WindowHelpers::Dugme(fraMain, u"cmdMailAyarlari"_s, u"Mail Ayarları"_s);
    cmdSinavDegistir = WindowHelpers::Dugme(fraMain, u"cmdSinavDegistir"_s, u"Sınav değiştir"_s);
    cmdKaydet = WindowHelpers::Dugme(fraMain, u"cmdKaydet"_s, u"Kaydet"_s);
    cmdCikis = WindowHelpers::Dugme(fraMain, u"cmdCikis"_s, u"Çıkış"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Kurum Kodu :"_s, txtKurumKod);
    form->addRow(u"Kurum Adı :"_s, txtKurumAd);
    form->addRow(u"Kurum Müdürü :"_s, txtMudur);
    form->addRow(u"Kurum Müd. Yrd. :"_s, txtMudurYardimci);
    form->addRow(u"Kurum Adresi :"_s, txtAdres);
    form->addRow(u"Kurum İli :"_s, cmbIl);
    form->addRow(u"Kurum İlçesi :"_s, cmbIlce);
    form->addRow(u"Sınav Yılı :"_s, cmbYil);
    form->addRow(u"Sınav Kodu :"_s, txtSinavKod);
    form->addRow(u"Sınav Adı :"_s, txtSinavAd);
    form->addRow(u"Sınav Tarihi :"_s, mskSinavTarih);
    form->addRow(u"Sınav Türü :"_s, cmbSinavTuru);
    form->addRow(u"Sınav Veritabanı :"_s, txtSinavMDB);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, cmdMailAyarlari, cmdSinavDegistir})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdKaydet);
    buttons->addWidget(cmdCikis);
    auto *mainLayout = new QVBoxLayout(fraMain);
    mainLayout->addLayout(form);
    mainLayout->addLayout(buttons);

    frm_SMSSettings = new QGroupBox(u"Kısa Mesaj Bilgileri "_s, this);
    frm_SMSSettings->setObjectName(u"frm_SMSSettings"_s);
    txtSMSUserName = kutu(frm_SMSSettings, u"txtSMSUserName"_s, 15);
    txtSMSPassword = kutu(frm_SMSSettings, u"txtSMSPassword"_s, 15);
    txtSMSPassword->setEchoMode(QLineEdit::Password);
    txtGSMCountryCode = kutu(frm_SMSSettings, u"txtGSMCountryCode"_s, 50);
    // The starting values 090, 3 and 7 are the same ones Command1_Click falls back on when the
    // account holds zero.
    txtGSMCountryCode->setText(u"090"_s);
    txtGSMCodeDigitCount = kutu(frm_SMSSettings, u"txtGSMCodeDigitCount"_s, 50);
    txtGSMCodeDigitCount->setText(u"3"_s);
    txtGSMNumberDigitCount = kutu(frm_SMSSettings, u"txtGSMNumberDigitCount"_s, 50);
    txtGSMNumberDigitCount->setText(u"7"_s);
    // The saved boxes stop at the widths of their columns.
    const QString sabit = u"SabitBilgiler"_s;
    ColumnLimits::limit(txtKurumAd, u"Kurumlar"_s, u"KurumAd"_s);
    ColumnLimits::limit(txtMudur, sabit, u"Mudur"_s);
    ColumnLimits::limit(txtMudurYardimci, sabit, u"MudurYardimci"_s);
    ColumnLimits::limit(txtAdres, sabit, u"Adres"_s);
    ColumnLimits::limit(txtSinavKod, u"Sinavlar"_s, u"SinavKod"_s);
    ColumnLimits::limit(txtSinavAd, u"Sinavlar"_s, u"SinavAd"_s);
    ColumnLimits::limit(txtSMSUserName, sabit, u"SMS_User"_s);
    ColumnLimits::limit(txtSMSPassword, sabit, u"SMS_Password"_s);
    ColumnLimits::limit(txtGSMCountryCode, sabit, u"Ulke_Kodu"_s);
    // Number boxes take digits, ",", "." only.
    const auto *sayi = new QRegularExpressionValidator(QRegularExpression(u"[0-9,.]*"_s), this);
    // One validator serves both boxes. setValidator does not take ownership, so the window is its
    // parent and deletes it.
    txtGSMCodeDigitCount->setValidator(sayi);
    txtGSMNumberDigitCount->setValidator(sayi);
    auto *fraPaket = new QGroupBox(u" SMS Paketleri "_s, frm_SMSSettings);
    auto *paketLayout = new QGridLayout(fraPaket);
    auto *paketGrubu = new QButtonGroup(this);
    // Four buttons go in a row: button 5 lands in row 5 / 4 = 1, column 5 % 4 = 1.
    for (int i = 0; i < 7; ++i) {
        auto *o = new QRadioButton(QString::number(kPaketler[i]) + u" mesaj"_s, fraPaket);
        o->setObjectName(u"optMessageSendCount"_s + QString::number(i));
        paketGrubu->addButton(o, i);
        paketLayout->addWidget(o, i / 4, i % 4);
        optMessageSendCount.append(o);
    }
    cmdZentaMessagingService =
        WindowHelpers::Dugme(frm_SMSSettings, u"cmdZentaMessagingService"_s, u"Mesaj Hizmetleri"_s);
    cmdCloseSMS = WindowHelpers::Dugme(frm_SMSSettings, u"cmdCloseSMS"_s, u"Kapa&t"_s);
    auto *smsForm = new QFormLayout;
    smsForm->addRow(u"Kullanıcı Adı"_s, txtSMSUserName);
    smsForm->addRow(u"Kullanıcı Şifre"_s, txtSMSPassword);
    smsForm->addRow(u"Ülke Kodu"_s, txtGSMCountryCode);
    smsForm->addRow(u"GSM Kodu Hane Sayısı"_s, txtGSMCodeDigitCount);
    smsForm->addRow(u"GSM No Hane Sayısı"_s, txtGSMNumberDigitCount);
    auto *smsButtons = new QHBoxLayout;
    smsButtons->addWidget(cmdZentaMessagingService);
    smsButtons->addStretch();
    smsButtons->addWidget(cmdCloseSMS);
    auto *smsLayout = new QVBoxLayout(frm_SMSSettings);
    smsLayout->addLayout(smsForm);
    smsLayout->addWidget(fraPaket);
    smsLayout->addLayout(smsButtons);
    frm_SMSSettings->hide();
    // The SMS panel lies over the main frame, which stays in sight, disabled, around it.
    frm_SMSSettings->setAutoFillBackground(true);
    frm_SMSSettings->setMinimumWidth(420);
    frm_SMSSettings->setStyleSheet(
        u"QGroupBox#frm_SMSSettings { background-color: palette(window); border: 2px outset palette(mid);"
        " margin-top: 0px; padding-top: 22px; }"
        "QGroupBox#frm_SMSSettings::title { subcontrol-origin: padding; subcontrol-position: top left;"
        " left: 8px; top: 4px; font-weight: bold; }"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    auto *ust = new QGridLayout;
    // Both widgets are put into the same grid cell, which is what lets the panel cover the form
    // instead of pushing it aside.
    ust->addWidget(fraMain, 0, 0);
    ust->addWidget(frm_SMSSettings, 0, 0, Qt::AlignCenter);
    layout->addLayout(ust);
    layout->addStretch();
    resize(560, sizeHint().height());
    KorvenModule::FormuOrtala(this);

    // Enter moves along the fields.
    const QList<QWidget *> order{txtKurumKod, txtKurumAd,  txtMudur,   txtMudurYardimci, txtAdres, cmbIl,
                                 cmbIlce,     txtSinavKod, txtSinavAd, mskSinavTarih,    cmdKaydet};
    // Links each field to the one after it; the last entry, cmdKaydet, has no successor. The
    // lambda takes next by value, because the variable is gone after each pass of the loop.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget *next = order[i + 1];
        WindowHelpers::EnterIleGec(
            order[i], [] { return true; }, [next] { return next; });
    }

    // activated is sent for a choice by the user and not for setCurrentIndex. Code that selects a
    // province itself therefore has to call IlceleriComboyaDoldur too, as SabitleriYukle and
    // dosyadakiniGoster do.
    connect(cmbIl, &QComboBox::activated, this, &frmSabitBilgiler::cmbIl_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSabitBilgiler::Command1_Click);
    connect(cmdCloseSMS, &QPushButton::clicked, this, &frmSabitBilgiler::cmdCloseSMS_Click);
    connect(cmdZentaMessagingService, &QPushButton::clicked, this,
            &frmSabitBilgiler::cmdZentaMessagingService_Click);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmSabitBilgiler::cmdKaydet_Click);
    connect(cmdSinavDegistir, &QPushButton::clicked, this, &frmSabitBilgiler::cmdSinavDegistir_Click);
    connect(cmdMailAyarlari, &QPushButton::clicked, this, &frmSabitBilgiler::cmdMailAyarlari_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QWidget::close);

    // The provinces must be in the combo box before SabitleriYukle runs, since it selects one of
    // them by id.
    IlleriComboyaDoldur();
    SabitleriYukle();
}

void frmSabitBilgiler::IlleriComboyaDoldur()
{
    cmbIl->clear();
    if (!gAnaVeritabani)
        return;
    // The id is stored as item data; cmbIl_Click and ekrandakiKayit read it from there and not
    // from the text.
    for (const SabitBilgilerKayit::Secenek &s : SabitBilgilerKayit::Iller(*gAnaVeritabani))
        cmbIl->addItem(s.ad, s.id);
}

// Replaces the district list with that of one province and leaves no district selected.
void frmSabitBilgiler::IlceleriComboyaDoldur(int ilID)
{
    cmbIlce->clear();
    if (!gAnaVeritabani)
        return;
    for (const SabitBilgilerKayit::Secenek &s : SabitBilgilerKayit::Ilceler(*gAnaVeritabani, ilID))
        cmbIlce->addItem(s.ad, s.id);
    // An empty combo box selects the first item added to it. Undoing that keeps a district nobody
    // chose from being saved; ekrandakiKayit turns the missing selection into 0.
    cmbIlce->setCurrentIndex(-1);
}

// Fills the years offered around the given one and selects it; a year not in the list leaves the
// box empty.
void frmSabitBilgiler::YillariComboyaDoldur(int yil)
{
    cmbYil->clear();
    for (const SabitBilgilerKayit::Secenek &s : SabitBilgilerKayit::Yillar(yil))
        cmbYil->addItem(s.ad, s.id);
    itemDataSec(cmbYil, yil);
}

void frmSabitBilgiler::cmbIl_Click()
{
    IlceleriComboyaDoldur(cmbIl->currentData().toInt());
}

// Reads the record of the current year, institution and exam into the window. It runs at start and
// again after the exam was changed. If there is no database or no record, it returns early with
// the text boxes untouched and m_dolu false.
void frmSabitBilgiler::SabitleriYukle()
{
    cmbSinavTuru->clear();
    // The exam types are stored as 1 and 2. They have to be listed before itemDataSec selects the
    // record's type further down.
    cmbSinavTuru->addItem(u"YGS"_s, 1);
    cmbSinavTuru->addItem(u"LYS"_s, 2);
    cmbSinavTuru->setCurrentIndex(0);
    // Without a record for the year the panel shows the account the program runs with.
    m_sms = SmsHesabi{gSmsKullanici, gSmsSifre, gSmsUlkeKodu, gSmsOnekHane, gSmsNumaraHane, gSmsPaket};
    // Stays false until every field is filled, so a load that stopped halfway cannot offer its old
    // snapshot to a save.
    m_dolu = false;
    if (!gAnaVeritabani)
        return;
    const auto kayit = SabitBilgilerKayit::Yukle(*gAnaVeritabani, gYil, gKurumID, gSinavID);
    if (!kayit)
        return;
    const SabitBilgilerKayit::Kayit &k = *kayit;
    txtKurumKod->setText(k.kurumKod);
    txtKurumAd->setText(k.kurumAd);
    txtMudur->setText(k.mudur);
    txtMudurYardimci->setText(k.mudurYardimci);
    txtAdres->setText(k.adres);
    // The order of these three steps matters: filling the districts clears their list, so the
    // district can be selected only afterwards.
    itemDataSec(cmbIl, k.ilID);
    IlceleriComboyaDoldur(k.ilID);
    itemDataSec(cmbIlce, k.ilceID);
    YillariComboyaDoldur(k.yil);
    txtSinavMDB->setText(SabitBilgilerKayit::GoreliYol(KorvenModule::SinavMDBYolu(gSinavID), gProgramYolu));
    txtSinavKod->setText(k.sinavKod);
    txtSinavAd->setText(k.sinavAd);
    itemDataSec(cmbSinavTuru, k.sinavTuru);
    mskSinavTarih->setText(k.sinavTarih);
    // The account is stored encoded and kept decoded in m_sms; ekrandakiKayit encodes it again for
    // the save.
    m_sms.kullanici = KorvenModule::SifreCoz(k.smsKullaniciKaydi);
    m_sms.sifre = KorvenModule::SifreCoz(k.smsSifreKaydi);
    m_sms.ulkeKodu = k.ulkeKodu;
    m_sms.onekHane = k.onekHane;
    m_sms.numaraHane = k.numaraHane;
    m_sms.paket = k.paket;
    // The loaded account becomes the one the program runs with right away, not just after a save.
    smsHesabiniUygula();
    // Taken after the widgets are filled, because the screen side is read back from them. A
    // difference that arises only from showing a value, such as a date in its mask, then does not
    // count as an edit.
    m_anlik.doldu(ekranDegerleri(), SabitBilgilerKayit::Degerler(k, gKurumID, gSinavID));
    m_dolu = true;
}

// Builds a record from the window. The SMS values come from m_sms and not from the panel's boxes,
// so text typed into an open panel does not count until panelDegerleriniAl has taken it over.
SabitBilgilerKayit::Kayit frmSabitBilgiler::ekrandakiKayit() const
{
    SabitBilgilerKayit::Kayit k;
    k.kurumKod = txtKurumKod->text();
    k.kurumAd = txtKurumAd->text();
    k.mudur = txtMudur->text();
    k.mudurYardimci = txtMudurYardimci->text();
    k.adres = txtAdres->text();
    k.ilID = cmbIl->currentData().toInt();
    // No selected district is stored as 0.
    k.ilceID = cmbIlce->currentIndex() >= 0 ? cmbIlce->currentData().toInt() : 0;
    k.sinavKod = txtSinavKod->text();
    k.sinavAd = txtSinavAd->text();
    // displayText keeps the mask's placeholders, so an empty date comes out as "__.__.____" and
    // not as bare dots.
    k.sinavTarih = mskSinavTarih->displayText();
    // Everything but 2 becomes 1, including a combo box without a selection, whose data converts
    // to 0.
    k.sinavTuru = cmbSinavTuru->currentData().toInt() == 2 ? 2 : 1;
    k.smsKullaniciKaydi = KorvenModule::SifreKodla(m_sms.kullanici);
    k.smsSifreKaydi = KorvenModule::SifreKodla(m_sms.sifre);
    k.ulkeKodu = m_sms.ulkeKodu;
    k.onekHane = m_sms.onekHane;
    k.numaraHane = m_sms.numaraHane;
    k.paket = m_sms.paket;
    return k;
}

// Uses the same Degerler as the load does for the file's record, so both sides carry the same keys
// and can be compared cell by cell.
AyarKaydi::Hucreler frmSabitBilgiler::ekranDegerleri() const
{
    return SabitBilgilerKayit::Degerler(ekrandakiKayit(), gKurumID, gSinavID);
}

// Puts the file's value of one database column into its widget, or into m_sms for the SMS columns;
// a column not listed changes nothing. The names have to match those in gorunen, which reads the
// same places.
void frmSabitBilgiler::dosyadakiniGoster(const AyarKaydi::Anahtar &a, const SabitBilgilerKayit::Kayit &d)
{
    const QString &s = a.sutun;
    if (s == u"KurumKod")
        txtKurumKod->setText(d.kurumKod);
    else if (s == u"KurumAd")
        txtKurumAd->setText(d.kurumAd);
    else if (s == u"IlceID") {
        // The record's province is selected along with the district, because the district can be
        // found only in its own province's list.
        itemDataSec(cmbIl, d.ilID);
        IlceleriComboyaDoldur(d.ilID);
        itemDataSec(cmbIlce, d.ilceID);
    } else if (s == u"Mudur")
        txtMudur->setText(d.mudur);
    else if (s == u"MudurYardimci")
        txtMudurYardimci->setText(d.mudurYardimci);
    else if (s == u"Adres")
        txtAdres->setText(d.adres);
    else if (s == u"SMS_User")
        m_sms.kullanici = KorvenModule::SifreCoz(d.smsKullaniciKaydi);
    else if (s == u"SMS_Password")
        m_sms.sifre = KorvenModule::SifreCoz(d.smsSifreKaydi);
    else if (s == u"Ulke_Kodu")
        m_sms.ulkeKodu = d.ulkeKodu;
    else if (s == u"GSM_Prefix")
        m_sms.onekHane = d.onekHane;
    else if (s == u"GSM_Number")
        m_sms.numaraHane = d.numaraHane;
    else if (s == u"SMS_Paket")
        m_sms.paket = d.paket;
    else if (s == u"SinavKod")
        txtSinavKod->setText(d.sinavKod);
    else if (s == u"SinavAd")
        txtSinavAd->setText(d.sinavAd);
    else if (s == u"SinavTarih")
        mskSinavTarih->setText(d.sinavTarih);
    else if (s == u"SinavTuru")
        itemDataSec(cmbSinavTuru, d.sinavTuru);
}

// Returns what the window holds for one database column, as text for the conflict message. An
// unknown column gives an empty string.
QString frmSabitBilgiler::gorunen(const AyarKaydi::Anahtar &a) const
{
    const QString &s = a.sutun;
    if (s == u"KurumKod")
        return txtKurumKod->text();
    if (s == u"KurumAd")
        return txtKurumAd->text();
    if (s == u"IlceID")
        return cmbIlce->currentText();
    if (s == u"Mudur")
        return txtMudur->text();
    if (s == u"MudurYardimci")
        return txtMudurYardimci->text();
    if (s == u"Adres")
        return txtAdres->text();
    if (s == u"SMS_User")
        return m_sms.kullanici;
    if (s == u"SMS_Password") {
        // A password box shows its dots, never its text.
        const QChar nokta(txtSMSPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                             txtSMSPassword));
        // The result has one mask character per character of the password, so two different
        // passwords of the same length look alike in the message.
        return QString(m_sms.sifre.size(), nokta);
    }
    if (s == u"Ulke_Kodu")
        return m_sms.ulkeKodu;
    if (s == u"GSM_Prefix")
        return QString::number(m_sms.onekHane);
    if (s == u"GSM_Number")
        return QString::number(m_sms.numaraHane);
    if (s == u"SMS_Paket")
        return QString::number(m_sms.paket);
    if (s == u"SinavKod")
        return txtSinavKod->text();
    if (s == u"SinavAd")
        return txtSinavAd->text();
    if (s == u"SinavTarih")
        return mskSinavTarih->displayText();
    if (s == u"SinavTuru")
        return cmbSinavTuru->currentText();
    return QString();
}

// Makes m_sms the account the whole program uses. It can be const because it changes global
// variables and no member.
void frmSabitBilgiler::smsHesabiniUygula() const
{
    gSmsKullanici = m_sms.kullanici;
    gSmsSifre = m_sms.sifre;
    gSmsUlkeKodu = m_sms.ulkeKodu;
    gSmsOnekHane = m_sms.onekHane;
    gSmsNumaraHane = m_sms.numaraHane;
    gSmsPaket = m_sms.paket;
}

// Opens the SMS panel with the values of m_sms, putting the defaults in place of zeros.
void frmSabitBilgiler::Command1_Click()
{
    txtSMSUserName->setText(m_sms.kullanici);
    txtSMSPassword->setText(m_sms.sifre);
    // The test is on the number, so an empty code and "000" both become "090", while "090" itself
    // counts as 90 and is kept.
    txtGSMCountryCode->setText(Val(m_sms.ulkeKodu) == 0 ? u"090"_s : m_sms.ulkeKodu);
    txtGSMCodeDigitCount->setText(m_sms.onekHane == 0 ? u"3"_s : QString::number(m_sms.onekHane));
    txtGSMNumberDigitCount->setText(m_sms.numaraHane == 0 ? u"7"_s : QString::number(m_sms.numaraHane));
    // A package size that is not in kPaketler matches no button, and the selection stays as it
    // was.
    for (int i = 0; i < 7; ++i) {
        if (kPaketler[i] == m_sms.paket)
            optMessageSendCount[i]->setChecked(true);
    }
    // With the main form disabled the panel acts like a modal dialog. It stays usable itself
    // because its parent is the window and not fraMain; cmdCloseSMS_Click enables the form again.
    fraMain->setEnabled(false);
    frm_SMSSettings->show();
    frm_SMSSettings->raise();
}

// Copies the panel's boxes into m_sms, with surrounding blanks removed from the texts if trimmed
// is set. It neither stores anything nor touches the global account.
void frmSabitBilgiler::panelDegerleriniAl(bool trimmed)
{
    const auto text = [trimmed](QLineEdit *e) { return trimmed ? e->text().trimmed() : e->text(); };
    m_sms.kullanici = text(txtSMSUserName);
    m_sms.sifre = text(txtSMSPassword);
    m_sms.ulkeKodu = text(txtGSMCountryCode);
    // The boxes take up to 50 digits; anything beyond an int is kept as a value the save refuses.
    const auto hane = [](QLineEdit *e) { return CInt(std::clamp(Val(e->text()), -1.0, 99999.0)); };
    // The value is limited before CInt sees it: "123456" becomes 99999, and an empty box gives 0.
    m_sms.onekHane = hane(txtGSMCodeDigitCount);
    m_sms.numaraHane = hane(txtGSMNumberDigitCount);
    for (int i = 0; i < 7; ++i) {
        // If no button is selected, m_sms.paket keeps its former value.
        if (optMessageSendCount[i]->isChecked()) {
            m_sms.paket = kPaketler[i];
            break;
        }
    }
}

void frmSabitBilgiler::cmdCloseSMS_Click()
{
    // Has to run first, since smsHesabiniUygula copies from m_sms and not from the boxes.
    panelDegerleriniAl(false);
    // The messages go out under the panel's account at once only for a user who may change it;
    // anyone else's typing stays in this window, and his refused save leaves the account as it is.
    if (YazmaYetkisi::Oku(this))
        smsHesabiniUygula();
    fraMain->setEnabled(true);
    frm_SMSSettings->hide();
}

// Opens the provider's web page. The panel's boxes are taken over beforehand only while m_sms has
// neither a user name nor a password, so an account already held is not replaced from here.
void frmSabitBilgiler::cmdZentaMessagingService_Click()
{
    if (m_sms.kullanici.isEmpty() && m_sms.sifre.isEmpty()) {
        panelDegerleriniAl(true);
        if (YazmaYetkisi::Oku(this))
            smsHesabiniUygula();
    }
    // The account never travels in the address: the panel asks for it itself.
    const QString adres = SabitBilgilerKayit::SmsPanelAdresi();
    // The test comes before openDocument, so a setting that is not a web address ends in a message
    // and nothing is opened.
    if (!SabitBilgilerKayit::WebAdresiMi(adres)) {
        MsgBox(u"SMS panelinin adresi bir web adresi (http veya https) değil, açılmadı. Lütfen Ayarlar.ini "
               "dosyasındaki [SMS] PanelAdresi ayarını düzeltiniz."_s,
               vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    Shell::openDocument(adres);
}

// Saves if the user has the right to, then removes eskiUyg.txt from the program folder. The file
// stays when the save is refused or reports an error.
void frmSabitBilgiler::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (!SabitleriKaydet())
        return;
    const QString eski = QDir(gProgramYolu).filePath(u"eskiUyg.txt"_s);
    if (QFile::exists(eski))
        GenelModule::DosyaSil(eski);
}

// Saves the window's values and returns true only if everything was written. A conflict with
// changes made elsewhere writes nothing and refreshes the window. A save that succeeded in part
// still updates the global settings but returns false.
bool frmSabitBilgiler::SabitleriKaydet()
{
    if (!gAnaVeritabani)
        return false;
    SabitBilgilerKayit::Kayit k = ekrandakiKayit();
    // SifreKodla returning nothing for a text that is not empty means the text could not be
    // encoded. Stopping here keeps an empty account from replacing the one on file.
    if ((k.smsKullaniciKaydi.isEmpty() && !m_sms.kullanici.isEmpty())
        || (k.smsSifreKaydi.isEmpty() && !m_sms.sifre.isEmpty())) {
        MsgBox(u"SMS kullanıcı adı veya şifresi kaydedilemeyen bir karakter içeriyor!"_s, vb::Critical,
               u"DİKKAT"_s);
        return false;
    }

    std::optional<Genel_Ayarlar::KumSaati> kumSaati(std::in_place);
    // Without a selected exam the pointer stays null, and Kaydet receives it as null too.
    std::unique_ptr<Db> sinavDb = gSinavID > 0 ? KorvenModule::OpenSinavMDB(gSinavID) : nullptr;
    // The exam's type is what its scoring run branches on: a change of it makes results old.
    const std::optional<bool> onceGuncel =
        sinavDb ? SonucDurumu::SonuclarGuncel(*sinavDb) : std::optional<bool>();
    // The type before the save has to be read now; afterwards it could no longer be compared. If
    // it cannot be read, the global gSinavTuru takes its place.
    const int onceTur = gSinavID > 0 ? SonucDurumu::SinavTuru(gSinavID).value_or(gSinavTuru) : gSinavTuru;
    // The snapshot is passed only if the window was filled completely; otherwise there are no
    // earlier values to compare with.
    const SabitBilgilerKayit::Sonuc s = SabitBilgilerKayit::Kaydet(
        *gAnaVeritabani, sinavDb.get(), k, gYil, gKurumID, gSinavID, m_dolu ? &m_anlik : nullptr);
    if (s.kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti && s.dosyada) {
        // Nothing was written: the window shows the file's value wherever the file changed since
        // it was filled; the officer's other changes stay on it.
        sinavDb.reset();
        kumSaati.reset();
        static const QMap<QString, QString> adlar = {
            {u"KurumKod"_s, u"Kurum Kodu"_s},           {u"KurumAd"_s, u"Kurum Adı"_s},
            {u"IlceID"_s, u"Kurum İlçesi"_s},           {u"Mudur"_s, u"Kurum Müdürü"_s},
            {u"MudurYardimci"_s, u"Kurum Müd. Yrd."_s}, {u"Adres"_s, u"Kurum Adresi"_s},
            {u"SMS_User"_s, u"Kullanıcı Adı"_s},        {u"SMS_Password"_s, u"Kullanıcı Şifre"_s},
            {u"Ulke_Kodu"_s, u"Ülke Kodu"_s},           {u"GSM_Prefix"_s, u"GSM Kodu Hane Sayısı"_s},
            {u"GSM_Number"_s, u"GSM No Hane Sayısı"_s}, {u"SMS_Paket"_s, u"SMS Paketleri"_s},
            {u"SinavKod"_s, u"Sınav Kodu"_s},           {u"SinavAd"_s, u"Sınav Adı"_s},
            {u"SinavTarih"_s, u"Sınav Tarihi"_s},       {u"SinavTuru"_s, u"Sınav Türü"_s}};
        const AyarKaydi::HucrePlani &plan = s.kayit.plan;
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        // The officer's values are collected before the window changes. The loop after this one
        // puts the file's values on screen, and the third reads them back through gorunen. In any
        // other order both sides of the message would show the same value.
        for (const AyarKaydi::Anahtar &a : plan.cakisanlar)
            cakisanlar.append({adlar.value(a.sutun), QString(), gorunen(a)});
        for (const AyarKaydi::Anahtar &a : plan.dosyadan + plan.cakisanlar)
            dosyadakiniGoster(a, *s.dosyada);
        // Entry i belongs to plan.cakisanlar.at(i), because the first loop appended one entry for
        // each key in the same order.
        for (int i = 0; i < cakisanlar.size(); ++i)
            cakisanlar[i].dosyada = gorunen(plan.cakisanlar.at(i));
        // The false says that nothing was written; the snapshot now starts from the file's present
        // values, so the next save is compared with those.
        m_anlik.sonra(plan, false, ekranDegerleri(), s.kayit.dosya);
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"kurumun şu bilgileri"_s), vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    // Applies to a save that went through while other cells had been changed in the file.
    if (s.kaydedildi && m_dolu && s.dosyada) {
        // A value only the other desk changed is the file's now: the window shows it.
        for (const AyarKaydi::Anahtar &a : s.kayit.plan.dosyadan)
            dosyadakiniGoster(a, *s.dosyada);
        m_anlik.sonra(s.kayit.plan, true, ekranDegerleri(), s.kayit.dosya);
        // The record is read again because the window has just taken over values from the file,
        // and the global settings below are set from k.
        k = ekrandakiKayit();
    }
    bool eskidi = false;
    // Runs only if the exam database is open and its state was read before the save; it sets
    // eskidi when the results have become out of date.
    if (s.kaydedildi && onceGuncel && sinavDb)
        static_cast<void>(SonucDurumu::Eskidi(*sinavDb, *onceGuncel, &eskidi));
    // Closed only now, since the check above still needed it.
    sinavDb.reset();
    // The box names the change that made the results old: the type is the one a save here changes.
    const QString degisen =
        onceTur != k.sinavTuru ? SonucDurumu::TurDegisimi(onceTur, k.sinavTuru) : QString();
    // kaydedildi and ok are separate answers: the common database can be saved while a later step
    // fails. The program then goes on with the new values, and the error is still reported below.
    if (s.kaydedildi) {
        // The exam context follows the common database, also when the exam database's copy failed.
        gSinavKod = int(Val(k.sinavKod));
        gSinavAd = k.sinavAd.trimmed();
        gSinavTuru = k.sinavTuru;
        gSinavTarih = parseDate(k.sinavTarih);
        smsHesabiniUygula();
        KorvenModule::LoadSabitler();
    }
    if (!s.ok) {
        kumSaati.reset();
        MsgBox(s.mesaj, s.baslik.isEmpty() ? vb::OKOnly : vb::Critical | vb::OKOnly, s.baslik);
        // Said after an error too, because the part that was saved may already have made the
        // results old.
        EskidiyseSoyle(eskidi, degisen);
        // odak is an object name as set in the constructor. If no widget has it, the focus stays
        // where it is.
        if (QWidget *w = findChild<QWidget *>(s.odak))
            w->setFocus();
        return false;
    }
    kumSaati.reset();
    EskidiyseSoyle(eskidi, degisen);
    return true;
}

// Lets the user choose another exam and then reloads the window.
void frmSabitBilgiler::cmdSinavDegistir_Click()
{
    {
        // The extra block ends the dialog's life before the window is filled again.
        frmSinavSecim dialog(this);
        YazmaYetkisi::YazmaKomutu(&dialog, YazmaYetkisi::SinavEkleSilKomutu);
        showModal(&dialog);
    }
    // Runs even if no other exam was chosen, so edits in this window that were not saved are
    // replaced where a record is found.
    SabitleriYukle();
}

void frmSabitBilgiler::cmdMailAyarlari_Click()
{
    QWidget *w = Forms::create(u"Frm_EMailProperties"_s, this);
    // create returns a plain widget pointer. Only a real dialog can be shown, and a null result
    // fails the cast as well.
    if (auto *dialog = qobject_cast<QDialog *>(w))
        showModal(dialog);
    // Deletes the form whether or not it was shown; deleting a null pointer does nothing.
    delete w;
}
