#pragma once

// Which students of an exam have current results: the one rule every place that shows, prints,
// exports or sends results reads by.
//
// A student's results are his counts and nets in Cevaplar and his rows in Puanlar. The import
// writes a student's answer rows without results, and every change of his sheet (a new import of
// it, a correction in the record check or the student window) takes them away again
// (SonuclariSil): counts and nets empty, score rows deleted. Only the scoring run fills them,
// and it gives every student it scores his score rows. The others' class and institution ranks
// count every ranked student's score and every sheet the run read: a ranked student's sheet
// changed, or a new student's sheet written into a scored exam (KagitEklendi), marks the
// exam's results old as well, in the same transaction. A student is current when none of his
// answer rows lacks a net and the exam has score rows: an exam with answer rows and not a single
// score row was never scored (counts of 0 that earlier versions wrote at an import are no
// results).
//
// What a scoring run reads of the exam besides the sheets (the key, question counts, score
// types and weights, the YGS link, the open-ended key, the booklet count and the wrong-to-right
// setting) is saved through TanimKaydet: a save that changes it on an exam with results marks
// the exam's results old in its own transaction, and no student is current until a complete
// scoring run takes the mark away (SonuclarGuncellendi, in the run's transaction).
//
// An LYS exam's run also reads outside the exam: its linked YGS exams' results, the year's
// national-results pool, the program's fixed YGS scores file. A complete run stores the digest
// of what each of them held as it read it (KaynaklariKaydet, in the run's transaction); while
// one of them holds something else, the exam's results are old, whoever changed it and in
// whichever exam (a rescoring, a result taken away, a mark of old results, a restore), and the
// state names what changed (Durum::degisenKaynaklar).
//
// Readers take only current students (GuncelKosulu); the window names the others, or says that
// the exam is not scored or that its results are old, before its run (core/ui/SonucDenetimi).

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Db;
struct sqlite3;

namespace SonucDurumu {

// The condition that the student whose OgrenciID the SQL expression `ogrenciID` gives has
// current results (a correlated subquery, no bound values).
QString GuncelKosulu(const QString &ogrenciID = QStringLiteral("Ogrenciler.OgrenciID"));

struct Ogrenci
{
    qint64 id = 0;
    QString numara;
    QString ad;
    QString soyad;
    QString sinif; // level and branch ("10A")
};

struct Durum
{
    // Some student with results (answer or score rows) has current ones.
    bool puanlanmis = false;
    // The exam holds results a save of what the scoring run reads, or a change of what its last
    // complete run read outside the exam, has made old.
    bool eskimis = false;
    // What the last complete run read outside the exam and holds something else now, as the
    // officer knows it ("YGS sınavı 3 - Deneme").
    QStringList degisenKaynaklar;
    // The students whose results are not current, by class and number.
    QList<Ogrenci> guncelOlmayanlar;
};

// The exam's state; nothing when a query fails (db.lastError()).
std::optional<Durum> Oku(Db &db);
// Whether one student's results are current; nothing when the query fails.
std::optional<bool> Guncel(Db &db, qint64 ogrenciID);

// The student's sheet changed in test `dersID` (0: in every test): his counts and nets in it and
// his scores are taken away until the next scoring run. When he held score rows, the others'
// ranks were computed with his old score: the exam's results are marked old. Runs in the
// caller's transaction; false when a statement failed; `eskidi` (when given) tells whether this
// change made the results old.
[[nodiscard]] bool SonuclariSil(Db &db, qint64 ogrenciID, int dersID = 0, bool *eskidi = nullptr);
// A new student's sheet was written into the exam: a scored exam's ranks were computed without
// him, and its results are marked old in the caller's transaction. False when a statement
// failed; `eskidi` as above.
[[nodiscard]] bool KagitEklendi(Db &db, bool *eskidi = nullptr);

// The exam's setting row (GenelDegerler) that marks its results old.
inline constexpr int kEskiSonucAyari = 3001;

// Runs `yaz` (a save of what a scoring run reads of the exam) in one transaction; when the
// exam has score rows and what the run reads differs afterwards, marks the exam's results old
// in the same transaction. True when it committed; `eskidi` (when given) tells whether this
// save made the results old.
[[nodiscard]] bool TanimKaydet(Db &db, const std::function<bool()> &yaz, bool *eskidi = nullptr);
// The two halves of TanimKaydet for a save that holds its own transaction: the digest of what
// a scoring run reads, taken inside the transaction before the save writes (nothing when a
// query fails), and the mark after the writes, before the commit (false when a statement
// failed).
std::optional<QByteArray> TanimOzeti(Db &db);
[[nodiscard]] bool DegistiyseEskit(Db &db, const QByteArray &once, bool *eskidi = nullptr);
// Where the ranks place a student: his class, branch and institution as the scoring run reads
// them, when he holds score rows (he was ranked with the others); a null text when he holds none
// or is not there; nothing when the query fails. Taken in the caller's transaction before a
// change of his record or his deletion.
std::optional<QString> SiraYeri(Db &db, qint64 ogrenciID);
// After that change: when he was ranked (`once` not null) and is gone or stands in another class,
// branch or institution, the others' class and institution ranks were computed with him, and the
// exam's results are marked old in the caller's transaction. False when a statement failed;
// `eskidi` (when given) tells whether this change made the results old.
[[nodiscard]] bool SiradanCiktiysaEskit(Db &db, const QString &once, qint64 ogrenciID,
                                        bool *eskidi = nullptr);
// A complete scoring run computed every result again: the mark goes. Runs in the caller's
// transaction; false when the statement failed.
[[nodiscard]] bool SonuclarGuncellendi(Db &db);
// Whether the exam has score rows: a scoring run has scored some of its students. Nothing when
// the query fails.
std::optional<bool> PuanSatiriVar(Db &db);

// What an LYS exam's scoring run reads outside the exam.
struct Kaynaklar
{
    bool sabitPuanlar = false; // the program's fixed YGS scores file (whether it is there)
    bool havuz = false;        // the year's national-results pool
    QList<int> sinavlar;       // the linked YGS exams of the year
};
// One of them as a run stores it: the setting row (from kKaynakAyari on), the name it is found
// by and the digest of what it holds.
struct KaynakOzeti
{
    int alanId = 0;
    QString ad;
    QString ozet;
};
// The setting rows that hold them.
inline constexpr int kKaynakAyari = 3100;
inline constexpr int kSonKaynakAyari = 3199;
// The digests of the sources as they are now, taken before the run reads them (a source that
// changes meanwhile leaves the results old). The exam's own folder holds the exams and the pool.
QList<KaynakOzeti> KaynaklariOzetle(Db &db, const Kaynaklar &kaynaklar);
// A complete run stores what it read outside the exam, in its transaction (replacing what the
// last one stored; an empty list for an exam that reads nothing outside). False when a
// statement failed.
[[nodiscard]] bool KaynaklariKaydet(Db &db, const QList<KaynakOzeti> &ozetler);
// Registers on a new connection the SQL function GuncelKosulu compares the stored digests by.
void BaglantiyaTanit(sqlite3 *baglanti);

// The box before a run on an exam that is not scored.
QString PuanlanmamisMesaji();
// The box before a run on an exam whose results are old.
QString EskimisMesaji();
// The same for the state read: names what changed outside the exam when that made it old.
QString EskimisMesaji(const Durum &durum);
// What a window says after a save that made the exam's results old.
QString EskidiMesaji();
// The question whether to score the exam now, after an import or a save: "again" only on an
// exam a scoring run has scored before.
QString HesaplamaSorusu(bool dahaOncePuanlandi);
// The question before a run when some students' results are not current: names them (up to a
// limit, then how many more) and asks whether to go on without them.
QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler);

} // namespace SonucDurumu
