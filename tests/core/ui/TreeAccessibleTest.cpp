// What a screen reader can do with the items of a tree: an item that holds others opens and closes,
// any other is pressed as Enter presses it, and nothing is done inside the reader's call, under a
// waiting dialog or on an item the tree hides.

#include "core/ui/AccessibleActions.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TreeReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccessibleActions::install();
        grup = new QTreeWidgetItem(&agac, {u"Listeler"_s});
        new QTreeWidgetItem(grup, {u"Sınıf Listesi"_s});
        komut = new QTreeWidgetItem(&agac, {u"Puan Hesaplama"_s});
        agac.resize(300, 200);
        agac.show();
        QObject::connect(&agac, &QTreeWidget::itemActivated, &agac,
                         [this](QTreeWidgetItem *oge) { acilan << oge->text(0); });
    }

    // The reader's item of that name.
    QAccessibleInterface *oge(const QString &ad) const
    {
        QAccessibleInterface *t = QAccessible::queryAccessibleInterface(const_cast<QTreeWidget *>(&agac));
        for (int i = 0; i < t->childCount(); ++i)
            if (QAccessibleInterface *c = t->child(i);
                c && c->role() == QAccessible::TreeItem && c->text(QAccessible::Name) == ad)
                return c;
        return nullptr;
    }
    static void bekle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTreeWidget agac;
    QTreeWidgetItem *grup = nullptr;
    QTreeWidgetItem *komut = nullptr;
    QStringList acilan;
};

TEST_F(TreeReader, AnItemIsPressedAsEnterPressesIt)
{
    QAccessibleInterface *i = oge(u"Puan Hesaplama"_s);
    ASSERT_NE(i, nullptr);
    ASSERT_NE(i->actionInterface(), nullptr);
    EXPECT_EQ(i->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(acilan.isEmpty()) << "pressed inside the reader's call";
    bekle();
    EXPECT_EQ(acilan, QStringList{u"Puan Hesaplama"_s});
    EXPECT_EQ(agac.currentItem(), komut);

    // Under a waiting dialog nothing is pressed.
    acilan.clear();
    QDialog engel;
    engel.setWindowModality(Qt::ApplicationModal);
    engel.show();
    oge(u"Puan Hesaplama"_s)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    bekle();
    EXPECT_TRUE(acilan.isEmpty());

    // Nor is an item the tree hides before the press's turn comes: no mouse reaches it.
    engel.hide();
    oge(u"Puan Hesaplama"_s)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    komut->setHidden(true);
    bekle();
    EXPECT_TRUE(acilan.isEmpty());
}

TEST_F(TreeReader, AGroupOpensAndClosesAndShowsItsItems)
{
    QAccessibleInterface *g = oge(u"Listeler"_s);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->state().expandable);
    EXPECT_FALSE(g->state().expanded);
    EXPECT_EQ(oge(u"Sınıf Listesi"_s), nullptr);
    ASSERT_NE(g->actionInterface(), nullptr);
    EXPECT_EQ(g->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    g->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    bekle();
    EXPECT_TRUE(grup->isExpanded());
    QAccessibleInterface *alt = oge(u"Sınıf Listesi"_s);
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_TRUE(acilan.isEmpty()) << "a group is not pressed";
    oge(u"Listeler"_s)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    bekle();
    EXPECT_FALSE(grup->isExpanded());
    EXPECT_EQ(oge(u"Sınıf Listesi"_s), nullptr);
}

// The items are numbered as the view numbers them in its notices: the header row first.
TEST_F(TreeReader, ItemsAreNumberedAsTheViewNumbersThem)
{
    agac.setHeaderHidden(true);
    QAccessibleInterface *t = QAccessible::queryAccessibleInterface(&agac);
    EXPECT_EQ(t->role(), QAccessible::Tree);
    ASSERT_EQ(t->childCount(), 3);
    EXPECT_EQ(t->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(t->child(1)->text(QAccessible::Name), u"Listeler"_s);
    EXPECT_EQ(t->child(2)->text(QAccessible::Name), u"Puan Hesaplama"_s);
    EXPECT_EQ(t->indexOfChild(t->child(2)), 2);
    // Items that go are read no more.
    agac.clear();
    EXPECT_EQ(t->childCount(), 1);
    EXPECT_EQ(oge(u"Puan Hesaplama"_s), nullptr);
}

} // namespace
