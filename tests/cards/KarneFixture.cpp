/*
 * Builds the exam data behind the card tests and reads finished reports back. SetUp opens the exam
 * database as m_db and the row helpers write through it, while durum opens a connection of its own
 * to the same exam. The helpers check their SQL with EXPECT, so a failed statement is reported but
 * the test runs on. The two free functions at the end walk the pages of a report that has already
 * run.
 */
#include "PuanlanmisSinav.h"
#include "KarneFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Both grids start without rows. The widths reach the last column the tests use: 8 for students, 5
// for classes.
SahteKaynak::SahteKaynak()
    : ogrenciler(0, 8)
    , siniflar(0, 5)
{}

void SahteKaynak::ogrenciSatiri(const QString &isaret, const QString &ogrenciId)
{
    // Rows count from 1, so the new row's number equals the new row count: an empty grid gets row
    // 1.
    const int r = ogrenciler.MaxRows() + 1;
    ogrenciler.SetMaxRows(r);
    ogrenciler.SetText(r, 1, isaret);
    ogrenciler.SetText(r, 7, ogrenciId);
}

void SahteKaynak::sinifSatiri(const QString &sinif, const QString &sube, const QString &kacKisi)
{
    const int r = siniflar.MaxRows() + 1;
    siniflar.SetMaxRows(r);
    // Column 2 joins the trimmed parts, "12" and "A" giving "12A"; columns 3 and 4 keep the text
    // as passed.
    siniflar.SetText(r, 2, QString(sinif.trimmed() + sube.trimmed()));
    siniflar.SetText(r, 3, sinif);
    siniflar.SetText(r, 4, sube);
    siniflar.SetText(r, 5, kacKisi);
}

void KarneTest::SetUp()
{
    ActiveExamTest::SetUp();
    // These two values are written to the file below as well; change both places together.
    gKitapcikSayisi = 2;
    gYanlisDogruOrani = 4;
    gKurumAd = u"Deneme Dershanesi"_s;
    m_db = KorvenModule::OpenSinavMDB(m_sinavID);
    ASSERT_TRUE(m_db);
    // The file holds what memory holds: the scoring run reads the settings from there.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, m_db.get()));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, m_db.get()));
}

void KarneTest::TearDown()
{
    // The connection is released before the base takes the exam down.
    m_db.reset();
    ActiveExamTest::TearDown();
}

int KarneTest::konu(int dersId, const QString &kod, const QString &ad)
{
    EXPECT_TRUE(
        m_db->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"_s, {dersId, kod, ad}))
        << m_db->lastError().toStdString();
    return int(m_db->lastInsertId());
}

void KarneTest::soru(int dersId, int soruId, int kitapcik, const QVariant &siraNo, const QVariant &cevap,
                     const QVariant &konuId)
{
    // The stored id carries the subject: question 3 of subject 5 becomes 5003. The booklet is not
    // part of it, so the same question has one id in both booklets, whatever its position there.
    EXPECT_TRUE(m_db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) "
                           "VALUES (?, ?, ?, ?, ?, ?)"_s,
                           {dersId * 1000 + soruId, kitapcik, dersId, siraNo, cevap, konuId}))
        << m_db->lastError().toStdString();
    sonuclariKaydet(*m_db);
}

void KarneTest::anahtar(int dersId, int kitapcik, const QString &cevaplar, const QList<int> &konular)
{
    // A topic list shorter than the key, or a 0 in it, leaves those questions with a Null topic.
    for (int i = 0; i < cevaplar.size(); ++i)
        soru(dersId, i + 1, kitapcik, i + 1, QString(cevaplar[i]),
             i < konular.size() && konular[i] > 0 ? QVariant(konular[i]) : QVariant());
}

int KarneTest::ogrenci(int numara, const QString &ad, const QString &soyad, const QString &sinif,
                       const QString &sube)
{
    EXPECT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                           "VALUES (1, ?, ?, ?, ?, ?)"_s,
                           {numara, ad, soyad, sinif, sube}));
    // Read before the next call gets the connection, since a further insert would change the last
    // id.
    const int id = int(m_db->lastInsertId());
    sonuclariKaydet(*m_db);
    return id;
}

void KarneTest::cevap(int ogrenciId, int dersId, const QVariant &kitapcik, const QString &cevaplar, int dogru,
                      int yanlis, int bos, const QVariant &net, const QVariant &yuzde)
{
    EXPECT_TRUE(
        m_db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, Dogru, Yanlis, Bos, "
                   "Net, NetYuzde) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {ogrenciId, dersId, cevaplar, kitapcik, dogru, yanlis, bos, net, yuzde}))
        << m_db->lastError().toStdString();
    // The default net of 0.0 is not Null, so only an explicit Null net skips this mark.
    if (!net.isNull())
        puanlanmisIsaretle(*m_db);
}

void KarneTest::puan(int ogrenciId, int tip, const QVariant &p, const QVariant &siraSinif,
                     const QVariant &siraKurum)
{
    EXPECT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                           "VALUES (?, ?, ?, ?, ?)"_s,
                           {ogrenciId, tip, p, siraSinif, siraKurum}));
    sonuclariKaydet(*m_db);
}

void KarneTest::soruSayisi(int dersId, int n)
{
    EXPECT_TRUE(m_db->exec(u"UPDATE Dersler SET SoruSayisi = ? WHERE DersID = ?"_s, {n, dersId}));
    sonuclariKaydet(*m_db);
}

std::unique_ptr<Karne::KarneDurumu> KarneTest::durum(const Karne::KarneTuru &tur)
{
    auto d = std::make_unique<Karne::KarneDurumu>();
    // The state receives its own connection, separate from m_db.
    EXPECT_TRUE(d->kur(KorvenModule::OpenSinavMDB(m_sinavID), tur));
    return d;
}

QStringList metinler(const Report &r, const QString &alan)
{
    QStringList list;
    for (const ReportPage &p : r.pages().pages)
        for (const PageItem *it : p.itemsNamed(alan))
            list.append(it->text);
    return list;
}

QList<int> kartSayfalari(const Report &r)
{
    QList<int> list;
    // A page is listed once per card on it: two cards on page 1 and one on page 2 give 1, 1, 2.
    for (int i = 0; i < r.pages().count(); ++i)
        for (qsizetype n = r.pages().pages[i].itemsNamed(u"FldNumarasi"_s).size(); n > 0; --n)
            list.append(i + 1);
    return list;
}
