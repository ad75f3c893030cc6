#pragma once

// Imported records for the benches: 4 subjects of 40 questions; one in fifty rows a duplicate,
// one in thirty without a booklet, one in forty of an unknown class.

#include "import/CevrilenBilgiler.h"

namespace ImportCheckRows {

inline CevrilenBilgiler::SutunPlani plan()
{
    QList<CevrilenBilgiler::DersSatiri> dersler;
    for (int d = 1; d <= 4; ++d)
        dersler.append({d, QStringLiteral("YGS"), QStringLiteral("Ders %1").arg(d), 40});
    return CevrilenBilgiler::SutunPlaniYap(dersler);
}

inline QList<CevrilenBilgiler::OgrenciSatiri> ogrenciler(int n)
{
    QList<CevrilenBilgiler::OgrenciSatiri> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) {
        CevrilenBilgiler::OgrenciSatiri o;
        o.ogrenciID = i + 1;
        o.kurumKod = QStringLiteral("12");
        o.numara = QString::number(i % 50 == 0 && i > 0 ? i - 1 : i + 1);
        o.ad = QStringLiteral("AD");
        o.soyad = QStringLiteral("SOYAD");
        o.sinif = i % 40 == 0 ? QStringLiteral("X") : QStringLiteral("12");
        o.sube = QStringLiteral("A");
        o.cinsiyet = QStringLiteral("E");
        o.tcKimlikNo = QStringLiteral("12345678901");
        for (int d = 1; d <= 4; ++d)
            o.cevaplar.insert(d, {1, i % 30 == 0, QString(40, QLatin1Char('A' + d))});
        l.append(o);
    }
    return l;
}

} // namespace ImportCheckRows
