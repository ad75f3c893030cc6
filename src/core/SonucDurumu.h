#pragma once

// Which students of an exam have current results: the one rule every place that shows, prints,
// exports or sends results reads by.
//
// A student's results are his counts and nets in Cevaplar and his rows in Puanlar. The import
// writes a student's answer rows without results, and every change of his sheet (a new import of
// it, a correction in the record check or the student window) takes them away again
// (SonuclariSil): counts and nets empty, score rows deleted. Only the scoring run fills them,
// and it gives every student it scores his score rows. A student is current when none of his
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
// Readers take only current students (GuncelKosulu); the window names the others, or says that
// the exam is not scored or that its results are old, before its run (core/ui/SonucDenetimi).

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Db;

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
    // The exam holds results a save of what the scoring run reads has made old.
    bool eskimis = false;
    // The students whose results are not current, by class and number.
    QList<Ogrenci> guncelOlmayanlar;
};

// The exam's state; nothing when a query fails (db.lastError()).
std::optional<Durum> Oku(Db &db);
// Whether one student's results are current; nothing when the query fails.
std::optional<bool> Guncel(Db &db, qint64 ogrenciID);

// The student's sheet changed in test `dersID` (0: in every test): his counts and nets in it and
// his scores are taken away until the next scoring run. Runs in the caller's transaction; false
// when a statement failed.
[[nodiscard]] bool SonuclariSil(Db &db, qint64 ogrenciID, int dersID = 0);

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
// A complete scoring run computed every result again: the mark goes. Runs in the caller's
// transaction; false when the statement failed.
[[nodiscard]] bool SonuclarGuncellendi(Db &db);
// Whether the exam has score rows: a scoring run has scored some of its students. Nothing when
// the query fails.
std::optional<bool> PuanSatiriVar(Db &db);

// The box before a run on an exam that is not scored.
QString PuanlanmamisMesaji();
// The box before a run on an exam whose results are old.
QString EskimisMesaji();
// What a window says after a save that made the exam's results old.
QString EskidiMesaji();
// The question whether to score the exam now, after an import or a save: "again" only on an
// exam a scoring run has scored before.
QString HesaplamaSorusu(bool dahaOncePuanlandi);
// The question before a run when some students' results are not current: names them (up to a
// limit, then how many more) and asks whether to go on without them.
QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler);

} // namespace SonucDurumu
