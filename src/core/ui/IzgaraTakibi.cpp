/*
 * Lets a grid follow a long run: it holds the active cell for this object's lifetime and, at items
 * the pacer lets through, shows that cell before giving the event loop a turn.
 */
#include "core/ui/IzgaraTakibi.h"

#include "core/RunPacing.h"
#include "core/ui/SpreadGrid.h"

#include <QCoreApplication>

#include <utility>

IzgaraTakibi::IzgaraTakibi(SpreadGrid *izgara, std::function<void()> tur)
    : m_izgara(izgara)
    , m_tur(std::move(tur))
{
    if (m_izgara)
        m_izgara->HoldActiveCell(true);
}

IzgaraTakibi::~IzgaraTakibi()
{
    if (m_izgara)
        m_izgara->HoldActiveCell(false);
}

bool IzgaraTakibi::adim(qint64 done, qint64 total)
{
    if (!m_tempo.gosterilsin(done, total))
        return false;
    const qint64 simdi = RunPacing::nowMs();
    const bool son = total > 0 && done >= total;
    // The minimum is tested before the subtraction, which would overflow qint64 with it.
    if (m_izgara
        && (son || m_gosterildi == std::numeric_limits<qint64>::min()
            || simdi - m_gosterildi >= GorunumAralikMs)) {
        m_izgara->ShowActiveCell();
        m_gosterildi = simdi;
    }
    if (m_tur)
        m_tur();
    else
        RunPacing::wholeTurn();
    return true;
}
