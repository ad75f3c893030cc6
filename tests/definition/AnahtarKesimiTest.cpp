// The officer's question before a cut names every question it deletes, and stays short whatever
// their number and the number of booklets: each booklet's questions and places as runs, booklets
// that lose the same questions at the same places on one line, by subject and sub-subject.

#include "definition/AnahtarKesimi.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using AnahtarKesimi::Soru;

// Where question `soru` of booklet `kitapcik` stands; 0: no place.
using Yer = std::function<int(int kitapcik, int soru)>;

int kendiYerinde(int, int soru)
{
    return soru;
}

// Questions `ilk` to `son` of the subject in booklets 1 to `kitapcikSayisi`, with the sub-subject
// (`altDers`, its order) their places fall in.
QList<Soru> sorular(int dersID, const QString &dersAd, int kitapcikSayisi, int ilk, int son,
                    const Yer &yer = kendiYerinde, const QString &altDersAd = {}, int altDers = -1)
{
    QList<Soru> l;
    for (int k = 1; k <= kitapcikSayisi; ++k)
        for (int s = ilk; s <= son; ++s)
            l.append(
                {dersID, dersAd, k, double(yer(k, s)), 100000 + dersID * 1000 + s, s, altDersAd, altDers});
    return l;
}

QString soru(const QString &satirlar)
{
    return u"Bu kayıt cevap anahtarından şu soruları silecek:\n\n"_s + satirlar
           + u"\n\nSilinen sorular geri gelmez. Devam etmek istiyor musunuz?"_s;
}

TEST(AnahtarKesimiTest, TheQuestionNamesEveryQuestionAsRunsPerBooklet)
{
    // Booklets B, C and D hold questions 6 to 56 the other way round.
    const Yer ters = [](int kitapcik, int s) { return kitapcik == 1 || s <= 5 ? s : 62 - s; };
    const struct
    {
        const char *ad;
        QList<Soru> kesilen;
        QString satirlar;
    } durumlar[] = {
        {"one booklet, 40 to 36", sorular(1, u"Türkçe"_s, 1, 37, 40),
         u"Türkçe dersinden:\nKitapçık A: 37–40. sorular (37–40. sıralar)"_s},
        {"four booklets, 56 to 5, three in another order", sorular(1, u"Türkçe"_s, 4, 6, 56, ters),
         u"Türkçe dersinden:\nKitapçık A, B, C, D: 6–56. sorular (6–56. sıralar)"_s},
        {"twenty booklets, 56 to 5", sorular(1, u"Türkçe"_s, 20, 6, 56, ters),
         u"Türkçe dersinden:\nKitapçık A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T: 6–56. "
         u"sorular "
         "(6–56. sıralar)"_s},
        {"a whole subject, and another subject's last two",
         sorular(5, u"Temel Matematik"_s, 2, 39, 40) + sorular(1, u"Türkçe"_s, 2, 1, 40),
         u"Türkçe dersinden:\nKitapçık A, B: 1–40. sorular (1–40. sıralar)\nTemel Matematik dersinden:\n"
         "Kitapçık A, B: 39–40. sorular (39–40. sıralar)"_s},
        {"one question of one booklet", sorular(1, u"Türkçe"_s, 2, 41, 41).mid(1),
         u"Türkçe dersinden:\nKitapçık B: 41. soru (41. sıra)"_s},
        // Booklet B holds question 37 without a place and question 40 at place 1.
        {"booklets that differ, a question without a place",
         sorular(1, u"Türkçe"_s, 2, 37, 40,
                 [](int kitapcik, int s) { return kitapcik == 1 ? s
                                                  : s == 37     ? 0
                                                  : s == 40     ? 1
                                                                : s; }),
         u"Türkçe dersinden:\nKitapçık A: 37–40. sorular (37–40. sıralar)\nKitapçık B: 38–40. sorular (1, "
         "38–39. sıralar), sırası olmayan 37. soru"_s},
        // Sosyal Bilgiler 40 to 29 with Tarih 17, Coğrafya 14, Felsefe 7: its places 30 and 31 in
        // Coğrafya, 32 to 38 in Felsefe, 39 and 40 beyond them.
        {"a group's questions by the sub-subject their places fall in",
         sorular(2, u"Sosyal Bilgiler"_s, 2, 39, 40)
             + sorular(2, u"Sosyal Bilgiler"_s, 2, 32, 38, kendiYerinde, u"Felsefe"_s, 2)
             + sorular(2, u"Sosyal Bilgiler"_s, 2, 30, 31, kendiYerinde, u"Coğrafya"_s, 1),
         u"Sosyal Bilgiler dersinin Coğrafya sorularından:\nKitapçık A, B: 30–31. sorular (30–31. sıralar)\n"
         "Sosyal Bilgiler dersinin Felsefe sorularından:\nKitapçık A, B: 32–38. sorular (32–38. sıralar)\n"
         "Sosyal Bilgiler dersinden:\nKitapçık A, B: 39–40. sorular (39–40. sıralar)"_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(AnahtarKesimi::Sorusu(d.kesilen), soru(d.satirlar));
    }
}

} // namespace
