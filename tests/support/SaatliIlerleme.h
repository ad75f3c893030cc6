#pragma once

#include "KayitliIlerleme.h"
#include "OkuyucuCagrisi.h"

#include <algorithm>

// A recording progress that also notes the test's clock at every item told, and when the stop it
// asks for was asked: on a clock SQLite's rows move (SqlSaati), the longest stretch of a run's
// reading with no item told, and what was read after its stop.
class SaatliIlerleme : public KayitliIlerleme
{
public:
    explicit SaatliIlerleme(const SahteSaat &saat)
        : m_saat(saat)
    {}
    void setDone(int biten) override
    {
        KayitliIlerleme::setDone(biten);
        anlar.append(m_saat.ms);
        if (durAdimi > 0 && adim == durAdimi)
            durdugu = m_saat.ms;
    }
    // The longest time between two items told.
    qint64 enUzunAra() const
    {
        qint64 ara = 0;
        for (qsizetype i = 1; i < anlar.size(); ++i)
            ara = std::max(ara, anlar[i] - anlar[i - 1]);
        return ara;
    }

    QList<qint64> anlar; // the clock at every item told
    qint64 durdugu = -1; // the clock when the stop was asked

private:
    const SahteSaat &m_saat;
};
