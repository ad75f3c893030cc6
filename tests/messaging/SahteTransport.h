#pragma once

// A transport that records what it is given and answers each message with the next scripted
// reason ("" = sent).

#include "messaging/SmtpTransport.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

struct SahteTransportKaydi
{
    QList<std::pair<SmtpSunucu, SmtpMesaji>> gonderilen;
    QStringList yanitlar; // taken from the front; empty = sent
    // The failures scripted above are of a server that could not be reached.
    bool ulasilamadi = false;
    // ... and each came after the server had taken the whole message, unanswered.
    bool govdeUlasti = false;
    // Run after each message is taken (what another desk does while a mail is out).
    std::function<void()> gonderince;
};

class SahteTransport final : public SmtpTransport
{
public:
    explicit SahteTransport(std::shared_ptr<SahteTransportKaydi> kayit)
        : m_kayit(std::move(kayit))
    {}
    SmtpGonderimi gonder(const SmtpSunucu &s, const SmtpMesaji &m, const std::function<void(int)> &ilerleme,
                         SmtpDurdurma *dur) override
    {
        SmtpGonderimi sonuc;
        if (dur && dur->istendi()) {
            sonuc.durduruldu = true;
            return sonuc;
        }
        m_kayit->gonderilen.append({s, m});
        if (ilerleme)
            ilerleme(50);
        if (m_kayit->gonderince)
            m_kayit->gonderince();
        if (!m_kayit->yanitlar.isEmpty())
            sonuc.hata = m_kayit->yanitlar.takeFirst();
        sonuc.ulasilamadi = !sonuc.hata.isEmpty() && m_kayit->ulasilamadi;
        sonuc.govdeUlasti = !sonuc.hata.isEmpty() && m_kayit->govdeUlasti;
        return sonuc;
    }

private:
    std::shared_ptr<SahteTransportKaydi> m_kayit;
};
