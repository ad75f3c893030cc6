#pragma once

// Another desk on a database file, as a second process (korven_other_desk): it runs one step on
// the file with no wait for a lock and answers what came of it, one line ("written",
// "busy <code>", "clash", "failed <code>"). It runs to its end before this returns, so a test
// that calls it inside a transaction of its own sees the other process act at that very point.

#include <QString>
#include <QStringList>

// One write transaction on `file` (its user version set to 4242).
QString otherDeskWrites(const QString &file);

// The settings window's save of one setting of the exam at `file` ("ratio" or "display"), changed
// to `value` on that desk's screen since it was filled from the file.
QString otherDeskSavesSetting(const QString &file, const QString &what, int value);
