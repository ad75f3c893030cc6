#pragma once

// Weights of the main subjects in every score type of the active exam.

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSinavKatsayiTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavKatsayiTanimlama)

public:
    explicit frmSinavKatsayiTanimlama(QWidget *parent = nullptr);

    QLabel *lblBaslik = nullptr;
    SpreadGrid *sprKatsayilar = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdDefault = nullptr;
    QPushButton *cmdPuanHesaplama = nullptr;
    QPushButton *cmdCikis = nullptr;

private slots:
    void cmdKaydet_Click();
    void cmdDefault_Click();

private:
    void KatsayilariSpreadeYaz();
    void StandartKatsayilariYukle();
};
