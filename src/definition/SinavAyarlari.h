#pragma once

// The exam settings kept in GenelDegerler (numbers 1 to 19 and 2001 to 2005) and what the
// settings window stores for each. The settings themselves and the globals they feed:
// KorvenModule::ExamSettings.

#include "core/AyarKaydi.h"
#include "core/KorvenModule.h"

#include <QList>
#include <QString>

class Db;

constexpr int GD_SINIF_SEVIYESI = 1;
constexpr int GD_KITAPCIK_SAYISI = 2;
constexpr int GD_OPTIK_FORM = 3;
constexpr int GD_CEVAP_SECENEK = 4;
constexpr int GD_KAC_YANLIS = 5;
constexpr int GD_KURUM_DATA_YOLU = 6;
constexpr int GD_HESAP_SEKLI = 7;
constexpr int GD_AORT_SSAP_HESAPLA = 8;
constexpr int GD_ENBUYUK_ENKUCUK_HESAPLA = 9;
constexpr int GD_PUAN_GORUNUMU = 10;
constexpr int GD_YDIL_SINAVI = 11;
constexpr int GD_OGRENCI_GETIRME_SEKLI = 13;
constexpr int GD_KURUM_ESLESTIRME = 14;
constexpr int GD_SONUCLARI_KURUMA_AKTAR = 15;
constexpr int GD_AKTARILACAK_SINAV_NO = 16;
constexpr int GD_YGS_BAGLANTI_SEKLI = 17;
constexpr int GD_YGS_ESLESTIRME = 18;
constexpr int GD_SECILI_AUID = 19;
constexpr int GD_YGS_NET_TURKCE = 2001;
constexpr int GD_YGS_NET_MATEMATIK = 2002;
constexpr int GD_YGS_NET_SOSYAL = 2003;
constexpr int GD_YGS_NET_FEN = 2004;
constexpr int GD_YGS_SINAVLARI = 2005;

constexpr int OGRENCI_OPTIKTEN = 0;
constexpr int OGRENCI_KURUM_DATASINDAN = 1;
constexpr int ESLESTIRME_TC = 0;
constexpr int ESLESTIRME_NUMARA = 1;
constexpr int ESLESTIRME_NUMARA_AD_SOYAD = 2;
constexpr int YGSBAGLANTI_YOK = 0;
constexpr int YGSBAGLANTI_SABIT_NET = 1;
constexpr int YGSBAGLANTI_SINAVLAR = 2;
constexpr int YGSBAGLANTI_HAVUZ = 3;

namespace SinavAyarlari {

// Writes the rows 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 6, 15, 16, 14 with an empty display name,
// in one transaction. Setting 11 stores "-1" or "0"; numbers in plain decimal digits. Through
// SonucDurumu::Kaydet: `sonuclarEskidi` tells whether the save made the exam's results old
// (a new booklet count or wrong-to-right ratio on a scored exam).
bool AyarlariYaz(Db &db, const KorvenModule::ExamSettings &a, bool *sonuclarEskidi = nullptr);

// The settings window's settings (the rows AyarlariYaz writes) as the texts their rows store.
AyarKaydi::Degerler Degerler(const KorvenModule::ExamSettings &a);
// Sets setting `alanID` of `hedef` to `kaynak`'s.
void AyariAl(KorvenModule::ExamSettings &hedef, const KorvenModule::ExamSettings &kaynak, int alanID);

struct Kayit
{
    enum class Sonuc { Yazildi, Cakisti, Hata };
    Sonuc sonuc = Sonuc::Hata;
    AyarKaydi::Plan plan;
    // The file's settings as the save left them (as it found them when it wrote nothing); read
    // unless the save failed.
    KorvenModule::ExamSettings dosyada;
};

// The settings window's save: in one transaction, reads the file's settings, and writes the
// settings the screen changed since `anlik` was taken, unless the file changed one of them to
// another value meanwhile (then nothing). Through SonucDurumu::Kaydet, as AyarlariYaz.
Kayit DegisenleriYaz(Db &db, const AyarKaydi::Anlik &anlik, const KorvenModule::ExamSettings &ekran,
                     bool *sonuclarEskidi = nullptr);

struct OptikForm
{
    int formID = 0;
    QString formAd;
};

// The optical forms of an exam type, by FormID. The caller reads db.ok() for a failed query.
QList<OptikForm> OptikFormlar(Db &db, int sinavTuru);

// The stored text of a setting value.
QString AyarMetni(int deger);
QString AyarMetni(bool deger);

// The file names of the course program's main and student-register databases in its data
// folder (that outside program's names; whatever reads or writes those databases finds them here).
QString KurumAnaVeritabaniAdi();
QString KurumOgrenciVeritabaniAdi();
// The course program's national-results file (OsymBilgileri), beside its student register.
QString KurumOsymVeritabaniAdi();

// The course program's main and student-register database files, one of which a data folder
// must hold.
bool KurumDataKlasoruGecerli(const QString &klasor);

} // namespace SinavAyarlari
