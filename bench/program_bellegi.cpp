// Every benchmark program runs with the heap settings the program itself starts with, so the
// times are those of the runs a user waits for.

#include "core/BellekAyari.h"

namespace {

const bool kBellekAyarlandi = (BellekAyari::uygula(), true);

} // namespace
