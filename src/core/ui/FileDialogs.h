#pragma once

// File and folder dialogs. Tests queue the answers with setNext...(); an empty answer is a
// cancelled dialog. A queued answer is used once, in order.

#include <QString>

#include <functional>

class QDateTime;
class QFileDialog;
class QFileInfo;
class QWidget;

namespace FileDialogs {

QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter);
// The save dialog returns the name the file is written under, and a file is replaced only after a
// question naming it: `writtenName` turns the confirmed name into the written one (the extension of
// the format the file holds added or put in place of another's) before that question is asked; "No"
// goes back to the dialog (a test's next queued answer).
QString saveFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter,
                 const std::function<QString(const QString &)> &writtenName = {});
QString pickFolder(QWidget *parent, const QString &title, const QString &folder = {});

void setNextOpenFile(const QString &answer);
void setNextSaveFile(const QString &answer);
void setNextFolder(const QString &answer);
// True while queued answers remain (a test that queued more than it used is wrong).
bool hasQueuedAnswers();
void clearQueuedAnswers();
// Every dialog opened since the last clear, as "open:<title>", "save:<title>", "folder:<title>".
QStringList shownDialogs();
// The name the last save dialog proposed.
QString lastSaveSuggestion();
// The filter the last open dialog offered.
QString lastOpenFilter();

// What the dialogs show of an entry, in Turkish: "Klasör", "PDF Dosyası"; "12.12.2026 09:05";
// "553 bayt", "34 KB", "1.5 MB".
QString turkceTur(const QFileInfo &info);
QString turkceTarih(const QDateTime &zaman);
QString turkceBoyut(qint64 bayt);
// Makes a file dialog say the kinds, sizes and dates of its entries in Turkish, with the size,
// kind and date columns wide enough for their texts (Qt's own texts come
// from its Turkish translation).
void turkcele(QFileDialog &dialog);

} // namespace FileDialogs

namespace INFRA {
// The folder picker; "" when cancelled.
QString KlasorSec(QWidget *owner, const QString &title);
} // namespace INFRA
