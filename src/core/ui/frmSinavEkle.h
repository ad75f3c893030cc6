#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// A new exam: year, code, name, date and type, checked and written to the common database.
// It neither activates the exam nor creates its database file.
class frmSinavEkle : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavEkle)

public:
    explicit frmSinavEkle(QWidget *parent = nullptr);
    ~frmSinavEkle() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdTamam_Click();

private:
    void YillariYukle();
    void YeniSinavKodu();

    QComboBox *cmbYil = nullptr;
    QLineEdit *txtSinavKod = nullptr;
    QLineEdit *txtSinavAd = nullptr;
    QLineEdit *mskSinavTarih = nullptr;
    QComboBox *cmbSinavTuru = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;
};
