/*
 * Gives the answer key tests an open connection to the active exam and short helpers for adding
 * and reading its questions. SetUp opens the exam that the base fixture made active and sets it to
 * two booklets; the helpers all work through that connection, so a test that replaces db redirects
 * them too.
 */
#include "AnahtarFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"

using namespace Qt::StringLiterals;

void AnahtarTest::SetUp()
{
    ActiveExamTest::SetUp();
    db = KorvenModule::OpenSinavMDB(m_sinavID);
    ASSERT_TRUE(db);
    sinavAyarla(2);
}

void AnahtarTest::TearDown()
{
    // The connection goes before the base class ends the exam it belongs to.
    db.reset();
    ActiveExamTest::TearDown();
}

void AnahtarTest::sinavAyarla(int kitapcik, int secenek)
{
    // The windows read the booklets from the exam's file, as the scoring run does.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, kitapcik, db.get()));
    gKitapcikSayisi = kitapcik;
    gCevapSecenekSayisi = secenek;
}

int AnahtarTest::sayi(const QString &sql, const QVariantList &params)
{
    // A NULL result becomes 0.
    return db->scalar(sql, params).toInt();
}

QVariant AnahtarTest::soruCevap(qint64 soruID, int kitapcik)
{
    return db->scalar(u"SELECT Cevap FROM Sorular WHERE SoruID = ? AND Kitapcik = ?"_s, {soruID, kitapcik});
}

QVariant AnahtarTest::soruSira(qint64 soruID, int kitapcik)
{
    return db->scalar(u"SELECT SiraNo FROM Sorular WHERE SoruID = ? AND Kitapcik = ?"_s, {soruID, kitapcik});
}

void AnahtarTest::soruEkle(qint64 soruID, int kitapcik, int sira, const QString &cevap)
{
    ASSERT_TRUE(
        db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, ?, ?, ?, ?)"_s,
                 {soruID, kitapcik, int(soruID / 1000 % 100), sira, cevap}))
        << db->lastError().toStdString();
}

void AnahtarTest::acikEkle(int cevapID, int dersID, qint64 soruID, int kitapcik, const QString &cevap,
                           int sira)
{
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap, "
                         "KazanimID) VALUES (?, ?, ?, ?, ?, ?, 0)"_s,
                         {cevapID, dersID, soruID, kitapcik, sira, cevap}))
        << db->lastError().toStdString();
}

QStringList AnahtarTest::sorularDokumu()
{
    QStringList l;
    for (const DbRow &r : db->query(u"SELECT * FROM Sorular ORDER BY SoruID, Kitapcik"_s)) {
        QStringList v;
        for (const QVariant &x : r.values())
            v << x.toString();
        l << v.join(u'|');
    }
    return l;
}
