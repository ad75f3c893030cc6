#pragma once

// Topics of an exam (Konular of the exam database): the topics window, the topic entry dialog,
// the topic picker and the answer key's topic lookups. Every function works on an exam database
// the caller has opened and keeps open; names and codes reach SQL only as bound parameters.

#include "core/AyarKaydi.h"

#include <QList>
#include <QString>

class Db;

namespace KonuIslemleri {

struct DersSecenek
{
    int dersID = 0;
    QString dersKod;
    QString metin; // "DersAd-DersKod"
};

struct KonuSatir
{
    int konuID = 0;
    QString konuKod;
    QString konuAd;
};

// Every subject and sub-subject of the exam type, by ascending DersID.
QList<DersSecenek> KonuDersleri(Db &db, int sinavTuru);

// The subject code of a list item's text: the text after its last "-".
QString DersKoduMetinden(const QString &metin);

// The subject's topics whose code begins with the subject code (letter case ignored).
QList<KonuSatir> KonulariOku(Db &db, int dersID, const QString &dersKod);

bool KonuSil(Db &db, int konuID);
bool DersKonulariniSil(Db &db, int dersID);
// The box of a delete that failed (`tumu`: every topic of a subject): what failed, then the
// database's reason in plain Turkish (its own words go to the error log under `yordam`).
QString SilinemediMesaji(const Db &db, const QString &yordam, bool tumu = false);

// ---- Topic entry dialog ------------------------------------------------------------------

// The stored form of a typed code: trimmed, Turkish upper case, apostrophes as grave accents.
QString KonuKoduDuzenle(const QString &kod);

// Another topic of the subject (not `id`) has the code / the name. Names compare in their
// stored form without regard to letter case.
bool KonuKoduVarmi(Db &db, const QString &kod, int dersID, int id);
bool KonuAdiVarmi(Db &db, const QString &ad, int dersID, int id);

enum class GirisSonuc { Tamam, KodBos, AdBos, KodVar, AdVar, Hata, Cakisti };

// A stored topic's code and name as the save compares them (AyarKaydi): as the row stores them.
AyarKaydi::Hucreler KonuDegerleri(int id, const QString &kod, const QString &ad);

// Checks and writes one topic; a topic changed after it was deleted is added again.
// `id` receives the stored row's KonuID. With `anlik` (the dialog as it was filled) a stored
// topic's save writes only the code or name the screen changed, in one transaction; one the
// file changed meanwhile to another value refuses the save (Cakisti, nothing written; `kayit`
// tells what clashed and what the file holds).
[[nodiscard]] GirisSonuc KonuGirisKaydet(Db &db, int dersID, int &id, const QString &kod, const QString &ad,
                                         const AyarKaydi::HucreAnlik *anlik = nullptr,
                                         AyarKaydi::HucreKaydi *kayit = nullptr);

// The refusal message of a result, built from the texts as typed ("" for Tamam).
QString GirisMesaji(GirisSonuc sonuc, const QString &kod, const QString &ad);

// ---- Copying the topics of another exam ----------------------------------------------------

enum class AktarSonuc { Tamam, NumaraYok, AktifSinav, KaynakYok, KaynakAcilamadi, Hata };

// Checks the typed source number before anything is touched: 0 = nothing to do, the active
// exam itself, or no database file at `kaynakYol`.
AktarSonuc KonuAktarKontrol(int kaynakSinavID, int aktifSinavID, const QString &kaynakYol);

// Replaces every topic of `hedef` with the topics of `kaynak` (KonuID kept), in one transaction.
bool KonuAktar(Db &hedef, Db &kaynak);

QString AktarMesaji(AktarSonuc sonuc, int kaynakSinavID);
QString AktarSorusu(int kaynakSinavID);

// ---- Answer-key lookups ------------------------------------------------------------------

// True when the subject has a topic of that name (trimmed, Turkish upper case); konuID then
// receives its id and is left alone otherwise.
bool KonuVarmiAd(Db &db, const QString &konuAd, int dersID, int &konuID);

// The next topic code of the subject: its DersKod followed by 1 + the highest running number,
// cut to 10 characters; "1" when there is no such subject.
QString KonuKodBul(Db &db, int dersID);

// Finds the topic of that name (letter case ignored) or adds it with the next code.
// konuID receives its id, 0 for an empty name.
[[nodiscard]] bool KonuKaydet(Db &db, int dersID, const QString &konuAd, int &konuID);

// Every topic of the subject by name (Turkish order): the answer key's topic lists.
QList<KonuSatir> DersKonulari(Db &db, int dersID);

// ---- Topic picker ----------------------------------------------------------------------

// Topics of every subject whose name begins with the text (letter case ignored), by name.
QList<KonuSatir> KonulariAra(Db &db, const QString &metin);

enum class SecimEkleSonuc { Eklendi, Eklenmedi, Hata };

// Adds the text as a topic of the subject unless it has one of that name; a blank text adds
// nothing (Eklenmedi). Hata when the database refused a step (db.lastError() says why); the
// one INSERT is the only write, so a refusal leaves nothing behind.
[[nodiscard]] SecimEkleSonuc SecimKonusuEkle(Db &db, int dersID, const QString &metin);

} // namespace KonuIslemleri
