#include "core/ui/SinavDegisimi.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"

using namespace Qt::StringLiterals;

namespace {
const QString kDikkat = u"DİKKAT"_s;
}

SinavDegisimi::SinavDegisimi(Kancalar kancalar, bool kendisiIzler)
    : m_kancalar(std::move(kancalar))
    , m_sinavID(gSinavID)
    , m_yil(gYil)
{
    if (kendisiIzler)
        connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &SinavDegisimi::sinavDegisti);
}

void SinavDegisimi::yuklendi()
{
    m_sinavID = gSinavID;
    m_yil = gYil;
}

bool SinavDegisimi::baskaSinav() const
{
    return gSinavID != m_sinavID || gYil != m_yil;
}

void SinavDegisimi::sinavDegisti()
{
    if (!baskaSinav())
        return;
    if (!m_kancalar.degisiklikVar()) {
        m_kancalar.yukle();
        yuklendi();
        return;
    }
    if (MsgBox(u"Etkin sınav değişti. Bu penceredeki kaydedilmemiş değişiklikler önceki sınava aittir ve "
               u"etkin sınava kaydedilemez. Pencere değişiklikler kaydedilmeden kapatılsın mı?"_s,
               vb::Question | vb::YesNo | vb::DefaultButton2, kDikkat)
        == vb::Yes)
        m_kancalar.kapat();
}

bool SinavDegisimi::kayitReddi()
{
    if (!baskaSinav())
        return false;
    MsgBox(u"Etkin sınav değişti. Bu penceredeki bilgiler önceki sınava ait olduğundan etkin sınava "
           u"yazılamaz. Lütfen pencereyi kapatıp yeniden açınız."_s,
           vb::Exclamation | vb::OKOnly, kDikkat);
    return true;
}

bool SinavDegisimi::kapanabilir()
{
    if (!baskaSinav() || !m_kancalar.degisiklikVar())
        return true;
    return MsgBox(u"Etkin sınav değişti; bu penceredeki değişiklikler önceki sınava ait olduğundan "
                  u"kaydedilemez. Değişiklikleri kaydetmeden çıkmak istiyor musunuz?"_s,
                  vb::Question | vb::YesNo | vb::DefaultButton2, kDikkat)
           == vb::Yes;
}
