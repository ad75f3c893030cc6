#pragma once

// The start of the program.

#include <QString>

namespace KorvenModule {

// The program's entry point: the command-line options (--help and --version answer and end
// here, before anything touches the disk), the application with Qt's Turkish texts, the window
// register, the splash (program folder, common database, second-copy lock), the main window
// with login and exam choice, then the event loop. `version` is the program's version ("1.6.3").
int Main(int argc, char *argv[], const QString &version);

} // namespace KorvenModule
