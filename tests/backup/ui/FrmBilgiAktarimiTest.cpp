/*
 * Drives the window that copies optical form layouts from another exam into the active one, and
 * checks both what it tells the user and what the exam databases hold afterwards. A test usually
 * builds a source exam with its own layouts, opens the window, picks that exam, ticks the layout
 * box and clicks copy. Expected message boxes have to be scripted before the click that raises
 * them. Results are read back through a new connection to the active exam and through the global
 * layout setting, so the screen and the stored data are both covered.
 */
#include "../BackupFixture.h"
#include "ExamFixture.h"
#include "MsgBoxScript.h"

#include "backup/ui/BackupWindows.h"
#include "backup/ui/FrmBilgiAktarimi.h"
#include "core/KomutTablosu.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/Forms.h"
#include "import/OptikDuzen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CopyWindowTest : public ActiveExamTest
{
protected:
    // Windows are closed before the base fixture tears down, so none outlives the exam data it was
    // opened on.
    void TearDown() override
    {
        Forms::closeAll();
        ActiveExamTest::TearDown();
    }
    // An exam of a year whose database holds layouts 1, 2 and 7 (2 without fields).
    int sourceExam(int yil, int kod, const QString &ad)
    {
        const int id = addExam(yil, kod, 1, QDate(yil, 11, 1), ad);
        auto db = KorvenModule::OpenSinavMDB(id, yil);
        EXPECT_TRUE(db);
        // Clears whatever layouts the new exam starts with, so that the exact lists compared later
        // hold nothing but the three added below.
        EXPECT_TRUE(db->exec(u"DELETE FROM OptikFormAlanlar"_s) && db->exec(u"DELETE FROM OptikFormlar"_s));
        for (int formId : {1, 2, 7})
            EXPECT_TRUE(db->exec(u"INSERT INTO OptikFormlar (FormID, FormAd, SinavTuru) VALUES (?, ?, 1)"_s,
                                 {formId, QString(ad + u' ' + QString::number(formId))}));
        EXPECT_TRUE(
            db->exec(u"INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, AlanSira, "
                     "DersID) VALUES (1, 'AD', 1, 20, 1, 0), (7, 'NUMARA', 21, 30, 1, 0)"_s));
        return id;
    }
    // Gives one "name:field count" entry per layout in FormID order. The count is a subquery, so a
    // layout without fields still appears, as in "Kaynak 2:0".
    QStringList activeLayouts()
    {
        auto db = KorvenModule::OpenSinavMDB(gSinavID);
        QStringList out;
        for (const DbRow &r :
             db->query(u"SELECT FormAd, (SELECT COUNT(*) FROM OptikFormAlanlar A WHERE A.FormID = "
                       "F.FormID) FROM OptikFormlar F ORDER BY FormID"_s))
            out << r.value(0).toString() + u':' + r.value(1).toString();
        return out;
    }
    // Selects by a part of the item's text. With several matches the last one wins, and with none
    // the selection stays as it was.
    void choose(FrmBilgiAktarimi &w, const QString &textPart)
    {
        for (int i = 0; i < w.cmbSinavKod->count(); ++i)
            if (w.cmbSinavKod->itemText(i).contains(textPart))
                w.cmbSinavKod->setCurrentIndex(i);
    }
};

TEST_F(CopyWindowTest, CopiesTheChosenExamsLayoutsIntoTheActiveExam)
{
    sourceExam(2011, 2, u"Kaynak"_s);
    FrmBilgiAktarimi w;
    EXPECT_EQ(w.Label2->text(), u"1 01.10.2011 Deneme"_s);
    EXPECT_FALSE(w.chkSinavAyarlar->isEnabled());
    EXPECT_FALSE(w.chkCevapAnahtar->isEnabled());
    choose(w, u"Kaynak"_s);

    // Nothing ticked: the window says what to tick and copies nothing.
    const QStringList once = activeLayouts();
    {
        // Kept in its own block so this script has ended before the next one is set up for the
        // successful copy.
        MsgBoxScript boxes;
        boxes.expect(u"Bilgi aktarmak için önce aktarılacak bilgilerden en az birini işaretleyiniz."_s);
        w.cmdBilgiAktar->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"Dikkat !"_s});
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Exclamation);
    }
    EXPECT_EQ(activeLayouts(), once);
    EXPECT_TRUE(w.isEnabled());

    w.chkOptikFormTanimi->setChecked(true);
    MsgBoxScript boxes;
    boxes.expect(u"Aktarım işlemi başarıyla sonuçlanmıştır. Lütfen programa tekrar giriniz!"_s);
    w.cmdBilgiAktar->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
    EXPECT_EQ(boxes.shown()[0].style, vb::Information);
    // The list must equal the source's exactly: the active exam's former layouts are replaced, not
    // merged, and layout 2 arrives although it has no fields.
    EXPECT_EQ(activeLayouts(), (QStringList{u"Kaynak 1:1"_s, u"Kaynak 2:0"_s, u"Kaynak 7:1"_s}));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(CopyWindowTest, TheLayoutSettingFollowsTheCopiesSoTheReaderImportShowsTheFields)
{
    const int kaynak = sourceExam(2011, 2, u"Kaynak"_s);
    {
        // The source exam reads its sheets with its own layout 7.
        auto db = KorvenModule::OpenSinavMDB(kaynak, 2011);
        // General value 3 holds the exam's chosen layout; the checks below compare it with
        // gOptikFormID.
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(3, 7, db.get()));
    }
    const int once = gOptikFormID;
    FrmBilgiAktarimi w;
    choose(w, u"Kaynak"_s);
    w.chkOptikFormTanimi->setChecked(true);
    MsgBoxScript boxes;
    boxes.expect(u"Aktarım işlemi başarıyla"_s);
    w.cmdBilgiAktar->click();

    auto db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    EXPECT_NE(gOptikFormID, once);
    // Compared by name because the ID in the active exam need not be the source's 7; what counts
    // is that the setting points to the copied layout.
    EXPECT_EQ(db->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {gOptikFormID}).toString(),
              u"Kaynak 7"_s);
    EXPECT_EQ(KorvenModule::GenelDegerOku(3, db.get()), QString::number(gOptikFormID));
    // The reader import's layout grid, now and after the program is entered again.
    for (int pass = 0; pass < 2; ++pass) {
        QList<OptikDuzen::Satir> satirlar;
        ASSERT_TRUE(OptikDuzen::ParametreleriYukle(*db, gOptikFormID, satirlar));
        ASSERT_EQ(satirlar.size(), 1);
        EXPECT_EQ(satirlar[0].ad, u"NUMARA"_s);
        EXPECT_EQ(satirlar[0].baslama, u"21"_s);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(gSinavID));
    }
}

TEST_F(CopyWindowTest, AnExamOfTheOtherTypeWithNoLayoutOfThisOneIsRefusedAndNothingIsDeleted)
{
    // The active exam is a YGS exam; the source holds LYS layouts only.
    const int kaynak = sourceExam(2011, 2, u"Kaynak"_s);
    {
        auto db = KorvenModule::OpenSinavMDB(kaynak, 2011);
        ASSERT_TRUE(db->exec(u"UPDATE OptikFormlar SET SinavTuru = 2"_s));
        // The source's own setting also names a layout of the other type, so a refused copy must
        // not take that over either.
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(3, 7, db.get()));
    }
    ASSERT_EQ(gSinavTuru, 1);
    const QStringList once = activeLayouts();
    const int ayar = gOptikFormID;
    FrmBilgiAktarimi w;
    choose(w, u"Kaynak"_s);
    w.chkOptikFormTanimi->setChecked(true);
    MsgBoxScript boxes;
    boxes.expect(
        u"Kaynak sınavda bu sınavın türüne (YGS) ait optik form tanımı bulunamadı. Aktarım yapılmadı; "
        u"bu sınavın optik form tanımları olduğu gibi duruyor."_s);
    w.cmdBilgiAktar->click();
    EXPECT_EQ(activeLayouts(), once);
    EXPECT_EQ(gOptikFormID, ayar);
    auto db = KorvenModule::OpenSinavMDB(gSinavID);
    // The setting must still name an existing layout, not just keep its old number.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM OptikFormlar WHERE FormID = ?"_s, {gOptikFormID}).toInt(), 1);
}

TEST_F(CopyWindowTest, ACopyTheDatabaseRefusesIsToldInTurkishAndChangesNothing)
{
    sourceExam(2011, 2, u"Kaynak"_s);
    {
        auto db = KorvenModule::OpenSinavMDB(gSinavID);
        // The trigger is stored in the active exam's database, so it also stops inserts made
        // through the connection the copy opens later.
        ASSERT_TRUE(db->exec(u"CREATE TRIGGER red BEFORE INSERT ON OptikFormlar BEGIN "
                             "SELECT RAISE(ABORT, 'refused by rule'); END"_s));
    }
    const QStringList once = activeLayouts();
    FrmBilgiAktarimi w;
    choose(w, u"Kaynak"_s);
    w.chkOptikFormTanimi->setChecked(true);
    MsgBoxScript boxes;
    boxes.expect(u"bilgiler veritabanının kurallarına uymuyor"_s, vb::OK);
    w.cmdBilgiAktar->click();
    // Asserted, since the lines below read the first box and need it to exist.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    // Neither the trigger's own text nor the database's English wording may reach the user.
    EXPECT_FALSE(boxes.shown()[0].text.contains(u"refused by rule"_s));
    EXPECT_FALSE(boxes.shown()[0].text.contains(u"constraint"_s, Qt::CaseInsensitive));
    // Equality here means that layouts removed before the refused insert, if any, are back with
    // their fields.
    EXPECT_EQ(activeLayouts(), once);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(CopyWindowTest, NothingChosenSaysWhatToChoose)
{
    FrmBilgiAktarimi w;
    // Ticked so that the missing exam, and not a missing tick, is what the window complains about.
    w.chkOptikFormTanimi->setChecked(true);
    MsgBoxScript boxes;
    boxes.expect(u"Lütfen bilgileri aktarmak istediğiniz kaynak sınavı listeden seçiniz."_s);
    w.cmdBilgiAktar->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].style, vb::Exclamation);
}

TEST_F(CopyWindowTest, AnEarlierYearsExamWithTheActiveNumberIsListedAndReadFromItsOwnFolder)
{
    // Shares number 1 with the active exam of 2011, so number alone cannot tell them apart. The
    // active exam must be left out of the list while this one stays in, and the copied names show
    // that the 2010 database was read.
    sourceExam(2010, 1, u"Geçen Yıl"_s);
    FrmBilgiAktarimi w;
    ASSERT_EQ(w.cmbSinavKod->count(), 1);
    EXPECT_EQ(w.cmbSinavKod->itemText(0), u"1 (01.11.2010) - Geçen Yıl"_s);
    choose(w, u"Geçen Yıl"_s);
    w.chkOptikFormTanimi->setChecked(true);
    MsgBoxScript boxes;
    boxes.expect(u"Aktarım işlemi başarıyla"_s);
    w.cmdBilgiAktar->click();
    EXPECT_EQ(activeLayouts(), (QStringList{u"Geçen Yıl 1:1"_s, u"Geçen Yıl 2:0"_s, u"Geçen Yıl 7:1"_s}));
}

TEST_F(CopyWindowTest, FollowsAChangeOfTheActiveExam)
{
    const int ikinci = sourceExam(2011, 2, u"Kaynak"_s);
    FrmBilgiAktarimi w;
    // Activated while the window is already open: its label and list must refresh by themselves,
    // and the two exams swap roles.
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    EXPECT_TRUE(w.Label2->text().startsWith(u"2 "_s));
    ASSERT_EQ(w.cmbSinavKod->count(), 1);
    EXPECT_TRUE(w.cmbSinavKod->itemText(0).contains(u"Deneme"_s)) << "the exam now not active is offered";
}

TEST_F(CopyWindowTest, IsTheWindowOfCommandI1AndEscClosesIt)
{
    // Registration has to come first, as the command table's window name is then looked up among
    // the registered forms.
    registerBackupWindows();
    ASSERT_TRUE(Forms::isRegistered(KomutTablosu::KomutBul(u"I1"_s)->pencere));
    auto *w = Forms::show<FrmBilgiAktarimi>(nullptr);
    ASSERT_NE(w, nullptr);
    sendKey(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
