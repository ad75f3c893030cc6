// The layout model, the field dialog's rules and the layouts window's check, without a database.

#include "sheets/OptikFormIslemleri.h"
#include "sheets/clsOptikForm.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace OptikFormIslemleri;

namespace {

// The field comes back in the shared pointer that the layout itself stores, so a test can keep it
// and later check by identity that the layout still holds the same object. Callers that give just
// a name leave both columns at 0.
OptikFormAlanPtr alan(const QString &ad, int bas = 0, int bit = 0)
{
    auto a = std::make_shared<clsOptikFormAlan>();
    a->Ad = ad;
    a->Baslangic = bas;
    a->Bitis = bit;
    return a;
}

clsOptikForm formOf(const QStringList &adlar)
{
    clsOptikForm f;
    for (const QString &ad : adlar)
        f.AlanEkle(alan(ad));
    return f;
}

// Positions run from 1 to AlanAdet() inclusive. Position 0 yields null, which the dereference here
// would not survive.
QStringList adlar(const clsOptikForm &f)
{
    QStringList l;
    for (int i = 1; i <= f.AlanAdet(); ++i)
        l.append(f.Alan(i)->Ad);
    return l;
}

TEST(OptikFormModel, OrderingPutsStandardFieldsFirstAndRenumbers)
{
    clsOptikForm f;
    f.AlanEkle(alan(u"Türkçe"_s, 13, 52));
    f.AlanEkle(alan(u"TC KİMLİK NO"_s, 1, 11));
    f.AlanEkle(alan(u"Matematik"_s, 53, 92));
    f.AlanEkle(alan(u"SINIF"_s, 200, 200)); // columns play no part
    // Taken while the field stands at position 1; after the ordering the same pointer has to turn
    // up at position 3.
    const OptikFormAlanPtr turkce = f.Alan(1);
    f.AlanlariDuzenle();
    // Türkçe stays ahead of Matematik, as they were added; sorting by name would swap them. SINIF
    // moves from position 4 to 2 although its column, 200, is the highest.
    EXPECT_EQ(adlar(f), (QStringList{u"TC KİMLİK NO"_s, u"SINIF"_s, u"Türkçe"_s, u"Matematik"_s}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(f.Alan(i)->Sira, i);
    EXPECT_EQ(f.Alan(3), turkce) << "the same object, not a copy";
}

TEST(OptikFormModel, StandardNameTestIsExact)
{
    // The near misses differ from a standard name by letter case or one trailing blank, and a null
    // name is no match either.
    const struct
    {
        QString ad;
        bool standart;
    } cases[] = {
        {u"SINIF"_s, true},   {u"DERS"_s, true},    {u"TC KİMLİK NO"_s, true}, {u"Sınıf"_s, false},
        {u"SINIF "_s, false}, {u"Türkçe"_s, false}, {QString(), false},        {u"sinif"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clsOptikForm::IsOptikFormAlan(c.ad), c.standart) << c.ad.toStdString();
    EXPECT_EQ(clsOptikFormAlan::OptikAlanAdet(), 14);
    EXPECT_EQ(clsOptikFormAlan::OptikAlanAd(12), u"DERS"_s);
    // Index 0 is answered with an empty name, while 15, one past the 14 names, throws.
    EXPECT_EQ(clsOptikFormAlan::OptikAlanAd(0), QString());
    EXPECT_EQ(clsOptikFormAlan::ALANAD_OGRENCI_NO(), u"ÖĞRENCİ NO"_s);
    EXPECT_THROW(clsOptikFormAlan::OptikAlanAd(15), std::out_of_range);
}

TEST(OptikFormModel, ResizingKeepsTheFirstFieldsAndAddsBlankOnes)
{
    clsOptikForm f = formOf({u"A"_s, u"B"_s});
    // Both pointers are kept across the growth to 4 and the cut back to 2, to show that resizing
    // leaves the surviving objects alone and cuts from the end.
    const OptikFormAlanPtr a = f.Alan(1), b = f.Alan(2);
    f.SetAlanAdet(4);
    ASSERT_EQ(f.AlanAdet(), 4);
    EXPECT_EQ(f.Alan(1), a);
    EXPECT_EQ(f.Alan(2), b);
    for (int i : {3, 4}) {
        const OptikFormAlanPtr x = f.Alan(i);
        ASSERT_TRUE(x);
        EXPECT_EQ(x->ID, 0);
        EXPECT_TRUE(x->Ad.isEmpty());
        EXPECT_EQ(x->Baslangic + x->Bitis + x->DersID, 0);
    }
    EXPECT_NE(f.Alan(3), f.Alan(4)) << "each new position has its own field";
    f.SetAlanAdet(2);
    EXPECT_EQ(adlar(f), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(f.Alan(2), b);

    EXPECT_EQ(f.Alan(0), nullptr);
    // After the cut to 2, position 3 is out of range for reading and writing alike: SetAlan
    // replaces a field and does not extend the layout.
    EXPECT_THROW(f.Alan(3), std::out_of_range);
    EXPECT_THROW(f.SetAlan(3, alan(u"C"_s)), std::out_of_range);
    EXPECT_THROW(f.SetAlanAdet(-1), std::invalid_argument);
}

TEST(OptikFormModel, LookupsAndRemoval)
{
    clsOptikForm bos;
    EXPECT_EQ(bos.AlanAdet(), 0);
    EXPECT_EQ(bos.AlanByAd(u"SINIF"_s), nullptr);
    EXPECT_EQ(bos.AlanByID(0), nullptr);

    clsOptikForm f = formOf({u"TC KİMLİK NO"_s, u"TÜRKÇE"_s, u"DERS"_s, u"Türkçe"_s, u"Fen Bilimleri"_s});
    // Two fields share ID 7, so the search by ID has to settle on the lower position, 3 rather
    // than 5.
    f.Alan(3)->ID = 7;
    f.Alan(5)->ID = 7;
    EXPECT_EQ(f.AlanByAd(u"türkçe"_s), f.Alan(2)) << "plain upper-casing, lower position first";
    EXPECT_EQ(f.AlanByID(7), f.Alan(3));
    // Counts TC KİMLİK NO and DERS. The other three are not standard names and so pass for
    // subjects, although no DersID was set on them.
    EXPECT_EQ(f.DersOlmayanAlanAdet(), 2);

    // By identity: an equal object elsewhere is not the field.
    const OptikFormAlanPtr esit = alan(u"DERS"_s);
    f.AlanSil(esit);
    EXPECT_EQ(f.AlanAdet(), 5);
    const OptikFormAlanPtr fen = f.Alan(5);
    f.SetAlan(1, fen); // the same object at positions 1 and 5
    // One call takes out one position: fen, TÜRKÇE, DERS, Türkçe, fen loses its first entry and
    // keeps the last, so four names remain.
    f.AlanSil(fen);
    EXPECT_EQ(adlar(f), (QStringList{u"TÜRKÇE"_s, u"DERS"_s, u"Türkçe"_s, u"Fen Bilimleri"_s}));
    f.AlanSil(nullptr);
    EXPECT_EQ(f.AlanAdet(), 4);

    clsOptikForm g = formOf({u"TC KİMLİK NO"_s, u"Türkçe"_s, u"DERS"_s, u"Fen Bilimleri"_s});
    // The name decides what goes: Türkçe and Fen Bilimleri are dropped, while DERS stays because
    // it is itself a standard name.
    g.DersAlanlariniSil();
    EXPECT_EQ(adlar(g), (QStringList{u"TC KİMLİK NO"_s, u"DERS"_s}));
    EXPECT_EQ(formOf({u"Türkçe"_s}).DersOlmayanAlanAdet(), 0);
    g.ID = 4;
    g.Ad = u"X"_s;
    // Empties the field list but leaves the ID of the layout as it was.
    g.YokEt();
    EXPECT_EQ(g.AlanAdet(), 0);
    EXPECT_EQ(g.ID, 4);
}

TEST(OptikFormAlanDialogRules, OffersTheFreeNamesInTurkishOrder)
{
    const clsOptikForm f = formOf({u"ÖĞRENCİ NO"_s, u"TC KİMLİK NO"_s, u"Türkçe"_s});
    // Of the 14 standard names, DERS is not offered and two are in use, which leaves 11. Türkçe is
    // not a standard name and takes nothing off the list.
    const AlanAdListesi l = SunulanAlanAdlari(f, true, nullptr);
    EXPECT_EQ(l.adlar, (QStringList{u"ADI SOYADI"_s, u"CEP TELEFONU"_s, u"CİNSİYET"_s, u"DOĞUM TARİHİ"_s,
                                    u"GİRMEDİ"_s, u"KİTAPÇIK"_s, u"OKUL KODU"_s, u"SINAV GRUBU"_s, u"SINIF"_s,
                                    u"SOYADI ADI"_s, u"ŞUBE"_s}));
    EXPECT_EQ(l.secili, 0);

    // Changing SINIF: its own name stays on offer and is preselected; ŞUBE is taken.
    clsOptikForm g = formOf({u"SINIF"_s, u"ŞUBE"_s});
    // With false the given field is being changed, and the pointer tells whose name must not count
    // as taken.
    const AlanAdListesi d = SunulanAlanAdlari(g, false, g.Alan(1).get());
    EXPECT_TRUE(d.adlar.contains(u"SINIF"_s));
    EXPECT_FALSE(d.adlar.contains(u"ŞUBE"_s));
    // value() gives an empty string for an index outside the list, so a wrong secili fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(d.adlar.value(d.secili), u"SINIF"_s);
    // Adding to the same layout: SINIF is taken as well.
    EXPECT_FALSE(SunulanAlanAdlari(g, true, g.Alan(1).get()).adlar.contains(u"SINIF"_s));

    clsOptikForm dolu;
    // Fills the layout with 13 of the 14 names. DERS stays free, so the empty list below also
    // shows that it is not offered even then; with nothing to select, secili is -1.
    for (int i = 1; i <= clsOptikFormAlan::OptikAlanAdet(); ++i)
        if (clsOptikFormAlan::OptikAlanAd(i) != u"DERS"_s)
            dolu.AlanEkle(alan(clsOptikFormAlan::OptikAlanAd(i)));
    const AlanAdListesi hic = SunulanAlanAdlari(dolu, true, nullptr);
    EXPECT_TRUE(hic.adlar.isEmpty());
    EXPECT_EQ(hic.secili, -1);
}

TEST(OptikFormAlanDialogRules, ColumnBoxesKeepTheLeadingNumber)
{
    const struct
    {
        QString yazilan;
        QString kalan;
        int deger;
    } cases[] = {
        {u"007"_s, u"7"_s, 7},  {u"12abc"_s, u"12"_s, 12}, {u"-5"_s, u"0"_s, 0}, {u"abc"_s, u"0"_s, 0},
        {QString(), u"0"_s, 0}, {u"999"_s, u"999"_s, 999}, {u"7"_s, u"7"_s, 7},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SutunMetni(c.yazilan), c.kalan) << c.yazilan.toStdString();
        // The number is read from the text already corrected: 12abc first becomes 12, and -5
        // becomes 0.
        EXPECT_EQ(SutunDegeri(SutunMetni(c.yazilan)), c.deger) << c.yazilan.toStdString();
    }
    EXPECT_EQ(SutunDegeri(QString()), 0);
}

TEST(OptikFormlarCheck, StopsAtTheFirstFaultyRow)
{
    using H = KontrolSonucu::Hata;
    // Rows count from 1, and 0 goes with no fault. One zero in a row is BosAlan, even for 5 and 0,
    // where the start is also the larger; 0 and 0 together pass, as do equal columns such as 12
    // and 12. In the third case row 3 is reported and the zero in row 4 is not.
    const struct
    {
        QList<SutunHucreleri> satirlar;
        H hata;
        int satir;
    } cases[] = {
        {{{u"0"_s, u"5"_s}}, H::BosAlan, 1},
        {{{u"1"_s, u"11"_s}, {u"5"_s, u"0"_s}}, H::BosAlan, 2},
        {{{u"1"_s, u"11"_s}, {u"12"_s, u"12"_s}, {u"12"_s, u"11"_s}, {u"0"_s, u"4"_s}}, H::BaslamaBuyuk, 3},
        {{{u"0"_s, u"0"_s}, {u"51"_s, u"90"_s}}, H::Yok, 0},
        {{}, H::Yok, 0},
    };
    for (const auto &c : cases) {
        const KontrolSonucu k = AlanParametreleriniKontrolEt(c.satirlar);
        EXPECT_EQ(k.hata, c.hata);
        EXPECT_EQ(k.satir, c.satir);
    }
    EXPECT_EQ(
        (KontrolSonucu{H::BaslamaBuyuk, 3}.mesaj()),
        u"3. satırdaki parametrede başlama değerini, bitiş değerinden büyük vermişsiniz. Lütfen parametre "
        u"bilgilerini düzeltip, tekrar kaydetmeyi deneyiniz!"_s);
    EXPECT_EQ((KontrolSonucu{H::BosAlan, 1}.mesaj()),
              u"Parametrelerde hiç boş alan bırakmamalısınız. Lütfen doğru değerleri giriniz!"_s);
    // Both end columns count: 90 - 51 + 1 = 40. By the same sum 0 and 0 give 1, not 0.
    EXPECT_EQ(Uzunluk(u"0"_s, u"0"_s), 1);
    EXPECT_EQ(Uzunluk(u"51"_s, u"90"_s), 40);
}

} // namespace
