#include "core/ui/IslemIlerlemesi.h"

#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"

#include <algorithm>

bool IlerlemeTemposu::gosterilsin(qint64 done, qint64 total)
{
    const qint64 simdi = RunPacing::nowMs();
    const qint64 aralik =
        std::clamp<qint64>(RunPacing::lastWholeTurnMs() * TurPayi, AralikMs, EnUzunAralikMs);
    if (!(total > 0 && done >= total) && m_son != std::numeric_limits<qint64>::min()
        && simdi - m_son < aralik) {
        m_cagrilar.atItem(simdi);
        return false;
    }
    m_son = simdi;
    // The caller's turn of the event loop serves the waiting calls with the rest.
    m_cagrilar.served(simdi);
    return true;
}

IslemIlerlemesi::IslemIlerlemesi() = default;

IslemIlerlemesi::~IslemIlerlemesi()
{
    end();
}

void IslemIlerlemesi::begin(const QString &title, const QString &description, int total)
{
    end();
    m_islem = std::make_unique<clsIslem>();
    m_islem->setBaslik(title);
    m_islem->setAciklama(description);
    m_islem->setToplamIslem(total);
    m_islem->setBitenIslem(0);
    m_islem->Goster();
    // The step's first item reaches the window, its first turn of the event loop shown, so even
    // a run of a few items puts it on the screen.
    m_tempo = IlerlemeTemposu();
}

void IslemIlerlemesi::setTotal(int total)
{
    if (m_islem)
        m_islem->setToplamIslem(total);
}

void IslemIlerlemesi::setDone(int done)
{
    if (m_islem && m_tempo.gosterilsin(done, m_islem->ToplamIslem()))
        m_islem->setBitenIslem(done);
}

bool IslemIlerlemesi::stopRequested() const
{
    if (!m_islem)
        return false;
    // The stop button's flag is read at once: an item held back has not copied it yet.
    return m_islem->Durdur() || (m_islem->Pencere() && m_islem->Pencere()->bDurdur);
}

void IslemIlerlemesi::end()
{
    if (!m_islem)
        return;
    m_islem->Kapat();
    m_islem.reset();
}
