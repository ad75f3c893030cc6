// The four LYS card designers on the report engine: the walk over the ticked students, the page
// rule, the open-ended count cell through a run, a fresh read at every print, the scored exam,
// the per-student PDF run and the page models against their expected files.

#include "KarneLYSFixture.h"
#include "ReferenceFile.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "cards/KarneTasarimlari.h"
#include "cards/arSinavKarneDuzDersLYS.h"
#include "cards/arSinavKarneDuzKonuluDersLYS.h"
#include "cards/arSinavKarneDuzKonuluLYS.h"
#include "cards/arSinavKarneDuzLYS.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ReportFit.h"
#include "scoring/PuanHesabiModule.h"

#include "ExamFixture.h"
#include "KesikMetinler.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kTasarimlar = {u"arSinavKarneDuzLYS"_s, u"arSinavKarneDuzDersLYS"_s,
                                 u"arSinavKarneDuzKonuluLYS"_s, u"arSinavKarneDuzKonuluDersLYS"_s};

std::unique_ptr<KarneRaporu> tasarim(const QString &ad, const SonucBelgesiKaynak &kaynak)
{
    Karne::kartTasarimlariniKaydet();
    const Karne::TasarimUretici yap = Karne::tasarim(ad);
    return yap ? yap(kaynak) : nullptr;
}

QString pdfMetni(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class KarneLYSRaporuTest : public KarneLYSTest
{
protected:
    // Students 101.. of class 12A with a Matematik row each, class size 27 in the class grid.
    QList<int> ogrenciler(int n)
    {
        anahtar(5, 1, u"ABCDE"_s.repeated(10));
        anahtar(5, 2, u"EDCBA"_s.repeated(10));
        QList<int> ids;
        for (int i = 0; i < n; ++i) {
            ids.append(ogrenci(101 + i, u"Ad"_s + QString::number(i + 1), u"Soyad"_s, u"12"_s, u"A"_s));
            cevap(ids.back(), 5, 1, u"ABCDE"_s.repeated(10), 50, 0, 0, 50.0, 100.0);
            puan(ids.back(), 7, 300 + i, i + 1, i + 1);
        }
        m_kaynak.sinifSatiri(u"12"_s, u"A"_s, u"27"_s);
        return ids;
    }

    // One student with answers in every test, topics in three subjects and every score.
    void ornekKart(const QString &ad = u"Elif"_s, const QString &soyad = u"Demir"_s,
                   const QString &sinif = u"12"_s, const QString &sube = u"F"_s,
                   const QString &ilkKonu = u"Limit"_s)
    {
        const int limit = konu(5, {}, ilkKonu);
        const int turev = konu(5, {}, u"Türev"_s);
        const int kuvvet = konu(7, {}, u"Kuvvet"_s);
        const int mantik = konu(14, {}, u"Önermeler"_s);
        QList<int> mat(50, limit);
        for (int i = 25; i < 50; ++i)
            mat[i] = turev;
        anahtar(5, 1, u"ABCDE"_s.repeated(10), mat);
        anahtar(7, 1, u"EDCBA"_s.repeated(6), QList<int>(30, kuvvet));
        QString felsefe;
        for (int i = 0; i < 32; ++i)
            felsefe += QChar(u'A' + i % 4);
        anahtar(14, 1, felsefe, QList<int>(32, mantik));
        anahtar(15, 1, u"ABCDE"_s.repeated(16));
        const int o = ogrenci(2024, ad, soyad, sinif, sube);
        cevap(o, 5, 1, u"ABCDE"_s.repeated(6) + u"EEEEE"_s + QString(15, u' '), 31, 4, 15, 30.0, 60.0);
        cevap(o, 7, 1, u"EDCBA"_s.repeated(3) + QString(15, u' '), 15, 0, 15, 15.0, 50.0);
        cevap(o, 14, 1, felsefe.left(20) + u"DDDD"_s, 21, 3, 8, 20.25, 63.28);
        cevap(o, 1401, 1, felsefe.left(10), 10, 0, 0, 10.0, 100.0);
        cevap(o, 1402, 1, felsefe.mid(10, 10), 10, 0, 0, 10.0, 100.0);
        cevap(o, 1403, 1, felsefe.mid(20, 4) + u"DDDDDD"_s, 1, 3, 6, 0.25, 2.5);
        cevap(o, 15, 1, u"ABCDE"_s.repeated(12) + QString(20, u' '), 60, 0, 20, 60.0, 75.0);
        for (int t = 7; t <= 18; ++t)
            puan(o, t, 250 + t * 7.125, t - 6, t + 10);
        m_kaynak.sinifSatiri(u"12"_s, u"F"_s, u"31"_s);
        m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
    }
};

// Only a tick of exactly "1" prints; a ticked id without a student prints an empty head and the
// walk goes on; a class the class grid lacks gives the class size 0.
TEST_F(KarneLYSRaporuTest, TickedRowsMissingStudentsAndClasses)
{
    const QList<int> ids = ogrenciler(2);
    const int yabanci = ogrenci(300, u"Can"_s, u"Ak"_s, u"11"_s, u"C"_s);
    puan(yabanci, 7, 250.0, 5, 9);
    m_kaynak.ogrenciSatiri(u"0"_s, QString::number(ids[0]));
    m_kaynak.ogrenciSatiri(u"1"_s, u"9999"_s);
    m_kaynak.ogrenciSatiri(u"1 "_s, QString::number(ids[1]));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(yabanci));
    for (const QString &ad : kTasarimlar) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarim(ad, m_kaynak);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->run());
        EXPECT_EQ(metinler(*r, u"FldNumarasi"_s), (QStringList{QString(), u"300"_s}));
        EXPECT_EQ(metinler(*r, u"FldSnfSira1"_s), (QStringList{QString(), u"5 / 0"_s}));
        EXPECT_EQ(metinler(*r, u"FldKrmSira1"_s), (QStringList{QString(), u"9 / 3"_s}));
        EXPECT_EQ(kartSayfalari(*r), (QList<int>{1, 2}));
        EXPECT_EQ(metinler(*r, u"FldPuanAdi12"_s).value(0), u"DIL-3"_s);
        EXPECT_EQ(r->pageSettings.paperSize, 9);
        EXPECT_EQ(r->pageSettings.orientation, PageOrientation::Portrait);
    }
}

// The plain cards follow the page option; the cards with topics always start a new page.
TEST_F(KarneLYSRaporuTest, PageRuleAndTagOfEachCard)
{
    struct Durum
    {
        QString ad, etiket;
        NewPage birde, ikide;
    };
    const QList<Durum> durumlar = {
        {u"arSinavKarneDuzLYS"_s, u"Sınav Sonuç Belgesi"_s, NewPage::Before, NewPage::None},
        {u"arSinavKarneDuzDersLYS"_s, u"Sınav Sonuç Belgesi"_s, NewPage::Before, NewPage::None},
        {u"arSinavKarneDuzKonuluLYS"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s, NewPage::Before,
         NewPage::Before},
        {u"arSinavKarneDuzKonuluDersLYS"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s, NewPage::Before,
         NewPage::Before},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        for (const bool bir : {true, false}) {
            m_kaynak.sayfadaBir = bir;
            const auto r = tasarim(d.ad, m_kaynak);
            ASSERT_TRUE(r->run());
            EXPECT_EQ(r->GHOgrenci->newPage, bir ? d.birde : d.ikide);
            EXPECT_EQ(r->tag, d.etiket);
            EXPECT_EQ(r->name(), d.ad);
        }
    }
}

// The open-ended count cell converts on the first card with open-ended answers and keeps its
// text on the later cards of the run; a new print starts from the plain count again.
TEST_F(KarneLYSRaporuTest, OpenEndedCountCellStaysForTheRun)
{
    const QList<int> ids = ogrenciler(3);
    ASSERT_TRUE(
        m_db->exec(u"UPDATE Cevaplar SET Dogru = 30, Yanlis = 10, Bos = 6 WHERE OgrenciID = ?"_s, {ids[1]}));
    acikUclu(ids[1], 5, 3, 1, 0);
    for (int id : ids)
        m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    arSinavKarneDuzLYS r(m_kaynak);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(metinler(r, u"FldSoru1"_s), (QStringList{u"50"_s, u"46+4"_s, u"46+4"_s}));
    EXPECT_EQ(metinler(r, u"FldDogru1"_s), (QStringList{u"50"_s, u"27+3"_s, u"50"_s}));
    EXPECT_EQ(metinler(r, u"FldYanlis1"_s), (QStringList{u"0"_s, u"10+1"_s, u"0"_s}));
    EXPECT_EQ(metinler(r, u"FldBos1"_s), (QStringList{u"0"_s, u"6+0"_s, u"0"_s}));
    EXPECT_EQ(metinler(r, u"FldDogruT"_s), (QStringList{u"50"_s, u"30"_s, u"50"_s}));
    EXPECT_EQ(metinler(r, u"FldSoruT"_s).value(2), u"418"_s);

    // The card by subject reads no open-ended answers.
    arSinavKarneDuzDersLYS ders(m_kaynak);
    ASSERT_TRUE(ders.run());
    EXPECT_EQ(metinler(ders, u"FldSoru1"_s).value(1), u"50"_s);
    EXPECT_EQ(metinler(ders, u"FldDogru1"_s).value(1), u"30"_s);
}

// Print, change a key letter, rescore, print again: the new key and the new marks. Another exam
// activated: its cards.
TEST_F(KarneLYSRaporuTest, EveryPrintReadsTheScoredExamAfresh)
{
    soruSayisi(14, 30); // the sub-subjects' 10 + 10 + 10
    const QList<int> ids = ogrenciler(1);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(ids[0]));
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);

    const auto once = tasarim(u"arSinavKarneDuzLYS"_s, m_kaynak);
    ASSERT_TRUE(once->run());
    EXPECT_EQ(metinler(*once, u"FldCevapAnah1"_s).value(0).left(5), u"ABCDE"_s);
    EXPECT_EQ(metinler(*once, u"FldOgrCevap1"_s).value(0).left(5), u"ABCDE"_s);
    EXPECT_EQ(metinler(*once, u"FldDogru1"_s).value(0), u"50"_s);

    ASSERT_TRUE(
        m_db->exec(u"UPDATE Sorular SET Cevap = 'C' WHERE DersID = 5 AND Kitapcik = 1 AND SiraNo = 1"_s));
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);
    const auto sonra = tasarim(u"arSinavKarneDuzLYS"_s, m_kaynak);
    ASSERT_TRUE(sonra->run());
    EXPECT_EQ(metinler(*sonra, u"FldCevapAnah1"_s).value(0).left(5), u"CBCDE"_s);
    EXPECT_EQ(metinler(*sonra, u"FldOgrCevap1"_s).value(0).left(5), u"aBCDE"_s);
    EXPECT_EQ(metinler(*sonra, u"FldDogru1"_s).value(0), u"49"_s);
    EXPECT_EQ(metinler(*sonra, u"FldYanlis1"_s).value(0), u"1"_s);
    EXPECT_EQ(metinler(*sonra, u"FldNet1"_s).value(0), u"48.75"_s);

    // Another exam with its own student.
    m_db.reset();
    const int ikinci = addExam(2011, 2, SINAV_TURU_LYS);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    m_db = KorvenModule::OpenSinavMDB(ikinci);
    const int o = ogrenci(777, u"Deniz"_s, u"Su"_s, u"12"_s, u"B"_s);
    SahteKaynak kaynak;
    kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
    const auto baska = tasarim(u"arSinavKarneDuzLYS"_s, kaynak);
    ASSERT_TRUE(baska->run());
    EXPECT_EQ(metinler(*baska, u"FldNumarasi"_s), (QStringList{u"777"_s}));
    EXPECT_EQ(metinler(*baska, u"FldSinavNo"_s), (QStringList{u"2"_s}));
}

// A Null number or answer string: that card prints with blanks, the next one in full.
TEST_F(KarneLYSRaporuTest, NullValuesBlankOneCardOnly)
{
    const QList<int> ids = ogrenciler(2);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET Numara = NULL WHERE OgrenciID = ?"_s, {ids[0]}));
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Cevaplar = NULL WHERE OgrenciID = ?"_s, {ids[0]}));
    for (int id : ids)
        m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    for (const QString &ad : kTasarimlar) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarim(ad, m_kaynak);
        ASSERT_TRUE(r->run());
        EXPECT_EQ(metinler(*r, u"FldNumarasi"_s), (QStringList{QString(), u"102"_s}));
        EXPECT_EQ(metinler(*r, u"FldAdiSoyadi"_s), (QStringList{u"Ad1 Soyad"_s, u"Ad2 Soyad"_s}));
        EXPECT_EQ(metinler(*r, u"FldOgrCevap1"_s).value(0), QString());
        EXPECT_EQ(metinler(*r, u"FldOgrCevap1"_s).value(1).left(11), u"ABCDEABCDE "_s);
    }
}

// The e-mail path: one PDF per ticked student with a parent address, each from a new designer
// run with only that student's row ticked.
TEST_F(KarneLYSRaporuTest, OnePdfPerStudentWithAParentAddress)
{
    const QList<int> ids = ogrenciler(4);
    const QStringList isaretler = {u"1"_s, u"1"_s, u"0"_s, u"1"_s};
    const QStringList adresler = {u"veli1@ornek.com"_s, QString(), u"veli3@ornek.com"_s,
                                  u"veli4@ornek.com"_s};
    for (int i = 0; i < ids.size(); ++i) {
        m_kaynak.ogrenciSatiri(isaretler[i], QString::number(ids[i]));
        m_kaynak.ogrenciler.SetText(i + 1, 8, adresler[i]);
    }
    QTemporaryDir dir;
    for (const QString &ad : kTasarimlar) {
        SCOPED_TRACE(ad.toStdString());
        QStringList ogrenciAdlari;
        for (int satir = 1; satir <= m_kaynak.ogrenciler.MaxRows(); ++satir) {
            if (isaretler[satir - 1] != u"1" || m_kaynak.ogrenciler.GetText(satir, 8).isEmpty())
                continue;
            SahteKaynak tek;
            for (int s = 1; s <= m_kaynak.ogrenciler.MaxRows(); ++s)
                tek.ogrenciSatiri(s == satir ? u"1"_s : u"0"_s, m_kaynak.ogrenciler.GetText(s, 7));
            const auto r = tasarim(ad, tek);
            ASSERT_TRUE(r);
            ASSERT_TRUE(r->run());
            EXPECT_EQ(r->runCount(), 1); // a designer that never ran before
            const QString pdf = dir.filePath(ad + QString::number(satir) + u".pdf");
            QString hata;
            ASSERT_TRUE(ReportExport::writePdf(r->pages(), pdf, r->tag, &hata)) << hata.toStdString();
            const QString metin = pdfMetni(pdf);
            for (int i = 1; i <= 4; ++i)
                if (metin.contains(u"Ad"_s + QString::number(i) + u" Soyad"))
                    ogrenciAdlari.append(u"Ad"_s + QString::number(i));
        }
        EXPECT_EQ(ogrenciAdlari, (QStringList{u"Ad1"_s, u"Ad4"_s}));
    }
}

// Each card's page against its expected file.
// Every subject heading of every LYS card prints whole in its cell ("Türk Dili ve Edebiyatı"
// took three lines in the two-line heading cells); the place of 1404, which the exam does not
// have, stays blank: no heading, no question count, no key band ("C.A.", "Ö.C.").
TEST_F(KarneLYSRaporuTest, HeadingsPrintWholeAndASubjectTheExamLacksLeavesItsPlaceBlank)
{
    ornekKart();
    for (const QString &ad : kTasarimlar) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarim(ad, m_kaynak);
        ASSERT_TRUE(r->run());
        const ReportPage &p = r->pages().pages.first();
        const QStringList butunDegil = butunOlmayanMetinler(r->pages()).filter(u"FldUstDers"_s);
        EXPECT_TRUE(butunDegil.isEmpty()) << butunDegil.join(u'\n').toStdString();
        const int sutun = int(r->durum().yapi().sutunlar.size());
        int bantlar = 0;
        for (int c = 1; c <= sutun; ++c) {
            const Control *baslik = r->control(u"FldUstDers"_s + QString::number(c));
            ASSERT_NE(baslik, nullptr);
            const bool yok = r->durum().yapi().sutunlar[c - 1].dersId == 1404;
            if (yok) {
                const QString n = QString::number(c);
                EXPECT_EQ(p.item(u"FldUstDers"_s + n)->text, QString());
                EXPECT_EQ(p.item(u"FldSoru"_s + n)->text, QString());
                EXPECT_EQ(p.item(u"FldSolDers"_s + n), nullptr);
            }
            bantlar += yok ? 0 : 1;
        }
        EXPECT_EQ(p.texts().count(u"C.A."_s), bantlar);
        EXPECT_EQ(p.texts().count(u"Ö.C."_s), bantlar);
        const QString kolon = r->control(u"FldUstDers6"_s)->text;
        EXPECT_EQ(kolon, u"Türk Dili ve Edebiyatı"_s);
    }
}

// The five test headings over the count table print whole on every LYS card: "Yabancı Dil
// Sınavı" over the one narrow column of the card by subject took three lines in its two-line
// cell; it prints smaller, by the rule the subject headings follow.
TEST_F(KarneLYSRaporuTest, TestHeadingsPrintWholeOnEveryCard)
{
    ornekKart();
    const QStringList testler = {u"Matematik Sınavı"_s, u"Fen Bilimleri Sınavı"_s,
                                 u"Edebiyat Coğrafya Sınavı"_s, u"Sosyal Bilimler Sınavı"_s,
                                 u"Yabancı Dil Sınavı"_s};
    for (const QString &ad : kTasarimlar) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarim(ad, m_kaynak);
        ASSERT_TRUE(r->run());
        QStringList basliklar;
        for (const PageItem &it : r->pages().pages.first().items)
            if (testler.contains(it.text))
                basliklar.append(it.text);
        EXPECT_EQ(basliklar, testler);
        const QStringList kesik =
            kesikMetinler(r->pages(), u"Detail"_s, false) + tasanMetinler(r->pages(), u"Detail"_s);
        for (const QString &test : testler)
            EXPECT_TRUE(kesik.filter(test).isEmpty()) << kesik.filter(test).join(u'\n').toStdString();
    }
}

TEST_F(KarneLYSRaporuTest, PagesMatchTheirReferences)
{
    ornekKart();
    const QList<std::pair<QString, QString>> kartlar = {
        {u"arSinavKarneDuzLYS"_s, u"karne_lys_duz_test"_s},
        {u"arSinavKarneDuzDersLYS"_s, u"karne_lys_duz_ders"_s},
        {u"arSinavKarneDuzKonuluLYS"_s, u"karne_lys_konulu_test"_s},
        {u"arSinavKarneDuzKonuluDersLYS"_s, u"karne_lys_konulu_ders"_s},
    };
    for (const auto &[ad, dosya] : kartlar) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarim(ad, m_kaynak);
        ASSERT_TRUE(r->run());
        ASSERT_EQ(r->pages().count(), 1);
        expectMatchesReference(r->pages(), dosya);
    }
}

namespace {

// Every LYS card design with the longest names a school stores: a class of fifteen letters, a
// student of two given names and a long surname, a topic of sixty letters. No text of a card is
// cut, none runs into another, none prints smaller than a report ever prints.
TEST_F(KarneLYSRaporuTest, EveryLysCardDesignPrintsTheLongestNamesWhole)
{
    ornekKart(u"MUHAMMED ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s, u"MEZUNAKŞAM"_s, u"GRUBU"_s,
              u"Paragrafta Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s);
    for (const QString &ad : kTasarimlar + QStringList{u"arSinavKarneMatbuKonuluLYS"_s}) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarim(ad, m_kaynak);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->run());
        const QStringList hatalar = yazimHatalari(r->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    }
}

} // namespace
