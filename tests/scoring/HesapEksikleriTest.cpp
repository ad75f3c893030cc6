// What a scoring run would go without: keys with no answer and the YGS part of an LYS exam,
// named before anything is written, and the students scored without their YGS nets.

#include "PuanlanmisSinav.h"
#include "scoring/PuanHesabiModule.h"

#include "MsgBoxScript.h"
#include "SinavFixture.h"

#include "ExamFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "definition/SinavAyarlari.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

namespace {

class EksikTest : public SinavTest
{
protected:
    // A YGS exam of two booklets: Türkçe keyed in booklet A only, Temel Matematik and Fen
    // Bilimleri with questions and no key at all.
    void ygsSinavi()
    {
        sinavAyari(GD_KITAPCIK_SAYISI, 2);
        ders(1, 1, 0, u"Türkçe"_s, 4, 2, 1);
        ders(3, 1, 0, u"Temel Matematik"_s, 2, 1, 0.5);
        ders(4, 1, 0, u"Fen Bilimleri"_s, 3, 1, 2);
        katsayi(1, 1, 20);
        katsayi(1, 3, 40);
        puanTipi(1, 153.663, 75.8458);
        anahtar(1, 1, u"ABCD"_s);
        anahtar(1, 2, u"    "_s); // key rows without an answer
    }
    // An LYS exam whose only LYS subject is keyed.
    void lysSinavi(int baglanti)
    {
        gSinavTuru = SINAV_TURU_LYS;
        sinavAyari(GD_YGS_BAGLANTI_SEKLI, baglanti);
        ders(1, 1, 0, u"Türkçe"_s, 10, 0, 10, 0, 10);
        ders(5, 2, 0, u"Matematik"_s, 10, 0, 10, 0, 10);
        katsayi(7, 1, 11);
        katsayi(7, 5, 26);
        puanTipi(7, 153.488, 74.06143);
        anahtar(5, 1, u"AAAAAAAAAA"_s);
    }
    void bagliSinav(int id, const QString &tc, double net)
    {
        Db bagli;
        ASSERT_TRUE(bagli.open(sinavYolu(id), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(bagli);
        ASSERT_TRUE(bagli.exec(u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (1, ?)"_s, {tc}));
        ASSERT_TRUE(bagli.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (1, 1, ?)"_s, {net}));
        puanlanmisIsaretle(bagli);
    }
    int adliOgrenci(const QString &tc, int numara, const QString &ad)
    {
        const int id = ogrenci(u"12"_s, u"A"_s, 1, tc, numara);
        EXPECT_TRUE(
            m_db->exec(u"UPDATE Ogrenciler SET Ad = ?, Soyad = 'Kaya' WHERE OgrenciID = ?"_s, {ad, id}));
        cevap(id, 5, u"AAAAAAAAAA"_s);
        return id;
    }
    // Exam 1 again, empty.
    void yeniSinav()
    {
        m_db.reset();
        ASSERT_TRUE(QFile::remove(sinavYolu(1)));
        m_db = std::make_unique<Db>();
        ASSERT_TRUE(m_db->open(sinavYolu(1), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(*m_db);
    }
    // Nothing of a refused run is stored.
    void hicbirSeyYazilmadi()
    {
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru IS NOT NULL"_s), 0);
    }
};

} // namespace

TEST_F(EksikTest, KeysWithoutAnswerAreNamedAndNoWritesNothing)
{
    ygsSinavi();
    const int a = ogrenci(), b = ogrenci(), c = ogrenci(), d = ogrenci();
    cevap(a, 1, u"ABCD"_s, 1);
    cevap(a, 3, u"AB"_s, 1);
    cevap(b, 1, u"ABCD"_s, 2);
    cevap(b, 3, u"BA"_s, 2);
    cevap(c, 1, u"ABCA"_s, 1);
    cevap(c, 4, u"   "_s, 1);  // nobody marked Fen Bilimleri: its missing key is no matter
    cevap(d, 1, u"ABCD"_s, 3); // a booklet beyond the count has no key in any case

    const HesapEksikleri e = EksikleriBul(*m_db);
    EXPECT_EQ(e.anahtarsiz, (QStringList{u"Türkçe - B Kitapçığı"_s, u"Temel Matematik - A Kitapçığı"_s,
                                         u"Temel Matematik - B Kitapçığı"_s}));
    EXPECT_TRUE(e.bagliSinavDosyasiYok.isEmpty());
    EXPECT_FALSE(e.bagliSinavYok);

    QStringList sorular;
    const auto yanit = [&](bool evet) {
        return [&sorular, evet](const QString &soru) {
            sorular.append(soru);
            return evet;
        };
    };
    EXPECT_EQ(PuanHesapla(nullptr, yanit(false)), RunStatus::Refused);
    ASSERT_EQ(sorular.size(), 1);
    for (const QString &ad : e.anahtarsiz)
        EXPECT_TRUE(sorular.first().contains(ad)) << ad.toStdString();
    EXPECT_TRUE(sorular.first().endsWith(u"Puanlar yine de hesaplansın mı?"_s));
    hicbirSeyYazilmadi();

    EXPECT_EQ(PuanHesapla(nullptr, yanit(true)), RunStatus::Done);
    EXPECT_EQ(sorular.size(), 2);
    EXPECT_EQ(puanSatiri(a, 1)[u"SiraKurum"].toInt(), 1);

    // With every key in place the run asks nothing.
    anahtar(3, 1, u"AB"_s);
    anahtar(3, 2, u"BA"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET Cevap = 'D' WHERE DersID = 1 AND Kitapcik = 2"_s));
    EXPECT_TRUE(EksikleriBul(*m_db).anahtarsiz.isEmpty());
    EXPECT_EQ(PuanHesapla(nullptr, yanit(false)), RunStatus::Done);
    EXPECT_EQ(sorular.size(), 2);
}

TEST_F(EksikTest, TheRecomputeQuestionAfterAnImportNamesTheMissingKeys)
{
    ygsSinavi();
    const int a = ogrenci();
    cevap(a, 3, u"AB"_s, 1);
    const QString soru = u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s;
    const QString metin = YenidenHesaplamaSorusu(soru);
    EXPECT_TRUE(metin.contains(u"Temel Matematik - A Kitapçığı"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.endsWith(soru));

    anahtar(3, 1, u"AB"_s);
    EXPECT_EQ(YenidenHesaplamaSorusu(soru), soru);
}

TEST_F(EksikTest, LinkedExamsThatAreNotThereAreNamedBeforeAnythingIsWritten)
{
    struct Durum
    {
        const char *ad;
        QString bagli;   // setting 2005
        bool sorulur;    // a linked exam file is missing
        bool reddedilir; // no linked exam at all
    };
    const QList<Durum> durumlar{
        {"none set", QString(), false, true},
        {"only blanks", u" , "_s, false, true},
        {"one file missing", u"2,9"_s, true, false},
    };
    bagliSinav(2, u"111"_s, 30);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        lysSinavi(2);
        ayar(2005, d.bagli);
        adliOgrenci(u"111"_s, 1, u"Ali"_s);

        const HesapEksikleri e = EksikleriBul(*m_db);
        EXPECT_EQ(e.bagliSinavYok, d.reddedilir);
        EXPECT_EQ(!e.bagliSinavDosyasiYok.isEmpty(), d.sorulur);

        MsgBoxScript kutular;
        if (d.reddedilir)
            kutular.expect(u"Lütfen 'YGS Bağlantısı' ekranından bağlı YGS sınavlarını seçiniz."_s);
        QString soru;
        const RunStatus durum = PuanHesapla(nullptr, [&](const QString &s) {
            soru = s;
            return false;
        });
        EXPECT_EQ(durum, RunStatus::Refused);
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(kutular.titles(), d.reddedilir ? QStringList{u"UYARI"_s} : QStringList());
        EXPECT_EQ(soru.contains(u"SINAV009.MDB"_s), d.sorulur) << soru.toStdString();
        EXPECT_FALSE(QFileInfo::exists(sinavYolu(9)));
        hicbirSeyYazilmadi();

        yeniSinav(); // the next case on an exam of its own
    }
}

// An officer knows the linked exams by code, name and date; the file each is kept in is
// numbered apart from its code. A missing file and a linked exam with old results are named as
// the exam list names them.
TEST_F(EksikTest, LinkedExamsAreNamedByTheirCodeNameAndDate)
{
    ASSERT_TRUE(KorvenModule::OpenSabitMDB());
    struct Kapat
    {
        ~Kapat() { KorvenModule::CloseSabitMDB(); }
    } kapat;
    const auto katalogda = [](int sinavId, int kod, const QString &ad) {
        const int eklenen = addExam(gYil, kod, SINAV_TURU_YGS, QDate(2011, 10, 1), ad);
        EXPECT_TRUE(
            gAnaVeritabani->exec(u"UPDATE Sinavlar SET SinavID = ? WHERE SinavID = ?"_s, {sinavId, eklenen}));
    };
    katalogda(9, 4, u"DENEME YGS 4"_s);
    katalogda(3, 7, u"DENEME YGS 7"_s);
    bagliSinav(2, u"111"_s, 30);
    bagliSinav(3, u"111"_s, 30);
    {
        Db eski;
        ASSERT_TRUE(eski.open(sinavYolu(3), Db::OpenMode::ReadWrite));
        ASSERT_TRUE(
            eski.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s));
    }

    // Exam 9's file is missing: the question names the exam, not the file.
    lysSinavi(2);
    ayar(2005, u"2,9"_s);
    adliOgrenci(u"111"_s, 1, u"Ali"_s);
    QString soru;
    EXPECT_EQ(PuanHesapla(nullptr,
                          [&](const QString &s) {
                              soru = s;
                              return false;
                          }),
              RunStatus::Refused);
    EXPECT_TRUE(soru.contains(u"4 - DENEME YGS 4 (01.10.2011)"_s)) << soru.toStdString();
    EXPECT_FALSE(soru.contains(u"SINAV009"_s)) << soru.toStdString();
    hicbirSeyYazilmadi();

    // Exam 3 holds old results: the refusal names it the same way.
    yeniSinav();
    lysSinavi(2);
    ayar(2005, u"3"_s);
    adliOgrenci(u"111"_s, 1, u"Ali"_s);
    MsgBoxScript kutular;
    kutular.expect(u"alınmayan sınavlar: 7 - DENEME YGS 7 (01.10.2011)"_s);
    EXPECT_EQ(PuanHesapla(), RunStatus::Refused);
    EXPECT_FALSE(kutular.pending());
    hicbirSeyYazilmadi();
}

// The YGS nets are the linked exams' results: a linked exam that was never scored, or whose
// results a change made old, gives none that could stand. The run refuses, naming it, and writes
// nothing; it never scores the LYS students with that exam's stored nets or without them.
TEST_F(EksikTest, ALinkedExamNotScoredOrWithOldResultsRefusesTheRun)
{
    struct Durum
    {
        const char *ad;
        QString bagli; // setting 2005
        QString satir; // the line that names the exam
    };
    bagliSinav(2, u"111"_s, 30);
    bagliSinav(3, u"111"_s, 30);
    {
        Db eski;
        ASSERT_TRUE(eski.open(sinavYolu(3), Db::OpenMode::ReadWrite));
        ASSERT_TRUE(eski.exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (1, 1, 300)"_s)
                    && eski.exec(
                        u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s));
        Db puansiz;
        ASSERT_TRUE(puansiz.open(sinavYolu(4), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(puansiz);
        ASSERT_TRUE(
            puansiz.exec(u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (1, '111')"_s)
            && puansiz.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) VALUES (1, 1, 'AB')"_s));
    }
    const QList<Durum> durumlar{
        {"old results", u"2,3"_s,
         u"Sonuçları güncel olmadığı için (cevap anahtarı veya puan hesaplamasının okuduğu bilgiler son puan "
         u"hesaplamasından sonra değişti) alınmayan sınavlar: "_s
             + sinavYolu(3)},
        {"never scored", u"4,2"_s,
         u"Puanları henüz hesaplanmadığı için alınmayan sınavlar: "_s + sinavYolu(4)},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        lysSinavi(2);
        ayar(2005, d.bagli);
        adliOgrenci(u"111"_s, 1, u"Ali"_s);

        const HesapEksikleri e = EksikleriBul(*m_db);
        EXPECT_TRUE(e.bagliSinavGuncelDegil);
        EXPECT_TRUE(BagliSinavGuncelDegilMesaji(e).contains(d.satir))
            << BagliSinavGuncelDegilMesaji(e).toStdString();

        MsgBoxScript kutular;
        kutular.expect(d.satir);
        EXPECT_EQ(PuanHesapla(nullptr, [](const QString &) { return true; }), RunStatus::Refused);
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(kutular.titles(), QStringList{u"UYARI"_s});
        hicbirSeyYazilmadi();

        yeniSinav();
    }
    // Only current linked exams: the run goes on.
    lysSinavi(2);
    ayar(2005, u"2"_s);
    adliOgrenci(u"111"_s, 1, u"Ali"_s);
    EXPECT_FALSE(EksikleriBul(*m_db).bagliSinavGuncelDegil);
    EXPECT_EQ(PuanHesapla(), RunStatus::Done);
}

TEST_F(EksikTest, StudentsWithoutYgsNetsAreCountedAndNamed)
{
    struct Durum
    {
        const char *ad;
        int baglanti;
    };
    for (const Durum &d : {Durum{"linked exams", 2}, Durum{"results pool", 3}}) {
        SCOPED_TRACE(d.ad);
        lysSinavi(d.baglanti);
        if (d.baglanti == 2) {
            bagliSinav(2, u"111"_s, 30);
            ayar(2005, u"2"_s);
        } else {
            Db havuz;
            ASSERT_TRUE(havuz.open(path(u"Data/2011/YgsSonuc.Mdb"_s), Db::OpenMode::ReadWriteCreate));
            ASSERT_TRUE(havuz.execScript(
                u"CREATE TABLE YgsSonuc (TcKimlikNo TEXT, TrkDogru INTEGER, TrkYanlis INTEGER, "
                u"SosDogru INTEGER, SosYanlis INTEGER, MatDogru INTEGER, MatYanlis INTEGER, "
                u"FenDogru INTEGER, FenYanlis INTEGER);"
                u"INSERT INTO YgsSonuc (TcKimlikNo, TrkDogru, TrkYanlis) VALUES ('111', 30, 0)"_s));
        }
        adliOgrenci(u"111"_s, 1, u"Ali"_s); // found: not named
        const int yok = adliOgrenci(u"222"_s, 2, u"Veli"_s);
        const int bos = adliOgrenci(QString(), 0, u"Can"_s);

        HesapRaporu rapor;
        EXPECT_EQ(PuanHesapla(nullptr, {}, &rapor), RunStatus::Done);
        EXPECT_EQ(rapor.ygsNetiYok, (QStringList{u"2 Veli Kaya"_s, u"0 Can Kaya"_s}));
        // Their scores are stored as computed, with YGS nets of 0.
        EXPECT_EQ(puanSatiri(yok, 7)[u"Puan"].toDouble(), puanSatiri(bos, 7)[u"Puan"].toDouble());

        const QString mesaj = TamamlandiMesaji(rapor);
        EXPECT_TRUE(mesaj.startsWith(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s));
        EXPECT_TRUE(mesaj.contains(u"2 öğrencinin YGS netleri"_s)) << mesaj.toStdString();
        EXPECT_TRUE(mesaj.contains(u"2 Veli Kaya\r\n0 Can Kaya"_s));

        yeniSinav();
    }
    // A run with nothing to add says only that it is done.
    EXPECT_EQ(TamamlandiMesaji({}), u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s);
}
