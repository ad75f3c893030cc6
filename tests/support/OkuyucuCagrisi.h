#pragma once

#include "core/RunPacing.h"

#include <QList>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <functional>

// The runs' pacing on a clock the test moves: by hand (`ms`), or by `okumaBasina` milliseconds
// at every reading, so each check a run makes counts as that much work. Safe to move from any
// thread while the window thread reads it.
class SahteSaat
{
public:
    explicit SahteSaat(qint64 okumaBasina = 0)
    {
        RunPacing::setClock([this, okumaBasina] { return ms += okumaBasina; });
    }
    ~SahteSaat() { RunPacing::setClock({}); }
    SahteSaat(const SahteSaat &) = delete;
    SahteSaat &operator=(const SahteSaat &) = delete;

    std::atomic<qint64> ms{1000};
};

// A screen reader asking the window thread one thing after another while a run goes: each call
// is queued as the bus's calls are, and the next is asked as soon as one is answered. Notes how
// long each waited on the clock.
class OkuyucuCagrisi
{
public:
    explicit OkuyucuCagrisi(const SahteSaat &saat)
        : m_saat(saat)
    {}
    OkuyucuCagrisi(const OkuyucuCagrisi &) = delete;
    OkuyucuCagrisi &operator=(const OkuyucuCagrisi &) = delete;

    void basla() { sor(); }
    // No further call is asked once this one is answered.
    void bitir() { m_bitti = true; }

    qint64 enUzunBekleme() const
    {
        return beklemeler.isEmpty() ? -1 : *std::max_element(beklemeler.cbegin(), beklemeler.cend());
    }

    QList<qint64> beklemeler; // of each answered call, in the clock's milliseconds
    // Runs on the window thread as each call is answered, before the next is asked: a test notes
    // there how far the run had come.
    std::function<void()> yanitlaninca;

private:
    void sor()
    {
        const qint64 soruldu = m_saat.ms;
        QMetaObject::invokeMethod(
            &m_hedef,
            [this, soruldu] {
                if (yanitlaninca)
                    yanitlaninca();
                beklemeler.append(m_saat.ms - soruldu);
                if (!m_bitti)
                    sor();
            },
            Qt::QueuedConnection);
    }

    const SahteSaat &m_saat;
    QObject m_hedef;
    bool m_bitti = false;
};
