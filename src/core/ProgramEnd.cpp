#include "core/ProgramEnd.h"

#include "core/Db.h"
#include "core/FreedElsewhere.h"
#include "core/Globals.h"
#include "core/KorvenStartup.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void ProgramEnd()
{
    if (handler()) {
        handler()();
        return;
    }
    if (gAnaVeritabani)
        gAnaVeritabani->close();
    // What a window let go of on a thread of its own is done before the program goes: the card
    // files of a send are deleted, not left with the students' results on the disk.
    FreedElsewhere::waitForAll();
    KorvenModule::ProgramKilidi::tutulaniBirak();
    std::exit(0);
}

std::function<void()> setProgramEndHandler(std::function<void()> h)
{
    std::function<void()> old = std::move(handler());
    handler() = std::move(h);
    return old;
}
