#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The login: a user name and password checked against the user table. It closes only after
// a successful login; İptal, Esc and the close box end the program.
class frmLogin : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmLogin)

public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdTamam_Click();
    void cmdIptal_Click();

private:
    QLabel *lblBaslik = nullptr;
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;
    bool m_bitti = false;
};
