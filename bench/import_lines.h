#pragma once

// The reader files of the import benches: lines in the standard YGS layout (identity number,
// class, branch, number, name, booklet and four subjects of 40 questions), in Windows-1254.

#include "core/Cp1254.h"

#include <QFile>
#include <QString>

#include <random>

namespace ImportLines {

inline QString satirYaz(std::mt19937 &rng, int i)
{
    static const QString secenek = QStringLiteral("ABCDE ");
    QString s(270, u' ');
    const auto koy = [&s](int konum, const QString &metin) { s.replace(konum - 1, metin.size(), metin); };
    koy(1, QString::number(10000000000LL + i));
    koy(12, QString(QChar(u'A' + i % 3)));
    koy(13, QString(QChar(u'A' + (i / 3) % 8)));
    koy(24, QString::number(i % 100000).rightJustified(5, u'0'));
    koy(30, QStringLiteral("ALİ VELİ 5AH3N"));
    koy(48, QString(QChar(u'A' + i % 2)));
    for (const int bas : {51, 111, 171, 231})
        for (int q = 0; q < 40; ++q)
            s[bas - 1 + q] = secenek.at(int(rng() % 6));
    return s;
}

// Writes the file line by line, never holding it whole.
inline bool dosyaYaz(const QString &yol, int satir)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    std::mt19937 rng(20261212);
    for (int i = 0; i < satir; ++i)
        if (f.write(Cp1254::encode(satirYaz(rng, i)) + "\r\n") < 0)
            return false;
    return true;
}

} // namespace ImportLines
