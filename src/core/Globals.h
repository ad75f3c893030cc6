#pragma once

// The exam context and the other program-wide values every subsystem reads.
// Written only by the places the system names: start-up, login, institution loading,
// exam activation and the windows that edit a setting together with its row.

#include <QDate>
#include <QString>

class Db;

// Program folder (no trailing separator).
inline QString gProgramYolu;

// Common database connection, open for the whole run.
inline Db *gAnaVeritabani = nullptr;

// Logged-in user. The write right belongs to each window (core/ui/YazmaYetkisi.h).
inline QString gKullaniciAdi;

// Access words kept as settings (Ayarlar.ini): the word Ctrl+B types in the login boxes and
// the word that unlocks the backup windows' path settings.
inline QString gGirisSozcugu = QStringLiteral("Lkcsn");
inline QString gYedekSifresi = QStringLiteral("lkcsn");

// Institution and year.
inline int gKurumID = 0;
inline QString gKurumAd;
inline QString gKurumKod;
inline int gYil = 0;

// Active exam (0 = none).
inline int gSinavID = 0;
inline int gSinavKod = 0;
inline QString gSinavAd;
inline QDate gSinavTarih;
inline int gSinavTuru = 0;

// Exam settings read at activation (GenelDegerler).
inline int gOptikFormID = 0;
inline int gKitapcikSayisi = 0;
inline int gCevapSecenekSayisi = 0;
inline double gYanlisDogruOrani = 0.0; // a whole number (setting 5)
inline int gSinifSeviyesi = 0;
inline QString gKurumDataYolu;
inline int gHesapSekli = 0;
inline int gAOrtSSapHesapla = 0;
inline int gEnBuyukEnKucukHesapla = 0;
inline int gPuanGorunumu = 0;
inline bool gYDilSinavi = false;
inline int gOgrencilerGetirmeSekli = 0;
inline int gKurumEslestirmeSekli = 0;
inline int gSonuclariKurumaAktar = 0;
inline int gAktarilacakSinavNo = 0;
inline int gYgsBaglantiSekli = 0;
inline int gYgsEslestirmeSekli = 0;
inline int gSeciliAUID = 0;

// Province and district of the institution (0 when missing).
inline int gIlID = 0;
inline int gIlceID = 0;

// SMS account of the institution-year (clear text in memory only).
inline QString gSmsUlkeKodu;
inline QString gSmsKullanici;
inline QString gSmsSifre;
inline int gSmsNumaraHane = 0;
inline int gSmsOnekHane = 0;
inline int gSmsPaket = 0;

// Learning-outcome bank: its path (empty: <program folder>/KAZANIM.MDB) and the connection
// held while an outcome window is open.
inline QString gKazanimYolu;
inline Db *gKazanimBaglanti = nullptr;

// National-results pool of the context's year, open between YgsSonucAc and YgsSonucKapat.
inline Db *gYgsSonucVeritabani = nullptr;

// Name split by KorvenModule::AdSoyadAyir for the SMS texts.
inline QString gAd;
inline QString gSoyad;

// Database password of the error log and of the course program's databases (a setting with
// this default value; SQLite files carry no password, so it is never written into them).
inline QString gVeritabaniSifresi = QStringLiteral("KELVOPAZRIMSYB");

// Exam types.
constexpr int SINAV_TURU_YGS = 1;
constexpr int SINAV_TURU_LYS = 2;
