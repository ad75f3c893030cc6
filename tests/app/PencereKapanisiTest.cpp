// A window is deleted by whoever made it, never by itself: closed while an event loop runs (a
// box's, as a message after the close shows one), a window made on the stack or by another
// window lives until its maker lets it go, and a window the register shows is gone once closed.

#include "PencereKaydiFixture.h"
#include "MsgBoxScript.h"

#include "app/KomutPencereleri.h"
#include "core/KomutTablosu.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/AnaForm.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/clsIslem.h"
#include "sheets/ui/frmCevapOptikDattan.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class PencereKapanisiTest : public PencereKaydiTest
{
protected:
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

    // An event loop runs long enough for any press to take effect (Qt's own press of a button
    // through its accessible action is a click 100 ms later).
    static void bekle(int ms = 250)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A screen reader's press: the control's first action among press, toggle and open menu.
    static void okuyucuBasar(QObject *kontrol)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(kontrol);
        ASSERT_NE(i, nullptr);
        QAccessibleActionInterface *a = i->actionInterface();
        ASSERT_NE(a, nullptr);
        for (const QString &ad : a->actionNames()) {
            if (ad == QAccessibleActionInterface::pressAction()
                || ad == QAccessibleActionInterface::toggleAction()
                || ad == QAccessibleActionInterface::showMenuAction()) {
                a->doAction(ad);
                return;
            }
        }
    }
    static void okuyucuBasar(QWidget *pencere, const QString &dugme)
    {
        auto *b = pencere->findChild<QAbstractButton *>(dugme);
        ASSERT_NE(b, nullptr) << dugme.toStdString();
        okuyucuBasar(b);
    }

    // `yap` does its presses on the buttons of `w`: none of them is clicked, no dialog or box
    // comes, the window stays; then it is closed.
    void hicbiriTutmaz(QPointer<QWidget> w, const std::function<void(const QList<QAbstractButton *> &)> &yap)
    {
        int tiklanan = 0;
        QStringList tiklananlar;
        const auto dugmeler = w->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : dugmeler)
            QObject::connect(b, &QAbstractButton::clicked, w, [&tiklanan, &tiklananlar, b] {
                ++tiklanan;
                tiklananlar << b->objectName();
            });
        int dialoglar = 0;
        const ModalHandler once = setModalHandler([&](QDialog *) {
            ++dialoglar;
            return int(QDialog::Rejected);
        });
        const int kutular = m_kutular.count();
        yap(dugmeler);
        setModalHandler(once);
        EXPECT_EQ(tiklanan, 0) << tiklananlar.join(u", "_s).toStdString();
        EXPECT_EQ(dialoglar, 0);
        EXPECT_EQ(m_kutular.count(), kutular);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        kapat(w);
        olayDongusu();
    }

    // Shows the dialog as showModal does: modal, every other window of the program blocked.
    static void modalGoster(QDialog *d)
    {
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        ASSERT_EQ(QApplication::activeModalWidget(), d);
    }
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

// Under a waiting dialog, no button of any window of the register takes a screen reader's press,
// as none takes the mouse's: nothing is clicked, no box or dialog comes, the window stays.
TEST_F(PencereKapanisiTest, AScreenReaderPressesNothingInAWindowUnderADialog)
{
    AccessibleActions::install();
    QWidget sahip;
    for (const QString &ad : pencereler()) {
        SCOPED_TRACE(ad.toStdString());
        QPointer<QWidget> w = Forms::show(ad, &sahip);
        ASSERT_TRUE(w);
        hicbiriTutmaz(w, [&](const QList<QAbstractButton *> &dugmeler) {
            QDialog engel(w); // a dialog the window opened
            modalGoster(&engel);
            for (QAbstractButton *b : dugmeler)
                okuyucuBasar(b);
            bekle();
            engel.hide();
        });
    }
}

// While a run works (here one with a progress window, as every long run of the program has), no
// button of any window of the register takes a click or a screen reader's press: nothing is
// clicked, no box or dialog comes, the window stays. Only the run's "Durdur" would act.
TEST_F(PencereKapanisiTest, NoWindowTakesAPressWhileARunWorks)
{
    AccessibleActions::install();
    QWidget sahip;
    for (const QString &ad : pencereler()) {
        SCOPED_TRACE(ad.toStdString());
        QPointer<QWidget> w = Forms::show(ad, &sahip);
        ASSERT_TRUE(w);
        hicbiriTutmaz(w, [](const QList<QAbstractButton *> &dugmeler) {
            QTimer::singleShot(0, [&dugmeler] {
                for (QAbstractButton *b : dugmeler) {
                    okuyucuBasar(b);
                    if (b->isVisible())
                        QTest::mouseClick(b, Qt::LeftButton);
                }
            });
            clsIslem islem;
            islem.setBaslik(u"Deneme"_s);
            islem.setToplamIslem(20);
            islem.Goster();
            for (int i = 1; i <= 20; ++i)
                islem.setBitenIslem(i);
            islem.Kapat();
        });
    }
}

// The answer keys' route under a screen reader: the key window opens the reader-file dialog, which
// opens the layouts dialog. While the layouts dialog waits, the reader-file dialog's "İptal" and
// the key window's "Çıkış" do nothing; the layouts dialog's own "Çıkış" closes it, and then each
// window below takes its presses again, one after the other, without a crash.
TEST_F(PencereKapanisiTest, AScreenReaderOnTheAnswerKeyRouteReachesOnlyTheWindowInFront)
{
    AccessibleActions::install();
    QWidget sahip;
    QPointer<QWidget> anahtar = Forms::show(u"frmCevapAnahtari"_s, &sahip);
    ASSERT_TRUE(anahtar);
    QPointer<QDialog> dat, formlar;
    bool formlarKapandi = false;
    setModalHandler([&](QDialog *d) {
        if (d->objectName() == u"frmCevapOptikDattan"_s) {
            dat = d;
            modalGoster(d);
            okuyucuBasar(d, u"cmdOptikForm"_s);
            bekle();
            // Back from the layouts dialog, the reader-file dialog takes its own "İptal".
            EXPECT_TRUE(d->isVisible());
            okuyucuBasar(d, u"cmdIptal"_s);
            bekle();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        }
        if (d->objectName() == u"frmOptikFormlar"_s) {
            formlar = d;
            modalGoster(d);
            okuyucuBasar(dat, u"cmdIptal"_s);
            okuyucuBasar(anahtar, u"cmdCikis"_s);
            bekle();
            EXPECT_TRUE(dat && dat->isVisible());
            EXPECT_TRUE(anahtar && anahtar->isVisible());
            okuyucuBasar(d, u"cmdCikis"_s);
            bekle();
            formlarKapandi = !d->isVisible();
            d->hide();
            return d->result();
        }
        return int(QDialog::Rejected);
    });
    okuyucuBasar(anahtar, u"cmdOptikDat"_s);
    bekle();
    EXPECT_TRUE(formlarKapandi);
    EXPECT_FALSE(dat);
    ASSERT_TRUE(anahtar);
    EXPECT_TRUE(anahtar->isVisible());
    okuyucuBasar(anahtar, u"cmdCikis"_s);
    bekle();
    EXPECT_FALSE(anahtar);
}

// A press that opens a dialog answers the screen reader at once: the dialog opens at the next
// turn of the event loop, after the reader's call has returned (the main window's exam change, a
// picture button, and its restore, a menu command).
TEST_F(PencereKapanisiTest, APressThatOpensADialogReturnsToTheScreenReaderAtOnce)
{
    AccessibleActions::install();
    AnaForm ana;
    QStringList acilan;
    setModalHandler([&](QDialog *d) {
        acilan << d->objectName();
        return int(QDialog::Rejected);
    });
    const struct
    {
        QObject *kontrol;
        QString dialog;
    } durumlar[] = {
        {ana.findChild<QToolButton *>(u"imgSinavDegistir"_s), u"frmSinavSecim"_s},
        {ana.findChild<QAction *>(u"mnu_YedekleriGeriyeYukle"_s), u"frmyedekac"_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.dialog.toStdString());
        ASSERT_NE(d.kontrol, nullptr);
        acilan.clear();
        okuyucuBasar(d.kontrol);
        EXPECT_TRUE(acilan.isEmpty()) << "the dialog opened inside the reader's call";
        bekle();
        EXPECT_EQ(acilan, QStringList{d.dialog});
    }
}

} // namespace
