/*
 * Opens a fresh outcome bank for each test and fills it through the same save call the tests
 * exercise. SetUp takes one lease on the shared connection, the row helpers work through that
 * connection, and TearDown gives back whatever leases remain.
 */
#include "KazanimTestBankasi.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;
using KazanimBankasi::Ebeveynler;

void KazanimBankasiTest::SetUp()
{
    ProgramFolderTest::SetUp();
    QCoreApplication::setApplicationVersion(u"1.06.0003"_s);
    // A path left by an earlier test would otherwise carry over into this open.
    gKazanimYolu.clear();
    ASSERT_TRUE(KorvenModule::OpenKazanimMdb());
}

void KazanimBankasiTest::TearDown()
{
    // A test may have closed the fixture's lease or left others open, so the count decides: zero
    // closes nothing.
    while (KorvenModule::KazanimBaglantiTutanSayisi() > 0)
        KorvenModule::CloseKazanimMdb();
    ProgramFolderTest::TearDown();
}

// Valid only while a lease is held, since it dereferences the global connection.
Db &KazanimBankasiTest::db()
{
    return *gKazanimBaglanti;
}

QString KazanimBankasiTest::ekle(Duzey d, const Ebeveynler &e, const QString &ad)
{
    const KazanimBankasi::KayitSonucu s = KazanimBankasi::Kaydet(db(), d, e, {}, ad);
    // A failed save is recorded but does not stop the test.
    EXPECT_EQ(s.durum, KazanimBankasi::KayitDurumu::Kaydedildi) << s.hata.toStdString();
    return s.guid;
}

void KazanimBankasiTest::seviyeNoIle(int no, const QString &ad)
{
    ASSERT_TRUE(db().exec(u"INSERT INTO OD_Seviyeler ([No], GUID, Adi) VALUES (?, ?, ?)"_s,
                          {no, QString(u"{SEVIYE-"_s + QString::number(no) + u"}"_s), ad}));
}

int KazanimBankasiTest::say(const QString &tablo)
{
    return db().scalar(u"SELECT COUNT(*) FROM "_s + tablo).toInt();
}

// Needs an empty bank: the parent numbers are literals that rely on this insertion order.
KazanimBankasiTest::Agac KazanimBankasiTest::agacKur()
{
    Agac t;
    ekle(Duzey::Seviye, {}, u"9. Sınıf"_s);
    ekle(Duzey::Banka, {1, 0, 0, 0, 0}, u"Matematik"_s);
    ekle(Duzey::Unite, {1, 1, 0, 0, 0}, u"Sayılar"_s);
    ekle(Duzey::Konu, {1, 1, 1, 0, 0}, u"Kümeler"_s);
    ekle(Duzey::Konu, {1, 1, 1, 0, 0}, u"Oranlar"_s);
    // A sub-topic names its parent by topic ID alone.
    t.alt1 = ekle(Duzey::AltKonu, {0, 0, 0, 1, 0}, u"Alt 1"_s);
    t.alt2 = ekle(Duzey::AltKonu, {0, 0, 0, 1, 0}, u"Alt 2"_s);
    t.a = ekle(Duzey::Kazanim, {1, 1, 1, 1, 1}, u"a"_s);
    t.b = ekle(Duzey::Kazanim, {1, 1, 1, 1, 1}, u"b"_s);
    t.c = ekle(Duzey::Kazanim, {1, 1, 1, 1, 2}, u"c"_s);
    // Sub-topic 0 puts the outcome directly under topic 1.
    t.z = ekle(Duzey::Kazanim, {1, 1, 1, 1, 0}, u"z"_s);
    t.p = ekle(Duzey::Kazanim, {1, 1, 1, 2, 0}, u"p"_s);
    t.q = ekle(Duzey::Kazanim, {1, 1, 1, 2, 0}, u"q"_s);
    return t;
}
