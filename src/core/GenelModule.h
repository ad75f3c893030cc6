#pragma once

// General helpers: files and folders, INI files, text replacement, the computer's name.
// The helpers that work on controls and grids live in core/ui/GenelModuleUi.h.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace GenelModule {

// File test: an existing, readable file (a folder answers false). With the folder flag:
// any existing entry, folder or file.
bool DosyaVarmi(const QString &path);
bool DosyaVarmi(const QString &path, bool folderFlag);

// Starts a command line and waits for its end, keeping the windows alive. Silent on failure.
void ProgramBekle(const QString &commandLine, int windowStyle = 0);

// Error handlers are armed when this answers True; it always does.
constexpr bool DerlenmisMi()
{
    return true;
}

// Replaces every occurrence, left to right, never searching inserted text again.
QString Degistir(const QString &text, const QString &find, const QString &replacement);

// INI access. mode "WRITE" writes value under section/key and returns ""; "GET" returns the
// stored value (at most 254 characters) or "". The errors come back as texts:
// "Mode Hatası", "Secname Hatası", "Keyname Hatası", "ERROR KeyValue".
// INI files are Windows-1254 with CR LF lines.
QString IniOkuYaz(const QString &mode, const QString &file, const QString &section, const QString &key,
                  const QVariant &value = QVariant());

// Deletes everything inside a folder; the folder stays. Stops at the first entry that cannot be
// removed and answers false; true when the folder is empty afterwards or does not exist.
bool KlasorIceriginiSil(const QString &folder);
// Copies a folder tree into target (created when missing), replacing files of the same name.
void CopySubDirectory(const QString &source, const QString &target);
// Copies a file over `to`: the copy is made beside `to` under a passing name
// ("<name of to>.~XXXXXX.tmp") and then takes its place in one step, so a copy that fails (a
// source that cannot be read, a full disk) leaves the file that was there as it was. "" on
// success, else the reason. `eachBlock` is called after every megabyte copied (a long run's beat).
QString replaceFile(const QString &from, const QString &to, const std::function<void()> &eachBlock = {});
// A passing copy that only a program killed while copying leaves behind: replaceFile's
// "<name>.~XXXXXX.tmp", or Qt's own "qt_temp.XXXXXX" of QFile::copy.
bool isPassingCopy(const QString &fileName);
// Removes the passing copies of a folder (and of its sub-folders when recursive) for which
// `take` answers true (every one when it is empty); answers the paths removed.
QStringList removePassingCopies(const QString &folder, bool recursive,
                                const std::function<bool(const QString &fileName)> &take = {});
// Creates every missing level of a path; always true.
bool KlasorOlustur(const QString &path);
// Deletes a file whatever its attributes; failures are ignored.
void DosyaSil(const QString &path);
// The computer's network name; "????" when it cannot be read.
QString MakineAdi();

} // namespace GenelModule
