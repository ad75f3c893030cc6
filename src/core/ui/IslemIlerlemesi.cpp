#include "core/ui/IslemIlerlemesi.h"

#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"

#include <algorithm>

IslemIlerlemesi::IslemIlerlemesi() = default;

IslemIlerlemesi::IslemIlerlemesi(int aralikMs)
    : m_aralikMs(std::max(0, aralikMs))
{}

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
    m_sonGuncelleme.start();
}

void IslemIlerlemesi::setDone(int done)
{
    if (!m_islem)
        return;
    if (m_aralikMs > 0 && done != m_islem->ToplamIslem() && m_sonGuncelleme.isValid()
        && m_sonGuncelleme.elapsed() < m_aralikMs)
        return;
    m_islem->setBitenIslem(done);
    m_sonGuncelleme.start();
}

bool IslemIlerlemesi::stopRequested() const
{
    if (!m_islem)
        return false;
    // An item held back has not copied the stop button's flag into the window's state yet.
    return m_islem->Durdur() || (m_aralikMs > 0 && m_islem->Pencere() && m_islem->Pencere()->bDurdur);
}

void IslemIlerlemesi::end()
{
    if (!m_islem)
        return;
    m_islem->Kapat();
    m_islem.reset();
}
