#pragma once

// Before a run that shows, prints, exports or sends the exam's results (lists, cards,
// comparisons, messages): an exam that is not scored, or whose results a change of its key or
// definition made old, is said and the run does not start;
// students whose results are not current (their sheets changed since the last scoring) are
// named, and the officer chooses to go on without them or to stop and score first. The runs
// themselves read only current students (core/SonucDurumu).

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Db;
class QByteArray;

namespace DigerSinavlar {
class Okuma;
}

// True when the run may go on; otherwise the box has been shown here. A failing query shows the
// database error under `yer`.
bool SonuclarHazir(Db &db, const QString &yer);

class RunProgress;
// The same as the first step of a run that reads the results (`ilerleme`): the exam's state and,
// when `damga` is given, what its results are now (DigerSinavlar::Damga, for the run to keep) are
// read under a step of their own ("Sonuçların Denetlenmesi") whose window stands before the first
// row is read; the reading's loops give it its turns and ask the run's stop
// (SonucDurumu::DenetimAdimi). The step ends before any box. A stop answers false with no box: the
// run ends there.
bool SonuclarHazir(Db &db, const QString &yer, RunProgress &ilerleme, QByteArray *damga);

// What a report, a card or a comparison made after the check carries of the results: what it
// reads of other exams (`digerleri`, read first: a card's earlier exams), then the active exam
// (DigerSinavlar::EtkinSinav). A whole school's results are read for it (about a second for 20 000
// students), so it is read in the check's step, with the state: `okuma` gets it once the run may
// go on. Every press that takes such a reading takes it here, or through EtkinSinavOkumasi.
using DigerOkumasi = std::function<DigerSinavlar::Okuma()>;
bool SonuclarHazir(Db &db, const QString &yer, RunProgress &ilerleme, DigerSinavlar::Okuma &okuma,
                   const DigerOkumasi &digerleri = {});

// The same at the press of a command that prints or sends the results of students a list named
// earlier, and reads them when it runs (the cards), as the first step of the press's run
// (`ilerleme`) with the reading they carry (`okuma`, as above): the results may have become old
// since the list was filled. An exam that is not scored now, or whose results are old, is said as
// above and false answered. Of the listed students (`listede`: their OgrenciIDs, asked only when
// some student's results are not current), those whose results are not current now are named and
// the officer chooses to go on without them (`disarida` gets them; the caller leaves them out) or
// to stop. The students the list left out were named when it was filled.
using Listedekiler = std::function<QList<qint64>()>;
bool SonuclarHazir(Db &db, const QString &yer, const Listedekiler &listede, QList<qint64> &disarida,
                   RunProgress &ilerleme, DigerSinavlar::Okuma &okuma, const DigerOkumasi &digerleri = {});

// The reading alone, as the check's step of a run that asks nothing of the exam's state before it
// shows what it computed (the topic analyses): nothing when the run's stop was asked.
std::optional<DigerSinavlar::Okuma> EtkinSinavOkumasi(Db &db, RunProgress &ilerleme);

// `oku`, a press's work that reads exams by their state (DigerSinavlar::Okuma::Oku: after a
// commit, each exam's state and the digest of its stored results, a whole school's rows), as the
// check's step of the press's run (`ilerleme`): its window stands, named, before the first row is
// read, the reading's loops give it its turns and ask its stop. False when the stop was asked:
// what `oku` made stands for nothing (Okuma::Oku answers Okunamadi from then on, naming nothing).
bool DenetimAdimindaOku(RunProgress &ilerleme, const std::function<void()> &oku);

// At the press of a command that prints, exports or sends results a window holds (a list it
// filled, a table it computed): `damga` is what the exam's results were when it read them
// (DigerSinavlar::Damga). True while they are as they were. Otherwise the box says why: an exam
// that is not scored now or whose results are old as SonuclarHazir says it, else that its results
// changed since and the window must read them again (`komut`, the command that reads them); the
// answer is false and the caller empties what it holds, so its old values are never served. A
// send asking between its messages leads the box with `basi` (what went and what did not). Read
// as SonuclarDegismediMi reads (its step when not known); a stop there answers false with no box.
bool SonuclarDegismedi(Db &db, const QString &yer, const QByteArray &damga, const QString &komut,
                       const QString &basi = QString());

// What a check at the press of a command that prints or exports what a window holds found: the
// results stand as they were read; they changed (the box has said so; the caller empties what it
// holds); or the officer stopped the check: no box, nothing goes out, and what the window holds
// stays as it is (a stop finds nothing of the results).
enum class Denetim { Degismedi, Degisti, Durduruldu };

// SonuclarDegismedi at such a press. When what the results are now is not known without
// reading them (a commit since they were read, even one that changed nothing of them), that
// reading is the check's step of the press's run: its progress window stands before the first
// row is read and the program's other controls wait meanwhile; known, it is answered at once,
// with no window. On Degismedi `okuma`, when given, gets the reading a report of them carries
// (DigerSinavlar::EtkinSinav), read in the same step.
// A send asking between its messages leads the box with `basi`, as SonuclarDegismedi.
Denetim SonuclarDegismediMi(Db &db, const QString &yer, const QByteArray &damga, const QString &komut,
                            DigerSinavlar::Okuma *okuma = nullptr, const QString &basi = QString());

// After a save of what a scoring run reads (SonucDurumu::Kaydet): when it made the exam's
// results old, says so.
void EskidiyseSoyle(bool eskidi);
// The same naming what the save changed (SonucDurumu::EskidiMesaji).
void EskidiyseSoyle(bool eskidi, const QString &degisen);

// Before a table computed from other exams' results is shown, printed or charted again: when an
// exam it read has changed since (DigerSinavlar::Okuma::Degisenler), says which and answers
// false; the caller empties the table, so its old values are never served.
bool DigerSinavlarDegismedi(const DigerSinavlar::Okuma &okuma);
// The same at a press, read as SonuclarDegismediMi reads (its step when not known, its stop).
Denetim DigerSinavlarDegismediMi(const DigerSinavlar::Okuma &okuma);

// At the press of a command that prints, writes or sends what was made earlier from the results
// of the exams `okuma` read (a report's pages, card files to send): true while each of them holds
// the results it read. Otherwise the box names each exam that changed and why, then `sonra` (what
// was not done and what to do, `ne` being what was made); the answer is false and nothing goes out.
bool HazirlananSonuclarDegismedi(const DigerSinavlar::Okuma &okuma, const QString &ne, const QString &sonra);
// The same at a press, read as SonuclarDegismediMi reads (its step when not known, its stop).
Denetim HazirlananSonuclarDegismediMi(const DigerSinavlar::Okuma &okuma, const QString &ne,
                                      const QString &sonra);
