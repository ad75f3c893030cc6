#include "core/OwnThread.h"

#include <atomic>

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

} // namespace OwnThread
