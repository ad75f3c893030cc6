// Every window as a screen reader changes it: a reader's text, value or tab lands only where the
// user's keys could put it. The boxes a window keeps read-only, disabled or hidden (the restore
// window's archive path, the exam file of the fixed information, a tab page not shown) and every
// box, spin box and tab bar under a waiting dialog keep what they hold.

#include "PencereKaydiFixture.h"

#include "core/ui/AccessibleActions.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class OkuyucuDegisikligiTest : public PencereKaydiTest
{
protected:
    void SetUp() override
    {
        PencereKaydiTest::SetUp();
        AccessibleActions::install();
    }

    static void bekle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 50)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The keys reach the control: enabled, shown in its window, not read-only.
    static bool tuslarDegistirir(const QWidget *w)
    {
        for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
            if (p->isHidden())
                return false;
        if (!w->isEnabled())
            return false;
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            return !e->isReadOnly();
        if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
            return !e->isReadOnly();
        if (const auto *e = qobject_cast<const QTextEdit *>(w))
            return !e->isReadOnly();
        if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
            return !e->isReadOnly();
        return true;
    }

    // What the control holds, as the user sees it.
    static QString deger(const QWidget *w)
    {
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            return e->text();
        if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
            return e->toPlainText();
        if (const auto *e = qobject_cast<const QTextEdit *>(w))
            return e->toPlainText();
        if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
            return e->text();
        if (const auto *e = qobject_cast<const QTabBar *>(w))
            return QString::number(e->currentIndex());
        return {};
    }

    // Each change a reader can make on the control, through its reading.
    static void degistir(QWidget *w)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(i, nullptr);
        if (QAccessibleEditableTextInterface *t = i->editableTextInterface()) {
            t->insertText(0, u"Z"_s);
            t->replaceText(0, 1, u"Y"_s);
        }
        if (qobject_cast<QLineEdit *>(w))
            i->setText(QAccessible::Value, u"7"_s);
        if (QAccessibleValueInterface *v = i->valueInterface())
            v->setCurrentValue(v->currentValue() == v->maximumValue() ? v->minimumValue()
                                                                      : v->maximumValue());
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int k = 0; k < bar->count(); ++k) {
                QAccessibleActionInterface *a = i->child(k) ? i->child(k)->actionInterface() : nullptr;
                if (k != bar->currentIndex() && a
                    && a->actionNames().contains(QAccessibleActionInterface::pressAction()))
                    a->doAction(QAccessibleActionInterface::pressAction());
            }
        }
        if (QAccessibleActionInterface *a = i->actionInterface())
            if (a->actionNames().contains(QAccessibleActionInterface::increaseAction()))
                a->doAction(QAccessibleActionInterface::increaseAction());
    }

    // Makes every change a reader can on the controls of `pencere` that `secilir` picks; the
    // controls that changed.
    static QStringList degisenler(QWidget *pencere, const std::function<bool(const QWidget *)> &secilir)
    {
        QList<std::pair<QWidget *, QString>> once;
        for (QWidget *w : pencere->findChildren<QWidget *>()) {
            const bool kutu = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                              || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                              || qobject_cast<QTabBar *>(w);
            if (kutu && secilir(w))
                once.append({w, deger(w)});
        }
        for (const auto &[w, d] : std::as_const(once))
            degistir(w);
        bekle();
        QStringList degisen;
        for (const auto &[w, d] : std::as_const(once))
            if (deger(w) != d)
                degisen << w->objectName() + u" (" + QString::fromLatin1(w->metaObject()->className())
                               + u"): " + d + u" -> " + deger(w);
        return degisen;
    }
};

TEST_F(OkuyucuDegisikligiTest, NoWindowTakesAReadersChangeWhereTheKeysCannotMakeIt)
{
    QWidget sahip;
    for (const QString &ad : pencereler()) {
        SCOPED_TRACE(ad.toStdString());
        std::unique_ptr<QWidget> w(Forms::create(ad, &sahip));
        ASSERT_TRUE(w);
        w->show();
        bekle();
        const QStringList kilitli =
            degisenler(w.get(), [](const QWidget *k) { return !tuslarDegistirir(k); });
        EXPECT_TRUE(kilitli.isEmpty()) << kilitli.join(u"\n"_s).toStdString();

        QDialog bekleyen;
        bekleyen.setWindowModality(Qt::ApplicationModal);
        bekleyen.show();
        const QStringList altta = degisenler(w.get(), [](const QWidget *) { return true; });
        EXPECT_TRUE(altta.isEmpty()) << "under a waiting dialog:\n" << altta.join(u"\n"_s).toStdString();
    }
}

} // namespace
