// Qt's own dialogs speak Turkish once the program has installed Qt's catalogue.

#include "core/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTranslator>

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

} // namespace
