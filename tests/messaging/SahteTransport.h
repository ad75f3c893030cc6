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
    // Run after each message is taken (what another desk does while a mail is out).
    std::function<void()> gonderince;
};

class SahteTransport final : public SmtpTransport
{
public:
    explicit SahteTransport(std::shared_ptr<SahteTransportKaydi> kayit)
        : m_kayit(std::move(kayit))
    {}
    QString gonder(const SmtpSunucu &s, const SmtpMesaji &m,
                   const std::function<void(int)> &ilerleme) override
    {
        m_kayit->gonderilen.append({s, m});
        if (ilerleme)
            ilerleme(50);
        if (m_kayit->gonderince)
            m_kayit->gonderince();
        return m_kayit->yanitlar.isEmpty() ? QString() : m_kayit->yanitlar.takeFirst();
    }

private:
    std::shared_ptr<SahteTransportKaydi> m_kayit;
};
