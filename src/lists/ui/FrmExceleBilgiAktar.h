#pragma once

// The result spreadsheet window (command S10): the user ticks classes, chooses the row order and
// presses "Excel"; the window asks for the file, builds the sheet (SonucTablosu) in its hidden
// grid SpOgrenci under the hourglass, writes it as sheet "KORVEN" and opens the file. Classes
// and the exam-type label follow a change of the active exam. While an export runs, a second
// press and closing the window are refused.

#include "core/ui/RunGuard.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

class FrmExceleBilgiAktar : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmExceleBilgiAktar)

public:
    explicit FrmExceleBilgiAktar(QWidget *parent = nullptr);

    QLabel *LblSinavTuru = nullptr;
    QGroupBox *fraSiniflar = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSelectAllSinif = nullptr;
    QToolButton *picSelectNoneSinif = nullptr;
    QGroupBox *fraSiralama = nullptr;
    QRadioButton *OpNumara = nullptr;
    QRadioButton *OpAdi = nullptr;
    QRadioButton *OpSoyadi = nullptr;
    QCheckBox *ChkSinif = nullptr;
    SpreadGrid *SpOgrenci = nullptr;
    QPushButton *CmdExcel = nullptr;
    QPushButton *cmdCikis = nullptr;

    void SiniflariYukle();

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void CmdExcel_Click();

private:
    // Builds the sheet into SpOgrenci; false when the database did not open or a read failed
    // (the failure already told).
    bool tabloyuOlustur();

    RunGuard m_calisma; // an export is going on: a second press and closing wait
};
