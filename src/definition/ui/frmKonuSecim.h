#pragma once

// The topic picker: finds a topic of the active exam by the beginning of its name.

#include <QDialog>
#include <QPair>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class frmKonuSecim : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKonuSecim)

public:
    explicit frmKonuSecim(QWidget *parent = nullptr);

    // Shows the picker over `sender`; true when a topic was chosen, and only then konuID and
    // konuAd (on entry the text searched for) receive the topic's id and name.
    static bool FormOpen(QWidget *sender, int dersID, int &konuID, QString &konuAd);

    int DersID = 0;

    QGroupBox *frmKonuArama = nullptr;
    QLabel *lblAd = nullptr;
    QLineEdit *txtAd = nullptr;
    QGroupBox *frmKonular = nullptr;
    SpreadGrid *sprKonular = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *CmdSil = nullptr;
    QPushButton *cmdDuzenle = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

    void KonulariAra();
    void SecimTusuIsle(int key);
    bool secildi() const { return m_secildi; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void cmdKaydet_Click();
    void CmdSil_Click();
    void cmdDuzenle_Click();
    void cmdTamam_Click();

private:
    void satiraGit(int row);
    // The first unbroken run of rows at least partly shown in the grid's window (tested on
    // column 2): its first row and its length; {0, 0} when no row is shown.
    QPair<int, int> gorunenSatirlar() const;
    void aramaKutusunaDon();
    bool m_secildi = false;
};
