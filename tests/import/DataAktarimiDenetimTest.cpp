// What a transfer run checks before it writes: a layout that reads no subject of a file's exam
// group, sheets marked with a booklet the exam does not have; and a run whose students would have
// no answer at all.
#include "ImportFixture.h"

#include "core/Globals.h"
#include "import/DataAktarimi.h"

#include <QHash>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using DataAktarimi::Durum;

namespace {

// A sheet with every answer position from 51 to 270 marked.
QString doluSatir(int no, const QString &kitapcik = u"A"_s)
{
    return satirYap({{1, QString::number(40000000000LL + no)},
                     {24, QString::number(no).rightJustified(5, u' ')},
                     {30, u"ADA SOYAD"_s},
                     {48, kitapcik},
                     {51, QString(220, u'A')}});
}

} // namespace

// A file is read with the layout's ticked subject fields of its exam group. A layout that has none
// of them (the YGS sheet for an LYS file, the LYS sheet for a YGS file, the group's fields left
// unticked) would store its sheets without answers: the run is refused before anything is read,
// naming the layout, each such file and its group's subjects, and nothing is deleted or saved.
// One field of the group is enough.
TEST_F(ImportTest, ALayoutThatReadsNoSubjectOfAFilesGroupIsRefusedNamingThem)
{
    struct Durum_
    {
        const char *ad;
        int turu;
        int form;
        QList<int> gruplar;
        QStringList bosalanlar; // subject fields left unticked
        QString mesaj;          // empty: the run is carried out
    };
    const Durum_ durumlar[] = {
        {"a YGS file on the LYS sheet", 1, 2, {0}, {}, u"\"KEV 120 LYS CEVAP KAĞIDI\" optik formu, "_s},
        {"LYS files on the YGS sheet", 2, 1, {0, 3}, {}, u"\"KEV 120 YGS CEVAP KAĞIDI\" optik formu, "_s},
        {"the group's fields unticked",
         2,
         2,
         {0},
         {u"Matematik"_s, u"Geometri"_s},
         u"\"KEV 120 LYS CEVAP KAĞIDI\" optik formu, "_s},
        {"one field of the group ticked", 2, 2, {0}, {u"Matematik"_s}, {}},
    };
    const QHash<int, QString> dersler = {{0, u"Matematik, Geometri"_s},
                                         {3, u"Tarih, Coğrafya 2, Felsefe Grubu"_s}};
    for (const Durum_ &d : durumlar) {
        if (d.turu == 2 && gSinavTuru != 2)
            lys();
        ASSERT_EQ(gSinavTuru, d.turu) << d.ad;
        ASSERT_TRUE(OptikDuzen::ParametreleriYukle(*m_db, d.form, m_duzen));
        for (const QString &alanAdi : d.bosalanlar)
            alan(alanAdi).aktif = false;
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        ASSERT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (Numara, Ad) VALUES (1, 'ESKİ')"_s));
        alan(u"ADI SOYADI"_s).bitis = u"46"_s; // saved only by a run that is carried out
        DataAktarimi::Istek i = istek({});
        i.tumunuSil = true;
        QStringList yollar;
        for (int g : d.gruplar) {
            yollar << dosya(u"grup"_s + QString::number(g) + u".dat"_s, {doluSatir(g + 1)});
            i.dosyalar.append({yollar.last(), g, {}});
        }
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        if (d.mesaj.isEmpty()) {
            EXPECT_EQ(s.durum, Durum::Tamam) << d.ad << ": " << s.mesaj.toStdString();
            EXPECT_EQ(say(u"Cevaplar"_s), 1) << d.ad; // Geometri
            continue;
        }
        EXPECT_EQ(s.durum, Durum::DersAlaniYok) << d.ad;
        EXPECT_TRUE(s.mesaj.startsWith(d.mesaj)) << d.ad << ": " << s.mesaj.toStdString();
        for (int n = 0; n < d.gruplar.size(); ++n) {
            const QString beklenen =
                yollar.at(n) + u": "_s
                + (d.turu == 1 ? u"Türkçe, Sosyal Bilgiler, Temel Matematik, Fen Bilimleri"_s
                               : dersler.value(d.gruplar.at(n)));
            EXPECT_TRUE(s.mesaj.contains(beklenen)) << d.ad << ": " << s.mesaj.toStdString();
        }
        EXPECT_TRUE(s.mesaj.endsWith(u"Hiçbir bilgi aktarılmadı."_s)) << d.ad;
        EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Ad) FROM Ogrenciler"_s).toString(), u"ESKİ"_s) << d.ad;
        EXPECT_EQ(m_db->scalar(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanBitis = 46"_s).toInt(), 0)
            << d.ad;
    }
}

// Sheets are marked with a booklet the exam does not have (its booklet count left at 1 for a
// two-booklet exam): before anything is written the run says how many and which, and the setting
// to change. No ends the run with nothing done, the deletion of all students included; Yes stores
// them with booklet A and the missing-booklet flag, as a blank or another mark always is. A
// booklet the exam has is no matter, and nothing is asked without a question to put.
TEST_F(ImportTest, SheetsMarkedWithABookletTheExamDoesNotHaveAreToldBeforeAnythingIsWritten)
{
    const QString yol =
        dosya(u"kitapcik.dat"_s, {doluSatir(1, u"A"_s), doluSatir(2, u"B"_s), u"   "_s, doluSatir(3, u" "_s),
                                  doluSatir(4, u"C"_s), doluSatir(5, u"B"_s), doluSatir(6, u"*"_s)});
    struct Durum_
    {
        int kitapcikSayisi;
        bool soruVar; // a question is set
        bool devam;
        QString soru; // expected beginning; empty: no question
        QString kitapciklar;
    };
    const Durum_ durumlar[] = {
        {1,
         true,
         false,
         u"Aktarılacak satırlardan 3 tanesinde sınavda olmayan bir kitapçık (B, C) işaretli; bu "
         u"sınavın kitapçık sayısı 1."_s,
         {}},
        {1, true, true, u"Aktarılacak satırlardan 3 tanesinde"_s, u"1:0,1:-1,1:-1,1:-1,1:-1,1:-1"_s},
        {2, true, true,
         u"Aktarılacak satırlardan 1 tanesinde sınavda olmayan bir kitapçık (C) işaretli; bu "
         u"sınavın kitapçık sayısı 2."_s,
         u"1:0,2:0,1:-1,1:-1,2:0,1:-1"_s},
        {3, true, true, {}, u"1:0,2:0,1:-1,3:0,2:0,1:-1"_s},
        {1, false, true, {}, u"1:0,1:-1,1:-1,1:-1,1:-1,1:-1"_s},
    };
    for (const Durum_ &d : durumlar) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        ASSERT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (Numara, Ad) VALUES (1, 'ESKİ')"_s));
        gKitapcikSayisi = d.kitapcikSayisi;
        DataAktarimi::Istek i = istek({yol});
        i.tumunuSil = true;
        QStringList sorular;
        if (d.soruVar)
            i.kitapcikOnayi = [&](const QString &soru) {
                sorular << soru;
                EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Ad) FROM Ogrenciler"_s).toString(), u"ESKİ"_s)
                    << "asked before anything is written";
                return d.devam;
            };
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        const std::string ne = std::to_string(d.kitapcikSayisi) + (d.devam ? " yes" : " no");
        if (d.soru.isEmpty()) {
            EXPECT_TRUE(sorular.isEmpty()) << ne;
        } else {
            ASSERT_EQ(sorular.size(), 1) << ne;
            EXPECT_TRUE(sorular.first().startsWith(d.soru)) << ne << ": " << sorular.first().toStdString();
            EXPECT_TRUE(
                sorular.first().contains(u"Sınav Ayarları ekranındaki \"Kitapçık Sayısı\" ayarını"_s));
        }
        if (!d.devam) {
            EXPECT_EQ(s.durum, Durum::Vazgecildi) << ne;
            EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Ad) FROM Ogrenciler"_s).toString(), u"ESKİ"_s) << ne;
            continue;
        }
        ASSERT_EQ(s.durum, Durum::Tamam) << ne << ": " << s.mesaj.toStdString();
        EXPECT_EQ(s.ogrenci, 6) << ne;
        EXPECT_EQ(
            m_db->scalar(u"SELECT group_concat(Kitapcik || ':' || KitapcikYok, ',') FROM (SELECT * FROM "
                         u"Cevaplar JOIN Ogrenciler USING (OgrenciID) WHERE DersID = 1 ORDER BY Numara)"_s)
                .toString(),
            d.kitapciklar)
            << ne;
    }
}

// Students without a single answer row are nothing a scoring run could score: a run whose lines
// give no answer at all (a file row of an exam group the exam does not have) ends with nothing kept.
TEST_F(ImportTest, ARunThatWouldStoreNoAnswerIsNoSuccess)
{
    lys();
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (Numara, Ad) VALUES (1, 'ESKİ')"_s));
    DataAktarimi::Istek i = istek({dosya(u"lys6.dat"_s, {doluSatir(1), doluSatir(2)})}, 5);
    i.tumunuSil = true;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::CevapSatiriYok);
    EXPECT_EQ(s.ogrenci, 0);
    EXPECT_TRUE(s.mesaj.endsWith(u"Hiçbir bilgi aktarılmadı."_s)) << s.mesaj.toStdString();
    EXPECT_FALSE(s.mesaj.contains(u"tamamlanmıştır"_s));
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Ad) FROM Ogrenciler"_s).toString(), u"ESKİ"_s);
    EXPECT_EQ(say(u"Cevaplar"_s), 0);
}
