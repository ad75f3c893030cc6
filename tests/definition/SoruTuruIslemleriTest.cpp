/*
 * Saves, lists and deletes question types in a database file made for the test, with one row
 * carried through from its first save to its change and deletion by the id the save hands back.
 */
#include "definition/SoruTuruIslemleri.h"

#include "DefinitionTestDb.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace SoruTuruIslemleri;

namespace {

class SoruTuruTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(ana.open(path(u"ana.db"_s), Db::OpenMode::ReadWriteCreate));
        olusturOrtakTablolar(ana);
    }
    Db ana;
};

TEST_F(SoruTuruTest, SaveKeepsCodeAsTypedAndNamesUnique)
{
    // An id of 0 asks for a new row; the save sets it, and the later change and delete of `a`
    // depend on that.
    int a = 0, b = 0;
    ASSERT_EQ(SoruTuruKaydet(ana, a, u" bilgi "_s, u" Bilgi Sorusu "_s), Sonuc::Tamam);
    ASSERT_EQ(SoruTuruKaydet(ana, b, u"bilgi"_s, u"Yorum'lu Soru"_s), Sonuc::Tamam); // codes may repeat
    const QList<SoruTuru> l = SoruTurleriniOku(ana);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).kod, u"bilgi"_s);
    EXPECT_EQ(l.at(0).ad, u"Bilgi Sorusu"_s);
    EXPECT_LT(l.at(0).id, l.at(1).id);

    int c = 0;
    // Case and outer blanks don't make a name new: "bilgi sorusu  " meets the stored "Bilgi
    // Sorusu".
    EXPECT_EQ(SoruTuruKaydet(ana, c, u"X"_s, u"bilgi sorusu  "_s), Sonuc::AdVar);
    EXPECT_EQ(SoruTuruKaydet(ana, c, u"X"_s, u"YORUM'LU SORU"_s), Sonuc::AdVar);
    EXPECT_EQ(Mesaj(Sonuc::AdVar, u"Yorum'lu Soru"_s),
              u"Yorum'lu Soru Soru Türü Adı Daha Önce Girilmiştir. Lütfen Soru Türü Adını Tekrar Giriniz!"_s);
    // A code of one blank counts as empty.
    EXPECT_EQ(SoruTuruKaydet(ana, c, u" "_s, u"A"_s), Sonuc::KodBos);
    EXPECT_EQ(SoruTuruKaydet(ana, c, u"K"_s, u""_s), Sonuc::AdBos);
    // Changing a type without changing its name is allowed.
    EXPECT_EQ(SoruTuruKaydet(ana, a, u"BLG"_s, u"Bilgi Sorusu"_s), Sonuc::Tamam);
    EXPECT_EQ(SoruTurleriniOku(ana).at(0).kod, u"BLG"_s);

    ASSERT_TRUE(SoruTuruSil(ana, a));
    // Two rows less one: the refused saves and the change of `a` added none.
    EXPECT_EQ(SoruTurleriniOku(ana).size(), 1);
    ASSERT_TRUE(TumSoruTurleriniSil(ana));
    EXPECT_TRUE(SoruTurleriniOku(ana).isEmpty());
}

} // namespace
