/*
 * Gives a test a known starting state and takes it away again. SetUp() resets the globals, then
 * points the program path at the temporary folder and fixes the clock and computer name;
 * TearDown() resets the globals again and lifts both fixed values. The order in SetUp() matters,
 * since resetGlobals() also clears the program path.
 */
#include "ProgramFolderFixture.h"

#include "core/Clock.h"
#include "core/Globals.h"
#include "reports/RaporParametreModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The pointers are set to null and nothing is closed or deleted, so whoever opened a database
// still has to close it. The printer probe is put back too, which ends one that a test installed
// for itself.
void resetGlobals()
{
    gProgramYolu.clear();
    gAnaVeritabani = nullptr;
    gKullaniciAdi.clear();
    // This text and two others below go back to a fixed value instead of being cleared.
    gGirisSozcugu = QStringLiteral("Lkcsn");
    gYedekSifresi = QStringLiteral("lkcsn");
    gKurumID = 0;
    gKurumAd.clear();
    gKurumKod.clear();
    gYil = 0;
    gSinavID = 0;
    gSinavKod = 0;
    gSinavAd.clear();
    gSinavTarih = QDate();
    gSinavTuru = 0;
    gOptikFormID = 0;
    gKitapcikSayisi = 0;
    gCevapSecenekSayisi = 0;
    gYanlisDogruOrani = 0.0;
    gSinifSeviyesi = 0;
    gKurumDataYolu.clear();
    gHesapSekli = 0;
    gAOrtSSapHesapla = 0;
    gEnBuyukEnKucukHesapla = 0;
    gPuanGorunumu = 0;
    gYDilSinavi = false;
    gOgrencilerGetirmeSekli = 0;
    gKurumEslestirmeSekli = 0;
    gSonuclariKurumaAktar = 0;
    gAktarilacakSinavNo = 0;
    gYgsBaglantiSekli = 0;
    gYgsEslestirmeSekli = 0;
    gSeciliAUID = 0;
    gIlID = 0;
    gIlceID = 0;
    gSmsUlkeKodu.clear();
    gSmsKullanici.clear();
    gSmsSifre.clear();
    gSmsNumaraHane = 0;
    gSmsOnekHane = 0;
    gSmsPaket = 0;
    gKazanimYolu.clear();
    gKazanimBaglanti = nullptr;
    gYgsSonucVeritabani = nullptr;
    // Reports in tests print as if a printer were there; a test about a missing printer says so.
    RaporParametreModule::setPrinterProbe([] { return true; });
    gAd.clear();
    gSoyad.clear();
    gVeritabaniSifresi = QStringLiteral("KELVOPAZRIMSYB");
}

void ProgramFolderTest::SetUp()
{
    // Without a folder the test body is not run, though TearDown() still is.
    ASSERT_TRUE(m_dir.isValid());
    resetGlobals();
    gProgramYolu = m_dir.path();
    Clock::setFixed(QDateTime(QDate(2011, 10, 3), QTime(10, 0)));
    ComputerName::setOverride(QStringLiteral("TESTPC"));
}

void ProgramFolderTest::TearDown()
{
    resetGlobals();
    Clock::setFixed(std::nullopt);
    ComputerName::setOverride(std::nullopt);
}

QString ProgramFolderTest::path(const QString &relative) const
{
    return m_dir.path() + u'/' + relative;
}

void ProgramFolderTest::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A failure leaves this function alone; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
