#pragma once

#include <functional>

// How the program's heap hands memory back. Report files and scoring runs allocate and free
// buffers of a few hundred kilobytes by the thousand (a compressed PDF page, the compressor's
// own state); with the C library's starting settings each free at the top of the heap gives the
// pages back and the next allocation asks for them again, and on a virtual machine every such
// page costs a fault. The program keeps freed memory for reuse up to a bound instead, the state
// the library itself reaches after its first large free. Called once, before any window.
namespace HeapSettings {

void apply();

// Hands the heap's free pages back to the system, wherever they lie, once more is free than the
// heap keeps for reuse (64 MB). Called when a piece of work that may have been large is over (a
// preview closed, a report file written): its memory is free by then, but a few small blocks
// that outlive it (Qt's pixmap and font caches) sit above it at the heap's top, and the library
// gives back on its own only what is free at the top. Takes the heap's lock while it walks it: a
// window's close hands back on a thread of its own (FreedElsewhere::giveBack).
void giveBack();

// Gathers the heap's small freed blocks into whole free room now, on the calling thread. The C
// library keeps freed small blocks apart and gathers them all at the next large allocation, on
// whichever thread asks: after a whole school's rows were let go of (millions of texts), that is
// the window thread's next allocation of some kilobytes, standing still for the better part of
// half a second. Freed a part at a time with this after each part, each gathering is short.
void settle();

// Hands back what a large piece of work frees while it is let go a part at a time (a closing
// preview's pages, a batch at a time): `partFreed` after each part gives the heap's free pages
// back after every `partsPerHandBack` parts, some megabytes. One hand-back of a gigabyte takes
// the system up to a second, in which the window thread answers no call; in steps each takes a
// few milliseconds, and the giveBack at the end finds little left.
class GradualGiveBack
{
public:
    explicit GradualGiveBack(int partsPerHandBack);
    void partFreed();

private:
    int m_partsPerHandBack;
    int m_parts = 0;
};

// Called after each hand-back, on the thread that handed back (tests see when memory was handed
// back); none by default. Once this returns, the observer replaced is called no more.
void setGiveBackObserver(std::function<void()> observer);

} // namespace HeapSettings
