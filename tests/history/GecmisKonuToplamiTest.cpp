// Topic results over several exams: the marks of the lists as exams are ticked and unticked,
// the summation over exam databases, net and percentage, the tidying of zero cells, the
// character rule of an answer and the messages shown once per exam.

#include "GecmisSinavFixture.h"

#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "history/GecmisKonuToplami.h"
#include "history/arKonuAnalizi_FazlaSinav.h"

using namespace Qt::StringLiterals;
namespace K = GecmisKonuToplami;

namespace {

constexpr int Turkce = 1;

class KonuToplamiTest : public GecmisSinavTest
{
protected:
    void SetUp() override
    {
        GecmisSinavTest::SetUp();
        K::SinavKolonlariKur(sinavlar);
        K::KonuKolonlariKur(konular);
        K::OgrenciKolonlariKur(ogrenciler);
        K::SonucKolonlariKur(sonuc);
    }

    // An exam with a one-booklet key: the topic's questions at positions 1.. with these keys.
    int konuluSinav(int yil, int kod, const QDate &tarih, const QMap<QString, QStringList> &konuAnahtarlari)
    {
        const int id = sinav(yil, kod, tarih);
        auto db = ac(id, yil);
        EXPECT_TRUE(KorvenModule::GenelDegerYaz(2, u"1"_s, db.get()));
        int sira = 0;
        for (auto it = konuAnahtarlari.cbegin(); it != konuAnahtarlari.cend(); ++it) {
            db->exec(u"INSERT INTO Konular (DersID, KonuAd) VALUES (?, ?)"_s, {Turkce, it.key()});
            const int konu = int(db->lastInsertId());
            for (const QString &c : it.value()) {
                ++sira;
                EXPECT_TRUE(db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) "
                                     "VALUES (?, 1, ?, ?, ?, ?)"_s,
                                     {sira, Turkce, sira, c, konu}))
                    << db->lastError().toStdString();
            }
        }
        return id;
    }
    void katilimci(int id, int yil, const QString &ad, const QString &soyad, const QString &cevaplar,
                   int numara = 1, const QString &tc = QString())
    {
        auto db = ac(id, yil);
        const int o = ogrenci(*db, numara, ad, soyad, tc);
        if (!cevaplar.isNull())
            cevap(*db, o, Turkce, 0, 0, 0, cevaplar);
    }

    void listeyiDoldur() { ASSERT_TRUE(K::SinavlariListele(*gAnaVeritabani, 1, sinavlar)); }
    int satir(int sinavID) const
    {
        for (int r = 1; r <= sinavlar.MaxRows(); ++r)
            if (sinavlar.GetText(r, 1).toInt() == sinavID)
                return r;
        return 0;
    }
    void tikla(int sinavID, bool tik)
    {
        const int r = satir(sinavID);
        ASSERT_GT(r, 0);
        sinavlar.SetText(r, 6, tik ? u"1"_s : u"0"_s);
        EXPECT_TRUE(K::SinavKonulariniGuncelle(sinavlar, r, konular));
        EXPECT_TRUE(K::SinavOgrencileriniGuncelle(sinavlar, r, ogrenciler, kimlik));
        K::KonulariSirala(konular);
    }
    QString isaretleri(const QString &ad) const
    {
        for (int r = 1; r <= ogrenciler.MaxRows(); ++r)
            if (ogrenciler.GetText(r, 1) == ad)
                return ogrenciler.GetText(r, 2);
        return u"(yok)"_s;
    }
    QStringList sonucSatiri(const QString &ad, const QString &konu) const
    {
        for (int r = 1; r <= sonuc.MaxRows(); ++r)
            if (sonuc.GetText(r, 1) == ad && sonuc.GetText(r, 3) == konu) {
                QStringList s;
                for (int c = 5; c <= 10; ++c)
                    s.append(sonuc.GetText(r, c));
                return s;
            }
        return {u"(yok)"_s};
    }
    void hepsiniTikle()
    {
        konular.SetText(-1, 4, u"1"_s);
        ogrenciler.SetText(-1, 3, u"1"_s);
    }
    void topla(const QString &k = u"4"_s, std::function<bool()> dur = {})
    {
        const K::Izleyici iz{[this](const QString &d) { durumlar.append(d); },
                             [dur] { return dur ? dur() : false; },
                             [this](const QString &m) { mesajlar.append(m); }};
        K::Topla(sinavlar, konular, ogrenciler, k, sonuc, iz);
    }

    // The rows of a name in the result grid: questions to % Başarı of each.
    QList<QStringList> sonucSatirlari(const QString &ad) const
    {
        QList<QStringList> out;
        for (int r = 1; r <= sonuc.MaxRows(); ++r) {
            if (sonuc.GetText(r, 1) != ad)
                continue;
            QStringList s;
            for (int c = 5; c <= 10; ++c)
                s.append(sonuc.GetText(r, c));
            out.append(s);
        }
        return out;
    }

    SpreadModel sinavlar, konular, ogrenciler, sonuc;
    QStringList durumlar, mesajlar;
    // The past-exams window's default; students without an identity number go by name.
    GecmisSinavlar::Anahtar kimlik = GecmisSinavlar::Anahtar::TCKimlik;
};

TEST_F(KonuToplamiTest, IsaretlerTiklamaSirasinaGoreVeYillarAyriTutulur)
{
    const int s3 = konuluSinav(2012, 3, QDate(2012, 10, 1), {{u"Paragraf"_s, {u"A"_s}}});
    const int s12 =
        konuluSinav(2012, 12, QDate(2012, 11, 1), {{u"Paragraf"_s, {u"A"_s}}, {u"Yazım"_s, {u"B"_s}}});
    const int s5a = konuluSinav(2011, 5, QDate(2012, 1, 1), {{u"Ses"_s, {u"C"_s}}});
    const int s5b = konuluSinav(2012, 5, QDate(2012, 9, 1), {{u"Ses"_s, {u"C"_s}}});
    katilimci(s3, 2012, u"Ali"_s, u"Veli"_s, u"A"_s);
    katilimci(s12, 2012, u"Ali"_s, u"Veli"_s, u"AB"_s);
    katilimci(s12, 2012, u"Can"_s, u"Kaya"_s, u"AB"_s);
    katilimci(s5a, 2011, u"Deniz"_s, u"Su"_s, u"C"_s);
    katilimci(s5b, 2012, u"Ece"_s, u"Nur"_s, u"C"_s);
    listeyiDoldur();

    tikla(s3, true);
    tikla(s12, true);
    EXPECT_EQ(isaretleri(u"Ali Veli"_s), u"#3.#12."_s);
    EXPECT_EQ(isaretleri(u"Can Kaya"_s), u"#12."_s);
    EXPECT_EQ(konular.MaxRows(), 2);
    EXPECT_EQ(konular.GetText(1, 2), u"Paragraf"_s);
    EXPECT_EQ(konular.GetText(1, 3), u"#3.#12."_s);

    // Ticking, unticking and ticking again is one tick.
    konular.SetText(1, 4, u"1"_s);
    tikla(s12, false);
    EXPECT_EQ(isaretleri(u"Ali Veli"_s), u"#3."_s); // kept: exam 3 shares the row
    EXPECT_EQ(isaretleri(u"Can Kaya"_s), u"(yok)"_s);
    EXPECT_EQ(konular.MaxRows(), 1);
    EXPECT_EQ(konular.GetText(1, 4), u"1"_s); // the tick stays with its row
    tikla(s12, true);
    EXPECT_EQ(isaretleri(u"Ali Veli"_s), u"#3.#12."_s);
    EXPECT_EQ(isaretleri(u"Can Kaya"_s), u"#12."_s);
    EXPECT_EQ(konular.MaxRows(), 2);
    EXPECT_EQ(ogrenciler.MaxRows(), 2);

    // Exams of number 5 in two years stay apart.
    tikla(s5a, true);
    tikla(s5b, true);
    EXPECT_EQ(isaretleri(u"Deniz Su"_s), u"#5."_s);
    EXPECT_EQ(isaretleri(u"Ece Nur"_s), u"#5."_s);
    tikla(s5b, false);
    EXPECT_EQ(isaretleri(u"Deniz Su"_s), u"#5."_s);
    EXPECT_EQ(isaretleri(u"Ece Nur"_s), u"(yok)"_s);
    EXPECT_EQ(K::Sinavlari(ogrenciler, 3, 2).size(), 1);

    // A file that is missing changes nothing.
    const int dosyasiz = addExam(2012, 7, 1, QDate(2012, 8, 1));
    listeyiDoldur();
    for (int id : {s3, s12, s5a})
        sinavlar.SetText(satir(id), 6, u"1"_s);
    const int once = ogrenciler.MaxRows();
    tikla(dosyasiz, true);
    EXPECT_EQ(ogrenciler.MaxRows(), once);
}

TEST_F(KonuToplamiTest, KonularSinavlarBoyuncaToplanir)
{
    const QMap<QString, QStringList> ilk{{u"Paragraf"_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}}};
    const int s1 = konuluSinav(2012, 1, QDate(2012, 10, 1), ilk);
    const int s12 = konuluSinav(2012, 12, QDate(2012, 11, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s, u"C"_s}}});
    const int s5a = konuluSinav(2011, 5, QDate(2012, 1, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s}}});
    const int s5b =
        konuluSinav(2012, 5, QDate(2012, 9, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}}});
    katilimci(s1, 2012, u"Ali"_s, u"Veli"_s, u"ABCX "_s);
    katilimci(s12, 2012, u"Ali"_s, u"Veli"_s, u"ABD"_s);
    katilimci(s12, 2012, u"Can"_s, u"Kaya"_s, u"AAA"_s);
    katilimci(s5a, 2011, u"Deniz"_s, u"Su"_s, u"AB"_s);
    katilimci(s5b, 2012, u"Ece"_s, u"Nur"_s, u"AAAA"_s);
    listeyiDoldur();
    for (int id : {s1, s12, s5a, s5b})
        tikla(id, true);
    hepsiniTikle();
    topla();
    EXPECT_TRUE(mesajlar.isEmpty()) << mesajlar.join(u" | "_s).toStdString();
    // 5 questions (3/1/1) and 3 questions (2/1/0), k = 4.
    EXPECT_EQ(sonucSatiri(u"Ali Veli"_s, u"Paragraf"_s),
              (QStringList{u"8"_s, u"5"_s, u"2"_s, u"1"_s, u"4.50"_s, u"62.50"_s}));
    // "#1." is not part of "#12.": exam 1 adds nothing to a student of exam 12 alone.
    EXPECT_EQ(sonucSatiri(u"Can Kaya"_s, u"Paragraf"_s),
              (QStringList{u"3"_s, u"1"_s, u"2"_s, u""_s, u"0.50"_s, u"33.33"_s}));
    // Exam 5 of 2012 adds nothing to the student of exam 5 of 2011.
    EXPECT_EQ(sonucSatiri(u"Deniz Su"_s, u"Paragraf"_s),
              (QStringList{u"2"_s, u"2"_s, u""_s, u""_s, u"2.00"_s, u"100.00"_s}));
    EXPECT_EQ(sonuc.GetText(1, 11), u"1"_s);
    EXPECT_EQ(sonuc.GetText(1, 12), u"12A"_s);
    EXPECT_TRUE(durumlar.contains(u"1. sınava ait bilgiler getiriliyor.."_s));
}

// Questions 1 and 2 of the topic became open-ended after they had a key: the topic keeps three
// questions, and the bubbles at the open-ended places count for nothing.
TEST_F(KonuToplamiTest, AcikUcluSorularKabarciklaSayilmaz)
{
    const int s =
        konuluSinav(2012, 1, QDate(2012, 10, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}}});
    {
        auto db = ac(s, 2012);
        ASSERT_TRUE(db->tableExists(u"AcikUcluCevaplar"_s)
                    || Schema::createExamActivationTable(*db, u"AcikUcluCevaplar"_s));
        ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) "
                             "VALUES (?, 1, 1, 1, '12'), (?, 1, 2, 2, '7')"_s,
                             {Turkce, Turkce}));
        sonuclariKaydet(*db);
    }
    katilimci(s, 2012, u"Ali"_s, u"Veli"_s, u"ABCXE"_s);
    listeyiDoldur();
    tikla(s, true);
    hepsiniTikle();
    topla();
    EXPECT_TRUE(mesajlar.isEmpty()) << mesajlar.join(u" | "_s).toStdString();
    EXPECT_EQ(sonucSatiri(u"Ali Veli"_s, u"Paragraf"_s),
              (QStringList{u"3"_s, u"2"_s, u"1"_s, u""_s, u"1.75"_s, u"66.67"_s}));
}

TEST_F(KonuToplamiTest, MesajlarSinavBasinaBirKezCikar)
{
    const int s =
        konuluSinav(2012, 1, QDate(2012, 10, 1), {{u"Paragraf"_s, {u"A"_s}}, {u"Yazım"_s, {u"B"_s}}});
    const int t = konuluSinav(2012, 2, QDate(2012, 11, 1), {{u"Paragraf"_s, {u"A"_s}}});
    for (const QString &ad : {u"Ali"_s, u"Can"_s}) {
        katilimci(s, 2012, ad, u"Veli"_s, QString()); // no answers
        katilimci(t, 2012, ad, u"Veli"_s, u"A"_s);
    }
    katilimci(s, 2012, u"Efe"_s, u"Ak"_s, u"AB"_s, 9); // exam 1 was scored: one student has results
    {
        // Exam 2 was scored as it is: without a booklet count.
        auto db = ac(t, 2012);
        EXPECT_TRUE(db->exec(u"DELETE FROM GenelDegerler WHERE AlanID = 2"_s));
        sonuclariKaydet(*db);
    }
    listeyiDoldur();
    tikla(s, true);
    tikla(t, true);
    hepsiniTikle();
    topla();
    EXPECT_EQ(mesajlar, (QStringList{K::KitapcikSayisiMesaji, K::CevapYokMesaji}));
    // Exam 2 adds no questions but its answers; exam 1 adds questions but no answers.
    EXPECT_EQ(sonucSatiri(u"Ali Veli"_s, u"Paragraf"_s),
              (QStringList{u"1"_s, u"1"_s, u""_s, u""_s, u"1.00"_s, u"100.00"_s}));
}

TEST_F(KonuToplamiTest, DurdurulanToplamaYapilaniKorur)
{
    const int s = konuluSinav(2012, 1, QDate(2012, 10, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s}}});
    const int t = konuluSinav(2012, 2, QDate(2012, 11, 1), {{u"Paragraf"_s, {u"A"_s}}});
    katilimci(s, 2012, u"Ali"_s, u"Veli"_s, u"AX"_s);
    katilimci(t, 2012, u"Ali"_s, u"Veli"_s, u"A"_s);
    listeyiDoldur();
    tikla(s, true);
    tikla(t, true);
    hepsiniTikle();
    // The stop is pressed while the second exam is announced and stays pressed.
    topla(u"4"_s, [this] {
        return std::any_of(durumlar.cbegin(), durumlar.cend(),
                           [](const QString &d) { return d.startsWith(u"2."_s); });
    });
    // The newer exam (listed first) was summed; the zero cell keeps its "0".
    EXPECT_EQ(sonucSatiri(u"Ali Veli"_s, u"Paragraf"_s),
              (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"1.00"_s, u"100.00"_s}));
}

// Two students named Ali Veli took both exams (made-up identity numbers 111 and 222, numbers 5 and
// 7); a third Ali Veli without an identity number took the second exam only. Each key of the
// past-exams window tells them apart as that window finds a student again; by name alone none of
// them can be told from the others, so each stands in a row of its own.
TEST_F(KonuToplamiTest, AdasOgrencilerAnahtaraGoreAyriKalir)
{
    const int s1 = konuluSinav(2012, 1, QDate(2012, 10, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s}}});
    const int s2 = konuluSinav(2012, 2, QDate(2012, 11, 1), {{u"Paragraf"_s, {u"A"_s, u"B"_s}}});
    katilimci(s1, 2012, u"Ali"_s, u"Veli"_s, u"AB"_s, 5, u"111"_s);
    katilimci(s1, 2012, u"Ali"_s, u"Veli"_s, u"  "_s, 7, u"222"_s);
    katilimci(s2, 2012, u"Ali"_s, u"Veli"_s, u"CC"_s, 7, u"222"_s);
    katilimci(s2, 2012, u"Ali"_s, u"Veli"_s, u"AB"_s, 5, u"111"_s);
    katilimci(s2, 2012, u"Ali"_s, u"Veli"_s, u"A "_s, 9);
    const QStringList dogru111{u"4"_s, u"4"_s, u""_s, u""_s, u"4.00"_s, u"100.00"_s};
    const QStringList yanlis222{u"4"_s, u""_s, u"2"_s, u"2"_s, u"-0.50"_s, u"0.00"_s};
    const QStringList yalniz9{u"2"_s, u"1"_s, u""_s, u"1"_s, u"1.00"_s, u"50.00"_s};
    const struct
    {
        GecmisSinavlar::Anahtar anahtar;
        QList<QStringList> satirlar; // in the order of the students' first rows in the exams
    } durumlar[] = {
        {GecmisSinavlar::Anahtar::TCKimlik, {dogru111, yanlis222, yalniz9}},
        {GecmisSinavlar::Anahtar::Numara, {dogru111, yanlis222, yalniz9}},
        // By name no Ali Veli can be told from another: each stands in a row of his own.
        {GecmisSinavlar::Anahtar::AdSoyad,
         {{u"2"_s, u"2"_s, u""_s, u""_s, u"2.00"_s, u"100.00"_s},
          {u"2"_s, u""_s, u""_s, u"2"_s, u""_s, u"0.00"_s},
          {u"2"_s, u""_s, u"2"_s, u""_s, u"-0.50"_s, u"0.00"_s},
          {u"2"_s, u"2"_s, u""_s, u""_s, u"2.00"_s, u"100.00"_s},
          yalniz9}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(int(d.anahtar));
        K::OgrenciKolonlariKur(ogrenciler);
        K::KonuKolonlariKur(konular);
        kimlik = d.anahtar;
        listeyiDoldur();
        tikla(s1, true);
        tikla(s2, true);
        ASSERT_EQ(ogrenciler.MaxRows(), d.satirlar.size());
        hepsiniTikle();
        topla();
        EXPECT_EQ(sonucSatirlari(u"Ali Veli"_s), d.satirlar);
        // The printed list gives each student a group of its own.
        arKonuAnalizi_FazlaSinav rapor(sonuc);
        ASSERT_TRUE(rapor.run());
        QStringList gruplar;
        for (const ReportPage &p : rapor.pages().pages)
            for (const PageItem *i : p.itemsNamed(u"fldOgrNo"_s))
                gruplar.append(i->text);
        EXPECT_EQ(gruplar.size(), d.satirlar.size());
        // Unticking the second exam takes the student it alone brought.
        tikla(s2, false);
        EXPECT_EQ(ogrenciler.MaxRows(), 2);
    }
}

TEST(KonuToplami, NetVeBasari)
{
    const struct
    {
        QString q, d, y;
        int k;
        QString net, yuzde, temizNet;
    } durumlar[] = {
        {u"8"_s, u"5"_s, u"2"_s, 4, u"4.50"_s, u"62.50"_s, u"4.50"_s},
        {u"6"_s, u"3"_s, u"2"_s, 4, u"2.50"_s, u"50.00"_s, u"2.50"_s},
        {u"12"_s, u"1"_s, u"8"_s, 4, u"-1.00"_s, u"0.00"_s, u"-1.00"_s},
        {u"10"_s, u"2"_s, u"8"_s, 4, u"0.00"_s, u"0.00"_s, u""_s},
        {u"5"_s, u"3"_s, u"2"_s, 0, u"3.00"_s, u"60.00"_s, u"3.00"_s},
        {u""_s, u""_s, u""_s, 4, u"0.00"_s, u"0.00"_s, u""_s},
        {u"3"_s, u"1"_s, u"1"_s, 3, u"0.67"_s, u"33.33"_s, u"0.67"_s},
    };
    for (const auto &d : durumlar) {
        SpreadModel m;
        K::SonucKolonlariKur(m);
        m.SetMaxRows(1);
        m.SetText(1, 5, d.q);
        m.SetText(1, 6, d.d);
        m.SetText(1, 7, d.y);
        K::NetVeBasariHesapla(m, d.k);
        EXPECT_EQ(m.GetText(1, 9), d.net) << d.q.toStdString() << d.d.toStdString();
        EXPECT_EQ(m.GetText(1, 10), d.yuzde);
        K::SifirlariTemizle(m, {[](const QString &) {}, [] { return false; }, [](const QString &) {}});
        EXPECT_EQ(m.GetText(1, 9), d.temizNet);
        EXPECT_EQ(m.GetText(1, 10), d.yuzde);
    }
}

TEST(KonuToplami, CevapDurumuKarakterKarsilastirir)
{
    const struct
    {
        int konum;
        QString anahtar, cevaplar, durum;
    } durumlar[] = {
        {1, u"A"_s, u"A"_s, u"D"_s}, {1, u"A"_s, u" "_s, u"B"_s},   {2, u"A"_s, u"A"_s, u"Y"_s},
        {1, u"X"_s, u"A"_s, u"Y"_s}, {1, u"X"_s, u"X"_s, u"D"_s},   {1, u" "_s, u"A"_s, u"Y"_s},
        {1, u"a"_s, u"A"_s, u"Y"_s}, {3, u"C"_s, u"ABC"_s, u"D"_s},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(K::CevapDurumu(d.konum, d.anahtar, d.cevaplar), d.durum)
            << d.konum << d.anahtar.toStdString() << d.cevaplar.toStdString();
}

// Each exam is read by its own state: one never scored or with old results adds neither questions
// nor answers, nor does a student whose sheet changed since its scoring; both are named, and the
// sums know when an exam they read has changed since.
TEST_F(KonuToplamiTest, SonuclariGuncelOlmayanSinavVeOgrenciAlinmaz)
{
    const QMap<QString, QStringList> anahtar{{u"Paragraf"_s, {u"A"_s, u"B"_s}}};
    const int guncel = konuluSinav(2012, 1, QDate(2012, 10, 1), anahtar);
    const int eski = konuluSinav(2012, 2, QDate(2012, 10, 8), anahtar);
    const int puansiz = konuluSinav(2012, 3, QDate(2012, 10, 15), anahtar);
    const int degisen = konuluSinav(2012, 4, QDate(2012, 10, 22), anahtar);
    for (const int id : {guncel, eski, degisen}) {
        katilimci(id, 2012, u"Ali"_s, u"Veli"_s, u"AB"_s, 1);
        katilimci(id, 2012, u"Can"_s, u"Kaya"_s, u"AA"_s, 2);
    }
    {
        auto db = ac(puansiz, 2012);
        for (const auto &[numara, ad, soyad] : {std::tuple{1, u"Ali"_s, u"Veli"_s}, {2, u"Can"_s, u"Kaya"_s}})
            cevap(*db, ogrenci(*db, numara, ad, soyad), Turkce, QVariant(), QVariant(), QVariant(), u"AB"_s);
    }
    ASSERT_TRUE(ac(eski, 2012)
                    ->exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', "
                           u"'-1')"_s));
    ASSERT_TRUE(ac(degisen, 2012)->exec(u"UPDATE Cevaplar SET Net = NULL WHERE OgrenciID = 1"_s));
    listeyiDoldur();
    for (const int id : {guncel, eski, puansiz, degisen})
        tikla(id, true);
    hepsiniTikle();
    const K::Izleyici iz{[](const QString &) {}, [] { return false; },
                         [this](const QString &m) { mesajlar.append(m); }};
    DigerSinavlar::Okuma okuma;
    K::Topla(sinavlar, konular, ogrenciler, u"4"_s, sonuc, iz, &okuma);
    // Ali: exam 1 alone (his sheet of exam 4 changed); Can: exams 1 and 4.
    EXPECT_EQ(sonucSatiri(u"Ali Veli"_s, u"Paragraf"_s),
              (QStringList{u"2"_s, u"2"_s, u""_s, u""_s, u"2.00"_s, u"100.00"_s}));
    EXPECT_EQ(sonucSatiri(u"Can Kaya"_s, u"Paragraf"_s),
              (QStringList{u"4"_s, u"2"_s, u"2"_s, u""_s, u"1.50"_s, u"50.00"_s}));
    EXPECT_EQ(okuma.Metin(),
              u"Puanları henüz hesaplanmadığı için alınmayan sınavlar: 3 - Deneme (15.10.2012)\r\n"
              u"Sonuçları güncel olmadığı için (cevap anahtarı veya puan hesaplamasının okuduğu bilgiler son "
              u"puan hesaplamasından sonra değişti) alınmayan sınavlar: 2 - Deneme (08.10.2012)\r\n"
              u"4 - Deneme (22.10.2012) sınavında sonuçları güncel olmayan 1 öğrenci alınmadı."_s);
    EXPECT_TRUE(okuma.Degisenler().isEmpty());
    ASSERT_TRUE(ac(guncel, 2012)->exec(u"UPDATE Cevaplar SET Net = 1"_s));
    EXPECT_EQ(okuma.Degisenler(), QStringList{u"1 - Deneme (01.10.2012)"_s});
}

} // namespace
