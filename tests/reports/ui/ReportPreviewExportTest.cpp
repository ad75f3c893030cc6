// The preview's files and prints: written whole or not at all, with the progress window and its
// stop, and opened once written.

#include "ReportPreviewFixture.h"

#include "core/ui/AccessibleActions.h"

#include <QAccessible>

#include <functional>

namespace {

TEST_F(ReportPreviewTest, PdfIsSavedUnderTheTypedNameAndOpenedWithTheSameNumberOfPages)
{
    auto p = open();
    MsgBoxScript boxes;
    boxes.allowAny();
    // The name the user types is kept as typed; only the program's own proposal is cleaned.
    FileDialogs::setNextSaveFile(path(u"Öğrenci_Listesi_ş.pdf"_s));
    tool(*p, 24)->trigger();
    // The export ends with one line naming the file and its pages, before the file opens.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.texts().first(), u"PDF dosyası yazıldı: "_s
                                         + QDir::toNativeSeparators(path(u"Öğrenci_Listesi_ş.pdf"_s))
                                         + u" (3 sayfa)"_s);
    EXPECT_EQ(boxes.titles().first(), u"Açıklama"_s);
    EXPECT_EQ(boxes.shown().first().icon(), int(vb::Information));
    EXPECT_EQ(FileDialogs::lastSaveSuggestion(),
              path(mdlReportModule::PdfDosyaAdiDuzelt(p->report()->name())));
    const QString written = path(u"Öğrenci_Listesi_ş.pdf"_s);
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(QFileInfo::exists(path(u"ÖgrenciListesis.pdf"_s)));
    ASSERT_EQ(m_shell.size(), 1);
    EXPECT_EQ(m_shell[0].action, Shell::Action::OpenDocument);
    EXPECT_EQ(m_shell[0].target, written);
    EXPECT_FALSE(QFileInfo::exists(path(u"a.bat"_s)));
    EXPECT_TRUE(pdfInfo(written).contains(
        QRegularExpression(u"Pages:\\s+"_s + QString::number(p->report()->pages().count()) + u"\\n"_s)));
    EXPECT_EQ(FileDialogs::shownDialogs().size(), 1);

    // The proposed name has no extension; confirmed as it is, the file still gets ".pdf".
    FileDialogs::setNextSaveFile(path(u"arOrnekListe"_s));
    tool(*p, 24)->trigger();
    EXPECT_TRUE(QFileInfo::exists(path(u"arOrnekListe.pdf"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"arOrnekListe"_s)));
    ASSERT_EQ(m_shell.size(), 2);
    EXPECT_EQ(m_shell[1].target, path(u"arOrnekListe.pdf"_s));
}

// A written file that no program on this computer opens: one box names the file with its pages,
// says that it could not be opened and in which folder it lies, for every kind of file.
TEST_F(ReportPreviewTest, AWrittenFileNoProgramOpensIsNamedWithItsFolderInOneBox)
{
    auto p = open();
    Shell::setHandler([this](const Shell::Request &r) {
        m_shell.append(r);
        return false;
    });
    const struct
    {
        int arac;
        QString ad, tur;
    } durumlar[] = {
        {22, u"liste.rtf"_s, u"Word"_s}, {23, u"liste.xlsx"_s, u"Excel"_s}, {24, u"liste.pdf"_s, u"PDF"_s}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        const QString dosya = QDir::toNativeSeparators(path(d.ad));
        MsgBoxScript boxes;
        boxes.expect(d.tur + u" dosyası yazıldı: "_s + dosya + u" (3 sayfa)\r\nBu bilgisayarda ."_s
                     + QFileInfo(dosya).suffix()
                     + u" dosyalarını açan bir program bulunamadığı için dosya açılamadı."_s);
        FileDialogs::setNextSaveFile(path(d.ad));
        tool(*p, d.arac)->trigger();
        EXPECT_FALSE(boxes.pending());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().first().icon(), int(vb::Exclamation));
        EXPECT_EQ(boxes.titles().first(), u"Açıklama"_s);
        EXPECT_TRUE(
            boxes.texts().last().endsWith(QDir::toNativeSeparators(QFileInfo(path(d.ad)).absolutePath())));
        EXPECT_TRUE(QFileInfo::exists(path(d.ad)));
    }
    EXPECT_EQ(m_shell.size(), 3);
}

// The written file's name says the format it holds, whatever name was typed: the box and the
// opener are given that name, and nothing is written under the typed one.
TEST_F(ReportPreviewTest, TheWrittenNameSaysTheFormatTheFileHolds)
{
    auto p = open();
    const struct
    {
        int arac;
        const char16_t *verilen, *yazilan, *tur;
        QByteArray basi; // the file's first bytes
    } durumlar[] = {
        {22, u"karne.docx", u"karne.rtf", u"Word", "{\\rtf"},
        {22, u"ozet.doc", u"ozet.rtf", u"Word", "{\\rtf"},
        {22, u"sinif", u"sinif.rtf", u"Word", "{\\rtf"},
        {22, u"liste.RTF", u"liste.RTF", u"Word", "{\\rtf"},
        {23, u"liste.xls", u"liste.xlsx", u"Excel", "PK"},
        {23, u"tablo.ods", u"tablo.xlsx", u"Excel", "PK"},
        {24, u"rapor.doc", u"rapor.pdf", u"PDF", "%PDF"},
        {24, u"rapor.2026", u"rapor.2026.pdf", u"PDF", "%PDF"},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.verilen).toStdString());
        const QString verilen = path(QString::fromUtf16(d.verilen));
        const QString yazilan = path(QString::fromUtf16(d.yazilan));
        m_shell.clear();
        MsgBoxScript boxes;
        boxes.expect(QString::fromUtf16(d.tur) + u" dosyası yazıldı: "_s + QDir::toNativeSeparators(yazilan)
                     + u" (3 sayfa)"_s);
        FileDialogs::setNextSaveFile(verilen);
        tool(*p, d.arac)->trigger();
        EXPECT_FALSE(boxes.pending());
        // The dialog proposes the written format's name too.
        if (d.arac == 22) {
            EXPECT_EQ(FileDialogs::lastSaveSuggestion(), path(p->report()->name() + u".rtf"_s));
        }
        ASSERT_EQ(m_shell.size(), 1);
        EXPECT_EQ(m_shell[0].target, yazilan);
        QFile f(yazilan);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(8).startsWith(d.basi));
        if (verilen != yazilan) {
            EXPECT_FALSE(QFileInfo::exists(verilen));
        }
    }

    // The dialog asked about the typed name only: a file under the written name is replaced only
    // when the officer says so.
    {
        QFile eski(path(u"eski.rtf"_s));
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski dosya");
    }
    for (const int cevap : {vb::No, vb::Yes}) {
        SCOPED_TRACE(cevap);
        m_shell.clear();
        MsgBoxScript boxes;
        boxes.expect(QDir::toNativeSeparators(path(u"eski.rtf"_s)) + u" zaten var."_s, cevap);
        if (cevap == vb::Yes)
            boxes.expect(u"Word dosyası yazıldı: "_s);
        FileDialogs::setNextSaveFile(path(u"eski.docx"_s));
        tool(*p, 22)->trigger();
        EXPECT_FALSE(boxes.pending());
        QFile f(path(u"eski.rtf"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(5) == "{\\rtf", cevap == vb::Yes);
        EXPECT_EQ(m_shell.size(), cevap == vb::Yes ? 1 : 0);
    }
}

// For every kind of file: the name the dialog confirmed is the name written, and the only replace
// question names the written file. A file under the typed name of another format is neither asked
// about nor touched; "Hayır" goes back to the dialog (here cancelled) and writes nothing.
TEST_F(ReportPreviewTest, TheReplaceQuestionNamesTheFileWrittenForEveryKind)
{
    auto p = open();
    const struct
    {
        int arac;
        const char16_t *yazilan, *tur;
        QByteArray basi; // the file's first bytes
    } durumlar[] = {
        {22, u"lyskey.rtf", u"Word", "{\\rtf"},
        {23, u"lyskey.xlsx", u"Excel", "PK"},
        {24, u"lyskey.pdf", u"PDF", "%PDF"},
    };
    const auto yaz = [](const QString &dosya, const QByteArray &icerik) {
        QFile f(dosya);
        return f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size();
    };
    const auto oku = [](const QString &dosya) {
        QFile f(dosya);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString csv = path(u"lyskey.csv"_s);
    for (const auto &d : durumlar) {
        const QString yazilan = path(QString::fromUtf16(d.yazilan));
        // Typed with another format's extension, and typed as it is written.
        for (const QString &verilen : {csv, yazilan}) {
            for (const int cevap : {vb::No, vb::Yes}) {
                SCOPED_TRACE(QString(verilen + u' ' + QString::number(cevap)).toStdString());
                ASSERT_TRUE(yaz(csv, "Numara;Cevap\n"));
                ASSERT_TRUE(yaz(yazilan, "eski dosya"));
                m_shell.clear();
                MsgBoxScript boxes;
                boxes.expect(QDir::toNativeSeparators(yazilan)
                                 + u" zaten var.\r\nDeğiştirmek istiyor musunuz?"_s,
                             cevap);
                if (cevap == vb::Yes)
                    boxes.expect(QString::fromUtf16(d.tur) + u" dosyası yazıldı: "_s
                                 + QDir::toNativeSeparators(yazilan));
                FileDialogs::setNextSaveFile(verilen);
                tool(*p, d.arac)->trigger();
                EXPECT_FALSE(boxes.pending());
                EXPECT_EQ(boxes.count(), cevap == vb::Yes ? 2 : 1);
                EXPECT_EQ(boxes.titles().value(0), u"Farklı Kaydet"_s);
                EXPECT_EQ(oku(csv), QByteArray("Numara;Cevap\n"));
                EXPECT_EQ(oku(yazilan).startsWith(d.basi), cevap == vb::Yes);
                EXPECT_EQ(m_shell.size(), cevap == vb::Yes ? 1 : 0);
            }
        }
    }
}

// Every export and the print from a preview still making pages: each waits for the end of the
// run, with the run's progress and stop, and then takes the whole report.
TEST_F(ReportPreviewTest, AnExportOrPrintAskedDuringTheRunTakesTheWholeReport)
{
    const struct
    {
        int tool;
        const char16_t *file; // nullptr: the print (to a PDF file)
        const char16_t *line; // the start of the line that ends the export
    } cases[] = {{24, u"tam.pdf", u"PDF dosyası yazıldı: "},
                 {22, u"tam.rtf", u"Word dosyası yazıldı: "},
                 {23, u"tam.xlsx", u"Excel dosyası yazıldı: "},
                 {2, nullptr, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        auto slow = std::make_unique<Slow>();
        Slow *r = slow.get();
        ReportPreview p(std::move(slow));
        const QString file = path(c.file ? QString::fromUtf16(c.file) : u"yazici.pdf"_s);
        int recordsAtDialog = -1;
        if (c.file) {
            FileDialogs::setNextSaveFile(file);
        } else {
            setModalHandler([&](QDialog *d) {
                recordsAtDialog = r->records;
                auto *pd = qobject_cast<QPrintDialog *>(d);
                if (!pd)
                    return int(QDialog::Rejected);
                EXPECT_EQ(pd->printer()->toPage(), r->pages().count());
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                pd->printer()->setOutputFileName(file);
                return int(QDialog::Accepted);
            });
        }
        QString status;
        r->onRecord = [&](int n) {
            if (n == 20) {
                tool(p, c.tool)->trigger();
                // Nothing is asked or written yet; the status line says what waits.
                EXPECT_FALSE(QFileInfo::exists(file));
                EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
                status = p.findChild<QLabel *>(u"lblDurum"_s)->text();
            }
        };
        MsgBoxScript boxes;
        boxes.allowAny();
        p.ensureRun();
        ASSERT_FALSE(r->wasStopped());
        EXPECT_EQ(r->records, 405); // every record
        const int pages = r->pages().count();
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(status.contains(c.file ? u"dosyası rapor tamamlanınca yazılacak."_s
                                           : u"Rapor tamamlanınca yazdırılacak."_s))
            << status.toStdString();
        EXPECT_EQ(r->waitingWork(), QStringList());
        EXPECT_FALSE(p.findChild<QLabel *>(u"lblDurum"_s)->text().contains(u"tamamlanınca"_s));
        if (c.file) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.texts().first(), QString::fromUtf16(c.line) + QDir::toNativeSeparators(file)
                                                 + u" ("_s + QString::number(pages) + u" sayfa)"_s);
        } else {
            EXPECT_EQ(recordsAtDialog, 405);
            EXPECT_EQ(boxes.count(), 0);
        }
        if (c.tool == 24 || c.tool == 2) {
            EXPECT_TRUE(pdfInfo(file).contains(
                QRegularExpression(u"Pages:\\s+"_s + QString::number(pages) + u"\\n"_s)))
                << pdfInfo(file).toStdString();
        }
        setModalHandler({});
        FileDialogs::clearQueuedAnswers();
    }
}

// A run stopped with an export or a print waiting, or a preview whose run was stopped: nothing
// partial leaves the program as the report.
TEST_F(ReportPreviewTest, AStoppedRunIsNeitherWrittenNorPrinted)
{
    const QString notWritten = u"Rapor tamamlanmadan durdurulduğu için dosya yazılmadı."_s;
    const QString notPrinted = u"Rapor tamamlanmadan durdurulduğu için yazdırılmadı."_s;
    for (const int id : {24, 22, 23, 2}) {
        SCOPED_TRACE(id);
        auto slow = std::make_unique<Slow>();
        Slow *r = slow.get();
        ReportPreview p(std::move(slow));
        int dialogs = 0;
        setModalHandler([&](QDialog *) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
        const QString file = path(u"yarim"_s + QString::number(id));
        FileDialogs::setNextSaveFile(file);
        r->onRecord = [&](int n) {
            if (n == 20)
                tool(p, id)->trigger();
            if (n == 30)
                tool(p, 21)->trigger(); // "&Durdur"
        };
        MsgBoxScript boxes;
        boxes.expect(id == 2 ? notPrinted : notWritten);
        p.ensureRun();
        EXPECT_TRUE(r->wasStopped());
        EXPECT_EQ(r->records, 30);
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
        EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(m_shell.isEmpty());

        // Asked again on the stopped preview: refused at once.
        MsgBoxScript again;
        again.expect(id == 2 ? notPrinted : notWritten);
        tool(p, id)->trigger();
        EXPECT_FALSE(again.pending());
        EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(QDir(gProgramYolu).entryList({u"yarim*"_s}).isEmpty());
        setModalHandler({});
        FileDialogs::clearQueuedAnswers();
    }
}

// Esc with an export waiting closes the preview; the export is dropped without a word.
TEST_F(ReportPreviewTest, ClosingThePreviewDropsTheExportThatWaits)
{
    auto slow = std::make_unique<Slow>();
    Slow *r = slow.get();
    ReportPreview p(std::move(slow));
    p.show();
    FileDialogs::setNextSaveFile(path(u"kapali.pdf"_s));
    r->onRecord = [&](int n) {
        if (n == 20)
            tool(p, 24)->trigger();
        if (n == 30) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&p, &esc);
        }
    };
    MsgBoxScript boxes; // no box
    p.ensureRun();
    QApplication::processEvents();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(u"kapali.pdf"_s)));
    FileDialogs::clearQueuedAnswers();
}

TEST_F(ReportPreviewTest, CancellingTheSaveDialogWritesAndShowsNothing)
{
    auto p = open();
    const QStringList before = QDir(gProgramYolu).entryList(QDir::Files);
    MsgBoxScript boxes; // any box fails the test
    for (int id : {22, 23, 24}) {
        FileDialogs::setNextSaveFile(u"   "_s);
        tool(*p, id)->trigger();
    }
    EXPECT_EQ(QDir(gProgramYolu).entryList(QDir::Files), before);
    EXPECT_TRUE(m_shell.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReportPreviewTest, DocumentAndSpreadsheetExportsAreWrittenAndOpened)
{
    auto p = open();
    {
        MsgBoxScript written;
        written.expect(u"Word dosyası yazıldı: "_s + QDir::toNativeSeparators(path(u"liste_ş.rtf"_s))
                       + u" (3 sayfa)"_s);
        written.expect(u"Excel dosyası yazıldı: "_s + QDir::toNativeSeparators(path(u"liste_ş.xlsx"_s))
                       + u" (3 sayfa)"_s);
        FileDialogs::setNextSaveFile(path(u"liste_ş.rtf"_s));
        tool(*p, 22)->trigger();
        FileDialogs::setNextSaveFile(path(u"liste_ş.xlsx"_s));
        tool(*p, 23)->trigger();
        EXPECT_FALSE(written.pending());
    }
    EXPECT_TRUE(QFileInfo::exists(path(u"liste_ş.rtf"_s))); // only PDF names are cleaned
    EXPECT_TRUE(QFileInfo::exists(path(u"liste_ş.xlsx"_s)));
    ASSERT_EQ(m_shell.size(), 2);
    EXPECT_EQ(m_shell[1].target, path(u"liste_ş.xlsx"_s));

    // A folder that does not exist: the error box names the file and the reason, and the preview
    // goes on.
    MsgBoxScript boxes;
    boxes.expect(u"Rapor aktar"_s, vb::OK);
    FileDialogs::setNextSaveFile(path(u"yok/liste.pdf"_s));
    tool(*p, 24)->trigger();
    EXPECT_EQ(m_shell.size(), 2);
    ASSERT_EQ(boxes.count(), 1);
    const QString kutu = boxes.shown()[0].text;
    EXPECT_TRUE(kutu.endsWith(u" Hata Kodu      : 75\r\n Hata Aciklamasi: \r\n"_s
                              + QDir::toNativeSeparators(path(u"yok/liste.pdf"_s))
                              + u": Böyle bir klasör yok.\r\n"_s))
        << kutu.toStdString();
}

// Watches the progress windows of an export or a print as they show: their titles, how far the
// bar came of how many, whether the preview's commands were off; presses "Durdur" when asked.
class IlerlemeIzleyici
{
public:
    IlerlemeIzleyici(ReportPreview &preview, bool durdur)
    {
        m_zamanlayici.setInterval(0);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this, &preview, durdur] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *f = qobject_cast<frmIslem *>(w);
                if (!f || !f->isVisible() || f == m_son)
                    continue;
                m_son = f;
                basliklar.append(f->lblBaslik->text());
                toplam = f->ProgressBar1->maximum();
                QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged,
                                 [this](int v) { enCok = qMax(enCok, v); });
                komutlarAcik = preview.findChild<QToolBar *>(u"tbRapor"_s)->isEnabled();
                // Closing the preview or Esc while the pages go out changes nothing.
                preview.close();
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&preview, &esc);
                acikKaldi = preview.isVisible();
                if (durdur)
                    f->CmdDurdur->click();
            }
        });
        m_zamanlayici.start();
    }

    QStringList basliklar;
    int toplam = -1;
    int enCok = -1;
    bool komutlarAcik = true;
    bool acikKaldi = false;

private:
    QTimer m_zamanlayici;
    QPointer<frmIslem> m_son;
};

// Every file the preview writes and its print go out with the program's progress window, whose
// bar reaches the last page; meanwhile the preview takes no command and does not close.
TEST_F(ReportPreviewTest, FilesAndThePrintShowTheProgressWindowToTheLastPage)
{
    const struct
    {
        int tool;
        const char16_t *file; // nullptr: the print (to a PDF file)
        const char16_t *title;
    } cases[] = {{24, u"ilerleme.pdf", u"PDF Dosyasının Yazılması"},
                 {22, u"ilerleme.rtf", u"Word Dosyasının Yazılması"},
                 {23, u"ilerleme.xlsx", u"Excel Dosyasının Yazılması"},
                 {2, nullptr, u"Raporun Yazdırılması"}};
    auto p = open(sampleStudents(150));
    p->show();
    const int pages = p->report()->pages().count();
    ASSERT_GE(pages, 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        const QString file = path(c.file ? QString::fromUtf16(c.file) : u"yazici.pdf"_s);
        if (c.file)
            FileDialogs::setNextSaveFile(file);
        else
            setModalHandler([&](QDialog *d) {
                auto *pd = qobject_cast<QPrintDialog *>(d);
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                pd->printer()->setOutputFileName(file);
                return int(QDialog::Accepted);
            });
        MsgBoxScript boxes;
        boxes.allowAny();
        m_shell.clear();
        {
            IlerlemeIzleyici izleyici(*p, false);
            tool(*p, c.tool)->trigger();
            EXPECT_EQ(izleyici.basliklar, QStringList{QString::fromUtf16(c.title)});
            EXPECT_EQ(izleyici.toplam, pages);
            EXPECT_EQ(izleyici.enCok, pages);
            EXPECT_FALSE(izleyici.komutlarAcik);
            EXPECT_TRUE(izleyici.acikKaldi);
        }
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(p->findChild<QToolBar *>(u"tbRapor"_s)->isEnabled());
        EXPECT_TRUE(QFileInfo::exists(file));
        // The line that says the file is written comes only now, once it is whole.
        EXPECT_EQ(boxes.count(), c.file ? 1 : 0);
        EXPECT_EQ(m_shell.size(), c.file ? 1 : 0);
        if (c.tool == 24 || c.tool == 2) {
            EXPECT_TRUE(pdfInfo(file).contains(
                QRegularExpression(u"Pages:\\s+"_s + QString::number(pages) + u"\\n"_s)));
        }
        setModalHandler({});
    }
}

// "Durdur" in the progress window of an export: no file is written (a file of that name from
// before stays as it was), no line says it was, nothing opens, and the box says how far the
// export had come. A print stopped says how many pages went to the printer.
TEST_F(ReportPreviewTest, DurdurWhileAFileIsWrittenLeavesNoFileAndSaysHowFarItCame)
{
    auto p = open(sampleStudents(150));
    const int pages = p->report()->pages().count();
    const struct
    {
        int tool;
        int kind;
        const char16_t *file;
    } cases[] = {{24, mdlReportModule::ExportPdf, u"durdur.pdf"},
                 {22, mdlReportModule::ExportWord, u"durdur.rtf"},
                 {23, mdlReportModule::ExportExcel, u"durdur.xlsx"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        const QString file = path(QString::fromUtf16(c.file));
        {
            QFile eski(file);
            ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
            eski.write("eski dosya");
        }
        const QStringList before = QDir(gProgramYolu).entryList(QDir::Files | QDir::Hidden);
        FileDialogs::setNextSaveFile(file);
        MsgBoxScript boxes;
        // The file from before is replaced only once the officer says so at the dialog.
        boxes.expect(QDir::toNativeSeparators(file) + u" zaten var."_s, vb::Yes);
        boxes.expect(mdlReportModule::AktarimDurdu(c.kind, 1, pages));
        m_shell.clear();
        {
            IlerlemeIzleyici izleyici(*p, true);
            tool(*p, c.tool)->trigger();
            EXPECT_EQ(izleyici.basliklar.size(), 1);
        }
        EXPECT_FALSE(boxes.pending());
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.titles().last(), u"DİKKAT"_s);
        EXPECT_TRUE(m_shell.isEmpty());
        QFile eski(file);
        ASSERT_TRUE(eski.open(QIODevice::ReadOnly));
        EXPECT_EQ(eski.readAll(), QByteArray("eski dosya"));
        EXPECT_EQ(QDir(gProgramYolu).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_TRUE(p->findChild<QToolBar *>(u"tbRapor"_s)->isEnabled());
    }
    EXPECT_EQ(mdlReportModule::AktarimDurdu(mdlReportModule::ExportPdf, 1, pages),
              u"PDF dosyasının yazılması 1 / "_s + QString::number(pages)
                  + u" sayfada durduruldu; dosya yazılmadı."_s);

    // The print: the pages drawn before the stop are the printer's; the user is told how many.
    const QString printed = path(u"yazici.pdf"_s);
    setModalHandler([&](QDialog *d) {
        auto *pd = qobject_cast<QPrintDialog *>(d);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    MsgBoxScript boxes;
    boxes.allowAny();
    {
        IlerlemeIzleyici izleyici(*p, true);
        EXPECT_FALSE(p->printReport());
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles().first(), u"DİKKAT"_s);
    const QString kisim = u"Yazdırma durduruldu; yazıcıya yalnızca ilk 1 sayfa gönderildi (toplam "_s
                          + QString::number(pages) + u" sayfa)."_s;
    EXPECT_TRUE(boxes.texts().first() == kisim
                || boxes.texts().first() == u"Yazdırma durduruldu; yazıcıya hiçbir sayfa gönderilmedi."_s)
        << boxes.texts().first().toStdString();
    if (boxes.texts().first() == kisim) {
        EXPECT_TRUE(pdfInfo(printed).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    }
}

// The preview is a modal window: the progress window over it still takes the mouse and a screen
// reader's press, and a "Durdur" pressed either way there ends the export.
TEST_F(ReportPreviewTest, DurdurTakesTheMouseAndTheReaderOverTheModalPreview)
{
    AccessibleActions::install();
    const struct
    {
        const char *way;
        std::function<void(frmIslem &)> press;
    } cases[] = {
        {"mouse",
         [](frmIslem &f) {
             QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                               f.CmdDurdur->mapTo(&f, f.CmdDurdur->rect().center()));
         }},
        {"reader",
         [](frmIslem &f) {
             QAccessibleInterface *i = QAccessible::queryAccessibleInterface(f.CmdDurdur);
             ASSERT_TRUE(i && i->actionInterface());
             i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             // The press is carried out at the next turn of the event loop; a report of a few
             // pages may end before the run yields again, so that turn is given here.
             QCoreApplication::sendPostedEvents(f.CmdDurdur, QEvent::MetaCall);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        ReportPreview p(std::make_unique<arOrnekListe>(sampleStudents(150)));
        const QString file = path(u"modal.pdf"_s);
        FileDialogs::setNextSaveFile(file);
        MsgBoxScript boxes;
        boxes.allowAny();
        bool basildi = false;
        QTimer izleyici;
        izleyici.setInterval(0);
        QObject::connect(&izleyici, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *f = qobject_cast<frmIslem *>(w);
                if (basildi || !f || !f->isVisible() || !f->windowHandle())
                    continue;
                basildi = true;
                c.press(*f);
            }
        });
        QTimer::singleShot(0, &p, [&] {
            p.ensureRun();
            EXPECT_EQ(QApplication::activeModalWidget(), &p);
            izleyici.start();
            tool(p, 24)->trigger();
            izleyici.stop();
            p.accept();
        });
        p.exec();
        EXPECT_TRUE(basildi);
        EXPECT_FALSE(QFileInfo::exists(file));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.texts().first().contains(u"sayfada durduruldu; dosya yazılmadı."_s))
            << boxes.texts().first().toStdString();
    }
}

TEST_F(ReportPreviewTest, PrintingWithoutAPrinterTellsTheUser)
{
    auto p = open();
    m_printer = false;
    MsgBoxScript boxes;
    boxes.expect(u"Bilgisayarınızda tanımlı bir yazıcı bulunamadı."_s);
    tool(*p, 2)->trigger();
    EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});

    // With a printer the print dialog is offered; cancelling it prints nothing.
    m_printer = true;
    int dialogs = 0;
    setModalHandler([&](QDialog *) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    tool(*p, 2)->trigger();
    EXPECT_EQ(dialogs, 1);

    // Accepted, every page goes to the printer (here a PDF file) on A4.
    const QString printed = path(u"yazici.pdf"_s);
    setModalHandler([&](QDialog *d) {
        auto *pd = qobject_cast<QPrintDialog *>(d);
        EXPECT_NE(pd, nullptr);
        if (!pd)
            return int(QDialog::Rejected);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(p->printReport());
    const QString info = pdfInfo(printed);
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"(A4)"_s)) << info.toStdString();

    // A printer that cannot start (here a file in a folder that does not exist) is said.
    const QString yazilamaz = path(u"yok/yazici.pdf"_s);
    setModalHandler([&](QDialog *d) {
        auto *pd = qobject_cast<QPrintDialog *>(d);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(yazilamaz);
        return int(QDialog::Accepted);
    });
    MsgBoxScript kutular;
    kutular.expect(u"Yazıcı başlatılamadığı için rapor yazdırılamadı."_s);
    EXPECT_FALSE(p->printReport());
    ASSERT_EQ(kutular.count(), 1);
    EXPECT_EQ(kutular.shown().first().title, u"DİKKAT"_s);
    EXPECT_EQ(kutular.shown().first().icon(), int(vb::Critical));
    EXPECT_TRUE(kutular.texts().first().endsWith(yazilamaz));
    EXPECT_FALSE(QFile::exists(yazilamaz));
}

} // namespace
