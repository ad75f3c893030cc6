#include "import/KimlikHaritasi.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

// The run's identity numbers against a plain map of the same keys: the first student stored under
// a key is found by it, a key is itself whatever keys beside it look like (one a piece of another,
// the empty one, letters beyond ASCII, one longer than a block of keys), and the table answers the
// same after it grew far past the room it was given.
TEST(KimlikHaritasi, FindsTheStudentOfEveryKeyAndNoOther)
{
    KimlikHaritasi harita;
    harita.ayir(4); // grows many times below
    std::map<QString, qint64> beklenen;
    const auto koy = [&](const QString &anahtar, qint64 id) {
        harita.koy(anahtar, id);
        beklenen[anahtar] = id;
    };
    EXPECT_EQ(harita.bul(u"12345678901"_s), nullptr);
    koy(u""_s, 7);
    koy(u"12345678901"_s, 1);
    koy(u"1234567890"_s, 2);
    koy(u"123456789012"_s, 3);
    koy(u"ŞAHİN"_s, 4);
    koy(QString(70000, u'9'), 5); // longer than a block
    koy(u"sonra"_s, 6);           // after the long one, in a block of its own
    for (int i = 0; i < 50000; ++i)
        koy(QString::number(10000000000LL + i * 7), 100 + i);
    koy(u"12345678901"_s, 99); // stored again: the later id stands, as with a hash
    EXPECT_EQ(harita.size(), qsizetype(beklenen.size()));
    for (const auto &[anahtar, id] : beklenen) {
        const qint64 *bulunan = harita.bul(anahtar);
        ASSERT_NE(bulunan, nullptr) << anahtar.left(20).toStdString();
        EXPECT_EQ(*bulunan, id) << anahtar.left(20).toStdString();
    }
    for (const QString &yok : {u"1234567890 "_s, u"ŞAHIN"_s, u"10000000001"_s, QString(69999, u'9'),
                               QString(70001, u'9'), u" "_s}) {
        EXPECT_FALSE(harita.iceriyor(yok)) << yok.left(20).toStdString();
    }
    // A piece of a longer text is found as the key it spells.
    const QString metin = u"xx12345678901yy"_s;
    ASSERT_TRUE(harita.iceriyor(QStringView(metin).mid(2, 11)));
    EXPECT_EQ(*harita.bul(QStringView(metin).mid(2, 11)), 99);

    // Emptied, the table gives its memory back.
    EXPECT_GT(harita.bellek(), 50000 * qint64(sizeof(quint64)));
    harita.temizle();
    EXPECT_EQ(harita.bellek(), 0);
    EXPECT_EQ(harita.size(), 0);
    EXPECT_FALSE(harita.iceriyor(u"12345678901"_s));
    harita.koy(u"12345678901"_s, 5);
    EXPECT_EQ(*harita.bul(u"12345678901"_s), 5);
}
