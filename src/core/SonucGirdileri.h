#pragma once

// What a scoring run reads of the exam, as one digest: each table's part, read only as the run
// reads it (the rows it takes, the values it takes of them), with the values' types. The rule of
// current results (core/SonucDurumu) stores it beside the results and compares it with the exam.

#include <QStringList>

#include <optional>

struct sqlite3;

namespace SonucGirdileri {

// The exam setting of the matching with the linked YGS exams: 2 = number and names.
inline constexpr int kEslestirmeAyari = 18;

// The digest of everything a run reads of the exam through the connection, with whether the
// program's fixed YGS scores file is there (the run takes the exam's fixed scores only then);
// nothing when a query fails.
std::optional<QString> Oku(sqlite3 *h, bool sabitPuanDosyasi);

// The digest of the rows the statements read, in order; nothing when one fails.
std::optional<QString> SorgularinOzeti(sqlite3 *h, const QStringList &sorgular);

// One setting of the exam as a number, read as the run reads it (KorvenModule::AyarTamSayisi); 0
// when the exam does not hold it.
int Ayar(sqlite3 *h, int alanId);

} // namespace SonucGirdileri
