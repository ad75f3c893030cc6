#pragma once

// File and folder dialogs. Tests queue the answers with setNext...(); an empty answer is a
// cancelled dialog. A queued answer is used once, in order.

#include <QString>

class QWidget;

namespace FileDialogs {

QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter);
QString saveFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter);
QString pickFolder(QWidget *parent, const QString &title, const QString &folder = {});

void setNextOpenFile(const QString &answer);
void setNextSaveFile(const QString &answer);
void setNextFolder(const QString &answer);
// True while queued answers remain (a test that queued more than it used is wrong).
bool hasQueuedAnswers();
void clearQueuedAnswers();
// Every dialog opened since the last clear, as "open:<title>", "save:<title>", "folder:<title>".
QStringList shownDialogs();

} // namespace FileDialogs

namespace INFRA {
// The folder picker; "" when cancelled.
QString KlasorSec(QWidget *owner, const QString &title);
} // namespace INFRA
