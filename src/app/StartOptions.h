#pragma once

// The program's own command-line options, read before anything else happens: --help and
// --version answer on standard output and end the program without touching the disk.

#include <QString>
#include <QStringList>

struct StartOptions
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString error; // Action::Error: what is wrong with the command line
};

// `arguments` as the program received them, the program's name first. Options this program
// does not know are left to Qt (-platform, -style and the like).
StartOptions parseStartOptions(const QStringList &arguments);

// The text --help prints.
QString startOptionsHelp();
