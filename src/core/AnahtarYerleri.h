#pragma once

// Where the questions of an answer key stand in a booklet. In each booklet a subject's questions
// stand at places (SiraNo) from 1 to the subject's question count, one question a place: a sheet's
// n-th bubble of the subject is marked by the key at place n, so two questions at one place leave
// one of them unmarked and some place without a key, for every student, and a place outside the
// count marks nothing.
//
// A question is one question however many key rows it has in a booklet: where it has an
// open-ended key row (AcikUcluCevaplar) that row stands for it and gives its place, and its
// multiple-choice row there places nothing (core/AcikUcluSoru); an open-ended row without a place
// (0 or empty) stands on no bubble of that booklet, as the run reads it. Rows of a sub-subject place
// nothing: a grouped subject's questions stand in its own booklet, its sub-subjects taking ranges
// of those places (core/AltDersAraligi).
//
// Every writer of key rows or of a subject's question count asks this rule before its write stands
// (Reddi), and the key window and the scoring run name a key stored otherwise.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Db;

namespace AnahtarYerleri {

// One key row as the rule reads it.
struct Satir
{
    int dersID = 0;
    int kitapcik = 0;
    qint64 soruID = 0;
    double sira = 0;       // SiraNo as stored; an empty one reads 0
    bool acikUclu = false; // an open-ended key row (AcikUcluCevaplar)
};

// A main subject: its name and question count.
struct Ders
{
    QString ad;
    int soruSayisi = 0;
};

// A question of a subject's booklet that does not stand alone at a place from 1 to the count.
struct Hata
{
    int dersID = 0;
    QString dersAd;
    int kitapcik = 0;
    int soruSayisi = 0;
    double sira = 0;   // the place as stored
    qint64 soru = 0;   // the question (SoruID) standing there first
    qint64 ikinci = 0; // another question at the same place; 0: `soru`'s place is outside 1 to the count
    bool operator==(const Hata &) const = default;
};

// A key row's place: a whole number from 1; 0 (no place) for anything else.
int Yer(double sira);

// A booklet's letter as the officer reads it (1: "A"); its number beyond "Z".
QString KitapcikHarfi(int kitapcik);

// The questions of each subject's booklet that share a place or stand outside 1 to its count, by
// subject, booklet and place. Rows of a subject `dersler` lacks (a sub-subject's, or one the exam
// does not have) are left out.
QList<Hata> Denetle(const QList<Satir> &satirlar, const QHash<int, Ders> &dersler);

// The part of the stored key a check reads: the subjects (empty: every main subject) and the
// booklets (empty: every booklet).
struct Kapsam
{
    QList<int> dersler;
    QList<int> kitapciklar;
};

// The stored key's faults within `kapsam`; nothing when the file cannot be read.
std::optional<QList<Hata>> Oku(Db &db, const Kapsam &kapsam = {});

// The question's number within its subject ("29" for SoruID 210029 of subject 10); the SoruID
// itself when it is not of the subject's form.
qint64 SoruNumarasi(int dersID, qint64 soruID);

// Each fault as a line the officer reads ("Türk Dili ve Edebiyatı dersinin A kitapçığında 30. sırada
// iki soru var: 29. ve 30. sorular."), the first ten and how many more.
QString Adlandir(const QList<Hata> &hatalar);

// The stored key within `kapsam` as the officer reads it: false when the file cannot be read; else
// `metin` is `bas`, each fault (above) and `son`, empty when there is none.
bool Adlandir(Db &db, const Kapsam &kapsam, const QString &bas, const QString &son, QString &metin);

// The one check every writer of what the rule measures asks inside its transaction, after it wrote:
// the key's rows (the answer key's save, the workbook, the copy from another exam, the reader's key
// lines, the open-ended key) and the subjects' question counts (a subject's save and its standard
// values, a sub-subject's and its group's count). False when the file cannot be read; otherwise
// `reddi` is the refusal, empty when every question within `kapsam` stands alone at a place from
// 1 to its count: `neKaydedilmedi` ("Cevap anahtarı kaydedilmedi"), the rule, each fault, then
// `neYapilmali` on a paragraph of its own. A writer that gets a refusal rolls its write back and
// shows it ("DİKKAT").
bool Reddi(Db &db, const Kapsam &kapsam, const QString &neKaydedilmedi, const QString &neYapilmali,
           QString &reddi);

} // namespace AnahtarYerleri
