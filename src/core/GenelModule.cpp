/*
 * File, folder and INI helpers that keep no data between calls. INI access goes through IniOkuYaz,
 * which checks its arguments and then scans the file's lines from the top each time.
 * CopySubDirectory walks a tree with copyFolder, which hands each file to replaceFile; that one
 * writes beside the destination and renames at the end, and isPassingCopy recognises what a
 * broken-off copy leaves. replaceFile answers with the reason of a failure, and copyFolder shows
 * it through HataBildir.
 */
#include "core/GenelModule.h"

#include "core/Clock.h"
#include "core/Cp1254.h"
#include "core/Genel_Ayarlar.h"
#include "core/INFRA.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/Shell.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>

namespace GenelModule {

bool DosyaVarmi(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        return false;
    // Existence alone is not enough here: the file is opened once, so one the user may not read
    // answers false.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

bool DosyaVarmi(const QString &path, bool)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

void ProgramBekle(const QString &commandLine, int)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return;
    const QString program = parts.takeFirst();
    Shell::startAndWait(program, parts);
}

QString Degistir(const QString &text, const QString &find, const QString &replacement)
{
    // An empty search text would be found again at the same place without from moving on, and the
    // loop below would not end.
    if (find.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        // Goes on behind the match in the source text: "aaa" with "aa" replaced by "a" gives "a"
        // plus the untouched last "a", so "aa".
        from = at + find.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

namespace {

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return QString();
}

// Kept apart from sectionName because "[]" has an empty name but still ends the section before it.
bool isSectionLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.indexOf(u']') > 0;
}

// Key of a "key=value" line, or "" for other lines.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    // A line starting with "=" has no key; in "a=b=c" the first "=" divides, giving key "a" and
    // value "b=c".
    if (eq <= 0)
        return QString();
    return line.left(eq).trimmed();
}

QString iniGet(const QString &file, const QString &section, const QString &key)
{
    QStringList lines;
    if (!Cp1254::readLines(file, lines))
        return QString();
    bool inSection = false;
    for (const QString &line : std::as_const(lines)) {
        if (isSectionLine(line)) {
            // Each header switches this on or off again, so a second section of the same name is
            // searched too; the first matching key wins.
            inSection = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        if (keyOf(line).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
        // One pair of equal quotes around the value is dropped; a lone quote is shorter than two
        // characters and stays.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value.left(254);
    }
    return QString();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

void iniWrite(const QString &file, const QString &section, const QString &key, const QString &value)
{
    QStringList lines;
    // A file that is there but cannot be read is left alone rather than replaced by this
    // one entry.
    if (!Cp1254::readLines(file, lines) && QFileInfo::exists(file))
        return;
    const QString entry = key + u'=' + value;
    // sectionStart is -1 until the wanted header is met; the scan ends at the next header after
    // it, so only the first section of that name is changed.
    int sectionStart = -1;
    int sectionEnd = -1; // index after the last non-empty line of the section
    for (int i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i])) {
            if (sectionStart >= 0)
                break;
            if (sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            Cp1254::writeLines(file, lines);
            return;
        }
        // A new entry goes before the blank lines that close a section: for "[A]", "x=1", "",
        // "[B]" sectionEnd ends at 2 and the entry lands right under "x=1".
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionStart < 0) {
        lines << u'[' + section + u']' << entry;
    } else {
        lines.insert(sectionEnd, entry);
    }
    Cp1254::writeLines(file, lines);
}

} // namespace

QString IniOkuYaz(const QString &mode, const QString &file, const QString &section, const QString &key,
                  const QVariant &value)
{
    // The three checks hold for both modes and come before the file is touched; a mode other than
    // WRITE or GET falls through to an empty answer.
    if (mode.isEmpty())
        return QStringLiteral("Mode Hatası");
    if (section.isEmpty())
        return QStringLiteral("Secname Hatası");
    if (key.isEmpty())
        return QStringLiteral("Keyname Hatası");
    if (mode.compare(u"WRITE", Qt::CaseInsensitive) == 0) {
        // A line break, a "]" in the section or a "=" in the key would write lines of
        // their own into the file and change other entries.
        if (hasLineBreak(section) || section.contains(u']'))
            return QStringLiteral("Secname Hatası");
        if (hasLineBreak(key) || key.contains(u'='))
            return QStringLiteral("Keyname Hatası");
        if (!value.isValid() || value.isNull())
            return QStringLiteral("ERROR KeyValue");
        if (value.typeId() != QMetaType::QString && !value.canConvert<QString>()) {
            Genel_Ayarlar::UyariBildir({QStringLiteral("Type mismatch"), vb::OKOnly, kProgramTitle});
            ProgramEnd();
            return QString();
        }
        const QString text = INFRA::MetinHali(value);
        if (text.isEmpty() || hasLineBreak(text))
            return QStringLiteral("ERROR KeyValue");
        iniWrite(file, section, key, text);
        return QString();
    }
    if (mode.compare(u"GET", Qt::CaseInsensitive) == 0) {
        const QString v = iniGet(file, section, key);
        if (v.startsWith(u"Failed"))
            return QString();
        return v;
    }
    return QString();
}

bool KlasorIceriginiSil(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        // rmdir takes only an empty folder, so its contents go first. A link to a folder is not
        // entered, or the files it points to would be deleted.
        if (fi.isDir() && !fi.isSymLink()) {
            if (!KlasorIceriginiSil(fi.filePath()) || !dir.rmdir(fi.fileName()))
                return false;
        } else {
            // A link is removed itself; its target's permissions stay as they are.
            if (!fi.isSymLink())
                QFile::setPermissions(fi.filePath(), QFile::permissions(fi.filePath()) | QFile::WriteOwner);
            if (!QFile::remove(fi.filePath()))
                return false;
        }
    }
    return true;
}

QString replaceFile(const QString &from, const QString &to, const std::function<void()> &eachBlock)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    // Written here rather than by QFile::copy, which would go through a passing file of its own.
    QTemporaryFile copy(to + QStringLiteral(".~XXXXXX.tmp"));
    // A return from here until the rename also drops the temporary file, since QTemporaryFile
    // removes it when it goes out of scope.
    if (!copy.open())
        return copy.errorString();
    // Blocks of 1,048,576 bytes; a source of 2.5 times that is read in three blocks, and eachBlock
    // runs three times.
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return in.errorString();
        if (n == 0)
            break;
        if (copy.write(block.constData(), n) != n)
            return copy.errorString();
        if (eachBlock)
            eachBlock();
    }
    // Buffered bytes must reach the file before the rename, or a full disk would show only after
    // `to` had been replaced.
    if (!copy.flush())
        return copy.errorString();
    copy.setPermissions(in.permissions());
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(copy.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec)
        return QString::fromStdString(ec.message());
    copy.setAutoRemove(false); // it is `to` now
    return QString();
}

bool isPassingCopy(const QString &fileName)
{
    // Exactly six letters or digits are wanted: "a.txt.~Ab12Cd.tmp" matches, "a.txt.~Ab1.tmp" does
    // not, nor does a name with nothing before ".~".
    static const QRegularExpression passing(
        QStringLiteral("^(.+\\.~[A-Za-z0-9]{6}\\.tmp|qt_temp\\.[A-Za-z0-9]{6})$"));
    return passing.match(fileName).hasMatch();
}

QStringList removePassingCopies(const QString &folder, bool recursive,
                                const std::function<bool(const QString &fileName)> &take)
{
    QStringList removed;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return removed;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = it.fileName();
        if (isPassingCopy(name) && (!take || take(name)) && QFile::remove(file))
            removed << file;
    }
    return removed;
}

namespace {

// Copies source into target. `copying` holds the folders being copied on the way down, and
// the target itself: a folder reached again through a link, or the target lying inside the
// source, is not entered a second time (it would copy itself without end).
void copyFolder(const QString &source, const QString &target, QStringList &copying)
{
    QDir src(source);
    // The canonical path resolves links, so one folder reached under two names is recognised.
    const QString here = QFileInfo(source).canonicalFilePath();
    if (!src.exists() || copying.contains(here))
        return;
    if (!QFileInfo(target).isDir())
        KlasorOlustur(target);
    // On the list only while this folder is open: the same folder met again beside it, not below
    // it, is still copied.
    copying.append(here);
    const QFileInfoList entries =
        src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        const QString to = target + u'/' + fi.fileName();
        if (fi.isDir()) {
            copyFolder(fi.filePath(), to, copying);
            continue;
        }
        const QString error = replaceFile(fi.filePath(), to);
        // A failed file ends the copying of this folder, but the folders above go on with their
        // next entries.
        if (!error.isEmpty()) {
            Genel_Ayarlar::HataBildir(75, error, QStringLiteral("CopySubDirectory"), true);
            break;
        }
    }
    copying.removeLast();
}

} // namespace

void CopySubDirectory(const QString &source, const QString &target)
{
    if (source.isEmpty() || !QDir(source).exists())
        return;
    if (!QFileInfo(target).isDir())
        KlasorOlustur(target);
    // The target must exist by now, as canonicalFilePath of a missing folder is empty. With source
    // D:/a and target D:/a/b the list starts with D:/a/b, so b is skipped while a is copied.
    QStringList copying{QFileInfo(target).canonicalFilePath()};
    copyFolder(source, target, copying);
}

bool KlasorOlustur(const QString &path)
{
    if (!path.isEmpty())
        QDir().mkpath(path);
    return true;
}

void DosyaSil(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Write permission comes first: on Windows a read-only file cannot be removed.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner);
    QFile::remove(path);
}

QString MakineAdi()
{
    const QString name = ComputerName::get();
    return name.isEmpty() ? QStringLiteral("????") : name;
}

} // namespace GenelModule
