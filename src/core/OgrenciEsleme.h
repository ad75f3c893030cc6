#pragma once

// The one rule by which a student of one exam is found in another: the past exams of a student,
// the topic list over several exams, the averages over exams and the pre-printed card's earlier
// exams all ask here.
//
// A rule knows a student by a key:
// - identity number: a real one (KimlikNo::Gercek). A student without one (none, or the stand-in
//   an import stores for a sheet read without one) is known by number and names instead, so a
//   stand-in never matches on its own; a student with a real one who is not found by it is also
//   sought by number and names among the students without a real one;
// - number: the student number (above 0);
// - names: first name and surname;
// - number and names: all three.
// Names are compared without the blanks around them and without regard to Turkish case ("i" and
// "İ", "ı" and "I" are one letter each). A key built from names that two students of one exam
// carry matches nobody in that exam: namesakes are never taken for one another. Of several
// students of one identity number or one number, the first counts.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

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

// A name as the rule compares it: trimmed, Turkish upper case.
QString AdBicimi(const QString &ad);
// The student number as the rule compares it; empty when there is none (Null, 0, no number).
QString NumaraBicimi(const QVariant &numara);

// The key the rule knows the student by in every exam; empty when the rule cannot know him (no
// number, a name left empty).
QString Anahtar(const Ogrenci &ogrenci, Kural kural);
// The key by number and names that a name rule (or the identity rule, for everyone) tells
// namesakes by; empty under the number rule or when a part is missing.
QString AdAnahtari(const Ogrenci &ogrenci, Kural kural);

// Both keys at once (the names are read once): for runs over many students.
struct Anahtarlar
{
    QString anahtar;
    QString adAnahtari;
};
Anahtarlar AnahtarlariBul(const Ogrenci &ogrenci, Kural kural);

// The students of one exam, or the rows of a table that stand for students, as the rule finds
// them. A value (an OgrenciID, a row) is entered with the student it stands for.
class Dizin
{
public:
    explicit Dizin(Kural kural);
    Kural kural() const { return m_kural; }

    void ekle(const Ogrenci &ogrenci, int deger);
    void ekle(const Anahtarlar &anahtarlar, int deger);
    // Takes a value out (the first entry with it), so it is found no more.
    void cikar(int deger);

    // The value of the student the rule finds for `aranan`; nothing when there is none or when
    // the names that would decide are carried by several entries, or by several students of
    // `kendiSinavi` (the students of the exam `aranan` comes from, when given).
    std::optional<int> bul(const Ogrenci &aranan, const Dizin *kendiSinavi = nullptr) const;
    std::optional<int> bul(const Anahtarlar &aranan, const Dizin *kendiSinavi = nullptr) const;
    // True when the rule knows `ogrenci` by names that several entries carry: such a student
    // cannot be told from a namesake here, and is found by nobody.
    bool belirsiz(const Ogrenci &ogrenci) const;
    bool belirsiz(const Anahtarlar &anahtarlar) const;

private:
    struct Kayit
    {
        Anahtarlar anahtarlar;
        int deger = 0;
    };
    std::optional<int> ilk(const QString &anahtar) const;
    int adSayisi(const QString &anahtar) const { return m_adSayisi.value(anahtar); }

    Kural m_kural;
    QList<Kayit> m_kayitlar;
    QHash<QString, QList<int>> m_anahtarlar; // key -> indexes into m_kayitlar, in order added
    QHash<QString, int> m_adSayisi;          // names key -> entries carrying it
};

// The student's OgrenciID in an exam's database (every value bound; the statement narrows, the
// rule decides); nothing when not found or the lookup failed.
std::optional<int> Bul(Db &sinav, const Ogrenci &aranan, Kural kural);
// True when the rule knows the student by names that several students of the exam carry (all
// classes).
bool Belirsiz(Db &sinav, const Ogrenci &ogrenci, Kural kural);

} // namespace OgrenciEsleme
