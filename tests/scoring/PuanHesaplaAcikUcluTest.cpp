// The scoring run and open-ended questions: their key, their places on the sheet and their counts.

#include "MsgBoxScript.h"
#include "PuanHesaplaFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "definition/SinavAyarlari.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

// Open-ended answers whose key gives them no place take only places the bubbles leave uncounted:
// Türkçe's four and Sosyal Bilgiler's three questions all have a multiple-choice key, so their
// right open-ended answers are stored in CevaplarAU and counted in no subject or sub-subject row.
TEST_F(PuanHesaplaTest, OpenEndedAnswersTakeOnlyPlacesTheBubblesLeaveUncounted)
{
    elleHesaplananSinav();
    const int o = ogrenci();
    cevap(o, 1, u"ABCA"_s);
    cevap(o, 2, u"   "_s);
    ASSERT_TRUE(
        m_db->execScript(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, Cevap) VALUES (1, 1, 4, "
                         u"'7'), (1, 1, 1, '12'), "
                         "(1, 1, 3, '3.5'), (1, 1, 2, 'ABC'), (2, 1, 1, 'X'), (2, 1, 2, 'Y');"
                         "INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) VALUES "
                         "(1, 1, '12@abc@ @@', 1, '0'), (1, 2, 'X@Y@', 1, '0')"_s));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);

    const DbRows au = m_db->query(u"SELECT Dogru, Yanlis, Bos FROM CevaplarAU ORDER BY DersID"_s);
    ASSERT_EQ(au.size(), 2);
    EXPECT_EQ(au[0].values(), (QList<QVariant>{1, 1, 2}));
    EXPECT_EQ(au[1].values(), (QList<QVariant>{2, 0, 0}));
    const auto sayimlar = [&](int ders) {
        const DbRow r = cevapSatiri(o, ders);
        return QList<int>{r[u"Dogru"].toInt(), r[u"Yanlis"].toInt(), r[u"Bos"].toInt()};
    };
    EXPECT_EQ(sayimlar(1), (QList<int>{3, 1, 0}));
    EXPECT_EQ(sayimlar(2), (QList<int>{0, 0, 3}));
    for (int alt : {201, 202, 203})
        EXPECT_EQ(sayimlar(alt), (QList<int>{0, 0, 1})) << alt;
}

// "Felsefe Grubu" of 30 questions, Psikoloji, Sosyoloji and Mantık of 10 each, with one question
// ticked open-ended in the answer-key window (an open-ended key row, no multiple-choice one).
// Its answer counts once: in the subject, and in the one sub-subject whose range holds its
// booklet-A place; its place is one of the subject's 30 counted questions.
TEST_F(PuanHesaplaTest, OpenEndedAnswerCountsInTheOneSubSubjectHoldingItsBookletAPlace)
{
    const struct
    {
        int yer;
        int altDers;
    } durumlar[] = {{1, 1401}, {10, 1401}, {11, 1402}, {25, 1403}, {30, 1403}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.yer);
        for (const char16_t *t : {u"Dersler", u"Katsayilar", u"Sorular", u"AcikUcluCevaplar", u"Cevaplar",
                                  u"CevaplarAU", u"Ogrenciler", u"Puanlar"})
            ASSERT_TRUE(m_db->exec(u"DELETE FROM "_s + QString::fromUtf16(t)));
        felsefeGrubu(d.yer);
        const QString hepsi = felsefeAnahtari(d.yer);
        const int dogru = felsefeOgrencisi(hepsi, u"42@"_s);
        const int acikYanlis = felsefeOgrencisi(hepsi, u"41@"_s);
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);

        const auto sayimlar = [&](int o, int ders) {
            const DbRow r = cevapSatiri(o, ders);
            return QList<double>{r[u"Dogru"].toDouble(), r[u"Yanlis"].toDouble(), r[u"Bos"].toDouble(),
                                 r[u"NetYuzde"].toDouble()};
        };
        EXPECT_EQ(sayimlar(dogru, 14), (QList<double>{30, 0, 0, 100}));
        EXPECT_EQ(sayimlar(acikYanlis, 14), (QList<double>{29, 0, 0, NetYuzdesi(29, 30)}));
        for (int alt : {1401, 1402, 1403}) {
            EXPECT_EQ(sayimlar(dogru, alt), (QList<double>{10, 0, 0, 100})) << alt;
            EXPECT_EQ(sayimlar(acikYanlis, alt),
                      (alt == d.altDers ? QList<double>{9, 0, 0, 90} : QList<double>{10, 0, 0, 100}))
                << alt;
        }
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar C JOIN Dersler D ON C.DersID = D.DersID "
                       "WHERE C.Dogru + C.Yanlis + C.Bos > D.SoruSayisi"_s),
                  0);
    }
}

// Booklet B places Sosyoloji's open-ended question (booklet-A place 15) at place 5, in
// Psikoloji's slice, and booklet-A place 5's question at 15. A student's open-ended answer counts
// in the sub-subject whose slice of his own booklet holds it, as his bubbles are split: every
// sub-subject of a student with every answer right is full in either booklet, and a wrong
// open-ended answer takes one from the sub-subject its place in his booklet falls in.
TEST_F(PuanHesaplaTest, OpenEndedAnswerCountsInTheSubSubjectOfItsPlaceInTheStudentsBooklet)
{
    felsefeGrubu(15);
    const QString anahtarlar[] = {felsefeAnahtari(15), felsefeKitapcikB(15, 5)};
    const struct
    {
        int kitapcik;
        int eksikAltDers; // where a wrong open-ended answer counts one less
    } durumlar[] = {{1, 1402}, {2, 1401}};
    QList<int> dogrular, yanlislar;
    for (const auto &d : durumlar) {
        dogrular << felsefeOgrencisi(anahtarlar[d.kitapcik - 1], u"42@"_s, d.kitapcik);
        yanlislar << felsefeOgrencisi(anahtarlar[d.kitapcik - 1], u"41@"_s, d.kitapcik);
    }
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);

    const auto sayimlar = [&](int o, int ders) {
        const DbRow r = cevapSatiri(o, ders);
        return QList<int>{r[u"Dogru"].toInt(), r[u"Yanlis"].toInt(), r[u"Bos"].toInt()};
    };
    for (qsizetype i = 0; i < std::ssize(durumlar); ++i) {
        const auto &d = durumlar[i];
        SCOPED_TRACE(d.kitapcik);
        EXPECT_EQ(sayimlar(dogrular.at(i), 14), (QList<int>{30, 0, 0}));
        EXPECT_EQ(sayimlar(yanlislar.at(i), 14), (QList<int>{29, 0, 0}));
        for (int alt : {1401, 1402, 1403}) {
            EXPECT_EQ(sayimlar(dogrular.at(i), alt), (QList<int>{10, 0, 0})) << alt;
            EXPECT_EQ(sayimlar(yanlislar.at(i), alt)[0], alt == d.eksikAltDers ? 9 : 10) << alt;
        }
    }
    // Every right answer of a sub-subject is one of the subject's, counted once.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar U WHERE U.DersID = 14 AND U.Dogru <> (SELECT SUM(A.Dogru) "
                   "FROM Cevaplar A WHERE A.OgrenciID = U.OgrenciID AND A.DersID IN (1401, 1402, 1403))"_s),
              0);
}

TEST_F(PuanHesaplaTest, OpenEndedAnswersOfRowsThatCannotBeMarked)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    elleHesaplananSinav();
    const int zero = ogrenci(), yok = ogrenci(), gecersiz = ogrenci();
    cevap(zero, 1, u"ABCD"_s, 2);     // booklet without a key: the open-ended answers wait
    cevap(gecersiz, 1, u"ABCD"_s, 1); // no valid booklet on the open-ended sheet
    ASSERT_TRUE(m_db->exec(
        u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, Cevap) VALUES (1, 1, 1, '12'), (1, 2, 1, '12')"_s));
    for (int o : {zero, yok, gecersiz})
        ASSERT_TRUE(
            m_db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok, Dogru, "
                       "Yanlis, Bos) VALUES (?, 1, '12@', ?, ?, 9, 9, 9)"_s,
                       {o, o == zero ? 2 : 1, o == gecersiz ? u"1"_s : u"0"_s}));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    auto sayimlar = [&](int o) {
        return m_db->query(u"SELECT Dogru, Yanlis, Bos FROM CevaplarAU WHERE OgrenciID = ?"_s, {o})
            .value(0)
            .values();
    };
    EXPECT_EQ(sayimlar(zero), (QList<QVariant>{9, 9, 9}));
    EXPECT_EQ(sayimlar(yok), (QList<QVariant>{9, 9, 9})); // no answer row of the subject
    EXPECT_EQ(sayimlar(gecersiz), (QList<QVariant>{0, 0, 0}));
    EXPECT_EQ(cevapSatiri(zero, 1)[u"Dogru"].toInt(), 0);
    EXPECT_EQ(cevapSatiri(gecersiz, 1)[u"Dogru"].toInt(), 4);
}

TEST_F(PuanHesaplaTest, OpenEndedBookletIsMarkedInItsOwnOrder)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    elleHesaplananSinav();
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCD"_s, 1);
    cevap(b, 1, u"ABCD"_s, 2);
    anahtar(1, 2, u"ABCD"_s);
    // Two open-ended questions after the four of the key: question 205001 stands second of them in
    // booklet 2, question 205002 first.
    ASSERT_TRUE(m_db->execScript(
        u"UPDATE Dersler SET SoruSayisi = 6 WHERE DersID = 1;"
        "INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) VALUES "
        "(1, 1, 205001, 5, 'P'), (1, 1, 205002, 6, 'Q'), (1, 2, 205001, 6, 'P'), (1, 2, 205002, 5, 'Q');"
        "INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) VALUES "
        "(1, 1, 'P@Q@', 1, '0'), (2, 1, 'Q@P@', 2, '0')"_s));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    const DbRows au = m_db->query(u"SELECT Dogru, Yanlis, Bos FROM CevaplarAU ORDER BY OgrenciID"_s);
    ASSERT_EQ(au.size(), 2);
    EXPECT_EQ(au[0].values(), (QList<QVariant>{2, 0, 0}));
    EXPECT_EQ(au[1].values(), (QList<QVariant>{2, 0, 0}));
    // The evaluation of one student follows the same order.
    EXPECT_EQ(AcikUcluDegerlendir(1, b), 2);
}

// Questions 1 and 2 of Türkçe had a multiple-choice key in both booklets when their open-ended
// box was ticked for booklet A; for booklet B only question 1 was. Each is counted once: by its
// open-ended key where it has one, never also by the bubble at its place.
TEST_F(PuanHesaplaTest, OpenEndedQuestionWithAMultipleChoiceKeyIsCountedOnce)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    elleHesaplananSinav();
    anahtar(1, 2, u"DCBA"_s);
    const auto soruNo = [](int ders, int n) { return gSinavTuru * 100000 + ders * 1000 + n; };
    ASSERT_TRUE(m_db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) VALUES "
                           "(1, 1, ?, 1, '12'), (1, 1, ?, 2, 'ABC'), (1, 2, ?, 1, '12')"_s,
                           {soruNo(1, 1), soruNo(1, 2), soruNo(1, 1)}));
    const struct
    {
        const char *ad;
        int kitapcik;
        const char16_t *cevaplar;
        const char16_t *acikUclu; // null: no open-ended sheet
        int dogru, yanlis, bos;
    } durumlar[] = {
        {"every answer right", 1, u"ABCD", u"12@ABC@", 4, 0, 0},
        {"bubbles at open-ended places", 1, u"BACA", u"x@ @", 1, 1, 0},
        {"no open-ended sheet", 1, u"    ", nullptr, 0, 0, 2},
        {"booklet B, every answer right", 2, u"DCBA", u"12@", 4, 0, 0},
        {"booklet B marks question 2 by its bubble", 2, u"DABA", u"@", 2, 1, 0},
    };
    QList<int> ogrenciler;
    for (const auto &d : durumlar) {
        const int o = ogrenci();
        ogrenciler.append(o);
        cevap(o, 1, QString::fromUtf16(d.cevaplar), d.kitapcik);
        if (d.acikUclu) {
            ASSERT_TRUE(
                m_db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) "
                           "VALUES (?, 1, ?, ?, '0')"_s,
                           {o, QString::fromUtf16(d.acikUclu), d.kitapcik}));
        }
    }
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);

    for (qsizetype i = 0; i < ogrenciler.size(); ++i) {
        const auto &d = durumlar[i];
        const DbRow r = cevapSatiri(ogrenciler.at(i), 1);
        EXPECT_EQ(r[u"Dogru"].toInt(), d.dogru) << d.ad;
        EXPECT_EQ(r[u"Yanlis"].toInt(), d.yanlis) << d.ad;
        EXPECT_EQ(r[u"Bos"].toInt(), d.bos) << d.ad;
        // The open-ended questions are counted questions of the subject's four.
        EXPECT_DOUBLE_EQ(r[u"NetYuzde"].toDouble(), NetYuzdesi(r[u"Net"].toDouble(), 4)) << d.ad;
    }
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar C JOIN Dersler D ON C.DersID = D.DersID "
                   "WHERE C.Dogru + C.Yanlis + C.Bos > D.SoruSayisi"_s),
              0);
}

// Felsefe's question (the third of Sosyal Bilgiler) became open-ended after it had a key.
TEST_F(PuanHesaplaTest, OpenEndedAnswerCountsInTheSubSubjectThatHoldsItsPlace)
{
    elleHesaplananSinav();
    const int o = ogrenci();
    cevap(o, 2, u"ABA"_s);
    ASSERT_TRUE(m_db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) "
                           "VALUES (2, 1, ?, 3, 'X')"_s,
                           {gSinavTuru * 100000 + 2003}));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) "
                           "VALUES (?, 2, 'X@', 1, '0')"_s,
                           {o}));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);

    for (int ders : {2, 201, 202, 203}) {
        const DbRow r = cevapSatiri(o, ders);
        EXPECT_EQ((QList<int>{r[u"Dogru"].toInt(), r[u"Yanlis"].toInt(), r[u"Bos"].toInt()}),
                  (QList<int>{ders == 2 ? 3 : 1, 0, 0}))
            << ders;
    }
}

TEST_F(PuanHesaplaTest, OpenEndedEvaluationOfOneStudent)
{
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, Cevap) VALUES (1, 1, 1, '12'), (1, 1, 2, "
        u"'ABC'), "
        "(1, 1, 3, '3.5'), (1, 1, 4, '7'), (1, 2, 1, 'abc');"
        "INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok, Dogru) VALUES "
        "(1, 1, '12@abc@ @@', 1, '0', 9), (2, 1, 'abc@', 2, '0', 9), (3, 1, '12@', 1, '1', 9), (4, 1, '   ', 1, '0', 9)"_s));
    EXPECT_EQ(AcikUcluDegerlendir(1, 1), 1);
    EXPECT_EQ(AcikUcluDegerlendir(1, 2), 1); // booklet 2 has its own key
    EXPECT_EQ(AcikUcluDegerlendir(1, 3), 0); // no valid booklet on the sheet
    EXPECT_EQ(AcikUcluDegerlendir(1, 4), 0); // only blanks
    EXPECT_EQ(AcikUcluDegerlendir(1, 5), 0); // no row
    const DbRows au = m_db->query(u"SELECT Dogru, Yanlis, Bos FROM CevaplarAU ORDER BY OgrenciID"_s);
    EXPECT_EQ(au[0].values(), (QList<QVariant>{1, 1, 2}));
    EXPECT_EQ(au[1].values(), (QList<QVariant>{1, 0, 0}));
    EXPECT_EQ(au[2].values(), (QList<QVariant>{0, 0, 0}));
    EXPECT_EQ(au[3].values(), (QList<QVariant>{0, 0, 0}));
}

TEST_F(PuanHesaplaTest, OpenEndedCountsThatCannotBeWrittenFailTheRun)
{
    elleHesaplananSinav();
    const int o = ogrenci();
    cevap(o, 1, u"ABCD"_s);
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, Cevap) VALUES (1, 1, 1, '12');"
        "INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok, Dogru) VALUES "
        "(1, 1, '12@', 1, '0', 9);"
        "CREATE TRIGGER Kilit BEFORE UPDATE ON CevaplarAU BEGIN SELECT RAISE(ABORT, 'kilitli'); END"_s));

    MsgBoxScript boxes;
    boxes.expect(u"frmPuanHesaplama.PuanHesapla"_s, vb::OK);
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    EXPECT_TRUE(cevapSatiri(o, 1)[u"Dogru"].isNull()); // rolled back
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);

    // One student on its own: the failure reaches the caller instead of a count.
    EXPECT_THROW(AcikUcluDegerlendir(*m_db, 1, o), std::runtime_error);
    EXPECT_EQ(sayi(u"SELECT Dogru FROM CevaplarAU"_s), 9);
}
