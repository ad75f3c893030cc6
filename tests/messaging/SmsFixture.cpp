/*
 * Gives each SMS test its settings, a scored exam on demand and ready-made queues. The base class
 * sets up first, then the account globals and the service address are written over it. The student
 * helpers share one exam database, opened at first use and dropped in TearDown. Students must be
 * added before the results are written, since those rows are made from the students present at
 * that moment.
 */
#include "SmsFixture.h"

#include "PuanlanmisSinav.h"

#include "core/Db.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"

#include <QDir>

using namespace Qt::StringLiterals;

void SmsTest::SetUp()
{
    ActiveExamTest::SetUp();
    gSmsNumaraHane = 7;
    gSmsOnekHane = 3;
    gSmsUlkeKodu = u"90"_s;
    gSmsPaket = 100;
    gSmsKullanici = u"kurs"_s;
    gSmsSifre = u"parola"_s;
    gKurumKod = u"1234"_s;
    servisAdresi(m_servis.adres());
    GenelModule::IniOkuYaz(u"WRITE"_s, path(u"Ayarlar.ini"_s), u"SMS"_s, u"ServisNS"_s,
                           u"http://sms.test/"_s);
}

void SmsTest::TearDown()
{
    // The exam database is let go before the base class tears down the exam it belongs to.
    m_sinavDb.reset();
    ActiveExamTest::TearDown();
}

void SmsTest::servisAdresi(const QString &adres)
{
    GenelModule::IniOkuYaz(u"WRITE"_s, path(u"Ayarlar.ini"_s), u"SMS"_s, u"ServisAdresi"_s, adres);
}

Db &SmsTest::sinavDb()
{
    // Later calls get the same connection, so the reference stays good until TearDown.
    if (!m_sinavDb)
        m_sinavDb = KorvenModule::OpenSinavMDB(m_sinavID);
    return *m_sinavDb;
}

long SmsTest::ogrenciEkle(int numara, const QString &ad, const QString &soyad, const QVariant &sinif,
                          const QVariant &sube, const QString &cep, const QString &veliCep)
{
    Db &db = sinavDb();
    // A failed insert is recorded as a test failure, but the test runs on.
    EXPECT_TRUE(db.exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, CepTelefon, "
                        "VeliCepTelefon) VALUES (1,?,?,?,?,?,?,?)"_s,
                        {numara, ad, soyad, sinif, sube, cep, veliCep}))
        << db.lastError().toStdString();
    return long(db.lastInsertId());
}

void SmsTest::sonuclariYaz()
{
    // Everyone gets the same result in lesson 1: 10 right, none wrong, 30 blank, net 10.
    EXPECT_TRUE(sinavDb().exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) SELECT "
                               u"OgrenciID, 1, 10, 0, 30, 10 "
                               u"FROM Ogrenciler"_s));
    // A scoring run leaves score rows: an exam without any is not scored.
    EXPECT_TRUE(sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) SELECT OgrenciID, 1, 300 "
                               u"FROM Ogrenciler"_s));
    // Called last, once both the answer and the score rows are in.
    sonuclariKaydet(sinavDb());
}

std::unique_ptr<SpreadModel> SmsTest::kuyruk(int n, const QString &metin)
{
    auto k = Module_SMSPN::YeniKuyruk();
    k->SetMaxRows(n);
    for (int r = 1; r <= n; ++r) {
        k->SetText(r, Module_SMSPN::kOgrNo, QString::number(r));
        k->SetText(r, Module_SMSPN::kAd, u"Ad"_s);
        k->SetText(r, Module_SMSPN::kSoyad, u"Soyad"_s);
        k->SetText(r, Module_SMSPN::kSinif, u"12A"_s);
        k->SetText(r, Module_SMSPN::kVeliStatu, u"V"_s);
        // Adding the row to 1000000 keeps the last part at seven digits and each number different:
        // row 1 gives 00905551000001.
        k->SetText(r, Module_SMSPN::kGsm, QString(u"0090555"_s + QString::number(1000000 + r)));
        k->SetText(r, Module_SMSPN::kMesaj, metin);
    }
    return k;
}

int SmsTest::logSatirlari(const QString &tablo)
{
    // A table name cannot be bound as a parameter, so it is joined into the text.
    return gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM "_s + tablo).toInt();
}
