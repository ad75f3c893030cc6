#pragma once

// Weights of the main subjects in every score type of the active exam.

#include "core/AyarKaydi.h"
#include "definition/SinavKatsayilari.h"

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSinavKatsayiTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavKatsayiTanimlama)

public:
    explicit frmSinavKatsayiTanimlama(QWidget *parent = nullptr);

    QLabel *lblBaslik = nullptr;
    SpreadGrid *sprKatsayilar = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdDefault = nullptr;
    QPushButton *cmdPuanHesaplama = nullptr;
    QPushButton *cmdCikis = nullptr;

private slots:
    void cmdKaydet_Click();
    void cmdDefault_Click();

private:
    void KatsayilariSpreadeYaz();
    void StandartKatsayilariYukle();
    QList<SinavKatsayilari::Hucre> ekranHucreleri() const;
    // The grid's row and column of a weight's key (0 when it shows none).
    QPair<int, int> hucreYeri(const AyarKaydi::Anahtar &k) const;

    AyarKaydi::HucreAnlik m_anlik; // the grid as filled, and the file it was filled from
};
