#pragma once

// PATH for one test: a folder of its own first (a stand-in for a program the code starts, such
// as the desktop's opener), the old value back at the end.

#include <QByteArray>
#include <QFile>
#include <QString>

class YolOnce
{
public:
    explicit YolOnce(const QString &klasor)
        : m_eski(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(klasor) + ':' + m_eski);
    }
    ~YolOnce() { qputenv("PATH", m_eski); }
    YolOnce(const YolOnce &) = delete;
    YolOnce &operator=(const YolOnce &) = delete;

private:
    QByteArray m_eski;
};
