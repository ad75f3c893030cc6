#include "core/ui/IslemIlerlemesi.h"

#include "core/ui/clsIslem.h"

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
}

void IslemIlerlemesi::setDone(int done)
{
    if (m_islem)
        m_islem->setBitenIslem(done);
}

bool IslemIlerlemesi::stopRequested() const
{
    return m_islem && m_islem->Durdur();
}

void IslemIlerlemesi::end()
{
    if (!m_islem)
        return;
    m_islem->Kapat();
    m_islem.reset();
}
