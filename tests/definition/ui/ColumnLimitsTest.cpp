// Every box and grid text cell that a window saves into a text column stops at the column's
// width, typed or pasted; a save the engine still refuses shows plain words and logs the detail.

#include "ExamFixture.h"
#include "MsgBoxScript.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/KorvenModule.h"
#include "core/Kullanicilar.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/FirstUserDialog.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/frmSinavEkle.h"
#include "definition/ui/frmKonuGiris.h"
#include "definition/ui/frmKullaniciBelirlemeSifre.h"
#include "definition/ui/frmSabitBilgiler.h"
#include "definition/ui/frmSinavAyarlar.h"
#include "definition/ui/frmSinavDersGiris.h"
#include "definition/ui/frmSinavPuanTipGiris.h"
#include "definition/ui/frmSinavTestGiris.h"
#include "definition/ui/frmSoruTuruGirisi.h"
#include "definition/ui/frmYGSSinavBaglantisi.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds just the text maker to the active exam's fixture, which the windows need because several of
// them read the exam as they open.
class ColumnLimitsTest : public ActiveExamTest
{
protected:
    void SetUp() override { ActiveExamTest::SetUp(); }
    // Sorted letters so that a cut shows where it happened.
    static QString longText(int length)
    {
        // The letters run from A to Z and start again, so index 26 is A once more. A shorter text
        // is therefore the beginning of a longer one, and a box that cuts at 20 must hold exactly
        // longText(20).
        QString s;
        for (int i = 0; i < length; ++i)
            s.append(QChar(u'A' + i % 26));
        return s;
    }
};

// Typing and pasting are tried apart because they reach the box by different ways: single key
// events, and one insertion of the whole clipboard text.
TEST_F(ColumnLimitsTest, TypingAndPastingStopAtTheColumnsWidth)
{
    struct Case
    {
        const char *window;
        // A factory and not a ready window, so that a window is built in its own turn and thrown
        // away after its box has been tried.
        std::function<QWidget *()> make;
        QString box;
        int width;
    };
    // The widths are written out here and not read from the code that sets the limits; a limit
    // changed by mistake then shows as a failure.
    const Case cases[] = {
        {"test editor", [] { return new frmSinavTestGiris; }, u"txtKod"_s, 20},
        {"test editor", [] { return new frmSinavTestGiris; }, u"txtAd"_s, 100},
        {"subject editor", [] { return new frmSinavDersGiris; }, u"txtKod"_s, 20},
        {"score type editor", [] { return new frmSinavPuanTipGiris; }, u"txtKod"_s, 20},
        {"score type editor", [] { return new frmSinavPuanTipGiris; }, u"txtAd"_s, 100},
        {"question type editor", [] { return new frmSoruTuruGirisi; }, u"txtKod"_s, 10}, // its own, smaller
        {"topic editor", [] { return new frmKonuGiris; }, u"txtAd"_s, 100},
        {"institution", [] { return new frmSabitBilgiler; }, u"txtMudur"_s, 100},
        {"institution", [] { return new frmSabitBilgiler; }, u"txtGSMCountryCode"_s, 10}, // was 50
        {"institution", [] { return new frmSabitBilgiler; }, u"txtSinavAd"_s, 100},
        {"exam settings", [] { return new frmSinavAyarlar; }, u"txtKurumDataYol"_s, 255},
        {"YGS link", [] { return new frmYGSSinavBaglantisi; }, u"SabitPuan0"_s, 10},
        {"new exam", [] { return new frmSinavEkle; }, u"txtSinavAd"_s, 100},
        {"first user", [] { return new FirstUserDialog; }, u"txtUserName"_s, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box.toStdString());
        std::unique_ptr<QWidget> window(c.make());
        // The name is looked up in the whole window, so a box inside a frame or a panel is found
        // as well, even while that panel is hidden.
        auto *box = window->findChild<QLineEdit *>(c.box);
        ASSERT_NE(box, nullptr);
        // Some windows open with a value from the database. Left in place it would use up part of
        // the width and shorten the typed text.
        box->clear();
        // Five letters more than fit: for a width of 20, 25 are typed and the last five must be
        // dropped.
        QTest::keyClicks(box, longText(c.width + 5));
        EXPECT_EQ(box->text(), longText(c.width));

        box->clear();
        // A paste beyond the width has to be cut and not refused as a whole, so the box should end
        // with the first letters of the clipboard text.
        QGuiApplication::clipboard()->setText(longText(c.width + 30));
        box->paste();
        EXPECT_EQ(box->text(), longText(c.width));
    }
}

class ColumnLimitsCellTest : public ColumnLimitsTest
{
protected:
    // The cell editor of the active cell of a shown grid.
    static QLineEdit *edit(SpreadGrid *grid, int row, int col)
    {
        // Leaves edit mode first so that the text of the cell edited before is settled, then moves
        // and opens the editor on the new cell.
        grid->SetEditMode(false);
        grid->SetActiveCell(row, col);
        grid->SetEditMode(true);
        // The editor of an item view is a child of its viewport. A closed one can linger there,
        // hidden, until the event loop deletes it, hence the test for visibility. Without a
        // visible editor the result is null, which the callers check.
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

// A grid limited through the shared helper: typing stops for every row, also rows added later,
// and a paste into the cell is cut at the width.
TEST_F(ColumnLimitsCellTest, AGridTextCellStopsAtItsWidth)
{
    SpreadGrid grid;
    grid.SetMaxCols(2);
    grid.SetMaxRows(1);
    // The limit is set while the grid has a single row; -1 asks for the whole column. Two more
    // rows follow on the next line, and row 3 shows that the limit is not tied to the rows present
    // at the call.
    ColumnLimits::limit(*grid.sheet(), -1, 1, u"Testler"_s, u"TestKod"_s);
    grid.SetMaxRows(3);
    // The grid has to be on screen, because edit() accepts visible editors alone.
    grid.show();
    for (int row : {1, 3}) {
        SCOPED_TRACE(row);
        QLineEdit *editor = edit(&grid, row, 1);
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, longText(25));
        EXPECT_EQ(editor->text(), longText(20));
        editor->clear();
        QGuiApplication::clipboard()->setText(longText(40));
        editor->paste();
        EXPECT_EQ(editor->text(), longText(20));
        // Closing the editor hands its text to the cell, so the next check covers the stored value
        // as well as the box.
        grid.SetEditMode(false);
        EXPECT_EQ(grid.GetText(row, 1), longText(20));
    }
    // A column not limited takes the whole text.
    QLineEdit *other = edit(&grid, 1, 2);
    ASSERT_NE(other, nullptr);
    other->clear();
    QTest::keyClicks(other, longText(25));
    // Twenty-five letters stay whole in column 2, which shows that the limit belongs to the named
    // column and not to the grid.
    EXPECT_EQ(other->text(), longText(25));
}

TEST_F(ColumnLimitsCellTest, TheUsersWindowsNameCellStopsAtItsWidth)
{
    // The first user is created with a list of the commands, so the key and title of each are
    // copied from the command table beforehand.
    QList<Kullanicilar::KomutSatiri> komutlar;
    for (const auto &k : KomutTablosu::Komutlar())
        komutlar.append({k.anahtar, k.baslik});
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"p1"_s, komutlar));
    gKullaniciAdi = u"admin"_s;
    frmKullaniciBelirlemeSifre window;
    // The window lives on the stack. Deleting itself on close would free memory that the scope
    // frees too.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *users = window.findChild<SpreadGrid *>(u"vaSpread1"_s);
    ASSERT_NE(users, nullptr);
    window.show();
    QLineEdit *editor = edit(users, 1, 1);
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // Sixty letters against a width of 50; both the open editor and the cell after it closes must
    // hold the first 50.
    QTest::keyClicks(editor, longText(60));
    EXPECT_EQ(editor->text(), longText(50));
    users->SetEditMode(false);
    EXPECT_EQ(users->GetText(1, 1), longText(50));
}

// A value that still reaches the engine too long (the boxes' limits lifted here): the box names
// the field in plain words, with no SQL and no engine words, and the error log has the detail.
TEST_F(ColumnLimitsTest, ASaveTheEngineRefusesIsToldPlainlyAndLogged)
{
    struct Case
    {
        const char *window;
        std::function<QDialog *()> make;
        QString box;
        QString expected; // the whole box text
        QString logged;   // part of the logged detail
    };
    // The test editor is opened on record 1, so its save is an update, while the new exam and the
    // topic are inserted. The three expected texts also differ in their opening words, since each
    // window puts its own in front of the field's message.
    const Case cases[] = {
        {"test editor",
         [] {
             auto *d = new frmSinavTestGiris;
             d->ID = 1;
             d->Yukle();
             return d;
         },
         u"txtKod"_s, u"Kayıt yapılamadı: Test Kodu en fazla 20 karakter olabilir."_s,
         u"CHECK constraint failed: length(TestKod) <= 20"_s},
        {"new exam", [] { return new frmSinavEkle; }, u"txtSinavAd"_s,
         u"Sınav kaydedilemedi.\r\nSınav Adı en fazla 100 karakter olabilir."_s, u"INSERT INTO Sinavlar"_s},
        {"topic editor", [] { return new frmKonuGiris; }, u"txtKod"_s,
         u"Konu kaydedilemedi!\r\nKonu Kodu en fazla 30 karakter olabilir."_s,
         u"CHECK constraint failed: length(KonuKod) <= 30"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QDialog> dialog(c.make());
        auto *box = dialog->findChild<QLineEdit *>(c.box);
        ASSERT_NE(box, nullptr);
        // 32767 is QLineEdit's default maximum, so this undoes the window's own limit and lets the
        // long text through to the database.
        box->setMaxLength(32767);
        // 130 letters exceed the widest of the three columns tried here, which takes 100.
        box->setText(longText(130));
        // Fills a blank name so that a check for a missing name cannot end the save before the
        // long value reaches the engine.
        if (auto *ad = dialog->findChild<QLineEdit *>(u"txtAd"_s); ad && ad->text().isEmpty())
            ad->setText(u"Ad"_s);
        MsgBoxScript boxes;
        boxes.expect(c.expected);
        dialog->findChild<QPushButton *>(u"cmdTamam"_s)->click();
        ASSERT_EQ(boxes.count(), 1);
        const QString shown = boxes.texts().at(0);
        EXPECT_EQ(shown, c.expected);
        // Looks for the SQL words without regard to case, so a fragment of an engine message in
        // small letters would be caught too.
        for (const char *word : {"CHECK", "constraint", "UPDATE", "INSERT", "SELECT", "length("})
            EXPECT_FALSE(shown.contains(QLatin1StringView(word), Qt::CaseInsensitive)) << word;

        // The cases share one log, so the newest record by rowid is the one this case has just
        // caused. The log is opened for reading alone, which leaves it as the program wrote it.
        Db log;
        ASSERT_TRUE(log.open(path(u"HATALAR.MDB"_s), Db::OpenMode::ReadOnly));
        const QString detail =
            log.scalar(u"SELECT ACIKLAMA FROM HATALAR ORDER BY rowid DESC LIMIT 1"_s).toString();
        EXPECT_TRUE(detail.contains(c.logged)) << detail.toStdString();
    }
}

} // namespace
