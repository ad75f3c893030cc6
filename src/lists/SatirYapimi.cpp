/*
 * Makes export rows ahead of their taker: a worker thread queues finished blocks under m_kilit and
 * `al` hands them out in order. One condition variable serves both sides, the worker waiting for
 * room and the taker for a block. The model and student list are held by reference, so they must
 * outlive this object.
 */
#include "lists/SatirYapimi.h"

#include "core/Db.h"
#include "core/OwnThread.h"

#include <QScopeGuard>

#include <algorithm>
#include <span>

// Makers can share one list: with `adim` 2, `ilkBlok` 0 takes blocks 0, 2, 4 and `ilkBlok` 1 takes
// 1, 3, 5.
SatirYapimi::SatirYapimi(const QString &yol, const SonucTablosu::Model &model,
                         const QList<SonucTablosu::Ogrenci> &ogrenciler, int ilkBlok, int adim)
    : m_yol(yol)
    , m_model(model)
    , m_ogrenciler(ogrenciler)
    , m_adim(adim)
    , m_sonraki(ilkBlok * SonucTablosu::OkumaBlogu)
{
    m_is = OwnThread::begun([this] { calis(); });
}

SatirYapimi::~SatirYapimi()
{
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard kilit(m_kilit);
        m_durdu = true;
    }
    m_degisti.notify_all();
    m_is.reset(); // waits for the thread
}

bool SatirYapimi::al(Blok &blok, int ms)
{
    if (!m_is)
        return yap(blok);
    std::unique_lock kilit(m_kilit);
    // With a thread, false may mean a slow block or the end, so the taker has to know how many
    // blocks to expect.
    if (!m_degisti.wait_for(kilit, std::chrono::milliseconds(ms), [this] { return !m_yapilan.empty(); }))
        return false;
    blok = std::move(m_yapilan.front());
    m_yapilan.pop_front();
    kilit.unlock();
    m_degisti.notify_all();
    return true;
}

void SatirYapimi::calis()
{
    // The thread's connection is closed on the thread that read through it, whichever way it ends.
    const auto kapat = qScopeGuard([this] { m_db.reset(); });
    Blok blok;
    for (;;) {
        {
            std::unique_lock kilit(m_kilit);
            m_degisti.wait(kilit, [this] { return m_durdu || m_yapilan.size() < kBekleyenBlok; });
            if (m_durdu)
                return;
        }
        // Runs without the lock, so the taker can empty the queue during a reading.
        if (!yap(blok))
            return;
        {
            const std::lock_guard kilit(m_kilit);
            m_yapilan.push_back(std::move(blok));
        }
        m_degisti.notify_all();
    }
}

bool SatirYapimi::yap(Blok &blok)
{
    const qsizetype ilk = m_sonraki;
    if (ilk >= m_ogrenciler.size())
        return false;
    // Opened on first use, so the connection belongs to the thread that reads through it.
    if (!m_db) {
        m_db = std::make_unique<Db>();
        m_acildi = m_db->open(m_yol, Db::OpenMode::ReadOnly);
    }
    m_sonraki += m_adim * SonucTablosu::OkumaBlogu;
    blok = Blok{ilk, {}, {}};
    const std::span<const SonucTablosu::Ogrenci> hepsi(m_ogrenciler.constData(), size_t(m_ogrenciler.size()));
    QString hata;
    const qsizetype adet = std::min(m_ogrenciler.size() - ilk, SonucTablosu::OkumaBlogu);
    if (!m_acildi
        || !SonucTablosu::SonuclariOku(*m_db, hepsi.subspan(size_t(ilk), size_t(adet)), m_sonuclar, &hata)) {
        // A failed block still returns true, which is how its message reaches the taker.
        blok.hata = m_acildi ? hata : m_db->lastError();
        m_sonraki = m_ogrenciler.size(); // nothing follows a failed reading
    } else {
        blok.satirlar.resize(adet);
        for (qsizetype i = 0; i < adet; ++i)
            SonucTablosu::SatirYap(m_model, m_ogrenciler[ilk + i], m_sonuclar[i], blok.satirlar[i]);
    }
    return true;
}
