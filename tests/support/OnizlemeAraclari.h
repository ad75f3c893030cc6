#pragma once

// A report preview opened by a window's press and left open, and the tools of it that print, copy or
// write its pages, pressed after the results its report was built from changed: each must give
// one box naming why (`neden`) and that the report must be opened again, and print, copy and write
// nothing (no file at the name the save dialog is given, nothing on the clipboard, no printer
// dialog, no document opened).

#include "MsgBoxScript.h"

#include "core/Shell.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ShowModal.h"
#include "reports/RaporParametreModule.h"
#include "reports/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

// While it lives a printer is at hand, documents open nowhere (counted), and every dialog but the
// preview (the printer's) is counted and cancelled.
class AcikOnizleme
{
public:
    AcikOnizleme()
    {
        RaporParametreModule::setPrinterProbe([] { return true; });
        m_kabuk = Shell::setHandler([this](const Shell::Request &) { return bool(++acilanBelge); });
    }
    ~AcikOnizleme()
    {
        setModalHandler({});
        Shell::setHandler(m_kabuk);
        RaporParametreModule::setPrinterProbe({});
    }
    AcikOnizleme(const AcikOnizleme &) = delete;
    AcikOnizleme &operator=(const AcikOnizleme &) = delete;

    // Presses `ac` (a window's print command); each preview it opens runs its report and is given
    // to `icinde` before it closes. Answers how many opened.
    int ac(const std::function<void()> &ac, const std::function<void(ReportPreview &)> &icinde)
    {
        int onizleme = 0;
        setModalHandler([&](QDialog *dialog) {
            auto *p = qobject_cast<ReportPreview *>(dialog);
            if (!p) {
                ++baskaPencere;
                return int(QDialog::Rejected);
            }
            ++onizleme;
            p->ensureRun();
            icinde(*p);
            return int(QDialog::Rejected);
        });
        ac();
        setModalHandler({});
        return onizleme;
    }

    int baskaPencere = 0;
    int acilanBelge = 0;

private:
    Shell::Handler m_kabuk;
};

struct OnizlemeAraci
{
    const char *ad;
    int id;                // the tool's place on the toolbar
    const char16_t *dosya; // the file an export is given; none for the printer and the copy
};

inline const OnizlemeAraci kYazanAraclar[] = {
    {"Yazdır", 2, nullptr},      {"Kopyala", 4, nullptr},   {"Word", 22, u"rapor.rtf"},
    {"Excel", 23, u"rapor.xls"}, {"Pdf", 24, u"rapor.pdf"},
};

inline void yazanAraclarReddeder(ReportPreview &onizleme, const QString &neden, const QString &klasor)
{
    QClipboard *pano = QApplication::clipboard();
    for (const OnizlemeAraci &a : kYazanAraclar) {
        SCOPED_TRACE(a.ad);
        pano->clear();
        const QString dosya = a.dosya ? QDir(klasor).filePath(QString::fromUtf16(a.dosya)) : QString();
        if (a.dosya)
            FileDialogs::setNextSaveFile(dosya);
        MsgBoxScript kutular;
        kutular.expect(neden);
        QAction *arac = onizleme.findChild<QAction *>(QStringLiteral("tool") + QString::number(a.id));
        ASSERT_TRUE(arac);
        arac->trigger();
        ASSERT_EQ(kutular.count(), 1);
        EXPECT_EQ(kutular.shown().value(0).icon(), vb::Exclamation);
        EXPECT_TRUE(
            kutular.texts().value(0).contains(QStringLiteral("Lütfen raporu kapatıp yeniden açınız.")));
        EXPECT_TRUE(pano->image().isNull());
        if (a.dosya) {
            EXPECT_FALSE(QFile::exists(dosya));
        }
        FileDialogs::clearQueuedAnswers();
    }
}
