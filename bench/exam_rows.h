#pragma once

// The rows a generated YGS exam of the benches stores for one student: four subjects of 40
// questions (two answers of three the key's, the rest at random), marked, and six score types.

#include "core/Db.h"

#include <QString>

#include <random>

namespace ExamRows {

// `anahtar[ders][kitapcik]`: the key's answers; the student's booklet is 1 + i % 2.
inline bool cevaplarVePuanlar(Db &db, qint64 id, int i, const QString (&anahtar)[5][3], std::mt19937 &rng)
{
    static const QString secenekler = QStringLiteral("ABCDE ");
    const int k = 1 + i % 2;
    bool ok = true;
    for (int d = 1; ok && d <= 4; ++d) {
        QString cevaplar;
        for (int q = 0; q < 40; ++q)
            cevaplar += rng() % 3 ? anahtar[d][k].at(q) : secenekler.at(int(rng() % 6));
        ok = db.exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, Dogru, "
                                    "Yanlis, Bos, Net, NetYuzde) VALUES (?, ?, ?, ?, 20, 10, 10, 17.5, "
                                    "43.75)"),
                     {id, d, cevaplar, k});
    }
    for (int t = 1; ok && t <= 6; ++t)
        ok = db.exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {id, t, 250.0 + i % 100, 1 + i % 25, 1 + i});
    return ok;
}

} // namespace ExamRows
