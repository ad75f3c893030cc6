#include "core/MsgBox.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ShowModal.h"

#include "MsgBoxScript.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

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

TEST(Seams, TheTestScreenIsTheSmallestScreenOfTheWindows)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 900));
}

// A dialog opened through showModal, its owner at several places: centred on the owner, moved
// in where that would cross the screen's edge; one sized taller than the screen is cut to it.
TEST(Seams, ShowModalCentresTheDialogOnItsOwnerAndKeepsItOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.resize(600, 400);
    const struct
    {
        QPoint ownerAt;
        int height; // 0: the dialog's own size
        bool centred;
    } cases[] = {
        {{383, 250}, 0, true},     // owner in the middle
        {{0, 0}, 0, true},         // owner in the corner: the dialog still fits over it
        {{1000, 700}, 0, false},   // owner partly off the screen: the dialog is moved in
        {{383, 250}, 2000, false}, // taller than the screen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownerAt.x() << "," << c.ownerAt.y() << " " << c.height);
        owner.move(c.ownerAt);
        owner.show();
        QDialog dialog(&owner);
        auto *layout = new QVBoxLayout(&dialog);
        auto *body = new QLabel(QStringLiteral("İçerik"), &dialog);
        body->setMinimumSize(400, 300);
        layout->addWidget(body);
        if (c.height > 0)
            dialog.resize(400, c.height);
        QRect placed;
        // Where it stands with the frame the window system gives it when it shows.
        auto previous = setModalHandler([&](QDialog *d) {
            d->show();
            placed = d->frameGeometry();
            d->hide();
            return int(QDialog::Rejected);
        });
        showModal(&dialog);
        setModalHandler(std::move(previous));
        EXPECT_TRUE(area.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
        if (c.centred) {
            EXPECT_LE((placed.center() - owner.frameGeometry().center()).manhattanLength(), 2);
        }
        EXPECT_GE(placed.height(), 300);
    }
}

} // namespace
