#include "core/ui/IzgaraTakibi.h"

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
    if (m_izgara)
        m_izgara->ShowActiveCell();
    if (m_tur)
        m_tur();
    else
        QCoreApplication::processEvents();
    return true;
}
