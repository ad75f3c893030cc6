#pragma once

// The main subjects of one test: counts, national means and deviations, standard values.

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSinavDersTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavDersTanimlama)

public:
    explicit frmSinavDersTanimlama(QWidget *owner = nullptr);

    // Set by the opener before Yukle().
    int TestID = 0;
    QString TestAdi;

    // The window's load: family captions, grid, buttons.
    void Yukle();
    // Rebuilds the grid from the active exam's database.
    void DersleriSpreadeYaz();

private slots:
    void cmdDuzenle_Click();
    void cmdGrupDersleri_Click();
    void cmdDefault_Click();
    void cmdYeni_Click() {}
    void CmdSil_Click() {}

private:
    void grupDugmesiniAyarla(int row);

    QLabel *lblBaslik;
    SpreadGrid *sprDersler;
    QPushButton *cmdYeni;
    QPushButton *cmdDuzenle;
    QPushButton *CmdSil;
    QPushButton *cmdGrupDersleri;
    QPushButton *cmdDefault;
    QPushButton *cmdCikis;
};
