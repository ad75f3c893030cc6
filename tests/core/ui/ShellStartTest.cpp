// The shell's start and end through its real windows: the first user, the login, the exam choice
// and the new exam, and the updater.

#include "ShellFixture.h"

using namespace ShellTesting;

namespace {

// Three triggers of one command: answered No it stops at the question, answered Yes without an
// updater in the folder it reports that, and with the file there it starts it and ends the
// program.
TEST_F(ShellTest, UpdaterAsksThenStartsTheUpdaterAndEndsTheProgram)
{
    QList<Shell::Request> baslatilan;
    // Stands in for the real start: it records the request and returns true for "started". It
    // writes to a local list, so the former handler is put back before that list goes.
    auto eski = Shell::setHandler([&](const Shell::Request &r) {
        baslatilan.append(r);
        return true;
    });
    AnaForm anaForm;
    QAction *cd = anaForm.findChild<QAction *>(QStringLiteral("mnu_VerUpdateCD"));
    ASSERT_NE(cd, nullptr);
    {
        MsgBoxScript boxes;
        boxes.expect(
            QStringLiteral("(Bu programı kullanabilmek için bilgisayarda CD sürücü olması gereklidir.)"),
            vb::No);
        cd->trigger();
        boxes.expect(QStringLiteral("Programınızı GÜNCELLEMEK istiyor musunuz?"), vb::Yes);
        boxes.expect(QStringLiteral("Güncelleme programınız bulunamadı."));
        cd->trigger();
        // One box from the first trigger and two from the second, the question and the missing
        // file.
        EXPECT_EQ(boxes.titles(),
                  (QStringList{QStringLiteral("ZENTA"), QStringLiteral("ZENTA"), QStringLiteral("ZENTA")}));
    }
    EXPECT_TRUE(baslatilan.isEmpty());
    writeFile(QStringLiteral("update.exe"), "x");
    // The version is global to the process; it is set only for this start and emptied afterwards,
    // so that later tests do not see it.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.06.0003"));
    {
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("GÜNCELLEMEK"), vb::Yes);
        // Catches the program's end and counts it, so the test can go on and look at the request.
        ProgramEndCatcher end;
        cd->trigger();
        EXPECT_EQ(end.count(), 1);
    }
    QCoreApplication::setApplicationVersion(QString());
    Shell::setHandler(std::move(eski));
    ASSERT_EQ(baslatilan.size(), 1);
    EXPECT_EQ(baslatilan[0].target, path(QStringLiteral("update.exe")));
    // The second argument is 47 followed directly by the version without its leading zeros:
    // 1.06.0003 becomes 1.6.3, which gives 471.6.3.
    EXPECT_EQ(baslatilan[0].arguments, (QStringList{QStringLiteral("zentacd"), QStringLiteral("471.6.3")}));
}

TEST_F(ShellTest, TheUpdaterCommandOpensItsWindowWhoseButtonStartsTheUpdaterWithoutAQuestion)
{
    // The user is created with every command of the command table and made the current one before
    // the menu tree is built.
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    // Registers the window's class, so that the menu command can open it and Forms::find can
    // return it by name. TearDown clears the registrations.
    Forms::add<frmVersiyonGuncelleInternet>();
    QList<Shell::Request> baslatilan;
    auto eski = Shell::setHandler([&](const Shell::Request &r) {
        baslatilan.append(r);
        return true;
    });

    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_3"));
    // Items count from 0, so the updater's command is the fourth of the five.
    ASSERT_EQ(agac->topLevelItemCount(), 5);
    EXPECT_EQ(agac->topLevelItem(3)->text(0), QStringLiteral("Versiyon Güncelleme (İnternetten)"));
    agac->setCurrentItem(agac->topLevelItem(3));
    key(agac, Qt::Key_Return);
    QWidget *pencere = Forms::find(QStringLiteral("frmVersiyonGuncelleInternet"));
    ASSERT_NE(pencere, nullptr);
    EXPECT_EQ(pencere->windowTitle(), QStringLiteral("Versiyon Güncelle (İnternetten)"));
    EXPECT_EQ(child<QLabel>(pencere, QStringLiteral("lblBaslik"))->text(),
              QStringLiteral("Versiyon Güncelle (İnternetten)"));
    EXPECT_EQ(child<QLabel>(pencere, QStringLiteral("Label1"))->text(),
              QStringLiteral("Bu programı kullanabilmek için bilgisayarın internete bağlı olması gerekir."));
    EXPECT_EQ(child<QPushButton>(pencere, QStringLiteral("cmdCikis"))->text(), QStringLiteral("Çıkış"));
    {
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("Güncelleme programınız bulunamadı."));
        click(pencere, QStringLiteral("cmdGuncelle"));
        EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("ZENTA")});
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
    }
    EXPECT_TRUE(baslatilan.isEmpty());

    // The button takes the file under this spelling, and as update.exe in the test of an updater
    // that does not start. The request must name it as it is written here.
    writeFile(QStringLiteral("Update.exe"), "x");
    {
        // The script expects no box at all, unlike the CD command above, which asks first.
        MsgBoxScript boxes; // no question before the program ends
        ProgramEndCatcher end;
        click(pencere, QStringLiteral("cmdGuncelle"));
        EXPECT_EQ(end.count(), 1);
        EXPECT_EQ(boxes.count(), 0);
    }
    Shell::setHandler(std::move(eski));
    ASSERT_EQ(baslatilan.size(), 1);
    EXPECT_EQ(baslatilan[0].target, path(QStringLiteral("Update.exe")));
    EXPECT_EQ(baslatilan[0].arguments, (QStringList{QStringLiteral("ztv2000"), QStringLiteral("47")}));

    click(pencere, QStringLiteral("cmdCikis"));
    // The closed window is deleted by a posted event. No event loop runs here, so that event is
    // delivered by hand; until then the window could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::find(QStringLiteral("frmVersiyonGuncelleInternet")), nullptr);
}

TEST_F(ShellTest, ExamChoiceTamamNeedsAValidYearAndAnExam)
{
    {
        // The template's year has no exam yet.
        frmSinavSecim secim;
        // One year is listed but no exam, so the year passes and the missing exam is what stops
        // Tamam.
        ASSERT_EQ(child<QComboBox>(&secim, QStringLiteral("cmbYil"))->count(), 1);
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("Lütfen geçerli bir sınav seçiniz!"));
        click(&secim, QStringLiteral("cmdTamam"));
        click(&secim, QStringLiteral("cmdSinavSil")); // nothing to delete: no box
        EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("DİKKAT")});
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
        EXPECT_NE(secim.result(), int(QDialog::Accepted));
    }
    // A year that is not a number is read as 0 and listed as 0-1, the year and the one after it.
    // Tamam then stops at the year, before it asks for an exam.
    ASSERT_TRUE(gAnaVeritabani->exec(QStringLiteral("UPDATE SabitBilgiler SET Yil = 'abc'")));
    {
        frmSinavSecim secim;
        EXPECT_EQ(child<QComboBox>(&secim, QStringLiteral("cmbYil"))->currentText(), QStringLiteral("0-1"));
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("Lütfen geçerli bir yıl seçiniz!"));
        click(&secim, QStringLiteral("cmdTamam"));
        EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("DİKKAT")});
    }
    // Neither refusal may have made an exam the active one.
    EXPECT_EQ(gSinavID, 0);
}

TEST_F(ShellTest, LeavingTheLoginOrTheExamChoiceWithoutAnExamEndsTheProgram)
{
    // The institution has no year yet: no year, no exam.
    ASSERT_TRUE(gAnaVeritabani->exec(QStringLiteral("DELETE FROM SabitBilgiler")));
    // Each way out is tried on both windows, which works for the third because both name their
    // cancel button cmdIptal.
    const std::pair<const char *, std::function<void(QDialog &)>> yollar[] = {
        {"close box", [](QDialog &d) { d.close(); }},
        {"Esc", [](QDialog &d) { key(&d, Qt::Key_Escape); }},
        {"İptal", [](QDialog &d) { click(&d, QStringLiteral("cmdIptal")); }},
    };
    for (const auto &[yol, birak] : yollar) {
        {
            // The login and its catcher end with this block, so the exam choice below is counted
            // by a catcher of its own.
            frmLogin giris;
            giris.show();
            ProgramEndCatcher end;
            birak(giris);
            EXPECT_EQ(end.count(), 1) << "login, " << yol;
        }
        frmSinavSecim secim;
        secim.show();
        EXPECT_EQ(child<QComboBox>(&secim, QStringLiteral("cmbYil"))->count(), 0);
        EXPECT_EQ(child<SpreadGrid>(&secim, QStringLiteral("sprSinavlar"))->MaxRows(), 0);
        // Done in one round only: Tamam without a year is refused, and İptal must still end the
        // program after that. The string_view compares the letters, where two plain pointers would
        // compare addresses.
        if (std::string_view(yol) == "İptal") {
            MsgBoxScript boxes;
            boxes.expect(QStringLiteral("Lütfen geçerli bir yıl seçiniz!"));
            click(&secim, QStringLiteral("cmdTamam"));
            EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("DİKKAT")});
        }
        ProgramEndCatcher end;
        birak(secim);
        EXPECT_EQ(end.count(), 1) << "exam choice, " << yol;
    }
}

TEST_F(ShellTest, DeleteAndInsertKeysActOnceAnywhereInTheExamChoice)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    const int iki = sinav(2011, 2, QStringLiteral("İki"), QDate(2011, 4, 1));
    // The other exam is made the active one, so the exam deleted below is not the one in use.
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    frmSinavSecim secim;
    secim.show();
    auto *grid = child<SpreadGrid>(&secim, QStringLiteral("sprSinavlar"));
    // The row is looked up by the exam's ID, so the test does not depend on the order of the list.
    grid->SetActiveCell(satirOf(grid, iki), 1);
    grid->setFocus();
    {
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("01.04.2011 tarihli İki sınavını silmek istiyor musunuz?"), vb::No);
        // Answered No, the exam stays and both rows remain. A count of one shows that the key did
        // not reach both a shortcut and the grid.
        userKey(grid, Qt::Key_Delete);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(grid->MaxRows(), 2);
        boxes.expect(QStringLiteral("İki sınavını silmek"), vb::Yes);
        // The key is pressed in the year box this time, yet the question must still name the exam
        // of the grid's active row.
        userKey(child<QWidget>(&secim, QStringLiteral("cmbYil")), Qt::Key_Delete);
        EXPECT_EQ(boxes.count(), 2);
    }
    EXPECT_EQ(grid->MaxRows(), 1);

    int ekleme = 0;
    // The new exam's dialog is cancelled at once; only how often it opens matters, and one Insert
    // must open it once.
    dialogs[QStringLiteral("frmSinavEkle")] = [&ekleme](QDialog *d) {
        ++ekleme;
        d->reject();
    };
    userKey(grid, Qt::Key_Insert);
    EXPECT_EQ(ekleme, 1);
}

TEST_F(ShellTest, AnUpdaterThatDoesNotStartIsSaidAndTheProgramGoesOn)
{
    writeFile(QStringLiteral("update.exe"), "x");
    QList<Shell::Request> istenen;
    auto eski = Shell::setHandler([&](const Shell::Request &r) {
        istenen.append(r);
        // False means that the updater could not be started although its file is there.
        return false;
    });
    AnaForm anaForm;
    frmVersiyonGuncelleInternet pencere;
    {
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("GÜNCELLEMEK"), vb::Yes);
        boxes.expect(QStringLiteral("Güncelleme programınız başlatılamadı."));
        anaForm.findChild<QAction *>(QStringLiteral("mnu_VerUpdateInternet"))->trigger();
        boxes.expect(QStringLiteral("Güncelleme programınız başlatılamadı."));
        click(&pencere, QStringLiteral("cmdGuncelle"));
        // The menu command brings its question and then the error, the window's button only the
        // error: three boxes for two attempts. The second box is therefore the first error.
        EXPECT_EQ(boxes.titles(),
                  (QStringList{QStringLiteral("ZENTA"), QStringLiteral("ZENTA"), QStringLiteral("ZENTA")}));
        EXPECT_EQ(boxes.shown()[1].icon(), vb::Critical);
    }
    Shell::setHandler(std::move(eski));
    // Each of the two ways asked for exactly one start.
    EXPECT_EQ(istenen.size(), 2);
}

TEST_F(ShellTest, NewExamEnterWalksTheFieldsTheCodeTakesDigitsOnlyAndEscSavesNothing)
{
    gYil = 2011;
    frmSinavEkle ekle;
    auto *yil = child<QWidget>(&ekle, QStringLiteral("cmbYil"));
    auto *kod = child<QLineEdit>(&ekle, QStringLiteral("txtSinavKod"));
    auto *ad = child<QWidget>(&ekle, QStringLiteral("txtSinavAd"));
    auto *tarih = child<QWidget>(&ekle, QStringLiteral("mskSinavTarih"));
    // Each pair is a field and the one Return must lead to: year, code, name, date and then the
    // Tamam button.
    const std::pair<QWidget *, QWidget *> adimlar[] = {
        {yil, kod}, {kod, ad}, {ad, tarih}, {tarih, child<QWidget>(&ekle, QStringLiteral("cmdTamam"))}};
    for (const auto &[nereden, nereye] : adimlar) {
        nereden->setFocus();
        key(nereden, Qt::Key_Return);
        // The dialog is never shown, so no widget has the real focus; focusWidget() tells which
        // one would get it.
        EXPECT_EQ(ekle.focusWidget(), nereye) << nereden->objectName().toStdString();
    }

    kod->setFocus();
    kod->clear();
    for (const QString &harf :
         {QStringLiteral("4"), QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("2")}) {
        // The key code is 0, so only the text can decide. Of 4, a, - and 2 the code keeps the
        // digits, which gives 42.
        QKeyEvent basis(QEvent::KeyPress, 0, Qt::NoModifier, harf);
        QApplication::sendEvent(kod, &basis);
    }
    EXPECT_EQ(kod->text(), QStringLiteral("42"));

    // Counted before Esc and compared afterwards, so the check holds however many exams the
    // database starts with.
    const int once = gAnaVeritabani->scalar(QStringLiteral("SELECT COUNT(*) FROM Sinavlar")).toInt();
    key(&ekle, Qt::Key_Escape);
    EXPECT_EQ(ekle.result(), int(QDialog::Rejected));
    EXPECT_EQ(gYil, 2011);
    EXPECT_EQ(gAnaVeritabani->scalar(QStringLiteral("SELECT COUNT(*) FROM Sinavlar")).toInt(), once);
}

TEST_F(ShellTest, AnExamListThatCannotBeReadEndsTheProgramAfterTheErrorBox)
{
    // With the table renamed, the query for the list fails.
    ASSERT_TRUE(gAnaVeritabani->exec(QStringLiteral("ALTER TABLE Sinavlar RENAME TO SinavlarBozuk")));
    MsgBoxScript boxes;
    // The list is loaded while the window is being constructed, so the script and the catcher must
    // both stand before it. The expected text is the name of the step that failed.
    boxes.expect(QStringLiteral("frmSinavSecim.SinavlariYukle"), vb::OK);
    ProgramEndCatcher end;
    frmSinavSecim secim;
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Genel HATA")});
    EXPECT_EQ(end.count(), 1);
}

TEST_F(ShellTest, TheFirstUserIsCreatedOnlyWithANameAndTwoMatchingPasswords)
{
    struct Durum
    {
        const char16_t *ad, *sifre, *tekrar, *kutu, *odak;
    };
    // Each row breaks one rule and names the box and the field that must get the focus. Blanks
    // alone count as empty, also for two passwords that match.
    const Durum durumlar[] = {
        {u"  ", u"gizli1", u"gizli1", u"Lütfen bir kullanıcı adı giriniz!", u"txtUserName"},
        {u"Ali", u" ", u" ", u"Lütfen bir şifre giriniz!", u"txtPassword"},
        {u"Ali", u"gizli1", u"gizli2", u"Girdiğiniz şifreler birbirini tutmuyor.", u"txtPassword2"},
    };
    // One dialog serves all the rows, since a refusal leaves it open; each row therefore fills all
    // three fields anew.
    FirstUserDialog ilk;
    for (const Durum &d : durumlar) {
        setText(&ilk, QStringLiteral("txtUserName"), QString::fromUtf16(d.ad));
        setText(&ilk, QStringLiteral("txtPassword"), QString::fromUtf16(d.sifre));
        setText(&ilk, QStringLiteral("txtPassword2"), QString::fromUtf16(d.tekrar));
        MsgBoxScript boxes;
        boxes.expect(QString::fromUtf16(d.kutu));
        click(&ilk, QStringLiteral("cmdTamam"));
        EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("DİKKAT")});
        EXPECT_EQ(ilk.focusWidget(), child<QWidget>(&ilk, QString::fromUtf16(d.odak)));
        // Checked after every refusal, so a user stored before the checks were through would show
        // at the row that caused it.
        EXPECT_FALSE(Kullanicilar::KullaniciVarmi(*gAnaVeritabani))
            << QString::fromUtf16(d.kutu).toStdString();
    }
    EXPECT_NE(ilk.result(), int(QDialog::Accepted));
    // Giving up here ends the program, as there is still no user who could log in.
    ProgramEndCatcher end;
    click(&ilk, QStringLiteral("cmdIptal"));
    EXPECT_EQ(end.count(), 1);
    EXPECT_FALSE(Kullanicilar::KullaniciVarmi(*gAnaVeritabani));
}

} // namespace
