// The rule of current results: which students a scoring run left results for, and what makes
// them old whoever writes it: anything a run read holding something else now.

#include "ExamFixture.h"
#include "PuanlanmisSinav.h"
#include "VeritabaniArizasi.h"

#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/DigerSinavlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/SonucDurumu.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SonucDurumuTest : public ActiveExamTest
{
public:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        for (const char *t : {"Cevaplar", "Puanlar", "Ogrenciler"})
            ASSERT_TRUE(db->exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
    }
    void TearDown() override
    {
        db.reset();
        ActiveExamTest::TearDown();
    }
    qint64 ogrenci(int numara, const QString &ad, const QString &sinif = u"10"_s,
                   const QString &sube = u"A"_s)
    {
        EXPECT_TRUE(
            db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube) VALUES (?, ?, 'Er', ?, ?)"_s,
                     {numara, ad, sinif, sube}));
        return db->lastInsertId();
    }
    // An answer row; a null net stands for a row without results.
    void cevap(qint64 id, int ders, const QVariant &net)
    {
        const QVariant sayi = net.isNull() ? QVariant() : QVariant(3);
        EXPECT_TRUE(
            db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, Dogru, Yanlis, Bos, Net, "
                     u"NetYuzde) VALUES (?, ?, 'ABC', 1, ?, ?, ?, ?, ?)"_s,
                     {id, ders, sayi, sayi, sayi, net, net}));
    }
    // Ali (1) and Can (2), each with a net in every subject given and a score of 300 in type 1,
    // scored: their results stand. Ali's OgrenciID.
    qint64 ikiOgrenciPuanla(std::initializer_list<std::pair<int, double>> netler)
    {
        const qint64 ali = ogrenci(1, u"Ali"_s), can = ogrenci(2, u"Can"_s);
        for (const qint64 id : {ali, can}) {
            for (const auto &[ders, net] : netler)
                cevap(id, ders, net);
            puan(id, 1, 300);
        }
        sonuclariKaydet(*db);
        return ali;
    }
    // Ali alone, with a net and a score, scored; the exam's connection closed so that a test can
    // put another file in its place or damage it. Ali's OgrenciID; the exam's file in `yol`.
    qint64 aliPuanlanipKapandi(QString &yol)
    {
        const qint64 ali = ogrenci(1, u"Ali"_s);
        cevap(ali, 1, 10.0);
        puan(ali, 1, 300);
        sonuclariKaydet(*db);
        yol = db->path();
        db.reset();
        return ali;
    }
    void puan(qint64 id, int tip, double deger)
    {
        EXPECT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"_s,
                             {id, tip, deger}));
    }
    QStringList guncelOlmayanlar()
    {
        const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*db);
        EXPECT_TRUE(d) << db->lastError().toStdString();
        QStringList l;
        for (const SonucDurumu::Ogrenci &o : d ? d->guncelOlmayanlar : QList<SonucDurumu::Ogrenci>())
            l.append(o.numara + u' ' + o.ad + u' ' + o.sinif);
        return l;
    }
    bool puanlanmis()
    {
        const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*db);
        EXPECT_TRUE(d) << db->lastError().toStdString();
        return d && d->puanlanmis;
    }
    std::unique_ptr<Db> db;
};

} // namespace

// A row without a net (written by the import, or taken away by a corrected sheet) makes its
// student's results not current; an exam with answer rows and not a single score row was never
// scored: counts of 0 that earlier versions wrote at an import are no results. Scores alone
// count as results.
TEST_F(SonucDurumuTest, AStudentIsCurrentWhenNoneOfHisRowsLacksANetInAScoredExam)
{
    const struct
    {
        const char *ne;
        std::function<void(SonucDurumuTest &)> kur;
        bool puanlanmis;
        QStringList guncelOlmayanlar;
    } durumlar[] = {
        {"no students", [](SonucDurumuTest &) {}, false, {}},
        {"imported, never scored",
         [](SonucDurumuTest &t) {
             const qint64 a = t.ogrenci(2, u"Ali"_s);
             t.cevap(a, 1, {});
             t.cevap(a, 2, {});
             t.cevap(t.ogrenci(1, u"Can"_s, u"9"_s, u"B"_s), 1, {});
         },
         false,
         {u"2 Ali 10A"_s, u"1 Can 9B"_s}},
        {"scored",
         [](SonucDurumuTest &t) {
             const qint64 a = t.ogrenci(1, u"Ali"_s);
             t.cevap(a, 1, 12.5);
             t.cevap(a, 301, 4.0);
             t.puan(a, 1, 250);
         },
         true,
         {}},
        {"zeros an earlier import wrote, never scored",
         [](SonucDurumuTest &t) {
             t.cevap(t.ogrenci(1, u"Ali"_s), 1, 0.0);
             t.cevap(t.ogrenci(2, u"Can"_s), 1, 0.0);
         },
         false,
         {u"1 Ali 10A"_s, u"2 Can 10A"_s}},
        {"zeros an earlier import wrote, scored since",
         [](SonucDurumuTest &t) {
             const qint64 a = t.ogrenci(1, u"Ali"_s);
             t.cevap(a, 1, 0.0);
             t.puan(a, 1, 100);
         },
         true,
         {}},
        {"scores without answer rows",
         [](SonucDurumuTest &t) { t.puan(t.ogrenci(1, u"Ali"_s), 1, 250); },
         true,
         {}},
        {"one sheet read again after scoring",
         [](SonucDurumuTest &t) {
             const qint64 a = t.ogrenci(1, u"Ali"_s);
             t.cevap(a, 1, 10.0);
             t.puan(a, 1, 300);
             const qint64 b = t.ogrenci(2, u"Can"_s);
             t.cevap(b, 1, {});
             t.cevap(b, 2, 7.0);
         },
         true,
         {u"2 Can 10A"_s}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_s) && db->exec(u"DELETE FROM Puanlar"_s)
                    && db->exec(u"DELETE FROM Ogrenciler"_s));
        d.kur(*this);
        sonuclariKaydet(*db);
        EXPECT_EQ(puanlanmis(), d.puanlanmis);
        EXPECT_EQ(guncelOlmayanlar(), d.guncelOlmayanlar);
        // The condition the readers take picks exactly the others, and so does the one-student read.
        const QVariant guncel =
            db->scalar(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu());
        const QVariant hepsi = db->scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s);
        EXPECT_EQ(guncel.toInt(), hepsi.toInt() - d.guncelOlmayanlar.size());
        int tekTek = 0;
        for (const DbRow &r : db->query(u"SELECT OgrenciID FROM Ogrenciler"_s))
            tekTek += SonucDurumu::Guncel(*db, r.value(0).toLongLong()).value_or(false) ? 1 : 0;
        EXPECT_EQ(tekTek, guncel.toInt());
    }
}

// Whatever a run read that holds something else now makes the exam's results old, written by
// any window, import or tool with no call of its own: a sheet, a booklet, the record's fields
// the ranks and the matching read, a new sheet, a deleted student, an open-ended sheet. A field
// no run reads, the same values written again, the run's own counts and sub-subject rows, and
// rows written anew as they were make nothing old.
TEST_F(SonucDurumuTest, WhateverARunReadHoldsSomethingElseMakesTheResultsOldWhoeverWroteIt)
{
    ASSERT_TRUE(Schema::createExamActivationTables(*db));
    const struct
    {
        const char *ne;
        const char16_t *once; // settings of the exam before the run, when any
        const char16_t *sql;
        bool eskir;
    } degisiklikler[] = {
        {"a ranked student's answers", nullptr,
         u"UPDATE Cevaplar SET Cevaplar = 'ABD' WHERE DersID = 1 AND "
         u"OgrenciID = (SELECT MIN(OgrenciID) FROM Ogrenciler)",
         true},
        {"a booklet", nullptr, u"UPDATE Cevaplar SET Kitapcik = 2 WHERE DersID = 2", true},
        {"an identity number", nullptr, u"UPDATE Ogrenciler SET TCKimlikNo = '10000000146' WHERE Numara = 2",
         true},
        {"a number", nullptr, u"UPDATE Ogrenciler SET Numara = 7 WHERE Numara = 2", true},
        {"a class", nullptr, u"UPDATE Ogrenciler SET Sinif = '11' WHERE Numara = 2", true},
        {"an institution", nullptr, u"UPDATE Ogrenciler SET KurumID = 2 WHERE Numara = 2", true},
        {"a new sheet", nullptr,
         u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) SELECT MAX(OgrenciID), 3, 'DDD', 1 "
         u"FROM Ogrenciler",
         true},
        {"a student deleted", nullptr, u"DELETE FROM Ogrenciler WHERE Numara = 2", true},
        {"an open-ended sheet", nullptr,
         u"INSERT INTO CevaplarAU (CevapID, OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) SELECT 1, "
         u"MIN(OgrenciID), 1, '12', 1, '0' FROM Ogrenciler",
         true},
        {"a first name matched by number and names",
         u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (17, '2'), (18, '2')",
         u"UPDATE Ogrenciler SET Ad = 'Veli' WHERE Numara = 2", true},
        {"a first name matched by identity number",
         u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (17, '2'), (18, '0')",
         u"UPDATE Ogrenciler SET Ad = 'Veli' WHERE Numara = 2", false},
        {"a first name of a YGS exam", nullptr, u"UPDATE Ogrenciler SET Ad = 'Veli', Soyad = 'Ak'", false},
        {"a phone number", nullptr, u"UPDATE Ogrenciler SET CepTelefon = '05321234567'", false},
        {"the same answers again", nullptr, u"UPDATE Cevaplar SET Cevaplar = Cevaplar, Kitapcik = Kitapcik",
         false},
        {"the run's own counts and sub-subject rows", nullptr,
         u"UPDATE Cevaplar SET Net = Net + 1, Dogru = 0, Cevaplar = CASE WHEN DersID > 15 THEN 'X' ELSE "
         u"Cevaplar END",
         false},
        {"a student's rows written anew as they were", nullptr,
         u"INSERT INTO Cevaplar SELECT * FROM Cevaplar WHERE OgrenciID = (SELECT MIN(OgrenciID) FROM "
         u"Ogrenciler); DELETE FROM Cevaplar WHERE rowid IN (SELECT MIN(rowid) FROM Cevaplar GROUP BY "
         u"OgrenciID, DersID HAVING COUNT(*) > 1)",
         false},
        // Making an exam active creates the tables it lacks: an empty one is no change.
        {"an empty table made", u"DROP TABLE LYSSabitPuan",
         u"CREATE TABLE LYSSabitPuan (TcKimlikNo TEXT(11), ogrenciID INTEGER, Puan1 TEXT(10), Puan2 "
         u"TEXT(10), "
         u"Puan3 TEXT(10), Puan4 TEXT(10), Puan5 TEXT(10), Puan6 TEXT(10))",
         false},
    };
    for (const auto &d : degisiklikler) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_s) && db->exec(u"DELETE FROM Puanlar"_s)
                    && db->exec(u"DELETE FROM Ogrenciler"_s) && db->exec(u"DELETE FROM CevaplarAU"_s)
                    && db->exec(u"DELETE FROM GenelDegerler WHERE AlanID IN (17, 18)"_s));
        if (d.once) {
            ASSERT_TRUE(db->exec(QString::fromUtf16(d.once)));
        }
        const qint64 ali = ikiOgrenciPuanla({{1, 10.0}, {2, 5.0}, {301, 4.0}});
        ASSERT_EQ(SonucDurumu::SonuclarGuncel(*db), true);

        for (const QString &sql : QString::fromUtf16(d.sql).split(u"; "_s))
            ASSERT_TRUE(db->exec(sql)) << db->lastError().toStdString();
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), !d.eskir);
        EXPECT_EQ(SonucDurumu::Guncel(*db, ali), !d.eskir);
        const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(*db);
        ASSERT_TRUE(durum);
        EXPECT_EQ(durum->eskimis, d.eskir);
        EXPECT_FALSE(durum->kayitsiz);
        EXPECT_EQ(durum->puanlanmis, !d.eskir);

        // One complete run makes them current again.
        sonuclariKaydet(*db);
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
    }
}

// Only what a run reads makes its results old: a row it passes by, or a value it reads as another
// (an empty weight and one of 0), is no change, while the same kind of edit on what it reads is.
// A second row of a student's subject, which the run neither reads nor fills, keeps nobody from
// being current.
TEST_F(SonucDurumuTest, OnlyWhatARunReadsMakesTheResultsOld)
{
    ASSERT_TRUE(Schema::createExamActivationTables(*db));
    const QString sabitPuanDosyasi = path(u"YGS_puan.ini"_s);
    const struct
    {
        const char *ne;
        const char16_t *once; // the exam before the run, when anything more
        const char16_t *sql;
        bool eskir;
        bool sabitPuanlar = false; // the program's fixed YGS scores file is there
    } durumlar[] = {
        // The weights window writes every empty cell of its grid as 0.
        {"empty weights written as 0", nullptr,
         u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) SELECT T.PuanTipID, D.DersID, 0.0 FROM "
         u"PuanTipler "
         u"AS T, Dersler AS D WHERE D.UstDersID IS NULL AND NOT EXISTS (SELECT 1 FROM Katsayilar AS K WHERE "
         u"K.PuanTipID = T.PuanTipID AND K.DersID = D.DersID)",
         false},
        {"a weight set to 0", nullptr, u"UPDATE Katsayilar SET Deger = 0 WHERE PuanTipID = 1 AND DersID = 2",
         true},
        {"a weight's earlier row, which the later one overrides", nullptr,
         u"UPDATE Katsayilar SET Deger = 7 WHERE KatsayiID = (SELECT MIN(KatsayiID) FROM Katsayilar)", false},
        {"a weight's row that stands", nullptr,
         u"UPDATE Katsayilar SET Deger = 7 WHERE KatsayiID = (SELECT MAX(KatsayiID) FROM Katsayilar WHERE "
         u"PuanTipID = 1 AND DersID = 1)",
         true},
        {"a weight of a sub-subject", nullptr,
         u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (1, 201, 4)", false},
        {"a key row of a booklet beyond the count", nullptr,
         u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (301001, 3, 1, 1, 'A')",
         false},
        {"a key row of a booklet within the count", nullptr,
         u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (201001, 2, 1, 1, 'A')",
         true},
        {"a key answer past the question count", nullptr,
         u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (101041, 1, 1, 41, 'A')",
         false},
        {"a key answer at the last question", nullptr,
         u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (101040, 1, 1, 40, 'A')",
         true},
        {"an answer row of a student not in the exam", nullptr,
         u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) VALUES (999999, 1, 'AB', 1)", false},
        {"a second row of a student's subject", nullptr,
         u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) SELECT MIN(OgrenciID), 1, 'DD', 1 "
         u"FROM "
         u"Ogrenciler",
         false},
        {"a fixed YGS net while the link takes the linked exams",
         u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (17, '2')",
         u"INSERT INTO GenelDegerler (AlanID, AlanDeger) VALUES (2001, '30')", false},
        {"a fixed YGS net while the link takes fixed nets",
         u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (17, '1')",
         u"INSERT INTO GenelDegerler (AlanID, AlanDeger) VALUES (2001, '30')", true},
        {"the linked exams while the link takes fixed nets",
         u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (17, '1')",
         u"INSERT INTO GenelDegerler (AlanID, AlanDeger) VALUES (2005, '3')", false},
        {"a fixed YGS score while the fixed scores file is absent", nullptr,
         u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1) VALUES (1, '300')", false},
        {"a fixed YGS score while the fixed scores file is there", nullptr,
         u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1) VALUES (1, '300')", true, true},
        {"a mean of a sub-subject", nullptr,
         u"UPDATE Dersler SET DersAOrt = 3, DersSSap = 1 WHERE DersID = 201", false},
        {"a second mean of a subject without one", nullptr,
         u"UPDATE Dersler SET DersAOrt2 = 3 WHERE DersID = 1", false},
        {"a second mean of a subject with one", nullptr, u"UPDATE Dersler SET DersAOrt2 = 3 WHERE DersID = 5",
         true},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        QFile::remove(sabitPuanDosyasi);
        if (d.sabitPuanlar) {
            QFile f(sabitPuanDosyasi);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("300\r\n");
        }
        for (const char16_t *sql :
             {u"DELETE FROM Cevaplar", u"DELETE FROM Puanlar", u"DELETE FROM Ogrenciler",
              u"DELETE FROM LYSSabitPuan", u"DELETE FROM Sorular", u"DELETE FROM Katsayilar",
              u"DELETE FROM GenelDegerler WHERE AlanID IN (17, 18, 2001, 2002, 2003, 2004, 2005)",
              u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (2, '2')",
              u"UPDATE Dersler SET DersAOrt = 10, DersSSap = 5, DersAOrt2 = 0, DersSSap2 = 0",
              u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (101001, 1, 1, 1, 'A'), "
              u"(101002, 1, 1, 2, 'B')",
              u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (1, 1, 5), (1, 1, 10), (1, 2, 20)"})
            ASSERT_TRUE(db->exec(QString::fromUtf16(sql))) << db->lastError().toStdString();
        if (d.once) {
            ASSERT_TRUE(db->exec(QString::fromUtf16(d.once)));
        }
        const qint64 ali = ikiOgrenciPuanla({{1, 10.0}, {2, 5.0}});
        ASSERT_EQ(SonucDurumu::SonuclarGuncel(*db), true);

        ASSERT_TRUE(db->exec(QString::fromUtf16(d.sql))) << db->lastError().toStdString();
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), !d.eskir);
        EXPECT_EQ(SonucDurumu::Guncel(*db, ali), !d.eskir);
        EXPECT_EQ(guncelOlmayanlar(),
                  (d.eskir ? QStringList{u"1 Ali 10A"_s, u"2 Can 10A"_s} : QStringList()));
    }
    QFile::remove(sabitPuanDosyasi);
}

// The digest of an exam is kept per file: a file put in the exam's place, even a copy of equal
// size, time and header, is read as it is by every new connection.
TEST_F(SonucDurumuTest, AFilePutInTheExamsPlaceIsReadAsItIs)
{
    QString yol;
    const qint64 ali = aliPuanlanipKapandi(yol);

    // A copy taken now, whose answers change afterwards, and the exam, where a field no run reads
    // changes as often: both commit once more, so their headers stay alike.
    const QString kopya = yol + u".kopya"_s;
    ASSERT_TRUE(QFile::copy(yol, kopya));
    auto yaz = [](const QString &dosya, const QString &sql) {
        Db d;
        ASSERT_TRUE(d.open(dosya, Db::OpenMode::ReadWrite));
        ASSERT_TRUE(d.exec(sql)) << d.lastError().toStdString();
    };
    yaz(kopya, u"UPDATE Cevaplar SET Cevaplar = 'ABD'"_s);
    yaz(yol, u"UPDATE Ogrenciler SET CepTelefon = '05321234567'"_s);
    auto baslik = [](const QString &dosya) {
        QFile f(dosya);
        return f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
    };
    ASSERT_EQ(baslik(kopya), baslik(yol));
    ASSERT_EQ(QFileInfo(kopya).size(), QFileInfo(yol).size());
    const QDateTime zaman = QFileInfo(yol).lastModified();
    {
        QFile k(kopya);
        ASSERT_TRUE(k.open(QIODevice::ReadWrite));
        ASSERT_TRUE(k.setFileTime(zaman, QFileDevice::FileModificationTime));
    }
    {
        Db d;
        ASSERT_TRUE(d.open(yol, Db::OpenMode::ReadOnly));
        ASSERT_EQ(SonucDurumu::SonuclarGuncel(d), true);
    }

    ASSERT_TRUE(QFile::remove(yol));
    ASSERT_TRUE(QFile::rename(kopya, yol));
    Db d;
    ASSERT_TRUE(d.open(yol, Db::OpenMode::ReadOnly));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(d), false);
    EXPECT_EQ(SonucDurumu::Guncel(d, ali), false);
}

// The digest of what a run reads, read from a file whose pages are damaged, fails with SQLite's own
// finding, so the statement that asked for it names the file damaged, as any other statement on it.
TEST_F(SonucDurumuTest, TheDigestOfAFileItCannotReadFailsWithSQLitesOwnCause)
{
    QString yol;
    const qint64 ali = aliPuanlanipKapandi(yol);
    sayfalariBoz(yol, {u"Ogrenciler"_s, u"Cevaplar"_s});
    Db d;
    ASSERT_TRUE(d.open(yol, Db::OpenMode::ReadOnly));
    EXPECT_FALSE(SonucDurumu::GirdiOzeti(d));
    EXPECT_EQ(DbFailure::cause(d.lastErrorCode()), DbFailure::Cause::Damaged) << d.lastError().toStdString();
    EXPECT_FALSE(SonucDurumu::Guncel(d, ali));
    EXPECT_EQ(DbFailure::cause(d.lastErrorCode()), DbFailure::Cause::Damaged) << d.lastError().toStdString();
}

// Results without a record of what their run read (an exam scored by an earlier version, or one
// that still carries the old mark) read old, and the box says why; one run's record makes them
// current.
TEST_F(SonucDurumuTest, ResultsWithoutARecordOfWhatTheirRunReadAreOld)
{
    const qint64 ali = ogrenci(1, u"Ali"_s);
    cevap(ali, 1, 10.0);
    puan(ali, 1, 300);
    ASSERT_TRUE(db->exec(u"DELETE FROM GenelDegerler WHERE AlanID BETWEEN 3000 AND 3199"_s));
    std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*db);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->eskimis);
    EXPECT_TRUE(d->kayitsiz);
    EXPECT_FALSE(d->puanlanmis);
    EXPECT_TRUE(SonucDurumu::EskimisMesaji(*d).contains(u"önceki bir sürümle hesaplandığı için"_s));
    EXPECT_EQ(SonucDurumu::Guncel(*db, ali), false);

    sonuclariKaydet(*db);
    EXPECT_EQ(SonucDurumu::Guncel(*db, ali), true);

    // The mark earlier versions left stays until a run stores what it read.
    ASSERT_TRUE(db->exec(u"INSERT INTO GenelDegerler (AlanID, AlanDeger) VALUES (?, '-1')"_s,
                         {SonucDurumu::kEskiSonucAyari}));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), false);
    sonuclariKaydet(*db);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
}

// The state is read quickly from what it took before, yet sees every write: another
// connection's commit, its own uncommitted writes inside a transaction, and what a rolled-back
// savepoint or transaction took back.
TEST_F(SonucDurumuTest, TheStateSeesEveryConnectionsWritesAndForgetsRolledBackOnes)
{
    const qint64 ali = ogrenci(1, u"Ali"_s);
    cevap(ali, 1, 10.0);
    puan(ali, 1, 300);
    sonuclariKaydet(*db);
    ASSERT_EQ(SonucDurumu::SonuclarGuncel(*db), true);

    const std::unique_ptr<Db> baska = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(baska);
    ASSERT_EQ(SonucDurumu::SonuclarGuncel(*baska), true);
    ASSERT_TRUE(baska->exec(u"UPDATE Cevaplar SET Cevaplar = 'CCC'"_s));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), false);
    ASSERT_TRUE(baska->exec(u"UPDATE Cevaplar SET Cevaplar = 'ABC'"_s));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);

    {
        Transaction dis(*db);
        ASSERT_TRUE(dis.isActive());
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
        ASSERT_TRUE(db->exec(u"UPDATE Ogrenciler SET Sinif = '12'"_s));
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), false);
        {
            Transaction ic(*db);
            ASSERT_TRUE(ic.isActive());
            ASSERT_TRUE(db->exec(u"UPDATE Ogrenciler SET Sinif = '10'"_s));
            EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
        } // rolled back: the class is 12 again
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), false);
        // The other connection sees nothing of it.
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*baska), true);
    } // rolled back
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
    {
        Transaction dis(*db);
        ASSERT_TRUE(dis.isActive());
        {
            Transaction ic(*db);
            ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Kitapcik = 2"_s));
            EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), false);
        }
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
        ASSERT_TRUE(dis.commit());
    }
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), true);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*baska), true);
}

// A save of what a scoring run reads makes a scored exam's results old: no student is current
// and the windows say so, until a complete run. A save that leaves all of it as it was (a topic,
// a setting the run does not read, the same values), a save on an exam without score rows and a
// failed save make nothing old.
TEST_F(SonucDurumuTest, ASaveOfWhatScoringReadsMakesTheResultsOld)
{
    ASSERT_TRUE(Schema::createExamActivationTables(*db));
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s)
                && db->exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {SonucDurumu::kEskiSonucAyari}));
    ASSERT_TRUE(db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) VALUES "
                         u"(101001, 1, 1, 1, 'A', 0), (101002, 1, 1, 2, 'B', 0)"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                         u"VALUES (1, 1, 101001, 1, 1, '12')"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1) VALUES (1, '300')"_s));
    // The fixed YGS scores count while the program's fixed scores file is there.
    {
        QFile ini(path(u"YGS_puan.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(db->exec(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (1, 1, 10)"_s));
    ASSERT_TRUE(
        db->exec(u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (5, '4'), (6, 'C:/a')"_s));
    const struct
    {
        const char *ne;
        const char16_t *sql;
        bool eskir;
    } kayitlar[] = {
        {"an answer of the key", u"UPDATE Sorular SET Cevap = 'C' WHERE SoruID = 101001", true},
        {"a cancelled question", u"UPDATE Sorular SET Cevap = 'İ' WHERE SoruID = 101002", true},
        {"a question count", u"UPDATE Dersler SET SoruSayisi = SoruSayisi + 1 WHERE DersID = 1", true},
        {"a mean of a subject", u"UPDATE Dersler SET DersAOrt = 12.5 WHERE DersID = 2", true},
        {"a weight",
         u"UPDATE Katsayilar SET Deger = Deger + 1 WHERE KatsayiID = (SELECT MAX(KatsayiID) FROM "
         u"Katsayilar)",
         true},
        {"a score type's bound", u"UPDATE PuanTipler SET EnBuyukPuan = 499 WHERE PuanTipID = 1", true},
        {"an open-ended key", u"UPDATE AcikUcluCevaplar SET Cevap = '13'", true},
        {"a fixed YGS score", u"UPDATE LYSSabitPuan SET Puan1 = '310'", true},
        {"the wrong-to-right ratio", u"UPDATE GenelDegerler SET AlanDeger = '3' WHERE AlanID = 5", true},
        {"the YGS link", u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (17, '9')", true},
        {"a topic of a question", u"UPDATE Sorular SET KonuID = 7", false},
        {"the course program's folder", u"UPDATE GenelDegerler SET AlanDeger = 'D:/b' WHERE AlanID = 6",
         false},
        {"the same answer again", u"UPDATE Sorular SET Cevap = Cevap", false},
        // The question of a key row counts only where an open-ended key row takes its place.
        {"the question of a key row no open-ended key takes the place of",
         u"UPDATE Sorular SET SoruID = 101003 WHERE SoruID = 101002", false},
        {"an open-ended key for a question with a key",
         u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) "
         u"VALUES (2, 1, 101003, 1, 2, '7')",
         true},
        {"the question of a key row an open-ended key took the place of",
         u"UPDATE Sorular SET SoruID = 101009 WHERE SoruID = 101001", true},
    };
    const qint64 ali = ogrenci(1, u"Ali"_s);
    cevap(ali, 1, 10.0);
    puan(ali, 1, 300);
    for (const auto &k : kayitlar) {
        SCOPED_TRACE(k.ne);
        sonuclariKaydet(*db);
        ASSERT_TRUE(puanlanmis());
        bool eskidi = !k.eskir;
        ASSERT_TRUE(SonucDurumu::Kaydet(
            *db, [&] { return db->exec(QString::fromUtf16(k.sql)); }, &eskidi));
        EXPECT_EQ(eskidi, k.eskir);
        const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*db);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->eskimis, k.eskir);
        EXPECT_EQ(d->puanlanmis, !k.eskir);
        EXPECT_EQ(guncelOlmayanlar(), k.eskir ? QStringList{u"1 Ali 10A"_s} : QStringList());
        EXPECT_EQ(SonucDurumu::Guncel(*db, ali), !k.eskir);
    }

    // A complete run's record brings the results back.
    sonuclariKaydet(*db);
    EXPECT_TRUE(puanlanmis());

    // A save that fails writes neither itself nor the mark.
    bool eskidi = true;
    EXPECT_FALSE(SonucDurumu::Kaydet(
        *db,
        [&] {
            EXPECT_TRUE(db->exec(u"UPDATE Sorular SET Cevap = 'E'"_s));
            return false;
        },
        &eskidi));
    EXPECT_FALSE(eskidi);
    EXPECT_TRUE(puanlanmis());
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Sorular WHERE Cevap = 'E'"_s).toInt(), 0);

    // An exam without score rows has no results to make old.
    ASSERT_TRUE(db->exec(u"DELETE FROM Puanlar"_s));
    ASSERT_TRUE(SonucDurumu::Kaydet(
        *db, [&] { return db->exec(u"UPDATE Sorular SET Cevap = 'D'"_s); }, &eskidi));
    EXPECT_FALSE(eskidi);
    EXPECT_EQ(
        db->scalar(u"SELECT COUNT(*) FROM GenelDegerler WHERE AlanID = ?"_s, {SonucDurumu::kEskiSonucAyari})
            .toInt(),
        0);
    const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*db);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->eskimis);
}

// What the state reads is stamped so that a state, or a digest of the stored results, kept under
// the stamp never stands for a change: whatever the state reads, in the exam or outside it,
// written by this connection or another, moves the stamp, and the state read after it (through
// the same connection or a new one, as a window opens at each press) says old at once, though
// "current" was read and kept just before. The same holds for the results themselves: a rescoring
// another connection writes keeps the exam current but changes what its results are. With nothing
// written the stamp stays, and so do the state and digest kept under it.
TEST_F(SonucDurumuTest, WhatTheStateKeepsUnderItsStampNeverStandsForAChange)
{
    ASSERT_TRUE(Schema::createExamActivationTables(*db));
    const QString ini = path(u"YGS_puan.ini"_s);
    // A linked YGS exam of the year with a current net for the exam's student 1.
    const int bagli = addExam(2011, 2);
    std::unique_ptr<Db> bagliDb = KorvenModule::OpenSinavMDB(bagli, 2011);
    ASSERT_TRUE(bagliDb);
    const std::unique_ptr<Db> baska = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(baska);
    const auto yaz = [](Db &hedef, const QString &sql) {
        ASSERT_TRUE(hedef.exec(sql)) << hedef.lastError().toStdString();
    };
    const struct
    {
        const char *ne;
        std::function<void()> degistir;
        bool eskir;
    } degisiklikler[] = {
        {"nothing", [] {}, false},
        {"a key row", [&] { yaz(*db, u"UPDATE Sorular SET Cevap = 'B' WHERE SoruID = 101001"_s); }, true},
        {"a setting", [&] { yaz(*db, u"UPDATE GenelDegerler SET AlanDeger = '3' WHERE AlanID = 5"_s); },
         true},
        {"a student's answer",
         [&] { yaz(*db, u"UPDATE Cevaplar SET Cevaplar = 'ABD' WHERE DersID = 1 AND Kitapcik = 1"_s); },
         true},
        {"the fixed YGS scores file",
         [&] {
             QFile f(ini);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         true},
        {"the exam's type in the catalog",
         [&] {
             yaz(*gAnaVeritabani, u"UPDATE Sinavlar SET SinavTuru = 2 WHERE SinavID = %1"_s.arg(gSinavID));
         },
         true},
        {"a linked exam's net", [&] { yaz(*bagliDb, u"UPDATE Cevaplar SET Net = 31.75"_s); }, true},
        {"a student's answer by another connection",
         [&] { yaz(*baska, u"UPDATE Cevaplar SET Kitapcik = 2 WHERE DersID = 2"_s); }, true},
        {"a score rewritten by another connection",
         [&] { yaz(*baska, u"UPDATE Puanlar SET Puan = 301, SiraKurum = 2"_s); }, false},
    };
    for (const auto &d : degisiklikler) {
        SCOPED_TRACE(d.ne);
        QFile::remove(ini);
        yaz(*gAnaVeritabani, u"UPDATE Sinavlar SET SinavTuru = 1 WHERE SinavID = %1"_s.arg(gSinavID));
        for (const char16_t *sql :
             {u"DELETE FROM Cevaplar", u"DELETE FROM Puanlar", u"DELETE FROM Ogrenciler",
              u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (1, '11111111111')",
              u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (1, 1, 30.5)"})
            yaz(*bagliDb, QString::fromUtf16(sql));
        puanlanmisIsaretle(*bagliDb);
        for (const char16_t *sql :
             {u"DELETE FROM Cevaplar", u"DELETE FROM Puanlar", u"DELETE FROM Ogrenciler",
              u"DELETE FROM Sorular",
              u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (101001, 1, 1, 1, 'A')",
              u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) VALUES (5, '4')"})
            yaz(*db, QString::fromUtf16(sql));
        ikiOgrenciPuanla({{1, 10.0}, {2, 5.0}});
        SonucDurumu::Kaynaklar kaynaklar;
        kaynaklar.sinavlar = {bagli};
        kaynaklar.sinavId = gSinavID;
        kaynaklar.sinavTuru = 1;
        const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(*db);
        ASSERT_TRUE(girdi);
        ASSERT_TRUE(db->write([&] {
            return SonucDurumu::SonuclariKaydet(*db, *girdi, SonucDurumu::KaynaklariOzetle(*db, kaynaklar));
        }));

        // Read current and kept: read again, nothing moved.
        const std::optional<SonucDurumu::Durum> once = SonucDurumu::Oku(*db);
        ASSERT_TRUE(once);
        ASSERT_TRUE(once->puanlanmis && !once->eskimis);
        const QByteArray damga = SonucDurumu::Damga(*db);
        const QByteArray sonuclar = DigerSinavlar::Damga(*db);
        ASSERT_FALSE(damga.isEmpty());
        ASSERT_FALSE(sonuclar.isEmpty());
        ASSERT_EQ(SonucDurumu::Damga(*db), damga);
        ASSERT_EQ(SonucDurumu::Damga(*baska), damga);
        ASSERT_EQ(DigerSinavlar::Damga(*db), sonuclar);

        d.degistir();
        const bool yazildi = QByteArrayView(d.ne) != "nothing";
        EXPECT_EQ(SonucDurumu::Damga(*db) != damga, yazildi);
        EXPECT_EQ(DigerSinavlar::Damga(*db) != sonuclar, yazildi);
        const std::unique_ptr<Db> yeni = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(yeni);
        for (Db *okuyan : {db.get(), yeni.get()}) {
            const std::optional<SonucDurumu::Durum> sonra = SonucDurumu::Oku(*okuyan);
            ASSERT_TRUE(sonra);
            EXPECT_EQ(sonra->eskimis, d.eskir);
            EXPECT_EQ(sonra->puanlanmis, !d.eskir);
            EXPECT_EQ(sonra->guncelOlmayanlar.size(), d.eskir ? 2 : 0);
            EXPECT_EQ(SonucDurumu::SonuclarGuncel(*okuyan), !d.eskir);
        }
        EXPECT_EQ(SonucDurumu::Damga(*yeni), SonucDurumu::Damga(*db));
    }
    QFile::remove(ini);
}

// The check read as a step of a run asks the run's stop from its loops, whichever it is in (the
// exam's digest, a linked exam's, the students, the stored results' stamp): a stop ends the reading
// there with nothing answered and nothing kept, so the next reading, with no run about it, reads
// the exam as it is. Without a stop the step changes nothing of what is read.
TEST_F(SonucDurumuTest, AStopAskedWithinTheCheckEndsItWhereverItIsAndLeavesNothingBehind)
{
    ASSERT_TRUE(Schema::createExamActivationTables(*db));
    const int bagli = addExam(2011, 2);
    const std::unique_ptr<Db> bagliDb = KorvenModule::OpenSinavMDB(bagli, 2011);
    ASSERT_TRUE(bagliDb);
    ASSERT_TRUE(bagliDb->exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
                              u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) SELECT i, i FROM n"_s));
    ASSERT_TRUE(bagliDb->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) SELECT OgrenciID, 1, 30 FROM "
                              u"Ogrenciler"_s));
    puanlanmisIsaretle(*bagliDb);
    for (int n = 1; n <= 80; ++n) {
        const qint64 id = ogrenci(n, u"Öğrenci"_s);
        cevap(id, 1, 10.0);
        puan(id, 1, 300);
    }
    SonucDurumu::Kaynaklar kaynaklar;
    kaynaklar.sinavlar = {bagli};
    const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(*db);
    ASSERT_TRUE(girdi);
    ASSERT_TRUE(db->write([&] {
        return SonucDurumu::SonuclariKaydet(*db, *girdi, SonucDurumu::KaynaklariOzetle(*db, kaynaklar));
    }));
    // A phone number of each exam written: both are read again, and nothing read changes.
    int yazim = 0;
    const auto dokun = [&] {
        ++yazim;
        for (Db *d : {db.get(), bagliDb.get()})
            ASSERT_TRUE(d->exec(u"UPDATE Ogrenciler SET CepTelefon = ?"_s, {yazim}));
    };
    const auto okunan = [&](Db &d) {
        const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(d);
        EXPECT_TRUE(durum) << d.lastError().toStdString();
        return durum ? QString(u"%1 %2 %3 %4"_s)
                           .arg(durum->puanlanmis)
                           .arg(durum->eskimis)
                           .arg(durum->degisenKaynaklar.join(u';'))
                           .arg(durum->guncelOlmayanlar.size())
                     : QString();
    };

    // The whole check under a step that never stops: as read without one; its asks counted.
    dokun();
    int soru = 0;
    QString beklenen;
    QByteArray sonuclar;
    {
        const SonucDurumu::DenetimAdimi adim([&] {
            ++soru;
            return false;
        });
        beklenen = okunan(*db);
        sonuclar = DigerSinavlar::Damga(*db);
        EXPECT_FALSE(adim.durduruldu());
    }
    EXPECT_EQ(beklenen, u"1 0  0"_s);
    EXPECT_FALSE(sonuclar.isEmpty());
    ASSERT_GE(soru, 4) << "the check's loops ask the step";
    dokun();
    EXPECT_EQ(okunan(*db), beklenen);
    EXPECT_EQ(DigerSinavlar::Damga(*db), sonuclar);

    for (int durulan = 1; durulan <= soru; ++durulan) {
        SCOPED_TRACE(durulan);
        dokun();
        int sorulan = 0;
        {
            const SonucDurumu::DenetimAdimi adim([&] { return ++sorulan >= durulan; });
            const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(*db);
            const QByteArray damga = durum ? DigerSinavlar::Damga(*db) : QByteArray();
            DigerSinavlar::Okuma okuma;
            const DigerSinavlar::Durum sinav = okuma.Oku(*db, gYil, gSinavID, u"Sınav"_s);
            EXPECT_TRUE(adim.durduruldu());
            EXPECT_FALSE(durum && !damga.isEmpty());
            EXPECT_EQ(sinav, DigerSinavlar::Durum::Okunamadi);
            EXPECT_TRUE(okuma.okunamayanlar().isEmpty()) << "a stopped reading names no exam";
            // Asked no more once it stopped.
            EXPECT_EQ(sorulan, durulan);
        }
        EXPECT_EQ(okunan(*db), beklenen);
        EXPECT_EQ(DigerSinavlar::Damga(*db), sonuclar);
    }
}

// The question after an import or a save asks for scores "again" only on an exam scored before;
// the names of students whose results are not current claim no change they may not have had.
TEST(SonucDurumu, TheQuestionsSayWhatIsTrue)
{
    EXPECT_EQ(SonucDurumu::HesaplamaSorusu(false), u"Puanların hesaplanmasını istiyor musunuz?"_s);
    EXPECT_EQ(SonucDurumu::HesaplamaSorusu(true), u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s);
    const QString soru = SonucDurumu::GuncelOlmayanlarSorusu({{1, u"1"_s, u"Ali"_s, u"Er"_s, u"10A"_s}});
    EXPECT_TRUE(soru.contains(u"henüz hesaplanmadı ya da cevapları son puan hesaplamasından sonra değişti"_s))
        << soru.toStdString();
    EXPECT_NE(SonucDurumu::EskimisMesaji(), SonucDurumu::PuanlanmamisMesaji());
}

TEST(SonucDurumu, TheQuestionNamesTheStudentsUpToALimit)
{
    QList<SonucDurumu::Ogrenci> l;
    for (int i = 1; i <= 22; ++i)
        l.append({i, QString::number(i), u"Ad"_s, u"Soyad"_s, i == 1 ? QString() : u"10A"_s});
    const QString soru = SonucDurumu::GuncelOlmayanlarSorusu(l);
    EXPECT_TRUE(soru.contains(u":\r\n1 Ad Soyad\r\n2 Ad Soyad (10A)\r\n"_s)) << soru.toStdString();
    EXPECT_TRUE(soru.contains(u"20 Ad Soyad (10A)\r\nve 2 öğrenci daha\r\n"_s)) << soru.toStdString();
    EXPECT_FALSE(soru.contains(u"21 Ad"_s));
    EXPECT_TRUE(soru.contains(u"devam etmek istiyor musunuz?"_s));
    EXPECT_FALSE(SonucDurumu::GuncelOlmayanlarSorusu(l.mid(0, 2)).contains(u"daha"_s));
}
