/*
 * Builds fixed-position reader lines, writes them to disk as Windows-1254 files and puts their
 * paths into import requests. The line builders all go through satirYap, and the generated sheets
 * get their identity numbers from kimlikNo. SetUp opens the exam database and loads the layout
 * into m_duzen; istek passes that layout on with the exam globals as they stand at the call. A
 * test therefore calls lys() or edits a field through alan() before it asks for a request.
 */
#include "ImportFixture.h"

#include "core/Cp1254.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

using namespace Qt::StringLiterals;

QString satirYap(std::initializer_list<std::pair<int, QString>> parcalar)
{
    QString s;
    for (const auto &[konum, metin] : parcalar) {
        // Positions count from 1: with 11 characters present, "A" at 12 needs 11 + 1 = 12, so one
        // blank is added and then overwritten. The replace keeps the length, so pieces further
        // right stay in place.
        if (s.size() < konum - 1 + metin.size())
            s += QString(konum - 1 + metin.size() - s.size(), u' ');
        s.replace(konum - 1, metin.size(), metin);
    }
    return s;
}

QString ogrenciSatiri(const QString &tc, const QString &no, const QString &ad, const QString &sinif,
                      const QString &kitapcik, const QString &cevap)
{
    return satirYap({{1, tc},
                     {12, sinif},
                     {24, no},
                     {30, ad.leftJustified(18, u' ', true)},
                     {48, kitapcik},
                     {51, cevap}});
}

QStringList ygsDosyasi(int adet, int ilkNo, const QString &tcOnEki)
{
    QStringList satirlar;
    for (int i = 0; i < adet; ++i) {
        const QString no = QString::number(ilkNo + i);
        satirlar << ogrenciSatiri(kimlikNo(tcOnEki + no.rightJustified(9 - tcOnEki.size(), u'0')),
                                  no.rightJustified(5, u' '), u"AD"_s + QChar(u'A' + i % 26) + u" SOYAD"_s,
                                  u"A"_s, u"A"_s, u"ABCDE"_s);
    }
    return satirlar;
}

QString grupluAd(int n)
{
    // Sheet 27 gives 26 / 26 = 1 and 26 % 26 = 0, hence "ADBA SOYAD".
    return u"AD"_s + QChar(u'A' + (n - 1) / 26) + QChar(u'A' + (n - 1) % 26) + u" SOYAD"_s;
}

QString grupluSatir(int n, const QString &grup, const QString &kitapcik)
{
    QString s = ogrenciSatiri(kimlikNo(u"5000000"_s + QString::number(n).rightJustified(2, u'0')),
                              QString::number(n).rightJustified(5, u' '), grupluAd(n), u"A"_s, kitapcik,
                              u"ABCDE"_s.repeated(30));
    // Index 28 is position 29, the blank between student number and name; `grup` must be one
    // character or the rest of the line shifts.
    s.replace(28, 1, grup);
    return s;
}

QStringList karisikDosya(const QString &lys2Kitapcik)
{
    QStringList satirlar;
    for (int n = 1; n <= 30; ++n)
        satirlar << (n % 2 ? grupluSatir(n, u"2"_s) : grupluSatir(n, u"3"_s, lys2Kitapcik));
    return satirlar;
}

QString kimlikNo(const QString &dokuz)
{
    int d[11] = {};
    for (int i = 0; i < 9; ++i)
        d[i] = dokuz[i].digitValue();
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
    const int cift = d[1] + d[3] + d[5] + d[7];
    // For 500000001, tek is 6 and cift 0: 42 % 10 = 2, then (6 + 0 + 2) % 10 = 8. Adding 10 lifts
    // the negative remainder C++ gives when cift exceeds tek * 7.
    d[9] = ((tek * 7 - cift) % 10 + 10) % 10;
    d[10] = (tek + cift + d[9]) % 10;
    return dokuz + QString::number(d[9]) + QString::number(d[10]);
}

void ImportTest::SetUp()
{
    ActiveExamTest::SetUp();
    m_db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(m_db);
    ASSERT_TRUE(OptikDuzen::ParametreleriYukle(*m_db, 1, m_duzen));
    gKitapcikSayisi = 2;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, m_db.get())); // the scoring run reads it from the file
}

void ImportTest::TearDown()
{
    m_db.reset();
    ActiveExamTest::TearDown();
}

void ImportTest::lys()
{
    m_db.reset();
    const int id = addExam(2011, 2, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
    m_db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(m_db);
    ASSERT_TRUE(OptikDuzen::ParametreleriYukle(*m_db, 2, m_duzen));
    gYDilSinavi = true;
}

QString ImportTest::dosya(const QString &ad, const QStringList &satirlar) const
{
    const QString yol = path(ad);
    // EXPECT, because ASSERT returns without a value and cannot stand in a method that returns a
    // path.
    EXPECT_TRUE(Cp1254::writeLines(yol, satirlar));
    return yol;
}

DataAktarimi::Istek ImportTest::istek(const QStringList &yollar, int grup) const
{
    DataAktarimi::Istek i;
    i.duzen = m_duzen;
    for (const QString &y : yollar)
        i.dosyalar.append({y, grup, {}});
    i.sinavTuru = gSinavTuru;
    i.yDilSinavi = gYDilSinavi;
    i.kitapcikSayisi = gKitapcikSayisi;
    i.kurumId = gKurumID;
    return i;
}

int ImportTest::say(const QString &sqlOrTable)
{
    // Text with a blank in it is run as SQL; a single word is taken as a table name and its rows
    // are counted.
    const QString sql = sqlOrTable.contains(u' ') ? sqlOrTable : u"SELECT COUNT(*) FROM "_s + sqlOrTable;
    return m_db->scalar(sql).toInt();
}

OptikDuzen::Satir &ImportTest::alan(const QString &ad)
{
    for (OptikDuzen::Satir &s : m_duzen)
        if (s.ad == ad)
            return s;
    // A reference has to come back even on a miss, so the failure is recorded and the first row
    // stands in.
    ADD_FAILURE() << "no field " << ad.toStdString();
    return m_duzen.first();
}
