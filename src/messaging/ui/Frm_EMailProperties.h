#pragma once

// The e-mail settings dialog: server, port, the sender's name and address, the server login
// and the TLS choice, kept in "emailsmtp.ini". "&TAMAM" refuses an empty server, port, name or
// address and saves; a save that fails is reported and the dialog stays open.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class Frm_EMailProperties : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Frm_EMailProperties)

public:
    explicit Frm_EMailProperties(QWidget *parent = nullptr);

    static inline const QString kVarsayilanSunucu = QStringLiteral("localhost");

    QLineEdit *Txt_Smtp = nullptr;
    QLineEdit *Txt_Port = nullptr;
    QLineEdit *Txt_AdSoyad = nullptr;
    QLineEdit *Txt_EMail = nullptr;
    QLineEdit *Txt_UserName = nullptr;
    QLineEdit *Txt_User_Pass = nullptr;
    QCheckBox *chkSMTPAuth = nullptr;
    QCheckBox *chkSSL = nullptr;
    QCheckBox *chkZentaMail = nullptr;
    QPushButton *Cmd_Ok = nullptr;
    QPushButton *Cmd_Cancel = nullptr;

public slots:
    void Cmd_Ok_Click();

private:
    void Form_Load();
};
