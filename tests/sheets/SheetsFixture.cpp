/*
 * Gives the sheet tests short ways to read an exam's database and to prepare its contents. The
 * readers go through one opener, which takes the active exam when the ID is 0, and each call opens
 * the database anew.
 */
#include "SheetsFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"

using namespace Qt::StringLiterals;

std::unique_ptr<Db> SheetsTest::sinav(int id)
{
    return KorvenModule::OpenSinavMDB(id ? id : m_sinavID);
}

QList<AlanKaydi> SheetsTest::alanlar(int formID, int sinavID)
{
    QList<AlanKaydi> l;
    auto db = sinav(sinavID);
    for (const DbRow &r : db->query(u"SELECT AlanID, AlanAd, AlanBaslama, AlanBitis, AlanSira, DersID "
                                    u"FROM OptikFormAlanlar WHERE FormID = ? ORDER BY AlanSira, AlanID"_s,
                                    {formID}))
        l.append({r[0].toInt(), r[1].toString(), r[2].toInt(), r[3].toInt(), r[4].toInt(), r[5].toInt()});
    return l;
}

int SheetsTest::sayi(const QString &sql, const QVariantList &params, int sinavID)
{
    return sinav(sinavID)->scalar(sql, params).toInt();
}

void SheetsTest::yalnizAnaDersler()
{
    auto db = sinav();
    // Sub-subjects go first, so that the main subjects alone carry questions, 4 x 40 = 160.
    ASSERT_TRUE(db->exec(u"DELETE FROM Dersler WHERE UstDersID IS NOT NULL"_s));
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 40 WHERE DersID IN (1, 2, 3, 4)"_s));
}

int SheetsTest::sinavEkle(int kod, int turu, const QDate &tarih, const QString &ad)
{
    const int id = addExam(2011, kod, turu, tarih, ad);
    // The year is passed because the new exam is not the active one.
    EXPECT_TRUE(KorvenModule::OpenSinavMDB(id, 2011) != nullptr);
    return id;
}
