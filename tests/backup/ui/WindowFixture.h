#pragma once

// What the window tests of backup, restore and copy share.

#include "../BackupFixture.h"

#include <QLineEdit>

// Text typed into a box and confirmed with Enter.
inline void typeAndEnter(QLineEdit *box, const QString &text)
{
    box->setText(text);
    sendKey(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}
