/*
 * Asks for a user name and a password typed twice, and stores them as the first user in the main
 * database. Tamam checks the fields in order and stops at the first fault with a box; the dialog
 * is accepted only once the user has been created. Every other way out runs through reject(),
 * which ends the program.
 */
#include "core/ui/FirstUserDialog.h"

#include "core/Giris.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FirstUserDialog::FirstUserDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FirstUserDialog"));
    KorvenModule::AcikZemin(this);
    setWindowTitle(QStringLiteral("İlk Kullanıcı"));

    auto *baslik = new QLabel(QStringLiteral("İlk Kullanıcının Belirlenmesi"), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    baslik->setStyleSheet(QStringLiteral("color: #14365e; font: bold 13pt;"));
    auto *aciklama =
        new QLabel(QStringLiteral("Programda henüz kullanıcı yok. Programı yönetecek kullanıcının "
                                  "adını ve şifresini belirleyiniz; diğer kullanıcıları daha sonra "
                                  "\"Kullanici Belirleme ve Şifre\" bölümünden ekleyebilirsiniz."),
                   this);
    aciklama->setObjectName(QStringLiteral("lblAciklama"));
    aciklama->setWordWrap(true);

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    ColumnLimits::limit(txtUserName, QStringLiteral("Kullanici"), QStringLiteral("KullaniciAdi"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword2 = new QLineEdit(this);
    txtPassword2->setObjectName(QStringLiteral("txtPassword2"));
    txtPassword2->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı :"), txtUserName);
    form->addRow(QStringLiteral("Kullanıcı Şifresi :"), txtPassword);
    form->addRow(QStringLiteral("Şifre (Tekrar) :"), txtPassword2);

    cmdTamam = new QPushButton(QStringLiteral("Tamam"), this);
    cmdTamam->setObjectName(QStringLiteral("cmdTamam"));
    cmdTamam->setDefault(true);
    cmdIptal = new QPushButton(QStringLiteral("İptal"), this);
    cmdIptal->setObjectName(QStringLiteral("cmdIptal"));
    // Without this, Enter would press İptal while it has the focus and so end the program; now it
    // goes to Tamam, the default button.
    cmdIptal->setAutoDefault(false);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 16);
    v->addWidget(baslik);
    v->addWidget(aciklama);
    v->addLayout(form);
    v->addLayout(dugmeler);
    // The wrapping explanation demands no width of its own; 420 less the side margins of 20 each
    // leaves the rows at least 380.
    setMinimumWidth(420);

    connect(cmdTamam, &QPushButton::clicked, this, &FirstUserDialog::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &FirstUserDialog::reject);
}

FirstUserDialog::~FirstUserDialog() = default;

// Runs the checks from the top field down, one box per click, and puts the focus on the field to
// correct. A failure at any step returns with the dialog still open.
void FirstUserDialog::cmdTamam_Click()
{
    const QString ad = txtUserName->text().trimmed();
    // Spaces at both ends are dropped before checking and storing: " abc " is stored as "abc", and
    // a password of spaces alone counts as empty. The repetition is trimmed the same way before
    // the comparison.
    const QString sifre = txtPassword->text().trimmed();
    if (ad.isEmpty()) {
        MsgBox(QStringLiteral("Lütfen bir kullanıcı adı giriniz!"), vb::Critical, QStringLiteral("DİKKAT"));
        txtUserName->setFocus();
        return;
    }
    if (sifre.isEmpty()) {
        MsgBox(QStringLiteral("Lütfen bir şifre giriniz!"), vb::Critical, QStringLiteral("DİKKAT"));
        txtPassword->setFocus();
        return;
    }
    if (sifre != txtPassword2->text().trimmed()) {
        MsgBox(QStringLiteral("Girdiğiniz şifreler birbirini tutmuyor. Lütfen şifreyi yeniden giriniz!"),
               vb::Critical, QStringLiteral("DİKKAT"));
        // Only the repetition is emptied; the first entry stays as typed.
        txtPassword2->clear();
        txtPassword2->setFocus();
        return;
    }
    QString hata;
    // The null test must come first, since the pointer is dereferenced in the call. With no
    // database open, hata stays empty and the box gives no reason.
    if (!gAnaVeritabani || !Giris::IlkKullaniciOlustur(*gAnaVeritabani, ad, sifre, &hata)) {
        MsgBox(QStringLiteral("Kullanıcı kaydedilemedi.\r\n") + hata, vb::Critical, QStringLiteral("DİKKAT"));
        return;
    }
    accept();
}

// Reached from İptal, from Esc and from the window's close button, since QDialog sends the latter
// two here as well. ProgramEnd() is called before the dialog closes with Rejected.
void FirstUserDialog::reject()
{
    ProgramEnd();
    QDialog::reject();
}
