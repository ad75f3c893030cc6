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

#include "core/OwnThread.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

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

// Frees `value`, which holds `items` items, on a thread of its own when they are many, else here.
template <class T> void release(T &&value, qsizetype items)
{
    if (items < kFrom)
        return;
    auto *held = new std::decay_t<T>(std::forward<T>(value));
    done([held] { delete held; });
}

} // namespace FreedElsewhere
