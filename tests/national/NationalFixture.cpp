/*
 * Sets up what the national-results tests run on: an active exam, a scripted answer service and
 * the results pool. SetUp hands the module the same fake object the test holds, so answers filled
 * in by a test reach the code under test, and the queries that code makes can be read back from
 * it. The helpers open the databases through local handles of their own rather than the module's
 * shared one.
 */
#include "NationalFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/YgsSonucModule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

YgsSonucModule::NationalResultsQuery::Answer FakeNationalResultsQuery::query(const QString &tc,
                                                                             const QString &password)
{
    // Recorded before the lookup, so a query that fails for want of an answer still counts as
    // asked.
    asked.append({tc, password});
    Answer a;
    // Tests for the key rather than an empty value, so an empty body can be scripted as a
    // successful answer.
    if (!answers.contains(tc)) {
        a.reason = u"no answer"_s;
        return a;
    }
    a.ok = true;
    a.body = answers.value(tc);
    return a;
}

QString osymCevabi(const QString &tc, const QString &name, const QStringList &values)
{
    // Fields 0 to 2 are fixed, so the first entry of values lands in field 3.
    QStringList f = {u"x"_s, u"TC="_s + tc, u"AD="_s + name};
    for (const QString &v : values)
        f << u"="_s + v;
    // The parser refuses fewer than 18 fields. Two values make 5 fields, so 13 zeros are added
    // here.
    while (f.size() < 18)
        f << u"=0"_s;
    return f.join(QChar(6));
}

void NationalTest::SetUp()
{
    ActiveExamTest::SetUp();
    fake = std::make_shared<FakeNationalResultsQuery>();
    YgsSonucModule::setNationalResultsQuery(fake);
    ASSERT_TRUE(YgsSonucModule::YgsSonucDosyaHazirla());
}

void NationalTest::TearDown()
{
    YgsSonucModule::setNationalResultsQuery(nullptr);
    YgsSonucModule::YgsSonucKapat();
    ActiveExamTest::TearDown();
}

// A failed ASSERT in this helper ends only the helper; the calling test runs on with the failure
// recorded.
void NationalTest::addStudent(int numara, const QString &ad, const QString &soyad, const QVariant &tc,
                              const QVariant &sifre, const QString &sinif, const QString &sube)
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, OsymSifre) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                         {numara, ad, soyad, sinif, sube, tc, sifre}))
        << db->lastError().toStdString();
}

void NationalTest::addPool(const QString &tc, const QString &adi, const QString &soyadi,
                           const QVariant &trkDogru, const QVariant &trkYanlis, const QVariant &trkNet,
                           const QVariant &ygs1, const QString &sifre)
{
    Db db;
    ASSERT_TRUE(db.open(YgsSonucModule::YgsSonucYolu()));
    // An empty password is stored as NULL, not as an empty text.
    ASSERT_TRUE(db.exec(
        u"INSERT INTO YgsSonuc (TcKimlikNo, Adi, Soyadi, TrkDogru, TrkYanlis, TrkNet, "
        "Ygs1Puan, OsymSifre) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {tc, adi, soyadi, trkDogru, trkYanlis, trkNet, ygs1, sifre.isEmpty() ? QVariant() : QVariant(sifre)}))
        << db.lastError().toStdString();
}

QVariant NationalTest::poolValue(const QString &tc, const QString &column)
{
    Db db;
    if (!db.open(YgsSonucModule::YgsSonucYolu(), Db::OpenMode::ReadOnly))
        return {};
    // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
    // plain column name; the key is bound.
    return db.scalar(u"SELECT "_s + column + u" FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {tc});
}

int NationalTest::poolCount()
{
    Db db;
    // -1 keeps a pool that cannot be opened apart from one with no records.
    if (!db.open(YgsSonucModule::YgsSonucYolu(), Db::OpenMode::ReadOnly))
        return -1;
    return db.scalar(u"SELECT COUNT(*) FROM YgsSonuc"_s).toInt();
}
