#pragma once

// The computation definitions hub: opens the tests, the score types and the coefficients.

#include <QWidget>

class QLabel;
class QPushButton;

class frmHesaplamaBilgileri : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmHesaplamaBilgileri)

public:
    explicit frmHesaplamaBilgileri(QWidget *owner = nullptr);

private slots:
    void cmdBolumGirisi_Click();
    void cmdPuanTipGirisi_Click();
    void cmdKatsayiGirisi_Click();

private:
    QLabel *lblBaslik;
    QPushButton *cmdBolumGirisi;
    QPushButton *cmdPuanTipGirisi;
    QPushButton *cmdKatsayiGirisi;
    QPushButton *cmdCikis;
};
