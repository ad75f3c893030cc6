// The students of the ticked classes read by one statement over the whole table: class by class in
// the order asked, each class's rows exactly as its own condition (OgrenciKosulu) reads them.

#include "ExamFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinifListesi.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class SinifListesiTest : public ActiveExamTest
{
public:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler"_s));
        // Levels and branches with spaces around them, missing or empty, a level stored as a
        // number; names and numbers repeated, so rows tie on every key asked for.
        const QVariant yok;
        const QList<QVariantList> ogrenciler = {
            {3, u"Can"_s, u"10"_s, u"A"_s},
            {1, u"Ali"_s, u" 10 "_s, u"A "_s},
            {2, u"Şule"_s, u"10"_s, u"B"_s},
            {1, u"Ali"_s, u"10"_s, u"A"_s},
            {5, u"İpek"_s, yok, u"B"_s},
            {4, u"Ece"_s, u""_s, u"B"_s},
            {2, u"Çağla"_s, 11, u"A"_s},
            {6, u"Ümit"_s, u"11"_s, u"A"_s},
            {2, u"Zeki"_s, u"10"_s, u"A"_s},
            {3, u"Ali"_s, u"10"_s, yok},
            {7, u"Oya"_s, u"10"_s, u""_s},
            {1, u"Ali"_s, u"10"_s, u"A"_s},
            // A number stored as a text, none, a real; names the Turkish alphabet ties or tells
            // apart ("ali", "ALİ" and "Ali" are one name, "ALI" another), none.
            {u"x7"_s, u"ali"_s, u"10"_s, u"A"_s},
            {yok, u"ALİ"_s, u"10"_s, u"A"_s},
            {2.5, yok, u"10"_s, u"A"_s},
            {3, u"ALI"_s, u"10"_s, u"A"_s},
        };
        for (const QVariantList &o : ogrenciler)
            ASSERT_TRUE(db->exec(
                u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube) VALUES (?, ?, 'Er', ?, ?)"_s, o));
    }
    void TearDown() override
    {
        db.reset();
        ActiveExamTest::TearDown();
    }

    // The OgrenciIDs of each class as a statement of the class's own reads them.
    QList<QList<qint64>> sinifSinifOkunan(const QList<SinifListesi::Sinif> &siniflar, const QString &kosul,
                                          const QString &sira)
    {
        QList<QList<qint64>> out;
        for (const SinifListesi::Sinif &s : siniflar) {
            QList<qint64> idler;
            const DbRows satirlar =
                db->query(u"SELECT OgrenciID FROM Ogrenciler WHERE "_s + SinifListesi::OgrenciKosulu()
                              + (kosul.isEmpty() ? QString() : u" AND "_s + kosul) + u" ORDER BY "_s + sira
                              + u", OgrenciID"_s,
                          SinifListesi::OgrenciParametreleri(s));
            EXPECT_TRUE(db->ok()) << db->lastError().toStdString();
            for (const DbRow &r : satirlar)
                idler.append(r.value(0).toLongLong());
            out.append(idler);
        }
        return out;
    }

    std::unique_ptr<Db> db;
};

TEST_F(SinifListesiTest, TheStudentsOfTheClassesAskedComeClassByClassAsEachClassReadsThem)
{
    QList<SinifListesi::Sinif> hepsi;
    ASSERT_TRUE(SinifListesi::Oku(*db, hepsi));
    ASSERT_EQ(hepsi.size(), 5); // "" B (the level missing too), 10 "" (and missing), 10 A, 10 B, 11 A
    QList<SinifListesi::Sinif> tersten(hepsi.rbegin(), hepsi.rend());
    tersten.removeAt(1);
    const QList<SinifListesi::Sinif> olmayanla = {{u"12"_s, u"A"_s}, {u"10"_s, u"A"_s}};
    const QList<SinifListesi::Sinif> ikiKez = {hepsi[2], hepsi[0], hepsi[2]};
    struct Durum
    {
        const char *ad;
        QList<SinifListesi::Sinif> siniflar;
        QString kosul, sira;
    };
    const Durum durumlar[] = {
        {"every class, by number", hepsi, {}, u"Numara"_s},
        {"every class, by name and number", hepsi, {}, u"Ad COLLATE TURKISH, Numara"_s},
        {"some classes backwards, a condition", tersten, u"Numara > 1"_s, u"Numara, Ad, Soyad"_s},
        {"a class with no student", olmayanla, {}, u"Ad COLLATE TURKISH"_s},
        {"a class asked for twice", ikiKez, {}, u"Numara"_s},
        {"no class", {}, {}, u"Numara"_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        QList<DbRows> okunan;
        ASSERT_TRUE(SinifListesi::Ogrencileri(*db, d.siniflar, u"OgrenciID, Ad"_s, d.kosul, d.sira, okunan));
        ASSERT_EQ(okunan.size(), d.siniflar.size());
        QList<QList<qint64>> idler;
        for (const DbRows &sinif : std::as_const(okunan)) {
            idler.append(QList<qint64>());
            for (const DbRow &r : sinif) {
                EXPECT_EQ(r.size(), 2); // the columns asked for, nothing of the class's own
                idler.last().append(r.value(u"OgrenciID").toLongLong());
            }
        }
        EXPECT_EQ(idler, sinifSinifOkunan(d.siniflar, d.kosul, d.sira));
    }
}

// Each class's order put in memory is the order a class's own statement gives: numbers, a text
// and no value among the numbers, names the Turkish alphabet ties (by OgrenciID) or tells apart,
// names by their letters' codes, a condition, a class twice.
TEST_F(SinifListesiTest, ClassesOrderedInMemoryComeAsEachClassReadsThem)
{
    QList<SinifListesi::Sinif> hepsi;
    ASSERT_TRUE(SinifListesi::Oku(*db, hepsi));
    ASSERT_EQ(hepsi.size(), 5);
    QList<SinifListesi::Sinif> tersten(hepsi.rbegin(), hepsi.rend());
    tersten.removeAt(1);
    const QList<SinifListesi::Sinif> ikiKez = {hepsi[2], hepsi[0], hepsi[2]};
    // OgrenciID, Ad, Numara, Soyad
    struct Durum
    {
        const char *ad;
        QList<SinifListesi::Sinif> siniflar;
        QString kosul;
        QList<SinifListesi::SiraAnahtari> anahtarlar;
        QString sira;
    };
    const Durum durumlar[] = {
        {"by number", hepsi, {}, {{2}}, u"Numara"_s},
        {"by name in the alphabet, then number",
         hepsi,
         {},
         {{1, true}, {2}},
         u"Ad COLLATE TURKISH, Numara"_s},
        {"by name's letters", hepsi, {}, {{1}}, u"Ad"_s},
        {"some classes backwards, a condition",
         tersten,
         u"Numara > 1"_s,
         {{2}, {1}, {3}},
         u"Numara, Ad, Soyad"_s},
        {"a class asked for twice", ikiKez, {}, {{1, true}}, u"Ad COLLATE TURKISH"_s},
        {"no key", hepsi, {}, {}, u"OgrenciID"_s},
        {"no class", {}, {}, {{2}}, u"Numara"_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        QList<DbRows> okunan;
        ASSERT_TRUE(SinifListesi::Ogrencileri(*db, d.siniflar, u"OgrenciID, Ad, Numara, Soyad"_s, d.kosul,
                                              d.anahtarlar, okunan, {}));
        ASSERT_EQ(okunan.size(), d.siniflar.size());
        QList<QList<qint64>> idler;
        for (const DbRows &sinif : std::as_const(okunan)) {
            idler.append(QList<qint64>());
            for (const DbRow &r : sinif)
                idler.last().append(r.value(u"OgrenciID").toLongLong());
        }
        EXPECT_EQ(idler, sinifSinifOkunan(d.siniflar, d.kosul, d.sira));
    }
}

namespace {

int t_sayac = 0;

void say(sqlite3_context *ctx, int, sqlite3_value **)
{
    ++t_sayac;
    sqlite3_result_int(ctx, 1);
}

} // namespace

// The statement hands each row on as it reads the table (a condition evaluated once per row has
// met one row when the first is told; a statement that orders would have met them all), and each
// class is told again once ordered; a stop anywhere there gives no rows and names no failure.
TEST_F(SinifListesiTest, ClassesOrderedInMemoryAreToldRowByRowAsTheStatementReads)
{
    QList<SinifListesi::Sinif> hepsi;
    ASSERT_TRUE(SinifListesi::Oku(*db, hepsi));
    ASSERT_EQ(sqlite3_create_function_v2(db->handle(), "SAYAC", 0, SQLITE_UTF8, nullptr, &say, nullptr,
                                         nullptr, nullptr),
              SQLITE_OK);
    const int ogrenci = int(db->scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt());
    t_sayac = 0;
    QList<int> anlar; // the rows the condition met at each item told
    QList<DbRows> okunan;
    ASSERT_TRUE(SinifListesi::Ogrencileri(*db, hepsi, u"OgrenciID"_s, u"SAYAC() > 0"_s,
                                          QList<SinifListesi::SiraAnahtari>{{0}}, okunan, [&] {
                                              anlar.append(t_sayac);
                                              return true;
                                          }));
    ASSERT_EQ(anlar.size(), ogrenci + hepsi.size());
    for (int i = 0; i < ogrenci; ++i)
        EXPECT_EQ(anlar[i], i + 1);
    for (const int durus : {1, ogrenci / 2, ogrenci + 1, int(anlar.size())}) {
        SCOPED_TRACE(durus);
        int n = 0;
        okunan = {DbRows{DbRow()}};
        EXPECT_FALSE(SinifListesi::Ogrencileri(*db, hepsi, u"OgrenciID"_s, QString(),
                                               QList<SinifListesi::SiraAnahtari>{{0}}, okunan,
                                               [&] { return ++n < durus; }));
        EXPECT_EQ(n, durus);
        EXPECT_TRUE(db->ok());
        ASSERT_EQ(okunan.size(), hepsi.size());
        for (const DbRows &sinif : std::as_const(okunan))
            EXPECT_TRUE(sinif.isEmpty());
    }
}

TEST_F(SinifListesiTest, AFailedReadGivesNoStudentAndSaysWhy)
{
    QList<SinifListesi::Sinif> hepsi;
    ASSERT_TRUE(SinifListesi::Oku(*db, hepsi));
    QList<DbRows> okunan = {DbRows{DbRow()}};
    EXPECT_FALSE(
        SinifListesi::Ogrencileri(*db, hepsi, u"OgrenciID"_s, u"YokBoyleSutun = 1"_s, u"Numara"_s, okunan));
    EXPECT_FALSE(db->lastError().isEmpty());
    for (const DbRows &sinif : std::as_const(okunan))
        EXPECT_TRUE(sinif.isEmpty());
}

} // namespace
