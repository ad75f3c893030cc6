#pragma once

// A file an export has written is opened with the computer's program for it. Where no program
// opens it, the window that wrote it says so in its one box: that the file was written, where it
// is, and how it can be opened; the export itself has still succeeded. Every export that opens
// the file it wrote goes through here.

#include "core/Result.h"

#include <QString>

namespace YazilanDosya {

// The line naming the written file: "<tur> dosyası yazıldı: <path><ek>". `tur` names the file's
// kind as the user knows it ("Excel", "PDF"); `ek` is what the window adds to the name (the
// report exports' page count, " (57 sayfa)").
QString YazildiMetni(const QString &yol, const QString &tur, const QString &ek = {});

// Opens the written file. Fails, with the words of the window's box, when no program on this
// computer opens it: the written line (as `YazildiMetni`), then why it was not opened and the
// folder it lies in.
Result<void> Ac(const QString &yol, const QString &tur, const QString &ek = {});

// The box's words for a written file that no program opened.
QString AcilamadiMetni(const QString &yol, const QString &tur, const QString &ek = {});

} // namespace YazilanDosya
