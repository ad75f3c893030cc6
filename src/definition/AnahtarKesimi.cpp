#include "definition/AnahtarKesimi.h"

#include "core/AltDersAraligi.h"
#include "core/AnahtarYerleri.h"
#include "core/Db.h"
#include "definition/SinavTanimlari.h"

#include <QMap>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace AnahtarKesimi {

namespace {

// One question of a booklet is one question however many rows it has there.
auto kimlik(const Soru &s)
{
    return std::tie(s.dersID, s.kitapcik, s.soruID);
}

bool dersinKesilecekleri(Db &db, const Sayi &sayi, QList<Soru> &sorular)
{
    const DbRows ders = db.query(u"SELECT DersAd FROM Dersler WHERE DersID = ?"_s, {sayi.dersID});
    if (!db.ok())
        return false;
    const QString dersAd = ders.isEmpty() ? QString() : ders.first().value(0).toString().trimmed();
    // A group's places fall in its sub-subjects as their counts stand before the save.
    QList<int> altSayilar;
    QStringList altAdlar;
    if (!db.forEach(
            u"SELECT IFNULL(SoruSayisi, 0), DersAd FROM Dersler WHERE UstDersID = ? ORDER BY DersID"_s,
            {sayi.dersID}, [&](const DbRow &r) {
                altSayilar.append(r.value(0).toInt());
                altAdlar.append(r.value(1).toString().trimmed());
                return true;
            }))
        return false;

    const qint64 son = SinavTanimlari::SonSoruNumarasi(sayi.sinavTuru, sayi.dersID, sayi.soruSayisi);
    QMap<std::pair<int, qint64>, std::pair<double, bool>> yerler; // (booklet, question) -> place, open-ended
    const auto oku = [&](const QString &tablo, bool acikUclu) {
        return db.forEach(u"SELECT Kitapcik, SoruID, SiraNo FROM "_s + tablo
                              + u" WHERE DersID = ? AND SoruID > ?"_s,
                          {sayi.dersID, son}, [&](const DbRow &r) {
                              const std::pair<int, qint64> k{r.value(0).toInt(), r.value(1).toLongLong()};
                              const auto it = yerler.constFind(k);
                              // The open-ended row stands for its question and gives its place.
                              if (it == yerler.cend() || (acikUclu && !it->second))
                                  yerler.insert(k, {r.value(2).toDouble(), acikUclu});
                              return true;
                          });
    };
    if (!oku(u"Sorular"_s, false))
        return false;
    // Older exam files gain the open-ended table only when they are activated.
    if (db.tableExists(u"AcikUcluCevaplar"_s) && !oku(u"AcikUcluCevaplar"_s, true))
        return false;
    // The subject's question 0: its numbers follow it (a sub-subject's DersID has three digits).
    const qint64 sifir = SinavTanimlari::SonSoruNumarasi(sayi.sinavTuru, sayi.dersID, 0);
    for (auto it = yerler.cbegin(); it != yerler.cend(); ++it) {
        const qint64 soruID = it.key().second;
        const int alt = AltDersAraligi::Bul(altSayilar, AnahtarYerleri::Yer(it->first));
        sorular.append({sayi.dersID, dersAd, it.key().first, it->first, soruID,
                        soruID > sifir && soruID - sifir <= 999 ? soruID - sifir : soruID,
                        alt < 0 ? QString() : altAdlar.at(alt)});
    }
    return db.ok();
}

} // namespace

std::optional<QList<Soru>> Kesilecekler(Db &db, const QList<Sayi> &sayilar)
{
    QList<Soru> sorular;
    for (const Sayi &sayi : sayilar) {
        if (!dersinKesilecekleri(db, sayi, sorular))
            return std::nullopt;
    }
    std::stable_sort(sorular.begin(), sorular.end(),
                     [](const Soru &a, const Soru &b) { return kimlik(a) < kimlik(b); });
    return sorular;
}

QString Sorusu(const QList<Soru> &sorular)
{
    QStringList satirlar;
    for (qsizetype i = 0; i < sorular.size();) {
        const Soru &ilk = sorular.at(i);
        QStringList sorularinAdlari;
        for (; i < sorular.size() && sorular.at(i).dersID == ilk.dersID
               && sorular.at(i).kitapcik == ilk.kitapcik;
             ++i) {
            const Soru &s = sorular.at(i);
            const int yer = AnahtarYerleri::Yer(s.sira);
            QString ad = QString::number(s.numara) + u". soru ("_s
                         + (yer > 0 ? QString::number(yer) + u". sıra"_s : u"sırası yok"_s);
            if (!s.altDersAd.isEmpty())
                ad += u", "_s + s.altDersAd;
            sorularinAdlari << ad + u')';
        }
        satirlar << ilk.dersAd + u" dersinin "_s + AnahtarYerleri::KitapcikHarfi(ilk.kitapcik)
                        + u" kitapçığından: "_s + sorularinAdlari.join(u", "_s);
    }
    return u"Bu kayıt cevap anahtarından şu soruları silecek:\n\n"_s + satirlar.join(u'\n')
           + u"\n\nSilinen sorular geri gelmez. Devam etmek istiyor musunuz?"_s;
}

bool Denetle(Db &db, const QList<Sayi> &sayilar, const QList<Soru> &onaylanan, QList<Soru> &sorulacak)
{
    sorulacak.clear();
    const std::optional<QList<Soru>> kesilecek = Kesilecekler(db, sayilar);
    if (!kesilecek)
        return false;
    const bool hepsiOnayli = std::all_of(kesilecek->cbegin(), kesilecek->cend(), [&](const Soru &s) {
        return std::any_of(onaylanan.cbegin(), onaylanan.cend(),
                           [&](const Soru &o) { return kimlik(o) == kimlik(s); });
    });
    if (!hepsiOnayli)
        sorulacak = *kesilecek;
    return true;
}

bool Sorarak(const Onay &onay,
             const std::function<void(const QList<Soru> &onaylanan, QList<Soru> &sorulacak)> &kaydet)
{
    QList<Soru> onaylanan;
    for (;;) {
        QList<Soru> sorulacak;
        kaydet(onaylanan, sorulacak);
        if (sorulacak.isEmpty())
            return true;
        if (!onay || !onay(Sorusu(sorulacak)))
            return false;
        onaylanan = sorulacak;
    }
}

} // namespace AnahtarKesimi
