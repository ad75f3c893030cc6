/*
 * Finds and reads the student databases of the course program, and copies parents' phone numbers
 * and e-mails from them into an exam database. A caller turns a folder into a path with DosyaYolu,
 * opens it with Ac, then either queries one student with OgrenciGenelBul or loads the register
 * with KutukOku and searches that list with KutuktenBul. VeliBilgileriniAl does its own locating
 * and opening, and VeliSonucMesaji turns its result into text. The lookup functions throw on a
 * database error, while VeliBilgileriniAl reports it in its result. Two pieces of state outlive a
 * call: the installed decoder and the flag of a running contact update.
 */
#include "scoring/KurumProgrami.h"

#include "core/DbFailure.h"
#include "core/INFRA.h"
#include "core/Format.h"
#include "core/Schema.h"
#include "definition/SinavAyarlari.h"
#include "core/RunProgress.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace KurumProgrami {

namespace {

// A function-local static is built at first use, so setCozucu works even from the static
// initialiser of another source file. Null means that no decoder is installed.
std::unique_ptr<Cozucu> &cozucuYeri()
{
    static std::unique_ptr<Cozucu> c;
    return c;
}

// The message is taken from the connection's last error, so call this before anything else runs on
// the same connection.
[[noreturn]] void hataAt(const Db &db)
{
    throw std::runtime_error(db.lastError().toStdString());
}

bool bozukMu(const Db &db)
{
    return DbFailure::cause(db.lastErrorCode()) == DbFailure::Cause::Damaged;
}

} // namespace

// Lists the folder and compares names without regard to case, because a direct path lookup would
// miss a differently spelled file on a case-sensitive file system. The returned path carries the
// spelling found on disk. A folder that does not exist lists nothing and so also gives an empty
// path.
QString DosyaYolu(const QString &klasor, Dosya dosya)
{
    if (klasor.trimmed().isEmpty())
        return {};
    const QString ad = dosya == Dosya::Ana       ? SinavAyarlari::KurumAnaVeritabaniAdi()
                       : dosya == Dosya::Ogrenci ? SinavAyarlari::KurumOgrenciVeritabaniAdi()
                                                 : SinavAyarlari::KurumOsymVeritabaniAdi();
    const QDir dir(klasor.trimmed());
    const QStringList dosyalar = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : dosyalar)
        if (f.compare(ad, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

Acilis Ac(Db &db, const QString &yol, bool yazilir, QString *hata)
{
    if (!db.open(yol, yazilir ? Db::OpenMode::ReadWrite : Db::OpenMode::ReadOnly)) {
        if (hata)
            *hata = db.lastError();
        // The cause and the message are read before close(), while the connection still holds the
        // error of the failed open.
        const Acilis a = bozukMu(db) ? Acilis::Bozuk : Acilis::Hata;
        db.close();
        return a;
    }
    // SQLite does not read the file's content when it opens it, so a file that is no database can
    // open without complaint. This first query forces the read and brings the damage out here
    // rather than in a caller's later query.
    db.query(u"SELECT name FROM sqlite_master"_s);
    if (db.ok())
        return Acilis::Acildi;
    if (hata)
        *hata = db.lastError();
    const Acilis a = bozukMu(db) ? Acilis::Bozuk : Acilis::Hata;
    db.close();
    return a;
}

// The keys keep the table's own spelling and QHash compares them case-sensitively, so later
// value() calls must spell a column exactly as the table does. A misspelt name gives an invalid
// QVariant, not an error.
Kayit KayitOf(const DbRow &row)
{
    Kayit k;
    for (int i = 0; i < row.size(); ++i)
        k.insert(row.columns().at(i), row.value(i));
    return k;
}

void Cozucu::Coz(Kayit &, int, int) const {}

// Replacing the decoder destroys the previous one, so a reference obtained from cozucu() must not
// be in use at that moment; KutukOku holds one for its whole loop.
void setCozucu(std::unique_ptr<Cozucu> c)
{
    cozucuYeri() = std::move(c);
}

const Cozucu &cozucu()
{
    static const Cozucu varsayilan;
    return cozucuYeri() ? *cozucuYeri() : varsayilan;
}

int CozmeTuru(Db &ogrenciDb)
{
    const QStringList tablolar = ogrenciDb.tables();
    for (const QString &t : tablolar) {
        const QString u = t.toUpper();
        if (u == u"ALAN_YONELME" || u == u"BOLUM_YONELME" || u == u"LISE_ONKAYIT")
            return 0;
    }
    return 1;
}

// Guards both lookups: a blank text or a number of 0 would otherwise be compared as if it were a
// real key. An unknown sekil is unusable, which is why the default branches of OgrenciGenelBul and
// KutuktenBul can only mean kind 2.
bool Anahtar::kullanilir() const
{
    switch (sekil) {
    case 0: return !tc.trimmed().isEmpty();
    case 1: return numara > 0;
    case 2: return numara > 0 && !ad.trimmed().isEmpty() && !soyad.trimmed().isEmpty();
    default: return false;
    }
}

std::optional<DbRow> OgrenciGenelBul(Db &ana, const Anahtar &a)
{
    if (!a.kullanilir())
        return std::nullopt;
    DbRows rows;
    switch (a.sekil) {
    case 0:
        rows = ana.query(u"SELECT * FROM OgrenciGenel WHERE Ogr_Tc_KimlikNo = ? LIMIT 1"_s, {a.tc.trimmed()});
        break;
    case 1:
        rows = ana.query(u"SELECT * FROM OgrenciGenel WHERE Ogr_Numarasi = ? LIMIT 1"_s, {a.numara});
        break;
    default:
        rows =
            ana.query(u"SELECT * FROM OgrenciGenel WHERE Ogr_Numarasi = ? AND Ogr_Ad = ? AND Ogr_Soyad = ? "
                      u"LIMIT 1"_s,
                      {a.numara, a.ad.trimmed(), a.soyad.trimmed()});
        break;
    }
    // Checked before isEmpty(), so that a failed query is not taken for a student who does not
    // exist.
    if (!ana.ok())
        hataAt(ana);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Loads the register in one pass and decodes each record before any field is read. The row count
// is fetched first, to size the list and the progress range. The sort order decides which entry
// KutuktenBul returns when several fit.
QList<KayitliOgrenci> KutukOku(Db &ogrenciDb, RunProgress *progress)
{
    const int tur = CozmeTuru(ogrenciDb);
    const int toplam = ogrenciDb.scalar(u"SELECT COUNT(*) FROM OgrenciMAin"_s).toInt();
    if (!ogrenciDb.ok())
        hataAt(ogrenciDb);
    if (progress) {
        progress->begin(u"Öğrenciler Yükleniyor"_s,
                        u"ZENTA PELDA Programı öğrenci bilgileri yükleniyor. Lütfen işlemin bitmesini "
                        u"bekleyiniz!"_s,
                        toplam);
        progress->setDone(0);
    }
    QList<KayitliOgrenci> kutuk;
    kutuk.reserve(toplam);
    const Cozucu &c = cozucu();
    const bool tamam = ogrenciDb.forEach(
        u"SELECT * FROM OgrenciMAin ORDER BY Ogr_Numarasi, Ogr_Soyadi, Ogr_Adi"_s, {}, [&](const DbRow &row) {
            Kayit k = KayitOf(row);
            c.Coz(k, tur, 1);
            KayitliOgrenci o;
            // A record without a number stops the read by returning false. The column's absence
            // has the same effect, since value() then yields a null QVariant.
            const QVariant no = k.value(u"Ogr_Numarasi"_s);
            if (no.isNull())
                return false;
            o.numara = no.toLongLong();
            o.ad = INFRA::N_NULL(k.value(u"Ogr_Adi"_s));
            o.soyad = INFRA::N_NULL(k.value(u"Ogr_Soyadi"_s));
            o.sinif = INFRA::N_NULL(k.value(u"Ogr_Sinif"_s));
            o.tc = Rakamlar(INFRA::N_NULL(k.value(u"Ogr_MernisNo"_s)));
            o.cinsiyet = INFRA::N_NULL(k.value(u"Ogr_Nufus_Cinsiyet"_s));
            o.cepTelefon = Rakamlar(INFRA::N_NULL(k.value(u"Ogr_CepTelefon"_s)));
            o.veliCepTelefon = Rakamlar(INFRA::N_NULL(k.value(u"Ogr_Veli_CepTelefon"_s)));
            kutuk.append(std::move(o));
            if (progress)
                progress->setDone(int(kutuk.size()));
            return true;
        });
    // Ended before the error checks, so the progress is closed even when an exception follows.
    if (progress)
        progress->end();
    // Two causes meet here: if the database reports no error, the callback stopped at a record
    // without a number; otherwise the engine failed and its own message is thrown.
    if (!tamam || !ogrenciDb.ok()) {
        if (ogrenciDb.ok())
            throw std::runtime_error("OgrenciMAin: a record without a student number");
        hataAt(ogrenciDb);
    }
    return kutuk;
}

// The pointer leads into the caller's list and is valid only while that list lives and is not
// modified. Texts must match exactly, including letter case; only the key's side is trimmed here.
const KayitliOgrenci *KutuktenBul(const QList<KayitliOgrenci> &kutuk, const Anahtar &a)
{
    if (!a.kullanilir())
        return nullptr;
    const QString tc = a.tc.trimmed();
    const QString ad = a.ad.trimmed();
    const QString soyad = a.soyad.trimmed();
    for (const KayitliOgrenci &o : kutuk) {
        const bool uyar = a.sekil == 0   ? o.tc == tc
                          : a.sekil == 1 ? o.numara == a.numara
                                         : o.numara == a.numara && o.ad == ad && o.soyad == soyad;
        if (uyar)
            return &o;
    }
    return nullptr;
}

QString YolYokMesaji()
{
    return u"Kurum data yolu bulunamadı.\r\nSınav İşlemleri --> Sınav Ayarları ekranından kurum yolu giriniz."_s;
}

QString DataYokMesaji(const QString &klasor)
{
    return u"Kurum datası bulunamadı.\r\nSınav İşlemleri --> Sınav Ayarları ekranından kurum yolu giriniz."
           u"\r\n\r\nKurum Data Yolu : "_s
           + klasor.trimmed();
}

QString OgrenciAdi(const QVariant &numara, const QVariant &ad, const QVariant &soyad)
{
    QStringList parcalar;
    for (const QVariant &v : {numara, ad, soyad})
        if (const QString t = INFRA::N_NULL(v); !t.isEmpty())
            parcalar.append(t);
    return parcalar.join(u' ');
}

// Each name ends with a line break. With 23 names and enCok 20, twenty lines are followed by "...
// ve 3 tane daha".
QString AdListesi(const QStringList &adlar, int enCok)
{
    QString metin;
    for (qsizetype i = 0; i < adlar.size() && i < enCok; ++i)
        metin += adlar.at(i) + u"\r\n"_s;
    if (adlar.size() > enCok)
        metin += u"... ve "_s + QString::number(adlar.size() - enCok) + u" tane daha\r\n"_s;
    return metin;
}

// Compares with '0' to '9' rather than using QChar::isDigit, which also accepts digits of other
// scripts. "+90 (532)" becomes "90532".
QString Rakamlar(const QString &text)
{
    QString r;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

// The second trim is needed because the cut can fall just after a blank: "Ali Veli" with n = 4
// gives "Ali " and then "Ali". With bosluklariSil the blanks go before the cut, so the same text
// gives "AliV".
QString Kes(const QString &text, int n, bool bosluklariSil)
{
    QString t = text.trimmed();
    if (bosluklariSil)
        t.remove(u' ');
    return t.left(n).trimmed();
}

namespace {

bool s_veliSuruyor = false;

// Holds the running flag for a scope, so every return from VeliBilgileriniAl, and an exception
// too, clears it. Without that, one failed run would have all later ones refused.
class VeliBayragi
{
public:
    VeliBayragi() { s_veliSuruyor = true; }
    ~VeliBayragi() { s_veliSuruyor = false; }
    VeliBayragi(const VeliBayragi &) = delete;
    VeliBayragi &operator=(const VeliBayragi &) = delete;
};

} // namespace

bool VeliBilgileriSuruyor()
{
    return s_veliSuruyor;
}

// Goes through the exam's students, looks each up in the course data and writes only real changes.
// Refusal, a blank folder and missing files are settled before the flag is set or a database
// opened. The early returns after the transaction starts set only hata, because durum is Hata by
// default.
VeliSonucu VeliBilgileriniAl(Db &sinav, const QString &klasor, RunProgress *progress)
{
    VeliSonucu sonuc;
    if (s_veliSuruyor) {
        sonuc.durum = VeliDurumu::Reddedildi;
        return sonuc;
    }
    if (klasor.trimmed().isEmpty()) {
        sonuc.durum = VeliDurumu::YolYok;
        return sonuc;
    }
    QString yol = DosyaYolu(klasor, Dosya::Ana);
    // Remembers which file was found, before yol may be replaced by the register's path. It later
    // selects the query and whether the record is decoded.
    const bool ana = !yol.isEmpty();
    if (!ana)
        yol = DosyaYolu(klasor, Dosya::Ogrenci);
    if (yol.isEmpty()) {
        sonuc.durum = VeliDurumu::DataYok;
        return sonuc;
    }
    VeliBayragi bayrak;
    Db kurs;
    if (Ac(kurs, yol, false, &sonuc.hata) != Acilis::Acildi) {
        sonuc.durum = VeliDurumu::Hata;
        return sonuc;
    }
    const int tur = ana ? 1 : CozmeTuru(kurs);
    const int telefonGenislik = Schema::columnWidth(u"Ogrenciler", u"VeliCepTelefon");
    const int emailGenislik = Schema::columnWidth(u"Ogrenciler", u"VeliEmail");

    Transaction t(sinav);
    if (!t.isActive()) {
        sonuc.hata = sinav.lastError();
        return sonuc;
    }
    const DbRows ogrenciler = sinav.query(u"SELECT OgrenciID, Numara, Ad, Soyad, VeliCepTelefon, VeliEmail "
                                          u"FROM Ogrenciler ORDER BY Sinif, Sube, Numara"_s);
    if (!sinav.ok()) {
        sonuc.hata = sinav.lastError();
        return sonuc;
    }
    if (progress) {
        progress->begin(u"Öğrenciler Güncelleniyor"_s,
                        u"Öğrencilerin veli bilgileri güncelleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s,
                        int(ogrenciler.size()));
        progress->setDone(0);
    }
    sonuc.durum = VeliDurumu::Tamam;
    int biten = 0;
    for (const DbRow &o : ogrenciler) {
        const qint64 numara = CInt(INFRA::N_TVAL(o.value(1)).toDouble());
        const QString adi = OgrenciAdi(o.value(1), o.value(2), o.value(3));
        // The main file is searched by number alone, the register by number and both names. The
        // register's columns are compared as stored, since Coz runs only on the row that comes
        // back.
        DbRows bulunan =
            ana ? kurs.query(u"SELECT Ogr_Veli_CepTelefon, Ogr_Veli_Email FROM OgrenciGenel "
                             u"WHERE Ogr_Numarasi = ? LIMIT 1"_s,
                             {numara})
                : kurs.query(u"SELECT * FROM OgrenciMAin WHERE Ogr_Numarasi = ? AND Ogr_Soyadi = ? "
                             u"AND Ogr_Adi = ? LIMIT 1"_s,
                             {numara, INFRA::N_NULL(o.value(3)), INFRA::N_NULL(o.value(2))});
        if (!kurs.ok()) {
            sonuc.hata = kurs.lastError();
            sonuc.durum = VeliDurumu::Hata;
            break;
        }
        if (bulunan.isEmpty()) {
            sonuc.bulunamayan.append(adi);
        } else {
            Kayit k = KayitOf(bulunan.first());
            if (!ana)
                cozucu().Coz(k, tur, 1);
            // A value is taken when it is there and fits its column; either miss is named.
            const auto al = [&](const QString &alan, const QString &baslik, int genislik) {
                const QString deger = INFRA::N_NULL(k.value(alan));
                if (deger.isEmpty()) {
                    sonuc.bos.append(adi + u": "_s + baslik);
                    return QString();
                }
                // A width of 0 or less switches the length check off. A value that is too long is
                // dropped whole, not shortened, so no cut-off phone number or address is stored.
                if (genislik > 0 && deger.size() > genislik) {
                    sonuc.sigmayan.append(adi + u": "_s + baslik + u" '"_s + deger + u"' (en çok "_s
                                          + QString::number(genislik) + u" karakter)"_s);
                    return QString();
                }
                return deger;
            };
            const QString telefon = al(u"Ogr_Veli_CepTelefon"_s, u"Veli Cep Telefonu"_s, telefonGenislik);
            const QString email = al(u"Ogr_Veli_Email"_s, u"Veli E-Mail"_s, emailGenislik);
            // Counts the student as found even if both values were dropped; only guncellenen
            // speaks of changes.
            ++sonuc.bulunan;
            // An empty value here means "not taken", so it never counts as a change. If the phone
            // is empty and the e-mail equals the stored one, no UPDATE is run.
            const bool degisti = (!telefon.isEmpty() && telefon != INFRA::N_NULL(o.value(4)))
                                 || (!email.isEmpty() && email != INFRA::N_NULL(o.value(5)));
            if (degisti) {
                // One statement serves both columns: an empty parameter keeps the column's present
                // value, so a new e-mail does not wipe the phone when the course data has none.
                const bool yazildi = sinav.exec(
                    u"UPDATE Ogrenciler SET VeliCepTelefon = CASE WHEN ?1 = '' THEN VeliCepTelefon ELSE ?1 "
                    u"END, "
                    u"VeliEmail = CASE WHEN ?2 = '' THEN VeliEmail ELSE ?2 END WHERE OgrenciID = ?3"_s,
                    {telefon, email, o.value(0)});
                if (!yazildi) {
                    sonuc.hata = sinav.lastError();
                    sonuc.durum = VeliDurumu::Hata;
                    break;
                }
                ++sonuc.guncellenen;
            }
        }
        if (progress) {
            progress->setDone(++biten);
            // Asked after the student's update, so a stop requested during the last student still
            // cancels the whole run.
            if (progress->stopRequested()) {
                sonuc.durum = VeliDurumu::Durduruldu;
                break;
            }
        }
    }
    if (progress)
        progress->end();
    // One transaction: a failure or a stop keeps nothing.
    if (sonuc.durum != VeliDurumu::Tamam) {
        t.rollback();
        // The counter has to match the database after the rollback. The name lists and bulunan
        // keep what was gathered up to that point.
        sonuc.guncellenen = 0;
        return sonuc;
    }
    if (!t.commit()) {
        sonuc.durum = VeliDurumu::Hata;
        sonuc.hata = sinav.lastError();
        sonuc.guncellenen = 0;
    }
    return sonuc;
}

// Only a stopped run gets its own text; any other durum is worded as a finished run, so callers
// must deal with errors, refusals and missing data themselves. Each list shows at most 20 entries
// through AdListesi, while the count of students not found is the full one.
QString VeliSonucMesaji(const VeliSonucu &sonuc)
{
    if (sonuc.durum == VeliDurumu::Durduruldu)
        return u"İşlem durduruldu; hiçbir öğrencinin veli bilgileri güncellenmedi."_s;
    QString metin = QString::number(sonuc.guncellenen) + u" Öğrencinin veli bilgileri güncellendi."_s;
    if (!sonuc.bulunamayan.isEmpty())
        metin += u"\r\n\r\n"_s + QString::number(sonuc.bulunamayan.size())
                 + u" öğrenci kurum datasında bulunamadı:\r\n"_s + AdListesi(sonuc.bulunamayan);
    if (!sonuc.sigmayan.isEmpty())
        metin += u"\r\nSütununa sığmadığı için alınmayan bilgiler:\r\n"_s + AdListesi(sonuc.sigmayan);
    if (!sonuc.bos.isEmpty())
        metin += u"\r\nKurum datasında boş olduğu için alınmayan bilgiler:\r\n"_s + AdListesi(sonuc.bos);
    return metin;
}

} // namespace KurumProgrami
