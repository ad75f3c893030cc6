#pragma once

// Before a run that shows, prints, exports or sends the exam's results (lists, cards,
// comparisons, messages): an exam that is not scored, or whose results a change of its key or
// definition made old, is said and the run does not start;
// students whose results are not current (their sheets changed since the last scoring) are
// named, and the officer chooses to go on without them or to stop and score first. The runs
// themselves read only current students (core/SonucDurumu).

class Db;
class QString;

// True when the run may go on; otherwise the box has been shown here. A failing query shows the
// database error under `yer`.
bool SonuclarHazir(Db &db, const QString &yer);

// After a save of what a scoring run reads (SonucDurumu::Kaydet): when it made the exam's
// results old, says so.
void EskidiyseSoyle(bool eskidi);

namespace DigerSinavlar {
class Okuma;
}

// Before a table computed from other exams' results is shown, printed or charted again: when an
// exam it read has changed since (DigerSinavlar::Okuma::Degisenler), says which and answers
// false; the caller empties the table, so its old values are never served.
bool DigerSinavlarDegismedi(const DigerSinavlar::Okuma &okuma);
