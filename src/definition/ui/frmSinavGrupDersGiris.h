#pragma once

// Code, name and question count of one sub-subject.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmSinavGrupDersleriTanimlama;

class frmSinavGrupDersGiris : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavGrupDersGiris)

public:
    explicit frmSinavGrupDersGiris(frmSinavGrupDersleriTanimlama *pencere, QWidget *parent = nullptr);

    int ID = 0;
    int TestID = 0;
    QString Kod;
    QString Ad;
    int SORU_ADET = 0;

    QLabel *lblBaslik = nullptr;
    QLineEdit *txtKod = nullptr;
    QLineEdit *txtAd = nullptr;
    QLineEdit *txtSoruAdet = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void txtSoruAdet_Change();
    void cmdTamam_Click();

private:
    frmSinavGrupDersleriTanimlama *m_pencere;
};
