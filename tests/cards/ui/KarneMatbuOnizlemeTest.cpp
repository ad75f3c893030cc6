// A card for pre-printed forms in the preview window: at report end tool 21 is the close tool,
// and Esc closes the preview.

#include "../KarneFixture.h"

#include "cards/arSinavKarneMatbuKonulu.h"
#include "cards/arSinavKarneMatbuKonuluLYS.h"
#include "reports/ui/ReportPreview.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using KarneMatbuOnizlemeTest = KarneTest;

TEST_F(KarneMatbuOnizlemeTest, CloseToolAtReportEndAndEscCloses)
{
    anahtar(1, 1, QString(40, u'A'));
    const int o = ogrenci(7, u"Ali"_s, u"Veli"_s, u"10"_s, u"A"_s);
    // The 40 answers equal the 40-letter key set above, which is what the 40, 0, 0 and 100.0 of
    // this row reflect.
    cevap(o, 1, 1, QString(40, u'A'), 40, 0, 0, 40.0, 100.0);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));

    // A plain array, because the elements of an initializer_list are const and a unique_ptr could
    // not be moved out of it.
    std::unique_ptr<Report> kartlar[] = {std::make_unique<arSinavKarneMatbuKonulu>(m_kaynak),
                                         std::make_unique<arSinavKarneMatbuKonuluLYS>(m_kaynak)};
    for (auto &kart : kartlar) {
        // The name is read here because the next line moves the card away and leaves kart null;
        // from then on it is reached through p.report().
        SCOPED_TRACE(kart->name().toStdString());
        ReportPreview p(std::move(kart));
        p.ensureRun();
        QAction *kapat = p.findChild<QAction *>(u"tool21"_s);
        ASSERT_TRUE(kapat);
        EXPECT_EQ(kapat->text(), u"&Kapat"_s);
        EXPECT_EQ(kapat->toolTip(), u"Çıkış"_s);
        EXPECT_EQ(p.report()->pages().count(), 1);
        EXPECT_EQ(p.report()->pages().pages[0].item(u"FldNumarasi"_s)->text, u"7"_s);

        // The spy counts only signals emitted after it is attached, so it must precede the key
        // press.
        QSignalSpy kapandi(p.report(), &Report::closeRequested);
        // 27 is the key code of Esc.
        p.report()->keyDown(27, 0);
        EXPECT_EQ(kapandi.count(), 1);
    }
}
