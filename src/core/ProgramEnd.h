#pragma once

// Ending the program goes through one function, so tests can turn an end into a failure.

#include <functional>

// Ends the program at once (the installed handler decides how). In the running program it
// closes the common database, waits for the work handed to FreedElsewhere (card files deleted),
// removes the program lock and leaves with exit code 0.
void ProgramEnd();

// Returns the previous handler.
std::function<void()> setProgramEndHandler(std::function<void()> handler);
