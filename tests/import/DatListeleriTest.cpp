/*
 * Checks the lists of reader files an import starts from: which selections are refused, what a
 * save stores and a load returns, and which exam groups are offered. The selection test compares
 * messages for rows built in memory, while the save tests run lists through the fixture's database
 * and read them back. One list ties its rows to stored ids written back by the save; the
 * open-ended one is numbered by position.
 */
#include "ImportFixture.h"

#include "core/Globals.h"
#include "import/DatListeleri.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DatListeleri::Dosya;

TEST_F(ImportTest, FileListFaultsKeepTheWizardInStepOne)
{
    const QString a = dosya(u"a.dat"_s, {u"1"_s});
    const QString b = dosya(u"b.DAT"_s, {u"1"_s});
    // Named but not created, so a ticked row holding it must be reported as not found.
    const QString yok = path(u"silinmis.dat"_s);
    struct Durum
    {
        QList<Dosya> dosyalar;
        QString mesaj;
    };
    // Repeats are looked for among unticked rows too, with blanks around the path ignored: row 3
    // is row 1's path padded and unticked, yet both are named. Rows count from 1, a ticked empty
    // path is treated like a missing file, and an empty message means the selection is accepted.
    const Durum durumlar[] = {
        {{{0, a, {}, 0, true}, {0, b, {}, 0, false}, {0, u" "_s + a + u" "_s, {}, 0, false}},
         u"1. ve 3. satırlarda AYNI Optik Dosyası girilmiş. Lütfen bu satırlardaki Optik Dosyalarını kontrol "
         u"ediniz!"_s},
        {{{0, a, {}, 0, false}, {0, b, {}, 0, false}}, u"Lütfen en az bir Optik Dosyası seçiniz!"_s},
        {{{0, a, {}, 0, true}, {0, yok, {}, 0, true}}, u"2. satırdaki Optik Dosyası bulunamadı."_s},
        {{{0, a, {}, 0, true}, {0, {}, {}, 0, true}}, u"2. satırdaki Optik Dosyası bulunamadı."_s},
        // An unticked missing file does not block; a path in other letters is another file.
        {{{0, a, {}, 0, true}, {0, yok, {}, 0, false}, {0, a.toUpper(), {}, 0, false}}, u""_s},
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(DatListeleri::DatSecimiHatasi(d.dosyalar), d.mesaj);
}

TEST_F(ImportTest, ReaderListIsSavedAndLoadedBack)
{
    // With no institution row left, the save has to add the one its file rows belong to; the count
    // below expects exactly one.
    ASSERT_TRUE(m_db->exec(u"DELETE FROM Kurumlar"_s));
    QList<Dosya> dosyalar{
        {0, u"/x/bir.dat"_s, u"9"_s, 0, true}, {0, u""_s, {}, 0, false}, {0, u"/x/iki.dat"_s, {}, 0, false}};
    ASSERT_TRUE(DatListeleri::DatDosyalariKaydet(*m_db, gKurumID, dosyalar));
    EXPECT_GT(dosyalar.at(0).id, 0);
    // An empty path is given no row, so its id stays 0.
    EXPECT_EQ(dosyalar.at(1).id, 0);
    EXPECT_GT(dosyalar.at(2).id, dosyalar.at(0).id);
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Kurumlar WHERE KurumID = "_s + QString::number(gKurumID)), 1);

    // Clearing a saved path deletes its row; the rest load back in number order, unticked.
    dosyalar[0].yol.clear();
    ASSERT_TRUE(m_db->exec(u"UPDATE OptikDosyalar SET SinavGrubu = 4"_s));
    ASSERT_TRUE(DatListeleri::DatDosyalariKaydet(*m_db, gKurumID, dosyalar));
    QList<Dosya> yuklenen;
    ASSERT_TRUE(DatListeleri::DatDosyalariYukle(*m_db, 1, yuklenen));
    ASSERT_EQ(yuklenen.size(), 1);
    EXPECT_EQ(yuklenen.first().yol, u"/x/iki.dat"_s);
    EXPECT_EQ(yuklenen.first().sinavGrubu, 0); // a group outside the items loads as the first
    EXPECT_FALSE(yuklenen.first().secili);

    // A save that fails part-way writes nothing: the path is wider than its column.
    QList<Dosya> bozuk{{0, u"/x/uc.dat"_s, {}, 0, false}, {0, QString(300, u'p'), {}, 0, false}};
    EXPECT_FALSE(DatListeleri::DatDosyalariKaydet(*m_db, gKurumID, bozuk));
    // The one row is iki.dat from the earlier save; uc.dat, valid by itself, must not remain.
    EXPECT_EQ(say(u"OptikDosyalar"_s), 1);
    // An id left here would claim a stored row that does not exist.
    EXPECT_EQ(bozuk.first().id, 0);
}

TEST_F(ImportTest, OpenEndedListIsRenumberedInListOrder)
{
    QList<Dosya> dosyalar{{0, u"/x/a.txt"_s, {}, 0, false},
                          {0, u"/x/b.txt"_s, u"11"_s, 2, false},
                          {0, u"/x/c.txt"_s, {}, 0, false}};
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, dosyalar));
    // An empty class is stored as a single blank and must load back as empty.
    EXPECT_EQ(m_db->scalar(u"SELECT Sinif FROM OptikDosyalarAU WHERE optikDosyaID = 1"_s).toString(), u" "_s);
    // b and c held numbers 2 and 3; after the next save they are 1 and 2, with b's class and group
    // moved along.
    dosyalar.removeAt(0);
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, dosyalar));
    QList<Dosya> yuklenen;
    ASSERT_TRUE(DatListeleri::AUDosyalariYukle(*m_db, 4, yuklenen));
    ASSERT_EQ(yuklenen.size(), 2);
    EXPECT_EQ(yuklenen.at(0).id, 1);
    EXPECT_EQ(yuklenen.at(0).yol, u"/x/b.txt"_s);
    EXPECT_EQ(yuklenen.at(0).sinif, u"11"_s);
    EXPECT_EQ(yuklenen.at(0).sinavGrubu, 2);
    EXPECT_EQ(yuklenen.at(1).id, 2);
    EXPECT_EQ(yuklenen.at(1).sinif, u""_s);
}

TEST(DatListeleri, ExamGroupItemsFollowTheExam)
{
    // Exam 1 has a single item even with the flag set.
    EXPECT_EQ(DatListeleri::SinavGrubuListesi(1, true).size(), 1);
    EXPECT_EQ(DatListeleri::SinavGrubuListesi(2, false).size(), 4);
    EXPECT_EQ(DatListeleri::SinavGrubuListesi(2, true).last(), u"LYS-5 (Yabancı Dil)"_s);
}
