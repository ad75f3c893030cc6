// A card in the preview window: the shared frame around it, and page setup running it again on
// the structure of its first run.

#include "../KarneFixture.h"

#include "core/ui/ShowModal.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmRaporSayfaAyar.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using KarneOnizlemeTest = KarneTest;

TEST_F(KarneOnizlemeTest, PageSetupRunsTheCardAgainOnItsStructure)
{
    anahtar(1, 1, QString(40, u'A'));
    const int o = ogrenci(7, u"Ali"_s, u"Veli"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 1, QString(40, u'A'), 40, 0, 0, 40.0, 100.0);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));

    ReportPreview p(std::make_unique<arSinavKarneDuzKonulu>(m_kaynak));
    p.ensureRun();
    const auto tool = [&](int id) { return p.findChild<QAction *>(u"tool"_s + QString::number(id)); };
    ASSERT_TRUE(tool(21));
    EXPECT_EQ(tool(21)->text(), u"&Kapat"_s);
    EXPECT_EQ(p.report()->pages().pages[0].item(u"FldNumarasi"_s)->text, u"7"_s);

    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET Cevap = 'B' WHERE DersID = 1"_s));
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        f->txtLeft->setText(u"10"_s);
        f->CmdGoster->click();
        return f->result();
    });
    tool(25)->trigger();
    setModalHandler({});
    EXPECT_EQ(p.report()->runCount(), 2);
    const PageItem *anahtar = p.report()->pages().pages[0].item(u"FldCevapAnah1"_s);
    ASSERT_TRUE(anahtar);
    EXPECT_EQ(anahtar->text.left(10), u"AAAAAAAAAA"_s); // the key of the first run
    EXPECT_EQ(p.report()->pages().pages[0].item(u"FldNumarasi"_s)->text, u"7"_s);
}
