#pragma once

// The optical layouts window (command S3, also shown modally by other windows): the layouts of
// the active exam's type with the fields of the chosen one, whose columns can be corrected and
// saved; new, changed and deleted layouts; the open-ended form linked to the exam's layout; the
// standard layouts ("Orjinal Ayarlar"); and two panels that copy layouts and open-ended forms
// from an exam of the same year and type. It follows a change of the active exam at once.

#include "core/AyarKaydi.h"
#include "core/ui/SinavDegisimi.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class frmOptikFormlar : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOptikFormlar)

public:
    explicit frmOptikFormlar(QWidget *parent = nullptr);

    // Refills the layout list and selects the exam's layout (setting 3), or the first one;
    // the field grid follows.
    void OptikFormlariComboyaDoldur();
    // Fills the grid with the fields of the layout selected in the list.
    void OptikFormAlanlariniSpreadeYaz();
    // Checks the grid before a save; true when it found a fault (and said so).
    bool AlanParametreleriniKontrolEt();
    // Refills the open-ended list and selects the form linked to the exam's layout.
    void AUFormlariComboyaDoldur();
    // Sets gSeciliAUID from the chosen open-ended form (0 for the blank entry).
    void aktifAUForm();

    // The exam the window shows.
    int yukluSinavID() const { return m_yukluSinavID; }

    QLabel *lblOptikForm = nullptr;
    QComboBox *cmbOptikForm = nullptr;
    SpreadGrid *sprAlanlar = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *cmdYeni = nullptr;
    QPushButton *cmdDuzenle = nullptr;
    QPushButton *CmdSil = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdGuncelle = nullptr;
    QPushButton *cmdSinavKopyalama = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdCikis = nullptr;

    // The layout copy panel.
    QGroupBox *frameOptikFormKopyala = nullptr;
    QLabel *lblBaslik = nullptr;
    QComboBox *cmbSinav = nullptr;
    QComboBox *cmbOptikFormKopya = nullptr;
    QLineEdit *txtOptikFormAdi = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

    // The open-ended copy panel.
    QGroupBox *Frame2 = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *Combo2 = nullptr;
    SpreadGrid *vaSpread1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command3 = nullptr;

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    // The save; false when the fields were not stored.
    bool cmdKaydet_Click();
    void CmdSil_Click();
    void cmdYeni_Click();
    void cmdDuzenle_Click();
    void Command1_Click();
    void cmdGuncelle_Click();
    void cmdSinavKopyalama_Click();
    void Command2_Click();
    void cmbSinav_Click();
    void Combo2_Click();
    void cmdTamam_Click();
    void Command4_Click();
    void cmdCikis_Click();
    void SinavBaglamiDegisti();

private:
    void Form_Load();
    void OptikSinavlariComboyaDoldur();
    void sprAlanlar_LeaveCell(int row, int col, int newRow, int newCol);
    int seciliFormID() const;
    void genislet();

    // The fields' columns on the grid as the save compares them.
    AyarKaydi::Hucreler ekranDegerleri() const;

    int m_yukluSinavID = 0;
    // The grid as it was filled from the file (AyarKaydi): the save writes only what changed since.
    AyarKaydi::HucreAnlik m_anlik;
    bool m_dolduruldu = false;
    // The user picked an open-ended form that is not stored yet: a refill on activation
    // (a message box closing, another window left) keeps that choice.
    bool m_auSecimiBekliyor = false;
    // The fields' columns were changed in the grid and not stored yet.
    bool m_alanlarDegisti = false;
    // The layouts on the screen belong to the exam they were loaded for.
    SinavDegisimi m_sinav{this,
                          {[this] { return m_alanlarDegisti || m_auSecimiBekliyor; },
                           [this] { SinavBaglamiDegisti(); },
                           [this] {
                               m_alanlarDegisti = m_auSecimiBekliyor = false;
                               QDialog::reject();
                           },
                           [this] { return cmdKaydet_Click(); }}};
};
