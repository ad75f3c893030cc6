/*
 * Turns the base fixture's exam into an LYS exam and adds helpers for keys with topics, open-ended
 * counts and multi-line fields.
 */
#include "KarneLYSFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/Schema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void KarneLYSTest::SetUp()
{
    // The base prepares the exam first; the type is switched afterwards.
    KarneTest::SetUp();
    // An LYS exam in the catalog too: the scoring run takes the type from there.
    gSinavTuru = SINAV_TURU_LYS;
    ASSERT_TRUE(gAnaVeritabani->exec(u"UPDATE Sinavlar SET SinavTuru = ? WHERE SinavID = ?"_s,
                                     {SINAV_TURU_LYS, m_sinavID}));
}

QList<int> KarneLYSTest::konuluAnahtar(int dersId, const QString &cevaplar, const QString &onEk)
{
    QList<int> konular;
    // Numbers are padded to three digits: prefix "F" gives F001, F002 and so on, in key order.
    for (int i = 0; i < cevaplar.size(); ++i)
        konular.append(konu(dersId, {}, onEk + QString::number(i + 1).rightJustified(3, u'0')));
    anahtar(dersId, 1, cevaplar, konular);
    return konular;
}

void KarneLYSTest::acikUclu(int ogrenciId, int dersId, const QVariant &dogru, const QVariant &yanlis,
                            const QVariant &bos)
{
    // The table is created on first use; later calls only add rows.
    if (!m_db->tableExists(u"CevaplarAU"_s)) {
        ASSERT_TRUE(Schema::createExamActivationTable(*m_db, u"CevaplarAU"_s));
    }
    ASSERT_TRUE(
        m_db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID, Dogru, Yanlis, Bos) VALUES (?, ?, ?, ?, ?)"_s,
                   {ogrenciId, dersId, dogru, yanlis, bos}));
}

QStringList satirlar(const QString &metin)
{
    // A closing line break leaves an empty last piece, which is dropped: "A\r\nB\r\n" gives A and
    // B, and empty text gives no lines.
    QStringList list = metin.split(u"\r\n"_s);
    if (!list.isEmpty() && list.back().isEmpty())
        list.removeLast();
    return list;
}
