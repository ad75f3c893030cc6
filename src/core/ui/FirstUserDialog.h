#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// First start on an empty program folder: the person starting the program names the first
// user and sets his password (typed twice). That user gets every right and can add others in
// the users window. İptal ends the program: without a user nobody could log in.
class FirstUserDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FirstUserDialog)

public:
    explicit FirstUserDialog(QWidget *parent = nullptr);
    ~FirstUserDialog() override;

    void reject() override;

private slots:
    void cmdTamam_Click();

private:
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtPassword2 = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;
};
