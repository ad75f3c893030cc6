#pragma once

// Gathers students for the year's national-results pool: the students of chosen classes of an
// exam of the year, marked when their key is not in the pool yet, and writes the marked ones
// into the pool.

#include "national/YgsHavuzu.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SpreadGrid;

class FrmTopluYgsOgrenciAl : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmTopluYgsOgrenciAl)

public:
    explicit FrmTopluYgsOgrenciAl(QWidget *owner = nullptr);

    void SinavlariYukle();
    void SinavSiniflari(int row);
    void SinavOgrencileri();
    void KurumProgramiSiniflari();
    void KurumProgramiOgrencileri();
    void YgsHavuzunaAktar();
    void CmdIsaret_Click();
    // Ticks (or unticks) every class of a page's class grid.
    void SiniflariIsaretle(SpreadGrid *grid, bool on);

    QTabWidget *SSTab1;
    SpreadGrid *SpSinavlar;
    SpreadGrid *SpSinif;
    QPushButton *CmdGoster;
    QPushButton *picSelectAllSinif;
    QPushButton *picSelectNoneSinif;
    SpreadGrid *SpDrsSinif;
    QPushButton *CmdVoskelOgrenciGoster;
    QPushButton *PicSelectDrsAll;
    QPushButton *PicSelectDrsNone;
    QLabel *LblUyari;
    SpreadGrid *SpPuan;
    QPushButton *CmdIsaret;
    QPushButton *CmdYGSGetir;
    QCheckBox *ChkPuanAktar;
    QPushButton *cmdCikis;

private:
    // The listed students into SpPuan: the mark a tick cell, every other cell locked.
    void OgrencileriGoster(const QList<YgsSonucModule::HavuzSatiri> &rows);

    QString sIsaretDurumu = QStringLiteral("1");
};
