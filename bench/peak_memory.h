#pragma once

// The memory a step of a benchmark takes at its peak, read from Linux's own accounts of the
// process: the peak resident size (VmHWM) is set back to the present size before the step, so
// after it the peak less the size before is what the step held at most on top of what was there.

#include <QByteArray>
#include <QFile>

namespace PeakMemory {

// A field of /proc/self/status in kB; -1 when it cannot be read.
inline long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The present resident size in kB.
inline long residentKb()
{
    return statusKb("VmRSS");
}

// Starts a step: the peak is set back to the present size. Answers the present size in kB.
inline long start()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // "5": reset the peak resident size
    return statusKb("VmRSS");
}

// After the step: the most it held above `before` (kB), in megabytes.
inline double megabytesAbove(long before)
{
    return double(statusKb("VmHWM") - before) / 1024.0;
}

} // namespace PeakMemory
