// Qt's own dialogs speak Turkish once the program has installed Qt's catalogue.

#include "core/ui/QtTranslations.h"

#include "core/ui/AccessibleActions.h"
#include "core/ui/FileDialogs.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QAccessible>
#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList labelTexts(const QWidget &w)
{
    QStringList texts;
    const QList<QLabel *> labels = w.findChildren<QLabel *>();
    for (const QLabel *l : labels)
        texts << l->text().remove(u'&');
    return texts;
}

TEST(QtTranslationsTest, TheFileDialogSpeaksTurkish)
{
    if (!QDir(qtTranslationsFolder()).exists(QStringLiteral("qtbase_tr.qm")))
        GTEST_SKIP() << "Qt's Turkish catalogue is not installed";
    ASSERT_TRUE(installQtTranslations());

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList texts = labelTexts(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("Dosya adı:"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("File name:"))) << texts.join(u'|').toStdString();

    // Remove the catalogue again: the application outlives the test.
    const QList<QTranslator *> translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

TEST(QtTranslationsTest, TheFileDialogSaysKindsAndDatesInTurkish)
{
    // Qt's catalogue has no word for a folder's kind, and dates follow the system locale ("12 Dec
    // 2026" under the C locale): the program's dialogs say both themselves.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Yedekler")));
    QFileDialog dialog(nullptr, QString(), dir.path());
    FileDialogs::turkcele(dialog);
    ASSERT_NE(dialog.iconProvider(), nullptr);
    const QString klasor = QDir(dir.path()).filePath(QStringLiteral("Yedekler"));
    EXPECT_EQ(dialog.iconProvider()->type(QFileInfo(klasor)), QStringLiteral("Klasör"));
    EXPECT_EQ(dialog.iconProvider()->type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Sürücü"));
    EXPECT_EQ(FileDialogs::turkceTur(QFileInfo(dir.filePath(QStringLiteral("Liste.pdf")))),
              QStringLiteral("PDF Dosyası"));
    EXPECT_EQ(FileDialogs::turkceTur(QFileInfo(dir.filePath(QStringLiteral("BENIOKU")))),
              QStringLiteral("Dosya"));
    EXPECT_EQ(FileDialogs::turkceTarih(QDateTime(QDate(2026, 12, 12), QTime(9, 5))),
              QStringLiteral("12.12.2026 09:05"));
    EXPECT_NE(dialog.itemDelegate(), nullptr);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
}

TEST(QtTranslationsTest, TheFileDialogSaysSizesInTurkishAndShowsThemWhole)
{
    // Qt says "553 bytes" under the C locale, in a column too narrow for it ("553…tes").
    const struct
    {
        qint64 bayt;
        const char *metin;
    } durumlar[] = {{0, "0 bayt"},           {553, "553 bayt"},   {1023, "1023 bayt"},
                    {1024, "1 KB"},          {34218, "34 KB"},    {1024 * 1024 - 1, "1024 KB"},
                    {1024 * 1024, "1.0 MB"}, {1572864, "1.5 MB"}, {qint64(3) << 30, "3.0 GB"}};
    for (const auto &d : durumlar)
        EXPECT_EQ(FileDialogs::turkceBoyut(d.bayt), QString::fromUtf8(d.metin)) << d.bayt;

    QTemporaryDir dir;
    QFileDialog dialog(nullptr, QString(), dir.path());
    FileDialogs::turkcele(dialog);
    auto *liste = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->header()->sectionResizeMode(0), QHeaderView::Stretch);
    for (int sutun = 1; sutun < liste->header()->count(); ++sutun)
        EXPECT_EQ(liste->header()->sectionResizeMode(sutun), QHeaderView::ResizeToContents) << sutun;
    EXPECT_GE(dialog.width(), 900);
}

// A screen reader reads the dialog's list from its model: it hears the size and date drawn
// ("15.12.2026 09:05", "553 bayt"), not Qt's own under the system locale ("15 Dec 2026 09:05:14").
TEST(QtTranslationsTest, AReaderHearsTheDialogsDatesAndSizesInTurkish)
{
    AccessibleActions::install(); // as the program does at its start
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("Liste.pdf"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(553, 'x'));
    }
    QFileDialog dialog(nullptr, QString(), dir.path());
    FileDialogs::turkcele(dialog);
    auto *liste = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(liste, nullptr);
    // The folder is read by Qt's own thread.
    const QDeadlineTimer sinir(10000);
    while (liste->model()->rowCount(liste->rootIndex()) == 0 && !sinir.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(liste->model()->rowCount(liste->rootIndex()), 1);
    // What a reader hears of the list's cells (the program's own reading of tree views).
    QAccessibleInterface *tablo = QAccessible::queryAccessibleInterface(liste);
    ASSERT_NE(tablo, nullptr);
    QStringList duyulan;
    for (int i = 0; i < tablo->childCount(); ++i)
        if (QAccessibleInterface *hucre = tablo->child(i))
            duyulan << hucre->text(QAccessible::Name);
    EXPECT_TRUE(duyulan.contains(QStringLiteral("553 bayt"))) << duyulan.join(u'|').toStdString();
    const QString tarih = FileDialogs::turkceTarih(QFileInfo(yol).lastModified()); // "15.12.2026 09:05"
    EXPECT_TRUE(duyulan.contains(tarih)) << tarih.toStdString() << " in " << duyulan.join(u'|').toStdString();
}

} // namespace
