/*
 * Reads an optical form's field layout from the database, recognises the text lines that carry an
 * answer key and stores their answers in Sorular. YerlesimiOku fills the Yerlesim that the line
 * functions work from, and CevapAnahtariSatiriMi yields a booklet and a group of the kind
 * CevapAnahtarKaydet takes. Field positions count from 1 and include both ends, so each cut from a
 * line subtracts 1 from the start.
 */
#include "sheets/CevapOptikDat.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/INFRA.h"
#include "sheets/CevapAnahtari.h"
#include "sheets/clsOptikFormAlan.h"

using namespace Qt::StringLiterals;

namespace CevapOptik {

// Returns false only when the query fails. A form that is missing or has no fields gives no joined
// rows, so the result is true with an empty layout.
bool YerlesimiOku(Db &db, int formID, Yerlesim &y)
{
    y = Yerlesim{};
    const DbRows rows =
        db.query(u"SELECT f.FormAd, a.AlanAd, a.AlanBaslama, a.AlanBitis, a.DersID FROM OptikFormlar f "
                 "INNER JOIN OptikFormAlanlar a ON f.FormID = a.FormID WHERE f.FormID = ?"_s,
                 {formID});
    if (!db.ok())
        return false;
    const QString ogrenci = clsOptikFormAlan::ALANAD_OGRENCI_NO();
    const QString kitapcik = clsOptikFormAlan::ALANAD_KITAPCIK();
    const QString grup = clsOptikFormAlan::ALANAD_SINAV_GRUP();
    bool ilk = true;
    for (const DbRow &r : rows) {
        if (ilk)
            y.formAd = INFRA::N_NULL(r[u"FormAd"]);
        ilk = false;
        const QString ad = INFRA::N_NULL(r[u"AlanAd"]);
        const int basla = INFRA::N_TVAL(r[u"AlanBaslama"]).toInt();
        const int bitis = INFRA::N_TVAL(r[u"AlanBitis"]).toInt();
        if (ad == ogrenci)
            y.ogrenci = {basla, bitis};
        if (ad == kitapcik)
            y.kitapcik = {basla, bitis};
        if (ad == grup)
            y.grup = {basla, bitis};
        // A row with a subject number is an answer block, whatever its field name. Both ends
        // count: 21 to 60 is 40 answers.
        const int dersID = INFRA::N_TVAL(r[u"DersID"]).toInt();
        if (dersID != 0)
            y.dersler.append({dersID, basla, bitis, bitis - basla + 1});
    }
    return true;
}

// A field from 5 to 8 becomes mid(4, 4). A field starting beyond the line gives an empty text, and
// one running past its end gives a shorter text.
QString AlanOku(const QString &satir, const Alan &alan)
{
    if (!alan.var() || alan.basla > satir.size())
        return {};
    const int uzunluk = alan.bitis - alan.basla + 1;
    if (uzunluk <= 0)
        return {};
    return satir.mid(alan.basla - 1, uzunluk);
}

QString GrupAdi(int grup)
{
    if (grup == 1)
        return u"YGS"_s;
    if (grup >= 2 && grup <= 6)
        return u"LYS%1"_s.arg(grup - 1);
    return {};
}

QList<int> GrupDersleri(int grup)
{
    switch (grup) {
    case 1: return {1, 2, 3, 4};
    case 2: return {5, 6};
    case 3: return {7, 8, 9};
    case 4: return {10, 11};
    case 5: return {12, 13, 14};
    case 6: return {15};
    default: return {};
    }
}

SatirBilgisi CevapAnahtariSatiriMi(const QString &satir, const Yerlesim &y, int kitapcikSayisi, int sinavTuru)
{
    SatirBilgisi b;
    const QString ogrenci = AlanOku(satir, y.ogrenci);
    b.kitapcik = AlanOku(satir, y.kitapcik);
    if (y.grup.var()) {
        bool sayi = false;
        const QString metin = AlanOku(satir, y.grup).trimmed();
        int v = metin.toInt(&sayi);
        if (!sayi)
            v = 0;
        // A blank, non-numeric or out-of-range group falls back to 1 for exam type 1 and to 2 for
        // other types.
        b.grup = (v >= 1 && v <= 6) ? v : (sinavTuru == 1 ? 1 : 2);
        b.grupAd = GrupAdi(b.grup);
    }
    // The zeros must fill the whole student number field, so a line that ends inside it does not
    // match. The empty check keeps a layout without that field from matching.
    const bool ogrenciSifir = !ogrenci.isEmpty() && ogrenci == QString(y.ogrenci.uzunluk(), u'0');
    bool kitapcikVar = false;
    // The comparison is exact and untrimmed: with two booklets only "A" and "B" pass, not "A ".
    for (int k = 1; k <= kitapcikSayisi; ++k)
        if (b.kitapcik == QString(QChar(64 + k)))
            kitapcikVar = true;
    b.anahtar = ogrenciSifir && kitapcikVar && b.grup > 0;
    return b;
}

bool KitapcikAnahtariVarmi(Db &db, int testID, int k, bool *ok)
{
    const QVariant n =
        db.scalar(u"SELECT COUNT(*) FROM Dersler d INNER JOIN Sorular s ON d.DersID = s.DersID "
                  "WHERE d.TestID = ? AND s.Kitapcik = ?"_s,
                  {testID, k});
    if (ok)
        *ok = db.ok();
    return n.toInt() > 0;
}

KayitSonucu CevapAnahtarKaydet(Db &db, const Yerlesim &y, const QString &harf, int grup, const QString &satir,
                               QString *hata, bool *sonuclarEskidi)
{
    if (harf.size() != 1 || harf.at(0) < u'A' || harf.at(0) > u'Z')
        return KayitSonucu::CevapYok;
    const int k = harf.at(0).unicode() - 64;
    const QList<int> dersler = GrupDersleri(grup);
    // The type becomes part of the question number: group 2, subject 5, question 1 gives 205001.
    const int sinavTuru = grup == 1 ? 1 : 2;
    int yazilan = 0;
    // Lives outside the lambda so that a refusal can be told from a database error after the save
    // returns.
    QString reddi;
    const bool ok = SonucDurumu::Kaydet(
        db,
        [&] {
            for (const DersAlani &d : y.dersler) {
                if (!dersler.contains(d.dersID) || d.basla <= 0)
                    continue;
                const DbRows ders =
                    db.query(u"SELECT SoruSayisi FROM Dersler WHERE DersID = ?"_s, {d.dersID});
                if (!db.ok())
                    return false;
                if (ders.isEmpty())
                    continue;
                const int n = INFRA::N_TVAL(ders.first()[u"SoruSayisi"]).toInt();
                // The max matters because mid with a negative length would return the rest of the
                // line.
                const QString blok =
                    d.basla <= satir.size() ? satir.mid(d.basla - 1, std::max(0, d.uzunluk)) : QString();
                auto karakter = [&](int i) {
                    return i >= 1 && i <= blok.size() ? QString(blok.at(i - 1)) : QString();
                };
                for (int q = 1; q <= n; ++q) {
                    const qint64 soruID = AnahtarIzgarasi::SoruNo(sinavTuru, d.dersID, q);
                    const DbRows var = db.query(
                        u"SELECT SiraNo FROM Sorular WHERE SoruID = ? AND Kitapcik = ?"_s, {soruID, k});
                    if (!db.ok())
                        return false;
                    if (!var.isEmpty()) {
                        // An existing row takes the letter at its stored place, not at its
                        // question number: question 1 with SiraNo 7 gets the seventh character. A
                        // row without a positive place keeps its answer.
                        const int s = INFRA::N_TVAL(var.first()[u"SiraNo"]).toInt();
                        if (s <= 0)
                            continue;
                        if (!db.exec(u"UPDATE Sorular SET Cevap = ? WHERE SoruID = ? AND Kitapcik = ?"_s,
                                     {karakter(s), soruID, k}))
                            return false;
                        ++yazilan;
                    } else if (k == 1) {
                        // Only booklet A gains new rows, placed at their question numbers; in
                        // other booklets a question without a row is skipped.
                        if (!db.exec(
                                u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (?, ?, 1, ?, ?)"_s,
                                {d.dersID, soruID, q, karakter(q)}))
                            return false;
                        ++yazilan;
                    }
                }
            }
            // The booklet as the line leaves it: its new rows stand at their questions' numbers,
            // beside the places the officer gave the others.
            return AnahtarIzgarasi::YerleriDenetle(db, {dersler, {k}}, reddi) && reddi.isEmpty();
        },
        sonuclarEskidi);
    // Tested before the general failure, since a refusal also makes the save return false but its
    // text is in reddi, not in the database's last error.
    if (!ok && !reddi.isEmpty()) {
        if (hata)
            *hata = reddi;
        return KayitSonucu::Reddedildi;
    }
    if (!ok) {
        if (hata)
            *hata = db.lastError();
        return KayitSonucu::Hata;
    }
    // Counts rows written, including those given an empty answer because the line was short.
    return yazilan > 0 ? KayitSonucu::Yazildi : KayitSonucu::CevapYok;
}

} // namespace CevapOptik
