#pragma once

#include "core/RunProgress.h"

#include <QList>
#include <QStringList>

// A progress that records its description lines, totals and the items told, and asks to stop at
// a given step.
class KayitliIlerleme : public RunProgress
{
public:
    void begin(const QString &, const QString &aciklama, int toplam) override
    {
        aciklamalar.append(aciklama);
        toplamlar.append(toplam);
        bitenler.append(QList<int>());
        acik = true;
        m_dur = false;
    }
    void setDone(int biten) override
    {
        if (!bitenler.isEmpty())
            bitenler.last().append(biten);
        ++adim;
        if (durAdimi > 0 && adim >= durAdimi)
            m_dur = true;
    }
    bool stopRequested() const override { return m_dur; }
    void end() override
    {
        ++bitti;
        acik = false;
    }

    QStringList aciklamalar;
    QList<int> toplamlar;
    QList<QList<int>> bitenler; // per step, every count told
    int adim = 0;
    int durAdimi = 0; // 0: never
    int bitti = 0;
    bool acik = false; // a step begun and not ended

private:
    bool m_dur = false;
};
