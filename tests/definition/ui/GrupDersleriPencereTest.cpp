// "Grup Dersleri" and the subject editor never cut a question of the key the officer was not
// shown and agreed to lose, nor one another desk (a second connection on the exam's file) saved
// since the window was filled.

#include "definition/ui/frmSinavDersGiris.h"
#include "definition/ui/frmSinavGrupDersGiris.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"

#include "../DefinitionTestDb.h"
#include "MsgBoxScript.h"
#include "SinavPencereFixture.h"
#include "core/ui/SpreadGrid.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sosyal Bilgiler (Tarih 17, Coğrafya 13, Felsefe 10) with its 40 questions in booklets A and B.
class GrupDersleriPencereTest : public SinavPencereTest
{
protected:
    void SetUp() override
    {
        SinavPencereTest::SetUp();
        std::unique_ptr<Db> db = sinav();
        ekleSorular(*db, 1, 2, 40, 2);
    }
    void pencereAc()
    {
        pencere = std::make_unique<frmSinavGrupDersleriTanimlama>();
        frmSinavGrupDersleriTanimlama &w = *pencere;
        w.setProperty("DersID", 2);
        w.setProperty("DersAdi", u"Sosyal Bilgiler"_s);
        w.setProperty("TestID", 1);
        w.setProperty("SoruSayisi", sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s));
        w.ustDersGuncellendi = [this] { ++guncellendi; };
        w.show();
        grid = c<SpreadGrid>(&w, u"sprDersler"_s);
    }
    // The dialog of the grid's row `satir` with `soruAdet` typed, Tamam pressed `kez` times; then
    // İptal where it stayed open.
    void duzenle(int satir, const QString &soruAdet, int kez = 1, const QString &ad = {})
    {
        grid->SetActiveCell(satir, 1);
        setModalHandler([&](QDialog *d) {
            auto *g = qobject_cast<frmSinavGrupDersGiris *>(d);
            EXPECT_NE(g, nullptr);
            d->show();
            g->txtSoruAdet->setText(soruAdet);
            if (!ad.isEmpty())
                g->findChild<QLineEdit *>(u"txtAd"_s)->setText(ad);
            for (int i = 0; i < kez && d->isVisible(); ++i)
                g->cmdTamam->click();
            return int(d->result());
        });
        c<QPushButton>(pencere.get(), u"cmdDuzenle"_s)->click();
    }
    void kapat() { c<QPushButton>(pencere.get(), u"cmdCikis"_s)->click(); }
    int sayi(const QString &sql) { return sinav()->scalar(sql).toInt(); }
    int grupSorulari() { return sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s); }
    QStringList dokum()
    {
        QStringList satirlar;
        std::unique_ptr<Db> db = sinav();
        for (const DbRow &r : db->query(u"SELECT SoruID, Kitapcik, SiraNo FROM Sorular ORDER BY 1, 2"_s))
            satirlar << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
        for (const DbRow &r : db->query(u"SELECT DersID, DersAd, SoruSayisi FROM Dersler ORDER BY 1"_s))
            satirlar << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
        return satirlar;
    }
    // Another desk raises Coğrafya from 13 to 15 (the group to 42) and enters questions 41 and 42.
    void digerMasaCografyayiArtirir()
    {
        std::unique_ptr<Db> masa2 = sinav();
        ASSERT_TRUE(masa2->exec(u"UPDATE Dersler SET SoruSayisi = CASE DersID WHEN 202 THEN 15 ELSE 42 END "
                                "WHERE DersID IN (2, 202)"_s));
        for (int kitapcik : {1, 2})
            for (qint64 soru : {102041, 102042})
                ASSERT_TRUE(masa2->exec(u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                                        "VALUES (2, ?, ?, ?, 'B')"_s,
                                        {soru, kitapcik, soru % 1000}));
    }
    int yeniSorular() { return sayi(u"SELECT COUNT(*) FROM Sorular WHERE SoruID IN (102041, 102042)"_s); }

    std::unique_ptr<frmSinavGrupDersleriTanimlama> pencere;
    SpreadGrid *grid = nullptr;
    int guncellendi = 0;
};

// An older file's group counts 40 against its sub-subjects' 17 + 13 + 8. Closed with nothing
// edited, the window writes nothing; closed after a name was saved, it asks before the sum cuts
// questions 39 and 40, and a no keeps them.
TEST_F(GrupDersleriPencereTest, AnOlderFilesGroupKeepsItsKeyWhenTheWindowCloses)
{
    ASSERT_TRUE(sinav()->exec(u"UPDATE Dersler SET SoruSayisi = 8 WHERE DersID = 203"_s));
    const QStringList once = dokum();
    pencereAc();
    kapat();
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(grupSorulari(), 80);
    EXPECT_EQ(guncellendi, 0);

    MsgBoxScript boxes;
    boxes.expect(u"\nSosyal Bilgiler dersinden:\nKitapçık A, B: 39–40. sorular (39–40. sıralar)\n"_s, vb::No);
    pencereAc();
    duzenle(1, u"17"_s, 1, u"Tarih Dersi"_s);
    kapat();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(grupSorulari(), 80);
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 40);
    EXPECT_EQ(sinav()->scalar(u"SELECT DersAd FROM Dersler WHERE DersID = 201"_s).toString(),
              u"Tarih Dersi"_s);
    EXPECT_EQ(guncellendi, 0);
}

// Tarih 17 -> 15 deletes the group's questions 39 and 40, which fall in Felsefe: the dialog names
// them first; a no writes nothing and leaves the entry; a yes cuts them in every booklet.
TEST_F(GrupDersleriPencereTest, LoweringASubSubjectAsksAboutTheGroupsQuestionsItDeletes)
{
    pencereAc();
    const QStringList once = dokum();
    const QString soru =
        u"\nSosyal Bilgiler dersinin Felsefe sorularından:\nKitapçık A, B: 39–40. sorular (39–40. sıralar)\n"_s;
    MsgBoxScript boxes;
    boxes.expect(soru, vb::No).expect(soru, vb::Yes);
    duzenle(1, u"15"_s);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
    EXPECT_EQ(boxes.shown().first().style & vb::YesNo, vb::YesNo);
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(grid->GetText(1, 3), u"17"_s);

    duzenle(1, u"15"_s);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(grid->GetText(1, 3), u"15"_s);
    EXPECT_EQ(grupSorulari(), 76);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2 AND SoruID > 102038"_s), 0);
    kapat();
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 38);
    EXPECT_EQ(guncellendi, 1);
}

// The window listed Coğrafya 13 before another desk raised it to 15 and entered the group's
// questions 41 and 42. Tarih 17 -> 15 is refused by name with both values of the group's count and
// the grid takes the file's; pressed again it asks about those questions, and a no keeps them.
TEST_F(GrupDersleriPencereTest, AnotherDesksCountsAndQuestionsStandOrTheSaveIsRefusedByName)
{
    pencereAc();
    digerMasaCografyayiArtirir();
    const QStringList once = dokum();
    MsgBoxScript boxes;
    boxes
        .expect(u"Sosyal Bilgiler soru sayısı (alt derslerinin toplamı): dosyada \"42\", sizin seçiminiz "
                "\"38\""_s)
        .expect(
            u"Sosyal Bilgiler dersinin Felsefe sorularından:\nKitapçık A, B: 41–42. sorular (41–42. sıralar)"_s,
            vb::No);
    duzenle(1, u"15"_s, 2);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(grid->GetText(2, 3), u"15"_s);
    kapat();
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(yeniSorular(), 4);
}

// The subject editor of Sosyal Bilgiler shows its count 40 in a disabled box; another desk takes
// the group to 42 with questions 41 and 42 meanwhile. Saving the mean alone writes no count and
// cuts nothing.
TEST_F(GrupDersleriPencereTest, SavingAGroupedSubjectsMeanLeavesItsCountAndKey)
{
    frmSinavDersGiris editor;
    editor.ID = 2;
    editor.TestID = 1;
    editor.Kod = u"SOS"_s;
    editor.Ad = u"Sosyal Bilgiler"_s;
    editor.SORU_ADET = 40;
    editor.GrupDersSayisi = 3;
    editor.Yukle();
    editor.show();
    ASSERT_FALSE(c<QLineEdit>(&editor, u"txtSoruAdet"_s)->isEnabled());
    digerMasaCografyayiArtirir();
    c<QLineEdit>(&editor, u"mskAOrt"_s)->setText(u"012.500"_s);
    c<QPushButton>(&editor, u"cmdTamam"_s)->click();
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 42);
    EXPECT_EQ(sinav()->scalar(u"SELECT DersAOrt FROM Dersler WHERE DersID = 2"_s).toDouble(), 12.5);
    EXPECT_EQ(yeniSorular(), 4);
}

} // namespace
