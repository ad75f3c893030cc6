/*
 * Checks that each question of a subject's booklet stands at a whole place of its own within the
 * subject's question count, and words what it finds. Oku loads the subjects and key rows of a
 * scope and passes them to Denetle, which needs no database; the Adlandir overloads turn its
 * findings into text and Reddi frames that text as a refusal. A failed read is reported apart from
 * the findings all the way up, so it can't pass for a key in order.
 */
#include "core/AnahtarYerleri.h"

#include "core/Db.h"

#include <QMap>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace AnahtarYerleri {

namespace {

// How many findings are worded one by one: with 12, ten get a line and a last line counts the
// other 2.
constexpr int kAdlandirilan = 10;

QString sayiMetni(double v)
{
    // Fifteen significant digits show 5.0 as "5" and 2.5 as "2.5", so a fractional place appears
    // in the message as stored.
    return QString::number(v, 'g', 15);
}

} // namespace

int Yer(double sira)
{
    // Zero stands for no valid place: 0, 2.5 and NaN all give it. The upper bound is tested before
    // the cast, so the number always fits an int.
    return sira >= 1 && sira < 1e9 && sira == std::floor(sira) ? int(sira) : 0;
}

QString KitapcikHarfi(int kitapcik)
{
    // Booklet 1 is A (64 + 1) and 26 is Z; other numbers are shown as digits.
    return kitapcik >= 1 && kitapcik <= 26 ? QString(QChar(char16_t(64 + kitapcik)))
                                           : QString::number(kitapcik);
}

QList<Hata> Denetle(const QList<Satir> &satirlar, const QHash<int, Ders> &dersler)
{
    // Each question of a subject's booklet once, with the place that stands for it: its first
    // open-ended row's where it has one, else its multiple-choice row's.
    struct Soru
    {
        double sira = 0;
        bool acikUclu = false;
    };
    QMap<QPair<int, int>, QMap<qint64, Soru>> kitapciklar;
    for (const Satir &s : satirlar) {
        // Drops rows of subjects the caller did not list; from Oku these are sub-subjects and
        // subjects outside the scope.
        if (!dersler.contains(s.dersID))
            continue;
        QMap<qint64, Soru> &sorular = kitapciklar[{s.dersID, s.kitapcik}];
        const auto it = sorular.find(s.soruID);
        // The first row of a question stands, except that an open-ended row replaces a
        // multiple-choice one whichever comes first. Later rows of the same kind change nothing.
        if (it == sorular.end())
            sorular.insert(s.soruID, {s.sira, s.acikUclu});
        else if (s.acikUclu && !it->acikUclu)
            *it = {s.sira, true};
    }
    QList<Hata> hatalar;
    for (auto k = kitapciklar.cbegin(); k != kitapciklar.cend(); ++k) {
        const Ders ders = dersler.value(k.key().first);
        const auto hata = [&](double sira, qint64 soru, qint64 ikinci) {
            return Hata{k.key().first, ders.ad, k.key().second, ders.soruSayisi, sira, soru, ikinci};
        };
        // By place, then question: the first question at a place stands, each other one is named
        // beside it; the places outside the count come first (place 0 among them).
        QList<QPair<double, qint64>> sirali;
        for (auto s = k.value().cbegin(); s != k.value().cend(); ++s) {
            // An open-ended question given no place in this booklet stands on no bubble of it (the
            // run places its answer by its booklet-A place).
            if (s->acikUclu && s->sira == 0)
                continue;
            sirali.append({s->sira, s.key()});
        }
        std::sort(sirali.begin(), sirali.end());
        QList<Hata> disarida, ayniYerde;
        for (qsizetype i = 0; i < sirali.size(); ++i) {
            const auto [sira, soru] = sirali.at(i);
            const int yer = Yer(sira);
            // A fractional place fails here as well, since Yer made it 0; the finding keeps the
            // stored value for the message.
            if (yer < 1 || yer > ders.soruSayisi) {
                disarida.append(hata(sira, soru, 0));
                continue;
            }
            // Goes back to the first question at this place. Questions 11, 12 and 15 all at place
            // 3 give two findings, 11 with 12 and 11 with 15. Places out of range never get this
            // far, so each question yields at most one finding.
            qsizetype ilk = i;
            while (ilk > 0 && sirali.at(ilk - 1).first == sira)
                --ilk;
            if (ilk < i)
                ayniYerde.append(hata(sira, sirali.at(ilk).second, soru));
        }
        hatalar << disarida << ayniYerde;
    }
    std::stable_sort(hatalar.begin(), hatalar.end(), [](const Hata &a, const Hata &b) {
        return std::tie(a.dersID, a.kitapcik) < std::tie(b.dersID, b.kitapcik);
    });
    return hatalar;
}

std::optional<QList<Hata>> Oku(Db &db, const Kapsam &kapsam)
{
    QHash<int, Ders> dersler;
    if (!db.forEach(u"SELECT DersID, DersAd, SoruSayisi FROM Dersler WHERE IFNULL(UstDersID, 0) = 0"_s, {},
                    [&](const DbRow &r) {
                        const int dersID = r.value(0).toInt();
                        // An empty set in the scope means no restriction; the booklets below
                        // follow the same rule.
                        if (kapsam.dersler.isEmpty() || kapsam.dersler.contains(dersID))
                            dersler.insert(dersID, {r.value(1).toString().trimmed(), r.value(2).toInt()});
                        return true;
                    }))
        return std::nullopt;
    QList<Satir> satirlar;
    const auto oku = [&](const QString &sql, bool acikUclu) {
        return db.forEach(sql, {}, [&](const DbRow &r) {
            const int kitapcik = r.value(1).toInt();
            if (kapsam.kitapciklar.isEmpty() || kapsam.kitapciklar.contains(kitapcik))
                satirlar.append(
                    {r.value(0).toInt(), kitapcik, r.value(2).toLongLong(), r.value(3).toDouble(), acikUclu});
            return true;
        });
    };
    // The row order matters: Denetle keeps the first row it meets for a question.
    if (!oku(u"SELECT DersID, Kitapcik, SoruID, SiraNo FROM Sorular ORDER BY CevapID"_s, false))
        return std::nullopt;
    // Older exam files gain the open-ended table only when they are activated.
    if (db.tableExists(u"AcikUcluCevaplar"_s)
        && !oku(u"SELECT DersID, Kitapcik, SoruID, SiraNo FROM AcikUcluCevaplar ORDER BY rowid"_s, true))
        return std::nullopt;
    // The table test answers only yes or no, so an error during it must not pass for an exam
    // without open-ended rows.
    if (!db.ok())
        return std::nullopt;
    return Denetle(satirlar, dersler);
}

qint64 SoruNumarasi(int dersID, qint64 soruID)
{
    // An id that carries its subject in the two digits above the last three is cut to those three:
    // 14007 in subject 14 becomes 7. An id that does not match its subject is shown whole.
    return soruID >= 1000 && soruID / 1000 % 100 == dersID ? soruID % 1000 : soruID;
}

QString Adlandir(const QList<Hata> &hatalar)
{
    QStringList satirlar;
    for (qsizetype i = 0; i < hatalar.size() && i < kAdlandirilan; ++i) {
        const Hata &h = hatalar.at(i);
        const QString bas = h.dersAd + u" dersinin "_s + KitapcikHarfi(h.kitapcik) + u" kitapçığında "_s;
        // A second question marks a shared place; 0 there means the place itself is out of range.
        if (h.ikinci != 0)
            satirlar << bas + sayiMetni(h.sira) + u". sırada iki soru var: "_s
                            + QString::number(SoruNumarasi(h.dersID, h.soru)) + u". ve "_s
                            + QString::number(SoruNumarasi(h.dersID, h.ikinci)) + u". sorular."_s;
        else
            satirlar << bas + QString::number(SoruNumarasi(h.dersID, h.soru)) + u". sorunun sırası "_s
                            + sayiMetni(h.sira) + u"; sıra 1 ile "_s + QString::number(h.soruSayisi)
                            + u" arasında olmalıdır."_s;
    }
    if (hatalar.size() > kAdlandirilan)
        satirlar << u"... ve "_s + QString::number(hatalar.size() - kAdlandirilan) + u" sorun daha."_s;
    return satirlar.join(u'\n');
}

bool Adlandir(Db &db, const Kapsam &kapsam, const QString &bas, const QString &son, QString &metin)
{
    // Emptied first, so the result and the text read together: true with empty text means nothing
    // was found, false means the key could not be read.
    metin.clear();
    const std::optional<QList<Hata>> hatalar = Oku(db, kapsam);
    if (!hatalar)
        return false;
    if (!hatalar->isEmpty())
        metin = bas + Adlandir(*hatalar) + son;
    return true;
}

// The return value tells only whether the check could be made. The caller must also look at reddi:
// text in it is the refusal, and empty text after true means no finding stands against storing.
bool Reddi(Db &db, const Kapsam &kapsam, const QString &neKaydedilmedi, const QString &neYapilmali,
           QString &reddi)
{
    return Adlandir(db, kapsam,
                    neKaydedilmedi
                        + u": bir kitapçıkta bir dersin her sorusu, 1 ile dersin soru sayısı arasında kendi "
                          "sırasında olmalıdır; aynı sırada iki soru olamaz.\n\n"_s,
                    u"\n\n"_s + neYapilmali, reddi);
}

} // namespace AnahtarYerleri
