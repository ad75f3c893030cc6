// The answer key window on the smallest screens it is made for (1366×900, and 1024×768 by a test of
// its own): in an LYS key of short topics and in a YGS key with a topic of sixty letters, the
// question types left blank, both booklets' choosers read whole ("Kitapçık A", "Kitapçık B": the
// panels are told apart), every caption reads whole, and the second booklet, the outcomes and the
// open-ended mark stand in view. Where the screen is short, the blank column gives way first, then
// the room the long topic takes beyond its column's share; the short texts keep theirs.

#include "AnahtarPencereFixture.h"

#include "DuranPencere.h"
#include "ExamFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"

#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AnahtarIzgarasi;

namespace {

const QString kUzunKonu = u"Paragrafta Anlam: Ana Düşünce ve Yardımcı Düşünceleri Bulmak"_s;
const QString kKisaKonu = u"Konu Matematik 1"_s;

class AnahtarYerlesimiTest : public PencereTest
{
protected:
    // A topic of the subject given to its first question in both booklets.
    void konuVer(int dersID, const QString &konu)
    {
        ASSERT_TRUE(db->exec(u"INSERT INTO Konular (DersID, KonuAd) VALUES (?, ?)"_s, {dersID, konu}));
        const qint64 konuID = db->lastInsertId();
        const qint64 soruID = SoruNo(gSinavTuru, dersID, 1);
        for (int kitapcik = 1; kitapcik <= 2; ++kitapcik)
            soruEkle(soruID, kitapcik, 1, u"A"_s);
        ASSERT_TRUE(db->exec(u"UPDATE Sorular SET KonuID = ? WHERE SoruID = ?"_s, {konuID, soruID}));
    }

    // The pixels a cell's text needs in its own font, on the lines its cell holds, beside a
    // drop-down's arrow.
    int gerekli(int r, int c) const
    {
        const QModelIndex i = grid->model()->index(r - 1, c - 1);
        const QVariant yazi = i.data(Qt::FontRole);
        const QFontMetrics fm(yazi.isValid() ? yazi.value<QFont>() : grid->font());
        const QString metin = grid->GetText(r, c);
        int en = fm.horizontalAdvance(metin);
        if (grid->visualRect(i).height() >= 2 * fm.height())
            en = ColumnFit::twoLineWidth(fm, metin);
        const int pay = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const bool acilir = grid->sheet()->GetCellType(r, c) == SpreadModel::CellType::Combo;
        return en + pay + (acilir ? SpreadGrid::comboArrowRect(grid->visualRect(i)).width() : 0);
    }
    bool butun(int r, int c) const
    {
        return gerekli(r, c) <= grid->visualRect(grid->model()->index(r - 1, c - 1)).width();
    }
    int satiri(int c, const QString &metin) const
    {
        for (int r = ILK_SORU_SATIRI; r <= grid->MaxRows(); ++r)
            if (grid->GetText(r, c) == metin)
                return r;
        return 0;
    }
};

TEST_F(AnahtarYerlesimiTest, BothBookletsReadWholeAndEveryPanelStandsInView)
{
    for (const bool lys : {true, false}) {
        SCOPED_TRACE(lys ? "LYS" : "YGS");
        if (lys) {
            const int sinav = addExam(2011, 2, SINAV_TURU_LYS);
            ASSERT_TRUE(KorvenModule::SinavAktifEt(sinav));
            db = KorvenModule::OpenSinavMDB(gSinavID);
            ASSERT_TRUE(db);
            konuVer(5, kKisaKonu);
        } else {
            ASSERT_TRUE(KorvenModule::SinavAktifEt(m_sinavID));
            db = KorvenModule::OpenSinavMDB(gSinavID);
            ASSERT_TRUE(db);
            konuVer(1, kUzunKonu);
            konuVer(3, kKisaKonu);
        }
        ac(2);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        DuranPencere(w.get()).dursun();
        const QRect ekran = w->screen()->availableGeometry();
        EXPECT_TRUE(ekran.contains(w->frameGeometry()));

        EXPECT_EQ(grid->GetText(1, SUT_SIRA1), u"Kitapçık A"_s);
        EXPECT_EQ(grid->GetText(1, SUT_SIRA2), u"Kitapçık B"_s);
        for (int r = 1; r < ILK_SORU_SATIRI; ++r) {
            for (int c = 1; c <= SUTUN_SAYISI; ++c) {
                if (!grid->GetColHidden(c) && !grid->GetText(r, c).isEmpty()) {
                    EXPECT_TRUE(butun(r, c))
                        << grid->GetText(r, c).toStdString() << " needs " << gerekli(r, c) << " px of "
                        << grid->visualRect(grid->model()->index(r - 1, c - 1)).width();
                }
            }
        }
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        for (int c : {SUT_SIRA2, SUT_CEVAP2, SUT_KAZANIM_ETIKET, SUT_ACIK_UCLU}) {
            EXPECT_LE(grid->columnViewportPosition(c - 1) + grid->columnWidth(c - 1),
                      grid->viewport()->width())
                << grid->GetText(ILK_SORU_SATIRI - 1, c).toStdString() << " "
                << grid->GetText(1, c).toStdString();
        }
        // The short texts keep their room: the subjects' names and the short topic read whole.
        const int kisa = satiri(SUT_KONU_AD, kKisaKonu);
        ASSERT_GT(kisa, 0);
        EXPECT_TRUE(butun(kisa, SUT_KONU_AD));
        for (int r = ILK_SORU_SATIRI; r <= grid->MaxRows(); r += 10)
            EXPECT_TRUE(butun(r, SUT_DERS_AD)) << grid->GetText(r, SUT_DERS_AD).toStdString();
        // The blank column gave way before any text was cut: its caption takes two lines.
        const int uzun = satiri(SUT_KONU_AD, kUzunKonu);
        if (uzun > 0 && !butun(uzun, SUT_KONU_AD)) {
            const QFontMetrics kalin(
                grid->model()->index(0, SUT_SORU_TURU - 1).data(Qt::FontRole).value<QFont>());
            EXPECT_LT(grid->columnWidth(SUT_SORU_TURU - 1),
                      kalin.horizontalAdvance(grid->GetText(1, SUT_SORU_TURU)));
        }
        w.reset();
    }
}

} // namespace
