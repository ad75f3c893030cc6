#pragma once

// Which answer-key rows mark the sheet's bubbles. A question of the answer key is open-ended in a
// booklet when it has an open-ended key row there (AcikUcluCevaplar, same subject, question and
// booklet). A question whose open-ended box is ticked after it had a multiple-choice key keeps its
// Sorular rows; from then on it is counted once, by its open-ended key: its Sorular row in that
// booklet marks nothing, neither right, wrong nor blank. The scoring run and the topic, item and
// outcome analyses take the key through this rule.

#include <QString>

class Db;

namespace AcikUcluSoru {

// An SQL truth value: the Sorular row under `tablo` (a table name or alias) is an open-ended
// question's. "0" when the exam has no open-ended key table.
QString AcikUcluMu(Db &db, const QString &tablo);

// The same test for a file known to have the open-ended key table (the digest of what a run
// reads checks the table itself).
QString Kosul(const QString &tablo);

// The opposite, for a WHERE clause: the row is a multiple-choice question's key.
QString SecmeliMi(Db &db, const QString &tablo);

} // namespace AcikUcluSoru
