/*
 * Builds the exam a scoring test runs on: SetUp creates the database of exam 1 and sets the
 * matching globals, helpers insert the rows a test asks for, and readers fetch back what the run
 * wrote. The helpers share the open connection m_db and the global gSinavTuru, from which the
 * question ids are made, so the exam type has to be settled (lysSinavi, felsefeGrubu) before keys
 * are added. An ASSERT in a helper leaves only that helper; those that return a value check with
 * EXPECT.
 */
#include "SinavFixture.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "definition/SinavAyarlari.h"

#include <QDir>

void SinavTest::SetUp()
{
    ProgramFolderTest::SetUp();
    gYil = 2011;
    gSinavID = 1;
    gSinavTuru = SINAV_TURU_YGS;
    gKitapcikSayisi = 1;
    gYanlisDogruOrani = 4;
    QDir().mkpath(path(QStringLiteral("Data/2011")));
    m_db = std::make_unique<Db>();
    ASSERT_TRUE(m_db->open(sinavYolu(1), Db::OpenMode::ReadWriteCreate));
    tablolariOlustur(*m_db);
    // The run reads its settings from the exam: the file holds what memory holds.
    ayar(GD_KITAPCIK_SAYISI, QStringLiteral("1"));
    ayar(GD_KAC_YANLIS, QStringLiteral("4"));
}

void SinavTest::TearDown()
{
    // The connection is closed before the base tears down the folder that holds the file.
    m_db.reset();
    ProgramFolderTest::TearDown();
}

QString SinavTest::sinavYolu(int sinavId) const
{
    return path(QStringLiteral("Data/2011/SINAV") + Format(double(sinavId), u"000") + QStringLiteral(".MDB"));
}

// Static and handed its database, so a test can also lay out a second exam file, such as a linked
// YGS exam. Score types 1 to 6 go to exam type 1, 7 to 18 to type 2, and puanTipi replaces their
// zero bounds later.
void SinavTest::tablolariOlustur(Db &db)
{
    ASSERT_TRUE(Schema::createExamTables(db)) << db.lastError().toStdString();
    ASSERT_TRUE(Schema::createExamActivationTables(db)) << db.lastError().toStdString();
    // Score types 1..18 exist in every exam; the test gives the bounds it needs.
    for (int t = 1; t <= 18; ++t)
        ASSERT_TRUE(
            db.exec(QStringLiteral("INSERT INTO PuanTipler (PuanTipID, SinavTuru, EnBuyukPuan, EnKucukPuan) "
                                   "VALUES (?, ?, 0, 0)"),
                    {t, t <= 6 ? 1 : 2}));
}

// A parent id of 0 or less is stored as NULL, so a top-level subject has an empty UstDersID, not
// 0.
void SinavTest::ders(int id, int test, int ust, const QString &ad, int soru, double aort, double ssap,
                     double aort2, double ssap2)
{
    ASSERT_TRUE(m_db->exec(
        QStringLiteral("INSERT INTO Dersler (DersID, TestID, UstDersID, DersAd, SoruSayisi, DersAOrt, "
                       "DersSSap, DersAOrt2, DersSSap2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, test, ust > 0 ? QVariant(ust) : QVariant(), ad, soru, aort, ssap, aort2, ssap2}))
        << m_db->lastError().toStdString();
}

// Updates only: the row must exist already, which tablolariOlustur sees to for ids 1 to 18.
// Another id matches no row and changes nothing.
void SinavTest::puanTipi(int id, double enBuyuk, double enKucuk)
{
    ASSERT_TRUE(m_db->exec(
        QStringLiteral("UPDATE PuanTipler SET EnBuyukPuan = ?, EnKucukPuan = ? WHERE PuanTipID = ?"),
        {enBuyuk, enKucuk, id}));
}

void SinavTest::katsayi(int tip, int ders, double deger)
{
    ASSERT_TRUE(
        m_db->exec(QStringLiteral("INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (?, ?, ?)"),
                   {tip, ders, deger}));
}

// The question id is built from exam type, subject and place: with gSinavTuru 2, the third letter
// for subject 5 gets 2 * 100000 + 5 * 1000 + 3 = 205003. The booklet is not part of it, so the
// same place in two booklets is the same question.
void SinavTest::anahtar(int ders, int kitapcik, const QString &cevaplar)
{
    for (int i = 0; i < cevaplar.size(); ++i)
        ASSERT_TRUE(m_db->exec(
            QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {gSinavTuru * 100000 + ders * 1000 + i + 1, kitapcik, ders, i + 1, QString(cevaplar.at(i))}))
            << m_db->lastError().toStdString();
}

int SinavTest::ogrenci(const QString &sinif, const QString &sube, int kurum, const QString &tc, int numara)
{
    EXPECT_TRUE(m_db->exec(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Sinif, Sube, TCKimlikNo) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {kurum, numara, sinif, sube, tc}));
    return int(m_db->lastInsertId());
}

// Call it once per student and subject, since cevapSatiri expects exactly one row.
void SinavTest::cevap(int ogrenci, int ders, const QString &cevaplar, int kitapcik)
{
    ASSERT_TRUE(
        m_db->exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) "
                                  "VALUES (?, ?, ?, ?, 0)"),
                   {ogrenci, ders, cevaplar, kitapcik}));
}

// Deleting first keeps one row per setting, so a value SetUp wrote can be replaced. Only the file
// changes, not the globals.
void SinavTest::ayar(int alanId, const QString &deger)
{
    ASSERT_TRUE(m_db->exec(QStringLiteral("DELETE FROM GenelDegerler WHERE AlanID = ?"), {alanId}));
    ASSERT_TRUE(m_db->exec(QStringLiteral("INSERT INTO GenelDegerler (AlanID, AlanDeger) VALUES (?, ?)"),
                           {alanId, deger}));
}

// The file is written before the switch, so an id without a case reports a failure though its row
// is already there.
void SinavTest::sinavAyari(int alanId, int deger)
{
    ayar(alanId, QString::number(deger));
    switch (alanId) {
    case GD_KITAPCIK_SAYISI: gKitapcikSayisi = deger; break;
    case GD_KAC_YANLIS: gYanlisDogruOrani = deger; break;
    case GD_YGS_BAGLANTI_SEKLI: gYgsBaglantiSekli = deger; break;
    case GD_YGS_ESLESTIRME: gYgsEslestirmeSekli = deger; break;
    default: ADD_FAILURE() << "not a setting the run scores by: " << alanId;
    }
}

DbRow SinavTest::cevapSatiri(int ogrenci, int ders)
{
    const DbRows r =
        m_db->query(QStringLiteral("SELECT Cevaplar, Kitapcik, Dogru, Yanlis, Bos, Net, NetYuzde "
                                   "FROM Cevaplar WHERE OgrenciID = ? AND DersID = ?"),
                    {ogrenci, ders});
    EXPECT_EQ(r.size(), 1) << "Cevaplar rows of " << ogrenci << "/" << ders;
    return r.value(0);
}

DbRow SinavTest::puanSatiri(int ogrenci, int tip)
{
    const DbRows r = m_db->query(
        QStringLiteral(
            "SELECT Puan, SiraSinif, SiraKurum FROM Puanlar WHERE OgrenciID = ? AND PuanTipID = ?"),
        {ogrenci, tip});
    EXPECT_EQ(r.size(), 1) << "Puanlar rows of " << ogrenci << "/" << tip;
    return r.value(0);
}

// Meant for counts and whole numbers; NULL reads as 0.
int SinavTest::sayi(const QString &sql)
{
    return m_db->scalar(sql).toInt();
}

// The rows come in the order the query gives, so lists to be compared need an ORDER BY.
QList<QVariantList> SinavTest::satirlar(const QString &sql)
{
    QList<QVariantList> r;
    for (const DbRow &satir : m_db->query(sql))
        r.append(satir.values());
    return r;
}

void SinavTest::lysSinavi()
{
    gSinavTuru = SINAV_TURU_LYS;
    // Entry 0 is a filler in the three arrays here, so each is indexed by the subject id itself.
    const char *adlar[] = {"",
                           "Türkçe",
                           "Sosyal Bilgiler",
                           "Temel Matematik",
                           "Fen Bilimleri",
                           "Matematik",
                           "Geometri",
                           "Fizik",
                           "Kimya",
                           "Biyoloji",
                           "Türk Dili ve Edebiyatı",
                           "Coğrafya 1",
                           "Tarih",
                           "Coğrafya 2",
                           "Felsefe Grubu",
                           "İngilizce"};
    const int testler[] = {0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6};
    for (int d = 1; d <= 15; ++d)
        ders(d, testler[d], 0, QString::fromUtf8(adlar[d]), 10, 0, 10, 0, 10);
    // The weights of score type 7 add up to 100; subjects 10 to 15 get no row for it.
    const double mf1[] = {0, 11, 5, 16, 8, 26, 13, 10, 6, 5};
    for (int d = 1; d <= 9; ++d)
        katsayi(7, d, mf1[d]);
    puanTipi(7, 153.488, 74.06143);
}

// Calls lysSinavi itself, so a test does not call both. acikYer counts from 1 and has to lie
// within 1 to 30, the length of the key.
void SinavTest::felsefeGrubu(int acikYer)
{
    lysSinavi();
    ASSERT_TRUE(m_db->exec(QStringLiteral("UPDATE Dersler SET SoruSayisi = 30 WHERE DersID = 14")));
    ders(1401, 5, 14, QStringLiteral("Psikoloji"), 10);
    ders(1402, 5, 14, QStringLiteral("Sosyoloji"), 10);
    ders(1403, 5, 14, QStringLiteral("Mantık"), 10);
    const QString anahtar = felsefeAnahtari(acikYer);
    for (int p = 1; p <= anahtar.size(); ++p) {
        if (p == acikYer)
            continue;
        ASSERT_TRUE(m_db->exec(QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) "
                                              "VALUES (?, 1, 14, ?, ?)"),
                               {gSinavTuru * 100000 + 14000 + p, p, QString(anahtar.at(p - 1))}));
    }
    ASSERT_TRUE(m_db->exec(QStringLiteral("INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, "
                                          "SiraNo, Cevap) VALUES (1, 14, ?, 1, ?, '42')"),
                           {gSinavTuru * 100000 + 14000 + acikYer, acikYer}));
}

// The letters repeat A to E by place, and the blank takes a place of its own instead of shifting
// the rest: acikYer 3 gives "AB DEABCDE" for the first ten places.
QString SinavTest::felsefeAnahtari(int acikYer)
{
    QString anahtar;
    for (int p = 1; p <= 30; ++p)
        anahtar += p == acikYer ? QChar(u' ') : QChar(u'A' + (p - 1) % 5);
    return anahtar;
}

// felsefeGrubu must have run with the same acikYer, for booklet A's rows and the LYS exam type.
// With acikYer 3 and bYer 7, question 3 moves to place 7 and question 7, keyed B, to place 3, so
// the returned key starts "ABBDEA CDE". Equal places leave both booklets alike.
QString SinavTest::felsefeKitapcikB(int acikYer, int bYer)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    const QString a = felsefeAnahtari(acikYer);
    QString b = a;
    std::swap(b[acikYer - 1], b[bYer - 1]);
    for (int p = 1; p <= a.size(); ++p) {
        // The id keeps the booklet-A place while yer is the place in booklet B; the shared id ties
        // the two rows to one question.
        const int soruID = gSinavTuru * 100000 + 14000 + p;
        const int yer = p == acikYer ? bYer : (p == bYer ? acikYer : p);
        EXPECT_TRUE(p == acikYer
                        ? m_db->exec(QStringLiteral("INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, "
                                                    "Kitapcik, SiraNo, Cevap) VALUES (2, 14, ?, 2, ?, '42')"),
                                     {soruID, yer})
                        : m_db->exec(QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, "
                                                    "Cevap) VALUES (?, 2, 14, ?, ?)"),
                                     {soruID, yer, QString(a.at(p - 1))}));
    }
    return b;
}

int SinavTest::felsefeOgrencisi(const QString &cevaplar, const QString &acik, int kitapcik)
{
    const int o = ogrenci();
    cevap(o, 14, cevaplar, kitapcik);
    EXPECT_TRUE(m_db->exec(QStringLiteral("INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar, Kitapcik, "
                                          "KitapcikYok) VALUES (?, 14, ?, ?, '0')"),
                           {o, acik, kitapcik}));
    return o;
}

// The pool is a separate database, closed again when havuz goes out of scope. Neither row fills
// the net columns, and the 1234 row leaves the other three tests NULL, not 0. A second call in one
// test would fail at CREATE TABLE.
void SinavTest::havuzOlustur()
{
    Db havuz;
    ASSERT_TRUE(havuz.open(path(QStringLiteral("Data/2011/YgsSonuc.Mdb")), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(havuz.execScript(QStringLiteral(
        "CREATE TABLE YgsSonuc (TcKimlikNo TEXT(11) NOT NULL, Adi TEXT(30), Soyadi TEXT(30), "
        "TrkDogru INTEGER, TrkYanlis INTEGER, TrkNet REAL, SosDogru INTEGER, SosYanlis INTEGER, SosNet REAL, "
        "MatDogru INTEGER, MatYanlis INTEGER, MatNet REAL, FenDogru INTEGER, FenYanlis INTEGER, FenNet REAL);"
        "CREATE UNIQUE INDEX YSIndex ON YgsSonuc (TcKimlikNo);"
        "INSERT INTO YgsSonuc (TcKimlikNo, TrkDogru, TrkYanlis, SosDogru, SosYanlis, MatDogru, MatYanlis, "
        "FenDogru, FenYanlis) VALUES ('11111111111', 30, 10, 20, 0, 15, 5, 12, 8);"
        "INSERT INTO YgsSonuc (TcKimlikNo, TrkDogru, TrkYanlis) VALUES ('1234', 40, 0)")));
}
