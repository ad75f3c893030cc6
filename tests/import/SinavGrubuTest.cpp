// Sheets whose "SINAV GRUBU" field names another exam group than their file's row: such a sheet is
// never read with the row's subjects. It is left out and named; a file none of whose sheets is of
// its row's group is refused before anything is written.
#include "ImportFixture.h"

#include "core/Globals.h"
#include "import/DataAktarimi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DataAktarimi::Durum;

namespace {

// The closing box's list of the lines left out: every line of `ilk`, `ilk` + 2, ... of the file.
QString disindakiler(int ilk, const QString &satirdaki, const QString &dosyanin)
{
    QString m =
        u"\n\n15 satırın \"SINAV GRUBU\" alanı, dosya için listede seçilen sınav grubundan başka bir "
        u"grubu gösterdiği için bu satırlar aktarılmadı. Bu satırları aktarmak için aynı dosyayı, sınav "
        u"grubu olarak satırdaki grup seçili bir satırda yeniden aktarınız:"_s;
    for (int n = ilk; n <= 30; n += 2)
        m += u"\nkarisik.dat, "_s + QString::number(n) + u". satır: "_s + QString::number(n) + u' '
             + grupluAd(n) + u", 10 (satırdaki grup "_s + satirdaki + u", dosyanın grubu "_s + dosyanin
             + u')';
    return m;
}

} // namespace

// The walk's file: under an LYS-1 row its LYS-1 sheets are stored with Matematik and Geometri and
// its LYS-2 sheets are named; under an LYS-2 row the other way round. No sheet is ever stored with
// another test's subjects, and the counts are those of the sheets written.
TEST_F(ImportTest, AMixedFileStoresEachSheetOnlyUnderARowOfItsOwnGroup)
{
    lys();
    const QString yol = dosya(u"karisik.dat"_s, karisikDosya());
    const auto ogrencilerVeDersler = [this] {
        return m_db
            ->scalar(u"SELECT group_concat(s, ',') FROM (SELECT o.Numara || ':' || c.DersID AS s FROM "
                     u"Ogrenciler o "
                     u"JOIN Cevaplar c ON c.OgrenciID = o.OgrenciID ORDER BY o.Numara, c.DersID)"_s)
            .toString();
    };
    for (int grup : {0, 1}) {
        SCOPED_TRACE(grup);
        DataAktarimi::Istek i = istek({yol}, grup);
        i.kayitliKimlikOnayi = [](const QString &soru) {
            ADD_FAILURE() << soru.toStdString();
            return false;
        };
        KayitGostergesi gosterge;
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i, &gosterge);
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(s.toplamSatir, 30);
        EXPECT_EQ(s.kagit, 15);
        // The progress counts the students written against the sheets there are to write.
        EXPECT_EQ(gosterge.sonAktarilan, (QPair<int, int>{15, 15}));
        EXPECT_EQ(s.ogrenci, 15);
        EXPECT_EQ(s.guncellenenOgrenci, 0);
        EXPECT_EQ(s.baskaGruptakiSayisi, 15);
        const QString satirdaki = grup == 0 ? u"LYS-2"_s : u"LYS-1"_s;
        const QString dosyanin = grup == 0 ? u"LYS-1"_s : u"LYS-2"_s;
        EXPECT_EQ(DataAktarimi::KapanisMetni(s),
                  u"Optik Dosya Aktarma işlemi tamamlanmıştır!\n\nAktarılan öğrenci sayısı: 15\nOkunan cevap "
                  u"kâğıdı sayısı: 15"_s
                      + disindakiler(grup == 0 ? 2 : 1, satirdaki, dosyanin))
            << DataAktarimi::KapanisMetni(s).toStdString();
    }
    // The odd lines hold Matematik and Geometri only, the even ones the LYS-2 subjects only.
    QStringList beklenen;
    for (int n = 1; n <= 30; ++n)
        for (int d : n % 2 ? QList<int>{5, 6} : QList<int>{7, 8, 9})
            beklenen << QString::number(n) + u':' + QString::number(d);
    EXPECT_EQ(ogrencilerVeDersler(), beklenen.join(u','));
    EXPECT_EQ(say(u"Ogrenciler"_s), 30);
}

// A file every sheet of which names another group than its row is refused before anything is
// asked or written, naming the file with the groups its sheets carry; the other files of the run
// are not written either.
TEST_F(ImportTest, AFileOfAnotherGroupIsRefusedWholeBeforeAnythingIsWritten)
{
    lys();
    QStringList lys2;
    for (int n = 1; n <= 30; ++n)
        lys2 << grupluSatir(n, u"3"_s) << u""_s;
    QStringList iki = {grupluSatir(1, u"4"_s), grupluSatir(2, u"3"_s), grupluSatir(3, u"4"_s)};
    // A sheet with a booklet the exam does not have: the question would come before the lines.
    const QString dogru = dosya(u"dogru.dat"_s, {grupluSatir(1, u"2"_s, u"C"_s)});
    DataAktarimi::Istek i = istek({dogru, dosya(u"lys2.dat"_s, lys2), dosya(u"iki.dat"_s, iki)}, 0);
    i.kitapcikOnayi = [](const QString &soru) {
        ADD_FAILURE() << soru.toStdString();
        return true;
    };
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::BaskaGrupDosyasi);
    EXPECT_EQ(
        s.mesaj,
        u"Aşağıdaki dosyaların hiçbir satırı, dosya için listede seçilen sınav grubuna ait değil; satırların "
        u"\"SINAV GRUBU\" alanı başka bir grubu gösteriyor:\n"_s
            + path(u"lys2.dat"_s) + u": seçilen grup LYS-1, satırlardaki LYS-2 (30 satır)\n"_s
            + path(u"iki.dat"_s)
            + u": seçilen grup LYS-1, satırlardaki LYS-2 (1 satır), LYS-3 (2 satır)\n\nDosya yanlış sınav "
              u"grubuyla seçilmiş olabilir. Lütfen listede dosyanın sınav grubunu satırlardaki grup olarak "
              u"seçip aktarımı yeniden başlatınız. Hiçbir bilgi aktarılmadı."_s);
    EXPECT_EQ(say(u"Ogrenciler"_s), 0);
    EXPECT_EQ(say(u"Cevaplar"_s), 0);
}

// What the field holds decides only when it names another group: empty, the row's own group,
// or anything that is no group's number is read as before, and a layout that does not read the
// field reads every sheet under its row.
TEST_F(ImportTest, OnlyASheetNamingAnotherGroupIsLeftOut)
{
    struct Vaka
    {
        const char *ad;
        bool lys;
        int grup; // the row's
        QString deger;
        bool disarida;
        bool alanYok = false; // the layout's "SINAV GRUBU" field unticked
    };
    const Vaka durumlar[] = {
        {"YGS in a YGS exam", false, 0, u"1"_s, false},
        {"LYS-1 in a YGS exam", false, 0, u"2"_s, true},
        {"empty in a YGS exam", false, 0, u" "_s, false},
        {"empty under LYS-1", true, 0, u" "_s, false},
        {"its own group", true, 0, u"2"_s, false},
        {"LYS-2 under LYS-1", true, 0, u"3"_s, true},
        {"LYS-1 under LYS-4", true, 3, u"2"_s, true},
        {"LYS-5 under LYS-5", true, 4, u"6"_s, false},
        {"YGS in an LYS exam", true, 0, u"1"_s, true},
        {"0 names no group", true, 0, u"0"_s, false},
        {"7 names no group", true, 0, u"7"_s, false},
        {"a letter names no group", true, 0, u"X"_s, false},
        {"LYS-2 with the field not read", true, 0, u"3"_s, false, true},
    };
    bool lysYapildi = false;
    for (const Vaka &d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (d.lys && !lysYapildi) {
            lys();
            lysYapildi = true;
        }
        ASSERT_EQ(gSinavTuru, d.lys ? 2 : 1);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s) && m_db->exec(u"DELETE FROM Ogrenciler"_s));
        const QList<OptikDuzen::Satir> duzen = m_duzen;
        if (d.alanYok)
            alan(u"SINAV GRUBU"_s).aktif = false;
        // The row's own sheet beside it keeps the file from being all of another group.
        const QString yol = dosya(u"a.dat"_s, {grupluSatir(1, u" "_s), grupluSatir(2, d.deger)});
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, istek({yol}, d.grup));
        m_duzen = duzen;
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(s.kagit, d.disarida ? 1 : 2);
        EXPECT_EQ(s.baskaGruptakiSayisi, d.disarida ? 1 : 0);
        EXPECT_EQ(say(u"Ogrenciler"_s), d.disarida ? 1 : 2);
        if (d.disarida) {
            ASSERT_EQ(s.baskaGruptakiler.size(), 1);
            EXPECT_EQ(s.baskaGruptakiler.first().satir.satir, 2);
        }
    }
}

// The booklet question counts the sheets that are written: LYS-2 sheets left out under an LYS-1
// row are not asked about, and under an LYS-2 row they are.
TEST_F(ImportTest, TheBookletQuestionCountsOnlyTheSheetsOfTheRowsGroup)
{
    lys();
    const QString yol = dosya(u"karisik.dat"_s, karisikDosya(u"C"_s));
    for (int grup : {0, 1}) {
        SCOPED_TRACE(grup);
        QStringList sorular;
        DataAktarimi::Istek i = istek({yol}, grup);
        i.kitapcikOnayi = [&](const QString &soru) {
            sorular << soru;
            return false;
        };
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        if (grup == 0) {
            EXPECT_EQ(s.durum, Durum::Tamam);
            EXPECT_TRUE(sorular.isEmpty()) << sorular.join(u'|').toStdString();
        } else {
            EXPECT_EQ(s.durum, Durum::Vazgecildi);
            ASSERT_EQ(sorular.size(), 1);
            EXPECT_TRUE(
                sorular.first().startsWith(u"Aktarılacak satırlardan 15 tanesinde sınavda olmayan bir "
                                           u"kitapçık (C) işaretli"_s))
                << sorular.first().toStdString();
        }
    }
}

// A sheet of a group the exam's lists offer no row of (an LYS group in a YGS exam, YGS in an LYS
// exam, LYS-5 without the foreign-language test) is left out as well, but the box does not send the
// officer to a row he cannot choose: it says where such sheets are imported. A file of them alone is
// refused saying the same.
TEST_F(ImportTest, ASheetOfAGroupTheExamDoesNotHaveSaysWhereItIsImported)
{
    const QString lysTavsiyesi =
        u"LYS cevap kâğıtları bir YGS sınavına aktarılamaz; bu satırları aktarmak için "
        u"dosyayı bir LYS sınavında aktarınız."_s;
    const QString ygsTavsiyesi =
        u"YGS cevap kâğıtları bir LYS sınavına aktarılamaz; bu satırları aktarmak için "
        u"dosyayı bir YGS sınavında aktarınız."_s;
    const QString dilTavsiyesi =
        u"Bu sınavda yabancı dil sınavı yapılmıyor; LYS-5 satırlarını aktarmak için Sınav Ayarları ekranında "
        u"\"Yabancı Dil Sınavı\" ayarını \"Evet, yabancı dil sınavı yapıyorum\" yapıp aynı dosyayı, sınav "
        u"grubu "
        u"olarak LYS-5 seçili bir satırda yeniden aktarınız."_s;
    struct Vaka
    {
        const char *ad;
        bool lys;
        bool yDil;
        QString deger;
        QString satirdaki, dosyanin;
        QString tavsiye;
    };
    const Vaka durumlar[] = {
        {"LYS-2 in a YGS exam", false, false, u"3"_s, u"LYS-2"_s, u"YGS"_s, lysTavsiyesi},
        {"YGS in an LYS exam", true, true, u"1"_s, u"YGS"_s, u"LYS-1"_s, ygsTavsiyesi},
        {"LYS-5 without the foreign-language test", true, false, u"6"_s, u"LYS-5"_s, u"LYS-1"_s,
         dilTavsiyesi},
    };
    for (const Vaka &d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (d.lys && gSinavTuru != 2)
            lys();
        gYDilSinavi = d.yDil;
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s) && m_db->exec(u"DELETE FROM Ogrenciler"_s));
        const QString yol = dosya(u"a.dat"_s, {grupluSatir(1, u" "_s), grupluSatir(2, d.deger)});
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, istek({yol}));
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(s.kagit, 1);
        // The closing box's last paragraph (a YGS exam's layout finds the fixture's lines short).
        const QString paragraf =
            u"\n\n1 satırın \"SINAV GRUBU\" alanı bu sınavda olmayan bir sınav grubunu gösterdiği için bu "
            u"satırlar aktarılmadı:\na.dat, 2. satır: 2 "_s
            + grupluAd(2) + u", 10 (satırdaki grup "_s + d.satirdaki + u", dosyanın grubu "_s + d.dosyanin
            + u")\n"_s + d.tavsiye;
        const QString kapanis = DataAktarimi::KapanisMetni(s);
        EXPECT_TRUE(kapanis.endsWith(paragraf)) << kapanis.toStdString();
        EXPECT_FALSE(kapanis.contains(u"listede seçilen sınav grubundan"_s)) << kapanis.toStdString();

        const QString yalniz = dosya(u"b.dat"_s, {grupluSatir(1, d.deger)});
        const DataAktarimi::Sonuc red = DataAktarimi::Calistir(*m_db, istek({yalniz}));
        EXPECT_EQ(red.durum, Durum::BaskaGrupDosyasi);
        EXPECT_TRUE(red.mesaj.endsWith(u": seçilen grup "_s + d.dosyanin + u", satırlardaki "_s + d.satirdaki
                                       + u" (1 satır)\n\n"_s + d.tavsiye + u" Hiçbir bilgi aktarılmadı."_s))
            << red.mesaj.toStdString();
        EXPECT_EQ(say(u"Ogrenciler"_s), 1);
    }
}
