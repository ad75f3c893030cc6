#pragma once

// How long after a press a run's first progress window ("frmIslem") comes on the screen: the
// longest of the presses timed. A press that showed none counts its whole time, and is counted.

#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

class IlerlemeGorunusu : public QObject
{
public:
    IlerlemeGorunusu() { qApp->installEventFilter(this); }
    ~IlerlemeGorunusu() override { qApp->removeEventFilter(this); }
    IlerlemeGorunusu(const IlerlemeGorunusu &) = delete;
    IlerlemeGorunusu &operator=(const IlerlemeGorunusu &) = delete;

    template <class F> void olc(F &&bas)
    {
        m_ilkMs = -1;
        m_saat.start();
        bas();
        if (m_ilkMs < 0)
            ++m_gelmeyen;
        m_enUzunMs = std::max(m_enUzunMs, m_ilkMs < 0 ? m_saat.nsecsElapsed() / 1e6 : m_ilkMs);
    }
    double enUzunMs() const { return m_enUzunMs; }

    // The counters `ad`_ms (the longest time to the progress) and `ad`_none (the presses that
    // showed none).
    void yaz(benchmark::State &state, const std::string &ad) const
    {
        state.counters[ad + "_ms"] = m_enUzunMs;
        state.counters[ad + "_none"] = m_gelmeyen;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && m_ilkMs < 0 && qobject_cast<frmIslem *>(o))
            m_ilkMs = m_saat.nsecsElapsed() / 1e6;
        return false;
    }

private:
    QElapsedTimer m_saat;
    double m_ilkMs = -1;
    double m_enUzunMs = 0;
    int m_gelmeyen = 0;
};
