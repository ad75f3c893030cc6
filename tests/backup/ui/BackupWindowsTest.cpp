/*
 * Drives the backup window and the restore window with typed keys and button clicks, then checks
 * the archives, logs, database rows and message boxes that result. A test lays out its data folder
 * first, opens a window, types the access word where the window is locked, and clicks. The click
 * returns after the run has ended, so the answers to its message boxes must be prepared
 * beforehand, by MsgBoxScript or by a presenter of the test's own. Presenter, modal handler and
 * gAnaVeritabani outlive a single window, so tests that install the first two put them back.
 */
#include "../BackupFixture.h"
#include "WindowFixture.h"

#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/ZipFiles.h"
#include "backup/ui/frmYedekAl.h"
#include "backup/ui/BackupWindows.h"
#include "backup/ui/frmyedekac.h"
#include "backup/ui/YedekAnimasyonu.h"
#include "MsgBoxScript.h"
#include "core/Db.h"
#include "core/ui/ColumnFit.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/KorvenStartup.h"
#include "core/ui/AnaForm.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/Forms.h"
#include "core/ui/GenelModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BackupWindowTest : public BackupTest
{
protected:
    // Windows opened through Forms are closed before the base fixture is taken down, so that none
    // of them outlives the data folder and database it was opened on.
    void TearDown() override
    {
        Forms::closeAll();
        BackupTest::TearDown();
    }
    QString yedek8() const { return path(u"Data/YEDEK/YEDEK_8.ZIP"_s); }
};

TEST_F(BackupWindowTest, BackupWindowOpensLockedAndTheAccessWordUnlocksOnTodaysSlot)
{
    // The access word must be on disk and read in before the window is used. It is set in mixed
    // case here so that the upper-case attempt below can show that case counts.
    writeFile(u"Ayarlar.ini"_s, "[Erisim]\r\nYedekSifresi=Kilit7\r\n");
    KorvenModule::ErisimSozcukleriniOku();
    frmYedekAl w;
    EXPECT_FALSE(w.fraYedekler->isEnabled() && w.cmdYedekAl[0]->isEnabled());
    EXPECT_FALSE(w.fraOrtam->isEnabled());
    EXPECT_FALSE(w.Fra_Path->isEnabled());
    EXPECT_FALSE(w.vaSpread1->isEnabled());
    EXPECT_TRUE(QFileInfo(path(u"Data/YEDEK"_s)).isDir()) << "the backup window makes its folder";
    EXPECT_TRUE(w.Label4->text().startsWith(u"Diskteki Boş Yer : "_s));
    EXPECT_EQ(w.Txt_Path->text(), path(u"Data/YEDEK"_s));
    w.show();

    {
        MsgBoxScript boxes;
        // The text given to expect is a part of the box's text, and the second argument is the
        // button that answers it. Yes and No both leave the window locked; after Yes the field is
        // empty for another try.
        boxes.expect(u"Lütfen Şifrenizi Yeniden Giriniz!"_s, vb::Yes);
        typeAndEnter(w.txtSifre, u"KILIT7"_s);
        EXPECT_EQ(boxes.titles(), QStringList{u"ZENTA"_s});
        EXPECT_EQ(boxes.shown()[0].style, vb::YesNo | vb::Exclamation);
        EXPECT_EQ(w.txtSifre->text(), QString());
        // Ctrl+B types nothing any more.
        boxes.expect(u"Lütfen Şifrenizi Yeniden Giriniz!"_s, vb::No);
        // QChar(2) is the character a keyboard delivers with Ctrl+B. The Return after it therefore
        // confirms an empty field, which is refused like a wrong word.
        sendKey(w.txtSifre, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
        sendKey(w.txtSifre, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        EXPECT_FALSE(w.cmdYedekAl[6]->isEnabled());
    }

    // The right word enables the eight slots and the disk choice, and hides the password field
    // together with the free-space label.
    typeAndEnter(w.txtSifre, u"Kilit7"_s);
    for (QPushButton *b : std::as_const(w.cmdYedekAl))
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.fraOrtam->isEnabled());
    EXPECT_FALSE(w.Option3->isEnabled()) << "no floppy folder is set";
    EXPECT_TRUE(w.txtSifre->isHidden());
    EXPECT_TRUE(w.Label4->isHidden());
    // Showing and enabling leave events pending; they are served here so that the focus has
    // settled before it is asked for.
    QApplication::processEvents();
    // Buttons count from 0 and slots from 1, so index 6 is slot 7. The logs checked in other tests
    // carry 13.12.2026, which is a Sunday, hence the Sunday button.
    EXPECT_EQ(QApplication::focusWidget(), w.cmdYedekAl[6]);
    EXPECT_EQ(w.cmdYedekAl[6]->text(), u"7. &Pazar Yedeği"_s);

    // The focused button is pressed with the space bar: Sunday's archive.
    MsgBoxScript boxes;
    boxes.expect(u"BİLGİLERİN YEDEKLENMESİ SONA ERMİŞTİR."_s);
    sendKey(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier, u" "_s);
    EXPECT_TRUE(QFileInfo(path(u"Data/YEDEK/YEDEK_7.ZIP"_s)).isFile());
}

// Covers a whole run to disk: the databases go into the archive, the log gets a line, the work
// folder is emptied, the common database is open again for use, and the list shows the new
// archive.
TEST_F(BackupWindowTest, SlotEightToDiskWritesTheArchiveTheLogAndLeavesTheWorkFolderEmpty)
{
    makeStandardData();
    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    // The closing box must be scripted before the click, because it appears while click() is still
    // running.
    boxes.expect(u"BİLGİLERİN YEDEKLENMESİ SONA ERMİŞTİR."_s);
    w.cmdYedekAl[7]->click();
    EXPECT_EQ(boxes.shown()[0].style, vb::Information);
    // The whole list is compared, so an additional file in the archive fails the test as much as a
    // missing one. Names are relative to the Data folder and keep the case they have on disk.
    EXPECT_EQ(unzipList(yedek8()), (QStringList{u"2026/SINAV001.MDB"_s, u"2026/YgsSonuc.Mdb"_s,
                                                u"KAZANIM.MDB"_s, u"Sabit.MDB"_s}));
    EXPECT_TRUE(unzipTest(yedek8()));
    // Compared as raw bytes: the line is wrapped in quotes and ends in CR LF.
    EXPECT_TRUE(fileBytes(path(u"YEDEK_AL.LOG"_s)).endsWith("\"(13.12.2026) YEDEK_8.ZIP\"\r\n"));
    EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());
    // The pointer is checked with ASSERT because the next line dereferences it.
    ASSERT_NE(gAnaVeritabani, nullptr);
    EXPECT_TRUE(gAnaVeritabani->isOpen());
    EXPECT_EQ(w.vaSpread1->GetText(1, 1), u"YEDEK_8.ZIP"_s);
    EXPECT_TRUE(w.cmdCikis->isEnabled());
}

TEST_F(BackupWindowTest, AFailedArchiveIsReportedAndTheRunStillEnds)
{
    makeStandardData();
    // This file has a database's name but holds 4096 letters, so the run meets a database it
    // cannot back up. The error box has to name it.
    writeFile(u"Data/2026/SINAV009.MDB"_s, QByteArray(4096, 'z'));
    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"SINAV009.MDB"_s);
    w.cmdYedekAl[2]->click();
    // Exactly one box: the error report takes the place of the closing box, which would otherwise
    // claim success.
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(boxes.titles()[0], u"DİKKAT"_s);
    // Index 2 is slot 3. No archive of that name may remain after the failure, since it could be
    // taken for a usable backup.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/YEDEK/YEDEK_3.ZIP"_s)));
    EXPECT_TRUE(fileBytes(path(u"YEDEK_AL.LOG"_s)).endsWith("YEDEK_3.ZIP\"\r\n")) << "the attempt is logged";
    // A failed run has to hand back an open common database too, as the rest of the program goes
    // on using it.
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

TEST_F(BackupWindowTest, FloppyBackupWritesOnePiecePerDiskAndKeepsOtherFiles)
{
    makeStandardData();
    // Random bytes do not compress: the archive needs three disks.
    {
        // The inner scope ends the Db object before the backup starts, so the test holds no
        // connection to the file while it is being backed up.
        Db db;
        ASSERT_TRUE(db.open(path(u"Data/2026/SINAV001.MDB"_s)));
        QByteArray blob(3000000, Qt::Uninitialized);
        QRandomGenerator gen(7);
        // fillRange writes whole 32-bit numbers: 3000000 / 4 = 750000 of them fill the blob
        // exactly. The size must stay a multiple of 4, or the last bytes would remain
        // uninitialized. The fixed seed gives the same bytes on each run.
        gen.fillRange(reinterpret_cast<quint32 *>(blob.data()), blob.size() / 4);
        ASSERT_TRUE(db.exec(u"CREATE TABLE B (b BLOB)"_s) && db.exec(u"INSERT INTO B VALUES (?)"_s, {blob}));
    }
    const QString disket = path(u"disket"_s);
    // The floppy folder has to be set before the window is unlocked, as Option3 stays disabled
    // without one.
    setFloppy(disket);
    // Two files wait on the disk: a foreign one that must survive, and a piece of slot 1 that must
    // go although this run writes slot 8.
    writeFile(u"disket/notlar.txt"_s, "kalir");
    writeFile(u"disket/YEDEK_1.ZIP.1.#"_s, "eski");

    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    ASSERT_TRUE(w.Option3->isEnabled());
    {
        MsgBoxScript boxes;
        w.Option3->click();
    }
    EXPECT_EQ(w.Txt_Path->text(), disket);

    // Each prompt is a disk change: what the disk before holds goes into the drawer.
    QStringList texts;
    QStringList drawer;
    const QString cekmece = path(u"cekmece"_s);
    QDir().mkpath(cekmece);
    // Plays the user at the drive. At prompt 1 there is no YEDEK_8 piece yet, at prompt 2 piece 1
    // is put away, at prompt 3 piece 2. The name filter leaves the other files on the disk, so
    // their fate is decided by the run alone.
    auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        texts << r.text;
        if (r.text.contains(u"nolu disketi takıp"_s)) {
            for (const QString &f : QDir(disket).entryList({u"YEDEK_8*"_s}, QDir::Files)) {
                QFile::rename(disket + u'/' + f, cekmece + u'/' + f);
                drawer << f;
            }
        }
        return vb::OK;
    });
    w.cmdYedekAl[7]->click();
    setMsgBoxPresenter(previous);
    // No prompt follows the last piece, so it is still on the disk and is collected here.
    for (const QString &f : QDir(disket).entryList({u"YEDEK_8*"_s}, QDir::Files)) {
        QFile::rename(disket + u'/' + f, cekmece + u'/' + f);
        drawer << f;
    }

    // Three disk prompts and the closing box make four texts; the indexing below relies on there
    // being some.
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[0], u"Lütfen 1 nolu disketi takıp Enter tuşuna basınız.\r\nToplam Disket Sayısı: 3"_s);
    EXPECT_EQ(texts.last(), u"BİLGİLERİN YEDEKLENMESİ SONA ERMİŞTİR."_s);
    // The order in the drawer is the order of writing. The last piece carries the extra ending
    // \".#\", which tells it from the others.
    EXPECT_EQ(drawer, (QStringList{u"YEDEK_8.ZIP.1"_s, u"YEDEK_8.ZIP.2"_s, u"YEDEK_8.ZIP.3.#"_s}));
    // The pieces before the last are filled to the full piece size; only the third holds a
    // remainder.
    EXPECT_EQ(QFileInfo(cekmece + u"/YEDEK_8.ZIP.1"_s).size(), Backup::kPieceSize);
    EXPECT_EQ(QFileInfo(cekmece + u"/YEDEK_8.ZIP.2"_s).size(), Backup::kPieceSize);
    EXPECT_EQ(fileBytes(disket + u"/notlar.txt"_s), "kalir");
    EXPECT_FALSE(QFileInfo::exists(disket + u"/YEDEK_1.ZIP.1.#"_s)) << "an old piece goes";
    EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());

    // joinPieces gets the name of piece 1 and the count 3, so the last piece is first given a
    // plain number like the others. The joined file passing the zip test shows that no byte was
    // lost or swapped between disks.
    ASSERT_TRUE(QFile::rename(cekmece + u"/YEDEK_8.ZIP.3.#"_s, cekmece + u"/YEDEK_8.ZIP.3"_s));
    ASSERT_TRUE(Backup::joinPieces(cekmece + u"/YEDEK_8.ZIP"_s, cekmece + u"/YEDEK_8.ZIP.1"_s, 3));
    EXPECT_TRUE(unzipTest(cekmece + u"/YEDEK_8.ZIP"_s));
}

TEST_F(BackupWindowTest, CancelInTheWriteErrorBoxEndsTheRunNotTheProgram)
{
    makeStandardData();
    // The floppy folder is missing: every write of disk 1 fails.
    setFloppy(path(u"takili_degil"_s));
    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Disket Sürücünüzü Kontrol ediniz."_s);
        w.Option3->click();
    }
    // The click above ended in the drive warning, so the floppy choice is set again directly.
    // setChecked does not emit clicked, unlike a click by the user.
    w.Option3->setChecked(true);
    MsgBoxScript boxes;
    // OK in the write error box tries the same disk again, which fails again; Cancel then ends the
    // run with its own notice. That makes the four boxes counted below: prompt, error, error,
    // notice.
    boxes.expect(u"Lütfen 1 nolu disketi"_s, vb::OK)
        .expect(u"1 Nolu Yedek Disketini Yazarken Hata Oluştu !"_s, vb::OK)
        .expect(u"1 Nolu Yedek Disketini Yazarken Hata Oluştu !"_s, vb::Cancel)
        .expect(u"Diskete Yedekleme İptal Edildi."_s);
    w.cmdYedekAl[0]->click();
    EXPECT_EQ(boxes.count(), 4) << "no closing box: no backup was made";
    // Leaving through Cancel must restore the same state as a finished run: common database open,
    // exit button usable.
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
    EXPECT_TRUE(w.cmdCikis->isEnabled());
}

TEST_F(BackupWindowTest, RenamingInTheListIsCheckedAgainstTheBackupFolder)
{
    // Different contents let the last check tell which of the two files was renamed.
    writeFile(u"Data/YEDEK/YEDEK_1.ZIP"_s, "bir");
    writeFile(u"Data/YEDEK/YEDEK_2.ZIP"_s, "iki");
    frmYedekAl w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    // The order of the list is not assumed: the row of YEDEK_1.ZIP is looked up, and the renames
    // below work on that row.
    const int satir = w.vaSpread1->GetText(1, 1) == u"YEDEK_1.ZIP"_s ? 1 : 2;
    w.show();
    // Typed into the cell's editor and confirmed with Enter, as the user renames.
    auto rename = [&](const QString &name) {
        // An editor closed by the previous rename is deleted later, by a posted event. It is
        // removed now, or findChild could return the old editor instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GenelModule::SetSprActiveCell(*w.vaSpread1, satir, 1);
        w.vaSpread1->SetEditMode(true);
        auto *editor = w.vaSpread1->viewport()->findChild<QLineEdit *>();
        // ASSERT leaves the lambda only; the test itself continues with its next check.
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        sendKey(editor, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        QCoreApplication::processEvents(); // the delegate commits on Enter through a queued call
    };
    {
        MsgBoxScript boxes;
        boxes.expect(u"BU DOSYA ADI ZATEN VAR!! LÜTFEN YENİ BİR DOSYA ADI VERİNİZ"_s);
        rename(u"YEDEK_2.ZIP"_s);
        EXPECT_EQ(boxes.shown()[0].style, vb::Exclamation);
        // After a refused name the cell must show the old one again, so that the list keeps
        // agreeing with the folder.
        EXPECT_EQ(w.vaSpread1->GetText(satir, 1), u"YEDEK_1.ZIP"_s);
        boxes.expect(u"GEÇERSİZ DOSYA ADI"_s);
        rename(u"../x.zip"_s);
        EXPECT_EQ(w.vaSpread1->GetText(satir, 1), u"YEDEK_1.ZIP"_s);
    }
    // Data/YEDEK/../x.zip would be Data/x.zip: the name with a path in it must not have moved the
    // archive out of its folder.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/x.zip"_s)));
    // A free and valid name goes through without a box, and the content \"bir\" shows that the
    // file itself was renamed and not just the cell.
    rename(u"Pazartesi.zip"_s);
    EXPECT_EQ(fileBytes(path(u"Data/YEDEK/Pazartesi.zip"_s)), "bir");
}

TEST_F(BackupWindowTest, TheArchiveListShowsItsCaptionsAndDatesWhole)
{
    writeFile(u"Data/YEDEK/YEDEK_1.ZIP"_s, "bir");
    frmYedekAl w;
    w.show();
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    // Without a row there would be no date cell to measure in the checks below.
    ASSERT_GE(w.vaSpread1->MaxRows(), 1);
    EXPECT_TRUE(ColumnFit::cutCaptions(w.vaSpread1).isEmpty())
        << ColumnFit::cutCaptions(w.vaSpread1).join(u", "_s).toStdString();
    EXPECT_TRUE(ColumnFit::cellFits(w.vaSpread1, 1, BackupUi::kYedekTarihi));
}

TEST_F(BackupWindowTest, EscClosesTheBackupWindow)
{
    frmYedekAl w;
    w.show();
    sendKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// ---- Restore window ----------------------------------------------------------------------

class RestoreWindowTest : public BackupWindowTest
{
protected:
    void backUp8() { ASSERT_NO_FATAL_FAILURE(backUpSlot8()); }
    // Reads the exam list through the common database, which must be open. Sorting by SinavID
    // makes the result comparable with a fixed list.
    QStringList examNames() const
    {
        QStringList names;
        for (const DbRow &r : gAnaVeritabani->query(u"SELECT SinavAd FROM Sinavlar ORDER BY SinavID"_s))
            names << r.value(0).toString();
        return names;
    }
    // The locked state leaves two things usable: the field for the access word and the exit
    // button. It is checked on opening and again after a wrong word.
    void expectLocked(frmyedekac &w)
    {
        EXPECT_FALSE(w.Frame3->isEnabled());
        EXPECT_FALSE(w.Frame2->isEnabled());
        EXPECT_FALSE(w.Fra_Path->isEnabled());
        EXPECT_FALSE(w.vaSpread1->isEnabled());
        EXPECT_FALSE(w.cmdYedekAc->isEnabled());
        EXPECT_TRUE(w.txtSifre->isEnabled());
        EXPECT_TRUE(w.cmdCikis->isEnabled());
    }
};

TEST_F(RestoreWindowTest, WithoutABackupFolderEveryControlIsUsableAndAnArchiveElsewhereIsRestored)
{
    // The archive was kept on a stick; the data folder's backup folder is gone.
    makeStandardData();
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
    backUp8();
    // Moving the whole folder takes the archive along and leaves the data folder without YEDEK,
    // the condition that opens the window unlocked.
    ASSERT_TRUE(QDir().rename(path(u"Data/YEDEK"_s), path(u"cubuk"_s)));
    // Overwrites the exam after the backup. Finding the rows \"a\" and \"b\" again later proves
    // that the file came from the archive.
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});

    MsgBoxScript boxes;
    // Scripted before the window is created, as the constructor itself shows this box.
    boxes.expect(u"Daha önce alınmış bir yedek bulunamadı"_s);
    frmyedekac w;
    EXPECT_EQ(boxes.titles(), QStringList{u"Dikkat"_s});
    // The box says how an archive kept elsewhere is reached.
    EXPECT_EQ(boxes.texts(),
              QStringList{u"Daha önce alınmış bir yedek bulunamadı\r\n\r\nBaşka bir yerde saklanan "
                          u"bir yedeği geri yüklemek için \"Yedek Yolu\" satırındaki \"...\" "
                          u"düğmesiyle yedeğin bulunduğu klasörü seçiniz."_s});
    EXPECT_EQ(w.windowTitle(), u"Yedeklenen Bilgilerin Geri Çağrılması"_s) << "no challenge in the caption";
    EXPECT_EQ(w.vaSpread1->MaxRows(), 0);
    // No access word first: the disk choice, the folder button, the slots, the list and the
    // restore button are all there to use.
    for (QWidget *c : std::initializer_list<QWidget *>{w.Frame3, w.Frame2, w.Fra_Path, w.Command1,
                                                       w.vaSpread1, w.cmdYedekAc, w.cmdCikis})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

    // The stick's folder is chosen; its archives are listed, and its slot 8 goes back.
    FileDialogs::setNextFolder(path(u"cubuk"_s));
    w.Command1->click();
    EXPECT_EQ(w.Txt_Path->text(), path(u"cubuk"_s));
    ASSERT_EQ(w.vaSpread1->MaxRows(), 1);
    EXPECT_EQ(w.vaSpread1->GetText(1, 1), u"YEDEK_8.ZIP"_s);
    boxes.expect(u"YEDEK_8.ZIP (Dönem Sonu Yedeği) "_s, vb::Yes);
    boxes.expect(u"YEDEKLERİN GERİYE YÜKLEME İŞLEMİ SONA ERMİŞTİR."_s);
    w.cmdYedekAl[7]->click();
    // The notice on opening, the question and the closing box: one script has collected the boxes
    // since before the window opened.
    EXPECT_EQ(boxes.count(), 3) << boxes.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(w.yedekAcildi());
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

// A run's percentage goes with the run: neither its closing box, nor the next question, nor the
// window after it shows a figure of a run that is not going.
TEST_F(RestoreWindowTest, NoPercentageStaysAfterARun)
{
    makeStandardData();
    struct Gorulen
    {
        QString metin;
        bool yuzdeGorunur;
        QString yuzde;
    };
    QList<Gorulen> kutular;
    // Points at the label of the window in use and is read by the presenter, so it must be set
    // before a run shows its first box, and set anew when the second window takes over.
    QLabel *yuzde = nullptr;
    // Records the label at the very moment a box appears; looking after the click would miss a
    // figure that was still visible behind the box.
    auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        kutular.append({r.text, !yuzde->isHidden(), yuzde->text()});
        return r.text.contains(u"Devam edilsin mi?"_s) ? vb::Yes : vb::OK;
    });
    {
        frmYedekAl w;
        yuzde = w.Lbl_Yuzde;
        typeAndEnter(w.txtSifre, u"lkcsn"_s);
        w.cmdYedekAl[7]->click();
        ASSERT_TRUE(QFileInfo::exists(yedek8()));
        EXPECT_TRUE(w.Lbl_Yuzde->isHidden());
        EXPECT_EQ(w.Lbl_Yuzde->text(), QString());
    }
    frmyedekac w;
    yuzde = w.Lbl_Yuzde;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    // The second run shows that nothing is left over from the first: its opening question would be
    // the place where an old figure shows.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        w.cmdYedekAl[7]->click();
        EXPECT_TRUE(w.yedekAcildi());
        EXPECT_TRUE(w.Lbl_Yuzde->isHidden());
        EXPECT_EQ(w.Lbl_Yuzde->text(), QString());
    }
    setMsgBoxPresenter(previous);
    // The backup's closing box, then twice the question and the restore's closing box.
    ASSERT_EQ(kutular.size(), 5);
    for (const Gorulen &k : kutular) {
        EXPECT_FALSE(k.yuzdeGorunur) << k.metin.toStdString();
        EXPECT_EQ(k.yuzde, QString()) << k.metin.toStdString();
    }
}

TEST_F(RestoreWindowTest, WithABackupFolderTheRestoreWindowIsLockedUntilTheAccessWord)
{
    writeFile(u"Data/YEDEK/YEDEK_1.ZIP"_s, "bir");
    frmyedekac w;
    expectLocked(w);
    // The archives are listed even while the window is locked; the list just cannot be used yet.
    EXPECT_EQ(w.vaSpread1->GetText(1, 1), u"YEDEK_1.ZIP"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen Şifrenizi Yeniden Giriniz!"_s);
        typeAndEnter(w.txtSifre, u"LKCSN"_s);
        EXPECT_EQ(boxes.titles(), QStringList{u"ZENTA"_s});
        EXPECT_EQ(w.txtSifre->text(), QString());
        expectLocked(w);
    }
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_TRUE(w.cmdYedekAc->isEnabled());
    EXPECT_TRUE(w.vaSpread1->isEnabled());
    // Once accepted, the field for the access word is disabled, the reverse of the locked state.
    EXPECT_FALSE(w.txtSifre->isEnabled());
}

TEST_F(RestoreWindowTest, RoundTripThroughTheSlotButton)
{
    makeStandardData();
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
    backUp8();
    // Three changes after the backup, each with its own expected end: an overwritten exam returns
    // to its old rows, a new exam file is moved aside, and a new exam entry disappears from the
    // list.
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yeni"_s});
    addExam(2026, 2, 1, QDate(2026, 12, 12), u"Sonradan"_s);

    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"YEDEK_8.ZIP (Dönem Sonu Yedeği) "_s, vb::Yes);
    boxes.expect(u"YEDEKLERİN GERİYE YÜKLEME İŞLEMİ SONA ERMİŞTİR."_s);
    w.cmdYedekAl[7]->click();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(w.yedekAcildi());
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    // The exam added after the backup is named in the closing box, its file moved aside.
    const QString kenar = u"SINAV003_20261213-103000.MDB"_s;
    EXPECT_TRUE(boxes.texts()[1].contains(kenar)) << boxes.texts()[1].toStdString();
    EXPECT_EQ(rowsOf(u"Data/2026/"_s + kenar), QStringList{u"yeni"_s});
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
    ASSERT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
    // The list of exams comes from the restored common database, so the exam added later is gone
    // from it.
    EXPECT_EQ(examNames(), QStringList{u"Yedekte"_s});
    // The whole file is compared, so this restore must have written exactly one line: the day, the
    // archive's path, and the archive's own date and time in brackets.
    EXPECT_EQ(fileBytes(path(u"YEDEK_AC.LOG"_s)), "\"(13.12.2026) " + QFile::encodeName(path(u"Data/YEDEK"_s))
                                                      + "/YEDEK_8.ZIP(13.12.2026 10:30:00)\"\r\n");
    EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());
    EXPECT_TRUE(w.Frm_Main->isEnabled());
}

TEST_F(RestoreWindowTest, AnOlderArchiveWithACopyBesideAnExamIsRestoredAndTheCopyNamed)
{
    makeStandardData();
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
    backUp8();
    // The archive as an earlier version wrote it: every "*.MDB" of the data folder.
    {
        ASSERT_TRUE(Backup::prepareWorkFolder());
        QStringList files;
        // Unpacks the genuine archive so that the rebuilt one has real databases in it; files
        // receives their names relative to the work folder.
        ASSERT_TRUE(Backup::unpackDatabases(yedek8(), Backup::workFolder(), &files, nullptr));
        QList<CraftedEntry> entries;
        for (const QString &f : std::as_const(files))
            entries.append({f, fileBytes(Backup::workFolder() + u'/' + f)});
        // The copy has the same content as the exam, so its name is what sets it apart.
        entries.append(
            {u"2026/SINAV001 - Kopya.MDB"_s, fileBytes(Backup::workFolder() + u"/2026/SINAV001.MDB"_s)});
        // The entries already hold the bytes in memory, so the work folder can be emptied before
        // the restore needs it.
        Backup::emptyWorkFolder();
        ASSERT_TRUE(writeCraftedZip(yedek8(), entries));
    }
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});

    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    const QStringList texts = restoreSlot8Confirmed(w);
    // The question and the closing box. The latter has to name the file that was left out.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].contains(u"geri yüklenmedi:\r\n2026/SINAV001 - Kopya.MDB"_s))
        << texts[1].toStdString();
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV001 - Kopya.MDB"_s)));
}

TEST_F(RestoreWindowTest, ARefusedArchiveLeavesEverythingAndTheCommonDatabaseOpen)
{
    makeStandardData();
    QDir().mkpath(path(u"Data/YEDEK"_s));
    // Seen from the work folder Data/YEDEK/TEMP, \"../../x.MDB\" is Data/x.MDB, the place checked
    // below. The content is a real database, so the refusal must come from the path.
    ASSERT_TRUE(
        writeCraftedZip(yedek8(), {{u"../../x.MDB"_s, fileBytes(path(u"Data/2026/YgsSonuc.Mdb"_s))}}));
    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"tarihli yedek geri yüklenecek"_s, vb::Yes);
    boxes.expect(u"YEDEKLER GERİ ALINAMADI."_s);
    w.cmdYedekAl[7]->click();
    // The reason comes with the old text.
    EXPECT_TRUE(boxes.texts()[1].contains(u"geçersiz bir dosya yolu"_s)) << boxes.texts()[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/x.MDB"_s)));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
    // Nothing was restored: the main window reloads nothing.
    EXPECT_FALSE(w.yedekAcildi());
}

TEST_F(RestoreWindowTest, AFailedReplacementNamesTheFileWithoutTheSuccessBox)
{
    makeStandardData();
    backUp8();
    ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV001.MDB"_s)));
    // Writing a file below that name turns SINAV001.MDB into a folder with content. A database
    // cannot take its place, so the archive is fine but the replacement fails.
    writeFile(u"Data/2026/SINAV001.MDB/icinde"_s, "x");
    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    MsgBoxScript boxes;
    boxes.expect(u"tarihli yedek geri yüklenecek"_s, vb::Yes);
    boxes.expect(u"SINAV001.MDB"_s);
    // Uses the restore button and the archive chosen in the list, where the other tests mostly go
    // through a slot button.
    w.cmdYedekAc->click();
    EXPECT_FALSE(boxes.texts()[1].contains(u"SONA ERMİŞTİR"_s));
    // One file that cannot be replaced must stop the whole restore: a mix of old and restored
    // databases would not fit together.
    EXPECT_TRUE(boxes.texts()[1].contains(u"Hiçbir dosya değiştirilmedi."_s));
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
    EXPECT_FALSE(w.yedekAcildi());
}

TEST_F(RestoreWindowTest, SlotWithoutItsArchiveAndCancelledFloppyRestoreNothing)
{
    makeStandardData();
    backUp8();
    const QString disket = path(u"disket"_s);
    QDir().mkpath(disket);
    setFloppy(disket);
    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"GERİYE YÜKLEMEK İSTEDİĞİNİZ YEDEK BULUNAMADI"_s);
        w.cmdYedekAl[2]->click();
        EXPECT_EQ(boxes.shown()[0].style, vb::Exclamation);
        EXPECT_FALSE(w.yedekAcildi());
    }
    w.Option3->click();
    // With floppies chosen the slot buttons are out of use, since the archive comes from the
    // disks.
    EXPECT_FALSE(w.Frame2->isEnabled());
    MsgBoxScript boxes;
    boxes.expect(u"DİSKET SÜRÜCÜNÜZE 1 NOLU DİSKETİ TAKINIZ."_s, vb::Cancel);
    // click() does nothing on a disabled button, so the button is enabled by the test before it is
    // pressed.
    w.cmdYedekAc->setEnabled(true);
    w.cmdYedekAc->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"YEDEKLERİ GERİYE YÜKLEME"_s});
    // Cancelling at the first disk comes before the log line, so a restore that did not start
    // leaves no trace in the log.
    EXPECT_FALSE(QFileInfo::exists(path(u"YEDEK_AC.LOG"_s)));
    EXPECT_FALSE(w.yedekAcildi());
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
}

TEST_F(RestoreWindowTest, FloppyPiecesAreAskedForDiskByDiskAndRestored)
{
    makeStandardData();
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
    backUp8();
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
    // The archive cut into small pieces, each on its own "disk".
    const QString kesim = path(u"kesim"_s);
    QDir().mkpath(kesim);
    ASSERT_TRUE(QFile::copy(yedek8(), kesim + u"/YEDEK_8.ZIP"_s));
    // Splits the copy and not the original, and returns the number of pieces. More than one is
    // needed, or there would be no change of disks to test.
    const int k = Backup::splitFile(kesim + u"/YEDEK_8.ZIP"_s, 4000);
    ASSERT_GT(k, 1);
    ASSERT_LT(k, 10);
    const QString disket = path(u"disket"_s);
    QDir().mkpath(disket);
    setFloppy(disket);

    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    w.Option3->click();
    QStringList texts;
    auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        texts << r.text;
        if (r.text.contains(u"NOLU DİSKETİ TAKINIZ"_s)) {
            // The text was appended just above, so the count is the number of the disk asked for:
            // 1 at the first prompt. This holds while no other box comes between the disk prompts.
            const int i = int(texts.size());
            // The disk is emptied first, so that it holds one piece at a time, as a real change of
            // disks would.
            for (const QString &f : QDir(disket).entryList(QDir::Files))
                QFile::remove(disket + u'/' + f);
            QFile::copy(kesim + u"/YEDEK_8.ZIP."_s + QString::number(i),
                        disket + u"/"_s + Backup::pieceDiskName(u"YEDEK_8.ZIP"_s, i, k));
        }
        return r.text.contains(u"tarihli yedek geri yüklenecek"_s) ? vb::Yes : vb::OK;
    });
    w.cmdYedekAc->setEnabled(true);
    w.cmdYedekAc->click();
    setMsgBoxPresenter(previous);
    // k disk prompts, the question and the closing box. The prompts take the indexes 0 to k - 1,
    // so texts[k] is the question.
    ASSERT_EQ(texts.size(), k + 2);
    EXPECT_TRUE(texts[k].startsWith(u"Disketlerdeki "_s)) << texts[k].toStdString();
    EXPECT_EQ(texts.last(), u"YEDEKLERİN GERİYE YÜKLEME İŞLEMİ SONA ERMİŞTİR."_s);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    // The log names the archive joined from the pieces, TEMP.ZIP, and not YEDEK_8.ZIP as in a
    // restore from the list.
    EXPECT_TRUE(fileBytes(path(u"YEDEK_AC.LOG"_s)).contains("/TEMP.ZIP("));
    EXPECT_TRUE(QDir(path(u"Data/YEDEK/TEMP"_s)).isEmpty());
}

TEST_F(RestoreWindowTest, TheMainWindowAsksForTheExamOnceTheRestoreWindowHasClosed)
{
    makeStandardData();
    backUp8();
    // The main window's menu command opens the restore window, so the windows must be registered
    // before it is triggered.
    registerBackupWindows();
    int secimler = 0;
    QStringList kutular;
    // Stands in for the modal loop of each dialog: the restore window is worked here to its end,
    // the exam selection is merely counted. Both return Rejected, so the main window has to learn
    // of the restore from the window's own state and not from the dialog's result.
    setModalHandler([&](QDialog *d) {
        if (auto *w = qobject_cast<frmyedekac *>(d)) {
            typeAndEnter(w->txtSifre, u"lkcsn"_s);
            kutular = restoreSlot8Confirmed(*w);
            return int(QDialog::Rejected);
        }
        if (d->objectName() == u"frmSinavSecim"_s)
            ++secimler;
        return int(QDialog::Rejected);
    });
    // A restore follows the write right of the data transfer's command ("I1").
    ASSERT_TRUE(
        gAnaVeritabani->exec(u"INSERT INTO Kullanici (KullaniciAdi, KullaniciProgramKodu, KullaniciOkuma, "
                             "KullaniciYazma, KullaniciGizli) VALUES ('yonetici', 'I1', -1, -1, 0)"_s));
    // The user must match the row inserted above, and be set before the main window is created and
    // its command used.
    gKullaniciAdi = u"yonetici"_s;
    {
        AnaForm ana;
        QAction *geri = ana.findChild<QAction *>(u"mnu_YedekleriGeriyeYukle"_s);
        ASSERT_NE(geri, nullptr);
        geri->trigger();
        EXPECT_TRUE(ana.YedekAcildi);
    }
    setModalHandler({});
    EXPECT_EQ(kutular.size(), 2);
    // Exactly one request to choose an exam: none would leave the main window on the data from
    // before the restore.
    EXPECT_EQ(secimler, 1);
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

// A working window that does not let itself be closed (as one that runs a long operation).
class Inatci : public QDialog
{
public:
    explicit Inatci(QWidget *parent)
        : QDialog(parent)
    {
        setObjectName(u"Inatci"_s);
    }
    // QDialog handles Esc and a close request through reject(). Doing nothing here keeps the
    // window visible, and QDialog then ignores the close event.
    void reject() override {}
};

TEST_F(RestoreWindowTest, OtherWindowsAreClosedFirstAndOneThatStaysOpenRefusesTheRestore)
{
    makeStandardData();
    backUp8();
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
    // One window that refuses to close and one that gives way, so that both outcomes are seen in
    // the same restore.
    Forms::add(u"Inatci"_s, [](QWidget *owner) { return new Inatci(owner); });
    Forms::add(u"Uysal"_s, [](QWidget *owner) { return new QDialog(owner); });
    ASSERT_TRUE(Forms::show(u"Inatci"_s, nullptr));
    ASSERT_TRUE(Forms::show(u"Uysal"_s, nullptr));

    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"tarihli yedek geri yüklenecek"_s, vb::Yes);
        boxes.expect(u"Açık olan pencereler kapatılmadan"_s);
        w.cmdYedekAl[7]->click();
    }
    // The windows are closed after the Yes to the question. Uysal is therefore gone although the
    // restore was refused in the end.
    EXPECT_EQ(Forms::find(u"Uysal"_s), nullptr);
    EXPECT_NE(Forms::find(u"Inatci"_s), nullptr);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"sonradan"_s});
    // The refusal comes before the log line and before a database is touched.
    EXPECT_FALSE(QFileInfo::exists(path(u"YEDEK_AC.LOG"_s)));
    EXPECT_FALSE(w.yedekAcildi());
}

// "Yedeği Geri Al" without an archive in the list says what to choose, and restores nothing.
TEST_F(RestoreWindowTest, RestoreWithoutAnArchiveSaysWhatToChoose)
{
    makeStandardData();
    // An empty backup folder, in contrast to a missing one: the window opens locked and without
    // the notice, and its list has no rows.
    QDir().mkpath(path(u"Data/YEDEK"_s));
    frmyedekac w;
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    ASSERT_EQ(w.vaSpread1->MaxRows(), 0);
    ASSERT_TRUE(w.cmdYedekAc->isEnabled());
    MsgBoxScript boxes;
    boxes.expect(u"Lütfen geri yüklemek istediğiniz yedeği listeden seçiniz."_s);
    w.cmdYedekAc->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(path(u"YEDEK_AC.LOG"_s)));
    EXPECT_FALSE(w.yedekAcildi());
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
}

// ---- The moving picture of a run -----------------------------------------------------------

// Counts the paints of a widget.
class BoyamaSayaci : public QObject
{
public:
    // The counter watches w for as long as it lives itself; Qt drops a destroyed filter object by
    // itself.
    explicit BoyamaSayaci(QWidget *w) { w->installEventFilter(this); }
    int sayi = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++sayi;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

// What the picture did during a run, seen from a timer the run's own yields serve, and when its
// closing box came.
struct ResimGozlemi
{
    QList<int> kareler;       // its picture number at each yield of the run
    bool hepOynadi = true;    // shown and moving at each of them
    int boyamalar = 0;        // paints during the run
    bool kutudaDurdu = false; // still and hidden when the closing box came
    int yuzdeOncesi = 0;      // yields before the first percentage showed
    QList<QRect> yerler;      // the picture's place at each yield
};

// Performs run() and samples the picture meanwhile. calisiyor limits the sampling to the part of
// interest, and yuzde is the percentage label whose appearance is timed. run must return after its
// closing box, because the result is complete only then.
ResimGozlemi watchTheRun(YedekAnimasyonu *resim, const std::function<bool()> &calisiyor,
                         const std::function<void()> &run, QLabel *yuzde)
{
    ResimGozlemi g;
    BoyamaSayaci sayac(resim);
    QTimer gozcu;
    // With interval 0 the timer fires whenever the run lets the event loop work, which gives one
    // sample for such a yield. A run that never yielded would leave kareler empty.
    gozcu.setInterval(0);
    bool kutuGeldi = false;
    QObject::connect(&gozcu, &QTimer::timeout, [&] {
        // After the closing box the picture is meant to stand still, so later samples would
        // wrongly count against hepOynadi.
        if (!calisiyor() || kutuGeldi)
            return;
        g.hepOynadi = g.hepOynadi && resim->oynuyor() && resim->isVisible();
        g.kareler << resim->kare();
        if (yuzde->isHidden())
            ++g.yuzdeOncesi;
        // Stores a place once, so a size of 1 at the end means that the picture did not move about
        // in the window.
        if (!g.yerler.contains(resim->geometry()))
            g.yerler << resim->geometry();
        // Up to three pauses of 120 ms, 360 ms together. The test data is small, and without them
        // a run could end before the picture reaches its next number.
        if (g.kareler.size() <= 3)
            QThread::msleep(120); // time passes between the first yields
    });
    gozcu.start();
    auto previous = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        // Overwritten by each box, so the value that stays is that of the last one. In a restore
        // the question comes first and the closing box replaces its value.
        g.kutudaDurdu = !resim->oynuyor() && resim->isHidden();
        kutuGeldi = kutuGeldi || !r.text.contains(u"Devam edilsin mi?"_s);
        return r.text.contains(u"Devam edilsin mi?"_s) ? vb::Yes : vb::OK;
    });
    run();
    // The presenter refers to local variables of this function, so it must be replaced before they
    // go out of scope.
    setMsgBoxPresenter(previous);
    g.boyamalar = sayac.sayi;
    return g;
}

TEST_F(RestoreWindowTest, TheMovingPictureRunsWhileABackupOrARestoreRunsAndStandsStillAfter)
{
    makeStandardData();
    {
        frmYedekAl w;
        w.show();
        typeAndEnter(w.txtSifre, u"lkcsn"_s);
        EXPECT_FALSE(w.Anim1->oynuyor());
        EXPECT_TRUE(w.Anim1->isHidden()) << "nothing runs yet";
        const ResimGozlemi g = watchTheRun(
            w.Anim1, [&] { return w.calisiyor(); }, [&] { w.cmdYedekAl[7]->click(); }, w.Lbl_Yuzde);
        ASSERT_TRUE(QFileInfo::exists(yedek8()));
        ASSERT_GE(g.kareler.size(), 2) << "the backup yields to the event loop";
        // The copies of the databases come before any percentage: the picture moves through them,
        // and stays where it is when the percentage shows beside it.
        // (Two turns come before the copies start, the hourglass's among them; the others are the
        // copies' own beats.)
        EXPECT_GE(g.yuzdeOncesi, 4);
        // Fewer than all yields: at some of them the percentage was showing, so both phases of the
        // backup were seen.
        EXPECT_LT(g.yuzdeOncesi, g.kareler.size());
        EXPECT_EQ(g.yerler.size(), 1);
        EXPECT_TRUE(g.hepOynadi);
        // The first and the last number are compared, so it does not matter at which yields in
        // between the picture changed.
        EXPECT_GT(g.kareler.last(), g.kareler.first()) << "the picture moves on";
        EXPECT_GT(g.boyamalar, 0);
        EXPECT_TRUE(g.kutudaDurdu);
        EXPECT_FALSE(w.Anim1->oynuyor());
    }
    frmyedekac w;
    w.show();
    typeAndEnter(w.txtSifre, u"lkcsn"_s);
    EXPECT_TRUE(w.Anim1->isHidden());
    // The restore itself: from its log line on (the question before it is the user's to answer).
    const ResimGozlemi g = watchTheRun(
        w.Anim1, [&] { return w.calisiyor() && QFileInfo::exists(path(u"YEDEK_AC.LOG"_s)); },
        [&] { w.cmdYedekAl[7]->click(); }, w.Lbl_Yuzde);
    EXPECT_TRUE(w.yedekAcildi());
    ASSERT_GE(g.kareler.size(), 2) << "the restore yields to the event loop";
    EXPECT_TRUE(g.hepOynadi);
    EXPECT_GT(g.kareler.last(), g.kareler.first());
    EXPECT_GT(g.boyamalar, 0);
    EXPECT_TRUE(g.kutudaDurdu);
}

} // namespace
