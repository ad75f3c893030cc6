#pragma once

// Copying the optical layouts of another exam into the active exam: the active exam's layouts
// (tables OptikFormlar and OptikFormAlanlar) are replaced by the source exam's, in one
// transaction.

#include <QDate>
#include <QList>
#include <QString>

class Db;

namespace Backup {

struct SourceExam
{
    int sinavID = 0;
    int sinavKod = 0;
    QDate tarih;
    QString ad;
    int yil = 0; // the year whose folder holds its database

    // "<SinavKod> (<dd.MM.yyyy>) - <SinavAd>"
    QString listText() const;
};

// Every exam of every year, newest first, except the one whose SinavID is given (the active
// exam). gAnaVeritabani must be open.
QList<SourceExam> sourceExams(int leaveOutSinavID);

struct LayoutCopyResult
{
    enum class Status {
        Copied,
        SourceEmpty,    // the source has no layout: nothing was changed
        NoLayoutOfType, // the source has no layout of the target exam's type: nothing was changed
        Failed,         // nothing was changed (error says why)
    };
    Status status = Status::Failed;
    int layouts = 0;
    QString error; // why it failed, in Turkish (backup/Reasons)
    // The target exam's layout setting after the copy.
    int optikFormID = 0;
};

// Replaces the target's layouts and their fields with the source's, in ascending FormID order;
// the copies are numbered by the target and their fields follow them. The target exam's layout
// setting (GenelDegerler 3, gOptikFormID) follows too, as the old number names no layout any
// more: to the copy of the layout the source exam uses (its own setting), or, when that one is
// not of the target exam's type (targetSinavTuru; 0 takes any), to the first copied layout of
// that type. A source with no layout of that type is refused before anything is deleted
// (NoLayoutOfType): the setting would name no layout. One transaction: a failure leaves the
// target's layouts and setting as they were. The caller sets gOptikFormID when the target is
// the active exam.
LayoutCopyResult copyLayouts(Db &source, Db &target, int targetSinavTuru);

} // namespace Backup
