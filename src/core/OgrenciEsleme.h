#pragma once

// The one rule by which a student of one exam is found in another: the past exams of a student,
// the topic list over several exams, the averages over exams and the pre-printed card's earlier
// exams all ask here.
//
// A rule knows a student by a key:
// - identity number: a real one (KimlikNo::Gercek) against a real one. A student without one
//   (none, the stand-in an import stores for a sheet read without one, a placeholder that fails
//   the check) is known by number and names instead, and so is a student with a real one who is
//   not found by it: two students match when they carry the same real identity number, or when
//   one of them has none and both carry the same number and names. The rule is symmetric, so it
//   never depends on which exam is sought from which;
// - number: the student number (above 0);
// - names: first name and surname;
// - number and names: all three.
// Names are compared with the blanks around them left out and those inside collapsed to one, and
// without regard to Turkish case ("i" and "İ", "ı" and "I" are one letter each). A key that two
// students of one exam carry matches nobody in that exam, nor does a student of an exam in which
// another student carries his key: such students are never taken for one another.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class Db;

namespace OgrenciEsleme {

enum class Kural { TCKimlik, Numara, AdSoyad, NumaraAdSoyad };

struct Ogrenci
{
    QVariant numara; // as stored; Null, 0 or no number: none
    QString ad;
    QString soyad;
    QString tcKimlik;
};

// A name as the rule compares it: blanks around it left out, those inside collapsed to one,
// Turkish upper case.
QString AdBicimi(const QString &ad);
// The student number as the rule compares it; empty when there is none (Null, 0, no number).
QString NumaraBicimi(const QVariant &numara);

// The key the rule knows the student by in every exam; empty when the rule cannot know him (no
// number, a name left empty).
QString Anahtar(const Ogrenci &ogrenci, Kural kural);
// The key by names (under the names rule) or by number and names (under the other rules but the
// number rule) that tells namesakes apart; under the identity rule the key by which a student
// without a real identity number meets another. Empty under the number rule or when a part is
// missing.
QString AdAnahtari(const Ogrenci &ogrenci, Kural kural);

// Both keys at once (the names are read once): for runs over many students.
struct Anahtarlar
{
    QString anahtar;
    QString adAnahtari;
};
Anahtarlar AnahtarlariBul(const Ogrenci &ogrenci, Kural kural);

// What a search finds: the value of the one student the rule finds, and whether the key that would
// decide is carried by several students of the searched exam (then nobody is found there).
struct Bulunan
{
    std::optional<int> deger;
    bool belirsiz = false;
};

// The students of one exam, or the rows of a table that stand for students, as the rule finds
// them. A value (an OgrenciID, a row) is entered with the student it stands for.
class Dizin
{
public:
    explicit Dizin(Kural kural);
    Kural kural() const { return m_kural; }

    void ekle(const Ogrenci &ogrenci, int deger);
    void ekle(const Anahtarlar &anahtarlar, int deger);
    // Takes a value out (the first entry with it), so it is found no more; its keys still count
    // for telling others apart.
    void cikar(int deger);

    // The student the rule finds for `aranan`; nothing when there is none, when the key that would
    // decide is carried by several entries (`belirsiz`), or when `aranan`'s key is carried by
    // several students of `kendiSinavi` (the students of the exam `aranan` comes from, when given).
    Bulunan ara(const Anahtarlar &aranan, const Dizin *kendiSinavi = nullptr) const;
    std::optional<int> bul(const Ogrenci &aranan, const Dizin *kendiSinavi = nullptr) const;
    std::optional<int> bul(const Anahtarlar &aranan, const Dizin *kendiSinavi = nullptr) const;
    // True when the rule knows `ogrenci` by a key that several entries carry: such a student
    // cannot be told from the other here, and finds nobody elsewhere.
    bool belirsiz(const Ogrenci &ogrenci) const;
    bool belirsiz(const Anahtarlar &anahtarlar) const;

private:
    struct Kayit
    {
        Anahtarlar anahtarlar;
        int deger = 0;
        bool cikti = false;
    };
    // The entries that carry a key: the first added (an index into m_kayitlar) and how many.
    struct Tasiyanlar
    {
        int ilk = 0;
        int sayi = 0;
    };
    using Liste = QHash<QString, Tasiyanlar>;
    // The one entry carrying `anahtar` in `liste` (nothing when it was taken out), or belirsiz
    // when several do.
    Bulunan tek(const Liste &liste, const QString &anahtar) const;
    // How many entries carry the key the rule knows `aranan` by (under the identity rule, for a
    // student without a real one, how many carry his number and names).
    int sayi(const Anahtarlar &aranan) const;

    Kural m_kural;
    QList<Kayit> m_kayitlar;
    Liste m_anahtarlar; // by the key the rule knows each entry by
    Liste m_adlar;      // by number and names (AdAnahtari), every entry that has them
    // By value, the entries not taken out yet, in order added: a list's rows are taken out one
    // by one as the students of an exam find them, and each is found at once. Built at the first
    // value taken out.
    struct Sira
    {
        int ilk = -1; // the first entry with the value not taken out yet (-1: none yet)
        int son = -1; // the last entry added with it
    };
    QHash<int, Sira> m_degerler;
    std::vector<int> m_sonraki; // per entry: the next entry with its value (-1: none)
    bool m_degerlerKuruldu = false;
    void degerEkle(int i);
};

// The student's OgrenciID in an exam's database (every value bound; the statement narrows, the
// rule decides); nothing when not found, when the key that would decide is carried by several
// students there (`belirsiz`), or when the lookup failed.
Bulunan Ara(Db &sinav, const Ogrenci &aranan, Kural kural);
std::optional<int> Bul(Db &sinav, const Ogrenci &aranan, Kural kural);
// True when the rule knows the student by a key that several students of the exam carry (all
// classes).
bool Belirsiz(Db &sinav, const Ogrenci &ogrenci, Kural kural);

} // namespace OgrenciEsleme
