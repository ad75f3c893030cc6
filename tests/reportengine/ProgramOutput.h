#pragma once

// What a program (pdftotext, pdfinfo, unzip) prints on its standard output for these arguments.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
