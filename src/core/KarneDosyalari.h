#pragma once

// The card files the program makes to send by e-mail: one PDF a student in "TEMP" of the program
// folder, named "<row>_<dd.MM.yyyy>_<exam number>.PDF". They hold the students' results, so none
// stays behind: a send's files are deleted once its window closes, on a thread of their own
// (FreedElsewhere: a school's cards take seconds to delete, and the program's end waits for them),
// and those a send ended by a signal left are deleted at the next start.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace KarneDosyalari {

// "TEMP" of the program folder.
QString klasor();

// The name of a student's card file: "<row>_<dd.MM.yyyy>_<exam number>.PDF", blanks removed.
QString adi(int satir, const QDate &sinavTarih, int sinavKod);
// Whether a file name is one `adi` gives.
bool kartAdiMi(const QString &dosyaAdi);

// Deletes the files among `dosyalar` that lie within `icindeki` (in it or a folder of it, the
// folders' links resolved) on a thread of their own, and returns at once. A link is never
// followed: one among the files stays, and so does what it points at.
void sil(const QStringList &dosyalar, const QString &icindeki = klasor());

// Before cards are written anew, under the names a deletion handed off may still be deleting:
// waits for it, off this thread while its event loop takes a run's turns (RunPacing::turningWhile).
void silinenleriBekle();

// At start-up: deletes the card files (by their names) lying in the folder itself, an earlier run's.
// Nothing else there is touched, no folder below it, no link; a folder that is itself a link is
// left alone. The number deleted.
int kalanlariSil();

// Tests: called on the deleting thread before a deletion's files go (empty: nothing).
void setSilmeOncesi(std::function<void()> oncesi);

} // namespace KarneDosyalari
