#pragma once

// Which students of an exam have current results: the one rule every place that shows, prints,
// exports or sends results reads by.
//
// A student's results are his counts and nets in Cevaplar and his rows in Puanlar. The import
// writes a student's answer rows without results, and every change of his sheet (a new import of
// it, a correction in the record check) takes them away again (SonuclariSil): counts and nets
// empty, score rows deleted. Only the scoring run fills them. A student is current when none of
// his answer rows lacks a net. Rows that hold counts of 0 written at an import by earlier
// versions read as current: such an exam was scored after its import.
//
// Readers take only current students (GuncelKosulu); the window names the others, or says that
// the exam is not scored, before its run (core/ui/SonucDenetimi).

#include <QList>
#include <QString>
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
    // The students whose results are not current, by class and number.
    QList<Ogrenci> guncelOlmayanlar;
};

// The exam's state; nothing when a query fails (db.lastError()).
std::optional<Durum> Oku(Db &db);

// The student's sheet changed in test `dersID` (0: in every test): his counts and nets in it and
// his scores are taken away until the next scoring run. Runs in the caller's transaction; false
// when a statement failed.
[[nodiscard]] bool SonuclariSil(Db &db, qint64 ogrenciID, int dersID = 0);

// The box before a run on an exam that is not scored.
QString PuanlanmamisMesaji();
// The question before a run when some students' results are not current: names them (up to a
// limit, then how many more) and asks whether to go on without them.
QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler);

} // namespace SonucDurumu
