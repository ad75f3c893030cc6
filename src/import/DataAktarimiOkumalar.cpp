/*
 * Reads the lines of a reader file through the layout and gathers facts from them, storing no
 * sheet. The tally of sheets marking another exam group can be made two ways: BaskaGruplariSay
 * works from column counts taken earlier, and where it returns false BaskaGruplariOku can go
 * through the lines themselves. Both judge a mark with DatSatiri::BaskaGrubunTesti, where 0 means
 * nothing to leave out, collect through BaskaGrupDosyasi::say and take the left-out sheets off the
 * booklet counts. BaskaGrupSatiriEkle then enters one such line in the run's result.
 */
#include "import/DataAktarimiOkumalar.h"

#include "import/DatListeleri.h"

#include <algorithm>
#include <array>

namespace DataAktarimi {

// Lines whose number cannot be read are passed over, so a file without any gives 0. After a stop
// or a read error `enBuyuk` covers only the lines read so far: use it on Tamam alone.
DosyaOkuma EnBuyukNumaraOku(const QString &yol, const DatDosyasi::Bilgi &bilgi, int enUzun,
                            const OptikDuzen::Duzen &duzen, Gosterge *gosterge, qint64 &enBuyuk)
{
    enBuyuk = 0;
    DatDosyasi::Okuyucu okuyucu;
    if (!okuyucu.ac(yol, bilgi, enUzun))
        return DosyaOkuma::Okunamadi;
    QString satir;
    for (qint64 n = 1; okuyucu.satir(satir); ++n) {
        qint64 numara = 0;
        if (DatSatiri::NumaraOku(duzen.BilgiOku(satir, OptikDuzen::OgrenciNo), numara))
            enBuyuk = std::max(enBuyuk, numara);
        if ((n & 0x3FF) == 0 && gosterge && gosterge->stopRequested())
            return DosyaOkuma::Durduruldu;
    }
    // satir() ends the loop at a read error as well as at the end of the file; only okumaHatasi()
    // tells them apart.
    return okuyucu.okumaHatasi() ? DosyaOkuma::Okunamadi : DosyaOkuma::Tamam;
}

namespace {

// The "SINAV GRUBU" field's first and last columns; false when the layout places none.
bool grupAlani(const OptikDuzen::Duzen &duzen, int &bas, int &son)
{
    bool b = false, e = false;
    bas = duzen.BilgiOku({}, OptikDuzen::SinavGrubu, OptikDuzen::Donus::Baslama).toInt(&b);
    son = duzen.BilgiOku({}, OptikDuzen::SinavGrubu, OptikDuzen::Donus::Bitis).toInt(&e);
    // Columns count from 1. A position that is not a number fails toInt and counts as no field.
    return b && e && bas >= 1 && son >= bas;
}

} // namespace

bool GrupAlaniVar(const OptikDuzen::Duzen &duzen)
{
    int bas = 0, son = 0;
    return grupAlani(duzen, bas, son);
}

int GrupSutunu(const OptikDuzen::Duzen &duzen, int enUzun)
{
    int bas = 0, son = 0;
    // A field at 12 to 12 gives 12 when `enUzun` is 80, but 0 when it is 10; a field at 12 to 13
    // gives 0.
    return grupAlani(duzen, bas, son) && son == bas && bas <= enUzun ? bas : 0;
}

bool BaskaGruplariSay(const Dosya &d, const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam,
                      DatDosyasi::Sutun &sutun, BaskaGrupDosyasi &dosya)
{
    if (sutun.ikinciKonum < 1)
        return false;
    // Filled apart from `dosya`, so that returning false leaves the caller's value as it was.
    BaskaGrupDosyasi sayilan{d.yol, DatSatiri::DosyaninTesti(baglam.sinavTuru, baglam.sinavGrubu), {}};
    std::array<int, 128> birakilan{}; // booklet marks of the sheets left out
    for (char16_t g = u'!'; g < 0x7F; ++g) {
        int kagit = 0;
        // Sums over all booklet characters, blank included: a sheet without a booklet mark is
        // still a sheet.
        for (char16_t k = 0; k < 128; ++k)
            kagit += sutun.ikisi(g, k);
        if (kagit == 0)
            continue;
        // The mark judged by the rule the lines are read by, as the field it fills.
        const QString satir = QString(sutun.ikinciKonum - 1, u' ') + QChar(g);
        // The made-up line puts the mark in its own column: with ikinciKonum 5 and mark B it is
        // four spaces and a B.
        const int test = DatSatiri::BaskaGrubunTesti(satir, duzen, baglam);
        sayilan.say(test, kagit);
        if (test)
            for (char16_t k = u'!'; k < 0x7F; ++k)
                birakilan[k] += sutun.ikisi(g, k);
    }
    if (!sayilan.grubundaKagitVar && !sayilan.gruplar.isEmpty())
        return false;
    // Subtracted only after the last `return false`, since the counts must stay whole for a
    // reading of the lines.
    for (size_t k = 0; k < birakilan.size(); ++k)
        sutun.sayi[k] -= birakilan[k];
    dosya = sayilan;
    return true;
}

// `kitapciklar` is lowered while the lines are read, so after a stop or a read error both it and
// `dosya` are partial.
DosyaOkuma BaskaGruplariOku(const Dosya &d, const DatDosyasi::Bilgi &bilgi, int enUzun,
                            const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam,
                            Gosterge *gosterge, BaskaGrupDosyasi &dosya, DatDosyasi::Sutun &kitapciklar)
{
    dosya = {d.yol, DatSatiri::DosyaninTesti(baglam.sinavTuru, baglam.sinavGrubu), {}};
    DatDosyasi::Okuyucu okuyucu;
    if (!okuyucu.ac(d.yol, bilgi, enUzun))
        return DosyaOkuma::Okunamadi;
    QString satir;
    bool uzun = false;
    for (qint64 n = 1; okuyucu.satir(satir, &uzun); ++n) {
        // Asked before the skips below, so a long run of blank lines can still be stopped.
        if ((n & 0x3FF) == 0 && gosterge && gosterge->stopRequested())
            return DosyaOkuma::Durduruldu;
        if (uzun || DatSatiri::BosSatir(satir))
            continue;
        const int test = DatSatiri::BaskaGrubunTesti(satir, duzen, baglam);
        dosya.say(test);
        if (test) {
            if (const int k = kitapciklar.konum; k > 0 && k <= satir.size()) {
                const char16_t c = satir.at(k - 1).unicode();
                // The range keeps the index within the printable characters, and the test above
                // zero keeps a count from going negative.
                if (c > u' ' && c < 0x7F && kitapciklar.sayi[size_t(c)] > 0)
                    --kitapciklar.sayi[size_t(c)];
            }
        }
    }
    return okuyucu.okumaHatasi() ? DosyaOkuma::Okunamadi : DosyaOkuma::Tamam;
}

// Keeps `gruplar` sorted by test with one entry each: say(3, 2), say(1, 5), say(3, 4) leave {1,
// 5}, {3, 6}. Test 0 only sets the flag; its sheets are not counted.
void BaskaGrupDosyasi::say(int test, int kagit)
{
    if (test == 0) {
        grubundaKagitVar = true;
        return;
    }
    auto it = std::lower_bound(gruplar.begin(), gruplar.end(), test,
                               [](const QPair<int, int> &g, int t) { return g.first < t; });
    if (it != gruplar.end() && it->first == test)
        it->second += kagit;
    else
        gruplar.insert(it, {test, kagit});
}

void BaskaGrupSatiriEkle(Sonuc &sonuc, const Istek &istek, const Dosya &dosya, int satirNo, QStringView satir,
                         const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam, int test)
{
    const bool sinavdaYok = !DatListeleri::SinavGrubuVar(istek.sinavTuru, istek.yDilSinavi, test);
    // Only the list is capped, and a line is decoded only while there is room; the counts below go
    // on for each line.
    if (sonuc.baskaGruptakiler.size() < kGosterilenHata) {
        const DatSatiri::Degerler d = DatSatiri::SatiriCoz(satir, duzen, baglam);
        sonuc.baskaGruptakiler.append(
            {{dosya.yol, satirNo, d.Numara, QString(d.Ad + u' ' + d.Soyad).trimmed(), 0,
              d.Sinif.trimmed() + d.Sube.trimmed(), std::nullopt},
             test,
             DatSatiri::DosyaninTesti(baglam.sinavTuru, baglam.sinavGrubu),
             sinavdaYok});
    }
    ++sonuc.baskaGruptakiSayisi;
    if (sinavdaYok) {
        ++sonuc.sinavdaOlmayanSayisi;
        // One bit per test: test 3 adds 8, and a repeated test changes nothing.
        sonuc.sinavdaOlmayanGruplar |= quint8(1u << test);
    }
}

} // namespace DataAktarimi
