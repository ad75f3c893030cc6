// The four score lists on the list frame: rows walked in grid order, titles, captions, the
// phone column, ranks and averages, and a run restarted from the page-setup dialog.

#include "KesikMetinler.h"
#include "ReferenceFile.h"
#include "SonucListesiFixture.h"
#include "UzunSiniflar.h"

#include "reportengine/ReportFit.h"
#include "reports/PuanListeleri.h"

using namespace Qt::StringLiterals;

namespace {

// Texts of every item of that control, page after page.
QStringList metinler(const Report &r, const QString &ad)
{
    QStringList out;
    for (const ReportPage &p : r.pages().pages)
        for (const PageItem *i : p.itemsNamed(ad))
            out << i->text;
    return out;
}

const PageItem *ilk(const Report &r, const QString &ad)
{
    return r.pages().count() ? r.pages().pages.first().item(ad) : nullptr;
}

class PuanListeleriTest : public SonucListesiTest
{
protected:
    // 10A with three students and 10B with two, the second 10A student without any score.
    void beslik()
    {
        const int a1 = ogrenci(3, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s, u"5551"_s, u"5661"_s);
        ogrenci(1, u"Berk"_s, u"Ak"_s, u"10"_s, u"A"_s, u"5552"_s, QVariant());
        const int a3 = ogrenci(2, u"Cem"_s, u"Öz"_s, u"10"_s, u"A"_s);
        const int b1 = ogrenci(5, u"Derya"_s, u"Us"_s, u"10"_s, u"B"_s);
        const int b2 = ogrenci(4, u"Efe"_s, u"Su"_s, u"10"_s, u"B"_s);
        for (const auto &[id, p2] : {std::pair{a1, 250.0}, {a3, 300.5}, {b1, 200.0}, {b2, 350.25}})
            for (int t = 1; t <= 6; ++t)
                puan(id, t, t == 2 ? p2 : 100.0 + t, 1, 1);
        ASSERT_TRUE(yukle(k.grid));
        k.secenek = SonucSiralama::Puan;
        k.sinif = true;
        k.puanAdi = u"YGS-2"_s;
        SonucListesi::SonucTablosuSirala(k.grid, SonucSiralama::Puan, true, 11);
    }
    SabitKaynak k;
};

TEST_F(PuanListeleriTest, ScoreListByClassAndScoreListsEveryGridRowWithTheUnscoredZeroInTheAverage)
{
    beslik();
    arSinavListeTumPuanlar r(k);
    EXPECT_EQ(r.caption, u"arSinavListeTumPuanlar (ActiveReport)"_s);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Sınav Sonuç Listesi"_s);
    EXPECT_EQ(ilk(r, u"FldBaslik"_s)->text, u"GENEL SIRALI LİSTE (Sınıf + YGS-2 Puanı Sırasında)"_s);
    EXPECT_EQ(ilk(r, u"FldSinavTarihi"_s)->text, u"01.10.2011"_s);
    EXPECT_EQ(ilk(r, u"FldSinavNo"_s)->text, u"1"_s);
    EXPECT_EQ(ilk(r, u"FldSayfaNo"_s)->text, u"1"_s);
    EXPECT_EQ(metinler(r, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(metinler(r, u"FldSinif"_s), (QStringList{u"10A"_s, u"10A"_s, u"10A"_s, u"10B"_s, u"10B"_s}));
    EXPECT_EQ(metinler(r, u"FldYGSPuan2"_s),
              (QStringList{u"300.500"_s, u"250.000"_s, u"0"_s, u"350.250"_s, u"200.000"_s}));
    // (300.5 + 250 + 0 + 350.25 + 200) / 5
    EXPECT_EQ(metinler(r, u"FldYGSOrt2"_s), QStringList{u"220.150"_s});
    EXPECT_EQ(ilk(r, u"Label47"_s)->text, u"Ortalama Puanlar "_s);
    EXPECT_EQ(metinler(r, u"LblPuan1"_s), QStringList{u"YGS-1"_s});
    EXPECT_EQ(r.pageSettings.paperSize, 9);
    EXPECT_EQ(r.pageSettings.orientation, PageOrientation::Portrait);
}

TEST_F(PuanListeleriTest, TheTitleFollowsEverySortOptionInAllFourLists)
{
    beslik();
    const std::pair<std::optional<SonucSiralama>, bool> secenekler[] = {
        {SonucSiralama::Numara, true}, {SonucSiralama::Numara, false}, {SonucSiralama::Adi, true},
        {SonucSiralama::Adi, false},   {SonucSiralama::Soyadi, true},  {SonucSiralama::Soyadi, false},
        {SonucSiralama::Puan, true},   {SonucSiralama::Puan, false}};
    for (const auto &[secenek, sinif] : secenekler) {
        k.secenek = secenek;
        k.sinif = sinif;
        const QString beklenen = SonucListesi::ListeBasligi(secenek, sinif, u"YGS-2"_s);
        std::unique_ptr<Report> raporlar[] = {std::make_unique<arSinavListeTumPuanlar>(k),
                                              std::make_unique<arSinavListeTumPuanlarLYS>(k),
                                              std::make_unique<arSinavListeTumPuanlarSinifKurumSirali>(k),
                                              std::make_unique<arSinavListeTumPuanlarSinifKurumSiraliLYS>(k)};
        for (auto &r : raporlar) {
            ASSERT_TRUE(r->run());
            EXPECT_EQ(ilk(*r, u"FldBaslik"_s)->text, beklenen) << r->name().toStdString();
        }
    }
}

TEST_F(PuanListeleriTest, ARestartListsTheSameRowsAndAddsNoFieldAlsoAfterTheDatabaseFailed)
{
    beslik();
    for (bool dbAcilir : {true, false}) {
        SCOPED_TRACE(dbAcilir ? "database opens" : "database fails");
        const int sinavID = gSinavID;
        if (!dbAcilir)
            gSinavID = 9999; // no such exam: the database does not open
        arSinavListeTumPuanlarSinifKurumSirali r(k);
        ASSERT_TRUE(r.run());
        const int alanlar = r.Fields.count();
        EXPECT_EQ(alanlar, 6 + 18);
        const QStringList ilkSatirlar = metinler(r, u"FldNumara"_s);
        EXPECT_EQ(ilkSatirlar.size(), 5);
        r.restart();
        EXPECT_EQ(r.Fields.count(), alanlar);
        EXPECT_EQ(metinler(r, u"FldNumara"_s), ilkSatirlar);
        EXPECT_EQ(r.satirSayaci(), 6);
        // Without the database the captions keep their layout texts.
        EXPECT_EQ(ilk(r, u"LblTelefon"_s) != nullptr, !dbAcilir);
        gSinavID = sinavID;
    }
}

TEST_F(PuanListeleriTest, PhoneColumnOfThePlainAndTheRankedLists)
{
    beslik();
    struct Case
    {
        bool ogr, veli;
        QString baslik;
        double ygsPunto;
        QString ilkTelefon; // row 1 is Cem (no phones) in 10A by type 2
    };
    const Case cases[] = {
        {true, true, u"Öğr.Telefon\r\nVeli Telefon"_s, 7, u"-\n-"_s},
        {true, false, u"Öğr.Telefon"_s, 8, u"-"_s},
        {false, true, u"Veli Telefon"_s, 8, u"-"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.baslik.toStdString());
        k.ogr = c.ogr;
        k.veli = c.veli;
        arSinavListeTumPuanlar ygs(k);
        ASSERT_TRUE(ygs.run());
        EXPECT_EQ(ygs.control(u"LblTelefon"_s)->text, c.baslik);
        EXPECT_EQ(ygs.adAlani(SonucListesiRaporu::Telefon)->font.size, c.ygsPunto);
        EXPECT_EQ(metinler(ygs, u"FldTelefon"_s).first(), c.ilkTelefon);
        arSinavListeTumPuanlarLYS lys(k);
        ASSERT_TRUE(lys.run());
        EXPECT_EQ(lys.adAlani(SonucListesiRaporu::Telefon)->font.size, 8.5);
        arSinavListeTumPuanlarSinifKurumSirali sirali(k);
        ASSERT_TRUE(sirali.run());
        EXPECT_EQ(sirali.control(u"LblTelefon"_s)->text, c.baslik);
        EXPECT_EQ(sirali.adAlani(SonucListesiRaporu::Telefon)->font.size, 6);
    }
    // Both ticked: the student's number, a line break, the parent's ("-" for a missing one).
    k.ogr = k.veli = true;
    arSinavListeTumPuanlar ygs(k);
    ASSERT_TRUE(ygs.run());
    EXPECT_EQ(metinler(ygs, u"FldTelefon"_s).at(1), u"5551\n5661"_s);

    // Neither: no phone column, the name columns widen, the scores stay where they are.
    k.ogr = k.veli = false;
    using R = SonucListesiRaporu;
    const R::AdKolonu kolonlar[] = {R::Sira, R::Numara, R::Adi, R::Soyadi, R::Sinif};
    const std::pair<int, int> duz[] = {{0, 600}, {600, 800}, {1400, 1500}, {2900, 1650}, {4550, 1000}};
    const std::pair<int, int> sirali[] = {{0, 400}, {400, 600}, {1000, 1200}, {2200, 1400}, {3600, 750}};
    std::unique_ptr<SonucListesiRaporu> raporlar[] = {
        std::make_unique<arSinavListeTumPuanlar>(k), std::make_unique<arSinavListeTumPuanlarLYS>(k),
        std::make_unique<arSinavListeTumPuanlarSinifKurumSirali>(k),
        std::make_unique<arSinavListeTumPuanlarSinifKurumSiraliLYS>(k)};
    for (int i = 0; i < 4; ++i) {
        auto &r = raporlar[i];
        SCOPED_TRACE(r->name().toStdString());
        ASSERT_TRUE(r->run());
        EXPECT_EQ(ilk(*r, u"LblTelefon"_s), nullptr);
        EXPECT_EQ(ilk(*r, u"FldTelefon"_s), nullptr);
        for (int c = 0; c < 5; ++c) {
            const auto beklenen = i < 2 ? duz[c] : sirali[c];
            for (Control *ctl : {r->adBasligi(kolonlar[c]), r->adAlani(kolonlar[c])}) {
                EXPECT_EQ(ctl->left, beklenen.first) << c;
                EXPECT_EQ(ctl->width, beklenen.second) << c;
            }
        }
    }
    EXPECT_EQ(raporlar[0]->control(u"FldYGSPuan1"_s)->left, 5550);
    EXPECT_EQ(raporlar[2]->control(u"FldYGSPuan1"_s)->left, 4350);
}

TEST_F(PuanListeleriTest, RankedLysListReadsEveryScoreWithBothRanksInTwoSubLines)
{
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s);
    const int b = ogrenci(2, u"Banu"_s, u"Er"_s, u"12"_s, u"F"_s);
    for (int p = 7; p <= 18; ++p) {
        puan(a, p, 400.0 + p, 1, 1);
        puan(b, p, p == 7 ? 407.0 : 300.0 + p, p == 7 ? 1 : 2, p == 7 ? 1 : 2);
    }
    ASSERT_TRUE(yukle(k.grid, SonucListeTuru::SinifKurumSirali));
    SonucListesi::SonucTablosuSirala(k.grid, SonucSiralama::Puan, false, 8);
    k.secenek = SonucSiralama::Puan;
    k.puanAdi = u"MF-1"_s;

    arSinavListeTumPuanlarSinifKurumSiraliLYS r(k);
    EXPECT_EQ(r.caption, u"KORVEN - arSinavListeTumPuanlarSinifKurumSiraliLYS (ActiveReport)"_s);
    ASSERT_TRUE(r.run());
    // Equal MF-1 scores: consecutive Sıra, the same stored ranks.
    EXPECT_EQ(metinler(r, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(metinler(r, u"FldMF1"_s), (QStringList{u"407.000"_s, u"407.000"_s}));
    EXPECT_EQ(metinler(r, u"FldKrmMF1"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(metinler(r, u"FldSnfMF1"_s), (QStringList{u"1"_s, u"1"_s}));
    // Each score type p from columns 3p - 13, 3p - 12, 3p - 11.
    for (int p = 7; p <= 18; ++p) {
        const QString alan =
            QStringList{u"MF1"_s, u"MF2"_s, u"MF3"_s, u"MF4"_s,  u"TM1"_s,  u"TM2"_s,
                        u"TM3"_s, u"TS1"_s, u"TS2"_s, u"DIL1"_s, u"DIL2"_s, u"DIL3"_s}[p - 7];
        EXPECT_EQ(r.Fields.names().indexOf(alan), 6 + (p - 7)) << p;
        EXPECT_EQ(r.Fields.names().indexOf(u"Snf" + alan), 18 + (p - 7)) << p;
        EXPECT_EQ(r.Fields.names().indexOf(u"Krm" + alan), 30 + (p - 7)) << p;
        EXPECT_EQ(k.grid.GetText(1, 3 * p - 13), metinler(r, u"Fld" + alan).first()) << p;
    }
    EXPECT_EQ(metinler(r, u"FldKrmTS2"_s), (QStringList{u"2"_s, u"1"_s})); // Er before Kaya on equal MF-1
    // Captions: two names joined by CR LF, the upper sub-line's first; groups 4 and 7 one name.
    EXPECT_EQ(r.control(u"LblMf12"_s)->text, u"MF-1\r\nMF-2"_s);
    EXPECT_EQ(ilk(r, u"LblTm3"_s)->text, u"TM-3"_s);
    EXPECT_EQ(ilk(r, u"LblDil13"_s)->text, u"DIL-3"_s);
    EXPECT_EQ(ilk(r, u"LblAltPuan1"_s)->text, u"Puan"_s);
    EXPECT_EQ(ilk(r, u"LblAltSnf1"_s)->text, u"Snf"_s);
    EXPECT_EQ(ilk(r, u"LblAltKrm1"_s)->text, u"Krm"_s);
    EXPECT_EQ(ilk(r, u"LblAltSnf7"_s)->text, u"snf"_s);
    EXPECT_EQ(ilk(r, u"LblAltKrm7"_s)->text, u"krm"_s);
    // The lower sub-line of groups 4 and 7 stays empty in the detail and the footer.
    for (const QString &bos :
         {u"FldBos1"_s, u"FldSnfBos1"_s, u"FldKrmBos2"_s, u"FldOrtBos1"_s, u"FldOrtBos2"_s})
        for (const QString &t : metinler(r, bos))
            EXPECT_EQ(t, QString()) << bos.toStdString();
    EXPECT_EQ(metinler(r, u"FldOrtMF2"_s), QStringList{u"358.000"_s});
    // Fonts: captions, scores and ranks 6 pt (no report prints smaller), the footer 8.5 pt.
    EXPECT_EQ(r.control(u"FldMF1"_s)->font.size, 6);
    EXPECT_EQ(r.control(u"FldSnfMF1"_s)->font.size, ReportFit::kReadableSize);
    EXPECT_EQ(r.control(u"FldOrtMF1"_s)->font.size, 8.5);
    EXPECT_EQ(r.control(u"LblMf12"_s)->font.size, 6);
    // Group 7 is 960 wide: score 500, ranks 220 and 240.
    EXPECT_EQ(r.control(u"FldDIL3"_s)->left, 4350 + 6000);
    EXPECT_EQ(r.control(u"FldSnfDIL3"_s)->width, 220);
    EXPECT_EQ(r.control(u"FldKrmDIL3"_s)->width, 240);
}

TEST_F(PuanListeleriTest, PlainLysListPrintsTwoSubLinesAndTwoNameCaptions)
{
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s);
    for (int p = 7; p <= 18; ++p)
        puan(a, p, 200.0 + p);
    ASSERT_TRUE(yukle(k.grid));
    arSinavListeTumPuanlarLYS r(k);
    EXPECT_EQ(r.caption, u"KORVEN - arSinavListeTumPuanlarLYS (ActiveReport)"_s);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.control(u"LblPuan1"_s)->text, u"MF-1\r\nMF-2"_s);
    EXPECT_EQ(ilk(r, u"LblPuan4"_s)->text, u"TM-3"_s);
    EXPECT_EQ(ilk(r, u"LblPuan7"_s)->text, u"DIL-3"_s);
    const PageItem *mf1 = ilk(r, u"FldMF1"_s);
    const PageItem *mf2 = ilk(r, u"FldMF2"_s);
    ASSERT_TRUE(mf1 && mf2);
    EXPECT_EQ(mf1->text, u"207.000"_s);
    EXPECT_EQ(mf2->text, u"208.000"_s);
    EXPECT_EQ(mf2->rect.top() - mf1->rect.top(), 250);
    EXPECT_EQ(mf1->rect.left(), mf2->rect.left());
    EXPECT_EQ(r.control(u"FldDIL3"_s)->width, 795);
    EXPECT_EQ(metinler(r, u"FldOrtDIL3"_s), QStringList{u"218.000"_s});
}

TEST_F(PuanListeleriTest, PageModelsOfAPlainAndARankedList)
{
    beslik();
    k.ogr = k.veli = true;
    arSinavListeTumPuanlar duz(k);
    ASSERT_TRUE(duz.run());
    expectMatchesReference(duz.pages(), u"score_list_by_class_and_score"_s);
    k.ogr = false;
    arSinavListeTumPuanlarSinifKurumSirali sirali(k);
    ASSERT_TRUE(sirali.run());
    expectMatchesReference(sirali.pages(), u"ranked_score_list_parent_phone"_s);
}

} // namespace

namespace {

// The YGS and LYS score lists with the longest names a school stores: a class of fifteen
// letters, a student of two given names and a long surname, a rank in the thousands. No text is
// cut, none runs into another, none prints smaller than a report ever prints, and no name is
// broken within a word. The class printed "10ANADOLU" for both 10ANADOLUFEN and 10ANADOLUSÖZ, and
// "MUHAMMED ABDÜLKADİR" ran under the surname; the ranked lists' eighteen figures left the class
// too little room even at 6 pt ("MEZUNAK" over "ŞAMGRUBU"), so there each class rank stands over
// the institution's and the row takes two lines. The marks over and under Turkish capitals
// ("ÖZGÜR", "İLKNUR", "ÇAĞLA", "10ANADOLUSÖZEL") keep clear of the rules over and under their row
// (the dots merged into the rule over the row).
TEST_F(PuanListeleriTest, ScoreListsPrintTheLongestNamesWhole)
{
    for (const bool lys : {false, true}) {
        SCOPED_TRACE(lys ? "LYS" : "YGS");
        if (lys)
            lysSinavi();
        QList<int> ogrenciler{ogrenci(3, u"Efe"_s, u"Su"_s, u"10ANADOLU"_s, u"SÖZ"_s)};
        // Names whose capitals carry marks over and under them, which stand nearest the rules.
        const QList<std::pair<QString, QString>> adlar{{UzunSiniflar::Ad, UzunSiniflar::Soyad},
                                                       {u"ÖZGÜR"_s, u"ÖZTÜRK"_s},
                                                       {u"İLKNUR"_s, u"KARAOSMANOĞLU"_s},
                                                       {u"ÇAĞLA"_s, u"ÇELİK"_s},
                                                       {u"Can"_s, u"Er"_s}};
        for (const auto &[duzey, sube] : UzunSiniflar::siniflar()) {
            const auto &[ad, soyad] = adlar[qMin(ogrenciler.size() - 1, adlar.size() - 1)];
            ogrenciler.append(ogrenci(123456 + ogrenciler.size(), ad, soyad, duzey, sube, u"05321234567"_s,
                                      u"05329876543"_s));
        }
        for (const int id : std::as_const(ogrenciler))
            for (int t = lys ? 7 : 1; t <= (lys ? 18 : 6); ++t)
                puan(id, t, 499.999, 1234, 12345);
        k.ogr = k.veli = true;
        for (const SonucListeTuru tur : {SonucListeTuru::TumPuan, SonucListeTuru::SinifKurumSirali}) {
            ASSERT_TRUE(yukle(k.grid, tur));
            std::unique_ptr<Report> r;
            if (tur == SonucListeTuru::TumPuan)
                r = lys ? std::unique_ptr<Report>(std::make_unique<arSinavListeTumPuanlarLYS>(k))
                        : std::make_unique<arSinavListeTumPuanlar>(k);
            else
                r = lys ? std::unique_ptr<Report>(
                        std::make_unique<arSinavListeTumPuanlarSinifKurumSiraliLYS>(k))
                        : std::make_unique<arSinavListeTumPuanlarSinifKurumSirali>(k);
            SCOPED_TRACE(r->name().toStdString());
            ASSERT_TRUE(r->run());
            QStringList hatalar = yazimHatalari(r->pages());
            hatalar += bolunmusAdlar(r->pages(), UzunSiniflar::bolunmeyenler());
            // A row prints at one size; the plain lists' phones are designed at 7 pt beside
            // 8.5 pt names.
            if (tur == SonucListeTuru::SinifKurumSirali)
                hatalar += boyuAyriSatirlar(r->pages());
            EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        }
    }
}

} // namespace
