/*
 * Counts how students answered the questions tied to each outcome and turns the counts into grid
 * rows. The subjects ticked in the grid go to Yukle, which reads both databases into a Veri; the
 * Hesapla functions then work on that Veri alone. They gather a Blok of students (all, one class
 * or one student) and pass it to soruKazanimBlogu or kazanimBlogu, which differ in how they group
 * rows and in their counting rule. A Blok holds pointers into the Veri, so the Veri must stay
 * unchanged during a computation. The report functions at the end work from the texts of the
 * finished grid.
 */
#include "outcomes/KazanimAnalizi.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/SpreadModel.h"
#include "reports/DersSirasi.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace KazanimAnalizi {

// ---- The subject grid ------------------------------------------------------------------------

void BlokKonumlari(QList<Ders> &dersler)
{
    // Sub-subjects of one parent follow each other in one run of positions, in list order. Sizes
    // 10, 5 and 8 give 1 to 10, 11 to 15 and 16 to 23, so reordering the list would move the
    // blocks. A subject without a parent starts at 1.
    QHash<int, int> toplam; // parent → questions of its sub-subjects so far
    for (Ders &d : dersler) {
        if (d.ustDersID == 0) {
            d.bas = 1;
            d.bit = d.soruSayisi;
            continue;
        }
        const int s = toplam.value(d.ustDersID) + d.soruSayisi;
        toplam.insert(d.ustDersID, s);
        d.bas = s - d.soruSayisi + 1;
        d.bit = s;
    }
}

bool DersleriOku(Db &db, int sinavTuru, bool yapraklar, QList<Ders> &dersler)
{
    dersler.clear();
    QList<DersSirasi::Ders> liste;
    if (!DersSirasi::Oku(db, sinavTuru, yapraklar, liste))
        return false;
    // The two zeros are the first and last position. BlokKonumlari fills them once the list is
    // complete, because a block depends on the sub-subjects before it.
    for (const DersSirasi::Ders &d : liste)
        dersler.append({d.ad, d.dersID, d.ustDersID, d.soruSayisi, 0, 0});
    BlokKonumlari(dersler);
    return true;
}

void DersKolonlari(SpreadModel &g)
{
    g.SetMaxRows(0);
    g.SetMaxCols(DersSutunSayisi);
    const QString basliklar[] = {u" "_s,           u"Ders Adı"_s,  u"Ders Id (Gizli)"_s, u"Üst Ders ID"_s,
                                 u"Soru Sayısı"_s, u"Ders Baş."_s, u"Ders Bit."_s};
    for (int c = DersSec; c <= DersSutunSayisi; ++c)
        g.SetText(0, c, basliklar[c - 1]);
    g.SetCheckCell(-1, DersSec);
    g.SetColWidth(DersSec, 3.12);
    g.SetColWidth(DersAd, 22);
    g.SetLock(-1, DersAd, true);
    // The hidden columns carry the numbers of each subject, so that SeciliDersler can rebuild a
    // Ders from the grid without going back to the database.
    for (int c = DersID; c <= DersSutunSayisi; ++c)
        g.SetColHidden(c, true);
}

void DersleriYaz(SpreadModel &g, const QList<Ders> &dersler)
{
    g.SetMaxRows(int(dersler.size()));
    for (int r = 1; r <= dersler.size(); ++r) {
        const Ders &d = dersler[r - 1];
        // Rows start unticked. SeciliDersler takes a row only when this cell reads "1".
        g.SetText(r, DersSec, u"0"_s);
        g.SetText(r, DersAd, d.ad);
        g.SetText(r, DersID, QString::number(d.dersID));
        g.SetText(r, DersUstDersID, QString::number(d.ustDersID));
        g.SetText(r, DersSoruSayisi, QString::number(d.soruSayisi));
        g.SetText(r, DersBas, QString::number(d.bas));
        g.SetText(r, DersBit, QString::number(d.bit));
    }
}

// Reverses DersleriYaz for the ticked rows. The positions come from the grid and must not be
// recomputed over the selection: if only the second sub-subject of the example sizes 10, 5 and 8
// is ticked, it still lies at 11 to 15, whereas BlokKonumlari on the selection would put it at 1
// to 5.
QList<Ders> SeciliDersler(const SpreadModel &g)
{
    QList<Ders> dersler;
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.GetText(r, DersSec) == u"1")
            dersler.append({g.GetText(r, DersAd), int(Val(g.GetText(r, DersID))),
                            int(Val(g.GetText(r, DersUstDersID))), int(Val(g.GetText(r, DersSoruSayisi))),
                            int(Val(g.GetText(r, DersBas))), int(Val(g.GetText(r, DersBit)))});
    return dersler;
}

// ---- Reading a run's data ------------------------------------------------------------------

namespace {

// A stored text as it stands (answer strings keep their blanks); "" for a missing value.
QString oldugu(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Returns a pointer into the hash, valid only as long as cevaplar is not changed. Null means the
// student has no answer row for this subject, which the counting rules treat as not counted.
const Cevap *Veri::cevap(int ogrenciID, int ders) const
{
    const auto it = cevaplar.constFind(qMakePair(ogrenciID, ders));
    return it == cevaplar.constEnd() ? nullptr : &*it;
}

// False means the query failed, and metin is then untouched. True with bulundu false means there
// is no such outcome; an outcome that exists but has no text also gives an empty metin, and only
// bulundu tells the two apart.
bool KazanimMetniGetir(Db &banka, const QString &guid, QString &metin, bool *bulundu)
{
    const DbRows rows = banka.query(u"SELECT Kazanim FROM OD_Kazanimlar WHERE GUID = ?"_s, {guid});
    if (!banka.ok())
        return false;
    metin = rows.isEmpty() ? QString() : INFRA::N_NULL(rows.first().value(0)).trimmed();
    if (bulundu)
        *bulundu = !rows.isEmpty();
    return true;
}

bool Yukle(Db &sinav, Db &banka, const QList<Ders> &dersler, const QList<SinifListesi::Sinif> &siniflar,
           int kitapcikSayisi, Veri &veri, QString &hata)
{
    // Emptied first, so nothing of an earlier run is mixed in. After a false return the structure
    // is only partly filled and hata holds the error of the database that failed.
    veri = Veri{};
    veri.kitapcikSayisi = kitapcikSayisi;
    veri.dersler = dersler;
    const auto basarisiz = [&hata](Db &db) {
        hata = db.lastError();
        return false;
    };

    // Every booklet's key of the answer subjects' questions, by (SoruID, Kitapcik).
    QSet<int> cevapDersleri;
    // A set, because several subjects may share one answer subject, whose keys and answers then
    // need reading only once.
    for (const Ders &d : dersler)
        cevapDersleri.insert(d.cevapDersi());
    QHash<QPair<int, int>, Anahtar> anahtarlar;
    for (const int ders : std::as_const(cevapDersleri)) {
        // The inner query picks the questions by their row in booklet 1. The outer one then
        // returns the same SoruID for every booklet, each with its own key and position.
        const DbRows rows =
            sinav.query(u"SELECT S.SoruID, S.Kitapcik, S.Cevap, S.SiraNo FROM Sorular S WHERE S.SoruID IN "
                        "(SELECT SoruID FROM Sorular WHERE DersID = ? AND Kitapcik = 1) AND "_s
                            + AcikUcluSoru::SecmeliMi(sinav, u"S"_s),
                        {ders});
        if (!sinav.ok())
            return basarisiz(sinav);
        for (const DbRow &r : rows) {
            const auto anahtar = qMakePair(r.value(0).toInt(), INFRA::N_TVAL(r.value(1)).toInt());
            // The first row wins if a question appears twice in a booklet; a plain insert would
            // let the last one replace it.
            if (!anahtarlar.contains(anahtar))
                anahtarlar.insert(anahtar,
                                  {INFRA::N_NULL(r.value(2)).trimmed(), INFRA::N_TVAL(r.value(3)).toInt()});
        }
    }

    QSet<QString> parcalar;
    for (const Ders &d : dersler) {
        // The questions come from booklet 1, cut to the subject's block: a sub-subject at 11 to 15
        // gets only those positions of its answer subject. Questions without an outcome are left
        // out, as they could not produce a row.
        const DbRows rows =
            sinav.query(u"SELECT SoruID, SiraNo, Cevap, KonuID, KazanimlarIDs FROM Sorular "
                        "WHERE DersID = ? AND Kitapcik = 1 AND SiraNo >= ? AND SiraNo <= ? "
                        "AND KazanimlarIDs <> '' AND KazanimlarIDs IS NOT NULL AND "_s
                            + AcikUcluSoru::SecmeliMi(sinav, u"Sorular"_s) + u" ORDER BY SiraNo"_s,
                        {d.cevapDersi(), d.bas, d.bit});
        if (!sinav.ok())
            return basarisiz(sinav);
        QList<Soru> sorular;
        for (const DbRow &r : rows) {
            Soru s;
            s.soruID = r.value(0).toInt();
            s.siraNo = INFRA::N_TVAL(r.value(1)).toInt();
            s.konuID = INFRA::N_TVAL(r.value(3)).toInt();
            s.kazanimlar = oldugu(r.value(4));
            // At least one entry, so that booklet 1 can be stored below even when the booklet
            // count is 0.
            s.kitapciklar.resize(size_t(qMax(kitapcikSayisi, 1)));
            s.kitapciklar[0] = {INFRA::N_NULL(r.value(2)).trimmed(), s.siraNo};
            // Booklet k sits at index k - 1. A question without a row in that booklet gets a
            // default Anahtar, so every booklet number up to the count has an entry.
            for (int k = 2; k <= kitapcikSayisi; ++k)
                s.kitapciklar[size_t(k - 1)] = anahtarlar.value(qMakePair(s.soruID, k));
            // The pieces are kept exactly as split, blanks included. The row builders split the
            // same text again and look the pieces up unchanged, so trimming in one place only
            // would break the match.
            for (const QString &p : s.kazanimlar.split(u','))
                parcalar.insert(p);
            sorular.append(s);
        }
        // Appended even when it is empty, because sorular and dersler are read with the same
        // index.
        veri.sorular.append(sorular);
    }

    const DbRows konular = sinav.query(u"SELECT KonuID, KonuAd FROM Konular"_s);
    if (!sinav.ok())
        return basarisiz(sinav);
    for (const DbRow &r : konular)
        veri.konular.insert(r.value(0).toInt(), INFRA::N_NULL(r.value(1)).trimmed());

    for (const int ders : std::as_const(cevapDersleri)) {
        const DbRows rows =
            sinav.query(u"SELECT OgrenciID, Cevaplar, Kitapcik FROM Cevaplar WHERE DersID = ?"_s, {ders});
        if (!sinav.ok())
            return basarisiz(sinav);
        for (const DbRow &r : rows) {
            const auto anahtar = qMakePair(r.value(0).toInt(), ders);
            // As with the keys, the first answer row of a student and subject is kept and later
            // ones are ignored.
            if (!veri.cevaplar.contains(anahtar))
                veri.cevaplar.insert(anahtar, {oldugu(r.value(1)), INFRA::N_TVAL(r.value(2)).toInt()});
        }
    }

    for (const SinifListesi::Sinif &s : siniflar) {
        const DbRows rows =
            sinav.query(u"SELECT OgrenciID, Numara, Ad, Soyad FROM Ogrenciler WHERE "_s
                            + SinifListesi::OgrenciKosulu() + u" ORDER BY Numara, Ad, Soyad"_s,
                        SinifListesi::OgrenciParametreleri(s));
        if (!sinav.ok())
            return basarisiz(sinav);
        // A class without students stays in the list. Its rows are then produced with both counts
        // at 0.
        Sinif sinif{s, {}};
        for (const DbRow &r : rows)
            sinif.ogrenciler.append({r.value(0).toInt(), INFRA::N_TVAL(r.value(1)).toInt(),
                                     oldugu(r.value(2)), oldugu(r.value(3))});
        veri.siniflar.append(sinif);
    }

    for (const QString &p : std::as_const(parcalar)) {
        QString metin;
        bool bulundu = false;
        if (!KazanimMetniGetir(banka, p, metin, &bulundu))
            return basarisiz(banka);
        // An outcome missing from the bank gets no entry, which keeps it apart from one that
        // exists with an empty text.
        if (bulundu)
            veri.kazanimMetinleri.insert(p, metin);
    }
    return true;
}

// ---- Counting rules ----------------------------------------------------------------------

namespace {

// The booklet's entry of a counted student, or nullptr when the student is not counted.
const Anahtar *kitapcikAnahtari(const std::vector<Anahtar> &anahtar, int kitapcikSayisi, const Cevap *cevap)
{
    // Booklets are numbered from 1, so 0 or a number above the count leaves the student uncounted.
    // The size test also protects the index when the list of keys is shorter than the booklet
    // count.
    if (!cevap || cevap->kitapcik < 1 || cevap->kitapcik > kitapcikSayisi
        || size_t(cevap->kitapcik) > anahtar.size())
        return nullptr;
    return &anahtar[size_t(cevap->kitapcik - 1)];
}

Sayim karsilastir(const Anahtar &a, const Cevap &cevap)
{
    // siraNo counts from 1: with the answers "ABCD" and position 3, mid(2, 1) gives "C". A
    // position past the end gives an empty text. Both callers make sure that siraNo is above 0.
    const QString c = cevap.cevaplar.mid(a.siraNo - 1, 1);
    return c == a.cevap ? Sayim::Dogru : Sayim::YanlisBos;
}

} // namespace

// The key "X" counts as right whatever the student answered, and is tested before the position, so
// it holds for position 0 too. A key such as "AB" passes the containment test but never equals a
// single letter, so it counts as wrong or blank; "AC" is not contained and is not counted.
Sayim SoruKazanimSay(const std::vector<Anahtar> &anahtar, int kitapcikSayisi, const Cevap *cevap)
{
    const Anahtar *a = kitapcikAnahtari(anahtar, kitapcikSayisi, cevap);
    if (!a)
        return Sayim::Sayilmaz;
    if (a->cevap == u"X")
        return Sayim::Dogru;
    // Deliberately the containment test: the empty key passes it and is compared like a letter
    // (a string reaching the position counts wrong or blank, a shorter one right). The analysis
    // by outcome (KazanimSay) leaves such a question out instead.
    if (u"ABCDE"_s.contains(a->cevap) && a->siraNo > 0)
        return karsilastir(*a, *cevap);
    return Sayim::Sayilmaz;
}

Sayim KazanimSay(const std::vector<Anahtar> &anahtar, int kitapcikSayisi, const Cevap *cevap)
{
    const Anahtar *a = kitapcikAnahtari(anahtar, kitapcikSayisi, cevap);
    if (!a)
        return Sayim::Sayilmaz;
    if (a->cevap == u"X")
        return Sayim::Dogru;
    // Only one letter A to E is compared: a blank key, "İ" or any other key leaves the booklet's
    // students uncounted (unlike the analysis by question, where the empty key is compared).
    if (a->cevap.size() == 1 && a->cevap.at(0) >= u'A' && a->cevap.at(0) <= u'E') {
        // A valid letter without a usable position cannot be compared, so the student is left out
        // instead of being counted as wrong.
        if (a->siraNo <= 0)
            return Sayim::Sayilmaz;
        return karsilastir(*a, *cevap);
    }
    return Sayim::Sayilmaz;
}

// ---- Computations --------------------------------------------------------------------------

QString Yuzde(int dogru, int yanlisBos)
{
    // With nobody counted the division would be by zero. Otherwise 3 right and 5 wrong or blank
    // give 3 / 8, or 37.5 percent; without the conversion to double the integer division would
    // give 0.
    if (dogru + yanlisBos < 1)
        return u"0.00"_s;
    return Format(double(dogru) / double(dogru + yanlisBos) * 100.0, u"0.00");
}

QString OgrenciBilgisi(const Ogrenci &o, const SinifListesi::Sinif &s)
{
    return u"Numara : "_s + QString::number(o.numara) + u"  Adı Soyadı : "_s + o.ad + u" "_s + o.soyad
           + u"  Sınıf : "_s + s.sinif + s.sube;
}

namespace {

using Kural = Sayim (*)(const std::vector<Anahtar> &, int, const Cevap *);

// The students a block counts and the columns 9 to 11 of its rows.
struct Blok
{
    QList<const Ogrenci *> ogrenciler;
    QString sinif, tur, ogrenciBilgisi;
};

// Adds to d and yb without resetting them, so the caller starts them at 0. Students who are not
// counted enter neither, and the two together can be less than the size of the block.
void say(const Veri &v, const Soru &soru, int cevapDersi, const Blok &blok, Kural kural, int &d, int &yb)
{
    for (const Ogrenci *o : blok.ogrenciler) {
        switch (kural(soru.kitapciklar, v.kitapcikSayisi, v.cevap(o->ogrenciID, cevapDersi))) {
        case Sayim::Dogru: ++d; break;
        case Sayim::YanlisBos: ++yb; break;
        case Sayim::Sayilmaz: break;
        }
    }
}

// Fills only what is the same for every row of a subject and block. The question, topic, outcome
// and counts are left to the caller.
Satir satir(const Ders &ders, const Blok &blok)
{
    Satir s;
    s.dersAdi = ders.ad;
    s.dersID = ders.dersID;
    s.sinif = blok.sinif;
    s.tur = blok.tur;
    s.ogrenciBilgisi = blok.ogrenciBilgisi;
    return s;
}

// By question: one row per question and outcome piece. `tekOgrenci` (per student) skips the
// questions of a subject the student has no answer row for.
Satirlar soruKazanimBlogu(const Veri &v, const Blok &blok, bool tekOgrenci)
{
    Satirlar sonuc;
    for (int i = 0; i < v.dersler.size(); ++i) {
        const Ders &ders = v.dersler[i];
        for (const Soru &soru : v.sorular.value(i)) {
            // first() needs a student in the block, which ogrenciBlogu guarantees. For the other
            // blocks tekOgrenci is false and the short-circuit keeps an empty class from reaching
            // it.
            if (tekOgrenci && !v.cevap(blok.ogrenciler.first()->ogrenciID, ders.cevapDersi()))
                continue;
            int d = 0, yb = 0;
            // Counted once per question, before the split into outcomes: a question with three
            // outcomes gives three rows with the same two counts.
            say(v, soru, ders.cevapDersi(), blok, &SoruKazanimSay, d, yb);
            const auto konu = v.konular.constFind(soru.konuID);
            // A question without a topic, or with one not in the list, shows "-". KonuSutunu looks
            // for this mark when it decides the column width.
            const QString konuAdi = soru.konuID > 0 && konu != v.konular.constEnd() ? *konu : u"-"_s;
            for (const QString &parca : soru.kazanimlar.split(u',')) {
                if (!v.bankada(parca))
                    continue;
                Satir s = satir(ders, blok);
                // The number within the subject, not within the whole answer string: position 13
                // in a block starting at 11 is question 3.
                s.soruNo = QString::number(soru.siraNo - ders.bas + 1);
                s.konuAdi = konuAdi;
                s.kazanim = v.kazanimMetni(parca);
                s.dogru = d;
                s.yanlisBos = yb;
                sonuc.append(s);
            }
        }
    }
    return sonuc;
}

// By outcome: one row per subject and outcome text, in the order of first appearance.
Satirlar kazanimBlogu(const Veri &v, const Blok &blok)
{
    Satirlar sonuc;
    for (int i = 0; i < v.dersler.size(); ++i) {
        const Ders &ders = v.dersler[i];
        // Made anew for each subject, so the same text in two subjects keeps two rows. The key is
        // the text and not the identifier, so two outcomes worded alike within a subject share a
        // row.
        QHash<QString, qsizetype> satirlar; // outcome text → row of this subject
        for (const Soru &soru : v.sorular.value(i)) {
            int d = 0, yb = 0;
            say(v, soru, ders.cevapDersi(), blok, &KazanimSay, d, yb);
            const QString no = QString::number(soru.siraNo - ders.bas + 1);
            for (const QString &parca : soru.kazanimlar.split(u',')) {
                if (!v.bankada(parca))
                    continue;
                const QString metin = v.kazanimMetni(parca);
                auto it = satirlar.constFind(metin);
                if (it == satirlar.constEnd()) {
                    Satir s = satir(ders, blok);
                    s.konuAdi = u"-"_s;
                    s.kazanim = metin;
                    sonuc.append(s);
                    // The row is remembered by its index, because a later append may move the rows
                    // in memory and would leave a pointer dangling.
                    it = satirlar.insert(metin, sonuc.size() - 1);
                }
                Satir &s = sonuc[*it];
                // Questions 3 and 7 with the same outcome give "3,7", and their counts add up: 20
                // and 15 right become 35. The totals therefore count answers, not students.
                s.soruNo = s.soruNo.trimmed().isEmpty() ? no : s.soruNo + u","_s + no;
                s.dogru += d;
                s.yanlisBos += yb;
            }
        }
    }
    return sonuc;
}

Blok sinifBlogu(const Sinif &sinif)
{
    Blok b;
    // The loop variable must stay a reference, since the address of a copy would be invalid once
    // the loop moves on.
    for (const Ogrenci &o : sinif.ogrenciler)
        b.ogrenciler.append(&o);
    b.sinif = sinif.sinif.etiket();
    b.tur = u"SINIF"_s;
    return b;
}

Blok ogrenciBlogu(const Ogrenci &o, const SinifListesi::Sinif &sinif)
{
    // The class field holds the student's ID here, not a class name. GrupAnahtari reads that
    // column, so each student forms a group of his own in the report.
    return {{&o}, QString::number(o.ogrenciID), u"OGRENCI"_s, OgrenciBilgisi(o, sinif)};
}

Blok genelBlok(const Veri &v)
{
    Blok b;
    for (const Sinif &s : v.siniflar)
        for (const Ogrenci &o : s.ogrenciler)
            b.ogrenciler.append(&o);
    // The class field stays empty, so all rows share one class part in GrupAnahtari. SinifSatiri
    // compares the type texts set in these three functions, and they must match there.
    b.tur = u"GENEL"_s;
    return b;
}

} // namespace

Satirlar SoruKazanimGenelHesapla(const Veri &v)
{
    return soruKazanimBlogu(v, genelBlok(v), false);
}

Satirlar SoruKazanimSinifHesapla(const Veri &v, const Sinif &sinif)
{
    return soruKazanimBlogu(v, sinifBlogu(sinif), false);
}

Satirlar SoruKazanimSinifAyriHesapla(const Veri &v)
{
    Satirlar sonuc;
    for (const Sinif &s : v.siniflar)
        sonuc += SoruKazanimSinifHesapla(v, s);
    return sonuc;
}

Satirlar SoruKazanimOgrenciHesapla(const Veri &v, const Ogrenci &o, const SinifListesi::Sinif &sinif)
{
    // The true leaves out the subjects for which the student has no answer row at all.
    return soruKazanimBlogu(v, ogrenciBlogu(o, sinif), true);
}

Satirlar SoruKazanimOgrenciAyriHesapla(const Veri &v)
{
    Satirlar sonuc;
    for (const Sinif &s : v.siniflar)
        for (const Ogrenci &o : s.ogrenciler)
            sonuc += SoruKazanimOgrenciHesapla(v, o, s.sinif);
    return sonuc;
}

Satirlar KazanimAnaliziTopluHesapla(const Veri &v)
{
    return kazanimBlogu(v, genelBlok(v));
}

Satirlar KazanimAnaliziSinifHesapla(const Veri &v, const Sinif &sinif)
{
    return kazanimBlogu(v, sinifBlogu(sinif));
}

Satirlar KazanimAnaliziSinifAyriHesapla(const Veri &v)
{
    Satirlar sonuc;
    for (const Sinif &s : v.siniflar)
        sonuc += KazanimAnaliziSinifHesapla(v, s);
    return sonuc;
}

Satirlar KazanimAnaliziOgrenciHesapla(const Veri &v, const Ogrenci &o, const SinifListesi::Sinif &sinif)
{
    // Unlike the analysis by question, a subject without an answer row keeps its rows here, with
    // both counts at 0.
    return kazanimBlogu(v, ogrenciBlogu(o, sinif));
}

Satirlar KazanimAnaliziOgrenciAyriHesapla(const Veri &v)
{
    Satirlar sonuc;
    for (const Sinif &s : v.siniflar)
        for (const Ogrenci &o : s.ogrenciler)
            sonuc += KazanimAnaliziOgrenciHesapla(v, o, s.sinif);
    return sonuc;
}

Satirlar Hesapla(const Veri &v, Analiz analiz, Gruplama gruplama)
{
    // Every listed grouping returns from inside this switch, so the second one is reached only for
    // the analysis by outcome.
    if (analiz == Analiz::SoruKazanim) {
        switch (gruplama) {
        case Gruplama::Toplu: return SoruKazanimGenelHesapla(v);
        case Gruplama::SinifAyri: return SoruKazanimSinifAyriHesapla(v);
        case Gruplama::OgrenciAyri: return SoruKazanimOgrenciAyriHesapla(v);
        }
    }
    switch (gruplama) {
    case Gruplama::Toplu: return KazanimAnaliziTopluHesapla(v);
    case Gruplama::SinifAyri: return KazanimAnaliziSinifAyriHesapla(v);
    case Gruplama::OgrenciAyri: return KazanimAnaliziOgrenciAyriHesapla(v);
    }
    return {};
}

// ---- The result grid ---------------------------------------------------------------------

namespace {
// Shared by SonucKolonlari and KonuSutunu, so that a topic column narrowed once gets exactly its
// first width back.
constexpr double kKonuGenisligi = 16;
} // namespace

void SonucKolonlari(SpreadModel &g)
{
    g.SetMaxRows(0);
    g.SetMaxCols(SonucSutunSayisi);
    const struct
    {
        const char16_t *baslik;
        double genislik;
    } kolonlar[] = {{u"Ders Adı", 13},
                    {u"Soru No (A)", 11.5},
                    {u"Konu Adı", kKonuGenisligi},
                    {u"Kazanımlar", 33},
                    {u"D", 6},
                    {u"Y+B", 6},
                    {u"D%", 7},
                    {u"Ders Id (Gizli)", 0},
                    {u"Sınıf (Gizli)", 0},
                    {u"Tüm/ Sınıf", 0},
                    {u"Öğrenci Bilgisi", 0}};
    for (int c = SutunDersAdi; c <= SonucSutunSayisi; ++c) {
        g.SetText(0, c, QString::fromUtf16(kolonlar[c - 1].baslik));
        // The columns after the percentage are hidden, so their width of 0 in the table is not
        // used. They still hold text, which the report and the comparison read.
        if (c <= SutunYuzde)
            g.SetColWidth(c, kolonlar[c - 1].genislik);
        else
            g.SetColHidden(c, true);
        g.SetLock(-1, c, true);
    }
}

// Both columns are set in every case, so changing the grouping undoes the earlier choice. It has
// to run after SonucKolonlari, which hides them and sets the plain captions.
void BlokSutunlari(SpreadModel &g, Gruplama gruplama)
{
    const bool sinif = gruplama == Gruplama::SinifAyri;
    const bool ogrenci = gruplama == Gruplama::OgrenciAyri;
    g.SetText(0, SutunSinif, sinif ? u"Sınıf"_s : u"Sınıf (Gizli)"_s);
    g.SetColHidden(SutunSinif, !sinif);
    if (sinif)
        g.SetColWidth(SutunSinif, 8);
    g.SetColHidden(SutunOgrenciBilgisi, !ogrenci);
    // The student line wraps onto a second line on screen rather than take the outcomes' room.
    if (ogrenci)
        g.SetColWidth(SutunOgrenciBilgisi, 36);
}

void KonuSutunu(SpreadModel &g, const Satirlar &satirlar)
{
    const bool konuVar = std::any_of(satirlar.cbegin(), satirlar.cend(), [](const Satir &s) {
        return !s.konuAdi.isEmpty() && s.konuAdi != u"-";
    });
    // Without any topic the column shrinks to the length of its caption, from 16 to 8 for "Konu
    // Adı". An empty result counts as having no topic.
    g.SetColWidth(SutunKonuAdi, konuVar ? kKonuGenisligi : double(g.GetText(0, SutunKonuAdi).size()));
}

void SatirYaz(SpreadModel &g, int r, const Satir &s)
{
    // The entries must stay in column order, as c - 1 picks them. The percentage is worked out
    // here from the two counts and is not stored in the Satir.
    const QString hucreler[] = {s.dersAdi,
                                s.soruNo,
                                s.konuAdi,
                                s.kazanim,
                                QString::number(s.dogru),
                                QString::number(s.yanlisBos),
                                Yuzde(s.dogru, s.yanlisBos),
                                QString::number(s.dersID),
                                s.sinif,
                                s.tur,
                                s.ogrenciBilgisi};
    for (int c = SutunDersAdi; c <= SonucSutunSayisi; ++c)
        g.SetText(r, c, hucreler[c - 1]);
}

QList<QStringList> SonucSatirlari(const SpreadModel &g)
{
    QList<QStringList> satirlar;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList s;
        // Column c ends up at index c - 1. The report functions rely on this: 7 is the subject ID,
        // 8 the class or student ID, 9 the type and 10 the student line.
        for (int c = SutunDersAdi; c <= SonucSutunSayisi; ++c)
            s.append(g.GetText(r, c));
        satirlar.append(s);
    }
    return satirlar;
}

bool AyniSatirlar(const SpreadModel &g, const Satirlar &satirlar)
{
    // The new rows pass through a grid of their own, so both sides are compared as grid texts
    // rather than a number with its text. The order of the rows counts as well.
    SpreadModel yeni;
    SonucKolonlari(yeni);
    yeni.SetMaxRows(int(satirlar.size()));
    for (int r = 1; r <= yeni.MaxRows(); ++r)
        SatirYaz(yeni, r, satirlar.at(r - 1));
    return SonucSatirlari(yeni) == SonucSatirlari(g);
}

// ---- The report's reading --------------------------------------------------------------------

QString BaslikParcasi(const QStringList &secili, int sinifSayisi)
{
    // Only the numbers are compared, and this test comes before the empty one. One class of five
    // gives "(9A Sınıfı)", two give "(9A, 9B Sınıfları)".
    if (secili.size() == sinifSayisi)
        return u"(Tüm Sınıflar)"_s;
    if (secili.isEmpty())
        return {};
    return u"("_s + secili.join(u", "_s) + (secili.size() == 1 ? u" Sınıfı)"_s : u" Sınıfları)"_s);
}

QString GrupAnahtari(const QStringList &satir, bool dersSayfa)
{
    // The "@" keeps the two parts apart: subject 1 with student 12 gives "1@12" and subject 11
    // with student 2 gives "11@2", where both would otherwise read "112".
    return dersSayfa ? satir.value(7) + u"@"_s + satir.value(8) : satir.value(8);
}

QString SinifSatiri(const QStringList &satir, const QString &baslikParcasi, const QString &onceki)
{
    const QString tur = satir.value(9);
    if (tur == u"GENEL")
        return baslikParcasi;
    if (tur == u"SINIF")
        return u"SINIF : "_s + satir.value(8);
    if (tur == u"OGRENCI")
        return u" "_s + satir.value(10);
    // A row with an unknown or missing type keeps the heading of the row before it.
    return onceki;
}

} // namespace KazanimAnalizi
