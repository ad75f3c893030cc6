/*
 * Drives the topic list, the topic entry dialog and the topic picker through their own widgets,
 * then reads the exam's database to see what was written. A dialog that opens modally is answered
 * by the handler given to setModalHandler, and a message box by the MsgBoxScript in scope, so both
 * have to be in place before the click that raises them. sinav() yields a connection to the exam's
 * file that the caller owns; used as a temporary it is closed at the end of its statement. Some
 * tests add a trigger to the file so that the database itself refuses a write.
 */
#include "definition/ui/frmKonuGiris.h"
#include "definition/ui/frmKonuSecim.h"
#include "definition/ui/frmKonuTanimlama.h"

#include "../DefinitionTestDb.h"
#include "MsgBoxScript.h"
#include "SinavPencereFixture.h"
#include "core/ui/SpreadGrid.h"
#include "definition/KonuIslemleri.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The topic windows of an exam: the topic list, the copy from another exam and the picker.

namespace {

// A code typed in lowercase with blanks around it is listed trimmed and in uppercase, and the same
// code typed in lowercase again is refused, so the duplicate check ignores case. One opening of
// the dialog serves both attempts.
TEST_F(SinavPencereTest, TopicWindowAddsTopicsAndRefusesACodeInAnyCase)
{
    frmKonuTanimlama w;
    auto *dersler = c<QComboBox>(&w, u"cmbDersler"_s);
    ASSERT_GE(dersler->count(), 12);
    // The fifth entry is subject 201, a part of the group 2, so the combo offers sub-subjects as
    // entries of their own.
    EXPECT_EQ(dersler->itemData(4).toInt(), 201);
    // Read before the dialog opens: the new topic must be stored under the subject selected at
    // that moment.
    const int turkce = dersler->currentData().toInt();

    int acilis = 0;
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmKonuGiris *>(d);
        EXPECT_NE(g, nullptr);
        d->show();
        ++acilis;
        g->txtKod->setText(u" trk12 "_s);
        // The apostrophe would end a quoted literal if the name were pasted into the SQL text, so
        // finding the name whole in the grid also covers how the value reaches the statement.
        g->txtAd->setText(u"Ali'nin Sözcükleri"_s);
        g->cmdTamam->click();
        EXPECT_TRUE(g->txtKod->text().isEmpty()); // stays open for the next topic
        MsgBoxScript boxes;
        boxes.expect(u"trk12 Konu Kodu Daha Önce Girilmiştir. Lütfen Konu Kodunu Tekrar Giriniz!"_s);
        g->txtKod->setText(u"trk12"_s);
        g->txtAd->setText(u"Başka"_s);
        g->cmdTamam->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
        // The result is Rejected although a topic was saved. The window therefore has to list the
        // new topic whatever the dialog returns, which the single grid row below confirms.
        return int(QDialog::Rejected);
    });
    c<QPushButton>(&w, u"cmdYeni"_s)->click();
    EXPECT_EQ(acilis, 1);
    auto *grid = c<SpreadGrid>(&w, u"sprKonular"_s);
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->GetText(1, 1), u"TRK12"_s);
    EXPECT_EQ(grid->GetText(1, 2), u"Ali'nin Sözcükleri"_s);
    EXPECT_EQ(sinav()->scalar(u"SELECT DersID FROM Konular"_s).toInt(), turkce);
}

// Takes the copy through its ways out in turn: the active exam itself, an exam without a file, a
// No, and at last a Yes. Topic 5 has to survive the first three and be replaced, not joined, by
// topic 70 on the fourth.
TEST_F(SinavPencereTest, TopicCopyOpensTheSourceFirstAndAsks)
{
    ASSERT_TRUE(sinav()->exec(
        u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES (5, 1, 'TRK1', 'Eski')"_s));
    // Exam 3 gets a file and exam 8 gets none, which is what separates the second attempt from the
    // third.
    ASSERT_TRUE(sinavOlustur(3));
    ASSERT_TRUE(sinav(3)->exec(
        u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES (70, 1, 'TRK4', 'Yeni')"_s));

    frmKonuTanimlama w;
    c<QPushButton>(&w, u"Command1"_s)->click();
    auto *text = c<QLineEdit>(&w, u"Text1"_s);
    {
        MsgBoxScript boxes;
        text->setText(u"1"_s);
        boxes.expect(u"aktif sınavın kendisidir"_s);
        c<QPushButton>(&w, u"Command2"_s)->click();
        text->setText(u"8"_s);
        boxes.expect(u"8 numaralı sınavın veritabanı bulunamadı"_s);
        c<QPushButton>(&w, u"Command2"_s)->click();
        text->setText(u"3"_s);
        boxes.expect(u"3 numaralı sınavın konuları aktarılacaktır"_s, vb::No);
        c<QPushButton>(&w, u"Command2"_s)->click();
    }
    EXPECT_EQ(sinav()->scalar(u"SELECT KonuAd FROM Konular"_s).toString(), u"Eski"_s);
    // Opening an SQLite database creates a missing file by default, so a copy that opened its
    // source without looking for it first would leave an empty exam 8 behind.
    EXPECT_FALSE(QFile::exists(KorvenModule::SinavMDBYolu(8)));
    {
        // Text1 still holds 3 from the last attempt, so this is the same copy with the other
        // answer.
        MsgBoxScript boxes;
        boxes.expect(u"aktarılacaktır"_s, vb::Yes);
        c<QPushButton>(&w, u"Command2"_s)->click();
    }
    // One row with KonuID 70 means that the old topic is gone and that the copied one kept the id
    // it has in its source exam.
    const DbRows rows = sinav()->query(u"SELECT KonuID, KonuAd FROM Konular"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0)[0].toInt(), 70);
    EXPECT_TRUE(c<QWidget>(&w, u"Frame1"_s)->isHidden());
    EXPECT_EQ(c<SpreadGrid>(&w, u"sprKonular"_s)->GetText(1, 1), u"TRK4"_s);
}

// konuID and ad carry values both ways through FormOpen: ad goes in as the search text, and both
// come back filled when a topic is chosen. The second opening saves a new topic and then cancels,
// which must not count as a choice.
TEST_F(SinavPencereTest, TopicPickerReturnsTheChosenTopicOnly)
{
    // Topic 6 belongs to lesson 3 while the picker is opened for lesson 1, so finding it shows
    // that the search reaches across lessons.
    ASSERT_TRUE(sinav()->exec(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES"
                              " (5, 1, 'TRK1', 'Ses Bilgisi'), (6, 3, 'MAT1', 'Sayılar')"_s));
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<frmKonuSecim *>(d);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(p->sprKonular->MaxRows(), 1);
        // With a topic found for the text, the button that saves the text as a new topic is
        // disabled. In the second opening nothing matches "Yazım" and it is enabled.
        EXPECT_FALSE(p->cmdKaydet->isEnabled());
        // The key goes straight to the picker's own handler. With a single row listed the move
        // cannot leave it, and Tamam returns that row.
        p->SecimTusuIsle(Qt::Key_Down);
        p->cmdTamam->click();
        return int(QDialog::Accepted);
    });
    int konuID = -1;
    QString ad = u"say"_s;
    EXPECT_TRUE(frmKonuSecim::FormOpen(nullptr, 1, konuID, ad));
    EXPECT_EQ(konuID, 6);
    EXPECT_EQ(ad, u"Sayılar"_s);

    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<frmKonuSecim *>(d);
        EXPECT_TRUE(p->cmdKaydet->isEnabled());
        p->cmdKaydet->click(); // adds "Yazım" to lesson 1
        p->cmdIptal->click();
        return int(QDialog::Rejected);
    });
    // The first call left 6 and "Sayılar" in these variables, so both are set anew before the
    // second search.
    konuID = -1;
    ad = u"Yazım"_s;
    EXPECT_FALSE(frmKonuSecim::FormOpen(nullptr, 1, konuID, ad));
    // The id is untouched although a topic was written: saving and choosing are separate steps.
    EXPECT_EQ(konuID, -1);
    // The picker made up the code itself. Lesson 1 already had TRK1, so the new topic becomes
    // TRK2.
    EXPECT_EQ(sinav()->scalar(u"SELECT KonuKod FROM Konular WHERE KonuAd = 'Yazım'"_s).toString(), u"TRK2"_s);
}

// A new topic the database refuses is said in Turkish, with the engine's reason turned into a
// sentence; the typed text stays to be corrected and no row is written.
TEST_F(SinavPencereTest, TopicPickerSaysWhyTheDatabaseRefusedANewTopic)
{
    // One refusal. metin serves both as the search text and as the name to be saved, sql may be
    // empty when the name alone is enough to be refused, and neden is the sentence expected on the
    // second line of the box.
    struct Durum
    {
        const char *ad;
        QString metin;
        QString sql; // what makes the database refuse
        QString neden;
    };
    // Both cases work on the same file and the trigger is not dropped, so the case without one has
    // to run first. Its name has 256 characters, one more than the 255 allowed.
    const Durum durumlar[] = {
        {"a name longer than its column",
         QString(256, u'a'),
         {},
         u"Konu Adı en fazla 255 karakter olabilir."_s},
        {"a rule of the database", u"Yazım"_s,
         u"CREATE TRIGGER konuRed BEFORE INSERT ON Konular BEGIN SELECT RAISE(ABORT, 'reddedildi'); END"_s,
         u"Veritabanı işlemi yapılamadı."_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (!d.sql.isEmpty()) {
            ASSERT_TRUE(sinav()->exec(d.sql));
        }
        MsgBoxScript boxes;
        boxes.expect(u"Konu kaydedilemedi!\r\n"_s + d.neden, vb::OK);
        setModalHandler([&](QDialog *dlg) {
            auto *p = qobject_cast<frmKonuSecim *>(dlg);
            // The table holds no topic, so nothing matches the text and saving it as a new one is
            // offered.
            EXPECT_TRUE(p->cmdKaydet->isEnabled());
            p->cmdKaydet->click();
            EXPECT_EQ(p->txtAd->text(), d.metin);
            p->cmdIptal->click();
            return int(QDialog::Rejected);
        });
        int konuID = -1;
        QString ad = d.metin;
        EXPECT_FALSE(frmKonuSecim::FormOpen(nullptr, 1, konuID, ad));
        EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
        EXPECT_EQ(sinav()->scalar(u"SELECT COUNT(*) FROM Konular"_s).toInt(), 0);
    }
}

// The expected rows are worked out from what the grid shows at run time, because the number of
// rows that fit depends on the font and the platform.
TEST_F(SinavPencereTest, TopicPickerPagesByTheRowsShownAndKeepsTheSearchBoxFocused)
{
    {
        std::unique_ptr<Db> db = sinav();
        // Padding to three digits, "Konu 001" to "Konu 120", makes the order by name the same as
        // the order of entry.
        for (int i = 1; i <= 120; ++i)
            ASSERT_TRUE(db->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (1, ?, ?)"_s,
                                 QVariantList{QString(u"TRK"_s + QString::number(i)),
                                              u"Konu %1"_s.arg(i, 3, 10, QChar(u'0'))}));
    }
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<frmKonuSecim *>(d);
        EXPECT_NE(p, nullptr);
        p->resize(600, 460);
        p->show();
        p->activateWindow();
        // The layout has to run before the rows are counted, as the viewport gets its real height
        // only then.
        QApplication::processEvents();
        EXPECT_EQ(p->focusWidget(), p->txtAd);
        EXPECT_EQ(p->txtAd->cursorPosition(), p->txtAd->text().size());

        SpreadGrid *g = p->sprKonular;
        EXPECT_EQ(g->MaxRows(), 120);
        // The rows shown in the grid's window, read from the view itself.
        const auto shown = [g] {
            // rowAt counts from 0 and the grid's rows from 1, hence the + 1. rowAt gives -1 for a
            // point below the last row, and then the last row of the list is the last one shown.
            const int first = g->rowAt(0) + 1;
            const int bottom = g->rowAt(g->viewport()->height() - 1);
            const int last = bottom < 0 ? g->MaxRows() : bottom + 1;
            return std::pair{first, last - first + 1};
        };
        const auto [first, count] = shown();
        EXPECT_EQ(first, 1);
        // As many rows as the screen has room for, not all of them.
        EXPECT_GT(count, 2);
        EXPECT_LT(count, 60);
        p->SecimTusuIsle(Qt::Key_PageDown);
        // The move goes one page beyond the last row shown. With 14 rows shown from row 1 that is
        // 1 + 14 - 1 + 14 = row 28.
        EXPECT_EQ(g->ActiveRow(), first + count - 1 + count);
        QApplication::processEvents();
        // Measured again because the page move scrolled the view. PageUp then starts from the
        // first row shown now: 15 - 14 = 1 in the same example, and max keeps a larger step from
        // going above row 1.
        const auto [first2, count2] = shown();
        p->SecimTusuIsle(Qt::Key_PageUp);
        EXPECT_EQ(g->ActiveRow(), std::max(1, first2 - count2));
        // More pages than remain at this size, so the later presses meet the end of the list and
        // must stay on row 120.
        for (int i = 0; i < 10; ++i) {
            p->SecimTusuIsle(Qt::Key_PageDown);
            QApplication::processEvents();
        }
        EXPECT_EQ(g->ActiveRow(), 120);
        p->SecimTusuIsle(Qt::Key_Home);
        EXPECT_EQ(g->ActiveRow(), 1);
        EXPECT_EQ(p->focusWidget(), p->txtAd) << "the moves leave the focus in the search box";
        p->cmdIptal->click();
        return int(QDialog::Rejected);
    });
    int konuID = 0;
    QString ad = u"Konu"_s;
    EXPECT_FALSE(frmKonuSecim::FormOpen(nullptr, 1, konuID, ad));
}

TEST_F(SinavPencereTest, TopicWindowRowCommandsUseOnlyListedRows)
{
    // X5 belongs to Türkçe but is not listed: its code does not begin with TRK.
    ASSERT_TRUE(sinav()->exec(
        u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES (4, 1, 'X5', 'Gizli')"_s));
    // The list takes only codes beginning with the subject's own, so the table holds one topic
    // while the grid has none for the commands to act on.
    frmKonuTanimlama w;
    auto *grid = c<SpreadGrid>(&w, u"sprKonular"_s);
    ASSERT_EQ(grid->MaxRows(), 0);
    {
        MsgBoxScript boxes;
        boxes.expect(u"konusunu silmek"_s, vb::Yes);
        c<QPushButton>(&w, u"cmdSil"_s)->click();
        // The name in the question is empty, which leaves the leading blank. Yes is answered, and
        // still the unlisted topic must remain in the file.
        EXPECT_EQ(boxes.texts(), QStringList{u" konusunu silmek istediğinize emin misiniz?"_s});
    }
    EXPECT_EQ(sinav()->scalar(u"SELECT COUNT(*) FROM Konular"_s).toInt(), 1);

    // "Konu Düzelt" with no topic listed opens the dialog for a new topic.
    QList<int> idler;
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmKonuGiris *>(d);
        EXPECT_NE(g, nullptr);
        // An ID of 0 stands for a new topic. Collecting the ids also shows that the dialog opened
        // exactly once.
        idler << g->ID;
        EXPECT_TRUE(g->Kod.isEmpty());
        EXPECT_TRUE(g->Ad.isEmpty());
        d->show();
        EXPECT_EQ(d->windowTitle(), u"Yeni Konu Girişi"_s);
        EXPECT_TRUE(g->txtKod->text().isEmpty());
        // The three spellings must all reach the list although it filters by TRK, so the case
        // typed does not matter there. The names keep it, as the question about "Konu Trk3" below
        // shows.
        for (const QString &kod : {u"TRK1"_s, u"trk2"_s, u"Trk3"_s}) {
            g->txtKod->setText(kod);
            g->txtAd->setText(u"Konu "_s + kod);
            g->cmdTamam->click();
        }
        return int(QDialog::Rejected);
    });
    c<QPushButton>(&w, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(idler, QList<int>{0});
    ASSERT_EQ(grid->MaxRows(), 3);

    // Deleting the last row leaves the active cell on the new last row.
    grid->SetActiveCell(3, 1);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Konu Trk3 konusunu silmek istediğinize emin misiniz?"_s, vb::Yes);
        c<QPushButton>(&w, u"cmdSil"_s)->click();
    }
    EXPECT_EQ(grid->MaxRows(), 2);
    EXPECT_EQ(grid->ActiveRow(), 2);

    // "Tümünü Sil" takes the unlisted topic of the subject as well; No first changes nothing.
    {
        MsgBoxScript boxes;
        boxes.expect(u"Türkçe-TRK dersinin tüm konularını silmek istediğinize emin misiniz?"_s, vb::No);
        c<QPushButton>(&w, u"cmdTumunuSil"_s)->click();
        // Two listed topics and the unlisted X5 make three.
        EXPECT_EQ(sinav()->scalar(u"SELECT COUNT(*) FROM Konular"_s).toInt(), 3);
        boxes.expect(u"dersinin tüm konularını"_s, vb::Yes);
        c<QPushButton>(&w, u"cmdTumunuSil"_s)->click();
    }
    EXPECT_EQ(sinav()->scalar(u"SELECT COUNT(*) FROM Konular"_s).toInt(), 0);
    EXPECT_EQ(grid->MaxRows(), 0);
}

// A delete the database refuses says so with the reason, in the topic list and in the picker
// alike, and the topic stays listed.
TEST_F(SinavPencereTest, TopicDeletesTheDatabaseRefusesSayWhy)
{
    ASSERT_TRUE(sinav()->exec(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES"
                              " (5, 1, 'TRK1', 'Ses Bilgisi')"_s));
    // RAISE(ABORT) undoes the whole statement that fired the trigger, so deleting one topic and
    // deleting them all both leave the table as it was.
    ASSERT_TRUE(sinav()->exec(
        u"CREATE TRIGGER silRed BEFORE DELETE ON Konular BEGIN SELECT RAISE(ABORT, 'reddedildi'); END"_s));
    const QString neden = u"\r\nVeritabanı işlemi yapılamadı."_s;
    {
        frmKonuTanimlama w;
        auto *grid = c<SpreadGrid>(&w, u"sprKonular"_s);
        ASSERT_EQ(grid->MaxRows(), 1);
        grid->SetActiveCell(1, 1);
        MsgBoxScript boxes;
        // The question and the refusal appear during the same click, so both are scripted before
        // it.
        boxes.expect(u"Ses Bilgisi konusunu silmek"_s, vb::Yes).expect(u"Konu silinemedi!"_s + neden);
        c<QPushButton>(&w, u"cmdSil"_s)->click();
        boxes.expect(u"dersinin tüm konularını"_s, vb::Yes).expect(u"Konular silinemedi!"_s + neden);
        c<QPushButton>(&w, u"cmdTumunuSil"_s)->click();
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(boxes.titles().last(), u"DİKKAT"_s);
        EXPECT_EQ(grid->MaxRows(), 1);
    }
    // Declared outside the handler so that its count can still be read after the picker has
    // closed: one question and one refusal.
    MsgBoxScript boxes;
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<frmKonuSecim *>(d);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(p->sprKonular->MaxRows(), 1);
        p->sprKonular->SetActiveCell(1, 2);
        boxes.expect(u"Ses Bilgisi konusunu silmek"_s, vb::Yes).expect(u"Konu silinemedi!"_s + neden);
        p->CmdSil->click();
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(p->sprKonular->MaxRows(), 1);
        p->cmdIptal->click();
        return int(QDialog::Rejected);
    });
    int konuID = -1;
    QString ad = u"Ses"_s;
    EXPECT_FALSE(frmKonuSecim::FormOpen(nullptr, 1, konuID, ad));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(sinav()->scalar(u"SELECT COUNT(*) FROM Konular"_s).toInt(), 1);
}

TEST_F(SinavPencereTest, TopicPickerOnAnEmptyListAddsThroughTheEntryDialogAndDeletesNothing)
{
    ASSERT_TRUE(sinav()->exec(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES"
                              " (5, 1, 'TRK1', 'Ses Bilgisi'), (6, 1, 'TRK2', 'Sözcük')"_s));
    // The picker opens the entry dialog from within its own run, so this handler is entered a
    // second time while the first call is still going. The cast tells the two dialogs apart.
    setModalHandler([&](QDialog *d) {
        if (auto *g = qobject_cast<frmKonuGiris *>(d)) {
            // The entry dialog is told to make a new topic in lesson 3, the lesson the picker was
            // opened for, although the existing topics are in lesson 1.
            EXPECT_EQ(g->ID, 0);
            EXPECT_EQ(g->DersID, 3);
            EXPECT_TRUE(g->Kod.isEmpty());
            d->show();
            g->txtKod->setText(u"MAT1"_s);
            g->txtAd->setText(u"Sayılar"_s);
            g->cmdTamam->click();
            return int(QDialog::Rejected);
        }
        auto *p = qobject_cast<frmKonuSecim *>(d);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(p->sprKonular->MaxRows(), 0);
        {
            // This script ends with its block, before the button that opens the entry dialog is
            // pressed and before the next script is made.
            MsgBoxScript boxes;
            boxes.expect(u"konusunu silmek"_s, vb::Yes);
            p->CmdSil->click();
            EXPECT_EQ(boxes.texts(), QStringList{u" konusunu silmek istediğinize emin misiniz?"_s});
        }
        p->cmdDuzenle->click();
        // MAT1 has been saved by now, but "yok" still stands in the search box and does not match
        // it.
        EXPECT_EQ(p->sprKonular->MaxRows(), 0) << "the search text is kept";

        // Deleting the last row of the list makes the new last row active.
        p->txtAd->setText(u"S"_s);
        EXPECT_EQ(p->sprKonular->MaxRows(), 3);
        p->sprKonular->SetActiveCell(3, 2);
        MsgBoxScript boxes;
        boxes.expect(u"Sözcük konusunu silmek istediğinize emin misiniz?"_s, vb::Yes);
        p->CmdSil->click();
        EXPECT_EQ(p->sprKonular->MaxRows(), 2);
        EXPECT_EQ(p->sprKonular->ActiveRow(), 2);
        p->cmdIptal->click();
        return int(QDialog::Rejected);
    });
    int konuID = -1;
    QString ad = u"yok"_s;
    EXPECT_FALSE(frmKonuSecim::FormOpen(nullptr, 3, konuID, ad));
    EXPECT_EQ(konuID, -1);
    EXPECT_EQ(ad, u"yok"_s);
    const DbRows rows = sinav()->query(u"SELECT KonuID, DersID FROM Konular ORDER BY KonuID"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)[0].toInt(), 5);
    EXPECT_EQ(rows.at(1)[1].toInt(), 3);
}

} // namespace

// A topic's dialog left open while another desk (a connection of its own) saves the same topic:
// the save writes only what the officer changed, and refuses, naming it, a value the other desk
// changed otherwise.
TEST_F(SinavPencereTest, TopicDialogWritesWhatTheOfficerChangedAndNamesAClash)
{
    // digerKod and digerAd are what the other desk saves while the dialog is open; kod and konuAd
    // are what the file must hold in the end. In the first case the desks changed different fields
    // and the file gets TRK2 with "Yeni Ad"; in the second both changed the code and TRK3 stands.
    struct Durum
    {
        const char *ad;
        const char *digerKod, *digerAd; // the other desk's save
        const char *kod, *konuAd;       // the file after the officer's save of code "TRK2"
        const char *kutu;               // the refusal's line; empty: none
    };
    const Durum durumlar[] = {
        {"the other desk renamed it: both stand", "TRK1", "Yeni Ad", "TRK2", "Yeni Ad", ""},
        {"both changed the code otherwise: nothing is written", "TRK3", "Sözcük", "TRK3", "Sözcük",
         "Konu Kodu: dosyada \"TRK3\", sizin seçiminiz \"TRK2\""},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(sinav()->exec(u"DELETE FROM Konular"_s));
        ASSERT_TRUE(
            sinav()->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (1, 'TRK1', 'Sözcük')"_s));
        int id = sinav()->scalar(u"SELECT KonuID FROM Konular"_s).toInt();
        frmKonuGiris dlg;
        // Filled before show() with what the file holds at that moment, so the other desk's save
        // falls between the opening of the dialog and its own save.
        dlg.DersID = 1;
        dlg.ID = id;
        dlg.Kod = u"TRK1"_s;
        dlg.Ad = u"Sözcük"_s;
        dlg.show();
        {
            std::unique_ptr<Db> diger = sinav();
            // The other desk's snapshot holds the old code and name, so its save goes in as a
            // change from those values and must succeed.
            AyarKaydi::HucreAnlik anlik;
            const AyarKaydi::Hucreler dolu = KonuIslemleri::KonuDegerleri(id, u"TRK1"_s, u"Sözcük"_s);
            anlik.doldu(dolu, dolu);
            ASSERT_EQ(KonuIslemleri::KonuGirisKaydet(*diger, 1, id, QString::fromUtf8(d.digerKod),
                                                     QString::fromUtf8(d.digerAd), &anlik),
                      KonuIslemleri::GirisSonuc::Tamam);
        }
        dlg.txtKod->setText(u"TRK2"_s);
        MsgBoxScript boxes;
        // An empty text ends at its first character, which reads as false: no box is expected
        // then.
        if (*d.kutu)
            boxes.expect(
                u"Bu pencere açıldıktan sonra konunun şu bilgileri başka bir yerden değiştirilmiş"_s);
        dlg.cmdTamam->click();
        // Opens the file anew for each reading and so sees what has been committed. No WHERE is
        // needed because the table holds a single topic.
        const auto dosya = [&](const QString &sutun) {
            return sinav()->scalar(u"SELECT "_s + sutun + u" FROM Konular"_s).toString();
        };
        EXPECT_EQ(dosya(u"KonuKod"_s), QString::fromUtf8(d.kod));
        EXPECT_EQ(dosya(u"KonuAd"_s), QString::fromUtf8(d.konuAd));
        if (*d.kutu) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
            EXPECT_TRUE(boxes.shown().at(0).text.contains(QString::fromUtf8(d.kutu)));
            EXPECT_EQ(dlg.txtKod->text(), QString::fromUtf8(d.kod)); // the screen shows the file's code
        }
    }
}
