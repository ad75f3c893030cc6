#pragma once

// The open-ended answer key window: the key of the open-ended questions of one test at a time
// (sheets/AcikUcluAnahtar.h holds the grid's cells and rules). "Kaydet" stores it; "Çıkış" and
// the close box drop unsaved entries.

#include "core/ui/SinavDegisimi.h"
#include "sheets/AcikUcluAnahtar.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class frmCevapAnahtariAU : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCevapAnahtariAU)

public:
    explicit frmCevapAnahtariAU(QWidget *parent = nullptr);
    ~frmCevapAnahtariAU() override;

    AcikUcluAnahtar::Izgara &izgara() { return *m_izgara; }

    QLabel *lblBaslik = nullptr;
    QLabel *lblTest = nullptr;
    QComboBox *cmbTestler = nullptr;
    QGroupBox *Frame1 = nullptr;
    QComboBox *cmbKitapcik = nullptr;
    SpreadGrid *sprCevaplar = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmdCikis = nullptr;

    // Rebuilds the grid for the chosen test and loads its key.
    void cmbTestler_Click();
    // Stores the key; false when it was not written (the reason has been shown).
    bool kaydet();

public slots:
    // "Çıkış", Esc and the close box; edits of an exam no longer active are asked about.
    void reject() override;

private:
    void Form_Load();
    void CevapTestleriniComboyaDoldur();
    void KitapcikBasliklariniHazirla();

    std::unique_ptr<AcikUcluAnahtar::Izgara> m_izgara;
    // Entries typed or picked and not stored yet.
    bool m_degisiklikVar = false;
    // The key on the screen belongs to the exam it was loaded for.
    SinavDegisimi m_sinav{this,
                          {[this] { return m_degisiklikVar; }, [this] { Form_Load(); },
                           [this] {
                               m_degisiklikVar = false;
                               QDialog::reject();
                           },
                           [this] { return kaydet(); }}};
};
