#pragma once

// A file an export has written is opened with the computer's program for it. Where no program
// opens it, a box says that the file was written, where it is, and how it can be opened; the
// export itself has still succeeded. Every export that opens the file it wrote goes through here.

#include <QString>

namespace YazilanDosya {

// Opens the written file; false (after the box) when it could not be opened. `tur` names the
// file's kind as the user knows it ("Excel", "PDF").
bool Ac(const QString &yol, const QString &tur);

// The box's words for a written file that no program opened.
QString AcilamadiMetni(const QString &yol, const QString &tur);

} // namespace YazilanDosya
