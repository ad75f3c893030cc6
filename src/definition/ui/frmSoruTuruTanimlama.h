/*
 * Declares the window that lists question types. Its column enum, grid and refill method are
 * public because the entry dialog uses them after a save to reload the list and return to the
 * edited row.
 */
#pragma once

// The question types of the institution (common database).

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSoruTuruTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSoruTuruTanimlama)

public:
    // Columns of the question-type grid.
    enum SoruTuruSutunu { kKod = 1, kAd = 2, kSoruTuruID = 3, kSutunSayisi = 3 };

    explicit frmSoruTuruTanimlama(QWidget *parent = nullptr);

    void SoruTurleriSpreadeYaz();

    QLabel *lblBaslik = nullptr;
    SpreadGrid *sprSoruTurleri = nullptr;
    QPushButton *cmdYeni = nullptr;
    QPushButton *cmdDuzenle = nullptr;
    QPushButton *cmdSil = nullptr;
    QPushButton *cmdTumunuSil = nullptr;
    QPushButton *cmdCikis = nullptr;

private slots:
    void cmdYeni_Click();
    void cmdDuzenle_Click();
    void cmdSil_Click();
    void cmdTumunuSil_Click();
};
