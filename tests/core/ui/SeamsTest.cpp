#include "core/MsgBox.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ShowModal.h"

#include "MsgBoxScript.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(Seams, MsgBoxUsesTheProgramTitleAndScriptedAnswers)
{
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("emin misiniz"), vb::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Silmek istediğinize emin misiniz?"), vb::YesNo | vb::DefaultButton2),
              vb::No);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("KORVEN")});
    EXPECT_EQ(boxes.shown()[0].defaultAnswer(), vb::No);
}

TEST(Seams, FileDialogsAnswerFromTheQueue)
{
    FileDialogs::clearQueuedAnswers();
    FileDialogs::setNextSaveFile(QStringLiteral("/tmp/a.pdf"));
    FileDialogs::setNextSaveFile(QString()); // cancelled
    EXPECT_EQ(FileDialogs::saveFile(nullptr, QStringLiteral("Kaydet"), {}, {}), QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(FileDialogs::saveFile(nullptr, QStringLiteral("Kaydet"), {}, {}), QString());
    EXPECT_EQ(INFRA::KlasorSec(nullptr, QStringLiteral("Klasör")), QString()); // nothing queued: cancelled
    EXPECT_EQ(FileDialogs::shownDialogs(),
              (QStringList{QStringLiteral("save:Kaydet"), QStringLiteral("save:Kaydet"),
                           QStringLiteral("folder:Klasör")}));
    EXPECT_FALSE(FileDialogs::hasQueuedAnswers());
    FileDialogs::clearQueuedAnswers();
}

TEST(Seams, ShowModalHandsTheDialogToTheTest)
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtAd"));
    auto previous = setModalHandler([](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txtAd"))->setText(QStringLiteral("Deneme"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(showModal(&dialog), int(QDialog::Accepted));
    EXPECT_EQ(edit->text(), QStringLiteral("Deneme"));
    setModalHandler(std::move(previous));
}

} // namespace
