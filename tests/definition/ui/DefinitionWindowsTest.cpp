// The definition windows driven through their real controls: tests, subjects, score types,
// the institution and its SMS panel, the hub.

#include "DefinitionWindowFixture.h"
#include "GercekKutular.h"
#include "OtherDesk.h"
#include "core/Schema.h"
#include "core/SonucDurumu.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"
#include "scoring/PuanHesabiModule.h"

using namespace Qt::StringLiterals;
using namespace DefinitionTesting;

namespace {

// One dialog goes through three refusals and then a save. A refusal leaves it open, so the next
// attempt starts from what the last one left in the boxes.
TEST_F(DefinitionWindowTest, TestEditorRefusesInOrderThenSavesTheFoldedCode)
{
    // Read from the template and not written out, so the duplicate case holds whatever test 2 is
    // called there.
    const QString otherCode = exam()->scalar(u"SELECT TestKod FROM Testler WHERE TestID = 2"_s).toString();
    const QString otherName = exam()->scalar(u"SELECT TestAd FROM Testler WHERE TestID = 2"_s).toString();
    frmSinavTestTanimlama window;
    auto *grid = child<SpreadGrid>(&window, u"sprTestler"_s);
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->GetHeaderText(1, 1), u"(YGS) Yükseköğretime Geçiş Sınavı"_s);
    EXPECT_FALSE(child<QPushButton>(&window, u"cmdYeni"_s)->isEnabled());

    MsgBoxScript boxes;
    // The order matters: blank code, code already in use, then missing name. The second attempt
    // also has an empty name, yet the box is about the code, so the code is checked first.
    boxes.expect(u"Lütfen Test Kodunu giriniz!"_s)
        .expect(u" Test Kodu daha önce "_s + otherName + u" testinde kullanılmış."_s)
        .expect(u"Lütfen Test Adını giriniz!"_s);
    // Takes the place of running the dialog and is called from inside the click on cmdDuzenle
    // below. What it returns is the answer the opening window gets.
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u"Test Düzenleme"_s);
        auto *kod = child<QLineEdit>(d, u"txtKod"_s);
        auto *ad = child<QLineEdit>(d, u"txtAd"_s);
        auto *tamam = child<QPushButton>(d, u"cmdTamam"_s);
        // A single blank has to count as no code at all.
        kod->setText(u" "_s);
        ad->setText(QString());
        tamam->click();
        // The same code in small letters must still collide with test 2, so the comparison has to
        // work on the folded code.
        kod->setText(otherCode.toLower());
        tamam->click();
        kod->setText(u"fiz"_s);
        tamam->click();
        // The blanks at both ends must be gone from the saved name, as the grid's second column
        // shows afterwards.
        ad->setText(u" Temel Test "_s);
        tamam->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(boxes.count(), 3);
    // Titles are compared exactly: the box about a used code says "Dikkat", the other two say it
    // in capitals.
    EXPECT_EQ(boxes.titles(), (QStringList{u"DİKKAT"_s, u"Dikkat"_s, u"DİKKAT"_s}));
    // "fiz" becomes "FİZ" with a dotted capital, the Turkish folding of i, and not "FIZ".
    EXPECT_EQ(grid->GetText(1, 1), u"FİZ"_s);
    EXPECT_EQ(grid->GetText(1, 2), u"Temel Test"_s);
}

TEST_F(DefinitionWindowTest, SubjectsStandardValuesThenLoweringACount)
{
    frmSinavDersTanimlama window;
    // The window takes its test from these fields and reads the subjects in Yukle, so they are set
    // before that call.
    window.TestID = 1;
    window.TestAdi = u"YGS"_s;
    window.Yukle();
    auto *grid = child<SpreadGrid>(&window, u"sprDersler"_s);
    EXPECT_TRUE(grid->GetColHidden(6));

    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::No);
        child<QPushButton>(&window, u"cmdDefault"_s)->click();
        // Declining must leave the key alone: 2 booklets times 42 questions are still 84.
        EXPECT_EQ(exam()->scalar(u"SELECT COUNT(*) FROM Sorular"_s).toInt(), 84);
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::Yes);
        // The values cut Türkçe's questions 41 and 42: asked first, in every booklet.
        boxes.expect(u"\nTürkçe dersinden:\nKitapçık A, B: 41–42. sorular (41–42. sıralar)\n"_s, vb::Yes);
        child<QPushButton>(&window, u"cmdDefault"_s)->click();
        // The general question has to come before the one about the cut, which the order of the
        // titles confirms.
        EXPECT_EQ(boxes.titles(), (QStringList{u"UYARI"_s, u"DİKKAT"_s}));
    }
    ASSERT_GE(grid->MaxRows(), 1);
    EXPECT_EQ(grid->GetText(1, 1), u"TRK"_s);
    EXPECT_EQ(grid->GetText(1, 2), u"Türkçe"_s);
    EXPECT_EQ(grid->GetText(1, 3), u"40"_s);
    EXPECT_EQ(grid->GetText(1, 4), u"27.62"_s);
    EXPECT_EQ(grid->GetText(1, 5), u"8.8"_s);
    // Question 40 has the ID 101040, so the highest ID shows that the tail was cut and not some
    // rows in between. 2 times 40 leaves 80 rows.
    EXPECT_EQ(exam()->scalar(u"SELECT MAX(SoruID) FROM Sorular"_s).toInt(), 101040);
    EXPECT_EQ(exam()->scalar(u"SELECT COUNT(*) FROM Sorular"_s).toInt(), 80);

    grid->SetActiveCell(1, 1);
    MsgBoxScript boxes;
    // Going from 40 questions to 38 takes away 39 and 40, in both booklets, which the box must say
    // before anything is deleted.
    boxes.expect(u"\nTürkçe dersinden:\nKitapçık A, B: 39–40. sorular (39–40. sıralar)\n"_s, vb::Yes);
    setModalHandler([&](QDialog *d) {
        // The mask fills the mean 27.62 up to three digits before the point and three after it.
        EXPECT_EQ(child<QLineEdit>(d, u"mskAOrt"_s)->displayText(), u"027.620"_s);
        child<QLineEdit>(d, u"txtSoruAdet"_s)->setText(u"38"_s);
        child<QLineEdit>(d, u"txtKod"_s)->setText(u"trk"_s);
        child<QPushButton>(d, u"cmdTamam"_s)->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(grid->GetText(1, 1), u"TRK"_s);
    EXPECT_EQ(grid->GetText(1, 3), u"38"_s);
    // The booklets are counted apart, because a total of 76 could also come from an uneven cut.
    // The highest ID, 101038, shows which questions stayed.
    for (int kitapcik : {1, 2}) {
        EXPECT_EQ(exam()->scalar(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik = ?"_s, {kitapcik}).toInt(),
                  38);
        EXPECT_EQ(exam()->scalar(u"SELECT MAX(SoruID) FROM Sorular WHERE Kitapcik = ?"_s, {kitapcik}).toInt(),
                  101038);
    }
}

// The exam's key rows and Türkçe's count, as text.
QStringList anahtarDokumu(Db &db)
{
    // Writes a row as "question|booklet|place" in a fixed order and puts the question count last.
    // Two such lists are equal just when neither the key rows nor the count has changed.
    QStringList satirlar;
    for (const DbRow &r : db.query(u"SELECT SoruID, Kitapcik, SiraNo FROM Sorular ORDER BY 1, 2"_s))
        satirlar << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
    return satirlar << db.scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s).toString();
}

// "Türkçe" saved with 36 questions while booklet B holds question 1 at place 40: the save is refused
// in a box naming the subject, booklet, place and question and where to mend it, with no question of
// the cut before it; the editor keeps the officer's entry and the file stays as it was.
TEST_F(DefinitionWindowTest, SubjectCountTheKeyCannotTakeIsRefusedInTheEditor)
{
    // Opens the exam anew for each dump, so it sees what has been saved and not a state held by an
    // open connection.
    const auto dokum = [this] { return anahtarDokumu(*exam()); };
    // Swaps the places of questions 1 and 40 in booklet B: 41 - 1 = 40 and 41 - 40 = 1. The
    // booklet still uses each place once, so it is a proper key until the count falls below 40.
    ASSERT_TRUE(exam()->exec(u"UPDATE Sorular SET SiraNo = 41 - SiraNo WHERE Kitapcik = 2 AND SoruID IN "
                             "(101001, 101040)"_s));
    const QStringList once = dokum();
    frmSinavDersTanimlama window;
    window.TestID = 1;
    window.TestAdi = u"YGS"_s;
    window.Yukle();
    auto *grid = child<SpreadGrid>(&window, u"sprDersler"_s);
    ASSERT_GE(grid->MaxRows(), 1);
    ASSERT_EQ(grid->GetText(1, 2), u"Türkçe"_s);
    grid->SetActiveCell(1, 1);

    MsgBoxScript boxes;
    // With 36 questions, question 1 would be kept while its place 40 lies beyond the last one.
    // Cutting the tail cannot mend that, so the save must stop.
    boxes.expect(u"Türkçe dersinin B kitapçığında 1. sorunun sırası 40; sıra 1 ile 36 arasında olmalıdır."_s);
    bool acikKaldi = false;
    QString kalanSayi;
    setModalHandler([&](QDialog *d) {
        // The handler stands in for exec(), so it shows the dialog itself; otherwise isVisible()
        // would be false whatever the save did.
        d->show();
        auto *sayi = child<QLineEdit>(d, u"txtSoruAdet"_s);
        sayi->setText(u"36"_s);
        child<QPushButton>(d, u"cmdTamam"_s)->click();
        // Still visible and not accepted means that the refusal did not close the editor. It is
        // noted inside the handler, as the dialog may be gone after the click that opened it.
        acikKaldi = d->isVisible() && d->result() != QDialog::Accepted;
        kalanSayi = sayi->text();
        EXPECT_EQ(d->focusWidget(), sayi);
        return int(QDialog::Rejected);
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    // One box in total: the question about cutting rows must not have come before the refusal.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
    EXPECT_TRUE(boxes.texts().last().contains(u"'Cevap Anahtarı Girişi' ekranından"_s));
    EXPECT_TRUE(acikKaldi);
    EXPECT_EQ(kalanSayi, u"36"_s);
    // The file is compared as a whole, so a partly carried out save would show even where the
    // count was left at 40.
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(grid->GetText(1, 3), u"40"_s);
}

// The subject editor on Türkçe at `soruAdet` questions, as the subject list opens it.
void turkceyiAc(frmSinavDersGiris &editor, int soruAdet)
{
    // Works on Türkçe, subject 1 of test 1. The fields come first because Yukle fills the controls
    // from them; soruAdet is the count the editor starts from.
    editor.ID = 1;
    editor.TestID = 1;
    editor.Kod = u"TRK"_s;
    editor.Ad = u"Türkçe"_s;
    editor.SORU_ADET = soruAdet;
    editor.Yukle();
}

// "Türkçe" 56 -> 5 over four booklets, three of them holding questions 6 to 56 the other way round:
// the real box names each booklet's questions within the screen (1366×900 and, by a test of its
// own, 1024×768), Evet and Hayır in sight on it; Hayır writes nothing.
TEST_F(DefinitionWindowTest, TheKeyCutsQuestionStandsWithinTheScreenWithItsAnswersInSight)
{
    const auto dokum = [this] { return anahtarDokumu(*exam()); };
    {
        // The rows are prepared in a block of their own, so the connection is closed and the
        // changes are committed before the editor is opened.
        std::unique_ptr<Db> db = exam();
        Transaction tx(*db);
        // Four booklets of 56 questions follow. In booklets 2 to 4 question s above 5 gets place
        // 62 - s, so 6 stands at 56 and 56 at 6: the places 6 to 56 are all used, in reverse.
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        for (int kitapcik = 1; kitapcik <= 4; ++kitapcik)
            for (int s = 1; s <= 56; ++s)
                ASSERT_TRUE(
                    db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo) VALUES (?, ?, 1, ?)"_s,
                             {SinavTanimlari::SonSoruNumarasi(1, 1, s), kitapcik,
                              kitapcik == 1 || s <= 5 ? s : 62 - s}));
        // The subject's count has to match the 56 rows per booklet, or the editor would start from
        // a file that contradicts its key.
        ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 56 WHERE DersID = 1"_s));
        ASSERT_TRUE(tx.commit());
    }
    const QStringList once = dokum();
    frmSinavDersGiris editor;
    turkceyiAc(editor, 56);
    editor.show();

    // Set up before the click, because the box opens and is answered while the click is still
    // running. Real boxes are used here since their size and place on the screen are what is
    // tested.
    GercekKutular kutular(u"Hayır"_s);
    child<QLineEdit>(&editor, u"txtSoruAdet"_s)->setText(u"5"_s);
    child<QPushButton>(&editor, u"cmdTamam"_s)->click();
    ASSERT_EQ(kutular.kutular().size(), 1);
    const GercekKutular::Kutu &kutu = kutular.kutular().first();
    // Although three booklets run the other way round, the questions lost and their places are the
    // same set in all four, so a single line can name them together.
    EXPECT_TRUE(kutu.metin.contains(
        u"\n\nTürkçe dersinden:\nKitapçık A, B, C, D: 6–56. sorular (6–56. sıralar)\n\n"_s))
        << kutu.metin.toStdString();
    // An empty answer means that neither of the two buttons lies outside the screen.
    EXPECT_EQ(kutu.ekranDisi({u"Evet"_s, u"Hayır"_s}).toStdString(), "");
    EXPECT_EQ(dokum(), once);
}

TEST_F(DefinitionWindowTest, SubjectEditorCountBoxKeepsAWholeNumber)
{
    frmSinavDersGiris editor;
    turkceyiAc(editor, 40);
    auto *count = child<QLineEdit>(&editor, u"txtSoruAdet"_s);
    // The text goes through the box's own filter even when it is set by code: the digits before
    // the letter stay, while "-4" leaves the box empty and is not turned into 4.
    count->setText(u"12a"_s);
    EXPECT_EQ(count->text(), u"12"_s);
    count->setText(u"-4"_s);
    EXPECT_EQ(count->text(), QString());
    // The editor is not shown in this test, so isVisible() would be false in either case;
    // isVisibleTo asks whether the frame would appear with it.
    EXPECT_FALSE(child<QWidget>(&editor, u"fraOrtalama2"_s)->isVisibleTo(&editor));

    frmSinavDersGiris parent;
    // Subject 3 is given two sub-subjects, which closes its count box to the officer.
    parent.ID = 3;
    parent.TestID = 1;
    parent.GrupDersSayisi = 2;
    parent.Yukle();
    EXPECT_FALSE(child<QLineEdit>(&parent, u"txtSoruAdet"_s)->isEnabled());
}

TEST_F(DefinitionWindowTest, SubjectAndScoreTypeEditorsMoveOnEnterOnlyWhenTheirRuleHolds)
{
    // Makes a subject editor for the given test and number of sub-subjects. The editors live on
    // the heap and delete themselves on close, which is how the loop at the end disposes of them.
    const auto ders = [](int testID, int grup) {
        auto *d = new frmSinavDersGiris;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->ID = 5;
        d->TestID = testID;
        d->Kod = u"MAT"_s;
        d->Ad = u"Matematik"_s;
        d->SORU_ADET = 50;
        d->GrupDersSayisi = grup;
        d->Yukle();
        // The cast gives the lambda the type QDialog *, which the table's editor field shares with
        // the score type editor.
        return static_cast<QDialog *>(d);
    };
    auto *puanTip = new frmSinavPuanTipGiris;
    puanTip->setAttribute(Qt::WA_DeleteOnClose);
    puanTip->ID = 1;
    puanTip->Kod = u"YGS-1"_s;
    puanTip->Ad = u"YGS-1"_s;
    puanTip->Yukle();

    // Each step: the box to clear (or ""), the box Enter is pressed in, where the focus ends.
    struct Adim
    {
        QString bosalt, kutu, odak;
    };
    // The steps of an editor build on one another: a box cleared in one step stays empty in the
    // later ones. For test 2, Enter in the first mskSSap leads on to a second pair, mskAOrt2 and
    // mskSSap2, while for test 1 it goes straight to cmdTamam.
    const struct
    {
        QDialog *editor;
        QList<Adim> adimlar;
    } cases[] = {
        {ders(2, 0),
         {{u"txtKod"_s, u"txtKod"_s, u"txtKod"_s},
          {{}, u"txtAd"_s, u"txtSoruAdet"_s},
          {{}, u"txtSoruAdet"_s, u"mskAOrt"_s},
          {{}, u"mskAOrt"_s, u"mskSSap"_s},
          {{}, u"mskSSap"_s, u"mskAOrt2"_s},
          {{}, u"mskAOrt2"_s, u"mskSSap2"_s},
          {{}, u"mskSSap2"_s, u"cmdTamam"_s},
          // With the name empty the first pair keeps the focus.
          {u"txtAd"_s, u"mskAOrt"_s, u"mskAOrt"_s},
          {{}, u"mskSSap"_s, u"mskSSap"_s},
          {{}, u"txtAd"_s, u"txtAd"_s}}},
        {ders(1, 0), {{{}, u"mskSSap"_s, u"cmdTamam"_s}}},
        // A subject with sub-subjects: its count box is closed, the focus goes on to the mean.
        {ders(1, 2), {{{}, u"txtAd"_s, u"mskAOrt"_s}}},
        {puanTip,
         {{{}, u"txtKod"_s, u"txtAd"_s},
          {{}, u"txtAd"_s, u"mskEnBuyukPuan"_s},
          {{}, u"mskEnBuyukPuan"_s, u"mskEnKucukPuan"_s},
          {{}, u"mskEnKucukPuan"_s, u"cmdTamam"_s},
          {u"txtKod"_s, u"mskEnBuyukPuan"_s, u"mskEnBuyukPuan"_s},
          {{}, u"mskEnKucukPuan"_s, u"cmdTamam"_s},
          {u"txtAd"_s, u"txtAd"_s, u"txtAd"_s}}},
    };
    for (const auto &c : cases) {
        QDialog *d = c.editor;
        d->show();
        for (const Adim &a : c.adimlar) {
            SCOPED_TRACE(QString(d->objectName() + u' ' + a.kutu).toStdString());
            // An empty name in the step means that nothing is to be cleared.
            if (!a.bosalt.isEmpty())
                child<QLineEdit>(d, a.bosalt)->clear();
            QWidget *kutu = child<QWidget>(d, a.kutu);
            kutu->setFocus();
            // The key is delivered straight to the box, so the result does not depend on the test
            // window being the active one on the desktop.
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(kutu, &ret);
            ASSERT_NE(d->focusWidget(), nullptr);
            // Asks the dialog for its focus child, which is known even if the window system has
            // not activated the dialog.
            EXPECT_EQ(d->focusWidget()->objectName(), a.odak);
        }
        // Closing deletes the editor, so it is the last use of the pointer.
        d->close();
    }
}

TEST_F(DefinitionWindowTest, SubSubjectButtonFollowsTheRowTheRefilledGridStandsOn)
{
    frmSinavDersTanimlama window;
    window.TestID = 1;
    window.TestAdi = u"YGS"_s;
    window.Yukle();
    auto *grid = child<SpreadGrid>(&window, u"sprDersler"_s);
    auto *grup = child<QPushButton>(&window, u"cmdGrupDersleri"_s);
    // The list opens on Türkçe, which has no sub-subjects, so there is nothing for the button to
    // open yet.
    EXPECT_FALSE(grup->isEnabled());
    ASSERT_EQ(grid->MaxRows(), 4);
    ASSERT_EQ(grid->GetText(3, 1), u"TMAT"_s);

    // The user moves to a subject with sub-subjects and saves it from the editor.
    grid->setCurrentIndex(grid->sheet()->index(2, 0));
    // The sheet's index 2 counts from 0, so it is the grid's row 3, TMAT. Moving the current index
    // makes the grid report the change as it does for a user.
    ASSERT_EQ(grid->ActiveRow(), 3);
    EXPECT_TRUE(grup->isEnabled());
    QStringList opened;
    // Notes the name of each dialog that opens and saves the subject editor alone. A sub-subject
    // window opened by mistake would show up in the list.
    setModalHandler([&](QDialog *d) {
        opened.append(d->objectName());
        if (d->objectName() == u"frmSinavDersGiris"_s)
            child<QPushButton>(d, u"cmdTamam"_s)->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    // Saving from the editor opened nothing besides the editor itself.
    EXPECT_EQ(opened, QStringList{u"frmSinavDersGiris"_s});

    // The refilled grid stands on Türkçe, which has no sub-subjects: opening them and closing
    // the empty list would have set its count to 0.
    ASSERT_EQ(grid->ActiveRow(), 1);
    EXPECT_FALSE(grup->isEnabled());
    // A click on a disabled button has no effect, so the list of opened windows must not grow and
    // Türkçe must keep its 40 questions.
    grup->click();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(exam()->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s).toInt(), 40);
}

// The subjects', score types' and weights' windows show every caption whole ("En Büyük Puan",
// a weight column's test and subject codes) and every subject's and score type's name whole in
// its column, the template's "Temel Matematik" and a long name alike.
TEST_F(DefinitionWindowTest, NamesAndCaptionsReadWhole)
{
    // A name far longer than those of the template, written before the windows are filled so that
    // they have to size their columns for it.
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    ASSERT_TRUE(exam()->exec(u"UPDATE Dersler SET DersAd = ? WHERE DersID = 2"_s, {uzun}));
    ASSERT_TRUE(exam()->exec(u"UPDATE PuanTipler SET PuanTipAd = ? WHERE PuanTipID = 1"_s, {uzun}));
    frmSinavDersTanimlama dersler;
    dersler.TestID = 1;
    dersler.TestAdi = u"YGS"_s;
    dersler.Yukle();
    frmSinavPuanTipTanimlama puanTipleri;
    frmSinavKatsayiTanimlama katsayilar;
    // The weights grid has no name column, so 0 switches the name checks off for it and leaves the
    // caption check.
    const struct
    {
        QWidget *pencere;
        const char16_t *izgara;
        int adSutunu; // 0: no name column
    } durumlar[] = {{&dersler, u"sprDersler", 2},
                    {&puanTipleri, u"sprPuanTipler", 2},
                    {&katsayilar, u"sprKatsayilar", 0}};
    for (const auto &d : durumlar) {
        auto *g = child<SpreadGrid>(d.pencere, QString::fromUtf16(d.izgara));
        SCOPED_TRACE(g->objectName().toStdString());
        ASSERT_GE(g->MaxRows(), 1);
        // The helper returns the captions that do not fit; an empty list means that they can all
        // be read.
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList());
        QStringList adlar;
        // The condition on adSutunu is part of the loop, so a grid without a name column runs
        // through no rows.
        for (int r = 1; d.adSutunu > 0 && r <= g->MaxRows(); ++r) {
            adlar.append(g->GetText(r, d.adSutunu));
            EXPECT_TRUE(ColumnFit::cellFits(g, r, d.adSutunu)) << g->GetText(r, d.adSutunu).toStdString();
        }
        if (d.adSutunu > 0) {
            // Makes sure that the long name was really among the rows measured. Without this the
            // fit check would pass on a grid that had not loaded it.
            EXPECT_TRUE(adlar.contains(uzun)) << adlar.join(u" | ").toStdString();
        }
    }
}

TEST_F(DefinitionWindowTest, ScoreTypesStandardValuesAndTheEditorsMask)
{
    // The exam type in memory decides which score types are listed: 12 for type 2 here, and 6 for
    // type 1 further down.
    gSinavTuru = 2;
    {
        frmSinavPuanTipTanimlama window;
        auto *grid = child<SpreadGrid>(&window, u"sprPuanTipler"_s);
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::Yes);
        child<QPushButton>(&window, u"cmdDefault"_s)->click();
        ASSERT_EQ(grid->MaxRows(), 12);
        EXPECT_EQ(grid->GetText(1, 5), u"7"_s);
        EXPECT_EQ(grid->GetText(12, 1), u"DIL-3"_s);
    }
    // Changed after the first window is gone. The six YGS score types must still be there, so
    // loading the standard values for LYS has not replaced them.
    gSinavTuru = 1;
    frmSinavPuanTipTanimlama window;
    auto *grid = child<SpreadGrid>(&window, u"sprPuanTipler"_s);
    ASSERT_EQ(grid->MaxRows(), 6);
    EXPECT_EQ(grid->GetText(1, 1), u"YGS-1"_s);
    grid->SetActiveCell(1, 1);
    setModalHandler([&](QDialog *d) {
        // The masks hold three digits before the point and five after it, so 153.663 shows as
        // 153.66300 and 75.8458 as 075.84580.
        EXPECT_EQ(child<QLineEdit>(d, u"mskEnBuyukPuan"_s)->displayText(), u"153.66300"_s);
        EXPECT_EQ(child<QLineEdit>(d, u"mskEnKucukPuan"_s)->displayText(), u"075.84580"_s);
        // The small i must come back as a dotted capital, as the grid shows after the save.
        child<QLineEdit>(d, u"txtKod"_s)->setText(u"ygs-i"_s);
        child<QPushButton>(d, u"cmdTamam"_s)->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(grid->GetText(1, 1), u"YGS-İ"_s);
    // The score went through the padded mask and was saved again, and it still reads 153.663
    // without the added zeros.
    EXPECT_EQ(grid->GetText(1, 3), u"153.663"_s);
}

TEST_F(DefinitionWindowTest, UsersWindowStoresAHashOneRowPerCommandAndHidesS2)
{
    // Starts from an empty user table, so that "admin" is the first user and the row numbers below
    // are certain.
    ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici"_s));
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"gizli1"_s, [] {
        QList<Kullanicilar::KomutSatiri> rows;
        for (const auto &k : KomutTablosu::Komutlar())
            rows.append({k.anahtar, k.baslik});
        return rows;
    }()));
    gKullaniciAdi = u"admin"_s;
    frmKullaniciBelirlemeSifre window;
    auto *users = child<SpreadGrid>(&window, u"vaSpread1"_s);
    auto *rights = child<SpreadGrid>(&window, u"vaSpread2"_s);
    ASSERT_EQ(users->MaxRows(), 1);
    EXPECT_EQ(users->GetText(1, 1), u"admin"_s);
    EXPECT_EQ(users->GetText(1, 2), QString()); // never shown
    ASSERT_EQ(rights->MaxRows(), 34);

    // Adds a row for a new user. The rights grid beside it now belongs to that user, which is why
    // its ticks are checked next.
    child<QPushButton>(&window, u"Command3"_s)->click();
    ASSERT_EQ(users->MaxRows(), 2);
    for (int r = 1; r <= 34; ++r)
        EXPECT_FALSE(rights->IsChecked(r, 5)) << r; // a new user starts clean
    type(users, 2, 1, u"ogretmen"_s);
    type(users, 2, 2, u"sir123"_s);
    // Looks the command up by the key in column 4, so the test does not depend on where S2 stands
    // in the list. 0 means not found, as rows count from 1.
    int s2 = 0;
    for (int r = 1; r <= 34; ++r) {
        if (rights->GetText(r, 4) == u"S2"_s)
            s2 = r;
    }
    ASSERT_GT(s2, 0);
    // A tick in column 5 takes the command away: S2 is missing from the user's tree further down,
    // while S1, left without a tick, is in it.
    tick(rights, s2, 5, true);
    auto *kaydet = child<QPushButton>(&window, u"KayitTus"_s);
    ASSERT_TRUE(kaydet->isEnabled());
    kaydet->click();
    // Saving clears the changed state, so the button closes until something is edited again.
    EXPECT_FALSE(kaydet->isEnabled());

    Db &db = *gAnaVeritabani;
    // A user is stored as one record per command, 30 in all, so one name gives 30 records and not
    // one.
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ogretmen'"_s).toInt(), 30);
    const QString stored =
        db.scalar(u"SELECT KullaniciSifre FROM Kullanici WHERE KullaniciAdi = 'ogretmen'"_s).toString();
    EXPECT_FALSE(stored.contains(u"sir123"_s));
    // The stored text must not contain the password and must still verify against it, so a mere
    // cut or an empty value would fail.
    EXPECT_TRUE(Kullanicilar::SifreOzetiDogrula(u"sir123"_s, stored));
    // The typed password leaves the screen once it is saved.
    EXPECT_EQ(users->GetText(2, 2), QString());
    const auto trees = KomutTablosu::AgacKomutlari(KomutTablosu::YetkiListesi(db, u"ogretmen"_s));
    QStringList group1;
    for (const auto &k : trees[1])
        group1.append(k.anahtar);
    // Both checks are needed: a list that came back empty would satisfy the first one alone.
    EXPECT_FALSE(group1.contains(u"S2"_s));
    EXPECT_TRUE(group1.contains(u"S1"_s));

    // The logged-in user is not deleted; the question comes first.
    users->SetActiveCell(1, 1);
    MsgBoxScript boxes;
    // Yes is given on purpose, so that the refusal to delete the logged-in user is what protects
    // the record and not the answer.
    boxes.expect(u"'admin' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::Yes)
        .expect(u"silinemez"_s);
    child<QPushButton>(&window, u"Command6"_s)->click();
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'admin'"_s).toInt(), 30);
    // The first box is the question, and a careless Enter on it must mean No.
    EXPECT_EQ(boxes.shown()[0].defaultAnswer(), vb::No);
}

TEST_F(DefinitionWindowTest, UsersWindowRefusesToSaveWithoutTheWriteRight)
{
    frmKullaniciBelirlemeSifre window;
    // Takes the write right from this window before anything is entered. Adding a row and typing
    // still work; it is the save that is refused.
    YazmaYetkisi::Ver(&window, false);
    auto *users = child<SpreadGrid>(&window, u"vaSpread1"_s);
    child<QPushButton>(&window, u"Command3"_s)->click();
    // The new user's row is the last one, whatever number of users the database holds.
    const int row = users->MaxRows();
    type(users, row, 1, u"yeni"_s);
    type(users, row, 2, u"p"_s);
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklik yapma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz"_s);
    child<QPushButton>(&window, u"KayitTus"_s)->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"Uyarı"_s});
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'yeni'"_s).toInt(),
              0);
}

TEST_F(DefinitionWindowTest, InstitutionWindowSavesTheAccountScrambledAndOpensThePanelWithoutIt)
{
    QStringList opened;
    // Records the addresses in place of opening them. The handler before it is kept and put back
    // below, since the setting is shared by the whole program and this one refers to a local list.
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        opened.append(r.target);
        return true;
    });
    {
        frmSabitBilgiler window;
        EXPECT_EQ(child<QLineEdit>(&window, u"txtSinavKod"_s)->text(), u"1"_s);
        EXPECT_EQ(child<QLineEdit>(&window, u"mskSinavTarih"_s)->text(), u"25.09.2011"_s);
        child<QPushButton>(&window, u"Command1"_s)->click();
        // The country code shows 090 although the year record was created without one.
        EXPECT_EQ(child<QLineEdit>(&window, u"txtGSMCountryCode"_s)->text(), u"090"_s);
        auto *pass = child<QLineEdit>(&window, u"txtSMSPassword"_s);
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
        child<QLineEdit>(&window, u"txtSMSUserName"_s)->setText(u"kurs"_s);
        pass->setText(u"parola9"_s);
        // The panel is closed before saving, as the main part of the window is closed to input
        // while it is open.
        child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
        child<QLineEdit>(&window, u"txtSinavAd"_s)->setText(u"Deneme Yeni"_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
        child<QPushButton>(&window, u"Command1"_s)->click();
        // The web panel is opened after the save, when an account is certainly in memory, which is
        // the case where it could slip into the address.
        child<QPushButton>(&window, u"cmdZentaMessagingService"_s)->click();
    }
    Shell::setHandler(std::move(previous));
    const DbRow row =
        gAnaVeritabani->query(u"SELECT SMS_User, SMS_Password FROM SabitBilgiler WHERE Yil = '2011'"_s)
            .value(0);
    // The user name must be stored in its scrambled form, and the password must differ from the
    // typed text and decode back to it.
    EXPECT_EQ(row[0].toString(), KorvenModule::SifreKodla(u"kurs"_s));
    EXPECT_NE(row[1].toString(), u"parola9"_s);
    EXPECT_EQ(KorvenModule::SifreCoz(row[1].toString()), u"parola9"_s);
    EXPECT_EQ(
        gAnaVeritabani->scalar(u"SELECT SinavAd FROM Sinavlar WHERE SinavID = ?"_s, {gSinavID}).toString(),
        u"Deneme Yeni"_s);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(opened[0].contains(u"User="_s));
    // The address must not carry the password in its stored form either.
    EXPECT_FALSE(opened[0].contains(row[1].toString()));
}

TEST_F(DefinitionWindowTest, InstitutionWindowSaysWhenOnlyTheExamCopyFailedAndFollowsTheSavedRecords)
{
    // The trigger sits in the exam's own database and aborts any update of the institution there,
    // while the common database has none. The save therefore succeeds in one place and fails in
    // the other.
    ASSERT_TRUE(exam()->exec(u"CREATE TRIGGER kopyaRed BEFORE UPDATE ON Kurumlar "
                             "BEGIN SELECT RAISE(ABORT, 'kopya reddedildi'); END"_s));
    frmSabitBilgiler window;
    child<QLineEdit>(&window, u"txtKurumAd"_s)->setText(u"Yeni Ad"_s);
    child<QLineEdit>(&window, u"txtSinavAd"_s)->setText(u"Yeni Deneme"_s);
    // This file is deleted by a complete save, so its presence afterwards tells whether the
    // program took the save for a success.
    const QString bayrak = QDir(gProgramYolu).filePath(u"eskiUyg.txt"_s);
    {
        // The block closes the file before the save runs; on Windows a file still open could not
        // be removed.
        QFile f(bayrak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Bilgiler kaydedildi, ancak sınavın veritabanına yazılamadı"_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    }
    EXPECT_EQ(
        gAnaVeritabani->scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
        u"Yeni Ad"_s);
    // The globals follow the common database, where the save went through, even though the exam's
    // copy keeps the old name.
    EXPECT_EQ(gKurumAd, u"Yeni Ad"_s);
    EXPECT_EQ(gSinavAd, u"Yeni Deneme"_s);
    EXPECT_NE(exam()->scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
              u"Yeni Ad"_s);
    EXPECT_TRUE(QFile::exists(bayrak)); // the save did not succeed as a whole
}

// The window left open while another desk (a second process) saves the same records: the save
// writes what the officer changed and keeps what the other desk changed; a value both changed
// otherwise is refused by name (a password masked) and nothing of the save is written.
TEST_F(DefinitionWindowTest, InstitutionWindowWritesWhatTheOfficerChangedAndNamesAClash)
{
    // The fields after the other desk's pair are the state of the whole record set, so a row also
    // proves that what nobody changed, or what was refused, stayed as it was.
    struct Durum
    {
        const char *ad;
        const char *digerAlan, *digerDeger;            // the other desk's save
        const char *kurumAd, *mudur, *sinavAd, *sifre; // the file afterwards
        const char *kutu;                              // a line of the refusal; none: no box
    };
    // In the second row both sides replace "Kurs", so the exam's name, changed by the officer
    // alone, stays "Deneme" too: a clash holds back the whole save. In the third the officer
    // enters "parola9" and the file gets "gizli1"; the line is expected just up to the quotation
    // mark, as what follows is masked.
    const Durum durumlar[] = {
        {"the other desk changed the principal: both stand", "Mudur", "Ayşe Kaya", "Yeni Ad", "Ayşe Kaya",
         "Yeni Deneme", "", nullptr},
        {"both changed the institution's name otherwise: nothing is written", "KurumAd", "Öteki Kurs",
         "Öteki Kurs", "Ali Veli", "Deneme", "",
         "Kurum Adı: dosyada \"Öteki Kurs\", sizin seçiminiz \"Yeni Ad\""},
        {"both changed the SMS password otherwise: named masked, nothing written", "SMS_Password", "gizli1",
         "Kurs", "Ali Veli", "Deneme", "gizli1", "Kullanıcı Şifre: dosyada \""},
    };
    // Made absolute for the other process, which need not share this one's working directory.
    const QString dosya = QFileInfo(gAnaVeritabani->path()).absoluteFilePath();
    Db &db = *gAnaVeritabani;
    // Serves the queries with a single placeholder for the institution. The exam's name is asked
    // for separately, because it is found by the exam's ID.
    const auto deger = [&](const QString &sql) { return db.scalar(sql, {gKurumID}).toString(); };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Returns the three tables to the common start, because the save of an earlier row may
        // have changed them, and does so before the window is filled.
        ASSERT_TRUE(db.exec(u"UPDATE Kurumlar SET KurumAd = 'Kurs' WHERE KurumID = ?"_s, {gKurumID}));
        ASSERT_TRUE(
            db.exec(u"UPDATE SabitBilgiler SET Mudur = 'Ali Veli', SMS_Password = NULL WHERE KurumID = ?"_s,
                    {gKurumID}));
        ASSERT_TRUE(db.exec(u"UPDATE Sinavlar SET SinavAd = 'Deneme' WHERE SinavID = ?"_s, {gSinavID}));
        frmSabitBilgiler window;
        // Compares the text and not the pointers, thanks to the QByteArray on the left.
        const bool sifre = QByteArray(d.digerAlan) == "SMS_Password";
        if (sifre) {
            // The password box belongs to the SMS panel, so the panel is opened for the entry and
            // closed again to hand it to the window.
            child<QPushButton>(&window, u"Command1"_s)->click();
            child<QLineEdit>(&window, u"txtSMSPassword"_s)->setText(u"parola9"_s);
            child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
        } else {
            child<QLineEdit>(&window, u"txtKurumAd"_s)->setText(u"Yeni Ad"_s);
            child<QLineEdit>(&window, u"txtSinavAd"_s)->setText(u"Yeni Deneme"_s);
        }
        // Comes after the window was filled and before its save, which is what makes it a change
        // from elsewhere. The stop here keeps a failed setup from looking like a passed row.
        ASSERT_EQ(otherDeskSavesInstitution(dosya, gYil, gKurumID, gSinavID, QString::fromUtf8(d.digerAlan),
                                            QString::fromUtf8(d.digerDeger)),
                  u"written"_s);
        {
            MsgBoxScript boxes;
            if (d.kutu)
                boxes.expect(u"Bu pencere açıldıktan sonra kurumun şu bilgileri"_s);
            child<QPushButton>(&window, u"cmdKaydet"_s)->click();
            ASSERT_EQ(boxes.count(), d.kutu ? 1 : 0);
            if (d.kutu) {
                EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
                const QString metin = boxes.shown().at(0).text;
                EXPECT_TRUE(metin.contains(QString::fromUtf8(d.kutu))) << metin.toStdString();
                // Neither the officer's password nor the other desk's may be readable in the box,
                // although the line about it has to be there.
                EXPECT_FALSE(metin.contains(u"parola9"_s) || metin.contains(u"gizli1"_s))
                    << metin.toStdString();
            }
        }
        EXPECT_EQ(deger(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s), QString::fromUtf8(d.kurumAd));
        EXPECT_EQ(deger(u"SELECT Mudur FROM SabitBilgiler WHERE KurumID = ?"_s), QString::fromUtf8(d.mudur));
        EXPECT_EQ(db.scalar(u"SELECT SinavAd FROM Sinavlar WHERE SinavID = ?"_s, {gSinavID}).toString(),
                  QString::fromUtf8(d.sinavAd));
        // The password is stored scrambled and is decoded for the comparison; the NULL set at the
        // start is expected to come out as an empty text.
        EXPECT_EQ(
            KorvenModule::SifreCoz(deger(u"SELECT SMS_Password FROM SabitBilgiler WHERE KurumID = ?"_s)),
            QString::fromUtf8(d.sifre));
        // The window shows the file's value of what the other desk changed.
        if (!sifre) {
            // After a refusal on the institution's name, the box has to show "Öteki Kurs" in place
            // of the officer's "Yeni Ad".
            EXPECT_EQ(child<QLineEdit>(&window, u"txtMudur"_s)->text(), QString::fromUtf8(d.mudur));
            EXPECT_EQ(child<QLineEdit>(&window, u"txtKurumAd"_s)->text(), QString::fromUtf8(d.kurumAd));
        }
    }
}

TEST_F(DefinitionWindowTest, AWebPanelAddressThatIsNoWebAddressIsNotOpenedAndTheUserIsTold)
{
    // Written before the window is opened. The address has a scheme that is neither http nor
    // https, so it must be stopped before it reaches the shell.
    writeFile(u"Ayarlar.ini"_s, "[SMS]\r\nPanelAdresi=javascript:alert(1)\r\n");
    QStringList opened;
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        opened.append(r.target);
        return true;
    });
    {
        frmSabitBilgiler window;
        child<QPushButton>(&window, u"Command1"_s)->click();
        MsgBoxScript boxes;
        boxes.expect(u"SMS panelinin adresi bir web adresi (http veya https) değil"_s);
        child<QPushButton>(&window, u"cmdZentaMessagingService"_s)->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    Shell::setHandler(std::move(previous));
    // The box alone would not be enough: the list proves that nothing was handed over for opening.
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
}

TEST_F(DefinitionWindowTest, InstitutionWindowDistrictsYearsFlagFileAndAnotherExam)
{
    Db &db = *gAnaVeritabani;
    // The expected district and province are read from the database, so the test does not rely on
    // which ones the template puts first.
    const int ilceID = db.scalar(u"SELECT IlceID FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toInt();
    const int ilID = db.scalar(u"SELECT IlID FROM Ilceler WHERE IlceID = ?"_s, {ilceID}).toInt();
    frmSabitBilgiler window;
    auto *il = child<QComboBox>(&window, u"cmbIl"_s);
    auto *ilce = child<QComboBox>(&window, u"cmbIlce"_s);
    auto *yil = child<QComboBox>(&window, u"cmbYil"_s);
    EXPECT_EQ(il->currentData().toInt(), ilID);
    // The district list holds the chosen province's districts and no others.
    EXPECT_EQ(ilce->count(), db.scalar(u"SELECT COUNT(*) FROM Ilceler WHERE IlID = ?"_s, {ilID}).toInt());
    EXPECT_EQ(ilce->currentData().toInt(), ilceID);
    ASSERT_EQ(yil->count(), 9);
    EXPECT_EQ(yil->itemText(0), u"2007-2008"_s);
    // The list starts with 2007-2008, so the year 2011 stands at index 2011 - 2007 = 4.
    EXPECT_EQ(yil->currentIndex(), 4);
    EXPECT_EQ(yil->currentText(), u"2011-2012"_s);
    EXPECT_FALSE(yil->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(&window, u"txtSinavMDB"_s)->text().startsWith(u"./Data/2011/"_s));

    // Another province leaves no district chosen; the save is refused and writes nothing.
    const int baskaIl = il->currentIndex() == 0 ? 1 : 0;
    // Without a second province the index chosen above would not exist.
    ASSERT_GT(il->count(), 1);
    il->setCurrentIndex(baskaIl);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit il->activated(baskaIl);
    EXPECT_EQ(ilce->currentIndex(), -1);
    // The list must have been refilled: an empty one would have no selection either, and a
    // district is picked from it further down.
    ASSERT_GT(ilce->count(), 0);
    child<QLineEdit>(&window, u"txtKurumAd"_s)->setText(u"Yeni Ad"_s);
    const QString bayrak = QDir(gProgramYolu).filePath(u"eskiUyg.txt"_s);
    {
        QFile f(bayrak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen kurumun ilçesini seçiniz!"_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    }
    // The name was changed as well, so both checks together show that the refusal came before the
    // first write.
    EXPECT_EQ(db.scalar(u"SELECT IlceID FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toInt(), ilceID);
    EXPECT_NE(db.scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
              u"Yeni Ad"_s);
    EXPECT_TRUE(QFile::exists(bayrak));

    // With a district chosen the save goes through and the old flag file goes.
    ilce->setCurrentIndex(0);
    // Taken from the window's list after the choice and compared with the file after the save.
    const int yeniIlce = ilce->currentData().toInt();
    child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    EXPECT_EQ(db.scalar(u"SELECT IlceID FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toInt(), yeniIlce);
    EXPECT_EQ(gKurumAd, u"Yeni Ad"_s);
    EXPECT_FALSE(QFile::exists(bayrak));

    // After the exam choice the window shows the exam that is active now.
    const int sabitID = db.scalar(u"SELECT SabitID FROM Sinavlar WHERE SinavID = ?"_s, {gSinavID}).toInt();
    // The second exam hangs on the same year record but differs in code, name, date and type, so a
    // box that was not refreshed would be noticed.
    ASSERT_TRUE(db.exec(u"INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                        "VALUES (?, '2', 'İkinci', '2011-11-06', 2)"_s,
                        {sabitID}));
    const int ikinci = int(db.lastInsertId());
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(d->objectName(), u"frmSinavSecim"_s);
        // The window compares nothing with the dialog itself; it has to read the active exam again
        // from this global once the dialog is accepted.
        gSinavID = ikinci; // what choosing the exam leaves behind
        return int(QDialog::Accepted);
    });
    child<QPushButton>(&window, u"cmdSinavDegistir"_s)->click();
    EXPECT_EQ(child<QLineEdit>(&window, u"txtSinavKod"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QLineEdit>(&window, u"txtSinavAd"_s)->text(), u"İkinci"_s);
    // The stored 2011-11-06 is shown with the day first.
    EXPECT_EQ(child<QLineEdit>(&window, u"mskSinavTarih"_s)->text(), u"06.11.2011"_s);
    EXPECT_EQ(child<QComboBox>(&window, u"cmbSinavTuru"_s)->currentText(), u"LYS"_s);
    // Compares the file name alone, since the box shows a path relative to the program folder.
    EXPECT_TRUE(child<QLineEdit>(&window, u"txtSinavMDB"_s)
                    ->text()
                    .endsWith(QFileInfo(KorvenModule::SinavMDBYolu(ikinci)).fileName()));
}

TEST_F(DefinitionWindowTest, WebPanelTakesThePanelsValuesOnlyWhenNoAccountIsInMemory)
{
    QStringList opened;
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        opened.append(r.target);
        return true;
    });
    // The first row has a stored account, so the values typed into the panel must not reach
    // memory: the user stays "kurs", and prefix and package stay 0. The second has none, so " yeni
    // " and " sif " are taken without their blanks, with prefix 4 and package 25, the value of
    // optMessageSendCount4.
    const struct
    {
        QVariant storedUser, storedPassword;
        QString expectedUser, expectedPassword;
        int expectedPrefix, expectedPackage;
    } cases[] = {
        {KorvenModule::SifreKodla(u"kurs"_s), KorvenModule::SifreKodla(u"p1"_s), u"kurs"_s, u"p1"_s, 0, 0},
        {QVariant(), QVariant(), u"yeni"_s, u"sif"_s, 4, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expectedUser.toStdString());
        // Prefix and package are emptied in both rows, so a number found in memory later can have
        // come from the panel alone.
        ASSERT_TRUE(gAnaVeritabani->exec(u"UPDATE SabitBilgiler SET SMS_User = ?, SMS_Password = ?, "
                                         "GSM_Prefix = NULL, SMS_Paket = NULL WHERE Yil = '2011'"_s,
                                         {c.storedUser, c.storedPassword}));
        frmSabitBilgiler window;
        child<QPushButton>(&window, u"Command1"_s)->click();
        child<QLineEdit>(&window, u"txtSMSUserName"_s)->setText(u" yeni "_s);
        child<QLineEdit>(&window, u"txtSMSPassword"_s)->setText(u" sif "_s);
        child<QLineEdit>(&window, u"txtGSMCodeDigitCount"_s)->setText(u"4"_s);
        child<QRadioButton>(&window, u"optMessageSendCount4"_s)->setChecked(true);
        // Pressed without closing the panel or saving first, so this button by itself decides
        // whether the typed values are taken.
        child<QPushButton>(&window, u"cmdZentaMessagingService"_s)->click();
        EXPECT_EQ(gSmsKullanici, c.expectedUser);
        EXPECT_EQ(gSmsSifre, c.expectedPassword);
        EXPECT_EQ(gSmsOnekHane, c.expectedPrefix);
        EXPECT_EQ(gSmsPaket, c.expectedPackage);
    }
    Shell::setHandler(std::move(previous));
    // Both addresses are checked, including the one of the row where the account was typed just
    // before.
    ASSERT_EQ(opened.size(), 2);
    for (const QString &address : opened)
        EXPECT_FALSE(address.contains(u"Pass="_s) || address.contains(u"User="_s)) << address.toStdString();
}

TEST_F(DefinitionWindowTest, HubOpensTestsScoreTypesAndWeightsAndTestsOpenTheirSubjects)
{
    QStringList opened;
    // -1 is no test's ID, so the check at the end fails if the subject window was not reached.
    int dersTestID = -1;
    // The handler is entered again from within itself: the click inside the test window opens the
    // subject window through the same handler. The name is noted before the click, so the outer
    // window comes first in the list.
    setModalHandler([&](QDialog *d) {
        opened.append(d->objectName());
        if (auto *tests = qobject_cast<frmSinavTestTanimlama *>(d))
            child<QPushButton>(tests, u"cmdDersler"_s)->click();
        if (auto *dersler = qobject_cast<frmSinavDersTanimlama *>(d)) {
            dersTestID = dersler->TestID;
            EXPECT_EQ(child<SpreadGrid>(d, u"sprDersler"_s)->MaxRows(), 4);
        }
        return int(QDialog::Rejected);
    });
    frmHesaplamaBilgileri hub;
    child<QPushButton>(&hub, u"cmdBolumGirisi"_s)->click();
    child<QPushButton>(&hub, u"cmdPuanTipGirisi"_s)->click();
    child<QPushButton>(&hub, u"cmdKatsayiGirisi"_s)->click();
    // Three buttons lead to four windows, because the subjects are opened from the tests and not
    // from the hub.
    EXPECT_EQ(opened, (QStringList{u"frmSinavTestTanimlama"_s, u"frmSinavDersTanimlama"_s,
                                   u"frmSinavPuanTipTanimlama"_s, u"frmSinavKatsayiTanimlama"_s}));
    // The test window opens the subjects of the row it stands on, which is test 1.
    EXPECT_EQ(dersTestID, 1);
}

TEST_F(DefinitionWindowTest, UsersWindowAsksBeforeLeavingAChangedRowAndRenamesCleanly)
{
    // As the table is emptied first, "admin" takes row 1 and the user added below takes row 2.
    ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici"_s));
    QList<Kullanicilar::KomutSatiri> komutlar;
    for (const auto &k : KomutTablosu::Komutlar())
        komutlar.append({k.anahtar, k.baslik});
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"p1"_s, komutlar));
    gKullaniciAdi = u"admin"_s;
    frmKullaniciBelirlemeSifre window;
    auto *users = child<SpreadGrid>(&window, u"vaSpread1"_s);
    child<QPushButton>(&window, u"Command3"_s)->click();
    type(users, 2, 1, u"ali"_s);
    type(users, 2, 2, u"x"_s);
    // "ali" has to be in the database before the name is changed, so that the next save is a
    // renaming and not a new user.
    child<QPushButton>(&window, u"KayitTus"_s)->click();
    type(users, 2, 1, u"veli"_s);
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklikler Kaydedilsin Mi?"_s, vb::Yes);
    // The signal is sent by hand, as the grid would send it when the user moves away from row 2.
    emit users->LeaveRow(2, 1);
    EXPECT_EQ(boxes.titles(), QStringList{u"Değişiklik Yaptınız"_s});
    Db &db = *gAnaVeritabani;
    // Renaming must carry all 30 records over: a leftover under "ali" would be a second user with
    // the same rights.
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ali'"_s).toInt(), 0);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'veli'"_s).toInt(), 30);
    // The password was not typed again, so the old one has to hold under the new name.
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"veli"_s, u"x"_s));
}

// The users window with "admin" (every right) logged in and a second user "ali".
TEST_F(DefinitionWindowTest, SmsPanelDefaultsAndPackages)
{
    // Stores a package of 5, a prefix length of 0 and no country code, to see which of them the
    // panel keeps and which it replaces by defaults.
    ASSERT_TRUE(
        gAnaVeritabani->exec(u"UPDATE SabitBilgiler SET SMS_Paket = 5, GSM_Prefix = 0, Ulke_Kodu = NULL "
                             "WHERE Yil = '2011'"_s));
    frmSabitBilgiler window;
    EXPECT_EQ(gSmsPaket, 5);
    child<QPushButton>(&window, u"Command1"_s)->click();
    // While the panel is open the main part of the window takes no input.
    EXPECT_FALSE(child<QWidget>(&window, u"fraMain"_s)->isEnabled());
    // The stored 5 has its own button, number 6, so it is kept. The prefix length 0 gives way to
    // 3.
    EXPECT_TRUE(child<QRadioButton>(&window, u"optMessageSendCount6"_s)->isChecked());
    EXPECT_EQ(child<QLineEdit>(&window, u"txtGSMCodeDigitCount"_s)->text(), u"3"_s);
    EXPECT_EQ(child<QLineEdit>(&window, u"txtGSMNumberDigitCount"_s)->text(), u"7"_s);
    child<QRadioButton>(&window, u"optMessageSendCount2"_s)->setChecked(true);
    child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
    EXPECT_TRUE(child<QWidget>(&window, u"fraMain"_s)->isEnabled());
    // Closing the panel puts its values into memory: country code 090, lengths 3 and 7, and 50 for
    // the second package button. The database is not written yet.
    EXPECT_EQ(gSmsUlkeKodu, u"090"_s);
    EXPECT_EQ(gSmsOnekHane, 3);
    EXPECT_EQ(gSmsNumaraHane, 7);
    EXPECT_EQ(gSmsPaket, 50);

    // A digit count far beyond the 16-bit range is refused at saving, and nothing is written.
    child<QPushButton>(&window, u"Command1"_s)->click();
    // Forty nines do not fit into any of the integer types, so the text must be handled without
    // overflowing. Closing the panel gives no box; the range is checked when the window is saved.
    child<QLineEdit>(&window, u"txtGSMCodeDigitCount"_s)->setText(QString(40, u'9'));
    child<QLineEdit>(&window, u"txtGSMNumberDigitCount"_s)->setText(u"6.5"_s);
    child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
    EXPECT_EQ(gSmsNumaraHane, 6); // rounded half to even
    MsgBoxScript boxes;
    boxes.expect(u"GSM hane sayıları 0 ile 32767 arasında olmalıdır!"_s);
    child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    EXPECT_EQ(boxes.shown().value(0).icon(), vb::Critical);
    // The file still has the 5 from the start, although 50 has been in memory since the panel was
    // first closed.
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT SMS_Paket FROM SabitBilgiler WHERE Yil = '2011'"_s).toInt(), 5);
}

// The exam's type is what a scoring run branches on: changing it on a scored exam makes the
// results old, and the window says so, naming the change; a save that leaves the type as it was
// says nothing.
TEST_F(DefinitionWindowTest, InstitutionWindowSaysWhenATypeChangeMadeTheResultsOld)
{
    {
        // Prepares a scored exam in a block of its own, so the connection is closed before the
        // window opens the same file.
        std::unique_ptr<Db> db = exam();
        ASSERT_TRUE(Schema::createExamActivationTables(*db)); // made when an exam becomes active
        // One student with answers in a single subject, which is enough for a run to finish.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Ogrenciler (OgrenciID, Numara, Sinif, Sube) VALUES (1, 5, '12', 'A')"_s));
        ASSERT_TRUE(db->exec(
            u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) VALUES (1, 1, 'ABCD', 1)"_s));
        // The key's questions beyond Türkçe's 40 (the fixture's, for the count windows) would stand
        // outside its places: a run refuses such a key.
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular WHERE DersID = 1 AND SiraNo > 40"_s));
        // The results have to be up to date before the window is opened, or the later change from
        // true to false would prove nothing.
        ASSERT_EQ(PuanHesabiModule::PuanHesapla(*db), PuanHesabiModule::RunStatus::Done);
        // The answer can also be missing altogether. Comparing with a filled optional keeps
        // "unknown" apart from false.
        ASSERT_EQ(SonucDurumu::SonuclarGuncel(*db), std::optional<bool>(true));
    }
    frmSabitBilgiler window;
    // Changes the name alone, which the scoring does not read, so the save must stay silent and
    // the results must stay current.
    child<QLineEdit>(&window, u"txtSinavAd"_s)->setText(u"Yeni Deneme"_s);
    {
        MsgBoxScript boxes;
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
        EXPECT_EQ(boxes.count(), 0);
    }
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*exam()), std::optional<bool>(true));

    auto *tur = child<QComboBox>(&window, u"cmbSinavTuru"_s);
    // Picks LYS by its stored number, so the order of the list does not matter.
    tur->setCurrentIndex(tur->findData(2));
    {
        MsgBoxScript boxes;
        // The box says what changed.
        boxes.expect(u"Bu değişiklik puan hesaplamasının okuduğu bilgileri değiştirdi (değişen: sınavın türü "
                     u"(YGS iken LYS yapıldı)): sınavın sonuçları artık güncel değil."_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(gSinavTuru, SINAV_TURU_LYS);
    // Read from the exam's file through a new connection, so the results are marked old there and
    // not just announced in the box.
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*exam()), std::optional<bool>(false));
}

} // namespace
