/*
 * Reads and saves the table of weights, one for each pair of score type and lesson. KatsayilariOku
 * builds the grid from top-level lessons and score types, and Degerler turns a grid or a list of
 * cells into comparable texts. Saving goes through SonucDurumu::Kaydet in three ways: all given
 * cells, only the cells changed since a snapshot, or the standard weights. An empty cell and a
 * weight of zero count as the same thing throughout.
 */
#include "definition/SinavKatsayilari.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/Schema.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace SinavKatsayilari {

namespace {

double sayi(const QVariant &v)
{
    return CDbl(INFRA::N_TVAL(v).toString());
}

// The text a stored weight reads as.
QString metin(double deger)
{
    // Zero is shown as an empty cell, and `sayi` is applied to the text on the way back.
    return deger == 0 ? QString() : numberText(deger);
}

const QString kTablo = u"Katsayilar"_s;

// Every row of the pair takes the weight, so that the one the window reads (the highest
// KatsayiID) holds it; a pair with no row gets one.
bool yaz(Db &db, int puanTipID, int dersID, double deger)
{
    if (!db.exec(u"UPDATE Katsayilar SET Deger = ? WHERE DersID = ? AND PuanTipID = ?"_s,
                 {deger, dersID, puanTipID}))
        return false;
    // Refers to the UPDATE just run, so no other statement may come between the two. Without this
    // test, each save would add one more row for the pair.
    if (db.changes() > 0)
        return true;
    return db.exec(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (?, ?, ?)"_s,
                   {puanTipID, dersID, deger});
}

// Sub-lessons have no column in the grid, as KatsayilariOku takes only lessons without a parent.
// Their weights could not be seen or edited there, so both cell saves clear them first.
bool altDersleriSil(Db &db)
{
    return db.exec(u"DELETE FROM Katsayilar WHERE DersID IN (SELECT DersID FROM Dersler WHERE UstDersID IS "
                   "NOT NULL)"_s);
}

} // namespace

KatsayiTablosu KatsayilariOku(Db &db)
{
    KatsayiTablosu t;
    const DbRows dersler = db.query(
        u"SELECT t.TestKod, d.DersID, d.DersKod FROM Testler t INNER JOIN Dersler d ON t.TestID = d.TestID"
        " WHERE d.UstDersID IS NULL ORDER BY t.TestID, d.DersID"_s);
    for (const DbRow &r : dersler)
        t.dersler.append(
            {int(sayi(r[u"DersID"])), INFRA::N_NULL(r[u"TestKod"]), INFRA::N_NULL(r[u"DersKod"])});
    const DbRows tipler = db.query(u"SELECT PuanTipID, PuanTipKod FROM PuanTipler ORDER BY PuanTipID"_s);
    for (const DbRow &r : tipler)
        t.puanTipleri.append({int(sayi(r[u"PuanTipID"])), INFRA::N_NULL(r[u"PuanTipKod"])});

    // A pair may have several rows. Rising KatsayiID with an insert that replaces means the last
    // one wins: if rows 5 and 9 hold 1.5 and 2, the cell shows 2.
    const DbRows degerler = db.query(u"SELECT PuanTipID, DersID, Deger FROM Katsayilar ORDER BY KatsayiID"_s);
    for (const DbRow &r : degerler) {
        const double deger = sayi(r[u"Deger"]);
        t.hucreler.insert({int(sayi(r[u"PuanTipID"])), int(sayi(r[u"DersID"]))}, metin(deger));
    }
    return t;
}

// Writes every cell given, changed or not; a cell left blank is stored as 0. The first failing
// statement ends the step with false.
bool KatsayilariKaydet(Db &db, const QList<Hucre> &hucreler, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            if (!altDersleriSil(db))
                return false;
            for (const Hucre &h : hucreler) {
                if (!yaz(db, h.puanTipID, h.dersID, sayi(h.metin)))
                    return false;
            }
            return true;
        },
        sonuclarEskidi);
}

// The score type is the row and the lesson, as text, is the column. DegisenleriKaydet turns the
// column back with toInt, so the two must stay in step.
AyarKaydi::Anahtar HucreAnahtari(int puanTipID, int dersID)
{
    return {kTablo, puanTipID, QString::number(dersID)};
}

AyarKaydi::Hucreler Degerler(const KatsayiTablosu &t)
{
    AyarKaydi::Hucreler d;
    // Covers the whole grid: a pair with no stored weight gets an empty text, the same as a pair
    // stored as 0.
    for (const PuanTipSatir &p : t.puanTipleri)
        for (const DersSutun &s : t.dersler)
            d.insert(HucreAnahtari(p.puanTipID, s.dersID), t.hucreler.value({p.puanTipID, s.dersID}));
    return d;
}

AyarKaydi::Hucreler Degerler(const QList<Hucre> &hucreler)
{
    AyarKaydi::Hucreler d;
    // Typed text goes through a number and back, so that "0" becomes empty and compares equal to
    // what KatsayilariOku gives for a zero weight.
    for (const Hucre &h : hucreler)
        d.insert(HucreAnahtari(h.puanTipID, h.dersID), metin(sayi(h.metin)));
    return d;
}

AyarKaydi::HucreKaydi DegisenleriKaydet(Db &db, const AyarKaydi::HucreAnlik &anlik,
                                        const QList<Hucre> &hucreler, bool *sonuclarEskidi)
{
    // `hucreler` is used twice: here as texts for the comparison, and in the writer below to find
    // pairs that still lack a row.
    return AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
        anlik, Degerler(hucreler),
        [&](const std::function<bool()> &adim) { return SonucDurumu::Kaydet(db, adim, sonuclarEskidi); },
        [&](AyarKaydi::Hucreler &d) {
            d = Degerler(KatsayilariOku(db));
            return db.ok();
        },
        [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
            if (!altDersleriSil(db))
                return false;
            for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                if (!yaz(db, int(it.key().satir), it.key().sutun.toInt(), sayi(it.value())))
                    return false;
            }
            // A cell the file holds no row of gets one, as the screen shows it.
            QSet<AyarKaydi::Anahtar> var;
            // Must be read after the loop above, so that rows `yaz` has just inserted are counted
            // and not added a second time.
            const DbRows satirlar = db.query(u"SELECT PuanTipID, DersID FROM Katsayilar"_s);
            if (!db.ok())
                return false;
            for (const DbRow &r : satirlar)
                var.insert(HucreAnahtari(int(sayi(r.value(0))), int(sayi(r.value(1)))));
            for (const Hucre &h : hucreler) {
                // Such a cell is usually a blank one: a missing row and a zero weight both compare
                // as empty, so it is no change and the loop above passes it by. It gets its row
                // here, with 0 for a blank.
                if (!var.contains(HucreAnahtari(h.puanTipID, h.dersID))
                    && !db.exec(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (?, ?, ?)"_s,
                                {h.puanTipID, h.dersID, sayi(h.metin)}))
                    return false;
            }
            return true;
        });
}

bool StandartKatsayilariYukle(Db &db, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            // Clears everything first, so pairs outside the standard list end at 0 instead of
            // keeping an earlier weight. Both statements only update: a pair with no row still has
            // none afterwards.
            if (!db.exec(u"UPDATE Katsayilar SET Deger = 0"_s))
                return false;
            for (const Schema::StandardWeight &w : Schema::standardWeights()) {
                if (!db.exec(u"UPDATE Katsayilar SET Deger = ? WHERE PuanTipID = ? AND DersID = ?"_s,
                             {w.Deger, w.PuanTipID, w.DersID}))
                    return false;
            }
            return true;
        },
        sonuclarEskidi);
}

} // namespace SinavKatsayilari
