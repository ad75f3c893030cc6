#pragma once

// The frame "Sınıflar" of the class comparison windows: the class tick grid SpSinif (columns of
// core/SinifSecimi) with the tick-all and untick-all pictures lying on one place, the one in
// front being the action offered. Every class is ticked after loading, so untick-all is in front.

#include "core/SinifSecimi.h"

#include <QGroupBox>

class Db;
class QToolButton;
class SpreadGrid;

class SinifCercevesi : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SinifCercevesi)

public:
    explicit SinifCercevesi(QWidget *parent, const QString &tumu = QStringLiteral("picSelectAllSinif"),
                            const QString &hicbiri = QStringLiteral("picSelectNoneSinif"));

    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;

    // Empties the list.
    void bosalt();
    // Fills the list from the exam's database with every class ticked `tik`. False when the
    // classes could not be read (the list stays empty; db.lastError() says why).
    bool SiniflariYukle(Db &db, const QString &tik = QStringLiteral("1"));
    QList<SinifListesi::Sinif> seciliSiniflar() const;
};
