#pragma once

// The course-management program's databases: its main file, its student register and the
// national results kept beside the register, all in the folder of exam setting 6 under the names
// SinavAyarlari gives them (found whatever their letter case). They belong to that program: a missing file is
// never created, a file that is only read is opened read-only, and every value a query compares is bound.
//
// The course files carry the password of the setting gVeritabaniSifresi in that program; the
// SQLite files that stand in for them have none, so the password is never put anywhere.

#include "core/Db.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class RunProgress;

namespace KurumProgrami {

enum class Dosya { Ana, Ogrenci, Osym };

// The path of the course file in the folder; empty when the folder (trimmed) is empty or holds
// no file of that name.
QString DosyaYolu(const QString &klasor, Dosya dosya);

enum class Acilis {
    Acildi,
    Bozuk, // the engine finds no database in the file, or a damaged one
    Hata,  // any other failure (unreadable file, locked, ...)
};

// Opens a course file (read-only unless `yazilir`) and reads its table list once, so a damaged
// file is told at once. Never creates the file. `hata` gets the engine's words for the log.
Acilis Ac(Db &db, const QString &yol, bool yazilir, QString *hata = nullptr);

// One record of a course table, by column name as the table spells it.
using Kayit = QHash<QString, QVariant>;
Kayit KayitOf(const DbRow &row);

// The course program stores records of its student register partly enciphered; the decoding
// step leaves the record's fields in plain text. `tur` is the decoding kind (CozmeTuru),
// `deger` the step's parameter (1 for every reader here). The default changes nothing.
class Cozucu
{
public:
    virtual ~Cozucu() = default;
    virtual void Coz(Kayit &kayit, int tur, int deger) const;
};
void setCozucu(std::unique_ptr<Cozucu> cozucu); // null: back to the default
const Cozucu &cozucu();
// 0 when the register holds one of the tables Alan_Yonelme, Bolum_Yonelme, Lise_Onkayit (in
// any letter case), otherwise 1.
int CozmeTuru(Db &ogrenciDb);

// The lookup key of a student by exam setting 14 (0 identity number, 1 student number,
// 2 student number with given names and surname). Texts are taken trimmed.
struct Anahtar
{
    int sekil = 0;
    qint64 numara = 0;
    QString tc;
    QString ad;
    QString soyad;
    bool kullanilir() const;
};

// The first OgrenciGenel row that matches the key (values bound, texts compared exactly);
// nothing for an unusable key or no match. A database error throws std::runtime_error.
std::optional<DbRow> OgrenciGenelBul(Db &ana, const Anahtar &anahtar);

// One student of the register, decoded.
struct KayitliOgrenci
{
    qint64 numara = 0;
    QString ad;
    QString soyad;
    QString sinif;
    QString tc;
    QString cinsiyet;
    QString cepTelefon;
    QString veliCepTelefon;
};

// The whole register (OgrenciMAin in the order of Ogr_key_Numara), each record decoded. The
// progress gets "Öğrenciler Yükleniyor" with the record count; its stop is not consulted.
// A database error throws std::runtime_error.
QList<KayitliOgrenci> KutukOku(Db &ogrenciDb, RunProgress *progress);
// The first register entry that fits the key; null when none does.
const KayitliOgrenci *KutuktenBul(const QList<KayitliOgrenci> &kutuk, const Anahtar &anahtar);

// Only the digits of a text.
QString Rakamlar(const QString &text);
// Trimmed, every blank removed, the first `n` characters, trimmed.
QString Kes(const QString &text, int n, bool bosluklariSil = false);

// The boxes of a course folder that is not set or holds no course file: the text with the
// folder of the exam settings (title "Kurum Data Yolu" / "Kurum Data", exclamation icon).
QString YolYokMesaji();
QString DataYokMesaji(const QString &klasor);

// A student as a closing box names him: "Numara Ad Soyad", the empty parts left out.
QString OgrenciAdi(const QVariant &numara, const QVariant &ad, const QVariant &soyad);
// The first names of a list, one a line, then how many more there are.
QString AdListesi(const QStringList &adlar, int enCok = 20);

// ---- Parents' contacts ------------------------------------------------------------------

enum class VeliDurumu {
    YolYok,     // setting 6 is blank
    DataYok,    // neither course file is in the folder
    Tamam,      // every student looked up
    Durduruldu, // the user stopped: nothing changed
    Reddedildi, // another run is going on
    Hata,       // a database error: nothing changed (`hata` holds the engine's words)
};

struct VeliSonucu
{
    VeliDurumu durum = VeliDurumu::Hata;
    int bulunan = 0;         // students found in the course data
    int guncellenen = 0;     // students whose phone or e-mail changed
    QStringList bulunamayan; // students not in the course data
    QStringList bos;         // "student: column" of course values that are empty
    QStringList sigmayan;    // "student: column 'value'" of course values longer than the column
    QString hata;
};

// Fills VeliCepTelefon and VeliEmail of every student of the exam (class, branch, number order)
// from the course data in `klasor`, in one transaction: the main file by student number, else
// the register by number, surname and given names (its contact fields decoded). The course
// files are opened read-only. An empty course value, or one longer than the column, is not
// taken (and named). A stop takes everything back. Refused while another run of it is going on.
VeliSonucu VeliBilgileriniAl(Db &sinav, const QString &klasor, RunProgress *progress);
// The closing box of a finished or stopped run: how many students changed, then the students
// not found and the values not taken, by name.
QString VeliSonucMesaji(const VeliSonucu &sonuc);
bool VeliBilgileriSuruyor();

} // namespace KurumProgrami
