// The pool browser and the record editor driven as a user does.

#include "../NationalFixture.h"
#include "KursDosyalari.h"
#include "MsgBoxScript.h"
#include "OtherDesk.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/YgsSonucModule.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "national/YgsHavuzu.h"
#include "national/ui/FrmTopluYgsOgrenciAl.h"
#include "national/ui/FrmYgsSonuc.h"
#include "national/ui/FrmYgsSonucEkleDegistir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

// Drives the pool browser, the record editor and the take-over window through their own buttons
// and boxes, then checks both the grid and the stored record. Students and pool records are seeded
// before a window is made, because the window lists them as it opens. MsgBoxScript must stand
// ready before the click that raises a box: it holds the expected texts, whole or in part, and the
// answers to give. setModalHandler() plays the user in a dialog opened by another window. Grid
// rows and columns count from 1, so column 24 is a row's cell 23, the password.
const QString kA = u"11111111110"_s;
const QString kB = u"22222222220"_s;

// Gives 0 when no row has the key, which is never a row of data since those start at 1. Tests look
// the row up again after a run instead of trusting its old place.
int satirBul(const FrmYgsSonuc &w, const QString &key)
{
    for (int r = 1; r <= w.SpPuan->MaxRows(); ++r)
        if (w.SpPuan->GetText(r, 2) == key)
            return r;
    return 0;
}

// Ten right and three wrong give a first net of 10 - 3/4 = 9,25. The values after the first score
// are simply left off.
QString cevapA()
{
    return osymCevabi(kA, u"Ali Veli Yılmaz"_s,
                      {u"10"_s, u"3"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"245,123"_s});
}

// Both students have a password in the exam and none given for the pool. The second pool record
// has figures of its own, so a test can tell an untouched record from a rewritten one.
class BrowserTest : public NationalTest
{
protected:
    void SetUp() override
    {
        NationalTest::SetUp();
        addStudent(1, u"Ali"_s, u"Yılmaz"_s, kA, u"sifreA"_s);
        addStudent(2, u"Bora"_s, u"Kaya"_s, kB, u"sifreB"_s);
        addPool(kA, u"Ali"_s, u"Yılmaz"_s);
        addPool(kB, u"Bora"_s, u"Kaya"_s, 1, 1, 0.75, 100.0);
    }
};

} // namespace

// No box per student: the failed query is counted in the one closing box with its reason, and a
// run where one failed is not told as done.
TEST_F(BrowserTest, BulkFetchWritesTheAnsweredRowAndReportsTheOther)
{
    FrmYgsSonuc w;
    ASSERT_EQ(w.SpPuan->MaxRows(), 2);
    EXPECT_TRUE(w.SpPuan->GetColHidden(24));
    fake->answers.insert(kA, cevapA());
    {
        MsgBoxScript none;
        // With nothing marked the run ends at this box, and no query may have been sent.
        none.expect(u"İşaretli Öğrenci Bilgisi Bulunamadı!\r\nInternetten YGS Sonuçları Alınamadı."_s);
        w.CmdYGSGetir->click();
        EXPECT_TRUE(fake->asked.isEmpty());
    }
    QTest::mouseClick(w.CmdIsaret, Qt::LeftButton);
    // The caption names what the next click will do, so after marking all it offers to unmark
    // them.
    EXPECT_EQ(w.CmdIsaret->text(), u"Tümü İşaretsiz"_s);
    EXPECT_EQ(w.SpPuan->GetText(1, 1), u"1"_s);
    EXPECT_EQ(w.SpPuan->GetText(2, 1), u"1"_s);
    // Kept from before the run, to show later that a failed query leaves its row as it was.
    const QString bTrkNet = w.SpPuan->GetText(satirBul(w, kB), 7);
    {
        MsgBoxScript script;
        script
            .expect(
                u"İşaretli 2 Öğrencinin YGS Sonuçları Internetten Alınacak.\r\nİşleme Devam Edilsin mi?"_s,
                vb::Yes)
            .expect(u"YGS Sonuçlarının Internetten Alınma İşlemi Bitti; bazı öğrencilerin sonuçları "
                    "alınamadı.\r\n\r\nAlınan: 1 öğrenci\r\nAlınamayan: 1 öğrenci\r\n\r\nAlınamama "
                    "nedeni:\r\n- no answer (1 öğrenci)"_s);
        w.CmdYGSGetir->click();
        EXPECT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().at(1).icon(), vb::Exclamation);
        // The passwords go out with the queries but must not appear in a box the user sees.
        for (const QString &t : script.texts())
            EXPECT_FALSE(t.contains(u"sifre"_s));
    }
    // Each query carried its own student's password only.
    ASSERT_EQ(fake->asked.size(), 2);
    EXPECT_EQ(fake->asked[0], qMakePair(kA, u"sifreA"_s));
    EXPECT_EQ(fake->asked[1], qMakePair(kB, u"sifreB"_s));
    const int a = satirBul(w, kA);
    EXPECT_EQ(w.SpPuan->GetText(a, 7), u"9,25"_s);
    EXPECT_EQ(w.SpPuan->GetText(a, 17), u"245,123"_s);
    // The answer gives the name as one text, "Ali Veli Yılmaz". Its last word is the surname, so
    // both first names stay together here.
    EXPECT_EQ(w.SpPuan->GetText(a, 3), u"Ali Veli"_s);
    EXPECT_EQ(w.SpPuan->GetText(satirBul(w, kB), 7), bTrkNet);
    EXPECT_DOUBLE_EQ(poolValue(kB, u"TrkNet"_s).toDouble(), 0.75);
}

TEST_F(BrowserTest, WithoutTheServiceAddressOneBoxBeforeTheRunAndTheAddressCanBeTypedIn)
{
    // The real service, with no address set: one box names where it is set, no student is tried.
    setNationalResultsQuery(nullptr);
    const QString ayarlar = QDir(gProgramYolu).filePath(u"Ayarlar.ini"_s);
    // One text for each time the address is asked for. The first has a scheme that is refused; the
    // second is good but has spaces around it, which must be gone from the stored address.
    QStringList yazilan{u"ftp://127.0.0.1/x"_s, u" https://sonuc.example.org/sorgu "_s};
    int acilan = 0;
    // Stands in for the user at the address prompt. takeFirst() needs a text left in the list, so
    // the prompt may open twice and no more.
    setModalHandler([&](QDialog *d) {
        auto *giris = qobject_cast<QInputDialog *>(d);
        EXPECT_NE(giris, nullptr);
        if (!giris)
            return int(QDialog::Rejected);
        ++acilan;
        giris->setTextValue(yazilan.takeFirst());
        return int(QDialog::Accepted);
    });
    FrmYgsSonuc w;
    w.CmdIsaret->click();
    const QString adresYok =
        u"Sonuç servisinin adresi tanımlı değil: Ayarlar.ini dosyasının [YGS] bölümüne "
        "SorguAdresi olarak yazılır ya da burada girilir.\r\n\r\nAdres şimdi girilsin mi?"_s;
    {
        MsgBoxScript script;
        script.expect(adresYok, vb::No);
        w.CmdYGSGetir->click();
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(acilan, 0);
    {
        // A wrong address is refused with its reason and asked again; a good one is stored and
        // the run goes on to its own question.
        MsgBoxScript script;
        // The last answer is No: the run has got as far as its usual question, and stopping there
        // keeps the test from sending a real query.
        script.expect(adresYok, vb::Yes)
            .expect(u"Sonuç sorgusunun adresi geçersiz: yalnız https adresi kullanılabilir."_s, vb::Yes)
            .expect(u"İşaretli 2 Öğrencinin YGS Sonuçları Internetten Alınacak."_s, vb::No);
        w.CmdYGSGetir->click();
    }
    // The handler refers to local variables of this test, so it is taken away before they go.
    setModalHandler({});
    EXPECT_EQ(acilan, 2);
    EXPECT_EQ(HttpsNationalResultsQuery::configuredUrl(), u"https://sonuc.example.org/sorgu"_s);
    EXPECT_TRUE(QFileInfo::exists(ayarlar));
    // An empty text means that nothing stands in the way of a query any more.
    EXPECT_TRUE(SorguHazirDegil().isEmpty());
}

TEST_F(BrowserTest, MarkAllFiltersAndPrintRefusal)
{
    FrmYgsSonuc w;
    {
        MsgBoxScript script;
        script.expect(u"İşaretli Öğrenci Bilgisi Bulunamadı!\r\nYazdırma İşlemi Yapılamadı."_s);
        // Printing works on the marked rows, so a freshly opened list, where none is marked, has
        // nothing to print.
        w.cmdYazdir->click();
    }
    // The list follows the box as it is typed in, with no button to press; clearing the box brings
    // both rows back.
    QTest::keyClicks(w.TxtTcKimlikNo, u"2"_s);
    ASSERT_EQ(w.SpPuan->MaxRows(), 1);
    EXPECT_EQ(w.SpPuan->GetText(1, 2), kB);
    // The pool record was seeded without a password, so this one comes from the exam's student
    // with the same key.
    EXPECT_EQ(w.SpPuan->GetText(1, 24), u"sifreB"_s);
    w.TxtTcKimlikNo->clear();
    ASSERT_EQ(w.SpPuan->MaxRows(), 2);
    // The first click marks all rows and the second unmarks them, which also brings the first
    // caption back.
    w.CmdIsaret->click();
    w.CmdIsaret->click();
    EXPECT_EQ(w.CmdIsaret->text(), u"Tümü İşaretli"_s);
    EXPECT_EQ(w.SpPuan->GetText(1, 1), u"0"_s);
}

TEST_F(BrowserTest, DeleteAsksAndRemovesTheRowAndTheRecord)
{
    FrmYgsSonuc w;
    // Deleting works on the active row and not on the marked ones. Row 1 is the first student,
    // whose number the question must name.
    w.SpPuan->SetActiveCell(1, 2);
    {
        MsgBoxScript script;
        script.expect(u"Öğrencinin YGS Sonuç Bilgileri Silinecek!"_s, vb::No);
        w.CmdSil->click();
    }
    EXPECT_EQ(w.SpPuan->MaxRows(), 2);
    {
        MsgBoxScript script;
        script.expect(u"T.C.Kimlik No : "_s + kA, vb::Yes);
        w.CmdSil->click();
    }
    EXPECT_EQ(w.SpPuan->MaxRows(), 1);
    EXPECT_FALSE(poolValue(kA, u"Adi"_s).isValid());
}

TEST_F(BrowserTest, EditorLoadsSavesRenamesAndFetchesWithTheTypedStudentsPassword)
{
    {
        Db db;
        ASSERT_TRUE(db.open(YgsSonucYolu()));
        // 95.25 shows whether the editor pads a score to fit its box, and 'hs' whether the
        // password follows the record when its key changes.
        ASSERT_TRUE(
            db.exec(u"UPDATE YgsSonuc SET Ygs1Puan = 95.25, OsymSifre = 'hs' WHERE TcKimlikNo = ?"_s, {kB}));
    }
    FrmYgsSonuc w;
    const int b = satirBul(w, kB);
    w.SpPuan->SetActiveCell(b, 2);
    bool handled = false;
    // Called in place of showing the editor, which is already filled from the active row. What it
    // returns is taken as the dialog's result, so it passes on the editor's own.
    setModalHandler([&](QDialog *d) {
        auto *e = qobject_cast<FrmYgsSonucEkleDegistir *>(d);
        if (!e)
            return 0;
        handled = true;
        EXPECT_EQ(e->TxtTcKimlik->text(), kB);
        EXPECT_EQ(e->TxtYgsPuan[0]->text(), u"095,250"_s);
        EXPECT_EQ(e->LblNet[0]->text(), u"0,75"_s);
        // The net beside the boxes is worked out again as they change, before anything is saved: 7
        // - 2/4 = 6,50.
        e->TxtDogru[1]->setText(u"7a"_s);
        e->TxtYanlis[1]->setText(u"2"_s);
        EXPECT_EQ(e->LblNet[1]->text(), u"6,50"_s);
        e->TxtYgsPuan[1]->clear();
        e->TxtYgsPuan[1]->setFocus();
        // The box has fixed places for its digits, so typing has to start at the first one. "31"
        // then leaves the rest unfilled and is stored as 31.0.
        e->TxtYgsPuan[1]->setCursorPosition(0);
        QTest::keyClicks(e->TxtYgsPuan[1], u"31"_s);
        // A used key is refused with the window left open.
        e->TxtTcKimlik->setText(kA);
        {
            MsgBoxScript script;
            script.expect(
                u"T.C.Kimlik No : "_s + kA
                + u"\r\n\r\nBu T.C.Kimlik Numarası Daha Önce Kullanılmış!\r\nDeğiştirip Yeniden Deneyiniz."_s);
            e->CmdKaydet->click();
            EXPECT_EQ(script.titles().value(0), u"Kayıt Yapılamadı."_s);
        }
        // After the refusal the same window saves under a free key, so what was typed before must
        // still be in its boxes.
        e->TxtTcKimlik->setText(u"33333333333"_s);
        e->CmdKaydet->click();
        return e->result();
    });
    w.CmdDegistir->click();
    setModalHandler({});
    // Without this, an editor that never opened would skip every check inside the handler and the
    // test would still pass them.
    ASSERT_TRUE(handled);
    EXPECT_EQ(w.ATcKimlikNo, u"33333333333"_s);
    // The row keeps its place and is rewritten with the new key, so b is still valid.
    EXPECT_EQ(w.SpPuan->GetText(b, 2), u"33333333333"_s);
    EXPECT_FALSE(poolValue(kB, u"Adi"_s).isValid());
    EXPECT_EQ(poolValue(u"33333333333"_s, u"OsymSifre"_s).toString(), u"hs"_s);
    EXPECT_DOUBLE_EQ(poolValue(u"33333333333"_s, u"Ygs2Puan"_s).toDouble(), 31.0);
    EXPECT_EQ(poolValue(u"33333333333"_s, u"SosDogru"_s).toInt(), 7);

    // The single fetch: the typed identity number's own password, empty for an unknown one.
    FrmYgsSonucEkleDegistir e;
    // No key was set before loading, so the editor starts on a new record.
    e.Yukle();
    // Ten digits, one short of an identity number: refused before any query is sent.
    e.TxtTcKimlik->setText(u"1234567890"_s);
    {
        MsgBoxScript script;
        script.expect(u"T.C.Kimlik Numarası Tam  Olarak Girilmemiş!\r\nİşlem Yapılamadı."_s);
        e.CmdYGSGetir->click();
    }
    e.TxtTcKimlik->setText(kA);
    fake->answers.insert(kA, osymCevabi(kA, u"Ali Veli Yılmaz"_s,
                                        {u"10"_s, u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                         u"245,5"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s}));
    {
        MsgBoxScript script;
        script.expect(u"YGS Sonuçları Internetten Alındı."_s);
        e.CmdYGSGetir->click();
    }
    EXPECT_EQ(fake->asked.last(), qMakePair(kA, u"sifreA"_s));
    EXPECT_EQ(e.LblNet[0]->text(), u"9.25"_s);
    EXPECT_EQ(e.TxtYgsPuan[0]->text(), u"245,500"_s);
    EXPECT_EQ(e.LblYGSSira[0]->text(), u"7"_s);
    // The answer gives one rank only, and the others read 0 instead of staying blank.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(e.LblYGSSira[size_t(i)]->text(), u"0"_s);
    e.TxtTcKimlik->setText(u"99999999999"_s);
    {
        MsgBoxScript script;
        script.expect(u"YGS Sonuçları Internetten Alınamadı."_s);
        e.CmdYGSGetir->click();
    }
    // No student of the exam has this number. The query is still sent, with an empty password and
    // not the one used just before.
    EXPECT_EQ(fake->asked.last(), qMakePair(u"99999999999"_s, QString()));
}

TEST_F(NationalTest, EditorKeysMoveThroughTheBoxesAndEscGivesUp)
{
    FrmYgsSonucEkleDegistir e;
    e.show();
    e.Yukle();
    // focusWidget() answers only for the active window, so the editor is shown and made active
    // before the keys are sent.
    QApplication::setActiveWindow(&e);
    e.TxtYgsPuan[5]->setFocus();
    // Return in the last score box goes on to the save button, so a record can be entered without
    // the mouse.
    QTest::keyClick(e.TxtYgsPuan[5], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e.CmdKaydet);
    e.TxtAdi->setText(u"x"_s);
    e.TxtTcKimlik->setText(u"123"_s);
    e.TxtAdi->setFocus();
    QTest::keyClick(e.TxtAdi, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), e.TxtTcKimlik);
    // The box that is entered has its text selected, so typing replaces the old value.
    EXPECT_EQ(e.TxtTcKimlik->selectedText(), u"123"_s);
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    // The number typed above must not reach the caller when the editor is given up.
    EXPECT_TRUE(e.ATcKimlikNo.isEmpty());
}

TEST_F(NationalTest, TakeOverListsAnExamsStudentsAndTransfersTheMarkedOnes)
{
    addStudent(10, u"Xa"_s, u"Xs"_s, kA, u"px"_s);
    addStudent(20, u"Ya"_s, u"Ys"_s, kB, u"py"_s);
    // No identity number: the listing below shows the student number, 57, in the key's place, and
    // the transfer stores the record under it.
    addStudent(57, u"Za"_s, u"Zs"_s, QVariant(), QVariant());
    addStudent(5, u"Başka"_s, u"Sınıf"_s, u"44444444444"_s, QVariant(), u"11"_s, u"B"_s);
    // Already in the pool under another surname. The listing leaves such a student unmarked, so
    // the transfer does not write over the record.
    addPool(kA, u"Xa"_s, u"Eski"_s, 3, 1, 2.75, 150.0);
    FrmTopluYgsOgrenciAl w;
    ASSERT_EQ(w.SpSinavlar->MaxRows(), 1);
    ASSERT_EQ(w.SpSinif->MaxRows(), 2);
    EXPECT_EQ(w.SpSinif->GetText(2, 2), u"12A"_s);
    EXPECT_EQ(w.SpSinif->sheet()->GetCellType(1, 1), SpreadModel::CellType::Check); // a tick box, not "1"
    // Unticking 11B leaves the three students of 12A, and the fourth must not be listed.
    w.SpSinif->SetText(1, 1, u"0"_s);                                               // class 11B left out
    w.CmdGoster->click();
    ASSERT_EQ(w.SpPuan->MaxRows(), 3);
    // The offer to take over scores is hidden, because this page lists an exam's students without
    // stored results.
    EXPECT_TRUE(w.ChkPuanAktar->isHidden());
    const QStringList marks = {w.SpPuan->GetText(1, 1), w.SpPuan->GetText(2, 1), w.SpPuan->GetText(3, 1)};
    EXPECT_EQ(marks, (QStringList{u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(w.SpPuan->GetText(3, 2), u"57"_s);
    EXPECT_EQ(w.SpPuan->GetText(2, 24), u"py"_s);
    {
        MsgBoxScript script;
        script.expect(u"İşaretli Öğrenciler Aktarılacak!\r\nİşleme Devam Etmek İstiyor musunuz?"_s, vb::Yes)
            .expect(u"2 İşaretli Öğrencinin Bilgisi AkTarıldı."_s);
        w.CmdYGSGetir->click();
    }
    // One record was there before and two are added; the unmarked student neither adds nor changes
    // one.
    EXPECT_EQ(poolCount(), 3);
    EXPECT_EQ(poolValue(kA, u"Soyadi"_s).toString(), u"Eski"_s);
    EXPECT_DOUBLE_EQ(poolValue(kA, u"TrkNet"_s).toDouble(), 2.75);
    EXPECT_EQ(poolValue(u"57"_s, u"Adi"_s).toString(), u"Za"_s);
    EXPECT_EQ(poolValue(kB, u"Ygs1Puan"_s), QVariant(0));
    // The password shown in the grid is not carried into the pool.
    EXPECT_FALSE(poolValue(kB, u"OsymSifre"_s).toString() == u"py"_s);
}

// At 1366 × 900 every caption of the take-over's grids shows whole, the student grid's after a
// listing too.
TEST_F(NationalTest, TakeOverCaptionsReadWhole)
{
    addStudent(10, u"Xa"_s, u"Xs"_s, kA, u"px"_s);
    FrmTopluYgsOgrenciAl w;
    w.show();
    // Lets the pending layout work finish, so that the captions are measured at the widths the
    // user sees.
    QApplication::processEvents();
    w.CmdGoster->click();
    ASSERT_EQ(w.SpPuan->MaxRows(), 1);
    for (SpreadGrid *g : {w.SpSinavlar, w.SpSinif, w.SpDrsSinif, w.SpPuan})
        EXPECT_TRUE(ColumnFit::cutCaptions(g).isEmpty())
            << g->objectName().toStdString() << ": " << ColumnFit::cutCaptions(g).join(u", "_s).toStdString();
}

TEST_F(BrowserTest, ReloadsWhenTheActiveExamChanges)
{
    FrmYgsSonuc w;
    ASSERT_EQ(w.SpPuan->MaxRows(), 2);
    w.CmdIsaret->click();
    // Added behind the window's back: the list learns of it only when the signal below makes it
    // load again.
    addPool(u"33333333333"_s, u"Can"_s, u"Ek"_s);
    emit SinavBaglami::instance().degisti();
    ASSERT_EQ(w.SpPuan->MaxRows(), 3);
    // Marks belong to one listing and are not carried over to the next, not even for the two rows
    // that were there before.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(w.SpPuan->GetText(r, 1), u"0"_s);
}

namespace {

// The course-program page: classes ticked, the students of the ticked ones with their stored
// results, and a transfer that takes the numbers too; the course file stays as it was.
TEST_F(NationalTest, CoursePageListsStoredResultsAndTransfersThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        auto ana = KursDosyalari::anaOlustur(dir.path());
        // The same object serves both students; only the number, class and identity number change
        // in between.
        KursDosyalari::Ogrenci o;
        o.numara = 7;
        o.ad = u"Can"_s;
        o.soyad = u"Er"_s;
        o.sinif = u"12A"_s;
        o.tc = kA;
        KursDosyalari::ogrenciGenel(*ana, o);
        o.numara = 8;
        o.sinif = u"11B"_s;
        o.tc = kB;
        KursDosyalari::ogrenciGenel(*ana, o);
        // Only the first student has stored results. The second score has four decimals, to show
        // the rounding to three in the grid.
        KursDosyalari::sonuc(*ana, u"OgrenciOSYM"_s, kA,
                             {{u"TRKD"_s, 27}, {u"TRKY"_s, 5}, {u"YGS1"_s, 98.5}, {u"YGS2"_s, 312.4567}});
    }
    const QString yol = QDir(dir.path()).filePath(u"VOSKEL.MDB"_s);
    // Read after the block above has let go of the file, so that these bytes are its finished
    // state and any later difference comes from the window.
    const QByteArray once = KursDosyalari::icerik(yol);
    // Puts the two global settings back when the test ends, a failed ASSERT included, so that they
    // do not leak into the next test.
    struct AyarGeriAl
    {
        ~AyarGeriAl()
        {
            gKurumDataYolu.clear();
            gOgrencilerGetirmeSekli = 0;
        }
    } geriAl;
    // Both settings must be in place before the window is made, since its class list is already
    // filled when the window is first looked at.
    gKurumDataYolu = dir.path();
    gOgrencilerGetirmeSekli = 1;

    FrmTopluYgsOgrenciAl w;
    EXPECT_TRUE(w.LblUyari->isHidden());
    ASSERT_EQ(w.SpDrsSinif->MaxRows(), 2);
    EXPECT_EQ(w.SpDrsSinif->GetText(2, 2), u"12A"_s);
    w.PicSelectDrsNone->click();
    // Classes are listed in order, 11B then 12A, so row 2 is the class of the student with
    // results.
    w.SpDrsSinif->SetText(2, 1, u"1"_s);
    w.CmdVoskelOgrenciGoster->click();
    w.CmdVoskelOgrenciGoster->click(); // a second listing replaces the first
    ASSERT_EQ(w.SpPuan->MaxRows(), 1);
    // Here the rows carry results, so the choice to transfer them is offered. The longer question
    // further down appears without the test touching it.
    EXPECT_FALSE(w.ChkPuanAktar->isHidden());
    EXPECT_EQ(w.SpPuan->GetText(1, 2), kA);
    EXPECT_EQ(w.SpPuan->GetText(1, 7), u"25,75"_s);
    EXPECT_EQ(w.SpPuan->GetText(1, 17), u"098,500"_s);
    EXPECT_EQ(w.SpPuan->GetText(1, 18), u"312,457"_s);
    {
        MsgBoxScript script;
        script
            .expect(
                u"İşaretli Öğrencilere Doğru ve Yanlış Sayıları İle Puanları da Aktarılacak!\r\nİşleme Devam "
                u"Etmek İstiyor musunuz?"_s,
                vb::Yes)
            .expect(u"1 İşaretli Öğrencinin Bilgisi AkTarıldı."_s);
        w.CmdYGSGetir->click();
    }
    EXPECT_DOUBLE_EQ(poolValue(kA, u"TrkNet"_s).toDouble(), 25.75);
    // The transfer takes the score from the grid's cell, so the pool receives the rounded 312.457
    // and not the 312.4567 of the course file.
    EXPECT_NEAR(poolValue(kA, u"Ygs2Puan"_s).toDouble(), 312.457, 1e-9);
    EXPECT_EQ(KursDosyalari::icerik(yol), once);

    // Students taken from elsewhere: the warning, and the page lists nothing.
    gOgrencilerGetirmeSekli = 0;
    // A second window, made after the setting has changed; its page must stay empty even when the
    // listing is asked for.
    FrmTopluYgsOgrenciAl baska;
    EXPECT_FALSE(baska.LblUyari->isHidden());
    EXPECT_EQ(baska.SpDrsSinif->MaxRows(), 0);
    baska.CmdVoskelOgrenciGoster->click();
    EXPECT_EQ(baska.SpPuan->MaxRows(), 0);
    EXPECT_TRUE(baska.ChkPuanAktar->isHidden());
}

} // namespace

// The record editor left open while a second desk (a process of its own) saves or deletes the
// same record: the save writes only the values the officer changed, refuses by name a value both
// changed differently, and names a record the other desk deleted (never made again).
TEST_F(BrowserTest, EditorWritesOnlyItsOwnChangesAndNamesTheOtherDesks)
{
    // One round of the table below. A null pointer is a choice in itself, as noted at the fields,
    // so it is tested before it is turned into text.
    struct Durum
    {
        const char *ad;
        const char *digerAdi; // the other desk's first name; none: it deletes the record
        const char *adi;      // the officer's first name; none: he changes the surname only
        const char *kutu;     // a word of the refusal's box; none: saved
        const char *dosyaAdi; // the record's first name in the file afterwards; none: no record
        const char *dosyaSoyadi;
    };
    // Three outcomes from the same start, Bora Kaya: changes to different fields are merged into
    // Ayse Demir, two changes to one field are refused and the file keeps Ayse Kaya, and a deleted
    // record stays deleted.
    const Durum durumlar[] = {
        {"the other desk changed the first name, the officer the surname", "Ayse", nullptr, nullptr, "Ayse",
         "Demir"},
        {"both changed the first name otherwise: refused by name", "Ayse", "Fatma", "Adı", "Ayse", "Kaya"},
        {"the other desk deleted the record: named, not made again", nullptr, nullptr, "(silinmiş)", nullptr,
         nullptr},
    };
    // The other desk is a process of its own, and a full path names the same file whatever
    // directory it runs in.
    const QString dosya = QFileInfo(YgsSonucYolu()).absoluteFilePath();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        {
            Db db;
            ASSERT_TRUE(db.open(YgsSonucYolu()));
            // Each round starts from the same record: what SetUp or the round before left is
            // removed, then seeded again.
            ASSERT_TRUE(db.exec(u"DELETE FROM YgsSonuc WHERE TcKimlikNo = ?"_s, {kB}));
        }
        addPool(kB, u"Bora"_s, u"Kaya"_s, 1, 1, 0.75, 100.0);
        FrmYgsSonucEkleDegistir e;
        // Tells Yukle() which record to load, so it has to be set first.
        e.GTcKimlikNo = kB;
        e.Yukle();
        ASSERT_EQ(e.TxtAdi->text(), u"Bora"_s);
        // The order matters: the editor has loaded its copy, and only then does the other desk
        // write. The other way round, the editor would load the new values and there would be no
        // clash to find.
        EXPECT_EQ(d.digerAdi ? otherDeskSavesPoolRecord(dosya, kB, u"Adi"_s, QString::fromUtf8(d.digerAdi))
                             : otherDeskDeletesPoolRecord(dosya, kB),
                  u"written"_s);
        if (d.adi)
            e.TxtAdi->setText(QString::fromUtf8(d.adi));
        else
            e.TxtSoyadi->setText(u"Demir"_s);
        // With no box expected, the save has to go through without one.
        MsgBoxScript boxes;
        if (d.kutu)
            boxes.expect(QString::fromUtf8(d.kutu));
        e.CmdKaydet->click();
        // Accepted exactly when no refusal is expected; a refused save leaves the editor open.
        EXPECT_EQ(e.result() == QDialog::Accepted, d.kutu == nullptr);
        if (d.dosyaAdi) {
            EXPECT_EQ(poolValue(kB, u"Adi"_s).toString(), QString::fromUtf8(d.dosyaAdi));
            EXPECT_EQ(poolValue(kB, u"Soyadi"_s).toString(), QString::fromUtf8(d.dosyaSoyadi));
            // The other desk's counts stay as they were.
            EXPECT_DOUBLE_EQ(poolValue(kB, u"Ygs1Puan"_s).toDouble(), 100.0);
            // The editor shows the file's first name.
            EXPECT_EQ(e.TxtAdi->text(), QString::fromUtf8(d.dosyaAdi));
        } else {
            EXPECT_FALSE(poolValue(kB, u"Adi"_s).isValid());
        }
    }
}
