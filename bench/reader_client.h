#pragma once

// A screen reader's client asking the program while a run works, as the accessibility bus
// brings its calls: from a thread of its own, a call queued for the window thread every
// `aralikMs`, each answered before the next is asked (a call that waited longer is followed at
// once). The call reads what a reader reads of a window: its name and its children's count. The
// longest wait and the number of calls answered are noted; a reader's client gives up on a call
// after a few seconds.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>

class OkuyucuIstemcisi
{
public:
    explicit OkuyucuIstemcisi(int aralikMs = 10)
        : m_aralikMs(aralikMs)
    {}
    ~OkuyucuIstemcisi() { bitir(); }
    OkuyucuIstemcisi(const OkuyucuIstemcisi &) = delete;
    OkuyucuIstemcisi &operator=(const OkuyucuIstemcisi &) = delete;

    // Starts asking about `pencere` (called on the window thread).
    void basla(QWidget *pencere)
    {
        bitir();
        m_pencere = pencere;
        m_dur = false;
        m_enUzunNs = 0;
        m_cagrilar = 0;
        m_is = std::thread([this] { sor(); });
    }

    // Stops asking: the call asked last is answered here, its wait noted (called on the window
    // thread, which answers it).
    void bitir()
    {
        if (!m_is.joinable())
            return;
        m_dur = true;
        while (!m_bitti.tryAcquire(1, 1))
            QCoreApplication::sendPostedEvents(&m_hedef, QEvent::MetaCall);
        m_is.join();
    }

    double enUzunBeklemeMs() const { return double(m_enUzunNs.load()) / 1e6; }
    int cagriSayisi() const { return m_cagrilar.load(); }

private:
    void sor()
    {
        QElapsedTimer saat;
        saat.start();
        qint64 sonraki = 0;
        while (!m_dur) {
            const qint64 soruldu = saat.nsecsElapsed();
            QMetaObject::invokeMethod(
                &m_hedef,
                [this] {
                    if (QWidget *w = m_pencere.data()) {
                        if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w)) {
                            m_okunan += int(i->text(QAccessible::Name).size());
                            m_okunan += i->childCount();
                        }
                    }
                    m_yanit.release();
                },
                Qt::QueuedConnection);
            m_yanit.acquire();
            const qint64 bekleme = saat.nsecsElapsed() - soruldu;
            m_enUzunNs = std::max(m_enUzunNs.load(), bekleme);
            ++m_cagrilar;
            sonraki = soruldu + qint64(m_aralikMs) * 1'000'000;
            const qint64 kalan = sonraki - saat.nsecsElapsed();
            if (kalan > 0 && !m_dur)
                QThread::usleep(std::max<qint64>(1, kalan / 1000));
        }
        m_bitti.release();
    }

    const int m_aralikMs;
    QObject m_hedef; // lives on the window thread: the calls queued to it run there
    QPointer<QWidget> m_pencere;
    std::thread m_is;
    std::atomic<bool> m_dur{false};
    std::atomic<qint64> m_enUzunNs{0};
    std::atomic<int> m_cagrilar{0};
    QSemaphore m_yanit;
    QSemaphore m_bitti;
    int m_okunan = 0; // what the calls read, kept so they are not left out
};

// The longest wait of every round a client asked in, and the calls per round: a round is the run
// `calis` asked about in `olc`, or what passes between `basla` and `bitir`.
class OkuyucuBeklemeleri
{
public:
    template <class F> void olc(QWidget *pencere, F &&calis)
    {
        basla(pencere);
        calis();
        bitir();
    }

    void basla(QWidget *pencere) { m_istemci.basla(pencere); }

    void bitir()
    {
        m_istemci.bitir();
        m_enUzunMs = std::max(m_enUzunMs, m_istemci.enUzunBeklemeMs());
        m_cagrilar += m_istemci.cagriSayisi();
        ++m_turlar;
    }

    double enUzunMs() const { return m_enUzunMs; }

    void yaz(benchmark::State &state, const char *beklemeAdi = "wait_max_ms") const
    {
        state.counters[beklemeAdi] = m_enUzunMs;
        state.counters["calls"] = double(m_cagrilar) / std::max(m_turlar, 1);
    }

private:
    OkuyucuIstemcisi m_istemci;
    double m_enUzunMs = 0;
    int m_cagrilar = 0;
    int m_turlar = 0;
};
