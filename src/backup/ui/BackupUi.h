#pragma once

// What the backup and restore windows share: the slot buttons, the archive list and the
// green colour of the focused button.

#include "backup/BackupFiles.h"

#include <QString>
#include <QVector>

#include <functional>

class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class SpreadGrid;
class YedekAnimasyonu;

namespace BackupUi {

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

// A run's step in these windows (a percentage, a beat of Backup::HeartbeatScope): one turn of the
// event loop without the user's input, which moves the picture and repaints the window.
void turnEventLoop();

// The end of a run: its percentage is hidden and emptied, so nothing after the run (its closing
// box, the next question) shows or reads a figure of a run that is not going.
void clearPercentage(QLabel *percentage);

// What differs between the backup and the restore window's frame.
struct WindowTexts
{
    QString heading;     // Label3
    QString mediumFrame; // objectName of the frame with the two media
    QString disk, diskTip, floppy, floppyTip;
    QString slotFrame; // objectName of the frame with the slot buttons
    QVector<SlotCaption> slotCaptions;
};

// The part right of the slot buttons (the archive list) and, optionally, a button under both.
struct ListPart
{
    QWidget *list = nullptr;
    QPushButton *button = nullptr;
};

// The parts both windows are built of, in their layout: the heading, the medium choice with its
// pictures (Picture2_0 floppy, Picture2_1 disk), the backup folder row, the access word, the slot
// buttons beside the list, the free-space line, the moving picture of a run beside its progress,
// and the exit button under the frame.
struct WindowParts
{
    QFrame *Frm_Main = nullptr;
    QLabel *Label3 = nullptr;
    QGroupBox *mediumFrame = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QVector<QToolButton *> Picture2;
    QGroupBox *Fra_Path = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Txt_Path = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtSifre = nullptr;
    QGroupBox *slotFrame = nullptr;
    QVector<QPushButton *> cmdYedekAl;
    QLabel *Label4 = nullptr;
    QLabel *Lbl_Yuzde = nullptr;
    YedekAnimasyonu *Anim1 = nullptr; // moves while a backup or a restore runs
    QPushButton *cmdCikis = nullptr;
};

// Builds the frame into `dialog`, filling `parts`. `listPart` builds its own part inside
// Frm_Main; it is called right after the slot buttons, so the focus goes through the controls in
// the order they stand.
void buildWindow(QDialog *dialog, WindowParts &parts, const WindowTexts &texts,
                 const std::function<ListPart(QFrame *)> &listPart);

} // namespace BackupUi
