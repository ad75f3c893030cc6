#include "core/AnahtarYerleri.h"

#include "ExamFixture.h"

#include "core/Db.h"
#include "core/KorvenModule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using AnahtarYerleri::Hata;
using AnahtarYerleri::Satir;

namespace {

// The active YGS exam from the template: Türkçe (1) and Sosyal Bilgiler (2) of 40 questions each,
// the latter grouped (Tarih 201, Coğrafya 202, Felsefe 203 of 17, 13 and 10).
class AnahtarYerleriTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(m_sinavID);
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        db.reset();
        ActiveExamTest::TearDown();
    }
    void yaz(const QList<Satir> &satirlar)
    {
        // One write: a case's rows go in at once.
        int cevapID = 0;
        ASSERT_TRUE(db->write([&] {
            if (!db->exec(u"DELETE FROM Sorular"_s) || !db->exec(u"DELETE FROM AcikUcluCevaplar"_s))
                return false;
            for (const Satir &s : satirlar) {
                const QString tablo = s.acikUclu ? u"AcikUcluCevaplar"_s : u"Sorular"_s;
                if (!db->exec(
                        u"INSERT INTO "_s + tablo
                            + u" (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (?, ?, ?, ?, ?, 'A')"_s,
                        {++cevapID, s.dersID, s.soruID, s.kitapcik, s.sira}))
                    return false;
            }
            return true;
        })) << db->lastError().toStdString();
    }
    std::unique_ptr<Db> db;
};

// Question n of subject d (YGS), multiple-choice or open-ended, in booklet b at place p.
Satir soru(int d, int n, int b, double p, bool acik = false)
{
    return {d, b, 100000 + d * 1000 + n, p, acik};
}

// A booklet of subject d whose question n stands at place n, but for the changes given.
QList<Satir> kitapcik(int d, int b, const QHash<int, double> &yerler = {})
{
    QList<Satir> l;
    for (int n = 1; n <= 40; ++n)
        l << soru(d, n, b, yerler.value(n, n));
    return l;
}

Hata ayni(int d, const QString &ad, int b, int p, int n1, int n2)
{
    return {d, ad, b, 40, double(p), 100000 + d * 1000 + n1, 100000 + d * 1000 + n2};
}

Hata disari(int d, const QString &ad, int b, double p, int n)
{
    return {d, ad, b, 40, p, 100000 + d * 1000 + n, 0};
}

// Each booklet of a subject holds each question alone at a place from 1 to the subject's count; a
// question with an open-ended row is one question, placed by that row.
TEST_F(AnahtarYerleriTest, EachBookletOfASubjectHoldsEachQuestionAloneAtAPlaceOfItsCount)
{
    const QString trk = u"Türkçe"_s;
    struct Durum
    {
        const char *ad;
        QList<Satir> satirlar;
        QList<Hata> beklenen;
    };
    const QList<Durum> durumlar = {
        {"sound key of two booklets and two subjects", kitapcik(1, 1) + kitapcik(1, 2) + kitapcik(2, 1), {}},
        {"question 29 typed at 30", kitapcik(1, 1, {{29, 30}}), {ayni(1, trk, 1, 30, 29, 30)}},
        {"three questions at one place",
         kitapcik(1, 1, {{2, 1}, {3, 1}}),
         {ayni(1, trk, 1, 1, 1, 2), ayni(1, trk, 1, 1, 1, 3)}},
        {"place 0, above the count, not a whole number, and 0 in another booklet",
         kitapcik(1, 1, {{5, 0}, {6, 41}, {7, 2.5}}) + QList<Satir>{soru(1, 8, 2, 0)},
         {disari(1, trk, 1, 0, 5), disari(1, trk, 1, 2.5, 7), disari(1, trk, 1, 41, 6),
          disari(1, trk, 2, 0, 8)}},
        {"the same place in two booklets and two subjects is no clash",
         {soru(1, 1, 1, 7), soru(1, 1, 2, 7), soru(2, 1, 1, 7), soru(1, 2, 2, 9)},
         {}},
        {"only the booklet holding the clash is named",
         kitapcik(1, 1) + kitapcik(1, 2, {{40, 39}}),
         {ayni(1, trk, 2, 39, 39, 40)}},
        // A grouped subject's places run over its whole count; a sub-subject's own row places nothing.
        {"grouped subject and a sub-subject's row",
         kitapcik(2, 1) + QList<Satir>{{201, 1, 1201001, 1, false}},
         {}},
        {"grouped subject above its count",
         kitapcik(2, 1, {{40, 41}}),
         {disari(2, u"Sosyal Bilgiler"_s, 1, 41, 40)}},
        // A question ticked open-ended after it had a key: its two rows are one question.
        {"open-ended row beside the question's own row",
         kitapcik(1, 1) + QList<Satir>{soru(1, 3, 1, 3, true)},
         {}},
        // The open-ended row stands for the question: moved to 5, it meets question 5 there.
        {"open-ended row placed on another question",
         kitapcik(1, 1) + QList<Satir>{soru(1, 3, 1, 5, true)},
         {ayni(1, trk, 1, 5, 3, 5)}},
        {"open-ended question of its own beside the multiple-choice rows",
         kitapcik(1, 1, {{40, 0}}) + QList<Satir>{soru(1, 40, 1, 40, true)},
         {}},
        // An open-ended row without a place in a booklet stands on none of its bubbles.
        {"open-ended row without a place", kitapcik(1, 2) + QList<Satir>{soru(1, 3, 2, 0, true)}, {}},
        {"open-ended row above the count", {soru(1, 1, 1, 41, true)}, {disari(1, trk, 1, 41, 1)}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        yaz(d.satirlar);
        const std::optional<QList<Hata>> hatalar = AnahtarYerleri::Oku(*db);
        ASSERT_TRUE(hatalar);
        EXPECT_EQ(*hatalar, d.beklenen);
    }
}

TEST_F(AnahtarYerleriTest, ACheckReadsOnlyTheSubjectsAndBookletsAsked)
{
    yaz(kitapcik(1, 1, {{29, 30}}) + kitapcik(1, 2, {{1, 2}}) + kitapcik(2, 1, {{1, 0}}));
    const auto oku = [&](const AnahtarYerleri::Kapsam &k) {
        const std::optional<QList<Hata>> h = AnahtarYerleri::Oku(*db, k);
        EXPECT_TRUE(h);
        return h.value_or(QList<Hata>());
    };
    EXPECT_EQ(oku({}).size(), 3);
    EXPECT_EQ(oku({{1}, {}}),
              (QList<Hata>{ayni(1, u"Türkçe"_s, 1, 30, 29, 30), ayni(1, u"Türkçe"_s, 2, 2, 1, 2)}));
    EXPECT_EQ(oku({{}, {2}}), QList<Hata>{ayni(1, u"Türkçe"_s, 2, 2, 1, 2)});
    EXPECT_EQ(oku({{2}, {2}}), QList<Hata>{});
}

TEST(AnahtarYerleri, EachFaultIsNamedByItsSubjectBookletPlaceAndQuestions)
{
    const QList<Hata> iki = {{10, u"Türk Dili ve Edebiyatı"_s, 1, 56, 30, 210029, 210030},
                             {10, u"Türk Dili ve Edebiyatı"_s, 2, 56, 57, 210045, 0}};
    EXPECT_EQ(AnahtarYerleri::Adlandir(iki),
              u"Türk Dili ve Edebiyatı dersinin A kitapçığında 30. sırada iki soru var: 29. ve 30. sorular.\n"
              "Türk Dili ve Edebiyatı dersinin B kitapçığında 45. sorunun sırası 57; sıra 1 ile 56 arasında "
              "olmalıdır."_s);
    // Many faults (a whole booklet shifted) are named ten at a time.
    QList<Hata> cok;
    for (int i = 1; i <= 13; ++i)
        cok << Hata{1, u"Türkçe"_s, 1, 40, 0, 101000 + i, 0};
    const QStringList satirlar = AnahtarYerleri::Adlandir(cok).split(u'\n');
    ASSERT_EQ(satirlar.size(), 11);
    EXPECT_EQ(satirlar.last(), u"... ve 3 sorun daha."_s);
}

} // namespace
