#include "core/OwnThread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace OwnThread {

namespace {

std::atomic<bool> &refused()
{
    static std::atomic<bool> r{false};
    return r;
}

} // namespace

void setRefused(bool r)
{
    refused().store(r);
}

bool started(const std::function<void()> &start)
{
    try {
        // Refused the way the system refuses: the same answer takes it.
        if (refused().load())
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        start();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

struct Kept::Shared
{
    std::mutex kilit;
    std::condition_variable uyan;
    std::function<void()> is; // the piece handed, not begun yet
    std::promise<void> soz;   // its end
    bool calisiyor = false;   // a piece is handed or under way
    bool bitsin = false;      // the Kept goes: the thread ends
    std::thread iplik;

    // The kept thread's life: waits for a piece, does it, tells its end; until the Kept goes.
    void servePieces()
    {
        std::unique_lock<std::mutex> l(kilit);
        for (;;) {
            uyan.wait(l, [this] { return bool(is) || bitsin; });
            if (!is)
                return;
            std::function<void()> parca = std::exchange(is, {});
            std::promise<void> son = std::move(soz);
            l.unlock();
            std::exception_ptr atilan;
            try {
                parca();
            } catch (...) {
                atilan = std::current_exception();
            }
            parca = {};
            // Free for the next piece before its caller learns the end: the piece it hands at once
            // finds the thread waiting, not busy.
            l.lock();
            calisiyor = false;
            l.unlock();
            if (atilan)
                son.set_exception(atilan);
            else
                son.set_value();
            l.lock();
        }
    }
};

Kept::Kept()
    : m_shared(std::make_unique<Shared>())
{}

Kept::~Kept()
{
    {
        const std::lock_guard<std::mutex> l(m_shared->kilit);
        m_shared->bitsin = true;
    }
    m_shared->uyan.notify_one();
    if (m_shared->iplik.joinable())
        m_shared->iplik.join();
}

std::future<void> Kept::run(std::function<void()> work)
{
    Shared &y = *m_shared;
    std::unique_lock<std::mutex> l(y.kilit);
    if (y.calisiyor) {
        l.unlock();
        return OwnThread::run(work);
    }
    if (!y.iplik.joinable() && !started([&y] { y.iplik = std::thread([&y] { y.servePieces(); }); })) {
        l.unlock();
        return OwnThread::run(work); // done here: no thread can be had
    }
    y.is = std::move(work);
    y.soz = std::promise<void>();
    std::future<void> son = y.soz.get_future();
    y.calisiyor = true;
    l.unlock();
    y.uyan.notify_one();
    return son;
}

} // namespace OwnThread
