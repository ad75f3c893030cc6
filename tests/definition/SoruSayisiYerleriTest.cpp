// A save that changes a subject's or a group's question count asks the key's places rule inside
// its transaction: a question kept at a place beyond the new count in some booklet refuses the
// whole save by name; the questions cut go with their open-ended rows.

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

Kayit turkce(const QString &soruSayisi, const QString &ad = u"Türkçe"_s)
{
    return [=](Db &db) {
        const SinavTanimlari::DersKayit k{1, 1, u"TRK"_s, ad, soruSayisi, {}, {}, {}, {}};
        const SinavTanimlari::Sonuc s = SinavTanimlari::DersKaydet(db, k, 1);
        if (!s.ok) {
            EXPECT_EQ(s.baslik, u"DİKKAT"_s);
            EXPECT_EQ(s.odak, u"txtSoruAdet"_s);
        }
        return s.ok ? QString() : s.mesaj;
    };
}

Kayit tarih(const QString &soruSayisi)
{
    return [=](Db &db) {
        QString reddi;
        const GrupDersleri::Sonuc s =
            GrupDersleri::AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, soruSayisi, nullptr, &reddi);
        EXPECT_EQ(s == GrupDersleri::Sonuc::Reddedildi, !reddi.isEmpty());
        EXPECT_TRUE(s == GrupDersleri::Sonuc::Tamam || s == GrupDersleri::Sonuc::Reddedildi);
        return reddi;
    };
}

Kayit sosyal(int toplam)
{
    return [=](Db &db) {
        QString reddi;
        const bool ok = GrupDersleri::UstDersSoruSayisiYaz(db, 1, 2, toplam, nullptr, &reddi);
        EXPECT_EQ(ok, reddi.isEmpty());
        return reddi;
    };
}

TEST_F(SoruSayisiYerleriTest, ACountThatLeavesAQuestionOutsideItIsRefusedByNameAndWritesNothing)
{
    const struct
    {
        const char *ad;
        std::function<void()> hazirla;
        Kayit kaydet;
        QString satir; // the line naming the question left out
    } durumlar[] = {
        {"booklet B holds question 1 at place 40", [this] { yerDegistir(1, 2, 1, 40); }, turkce(u"36"_s),
         u"Türkçe dersinin B kitapçığında 1. sorunun sırası 40; sıra 1 ile 36 arasında olmalıdır."_s},
        // The open-ended row places its question: question 2 of booklet A stands at 38.
        {"an open-ended row places question 2 of booklet A at 38",
         [this] {
             yerDegistir(1, 1, 2, 38);
             acikUclu(1, 1, 2, 38);
         },
         turkce(u"36"_s),
         u"Türkçe dersinin A kitapçığında 2. sorunun sırası 38; sıra 1 ile 36 arasında olmalıdır."_s},
        {"the renamed subject is named as saved", [this] { yerDegistir(1, 2, 5, 39); },
         turkce(u"38"_s, u" Türkçe Dil Bilgisi "_s),
         u"Türkçe Dil Bilgisi dersinin B kitapçığında 5. sorunun sırası 39; sıra 1 ile 38 arasında olmalıdır."_s},
        // Tarih 17 -> 15 takes the group from 40 to 38.
        {"a sub-subject's count moves its group's", [this] { yerDegistir(2, 2, 1, 40); }, tarih(u"15"_s),
         u"Sosyal Bilgiler dersinin B kitapçığında 1. sorunun sırası 40; sıra 1 ile 38 arasında olmalıdır."_s},
        {"the group's count written on closing", [this] { yerDegistir(2, 1, 3, 39); }, sosyal(38),
         u"Sosyal Bilgiler dersinin A kitapçığında 3. sorunun sırası 39; sıra 1 ile 38 arasında olmalıdır."_s},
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
            reddi.contains(u"kaydedilmedi: bir kitapçıkta bir dersin her sorusu, 1 ile dersin soru sayısı "
                           "arasında kendi sırasında olmalıdır"_s))
            << reddi.toStdString();
        EXPECT_TRUE(reddi.contains(u"'Cevap Anahtarı Girişi' ekranından"_s)) << reddi.toStdString();
        EXPECT_EQ(dokum(), once);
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
    ASSERT_EQ(sosyal(38)(db), QString());
    ASSERT_EQ(sosyal(40)(db), QString());
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), 40);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 2"_s), 76);
}

} // namespace
