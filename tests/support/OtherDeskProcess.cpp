#include "OtherDesk.h"

#include <QProcess>

namespace {

QString run(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(KORVEN_OTHER_DESK), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("no answer: ") + p.errorString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

QString otherDeskWrites(const QString &file)
{
    return run({QStringLiteral("write"), file});
}

QString otherDeskSavesSetting(const QString &file, const QString &what, int value)
{
    return run({QStringLiteral("settings"), file, what, QString::number(value)});
}
