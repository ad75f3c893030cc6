// A window is deleted by whoever made it, never by itself: closed while an event loop runs (a
// box's, as a message after the close shows one), a window made on the stack or by another
// window lives until its maker lets it go, and a window the register shows is gone once closed.

#include "ExamFixture.h"
#include "MsgBoxScript.h"

#include "app/KomutPencereleri.h"
#include "core/KomutTablosu.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "sheets/ui/frmCevapOptikDattan.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PencereKapanisiTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        registerCommandWindows();
        // Whatever a window asks while it opens or closes is answered; a modal dialog it opens
        // is closed unanswered.
        m_kutular.allowAny(vb::No);
        m_eskiModal = setModalHandler([](QDialog *) { return int(QDialog::Rejected); });
    }
    void TearDown() override
    {
        setModalHandler(m_eskiModal);
        Forms::closeAll();
        Forms::clearRegistrations();
        ActiveExamTest::TearDown();
    }

    // Every window the register knows: the commands' windows and the dialogs others open by name.
    static QStringList pencereler()
    {
        QStringList adlar;
        for (const KomutTablosu::Komut &komut : KomutTablosu::Komutlar())
            if (!adlar.contains(komut.pencere))
                adlar << komut.pencere;
        adlar << u"frmSinavKatsayiTanimlama"_s << u"frmSinavGrupDersleriTanimlama"_s
              << u"Frm_EMailProperties"_s << u"frmOptikFormAUEkle"_s << u"frmYedekAl"_s << u"frmyedekac"_s;
        return adlar;
    }

    // Closes the window as its exit button and Esc do.
    static void kapat(QWidget *w)
    {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    }

    // An event loop runs, as a box's does, and takes the deletes it finds.
    static void olayDongusu()
    {
        QEventLoop dongu;
        QTimer::singleShot(0, &dongu, &QEventLoop::quit);
        dongu.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MsgBoxScript m_kutular;
    ModalHandler m_eskiModal;
};

TEST_F(PencereKapanisiTest, AWindowMadeByAnotherLivesUntilItsMakerDeletesIt)
{
    QWidget sahip;
    for (const QString &ad : pencereler()) {
        SCOPED_TRACE(ad.toStdString());
        QPointer<QWidget> w = Forms::create(ad, &sahip);
        ASSERT_TRUE(w);
        w->show();
        kapat(w);
        olayDongusu();
        EXPECT_TRUE(w) << "the window deleted itself";
        delete w.data();
    }
}

TEST_F(PencereKapanisiTest, AWindowTheRegisterShowsIsGoneOnceClosed)
{
    QWidget sahip;
    for (const QString &ad : pencereler()) {
        SCOPED_TRACE(ad.toStdString());
        QPointer<QWidget> w = Forms::show(ad, &sahip);
        ASSERT_TRUE(w);
        kapat(w);
        olayDongusu();
        EXPECT_FALSE(w);
        EXPECT_EQ(Forms::find(ad), nullptr);
    }
}

// The layouts window opened from the answer key's reader-file dialog, left with "Çıkış" while
// a box's event loop runs.
TEST_F(PencereKapanisiTest, TheLayoutsWindowOfTheReaderFileDialogClosesUnderAnEventLoop)
{
    frmCevapOptikDattan dat;
    int acilan = 0;
    setModalHandler([&](QDialog *d) {
        if (d->objectName() != u"frmOptikFormlar"_s)
            return int(QDialog::Rejected);
        ++acilan;
        auto *cikis = d->findChild<QAbstractButton *>(u"cmdCikis"_s);
        EXPECT_NE(cikis, nullptr);
        if (cikis)
            cikis->click();
        olayDongusu();
        return d->result();
    });
    auto *dugme = dat.findChild<QAbstractButton *>(u"cmdOptikForm"_s);
    ASSERT_NE(dugme, nullptr);
    dugme->click();
    EXPECT_EQ(acilan, 1);
    // The dialog goes on working after it.
    dugme->click();
    EXPECT_EQ(acilan, 2);
}

} // namespace
