// The main module's small utilities.

#include "core/KorvenModule.h"

#include "core/Clock.h"
#include "core/Globals.h"
#include "core/Shell.h"

#include <QDir>
#include <QStandardPaths>

#include <cmath>

namespace KorvenModule {

namespace {
// The string is created on first use and handed out by reference, so setSistemKlasoru and
// SistemKlasoru work on the same one.
QString &sistemKlasoruAyari()
{
    static QString folder;
    return folder;
}
} // namespace

double MmToTwip(long mm)
{
    // 56.7 twips = 567 / 10, computed exactly so that whole results are never cut below.
    return double((qint64(mm) * 567) / 10);
}

double TwipToMm(long twips)
{
    // Rounds to whole millimetres, which makes up for the cut in MmToTwip: 1 mm gives 56 twips,
    // and 560 / 567 = 0.99 rounds back to 1.
    return std::round(double(twips) * 10.0 / 567.0);
}

QString BilgisayarAdi()
{
    return ComputerName::get().left(31);
}

long DosyaAc(const QString &path)
{
    // Both results are nonzero, so callers must compare the number and not test it as a bool.
    return Shell::openDocument(path) ? 42 : 2;
}

QString SistemKlasoru()
{
    // A copy, so that cutting the separator below leaves the stored setting unchanged.
    QString folder = sistemKlasoruAyari();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/korven");
    // "/a/" becomes "/a", while a lone "/" is kept because cutting it would leave nothing.
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

void setSistemKlasoru(const QString &folder)
{
    sistemKlasoruAyari() = folder;
}

// Splits at the last space: "Ali Can Kaya" puts "Ali Can" in gAd and "Kaya" in gSoyad. Without a
// space both globals stay empty.
void AdSoyadAyir(const QString &adSoyad)
{
    gAd.clear();
    gSoyad.clear();
    const int n = int(adSoyad.trimmed().size());
    const int p = int(adSoyad.left(n).lastIndexOf(u' ')); // 0-based
    if (p < 0)
        return;
    gAd = adSoyad.left(p);
    gSoyad = adSoyad.mid(p + 1, n);
}

// The last vowel picks the ending: "Murat" gives "Murat'ın". A word without a vowel comes back
// unchanged.
QString IlgiEki(const QString &ad, bool buyukHarf)
{
    static const QString unluler = QStringLiteral("aeiıüuöoAEİIÜUÖO");
    qsizetype i = ad.size() - 1;
    while (i >= 0 && !unluler.contains(ad.at(i)))
        --i;
    if (i < 0)
        return ad;
    const QChar v = ad.at(i);
    QString ek;
    if (QStringLiteral("aıAI").contains(v))
        ek = buyukHarf ? QStringLiteral("IN") : QStringLiteral("ın");
    else if (QStringLiteral("eiEİ").contains(v))
        ek = buyukHarf ? QStringLiteral("İN") : QStringLiteral("in");
    else if (QStringLiteral("üöÜÖ").contains(v))
        ek = buyukHarf ? QStringLiteral("ÜN") : QStringLiteral("ün");
    else
        ek = buyukHarf ? QStringLiteral("UN") : QStringLiteral("un");
    // A word that ends in its vowel takes an extra n before the ending: "Ayşe" gives "Ayşe'nin".
    const bool kaynastirma = i == ad.size() - 1;
    return ad + u'\'' + (kaynastirma ? (buyukHarf ? QStringLiteral("N") : QStringLiteral("n")) : QString())
           + ek;
}

} // namespace KorvenModule
