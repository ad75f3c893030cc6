// What a screen reader's calls do to a combo box's drop-down list, a tick list and a plain list,
// called as the bus calls them: an item's default action (its first) and the selection of a row
// through the list's table. A choice sets the box as a choice with the mouse does; a tick list's
// item is ticked, not selected; nothing is done inside the reader's call, under a waiting dialog,
// on a disabled list or a hidden row.

#include "core/ui/AccessibleActions.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ComboReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccessibleActions::install();
        kutu.addItems({u"YGS"_s, u"LYS"_s});
        kutu.setAccessibleName(u"Sınav Türü"_s);
        kutu.show();
        QObject::connect(&kutu, &QComboBox::activated, &kutu, [this](int i) { secilen << i; });
        QObject::connect(&kutu, &QComboBox::textActivated, &kutu, [this](const QString &s) { metin << s; });
    }

    // The reader's list: the box's first child.
    QAccessibleInterface *liste() { return QAccessible::queryAccessibleInterface(&kutu)->child(0); }
    // The bus's DoAction(0): the item's default action.
    void varsayilan(QAccessibleInterface *oge)
    {
        ASSERT_NE(oge, nullptr);
        ASSERT_NE(oge->actionInterface(), nullptr);
        const QStringList adlar = oge->actionInterface()->actionNames();
        ASSERT_FALSE(adlar.isEmpty());
        oge->actionInterface()->doAction(adlar.first());
    }

    QComboBox kutu;
    QList<int> secilen;
    QStringList metin;
};

TEST_F(ComboReader, AnItemsDefaultActionChoosesItAsTheMouseDoes)
{
    QAccessibleInterface *l = liste();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->role(), QAccessible::List);
    EXPECT_EQ(l->parent(), QAccessible::queryAccessibleInterface(&kutu));
    ASSERT_EQ(l->childCount(), 2);
    EXPECT_EQ(l->child(1)->text(QAccessible::Name), u"LYS"_s);
    EXPECT_EQ(l->child(1)->role(), QAccessible::ListItem);

    // With the list closed, and opened first (by the box's own press) as a reader does.
    for (const bool acik : {false, true}) {
        SCOPED_TRACE(acik ? "list open" : "list closed");
        kutu.setCurrentIndex(0);
        secilen.clear();
        metin.clear();
        if (acik) {
            QAccessible::queryAccessibleInterface(&kutu)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            ASSERT_TRUE(kutu.view()->isVisible());
        }
        varsayilan(liste()->child(1));
        EXPECT_EQ(kutu.currentIndex(), 0) << "chosen inside the reader's call";
        QCoreApplication::processEvents();
        EXPECT_EQ(kutu.currentIndex(), 1);
        EXPECT_EQ(kutu.currentText(), u"LYS"_s);
        EXPECT_EQ(secilen, QList<int>{1});
        EXPECT_EQ(metin, QStringList{u"LYS"_s});
        EXPECT_FALSE(kutu.view()->isVisible());
        EXPECT_TRUE(liste()->child(1)->state().selected);
        EXPECT_FALSE(liste()->child(0)->state().selected);
    }

    // The current item chosen again is reported again, as the mouse reports it.
    secilen.clear();
    varsayilan(liste()->child(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(secilen, QList<int>{1});
}

TEST_F(ComboReader, SelectingARowOfTheListChoosesIt)
{
    QAccessibleInterface *l = liste();
    ASSERT_NE(l->tableInterface(), nullptr);
    EXPECT_TRUE(l->tableInterface()->selectRow(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(kutu.currentIndex(), 1);
    EXPECT_EQ(secilen, QList<int>{1});
    EXPECT_FALSE(l->tableInterface()->selectRow(5));
}

TEST_F(ComboReader, NothingIsChosenUnderAWaitingDialogNorADisabledItem)
{
    auto *model = qobject_cast<QStandardItemModel *>(kutu.model());
    ASSERT_NE(model, nullptr);
    model->item(1)->setEnabled(false);
    QAccessibleInterface *lys = liste()->child(1);
    EXPECT_TRUE(lys->actionInterface()->actionNames().isEmpty());
    lys->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(kutu.currentIndex(), 0);
    model->item(1)->setEnabled(true);

    QDialog engel;
    engel.setWindowModality(Qt::ApplicationModal);
    engel.show();
    // Not offered there either (a reader's press is never answered as done), and not taken.
    QAccessibleInterface *altta = liste()->child(1);
    EXPECT_TRUE(altta->actionInterface()->actionNames().isEmpty());
    altta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(kutu.currentIndex(), 0);
    EXPECT_TRUE(secilen.isEmpty());
}

// A tick list: an item's "Toggle" ticks it as Space does, and the item reads its tick; an item
// that cannot be ticked is still selected and unselected by it.
TEST(TickListReader, AnItemsToggleTicksItAndLeavesTheSelection)
{
    AccessibleActions::install();
    QListWidget liste;
    auto *tikli = new QListWidgetItem(u"2011 YGS 1"_s, &liste);
    tikli->setFlags(tikli->flags() | Qt::ItemIsUserCheckable);
    tikli->setCheckState(Qt::Unchecked);
    new QListWidgetItem(u"Açıklama"_s, &liste);
    liste.show();
    QSignalSpy degisen(&liste, &QListWidget::itemChanged);

    QAccessibleInterface *l = QAccessible::queryAccessibleInterface(&liste);
    ASSERT_EQ(l->childCount(), 2);
    QAccessibleInterface *oge = l->child(0);
    ASSERT_NE(oge->actionInterface(), nullptr);
    EXPECT_TRUE(oge->state().checkable);
    EXPECT_FALSE(oge->state().checked);
    const QString varsayilan = oge->actionInterface()->actionNames().value(0);
    EXPECT_EQ(varsayilan, QAccessibleActionInterface::toggleAction());

    oge->actionInterface()->doAction(varsayilan);
    EXPECT_EQ(tikli->checkState(), Qt::Unchecked) << "ticked inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(tikli->checkState(), Qt::Checked);
    EXPECT_TRUE(l->child(0)->state().checked);
    EXPECT_EQ(degisen.count(), 1);
    EXPECT_TRUE(liste.selectedItems().isEmpty());
    l->child(0)->actionInterface()->doAction(varsayilan);
    QCoreApplication::processEvents();
    EXPECT_EQ(tikli->checkState(), Qt::Unchecked);

    QAccessibleInterface *duz = l->child(1);
    duz->actionInterface()->doAction(duz->actionInterface()->actionNames().value(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(liste.selectedItems(), QList<QListWidgetItem *>{liste.item(1)});
    EXPECT_TRUE(duz->state().selected);
}

// Selecting or unselecting a row of a plain list through its table is a press like any other:
// carried out after the reader's call returns, and refused under a waiting dialog, on a disabled
// list and on a row the list hides.
TEST(ListReader, SelectingARowGoesTheWayOfEveryPress)
{
    AccessibleActions::install();
    enum class Engel { Yok, Diyalog, KapaliListe, GizliSatir, GizliCerceve };
    const struct
    {
        const char *ad;
        Engel engel;
    } durumlar[] = {
        {"nothing in the way", Engel::Yok},
        {"under a waiting dialog", Engel::Diyalog},
        {"on a disabled list", Engel::KapaliListe},
        {"on hidden rows", Engel::GizliSatir},
        {"in a frame the window hides", Engel::GizliCerceve},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        QWidget pencere;
        auto *cerceve = new QWidget(&pencere);
        auto *listeP = new QListWidget(cerceve);
        QListWidget &liste = *listeP;
        liste.addItems({u"9-A"_s, u"9-B"_s, u"10-A"_s});
        pencere.show();
        QDialog diyalog;
        switch (d.engel) {
        case Engel::Yok: break;
        case Engel::Diyalog:
            diyalog.setWindowModality(Qt::ApplicationModal);
            diyalog.show();
            break;
        case Engel::KapaliListe: liste.setEnabled(false); break;
        case Engel::GizliSatir:
            liste.setRowHidden(1, true);
            liste.setRowHidden(2, true);
            break;
        case Engel::GizliCerceve: cerceve->hide(); break;
        }
        const bool yapilir = d.engel == Engel::Yok;
        QAccessibleTableInterface *t = QAccessible::queryAccessibleInterface(&liste)->tableInterface();
        ASSERT_NE(t, nullptr);

        EXPECT_EQ(t->selectRow(1), yapilir);
        EXPECT_FALSE(liste.item(1)->isSelected()) << "selected inside the reader's call";
        QCoreApplication::processEvents();
        EXPECT_EQ(liste.item(1)->isSelected(), yapilir);

        liste.clearSelection();
        liste.item(2)->setSelected(true);
        EXPECT_EQ(t->unselectRow(2), yapilir);
        EXPECT_TRUE(liste.item(2)->isSelected()) << "unselected inside the reader's call";
        QCoreApplication::processEvents();
        EXPECT_EQ(liste.item(2)->isSelected(), !yapilir);
    }
}

} // namespace
