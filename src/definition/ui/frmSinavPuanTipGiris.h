#pragma once

// The score-type editor: code, name and the national highest and lowest scores.

#include "core/AyarKaydi.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSinavPuanTipGiris : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavPuanTipGiris)

public:
    explicit frmSinavPuanTipGiris(QWidget *owner = nullptr);

    // Set by the score-types window before Yukle().
    int ID = 0;
    QString Kod;
    QString Ad;
    double EnBuyukPuan = 0;
    double EnKucukPuan = 0;

    void Yukle();

private slots:
    void cmdTamam_Click();

private:
    AyarKaydi::HucreAnlik m_anlik; // the score type as the dialog was filled (Yukle)
    bool m_dolu = false;
    QLabel *lblBaslik;
    QLineEdit *txtKod;
    QLineEdit *txtAd;
    QLineEdit *mskEnBuyukPuan;
    QLineEdit *mskEnKucukPuan;
    QPushButton *cmdTamam;
    QPushButton *cmdIptal;
};
