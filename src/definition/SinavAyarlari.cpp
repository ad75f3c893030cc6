/*
 * Stores the exam settings and compares them with what the file holds. One table, `alanlar`, ties
 * each setting number to its ExamSettings field, and reading out, copying and writing all walk
 * that table. AyarlariYaz writes the whole set, while DegisenleriYaz compares screen, snapshot and
 * file first and writes only what its plan allows; both run inside SonucDurumu::Kaydet. The rest
 * lists optical forms and recognises the data folder of the course program.
 */
#include "definition/SinavAyarlari.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

#include <QDir>

#include <type_traits>
#include <variant>

using namespace Qt::StringLiterals;

namespace SinavAyarlari {

namespace {

// The course program's database files (names of that outside program).
const QString kKurumAnaVeritabani = u"VOSKEL.MDB"_s;
const QString kKurumOgrenciVeritabani = u"OGRENCI.MDB"_s;
const QString kKurumOsymVeritabani = u"OSYM.MDB"_s;

} // namespace

QList<OptikForm> OptikFormlar(Db &db, int sinavTuru)
{
    QList<OptikForm> list;
    const DbRows rows = db.query(
        u"SELECT FormID, FormAd FROM OptikFormlar WHERE SinavTuru = ? ORDER BY FormID"_s, {sinavTuru});
    for (const DbRow &r : rows)
        list.append({r[u"FormID"].toInt(), INFRA::N_NULL(r[u"FormAd"])});
    return list;
}

QString AyarMetni(int deger)
{
    return QString::number(deger);
}

// Chosen by the field's type, so a flag held as bool is stored as "-1" or "0", while an int field
// holding 1 is stored as "1".
QString AyarMetni(bool deger)
{
    return deger ? u"-1"_s : u"0"_s;
}

namespace {

using KorvenModule::ExamSettings;
using Alan = std::variant<int ExamSettings::*, bool ExamSettings::*, QString ExamSettings::*>;

// The settings window's rows in the order they are written, each with its field.
const QList<QPair<int, Alan>> &alanlar()
{
    // A setting missing here is neither compared, copied nor saved, so a new one needs its row in
    // this list. The order is also the order of writing.
    static const QList<QPair<int, Alan>> list = {
        {GD_SINIF_SEVIYESI, &ExamSettings::sinifSeviyesi},
        {GD_KITAPCIK_SAYISI, &ExamSettings::kitapcikSayisi},
        {GD_OPTIK_FORM, &ExamSettings::optikFormID},
        {GD_CEVAP_SECENEK, &ExamSettings::cevapSecenekSayisi},
        {GD_KAC_YANLIS, &ExamSettings::yanlisDogruOrani},
        {GD_HESAP_SEKLI, &ExamSettings::hesapSekli},
        {GD_AORT_SSAP_HESAPLA, &ExamSettings::aOrtSSapHesapla},
        {GD_ENBUYUK_ENKUCUK_HESAPLA, &ExamSettings::enBuyukEnKucukHesapla},
        {GD_PUAN_GORUNUMU, &ExamSettings::puanGorunumu},
        {GD_YDIL_SINAVI, &ExamSettings::yDilSinavi},
        {GD_OGRENCI_GETIRME_SEKLI, &ExamSettings::ogrencilerGetirmeSekli},
        {GD_KURUM_DATA_YOLU, &ExamSettings::kurumDataYolu},
        {GD_SONUCLARI_KURUMA_AKTAR, &ExamSettings::sonuclariKurumaAktar},
        {GD_AKTARILACAK_SINAV_NO, &ExamSettings::aktarilacakSinavNo},
        {GD_KURUM_ESLESTIRME, &ExamSettings::kurumEslestirmeSekli},
    };
    return list;
}

QString metin(const ExamSettings &a, const Alan &alan)
{
    return std::visit(
        [&](auto uye) {
            // Text fields are returned untouched; for the others the member's type picks the int
            // or the bool overload of AyarMetni.
            if constexpr (std::is_same_v<decltype(uye), QString ExamSettings::*>)
                return a.*uye;
            else
                return AyarMetni(a.*uye);
        },
        alan);
}

bool satirlariYaz(Db &db, const AyarKaydi::Degerler &satirlar)
{
    // Walks the table and not the map, which keeps the writing order fixed. Numbers absent from
    // `satirlar` are skipped, and this is what lets the same function serve a full and a partial
    // save.
    for (const auto &[alanID, alan] : alanlar()) {
        if (satirlar.contains(alanID)
            && !KorvenModule::GenelDegerYaz(alanID, satirlar.value(alanID), &db, QString()))
            return false;
    }
    return true;
}

} // namespace

AyarKaydi::Degerler Degerler(const KorvenModule::ExamSettings &a)
{
    AyarKaydi::Degerler d;
    for (const auto &[alanID, alan] : alanlar())
        d.insert(alanID, metin(a, alan));
    return d;
}

void AyariAl(KorvenModule::ExamSettings &hedef, const KorvenModule::ExamSettings &kaynak, int alanID)
{
    // A number outside the table leaves `hedef` as it was.
    for (const auto &[id, alan] : alanlar()) {
        if (id == alanID)
            std::visit([&](auto uye) { hedef.*uye = kaynak.*uye; }, alan);
    }
}

bool AyarlariYaz(Db &db, const KorvenModule::ExamSettings &a, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db, [&] { return satirlariYaz(db, Degerler(a)); }, sonuclarEskidi);
}

Kayit DegisenleriYaz(Db &db, const AyarKaydi::Anlik &anlik, const KorvenModule::ExamSettings &ekran,
                     bool *sonuclarEskidi)
{
    Kayit k;
    // The step answers false both for a conflict and for a database error; this flag keeps the two
    // apart once the transaction has ended.
    bool cakisti = false;
    const bool yazildi = SonucDurumu::Kaydet(
        db,
        [&] {
            // Read in the save's own transaction, so that no other desk's save falls between the
            // comparison and the writes.
            if (!KorvenModule::readExamSettings(db, k.dosyada))
                return false;
            k.plan = anlik.karsilastir(Degerler(ekran), Degerler(k.dosyada));
            if (!k.plan.yazilabilir()) {
                cakisti = true;
                return false;
            }
            // Read again after the writes, so that `dosyada` shows the settings as saved and not
            // as they were before.
            return satirlariYaz(db, k.plan.yazilacak) && KorvenModule::readExamSettings(db, k.dosyada);
        },
        sonuclarEskidi);
    // Hata also covers a step that succeeded in a save that did not: `yazildi` is false then and
    // no conflict was noted.
    k.sonuc = yazildi ? Kayit::Sonuc::Yazildi : cakisti ? Kayit::Sonuc::Cakisti : Kayit::Sonuc::Hata;
    return k;
}

QString KurumAnaVeritabaniAdi()
{
    return kKurumAnaVeritabani;
}

QString KurumOgrenciVeritabaniAdi()
{
    return kKurumOgrenciVeritabani;
}

QString KurumOsymVeritabaniAdi()
{
    return kKurumOsymVeritabani;
}

bool KurumDataKlasoruGecerli(const QString &klasor)
{
    // Looks at the folder's own files, not at subfolders. Either of the two names is enough, in
    // any letter case; the OSYM file alone does not qualify. A folder that does not exist lists
    // nothing and is refused.
    const QStringList dosyalar = QDir(klasor).entryList(QDir::Files);
    for (const QString &f : dosyalar) {
        if (f.compare(kKurumAnaVeritabani, Qt::CaseInsensitive) == 0
            || f.compare(kKurumOgrenciVeritabani, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace SinavAyarlari
