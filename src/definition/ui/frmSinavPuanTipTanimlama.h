#pragma once

// The score types of the active exam's type with their national highest and lowest scores.

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSinavPuanTipTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavPuanTipTanimlama)

public:
    explicit frmSinavPuanTipTanimlama(QWidget *owner = nullptr);

    // Rebuilds the grid from the active exam's database.
    void PuanTipleriSpreadeYaz();

private slots:
    void cmdDuzenle_Click();
    void cmdDefault_Click();
    void cmdYeni_Click() {}
    void CmdSil_Click() {}

private:
    QLabel *lblBaslik;
    SpreadGrid *sprPuanTipler;
    QPushButton *cmdYeni;
    QPushButton *cmdDuzenle;
    QPushButton *CmdSil;
    QPushButton *cmdDefault;
    QPushButton *cmdCikis;
};
