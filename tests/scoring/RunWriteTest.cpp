// Another program writing the exam while a scoring run works: the run's write transaction is its
// own from its first reading to its commit, so the other program is refused (busy) inside it, and
// the run ends done with its results.

#include "OtherDesk.h"
#include "PuanHesaplaFixture.h"

#include "core/Globals.h"
#include "core/SonucDurumu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

TEST_F(PuanHesaplaTest, AnotherProgramCannotWriteInsideTheRun)
{
    elleHesaplananSinav();
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCD"_s);
    cevap(b, 1, u"ABCA"_s);
    TestProgress progress;
    QStringList other;
    // At the first student scored, past the run's readings of the exam's digest and sources.
    progress.onDone = [&](int done) {
        if (done == 1 && progress.titles.size() == 1)
            other << otherDeskWrites(sinavYolu(gSinavID));
    };
    EXPECT_EQ(PuanHesapla(&progress), RunStatus::Done);
    ASSERT_EQ(other.size(), 1);
    EXPECT_TRUE(other.first().startsWith(u"busy "_s)) << other.first().toStdString();
    EXPECT_EQ(sayi(u"PRAGMA user_version"_s), 0);
    EXPECT_EQ(cevapSatiri(a, 1)[u"Dogru"].toInt(), 4);
    EXPECT_EQ(cevapSatiri(b, 1)[u"Dogru"].toInt(), 3);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE "_s + SonucDurumu::GuncelKosulu()), 2);
}
