// The card files the program makes to send by e-mail: their names, their deletion off the window
// thread, and what that deletion leaves alone.

#include "ProgramFolderFixture.h"

#include "core/FreedElsewhere.h"
#include "core/KarneDosyalari.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

TEST(KarneDosyalari, NamesTheProgramGivesItsCards)
{
    EXPECT_EQ(KarneDosyalari::adi(1, QDate(2011, 3, 15), 12), u"1_15.03.2011_12.PDF"_s);
    EXPECT_EQ(KarneDosyalari::adi(1700, QDate(2012, 2, 1), -3), u"1700_01.02.2012_-3.PDF"_s);
    EXPECT_EQ(KarneDosyalari::adi(2, QDate(), 7), u"2__7.PDF"_s);
    for (const QString &ad :
         {KarneDosyalari::adi(1, QDate(2011, 3, 15), 12), KarneDosyalari::adi(1700, QDate(2012, 2, 1), -3),
          KarneDosyalari::adi(2, QDate(), 7)})
        EXPECT_TRUE(KarneDosyalari::kartAdiMi(ad)) << ad.toStdString();
    const QString baskalari[] = {u"1_15.03.2011_12.pdf"_s,
                                 u"a_15.03.2011_12.PDF"_s,
                                 u"1_15.03.11_12.PDF"_s,
                                 u"1_15.03.2011_12.PDF.bak"_s,
                                 u"x/1_15.03.2011_12.PDF"_s,
                                 u"_15.03.2011_12.PDF"_s,
                                 u"1_15.03.2011_.PDF"_s,
                                 u"notlar.txt"_s,
                                 QString()};
    for (const QString &ad : baskalari)
        EXPECT_FALSE(KarneDosyalari::kartAdiMi(ad)) << ad.toStdString();
}

// A deletion deletes the files given that lie within the folder named, on a thread of its own; a
// link among them stays, and so does what it points at, and so does a file outside the folder.
TEST_F(ProgramFolderTest, CardFilesAreDeletedWithinTheirFolderOnAThreadOfTheirOwn)
{
    writeFile(u"TEMP/1_15.03.2011_12.PDF"_s, "%PDF");
    writeFile(u"TEMP/alt/2_15.03.2011_12.PDF"_s, "%PDF");
    writeFile(u"disarida.PDF"_s, "kalir");
    writeFile(u"hedef.PDF"_s, "kalir");
    const QString bag = path(u"TEMP/3_15.03.2011_12.PDF"_s);
    ASSERT_TRUE(QFile::link(path(u"hedef.PDF"_s), bag));
    std::thread::id silen;
    KarneDosyalari::setSilmeOncesi([&] { silen = std::this_thread::get_id(); });
    KarneDosyalari::sil({path(u"TEMP/1_15.03.2011_12.PDF"_s), path(u"TEMP/alt/2_15.03.2011_12.PDF"_s), bag,
                         path(u"disarida.PDF"_s), path(u"TEMP/yok.PDF"_s), QString()});
    FreedElsewhere::waitForAll();
    KarneDosyalari::setSilmeOncesi({});
    EXPECT_NE(silen, std::this_thread::get_id());
    EXPECT_FALSE(QFileInfo::exists(path(u"TEMP/1_15.03.2011_12.PDF"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"TEMP/alt/2_15.03.2011_12.PDF"_s)));
    EXPECT_TRUE(QFileInfo(bag).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(path(u"hedef.PDF"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"disarida.PDF"_s)));
}
