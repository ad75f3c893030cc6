/*
 * Loads from the exam database what all cards of a kind share: columns, answer keys, cancelled
 * questions, topic rows and score names, gathered in one KarneYapisi. yapiYukle reads the columns
 * first, because keys and questions are stored by source subject and position, and the column
 * slices turn these into a column and a place within it. A failed read ends the load with false.
 * Two text helpers mark a student's answers against a key and split them into tens.
 */
#include "cards/KarneYapisi.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/SinavDersleri.h"

#include <QHash>
#include <QPair>

using namespace Qt::StringLiterals;

namespace Karne {

namespace {

// A numeric value of a column as a whole number: 0 for Null or a text that is no number.
int tamSayi(const QVariant &v)
{
    if (v.isNull())
        return 0;
    return CInt(Val(INFRA::N_NULL(v)));
}

bool iptalAnahtari(const QString &cevap)
{
    return cevap == u"İ"_s || cevap == u"I"_s;
}

QString kucukHarf(QChar c)
{
    if (c == u'I')
        return u"ı"_s;
    if (c == u'İ')
        return u"i"_s;
    return QString(c.toLower());
}

// The columns that slice a source subject, in column order.
QList<int> kaynakSutunlari(const KarneYapisi &y, int kaynakDersId)
{
    QList<int> list;
    for (int c = 0; c < y.sutunlar.size(); ++c)
        if (y.sutunlar[c].kaynakDersId == kaynakDersId)
            list.append(c);
    return list;
}

// The column a position of a source subject belongs to: the one whose slice holds it, else the
// source's first column; -1 when no column slices that subject.
int sutunBul(const KarneYapisi &y, const QList<int> &adaylar, int siraNo)
{
    // A slice starting at 21 with 10 questions holds positions 21 to 30. Position 0 or one past
    // the last slice falls through to the first column.
    for (int c : adaylar) {
        const DersSutunu &s = y.sutunlar[c];
        if (siraNo >= s.ilkSira && siraNo < s.ilkSira + s.soruSayisi)
            return c;
    }
    return adaylar.isEmpty() ? -1 : adaylar.front();
}

// Columns that share a source subject cut it into consecutive slices, in the order the kind lists
// them. If 301 has 25 questions and 302 follows on the same source 3, 301 starts at position 1 and
// 302 at 26. Reordering the kind's columns therefore moves questions between them.
bool sutunlariOku(Db &db, KarneYapisi &y)
{
    y.sutunlar.clear();
    y.sayilanSoru = 0;
    QHash<int, int> sonraki; // next first position per source subject
    QList<int> yerler, olanlar;
    for (const SutunTanimi &t : y.tur.sutunlar)
        yerler.append(t.dersId);
    if (!SinavDersleri::Olanlar(db, yerler, olanlar))
        return false;
    for (const SutunTanimi &t : y.tur.sutunlar) {
        DersSutunu s;
        s.dersId = t.dersId;
        s.kaynakDersId = t.kaynakDersId;
        s.sinavda = olanlar.contains(t.dersId);
        const DbRows rows =
            db.query(u"SELECT DersKod, DersAd, SoruSayisi FROM Dersler WHERE DersID = ?"_s, {t.dersId});
        if (!db.ok())
            return false;
        // Without a row the column stays with no name and 0 questions. The list keeps its length,
        // and the next column of the source starts at the same position.
        if (!rows.isEmpty()) {
            s.kod = INFRA::N_NULL(rows.front().value(0));
            s.ad = INFRA::N_NULL(rows.front().value(1));
            // The count later serves as a string length and a slice size, so a negative one is
            // raised to 0.
            s.soruSayisi = qMax(0, tamSayi(rows.front().value(2)));
        }
        s.ilkSira = sonraki.value(t.kaynakDersId, 1);
        sonraki[t.kaynakDersId] = s.ilkSira + s.soruSayisi;
        // First the sum of all columns; anahtarlariOku takes the cancelled questions off again.
        y.sayilanSoru += s.soruSayisi;
        y.sutunlar.append(s);
    }
    return true;
}

// Needs the finished slices of sutunlariOku and a booklet count no higher than kEnFazlaKitapcik,
// which yapiYukle ensures. Booklets index the array from 1, so entry 0 stays empty.
bool anahtarlariOku(Db &db, KarneYapisi &y, int kitapcikSayisi)
{
    y.anahtarlar.clear();
    for (const DersSutunu &s : y.sutunlar) {
        std::array<QString, kEnFazlaKitapcik + 1> a;
        // One blank per question keeps each later key at its own position even when keys before it
        // are missing.
        for (int k = 1; k <= kitapcikSayisi; ++k)
            a[size_t(k)] = QString(s.soruSayisi, u' ');
        y.anahtarlar.append(a);
    }
    QHash<int, QList<int>> kaynaklar;
    for (const DersSutunu &s : y.sutunlar)
        if (!kaynaklar.contains(s.kaynakDersId))
            kaynaklar.insert(s.kaynakDersId, kaynakSutunlari(y, s.kaynakDersId));
    // Rows without a key add nothing; a row without a position (read as 0) is placed nowhere but
    // still cancels where every row of the subject does.
    return db.forEach(
        u"SELECT DersID, Kitapcik, SiraNo, Cevap FROM Sorular WHERE Kitapcik >= 1 AND Kitapcik <= ? "
        "AND Cevap IS NOT NULL AND "_s
            + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY DersID, Kitapcik, SiraNo, CevapID"_s,
        {kitapcikSayisi}, [&](const DbRow &r) {
            // DersID in a row is the source subject, not the column. Rows of a subject that no
            // column slices are passed over, and returning true goes on to the next row.
            const auto it = kaynaklar.constFind(tamSayi(r.value(0)));
            if (it == kaynaklar.constEnd())
                return true;
            const int k = tamSayi(r.value(1));
            const int siraNo = tamSayi(r.value(2));
            const QString cevap = INFRA::N_NULL(r.value(3), true).toString();
            int iptalSutunu = -1;
            for (int c : *it) {
                const DersSutunu &s = y.sutunlar[c];
                // The place within the column, from 1: in a slice starting at 26, position 28
                // gives p = 3 and is stored at index 2.
                const int p = siraNo - s.ilkSira + 1;
                if (p < 1 || p > s.soruSayisi)
                    continue;
                // Just the first character of a key is kept. When two rows share a position, the
                // one with the higher CevapID comes later and overwrites the other.
                if (!cevap.isEmpty())
                    y.anahtarlar[c][size_t(k)][p - 1] = cevap.front();
                iptalSutunu = c;
                break;
            }
            // Counted on booklet 1 alone, so a question cancelled in several booklets is taken off
            // once.
            if (k == 1 && iptalAnahtari(cevap)) {
                // Under TumSatirlar a cancelled row outside every slice is charged to the first
                // column of its source; under another rule it cancels nothing.
                if (iptalSutunu < 0 && y.tur.iptal == IptalKurali::TumSatirlar)
                    iptalSutunu = sutunBul(y, *it, siraNo);
                if (iptalSutunu >= 0) {
                    // soruSayisi stays as it was, since it also fixes the slices and key lengths;
                    // the loss shows in iptal and in the exam-wide sayilanSoru.
                    ++y.sutunlar[iptalSutunu].iptal;
                    --y.sayilanSoru;
                }
            }
            return true;
        });
}

bool puanAdlariniOku(Db &db, KarneYapisi &y)
{
    y.puanAdlari.clear();
    for (int t : y.tur.puanTipleri) {
        const QVariant ad = db.scalar(u"SELECT PuanTipAd FROM PuanTipler WHERE PuanTipID = ?"_s, {t});
        if (!db.ok())
            return false;
        // Each score type adds one entry, even an empty one, so an index in puanAdlari matches the
        // same index in puanTipleri.
        y.puanAdlari.append(INFRA::N_NULL(ad, true).toString());
    }
    return true;
}

// Rows are matched by column and topic name, not by KonuID, so two topics of the same name in one
// column share a row, which keeps the id and code of the first one met.
int konuSatiriBul(const KarneYapisi &y, int dersId, const QString &konuAd)
{
    for (int i = 0; i < y.konular.size(); ++i)
        if (y.konular[i].dersId == dersId && y.konular[i].konuAd == konuAd)
            return i;
    return -1;
}

// Works in two passes. The first stores each question and builds the topic rows from booklet 1;
// the second links the other booklets to those rows, which needs the full list of booklet-1
// questions. It relies on the columns being loaded already.
bool sorulariOku(Db &db, KarneYapisi &y)
{
    y.sorular.clear();
    y.konular.clear();
    // Topics by KonuID: code and trimmed name, read once.
    QHash<int, QPair<QString, QString>> konular;
    if (!db.forEach(u"SELECT KonuID, KonuKod, KonuAd FROM Konular"_s, {}, [&](const DbRow &r) {
            konular.insert(tamSayi(r.value(0)), {INFRA::N_NULL(r.value(1)), INFRA::N_NULL(r.value(2))});
            return true;
        }))
        return false;
    QHash<int, QList<int>> kaynaklar;
    const bool ok = db.forEach(
        u"SELECT CevapID, DersID, SoruID, KonuID, Kitapcik, SiraNo, Cevap, SoruTurID, KazanimlarIDs "
        "FROM Sorular WHERE "_s
            + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY DersID, SoruID, Kitapcik, CevapID"_s,
        {}, [&](const DbRow &r) {
            // A row without booklet, position or key is no question of the card.
            if (r.value(4).isNull() || r.value(5).isNull() || r.value(6).isNull())
                return true;
            SoruKaydi q;
            q.cevapId = tamSayi(r.value(0));
            q.dersId = tamSayi(r.value(1));
            q.soruId = tamSayi(r.value(2));
            const QString konuId = INFRA::N_NULL(r.value(3));
            q.konuId = IsNumeric(konuId) ? CInt(CDbl(konuId)) : 0;
            const auto konu = konular.constFind(q.konuId);
            // 0 also stands for a missing KonuID, so a match counts only if the text was a number;
            // otherwise a topic stored under 0 would be taken for it.
            if (IsNumeric(konuId) && konu != konular.constEnd())
                q.konuAd = konu->second;
            q.kitapcik = tamSayi(r.value(4));
            q.siraNo = tamSayi(r.value(5));
            q.cevap = INFRA::N_NULL(r.value(6), true).toString();
            const QString tur = INFRA::N_NULL(r.value(7));
            q.soruTurId = IsNumeric(tur) ? CInt(CDbl(tur)) : 0;
            q.kazanimlar = INFRA::N_NULL(r.value(8), true).toString();

            // Each subject's column list is worked out once, and an empty one is remembered too.
            auto it = kaynaklar.find(q.dersId);
            if (it == kaynaklar.end())
                it = kaynaklar.insert(q.dersId, kaynakSutunlari(y, q.dersId));
            q.sutun = sutunBul(y, *it, q.siraNo);
            if (q.sutun >= 0) {
                q.sutunDersId = y.sutunlar[q.sutun].dersId;
                q.konum = q.siraNo - y.sutunlar[q.sutun].ilkSira + 1;
            } else {
                // A subject outside the columns keeps its own id and its position in the exam, so
                // its questions can still form topic rows.
                q.sutunDersId = q.dersId;
                q.konum = q.siraNo;
            }

            // Booklet-1 questions with a topic and a key that counts make the topic rows.
            const bool sayilir = !q.konuAd.isEmpty() && q.kitapcik == 1 && !u"Iİ "_s.contains(q.cevap);
            // An empty key does not count either, because every string contains the empty one.
            if (sayilir) {
                int satir = konuSatiriBul(y, q.sutunDersId, q.konuAd);
                if (satir < 0) {
                    KonuSatiri k;
                    k.dersId = q.sutunDersId;
                    // A subject without a column gives -1 here, and its topic row gets a blank
                    // code.
                    const int s = y.sutunIndeksi(q.sutunDersId);
                    k.dersKod = s >= 0 ? y.sutunlar[s].kod : QString();
                    k.konuId = q.konuId;
                    k.konuAd = q.konuAd;
                    // `konu` points to an entry here: sayilir needs a topic name, and that is set
                    // only when the lookup succeeded.
                    k.konuKod = konu->first;
                    y.konular.append(k);
                    satir = int(y.konular.size()) - 1;
                }
                ++y.konular[satir].S;
                // Holds an index into y.konular. Rows are only appended, so it stays valid;
                // sorting that list afterwards would break the link.
                q.konuSatiri = satir;
            }
            y.sorular.append(q);
            return true;
        });
    if (!ok)
        return false;
    // A question of another booklet answers for the row of its (column, topic name) only when its
    // booklet-1 twin (the same SoruID) is one of that row's questions. A question the card leaves
    // out of S (a booklet-1 "I" key) thus stays out of D and Y in every booklet, and no row counts
    // more answers than it has questions. A row without a SoruID is nobody's twin.
    QHash<int, int> birinciKitapcik; // SoruID -> topic row of the booklet-1 question
    for (const SoruKaydi &q : std::as_const(y.sorular))
        if (q.kitapcik == 1 && q.konuSatiri >= 0 && q.soruId > 0)
            birinciKitapcik.insert(q.soruId, q.konuSatiri);
    for (SoruKaydi &q : y.sorular) {
        if (q.kitapcik == 1 || q.konuAd.isEmpty() || q.konuId <= 0 || q.soruId <= 0)
            continue;
        // If booklet-1 question 40 is in row 2, its booklet-2 twin joins row 2 only if its own
        // column and topic name also lead to row 2. Otherwise it stays unlinked.
        const int satir = konuSatiriBul(y, q.sutunDersId, q.konuAd);
        if (satir >= 0 && birinciKitapcik.value(q.soruId, -1) == satir)
            q.konuSatiri = satir;
    }
    return true;
}

} // namespace

// Each pair is the column's subject, then the source subject whose questions it takes; here both
// are the same.
QList<SutunTanimi> ygsAnaDersSutunlari()
{
    return {{1, 1}, {3, 3}, {2, 2}, {4, 4}};
}

QList<SutunTanimi> ygsAltDersSutunlari()
{
    // Columns of one source follow in slice order: 201 to 204 divide the questions of 2 one after
    // the other.
    return {{1, 1}, {301, 3}, {302, 3}, {201, 2}, {202, 2}, {203, 2}, {204, 2}, {401, 4}, {402, 4}, {403, 4}};
}

QList<int> ygsPuanTipleri()
{
    return {1, 2, 3, 4, 5, 6};
}

// Columns count from 0 and booklets from 1. Anything out of range gives an empty text, as does a
// booklet above the number loaded.
QString KarneYapisi::anahtar(int c, int k) const
{
    if (c < 0 || c >= anahtarlar.size() || k < 1 || k > kEnFazlaKitapcik)
        return {};
    return anahtarlar[c][size_t(k)];
}

// Searches the column's own subject, not its source: with columns 301 and 302, asking for 3 gives
// -1.
int KarneYapisi::sutunIndeksi(int dersId) const
{
    for (int c = 0; c < sutunlar.size(); ++c)
        if (sutunlar[c].dersId == dersId)
            return c;
    return -1;
}

// Clears `yapi` first, so nothing of an earlier load survives. After false it may be partly filled
// and is not to be used.
bool yapiYukle(Db &db, const KarneTuru &tur, int kitapcikSayisi, KarneYapisi &yapi)
{
    yapi = KarneYapisi{};
    yapi.tur = tur;
    // Booklet numbers index a fixed-size array, so the count is held between 0 and its limit.
    kitapcikSayisi = qBound(0, kitapcikSayisi, kEnFazlaKitapcik);
    if (!sutunlariOku(db, yapi) || !anahtarlariOku(db, yapi, kitapcikSayisi))
        return false;
    // Questions are read just for kinds with a topic table; for the others sorular and konular
    // stay empty.
    if (tur.konuTablosu && !sorulariOku(db, yapi))
        return false;
    return puanAdlariniOku(db, yapi);
}

QString CevaplariIsaretle(const QString &anahtar, const QString &cevaplar)
{
    QString sonuc;
    const qsizetype n = qMin(anahtar.size(), cevaplar.size());
    sonuc.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar k = anahtar[i];
        const QChar a = cevaplar[i];
        if (k == u'İ' || k == u'I' || k == u'X' || a == k)
            sonuc += INFRA::TurkceBuyukHarfBosluklu(QString(a));
        else
            sonuc += kucukHarf(a);
    }
    return sonuc;
}

QString OnarliGrupla(const QString &metin)
{
    QString sonuc;
    sonuc.reserve(metin.size() + metin.size() / 10);
    for (qsizetype i = 0; i < metin.size(); ++i) {
        sonuc += metin[i];
        // The space follows each full ten, also at the end: 25 characters become 27, and 20 become
        // 22 with a trailing space.
        if ((i + 1) % 10 == 0)
            sonuc += u' ';
    }
    return sonuc;
}

} // namespace Karne
