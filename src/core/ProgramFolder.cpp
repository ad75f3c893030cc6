/*
 * Takes the folder from the first source that gives a non-empty text and makes it absolute against
 * the current directory; it neither creates the folder nor checks that it exists.
 */
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString resolveProgramFolder(const QStringList &arguments)
{
    QString dir;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--program-dir" && i + 1 < arguments.size()) {
            dir = arguments.at(i + 1);
            break;
        }
        if (a.startsWith(u"--program-dir=")) {
            dir = a.mid(14);
            break;
        }
    }
    // An empty value on the command line, as in "--program-dir=", also lands here and gives way to
    // the environment.
    if (dir.isEmpty())
        dir = qEnvironmentVariable("KORVEN_HOME");
    if (dir.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
        dir = base + QStringLiteral("/korven");
    }
    QString abs = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    while (abs.size() > 1 && abs.endsWith(u'/'))
        abs.chop(1);
    return abs;
}
