// The four result lists with counts and nets: every grid column reaches its field, titles,
// averages over the lines, a rerun, the phone column, the captions from the exam database and
// the open-ended merge of the LYS test list.

#include "../reports/SonucListesiFixture.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"
#include "UzunSiniflar.h"

#include "lists/SonucNetListeleri.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QStringList metinler(const Report &r, const QString &ad)
{
    QStringList out;
    for (const ReportPage &p : r.pages().pages)
        for (const PageItem *i : p.itemsNamed(ad))
            out << i->text;
    return out;
}

std::unique_ptr<NetListesiRaporu> liste(int tur, const SonucListesiKaynak &k)
{
    switch (tur) {
    case 0: return std::make_unique<arSinavListeTumTestlerPuanlar>(k);
    case 1: return std::make_unique<arSinavListeTumDerslerPuanlar>(k);
    case 2: return std::make_unique<arSinavListeTumTestlerPuanlarLYS>(k);
    default: return std::make_unique<arSinavListeTumDerslerPuanlarLYS>(k);
    }
}

class NetListeleriTest : public SonucListesiTest
{
protected:
    // Three 10A students: Ali with Türkçe and YGS-2, Berk with Türkçe and YGS-2, Cem with
    // neither and no phone.
    void ucOgrenci()
    {
        const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s, u"5551"_s, u"5661"_s);
        const int b = ogrenci(2, u"Berk"_s, u"Ak"_s, u"10"_s, u"A"_s, u"5552"_s, u"5662"_s);
        ogrenci(3, u"Cem"_s, u"Öz"_s, u"10"_s, u"A"_s, QVariant(), u"5663"_s);
        cevap(a, 1, 30, 4, 29);
        cevap(b, 1, 20, 8, 18);
        cevap(a, 302, 5, 1, 4.75);
        puan(a, 2, 250, 1, 3);
        puan(b, 2, 300.5, 2, 1200);
    }
    SabitKaynak k;
};

TEST_F(NetListeleriTest, YgsTestListPrintsEveryRowTickedOrNotUnderItsTitleWithOneAveragesLine)
{
    ucOgrenci();
    ASSERT_TRUE(yukle(k.grid, SonucListeTuru::TumTestPuan));
    k.grid.SetText(2, 1, u"0"_s);
    k.sinif = true;
    k.secenek = SonucSiralama::Puan;
    k.puanAdi = u"YGS-2"_s;
    k.ogr = k.veli = true;
    arSinavListeTumTestlerPuanlar r(k);
    EXPECT_EQ(r.caption, u"KORVEN - arSinavListeTumTestlerPuanlar (ActiveReport)"_s);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.pageSettings.orientation, PageOrientation::Landscape);
    EXPECT_EQ(r.tag, u"Sınav Sonuç Listesi"_s);
    EXPECT_EQ(metinler(r, u"FldBaslik"_s),
              QStringList{u"GENEL SIRALI LİSTE (Sınıf + YGS-2 Puanı Sırasında)"_s});
    EXPECT_EQ(metinler(r, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(metinler(r, u"FldNet1"_s), (QStringList{u"29.00"_s, u"18.00"_s, QString()}));
    EXPECT_EQ(metinler(r, u"FldYGSKrm2"_s), (QStringList{u"3"_s, u"1200"_s, QString()}));
    EXPECT_EQ(metinler(r, u"FldTelefon"_s), (QStringList{u"5551\n5661"_s, u"5552\n5662"_s, u"-\n5663"_s}));
    // One averages line: nets over the lines that have one, scores over all ("0" included).
    EXPECT_EQ(metinler(r, u"LblOrtalamalar"_s), QStringList{u"Ortalamalar "_s});
    EXPECT_EQ(metinler(r, u"FldOrta1"_s), QStringList{u"23.50"_s});
    EXPECT_EQ(metinler(r, u"FldToplamOrta"_s), QStringList{u"15.67"_s}); // (29 + 18 + 0) / 3
    EXPECT_EQ(metinler(r, u"FldYGSOrt2"_s), QStringList{u"183.500"_s});
    EXPECT_EQ(metinler(r, u"FldYGSOrt1"_s), QStringList{u"0.000"_s});
    EXPECT_EQ(metinler(r, u"LblDers2"_s), QStringList{u"Temel Matematik"_s});
    expectMatchesReference(r.pages(), u"ygs_test_list"_s);
    // Every caption and figure prints whole ("Doğ.", "Snf", "Toplam Net" in narrow columns).
    const QStringList kesik = butunOlmayanMetinler(r.pages());
    EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();

    // The page-setup tool runs it again: numbered from 1, no field added twice.
    const int alanlar = r.Fields.count();
    EXPECT_EQ(alanlar, 37);
    r.restart();
    EXPECT_EQ(r.Fields.count(), alanlar);
    EXPECT_EQ(metinler(r, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(metinler(r, u"LblOrtalamalar"_s).size(), 1);
}

TEST_F(NetListeleriTest, EveryFieldShowsItsGridColumnInAllFourLists)
{
    struct Case
    {
        int tur;
        int alanlar;
        int sonKolon; // the total net; the phones follow
    };
    const Case cases[] = {{0, 37, 38}, {1, 55, 56}, {2, 76, 77}, {3, 85, 86}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tur);
        k.grid.Reset();
        k.grid.SetMaxCols(SonucListesi::KolonSayisi);
        k.grid.SetMaxRows(1);
        for (int col = 1; col <= SonucListesi::KolonSayisi; ++col)
            k.grid.SetText(1, col, QString::number(col));
        for (int col = SonucListesi::IlkAcikUcluKolon; c.tur == 2 && col <= SonucListesi::KolonSayisi; ++col)
            k.grid.SetText(1, col, QString()); // no open-ended answers: the counts print as they are
        k.ogr = k.veli = true;
        auto r = liste(c.tur, k);
        ASSERT_TRUE(r->run());
        EXPECT_EQ(r->Fields.count(), c.alanlar);
        QSet<QString> basilan;
        for (const PageItem &i : r->pages().pages.first().items)
            if (i.style().section == u"Detail" && i.style().name != u"FldSira"
                && i.style().name != u"FldTelefon")
                basilan.insert(i.text);
        QSet<QString> beklenen{u"2"_s, u"3"_s, u"4"_s, u"5"_s};
        for (int col = 8; col <= c.sonKolon; ++col)
            beklenen.insert(QString::number(col));
        EXPECT_EQ(basilan, beklenen);
        EXPECT_EQ(metinler(*r, u"FldTelefon"_s),
                  QStringList{QString::number(c.sonKolon + 1) + u'\n' + QString::number(c.sonKolon + 2)});
        EXPECT_EQ(metinler(*r, u"FldSira"_s), QStringList{u"1"_s});
    }
}

TEST_F(NetListeleriTest, PhoneColumnAndTheNameColumnsWithoutIt)
{
    struct Case
    {
        bool ogr, veli;
        QString baslik;
    };
    const Case cases[] = {{true, true, u"Öğr.Telefon\r\nVeli Telefon"_s},
                          {true, false, u"Öğr.Telefon"_s},
                          {false, true, u"Veli Telefon"_s}};
    const int ygs[5][2] = {{0, 400}, {400, 600}, {1000, 1100}, {2100, 1200}, {3300, 650}};
    const int lys[5][2] = {{0, 400}, {400, 600}, {1000, 1000}, {2000, 1100}, {3100, 650}};
    k.grid.SetMaxCols(SonucListesi::KolonSayisi);
    k.grid.SetMaxRows(1);
    for (int tur = 0; tur < 4; ++tur) {
        SCOPED_TRACE(tur);
        for (const Case &c : cases) {
            k.ogr = c.ogr;
            k.veli = c.veli;
            auto r = liste(tur, k);
            ASSERT_TRUE(r->run());
            EXPECT_EQ(r->control(u"LblTelefon"_s)->text, c.baslik);
            EXPECT_EQ(metinler(*r, u"LblTelefon"_s).size(), 1);
        }
        k.ogr = k.veli = false;
        auto r = liste(tur, k);
        ASSERT_TRUE(r->run());
        EXPECT_TRUE(metinler(*r, u"LblTelefon"_s).isEmpty());
        EXPECT_TRUE(metinler(*r, u"FldTelefon"_s).isEmpty());
        const auto &yer = tur < 2 ? ygs : lys;
        for (int kol = 0; kol < 5; ++kol) {
            const auto a = SonucListesiRaporu::AdKolonu(kol);
            for (const Control *c : {r->adBasligi(a), r->adAlani(a)}) {
                EXPECT_EQ(c->left, yer[kol][0]) << c->name().toStdString();
                EXPECT_EQ(c->width, yer[kol][1]) << c->name().toStdString();
            }
        }
    }
}

TEST_F(NetListeleriTest, YgsSubjectListCaptionsAndTheEmptyPlaceOfSubject204)
{
    ucOgrenci();
    ASSERT_TRUE(yukle(k.grid, SonucListeTuru::TumDersPuan));
    arSinavListeTumDerslerPuanlar r(k);
    EXPECT_EQ(r.caption, u"arSinavListeTumDerslerPuanlar (ActiveReport)"_s);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.control(u"LblDers1"_s)->text, u"Türkçe"_s);
    EXPECT_EQ(r.control(u"LblDers2"_s)->text, u"Matematik\r\nGeometri"_s);
    EXPECT_EQ(r.control(u"LblDers3"_s)->text, u"Tarih\r\nCoğrafya\r\nFelsefe "_s);
    EXPECT_EQ(r.control(u"LblDers4"_s)->text, u"Fizik\r\nKimya\r\nBiyoloji"_s);
    // Subject 7 (204) sits in the fourth sub-line of group 3 and prints empty.
    const Control *d7 = r.control(u"FldDogru7"_s);
    EXPECT_EQ(d7->left, 3950 + 2 * 1200);
    EXPECT_EQ(d7->top, 600);
    for (const QString &ad : {u"FldDogru7"_s, u"FldYanlis7"_s, u"FldNet7"_s})
        EXPECT_EQ(metinler(r, ad), (QStringList{QString(), QString(), QString()}));
    // Geometri (302) only for Ali, in the second sub-line of group 2.
    EXPECT_EQ(r.control(u"FldNet3"_s)->top, 200);
    EXPECT_EQ(metinler(r, u"FldNet3"_s), (QStringList{u"4.75"_s, QString(), QString()}));
    EXPECT_EQ(metinler(r, u"FldOrta3"_s), QStringList{u"4.75"_s});
    // The exam has no subject 204: no average "0.00" under its blank place.
    EXPECT_EQ(metinler(r, u"FldOrta7"_s), QStringList());

    // A subject 204 with a name follows Felsefe after a blank, with its average.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO Dersler (DersID, TestID, UstDersID, DersAd) VALUES (204, 1, 2, 'Din')"_s));
    r.restart();
    EXPECT_EQ(r.control(u"LblDers3"_s)->text, u"Tarih\r\nCoğrafya\r\nFelsefe Din"_s);
    EXPECT_EQ(metinler(r, u"FldOrta7"_s), QStringList{u"0.00"_s});
}

TEST_F(NetListeleriTest, WithoutTheExamDatabaseTheDesignedCaptionsStay)
{
    k.grid.SetMaxCols(SonucListesi::KolonSayisi);
    k.grid.SetMaxRows(2);
    gSinavID = 9999;
    struct Case
    {
        int tur;
        QString etiket, tasarim;
    };
    const Case cases[] = {{0, u"LblDers2"_s, u"Temel Matematik"_s},
                          {1, u"LblDers3"_s, u"Sosyal Bilimler"_s},
                          {2, u"LblTarCog2Fel"_s, u"Tarih Coğrafya-2 Felsefe Grubu"_s},
                          {3, u"LblMF12"_s, u"MF-1 MF-2"_s}};
    for (const Case &c : cases) {
        auto r = liste(c.tur, k);
        ASSERT_TRUE(r->run());
        EXPECT_EQ(metinler(*r, c.etiket), QStringList{c.tasarim});
        EXPECT_EQ(metinler(*r, u"LblTelefon"_s),
                  QStringList{u"Telefon"_s}); // no box ticked, kept all the same
        EXPECT_EQ(metinler(*r, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s}));
    }
}

TEST_F(NetListeleriTest, OpenEndedMergeOfCorrectAndWrongCounts)
{
    struct Case
    {
        QString dogru, yanlis, acikUclu, beklenenDogru, beklenenYanlis;
    };
    const Case cases[] = {
        {u"12"_s, u"5"_s, u"3@2"_s, u"9+3"_s, u"5+2"_s},      {u"12"_s, u"5"_s, QString(), u"12"_s, u"5"_s},
        {u"12"_s, u"5"_s, u"0@0"_s, u"12+0"_s, u"5+0"_s},     {u"12"_s, u"5"_s, u"3"_s, u"9+3"_s, u"5"_s},
        {QString(), QString(), QString(), u"0"_s, QString()}, {u"2"_s, u"0"_s, u"3@x"_s, u"-1+3"_s, u"0+x"_s},
        {u"12"_s, u"5"_s, u"a@"_s, u"12+a"_s, u"5"_s},
    };
    for (const Case &c : cases) {
        const auto [dogru, yanlis] = NetListesi::AcikUcluBirlestir(c.dogru, c.yanlis, c.acikUclu);
        EXPECT_EQ(dogru, c.beklenenDogru) << c.acikUclu.toStdString();
        EXPECT_EQ(yanlis, c.beklenenYanlis) << c.acikUclu.toStdString();
    }
}

TEST_F(NetListeleriTest, LysTestListMergesTheOpenEndedCountsAndLeavesTheGridAsItWas)
{
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s);
    const int b = ogrenci(2, u"Can"_s, u"Ak"_s, u"12"_s, u"F"_s);
    cevap(a, 5, 12, 5, 10.75);
    acikUclu(a, 5, 3, 2);
    cevap(b, 5, 12, 5, 10.75);
    cevap(a, 14, 4, 0, 4);
    acikUclu(a, 14, 0, 0);
    ASSERT_TRUE(yukle(k.grid, SonucListeTuru::TumTestPuan));
    ASSERT_EQ(k.grid.GetText(1, 80), u"3@2"_s);
    arSinavListeTumTestlerPuanlarLYS r(k);
    EXPECT_EQ(r.caption, u"KORVEN - arSinavListeTumTestlerPuanlarLYS (ActiveReport)"_s);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run)
            r.restart();
        else
            ASSERT_TRUE(r.run());
        EXPECT_EQ(metinler(r, u"FldMatDogru"_s), (QStringList{u"9+3"_s, u"12"_s}));
        EXPECT_EQ(metinler(r, u"FldMatYanlis"_s), (QStringList{u"5+2"_s, u"5"_s}));
        EXPECT_EQ(metinler(r, u"FldMatNet"_s), (QStringList{u"10.75"_s, u"10.75"_s}));
        EXPECT_EQ(metinler(r, u"FldFelDogru"_s), (QStringList{u"4+0"_s, u"0"_s}));
        EXPECT_EQ(metinler(r, u"FldFelYanlis"_s), (QStringList{u"0+0"_s, QString()}));
        EXPECT_EQ(metinler(r, u"LblOrtalamalar"_s), QStringList{u"Net/Puan Ortalamaları "_s});
    }
    EXPECT_EQ(k.grid.GetText(1, 44), u"12"_s);
    EXPECT_EQ(k.grid.GetText(1, 45), u"5"_s);
    EXPECT_EQ(r.control(u"LblMatGeo"_s)->text, u"Matematik\r\nGeometri\r\n    "_s);
    EXPECT_EQ(r.control(u"LblDil"_s)->text, u"İngilizce\r\n     \r\n     "_s);
    EXPECT_EQ(r.control(u"LblTM3"_s)->text, r.control(u"LblTM3"_s)->text.trimmed());
}

TEST_F(NetListeleriTest, LysSubjectListWithoutSubject1404AndIgnoringOpenEndedAnswers)
{
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s);
    cevap(a, 5, 12, 5, 10.75);
    cevap(a, 1401, 6, 2, 5.5);
    acikUclu(a, 5, 3, 2);
    puan(a, 7, 301.25, 1, 1);
    ASSERT_TRUE(yukle(k.grid, SonucListeTuru::TumDersPuan));
    arSinavListeTumDerslerPuanlarLYS r(k);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.control(u"LblTarCog2PsiSosMntDin"_s)->text,
              u"Tarih\r\nCoğrafya 2\r\nPsikoloji\r\nSosyoloji\r\nMantık\r\n"_s);
    EXPECT_EQ(metinler(r, u"FldMatDogru"_s), QStringList{u"12"_s});
    EXPECT_EQ(metinler(r, u"FldMatYanlis"_s), QStringList{u"5"_s});
    EXPECT_EQ(metinler(r, u"FldPsiNet"_s), QStringList{u"5.50"_s});
    EXPECT_EQ(metinler(r, u"FldDinDogru"_s), QStringList{QString()});
    EXPECT_EQ(metinler(r, u"FldOrtaDin"_s), QStringList());
    EXPECT_EQ(metinler(r, u"FldMF1"_s), QStringList{u"301.250"_s});
    EXPECT_EQ(metinler(r, u"FldOrtaMF1"_s), QStringList{u"301.250"_s});
    EXPECT_EQ(r.control(u"FldDinDogru"_s)->top, 1000);
    EXPECT_EQ(r.control(u"FldMF2"_s)->top, 500);
    EXPECT_EQ(r.control(u"FldMF2"_s)->height, 700);
    expectMatchesReference(r.pages(), u"lys_subject_list"_s);
    // Every caption and figure prints whole ("Doğ.", "Snf", "Toplam Net" in narrow columns).
    const QStringList kesik = butunOlmayanMetinler(r.pages());
    EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();
}

// The LYS lists' column captions all start at the header's top rule and their sub-captions print
// alike: the subject list's subject captions and "Toplam Net" rose above the others (top 1440
// against 1700), and DİL-3's read "snf" and "krm", in narrower cells, beside every other band's
// "Snf" and "Krm".
TEST_F(NetListeleriTest, LysCaptionsLineUpAndSubCaptionsPrintAlike)
{
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s);
    cevap(a, 5, 12, 5, 10.75);
    puan(a, 18, 301.25, 1, 1);
    static const QRegularExpression altBaslik(u"Alt\\d$"_s);
    for (const auto &[tur, liste_] :
         {std::pair{SonucListeTuru::TumTestPuan, 2}, {SonucListeTuru::TumDersPuan, 3}}) {
        SCOPED_TRACE(liste_);
        ASSERT_TRUE(yukle(k.grid, tur));
        const auto r = liste(liste_, k);
        ASSERT_TRUE(r->run());
        QSet<double> ustler;
        QHash<QString, QSet<double>> boyutlar;
        for (const PageItem &it : r->pages().pages.first().items) {
            if (it.kind != PageItem::Text || it.style().section != u"PageHeader"_s
                || it.style().border.top == LineStyle::None)
                continue;
            if (altBaslik.match(it.style().name).hasMatch())
                boyutlar[it.text].insert(it.style().font.size);
            else
                ustler.insert(it.rect.top());
        }
        QList<double> ustSirasi(ustler.begin(), ustler.end());
        std::sort(ustSirasi.begin(), ustSirasi.end());
        EXPECT_EQ(ustSirasi.size(), 1)
            << ::testing::PrintToString(std::vector<double>(ustSirasi.begin(), ustSirasi.end()));
        QStringList altlar(boyutlar.keyBegin(), boyutlar.keyEnd());
        altlar.sort();
        EXPECT_EQ(altlar.join(u' ').toStdString(), "Doğ. Krm Net Puan Snf Yan.");
        for (auto it = boyutlar.cbegin(); it != boyutlar.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString();
        const QStringList kesik = butunOlmayanMetinler(r->pages());
        EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// The YGS and LYS net lists with the longest names a school stores: thirteen classes of 12-15
// letters, a student of two given names and a long surname. No text is cut, none runs into
// another, none prints smaller than a report ever prints ("Tüm Dersler" and "Tüm Testler" printed
// the name at 4.5 pt and it still ran into the surname), and no name is broken within a word (the
// LYS lists printed "12FENBİLİMLE" over "Rİ" once "Toplam Net" took its room: the class's
// column gave up its word for the names' and captions' own size; with both phones and five-digit
// ranks the LYS line cannot hold its captions, names and figures side by side even at 6 pt, so
// each score's class rank stands over its institution rank).
TEST_F(NetListeleriTest, NetListsPrintTheLongestNamesWhole)
{
    for (const bool lys : {false, true}) {
        SCOPED_TRACE(lys ? "LYS" : "YGS");
        if (lys)
            lysSinavi();
        QList<int> ogrenciler;
        for (const auto &[duzey, sube] : UzunSiniflar::siniflar()) {
            const bool ilk = ogrenciler.isEmpty();
            ogrenciler.append(ogrenci(123456 + ogrenciler.size(), ilk ? UzunSiniflar::Ad : u"Can"_s,
                                      ilk ? UzunSiniflar::Soyad : u"Er"_s, duzey, sube, u"05321234567"_s,
                                      u"05329876543"_s));
        }
        for (const int id : std::as_const(ogrenciler)) {
            cevap(id, lys ? 5 : 1, 40, 0, 40.0);
            cevap(id, lys ? 6 : 2, 12, 28, 5.0);
            for (int t = lys ? 7 : 1; t <= (lys ? 18 : 6); ++t)
                puan(id, t, 499.999, 1234, 12345);
        }
        k.ogr = k.veli = true;
        for (const auto &[tur, liste_] : {std::pair{SonucListeTuru::TumTestPuan, lys ? 2 : 0},
                                          {SonucListeTuru::TumDersPuan, lys ? 3 : 1}}) {
            SCOPED_TRACE(liste_);
            ASSERT_TRUE(yukle(k.grid, tur));
            const auto r = liste(liste_, k);
            ASSERT_TRUE(r->run());
            QStringList hatalar = yazimHatalari(r->pages());
            hatalar +=
                bolunmusAdlar(r->pages(), UzunSiniflar::bolunmeyenler()) + boyuAyriSatirlar(r->pages());
            EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        }
    }
}

// The LYS subject list's total net keeps a column of its own when the longest names widen the
// name columns: its cell stands apart from the scores' by a gap, and the columns were shared
// without it, so it was left about 3 mm wide: "To / pla / m / Ne / t" over it, every total
// broken ("39." over "00") and its second piece struck through by the row's rule.
TEST_F(NetListeleriTest, LysSubjectListTotalNetKeepsItsColumnBesideTheLongestNames)
{
    lysSinavi();
    const int a = ogrenci(123456, u"MUHAMMED ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s, u"MEZUNAKŞAM"_s, u"GRUBU"_s,
                          u"05321234567"_s, u"05329876543"_s);
    cevap(a, 5, 39, 0, 39.0);
    for (int t = 7; t <= 18; ++t)
        puan(a, t, 499.999, 1234, 12345);
    k.ogr = k.veli = true;
    ASSERT_TRUE(yukle(k.grid, SonucListeTuru::TumDersPuan));
    arSinavListeTumDerslerPuanlarLYS r(k);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(metinler(r, u"FldToplamNet"_s), QStringList{u"39.00"_s});
    const QStringList baslik = metinler(r, u"LblToplamNet"_s);
    ASSERT_FALSE(baslik.isEmpty());
    EXPECT_EQ(QString(baslik.first()).replace(u'\n', u' '), u"Toplam Net"_s) << baslik.first().toStdString();
    const QStringList hatalar = bolunmusSayilar(r.pages()) + cizgiyeBinenMetinler(r.pages());
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
}

} // namespace
