#pragma once

// The result spreadsheet window (command S10): the user ticks classes, chooses the row order and
// presses "Excel"; the window asks for the file, writes the sheet (SonucTablosu) row by row
// straight from the exam's file as sheet "KORVEN", under its progress window with "Durdur", and
// opens the file. The hidden grid SpOgrenci keeps only its headings. Classes and the exam-type
// label follow a change of the active exam. While an export runs, a second press and closing the
// window are refused.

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
    enum class Aktarim { Yazildi, OgrenciYok, Durduruldu, Hata };
    // Writes the sheet of the ticked classes into the file as a run with its progress window; a
    // failure is told there.
    Aktarim sayfayiYaz(const QString &yol);

    RunGuard m_calisma; // an export is going on: a second press and closing wait
};
