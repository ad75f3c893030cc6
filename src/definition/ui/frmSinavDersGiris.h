#pragma once

// The subject editor: code, name, question count and the national mean/deviation pairs.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSinavDersGiris : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavDersGiris)

public:
    explicit frmSinavDersGiris(QWidget *owner = nullptr);

    // Set by the subjects window before Yukle().
    int ID = 0;
    int TestID = 0;
    QString Kod;
    QString Ad;
    int SORU_ADET = 0;
    double AORT = 0, SSAP = 0, AORT2 = 0, SSAP2 = 0;
    int GrupDersSayisi = 0;

    // The window's load.
    void Yukle();

private slots:
    void cmdTamam_Click();
    void txtSoruAdet_Change();

private:
    QLabel *lblBaslik;
    QLineEdit *txtKod;
    QLineEdit *txtAd;
    QLineEdit *txtSoruAdet;
    QGroupBox *fraOrtalama1;
    QGroupBox *fraOrtalama2;
    QLineEdit *mskAOrt;
    QLineEdit *mskSSap;
    QLineEdit *mskAOrt2;
    QLineEdit *mskSSap2;
    QPushButton *cmdTamam;
    QPushButton *cmdIptal;
};
