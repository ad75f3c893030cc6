// What a transfer run takes as a sheet and what it says about the lines it took: blank lines and
// files without a sheet, lines shorter than the layout, and the standard LYS layouts a new exam
// gets.
#include "ImportFixture.h"

#include "core/Globals.h"
#include "core/Schema.h"
#include "import/DataAktarimi.h"
#include "import/DatSatiri.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DataAktarimi::Durum;

namespace {

QString hamDosya(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    return yol;
}

// A YGS sheet with an answer in every subject, the last one (from 231) included.
QString tamSatir(int no, const QString &ad)
{
    return satirYap({{1, QString::number(20000000000LL + no)},
                     {24, QString::number(no).rightJustified(5, u' ')},
                     {30, ad.leftJustified(18, u' ', true)},
                     {48, u"A"_s},
                     {51, u"ABCDE"_s},
                     {111, u"ABCDE"_s},
                     {171, u"ABCDE"_s},
                     {231, u"ABCDE"_s}});
}

} // namespace

// A run whose ticked files hold no sheet (an empty export, the wrong file picked) is refused
// naming the files, before anything is deleted or saved, even with "delete all students first"
// ticked; so is one such file beside files with sheets when everyone is deleted first.
TEST_F(ImportTest, ARunWithoutASheetIsRefusedBeforeAnythingIsDeleted)
{
    ASSERT_EQ(DataAktarimi::Calistir(
                  *m_db, istek({dosya(u"ilk.dat"_s, {tamSatir(1, u"ALİ AK"_s), tamSatir(2, u"CAN ER"_s)})}))
                  .durum,
              Durum::Tamam);
    alan(u"ADI SOYADI"_s).bitis = u"46"_s; // saved only by a run that is carried out
    const auto sinav = [this]() -> QString {
        return m_db->scalar(u"SELECT group_concat(OgrenciID || Ad, ',') FROM Ogrenciler"_s).toString() + u'|'
               + QString::number(say(u"Cevaplar"_s)) + u'|'
               + m_db->scalar(u"SELECT group_concat(AlanBitis, ',') FROM OptikFormAlanlar WHERE FormID = 1"_s)
                     .toString();
    };
    const QString once = sinav();

    struct Durum_
    {
        const char *ad;
        QList<QByteArray> dosyalar;
    };
    const Durum_ durumlar[] = {
        {"0 bytes", {QByteArray()}},
        {"blank lines only", {"\r\n   \r\n\t \r\n"}},
        {"a byte-order mark and blank lines", {"\xEF\xBB\xBF\r\n  \r\n"}},
        {"control characters of a UTF-8 file, read as blanks", {"\xC2\x85\xC2\x85\r\n\xC2\x9F\r\n"}},
        {"two files, neither with a sheet", {QByteArray(), "\r\n\r\n"}},
    };
    for (const Durum_ &d : durumlar) {
        for (const bool tumunuSil : {true, false}) {
            QStringList yollar;
            for (int n = 0; n < d.dosyalar.size(); ++n)
                yollar << hamDosya(path(u"bos"_s + QString::number(n) + u".dat"_s), d.dosyalar.at(n));
            DataAktarimi::Istek i = istek(yollar);
            i.tumunuSil = tumunuSil;
            const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
            EXPECT_EQ(s.durum, Durum::OgrenciSatiriYok) << d.ad;
            for (const QString &y : yollar)
                EXPECT_TRUE(s.mesaj.contains(y + u" dosyasında öğrenci satırı yok"_s))
                    << d.ad << ": " << s.mesaj.toStdString();
            EXPECT_EQ(s.mesaj.contains(u"öğrenci bilgileri silinmedi"_s), tumunuSil) << d.ad;
            EXPECT_EQ(s.ogrenci, 0) << d.ad;
            EXPECT_EQ(sinav(), once) << d.ad;
        }
    }

    // Beside a file with sheets, a file without one (empty, or blanks only) refuses the run when
    // every student is deleted first, naming that file only; without the deletion it is passed
    // over and the run is carried out.
    for (const QByteArray &bos : {QByteArray(), QByteArray("\xC2\x85\r\n")}) {
        DataAktarimi::Istek i =
            istek({hamDosya(path(u"bos.dat"_s), bos), dosya(u"yeni.dat"_s, {tamSatir(7, u"EDA SU"_s)})});
        i.tumunuSil = true;
        const DataAktarimi::Sonuc red = DataAktarimi::Calistir(*m_db, i);
        EXPECT_EQ(red.durum, Durum::OgrenciSatiriYok);
        EXPECT_EQ(red.mesaj, path(u"bos.dat"_s)
                                 + u" dosyasında öğrenci satırı yok.\nAktarım yapılmadı; öğrenci bilgileri "
                                   u"silinmedi."_s);
        EXPECT_EQ(sinav(), once);
    }
    DataAktarimi::Istek i =
        istek({hamDosya(path(u"bos.dat"_s), {}), dosya(u"yeni.dat"_s, {tamSatir(7, u"EDA SU"_s)})});
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(s.ogrenci, 1);
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Ad, ',') FROM Ogrenciler"_s).toString(), u"ALİ,CAN,EDA"_s);
}

// A line that ends before the last field its file's sheets are read from is stored as today, the
// missing answers blank, and counted and named in the closing box; a line ending inside that
// field (the reader dropped trailing blanks) is a whole sheet. In an LYS exam the last field is
// that of the file's own exam group.
TEST_F(ImportTest, LinesShorterThanTheLayoutAreKeptAndCounted)
{
    const QString tam = tamSatir(1, u"ALİ AK"_s);
    const QStringList satirlar{tam, tam.left(231), tam.left(230), tamSatir(2, u"CAN ER"_s).left(60),
                               tamSatir(3, u"EDA SU"_s)};
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, istek({dosya(u"kisa.dat"_s, satirlar)}));
    ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(s.ogrenci, 5);
    EXPECT_EQ(s.kisaSatirSayisi, 2);
    QStringList kisa;
    for (const DataAktarimi::SatirKaydi &k : s.kisaSatirlar)
        kisa << QString::number(k.satir) + u':' + QString::number(k.numara) + u':' + k.ad;
    EXPECT_EQ(kisa, (QStringList{u"3:1:ALİ AK"_s, u"4:2:CAN ER"_s}));
    const QString kapanis = DataAktarimi::KapanisMetni(s);
    EXPECT_TRUE(kapanis.startsWith(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s));
    EXPECT_TRUE(kapanis.contains(u"Aktarılan öğrenci sayısı: 5"_s)) << kapanis.toStdString();
    EXPECT_TRUE(kapanis.contains(u"2 satır optik form tanımından kısa"_s)) << kapanis.toStdString();
    EXPECT_TRUE(kapanis.contains(u"kisa.dat, 4. satır: 2 CAN ER"_s)) << kapanis.toStdString();
    // The short sheet keeps its first subject and blanks for the rest.
    EXPECT_EQ(m_db->scalar(u"SELECT Cevaplar FROM Cevaplar JOIN Ogrenciler USING (OgrenciID) "
                           u"WHERE Numara = 2 AND DersID = 4"_s)
                  .toString(),
              QString(40, u' '));

    // A run without short lines says nothing of them.
    const DataAktarimi::Sonuc tamam =
        DataAktarimi::Calistir(*m_db, istek({dosya(u"tam.dat"_s, {tamSatir(9, u"OYA ÖZ"_s)})}));
    EXPECT_FALSE(DataAktarimi::KapanisMetni(tamam).contains(u"kısa"_s));

    // An LYS-1 sheet ends with Geometri (111-140), whatever the other groups' fields.
    lys();
    const QString lys1 = satirYap({{1, u"30000000001"_s}, {24, u"    1"_s}, {51, u"A"_s}, {111, u"B"_s}});
    const DataAktarimi::Sonuc l =
        DataAktarimi::Calistir(*m_db, istek({dosya(u"lys1.dat"_s, {lys1, lys1.left(100)})}, 0));
    ASSERT_EQ(l.durum, Durum::Tamam) << l.mesaj.toStdString();
    EXPECT_EQ(l.kisaSatirSayisi, 1);
    ASSERT_EQ(l.kisaSatirlar.size(), 1);
    EXPECT_EQ(l.kisaSatirlar.first().satir, 2);
}

// A new LYS exam gets standard layouts that pass the length check for every field, Coğrafya 2 with
// its 14 positions, on the standard and on the dense sheet.
TEST_F(ImportTest, TheStandardLysLayoutsOfANewExamPassTheLengthCheck)
{
    lys();
    const DbRows formlar =
        m_db->query(u"SELECT FormID, FormAd FROM OptikFormlar WHERE SinavTuru = 2 ORDER BY FormID"_s);
    ASSERT_EQ(formlar.size(), 2);
    QStringList cografya;
    for (const DbRow &f : formlar) {
        QList<OptikDuzen::Satir> duzen;
        ASSERT_TRUE(OptikDuzen::ParametreleriYukle(*m_db, f.value(0).toInt(), duzen));
        const OptikDuzen::Kontrol k = OptikDuzen::UzunluklariKontrolEt(duzen);
        EXPECT_TRUE(k.gecti) << f.value(1).toString().toStdString() << ": " << k.metin.toStdString();
        for (const OptikDuzen::Satir &s : duzen)
            if (s.dersId == 13)
                cografya << s.baslama + u'-' + s.bitis + u'/' + s.maxUzunluk;
    }
    EXPECT_EQ(cografya, (QStringList{u"111-124/14"_s, u"107-120/14"_s}));
}
