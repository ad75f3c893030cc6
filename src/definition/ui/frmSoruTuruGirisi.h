#pragma once

// Adds or changes one question type of the institution.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmSoruTuruTanimlama;

class frmSoruTuruGirisi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSoruTuruGirisi)

public:
    explicit frmSoruTuruGirisi(QWidget *parent = nullptr);

    frmSoruTuruTanimlama *frmForm = nullptr;
    int ID = 0;
    QString Kod;
    QString Ad;

    QLabel *lblBaslik = nullptr;
    QLineEdit *txtKod = nullptr;
    QLineEdit *txtAd = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cmdTamam_Click();
};
