// Every benchmark program runs with the heap settings the program itself starts with, so the
// times are those of the runs a user waits for.

#include "core/HeapSettings.h"

namespace {

const bool kHeapSet = (HeapSettings::apply(), true);

} // namespace
