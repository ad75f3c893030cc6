#include "core/AcikUcluAlanlari.h"

#include "core/Db.h"
#include "core/INFRA.h"
#include "core/Schema.h"

using namespace Qt::StringLiterals;

namespace AcikUcluAlanlari {

void Adlar::dersEkle(const QString &ad, int dersID, int ustDersID)
{
    // The first subject of a name stands, as the editor lists them.
    if (!m_dersler.contains(ad))
        m_dersler.insert(ad, ustDersID > 0 ? ustDersID : dersID);
}

void Adlar::eskiAdlariEkle()
{
    for (const Schema::StandardSubject &s : Schema::standardSubjects())
        if (s.TestID > 1)
            dersEkle(s.DersAd, s.DersID, s.UstDersID);
    // Names the reader's open-ended forms have long carried for the Felsefe Grubu and its
    // religion part.
    dersEkle(u"Fel. Gr.ve Din"_s, 14, 0);
    dersEkle(u"Din Kültürü ve Ahlak Bilgisi"_s, 1404, 14);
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
    for (const Schema::StandardSubject &s : Schema::standardSubjects())
        if (s.TestID > 1)
            a.m_sunulanlar << s.DersAd;
    a.eskiAdlariEkle();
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
    const bool dersler =
        db.forEach(u"SELECT DersAd, TestID, DersID, UstDersID FROM Dersler ORDER BY TestID, rowid"_s, {},
                   [&](const DbRow &r) {
                       if (INFRA::N_TVAL(r[1]).toInt() <= 1)
                           return true;
                       const QString ad = INFRA::N_NULL(r[0]);
                       a.m_sunulanlar << ad;
                       a.dersEkle(ad, INFRA::N_TVAL(r[2]).toInt(), INFRA::N_TVAL(r[3]).toInt());
                       return true;
                   });
    if (!dersler)
        return std::nullopt;
    a.eskiAdlariEkle();
    return a;
}

} // namespace AcikUcluAlanlari
