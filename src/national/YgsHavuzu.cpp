/*
 * Turns records of the table YgsSonuc into grid rows of text, and writes records back from a query
 * result, the editor or marked grid rows. Reading runs from YgsSonucListele through yeniSatir to
 * satirDoldur, which formats the cells and fetches the password from the exam database. sonucYaz
 * and YgsHavuzunaAktar both end in kaydet, which adds or updates one record inside the caller's
 * transaction; kaydiYaz builds its own statements because it can also change the key. The column
 * names, grid cells and arrays of a record are matched purely by position, in the subject order of
 * kDersler.
 */
#include "national/YgsHavuzu.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace YgsSonucModule {

namespace {

// Prefixes of the subject columns: "Trk" with "Dogru" gives TrkDogru. The order must stay that of
// the grid cells from kIlkDers on, of the arrays in HavuzKaydi and of the subject tables in
// sonucYaz and DegerAdi; otherwise one subject's numbers land under another's name.
const char16_t *const kDersler[] = {u"Trk", u"Sos", u"Mat", u"Fen"};

// A single-precision value as the decimal a person reads (245.123f is stored as 245.123).
double tekDuyarli(float v)
{
    // Widening alone would give about 245.1230011 for 245.123f; seven significant digits drop the
    // binary remainder before the text is read back as a double.
    return QString::number(double(v), 'g', 7).toDouble();
}

QString sayiMetni(const QVariant &v)
{
    return v.isNull() ? QString() : numberText(double(CInt(v.toDouble())));
}

// Looks the key up, then inserts or updates just the columns named in cols, so an update leaves
// other columns alone. cols and values run in parallel and must not contain TcKimlikNo, which the
// insert adds itself. Lookup and write are separate statements, so callers wrap the call in
// pool.write. Column names go into the SQL text and must come from the code; the values are bound.
bool kaydet(Db &pool, const QString &tc, const QStringList &cols, const QVariantList &values, bool *yeni)
{
    const bool var = pool.scalar(u"SELECT 1 FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {tc}).isValid();
    // No result can also mean that the lookup failed; without this test a failure would be taken
    // for a missing record and lead to an insert.
    if (!pool.ok())
        return false;
    if (yeni)
        *yeni = !var;
    if (!var) {
        QStringList names = cols;
        names.prepend(u"TcKimlikNo"_s);
        QVariantList params = values;
        params.prepend(tc);
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << u"?"_s;
        return pool.exec(u"INSERT INTO YgsSonuc ("_s + names.join(u", "_s) + u") VALUES ("_s
                             + marks.join(u", "_s) + u")"_s,
                         params);
    }
    QStringList sets;
    for (const QString &c : cols)
        sets << c + u" = ?"_s;
    QVariantList params = values;
    // The key comes last because the WHERE placeholder follows those of the SET list.
    params << tc;
    return pool.exec(u"UPDATE YgsSonuc SET "_s + sets.join(u", "_s) + u" WHERE TcKimlikNo = ?"_s, params);
}

} // namespace

// For example, " a_b' " becomes "a\_b`%". The backslashes work only together with the ESCAPE
// clause that YgsSonucListele puts into its query.
QString likeDeseni(const QString &text)
{
    const QString t = text.trimmed();
    // An empty result tells the caller to leave the condition out altogether instead of comparing
    // with a bare "%".
    if (t.isEmpty())
        return {};
    QString out;
    for (const QChar c : t) {
        const QChar ch = c == u'\'' ? QChar(u'`') : c;
        if (ch == u'%' || ch == u'_' || ch == u'\\')
            out += u'\\';
        out += ch;
    }
    return out + u'%';
}

std::unique_ptr<Db> aktifSinavOku()
{
    // A SinavID of zero or below stands for no active exam, so nothing is opened.
    if (gSinavID <= 0)
        return nullptr;
    return KorvenModule::SinavMDBOku(gSinavID, gYil);
}

QString ogrenciOsymSifresi(Db *exam, const QString &tc)
{
    if (!exam || tc.trimmed().isEmpty())
        return {};
    // Should several students share the number, the lowest OgrenciID decides, the same choice as
    // in satirDoldur, so the two don't disagree over which student is meant.
    const QVariant v =
        exam->scalar(u"SELECT OsymSifre FROM Ogrenciler WHERE TCKimlikNo = ? ORDER BY OgrenciID LIMIT 1"_s,
                     {tc.trimmed()});
    return INFRA::N_NULL(v);
}

// With leadingZeros 45.5 reads "045,500", without it "45,500". A null gives an empty text, which
// keeps it apart from a stored zero.
QString puanMetni(const QVariant &value, bool leadingZeros)
{
    if (value.isNull())
        return {};
    return Format(value.toDouble(), leadingZeros ? u"000.000" : u"0.000").replace(u'.', u',');
}

QString netMetni(const QVariant &value)
{
    if (value.isNull())
        return {};
    return Format(value.toDouble(), u"0.00").replace(u'.', u',');
}

void satirDoldur(HavuzSatiri &row, const DbRow &r, Db *exam)
{
    // Pads a short row to 24 cells, since the assignments below index the cells directly. Cells
    // already there are overwritten, except the mark.
    while (row.size() < kSutunSayisi)
        row << QString();
    const QString tc = INFRA::N_NULL(r.value(u"TcKimlikNo"));
    row[hucre(kTcKimlikNo)] = tc;
    bool found = false;
    if (exam && !tc.isEmpty()) {
        const QVariant v = exam->scalar(
            u"SELECT OsymSifre FROM Ogrenciler WHERE TCKimlikNo = ? ORDER BY OgrenciID LIMIT 1"_s, {tc});
        found = v.isValid();
        row[hucre(kOsymSifre)] = found ? INFRA::N_NULL(v) : QString();
    } else {
        row[hucre(kOsymSifre)].clear();
    }
    row[hucre(kAdi)] = INFRA::N_NULL(r.value(u"Adi"));
    row[hucre(kSoyadi)] = INFRA::N_NULL(r.value(u"Soyadi"));
    // Runs on from cell 4 through three cells for each of four subjects and so stands at 16, the
    // place of kIlkPuan, when the scores begin. A change to the column enumeration has to keep
    // these two blocks adjacent.
    qsizetype c = hucre(kIlkDers);
    for (const char16_t *d : kDersler) {
        const QString p = QString::fromUtf16(d);
        row[c++] = sayiMetni(r.value(QString(p + u"Dogru"_s)));
        row[c++] = sayiMetni(r.value(QString(p + u"Yanlis"_s)));
        row[c++] = netMetni(r.value(QString(p + u"Net"_s)));
    }
    for (int i = 1; i <= 6; ++i)
        row[c++] = puanMetni(r.value(u"Ygs%1Puan"_s.arg(i)));
    row[hucre(kAyrac)].clear();
}

HavuzSatiri yeniSatir(const DbRow &record, Db *exam)
{
    HavuzSatiri row(kSutunSayisi);
    // "0" is unmarked; YgsHavuzunaAktar takes only rows whose mark is exactly "1".
    row[hucre(kIsaret)] = u"0"_s;
    satirDoldur(row, record, exam);
    return row;
}

QList<HavuzSatiri> YgsSonucListele(Db &pool, const HavuzFiltresi &f, Db *exam, bool *ok)
{
    // The condition that is true for every record lets each filter in use append its own "AND"
    // without checking whether it is the first.
    QString sql = u"SELECT * FROM YgsSonuc WHERE 1 = 1 "_s;
    QVariantList params;
    const std::pair<QString, QString> clauses[] = {
        {u"TcKimlikNo"_s, f.tcKimlikNo}, {u"Adi"_s, f.adi}, {u"Soyadi"_s, f.soyadi}};
    for (const auto &[col, text] : clauses) {
        const QString p = likeDeseni(text);
        if (p.isEmpty())
            continue;
        sql += u"AND TRUPPER("_s + col + u") LIKE TRUPPER(?) ESCAPE '\\' "_s;
        params << p;
    }
    // Keys are compared as text in byte order, so "10" sorts before "9".
    sql += u"ORDER BY TcKimlikNo COLLATE BINARY"_s;
    QList<HavuzSatiri> rows;
    const bool done = pool.forEach(sql, params, [&](const DbRow &r) {
        rows << yeniSatir(r, exam);
        return true;
    });
    // Rows gathered before a failure are still returned; only ok tells a partial list from a
    // complete one.
    if (ok)
        *ok = done && pool.ok();
    return rows;
}

std::optional<DbRow> kayitBul(Db &pool, const QString &tc)
{
    const DbRows rows = pool.query(u"SELECT * FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {tc});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

bool kayitSil(Db &pool, const QString &tc)
{
    return pool.write([&] { return pool.exec(u"DELETE FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {tc}); });
}

bool sonucYaz(Db &pool, const QString &tc, const OsymSonuc &s)
{
    QStringList cols = {u"Adi"_s, u"Soyadi"_s};
    QVariantList values = {s.Adi, s.Soyadi};
    // Lines the separate fields of the result up with kDersler. The nets are stored as delivered,
    // not worked out from the counts as YgsHavuzunaAktar does.
    const struct
    {
        qint16 d, y;
        float n;
    } dersler[] = {{s.TrkDogru, s.TrkYanlis, s.TrkNet},
                   {s.SosDogru, s.SosYanlis, s.SosNet},
                   {s.MatDogru, s.MatYanlis, s.MatNet},
                   {s.FenDogru, s.FenYanlis, s.FenNet}};
    for (int i = 0; i < 4; ++i) {
        const QString p = QString::fromUtf16(kDersler[i]);
        cols << p + u"Dogru"_s << p + u"Yanlis"_s << p + u"Net"_s;
        values << int(dersler[i].d) << int(dersler[i].y) << tekDuyarli(dersler[i].n);
    }
    for (int i = 0; i < 6; ++i) {
        cols << u"Ygs%1Puan"_s.arg(i + 1);
        values << tekDuyarli(s.YgsPuan[size_t(i)]);
    }
    for (int i = 0; i < 6; ++i) {
        cols << u"Ygs%1Sira"_s.arg(i + 1);
        values << int(s.YgsSira[size_t(i)]);
    }
    return pool.write([&] { return kaydet(pool, tc, cols, values, nullptr); });
}

// Rounds before limiting to the 16-bit range: "2.5" gives 2, "3.5" gives 4 and "40000" gives
// 32767. The limit comes before the cast, and a value that is not finite becomes 0, because
// converting such a value to int is undefined.
int sayiKutusu(const QString &text)
{
    const double v = std::nearbyint(Val(text.trimmed()));
    return std::isfinite(v) ? int(qBound(-32768.0, v, 32767.0)) : 0;
}

double puanKutusu(const QString &text)
{
    // Val reads only a point as the decimal sign, so the comma has to be replaced first; otherwise
    // "312,456" would stop at 312.
    const double v = Val(QString(text.trimmed()).replace(u',', u'.'));
    return std::isfinite(v) ? v : 0.0;
}

// Both texts pass through sayiKutusu, so the net follows the counts as they would be saved. It has
// no floor at zero: 1 right and 8 wrong give "-1,00".
QString netKutusu(const QString &dogru, const QString &yanlis)
{
    return netMetni(double(sayiKutusu(dogru)) - double(sayiKutusu(yanlis)) / 4.0);
}

namespace {

const QString kTablo = u"YgsSonuc"_s;

// The editor's columns and the values it writes into them.
void sutunlar(const HavuzKaydi &k, QStringList &cols, QVariantList &values)
{
    // Fills two parallel lists of 27 entries: 3 texts, 12 subject values, 6 scores and 6 ranks.
    // Unlike the lists for kaydet they include the key, which is how a changed key reaches the
    // UPDATE in kaydiYaz.
    cols = QStringList{u"TcKimlikNo"_s, u"Adi"_s, u"Soyadi"_s};
    values = QVariantList{k.tc, k.adi, k.soyadi};
    for (int i = 0; i < 4; ++i) {
        const QString p = QString::fromUtf16(kDersler[i]);
        cols << p + u"Dogru"_s << p + u"Yanlis"_s << p + u"Net"_s;
        values << k.dogru[size_t(i)] << k.yanlis[size_t(i)] << k.net[size_t(i)];
    }
    for (int i = 0; i < 6; ++i) {
        cols << u"Ygs%1Puan"_s.arg(i + 1);
        values << k.puan[size_t(i)];
    }
    for (int i = 0; i < 6; ++i) {
        cols << u"Ygs%1Sira"_s.arg(i + 1);
        values << k.sira[size_t(i)];
    }
}

} // namespace

// Comparing texts as shown keeps differences the editor can't display from counting as changes:
// nets of 6.5 and 6.5001 both read "6,50".
AyarKaydi::Hucreler Degerler(const HavuzKaydi &k)
{
    QStringList cols;
    QVariantList values;
    sutunlar(k, cols, values);
    AyarKaydi::Hucreler d;
    for (qsizetype i = 0; i < cols.size(); ++i) {
        const QString &c = cols.at(i);
        const QVariant &v = values.at(i);
        // The column's ending picks the format. Counts and ranks match neither ending and are not
        // strings, so they fall through to whole numbers.
        const QString metin = c.endsWith(u"Net"_s)               ? netMetni(v)
                              : c.endsWith(u"Puan"_s)            ? puanMetni(v)
                              : v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                                 : QString::number(v.toLongLong());
        // Table, 0 and column form the key; kaydiYaz builds the same triple to find out whether
        // TcKimlikNo is among the changed values.
        d.insert({kTablo, 0, c}, metin);
    }
    return d;
}

// Brings a stored record into the editor's own form, so that Degerler can turn both sides of a
// comparison into texts by the same rules.
HavuzKaydi havuzKaydi(const DbRow &r)
{
    HavuzKaydi k;
    k.tc = INFRA::N_NULL(r.value(u"TcKimlikNo")).trimmed();
    k.adi = INFRA::N_NULL(r.value(u"Adi")).trimmed();
    k.soyadi = INFRA::N_NULL(r.value(u"Soyadi")).trimmed();
    for (int i = 0; i < 4; ++i) {
        const QString p = QString::fromUtf16(kDersler[i]);
        k.dogru[size_t(i)] = int(CInt(r.value(QString(p + u"Dogru"_s)).toDouble()));
        k.yanlis[size_t(i)] = int(CInt(r.value(QString(p + u"Yanlis"_s)).toDouble()));
        k.net[size_t(i)] = r.value(QString(p + u"Net"_s)).toDouble();
    }
    for (int i = 0; i < 6; ++i) {
        k.puan[size_t(i)] = r.value(u"Ygs%1Puan"_s.arg(i + 1)).toDouble();
        k.sira[size_t(i)] = qint32(r.value(u"Ygs%1Sira"_s.arg(i + 1)).toLongLong());
    }
    return k;
}

QString DegerAdi(const AyarKaydi::Anahtar &a)
{
    const QString &c = a.sutun;
    if (c == u"TcKimlikNo")
        return u"T.C.Kimlik No"_s;
    if (c == u"Adi")
        return u"Adı"_s;
    if (c == u"Soyadi")
        return u"Soyadı"_s;
    const QString dersler[] = {u"Türkçe"_s, u"Sosyal Bilimler"_s, u"Temel Matematik"_s, u"Fen Bilimleri"_s};
    for (int i = 0; i < 4; ++i) {
        const QString p = QString::fromUtf16(kDersler[i]);
        if (c == p + u"Dogru"_s)
            return dersler[i] + u" Doğru"_s;
        if (c == p + u"Yanlis"_s)
            return dersler[i] + u" Yanlış"_s;
        if (c == p + u"Net"_s)
            return dersler[i] + u" Net"_s;
    }
    for (int i = 1; i <= 6; ++i) {
        if (c == u"Ygs%1Puan"_s.arg(i))
            return u"YGS-%1 Puanı"_s.arg(i);
        if (c == u"Ygs%1Sira"_s.arg(i))
            return u"YGS-%1 Sırası"_s.arg(i);
    }
    // A column without a display name is shown under its own name.
    return c;
}

// First refuses a key that is taken, then follows one of two paths: with anlik and an old key,
// only changed values are written through DegisenleriYaz; otherwise the whole record is inserted
// or updated in one transaction.
KayitSonucu kaydiYaz(Db &pool, const QString &eskiTc, const HavuzKaydi &k, const AyarKaydi::HucreAnlik *anlik,
                     AyarKaydi::HucreKaydi *kayit)
{
    // An unchanged key is not looked up, as the record would find itself and be refused.
    if (eskiTc != k.tc) {
        const QVariant used = pool.scalar(u"SELECT 1 FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {k.tc});
        if (!pool.ok())
            return KayitSonucu::Hata;
        if (used.isValid())
            return KayitSonucu::Kullanilmis;
    }
    QStringList cols;
    QVariantList values;
    sutunlar(k, cols, values);
    if (anlik && !eskiTc.isEmpty()) {
        // A stored record: its values as the file holds them now, compared with the editor's.
        QString anahtar = eskiTc;
        // The reading step answers false both for a failed query and for a record that is gone.
        // This flag tells them apart after the call, as Hata or Silinmis.
        bool silinmis = false;
        const AyarKaydi::HucreKaydi h = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, Degerler(k), [&](const std::function<bool()> &adim) { return pool.write(adim); },
            [&](AyarKaydi::Hucreler &d) {
                const DbRows r = pool.query(u"SELECT * FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {anahtar});
                if (!pool.ok())
                    return false;
                silinmis = r.isEmpty();
                if (!silinmis)
                    d = Degerler(havuzKaydi(r.first()));
                return !silinmis;
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
                QStringList sets;
                QVariantList params;
                for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                    // The texts only decide which columns are written; the value itself comes from
                    // the typed list. A score of 312.4567 is thus compared as "312,457" but stored
                    // with all its digits.
                    const qsizetype i = cols.indexOf(it.key().sutun);
                    if (i < 0)
                        continue;
                    sets << cols.at(i) + u" = ?"_s;
                    params << values.at(i);
                }
                // An UPDATE with an empty SET list would be a syntax error, so nothing to write
                // counts as success.
                if (sets.isEmpty())
                    return true;
                params << anahtar;
                if (!pool.exec(u"UPDATE YgsSonuc SET "_s + sets.join(u", "_s) + u" WHERE TcKimlikNo = ?"_s,
                               params))
                    return false;
                // From here on the record stands under the new key. The reading and writing steps
                // both find it through anahtar, so a later read with the old key would report it
                // as deleted.
                if (yazilacak.contains({kTablo, 0, u"TcKimlikNo"_s}))
                    anahtar = k.tc;
                return true;
            });
        if (kayit)
            *kayit = h;
        switch (h.sonuc) {
        case AyarKaydi::HucreKaydi::Sonuc::Yazildi: return KayitSonucu::Yazildi;
        case AyarKaydi::HucreKaydi::Sonuc::Cakisti: return KayitSonucu::Cakisti;
        case AyarKaydi::HucreKaydi::Sonuc::Hata: break;
        }
        // Reached only for Sonuc::Hata, the other two outcomes having returned above.
        return silinmis ? KayitSonucu::Silinmis : KayitSonucu::Hata;
    }
    const bool ok = pool.write([&] {
        const bool var = !eskiTc.isEmpty()
                         && pool.scalar(u"SELECT 1 FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {eskiTc}).isValid();
        if (!pool.ok())
            return false;
        // Covers a new record and also an old key whose record has disappeared: without anlik it
        // is added again under k.tc, where the path above would answer Silinmis.
        if (!var) {
            QStringList marks;
            for (qsizetype i = 0; i < cols.size(); ++i)
                marks << u"?"_s;
            return pool.exec(u"INSERT INTO YgsSonuc ("_s + cols.join(u", "_s) + u") VALUES ("_s
                                 + marks.join(u", "_s) + u")"_s,
                             values);
        }
        QStringList sets;
        for (const QString &c : cols)
            sets << c + u" = ?"_s;
        QVariantList params = values;
        // The SET list may change the key itself, so the record has to be found by the old one.
        params << eskiTc;
        return pool.exec(u"UPDATE YgsSonuc SET "_s + sets.join(u", "_s) + u" WHERE TcKimlikNo = ?"_s, params);
    });
    return ok ? KayitSonucu::Yazildi : KayitSonucu::Hata;
}

// Goes through the marked rows in one transaction. A row without a key is noted and skipped, while
// a text that is too long or a database error makes the callback return false and ends the whole
// transfer.
AktarimSonucu YgsHavuzunaAktar(Db &pool, const QList<HavuzSatiri> &rows, bool withScores)
{
    AktarimSonucu out;
    int n = 0;
    const bool committed = pool.write([&] {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const HavuzSatiri &row = rows[r];
            if (row.value(hucre(kIsaret)) != u"1")
                continue;
            ++n;
            const QString key = row.value(hucre(kTcKimlikNo));
            if (key.isEmpty()) {
                // The outer trim removes the joining space when one name is blank; with both blank
                // an empty text remains, which AktarimMesaji replaces by a placeholder.
                out.kimliksiz << QString(row.value(hucre(kAdi)).trimmed() + u' '
                                         + row.value(hucre(kSoyadi)).trimmed())
                                     .trimmed();
                continue;
            }
            // Records the first failing row, counted from 1 over all grid rows and not just marked
            // ones, and returns false so that the callback can pass it straight on.
            auto fail = [&](const QString &why) {
                out.hataliSatir = int(r + 1);
                out.hataliAnahtar = key;
                out.neden = why;
                return false;
            };
            if (key.size() > 11)
                return fail(u"T.C.Kimlik No 11 karakterden uzun."_s);
            if (row.value(hucre(kAdi)).size() > 30)
                return fail(u"Adı 30 karakterden uzun."_s);
            if (row.value(hucre(kSoyadi)).size() > 30)
                return fail(u"Soyadı 30 karakterden uzun."_s);
            const bool exists =
                pool.scalar(u"SELECT 1 FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {key}).isValid();
            if (!pool.ok())
                return fail(Genel_Ayarlar::VeritabaniHatasi(pool, u"YgsHavuzunaAktar"_s));
            QStringList cols = {u"Adi"_s, u"Soyadi"_s};
            QVariantList values = {row.value(hucre(kAdi)), row.value(hucre(kSoyadi))};
            // A new record starts with zeros in its counts, nets, scores and ranks instead of
            // nulls. For an existing one these columns are left out, so a transfer without scores
            // changes only the names.
            if (!exists) {
                for (const char16_t *d : kDersler) {
                    const QString p = QString::fromUtf16(d);
                    cols << p + u"Dogru"_s << p + u"Yanlis"_s << p + u"Net"_s;
                    values << 0 << 0 << 0.0;
                }
                for (int i = 1; i <= 6; ++i) {
                    cols << u"Ygs%1Puan"_s.arg(i) << u"Ygs%1Sira"_s.arg(i);
                    values << 0.0 << 0;
                }
            }
            if (withScores) {
                // Replaces the zero already listed for a new record, or appends the column for an
                // existing one; appending blindly would name a column twice in the INSERT.
                auto set = [&](const QString &c, const QVariant &v) {
                    const qsizetype i = cols.indexOf(c);
                    if (i >= 0)
                        values[i] = v;
                    else {
                        cols << c;
                        values << v;
                    }
                };
                auto count = [](const QString &t) {
                    const double v = std::nearbyint(Val(t.trimmed()));
                    return int(qBound(-32768.0, v, 32767.0));
                };
                qsizetype c = hucre(kIlkDers);
                for (const char16_t *d : kDersler) {
                    const QString p = QString::fromUtf16(d);
                    // Only the two counts are read; the grid's net cell at c + 2 is ignored and
                    // the net worked out anew, so 30 right and 6 wrong store 28.5.
                    const int dogru = count(row.value(c));
                    const int yanlis = count(row.value(c + 1));
                    set(p + u"Dogru"_s, dogru);
                    set(p + u"Yanlis"_s, yanlis);
                    set(p + u"Net"_s, double(dogru) - double(yanlis) / 4.0);
                    c += 3;
                }
                for (int i = 0; i < 6; ++i) {
                    // Passing through float and tekDuyarli gives scores the same seven-digit form
                    // as those from sonucYaz. Ranks have no grid cells: an existing record keeps
                    // its own.
                    const float v =
                        float(Val(QString(row.value(hucre(kIlkPuan) + i)).replace(u',', u'.').trimmed()));
                    set(u"Ygs%1Puan"_s.arg(i + 1), tekDuyarli(v));
                }
            }
            if (!kaydet(pool, key, cols, values, nullptr))
                return fail(Genel_Ayarlar::VeritabaniHatasi(pool, u"YgsHavuzunaAktar"_s));
            ++out.yazilan;
        }
        return true;
    });
    // Counts and names gathered before the failure describe writes that did not last, so they are
    // dropped; the failing row's details stay for the caller.
    if (!committed) {
        out.yazilan = 0;
        out.kimliksiz.clear();
    }
    // After a failure this counts the marked rows only up to and including the one that failed.
    out.isaretli = n;
    out.ok = committed;
    // Without a failing row the transaction itself did not go through, so the connection's error
    // supplies the reason.
    if (!committed && out.hataliSatir == 0)
        out.neden = Genel_Ayarlar::VeritabaniHatasi(pool, u"YgsHavuzunaAktar"_s);
    return out;
}

// With five marked rows of which two lack a key, the text reports 3 records, then the number 2 and
// one line for each of the two names.
QString AktarimMesaji(const AktarimSonucu &s)
{
    if (s.isaretli == 0)
        return u"İşaretli Öğrenci Bulunamadığı İçin Aktarma İşlemi Yapılamadı."_s;
    QString m = QString::number(s.yazilan) + u" İşaretli Öğrencinin Bilgisi AkTarıldı."_s;
    if (!s.kimliksiz.isEmpty()) {
        m += u"\r\n\r\n"_s + QString::number(s.kimliksiz.size())
             + u" işaretli öğrencinin T.C. Kimlik No'su olmadığı için bilgisi aktarılmadı:"_s;
        for (const QString &ad : s.kimliksiz)
            m += u"\r\n"_s + (ad.isEmpty() ? u"(adı yok)"_s : ad);
    }
    return m;
}

} // namespace YgsSonucModule
