#include "definition/KonuIslemleri.h"

#include "DefinitionTestDb.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace KonuIslemleri;

namespace {

// Konular starts empty for each test, so the counts below include only rows the test itself added.
class KonuTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(db.open(path(u"sinav.db"_s), Db::OpenMode::ReadWriteCreate));
        olusturSinavTablolari(db);
    }
    // Inserts directly, without the code clean-up and duplicate checks of the module, so a test
    // can plant codes such as "trk2". It uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a
    // function that returns a value.
    int ekle(int dersID, const QString &kod, const QString &ad)
    {
        EXPECT_TRUE(
            db.exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"_s, {dersID, kod, ad}));
        return int(db.lastInsertId());
    }
    int konuSayisi() { return db.scalar(u"SELECT COUNT(*) FROM Konular"_s).toInt(); }
    Db db;
};

// The next code is the subject's code plus the highest number found after it, plus one.
TEST_F(KonuTest, NextCodeFollowsHighestRunningNumberOfTheSubjectCode)
{
    EXPECT_EQ(KonuKodBul(db, 1), u"TRK1"_s); // no topics yet
    ekle(1, u"TRK1"_s, u"Sözcük"_s);
    ekle(1, u"TRK2"_s, u"Cümle"_s);
    ekle(1, u"TRK7"_s, u"Paragraf"_s);
    ekle(1, u"X5"_s, u"Başka"_s);         // not the subject's code: does not count
    ekle(2, u"TRK40"_s, u"Diğer ders"_s); // another subject
    // One more than 7; the gap from 3 to 6 is not filled.
    EXPECT_EQ(KonuKodBul(db, 1), u"TRK8"_s);
    ekle(1, u"TRK12B"_s, u"Ek"_s);
    // The digits of TRK12B count up to the first letter, so 12 is the highest and 13 follows.
    EXPECT_EQ(KonuKodBul(db, 1), u"TRK13"_s);
    // A subject that does not exist has no code to put in front, which leaves the bare number.
    EXPECT_EQ(KonuKodBul(db, 999), u"1"_s);

    // The code is cut to ten characters.
    ASSERT_TRUE(db.exec(u"UPDATE Dersler SET DersKod = 'ABCDEFGH' WHERE DersID = 3"_s));
    ekle(3, u"ABCDEFGH99"_s, u"Son"_s);
    // After 99 comes 100, but ABCDEFGH100 has eleven characters and loses its last digit.
    EXPECT_EQ(KonuKodBul(db, 3), u"ABCDEFGH10"_s);
}

TEST_F(KonuTest, NameLookupUsesTurkishCapitalsAndSaveAddsOnce)
{
    const int id = ekle(3, u"MAT1"_s, u"Olasılık"_s);
    // The value -5 cannot be a real ID here, so it shows whether the output argument was written.
    // A hit sets it, a miss leaves it alone.
    int konuID = -5;
    EXPECT_TRUE(KonuVarmiAd(db, u"  OLASILIK "_s, 3, konuID));
    EXPECT_EQ(konuID, id);
    konuID = -5;
    EXPECT_FALSE(KonuVarmiAd(db, u"Olasılık"_s, 1, konuID)); // another subject
    EXPECT_EQ(konuID, -5);

    int yeni = 0;
    // A name the subject already has, in other capitals, returns the existing ID and adds no row.
    ASSERT_TRUE(KonuKaydet(db, 3, u"olasılık"_s, yeni));
    EXPECT_EQ(yeni, id);
    ASSERT_TRUE(KonuKaydet(db, 3, u"Kümeler'in Özellikleri"_s, yeni));
    EXPECT_GT(yeni, id);
    EXPECT_EQ(db.scalar(u"SELECT KonuKod FROM Konular WHERE KonuID = ?"_s, {yeni}).toString(), u"MAT2"_s);
    EXPECT_EQ(db.scalar(u"SELECT KonuAd FROM Konular WHERE KonuID = ?"_s, {yeni}).toString(),
              u"Kümeler'in Özellikleri"_s);
    // An empty name counts as success with ID 0, meaning no topic, and the table keeps its two
    // rows.
    ASSERT_TRUE(KonuKaydet(db, 3, QString(), yeni));
    EXPECT_EQ(yeni, 0);
    EXPECT_EQ(konuSayisi(), 2);
}

TEST_F(KonuTest, EntryStoresCodeUpperCasedAndRefusesItInAnyCase)
{
    // ID 0 stands for a new topic; a successful save writes the new ID back into the variable.
    int id = 0;
    ASSERT_EQ(KonuGirisKaydet(db, 1, id, u" trk12 "_s, u" Yazım Kuralları "_s), GirisSonuc::Tamam);
    EXPECT_EQ(db.scalar(u"SELECT KonuKod FROM Konular WHERE KonuID = ?"_s, {id}).toString(), u"TRK12"_s);
    EXPECT_EQ(db.scalar(u"SELECT KonuAd FROM Konular WHERE KonuID = ?"_s, {id}).toString(),
              u"Yazım Kuralları"_s);

    // The stored code is TRK12, so all three spellings must collide with it. The message repeats
    // the code as it was typed, not as it would be stored.
    for (const QString &kod : {u"trk12"_s, u"TRK12"_s, u"Trk12"_s}) {
        int yeni = 0;
        const GirisSonuc s = KonuGirisKaydet(db, 1, yeni, kod, u"Başka"_s);
        EXPECT_EQ(s, GirisSonuc::KodVar) << kod.toStdString();
        EXPECT_EQ(GirisMesaji(s, kod, u"Başka"_s),
                  kod + u" Konu Kodu Daha Önce Girilmiştir. Lütfen Konu Kodunu Tekrar Giriniz!"_s);
    }
    // The code is free this time, so the check gets as far as the name.
    int yeni = 0;
    EXPECT_EQ(KonuGirisKaydet(db, 1, yeni, u"TRK13"_s, u"yazım kuralları"_s), GirisSonuc::AdVar);
    // Another subject may use the same code and name; the topic itself keeps its own.
    EXPECT_EQ(KonuGirisKaydet(db, 2, yeni, u"TRK12"_s, u"Yazım Kuralları"_s), GirisSonuc::Tamam);
    // Saving with the topic's own ID must not report its own code and name as duplicates, and it
    // updates the row instead of adding one.
    int ayni = id;
    EXPECT_EQ(KonuGirisKaydet(db, 1, ayni, u"TRK12"_s, u"Yazım Kuralları"_s), GirisSonuc::Tamam);
    EXPECT_EQ(ayni, id);
    EXPECT_EQ(konuSayisi(), 2);
}

TEST_F(KonuTest, EntryChecksOrderApostrophesAndTurkishI)
{
    int id = 0;
    // Both boxes are blank here, and the code is the one reported.
    EXPECT_EQ(KonuGirisKaydet(db, 1, id, u"  "_s, u""_s), GirisSonuc::KodBos);
    EXPECT_EQ(KonuGirisKaydet(db, 1, id, u"X"_s, u" "_s), GirisSonuc::AdBos);
    // In the code, i becomes İ and the apostrophe becomes a backtick. The name keeps its
    // apostrophe.
    ASSERT_EQ(KonuGirisKaydet(db, 1, id, u"trk'i"_s, u"Ali'nin Konusu"_s), GirisSonuc::Tamam);
    EXPECT_EQ(db.scalar(u"SELECT KonuKod FROM Konular WHERE KonuID = ?"_s, {id}).toString(), u"TRK`İ"_s);
    int yeni = 0;
    // Typed input goes through the same conversion before it is compared, so TRK'İ meets the
    // stored TRK`İ.
    EXPECT_EQ(KonuGirisKaydet(db, 1, yeni, u"TRK'İ"_s, u"Yeni"_s), GirisSonuc::KodVar);
    EXPECT_EQ(KonuGirisKaydet(db, 1, yeni, u"TRK2"_s, u"ali'nin konusu"_s), GirisSonuc::AdVar);

    // A topic deleted in the meantime is added again with a new id.
    ASSERT_TRUE(KonuSil(db, id));
    // A copy keeps the deleted ID for comparison. The new one must differ even though the table is
    // empty, because an AUTOINCREMENT key does not hand out a used number again.
    int eski = id;
    ASSERT_EQ(KonuGirisKaydet(db, 1, eski, u"TRK3"_s, u"Geri"_s), GirisSonuc::Tamam);
    EXPECT_NE(eski, id);
    EXPECT_EQ(konuSayisi(), 1);
}

TEST_F(KonuTest, SubjectListAndGridFilterByCodePrefix)
{
    const QList<DersSecenek> ygs = KonuDersleri(db, 1);
    QList<int> idler;
    for (const DersSecenek &d : ygs)
        idler.append(d.dersID);
    // The list holds the four main YGS subjects and their eight sub-subjects, in order of ID.
    EXPECT_EQ(idler, (QList<int>{1, 2, 3, 4, 201, 202, 203, 301, 302, 401, 402, 403}));
    EXPECT_EQ(ygs.first().metin, u"Türkçe-TRK"_s);
    EXPECT_EQ(DersKoduMetinden(ygs.first().metin), u"TRK"_s);
    // Without a dash in the text there is no code to take out.
    EXPECT_EQ(DersKoduMetinden(u"Adsız"_s), QString());

    ekle(1, u"TRK1"_s, u"Bir"_s);
    ekle(1, u"trk2"_s, u"İki"_s);
    ekle(1, u"ABC"_s, u"Elle"_s);
    // The prefix is matched without regard to case and the code comes back as stored; ABC drops
    // out.
    const QList<KonuSatir> liste = KonulariOku(db, 1, u"TRK"_s);
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste.at(1).konuKod, u"trk2"_s);
    // Deletes by subject, not by prefix, so the ABC topic that the list left out goes as well.
    ASSERT_TRUE(DersKonulariniSil(db, 1));
    EXPECT_EQ(konuSayisi(), 0);
}

TEST_F(KonuTest, CopyFromAnotherExamChecksFirstAndReplacesAllTopics)
{
    Db kaynak;
    ASSERT_TRUE(kaynak.open(path(u"kaynak.db"_s), Db::OpenMode::ReadWriteCreate));
    olusturSinavTablolari(kaynak);
    ASSERT_TRUE(kaynak.exec(u"INSERT INTO Konular VALUES (40, 1, 'TRK1', ' Ses Bilgisi ')"_s));
    ASSERT_TRUE(kaynak.exec(u"INSERT INTO Konular VALUES (41, 3, 'MAT1', NULL)"_s));
    ekle(2, u"SOS1"_s, u"Eski"_s);

    // Each call breaks one condition: no exam number, the same number twice, a source file that
    // does not exist. In the second the file is there, so the equal numbers alone cause the
    // refusal.
    EXPECT_EQ(KonuAktarKontrol(0, 5, path(u"kaynak.db"_s)), AktarSonuc::NumaraYok);
    EXPECT_EQ(KonuAktarKontrol(5, 5, path(u"sinav.db"_s)), AktarSonuc::AktifSinav);
    EXPECT_EQ(KonuAktarKontrol(7, 5, path(u"yok.db"_s)), AktarSonuc::KaynakYok);
    EXPECT_EQ(KonuAktarKontrol(7, 5, path(u"kaynak.db"_s)), AktarSonuc::Tamam);

    // The copy keeps the source IDs 40 and 41, trims the name, reads a NULL name as empty and
    // drops the old SOS1 topic.
    ASSERT_TRUE(KonuAktar(db, kaynak));
    const DbRows rows = db.query(u"SELECT KonuID, DersID, KonuKod, KonuAd FROM Konular ORDER BY KonuID"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)[u"KonuID"].toInt(), 40);
    EXPECT_EQ(rows.at(0)[u"KonuAd"].toString(), u"Ses Bilgisi"_s);
    EXPECT_EQ(rows.at(1)[u"KonuAd"].toString(), QString());
}

TEST_F(KonuTest, FailedCopyLeavesTheTopicsAsTheyWere)
{
    Db kaynak;
    ASSERT_TRUE(kaynak.open(path(u"bozuk.db"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(kaynak.exec(u"CREATE TABLE Diger (x INTEGER)"_s)); // no Konular table
    ekle(2, u"SOS1"_s, u"Eski"_s);
    // Reading the source fails for lack of a Konular table, and the existing topic must still be
    // there afterwards.
    EXPECT_FALSE(KonuAktar(db, kaynak));
    EXPECT_EQ(konuSayisi(), 1);
}

TEST_F(KonuTest, PickerSearchesEveryLessonByNamePrefixAndAddsUnknownNames)
{
    ekle(1, u"TRK1"_s, u"İsim"_s);
    ekle(3, u"MAT1"_s, u"ışık"_s);
    ekle(3, u"MAT2"_s, u"Işınlar"_s);
    ekle(4, u"FEN1"_s, u"Ali'nin deneyi"_s);

    auto adlar = [](const QList<KonuSatir> &l) {
        QStringList s;
        for (const KonuSatir &k : l)
            s.append(k.konuAd);
        return s;
    };
    // Turkish order puts ı before i, so both words with ı come before İsim; ışık precedes Işınlar
    // because k comes before n.
    EXPECT_EQ(adlar(KonulariAra(db, QString())),
              (QStringList{u"Ali'nin deneyi"_s, u"ışık"_s, u"Işınlar"_s, u"İsim"_s}));
    EXPECT_EQ(adlar(KonulariAra(db, u"IŞ"_s)), (QStringList{u"ışık"_s, u"Işınlar"_s}));
    // A dotted i finds İsim but not ışık, since the two letters are different in Turkish.
    EXPECT_EQ(adlar(KonulariAra(db, u"i"_s)), (QStringList{u"İsim"_s}));
    EXPECT_EQ(adlar(KonulariAra(db, u"ali'"_s)), (QStringList{u"Ali'nin deneyi"_s}));
    // The percent sign is searched for as a plain character; as a LIKE wildcard it would match all
    // four topics.
    EXPECT_TRUE(KonulariAra(db, u"%"_s).isEmpty());

    EXPECT_EQ(SecimKonusuEkle(db, 3, u" IŞIK "_s), SecimEkleSonuc::Eklenmedi); // the lesson has it
    EXPECT_EQ(SecimKonusuEkle(db, 3, u"   "_s), SecimEkleSonuc::Eklenmedi);
    EXPECT_EQ(SecimKonusuEkle(db, 3, u" Açılar "_s), SecimEkleSonuc::Eklendi);
    // MAT2 was the highest code in the subject, so the added topic gets MAT3.
    EXPECT_EQ(db.scalar(u"SELECT KonuKod FROM Konular WHERE KonuAd = 'Açılar'"_s).toString(), u"MAT3"_s);
}

} // namespace
