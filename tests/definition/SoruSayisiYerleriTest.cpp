// A save that changes a subject's or a group's question count asks the key's places rule inside
// its transaction: a question kept at a place beyond the new count in some booklet refuses the
// whole save by name; the questions cut go with their open-ended rows. No save cuts a question
// the officer was not shown and agreed to lose, nor one another desk entered since.

#include "definition/AnahtarKesimi.h"
#include "definition/GrupDersleri.h"
#include "definition/SinavTanimlari.h"

#include "DefinitionTestDb.h"
#include "ProgramFolderFixture.h"
#include "core/Schema.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Türkçe (40 questions) and Sosyal Bilgiler (40: Tarih 17, Coğrafya 14, Felsefe 9) with their key in
// booklets A and B, each question at its own number's place, and the open-ended key's table.
class SoruSayisiYerleriTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        sinavAc(u"sinav.db"_s);
    }
    // A fresh exam in the file `ad`.
    void sinavAc(const QString &ad)
    {
        db.close();
        ASSERT_TRUE(db.open(path(ad), Db::OpenMode::ReadWriteCreate));
        Transaction tx(db);
        olusturSinavTablolari(db);
        // The subject's save writes its means and deviations too.
        for (const QString &sutun : {u"DersAOrt"_s, u"DersSSap"_s, u"DersAOrt2"_s, u"DersSSap2"_s})
            ASSERT_TRUE(db.exec(u"ALTER TABLE Dersler ADD COLUMN "_s + sutun + u" REAL"_s));
        ASSERT_TRUE(Schema::createExamActivationTable(db, u"AcikUcluCevaplar"_s))
            << db.lastError().toStdString();
        ekleSorular(db, 1, 1, 40, 2);
        ekleSorular(db, 1, 2, 40, 2);
        ASSERT_TRUE(tx.commit());
    }
    // Puts question `soru` of the subject at `sira` in the booklet, and the question that stood there
    // at the question's place: the booklet stays whole, only its order changes.
    void yerDegistir(int dersID, int kitapcik, int soru, int sira)
    {
        const qint64 a = SinavTanimlari::SonSoruNumarasi(1, dersID, soru);
        const qint64 b = SinavTanimlari::SonSoruNumarasi(1, dersID, sira);
        ASSERT_TRUE(db.exec(u"UPDATE Sorular SET SiraNo = CASE SoruID WHEN ? THEN ? ELSE ? END "
                            "WHERE Kitapcik = ? AND SoruID IN (?, ?)"_s,
                            {a, sira, soru, kitapcik, a, b}));
    }
    void acikUclu(int dersID, int kitapcik, int soru, int sira)
    {
        ASSERT_TRUE(
            db.exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                    "VALUES (?, ?, ?, ?, ?, '12')"_s,
                    {soru * 10 + kitapcik, dersID, SinavTanimlari::SonSoruNumarasi(1, dersID, soru), kitapcik,
                     sira}));
    }
    // Every row a count's save may touch, as text.
    QStringList dokum()
    {
        QStringList satirlar;
        for (const QString &tablo : {u"Dersler"_s, u"Sorular"_s, u"AcikUcluCevaplar"_s})
            for (const DbRow &r : db.query(u"SELECT * FROM "_s + tablo + u" ORDER BY 1, 2, 3"_s)) {
                QStringList alanlar{tablo};
                for (int i = 0; i < r.size(); ++i)
                    alanlar << r.value(i).toString();
                satirlar << alanlar.join(u'|');
            }
        return satirlar;
    }
    int sayi(const QString &sql, const QVariantList &degerler = {})
    {
        return db.scalar(sql, degerler).toInt();
    }
    Db db;
};

// What a save answered: its refusal's text, empty when it saved.
using Kayit = std::function<QString(Db &)>;

Kayit turkce(const QString &soruSayisi, const QString &ad = u"Türkçe"_s,
             const AnahtarKesimi::Onay &onay = evet)
{
    return [=](Db &db) {
        const SinavTanimlari::DersKayit k{1, 1, u"TRK"_s, ad, soruSayisi, {}, {}, {}, {}};
        const SinavTanimlari::Sonuc s = SinavTanimlari::DersKaydet(db, k, 1, nullptr, onay);
        if (!s.ok) {
            EXPECT_EQ(s.baslik, u"DİKKAT"_s);
            EXPECT_EQ(s.odak, u"txtSoruAdet"_s);
        }
        return s.ok ? QString() : s.mesaj;
    };
}

Kayit tarih(const QString &soruSayisi, const AnahtarKesimi::Onay &onay = evet)
{
    return [=](Db &db) {
        QString reddi;
        const GrupDersleri::Sonuc s =
            GrupDersleri::AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, soruSayisi, nullptr, &reddi, onay);
        EXPECT_EQ(s == GrupDersleri::Sonuc::Reddedildi, !reddi.isEmpty());
        EXPECT_TRUE(s == GrupDersleri::Sonuc::Tamam || s == GrupDersleri::Sonuc::Reddedildi);
        return reddi;
    };
}

// The window's close: the group's count made the sum of its sub-subjects as the file holds them.
Kayit sosyal(const AnahtarKesimi::Onay &onay = evet)
{
    return [=](Db &db) {
        QString reddi;
        const GrupDersleri::Sonuc s = GrupDersleri::UstDersSoruSayisiYaz(db, 1, 2, nullptr, &reddi, onay);
        EXPECT_EQ(s == GrupDersleri::Sonuc::Tamam, reddi.isEmpty());
        return reddi;
    };
}

// The refusal comes before any question of the cut: the officer is never asked to agree to a
// deletion that cannot happen.
// The test's standard values: Türkçe back to 40.
Kayit standart(const AnahtarKesimi::Onay &onay)
{
    return [=](Db &db) {
        QString reddi;
        const bool ok = SinavTanimlari::StandartDersDegerleriniYukle(db, 1, nullptr, &reddi, onay);
        EXPECT_EQ(ok, reddi.isEmpty());
        return reddi;
    };
}

TEST_F(SoruSayisiYerleriTest, ACountThatLeavesAQuestionOutsideItIsRefusedByNameAndWritesNothing)
{
    QStringList sorulan;
    const AnahtarKesimi::Onay sor = [&](const QString &soru) {
        sorulan << soru;
        return true;
    };
    const struct
    {
        const char *ad;
        std::function<void()> hazirla;
        Kayit kaydet;
        QString satir; // the line naming the question left out
    } durumlar[] = {
        {"booklet B holds question 1 at place 40", [this] { yerDegistir(1, 2, 1, 40); },
         turkce(u"36"_s, u"Türkçe"_s, sor),
         u"Türkçe dersinin B kitapçığında 1. sorunun sırası 40; sıra 1 ile 36 arasında olmalıdır."_s},
        // The open-ended row places its question: question 2 of booklet A stands at 38.
        {"an open-ended row places question 2 of booklet A at 38",
         [this] {
             yerDegistir(1, 1, 2, 38);
             acikUclu(1, 1, 2, 38);
         },
         turkce(u"36"_s, u"Türkçe"_s, sor),
         u"Türkçe dersinin A kitapçığında 2. sorunun sırası 38; sıra 1 ile 36 arasında olmalıdır."_s},
        {"the renamed subject is named as saved", [this] { yerDegistir(1, 2, 5, 39); },
         turkce(u"38"_s, u" Türkçe Dil Bilgisi "_s, sor),
         u"Türkçe Dil Bilgisi dersinin B kitapçığında 5. sorunun sırası 39; sıra 1 ile 38 arasında olmalıdır."_s},
        // Tarih 17 -> 15 takes the group from 40 to 38.
        {"a sub-subject's count moves its group's", [this] { yerDegistir(2, 2, 1, 40); }, tarih(u"15"_s, sor),
         u"Sosyal Bilgiler dersinin B kitapçığında 1. sorunun sırası 40; sıra 1 ile 38 arasında olmalıdır."_s},
        // Felsefe at 7 in the file: the sum 38.
        {"the group's count written on closing",
         [this] {
             yerDegistir(2, 1, 3, 39);
             ASSERT_TRUE(db.exec(u"UPDATE Dersler SET SoruSayisi = 7 WHERE DersID = 203"_s));
         },
         sosyal(sor),
         u"Sosyal Bilgiler dersinin A kitapçığında 3. sorunun sırası 39; sıra 1 ile 38 arasında olmalıdır."_s},
        // Türkçe at 41 in the file, its question 41 at place 1 of booklet A and question 1 at 41.
        {"the standard values",
         [this] {
             ASSERT_TRUE(db.exec(u"UPDATE Dersler SET SoruSayisi = 41 WHERE DersID = 1"_s));
             for (int kitapcik : {1, 2})
                 ASSERT_TRUE(db.exec(u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                                     "VALUES (1, 101041, ?, 41, 'A')"_s,
                                     {kitapcik}));
             yerDegistir(1, 1, 1, 41);
         },
         standart(sor),
         u"Türkçe dersinin A kitapçığında 1. sorunun sırası 41; sıra 1 ile 40 arasında olmalıdır."_s},
    };
    int n = 0;
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sinavAc(u"durum"_s + QString::number(++n) + u".db"_s);
        d.hazirla();
        const QStringList once = dokum();
        const QString reddi = d.kaydet(db);
        EXPECT_TRUE(reddi.contains(d.satir)) << reddi.toStdString();
        EXPECT_TRUE(
            reddi.contains(u": bir kitapçıkta bir dersin her sorusu, 1 ile dersin soru sayısı arasında kendi "
                           "sırasında olmalıdır"_s))
            << reddi.toStdString();
        EXPECT_TRUE(reddi.contains(u"'Cevap Anahtarı Girişi' ekranından"_s)) << reddi.toStdString();
        EXPECT_EQ(dokum(), once);
        EXPECT_EQ(sorulan, QStringList());
        sorulan.clear();
    }
}

TEST_F(SoruSayisiYerleriTest, ACutQuestionGoesWithItsOpenEndedRowsInEveryBooklet)
{
    // Question 3 is open-ended and stays; 37 and 40 are open-ended and go.
    for (int kitapcik : {1, 2})
        for (int soru : {3, 37, 40})
            acikUclu(1, kitapcik, soru, soru);
    ASSERT_EQ(turkce(u"36"_s)(db), QString());
    for (int kitapcik : {1, 2}) {
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 1 AND Kitapcik = ?"_s, {kitapcik}), 36);
        EXPECT_EQ(sayi(u"SELECT MAX(SoruID) FROM Sorular WHERE DersID = 1 AND Kitapcik = ?"_s, {kitapcik}),
                  101036);
    }
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE SoruID = 101003"_s), 2);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s), 2);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s), 80);

    // A save that leaves the count as it is asks nothing of the key, though it holds two questions
    // at place 1 of booklet B.
    ASSERT_TRUE(db.exec(u"UPDATE Sorular SET SiraNo = 1 WHERE Kitapcik = 2 AND SoruID = 101002"_s));
    ASSERT_EQ(turkce(u"36"_s, u"Türkçe Dili"_s)(db), QString());
    EXPECT_EQ(db.scalar(u"SELECT DersAd FROM Dersler WHERE DersID = 1"_s).toString(), u"Türkçe Dili"_s);
}

TEST_F(SoruSayisiYerleriTest, ASubSubjectsCountCutsItsGroupsKeyInTheSameSave)
{
    // Booklet B's order differs from A's but every question kept stands within 1 to 38.
    yerDegistir(2, 2, 1, 38);
    acikUclu(2, 1, 40, 40);
    acikUclu(2, 1, 10, 10);
    ASSERT_EQ(tarih(u"15"_s)(db), QString());
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 201"_s), 15);
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 38);
    for (int kitapcik : {1, 2})
        EXPECT_EQ(sayi(u"SELECT MAX(SoruID) FROM Sorular WHERE DersID = 2 AND Kitapcik = ?"_s, {kitapcik}),
                  102038);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s), 76);
    EXPECT_EQ(sayi(u"SELECT SoruID FROM AcikUcluCevaplar"_s), 102010);

    // Closing the window with the sum the save wrote changes nothing; a larger sum cuts nothing.
    ASSERT_EQ(sosyal()(db), QString());
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 38);
    ASSERT_TRUE(db.exec(u"UPDATE Dersler SET SoruSayisi = 11 WHERE DersID = 203"_s));
    ASSERT_EQ(sosyal()(db), QString());
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 40);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s), 76);
}

// The officer's answers to the questions of a save, each question kept.
struct Sorular
{
    QList<bool> cevaplar; // in order; a question beyond them is answered no
    QStringList sorulan;
    AnahtarKesimi::Onay onay()
    {
        return [this](const QString &soru) {
            sorulan << soru;
            return sorulan.size() <= cevaplar.size() && cevaplar.at(sorulan.size() - 1);
        };
    }
};

// A save given the officer's question; true when it wrote.
using Kesen = std::function<bool(Db &, const AnahtarKesimi::Onay &)>;

bool turkceKesen(Db &db, const AnahtarKesimi::Onay &onay)
{
    const SinavTanimlari::DersKayit k{1, 1, u"TRK"_s, u"Türkçe"_s, u"36"_s, {}, {}, {}, {}, 40};
    return SinavTanimlari::DersKaydet(db, k, 1, nullptr, onay).ok;
}

bool tarihKesen(Db &db, const AnahtarKesimi::Onay &onay)
{
    return GrupDersleri::AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, u"15"_s, nullptr, nullptr, onay)
           == GrupDersleri::Sonuc::Tamam;
}

TEST_F(SoruSayisiYerleriTest, EverySaveThatCutsTheKeyNamesItsQuestionsFirstAndANoWritesNothing)
{
    const struct
    {
        const char *ad;
        std::function<void()> hazirla;
        Kesen kaydet;
        QStringList satirlar; // the question's lines naming what goes
        QString sonra;        // after a yes: the count of the cut subject's key rows, as SQL
        int kalan;
    } durumlar[] = {
        {"a subject's lower count",
         [] {},
         turkceKesen,
         {u"\n\nTürkçe dersinden:\nKitapçık A, B: 37–40. sorular (37–40. sıralar)\n\n"_s},
         u"SELECT COUNT(*) FROM Sorular WHERE DersID = 1"_s,
         72},
        // Tarih 17 -> 15 takes the group's last two questions, which fall in Felsefe; booklet B holds
        // them the other way round, and question 40 of booklet A has an open-ended row too.
        {"a sub-subject's lower count, its group's last questions",
         [this] {
             yerDegistir(2, 2, 39, 40);
             acikUclu(2, 1, 40, 40);
         },
         tarihKesen,
         {u"\n\nSosyal Bilgiler dersinin Felsefe sorularından:\nKitapçık A, B: 39–40. sorular (39–40. "
          "sıralar)\n\n"_s},
         u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s,
         76},
        // An older file's group counts 40 against its sub-subjects' 38: the close's sum cuts 39 and 40,
        // beyond every sub-subject.
        {"the group's count on closing",
         [this] { ASSERT_TRUE(db.exec(u"UPDATE Dersler SET SoruSayisi = 7 WHERE DersID = 203"_s)); },
         [](Db &db, const AnahtarKesimi::Onay &onay) {
             return GrupDersleri::UstDersSoruSayisiYaz(db, 1, 2, nullptr, nullptr, onay)
                    == GrupDersleri::Sonuc::Tamam;
         },
         {u"\n\nSosyal Bilgiler dersinden:\nKitapçık A, B: 39–40. sorular (39–40. sıralar)\n\n"_s},
         u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s,
         76},
        {"the standard values",
         [this] {
             ASSERT_TRUE(db.exec(u"UPDATE Dersler SET SoruSayisi = 41 WHERE DersID = 1"_s));
             ASSERT_TRUE(db.exec(u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                                 "VALUES (1, 101041, 2, 41, 'A')"_s));
         },
         [](Db &db, const AnahtarKesimi::Onay &onay) {
             return SinavTanimlari::StandartDersDegerleriniYukle(db, 1, nullptr, nullptr, onay);
         },
         {u"\n\nTürkçe dersinden:\nKitapçık B: 41. soru (41. sıra)\n\n"_s},
         u"SELECT COUNT(*) FROM Sorular WHERE DersID = 1"_s,
         80},
    };
    int n = 0;
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sinavAc(u"kesim"_s + QString::number(++n) + u".db"_s);
        d.hazirla();
        const QStringList once = dokum();
        Sorular hayir{{false}, {}};
        EXPECT_FALSE(d.kaydet(db, hayir.onay()));
        ASSERT_EQ(hayir.sorulan.size(), 1);
        for (const QString &satir : d.satirlar)
            EXPECT_TRUE(hayir.sorulan.first().contains(satir)) << hayir.sorulan.first().toStdString();
        EXPECT_EQ(dokum(), once);
        // Without anyone to ask nothing is cut either.
        EXPECT_FALSE(d.kaydet(db, {}));
        EXPECT_EQ(dokum(), once);

        Sorular kabul{{true}, {}};
        EXPECT_TRUE(d.kaydet(db, kabul.onay()));
        EXPECT_EQ(kabul.sorulan, hayir.sorulan);
        EXPECT_EQ(sayi(d.sonra), d.kalan);
    }
}

// A second connection on the file is the other desk.
class IkiMasaTest : public SoruSayisiYerleriTest
{
protected:
    void SetUp() override
    {
        SoruSayisiYerleriTest::SetUp();
        ASSERT_TRUE(masa2.open(path(u"sinav.db"_s)));
    }
    // Desk 2 raises Coğrafya from 14 to 16 and enters the group's new questions 41 and 42.
    void cografyaArtar()
    {
        ASSERT_EQ(GrupDersleri::AltDersKaydet(masa2, 1, 202, u"COG"_s, u"Coğrafya"_s, u"16"_s),
                  GrupDersleri::Sonuc::Tamam);
        for (int kitapcik : {1, 2})
            for (int soru : {41, 42})
                ASSERT_TRUE(masa2.exec(u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                                       "VALUES (2, ?, ?, ?, 'B')"_s,
                                       {SinavTanimlari::SonSoruNumarasi(1, 2, soru), kitapcik, soru}));
    }
    int yeniSorular() { return sayi(u"SELECT COUNT(*) FROM Sorular WHERE SoruID IN (102041, 102042)"_s); }
    Db masa2;
};

// Desk 1's window listed Tarih 17, Coğrafya 14, Felsefe 9 before desk 2 raised Coğrafya: its Tarih
// 17 -> 15 would take the group from desk 2's 42 to 40. The save is refused by name with both
// values; refilled, it asks about desk 2's questions before it cuts them.
TEST_F(IkiMasaTest, ASubSubjectsSaveKeepsAnotherDesksCountsAndQuestionsOrIsRefusedByName)
{
    GrupDersleri::Pencere pencere = GrupDersleri::PencereyiDoldur(db, 2);
    cografyaArtar();
    const QStringList once = dokum();
    Sorular sorular{{false}, {}};
    QString reddi;
    EXPECT_EQ(GrupDersleri::AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, u"15"_s, nullptr, &reddi,
                                          sorular.onay(), &pencere),
              GrupDersleri::Sonuc::Reddedildi);
    EXPECT_TRUE(
        reddi.contains(u"Sosyal Bilgiler soru sayısı (alt derslerinin toplamı): dosyada \"42\", sizin "
                       "seçiminiz \"38\""_s))
        << reddi.toStdString();
    EXPECT_TRUE(sorular.sorulan.isEmpty());
    EXPECT_EQ(dokum(), once);

    pencere = GrupDersleri::PencereyiDoldur(db, 2);
    EXPECT_EQ(GrupDersleri::AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, u"15"_s, nullptr, &reddi,
                                          sorular.onay(), &pencere),
              GrupDersleri::Sonuc::Vazgecildi);
    ASSERT_EQ(sorular.sorulan.size(), 1);
    EXPECT_TRUE(sorular.sorulan.first().contains(
        u"\nSosyal Bilgiler dersinin Felsefe sorularından:\nKitapçık A, B: 41–42. sorular (41–42. sıralar)\n"_s))
        << sorular.sorulan.first().toStdString();
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(yeniSorular(), 4);
}

// A save that stopped to ask runs again after the answer and finds a question desk 2 entered
// meanwhile: it is asked again, and a no then keeps both.
TEST_F(IkiMasaTest, AQuestionEnteredWhileTheOfficerWasAskedIsAskedAboutAgain)
{
    QStringList sorulan;
    const auto onay = [&](const QString &soru) {
        sorulan << soru;
        if (sorulan.size() == 1) {
            EXPECT_TRUE(masa2.exec(u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) "
                                   "VALUES (1, 101041, 2, 41, 'C')"_s));
        }
        return sorulan.size() == 1;
    };
    EXPECT_FALSE(turkceKesen(db, onay));
    ASSERT_EQ(sorulan.size(), 2);
    EXPECT_FALSE(sorulan.at(0).contains(u"41"_s)) << sorulan.at(0).toStdString();
    EXPECT_TRUE(sorulan.at(1).contains(
        u"\nTürkçe dersinden:\nKitapçık A: 37–40. sorular (37–40. sıralar)\nKitapçık B: "
        "37–41. sorular (37–41. sıralar)\n"_s))
        << sorulan.at(1).toStdString();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 1"_s), 81);
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s), 40);
}

// The subject editor holds a count as it was filled. Saving only a grouped subject's mean writes
// no count and cuts nothing; a count both desks changed is refused by name with both values.
TEST_F(IkiMasaTest, TheSubjectEditorWritesOnlyTheCountItsOfficerChanged)
{
    cografyaArtar();
    SinavTanimlari::DersKayit sosyal{2,  1,  u"SOS"_s, u"Sosyal Bilgiler"_s, u"40"_s, u"012.500"_s, {},
                                     {}, {}, 40};
    Sorular sorular;
    const SinavTanimlari::Sonuc s = SinavTanimlari::DersKaydet(db, sosyal, 1, nullptr, sorular.onay());
    EXPECT_TRUE(s.ok) << s.mesaj.toStdString();
    EXPECT_TRUE(sorular.sorulan.isEmpty());
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 42);
    EXPECT_EQ(db.scalar(u"SELECT DersAOrt FROM Dersler WHERE DersID = 2"_s).toDouble(), 12.5);
    EXPECT_EQ(yeniSorular(), 4);

    const SinavTanimlari::DersKayit masa2Turkce{1, 1, u"TRK"_s, u"Türkçe"_s, u"38"_s, {}, {}, {}, {}, 40};
    ASSERT_TRUE(SinavTanimlari::DersKaydet(masa2, masa2Turkce, 1, nullptr, evet).ok);
    const QStringList once = dokum();
    const SinavTanimlari::Sonuc red = SinavTanimlari::DersKaydet(
        db, {1, 1, u"TRK"_s, u"Türkçe"_s, u"36"_s, {}, {}, {}, {}, 40}, 1, nullptr, sorular.onay());
    EXPECT_FALSE(red.ok);
    EXPECT_TRUE(red.mesaj.contains(u"Türkçe soru sayısı: dosyada \"38\", sizin seçiminiz \"36\""_s))
        << red.mesaj.toStdString();
    EXPECT_EQ(red.odak, u"txtSoruAdet"_s);
    EXPECT_TRUE(sorular.sorulan.isEmpty());
    EXPECT_EQ(dokum(), once);
}

} // namespace
