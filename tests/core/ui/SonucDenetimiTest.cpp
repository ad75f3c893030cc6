// The one check windows make before a run on the exam's results: an exam that is not scored is
// said and stops the run; students whose results are not current are named and the officer
// chooses whether to go on without them.

#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "PuanlanmisSinav.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"
#include "core/ui/SonucDenetimi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST_F(ActiveExamTest, ResultsCheckBeforeARun)
{
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    for (const char *t : {"Cevaplar", "Puanlar", "Ogrenciler"})
        ASSERT_TRUE(db->exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
    const auto ogrenci = [&](int numara, const QString &ad, const QVariant &net) {
        EXPECT_TRUE(db->exec(
            u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube) VALUES (?, ?, 'Er', '10', 'A')"_s,
            {numara, ad}));
        EXPECT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 1, ?)"_s,
                             {db->lastInsertId(), net}));
    };
    const auto kontrol = [&](const QString &metin, int cevap, int simge, bool beklenen) {
        MsgBoxScript boxes;
        if (!metin.isEmpty())
            boxes.expect(metin, cevap);
        EXPECT_EQ(SonuclarHazir(*db, u"test"_s), beklenen);
        EXPECT_EQ(boxes.count(), metin.isEmpty() ? 0 : 1);
        if (boxes.count() == 1) {
            EXPECT_EQ(boxes.shown()[0].icon(), simge);
            EXPECT_EQ(boxes.shown()[0].title, u"Açıklama"_s);
        }
    };

    // Imported, not scored: said, the run does not start.
    ogrenci(1, u"Ali"_s, {});
    kontrol(u"Sınavın puanları henüz hesaplanmamış."_s, vb::OK, vb::Exclamation, false);

    // Counts an earlier version wrote at the import, never scored: still not scored.
    ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Net = 0"_s));
    kontrol(u"Sınavın puanları henüz hesaplanmamış."_s, vb::OK, vb::Exclamation, false);

    // Scored: no box.
    ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Net = 12.5"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) SELECT OgrenciID, 1, 300 FROM "
                         u"Ogrenciler"_s));
    // Results that carry no record of what their run read (an earlier version's): old, said why.
    kontrol(u"önceki bir sürümle hesaplandığı için güncel sayılmıyor"_s, vb::OK, vb::Exclamation, false);
    sonuclariKaydet(*db);
    kontrol({}, vb::OK, 0, true);

    // A sheet read after the scoring: the results are old.
    ogrenci(2, u"Can"_s, {});
    kontrol(u"son puan hesaplamasından sonra değiştiği için sınavın sonuçları güncel değil"_s, vb::OK,
            vb::Exclamation, false);
    // A run stopped before his sheet: he is named, and the officer chooses.
    sonuclariKaydet(*db);
    kontrol(u":\r\n2 Can Er (10A)\r\n"_s, vb::Yes, vb::Question, true);
    kontrol(u"2 Can Er (10A)"_s, vb::No, vb::Question, false);

    // The key changed after the scoring: the results are old, said, and the run does not start.
    bool eskidi = false;
    ASSERT_TRUE(SonucDurumu::Kaydet(
        *db, [&] { return db->exec(u"UPDATE Dersler SET SoruSayisi = SoruSayisi + 1 WHERE DersID = 1"_s); },
        &eskidi));
    ASSERT_TRUE(eskidi);
    kontrol(u"son puan hesaplamasından sonra değiştiği için sınavın sonuçları güncel değil"_s, vb::OK,
            vb::Exclamation, false);
}

// An LYS exam whose last complete run read a pool that holds something else now: its results
// are old, and the box names the pool.
TEST_F(ActiveExamTest, ResultsCheckNamesWhatChangedOutsideTheExam)
{
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    for (const char *t : {"Cevaplar", "Puanlar", "Ogrenciler"})
        ASSERT_TRUE(db->exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad) VALUES (1, 'Ali', 'Er')"_s));
    const qint64 id = db->lastInsertId();
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 1, 12.5)"_s, {id}));
    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {id}));
    const QList<SonucDurumu::KaynakOzeti> okunan =
        SonucDurumu::KaynaklariOzetle(*db, {.havuz = true, .sinavlar = {}});
    ASSERT_EQ(okunan.size(), 2);
    const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(*db);
    ASSERT_TRUE(girdi);
    ASSERT_TRUE(db->write([&] { return SonucDurumu::SonuclariKaydet(*db, *girdi, okunan); }));
    {
        MsgBoxScript boxes;
        EXPECT_TRUE(SonuclarHazir(*db, u"test"_s));
        EXPECT_EQ(boxes.count(), 0);
    }

    // The pool as the run read it was another.
    QList<SonucDurumu::KaynakOzeti> baska = okunan;
    baska[1].ozet = u"başka"_s;
    ASSERT_TRUE(db->write([&] { return SonucDurumu::SonuclariKaydet(*db, *girdi, baska); }));
    MsgBoxScript boxes;
    boxes.expect(u"Değişen: ÖSYM tarafından açıklanan YGS sonuçları (YgsSonuc.Mdb). Lütfen önce 'Puan "
                 u"Hesaplama' ekranından puanları yeniden hesaplayınız."_s);
    EXPECT_FALSE(SonuclarHazir(*db, u"test"_s));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(SonucDurumu::Guncel(*db, id), false);
}
