// Class and student lists, result messages, phone saves and the score-type choices.

#include "SmsFixture.h"
#include "MsgBoxScript.h"
#include "PuanlanmisSinav.h"
#include "SaatliIlerleme.h"
#include "SqlSaati.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinifListesi.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SmsListeleri.h"

using namespace Qt::StringLiterals;
using namespace SmsListeleri;

namespace {

class SmsListe : public SmsTest
{
protected:
    void SetUp() override
    {
        SmsTest::SetUp();
        gSinavKod = 12;
        m_ayse = ogrenciEkle(7, u"Ayşe"_s, u"Örnek"_s, u"12"_s, u"A"_s, u""_s, u"05551234567"_s);
        ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraKurum) VALUES "
                                   "(?,1,312.456,4),(?,2,298.1,10)"_s,
                                   {qint64(m_ayse), qint64(m_ayse)}));
        // Subjects 1 to 4 with four wrong answers cancelling one right answer; sub-subject 201
        // follows its subject.
        ASSERT_TRUE(
            sinavDb().exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) VALUES "
                           "(?,4,12,7,21,10.25),(?,3,20,5,15,18.75),(?,1,30,8,2,28),(?,2,22,8,10,20)"_s,
                           {qint64(m_ayse), qint64(m_ayse), qint64(m_ayse), qint64(m_ayse)}));
    }

    // The students of every class, as the window lists them.
    std::unique_ptr<SpreadModel> yukle(bool sonuc = true)
    {
        sonuclariKaydet(sinavDb()); // the results stand for the exam as the test left it
        SpreadModel siniflar(0, 4);
        EXPECT_TRUE(SinifGetir(sinavDb(), siniflar));
        siniflar.SetText(-1, 1, u"1"_s);
        auto ogrenciler = std::make_unique<SpreadModel>(0, sonuc ? kSonucSutunSayisi : 7);
        if (sonuc) {
            EXPECT_TRUE(SonucOgrencileriGetir(sinavDb(), siniflar, *ogrenciler));
        } else {
            EXPECT_TRUE(OrtakOgrencileriGetir(sinavDb(), siniflar, *ogrenciler));
        }
        return ogrenciler;
    }

    long m_ayse = 0;
};

SonucSecenekleri secenek(BildirimTipi tip, bool sinavBilgisi, bool kurumSira,
                         std::initializer_list<int> turler)
{
    SonucSecenekleri s;
    s.tip = tip;
    s.sinavBilgisi = sinavBilgisi;
    s.kurumSira = kurumSira;
    for (const int t : turler)
        s.puanTurleri[size_t(t)] = true;
    return s;
}

} // namespace

TEST_F(SmsListe, ResultMessagesByOption)
{
    const auto grid = yukle();
    ASSERT_EQ(grid->MaxRows(), 1);
    const struct
    {
        SonucSecenekleri s;
        QString beklenen;
    } durumlar[] = {
        {secenek(BildirimTipi::Puan, true, true, {0, 1}),
         u"Ayşe Örnek'in12NoluSınavSonucu  YGS1:312.456 sr:4 YGS2:298.1 sr:10"_s},
        {secenek(BildirimTipi::Puan, false, false, {0}), u"Ayşe Örnek'in Sınav Sonucu YGS1:312.456"_s},
        {secenek(BildirimTipi::Net, false, false, {}),
         u"Ayşe Örnek'in Sınav Sonucu TRK=28 SOS=20 TMAT=18.75 FEN=10.25"_s},
        {secenek(BildirimTipi::DogruYanlis, false, false, {}),
         u"Ayşe Örnek'in Sınav Sonucu TRK=30D-8Y-2B SOS=22D-8Y-10B TMAT=20D-5Y-15B FEN=12D-7Y-21B"_s},
        {secenek(BildirimTipi::Puan, true, true, {5}), u""_s}, // no score of the ticked type
        {secenek(BildirimTipi::Yok, true, true, {0}), u""_s},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(MesajOlustur(*grid, 1, d.s, &sinavDb()), d.beklenen) << d.beklenen.toStdString();
    // An empty grid composes nothing, whatever is chosen.
    const SpreadModel bos(0, kSonucSutunSayisi);
    EXPECT_EQ(MesajOlustur(bos, 0, secenek(BildirimTipi::Puan, true, true, {0}), &sinavDb()), u""_s);
    EXPECT_EQ(MesajOlustur(bos, 1, secenek(BildirimTipi::Net, true, true, {}), &sinavDb()), u""_s);
    // Without the exam's database only the title is left.
    EXPECT_EQ(MesajOlustur(*grid, 1, secenek(BildirimTipi::Net, false, false, {}), nullptr),
              u"Ayşe Örnek'in Sınav Sonucu"_s);
}

TEST_F(SmsListe, NamesakesKeepTheirOwnResults)
{
    const long ikinci = ogrenciEkle(7, u"Ali"_s, u"Kaya"_s, u"12"_s, u"B"_s, u""_s, u"05327654321"_s);
    ASSERT_TRUE(sinavDb().exec(
        u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) VALUES (?,1,5,4,31,4)"_s,
        {qint64(ikinci)}));
    // Ali has YGS1 and YGS3, no YGS2: YGS3 stays in its own column.
    ASSERT_TRUE(sinavDb().exec(
        u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraKurum) VALUES (?,1,200,9),(?,3,150.5,12)"_s,
        {qint64(ikinci), qint64(ikinci)}));
    const auto grid = yukle();
    ASSERT_EQ(grid->MaxRows(), 2);
    const int ali = grid->GetText(1, 4).startsWith(u"Ali"_s) ? 1 : 2;
    EXPECT_EQ(MesajOlustur(*grid, ali, secenek(BildirimTipi::Net, false, false, {}), &sinavDb()),
              u"Ali Kaya'nın Sınav Sonucu TRK=4"_s);
    EXPECT_EQ(MesajOlustur(*grid, 3 - ali, secenek(BildirimTipi::Net, false, false, {}), &sinavDb()),
              u"Ayşe Örnek'in Sınav Sonucu TRK=28 SOS=20 TMAT=18.75 FEN=10.25"_s);
    EXPECT_EQ(grid->GetText(ali, 8), u"YGS1:200"_s);
    EXPECT_EQ(grid->GetText(ali, 9), u""_s);
    EXPECT_EQ(grid->GetText(ali, 10), u"YGS3:150.5"_s);
    EXPECT_EQ(grid->GetText(ali, 28), u"sr:12"_s);
}

// A student whose sheet was read after the scoring (rows without nets) gets no result message:
// he is not in the result window's list, and a message composed for him (the list loaded before
// his sheet was read again) holds no net, rather than "TRK=0".
TEST_F(SmsListe, StudentsWithoutCurrentResultsGetNoResultMessage)
{
    const long yeni = ogrenciEkle(8, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u""_s, u"05327654321"_s);
    ASSERT_TRUE(
        sinavDb().exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) VALUES (?,1,'AB'),(?,2,'C')"_s,
                       {qint64(yeni), qint64(yeni)}));
    const auto grid = yukle();
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->GetText(1, kOgrenciID), QString::number(m_ayse));
    // The common message still reaches everyone.
    EXPECT_EQ(yukle(false)->MaxRows(), 2);

    // Ayşe's sheet is read again after the list was loaded.
    ASSERT_TRUE(
        sinavDb().exec(u"UPDATE Cevaplar SET Dogru = NULL, Net = NULL WHERE OgrenciID = ? AND DersID = 1"_s,
                       {qint64(m_ayse)}));
    for (const BildirimTipi tip : {BildirimTipi::Net, BildirimTipi::DogruYanlis})
        EXPECT_EQ(MesajOlustur(*grid, 1, secenek(tip, false, false, {}), &sinavDb()), u""_s);
}

TEST_F(SmsListe, ClassesGroupOnTrimmedValuesAndMissingBranches)
{
    ogrenciEkle(3, u"Can"_s, u"Demir"_s, u"11"_s, QVariant(), u"05551112233"_s, u""_s);
    ogrenciEkle(2, u"Ece"_s, u"Tan"_s, u" 11 "_s, u""_s, u""_s, u""_s);
    SpreadModel siniflar(0, 4);
    ASSERT_TRUE(SinifGetir(sinavDb(), siniflar));
    ASSERT_EQ(siniflar.MaxRows(), 2);
    EXPECT_EQ(siniflar.GetText(1, 2), u"11"_s);
    EXPECT_EQ(siniflar.GetText(2, 2), u"12A"_s);
    siniflar.SetText(1, 1, u"1"_s);
    SpreadModel ogrenciler(0, 7);
    ASSERT_TRUE(OrtakOgrencileriGetir(sinavDb(), siniflar, ogrenciler));
    ASSERT_EQ(ogrenciler.MaxRows(), 2);
    // By number within the class; ticked only with a phone number.
    EXPECT_EQ(ogrenciler.GetText(1, 4), u"Ece Tan"_s);
    EXPECT_EQ(ogrenciler.GetText(1, 1), u""_s);
    EXPECT_EQ(ogrenciler.GetText(2, 4), u"Can Demir"_s);
    EXPECT_EQ(ogrenciler.GetText(2, 1), u"1"_s);
    EXPECT_EQ(ogrenciler.GetText(2, 5), u"05551112233"_s);

    TumunuIsaretle(ogrenciler, false, 5, 6);
    EXPECT_EQ(ogrenciler.GetText(2, 1), u"0"_s);
    TumunuIsaretle(ogrenciler, true, 5, 6);
    EXPECT_EQ(ogrenciler.GetText(1, 1), u""_s);
    EXPECT_EQ(ogrenciler.GetText(2, 1), u"1"_s);
}

TEST_F(SmsListe, PhonesAreSavedByStudentId)
{
    const long namesake = ogrenciEkle(7, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u""_s, u""_s);
    EXPECT_TRUE(NumaraKaydet(sinavDb(), namesake, true, u"  0532 765 43 21 "_s));
    EXPECT_TRUE(NumaraKaydet(sinavDb(), namesake, false, u"0544"_s));
    EXPECT_EQ(
        sinavDb().scalar(u"SELECT VeliCepTelefon FROM Ogrenciler WHERE OgrenciID=?"_s, {qint64(namesake)}),
        u"0532 765 43 21"_s);
    EXPECT_EQ(sinavDb().scalar(u"SELECT CepTelefon FROM Ogrenciler WHERE OgrenciID=?"_s, {qint64(namesake)}),
              u"0544"_s);
    EXPECT_EQ(
        sinavDb().scalar(u"SELECT VeliCepTelefon FROM Ogrenciler WHERE OgrenciID=?"_s, {qint64(m_ayse)}),
        u"05551234567"_s);
}

TEST_F(SmsListe, ScoreTypeChoicesComeFromKorvenIni)
{
    const QString ini = path(u"Korven.ini"_s);
    const QString bolum = u"Kisa Mesaj Puan Turleri"_s;
    GenelModule::IniOkuYaz(u"WRITE"_s, ini, bolum, u"1"_s, u"2"_s);
    GenelModule::IniOkuYaz(u"WRITE"_s, ini, bolum, u"16"_s, u"1"_s);
    GenelModule::IniOkuYaz(u"WRITE"_s, ini, bolum, u"2"_s, u"1"_s);
    std::array<bool, kPuanTuruSayisi> secili{};
    for (int t = 0; t < 15; ++t)
        secili[size_t(t)] = true;
    PuanTurleriOku(secili);
    EXPECT_FALSE(secili[0]);
    EXPECT_TRUE(secili[1]);
    EXPECT_TRUE(secili[2]); // no key: as it was
    EXPECT_TRUE(secili[15]);
    EXPECT_EQ(GenelModule::IniOkuYaz(u"GET"_s, ini, bolum, u"1"_s), u"0"_s);
    EXPECT_EQ(GenelModule::IniOkuYaz(u"GET"_s, ini, bolum, u"3"_s), u""_s);
}

TEST_F(SmsListe, QueueingComposesEveryTickedStudent)
{
    gKurumAd = u"Deneme Kurs"_s;
    ogrenciEkle(8, u"Veli"_s, u"Yok"_s, u"12"_s, u"A"_s, u""_s, u""_s);
    const auto grid = yukle();
    ASSERT_EQ(grid->MaxRows(), 2);
    auto kuyruk = Module_SMSPN::YeniKuyruk();
    const QString son = SonucKuyrugu(*grid, Module_SMSPN::Herhangi, u" Deneme Kurs "_s, u" Basarilar "_s,
                                     secenek(BildirimTipi::Puan, false, false, {0}), nullptr, *kuyruk);
    EXPECT_EQ(son, u"Ayşe Örnek'in Sınav Sonucu YGS1:312.456"_s);
    ASSERT_EQ(kuyruk->MaxRows(), 1);
    EXPECT_EQ(kuyruk->GetText(1, Module_SMSPN::kMesaj),
              u"Deneme Kurs Ayse Ornek in Sinav Sonucu YGS1:312.456 Basarilar"_s);

    const auto ortak = yukle(false);
    auto kuyruk2 = Module_SMSPN::YeniKuyruk();
    OrtakMesajKuyrugu(*ortak, Module_SMSPN::Hepsi, u"Kurs"_s, u"Yarın tatil"_s, *kuyruk2);
    ASSERT_EQ(kuyruk2->MaxRows(), 1);
    EXPECT_EQ(kuyruk2->GetText(1, Module_SMSPN::kMesaj), u"Kurs Yarin tatil"_s);
    EXPECT_EQ(kuyruk2->GetText(1, Module_SMSPN::kVeliStatu), u"V"_s);
    EXPECT_EQ(kuyruk2->GetText(1, Module_SMSPN::kAd), u"Ayşe"_s);
}

// The result list is each ticked class's students with current results in the Turkish order of
// their first names (names the alphabet does not tell apart, "Ali" and "ALİ", by OgrenciID; no
// name first), as a class's own statement ordering "Ad COLLATE TURKISH" lists them, each score in
// its type's column, a type's later row over its earlier one, a type of no column left out.
TEST_F(SmsListe, TheResultListIsEachClassInTheTurkishOrderOfNamesWithItsLatestScores)
{
    const char16_t *const adlar12A[] = {u"Ümit", u"ali",  u"ALİ",   u"Ali",  u"ALI", u"Çağla",
                                        u"Cem",  u"İpek", u"Irmak", u"ıraz", u"",    u"Zeki"};
    QList<long> idler;
    int numara = 20;
    for (const char16_t *ad : adlar12A)
        idler.append(
            ogrenciEkle(numara--, QString::fromUtf16(ad), u"Er"_s, u"12"_s, u"A"_s, u""_s, u"0532"_s));
    for (const char16_t *ad : {u"Şule", u"Selin", u"Sıla"})
        idler.append(
            ogrenciEkle(numara--, QString::fromUtf16(ad), u"Er"_s, u"12"_s, u"B"_s, u"0533"_s, u""_s));
    ASSERT_TRUE(sinavDb().exec(
        u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) VALUES (1, 1, NULL, 'Er', '12', 'B')"_s));
    const qint64 adsiz = sinavDb().lastInsertId();
    // Cem: a second row of type 2 over the first, and a type of no column.
    const qint64 cem = idler[6];
    ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraKurum) VALUES "
                               "(?,2,100,5),(?,19,90,1),(?,2,120.5,3),(?,0,80,2)"_s,
                               {cem, cem, cem, cem}));
    // A student whose sheet was read after the scoring is not listed.
    const long eski = ogrenciEkle(30, u"Aaa"_s, u"Er"_s, u"12"_s, u"A"_s, u""_s, u""_s);
    ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) VALUES (?,1,'AB')"_s,
                               {qint64(eski)}));
    const auto grid = yukle();

    QList<qint64> beklenen;
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(sinavDb(), siniflar));
    for (const SinifListesi::Sinif &sinif : std::as_const(siniflar))
        for (const DbRow &r : sinavDb().query(
                 u"SELECT OgrenciID FROM Ogrenciler WHERE "_s + SinifListesi::OgrenciKosulu() + u" AND "_s
                     + SonucDurumu::GuncelKosulu() + u" ORDER BY Ad COLLATE TURKISH, OgrenciID"_s,
                 SinifListesi::OgrenciParametreleri(sinif)))
            beklenen.append(r.value(0).toLongLong());
    ASSERT_EQ(beklenen.size(), 17);
    QList<qint64> listelenen;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        listelenen.append(qint64(Val(grid->GetText(r, kOgrenciID))));
    EXPECT_EQ(listelenen, beklenen);
    EXPECT_FALSE(listelenen.contains(eski));
    // "ali", "ALİ" and "Ali" are one name to the alphabet, by OgrenciID, after "ALI"; an empty
    // name first, no name (12B) before it.
    EXPECT_EQ(listelenen.indexOf(idler[4]) + 1, listelenen.indexOf(idler[1]));
    EXPECT_EQ(listelenen.indexOf(idler[1]) + 1, listelenen.indexOf(idler[2]));
    EXPECT_EQ(listelenen.indexOf(idler[2]) + 1, listelenen.indexOf(idler[3]));
    EXPECT_EQ(listelenen.indexOf(idler[10]), 0);
    EXPECT_EQ(listelenen.indexOf(adsiz), 13);

    const int cemSatiri = int(listelenen.indexOf(cem)) + 1;
    EXPECT_EQ(grid->GetText(cemSatiri, kSonucIlkPuan), u""_s);
    EXPECT_EQ(grid->GetText(cemSatiri, kSonucIlkPuan + 1), u"YGS2:120.5"_s);
    EXPECT_EQ(grid->GetText(cemSatiri, kSonucIlkSira + 1), u"sr:3"_s);
    EXPECT_EQ(grid->GetText(cemSatiri, kOgrenciAdSoyad), u"Cem Er"_s);
    EXPECT_EQ(grid->GetText(cemSatiri, kSonucVeliGsm), u"0532"_s);
    EXPECT_EQ(grid->GetText(cemSatiri, kOgrenciTik), u"1"_s);
    const int aliSatiri = int(listelenen.indexOf(idler[1])) + 1;
    for (int t = 0; t < kPuanTuruSayisi; ++t)
        EXPECT_EQ(grid->GetText(aliSatiri, kSonucIlkPuan + t), u""_s) << t;
    const int adsizSatir = int(listelenen.indexOf(adsiz)) + 1;
    EXPECT_EQ(grid->GetText(adsizSatir, kOgrenciAdSoyad), u" Er"_s);
    EXPECT_EQ(grid->GetText(adsizSatir, kOgrenciTik), u""_s);
    EXPECT_EQ(grid->GetText(adsizSatir, kOgrenciSinif), u"12B"_s);
    EXPECT_EQ(grid->GetText(int(listelenen.indexOf(m_ayse)) + 1, kSonucIlkPuan), u"YGS1:312.456"_s);
}

// On a clock where every row SQLite gives is a millisecond of work (a thousand times its cost),
// the reading tells every row of the students as the statement gives it (one statement that
// ordered them gave every row untold), then each student as his row is laid, while his class's
// scores are read (a class's scores came untold): the window turns every few rows. "Durdur"
// within the reading or within a class's scores ends it at once, with no list and no box.
TEST_F(SmsListe, EveryRowReadAndEveryStudentLaidIsToldAndAStopEndsThereWithNoList)
{
    for (int i = 0; i < 60; ++i) {
        const long id = ogrenciEkle(100 + i, u"Ad"_s + QString::number(59 - i), u"Er"_s, u"12"_s,
                                    i % 2 ? u"A"_s : u"B"_s, u""_s, u"0532"_s);
        ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraKurum) VALUES "
                                   "(?,1,200,1),(?,2,210,2),(?,3,220,3)"_s,
                                   {qint64(id), qint64(id), qint64(id)}));
    }
    sonuclariKaydet(sinavDb());
    SpreadModel siniflar(0, 4);
    ASSERT_TRUE(SinifGetir(sinavDb(), siniflar));
    siniflar.SetText(-1, kSinifTik, u"1"_s);
    SpreadModel ogrenciler(0, kSonucSutunSayisi);

    SahteSaat saat;
    const SqlSaati sql(saat);
    // A connection the clock counts.
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    SaatliIlerleme butun(saat);
    butun.begin(u"Öğrenciler Yükleniyor"_s, QString(), 0);
    {
        MsgBoxScript kutular;
        ASSERT_TRUE(SonucOgrencileriGetir(*db, siniflar, ogrenciler, &butun));
    }
    ASSERT_EQ(ogrenciler.MaxRows(), 61);
    EXPECT_LE(butun.enUzunAra(), 8) << butun.anlar.size() << " items";
    // The reading's items count the rows read, the laying's start again at the first student.
    const QList<int> &sayilar = butun.bitenler.first();
    const qsizetype okuma = sayilar.indexOf(1, 1);
    ASSERT_GT(okuma, 60);
    EXPECT_EQ(sayilar.mid(okuma).size(), 61);
    EXPECT_EQ(sayilar.last(), 61);

    const struct
    {
        const char *ad;
        int adim;
    } duruslar[] = {{"within the reading", 5}, {"within a class's scores", int(okuma) + 20}};
    for (const auto &d : duruslar) {
        SCOPED_TRACE(d.ad);
        SaatliIlerleme ilerleme(saat);
        ilerleme.begin(u"Öğrenciler Yükleniyor"_s, QString(), 0);
        ilerleme.durAdimi = d.adim;
        MsgBoxScript kutular;
        EXPECT_TRUE(SonucOgrencileriGetir(*db, siniflar, ogrenciler, &ilerleme));
        EXPECT_EQ(ogrenciler.MaxRows(), 0);
        EXPECT_EQ(kutular.count(), 0);
        ASSERT_GE(ilerleme.durdugu, 0);
        // No more than the student's scores after the stop.
        EXPECT_LE(saat.ms - ilerleme.durdugu, 4);
    }
}

// Both lists lay each student's tick ticked with a phone number and locked without one, so the
// list is whole at its last row.
TEST_F(SmsListe, AStudentWithoutAPhoneIsLaidWithHisTickLocked)
{
    ogrenciEkle(3, u"Can"_s, u"Demir"_s, u"12"_s, u"A"_s, u""_s, u""_s);
    ogrenciEkle(4, u"Ece"_s, u"Tan"_s, u"12"_s, u"A"_s, u"05551112233"_s, u""_s);
    sonuclariYaz();
    for (const bool sonuc : {true, false}) {
        SCOPED_TRACE(sonuc ? "the results list" : "the common message's list");
        const auto grid = yukle(sonuc);
        ASSERT_EQ(grid->MaxRows(), 3);
        for (int r = 1; r <= 3; ++r) {
            const bool telefonsuz = grid->GetText(r, kOgrenciAdSoyad) == u"Can Demir"_s;
            SCOPED_TRACE(grid->GetText(r, kOgrenciAdSoyad).toStdString());
            EXPECT_EQ(grid->GetLock(r, kOgrenciTik), telefonsuz);
            EXPECT_EQ(grid->GetText(r, kOgrenciTik), telefonsuz ? u""_s : u"1"_s);
        }
    }
}
