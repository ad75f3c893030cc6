#pragma once

// The open-ended form editor: creates open-ended forms and edits their regions. The form named
// in the chooser is loaded into the grid; "Tamam" checks and stores it (a new name makes a new
// form) and closes the window, "İptal" closes it without saving.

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

    QStringList m_alanAdlari;
    int m_sinavID = 0;
};
