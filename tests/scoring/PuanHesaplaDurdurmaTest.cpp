// A scoring run stopped in its scoring or its ranking, and what it leaves current; the settings,
// type and sources a run scores by, as the results' state holds them.

#include "scoring/PuanHesabiModule.h"
#include "core/SonucDurumu.h"
#include "core/RunProgress.h"
#include "scoring/clsHesap.h"

#include "PuanlanmisSinav.h"
#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "PuanHesaplaFixture.h"
#include "SinavFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "definition/SinavAyarlari.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

TEST_F(PuanHesaplaTest, StopAfterAStudentStillRanksWhatWasScored)
{
    elleHesaplananSinav();
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCD"_s);
    cevap(b, 1, u"ABCD"_s);
    TestProgress progress;
    progress.stopAfter = 1;
    EXPECT_EQ(PuanHesapla(&progress), RunStatus::Stopped);
    EXPECT_EQ(progress.titles,
              (QStringList{u"Öğrenci Puanlarının Hesaplanması"_s, u"Öğrenci Sınıf Sıralaması"_s,
                           u"Öğrenci Kurum Sıralaması"_s, u"Puanların Kaydedilmesi"_s}));
    EXPECT_EQ(progress.totals.first(), 2);
    EXPECT_EQ(progress.ends, 4);
    EXPECT_EQ(cevapSatiri(a, 1)[u"Dogru"].toInt(), 4);
    EXPECT_TRUE(cevapSatiri(b, 1)[u"Dogru"].isNull());
    EXPECT_EQ(puanSatiri(a, 1)[u"SiraSinif"].toInt(), 1);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE OgrenciID = 2"_s), 0);
}

// A key changed after scoring made the results old: a stopped run leaves them old (the students
// it did not reach hold results of the old key), a complete run makes every result current.
TEST_F(PuanHesaplaTest, OnlyACompleteRunMakesOldResultsCurrent)
{
    elleHesaplananSinav();
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCD"_s);
    cevap(b, 1, u"ABCD"_s);
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    bool eskidi = false;
    ASSERT_TRUE(SonucDurumu::Kaydet(
        *m_db, [&] { return m_db->exec(u"UPDATE Sorular SET Cevap = 'E' WHERE SiraNo = 1"_s); }, &eskidi));
    ASSERT_TRUE(eskidi);
    const auto guncel = [&] {
        return sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu());
    };
    EXPECT_EQ(guncel(), 0);

    TestProgress progress;
    progress.stopAfter = 1;
    EXPECT_EQ(PuanHesapla(&progress), RunStatus::Stopped);
    EXPECT_EQ(guncel(), 0);
    EXPECT_TRUE(SonucDurumu::Oku(*m_db)->eskimis);

    EXPECT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_EQ(guncel(), 2);
    EXPECT_FALSE(SonucDurumu::Oku(*m_db)->eskimis);
    EXPECT_EQ(cevapSatiri(a, 1)[u"Dogru"].toInt(), 3);
}

// An older file can hold two main rows of a student's subject (and of a sub-subject); the run
// scores the first and leaves the others without nets. A complete run makes him current all the
// same, and the second row's answers make nothing old.
TEST_F(PuanHesaplaTest, AStudentWithASecondRowOfASubjectIsCurrentAfterACompleteRun)
{
    elleHesaplananSinav();
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCD"_s);
    cevap(a, 2, u"ABC"_s);
    cevap(a, 2, u"CCC"_s);
    cevap(b, 2, u"ABC"_s);
    ASSERT_TRUE(m_db->exec(
        u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) VALUES (?, 201, 'A'), (?, 201, 'B')"_s, {b, b}));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    ASSERT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE Net IS NULL"_s), 2)
        << "the second rows are not scored";
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, a), true);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, b), true);
    EXPECT_TRUE(SonucDurumu::Oku(*m_db)->guncelOlmayanlar.isEmpty());

    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Cevaplar = 'AAA' WHERE Net IS NULL AND DersID = 2"_s));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
}

TEST_F(PuanHesaplaTest, StopDuringRankingAnswersStopped)
{
    // 15 students with 18 score types: more rows than one report of progress covers.
    elleHesaplananSinav();
    QList<int> ogrenciler;
    for (int i = 0; i < 15; ++i) {
        ogrenciler.append(ogrenci());
        cevap(ogrenciler.last(), 1, QString(i % 4 + 1, u'A'));
    }
    for (const QString &adim : {u"Öğrenci Sınıf Sıralaması"_s, u"Öğrenci Kurum Sıralaması"_s}) {
        SCOPED_TRACE(adim.toStdString());
        ASSERT_TRUE(m_db->exec(u"UPDATE Puanlar SET SiraSinif = NULL, SiraKurum = NULL"_s));
        TestProgress progress;
        progress.stopIn = adim;
        EXPECT_EQ(PuanHesapla(&progress), RunStatus::Stopped);
        EXPECT_EQ(progress.titles.size(), 4); // the other pass and the writing still run
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 15 * 18);
        const QString sutun = adim.contains(u"Sınıf") ? u"SiraSinif"_s : u"SiraKurum"_s;
        EXPECT_GT(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE "_s + sutun + u" IS NULL"_s), 0);
    }
}

// A first run stopped in a ranking pass has scored everyone but left rows without a rank, and
// there are no earlier ranks for them to keep: its results are not current until a complete run,
// and the box says so. Once a complete run has ranked everyone, a run stopped in the ranking
// leaves the rows it did not reach with the ranks that run gave from the same inputs.
TEST_F(PuanHesaplaTest, ARankingStoppedOnAFirstRunLeavesNoCurrentResults)
{
    elleHesaplananSinav();
    for (int i = 0; i < 15; ++i)
        cevap(ogrenci(), 1, QString(i % 4 + 1, u'A'));
    const auto guncel = [&] {
        return sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu());
    };
    const auto siralar = [&] {
        return satirlar(u"SELECT OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum "
                        "FROM Puanlar ORDER BY OgrenciID, PuanTipID"_s);
    };
    for (const QString &adim : {u"Öğrenci Sınıf Sıralaması"_s, u"Öğrenci Kurum Sıralaması"_s}) {
        SCOPED_TRACE(adim.toStdString());
        // Never scored: no score rows and no record of a run.
        ASSERT_TRUE(
            m_db->execScript(u"DELETE FROM Puanlar; DELETE FROM GenelDegerler WHERE AlanID >= 3000"_s));
        HesapRaporu rapor;
        TestProgress progress;
        progress.stopIn = adim;
        ASSERT_EQ(PuanHesapla(&progress, {}, &rapor), RunStatus::Stopped);
        EXPECT_GT(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE SiraSinif IS NULL OR SiraKurum IS NULL"_s), 0);
        EXPECT_EQ(guncel(), 0);
        EXPECT_TRUE(SonucDurumu::Oku(*m_db)->eskimis);
        const QString kutu = DurdurulduMesaji(rapor);
        EXPECT_FALSE(kutu.contains(u"önceki sıralarını korur"_s)) << kutu.toStdString();
        EXPECT_TRUE(kutu.contains(u"ilk kez"_s)) << kutu.toStdString();
    }

    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_EQ(guncel(), 15);
    const QList<QVariantList> tam = siralar();
    HesapRaporu rapor;
    TestProgress progress;
    progress.stopIn = u"Öğrenci Sınıf Sıralaması"_s;
    ASSERT_EQ(PuanHesapla(&progress, {}, &rapor), RunStatus::Stopped);
    EXPECT_EQ(guncel(), 15);
    EXPECT_EQ(siralar(), tam);
    EXPECT_TRUE(DurdurulduMesaji(rapor).contains(u"önceki sıralarını korur"_s));
}

// A first run stopped in the scoring ranked the students it reached among themselves, and the
// others have no scores at all: nothing of it is current until a complete run, nor after a rescore
// stopped again, and the stop's box says so. Once a complete run has scored everyone, a run stopped
// anywhere leaves every result current, as a complete run gives it.
TEST_F(PuanHesaplaTest, AFirstRunStoppedInTheScoringLeavesNoCurrentResultsUntilACompleteRun)
{
    elleHesaplananSinav();
    QList<int> ogrenciler;
    for (const QString &c : {u"A"_s, u"AB"_s, u"ABC"_s, u"ABCD"_s, u"ABCD"_s, u"ABCD"_s}) {
        ogrenciler.append(ogrenci());
        cevap(ogrenciler.last(), 1, c);
    }
    const auto guncel = [&] {
        return sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu());
    };
    const auto sonuclar = [&] {
        return satirlar(u"SELECT OgrenciID, DersID, Dogru, Yanlis, Bos, Net, NetYuzde FROM Cevaplar "
                        "ORDER BY OgrenciID, DersID"_s)
               + satirlar(u"SELECT OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum "
                          "FROM Puanlar ORDER BY OgrenciID, PuanTipID"_s);
    };
    const struct
    {
        const char *ad;
        int puanlanan;
        QString kutuda;
    } durmalar[] = {
        {"first run", 3, u"Sınavın puanları ilk kez hesaplandığı için"_s},
        {"rescored after it", 4, u"bu hesaplamadan önce de güncel değildi"_s},
    };
    for (const auto &d : durmalar) {
        SCOPED_TRACE(d.ad);
        HesapRaporu rapor;
        TestProgress progress;
        progress.stopAfter = d.puanlanan;
        ASSERT_EQ(PuanHesapla(&progress, {}, &rapor), RunStatus::Stopped);
        EXPECT_EQ(rapor.puanlanan, d.puanlanan);
        EXPECT_EQ(guncel(), 0);
        const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(*m_db);
        ASSERT_TRUE(durum);
        EXPECT_TRUE(durum->eskimis);
        EXPECT_EQ(durum->guncelOlmayanlar.size(), 6);
        // The lists' refusal names the stop as why, not a change of the key or an earlier version.
        EXPECT_TRUE(
            SonucDurumu::EskimisMesaji(*durum).startsWith(u"Son puan hesaplaması bütün öğrencilerin"_s))
            << SonucDurumu::EskimisMesaji(*durum).toStdString();
        EXPECT_TRUE(rapor.sonuclarEski);
        const QString kutu = DurdurulduMesaji(rapor);
        EXPECT_TRUE(kutu.contains(d.kutuda)) << kutu.toStdString();
        EXPECT_TRUE(kutu.contains(u"sonuçlar gösterilmeyecek, yazdırılmayacak ve gönderilmeyecek"_s))
            << kutu.toStdString();
        EXPECT_FALSE(kutu.contains(u"yalnızca bu öğrencileri içerir"_s)) << kutu.toStdString();
    }

    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_EQ(guncel(), 6);
    // The third student's class rank among all six, not among the three the first run reached.
    EXPECT_EQ(puanSatiri(ogrenciler[2], 1)[u"SiraSinif"].toInt(), 4);
    const QList<QVariantList> tam = sonuclar();
    for (const QString &adim : {QString(), u"Öğrenci Kurum Sıralaması"_s}) {
        SCOPED_TRACE(adim.isEmpty() ? "stopped in the scoring" : "stopped in the ranking");
        HesapRaporu rapor;
        TestProgress progress;
        progress.stopAfter = 2;
        progress.stopIn = adim;
        ASSERT_EQ(PuanHesapla(&progress, {}, &rapor), RunStatus::Stopped);
        EXPECT_FALSE(rapor.sonuclarEski);
        EXPECT_EQ(guncel(), 6);
        EXPECT_EQ(sonuclar(), tam);
    }
}

// Results that stand can still leave a student without results: an earlier version kept a first
// run stopped in the scoring as current (its students not reached have no nets and no scores). A
// run stopped on them ranked the students it reached without those: it leaves the results old,
// and a complete run makes every student current.
TEST_F(PuanHesaplaTest, ARunStoppedWhereNotEveryStudentsResultsStoodLeavesThemOld)
{
    elleHesaplananSinav();
    QList<int> ogrenciler;
    for (const QString &c : {u"A"_s, u"AB"_s, u"ABC"_s, u"ABCD"_s}) {
        ogrenciler.append(ogrenci());
        cevap(ogrenciler.last(), 1, c);
    }
    const auto guncel = [&] {
        return sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu());
    };
    const struct
    {
        const char *ad;
        QString sql; // what the earlier version left, binding the last student's OgrenciID
        int guncelOnce;
    } durumlar[] = {
        {"a student never scored",
         u"DELETE FROM Puanlar WHERE OgrenciID = ?1; UPDATE Cevaplar SET Dogru = NULL, Yanlis = NULL, "
         "Bos = NULL, Net = NULL, NetYuzde = NULL WHERE OgrenciID = ?1"_s,
         3},
        {"a score type missing", u"DELETE FROM Puanlar WHERE OgrenciID = ?1 AND PuanTipID = 1"_s, 4},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        for (const QString &sql : d.sql.split(u"; "_s))
            ASSERT_TRUE(m_db->exec(sql, {ogrenciler.last()})) << m_db->lastError().toStdString();
        ASSERT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(true));
        ASSERT_EQ(guncel(), d.guncelOnce);

        HesapRaporu rapor;
        TestProgress progress;
        progress.stopAfter = 1;
        ASSERT_EQ(PuanHesapla(&progress, {}, &rapor), RunStatus::Stopped);
        EXPECT_EQ(guncel(), 0);
        EXPECT_TRUE(rapor.sonuclarEski);
        EXPECT_TRUE(SonucDurumu::Oku(*m_db)->eskimis);

        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        EXPECT_EQ(guncel(), 4);
    }
}

// The run scores by the settings the exam's file holds, read in its own transaction, whatever
// memory holds (a save that failed, or another program's write, can leave the two apart): what it
// scores by is what its record says it read. Its results read current, and a run after memory is
// the file's again (a restart) changes nothing.
TEST_F(PuanHesaplaTest, TheRunScoresByTheSettingsTheExamHoldsNotByMemory)
{
    elleHesaplananSinav();
    anahtar(1, 2, u"DCBA"_s);
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCA"_s, 1); // 3 right, 1 wrong
    cevap(b, 1, u"DCBB"_s, 2); // booklet B, against its own key
    const auto sonuclar = [&] {
        return satirlar(u"SELECT OgrenciID, DersID, Dogru, Yanlis, Net FROM Cevaplar ORDER BY rowid"_s)
               + satirlar(u"SELECT OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum "
                          "FROM Puanlar ORDER BY OgrenciID, PuanTipID"_s);
    };
    struct Durum
    {
        const char *ad;
        std::function<void()> bellek; // memory apart from the file
    };
    const Durum durumlar[] = {
        {"wrong-to-right ratio", [] { gYanlisDogruOrani = 3; }},
        {"booklet count", [] { gKitapcikSayisi = 1; }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sinavAyari(GD_KITAPCIK_SAYISI, 2);
        sinavAyari(GD_KAC_YANLIS, 4);
        d.bellek();
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(true));
        EXPECT_DOUBLE_EQ(cevapSatiri(a, 1)[u"Net"].toDouble(), 2.75);
        EXPECT_EQ(cevapSatiri(b, 1)[u"Dogru"].toInt(), 3);
        const QList<QVariantList> once = sonuclar();

        sinavAyari(GD_KITAPCIK_SAYISI, 2);
        sinavAyari(GD_KAC_YANLIS, 4);
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        EXPECT_EQ(sonuclar(), once);
    }
}

// The exam's type is the catalog's: the run branches on the type it reads there, whatever memory
// holds, and records it; a change of it (through 'Sabit Bilgiler' or anything else) makes the
// results old, and a run by the new type makes them current again.
TEST_F(PuanHesaplaTest, TheRunTakesTheTypeFromTheCatalogAndAChangeOfItMakesResultsOld)
{
    lysSinavi();
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 1);
    ayar(2001, u"035.50"_s);
    Db katalog;
    ASSERT_TRUE(katalog.open(path(u"Sabit.mdb"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(katalog.execScript(u"CREATE TABLE Sinavlar (SinavID INTEGER, SinavTuru INTEGER);"
                                   "INSERT INTO Sinavlar VALUES (1, 2), (2, 1)"_s));
    const int o = ogrenci();
    gSinavTuru = SINAV_TURU_YGS; // memory apart from the catalog

    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    const double lys = beklenenPuan(7, 35.5, 0, 0, 0);
    EXPECT_DOUBLE_EQ(puanSatiri(o, 7)[u"Puan"].toDouble(), lys);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(true));

    // Another exam's type is not this one's.
    ASSERT_TRUE(katalog.exec(u"UPDATE Sinavlar SET SinavTuru = 2 WHERE SinavID = 2"_s));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(true));

    ASSERT_TRUE(katalog.exec(u"UPDATE Sinavlar SET SinavTuru = 1 WHERE SinavID = 1"_s));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(false));
    const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(*m_db);
    ASSERT_TRUE(durum);
    // The box names the type's change as such, not as YGS results a link reads.
    EXPECT_EQ(durum->degisenKaynaklar, QStringList{u"sınavın türü (LYS iken YGS yapıldı)"_s});
    EXPECT_FALSE(SonucDurumu::EskimisMesaji(*durum).contains(u"YGS bilgileri"_s));

    gSinavTuru = SINAV_TURU_LYS; // memory apart the other way
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_NE(puanSatiri(o, 7)[u"Puan"].toDouble(), lys); // scored as a YGS exam
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(true));
}
