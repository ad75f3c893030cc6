// The open-ended answer import: the line cut, the booklet rule, the checks and the step of the
// transfer run, and one run through import, key and scoring.

#include "import/AcikUcluAktarim.h"

#include "ImportFixture.h"
#include "PuanlanmisSinav.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "scoring/PuanHesabiModule.h"
#include "sheets/AcikUcluAnahtar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AcikUcluAktarim;

namespace {

const QList<Bolge> kBolgeler{{u"TC KİMLİK NO"_s, 1, 11},   {u"Matematik"_s, 12, 14},
                             {u"Matematik"_s, 15, 17},     {u"Fizik"_s, 18, 20},
                             {u"Felsefe Grubu"_s, 21, 22}, {u"Fel. Gr.ve Din"_s, 23, 23}};

QString metinler(const KesilmisSatir &k)
{
    QStringList l;
    for (const DersCevaplari &d : k.dersler) {
        QString metin;
        for (const auto &[altDers, cevap] : d.bolgeler)
            metin += cevap + u'@';
        l << QString::number(d.dersID) + u'=' + metin;
    }
    return l.join(u'|');
}

TEST(AcikUcluSatir, RegionsCutTheLineIntoKeyBookletAndSubjectTexts)
{
    struct Case
    {
        QList<Bolge> bolgeler;
        QString satir;
        Anahtar anahtar;
        QString anahtarMetni;
        QString beklenen;
    };
    const QList<Bolge> adlar{{u"Öğrenci No"_s, 1, 4}, {u"TC KİMLİK NO"_s, 5, 6}, {u"İngilizce"_s, 7, 8}};
    const QList<Bolge> numarali{{u"ÖĞRENCİ NO"_s, 1, 4}, {u"TC KİMLİK NO"_s, 5, 6}, {u"İngilizce"_s, 7, 8}};
    const Case cases[] = {
        // "Felsefe Grubu" (the name the form editor offers) and "Fel. Gr.ve Din" (forms written
        // earlier) are both answers of subject 14, in grid order.
        {kBolgeler, u"12345678901abcd fghiXY9"_s, Anahtar::TcKimlikNo, u"12345678901"_s,
         u"5=abc@d f@|7=ghi@|14=XY@9@"_s},
        // A short line: the regions past its end give what is there.
        {kBolgeler, u"12345678901ab"_s, Anahtar::TcKimlikNo, u"12345678901"_s, u"5=ab@@|7=@|14=@@"_s},
        {kBolgeler, QString(), Anahtar::TcKimlikNo, QString(), u"5=@@|7=@|14=@@"_s},
        // The first key region wins, whatever its letter case.
        {numarali, u" 12 98ab"_s, Anahtar::OgrenciNo, u" 12 "_s, u"15=ab@"_s},
        // Plain upper-casing: "Öğrenci No" is no key ("i" becomes "I"), so the next key region wins.
        {adlar, u" 12 98ab"_s, Anahtar::TcKimlikNo, u"98"_s, u"15=ab@"_s},
        {{{u"Tc Kimlik No"_s, 1, 2}, {u"Matematik"_s, 3, 3}}, u"12x"_s, Anahtar::Yok, QString(), u"5=x@"_s},
    };
    for (const Case &c : cases) {
        const KesilmisSatir k = SatiriKes(c.satir, c.bolgeler, AcikUcluAlanlari::Adlar::Standart());
        EXPECT_EQ(k.anahtar, c.anahtar) << c.satir.toStdString();
        EXPECT_EQ(k.anahtarMetni, c.anahtarMetni) << c.satir.toStdString();
        EXPECT_EQ(metinler(k), c.beklenen) << c.satir.toStdString();
    }
    const QString uzun = u"12345678901abcdefghi"_s;
    EXPECT_EQ(
        metinler(SatiriKes(uzun, kBolgeler, AcikUcluAlanlari::Adlar::Standart())).section(u'|', 0, 0).size(),
        2 + 8);
}

TEST(AcikUcluSatir, BookletOfALine)
{
    struct Case
    {
        int mevcut;
        QStringList metinler;
        int kitapcikSayisi;
        int beklenen;
    };
    const Case cases[] = {
        {2, {u"A"_s}, 2, 2}, // the multiple-choice booklet stands
        {0, {u" "_s}, 2, 1}, // blank reads as A
        {0, {}, 2, 0},       // no booklet region
        {0, {u"*"_s}, 2, 0}, {0, {u"C"_s}, 2, 0}, {0, {u"a"_s}, 2, 0},
        {0, {u"B"_s}, 2, 2}, {0, {u"C"_s}, 3, 3}, {0, {u"*"_s, u"B"_s}, 2, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KitapcikNo(c.mevcut, c.metinler, c.kitapcikSayisi), c.beklenen)
            << c.metinler.join(u',').toStdString();
}

TEST(AcikUcluSatir, RegionsThatStopARun)
{
    const AcikUcluAlanlari::Adlar adlar = AcikUcluAlanlari::Adlar::Standart();
    EXPECT_TRUE(Denetle(kBolgeler, adlar).isEmpty());
    EXPECT_TRUE(Denetle({{u"Matematik"_s, 1, 254}}, adlar).isEmpty()); // 254 characters and "@"
    struct Case
    {
        QList<Bolge> bolgeler;
        const char *parca;
    };
    const Case cases[] = {
        {{{u"TC KİMLİK NO"_s, 0, 11}}, "1. satırında"},
        {{{u"TC KİMLİK NO"_s, 1, 11}, {u"Fizik"_s, 20, 18}}, "2. satırında (\"Fizik\")"},
        {{{u"Matematik"_s, 1, 255}}, "\"Matematik\" dersinin"},
        {{{u"Kimya"_s, 1, 200}, {u"Kimya"_s, 201, 260}}, "\"Kimya\" dersinin"},
        // The regions of a subject and of its sub-subjects make one text.
        {{{u"Felsefe Grubu"_s, 1, 100}, {u"Psikoloji"_s, 101, 200}, {u"Fel. Gr.ve Din"_s, 201, 260}},
         "\"Felsefe Grubu\" dersinin"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Denetle(c.bolgeler, adlar).contains(QString::fromUtf8(c.parca))) << c.parca;
}

class AcikUcluAktarimTest : public ImportTest
{
protected:
    int ogrenci(const QString &tc, int numara, int kitapcik = 0)
    {
        EXPECT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (TCKimlikNo, Numara) VALUES (?, ?)"_s, {tc, numara}));
        const int id = int(m_db->lastInsertId());
        if (kitapcik > 0) {
            EXPECT_TRUE(m_db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik) VALUES (?, 1, ?)"_s,
                                   {id, kitapcik}));
        }
        return id;
    }
    // The open-ended rows as "OgrenciID DersID [Cevaplar] Kitapcik KitapcikYok CevapID".
    QStringList satirlar()
    {
        QStringList l;
        for (const DbRow &r :
             m_db->query(u"SELECT OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok, CevapID FROM "
                         "CevaplarAU ORDER BY OgrenciID, DersID"_s))
            l << r[0].toString() + u' ' + r[1].toString() + u" ["_s + r[2].toString() + u"] "_s
                     + r[3].toString() + u' ' + r[4].toString() + u' ' + r[5].toString();
        return l;
    }
    bool calistir(Adim &adim, bool tumunuSil = false)
    {
        QString hata;
        const bool ok = m_db->write([&] { return adim.DatDosyasiAktarAU(*m_db, tumunuSil, &hata); });
        EXPECT_TRUE(hata.isEmpty()) << hata.toStdString();
        return ok;
    }
};

TEST_F(AcikUcluAktarimTest, BookletAndKeyRules)
{
    const int iki = ogrenci(u"11111111111"_s, 1, 2);
    const int bos = ogrenci(u"22222222222"_s, 2);
    const int yildiz = ogrenci(u"33333333333"_s, 3);
    const QList<Bolge> bolgeler{
        {u"TC KİMLİK NO"_s, 1, 11}, {u"KİTAPÇIK"_s, 12, 12}, {u"Matematik"_s, 13, 14}};
    const QString yol = dosya(u"au.dat"_s, {u"11111111111Aab"_s, u"22222222222 cd"_s, u"33333333333*ef"_s,
                                            u"99999999999Agh"_s}); // the last student is unknown
    Adim adim(bolgeler, {yol}, 2);
    ASSERT_TRUE(calistir(adim));
    EXPECT_EQ(satirlar(), (QStringList{QString::number(iki) + u" 5 [ab@] 2 0 1"_s,
                                       QString::number(bos) + u" 5 [cd@] 1 0 2"_s,
                                       QString::number(yildiz) + u" 5 [ef@] 0 1 3"_s}));

    // Without a booklet region: booklet 0 for a student without multiple-choice rows.
    Adim kitapciksiz({{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 13, 14}}, {yol}, 2);
    ASSERT_TRUE(calistir(kitapciksiz));
    EXPECT_EQ(satirlar().at(1), QString::number(bos) + u" 5 [cd@] 0 1 2"_s);
    EXPECT_EQ(satirlar().at(0), QString::number(iki) + u" 5 [ab@] 2 0 1"_s);
}

TEST_F(AcikUcluAktarimTest, StudentNumbersTwoLinesAndNewRowNumbers)
{
    const int a = ogrenci(u"11111111111"_s, 120);
    const int b = ogrenci(u"22222222222"_s, 121);
    ASSERT_TRUE(m_db->exec(
        u"INSERT INTO CevaplarAU (CevapID, OgrenciID, DersID, Cevaplar) VALUES (7, ?, 9, 'x@')"_s, {b}));
    const QList<Bolge> bolgeler{{u"ÖĞRENCİ NO"_s, 1, 5}, {u"Fizik"_s, 6, 7}};
    const QString bir = dosya(u"bir.dat"_s, {u"  120ab"_s, u"     cd"_s, u"12x  ef"_s, u"  121gh"_s});
    const QString iki = dosya(u"iki.dat"_s, {u"  120zz"_s});
    Adim adim(bolgeler, {bir, iki}, 2);
    ASSERT_TRUE(calistir(adim));
    // Blank and non-numeric numbers skip their lines, counted as matching nobody; the later line
    // of student 120 replaces the earlier text under the same CevapID; new rows follow the
    // highest CevapID.
    EXPECT_EQ(satirlar(),
              (QStringList{QString::number(a) + u" 7 [zz@] 0 1 8"_s, QString::number(b) + u" 7 [gh@] 0 1 9"_s,
                           QString::number(b) + u" 9 [x@]   7"_s}));
    EXPECT_EQ(adim.anahtarsizDosya(), 0);
    EXPECT_EQ(adim.eslesmeyenSayisi(), 2);

    // Deleting first removes the student's other subjects, as the lines come.
    Adim sil(bolgeler, {iki}, 2);
    ASSERT_TRUE(calistir(sil, true));
    EXPECT_EQ(satirlar().size(), 3);
    Adim silB(bolgeler, {dosya(u"b.dat"_s, {u"  121hh"_s})}, 2);
    ASSERT_TRUE(calistir(silB, true));
    EXPECT_EQ(satirlar(), (QStringList{QString::number(a) + u" 7 [zz@] 0 1 10"_s,
                                       QString::number(b) + u" 7 [hh@] 0 1 11"_s}));
}

// The scoring run counts open-ended answers into the right answers: a second open-ended import
// that changes a scored student's answers (or, deleting first, takes a subject's away) makes the
// exam's results old, as a new reader line does; the same answers again leave them current. No
// import takes a result out of the file.
TEST_F(AcikUcluAktarimTest, AChangedAnswerMakesAScoredExamsResultsOld)
{
    const int a = ogrenci(u"11111111111"_s, 1);
    const int b = ogrenci(u"22222222222"_s, 2);
    const QList<Bolge> bolgeler{{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 12, 13}, {u"Fizik"_s, 14, 15}};
    // Their reader sheets (booklet A) came first, as in the wizard.
    for (const int id : {a, b}) {
        for (const int ders : {5, 7})
            ASSERT_TRUE(m_db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) "
                                   u"VALUES (?, ?, 'A', 1)"_s,
                                   {id, ders}));
    }
    Adim ilk(bolgeler, {dosya(u"ilk.dat"_s, {u"11111111111abcd"_s, u"22222222222efgh"_s})}, 2);
    ASSERT_TRUE(calistir(ilk));
    // Both scored after the first import (and again after each change below).
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 1, Net = 1"_s));
    for (const int id : {a, b})
        ASSERT_TRUE(
            m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {id}));
    sonuclariKaydet(*m_db);
    const auto sonuclar = [&]() -> QString {
        return QString::number(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Net = 1"_s)) + u'|'
               + QString::number(say(u"Puanlar"_s));
    };

    // The same answers again: the results stand.
    Adim ayni(bolgeler, {dosya(u"ayni.dat"_s, {u"11111111111abcd"_s})}, 2);
    ASSERT_TRUE(calistir(ayni));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, a), true);

    // A's Fizik answers changed: the results are old, his and B's, and stay in the file.
    Adim fizik(bolgeler, {dosya(u"fizik.dat"_s, {u"11111111111abxx"_s})}, 2);
    ASSERT_TRUE(calistir(fizik));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), false);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, a), false);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, b), false);
    EXPECT_EQ(sonuclar(), u"4|2"_s);

    // Deleting first, a line with Matematik only takes B's Fizik away: old again.
    sonuclariKaydet(*m_db);
    ASSERT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
    Adim sil(bolgeler, {dosya(u"sil.dat"_s, {u"22222222222ef  "_s})}, 2);
    ASSERT_TRUE(calistir(sil, true));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), false);
    EXPECT_EQ(sonuclar(), u"4|2"_s);
}

TEST_F(AcikUcluAktarimTest, FilesWithoutAStudentKeyRegion)
{
    ogrenci(u"11111111111"_s, 1);
    const QString bir = dosya(u"bir.dat"_s, {u"11111111111ab"_s});
    const QString iki = dosya(u"iki.dat"_s, {});
    Adim adim({{u"KİTAPÇIK"_s, 1, 1}, {u"Matematik"_s, 12, 13}}, {bir, iki}, 2);
    ASSERT_TRUE(calistir(adim));
    EXPECT_EQ(adim.anahtarsizDosya(), 2); // once per file
    EXPECT_TRUE(satirlar().isEmpty());
    EXPECT_EQ(AnahtarYokMesaji(),
              u"Öğrenci eşleştirme için gerekli TC Kimlik No alanı tanımlanmamış olduğundan "
              u"çevirim işlemi sonlandırılacak."_s);
}

// Lines whose key matches no student of the exam are counted and named (file, line, key) in
// the run's closing box, after the students it transferred; blank lines are no sheets. A
// listed file that is not there fails the step instead of being passed over.
TEST_F(AcikUcluAktarimTest, LinesMatchingNobodyAreNamedAndAFileNotThereFailsTheStep)
{
    const QString ygs = dosya(u"ygs.dat"_s, {ogrenciSatiri(u"44444444444"_s, u"500"_s, u"ADA SOYAD"_s)});
    const QString au =
        dosya(u"au.dat"_s, {u"44444444444ab"_s, u"99999999999cd"_s, u"   "_s, u"           ef"_s});
    const QList<Bolge> bolgeler{{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 12, 13}};
    Adim adim(bolgeler, {au}, 2);
    DataAktarimi::Istek i = istek({ygs});
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(say(u"CevaplarAU"_s), 1);
    EXPECT_EQ(s.acikUcluEslesmeyenSayisi, 2);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).endsWith(
        u"\n\nAçık uçlu dosyalardaki 2 satırın öğrencisi bu sınavda "
        u"bulunamadığı için bu satırların açık uçlu cevapları aktarılmadı:\nau.dat, 2. satır: TC Kimlik No "
        u"99999999999\nau.dat, 4. satır: TC Kimlik No"_s))
        << DataAktarimi::KapanisMetni(s).toStdString();

    Adim yok(bolgeler, {au, path(u"yok.dat"_s)}, 2);
    QString hata;
    EXPECT_FALSE(m_db->write([&] { return yok.DatDosyasiAktarAU(*m_db, false, &hata); }));
    EXPECT_EQ(hata, u"\""_s + path(u"yok.dat"_s) + u"\" açık uçlu optik dosyası bulunamadı."_s);
}

// An open-ended line meets a student by the reader import's rule: a real identity number its
// student; without one the one student whose fields the line carries are his, a sheet the run
// stored under a substitute number counting with the number it carried. A line that fits nobody, or
// more than one child, is written to nobody and named in the closing box: one child's open-ended
// answers never go to another.
TEST_F(AcikUcluAktarimTest, ALineMeetsItsOwnStudentOrNobody)
{
    lys();
    const QString tc = kimlikNo(u"100000045"_s);
    const QString mehmet = ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s);
    const QString ayse = ogrenciSatiri({}, u"45"_s, u"AYŞE KAYA"_s, u"BB"_s, u"A"_s, u"BBBBB"_s);
    const QString mehmetLys2 = ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"BBBBB"_s);
    const QString mehmetTc = ogrenciSatiri(tc, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s);
    // The open-ended layouts: the student number alone, with the names, the identity number.
    const QList<Bolge> numara{{u"ÖĞRENCİ NO"_s, 1, 5}, {u"Matematik"_s, 6, 7}};
    const QList<Bolge> adli{{u"ÖĞRENCİ NO"_s, 1, 5}, {u"ADI SOYADI"_s, 6, 23}, {u"Matematik"_s, 24, 25}};
    const QList<Bolge> tcli{{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 12, 13}};
    const auto no = [](const QString &n, const QString &cevap) { return satirYap({{4, n}, {6, cevap}}); };
    const auto adla = [](const QString &n, const QString &ad, const QString &cevap) {
        return satirYap({{4, n}, {6, ad}, {24, cevap}});
    };
    const struct
    {
        const char *ne;
        QStringList lys1, lys2; // the reader files of the run
        QList<Bolge> bolgeler;
        QStringList au;
        QString beklenen;   // the open-ended rows: number name:answers, in student order
        QString eslesmeyen; // the lines named: line, and "*" when more than one child fits
    } durumlar[] = {
        {"two children of number 45 without identity number, the layout without names",
         {mehmet},
         {ayse},
         numara,
         {no(u"45"_s, u"xx"_s), no(u"45"_s, u"yy"_s)},
         {},
         u"1*,2*"_s},
        {"the same two children, the layout with names: each meets his own",
         {mehmet},
         {ayse},
         adli,
         {adla(u"45"_s, u"MEHMET YILMAZ"_s, u"xx"_s), adla(u"45"_s, u"AYŞE KAYA"_s, u"yy"_s),
          adla(u"45"_s, u"CAN ER"_s, u"zz"_s)},
         u"45 MEHMET:xx@,10045 AYŞE:yy@"_s,
         u"3"_s},
        {"a real identity number meets its student; the number alone fits two children",
         {mehmetTc},
         {ayse},
         tcli,
         {satirYap({{1, tc}, {12, u"xx"_s}}), satirYap({{1, u"45"_s}, {12, u"yy"_s}})},
         u"45 MEHMET:xx@,45 AYŞE:yy@"_s,
         {}},
        {"the same, the layout without names",
         {mehmetTc},
         {ayse},
         numara,
         {no(u"45"_s, u"yy"_s)},
         {},
         u"1*"_s},
        {"one candidate's sheets of two groups: his number alone meets him",
         {mehmet},
         {mehmetLys2},
         numara,
         {no(u"45"_s, u"xx"_s), no(u"46"_s, u"yy"_s)},
         u"45 MEHMET:xx@"_s,
         u"2"_s},
        {"the same, with his names",
         {mehmet},
         {mehmetLys2},
         adli,
         {adla(u"45"_s, u"MEHMET  YILMAZ"_s, u"xx"_s)},
         u"45 MEHMET:xx@"_s,
         {}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        for (const QString &t : {u"Cevaplar"_s, u"CevaplarAU"_s, u"Ogrenciler"_s})
            ASSERT_TRUE(m_db->exec(u"DELETE FROM "_s + t));
        Adim adim(d.bolgeler, {dosya(u"au.dat"_s, d.au)}, 2);
        DataAktarimi::Istek i = istek({dosya(u"lys1.dat"_s, d.lys1)}, 0);
        i.dosyalar.append({dosya(u"lys2.dat"_s, d.lys2), 1, {}});
        i.acikUclu = &adim;
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(m_db->scalar(u"SELECT group_concat(s, ',') FROM (SELECT o.Numara || ' ' || o.Ad || ':' || "
                               u"c.Cevaplar AS s FROM CevaplarAU c JOIN Ogrenciler o ON o.OgrenciID = "
                               u"c.OgrenciID ORDER BY o.OgrenciID)"_s)
                      .toString(),
                  d.beklenen);
        QStringList eslesmeyen;
        const QString kapanis = DataAktarimi::KapanisMetni(s);
        for (const DataAktarimi::AcikUcluAdim::Eslesmeyen &e : s.acikUcluEslesmeyenler) {
            eslesmeyen << QString::number(e.satir) + (e.birdenCok ? u"*"_s : QString());
            // The closing box names the line, and says when more than one child fits it.
            EXPECT_TRUE(QString(kapanis + u'\n')
                            .contains(u"\nau.dat, "_s + QString::number(e.satir) + u". satır: "_s + e.anahtar
                                      + (e.birdenCok ? u" (birden çok öğrenciye uyuyor)"_s : QString())
                                      + u'\n'))
                << kapanis.toStdString();
        }
        EXPECT_EQ(eslesmeyen.join(u','), d.eslesmeyen);
        EXPECT_EQ(s.acikUcluEslesmeyenSayisi, eslesmeyen.size());
    }
}

// What a sheet stored under a substitute number carried stays with its student: in a later run an
// open-ended line carrying that number meets her when its fields are hers alone, and a line that fits
// her and the child whose number it was meets nobody and is named.
TEST_F(AcikUcluAktarimTest, ALaterRunMeetsASheetStoredUnderASubstituteNumber)
{
    const QString ygs = dosya(u"ygs.dat"_s, {ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s),
                                             ogrenciSatiri({}, u"45"_s, u"AYŞE KAYA"_s, u"BB"_s)});
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({ygs})).durum, DataAktarimi::Durum::Tamam);
    ASSERT_EQ(m_db->scalar(u"SELECT group_concat(Numara || ' ' || Ad, ',') FROM Ogrenciler"_s).toString(),
              u"45 MEHMET,10045 AYŞE"_s);
    const QList<Bolge> numara{{u"ÖĞRENCİ NO"_s, 1, 5}, {u"Matematik"_s, 6, 7}};
    const QList<Bolge> adli{{u"ÖĞRENCİ NO"_s, 1, 5}, {u"ADI SOYADI"_s, 6, 23}, {u"Matematik"_s, 24, 25}};
    const QList<Bolge> tcli{{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 12, 13}};
    const struct
    {
        const char *ne;
        QList<Bolge> bolgeler;
        QStringList au;
        QString beklenen;   // the open-ended rows: number name:answers, in student order
        QString eslesmeyen; // the lines named: line, and "*" when more than one child fits
    } durumlar[] = {
        {"the number alone fits both children",
         numara,
         {satirYap({{4, u"45"_s}, {6, u"xx"_s}})},
         {},
         u"1*"_s},
        {"the stand-in alone fits both children",
         tcli,
         {satirYap({{10, u"45"_s}, {12, u"xx"_s}})},
         {},
         u"1*"_s},
        {"with the names each meets his own",
         adli,
         {satirYap({{4, u"45"_s}, {6, u"AYŞE KAYA"_s}, {24, u"yy"_s}}),
          satirYap({{4, u"45"_s}, {6, u"MEHMET YILMAZ"_s}, {24, u"xx"_s}})},
         u"45 MEHMET:xx@,10045 AYŞE:yy@"_s,
         {}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM CevaplarAU"_s));
        Adim adim(d.bolgeler, {dosya(u"au.dat"_s, d.au)}, 2);
        ASSERT_TRUE(calistir(adim));
        EXPECT_EQ(m_db->scalar(u"SELECT group_concat(s, ',') FROM (SELECT o.Numara || ' ' || o.Ad || ':' || "
                               u"c.Cevaplar AS s FROM CevaplarAU c JOIN Ogrenciler o ON o.OgrenciID = "
                               u"c.OgrenciID ORDER BY o.OgrenciID)"_s)
                      .toString(),
                  d.beklenen);
        QStringList eslesmeyen;
        for (const DataAktarimi::AcikUcluAdim::Eslesmeyen &e : adim.eslesmeyenler())
            eslesmeyen << QString::number(e.satir) + (e.birdenCok ? u"*"_s : QString());
        EXPECT_EQ(eslesmeyen.join(u','), d.eslesmeyen);
    }
}

TEST_F(AcikUcluAktarimTest, RefusedRegionsStopTheRunBeforeAnyWrite)
{
    ogrenci(u"11111111111"_s, 1);
    const QString yol = dosya(u"au.dat"_s, {u"11111111111ab"_s});
    const QString ygs = dosya(u"ygs.dat"_s, {ogrenciSatiri(u"44444444444"_s, u"500"_s, u"ADA SOYAD"_s)});
    Adim adim({{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 13, 12}}, {yol}, 2);
    DataAktarimi::Istek i = istek({ygs});
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, DataAktarimi::Durum::Hata);
    EXPECT_TRUE(s.mesaj.contains(u"2. satırında"_s)) << s.mesaj.toStdString();
    EXPECT_EQ(say(u"Ogrenciler"_s), 1);
    EXPECT_EQ(say(u"CevaplarAU"_s), 0);
}

TEST_F(AcikUcluAktarimTest, ImportKeyAndScoringEndToEnd)
{
    lys();
    gKitapcikSayisi = 2;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, m_db.get())); // the run reads it from the file
    // The open-ended form: identity number and four Matematik questions.
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'AU');"
        "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) VALUES "
        "(0, 1, 'TC KİMLİK NO', 1, 11), (5, 1, 'Matematik', 12, 13), "
        "(5, 1, 'Matematik', 14, 16), (5, 1, 'Matematik', 17, 17), "
        "(5, 1, 'Matematik', 18, 20);"
        "UPDATE OptikFormlar SET SeciliAUID = 1 WHERE FormID = 2"_s));
    int seciliAUID = 0;
    const QList<FormBolgesi> form = FormBolgeleri(*m_db, 2, seciliAUID);
    ASSERT_EQ(seciliAUID, 1);
    ASSERT_EQ(form.size(), 5);

    // The key: booklet 1 in form order; booklet 2 takes questions 1 and 2 in the order 2, 1.
    SpreadModel m;
    AcikUcluAnahtar::Izgara g(m);
    g.Duzenle();
    ASSERT_TRUE(g.SatirlariKur(*m_db, nullptr, 2, 1, 2));
    ASSERT_EQ(g.SoruSayisi(), 4);
    const QStringList a{u"12"_s, u"ABC"_s, u"3.5"_s, u"7"_s};
    const QStringList b{u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s};
    const QStringList sira{u"2"_s, u"1"_s, u"3"_s, u"4"_s};
    for (int q = 0; q < 4; ++q) {
        m.SetText(3 + q, AcikUcluAnahtar::AU_CEVAP1, a.at(q));
        m.SetText(3 + q, AcikUcluAnahtar::AU_CEVAP2, b.at(q));
        m.SetText(3 + q, AcikUcluAnahtar::AU_SIRA2, sira.at(q));
    }
    ASSERT_TRUE(g.Kaydet(*m_db));

    const QString dat =
        dosya(u"lys.dat"_s, {ogrenciSatiri(u"11111111111"_s, u"101"_s, u"ADA BIR"_s, {}, u"A"_s),
                             ogrenciSatiri(u"22222222222"_s, u"102"_s, u"ADA IKI"_s, {}, u"B"_s)});
    const QString au = dosya(u"au.dat"_s, {u"1111111111112abc "_s, u"22222222222B2B1  "_s});
    QList<Bolge> bolgeler;
    for (const FormBolgesi &f : form)
        bolgeler.append({f.ad, f.baslama, f.bitis});
    Adim adim(bolgeler, {au}, 2);
    DataAktarimi::Istek i = istek({dat});
    i.acikUclu = &adim;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, DataAktarimi::Durum::Tamam);
    EXPECT_EQ(
        m_db->scalar(u"SELECT Cevaplar FROM CevaplarAU c JOIN Ogrenciler o ON o.OgrenciID = c.OgrenciID "
                     "WHERE o.TCKimlikNo = '11111111111'"_s)
            .toString(),
        u"12@abc@ @@"_s);

    // Open-ended answers are marked with the subject's multiple-choice key of the booklet.
    ASSERT_TRUE(m_db->execScript(u"UPDATE Dersler SET SoruSayisi = 30 WHERE DersID = 14;"
                                 "INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES "
                                 "(205001, 1, 5, 1, 'A'), (205001, 2, 5, 1, 'A')"_s));
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);
    const DbRows sayim =
        m_db->query(u"SELECT o.TCKimlikNo, c.Kitapcik, c.Dogru, c.Yanlis, c.Bos FROM CevaplarAU c "
                    "JOIN Ogrenciler o ON o.OgrenciID = c.OgrenciID ORDER BY o.TCKimlikNo"_s);
    ASSERT_EQ(sayim.size(), 2);
    EXPECT_EQ(sayim[0].values(), (QList<QVariant>{u"11111111111"_s, 1, 1, 1, 2}));
    // Booklet 2's first answer is marked against the key of its first place: question 2's "B2".
    EXPECT_EQ(sayim[1].values(), (QList<QVariant>{u"22222222222"_s, 2, 2, 0, 2}));
}

// The Felsefe Grubu's open-ended questions stand at places 5, 15 and 25 (one in each of
// Psikoloji, Sosyoloji and Mantık), ticked open-ended in the answer key. Forms whose regions carry
// the names the form editor offers for subject 14 ("Felsefe Grubu", its sub-subjects') or the name
// forms written earlier carry ("Fel. Gr.ve Din") give one text of subject 14, in grid order,
// marked against its open-ended key: a student with every answer right has 30 of 30 and every
// sub-subject full.
TEST_F(AcikUcluAktarimTest, RegionsNamedForTheFelsefeGrubuOrItsSubSubjectsAreItsAnswers)
{
    lys();
    QString cevaplar;
    for (int p = 1; p <= 30; ++p) {
        const int soruID = gSinavTuru * 100000 + 14000 + p;
        if (p % 10 == 5) {
            ASSERT_TRUE(
                m_db->exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, "
                           "Cevap) VALUES (?, 14, ?, 1, ?, ?)"_s,
                           {p, soruID, p, QString::number(p)}));
            cevaplar += u' ';
        } else {
            const QChar harf(u'A' + p % 5);
            ASSERT_TRUE(m_db->exec(
                u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, 1, 14, ?, ?)"_s,
                {soruID, p, QString(harf)}));
            cevaplar += harf;
        }
    }
    const int o = ogrenci(u"11111111111"_s, 1);
    ASSERT_TRUE(
        m_db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) VALUES (?, 14, ?, 1)"_s,
                   {o, cevaplar}));
    const QString au = dosya(u"au.dat"_s, {u"111111111115 1525"_s});

    const struct
    {
        const char *durum;
        QStringList adlar; // the three questions' regions, in grid order
    } durumlar[] = {
        {"the subject's name", {u"Felsefe Grubu"_s, u"Felsefe Grubu"_s, u"Felsefe Grubu"_s}},
        {"the sub-subjects' names", {u"Psikoloji"_s, u"Sosyoloji"_s, u"Mantık"_s}},
        {"a form written earlier", {u"Fel. Gr.ve Din"_s, u"Fel. Gr.ve Din"_s, u"Fel. Gr.ve Din"_s}},
        {"names mixed", {u"Felsefe Grubu"_s, u"Fel. Gr.ve Din"_s, u"Din Kültürü ve Ahlak Bilgisi"_s}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.durum);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM CevaplarAU"_s));
        Adim adim({{u"TC KİMLİK NO"_s, 1, 11},
                   {d.adlar.at(0), 12, 13},
                   {d.adlar.at(1), 14, 15},
                   {d.adlar.at(2), 16, 17}},
                  {au}, 1);
        ASSERT_TRUE(calistir(adim));
        EXPECT_TRUE(adim.okunmayanBolgeler().isEmpty());
        EXPECT_EQ(satirlar(), QStringList{QString::number(o) + u" 14 [5 @15@25@] 1 0 1"_s});

        ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);
        for (const int ders : {14, 1401, 1402, 1403}) {
            const DbRows r = m_db->query(
                u"SELECT Dogru, Yanlis, Bos FROM Cevaplar WHERE OgrenciID = ? AND DersID = ?"_s, {o, ders});
            ASSERT_EQ(r.size(), 1) << ders;
            EXPECT_EQ(r.first().values(), (QList<QVariant>{ders == 14 ? 30 : 10, 0, 0})) << ders;
        }
        EXPECT_EQ(m_db->scalar(u"SELECT Dogru FROM CevaplarAU"_s).toInt(), 3);
    }
}

// A region that is neither a student field nor a subject's answer (the layout's "Felsefe", a name
// no subject of the exam bears) is read as nothing, and the closing box names it; a student field
// of the sheet ("OKUL KODU") holds no answer and is not named.
TEST_F(AcikUcluAktarimTest, ARegionReadAsNothingIsNamedInTheClosingBox)
{
    const QString ygs = dosya(u"ygs.dat"_s, {ogrenciSatiri(u"44444444444"_s, u"500"_s, u"ADA SOYAD"_s)});
    const QString au = dosya(u"au.dat"_s, {u"44444444444ab12cd"_s});
    Adim adim({{u"TC KİMLİK NO"_s, 1, 11},
               {u"Felsefe"_s, 12, 13},
               {u"OKUL KODU"_s, 14, 15},
               {u"Matematik"_s, 16, 17}},
              {au}, 2);
    DataAktarimi::Istek i = istek({ygs});
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(m_db->scalar(u"SELECT DersID || ' ' || Cevaplar FROM CevaplarAU"_s).toString(), u"5 cd@"_s);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).endsWith(
        u"\n\nAçık uçlu soru formunun aşağıdaki alanlarının adı ne bir dersin ne de bir öğrenci bilgisinin "
        u"adı olduğu için bu alanlar okunmadı; bu alanlardaki cevaplar aktarılmadı:\n2. alan: \"Felsefe\" "
        u"(12-13)\nAlanlara açık uçlu soru formunda bir ders ya da öğrenci bilgisi adı verip dosyayı yeniden "
        u"aktarınız."_s))
        << DataAktarimi::KapanisMetni(s).toStdString();
}

} // namespace

// An open-ended form with a "SINAV GRUBU" region: a line naming another group than its file's row
// gives nothing and is named in the closing box; a file none of whose lines is of its row's group
// refuses the run before anything is written, reader files included.
TEST_F(AcikUcluAktarimTest, ALineOfAnotherExamGroupIsLeftOutAndAFileOfItRefused)
{
    lys();
    QStringList okuyucu;
    for (int n = 1; n <= 3; ++n)
        okuyucu << ogrenciSatiri(kimlikNo(u"60000000"_s + QString::number(n)), QString::number(n),
                                 u"AD SOYAD"_s, {}, u"A"_s, u"ABCDE"_s);
    const QString dat = dosya(u"lys1.dat"_s, okuyucu);
    const QList<Bolge> bolgeler{
        {u"TC KİMLİK NO"_s, 1, 11}, {u"Sınav Grubu"_s, 12, 12}, {u"Matematik"_s, 13, 15}};
    const QString au =
        dosya(u"au.dat"_s, {kimlikNo(u"600000001"_s) + u"2abc"_s, kimlikNo(u"600000002"_s) + u"3def"_s,
                            kimlikNo(u"600000003"_s) + u" ghi"_s});
    Adim adim(bolgeler, {au}, 2);
    adim.gruplariAyarla(2, {0});
    DataAktarimi::Istek i = istek({dat}, 0);
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Cevaplar, ',') FROM CevaplarAU"_s).toString(),
              u"abc@,ghi@"_s);
    EXPECT_EQ(s.acikUcluBaskaGruptakiSayisi, 1);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).endsWith(
        u"\n\nAçık uçlu dosyalardaki 1 satırın \"SINAV GRUBU\" alanı, dosya için listede seçilen sınav "
        u"grubundan "
        u"başka bir grubu gösterdiği için bu satırların açık uçlu cevapları aktarılmadı. Bu satırları "
        u"aktarmak "
        u"için aynı dosyayı, sınav grubu olarak satırdaki grup seçili bir satırda yeniden "
        u"aktarınız:\nau.dat, 2. "
        u"satır: TC Kimlik No "_s
        + kimlikNo(u"600000002"_s) + u" (satırdaki grup LYS-2, dosyanın grubu LYS-1)"_s))
        << DataAktarimi::KapanisMetni(s).toStdString();

    // Under an LYS-2 row the same file is all of another group but for its second line; a file of
    // LYS-2 lines only is refused whole.
    ASSERT_TRUE(m_db->exec(u"DELETE FROM CevaplarAU"_s) && m_db->exec(u"DELETE FROM Cevaplar"_s)
                && m_db->exec(u"DELETE FROM Ogrenciler"_s));
    const QString lys2 = dosya(u"au2.dat"_s, {kimlikNo(u"600000002"_s) + u"3def"_s, u"   "_s});
    Adim ikinci(bolgeler, {au, lys2}, 2);
    ikinci.gruplariAyarla(2, {1, 0});
    i.acikUclu = &ikinci;
    const DataAktarimi::Sonuc r = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(r.durum, DataAktarimi::Durum::BaskaGrupDosyasi);
    EXPECT_TRUE(
        r.mesaj.contains(u"\n"_s + lys2 + u": seçilen grup LYS-1, satırlardaki LYS-2 (1 satır)\n\n"_s))
        << r.mesaj.toStdString();
    EXPECT_FALSE(r.mesaj.contains(au + u':')) << r.mesaj.toStdString();
    EXPECT_EQ(say(u"Ogrenciler"_s), 0);
    EXPECT_EQ(say(u"CevaplarAU"_s), 0);
}

// A line naming a group this exam does not have (YGS in an LYS exam) cannot be imported under any row
// of its list: the closing box says where such sheets go instead of offering a row of that group.
TEST_F(AcikUcluAktarimTest, ALineOfAGroupTheExamDoesNotHaveIsNotSentToARowOfIt)
{
    lys();
    QStringList okuyucu;
    for (int n = 1; n <= 2; ++n)
        okuyucu << ogrenciSatiri(kimlikNo(u"60000000"_s + QString::number(n)), QString::number(n),
                                 u"AD SOYAD"_s, {}, u"A"_s, u"ABCDE"_s);
    const QString dat = dosya(u"lys1.dat"_s, okuyucu);
    const QList<Bolge> bolgeler{
        {u"TC KİMLİK NO"_s, 1, 11}, {u"Sınav Grubu"_s, 12, 12}, {u"Matematik"_s, 13, 15}};
    const QString au =
        dosya(u"au.dat"_s, {kimlikNo(u"600000001"_s) + u"2abc"_s, kimlikNo(u"600000002"_s) + u"1def"_s});
    Adim adim(bolgeler, {au}, 2);
    adim.gruplariAyarla(2, {0});
    DataAktarimi::Istek i = istek({dat}, 0);
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(s.acikUcluBaskaGruptakiSayisi, 1);
    const QString kapanis = DataAktarimi::KapanisMetni(s);
    EXPECT_FALSE(kapanis.contains(u"satırdaki grup seçili bir satırda"_s)) << kapanis.toStdString();
    EXPECT_TRUE(
        kapanis.endsWith(u"bu satırların açık uçlu cevapları aktarılmadı:\nau.dat, 2. satır: TC Kimlik No "_s
                         + kimlikNo(u"600000002"_s)
                         + u" (satırdaki grup YGS, dosyanın grubu LYS-1)\nYGS cevap kâğıtları bir LYS "
                           u"sınavına aktarılamaz; bu "
                           u"satırları aktarmak için dosyayı bir YGS sınavında aktarınız."_s))
        << kapanis.toStdString();
}

namespace {

// The Felsefe Grubu's open-ended questions at places 5, 15 and 25 (one each in Psikoloji,
// Sosyoloji and Mantık), keyed "5", "15" and "25", and one open-ended Matematik question keyed
// "m".
void felsefeGrubuAnahtari(Db &db)
{
    QString cevaplar;
    for (int p = 1; p <= 30; ++p) {
        const int soruID = gSinavTuru * 100000 + 14000 + p;
        if (p % 10 == 5) {
            EXPECT_TRUE(db.exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, "
                                "Cevap) VALUES (?, 14, ?, 1, ?, ?)"_s,
                                {p, soruID, p, QString::number(p)}));
            cevaplar += u' ';
        } else {
            const QChar harf(u'A' + p % 5);
            EXPECT_TRUE(db.exec(
                u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, 1, 14, ?, ?)"_s,
                {soruID, p, QString(harf)}));
            cevaplar += harf;
        }
    }
    EXPECT_TRUE(db.exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                        "VALUES (31, 5, ?, 1, 1, 'm')"_s,
                        {gSinavTuru * 100000 + 5001}));
    // A student with every multiple-choice answer of the Felsefe Grubu right.
    EXPECT_TRUE(db.exec(u"INSERT INTO Ogrenciler (TCKimlikNo, Numara) VALUES ('11111111111', 1)"_s));
    EXPECT_TRUE(
        db.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) VALUES (?, 14, ?, 1)"_s,
                {db.lastInsertId(), cevaplar}));
}

} // namespace

// A region named for a sub-subject answers that sub-subject's question wherever it stands in the
// form, and the regions named for the subject (or "Fel. Gr.ve Din") take the questions left in
// grid order: each answer is marked against its own question, so a student with every answer right
// has 30 of 30 and every sub-subject full.
TEST_F(AcikUcluAktarimTest, ASubSubjectsRegionAnswersItsOwnQuestionWhereverItStands)
{
    lys();
    felsefeGrubuAnahtari(*m_db);
    const int o = say(u"SELECT OgrenciID FROM Ogrenciler WHERE TCKimlikNo = '11111111111'"_s);
    const struct
    {
        const char *durum;
        QList<QPair<QString, QString>> bolgeler; // the three regions in grid order: name, answer
    } durumlar[] = {
        {"Mantık above Psikoloji",
         {{u"Mantık"_s, u"25"_s}, {u"Psikoloji"_s, u"5 "_s}, {u"Sosyoloji"_s, u"15"_s}}},
        {"in reverse order", {{u"Mantık"_s, u"25"_s}, {u"Sosyoloji"_s, u"15"_s}, {u"Psikoloji"_s, u"5 "_s}}},
        {"Mantık first, the subject's name for the rest",
         {{u"Mantık"_s, u"25"_s}, {u"Felsefe Grubu"_s, u"5 "_s}, {u"Felsefe Grubu"_s, u"15"_s}}},
        {"a form written earlier between them",
         {{u"Sosyoloji"_s, u"15"_s}, {u"Fel. Gr.ve Din"_s, u"5 "_s}, {u"Mantık"_s, u"25"_s}}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.durum);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM CevaplarAU"_s));
        QList<Bolge> bolgeler{{u"TC KİMLİK NO"_s, 1, 11}};
        QString satir = u"11111111111"_s;
        for (const auto &[ad, cevap] : d.bolgeler) {
            bolgeler.append({ad, int(satir.size()) + 1, int(satir.size()) + 2});
            satir += cevap;
        }
        Adim adim(bolgeler, {dosya(u"au.dat"_s, {satir})}, 1);
        ASSERT_TRUE(calistir(adim));
        EXPECT_EQ(satirlar(), QStringList{QString::number(o) + u" 14 [5 @15@25@] 1 0 1"_s});

        ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);
        for (const int ders : {14, 1401, 1402, 1403}) {
            const DbRows r = m_db->query(
                u"SELECT Dogru, Yanlis, Bos FROM Cevaplar WHERE OgrenciID = ? AND DersID = ?"_s, {o, ders});
            ASSERT_EQ(r.size(), 1) << ders;
            EXPECT_EQ(r.first().values(), (QList<QVariant>{ders == 14 ? 30 : 10, 0, 0})) << ders;
        }
    }
}

// A form whose regions do not pair one to one with a subject's open-ended questions is named in the
// closing box with what it means for the answers: a question no region answers counts blank, an
// answer left without a question is marked against none (it is kept after the questions' answers).
// A subject with open-ended questions and no region at all is named too.
TEST_F(AcikUcluAktarimTest, RegionsThatDoNotPairWithTheQuestionsAreNamedInTheClosingBox)
{
    lys();
    felsefeGrubuAnahtari(*m_db);
    const QString tc = kimlikNo(u"100000002"_s);
    const QString dat =
        dosya(u"lys1.dat"_s, {ogrenciSatiri(tc, u"2"_s, u"ADA SOYAD"_s, {}, u"A"_s, u"ABCDE"_s)});
    const QString baslik =
        u"\n\nAçık uçlu soru formunun alanları aşağıdaki derslerin açık uçlu sorularıyla bire bir eşleşmiyor:"_s;
    const QString matematik =
        u"\n\"Matematik\": cevap anahtarında 1 açık uçlu soru, formda 0 alan; 1 sorunun "
        u"cevabı için formda alan olmadığından bu sorular boş sayılır"_s;
    const QString son =
        u"\nAçık uçlu soru formunu ya da açık uçlu cevap anahtarını düzeltip dosyayı yeniden aktarınız."_s;
    const struct
    {
        const char *durum;
        QList<QPair<QString, QString>> bolgeler; // after the identity number: name, answer
        QString metin;                           // the Felsefe Grubu's stored text
        QString kapanis;                         // the closing box's last paragraph; empty: none
    } durumlar[] = {
        {"a second Mantık region, none for Sosyoloji",
         {{u"Psikoloji"_s, u"5 "_s}, {u"Mantık"_s, u"25"_s}, {u"Mantık"_s, u"xx"_s}},
         u"5 @@25@xx@"_s,
         baslik + matematik
             + u"\n\"Felsefe Grubu\": cevap anahtarında 3 açık uçlu soru, formda 3 alan; 1 sorunun cevabı "
               u"için "
               u"formda alan olmadığından bu sorular boş sayılır; \"Mantık\" adlı 1 alanın cevabı için cevap "
               u"anahtarında \"Mantık\" sorusu kalmadığından bu cevaplar hiçbir soruyla karşılaştırılmaz"_s
             + son},
        {"two regions for three questions",
         {{u"Felsefe Grubu"_s, u"5 "_s}, {u"Felsefe Grubu"_s, u"15"_s}},
         u"5 @15@@"_s,
         baslik + matematik
             + u"\n\"Felsefe Grubu\": cevap anahtarında 3 açık uçlu soru, formda 2 alan; 1 sorunun cevabı "
               u"için "
               u"formda alan olmadığından bu sorular boş sayılır"_s
             + son},
        {"four regions for three questions",
         {{u"Fel. Gr.ve Din"_s, u"5 "_s},
          {u"Fel. Gr.ve Din"_s, u"15"_s},
          {u"Fel. Gr.ve Din"_s, u"25"_s},
          {u"Fel. Gr.ve Din"_s, u"yy"_s},
          {u"Matematik"_s, u"m "_s}},
         u"5 @15@25@yy@"_s,
         baslik
             + u"\n\"Felsefe Grubu\": cevap anahtarında 3 açık uçlu soru, formda 4 alan; \"Felsefe Grubu\" "
               u"adlı "
               u"1 alanın cevabı için cevap anahtarında soru kalmadığından bu cevaplar hiçbir soruyla "
               u"karşılaştırılmaz"_s
             + son},
        {"one to one",
         {{u"Mantık"_s, u"25"_s},
          {u"Felsefe Grubu"_s, u"5 "_s},
          {u"Sosyoloji"_s, u"15"_s},
          {u"Matematik"_s, u"m "_s}},
         u"5 @15@25@"_s,
         {}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.durum);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM CevaplarAU"_s));
        QList<Bolge> bolgeler{{u"TC KİMLİK NO"_s, 1, 11}};
        QString satir = tc;
        for (const auto &[ad, cevap] : d.bolgeler) {
            bolgeler.append({ad, int(satir.size()) + 1, int(satir.size()) + 2});
            satir += cevap;
        }
        Adim adim(bolgeler, {dosya(u"au.dat"_s, {satir})}, 1);
        DataAktarimi::Istek i = istek({dat}, 0);
        i.acikUclu = &adim;
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(m_db->scalar(u"SELECT Cevaplar FROM CevaplarAU WHERE DersID = 14"_s).toString(), d.metin);
        const QString kapanis = DataAktarimi::KapanisMetni(s);
        if (d.kapanis.isEmpty())
            EXPECT_FALSE(kapanis.contains(u"bire bir"_s)) << kapanis.toStdString();
        else
            EXPECT_TRUE(kapanis.endsWith(d.kapanis)) << kapanis.toStdString();
    }
}

// A YGS exam has none of the LYS subjects the form editor offers: a region named for one of them
// stores nothing under that subject, and the closing box names it; the lines are still read.
TEST_F(AcikUcluAktarimTest, ARegionOfASubjectTheExamDoesNotHaveIsNamedAndNotStored)
{
    ogrenci(u"11111111111"_s, 1);
    const QString ygs = dosya(u"ygs.dat"_s, {ogrenciSatiri(u"44444444444"_s, u"500"_s, u"ADA SOYAD"_s)});
    const QString au = dosya(u"au.dat"_s, {u"44444444444edebiyat cevabı"_s, u"11111111111başka"_s});
    Adim adim({{u"TC KİMLİK NO"_s, 1, 11}, {u"Türk Dili ve Edebiyatı"_s, 12, 28}}, {au}, 1);
    adim.gruplariAyarla(1, {0});
    DataAktarimi::Istek i = istek({ygs});
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(say(u"CevaplarAU"_s), 0);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).endsWith(
        u"\n\nAçık uçlu soru formunun aşağıdaki alanları bu sınavda olmayan bir dersin adını taşıdığı için "
        u"okunmadı; bu alanlardaki cevaplar aktarılmadı:\n2. alan: \"Türk Dili ve Edebiyatı\" (12-28)\nBu "
        u"derslerin açık uçlu cevaplarını aktarmak için dosyayı bu derslerin olduğu bir sınavda aktarınız."_s))
        << DataAktarimi::KapanisMetni(s).toStdString();
}

// Open-ended files passed over for want of a student key region are named in the closing box with
// that reason, each file once.
TEST_F(AcikUcluAktarimTest, FilesPassedOverForWantOfAStudentKeyAreNamedInTheClosingBox)
{
    const QString ygs = dosya(u"ygs.dat"_s, {ogrenciSatiri(u"44444444444"_s, u"500"_s, u"ADA SOYAD"_s)});
    const QString bir = dosya(u"bir.dat"_s, {u"44444444444ab"_s});
    const QString iki = dosya(u"iki.dat"_s, {u"44444444444cd"_s});
    Adim adim({{u"KİTAPÇIK"_s, 1, 1}, {u"Matematik"_s, 12, 13}}, {bir, iki}, 1);
    DataAktarimi::Istek i = istek({ygs});
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, DataAktarimi::Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).contains(
        u"\nOkunan cevap kâğıdı sayısı: 1\n\nListedeki aşağıdaki dosyalar bu aktarımda okunmadı:\n"_s + bir
        + u" (açık uçlu): açık uçlu soru formunda TC KİMLİK NO ya da ÖĞRENCİ NO alanı yok\n"_s + iki
        + u" (açık uçlu): açık uçlu soru formunda TC KİMLİK NO ya da ÖĞRENCİ NO alanı yok"_s))
        << DataAktarimi::KapanisMetni(s).toStdString();
}
