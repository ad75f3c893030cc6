#pragma once

#include <QString>
#include <QStringList>

// The program folder: "--program-dir DIR" on the command line, else $KORVEN_HOME, else
// $XDG_DATA_HOME/korven (~/.local/share/korven). Returned absolute, without a trailing "/".
QString resolveProgramFolder(const QStringList &arguments);
