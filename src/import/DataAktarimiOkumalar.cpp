#include "import/DataAktarimiOkumalar.h"

#include <algorithm>

namespace DataAktarimi {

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
    return okuyucu.okumaHatasi() ? DosyaOkuma::Okunamadi : DosyaOkuma::Tamam;
}

bool GrupAlaniVar(const OptikDuzen::Duzen &duzen)
{
    bool bas = false, son = false;
    const int b = duzen.BilgiOku({}, OptikDuzen::SinavGrubu, OptikDuzen::Donus::Baslama).toInt(&bas);
    const int e = duzen.BilgiOku({}, OptikDuzen::SinavGrubu, OptikDuzen::Donus::Bitis).toInt(&son);
    return bas && son && b >= 1 && e >= b;
}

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
        if ((n & 0x3FF) == 0 && gosterge && gosterge->stopRequested())
            return DosyaOkuma::Durduruldu;
        if (uzun || DatSatiri::BosSatir(satir))
            continue;
        const int test = DatSatiri::BaskaGrubunTesti(satir, duzen, baglam);
        dosya.say(test);
        if (test) {
            if (const int k = kitapciklar.konum; k > 0 && k <= satir.size()) {
                const char16_t c = satir.at(k - 1).unicode();
                if (c > u' ' && c < 0x7F && kitapciklar.sayi[size_t(c)] > 0)
                    --kitapciklar.sayi[size_t(c)];
            }
        }
    }
    return okuyucu.okumaHatasi() ? DosyaOkuma::Okunamadi : DosyaOkuma::Tamam;
}

void BaskaGrupDosyasi::say(int test)
{
    if (test == 0) {
        grubundaKagitVar = true;
        return;
    }
    auto it = std::lower_bound(gruplar.begin(), gruplar.end(), test,
                               [](const QPair<int, int> &g, int t) { return g.first < t; });
    if (it != gruplar.end() && it->first == test)
        ++it->second;
    else
        gruplar.insert(it, {test, 1});
}

void BaskaGrupSatiriEkle(Sonuc &sonuc, const Dosya &dosya, int satirNo, QStringView satir,
                         const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam, int test)
{
    if (sonuc.baskaGruptakiler.size() < kGosterilenHata) {
        const DatSatiri::Degerler d = DatSatiri::SatiriCoz(satir, duzen, baglam);
        sonuc.baskaGruptakiler.append(
            {{dosya.yol, satirNo, d.Numara, QString(d.Ad + u' ' + d.Soyad).trimmed(), 0,
              d.Sinif.trimmed() + d.Sube.trimmed(), std::nullopt},
             test,
             DatSatiri::DosyaninTesti(baglam.sinavTuru, baglam.sinavGrubu)});
    }
    ++sonuc.baskaGruptakiSayisi;
}

} // namespace DataAktarimi
