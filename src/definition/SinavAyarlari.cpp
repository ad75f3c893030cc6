#include "definition/SinavAyarlari.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace SinavAyarlari {

namespace {

// The course program's database files (names of that outside program).
const QString kKurumAnaVeritabani = u"VOSKEL.MDB"_s;
const QString kKurumOgrenciVeritabani = u"OGRENCI.MDB"_s;
const QString kKurumOsymVeritabani = u"OSYM.MDB"_s;

} // namespace

QList<OptikForm> OptikFormlar(Db &db, int sinavTuru)
{
    QList<OptikForm> list;
    const DbRows rows = db.query(
        u"SELECT FormID, FormAd FROM OptikFormlar WHERE SinavTuru = ? ORDER BY FormID"_s, {sinavTuru});
    for (const DbRow &r : rows)
        list.append({r[u"FormID"].toInt(), INFRA::N_NULL(r[u"FormAd"])});
    return list;
}

QString AyarMetni(int deger)
{
    return QString::number(deger);
}

QString AyarMetni(bool deger)
{
    return deger ? u"-1"_s : u"0"_s;
}

bool AyarlariYaz(Db &db, const KorvenModule::ExamSettings &a, bool *sonuclarEskidi)
{
    const QList<QPair<int, QString>> satirlar = {
        {GD_SINIF_SEVIYESI, AyarMetni(a.sinifSeviyesi)},
        {GD_KITAPCIK_SAYISI, AyarMetni(a.kitapcikSayisi)},
        {GD_OPTIK_FORM, AyarMetni(a.optikFormID)},
        {GD_CEVAP_SECENEK, AyarMetni(a.cevapSecenekSayisi)},
        {GD_KAC_YANLIS, AyarMetni(a.yanlisDogruOrani)},
        {GD_HESAP_SEKLI, AyarMetni(a.hesapSekli)},
        {GD_AORT_SSAP_HESAPLA, AyarMetni(a.aOrtSSapHesapla)},
        {GD_ENBUYUK_ENKUCUK_HESAPLA, AyarMetni(a.enBuyukEnKucukHesapla)},
        {GD_PUAN_GORUNUMU, AyarMetni(a.puanGorunumu)},
        {GD_YDIL_SINAVI, AyarMetni(a.yDilSinavi)},
        {GD_OGRENCI_GETIRME_SEKLI, AyarMetni(a.ogrencilerGetirmeSekli)},
        {GD_KURUM_DATA_YOLU, a.kurumDataYolu},
        {GD_SONUCLARI_KURUMA_AKTAR, AyarMetni(a.sonuclariKurumaAktar)},
        {GD_AKTARILACAK_SINAV_NO, AyarMetni(a.aktarilacakSinavNo)},
        {GD_KURUM_ESLESTIRME, AyarMetni(a.kurumEslestirmeSekli)},
    };
    return SonucDurumu::Kaydet(
        db,
        [&] {
            for (const auto &[alanID, deger] : satirlar) {
                if (!KorvenModule::GenelDegerYaz(alanID, deger, &db, QString()))
                    return false;
            }
            return true;
        },
        sonuclarEskidi);
}

QString KurumAnaVeritabaniAdi()
{
    return kKurumAnaVeritabani;
}

QString KurumOgrenciVeritabaniAdi()
{
    return kKurumOgrenciVeritabani;
}

QString KurumOsymVeritabaniAdi()
{
    return kKurumOsymVeritabani;
}

bool KurumDataKlasoruGecerli(const QString &klasor)
{
    const QStringList dosyalar = QDir(klasor).entryList(QDir::Files);
    for (const QString &f : dosyalar) {
        if (f.compare(kKurumAnaVeritabani, Qt::CaseInsensitive) == 0
            || f.compare(kKurumOgrenciVeritabani, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace SinavAyarlari
