#pragma once

// The subjects an exam has. Lists, cards and grids walk fixed subject lists that keep a place
// for subjects the standard structure has no row for (the YGS sub-subject 204, the LYS 1404).
// An exam has a subject when its database holds the subject's Dersler row. A place whose
// subject the exam does not have shows nothing: no heading, no count, no "-", no row. A list or
// grid built at run time leaves it out; a printed layout whose places are fixed leaves it blank.

#include <QList>

class Db;

namespace SinavDersleri {

// The subjects of `yerler` the exam has, in their order. False when the read fails (the reason
// in db.lastError()); the list is then empty.
bool Olanlar(Db &db, const QList<int> &yerler, QList<int> &olanlar);

} // namespace SinavDersleri
