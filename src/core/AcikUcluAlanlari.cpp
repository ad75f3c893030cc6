/*
 * Builds the name tables of an open-ended form and pairs a subject's regions with its questions.
 * The standard schema and the exam's database each fill an Adlar by their own route, and both
 * finish in the same step, which adds the names of earlier forms. Because the first entry of a
 * name stands, that step has to come last: an exam's own subject then wins over a standard one of
 * the same name. The pairing works on plain lists of sub-subject ids and needs no database.
 */
#include "core/AcikUcluAlanlari.h"

#include "core/Db.h"
#include "core/INFRA.h"
#include "core/Schema.h"

using namespace Qt::StringLiterals;

namespace AcikUcluAlanlari {

void Adlar::dersEkle(const QString &ad, int dersID, int ustDersID, bool altDersVar)
{
    // The first subject of a name stands, as the editor lists them.
    if (m_dersler.contains(ad))
        return;
    // A sub-subject is entered under its main subject: id 1404 with parent 14 stores 14 here, and
    // 1404 goes only into m_altDersler. A subject with parent 0 stores its own id.
    m_dersler.insert(ad, ustDersID > 0 ? ustDersID : dersID);
    if (ustDersID > 0 && altDersVar)
        m_altDersler.insert(ad, dersID);
}

// altDersler holds the sub-subject ids the caller found. A standard sub-subject missing from it
// still leads to its main subject, but AltDersID then gives 0 for its name.
void Adlar::eskiAdlariEkle(const QSet<int> &altDersler)
{
    for (const Schema::StandardSubject &s : Schema::standardSubjects())
        if (s.TestID > 1)
            dersEkle(s.DersAd, s.DersID, s.UstDersID, altDersler.contains(s.DersID));
    // Names the reader's open-ended forms have long carried for the Felsefe Grubu and its
    // religion part.
    dersEkle(u"Fel. Gr.ve Din"_s, 14, 0, false);
    dersEkle(u"Din Kültürü ve Ahlak Bilgisi"_s, 1404, 14, altDersler.contains(1404));
    for (const Schema::LayoutField &f : Schema::standardLayoutFields(2))
        if (f.DersID == 0)
            m_ogrenciAlanlari.insert(f.AlanAd);
}

Adlar Adlar::Standart()
{
    Adlar a;
    for (const Schema::LayoutField &f : Schema::standardLayoutFields(2))
        if (f.DersID == 0)
            a.m_sunulanlar << f.AlanAd;
    QSet<int> altDersler;
    for (const Schema::StandardSubject &s : Schema::standardSubjects()) {
        if (s.TestID > 1)
            a.m_sunulanlar << s.DersAd;
        if (s.UstDersID > 0)
            altDersler.insert(s.DersID);
        a.m_sinavTurleri.insert(s.DersID, s.TestID == 1 ? 1 : 2);
    }
    // Needs altDersler complete, so it runs after the loop; it also fills the student fields,
    // which the loops above only offer.
    a.eskiAdlariEkle(altDersler);
    return a;
}

std::optional<Adlar> Adlar::Oku(Db &db)
{
    Adlar a;
    const bool alanlar =
        db.forEach(u"SELECT AlanAd FROM OptikFormAlanlar WHERE FormID = 2 AND DersID = 0 ORDER BY rowid"_s,
                   {}, [&](const DbRow &r) {
                       const QString ad = INFRA::N_NULL(r[0]);
                       a.m_sunulanlar << ad;
                       a.m_ogrenciAlanlari.insert(ad);
                       return true;
                   });
    if (!alanlar)
        return std::nullopt;
    struct Ders
    {
        QString ad;
        int testID, dersID, ustDersID;
    };
    QList<Ders> dersler;
    QSet<int> altDersler;
    // The LEFT JOIN keeps a subject whose test has no Testler row; an inner join would drop its
    // names too.
    const bool okundu =
        db.forEach(u"SELECT d.DersAd, d.TestID, d.DersID, d.UstDersID, t.SinavTuru FROM Dersler d "
                   u"LEFT JOIN Testler t ON t.TestID = d.TestID ORDER BY d.TestID, d.rowid"_s,
                   {}, [&](const DbRow &r) {
                       const Ders d{INFRA::N_NULL(r[0]), INFRA::N_TVAL(r[1]).toInt(),
                                    INFRA::N_TVAL(r[2]).toInt(), INFRA::N_TVAL(r[3]).toInt()};
                       if (!a.m_sinavTurleri.contains(d.dersID))
                           a.m_sinavTurleri.insert(d.dersID, INFRA::N_TVAL(r[4]).toInt());
                       if (d.ustDersID > 0)
                           altDersler.insert(d.dersID);
                       dersler.append(d);
                       return true;
                   });
    if (!okundu)
        return std::nullopt;
    for (const Ders &d : std::as_const(dersler)) {
        if (d.testID <= 1)
            continue;
        a.m_sunulanlar << d.ad;
        // The flag is true because the row just read is itself the proof that the exam has this
        // sub-subject.
        a.dersEkle(d.ad, d.dersID, d.ustDersID, true);
    }
    a.eskiAdlariEkle(altDersler);
    return a;
}

// Example: regions {0, 1404, 1404} and questions {1404, 0, 1404}. The first pass gives question 0
// to region 1 and question 2 to region 2; the second leaves question 1 for region 0. So sorusu and
// bolgesi are both {1, 0, 2}.
Yerlesim Yerlestir(const QList<int> &bolgeler, const QList<int> &sorular)
{
    Yerlesim y;
    y.sorusu = QList<int>(bolgeler.size(), -1);
    y.bolgesi = QList<int>(sorular.size(), -1);
    // Gives the region the first free question that alir accepts and writes both lists together,
    // so they stay each other's inverse. With no match both keep their -1.
    const auto ver = [&](qsizetype bolge, const auto &alir) {
        for (qsizetype s = 0; s < sorular.size(); ++s)
            if (y.bolgesi.at(s) < 0 && alir(sorular.at(s))) {
                y.bolgesi[s] = int(bolge);
                y.sorusu[bolge] = int(s);
                return;
            }
    };
    // The sub-subjects' regions first, so a region named for the subject never takes a question a
    // region further down names.
    for (qsizetype b = 0; b < bolgeler.size(); ++b)
        if (const int alt = bolgeler.at(b); alt != 0)
            ver(b, [alt](int soruAltDersi) { return soruAltDersi == alt; });
    for (qsizetype b = 0; b < bolgeler.size(); ++b)
        if (bolgeler.at(b) == 0)
            ver(b, [](int) { return true; });
    return y;
}

} // namespace AcikUcluAlanlari
