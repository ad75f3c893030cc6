#pragma once

// A scoring run leaves score rows, and an exam without a single one was never scored: its nets
// are no results (core/SonucDurumu). A fixture that models a scored exam by its nets alone marks
// the exam scored with one score row of no student and no score type, so that no list, card or
// average of a real student changes by it.

#include "core/Db.h"

#include <gtest/gtest.h>

inline void puanlanmisIsaretle(Db &db)
{
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID) SELECT 0, 0 WHERE NOT "
                                       "EXISTS (SELECT 1 FROM Puanlar)")))
        << db.lastError().toStdString();
}
