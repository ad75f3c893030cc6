#pragma once

// The per-test net list (command L5): the classes, the tests (by their top-level or their leaf
// subjects), and for the ticked test every student of the ticked classes with the stored
// counts and nets of its subjects and the total net, printed by arTestNetListesi. The result
// grid is a working grid without a view.

#include "lists/NetListeleri.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;
class SpreadModel;

class frmTestNetListesi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmTestNetListesi)

public:
    explicit frmTestNetListesi(QWidget *parent = nullptr);
    ~frmTestNetListesi() override;

    void SinifListesiniYukle();
    void TestListesiniYukle();
    void NetKolonlariniHazirla(int satir);
    void NetListesiniHesapla();

    QLabel *LblSinavTuru;
    SpreadGrid *SpSinif;
    QToolButton *picSelectAllSinif;
    QToolButton *picSelectNoneSinif;
    QRadioButton *OpTest;
    QRadioButton *OpDers;
    SpreadGrid *SpTest;
    std::unique_ptr<SpreadModel> SpSonuc;
    QPushButton *cmdHesapla;
    QPushButton *cmdYazdir;
    QPushButton *cmdCikis;

private:
    void yukle();
    void testSec(int satir);
    void cmdYazdir_Click();

    QList<NetListeleri::Ders> m_dersler; // the blocks of SpSonuc, in order
    QByteArray m_damga; // the exam's results when SpSonuc was computed (DigerSinavlar::Damga)
};
