// Open-ended forms, the open-ended answer key and what the answer-key grid shows of it.

#include "sheets/AcikUcluAnahtar.h"
#include "sheets/AcikUcluForm.h"
#include "sheets/CevapAnahtari.h"

#include "ExamFixture.h"
#include "core/AcikUcluAlanlari.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives each test a fresh active exam and a connection to its database. The tests fill tables
// through formKur or plain SQL, drive the form or key code on a SpreadModel without a window, and
// then read the stored rows back with sayi and anahtar.
class AcikUcluTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        const int id = addExam(2011, 2, 2);
        // Activation comes before the opening, because the database is opened by the global
        // gSinavID and not by the local id.
        ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        // The connection is closed before the base class takes down what it set up, so no open
        // handle outlasts the exam.
        db.reset();
        ActiveExamTest::TearDown();
    }

    // A null or non-numeric result reads as 0, as QVariant::toInt gives it.
    int sayi(const QString &sql, const QVariantList &params = {}) { return db->scalar(sql, params).toInt(); }
    // Makes form `formID` with the regions (name, DersID) the exam's open-ended form.
    void formKur(int formID, const QList<QPair<QString, int>> &bolgeler)
    {
        // An ASSERT that fails in this helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(db->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (?, ?)"_s,
                             {formID, QString(u"Form "_s + QString::number(formID))}));
        // Each region takes three columns right after the one before: the first is 1-3, the second
        // 4-6, the third 7-9.
        int bas = 1;
        for (const auto &[ad, ders] : bolgeler) {
            ASSERT_TRUE(
                db->exec(u"INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                         "VALUES (?, ?, ?, ?, ?)"_s,
                         {ders, formID, ad, bas, bas + 2}));
            bas += 3;
        }
        // Storing the regions is not enough: the optical form in use has to point to this form
        // through SeciliAUID before it counts as the exam's open-ended form.
        ASSERT_TRUE(
            db->exec(u"UPDATE OptikFormlar SET SeciliAUID = ? WHERE FormID = ?"_s, {formID, gOptikFormID}));
    }
    // The stored key as lines "DersID SoruID Kitapcik SiraNo [Cevap] KonuID CevapID", in that order.
    QStringList anahtar(const QString &kosul = u"1"_s)
    {
        // The condition is pasted into the SQL as it stands, and the default 1 holds for each row.
        // Rows are sorted by booklet before question, so a subject's booklet 1 lines come before
        // its booklet 2 lines. A null column prints as nothing, which leaves two spaces in a row,
        // as in "[C3]  9".
        QStringList l;
        for (const DbRow &r : db->query(
                 u"SELECT DersID, SoruID, Kitapcik, SiraNo, Cevap, KonuID, CevapID FROM AcikUcluCevaplar "
                 "WHERE "_s
                 + kosul + u" ORDER BY DersID, Kitapcik, SoruID, CevapID"_s))
            l << r[0].toString() + u' ' + r[1].toString() + u' ' + r[2].toString() + u' ' + r[3].toString()
                     + u" ["_s + r[4].toString() + u"] "_s + r[5].toString() + u' ' + r[6].toString();
        return l;
    }

    std::unique_ptr<Db> db;
};

using AcikUcluAnahtar::AU_CEVAP1;
using AcikUcluAnahtar::AU_CEVAP2;
using AcikUcluAnahtar::AU_KONU_AD;
using AcikUcluAnahtar::AU_KONU_ID;
using AcikUcluAnahtar::AU_SIRA1;
using AcikUcluAnahtar::AU_SIRA2;
using AcikUcluAnahtar::AU_SORU_ID;

// ---- Form editor ---------------------------------------------------------------------------

TEST_F(AcikUcluTest, NewFormTakesTheHighestIdAndASecondSaveReplacesItsRegions)
{
    // The ids 1 and 3 leave a gap at 2. The new form must get 4, one above the highest, and not
    // fill the gap.
    ASSERT_TRUE(db->execScript(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Bir'), (3, 'Üç');"
                               "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                               "VALUES (5, 3, 'Matematik', 1, 3)"_s));
    using AcikUcluForm::Bolge;
    // The apostrophe in the name would end a quoted SQL literal early, so this also checks that
    // the name reaches the database as a value. Begin and end columns come in as text, the way
    // they are typed.
    AcikUcluForm::KayitSonucu s = AcikUcluForm::Kaydet(*db, u"O'nun Formu"_s,
                                                       {{u"TC KİMLİK NO"_s, u"1"_s, u"11"_s},
                                                        {u"Matematik"_s, u"12"_s, u"14"_s},
                                                        {u"  "_s, u"15"_s, u"17"_s}, // blank name: not stored
                                                        {u"Psikoloji"_s, u"18"_s, u"18"_s}});
    ASSERT_TRUE(s.tamam) << s.mesaj.toStdString() << s.veriHatasi.toStdString();
    EXPECT_EQ(s.formID, 4);
    const auto bolgeler = [&](int form) {
        QStringList l;
        // The last column adds " TestID" to a line when a TestID was stored, so the plain expected
        // lines also prove that it stays null. Sorting by rowid shows the order in which the
        // regions were written.
        for (const DbRow &r : db->query(u"SELECT DersAd, DersID, AlanBaslama, AlanBitis, TestID IS NULL FROM "
                                        "AcikUcluSorular WHERE FormID = ? ORDER BY rowid"_s,
                                        {form}))
            l << r[0].toString() + u' ' + r[1].toString() + u' ' + r[2].toString() + u'-' + r[3].toString()
                     + (r[4].toInt() == 1 ? u""_s : u" TestID"_s);
        return l;
    };
    // A sub-subject's region is an answer of its main subject.
    EXPECT_EQ(bolgeler(4),
              (QStringList{u"TC KİMLİK NO 0 1-11"_s, u"Matematik 5 12-14"_s, u"Psikoloji 14 18-18"_s}));

    // The same name again finds form 4 instead of making a fifth id, and its three stored regions
    // give way to this single one. Form 3 must keep its own region, and the form count stays at 3:
    // ids 1, 3 and 4.
    s = AcikUcluForm::Kaydet(*db, u"O'nun Formu"_s, {{u"Geometri"_s, u"5"_s, u"9"_s}});
    ASSERT_TRUE(s.tamam);
    EXPECT_EQ(s.formID, 4);
    EXPECT_EQ(bolgeler(4), QStringList{u"Geometri 6 5-9"_s});
    EXPECT_EQ(bolgeler(3), QStringList{u"Matematik 5 1-3"_s});
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM FormlarAU"_s), 3);
    EXPECT_EQ(AcikUcluForm::FormuYukle(*db, u"O'nun Formu"_s).size(), 1);
    EXPECT_TRUE(AcikUcluForm::FormuYukle(*db, u"Yok"_s).isEmpty());
}

TEST_F(AcikUcluTest, RefusedFormsChangeNothing)
{
    // Most cases below save under the name of this stored form, so a save that deleted the old
    // regions before checking the new ones would show up in the counts at the end.
    ASSERT_TRUE(db->execScript(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Bir');"
                               "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                               "VALUES (5, 1, 'Matematik', 1, 3)"_s));
    struct Case
    {
        QString ad;
        QString bas;
        QString bit;
        QString formAdi;
        const char *beklenen; // part of the message
    };
    // The cases run through an end before its start, a start below 1, text, a fraction and an
    // empty end, then a name of blanks only and one of 51 characters, one over the limit.
    const Case cases[] = {
        {u"Matematik"_s, u"10"_s, u"5"_s, u"Bir"_s, "2. satır (Matematik): bitiş"},
        {u"Matematik"_s, u"0"_s, u"5"_s, u"Bir"_s, "2. satır"},
        {u"Matematik"_s, u"abc"_s, u"5"_s, u"Bir"_s, "tam sayı"},
        {u"Matematik"_s, u"2.5"_s, u"5"_s, u"Bir"_s, "tam sayı"},
        {u"Matematik"_s, u"1"_s, QString(), u"Bir"_s, "tam sayı"},
        {u"Matematik"_s, u"1"_s, u"2"_s, u"   "_s, "adını"},
        {u"Matematik"_s, u"1"_s, u"2"_s, QString(51, u'x'), "50 karakter"},
    };
    for (const Case &c : cases) {
        // A valid Geometri row goes ahead of the one under test. It makes the bad row number 2, as
        // the messages count from 1, and a save that wrote row by row would leave Geometri behind.
        const AcikUcluForm::KayitSonucu s =
            AcikUcluForm::Kaydet(*db, c.formAdi, {{u"Geometri"_s, u"1"_s, u"2"_s}, {c.ad, c.bas, c.bit}});
        EXPECT_FALSE(s.tamam) << c.beklenen;
        EXPECT_TRUE(s.mesaj.contains(QString::fromUtf8(c.beklenen))) << s.mesaj.toStdString();
    }
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM FormlarAU"_s), 1);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluSorular"_s), 1);
    // The end column is still the 3 stored at the start, so the region is the old one and not a
    // replacement that happens to keep the count at 1.
    EXPECT_EQ(sayi(u"SELECT AlanBitis FROM AcikUcluSorular"_s), 3);
}

TEST_F(AcikUcluTest, NamesOfferedAndLengthColumn)
{
    const QStringList adlar = AcikUcluForm::AlanAdlari(*db);
    const QStringList beklenen{
        u"TC KİMLİK NO"_s, u"SINIF"_s,       u"ŞUBE"_s,       u"OKUL KODU"_s,
        u"ÖĞRENCİ NO"_s,   u"SINAV GRUBU"_s, u"ADI SOYADI"_s, u"KİTAPÇIK"_s,
        u"CİNSİYET"_s,     u"GİRMEDİ"_s,     u"Matematik"_s,  u"Geometri"_s,
        u"Fizik"_s,        u"Kimya"_s,       u"Biyoloji"_s,   u"Türk Dili ve Edebiyatı"_s,
        u"Coğrafya 1"_s,   u"Tarih"_s,       u"Coğrafya 2"_s, u"Felsefe Grubu"_s,
        u"Psikoloji"_s,    u"Sosyoloji"_s,   u"Mantık"_s,     u"İngilizce"_s};
    EXPECT_EQ(adlar, beklenen);
    // Every subject name offered is a subject the import reads, by the one rule: the names as the
    // exam gives them now (a renamed sub-subject too), each the answer of its main subject.
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = 'Mantık ve Akıl Yürütme' WHERE DersID = 1403"_s));
    const QStringList yeni = AcikUcluForm::AlanAdlari(*db);
    EXPECT_TRUE(yeni.contains(u"Mantık ve Akıl Yürütme"_s));
    const std::optional<AcikUcluAlanlari::Adlar> kural = AcikUcluAlanlari::Adlar::Oku(*db);
    ASSERT_TRUE(kural);
    EXPECT_EQ(kural->Sunulanlar(), yeni);
    // The first ten names are student fields such as TC KİMLİK NO and GİRMEDİ, which belong to no
    // subject, so the check starts after them.
    for (const QString &ad : yeni.mid(10))
        EXPECT_NE(kural->DersID(ad), 0) << ad.toStdString();
    // Names outside the offered list can still be read: "Mantık" keeps leading to 14 after its
    // renaming, and so does "Fel. Gr.ve Din". A student field or an unknown name gives 0, and
    // "Felsefe" alone is neither a subject nor a student field.
    const struct
    {
        const char16_t *ad;
        int ders;
    } dersler[] = {{u"Felsefe Grubu", 14}, {u"Psikoloji", 14},      {u"Mantık ve Akıl Yürütme", 14},
                   {u"Mantık", 14},        {u"Fel. Gr.ve Din", 14}, {u"Din Kültürü ve Ahlak Bilgisi", 14},
                   {u"İngilizce", 15},     {u"Coğrafya 1", 11},     {u"Felsefe", 0},
                   {u"KİTAPÇIK", 0},       {u"Türkçe", 0}};
    for (const auto &d : dersler)
        EXPECT_EQ(kural->DersID(QString::fromUtf16(d.ad)), d.ders) << QString::fromUtf16(d.ad).toStdString();
    EXPECT_TRUE(kural->OgrenciAlani(u"OKUL KODU"_s));
    EXPECT_FALSE(kural->OgrenciAlani(u"Felsefe"_s));

    // Both ends count, so 12 to 14 is 14 - 12 + 1 = 3. An end before its start gives 0 and not -4,
    // and text that is no number is taken as 0, so "x" to 4 gives 5.
    EXPECT_EQ(AcikUcluForm::UzunlukMetni(u"12"_s, u"14"_s), u"3"_s);
    EXPECT_EQ(AcikUcluForm::UzunlukMetni(u"10"_s, u"5"_s), u"0"_s);
    EXPECT_EQ(AcikUcluForm::UzunlukMetni(u"x"_s, u"4"_s), u"5"_s);
}

// ---- Open-ended answer key -----------------------------------------------------------------

TEST_F(AcikUcluTest, KeyRowsOfTheFormAndTheirSave)
{
    // The subjects are mixed on purpose: the grid has to gather the three Matematik and two
    // Geometri regions by subject, and leave out Fizik, which belongs to test 3, and the student
    // field.
    formKur(7, {{u"TC KİMLİK NO"_s, 0},
                {u"Matematik"_s, 5},
                {u"Fizik"_s, 7},
                {u"Matematik"_s, 5},
                {u"Geometri"_s, 6},
                {u"Matematik"_s, 5},
                {u"Geometri"_s, 6}});
    // Kept: another test's rows, a booklet-3 Matematik row.
    ASSERT_TRUE(
        db->execScript(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                       "VALUES (1, 7, 207001, 1, 1, 'F'), (2, 7, 207001, 2, 1, 'G'), "
                       "(9, 5, 205001, 3, 1, 'C3')"_s));
    SpreadModel m;
    AcikUcluAnahtar::Izgara g(m);
    g.Duzenle();
    g.KitapcikBasliklariniHazirla(2);
    // SatirlariKur lays out the question rows and Yukle then fills in the stored key, so the two
    // are called in this order.
    ASSERT_TRUE(g.SatirlariKur(*db, gAnaVeritabani, 2, 7, 2));
    ASSERT_TRUE(g.Yukle(*db));
    // Two heading rows and five questions make 7. The order column of booklet A comes prefilled
    // from 1 to 5, running on from Matematik into Geometri instead of starting again.
    ASSERT_EQ(m.MaxRows(), 7);
    for (int r = 3; r <= 7; ++r)
        EXPECT_EQ(m.GetText(r, AU_SIRA1), QString::number(r - 2));
    QStringList soruIDleri;
    for (int r = 3; r <= 7; ++r)
        soruIDleri << m.GetText(r, AU_SORU_ID);
    // A question id is 200000 plus the subject id times 1000 plus the question's number within the
    // subject: the third Matematik question is 200000 + 5000 + 3 = 205003.
    EXPECT_EQ(soruIDleri, (QStringList{u"205001"_s, u"205002"_s, u"205003"_s, u"206001"_s, u"206002"_s}));

    // Sets up the edge cases of a save: an emptied answer, one with blanks around it, and orders
    // for booklet B on three of the five rows, the other two left without one.
    m.SetText(3, AU_CEVAP1, QString());
    m.SetText(4, AU_CEVAP1, u" x "_s);
    m.SetText(5, AU_CEVAP1, u"12"_s);
    m.SetText(3, AU_SIRA2, u"3"_s);
    m.SetText(4, AU_SIRA2, u"1"_s);
    m.SetText(6, AU_SIRA2, u"5"_s);
    m.SetText(3, AU_CEVAP2, u"B1"_s);
    ASSERT_TRUE(g.Kaydet(*db));
    // An empty answer is stored as one blank, " x " keeps its blanks, and a missing order becomes
    // 0, which two questions may share. CevapID is 2 * (n - 1) + booklet for the nth grid row: the
    // fifth question in booklet 2 gets 2 * 4 + 2 = 10. The count starts at 1 on a save, so 1, 2
    // and 9 also stand on the kept rows and CevapID alone does not identify a row.
    EXPECT_EQ(anahtar(u"DersID IN (5, 6)"_s), (QStringList{
                                                  u"5 205001 1 1 [ ] 0 1"_s,
                                                  u"5 205002 1 2 [ x ] 0 3"_s,
                                                  u"5 205003 1 3 [12] 0 5"_s,
                                                  u"5 205001 2 3 [B1] 0 2"_s,
                                                  u"5 205002 2 1 [ ] 0 4"_s,
                                                  u"5 205003 2 0 [ ] 0 6"_s,
                                                  u"5 205001 3 1 [C3]  9"_s,
                                                  u"6 206001 1 4 [ ] 0 7"_s,
                                                  u"6 206002 1 5 [ ] 0 9"_s,
                                                  u"6 206001 2 5 [ ] 0 8"_s,
                                                  u"6 206002 2 0 [ ] 0 10"_s,
                                              }));
    EXPECT_EQ(anahtar(u"DersID = 7"_s), (QStringList{u"7 207001 1 1 [F]  1"_s, u"7 207001 2 1 [G]  2"_s}));

    // Reloaded: the answers trimmed, the empty one empty, booklet 2's orders back.
    SpreadModel m2;
    AcikUcluAnahtar::Izgara g2(m2);
    g2.Duzenle();
    ASSERT_TRUE(g2.SatirlariKur(*db, gAnaVeritabani, 2, 7, 2));
    ASSERT_TRUE(g2.Yukle(*db));
    EXPECT_EQ(m2.GetText(3, AU_CEVAP1), QString());
    EXPECT_EQ(m2.GetText(4, AU_CEVAP1), u"x"_s);
    EXPECT_EQ(m2.GetText(3, AU_SIRA2), u"3"_s);
    EXPECT_EQ(m2.GetText(3, AU_CEVAP2), u"B1"_s);

    // Another test shows its own question, never the rows numbered 1 and 2 of test 2.
    SpreadModel m3;
    AcikUcluAnahtar::Izgara g3(m3);
    g3.Duzenle();
    ASSERT_TRUE(g3.SatirlariKur(*db, gAnaVeritabani, 3, 7, 2));
    ASSERT_TRUE(g3.Yukle(*db));
    // Two heading rows and the one Fizik region. Its answer is the F inserted at the start, which
    // the save of test 2 had to leave alone.
    ASSERT_EQ(m3.MaxRows(), 3);
    EXPECT_EQ(m3.GetText(3, AU_CEVAP1), u"F"_s);
    EXPECT_EQ(m3.GetText(3, AU_SORU_ID), u"207001"_s);

    // The answer-key window marks Matematik's questions 1 to 3 as open-ended, not question 4.
    SpreadModel k;
    AnahtarIzgarasi::Izgara anahtarIzgarasi(k, {2, 2, 5});
    anahtarIzgarasi.Duzenle();
    anahtarIzgarasi.KitapcikBasliklariniHazirla();
    ASSERT_TRUE(anahtarIzgarasi.SatirlariKur(*db, gAnaVeritabani, 2));
    ASSERT_TRUE(anahtarIzgarasi.Yukle(*db));
    // Rows 3 to 6 are questions 205001 to 205004. The form has three Matematik regions, so the
    // mark ends at row 5 and row 6 stays blank.
    for (int r = 3; r <= 6; ++r) {
        EXPECT_EQ(k.GetText(r, AnahtarIzgarasi::SUT_SORU_ID), QString::number(205001 + r - 3));
        EXPECT_EQ(k.GetText(r, AnahtarIzgarasi::SUT_ACIK_UCLU), r <= 5 ? u"1"_s : QString()) << r;
    }
    // The answer saved through the open-ended grid shows in this grid too, without the blanks it
    // was stored with.
    EXPECT_EQ(k.GetText(4, AnahtarIzgarasi::SUT_CEVAP1), u"x"_s);
}

// The regions of the Felsefe Grubu, named for it or for a sub-subject, whatever subject an earlier
// save stored with them, are its questions in stored order, as the import reads their answers
// into its one text: their key is the subject's, which the scoring run marks them against.
// The open-ended key writes places too: two of its questions typed at one place of booklet B are
// refused by name and nothing is written; mended, the key saves.
TEST_F(AcikUcluTest, TwoOpenEndedQuestionsAtOnePlaceAreRefusedByName)
{
    formKur(7, {{u"TC KİMLİK NO"_s, 0}, {u"Matematik"_s, 5}, {u"Matematik"_s, 5}});
    SpreadModel m;
    AcikUcluAnahtar::Izgara g(m);
    g.Duzenle();
    g.KitapcikBasliklariniHazirla(2);
    ASSERT_TRUE(g.SatirlariKur(*db, gAnaVeritabani, 2, 7, 2));
    ASSERT_TRUE(g.Yukle(*db));
    // Both questions now claim place 2 of booklet B, while booklet A keeps its prefilled 1 and 2
    // and has no clash.
    m.SetText(3, AU_SIRA2, u"2"_s);
    m.SetText(4, AU_SIRA2, u"2"_s);
    QString hata, reddi;
    // A refusal comes back in reddi and leaves hata empty, so a caller can tell a key the user has
    // to mend from an error. Looking at the return value alone would mix the two up.
    EXPECT_FALSE(g.Kaydet(*db, &hata, nullptr, nullptr, &reddi));
    EXPECT_TRUE(hata.isEmpty());
    EXPECT_TRUE(
        reddi.contains(u"Matematik dersinin B kitapçığında 2. sırada iki soru var: 1. ve 2. sorular."_s))
        << reddi.toStdString();
    // Booklet A's rows are missing too, although they were in order: the check comes before the
    // first write, and a key is saved whole or not at all.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE DersID = 5"_s), 0);

    m.SetText(4, AU_SIRA2, u"1"_s);
    ASSERT_TRUE(g.Kaydet(*db, &hata)) << hata.toStdString();
    // Places 2 and 1 differ from the question order but no longer collide, which is enough for the
    // save.
    EXPECT_EQ(anahtar(u"DersID = 5 AND Kitapcik = 2"_s),
              (QStringList{u"5 205001 2 2 [ ] 0 2"_s, u"5 205002 2 1 [ ] 0 4"_s}));
}

TEST_F(AcikUcluTest, RegionsOfASubjectAndItsSubSubjectsAreTheSubjectsQuestions)
{
    // The stored subject ids are wrong on purpose, 1401 for a sub-subject and 0 for the rest, so
    // the right subject can come only from the region's name.
    formKur(2, {{u"Psikoloji"_s, 1401},
                {u"Felsefe Grubu"_s, 0},
                {u"TC KİMLİK NO"_s, 0},
                {u"Fel. Gr.ve Din"_s, 0},
                {u"Mantık"_s, 0}});
    ASSERT_TRUE(
        db->exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES "
                 "(1, 12, 212001, 1, 1, 'T')"_s));
    SpreadModel m;
    AcikUcluAnahtar::Izgara g(m);
    g.Duzenle();
    ASSERT_TRUE(g.SatirlariKur(*db, gAnaVeritabani, 5, 2, 2));
    // Four of the five regions count as questions; TC KİMLİK NO is a student field. They are
    // numbered 214001 to 214004 in stored order, under subject 14, whichever name the region
    // carries.
    ASSERT_EQ(g.SoruSayisi(), 4);
    for (int r = 3; r <= 6; ++r)
        EXPECT_EQ(m.GetText(r, AU_SORU_ID), QString::number(214001 + r - 3)) << r;
    ASSERT_TRUE(g.Kaydet(*db));
    EXPECT_EQ(anahtar(u"DersID = 12"_s), QStringList{u"12 212001 1 1 [T]  1"_s}); // Tarih has no region
    // Four questions in two booklets make 8 rows. The next check would catch rows filed under a
    // sub-subject id such as 1401.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE DersID = 14"_s), 8);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE DersID > 15"_s), 0);
}

TEST_F(AcikUcluTest, PickedTopicTakesTheIdOfItsOwnLesson)
{
    formKur(3, {{u"Matematik"_s, 5}, {u"Geometri"_s, 6}});
    // "Olasılık" exists in both subjects, so the name alone cannot tell which id is meant.
    ASSERT_TRUE(db->execScript(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES "
                               "(70001, 5, 'MAT1', 'Olasılık'), (70002, 5, 'MAT2', 'Türev'), "
                               "(70003, 6, 'GEO1', 'Olasılık')"_s));
    SpreadModel m;
    AcikUcluAnahtar::Izgara g(m);
    g.Duzenle();
    ASSERT_TRUE(g.SatirlariKur(*db, gAnaVeritabani, 2, 3, 2));
    const QStringList liste = m.GetComboList(3, AU_KONU_AD);
    // A topic name shared by two subjects carries its subject in brackets, while "Türev" is unique
    // and stays bare. The blank first item stands for no topic.
    ASSERT_EQ(liste, (QStringList{u" "_s, u"Olasılık (Matematik)"_s, u"Türev"_s, u"Olasılık (Geometri)"_s}));
    EXPECT_EQ(m.GetComboList(4, AU_KONU_AD), liste);
    m.SetComboIndex(3, AU_KONU_AD, 1);
    // Setting the combo index changes just the shown topic. SecimYapildi then puts the matching id
    // into AU_KONU_ID, so it has to follow each pick before the save.
    g.SecimYapildi(3, AU_KONU_AD);
    m.SetComboIndex(4, AU_KONU_AD, 3);
    g.SecimYapildi(4, AU_KONU_AD);
    EXPECT_EQ(m.GetText(3, AU_KONU_ID), u"70001"_s);
    EXPECT_EQ(m.GetText(4, AU_KONU_ID), u"70003"_s);
    ASSERT_TRUE(g.Kaydet(*db));
    // The topic belongs to the question and is stored with both booklets; one subject is checked
    // in booklet 2 and the other in booklet 1.
    EXPECT_EQ(sayi(u"SELECT KonuID FROM AcikUcluCevaplar WHERE DersID = 6 AND Kitapcik = 2"_s), 70003);
    EXPECT_EQ(sayi(u"SELECT KonuID FROM AcikUcluCevaplar WHERE DersID = 5 AND Kitapcik = 1"_s), 70001);

    // Reloaded, the row shows its topic; the blank item then stores 0.
    SpreadModel m2;
    AcikUcluAnahtar::Izgara g2(m2);
    g2.Duzenle();
    ASSERT_TRUE(g2.SatirlariKur(*db, gAnaVeritabani, 2, 3, 2));
    ASSERT_TRUE(g2.Yukle(*db));
    EXPECT_EQ(m2.GetText(4, AU_KONU_AD), u"Olasılık (Geometri)"_s);
    m2.SetComboIndex(4, AU_KONU_AD, 0);
    g2.SecimYapildi(4, AU_KONU_AD);
    ASSERT_TRUE(g2.Kaydet(*db));
    // One Geometri question in two booklets gives 2 rows, both back to 0, so clearing a topic
    // overwrites the 70003 saved earlier.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE DersID = 6 AND KonuID = 0"_s), 2);
}

TEST_F(AcikUcluTest, BookletChoosersAndList)
{
    SpreadModel m;
    AcikUcluAnahtar::Izgara g(m);
    g.Duzenle();
    g.KitapcikBasliklariniHazirla(3);
    // The grid shows two booklets side by side. Each chooser leaves out the one the other column
    // starts on, so with three booklets C is the one that can be brought into either column.
    EXPECT_EQ(m.GetComboList(1, AU_SIRA1), (QStringList{u"Kitapçık A"_s, u"Kitapçık C"_s}));
    EXPECT_EQ(m.GetComboList(1, AU_SIRA2), (QStringList{u"Kitapçık B"_s, u"Kitapçık C"_s}));
    EXPECT_EQ(m.GetText(1, AU_SIRA1), u"Kitapçık A"_s);
    EXPECT_EQ(m.GetText(1, AU_SIRA2), u"Kitapçık B"_s);
    // A second call on the same grid must replace the old lists: with a single booklet the left
    // chooser keeps A and the right one has nothing to offer.
    g.KitapcikBasliklariniHazirla(1);
    EXPECT_EQ(m.GetComboList(1, AU_SIRA1), QStringList{u"Kitapçık A"_s});
    EXPECT_TRUE(m.GetComboList(1, AU_SIRA2).isEmpty());
    // An item for all booklets leads the list, so three booklets give four items and the index of
    // an item equals its booklet number, with 0 for all.
    EXPECT_EQ(AcikUcluAnahtar::KitapcikListesi(3),
              (QStringList{u"Tüm Kitapçıklar"_s, u"A Kitapçığı"_s, u"B Kitapçığı"_s, u"C Kitapçığı"_s}));
}

} // namespace
