#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class SpreadGrid;

// The exam choice: the years of the institution, the exams of the chosen year; activates,
// creates (frmSinavEkle) and deletes exams. Leaving it with İptal while no exam is active
// ends the program, unless the caller lets the program go on without an exam (after a restore
// whose exam list did not hold the active exam).
class frmSinavSecim : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavSecim)

public:
    explicit frmSinavSecim(QWidget *parent = nullptr);
    ~frmSinavSecim() override;

    void reject() override;
    void setSinavsizDevamEdilebilir(bool evet) { m_sinavsizDevam = evet; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdTamam_Click();
    void cmdIptal_Click();
    void cmdSinavEkle_Click();
    void cmdSinavSil_Click();
    void cmbYil_Click();

private:
    void YillariYukle();
    void SinavlariYukle();
    int seciliYil() const;
    int aktifSatirSinavID() const;

    QComboBox *cmbYil = nullptr;
    SpreadGrid *sprSinavlar = nullptr;
    QPushButton *cmdSinavEkle = nullptr;
    QPushButton *cmdSinavSil = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;
    int m_acilisYili = 0;
    bool m_bitti = false;
    bool m_sinavsizDevam = false;
};
