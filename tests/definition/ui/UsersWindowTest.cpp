// The users window driven through its real grid: passwords, rights, rows, renaming and the print.

#include "DefinitionWindowFixture.h"
#include "OtherDesk.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/YazmaYetkisi.h"

using namespace Qt::StringLiterals;
using namespace DefinitionTesting;

namespace {

class UsersWindowTest : public DefinitionWindowTest
{
protected:
    void SetUp() override
    {
        DefinitionWindowTest::SetUp();
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici"_s));
        QList<Kullanicilar::KomutSatiri> komutlar;
        for (const auto &k : KomutTablosu::Komutlar())
            komutlar.append({k.anahtar, k.baslik});
        ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"p1"_s, komutlar));
        ASSERT_TRUE(gAnaVeritabani->exec(
            u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, KullaniciProgramKodu, "
            "KullaniciOkuma, KullaniciYazma, KullaniciGizli) SELECT 'ali', KullaniciSifre, KullaniciProgram, "
            "KullaniciProgramKodu, 0, 0, 0 FROM Kullanici WHERE KullaniciAdi = 'admin'"_s));
        gKullaniciAdi = u"admin"_s;
        window = std::make_unique<frmKullaniciBelirlemeSifre>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        users = child<SpreadGrid>(window.get(), u"vaSpread1"_s);
        rights = child<SpreadGrid>(window.get(), u"vaSpread2"_s);
    }
    void TearDown() override
    {
        window.reset();
        // Windows built on their own get their right back for the cases that follow.
        YazmaYetkisi::setKomutsuz(true);
        DefinitionWindowTest::TearDown();
    }
    int rows(const QString &ad)
    {
        return gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = ?"_s, {ad})
            .toInt();
    }
    // Key by key as the keyboard gives them (press and release, the letter's key code), also
    // for the letters that QTest::keyClicks cannot type.
    static void userTypes(QWidget *target, const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
    void typeKeys(QWidget *target, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        for (const QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, mods, QString(ch));
            QApplication::sendEvent(target, &key);
        }
    }

    std::unique_ptr<frmKullaniciBelirlemeSifre> window;
    SpreadGrid *users = nullptr;
    SpreadGrid *rights = nullptr;
};

TEST_F(UsersWindowTest, ThePasswordIsNeverShownAndTakesEveryLetterTheLoginTakes)
{
    ASSERT_EQ(users->MaxRows(), 2);
    EXPECT_TRUE(users->GetPassword(1, 2));
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
    type(users, 2, 2, u"yeni9"_s);
    const QModelIndex cell = users->sheet()->index(1, 1);
    EXPECT_EQ(users->sheet()->data(cell, Qt::DisplayRole).toString(), u"*****"_s);
    EXPECT_EQ(users->GetText(2, 2), u"yeni9"_s);

    users->SetActiveCell(2, 2);
    users->SetEditMode(true);
    auto *editor = users->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    editor->clear();
    // Typed key by key, as the user types it: the Turkish letters stay.
    userTypes(editor, u"çiçek1"_s);
    typeKeys(editor, u"ğüşöİı;"_s);
    EXPECT_EQ(editor->text(), u"çiçek1ğüşöİı;"_s);
    editor->clear();
    userTypes(editor, u"çiçek1"_s);
    users->SetEditMode(false);
    EXPECT_EQ(users->GetText(2, 2), u"çiçek1"_s);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(*gAnaVeritabani, u"ali"_s, u"çiçek1"_s));
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(*gAnaVeritabani, u"ali"_s, u"iek1"_s));
}

// A long user name shows whole in the users' list: the window has the room for it.
TEST_F(UsersWindowTest, ALongUserNameShowsWhole)
{
    ASSERT_TRUE(gAnaVeritabani->exec(u"UPDATE Kullanici SET KullaniciAdi = 'Okur Yazar Öğretmen' "
                                     "WHERE KullaniciAdi = 'ali'"_s));
    window = std::make_unique<frmKullaniciBelirlemeSifre>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    users = child<SpreadGrid>(window.get(), u"vaSpread1"_s);
    window->show();
    QCoreApplication::processEvents();
    int r = 0;
    for (int i = 1; i <= users->MaxRows(); ++i)
        if (users->GetText(i, 1) == u"Okur Yazar Öğretmen"_s)
            r = i;
    ASSERT_GT(r, 0);
    EXPECT_TRUE(ColumnFit::cellFits(users, r, 1));
    EXPECT_EQ(ColumnFit::cutCaptions(users), QStringList());
}

TEST_F(UsersWindowTest, TheSaveFollowsTheWriteRightOfItsOwnCommandNotOfTheLastOneOpened)
{
    YazmaYetkisi::Ver(window.get(), true);
    // Windows outside this one have no right: none of that reaches this window.
    YazmaYetkisi::setKomutsuz(false);
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    tick(rights, 2, 2, true);
    MsgBoxScript boxes;
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(
        gAnaVeritabani
            ->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ali' AND KullaniciOkuma <> 0"_s)
            .toInt(),
        1);
}

TEST_F(UsersWindowTest, WithoutTheWriteRightTheExitQuestionRefusesTheSaveAndClosesAnyway)
{
    // The window's own command was opened without the write right; a command opened later
    // with it changes nothing here.
    YazmaYetkisi::Ver(window.get(), false);
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    ASSERT_EQ(child<QLabel>(window.get(), u"txtKullaniciAdi"_s)->text(), u"ali"_s);
    tick(rights, 2, 2, true);
    ASSERT_TRUE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklikler Kaydedilsin mi?"_s, vb::Yes)
        .expect(u"Değişiklik yapma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz"_s);
    child<QPushButton>(window.get(), u"Command2"_s)->click();
    EXPECT_EQ(boxes.titles(), (QStringList{u"Dikkat"_s, u"Uyarı"_s}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(
        gAnaVeritabani
            ->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ali' AND KullaniciOkuma <> 0"_s)
            .toInt(),
        0);
    EXPECT_EQ(rows(u"ali"_s), 30);
}

TEST_F(UsersWindowTest, DeletingAUserWithUnsavedChangesNeitherAsksAgainNorBringsHimBack)
{
    ASSERT_TRUE(gAnaVeritabani->exec(
        u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, KullaniciProgramKodu, "
        "KullaniciOkuma, KullaniciYazma, KullaniciGizli) SELECT 'veli', KullaniciSifre, KullaniciProgram, "
        "KullaniciProgramKodu, 0, 0, 0 FROM Kullanici WHERE KullaniciAdi = 'ali'"_s));
    window.reset();
    window = std::make_unique<frmKullaniciBelirlemeSifre>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    users = child<SpreadGrid>(window.get(), u"vaSpread1"_s);
    rights = child<SpreadGrid>(window.get(), u"vaSpread2"_s);
    window->show();
    ASSERT_EQ(users->MaxRows(), 3);

    // The last row (veli), then a row with a user below it (ali): a new password and marks
    // typed, not saved, then the user deleted. Only the delete question is shown.
    const struct
    {
        int row;
        QString ad;
    } cases[] = {{3, u"veli"_s}, {2, u"ali"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad.toStdString());
        ASSERT_EQ(users->GetText(c.row, 1), c.ad);
        users->setCurrentIndex(users->sheet()->index(c.row - 1, 0));
        type(users, c.row, 2, u"yeni5"_s);
        child<QPushButton>(window.get(), u"Command1"_s)->click();
        ASSERT_TRUE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());
        MsgBoxScript boxes;
        boxes.expect(u"'"_s + c.ad + u"' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::Yes);
        child<QPushButton>(window.get(), u"Command6"_s)->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(rows(c.ad), 0);
        EXPECT_EQ(users->MaxRows(), c.row - 1);
        EXPECT_FALSE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());
    }
    EXPECT_EQ(rows(u"admin"_s), 30);
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM Kullanici"_s).toInt(), 30);
}

TEST_F(UsersWindowTest, ANewPasswordAloneRewritesEveryRowAndTheOldOneNoLongerLogsIn)
{
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
    type(users, 2, 2, u"yeni7"_s);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    Db &db = *gAnaVeritabani;
    EXPECT_EQ(rows(u"ali"_s), 30);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(DISTINCT KullaniciSifre) FROM Kullanici WHERE KullaniciAdi = 'ali'"_s)
                  .toInt(),
              1);
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"ali"_s, u"yeni7"_s));
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(db, u"ali"_s, u"p1"_s));
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"admin"_s, u"p1"_s));

    // Saving the rights again without typing a password keeps the new one.
    tick(rights, 2, 2, true);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"ali"_s, u"yeni7"_s));
}

TEST_F(UsersWindowTest, EnterOnTheLastRowAddsARowAndKeepsWhatIsBeingTyped)
{
    window->show();
    child<QPushButton>(window.get(), u"Command3"_s)->click();
    ASSERT_EQ(users->MaxRows(), 3);
    users->SetEditMode(false);
    auto *kaydet = child<QPushButton>(window.get(), u"KayitTus"_s);
    const auto enter = [this] {
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(users, &ret);
    };

    // An empty row is already waiting: Enter adds none.
    enter();
    EXPECT_EQ(users->MaxRows(), 3);

    type(users, 3, 1, u"veli"_s);
    type(users, 3, 2, u"pw7"_s);
    tick(rights, 2, 2, true);
    enter();
    EXPECT_EQ(users->MaxRows(), 4);
    EXPECT_EQ(users->ActiveRow(), 3);
    EXPECT_TRUE(rights->IsChecked(2, 2));
    ASSERT_TRUE(kaydet->isEnabled());
    kaydet->click();
    EXPECT_EQ(rows(u"veli"_s), 30);
    EXPECT_EQ(gAnaVeritabani
                  ->scalar(u"SELECT KullaniciOkuma FROM Kullanici WHERE KullaniciAdi = 'veli' AND "
                           "KullaniciProgramKodu = ?"_s,
                           {rights->GetText(2, 4)})
                  .toInt(),
              -1);
}

TEST_F(UsersWindowTest, ColumnButtonsSetThenClearTheirColumnAndStayPressedBetween)
{
    // The window is neither maximised nor minimised.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    auto *okuma = child<QPushButton>(window.get(), u"Command1"_s);
    auto *kaydet = child<QPushButton>(window.get(), u"KayitTus"_s);
    EXPECT_FALSE(kaydet->isEnabled());
    EXPECT_FALSE(okuma->isChecked());
    okuma->click();
    EXPECT_TRUE(kaydet->isEnabled());
    EXPECT_EQ(okuma->text(), u"Okuma İş&aretsiz"_s);
    EXPECT_TRUE(okuma->isChecked());
    int commands = 0;
    for (int r = 1; r <= rights->MaxRows(); ++r) {
        if (rights->GetCellType(r, 2) != SpreadGrid::CellType::Check) {
            EXPECT_EQ(rights->GetText(r, 2), QString()) << r; // group rows have no mark
            continue;
        }
        ++commands;
        EXPECT_TRUE(rights->IsChecked(r, 2)) << r;
    }
    EXPECT_EQ(commands, 30);
    okuma->click();
    EXPECT_EQ(okuma->text(), u"Okuma İş&aretli  "_s);
    EXPECT_FALSE(okuma->isChecked());
    for (int r = 1; r <= rights->MaxRows(); ++r)
        EXPECT_FALSE(rights->IsChecked(r, 2)) << r;

    auto *gizle = child<QPushButton>(window.get(), u"Command7"_s);
    gizle->click();
    EXPECT_EQ(gizle->text(), u"Gizle İş&aretsiz"_s);
    EXPECT_EQ(child<QPushButton>(window.get(), u"Command4"_s)->text(), u"Yazma İş&aretli"_s);
}

TEST_F(UsersWindowTest, RowCommandsInsertAtTheRowAndDeleteOnlyWithAQuestion)
{
    // Row 1 is admin, row 2 ali (Turkish order). The new row takes ali's place with clean rights.
    ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
    users->SetActiveCell(2, 1);
    emit users->LeaveRow(1, 2);
    child<QPushButton>(window.get(), u"Command1"_s)->click(); // ali's reads all set, not saved
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklikler Kaydedilsin Mi?"_s, vb::No);
    window->findChild<QAction *>(u"Satir_Ekle"_s)->trigger();
    ASSERT_EQ(users->MaxRows(), 3);
    EXPECT_EQ(users->GetText(2, 1), QString());
    EXPECT_EQ(users->GetText(3, 1), u"ali"_s);
    EXPECT_EQ(users->ActiveRow(), 2);
    for (int r = 1; r <= rights->MaxRows(); ++r)
        EXPECT_FALSE(rights->IsChecked(r, 2)) << r;
    EXPECT_FALSE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());

    // Delete on ali asks first; No keeps him.
    users->SetActiveCell(3, 1);
    boxes.expect(u"'ali' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::No);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(users, &del);
    EXPECT_EQ(rows(u"ali"_s), 30);
    EXPECT_EQ(users->MaxRows(), 3);
    boxes.expect(u"'ali' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::Yes);
    window->findChild<QAction *>(u"Satir_Sil"_s)->trigger();
    EXPECT_EQ(rows(u"ali"_s), 0);
    EXPECT_EQ(users->MaxRows(), 2);
    EXPECT_EQ(boxes.count(), 3);

    // The logged-in user is refused with the critical icon.
    users->SetActiveCell(1, 1);
    boxes.expect(u"'admin'"_s, vb::Yes).expect(u"silinemez"_s);
    child<QPushButton>(window.get(), u"Command6"_s)->click();
    EXPECT_EQ(boxes.shown().last().icon(), vb::Critical);
    EXPECT_EQ(boxes.shown().last().title, u"Dikkat"_s);
    EXPECT_EQ(rows(u"admin"_s), 30);

    // With one row left the row menu's delete does nothing.
    users->DeleteRows(2, 1);
    ASSERT_EQ(users->MaxRows(), 1);
    window->findChild<QAction *>(u"Satir_Sil"_s)->trigger();
    EXPECT_EQ(users->MaxRows(), 1);
    EXPECT_EQ(boxes.count(), 5);
}

TEST_F(UsersWindowTest, DeleteWhileTypingANameDeletesACharacterNotTheUser)
{
    window->show();
    users->SetActiveCell(2, 1);
    users->SetEditMode(true);
    auto *editor = users->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    MsgBoxScript boxes; // no question may come
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(editor, &del);
    EXPECT_EQ(editor->text(), u"li"_s);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rows(u"ali"_s), 30);
}

TEST_F(UsersWindowTest, RenamingTheLoggedInUserFollowsHimIntoTheProgram)
{
    ASSERT_EQ(users->GetText(1, 1), u"admin"_s);
    users->SetActiveCell(1, 1);
    type(users, 1, 1, u"yonetici"_s);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_EQ(rows(u"admin"_s), 0);
    EXPECT_EQ(rows(u"yonetici"_s), 30);
    EXPECT_EQ(gKullaniciAdi, u"yonetici"_s);
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(*gAnaVeritabani, u"yonetici"_s, u"p1"_s));
}

TEST_F(UsersWindowTest, PrintShowsTheRightsOfTheActiveUser)
{
    users->SetActiveCell(1, 1);
    ASSERT_EQ(users->GetText(1, 1), u"admin"_s);
    // admin reads every command; the write marks are set and cleared again on screen.
    child<QPushButton>(window.get(), u"Command4"_s)->click();
    child<QPushButton>(window.get(), u"Command4"_s)->click();
    QStringList texts;
    int pages = 0;
    setModalHandler([&](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        preview->ensureRun();
        pages = preview->report()->pages().count();
        for (const ReportPage &page : preview->report()->pages().pages)
            texts += page.texts();
        return int(QDialog::Rejected);
    });
    child<QPushButton>(window.get(), u"Command5"_s)->click();
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(texts.contains(u"Kullanıcı Yetkileri"_s));
    EXPECT_TRUE(texts.contains(u"admin"_s));
    EXPECT_TRUE(texts.contains(u"(Sınav İşlemleri)"_s));
    EXPECT_TRUE(texts.contains(u"Kullanıcı Belirleme ve Şifre"_s));
    EXPECT_EQ(texts.count(u"X"_s), 30);
    // Printing changes nothing that waits to be saved.
    EXPECT_EQ(rows(u"admin"_s), 30);
}

// The window left open on a user while a second desk (a process of its own) saves or deletes
// the same user: the save writes only the marks the officer changed, the screen takes the other
// desk's, and a user the other desk deleted is named, never made again.
TEST_F(UsersWindowTest, TheSaveWritesTheMarksTheOfficerChangedAndNamesAUserTheOtherDeskDeleted)
{
    struct Durum
    {
        const char *ad;
        const char *digerKomut; // the command whose read mark the other desk sets; none: it deletes ali
        const char *kutu;       // a word of the refusal's box; none: no box
        int s1Okuma, s2Okuma;   // ali's read marks of S1 and S2 in the file afterwards (-1: no row)
    };
    const Durum durumlar[] = {
        {"the other desk set another mark: both stand", "S1", nullptr, 1, 1},
        {"both set the same mark", "S2", nullptr, 0, 1},
        {"the other desk deleted the user: named, nothing made again", nullptr, "şu kullanıcı", -1, -1},
    };
    const QString dosya = QFileInfo(gAnaVeritabani->path()).absoluteFilePath();
    const auto okuma = [&](const char *kod) {
        const QVariant v = gAnaVeritabani->scalar(
            u"SELECT KullaniciOkuma FROM Kullanici WHERE KullaniciAdi = 'ali' AND KullaniciProgramKodu = ?"_s,
            {QString::fromUtf8(kod)});
        return v.isValid() ? int(v.toInt() != 0) : -1;
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        window.reset();
        window = std::make_unique<frmKullaniciBelirlemeSifre>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        users = child<SpreadGrid>(window.get(), u"vaSpread1"_s);
        rights = child<SpreadGrid>(window.get(), u"vaSpread2"_s);
        window->show();
        users->setCurrentIndex(users->sheet()->index(1, 0));
        ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
        ASSERT_EQ(rights->GetText(6, 4), u"S2"_s);
        EXPECT_EQ(d.digerKomut ? otherDeskSavesRight(dosya, u"ali"_s, QString::fromUtf8(d.digerKomut),
                                                     u"KullaniciOkuma"_s, true)
                               : otherDeskDeletesUser(dosya, u"ali"_s),
                  u"written"_s);
        tick(rights, 6, 2, true);
        MsgBoxScript boxes;
        if (d.kutu)
            boxes.expect(QString::fromUtf8(d.kutu));
        child<QPushButton>(window.get(), u"KayitTus"_s)->click();
        if (d.kutu) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.texts().constFirst().contains(u"\"ali\""_s));
            EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
            EXPECT_EQ(rows(u"ali"_s), 0);
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_EQ(rows(u"ali"_s), 30);
            // The screen shows the other desk's mark.
            EXPECT_TRUE(rights->IsChecked(5, 2) == (d.s1Okuma == 1));
        }
        EXPECT_EQ(okuma("S1"), d.s1Okuma);
        EXPECT_EQ(okuma("S2"), d.s2Okuma);
        EXPECT_EQ(rows(u"admin"_s), 30);
        // Ali again as the fixture made him, for the next case.
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici WHERE KullaniciAdi = 'ali'"_s));
        ASSERT_TRUE(gAnaVeritabani->exec(
            u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, KullaniciProgramKodu, "
            "KullaniciOkuma, KullaniciYazma, KullaniciGizli) SELECT 'ali', KullaniciSifre, KullaniciProgram, "
            "KullaniciProgramKodu, 0, 0, 0 FROM Kullanici WHERE KullaniciAdi = 'admin'"_s));
    }
}

} // namespace
