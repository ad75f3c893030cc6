/*
 * Builds a framed class tick list over a `SpreadGrid` and keeps no class list of its own: loading
 * writes the rows into the grid's sheet, and `seciliSiniflar` reads the selection back from that
 * sheet at each call.
 */
#include "core/ui/SinifCercevesi.h"

#include "core/SinifListesi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

SinifCercevesi::SinifCercevesi(QWidget *parent, const QString &tumu, const QString &hicbiri)
    : QGroupBox(u"Sınıflar"_s, parent)
{
    setObjectName(u"fraSinif"_s);
    SpSinif = named(new SpreadGrid(this), u"SpSinif"_s);
    SinifSecimi::SinifKolonlariKur(*SpSinif->sheet());
    SpSinif->SetColWidth(SinifListesi::SutunTik, 4);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 10);
    SpSinif->SetRowHeadersShow(false);

    const WindowHelpers::TikResimleri tik =
        WindowHelpers::TikResimleriEkle(this, SpSinif, SinifListesi::SutunTik, tumu, hicbiri,
                                        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAll = tik.hepsi;
    picSelectNone = tik.hicbiri;

    // A hidden widget takes no room in a box layout, so whichever picture is visible sits at the
    // left edge, held there by the stretch.
    auto *resimler = new QHBoxLayout;
    resimler->addWidget(picSelectAll);
    resimler->addWidget(picSelectNone);
    resimler->addStretch();
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(resimler);
    ana->addWidget(SpSinif, 1);
    // As wide as its classes need (the list asks for its columns), no wider.
    setSizePolicy(QSizePolicy::Maximum, sizePolicy().verticalPolicy());
}

void SinifCercevesi::bosalt()
{
    SpSinif->SetMaxRows(0);
}

bool SinifCercevesi::SiniflariYukle(Db &db, const QString &tik)
{
    // Emptied before the read, so a failed read cannot leave the previous exam's classes on
    // screen.
    bosalt();
    const bool tumu = tik == u"1";
    // Exactly one picture is left visible: `tik` "1" shows `picSelectNone`, while another value,
    // such as "0", shows `picSelectAll`. This happens before the read, so it holds on failure too.
    picSelectAll->setVisible(!tumu);
    picSelectNone->setVisible(tumu);
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifSecimi::SiniflariYukle(db, siniflar))
        return false;
    SinifSecimi::SinifTablosuDoldur(*SpSinif->sheet(), siniflar, tik);
    return true;
}

QList<SinifListesi::Sinif> SinifCercevesi::seciliSiniflar() const
{
    return SinifSecimi::SeciliSiniflar(*SpSinif->sheet());
}
