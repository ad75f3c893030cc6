// A file that cannot be read, named once per press with the program's real message boxes: a box
// waits for its answer in an event loop of its own, and the press it belongs to is not over
// meanwhile.

#include "ExamFixture.h"
#include "VeritabaniArizasi.h"

#include "core/Genel_Ayarlar.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/MsgBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST_F(CommonDbTest, ARealBoxOfAPressKeepsItsFileNamedUntilThePressIsOver)
{
    const int id = addExam(2011, 1);
    ASSERT_TRUE(KorvenModule::OpenSinavMDB(id));
    const BaskaProgramKilidi kilit(path(u"Data/2011/SINAV001.MDB"_s));

    MsgBoxPresenter onceki = setMsgBoxPresenter({});
    installWidgetMsgBox();
    QStringList kutular;
    // Each box is answered from inside its own event loop, as the officer would.
    QTimer yanitlayan;
    yanitlayan.setInterval(20); // the box waits, its loop idle, before it is answered
    QObject::connect(&yanitlayan, &QTimer::timeout, [&] {
        if (auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            kutular << kutu->text();
            kutu->accept();
        }
    });
    yanitlayan.start();
    basimda([&] {
        for (int kez = 0; kez < 3; ++kez)
            EXPECT_FALSE(KorvenModule::OpenSinavMDB(id));
    });
    const qsizetype ilkBasis = kutular.size();
    basimda([&] { EXPECT_FALSE(KorvenModule::OpenSinavMDB(id)); });
    yanitlayan.stop();
    setMsgBoxPresenter(std::move(onceki));
    Genel_Ayarlar::setBeepHandler({});

    EXPECT_EQ(ilkBasis, 1);
    ASSERT_EQ(kutular.size(), 2);
    for (const QString &k : std::as_const(kutular))
        EXPECT_TRUE(k.endsWith(kMesgulDosya)) << k.toStdString();
}

} // namespace
