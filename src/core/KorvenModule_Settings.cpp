// The settings table GenelDegerler of an exam database: one row per numbered setting.

#include "core/KorvenModule.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"

#include <cmath>
#include <limits>

namespace KorvenModule {

namespace {

// Null gives a null string. Booleans become "-1" and "0", so a stored flag can be read back as a
// number, and floating point values go through numberText rather than QVariant's own text.
QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: return numberText(value.toDouble());
    default: return value.toString();
    }
}

} // namespace

// An empty result is ambiguous: the row may be missing, its value may be empty, or the read may
// have failed. Only ok tells a failure apart from the others.
QString GenelDegerOku(int AlanID, Db *db, bool *ok)
{
    // Owns a database opened just for this call and must outlive each use of db, which merely
    // points into it. A database passed in by the caller stays the caller's.
    std::unique_ptr<Db> own;
    if (!db) {
        own = OpenSinavMDB(gSinavID);
        db = own.get();
    }
    if (ok)
        *ok = db != nullptr;
    if (!db)
        return QString();
    const DbRows rows =
        db->query(QStringLiteral("SELECT AlanDeger FROM GenelDegerler WHERE AlanID = ?"), {AlanID});
    // Replaces the earlier answer, which only said that a database was there, with the outcome of
    // the query itself.
    if (ok)
        *ok = db->ok();
    return rows.isEmpty() ? QString() : rows[0].value(0).toString().trimmed();
}

// Updates the row of AlanID or inserts it when there is none. A blank AlanAd leaves the name
// already stored alone on update and is stored as NULL on insert.
bool GenelDegerYaz(int AlanID, const QVariant &AlanDeger, Db *db, const QString &AlanAd)
{
    std::unique_ptr<Db> own;
    if (!db) {
        own = OpenSinavMDB(gSinavID);
        db = own.get();
    }
    if (!db)
        return false;
    const QString value = valueText(AlanDeger);
    const QString name = AlanAd.trimmed();
    return db->write([&] {
        // The lookup yields 1 for an existing row and an invalid value for none, so validity is
        // the test, not the number.
        const bool exists =
            db->scalar(QStringLiteral("SELECT 1 FROM GenelDegerler WHERE AlanID = ?"), {AlanID}).isValid();
        // A failed lookup also looks like a missing row. Without this check it would go on to
        // insert an id that may already exist.
        if (!db->ok())
            return false;
        if (exists && name.isEmpty())
            return db->exec(QStringLiteral("UPDATE GenelDegerler SET AlanDeger = ? WHERE AlanID = ?"),
                            {value, AlanID});
        if (exists)
            return db->exec(
                QStringLiteral("UPDATE GenelDegerler SET AlanDeger = ?, AlanAd = ? WHERE AlanID = ?"),
                {value, AlanAd, AlanID});
        return db->exec(
            QStringLiteral("INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"),
            {AlanID, name.isEmpty() ? QVariant() : QVariant(AlanAd), value});
    });
}

qint64 AyarSayisi(const QString &text)
{
    const double v = Val(text.trimmed());
    // Must come before CLng, so that infinities, NaN and huge values never reach the conversion.
    // Up to 9.0e15 a double still holds each whole number exactly; a value of 1e16 gives 0.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return 0;
    return CLng(v);
}

int AyarTamSayisi(const QString &text)
{
    const qint64 sayi = AyarSayisi(text);
    // Compared as 64 bits before narrowing, so 3000000000, above the int limit of 2147483647,
    // gives 0 instead of a wrapped number.
    return sayi < std::numeric_limits<int>::min() || sayi > std::numeric_limits<int>::max() ? 0 : int(sayi);
}

// Fills s field by field and does not stop at a failure, so after a false result s may mix stored
// values with ones taken from empty text. Check the result before passing s to applyExamSettings.
bool readExamSettings(Db &db, ExamSettings &s)
{
    bool ok = true;
    // Folds the outcome of each read into ok, so a later success cannot hide an earlier failure.
    auto text = [&](int id) {
        bool one = true;
        const QString v = GenelDegerOku(id, &db, &one);
        ok = ok && one;
        return v;
    };
    auto number = [&](int id) { return AyarTamSayisi(text(id)); };
    s.sinifSeviyesi = number(1);
    s.kitapcikSayisi = number(2);
    s.optikFormID = number(3);
    s.cevapSecenekSayisi = number(4);
    s.yanlisDogruOrani = number(5);
    s.hesapSekli = number(7);
    s.aOrtSSapHesapla = number(8);
    s.enBuyukEnKucukHesapla = number(9);
    s.puanGorunumu = number(10);
    // Tests against 0 rather than 1, because valueText writes true as "-1".
    s.yDilSinavi = number(11) != 0;
    s.ogrencilerGetirmeSekli = number(13);
    s.kurumDataYolu = text(6);
    s.sonuclariKurumaAktar = number(15);
    s.aktarilacakSinavNo = number(16);
    s.kurumEslestirmeSekli = number(14);
    s.ygsBaglantiSekli = number(17);
    s.ygsEslestirmeSekli = number(18);
    s.seciliAUID = number(19);
    return ok;
}

// Takes a snapshot of the globals, the reverse of applyExamSettings. A new setting has to be added
// to both functions and to readExamSettings, or it is lost on the way.
ExamSettings currentExamSettings()
{
    ExamSettings s;
    s.sinifSeviyesi = gSinifSeviyesi;
    s.kitapcikSayisi = gKitapcikSayisi;
    s.optikFormID = gOptikFormID;
    s.cevapSecenekSayisi = gCevapSecenekSayisi;
    s.yanlisDogruOrani = int(gYanlisDogruOrani);
    s.hesapSekli = gHesapSekli;
    s.aOrtSSapHesapla = gAOrtSSapHesapla;
    s.enBuyukEnKucukHesapla = gEnBuyukEnKucukHesapla;
    s.puanGorunumu = gPuanGorunumu;
    s.yDilSinavi = gYDilSinavi;
    s.ogrencilerGetirmeSekli = gOgrencilerGetirmeSekli;
    s.kurumDataYolu = gKurumDataYolu;
    s.sonuclariKurumaAktar = gSonuclariKurumaAktar;
    s.aktarilacakSinavNo = gAktarilacakSinavNo;
    s.kurumEslestirmeSekli = gKurumEslestirmeSekli;
    s.ygsBaglantiSekli = gYgsBaglantiSekli;
    s.ygsEslestirmeSekli = gYgsEslestirmeSekli;
    s.seciliAUID = gSeciliAUID;
    return s;
}

// Overwrites the globals with s as it stands, without checking values and without writing to the
// database. Fields the caller left unset are copied too, so start from a filled ExamSettings.
void applyExamSettings(const ExamSettings &s)
{
    gSinifSeviyesi = s.sinifSeviyesi;
    gKitapcikSayisi = s.kitapcikSayisi;
    gOptikFormID = s.optikFormID;
    gCevapSecenekSayisi = s.cevapSecenekSayisi;
    gYanlisDogruOrani = s.yanlisDogruOrani;
    gHesapSekli = s.hesapSekli;
    gAOrtSSapHesapla = s.aOrtSSapHesapla;
    gEnBuyukEnKucukHesapla = s.enBuyukEnKucukHesapla;
    gPuanGorunumu = s.puanGorunumu;
    gYDilSinavi = s.yDilSinavi;
    gOgrencilerGetirmeSekli = s.ogrencilerGetirmeSekli;
    gKurumDataYolu = s.kurumDataYolu;
    gSonuclariKurumaAktar = s.sonuclariKurumaAktar;
    gAktarilacakSinavNo = s.aktarilacakSinavNo;
    gKurumEslestirmeSekli = s.kurumEslestirmeSekli;
    gYgsBaglantiSekli = s.ygsBaglantiSekli;
    gYgsEslestirmeSekli = s.ygsEslestirmeSekli;
    gSeciliAUID = s.seciliAUID;
}

} // namespace KorvenModule
