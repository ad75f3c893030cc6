#pragma once

// A scoring run leaves score rows, and an exam without a single one was never scored: its nets
// are no results (core/SonucDurumu). A fixture that models a scored exam by its nets alone marks
// the exam scored with one score row of no student and no score type, so that no list, card or
// average of a real student changes by it.
//
// A run also stores what it read beside its results; results without that record are old. A
// fixture that writes results itself stores it as a complete run would, once the exam holds
// what the results stand for (sonuclariKaydet).

#include "core/Db.h"
#include "core/SonucDurumu.h"

#include <gtest/gtest.h>

inline void sonuclariKaydet(Db &db)
{
    const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(db);
    EXPECT_TRUE(girdi) << db.lastError().toStdString();
    EXPECT_TRUE(db.write([&] { return SonucDurumu::SonuclariKaydet(db, girdi.value_or(QString()), {}); }))
        << db.lastError().toStdString();
}

inline void puanlanmisIsaretle(Db &db)
{
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID) SELECT 0, 0 WHERE NOT "
                                       "EXISTS (SELECT 1 FROM Puanlar)")))
        << db.lastError().toStdString();
    sonuclariKaydet(db);
}
