#pragma once

#include "core/RunProgress.h"

#include <QStringList>

// A progress that records its description lines and asks to stop at a given step.
class KayitliIlerleme : public RunProgress
{
public:
    void begin(const QString &, const QString &aciklama, int) override
    {
        aciklamalar.append(aciklama);
        m_dur = false;
    }
    void setDone(int) override
    {
        ++adim;
        if (durAdimi > 0 && adim >= durAdimi)
            m_dur = true;
    }
    bool stopRequested() const override { return m_dur; }
    void end() override { ++bitti; }

    QStringList aciklamalar;
    int adim = 0;
    int durAdimi = 0; // 0: never
    int bitti = 0;

private:
    bool m_dur = false;
};
