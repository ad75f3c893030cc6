// A card in the preview window: the shared frame around it, page setup running it again on the
// structure of its first run, and a screen reader answered through its PDF.

#include "../KarneFixture.h"
#include "MsgBoxScript.h"
#include "OkuyucuCagrisi.h"

#include "core/Shell.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "reports/mdlReportModule.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmRaporSayfaAyar.h"
#include "reports/ui/mdlReportModuleUi.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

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

// The cards' PDF from the preview, on a clock where every reading is a millisecond of work: a
// screen reader's calls are answered while the cards are laid out, while their pages are written,
// while the file goes to the disk before it takes its place and while the closing preview lets its
// pages go, each after a few milliseconds.
TEST_F(KarneOnizlemeTest, AScreenReaderIsAnsweredThroughEveryPhaseOfTheCardsPdf)
{
    anahtar(1, 1, QString(40, u'A'));
    for (int n = 1; n <= 6; ++n) {
        const int o = ogrenci(n, u"Ali"_s, QString::number(n), u"10"_s, u"A"_s);
        cevap(o, 1, 1, QString(40, u'A'), 40, 0, 0, 40.0, 100.0);
        m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
    }
    QTemporaryDir klasor;
    const QString pdf = klasor.filePath(u"KARNELER.pdf"_s);
    const Shell::Handler kabuk = Shell::setHandler([](const Shell::Request &) { return true; });
    const auto kabukGeri = qScopeGuard([&] { Shell::setHandler(kabuk); });

    auto p = std::make_unique<ReportPreview>(std::make_unique<arSinavKarneDuzKonulu>(m_kaynak));
    bool kapaniyor = false;
    QMap<QString, int> asamalar; // calls answered in each phase
    SahteSaat saat(1);
    OkuyucuCagrisi okuyucu(saat);
    okuyucu.yanitlaninca = [&] {
        if (kapaniyor) {
            ++asamalar[u"kapanirken"_s];
            return;
        }
        if (p->report()->isRunning()) {
            ++asamalar[u"dizilirken"_s];
            return;
        }
        // The pages' step has a progress window of its own; once it has written the last page, the
        // window stands between the steps while the file goes to its place.
        const clsIslem *arada = IslemIlerlemesi::aradakiPencere();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmIslem *>(w) && w->isVisible() && (!arada || arada->Pencere() != w)) {
                ++asamalar[u"yazilirken"_s];
                return;
            }
        if (asamalar.contains(u"yazilirken"_s) && !QFile::exists(pdf))
            ++asamalar[u"yerineKonurken"_s];
    };
    okuyucu.basla();
    p->ensureRun();
    ASSERT_EQ(p->report()->pages().count(), 6);
    MsgBoxScript boxes;
    boxes.expect(u"PDF dosyası yazıldı"_s);
    FileDialogs::setNextSaveFile(pdf);
    mdlReportModule::RaporAktar(mdlReportModule::ExportPdf, *p->report());
    // The preview closing lets its pages go.
    kapaniyor = true;
    p.reset();
    kapaniyor = false;
    okuyucu.bitir();
    EXPECT_FALSE(boxes.pending());
    EXPECT_TRUE(QFile::exists(pdf));
    for (const QString &asama : {u"dizilirken"_s, u"yazilirken"_s, u"yerineKonurken"_s, u"kapanirken"_s})
        EXPECT_GE(asamalar.value(asama), 1) << asama.toStdString();
    EXPECT_LE(okuyucu.enUzunBekleme(), 4 * RunPacing::CallIntervalMs);
}
