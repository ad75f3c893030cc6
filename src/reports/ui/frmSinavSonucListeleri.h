#pragma once

// The result-list window (command L1): the user ticks classes, loads their students into the
// result grid SpOgrenci, sorts it and prints one of four list kinds. The list designers read
// the grid and the options through SonucListesiKaynak while their preview is open. The window
// follows a change of the active exam: label, score types and classes reload, the grid empties.

#include "reports/SonucListesi.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

class frmSinavSonucListeleri : public QDialog, public SonucListesiKaynak
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavSonucListeleri)

public:
    explicit frmSinavSonucListeleri(QWidget *parent = nullptr);

    QGroupBox *fraSiniflar = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSelectAllSinif = nullptr;
    QToolButton *picSelectNoneSinif = nullptr;
    QPushButton *CmdGoster = nullptr;
    SpreadGrid *SpOgrenci = nullptr;
    QGroupBox *fraSiralama = nullptr;
    QRadioButton *OpNumara = nullptr;
    QRadioButton *OpAdi = nullptr;
    QRadioButton *OpSoyadi = nullptr;
    QRadioButton *OpPuan = nullptr;
    QComboBox *cmbPuan = nullptr;
    QCheckBox *ChkSinif = nullptr;
    QGroupBox *fraListeler = nullptr;
    QRadioButton *OpSonucTumPuan = nullptr;
    QRadioButton *OpSonucSinifKurumSirali = nullptr;
    QRadioButton *OpSonucTumTestPuan = nullptr;
    QRadioButton *OpSonucTumDersPuan = nullptr;
    QGroupBox *fraTelefonlar = nullptr;
    QCheckBox *ChkOgrCep = nullptr;
    QCheckBox *ChkVeliCep = nullptr;
    QLabel *LblSinavTuru = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmdCikis = nullptr;

    // SonucListesiKaynak
    const SpreadModel &sonucTablosu() const override;
    bool sinifaGore() const override;
    std::optional<SonucSiralama> siralama() const override;
    QString puanTipiMetni() const override;
    bool ogrenciCep() const override;
    bool veliCep() const override;

    SonucListeTuru listeTuru() const;
    const SonucKolonModeli &kolonModeli() const { return m_model; }

    void SiniflariYukle();
    void PuanTipleriniYukle();
    void SonucKolonlariHazirla();
    void SonucTablosuYukle();
    void SonucTablosuSirala();

public slots:
    // "Çıkış" and Esc unload the window.
    void reject() override;

private slots:
    void Form_Load();
    void CmdGoster_Click();
    void cmdYazdir_Click();

private:
    SonucKolonModeli m_model;
    // What the exam's results were when the list was filled (DigerSinavlar::Damga).
    QByteArray m_damga;
};
