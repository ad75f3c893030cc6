#include "core/ui/WindowHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window with a masked box and the three ways a command is started: a button with an
// accelerator (mouse or Alt+Y), and a tool button that takes no focus. Each records what it read.
class Pencere : public QDialog
{
public:
    Pencere()
    {
        kutu = WindowHelpers::MaskeliKutu(this, u"mskAltDeger"_s, 2, 2);
        yaz = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"&Yazdır"_s);
        arac = new QToolButton(this);
        arac->setFocusPolicy(Qt::NoFocus);
        auto *l = new QHBoxLayout(this);
        l->addWidget(kutu);
        l->addWidget(yaz);
        l->addWidget(arac);
        connect(yaz, &QPushButton::clicked, this, [this] { okunan << kutu->displayText(); });
        connect(arac, &QToolButton::clicked, this, [this] { okunan << kutu->displayText(); });
    }
    QLineEdit *kutu;
    QPushButton *yaz;
    QToolButton *arac;
    QStringList okunan;
};

// A half-typed number reads the same whichever way the command is started: the box is settled
// before the command runs, also when the focus never leaves it (the accelerator, a tool button).
TEST(MaskeliKutu, AHalfTypedNumberReadsTheSameByShortcutAndByClick)
{
    enum class Yol { Fare, Kisayol, OdaksizArac };
    const struct
    {
        const char *ne;
        Yol yol;
        QString yazilan, okunan;
    } durumlar[] = {
        {"mouse", Yol::Fare, u"5"_s, u"05.00"_s},
        {"Alt+Y", Yol::Kisayol, u"5"_s, u"05.00"_s},
        {"tool button without focus", Yol::OdaksizArac, u"5"_s, u"05.00"_s},
        {"Alt+Y after the decimals", Yol::Kisayol, u"12.5"_s, u"12.50"_s},
        {"Alt+Y on a full box", Yol::Kisayol, u"4575"_s, u"45.75"_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        Pencere p;
        p.show();
        p.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        p.kutu->setFocus();
        ASSERT_TRUE(p.kutu->hasFocus());
        p.kutu->selectAll();
        QTest::keyClicks(p.kutu, d.yazilan);
        switch (d.yol) {
        case Yol::Fare: QTest::mouseClick(p.yaz, Qt::LeftButton); break;
        case Yol::Kisayol: QTest::keyClick(p.kutu, Qt::Key_Y, Qt::AltModifier); break;
        case Yol::OdaksizArac: QTest::mouseClick(p.arac, Qt::LeftButton); break;
        }
        // The accelerator's click comes after the button's short press animation.
        EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.okunan.isEmpty(); }, 2000));
        EXPECT_EQ(p.okunan, QStringList{d.okunan});
        EXPECT_EQ(p.kutu->displayText(), d.okunan);
    }
}

// Typing and clicking inside the box leave the half-typed text alone.
TEST(MaskeliKutu, ClicksInsideTheBoxDoNotSettleIt)
{
    Pencere p;
    p.show();
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    p.kutu->setFocus();
    p.kutu->selectAll();
    QTest::keyClicks(p.kutu, u"5"_s);
    QTest::mouseClick(p.kutu, Qt::LeftButton);
    QTest::keyClick(p.kutu, Qt::Key_Home);
    EXPECT_EQ(p.kutu->displayText(), u"5_.__"_s);
    EXPECT_TRUE(p.okunan.isEmpty());
}

} // namespace
