#pragma once

// The tests of the active exam's type; opens the test editor and the subjects of a test.

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSinavTestTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavTestTanimlama)

public:
    explicit frmSinavTestTanimlama(QWidget *owner = nullptr);

    // Refills the grid from the active exam's database.
    void TestleriSpreadeYaz();

private slots:
    void cmdDuzenle_Click();
    void cmdDersler_Click();
    void cmdYeni_Click() {}
    void CmdSil_Click() {}

private:
    QLabel *lblBaslik;
    SpreadGrid *sprTestler;
    QPushButton *cmdYeni;
    QPushButton *cmdDuzenle;
    QPushButton *CmdSil;
    QPushButton *cmdDersler;
    QPushButton *cmdCikis;
};
