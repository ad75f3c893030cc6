// What the user does while a run works: only the run's stop acts, in the run's window and in every
// other, by mouse, key, close box, shortcut or a screen reader's press; after the run all of it
// acts again.

#include "core/ui/AccessibleActions.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/TiklananEtiket.h"
#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"

#include "KullaniciGirdisi.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A run as the windows run theirs: a progress window, and a turn of the event loop at each item.
// `icinde` is done once, from inside the run's first turn (as anything the user does reaches
// the program there). The run ends early when its "Durdur" was pressed.
int calistir(int adimlar, const std::function<void()> &icinde)
{
    clsIslem islem;
    islem.setBaslik(u"Deneme"_s);
    islem.setToplamIslem(adimlar);
    islem.Goster();
    bool yapildi = false;
    QTimer::singleShot(0, [&] {
        yapildi = true;
        icinde();
    });
    int biten = 0;
    while (biten < adimlar) {
        islem.setBitenIslem(++biten);
        if (islem.Durdur())
            break;
    }
    islem.Kapat();
    EXPECT_TRUE(yapildi) << "nothing was done inside the run";
    return biten;
}

frmIslem *ilerlemePenceresi()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmIslem *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// A working window with two buttons, one of them under F5, and a dialog of its own.
struct Pencere
{
    Pencere()
    {
        auto *v = new QVBoxLayout(&w);
        v->addWidget(dugme);
        v->addWidget(kapat);
        QObject::connect(dugme, &QPushButton::clicked, [this] { ++basildi; });
        QObject::connect(kapat, &QPushButton::clicked, &w, &QWidget::close);
        auto *kisayol = new QShortcut(QKeySequence(Qt::Key_F5), &w);
        kisayol->setContext(Qt::ApplicationShortcut);
        QObject::connect(kisayol, &QShortcut::activated, [this] { ++basildi; });
        w.show();
        w.activateWindow();
        dugme->setFocus();
        QApplication::processEvents();
    }
    // The program's readings are installed before any control is made, as at the program's start.
    struct Okuma
    {
        Okuma() { AccessibleActions::install(); }
    } okuma;
    QWidget w;
    QPushButton *dugme = new QPushButton(u"Hesapla"_s);
    QPushButton *kapat = new QPushButton(u"Çıkış"_s);
    int basildi = 0;
};

TEST(CalismaIcindekiGirdiler, NothingButTheRunsStopActsWhileItWorks)
{
    struct Durum
    {
        const char *ad;
        std::function<void(Pencere &)> yap;
    };
    const Durum durumlar[] = {
        {"a click on a button", [](Pencere &p) { QTest::mouseClick(p.dugme, Qt::LeftButton); }},
        {"Space on the focused button", [](Pencere &p) { QTest::keyClick(p.dugme, Qt::Key_Space); }},
        {"a shortcut", [](Pencere &p) { QTest::keyClick(&p.w, Qt::Key_F5); }},
        {"a screen reader's press", [](Pencere &p) { okuyucuBasar(p.dugme); }},
        {"a click on the exit", [](Pencere &p) { QTest::mouseClick(p.kapat, Qt::LeftButton); }},
        {"a screen reader's press of the exit", [](Pencere &p) { okuyucuBasar(p.kapat); }},
        {"the close box", [](Pencere &p) { kapatmaKutusu(&p.w); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        EXPECT_EQ(calistir(40, [&] { d.yap(p); }), 40) << "the run was cut short";
        QApplication::processEvents();
        EXPECT_EQ(p.basildi, 0);
        EXPECT_TRUE(p.w.isVisible()) << "the window closed under the run";

        // Once the run has ended, the same doing acts.
        p.w.activateWindow();
        QApplication::processEvents();
        d.yap(p);
        QApplication::processEvents();
        EXPECT_TRUE(p.basildi == 1 || !p.w.isVisible());
    }
}

// The progress window's Esc and its close box (Alt+F4) are its "Durdur", in every run: the run
// stops at its next item, and the window stands until the run closes it. While "Durdur" is grey
// (a step that must run to its end) they do nothing, and the window stands still.
TEST(CalismaIcindekiGirdiler, TheProgressWindowsEscAndCloseBoxAreItsDurdur)
{
    const struct
    {
        const char *ad;
        std::function<void(frmIslem *)> yap;
    } durumlar[] = {
        {"Esc", [](frmIslem *f) { QTest::keyClick(f, Qt::Key_Escape); }},
        {"Esc on Durdur", [](frmIslem *f) { QTest::keyClick(f->CmdDurdur, Qt::Key_Escape); }},
        {"the close box", [](frmIslem *f) { kapatmaKutusu(f); }},
    };
    for (const auto &d : durumlar) {
        for (const bool durdurulabilir : {true, false}) {
            SCOPED_TRACE(d.ad + (durdurulabilir ? std::string() : std::string(", Durdur grey")));
            bool duruyordu = false;
            const int biten = calistir(40, [&] {
                frmIslem *f = ilerlemePenceresi();
                ASSERT_NE(f, nullptr);
                f->CmdDurdur->setEnabled(durdurulabilir);
                d.yap(f);
                QApplication::processEvents();
                duruyordu = f->isVisible();
            });
            EXPECT_TRUE(duruyordu) << "the window went while its run went on";
            if (durdurulabilir) {
                EXPECT_LT(biten, 40) << "the run went on";
            } else {
                EXPECT_EQ(biten, 40);
            }
        }
    }
    // The run's own close, at its end, closes it.
    EXPECT_EQ(ilerlemePenceresi(), nullptr);
}

// A screen reader reads every control while a run works; a refused one offers no action and
// reads as unavailable, the run's "Durdur" stays pressable.
TEST(CalismaIcindekiGirdiler, AReaderHearsWhatIsRefusedAndStillStopsTheRun)
{
    Pencere p;
    QStringList eylemler;
    bool kapali = false;
    QString durdurEylemi;
    const int biten = calistir(40, [&] {
        QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(p.dugme);
        eylemler = ai->actionInterface()->actionNames();
        kapali = ai->state().disabled;
        EXPECT_EQ(ai->text(QAccessible::Name), u"Hesapla"_s) << "a reading is answered";
        frmIslem *f = ilerlemePenceresi();
        ASSERT_NE(f, nullptr);
        const QStringList durdur =
            QAccessible::queryAccessibleInterface(f->CmdDurdur)->actionInterface()->actionNames();
        durdurEylemi = durdur.value(0);
        okuyucuBasar(f->CmdDurdur);
    });
    EXPECT_FALSE(eylemler.contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(kapali);
    EXPECT_EQ(durdurEylemi, QAccessibleActionInterface::pressAction());
    EXPECT_LT(biten, 40) << "the reader's Durdur stopped the run";

    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(p.dugme);
    EXPECT_TRUE(ai->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(ai->state().disabled);
}

// Every kind of control a run refuses reads as unavailable to a reader while it works (neither
// enabled nor sensitive on the bus) and offers no action, not even its focus: a button, a menu
// bar's command, a tree's command (the main window's), a combo box (the active exam, a score type),
// a text box, a spin box, a list's item, a tab, a grid's tick cell, a label that acts when clicked.
// After the run each reads enabled and offers its press again.
TEST(CalismaIcindekiGirdiler, EveryControlARunRefusesReadsUnavailableAndOffersNothing)
{
    const struct Okuma
    {
        Okuma() { AccessibleActions::install(); }
    } okuma;
    QWidget w;
    auto *v = new QVBoxLayout(&w);
    auto *cubuk = new QMenuBar;
    QAction *komut = cubuk->addAction(u"Yardım"_s);
    v->setMenuBar(cubuk);
    auto *dugme = new QPushButton(u"Hesapla"_s);
    auto *kutu = new QComboBox;
    kutu->addItems({u"YGS-1"_s, u"YGS-2"_s});
    auto *agac = new QTreeWidget;
    agac->setHeaderHidden(true);
    agac->addTopLevelItem(new QTreeWidgetItem(QStringList{u"Puan Hesaplama"_s}));
    auto *satir = new QLineEdit(u"10A"_s);
    auto *metin = new QPlainTextEdit(u"Mesaj"_s);
    auto *sayi = new QSpinBox;
    auto *liste = new QListWidget;
    liste->addItem(u"10ANADOLUFEN"_s);
    liste->item(0)->setCheckState(Qt::Unchecked);
    auto *sekmeler = new QTabBar;
    sekmeler->addTab(u"Genel"_s);
    sekmeler->addTab(u"Ayrıntı"_s);
    auto *izgara = new SpreadGrid;
    izgara->SetMaxCols(2);
    izgara->SetMaxRows(2);
    izgara->SetCheckCell(-1, 1);
    auto *etiket = new TiklananEtiket(u"Tümünü Seç"_s);
    for (QWidget *c : std::initializer_list<QWidget *>{dugme, kutu, agac, satir, metin, sayi, liste, sekmeler,
                                                       izgara, etiket})
        v->addWidget(c);
    w.show();
    QApplication::processEvents();

    const auto arayuz = [](QObject *o) { return QAccessible::queryAccessibleInterface(o); };
    struct Denetim
    {
        const char *ad;
        std::function<QAccessibleInterface *()> okunan;
    };
    const Denetim denetimler[] = {
        {"a button", [&] { return arayuz(dugme); }},
        {"a menu bar's command", [&] { return arayuz(komut); }},
        {"a combo box", [&] { return arayuz(kutu); }},
        {"a tree", [&] { return arayuz(agac); }},
        {"a tree's command", [&] { return arayuz(agac)->child(1); }},
        {"a line edit", [&] { return arayuz(satir); }},
        {"a text box", [&] { return arayuz(metin); }},
        {"a spin box", [&] { return arayuz(sayi); }},
        {"a list's item", [&] { return arayuz(liste)->child(0); }},
        {"a tab", [&] { return arayuz(sekmeler)->child(1); }},
        {"a grid", [&] { return arayuz(izgara); }},
        {"a grid's tick cell", [&] { return arayuz(izgara)->tableInterface()->cellAt(0, 0); }},
        {"a label that acts when clicked", [&] { return arayuz(etiket); }},
    };
    const auto okunur = [](const Denetim &d, bool calisirken) {
        SCOPED_TRACE(d.ad);
        QAccessibleInterface *ai = d.okunan();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->state().disabled, calisirken);
        QAccessibleActionInterface *eylem = ai->actionInterface();
        const QStringList eylemler = eylem ? eylem->actionNames() : QStringList();
        if (calisirken)
            EXPECT_EQ(eylemler, QStringList()) << eylemler.join(u',').toStdString();
        else
            EXPECT_FALSE(eylemler.isEmpty());
    };
    for (const Denetim &d : denetimler)
        okunur(d, false);
    calistir(10, [&] {
        for (const Denetim &d : denetimler)
            okunur(d, true);
    });
    for (const Denetim &d : denetimler)
        okunur(d, false);
}

// Paint events a widget gets.
struct Cizimler : QObject
{
    explicit Cizimler(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        sayi += e->type() == QEvent::Paint;
        return false;
    }
    int sayi = 0;
};

// What a run refuses is drawn as a disabled control while the run works: on the screen at once,
// as itself again after the run. Its own state stays the window's: it reads enabled throughout,
// and what the window turns off during the run stays off. The run's "Durdur" is drawn as it is.
TEST(CalismaIcindekiGirdiler, WhatARunRefusesIsDrawnDisabledAndKeepsItsOwnState)
{
    Pencere p;
    p.kapat->setEnabled(false);
    const QImage gri = p.kapat->grab().toImage();
    p.kapat->setEnabled(true);
    const QImage once = p.kapat->grab().toImage();
    ASSERT_NE(once, gri);
    Cizimler cizimler(p.kapat);
    int calisirkenCizildi = 0;
    QImage calisirken;
    bool acikti = false;
    calistir(10, [&] {
        calisirken = p.kapat->grab().toImage();
        acikti = p.kapat->isEnabled();
        p.dugme->setEnabled(false);
        frmIslem *f = ilerlemePenceresi();
        ASSERT_NE(f, nullptr);
        const QImage durdur = f->CmdDurdur->grab().toImage();
        f->CmdDurdur->setEnabled(false);
        EXPECT_NE(durdur, f->CmdDurdur->grab().toImage());
        f->CmdDurdur->setEnabled(true);
    });
    calisirkenCizildi = cizimler.sayi;
    EXPECT_EQ(calisirken, gri);
    EXPECT_TRUE(acikti);
    EXPECT_GT(calisirkenCizildi, 1) << "drawn again on the screen while the run works";

    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GT(cizimler.sayi, calisirkenCizildi) << "drawn again on the screen after the run";
    p.w.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(p.kapat->grab().toImage(), once);
    EXPECT_TRUE(p.kapat->isEnabled());
    EXPECT_FALSE(p.dugme->isEnabled());
}

// The run's own questions take their answers: a box it puts up inside its turn is the run's.
TEST(CalismaIcindekiGirdiler, ADialogTheRunShowsTakesItsInput)
{
    Pencere p;
    int kutudaBasildi = 0;
    calistir(10, [&] {
        QDialog kutu;
        auto *evet = new QPushButton(u"Evet"_s, &kutu);
        QObject::connect(evet, &QPushButton::clicked, [&] {
            ++kutudaBasildi;
            kutu.accept();
        });
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(p.dugme, Qt::LeftButton); // under the box, and the run's
            QTest::mouseClick(evet, Qt::LeftButton);
        });
        kutu.exec();
    });
    EXPECT_EQ(kutudaBasildi, 1);
    EXPECT_EQ(p.basildi, 0);
}

} // namespace
