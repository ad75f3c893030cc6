// A line edit shows a text the program sets from its first letter, whatever box it is (a record's
// field, a masked number box) and however often the same text is set; what a user types goes
// where it always went, with or without the focus, and the focus places the cursor itself.

#include "core/ui/MetinBasi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MetinBasiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MetinBasi::install();
        ad = new QLineEdit(&pencere);
        ad->setFixedWidth(60); // narrower than the name it is given
        diger = new QLineEdit(&pencere);
        auto *l = new QVBoxLayout(&pencere);
        l->addWidget(ad);
        l->addWidget(diger);
        pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        diger->setFocus();
    }

    QDialog pencere;
    QLineEdit *ad = nullptr;
    QLineEdit *diger = nullptr;
};

TEST_F(MetinBasiTest, ATextTheProgramSetsShowsFromItsFirstLetter)
{
    ad->setText(u"MUHAMMED ABDÜLKADİR"_s);
    EXPECT_EQ(ad->cursorPosition(), 0);
    // The same text again (a record brought up twice) puts Qt's cursor at its end once more.
    ad->setText(u"MUHAMMED ABDÜLKADİR"_s);
    EXPECT_EQ(ad->cursorPosition(), 0);
    // A box made before the rule saw it, or filled before it was shown.
    auto *sonra = new QLineEdit(u"YILDIRIMOĞLU"_s, &pencere);
    sonra->show();
    EXPECT_EQ(sonra->cursorPosition(), 0);
    auto *maske = WindowHelpers::MaskeliKutu(&pencere, u"maske"_s, 3, 3);
    maske->show();
    maske->setText(u"110.250"_s);
    EXPECT_EQ(maske->cursorPosition(), 0);
}

TEST_F(MetinBasiTest, TypingGoesWhereItAlwaysWent)
{
    ad->setText(u"Ali"_s);
    // Keys that reach the box without the focus add to the end of its text, as Qt puts them.
    QTest::keyClicks(ad, u"xy"_s);
    EXPECT_EQ(ad->text(), u"Alixy"_s);
    // With the focus the cursor stays where the user puts it.
    ad->setFocus();
    ASSERT_TRUE(ad->hasFocus());
    ad->setCursorPosition(1);
    QTest::keyClicks(ad, u"z"_s);
    EXPECT_EQ(ad->text(), u"Azlixy"_s);
    EXPECT_EQ(ad->cursorPosition(), 2);
    // Leaving it, the text the program then sets shows from its start again.
    diger->setFocus();
    ad->setText(u"MUHAMMED ABDÜLKADİR"_s);
    EXPECT_EQ(ad->cursorPosition(), 0);
}

// The editor of a grid's cell shows only while it is typed in: it keeps Qt's cursor.
TEST_F(MetinBasiTest, AGridCellEditorIsLeftAlone)
{
    auto *g = new SpreadGrid(&pencere);
    pencere.layout()->addWidget(g);
    g->SetMaxCols(1);
    g->SetMaxRows(1);
    g->SetText(1, 1, u"MEZUN-AKŞAMGRUBU"_s);
    g->SetEditMode(true);
    g->setFocus();
    g->edit(g->model()->index(0, 0));
    auto *editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
}

} // namespace
