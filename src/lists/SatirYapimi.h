#pragma once

#include "lists/SonucTablosu.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Rows of the export read and made on a thread of their own, with its own read connection to
// the exam's file: the students' results a block at a time (SonuclariOku), each block's rows
// made (SatirYap, which touches nothing but what it is given). The sheet's writer (SayfaYazimi)
// takes them in order and writes them into the sheet. A few made blocks wait at most, so the
// whole sheet is never held twice. Dropped, it stops.
class SatirYapimi
{
public:
    struct Blok
    {
        qsizetype ilk = 0;
        QList<QList<SonucTablosu::Hucre>> satirlar;
        std::optional<QString> hata; // the reading failed: the engine's message
    };

    // Takes the blocks `ilkBlok`, `ilkBlok` + `adim` and so on.
    SatirYapimi(const QString &yol, const SonucTablosu::Model &model,
                const QList<SonucTablosu::Ogrenci> &ogrenciler, int ilkBlok, int adim)
        : m_yol(yol)
        , m_model(model)
        , m_ogrenciler(ogrenciler)
        , m_ilkBlok(ilkBlok)
        , m_adim(adim)
        , m_is([this] { calis(); })
    {}
    ~SatirYapimi()
    {
        {
            const std::lock_guard kilit(m_kilit);
            m_durdu = true;
        }
        m_degisti.notify_all();
        m_is.join();
    }
    SatirYapimi(const SatirYapimi &) = delete;
    SatirYapimi &operator=(const SatirYapimi &) = delete;

    // The next block's rows in order, waiting up to `ms` for them; false when none came.
    bool al(Blok &blok, int ms)
    {
        std::unique_lock kilit(m_kilit);
        if (!m_degisti.wait_for(kilit, std::chrono::milliseconds(ms), [this] { return !m_yapilan.empty(); }))
            return false;
        blok = std::move(m_yapilan.front());
        m_yapilan.pop_front();
        kilit.unlock();
        m_degisti.notify_all();
        return true;
    }

private:
    static constexpr size_t kBekleyenBlok = 4;

    void calis();

    const QString m_yol;
    const SonucTablosu::Model &m_model;
    const QList<SonucTablosu::Ogrenci> &m_ogrenciler;
    const int m_ilkBlok, m_adim;
    std::mutex m_kilit;
    std::condition_variable m_degisti;
    std::deque<Blok> m_yapilan; // made, in order
    bool m_durdu = false;
    std::thread m_is;
};
