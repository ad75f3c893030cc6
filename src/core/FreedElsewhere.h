#pragma once

// Large data the window thread lets go of, freed on a thread of its own. A whole school's rows or
// students hold millions of texts, and freeing them takes the better part of half a second: a
// press that empties a list before its run starts need not wait for it, nor a screen reader's
// call at a run's end. Each release gets a short-lived thread that frees it and ends; the texts'
// sharing is counted atomically, so a text shared with the window thread is let go of safely
// there. Less is freed where it was let go of: a few milliseconds at most. Files a window leaves
// behind go the same way (`done`: the e-mail's card files deleted as its window closes), counted
// with the releases, so the program's end waits for them (`ProgramEnd`). The heap's free pages are
// handed back to the system there too, where a window closes over a whole school's pages.

#include "core/HeapSettings.h"
#include "core/OwnThread.h"

#include <QList>

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace FreedElsewhere {

// From this many items (rows, students) a release goes to a thread of its own.
inline constexpr qsizetype kFrom = 4096;

// The releases not freed yet.
std::atomic<int> &pending();

// Returns once every release made so far is freed, every piece of work handed to `done` done and
// every hand-back asked so far over.
void waitForAll();

// `work` the window thread lets go of, done on a thread of its own and counted with the releases;
// where no thread can be had, done here before this returns.
void done(std::function<void()> work);

// The heap's free pages handed back to the system (HeapSettings::giveBack) on a thread of its own:
// after a whole school's preview the hand-back walks a heap of a gigabyte and more, which takes the
// system up to a second or two that a window thread would stand still for. Where no thread can be
// had, handed back here.
void giveBack();

// How many items of a list are freed between two gatherings of the heap's freed blocks.
inline constexpr qsizetype kPortion = 1024;

namespace detail {

// A list whose items can be let go of one by one in place: a std::vector, or a QList held by no
// one else (an emptied item of a QList shared with the window thread would copy the whole list).
template <class T> bool freedInPlace(const std::vector<T> &)
{
    return true;
}
template <class T> bool freedInPlace(const QList<T> &list)
{
    return list.isDetached();
}

template <class L>
concept ItemList = requires(L &list)
{
    {
        freedInPlace(list)
        } -> std::same_as<bool>;
    list[0] = typename L::value_type{};
};

// Frees `held`: a list's items a portion at a time, the heap's freed blocks gathered after each
// (HeapSettings::settle), so no later allocation, on whichever thread, gathers millions at once.
template <class T> void freeHeld(T *held)
{
    if constexpr (ItemList<T>) {
        if (freedInPlace(*held)) {
            const qsizetype n = std::ssize(*held);
            for (qsizetype from = 0; from < n; from += kPortion) {
                for (qsizetype i = from; i < std::min(n, from + kPortion); ++i)
                    (*held)[i] = typename T::value_type{};
                HeapSettings::settle();
            }
        }
    }
    delete held;
}

} // namespace detail

// Frees `value`, which holds `items` items, on a thread of its own when they are many, else here.
template <class T> void release(T &&value, qsizetype items)
{
    if (items < kFrom)
        return;
    auto *held = new std::decay_t<T>(std::forward<T>(value));
    done([held] { detail::freeHeld(held); });
}

} // namespace FreedElsewhere
