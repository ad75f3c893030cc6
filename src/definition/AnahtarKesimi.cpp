#include "definition/AnahtarKesimi.h"

#include "core/AltDersAraligi.h"
#include "core/AnahtarYerleri.h"
#include "core/Db.h"
#include "definition/SinavTanimlari.h"

#include <QMap>

#include <algorithm>
#include <limits>
#include <map>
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
                        alt < 0 ? QString() : altAdlar.at(alt), alt});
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

namespace {

// Numbers as runs, as the officer reads them: "6–56", "3, 7–9".
QString araliklar(QList<qint64> sayilar)
{
    std::sort(sayilar.begin(), sayilar.end());
    sayilar.erase(std::unique(sayilar.begin(), sayilar.end()), sayilar.end());
    QStringList parcalar;
    for (qsizetype i = 0; i < sayilar.size();) {
        qsizetype j = i;
        while (j + 1 < sayilar.size() && sayilar.at(j + 1) == sayilar.at(j) + 1)
            ++j;
        QString parca = QString::number(sayilar.at(i));
        if (j > i)
            parca += u'–' + QString::number(sayilar.at(j));
        parcalar << parca;
        i = j + 1;
    }
    return parcalar.join(u", "_s);
}

// `sorulacak` empty when every question the counts `sayilar` delete is among `onaylanan`, else
// every question they delete; false when the file cannot be read.
bool denetle(Db &db, const QList<Sayi> &sayilar, const QList<Soru> &onaylanan, QList<Soru> &sorulacak)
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

} // namespace

QString Sorusu(const QList<Soru> &sorular)
{
    // A booklet's questions within a part: the numbers of those with a place and their places,
    // the numbers of those without one.
    struct Kitapcik
    {
        QList<qint64> numaralar, yerler, yersizler;
    };
    struct Bolum
    {
        QString baslik;
        std::map<int, Kitapcik> kitapciklar;
    };
    // By subject, then the sub-subject the places fall in (a group's places beyond them last).
    std::map<std::pair<int, int>, Bolum> bolumler;
    for (const Soru &s : sorular) {
        Bolum &b = bolumler[{s.dersID, s.altDers < 0 ? std::numeric_limits<int>::max() : s.altDers}];
        if (b.baslik.isEmpty())
            b.baslik = s.altDersAd.isEmpty()
                           ? s.dersAd + u" dersinden:"_s
                           : QString(s.dersAd + u" dersinin "_s + s.altDersAd + u" sorularından:"_s);
        Kitapcik &k = b.kitapciklar[s.kitapcik];
        const int yer = AnahtarYerleri::Yer(s.sira);
        if (yer > 0) {
            k.numaralar << s.numara;
            k.yerler << yer;
        } else {
            k.yersizler << s.numara;
        }
    }
    QStringList satirlar;
    for (const auto &[anahtar, b] : bolumler) {
        satirlar << b.baslik;
        // Booklets that lose the same questions at the same places share a line.
        QList<std::pair<QString, QStringList>> ayniSorular;
        for (const auto &[kitapcik, k] : b.kitapciklar) {
            QStringList parcalar;
            if (!k.numaralar.isEmpty())
                parcalar << araliklar(k.numaralar)
                                + (k.numaralar.size() == 1 ? u". soru ("_s : u". sorular ("_s)
                                + araliklar(k.yerler)
                                + (k.yerler.size() == 1 ? u". sıra)"_s : u". sıralar)"_s);
            if (!k.yersizler.isEmpty())
                parcalar << u"sırası olmayan "_s + araliklar(k.yersizler)
                                + (k.yersizler.size() == 1 ? u". soru"_s : u". sorular"_s);
            const QString metin = parcalar.join(u", "_s);
            const QString harf = AnahtarYerleri::KitapcikHarfi(kitapcik);
            const auto ayni = std::find_if(ayniSorular.begin(), ayniSorular.end(),
                                           [&](const auto &a) { return a.first == metin; });
            if (ayni == ayniSorular.end())
                ayniSorular.append({metin, {harf}});
            else
                ayni->second << harf;
        }
        for (const auto &[metin, harfler] : std::as_const(ayniSorular))
            satirlar << u"Kitapçık "_s + harfler.join(u", "_s) + u": "_s + metin;
    }
    return u"Bu kayıt cevap anahtarından şu soruları silecek:\n\n"_s + satirlar.join(u'\n')
           + u"\n\nSilinen sorular geri gelmez. Devam etmek istiyor musunuz?"_s;
}

bool Yaz(Db &db, const QList<Sayi> &sayilar, const QList<Soru> &onaylanan, QList<Soru> &sorulacak,
         QString &reddi, const std::function<bool(QString &reddi)> &yaz)
{
    reddi.clear();
    // Read before the counts are written and the key cut, so that a place falls in the
    // sub-subjects as they stand.
    if (!denetle(db, sayilar, onaylanan, sorulacak))
        return false;
    // The places rule's refusal, or a failure, stands before any question.
    if (!yaz(reddi) || !reddi.isEmpty()) {
        sorulacak.clear();
        return false;
    }
    return sorulacak.isEmpty();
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
