#pragma once

// What the backup and restore windows share: the slot buttons, the archive list and the
// green colour of the focused button.

#include "backup/BackupFiles.h"
#include "core/ui/WindowHelpers.h"

#include <QString>
#include <QVector>

class QLineEdit;
class QPushButton;
class QWidget;
class SpreadGrid;

namespace BackupUi {

using WindowHelpers::named;

struct SlotCaption
{
    QString caption;
    QString tip;
};

// The nine slot buttons cmdYedekAl (index + 1 is the slot), laid out in a column of parent.
QVector<QPushButton *> slotButtons(QWidget *parent, const QVector<SlotCaption> &captions);

// The archive list: "Dosya Adı", "Dosya Boyutu", "Yedek Tarihi" and the hidden sort key;
// only the name can be edited, and only when names may be changed.
enum ArsivSutunu {
    kDosyaAdi = 1,
    kDosyaBoyutu = 2,
    kYedekTarihi = 3,
    kSiraAnahtari = 4,
    kArsivSutunSayisi = 4
};
void setUpArchiveGrid(SpreadGrid *grid, bool namesEditable);
// One row per file, newest first; the file's own name is kept as the first cell's tag.
void fillArchiveGrid(SpreadGrid *grid, const QList<Backup::ArchiveFile> &files);

// The access-word box: shows "*" for each character.
QLineEdit *accessBox(QWidget *parent);

// Each of these buttons turns green (0, 255, 0) while it has the focus.
void greenWhenFocused(const QVector<QPushButton *> &buttons);

} // namespace BackupUi
