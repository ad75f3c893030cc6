#pragma once

// The open-ended form editor: creates open-ended forms and edits their regions. The form named
// in the chooser is loaded into the grid; "Tamam" checks and stores it (a new name makes a new
// form) and closes the window, "İptal" closes it without saving. The save of the form the grid
// was filled from writes only the regions changed here since (core/AyarKaydi); one another desk
// changed meanwhile is refused by name.

#include "core/AyarKaydi.h"
#include "sheets/AcikUcluForm.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class frmOptikFormAUEkle : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOptikFormAUEkle)
    Q_PROPERTY(bool bYeniAlanEkleniyor MEMBER bYeniAlanEkleniyor)

public:
    explicit frmOptikFormAUEkle(QWidget *parent = nullptr);

    // Set by the opening windows; the window does not consult it.
    bool bYeniAlanEkleniyor = false;

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    SpreadGrid *vaSpread1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

    // Stores the chooser's form and the grid's regions; false when refused or not written
    // (the reason has been shown).
    bool kaydet();
    // Shows the regions of the form named in the chooser.
    void FormuYukle();

private:
    void Form_Load();
    void AUAlanAdlariniDoldur();
    void AUFormlariComboyaDoldur();
    void satirHazirla(int row);
    void uzunlukYaz(int row);
    void bolgeYaz(int row, const AcikUcluForm::Bolge &b);
    // The grid's rows with their region numbers, then each region the grid was filled with (or
    // took from the file since) that it no longer shows, as removed.
    QList<AcikUcluForm::Bolge> ekranBolgeleri() const;
    // The screen takes the file's regions the save found changed there; the refusal's lines.
    QList<AyarKaydi::CakisanAyar> dosyadakileriAl(const QList<AcikUcluForm::Bolge> &bolgeler,
                                                  const AyarKaydi::HucreKaydi &kayit);

    QStringList m_alanAdlari;
    int m_sinavID = 0;
    // The form the grid was filled from, the regions it knows and what the file held then.
    QString m_formAdi;
    QList<qint64> m_bilinen;
    AyarKaydi::HucreAnlik m_anlik;
    bool m_dolduruldu = false;
    qint64 m_yeniNo = 0; // the last number given to a new row (-1, -2 ...)
};
