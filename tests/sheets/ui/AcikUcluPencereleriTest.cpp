// The open-ended form editor and the open-ended answer key as a user meets them.

#include "sheets/ui/frmCevapAnahtariAU.h"
#include "sheets/ui/frmOptikFormAUEkle.h"

#include "../AnahtarFixture.h"
#include "MsgBoxScript.h"
#include "OtherDesk.h"
#include "SinavSecimiAdimi.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/SpreadGrid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Shared by the plain tests below and by the parameterised exam change test; the exam's database
// comes from AnahtarTest as db.
class AcikUcluPencere : public AnahtarTest
{
protected:
    int sayi(const QString &sql) { return db->scalar(sql).toInt(); }
};

TEST_F(AcikUcluPencere, FormEditorLoadsEditsAndSavesForms)
{
    // The form ids leave a gap on purpose of the check at the end: a new form must get 4, one past
    // the highest, where counting the forms would give 3 again. The new subject's id is checked
    // the same way, 6 after 5.
    ASSERT_TRUE(db->execScript(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Bir'), (3, 'Üç');"
                               "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                               "VALUES (0, 1, 'TC KİMLİK NO', 1, 11), (5, 1, 'Matematik', 12, 14)"_s));
    frmOptikFormAUEkle w;
    // Columns as used here: 1 the subject's name, 2 the region's start, 3 its end, 4 its length, 6
    // the button that removes the row. Matematik runs from 12 to 14, so its length reads 3.
    SpreadGrid *g = w.vaSpread1;
    EXPECT_EQ(w.windowTitle(), u"Optik Forma Alan Ekleme"_s);
    ASSERT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Combo1->currentText(), u"Bir"_s);
    ASSERT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(g->GetText(2, 1), u"Matematik"_s);
    EXPECT_EQ(g->GetText(2, 4), u"3"_s);
    EXPECT_EQ(g->GetComboList(1, 1).value(1), u"TC KİMLİK NO"_s);

    // A new name starts an empty form; rows are added and removed in the grid only.
    w.Combo1->setEditText(u"Yeni"_s);
    // Enter in the chooser's edit line is given as a bare signal, with no key event, so the window
    // need not be shown or have the focus.
    emit w.Combo1->lineEdit()->returnPressed();
    EXPECT_EQ(g->MaxRows(), 0);
    w.Command1->click();
    w.Command1->click();
    ASSERT_EQ(g->MaxRows(), 2);
    emit g->ButtonClicked(2, 6, 0);
    ASSERT_EQ(g->MaxRows(), 1);
    g->SetText(1, 1, u"Geometri"_s);
    g->SetText(1, 2, u"10"_s);
    g->SetText(1, 3, u"5"_s);
    // SetText is followed by Change, as after a user's edit, and the length is read only then.
    // From 10 to 5 the plain sum would be 5 - 10 + 1 = -4; the cell must show 0.
    emit g->Change(1, 3);
    EXPECT_EQ(g->GetText(1, 4), u"0"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"1. satır (Geometri): bitiş başlangıçtan önce olamaz."_s);
        EXPECT_FALSE(w.kaydet());
    }
    // The refused save must not leave the new form's name behind: still the two forms from the
    // start.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM FormlarAU"_s), 2);
    g->SetText(1, 3, u"14"_s);
    emit g->Change(1, 3);
    EXPECT_EQ(g->GetText(1, 4), u"5"_s);
    EXPECT_TRUE(w.kaydet());
    EXPECT_EQ(sayi(u"SELECT FormID FROM FormlarAU WHERE FormAdi = 'Yeni'"_s), 4);
    EXPECT_EQ(sayi(u"SELECT DersID FROM AcikUcluSorular WHERE FormID = 4"_s), 6);
}

// The editor left open while a second desk (a process of its own) saves the same form: the save
// writes only the regions the officer changed, added or removed; a region both desks changed, or
// one changed on one side and removed on the other, is refused by name and nothing is written.
TEST_F(AcikUcluPencere, FormSaveWritesOnlyItsOwnRegionsAndNamesTheOtherDesks)
{
    // One run of the editor against the other desk. Each case starts from the same three regions,
    // and the other desk changes Matematik in all of them; what differs is the officer's own
    // change and whether the two meet.
    struct Durum
    {
        const char *ad;
        const char16_t *digerSutun; // the other desk's change of Matematik
        const char16_t *digerDeger; // (a blank name removes it)
        int satir;                  // the officer's change: the row, 0 for none
        const char16_t *baslama;    // its new start; none: the officer removes the row
        QStringList kutu;           // the refusal's words; empty: saved
        QStringList sonra;          // the stored regions afterwards
    };
    const QString tc = u"TC KİMLİK NO 1-11"_s;
    const QString geo = u"Geometri 15-17"_s;
    const Durum durumlar[] = {
        {"different regions: both stand, with the officer's removal and new row",
         u"AlanBitis",
         u"16",
         3,
         u"16",
         {},
         {u"Matematik 12-16"_s, u"Geometri 16-17"_s, u"Fizik 20-22"_s}},
        {"both changed Matematik: refused by name, nothing written",
         u"AlanBitis",
         u"16",
         2,
         u"13",
         {u"\"Matematik\" bölgesi: dosyada \"Matematik, 12-16\", sizin seçiminiz \"Matematik, 13-14\""_s,
          u"Hiçbir değişiklik kaydedilmedi"_s},
         {tc, u"Matematik 12-16"_s, geo}},
        {"the other desk removed Matematik the officer changed: named, not made again",
         u"DersAd",
         u"",
         2,
         u"13",
         {u"dosyada \"(silinmiş)\", sizin seçiminiz \"Matematik, 13-14\""_s},
         {tc, geo}},
        {"the officer removed Matematik the other desk changed: named, kept",
         u"AlanBaslama",
         u"13",
         2,
         nullptr,
         {u"dosyada \"Matematik, 13-14\", sizin seçiminiz \"(silinmiş)\""_s},
         {tc, u"Matematik 13-14"_s, geo}},
    };
    // The other desk is a process of its own, so it gets a path that does not depend on the
    // working directory.
    const QString dosya = QFileInfo(db->path()).absoluteFilePath();
    // The stored regions as "name start-end", in the order of their ids, so a region added by the
    // officer comes last.
    const auto bolgeler = [&] {
        QStringList l;
        for (const DbRow &r : db->query(u"SELECT DersAd, AlanBaslama, AlanBitis FROM AcikUcluSorular "
                                        "WHERE FormID = 1 ORDER BY BolgeID"_s))
            l << r[0].toString() + u' ' + r[1].toString() + u'-' + r[2].toString();
        return l;
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(db->execScript(
            u"DELETE FROM FormlarAU; DELETE FROM AcikUcluSorular; INSERT INTO FormlarAU VALUES (1, 'Bir');"
            "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) VALUES "
            "(0, 1, 'TC KİMLİK NO', 1, 11), (5, 1, 'Matematik', 12, 14), (6, 1, 'Geometri', 15, 17)"_s));
        // The editor must be open before the other desk writes. Opened afterwards it would load
        // the changed region as its starting point, and there would be no conflict to find.
        frmOptikFormAUEkle w;
        SpreadGrid *g = w.vaSpread1;
        ASSERT_EQ(g->MaxRows(), 3);
        // The id is looked up for each case, since the regions are deleted and inserted anew every
        // time.
        const qint64 matematik =
            db->scalar(u"SELECT BolgeID FROM AcikUcluSorular WHERE DersAd = 'Matematik'"_s).toLongLong();
        EXPECT_EQ(otherDeskSavesOpenEndedRegion(dosya, u"Bir"_s, matematik, QString::fromUtf16(d.digerSutun),
                                                QString::fromUtf16(d.digerDeger)),
                  u"written"_s);
        if (d.satir && d.baslama) {
            // No Change is emitted here: the save has to find the new start from the cell's text
            // alone.
            g->SetText(d.satir, 2, QString::fromUtf16(d.baslama));
        } else if (d.satir) {
            emit g->ButtonClicked(d.satir, 6, 0);
        }
        // Only the saved case goes further: it removes the first row and adds Fizik. This must
        // come after the officer's change of row 3, because the removal moves Geometri up to row 2
        // and leaves row 3 for the new region.
        if (d.kutu.isEmpty()) {
            emit g->ButtonClicked(1, 6, 0);
            w.Command1->click();
            g->SetText(3, 1, u"Fizik"_s);
            g->SetText(3, 2, u"20"_s);
            g->SetText(3, 3, u"22"_s);
        }
        {
            MsgBoxScript boxes;
            // One box is scripted, by the first of its texts; the loop below then looks for every
            // listed text in that same box. A save that succeeds shows no box at all, so its list
            // of titles is empty.
            if (!d.kutu.isEmpty())
                boxes.expect(d.kutu.first());
            EXPECT_EQ(w.kaydet(), d.kutu.isEmpty());
            for (const QString &k : d.kutu)
                EXPECT_TRUE(boxes.texts().value(0).contains(k)) << boxes.texts().value(0).toStdString();
            EXPECT_EQ(boxes.titles(), d.kutu.isEmpty() ? QStringList() : QStringList{u"DİKKAT"_s});
        }
        EXPECT_EQ(bolgeler(), d.sonra);
        if (d.kutu.isEmpty())
            continue;
        // The grid shows the file's regions now; saved again, it writes nothing of them.
        QStringList ekranda;
        // Built in the same form as the stored regions, so that grid and database can be compared
        // with the same expected list.
        for (int r = 1; r <= g->MaxRows(); ++r)
            ekranda << g->GetText(r, 1) + u' ' + g->GetText(r, 2) + u'-' + g->GetText(r, 3);
        EXPECT_EQ(ekranda, d.sonra);
        EXPECT_TRUE(w.kaydet());
        EXPECT_EQ(bolgeler(), d.sonra);
    }
}

TEST_F(AcikUcluPencere, KeyWindowWithThreeBookletsAndItsSave)
{
    // Three booklets, but the grid has choosers for two. Each chooser's list leaves out the
    // booklet shown in the other: A and C in the first, B and C in the second.
    sinavAyarla(3);
    ASSERT_TRUE(db->execScript(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'AU');"
                               "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                               "VALUES (1, 1, 'Türkçe', 1, 3), (1, 1, 'Türkçe', 4, 6);"
                               "UPDATE OptikFormlar SET SeciliAUID = 1"_s));
    frmCevapAnahtariAU w;
    SpreadGrid *g = w.sprCevaplar;
    EXPECT_EQ(w.windowTitle(), u"Açık Uçlu Cevap Anahtarı Girişi"_s);
    EXPECT_EQ(g->GetComboList(1, AcikUcluAnahtar::AU_SIRA1), (QStringList{u"Kitapçık A"_s, u"Kitapçık C"_s}));
    EXPECT_EQ(g->GetComboList(1, AcikUcluAnahtar::AU_SIRA2), (QStringList{u"Kitapçık B"_s, u"Kitapçık C"_s}));
    QStringList liste;
    for (int i = 0; i < w.cmbKitapcik->count(); ++i)
        liste << w.cmbKitapcik->itemText(i);
    EXPECT_EQ(liste,
              (QStringList{u"Tüm Kitapçıklar"_s, u"A Kitapçığı"_s, u"B Kitapçığı"_s, u"C Kitapçığı"_s}));
    EXPECT_EQ(w.cmbTestler->currentText(), u"YGS"_s);
    // Two header rows and one row for each of the two regions, so the questions stand in rows 3
    // and 4.
    ASSERT_EQ(g->MaxRows(), 4);
    EXPECT_EQ(g->GetText(4, AcikUcluAnahtar::AU_SORU_ID), u"101002"_s);

    g->SetText(3, AcikUcluAnahtar::AU_CEVAP1, u"on iki"_s);
    g->SetText(3, AcikUcluAnahtar::AU_SIRA2, u"2"_s);
    EXPECT_TRUE(w.kaydet());
    // Two questions in three booklets would make 6 rows; 4 are expected.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE DersID = 1"_s), 4);
    EXPECT_EQ(db->scalar(u"SELECT Cevap FROM AcikUcluCevaplar WHERE SoruID = 101001 AND Kitapcik = 1"_s),
              u"on iki"_s);
    // "Yazdır" does nothing; the window reloads what was saved when the test is chosen again.
    w.cmdYazdir->click();
    // The cell is emptied first, so the text found after the reload can only come from the
    // database, not from what was left in the grid.
    g->SetText(3, AcikUcluAnahtar::AU_CEVAP1, QString());
    w.cmbTestler_Click();
    EXPECT_EQ(g->GetText(3, AcikUcluAnahtar::AU_CEVAP1), u"on iki"_s);
    EXPECT_EQ(g->GetText(3, AcikUcluAnahtar::AU_SIRA2), u"2"_s);
}

// Runs the fixture above once for each answer: cevap is the button pressed in the question,
// degisir whether the exam is expected to change after it.
class AcikUcluSinavDegisimi : public AcikUcluPencere, public testing::WithParamInterface<DegisimCevabi>
{
};

// Another exam chosen in the exam chooser: typed key entries are asked about first, while their
// exam is still the active one. Yes stores them there, No leaves them, Cancel keeps exam and
// entries.
TEST_P(AcikUcluSinavDegisimi, TheExamChooserAsksFirstWhetherTheEntriesAreSavedIntoTheirExam)
{
    const DegisimCevabi d = GetParam();
    sinavAyarla(2);
    ASSERT_TRUE(db->execScript(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'AU');"
                               "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                               "VALUES (1, 1, 'Türkçe', 1, 3);"
                               "UPDATE OptikFormlar SET SeciliAUID = 1"_s));
    // Read before the second exam is added, so the test can tell afterwards which of the two is
    // active.
    const int ilk = gSinavID;
    const int ikinci = addExam(2011, 2);
    frmCevapAnahtariAU w;
    w.show();
    SpreadGrid *g = w.sprCevaplar;
    ASSERT_EQ(g->MaxRows(), 3);
    g->SetText(3, AcikUcluAnahtar::AU_CEVAP1, u"on iki"_s);
    // The signal makes the text count as a typed entry; without unsaved entries there would be
    // nothing to ask about.
    emit g->Change(3, AcikUcluAnahtar::AU_CEVAP1);
    MsgBoxScript kutular;
    // Scripted before the exam is chosen, because the question comes up inside that call. Exactly
    // one box is allowed, so a second question at the change would fail the test.
    kutular.expect(degisimSorusu(u"Açık Uçlu Cevap Anahtarı Girişi"_s), d.cevap);
    EXPECT_EQ(sinavSecimindenSec(ikinci), d.degisir);
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(kutular.count(), 1) << kutular.texts().join(u'\n').toStdString();
    EXPECT_EQ(gSinavID, d.degisir ? ikinci : ilk);
    EXPECT_TRUE(w.isVisible());
    // The text stays on the screen exactly when the exam stays, that is after Cancel. After Yes it
    // is gone from the grid too, though it is stored, because the window then shows the other
    // exam.
    EXPECT_EQ(g->GetText(3, AcikUcluAnahtar::AU_CEVAP1) == u"on iki"_s, !d.degisir);
    // db still reads the first exam's file, whichever exam is active by now.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE Cevap = 'on iki'"_s) > 0,
              d.cevap == vb::Yes);
    std::unique_ptr<Db> diger = KorvenModule::OpenSinavMDB(ikinci);
    ASSERT_TRUE(diger);
    EXPECT_EQ(diger->scalar(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cevaplar, AcikUcluSinavDegisimi, testing::ValuesIn(kDegisimCevaplari),
                         degisimCevabiAdi);

// Typed key entries are asked about when another exam becomes active: No keeps them on the
// screen, never saved into the exam active now; Yes closes the window without them.
TEST_F(AcikUcluPencere, AnotherExamAsksAboutTypedEntriesAndNeverSavesThemThere)
{
    // Here the exam is switched directly, not through the chooser, so it has already changed when
    // the window asks. The answers therefore mean close or stay open, and neither of them saves.
    sinavAyarla(2);
    ASSERT_TRUE(db->execScript(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'AU');"
                               "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                               "VALUES (1, 1, 'Türkçe', 1, 3);"
                               "UPDATE OptikFormlar SET SeciliAUID = 1"_s));
    frmCevapAnahtariAU w;
    w.show();
    SpreadGrid *g = w.sprCevaplar;
    ASSERT_EQ(g->MaxRows(), 3);
    g->SetText(3, AcikUcluAnahtar::AU_CEVAP1, u"on iki"_s);
    emit g->Change(3, AcikUcluAnahtar::AU_CEVAP1);

    MsgBoxScript kutular;
    const int ikinci = addExam(2011, 2);
    kutular.expect(u"Pencere değişiklikler kaydedilmeden kapatılsın mı?"_s, vb::No);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    EXPECT_EQ(g->GetText(3, AcikUcluAnahtar::AU_CEVAP1), u"on iki"_s);
    // The window stays open with entries of the first exam while the second is active, so a save
    // must be refused with a message and return false.
    kutular.expect(u"etkin sınava yazılamaz"_s);
    EXPECT_FALSE(w.kaydet());
    // Leaving by the button asks as well, since the refused save has left the entries unsaved; No
    // keeps the window open.
    kutular.expect(u"Değişiklikleri kaydetmeden çıkmak istiyor musunuz?"_s, vb::No);
    w.cmdCikis->click();
    EXPECT_TRUE(w.isVisible());

    // A third exam gives a second switch: having answered No once must not silence the question
    // the next time.
    const int ucuncu = addExam(2011, 3);
    kutular.expect(u"kapatılsın mı?"_s, vb::Yes);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ucuncu));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(kutular.pending());
    // Yes discards the entries altogether: they are missing from their own exam as well as from
    // the two activated later.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s), 0);
    for (int sinav : {ikinci, ucuncu}) {
        std::unique_ptr<Db> diger = KorvenModule::OpenSinavMDB(sinav);
        ASSERT_TRUE(diger);
        EXPECT_EQ(diger->scalar(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s).toInt(), 0);
    }
}

} // namespace
