/*
 * Builds the mail settings form in code, loads the stored settings into it once at construction
 * and writes them back when the OK button is pressed. Between those two moments the widgets are
 * the only place the edited values live; no copy is kept to compare with. EMailAyarlari does the
 * reading and writing, so this code deals only with defaults, the required boxes and the messages.
 * Cancelling goes straight to QDialog::reject and writes nothing.
 */
#include "messaging/ui/Frm_EMailProperties.h"

#include "core/GenelModule.h"
#include "core/MsgBox.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "messaging/EMailAyarlari.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// The settings reader gives back at most 254 characters of a value.
constexpr int kEnUzun = 254;

} // namespace

Frm_EMailProperties::Frm_EMailProperties(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"Frm_EMailProperties"_s);
    // The mail server settings belong to the fixed data, also when the bulk e-mail window opens
    // this dialog.
    YazmaYetkisi::KomutaAit(this, u"T1");
    setWindowTitle(u"E-Mail Bilgileri"_s);

    auto *grid = new QGridLayout;
    int satir = 0;
    // Captures the row counter by reference, so each call takes the next grid row: the order of
    // the calls below is the order on screen. It is also the order Tab walks, because Qt chains
    // widgets as they are created.
    auto kutu = [&](const QString &ad, const QString &etiket) {
        auto *e = named(new QLineEdit(this), ad);
        // A longer text would be saved whole but come back cut at the next load, so the box itself
        // stops at the reader's limit.
        e->setMaxLength(kEnUzun);
        e->setMinimumWidth(280);
        auto *l = new QLabel(etiket, this);
        l->setBuddy(e);
        grid->addWidget(l, satir, 0);
        grid->addWidget(e, satir, 1);
        ++satir;
        return e;
    };
    Txt_Smtp = kutu(u"Txt_Smtp"_s, u"SMTP Server :"_s);
    Txt_Port = kutu(u"Txt_Port"_s, u"SMTP Port     :"_s);
    Txt_AdSoyad = kutu(u"Txt_AdSoyad"_s, u"Ad Soyad       :"_s);
    Txt_EMail = kutu(u"Txt_EMail"_s, u"E-Mail Adresi :"_s);
    Txt_UserName = kutu(u"Txt_UserName"_s, u"Kullanıcı Adı   :"_s);
    Txt_User_Pass = kutu(u"Txt_User_Pass"_s, u"Kullanıcı Şifre :"_s);
    Txt_User_Pass->setEchoMode(QLineEdit::Password);
    // These defaults must be set before Form_Load, which leaves them standing when no server is
    // stored.
    Txt_Smtp->setText(kVarsayilanSunucu);
    Txt_Port->setText(u"25"_s);

    chkSMTPAuth = named(new QCheckBox(u"SMTP Kullanıcı Bilgi Kontrolü"_s, this), u"chkSMTPAuth"_s);
    chkSSL = named(new QCheckBox(u"SSL Kullan"_s, this), u"chkSSL"_s);
    chkZentaMail = named(new QCheckBox(u"Zenta E-MAİL Server'ı Kullan"_s, this), u"chkZentaMail"_s);

    Cmd_Ok = WindowHelpers::Dugme(this, u"Cmd_Ok"_s, u"&TAMAM"_s);
    Cmd_Cancel = WindowHelpers::Dugme(this, u"Cmd_Cancel"_s, u"İ&PTAL"_s);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(Cmd_Ok);
    dugmeler->addWidget(Cmd_Cancel);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(WindowHelpers::Baslik(this, windowTitle()));
    duzen->addLayout(grid);
    duzen->addWidget(chkSMTPAuth);
    duzen->addWidget(chkSSL);
    duzen->addWidget(chkZentaMail);
    duzen->addLayout(dugmeler);

    connect(Cmd_Ok, &QPushButton::clicked, this, &Frm_EMailProperties::Cmd_Ok_Click);
    connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it writes into boxes and check boxes that must already exist.
    Form_Load();
}

void Frm_EMailProperties::Form_Load()
{
    const EMailAyarlari::Ayarlar a = EMailAyarlari::oku();
    // An empty server counts as nothing stored, and the other values are then ignored too: a
    // stored port 587 without a server still shows as 25.
    if (a.smtp.isEmpty())
        return;
    Txt_Smtp->setText(a.smtp);
    Txt_Port->setText(a.port.isEmpty() ? u"25"_s : a.port);
    Txt_AdSoyad->setText(a.adSoyad);
    Txt_EMail->setText(a.eMail);
    Txt_UserName->setText(a.kullanici);
    Txt_User_Pass->setText(a.sifre);
    chkSMTPAuth->setChecked(a.smtpAuth);
    chkSSL->setChecked(a.ssl);
}

void Frm_EMailProperties::Cmd_Ok_Click()
{
    // Without the right to write, the press ends here, before any box is checked or anything
    // saved.
    if (!YazmaYetkisiVar(this))
        return;
    // Boxes are checked in this order. The user name and password are not in the list, so they may
    // be saved empty.
    const std::pair<QLineEdit *, QString> gerekli[] = {
        {Txt_Smtp, u"E-Mail'inizin yerine ulaşması için SMTP Server adını doğru olarak girmeniz gerekir."_s},
        {Txt_Port,
         u"E-Mail'inizin yerine ulaşması için SMTP Port numarasını doğru olarak girmeniz gerekir."_s},
        {Txt_AdSoyad, u"E-Mail'inizin yerine ulaşması için Adınız ve Soyadınızı giriniz."_s},
        {Txt_EMail, u"E-Mail'inizin yerine ulaşması için E-Mail adresinizi giriniz."_s},
    };
    // Stops at the first empty box: with both port and address missing, only the port is reported
    // and gets the focus, and the address comes up at the next press.
    for (const auto &[kutu, mesaj] : gerekli) {
        if (kutu->text().trimmed().isEmpty()) {
            MsgBox(mesaj, vb::Information, u"Zenta"_s);
            kutu->setFocus();
            return;
        }
    }
    EMailAyarlari::Ayarlar a;
    a.smtp = Txt_Smtp->text();
    a.port = Txt_Port->text();
    a.adSoyad = Txt_AdSoyad->text();
    a.eMail = Txt_EMail->text();
    a.kullanici = Txt_UserName->text();
    a.sifre = Txt_User_Pass->text();
    a.smtpAuth = chkSMTPAuth->isChecked();
    a.ssl = chkSSL->isChecked();
    // The answer is the error text itself; an empty one means the settings were written.
    const QString hata = EMailAyarlari::yaz(a);
    if (!hata.isEmpty()) {
        MsgBox(hata, vb::Critical, u"Zenta"_s);
        return;
    }
    accept();
}
