#include "core/ui/SinavDegisimi.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

const QString kDikkat = u"DİKKAT"_s;

// Every window that holds a SinavDegisimi, in the order they were opened.
QList<SinavDegisimi *> &pencereler()
{
    static QList<SinavDegisimi *> liste;
    return liste;
}

} // namespace

SinavDegisimi::SinavDegisimi(QWidget *pencere, Kancalar kancalar, bool kendisiIzler)
    : m_pencere(pencere)
    , m_kancalar(std::move(kancalar))
    , m_sinavID(gSinavID)
    , m_yil(gYil)
{
    pencereler().append(this);
    if (kendisiIzler)
        connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &SinavDegisimi::sinavDegisti);
}

SinavDegisimi::~SinavDegisimi()
{
    pencereler().removeAll(this);
}

QString SinavDegisimi::kayitSorusu(const QString &pencereAdi)
{
    return u"\"%1\" penceresinde kaydedilmemiş değişiklikler var. Sınav değiştirilmeden önce bu "
           u"değişiklikler ait oldukları sınava kaydedilsin mi?\r\n\r\n"
           u"Evet: değişiklikleri kaydet, sonra sınavı değiştir.\r\n"
           u"Hayır: değişiklikleri kaydetmeden sınavı değiştir.\r\n"
           u"İptal: sınavı değiştirme."_s.arg(pencereAdi);
}

bool SinavDegisimi::sor(int sinavID)
{
    bool devam = true;
    // A save may close or open windows: each is looked up again before it is asked.
    const QList<SinavDegisimi *> sirayla = pencereler();
    for (SinavDegisimi *d : sirayla) {
        if (!pencereler().contains(d))
            continue;
        d->m_birakildi = false;
        // Edits of an exam already gone stay with the after-change rule.
        if (d->m_sinavID == sinavID || d->baskaSinav() || !d->m_kancalar.degisiklikVar())
            continue;
        QString ad;
        if (d->m_pencere) {
            ad = d->m_pencere->windowTitle();
            if (d->m_pencere->isVisible())
                d->m_pencere->raise();
        }
        const int cevap =
            MsgBox(kayitSorusu(ad), vb::YesNoCancel | vb::Question | vb::DefaultButton1, kDikkat);
        if (cevap == vb::Cancel) {
            devam = false;
            break;
        }
        if (cevap == vb::No) {
            d->m_birakildi = true;
            continue;
        }
        // The save runs while the window's exam is the active one; one that did not store the
        // edits (refused, failed, its own question answered No) keeps the exam.
        if (!pencereler().contains(d))
            continue;
        if (!d->m_kancalar.kaydet() || (pencereler().contains(d) && d->m_kancalar.degisiklikVar())) {
            devam = false;
            break;
        }
    }
    if (!devam)
        for (SinavDegisimi *d : pencereler())
            d->m_birakildi = false;
    return devam;
}

bool SinavDegisimi::etkinSinaviDegistir(int sinavID, const std::function<bool(int)> &aktifEt)
{
    if (!sor(sinavID))
        return false;
    const bool degisti = aktifEt ? aktifEt(sinavID) : KorvenModule::SinavAktifEt(sinavID);
    // Edits left for a change that did not happen stay the window's; a window that follows the
    // change later (after its run) keeps its mark until then.
    for (SinavDegisimi *d : pencereler())
        if (!d->baskaSinav())
            d->m_birakildi = false;
    return degisti;
}

void SinavDegisimi::yuklendi()
{
    m_sinavID = gSinavID;
    m_yil = gYil;
    m_birakildi = false;
}

bool SinavDegisimi::baskaSinav() const
{
    return gSinavID != m_sinavID || gYil != m_yil;
}

void SinavDegisimi::sinavDegisti()
{
    if (!baskaSinav())
        return;
    if (m_birakildi || !m_kancalar.degisiklikVar()) {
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
