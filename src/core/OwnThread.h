#pragma once

// Work given a thread of its own: a run's commit, a table cleared whole, a file's sync, the result
// spreadsheet's sheet and rows, a web request, memory freed. The system may have no thread to give
// (a process at its limit of threads, memory for no further stack): starting one then throws
// std::system_error. Work that can be done where it was asked is done there: slower, but done,
// where an unanswered throw would end the program. Every thread the program starts for its own
// work is started here, so that rule stands in one place.

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace OwnThread {

// Tests: while refused, no thread is had, as where the system has none to give.
void setRefused(bool refused);

// Runs `start`, which starts a thread; false where the system gave none (or a test refuses
// them), and nothing was started.
bool started(const std::function<void()> &start);

// `work` begun on a thread of its own: its answer to come (the future waits for the thread when
// dropped). Where no thread can be had nothing is begun: std::nullopt.
template <class F> auto begun(const F &work) -> std::optional<std::future<std::invoke_result_t<const F &>>>
{
    std::future<std::invoke_result_t<const F &>> answer;
    if (!started([&] { answer = std::async(std::launch::async, work); }))
        return std::nullopt;
    return answer;
}

// `work` on a thread of its own or, where none can be had, here before this returns: its answer
// (or what it threw) either way.
template <class F> auto run(const F &work) -> std::future<std::invoke_result_t<const F &>>
{
    if (auto answer = begun(work))
        return std::move(*answer);
    std::packaged_task<std::invoke_result_t<const F &>()> here(work);
    auto answer = here.get_future();
    here();
    return answer;
}

// `work` on a thread of its own that no one waits for or, where none can be had, here before this
// returns.
template <class F> void detached(F work)
{
    if (!started([&] { std::thread(work).detach(); }))
        work();
}

// One thread kept for pieces of work handed to it one after another (a run's exchanges with a
// server, an item at a time): a piece is begun by a thread already waiting for it. A thread
// started for each piece costs its start and its end, and on a machine busy with other work it
// waits its turn to be scheduled at both: a woken thread is scheduled at once. The thread is
// started (`started`) at the first piece and ends with the Kept, which waits for the piece under
// way. A piece handed while the kept thread still works on another is given a thread of its own
// (`run`); where no thread can be had, a piece is done where it was asked, as `run` does it.
class Kept
{
public:
    Kept();
    ~Kept();
    Kept(const Kept &) = delete;
    Kept &operator=(const Kept &) = delete;

    // `work` on the kept thread: its end to come (or what it threw).
    std::future<void> run(std::function<void()> work);

private:
    struct Shared; // what the owner and the kept thread share, under its lock
    std::unique_ptr<Shared> m_shared;
};

} // namespace OwnThread
