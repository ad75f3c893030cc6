#pragma once

// The answer key from key sheets run through the reader: shows where the student number, the
// booklet and the exam group lie on the exam's sheet layout and what the file's first line
// holds there, then scans the file for key lines and writes each one the user accepts
// (sheets/CevapOptikDat.h holds the rule and the writer).

#include "sheets/CevapOptikDat.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCevapOptikDattan : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCevapOptikDattan)

public:
    explicit frmCevapOptikDattan(QWidget *parent = nullptr);
    ~frmCevapOptikDattan() override;

    // True once a key line was saved during this opening; the opener reads it afterwards.
    bool bTamam = false;

    void DatBilgileriniYenile();
    void DatAlanlariniTemizle();
    void DatAlanlariniHazirla();
    void DatIlkSatiriOku();

    QLabel *lblBaslik = nullptr;
    QLineEdit *TxtOptikDataYol = nullptr;
    QPushButton *CmdDizinSec = nullptr;
    QLineEdit *txtOptikForm = nullptr;
    QLineEdit *txtOgrenciBasla = nullptr, *txtOgrenciBitis = nullptr, *txtOgrenciUzunluk = nullptr,
              *txtOgrenciOkunan = nullptr, *txtOgrenciSonuc = nullptr;
    QLineEdit *txtKitapcikBasla = nullptr, *txtKitapcikBitis = nullptr, *txtKitapcikUzunluk = nullptr,
              *txtKitapcikOkunan = nullptr, *txtKitapcikSonuc = nullptr;
    QLineEdit *txtSinavGrubuBasla = nullptr, *txtSinavGrubuBitis = nullptr, *txtSinavGrubuUzunluk = nullptr,
              *txtSinavGrubuOkunan = nullptr, *txtSinavGrubuSonuc = nullptr;
    QPushButton *cmdOptikForm = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

    void done(int result) override;

private:
    void CmdDizinSec_Click();
    void cmdOptikForm_Click();
    void cmdTamam_Click();
    // The positions as the boxes show them (0 when not a number).
    CevapOptik::Yerlesim kutulardakiYerlesim() const;

    CevapOptik::Yerlesim m_yerlesim; // subject fields of the layout
    QString m_yol;                   // the file the last preview read; the scan opens it
    bool m_kapandi = false;
};
