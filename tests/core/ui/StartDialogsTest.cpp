// The start-up dialogs driven through their real windows: login, new exam, exam choice and the
// splash with the lock of the program folder.

#include "ShellFixture.h"

#include "core/ui/CoreWindows.h"

#include <QSysInfo>

using namespace ShellTesting;

namespace {

// Both attempts use the same dialog object, so the refused one must leave the login usable: it
// stays open, nobody is logged in, and the second try goes through. The second try also types the
// name in another case and puts blanks around both entries.
TEST_F(ShellTest, LoginRefusesAWrongPasswordAndTrimsTheName)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    frmLogin giris;
    {
        MsgBoxScript boxes;
        // The answer is queued before the click, because the box comes up while the click is still
        // being handled.
        boxes.expect(QStringLiteral("Yanlış kullanıcı girişi. Lütfen Kullanıcı adınızı ve şifrenizi doğru "
                                    "girdiğinize emin olun!"));
        setText(&giris, QStringLiteral("txtUserName"), QStringLiteral("Ali"));
        setText(&giris, QStringLiteral("txtPassword"), QStringLiteral("yanlis"));
        click(&giris, QStringLiteral("cmdTamam"));
        EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("KORVEN")});
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
    }
    // A QDialog that was never closed reports result 0, which is also the value of Rejected, so
    // the check is worded as "not accepted".
    EXPECT_NE(giris.result(), int(QDialog::Accepted));
    EXPECT_EQ(giris.focusWidget(), giris.findChild<QWidget *>(QStringLiteral("txtUserName")));
    // Only the focus moves after a refusal; the wrong password stays in its field for the user to
    // correct.
    EXPECT_EQ(child<QLineEdit>(&giris, QStringLiteral("txtPassword"))->text(), QStringLiteral("yanlis"));
    EXPECT_TRUE(gKullaniciAdi.isEmpty());

    setText(&giris, QStringLiteral("txtUserName"), QStringLiteral(" ali "));
    setText(&giris, QStringLiteral("txtPassword"), QStringLiteral(" gizli1 "));
    click(&giris, QStringLiteral("cmdTamam"));
    EXPECT_EQ(giris.result(), int(QDialog::Accepted));
    // The global takes the name as it is stored, not as it was typed: " ali " logs in as "Ali".
    EXPECT_EQ(gKullaniciAdi, QStringLiteral("Ali"));
}

TEST_F(ShellTest, LoginKeysAndCancelEndTheProgram)
{
    // This is the word that Ctrl+B puts into the login field. A value that no typing in this test
    // produces shows that the shortcut filled the field.
    gGirisSozcugu = QStringLiteral("Kisayol");
    frmLogin giris;
    auto *ad = child<QLineEdit>(&giris, QStringLiteral("txtUserName"));
    auto *sifre = child<QLineEdit>(&giris, QStringLiteral("txtPassword"));
    key(ad, Qt::Key_Return); // empty: stays
    EXPECT_EQ(giris.focusWidget(), ad);
    // The shortcut is exactly Ctrl+B: with Shift added the field must stay empty.
    key(ad, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ad->text().isEmpty());
    key(ad, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(ad->text(), QStringLiteral("Kisayol"));
    // Filling a field also moves the focus on, from name to password and from password to Tamam,
    // so Ctrl+B twice and Enter make a whole login attempt.
    EXPECT_EQ(giris.focusWidget(), sifre);
    key(sifre, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(sifre->text(), QStringLiteral("Kisayol"));
    EXPECT_EQ(giris.focusWidget(), giris.findChild<QWidget *>(QStringLiteral("cmdTamam")));
    {
        // A further Enter presses Tamam; no such user.
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("Yanlış kullanıcı girişi."));
        key(child<QWidget>(&giris, QStringLiteral("cmdTamam")), Qt::Key_Return);
    }
    EXPECT_EQ(giris.focusWidget(), ad);

    // Created only now, so that the single end it counts is the one Escape causes. It also keeps
    // the test running past the point where the program would end.
    ProgramEndCatcher end;
    key(sifre, Qt::Key_Escape);
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(giris.result(), int(QDialog::Rejected));
}

// The dialog checks in a fixed order: code range, code clash, name, date. Each step below repairs
// just the entry refused last, so the next click gets one check further.
TEST_F(ShellTest, NewExamDialogChecksCodeNameAndDate)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    // ASSERT, since the proposed code, the clash and the row count below all rest on these two
    // exams being stored.
    ASSERT_GT(bir, 0);
    ASSERT_GT(sinav(2010, 999, QStringLiteral("Son"), QDate(2010, 3, 1)), 0);
    // Set before the dialog is built, because the entries checked next are filled in by its
    // constructor.
    gYil = 2011;
    frmSinavEkle ekle;
    // The highest code of every year is 999: the proposal 1000 is shown and refused.
    EXPECT_EQ(child<QLineEdit>(&ekle, QStringLiteral("txtSinavKod"))->text(), QStringLiteral("1000"));
    EXPECT_EQ(child<QLineEdit>(&ekle, QStringLiteral("mskSinavTarih"))->text(), QStringLiteral("03.10.2011"));
    // Seven school years starting with 2008-2009 mean that index i stands for the year 2008 + i:
    // index 3 is 2011, the current gYil, and index 4 is 2012.
    EXPECT_EQ(child<QComboBox>(&ekle, QStringLiteral("cmbYil"))->count(), 7);
    EXPECT_EQ(child<QComboBox>(&ekle, QStringLiteral("cmbYil"))->itemText(0), QStringLiteral("2008-2009"));
    {
        MsgBoxScript boxes;
        // The boxes are queued in the order the clicks raise them: 1000 is above 999, code 1
        // belongs to "Bir", a name of blanks counts as empty, and April has no 31st.
        boxes.expect(QStringLiteral("Lütfen Sınav Kodunu 999 a kadar bir sayı veriniz!"));
        boxes.expect(QStringLiteral("Verdiğiniz sınav kod başka bir sınavın kod ile çakışıyor!"));
        boxes.expect(QStringLiteral("Sınav adını boş bırakamazsınız."));
        boxes.expect(QStringLiteral("Girmiş olduğunuz sınav tarihi geçerli değil."));
        auto *kod = child<QLineEdit>(&ekle, QStringLiteral("txtSinavKod"));
        click(&ekle, QStringLiteral("cmdTamam"));
        kod->setText(QStringLiteral("1"));
        click(&ekle, QStringLiteral("cmdTamam"));
        // 7 is in range and unused, so from here on the code passes and the name is what stops the
        // dialog.
        kod->setText(QStringLiteral("7"));
        setText(&ekle, QStringLiteral("txtSinavAd"), QStringLiteral("   "));
        click(&ekle, QStringLiteral("cmdTamam"));
        setText(&ekle, QStringLiteral("txtSinavAd"), QStringLiteral("Deneme"));
        setText(&ekle, QStringLiteral("mskSinavTarih"), QStringLiteral("31.04.2011"));
        click(&ekle, QStringLiteral("cmdTamam"));
        // A prompt character left in the day is not a date of its own (not 1.04.2011).
        boxes.expect(QStringLiteral("Girmiş olduğunuz sınav tarihi geçerli değil."));
        setText(&ekle, QStringLiteral("mskSinavTarih"), QStringLiteral("1 .04.2011"));
        // Makes sure the input mask really kept the gap in the day. Had it closed up, the click
        // below would test a different entry.
        ASSERT_EQ(child<QLineEdit>(&ekle, QStringLiteral("mskSinavTarih"))->displayText(),
                  QStringLiteral("1_.04.2011"));
        click(&ekle, QStringLiteral("cmdTamam"));
        // The two code boxes carry the program's title and no icon, while the name and date boxes
        // are titled DİKKAT.
        EXPECT_EQ(boxes.titles(),
                  (QStringList{QStringLiteral("KORVEN"), QStringLiteral("KORVEN"), QStringLiteral("DİKKAT"),
                               QStringLiteral("DİKKAT"), QStringLiteral("DİKKAT")}));
        EXPECT_EQ(boxes.shown()[0].icon(), 0);
        EXPECT_EQ(boxes.shown()[1].icon(), 0);
        EXPECT_EQ(boxes.shown()[2].icon(), vb::Critical);
        EXPECT_EQ(boxes.shown()[4].icon(), vb::Critical);
        EXPECT_EQ(ekle.focusWidget(), child<QWidget>(&ekle, QStringLiteral("mskSinavTarih")));
    }
    EXPECT_NE(ekle.result(), int(QDialog::Accepted));
    // Still the two exams from the set-up: none of the five refused clicks stored anything.
    EXPECT_EQ(gAnaVeritabani->scalar(QStringLiteral("SELECT COUNT(*) FROM Sinavlar")).toInt(), 2);

    // The last day of April is the valid neighbour of the refused 31.04, and the name "Deneme" is
    // still in its field.
    setText(&ekle, QStringLiteral("mskSinavTarih"), QStringLiteral("30.04.2011"));
    child<QComboBox>(&ekle, QStringLiteral("cmbYil"))->setCurrentIndex(4); // 2012-2013
    click(&ekle, QStringLiteral("cmdTamam"));
    EXPECT_EQ(ekle.result(), int(QDialog::Accepted));
    // Accepting makes the year chosen in the list the current one, in place of the 2011 the dialog
    // started with.
    EXPECT_EQ(gYil, 2012);
    // The year is not in Sinavlar itself but in the SabitBilgiler row that SabitID points to. The
    // join therefore shows that code 7 was filed under 2012 and not under 2011.
    EXPECT_EQ(gAnaVeritabani->scalar(
                  QStringLiteral("SELECT S.SinavKod FROM Sinavlar S JOIN SabitBilgiler B ON S.SabitID = "
                                 "B.SabitID WHERE B.Yil = '2012'")),
              QVariant(QStringLiteral("7")));
}

TEST_F(ShellTest, ExamChoiceDeletesOnlyAnInactiveExamAndKeepsItsFile)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    const int iki = sinav(2011, 2, QStringLiteral("İki"), QDate(2011, 4, 1));
    // The paths below spell out 002, so the id is pinned to 2 before they are used.
    ASSERT_EQ(iki, 2);
    // Makes "Bir" the active exam, the one the window must refuse to delete.
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    writeFile(QStringLiteral("Data/2011/SINAV002.MDB"), "sinav iki");

    frmSinavSecim secim;
    auto *grid = child<SpreadGrid>(&secim, QStringLiteral("sprSinavlar"));
    ASSERT_EQ(grid->MaxRows(), 2);
    // The grid takes the row first and then the column, both counted from 1: this is row 1, column
    // 2.
    EXPECT_EQ(grid->GetText(1, 2), QStringLiteral("İki")); // newest first
    EXPECT_TRUE(grid->isColumnHidden(4));
    {
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("Aktif sınavı silemezsiniz."));
        // satirOf looks up the row by exam id, so the test does not depend on the sort order when
        // it picks an exam.
        grid->SetActiveCell(satirOf(grid, bir), 1);
        click(&secim, QStringLiteral("cmdSinavSil"));
        // Only one question is scripted for the key press and the click together, and after the No
        // both rows must still be there.
        boxes.expect(QStringLiteral("01.04.2011 tarihli İki sınavını silmek istiyor musunuz?"), vb::No);
        grid->SetActiveCell(satirOf(grid, iki), 1);
        key(grid, Qt::Key_Delete);
        click(&secim, QStringLiteral("cmdSinavSil"));
        EXPECT_EQ(grid->MaxRows(), 2);
        // A file that cannot be moved aside keeps the exam, and the user is told.
        writeFile(QStringLiteral("Data/2011/SINAV002.MDB.deleted/eski"), "eski");
        // The file written above makes SINAV002.MDB.deleted a folder with something in it, so the
        // name the exam file is to be moved to is taken. The Yes is therefore followed by a second
        // box, and the row and the file both stay.
        boxes.expect(QStringLiteral("sınavını silmek istiyor musunuz?"), vb::Yes);
        boxes.expect(QStringLiteral("yedeklenemediği için sınav silinemedi"));
        click(&secim, QStringLiteral("cmdSinavSil"));
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("DİKKAT"));
        EXPECT_EQ(grid->MaxRows(), 2);
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("Data/2011/SINAV002.MDB"))));
        // Frees the target name again; otherwise the next attempt would fail in the same way.
        ASSERT_TRUE(QDir(path(QStringLiteral("Data/2011/SINAV002.MDB.deleted"))).removeRecursively());

        boxes.expect(QStringLiteral("sınavını silmek istiyor musunuz?"), vb::Yes);
        click(&secim, QStringLiteral("cmdSinavSil"));
        // Entry 1 is the question answered with No above (entry 0 is the refusal for the active
        // exam). Its preset answer is Yes.
        EXPECT_EQ(boxes.shown()[1].defaultAnswer(), vb::Yes);
    }
    EXPECT_EQ(grid->MaxRows(), 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Data/2011/SINAV002.MDB"))));
    // Deleting an exam only renames its file, so the data can still be recovered by hand; the file
    // of the other exam is not touched.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Data/2011/SINAV002.MDB.deleted"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Data/2011/SINAV001.MDB"))));
}

TEST_F(ShellTest, ExamChoiceEnterOnTheGridActivatesTheExamOfTheActiveRow)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    sinav(2011, 2, QStringLiteral("İki"), QDate(2011, 4, 1));
    frmSinavSecim secim;
    auto *grid = child<SpreadGrid>(&secim, QStringLiteral("sprSinavlar"));
    // The window opens on row 1, which holds the newer exam "İki". Moving to "Bir" before Enter
    // shows that the active row decides, not the first one.
    EXPECT_EQ(grid->ActiveRow(), 1);
    grid->SetActiveCell(satirOf(grid, bir), 1);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(gSinavID, bir);
    EXPECT_EQ(secim.result(), int(QDialog::Accepted));
}

TEST_F(ShellTest, ExamChoiceCancelKeepsTheActiveExamsYearAndWithoutOneEndsTheProgram)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    {
        // No exam is active yet, so Cancel leaves the program nothing to work with and ends it.
        // The block closes this window before the second half activates an exam.
        ProgramEndCatcher end;
        frmSinavSecim secim;
        click(&secim, QStringLiteral("cmdIptal"));
        EXPECT_EQ(end.count(), 1);
    }
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    // Plays the user's part in the new exam dialog, found by the dialog's name. It has to be in
    // place before cmdSinavEkle is clicked, since the dialog opens and finishes within that click.
    dialogs[QStringLiteral("frmSinavEkle")] = [](QDialog *d) {
        child<QComboBox>(d, QStringLiteral("cmbYil"))->setCurrentIndex(5); // 2013-2014
        setText(d, QStringLiteral("txtSinavAd"), QStringLiteral("Sonraki"));
        click(d, QStringLiteral("cmdTamam"));
    };
    frmSinavSecim secim;
    click(&secim, QStringLiteral("cmdSinavEkle"));
    // After the add the choice window follows the new exam to its year and lists that year only,
    // hence one row although two exams exist.
    EXPECT_EQ(child<QComboBox>(&secim, QStringLiteral("cmbYil"))->currentText(), QStringLiteral("2013-2014"));
    EXPECT_EQ(child<SpreadGrid>(&secim, QStringLiteral("sprSinavlar"))->MaxRows(), 1);
    EXPECT_EQ(gYil, 2013);
    click(&secim, QStringLiteral("cmdIptal"));
    // Cancel takes back the year change: gYil returns to the year of the exam that is still
    // active, so the two globals keep matching.
    EXPECT_EQ(gYil, 2011);
    EXPECT_EQ(gSinavID, bir);
}

class SplashTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        // Runs even when an ASSERT has left a test early with the database open, and closes it
        // before the base class tears down its part.
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(SplashTest, OpensTheCommonDatabaseAndASecondCopyEndsWithoutTouchingIt)
{
    // The lock belongs to this object and not to the splash, so it is declared outside the block
    // and outlives the window.
    KorvenModule::ProgramKilidi ilk;
    {
        frmSplash splash;
        ASSERT_TRUE(splash.Form_Load(ilk));
    }
    EXPECT_NE(gAnaVeritabani, nullptr);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Sabit.mdb"))));
    // Sets gAnaVeritabani back to null, so that the last check can tell whether the second copy
    // opened the database.
    KorvenModule::CloseSabitMDB();

    // The first copy still holds the folder.
    ProgramEndCatcher end;
    KorvenModule::ProgramKilidi ikinci;
    frmSplash splash;
    EXPECT_FALSE(splash.Form_Load(ikinci));
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(gAnaVeritabani, nullptr);
}

TEST_F(SplashTest, AnotherComputersLockIsToldAndTakenOverOnlyWhenTheUserSaysSo)
{
    // A lock another computer wrote (a shared folder, or one copied from there): its process
    // cannot be checked from here, so the start neither robs it silently nor vanishes silently.
    writeFile(QStringLiteral("korven.lock"), "4242\nkorven\nsinif-bilgisayari\n");
    const auto readFile = [this](const QString &ad) {
        QFile f(path(ad));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString soru =
        QStringLiteral("Program klasörü başka bir bilgisayarda (sinif-bilgisayari) açık görünüyor");
    {
        MsgBoxScript boxes;
        boxes.expect(soru, vb::No);
        ProgramEndCatcher end;
        KorvenModule::ProgramKilidi kilit;
        frmSplash splash;
        EXPECT_FALSE(splash.Form_Load(kilit));
        EXPECT_EQ(end.count(), 1);
        // Buttons are counted from 0, so the second one is preselected and a stray Enter does not
        // press the first.
        EXPECT_EQ(boxes.shown().at(0).defaultButtonIndex(), 1);
        EXPECT_EQ(gAnaVeritabani, nullptr);
        // After a No the lock file must still name the other computer, just as it was found.
        EXPECT_TRUE(readFile(QStringLiteral("korven.lock")).contains("sinif-bilgisayari"));
    }
    MsgBoxScript boxes;
    boxes.expect(soru, vb::Yes);
    // Declared outside the block because the lock must still be held when the second copy tries
    // further down.
    KorvenModule::ProgramKilidi kilit;
    {
        frmSplash splash;
        ASSERT_TRUE(splash.Form_Load(kilit));
    }
    EXPECT_NE(gAnaVeritabani, nullptr);
    EXPECT_FALSE(readFile(QStringLiteral("korven.lock")).contains("sinif-bilgisayari"));
    // Taken over, the lock is this copy's: a second copy here still ends without a word.
    KorvenModule::CloseSabitMDB();
    // Created after the takeover, so the one end counted is the second copy's. The script above
    // has no answer left for another box.
    ProgramEndCatcher end;
    KorvenModule::ProgramKilidi ikinci;
    frmSplash ikinciSplash;
    EXPECT_FALSE(ikinciSplash.Form_Load(ikinci));
    EXPECT_EQ(end.count(), 1);
}

// A folder copied from another computer of the same name brings that computer's lock, which
// names this computer: its owner does not run here, so the start asks instead of ending unseen,
// and says what the lock is instead of calling this computer another one.
TEST_F(SplashTest, ALockOfThisComputersNameFromAnotherMachineIsAskedAbout)
{
    // Picks a machine id that is sure to differ from this computer's: should it happen to have the
    // first value, the second is used.
    const QByteArray baskaMakine = QSysInfo::machineUniqueId() == "0123456789abcdef0123456789abcdef"
                                       ? QByteArray("fedcba9876543210fedcba9876543210")
                                       : QByteArray("0123456789abcdef0123456789abcdef");
    // The lock names this computer in its third line but carries the foreign id in its fourth, so
    // the name alone would take it for a local one.
    writeFile(QStringLiteral("korven.lock"), "2147483646\nkorven\n" + QSysInfo::machineHostName().toUtf8()
                                                 + '\n' + baskaMakine + "\nbaska-acilis\n");
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Program klasöründe bu bilgisayarın adını (") + QSysInfo::machineHostName()
                     + QStringLiteral(") taşıyan bir kilit var"),
                 vb::Yes);
    KorvenModule::ProgramKilidi kilit;
    {
        frmSplash splash;
        ASSERT_TRUE(splash.Form_Load(kilit));
    }
    EXPECT_EQ(boxes.count(), 1);
    // This phrase belongs to the question about a lock with another computer's name and would be
    // wrong here.
    EXPECT_FALSE(boxes.texts().front().contains(QStringLiteral("başka bir bilgisayarda (")));
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral(
        "bu bilgisayarda artık çalışmayan bir program kopyasından ya da aynı adı taşıyan başka "
        "bir bilgisayardan")));
    EXPECT_NE(gAnaVeritabani, nullptr);
}

// A power cut leaves the lock empty (or damaged): the start takes it over without a word, as a
// lock of a copy that died, instead of ending at once on every start.
TEST_F(SplashTest, AnEmptyOrGarbageLockLeftByAPowerCutDoesNotStopTheStart)
{
    // The blank after \xEF matters: a hex escape runs on for as long as hex digits follow.
    for (const QByteArray &icerik : {QByteArray(), QByteArray("\xDE\xAD\xBE\xEF garbage\n\x01")}) {
        writeFile(QStringLiteral("korven.lock"), icerik);
        // Nothing is scripted, since the takeover has to happen without a single box.
        MsgBoxScript boxes;
        KorvenModule::ProgramKilidi kilit;
        {
            frmSplash splash;
            // The content is printed as hex because the raw bytes would be unreadable in the test
            // log; for the empty lock nothing is printed.
            ASSERT_TRUE(splash.Form_Load(kilit)) << icerik.toHex().toStdString();
        }
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_NE(gAnaVeritabani, nullptr);
        // Closed in every round, so that the null check of the next round cannot pass on a
        // database left open by this one.
        KorvenModule::CloseSabitMDB();
    }
}

TEST_F(SplashTest, ADamagedCommonDatabaseEndsTheProgramAfterItsBox)
{
    // The folder is writable and holds no lock, so the start gets as far as opening the database
    // and fails there.
    writeFile(QStringLiteral("Sabit.mdb"), "this is not a database file at all");
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Open SabitMDB"), vb::OK);
    ProgramEndCatcher end;
    KorvenModule::ProgramKilidi kilit;
    frmSplash splash;
    EXPECT_FALSE(splash.Form_Load(kilit));
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Genel HATA")});
}

TEST_F(SplashTest, AFolderThatTakesNoFileIsSaidBeforeTheEnd)
{
    writeFile(QStringLiteral("dosya"), "x");
    // "dosya" is a plain file, so no folder can exist beneath it. Writing fails this way whatever
    // rights the test runs with.
    gProgramYolu = path(QStringLiteral("dosya/alt"));
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Program klasörüne yazılamıyor"));
    ProgramEndCatcher end;
    KorvenModule::ProgramKilidi kilit;
    frmSplash splash;
    EXPECT_FALSE(splash.Form_Load(kilit));
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("DİKKAT")});
    EXPECT_EQ(gAnaVeritabani, nullptr);
}

// An LYS exam stored with the YGS sheet as its layout is offered the LYS sheet when it is
// chosen: the question is the activation's, put by the program's windows, and a Yes stores the
// layout. A user without the right to change the exam settings is told instead, and nothing changes.
TEST_F(ShellTest, ChoosingAnLysExamWithTheYgsSheetOffersTheLysSheetUnderTheSettingsRight)
{
    registerCoreWindows();
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    // Sets the logged-in user directly instead of going through the login window.
    gKullaniciAdi = QStringLiteral("Ali");
    const int id = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2011, gKurumID, 7, QStringLiteral("LYS Deneme"),
                                            QDate(2011, 5, 1), SINAV_TURU_LYS);
    // Stores the layout number in the exam's own database. The lambda returns nothing because
    // ASSERT needs that, and a failing ASSERT leaves only the lambda, not the test. The connection
    // closes on return, before the exam is chosen.
    const auto sakla = [id](const QString &form) {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(id);
        ASSERT_TRUE(db);
        ASSERT_TRUE(
            db->exec(QStringLiteral("UPDATE GenelDegerler SET AlanDeger = ? WHERE AlanID = 3"), {form}));
    };
    // A lambda that returns a value cannot use ASSERT, so a database that does not open gives an
    // empty string, which matches neither "1" nor "2" below.
    const auto kayitli = [id] {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(id);
        return db ? db->scalar(QStringLiteral("SELECT AlanDeger FROM GenelDegerler WHERE AlanID = 3"))
                        .toString()
                  : QString();
    };
    const auto sec = [id] {
        frmSinavSecim secim;
        auto *grid = child<SpreadGrid>(&secim, QStringLiteral("sprSinavlar"));
        grid->SetActiveCell(satirOf(grid, id), 1);
        click(&secim, QStringLiteral("cmdTamam"));
        EXPECT_EQ(secim.result(), int(QDialog::Accepted));
    };
    for (const bool yetki : {false, true}) {
        // The right is stored as a number, -1 for granted and 0 for withheld. The update has no
        // user filter and so sets it on every S1 row.
        ASSERT_TRUE(gAnaVeritabani->exec(
            QStringLiteral("UPDATE Kullanici SET KullaniciYazma = ? WHERE KullaniciProgramKodu = 'S1'"),
            {yetki ? -1 : 0}));
        // Puts the YGS sheet back before each choice, so both rounds start from the same layout.
        sakla(QStringLiteral("1"));
        MsgBoxScript boxes;
        // Both boxes begin with this text, so one script entry serves both rounds. The Yes has an
        // effect only where the right is granted.
        boxes.expect(
            QStringLiteral("Bu LYS sınavının optik formu \"KEV 120 YGS CEVAP KAĞIDI\" bir YGS formudur"),
            vb::Yes);
        sec();
        // ASSERT, because the checks below read the first box.
        ASSERT_EQ(boxes.count(), 1) << yetki;
        // The exam becomes active in both rounds; the right decides only about its layout.
        EXPECT_EQ(gSinavID, id);
        if (yetki) {
            EXPECT_EQ(boxes.shown()[0].buttons(), vb::YesNo);
            EXPECT_TRUE(
                boxes.texts()[0].contains(QStringLiteral("\"KEV 120 LYS CEVAP KAĞIDI\" seçilsin mi?")));
            // The Yes must reach both places: the layout in memory and the one stored with the
            // exam.
            EXPECT_EQ(gOptikFormID, 2);
            EXPECT_EQ(kayitli(), QStringLiteral("2"));
        } else {
            EXPECT_EQ(boxes.shown()[0].icon(), vb::Exclamation);
            EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("değiştirme yetkiniz yok")));
            EXPECT_EQ(gOptikFormID, 1);
            EXPECT_EQ(kayitli(), QStringLiteral("1"));
        }
    }
    // Replaces the approval callback with an empty one, so that it does not carry over into tests
    // that run later in the same process.
    KorvenModule::setOptikFormOnayi({});
}

} // namespace
