/*
 * Builds a backup window whose texts and list vary by caller, and provides the helpers that
 * prepare and fill a grid of archives. buildWindow creates the widgets, stores them in the
 * caller's WindowParts and asks listPart for the list to place beside the slot buttons.
 * setUpArchiveGrid has to run before fillArchiveGrid, which relies on its columns. No signals are
 * connected here.
 */
#include "backup/ui/BackupUi.h"

#include "backup/ui/YedekAnimasyonu.h"
#include "core/RunPacing.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using WindowHelpers::named;

namespace BackupUi {

// Lays the buttons out in a column inside parent, which must not have a layout yet. Place in the
// result, place in captions and number in the object name agree: the first is cmdYedekAl_0.
QVector<QPushButton *> slotButtons(QWidget *parent, const QVector<SlotCaption> &captions)
{
    QVector<QPushButton *> buttons;
    auto *column = new QVBoxLayout(parent);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *b = named(new QPushButton(captions[i].caption, parent),
                        QStringLiteral("cmdYedekAl_") + QString::number(i));
        b->setToolTip(captions[i].tip);
        // A push button in a dialog is an auto-default one unless told otherwise, and Enter in a
        // text box could then press it.
        b->setAutoDefault(false);
        column->addWidget(b);
        buttons.append(b);
    }
    return buttons;
}

void setUpArchiveGrid(SpreadGrid *grid, bool namesEditable)
{
    grid->SetMaxCols(kArsivSutunSayisi);
    // No file rows yet; row 0 carries the headings and fillArchiveGrid sets the real count.
    grid->SetMaxRows(0);
    grid->SetText(0, kDosyaAdi, QStringLiteral("Dosya Adı"));
    grid->SetText(0, kDosyaBoyutu, QStringLiteral("Dosya Boyutu"));
    grid->SetText(0, kYedekTarihi, QStringLiteral("Yedek Tarihi"));
    grid->SetColWidth(kDosyaAdi, 18);
    grid->SetColWidth(kDosyaBoyutu, 13);
    grid->SetColWidth(kYedekTarihi, 24);
    // Holds the sort key of the backup date beside the date as the user reads it, so that rows can
    // be ordered without parsing the shown text.
    grid->SetColHidden(kSiraAnahtari, true);
    grid->SetTextCell(-1, kDosyaAdi, 255);
    // The name is the one column that can be open to editing; the others are locked in both cases.
    grid->SetLock(-1, kDosyaAdi, !namesEditable);
    grid->SetLock(-1, kDosyaBoyutu, true);
    grid->SetLock(-1, kYedekTarihi, true);
    grid->SetLock(-1, kSiraAnahtari, true);
    grid->SetHAlign(-1, kDosyaBoyutu, SpreadGrid::HAlign::Right);
    ColumnFit::readable(grid);
}

void fillArchiveGrid(SpreadGrid *grid, const QList<Backup::ArchiveFile> &files)
{
    grid->SetMaxRows(int(files.size()));
    // Rows count from 1 because row 0 is the heading, so row r shows files[r - 1].
    for (int r = 1; r <= int(files.size()); ++r) {
        const Backup::ArchiveFile &f = files[r - 1];
        grid->SetText(r, kDosyaAdi, f.name);
        // The tag keeps the name as listed, so that it is still known after the user has edited
        // the cell's text.
        grid->SetTag(r, kDosyaAdi, f.name);
        grid->SetText(r, kDosyaBoyutu, Backup::sizeText(f.size));
        grid->SetText(r, kYedekTarihi, Backup::dateText(f.takenAt));
        grid->SetText(r, kSiraAnahtari, Backup::sortKey(f.takenAt));
    }
    // An empty list has no row 1 to make active.
    if (!files.isEmpty())
        grid->SetActiveCell(1, kDosyaAdi);
}

QLineEdit *accessBox(QWidget *parent)
{
    auto *box = named(new QLineEdit(parent), QStringLiteral("txtSifre"));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Sets the whole style sheet of each button, so one given to it earlier is replaced.
void greenWhenFocused(const QVector<QPushButton *> &buttons)
{
    for (QPushButton *b : buttons)
        b->setStyleSheet(QStringLiteral("QPushButton:focus { background-color: rgb(0, 255, 0); }"));
}

// Lets painting and timers go on during a long run while clicks and keys wait in the queue. If
// they were let in, a button could be pressed in the middle of the run.
void turnEventLoop()
{
    RunPacing::wholeTurn(QEventLoop::ExcludeUserInputEvents);
}

// Also empties the label, so that an old percentage does not flash up when it is shown again.
void clearPercentage(QLabel *percentage)
{
    percentage->hide();
    percentage->clear();
}

// Each widget has the dialog or a frame inside it as its ancestor, so Qt deletes them with the
// dialog and w only points to them. w.Picture2 must come in empty, since it is appended to and
// then read at 0 and 1. Qt's default Tab order follows creation, so moving a block changes the
// order on the keyboard.
void buildWindow(QDialog *dialog, WindowParts &w, const WindowTexts &texts,
                 const std::function<ListPart(QFrame *)> &listPart)
{
    using namespace Qt::StringLiterals;
    w.Frm_Main = named(new QFrame(dialog), u"Frm_Main"_s);
    w.Label3 = named(new QLabel(texts.heading, w.Frm_Main), u"Label3"_s);
    QFont baslik = w.Label3->font();
    baslik.setBold(true);
    // A heading font of 10 points becomes 13.
    baslik.setPointSizeF(baslik.pointSizeF() * 1.3);
    w.Label3->setFont(baslik);
    w.Label3->setAlignment(Qt::AlignCenter);

    w.mediumFrame = named(new QGroupBox(w.Frm_Main), texts.mediumFrame);
    w.Option2 = named(new QRadioButton(texts.disk, w.mediumFrame), u"Option2"_s);
    w.Option2->setToolTip(texts.diskTip);
    // The disk is the medium at the start. Both options share one parent, so checking one unchecks
    // the other.
    w.Option2->setChecked(true);
    w.Option3 = named(new QRadioButton(texts.floppy, w.mediumFrame), u"Option3"_s);
    w.Option3->setToolTip(texts.floppyTip);
    // Index 0 is the floppy picture and 1 the disk picture, the reverse of their order on screen:
    // the layout below puts Picture2[1] first, beside Option2.
    for (int i = 0; i < 2; ++i) {
        auto *p = named(new QToolButton(w.mediumFrame), u"Picture2_"_s + QString::number(i));
        p->setIcon(dialog->style()->standardIcon(i == 0 ? QStyle::SP_DriveFDIcon : QStyle::SP_DriveHDIcon));
        p->setAutoRaise(true);
        p->setFocusPolicy(Qt::NoFocus);
        // The picture chooses the medium beside it: read by what it shows, so that it is not
        // heard as a second option of the same name, with the option it chooses as its description.
        p->setAccessibleName(i == 0 ? u"Disket Simgesi"_s : u"Disk Simgesi"_s);
        // The "&" that marks a shortcut letter would be part of the description, so "&Disk" is
        // given as "Disk".
        p->setAccessibleDescription(QString(i == 0 ? texts.floppy : texts.disk).remove(u'&').simplified());
        w.Picture2.append(p);
    }
    auto *ortam = new QHBoxLayout(w.mediumFrame);
    ortam->addWidget(w.Picture2[1]);
    ortam->addWidget(w.Option2);
    ortam->addSpacing(16);
    ortam->addWidget(w.Picture2[0]);
    ortam->addWidget(w.Option3);
    ortam->addStretch();

    w.Fra_Path = named(new QGroupBox(w.Frm_Main), u"Fra_Path"_s);
    w.Label1 = named(new QLabel(u"Yedek Yolu"_s, w.Fra_Path), u"Label1"_s);
    w.Txt_Path = named(new QLineEdit(w.Fra_Path), u"Txt_Path"_s);
    w.Command1 = named(new QPushButton(u"..."_s, w.Fra_Path), u"Command1"_s);
    w.Command1->setAccessibleName(u"Yedek Yolunu Seç"_s); // read by what it does, not as "..."
    w.Command1->setAutoDefault(false);
    WindowHelpers::etiketle(w.Label1, w.Txt_Path);
    auto *yol = new QHBoxLayout(w.Fra_Path);
    yol->addWidget(w.Label1);
    yol->addWidget(w.Txt_Path, 1);
    yol->addWidget(w.Command1);

    w.Label2 = named(new QLabel(u" Şifre:"_s, w.Frm_Main), u"Label2"_s);
    w.txtSifre = accessBox(w.Frm_Main);
    WindowHelpers::etiketle(w.Label2, w.txtSifre);
    auto *sifre = new QHBoxLayout;
    sifre->addWidget(w.Label2);
    sifre->addWidget(w.txtSifre);
    sifre->addStretch();

    w.slotFrame = named(new QGroupBox(w.Frm_Main), texts.slotFrame);
    w.cmdYedekAl = slotButtons(w.slotFrame, texts.slotCaptions);

    // Called with Frm_Main as the parent, after the slot buttons exist. The list is placed without
    // a check and so is required; the button may be null.
    const ListPart liste = listPart(w.Frm_Main);

    w.Label4 = named(new QLabel(w.Frm_Main), u"Label4"_s);
    w.Lbl_Yuzde = named(new QLabel(w.Frm_Main), u"Lbl_Yuzde"_s);
    w.Lbl_Yuzde->hide();
    // Its place stays kept while it is hidden: the picture beside it does not jump aside when the
    // first percentage shows.
    QSizePolicy yuzdeYeri = w.Lbl_Yuzde->sizePolicy();
    yuzdeYeri.setRetainSizeWhenHidden(true);
    w.Lbl_Yuzde->setSizePolicy(yuzdeYeri);
    w.Anim1 = named(new YedekAnimasyonu(w.Frm_Main), u"Anim1"_s);

    auto *orta = new QHBoxLayout;
    orta->addWidget(w.slotFrame);
    orta->addWidget(liste.list, 1);
    auto *main = new QVBoxLayout(w.Frm_Main);
    main->addWidget(w.Label3);
    main->addWidget(w.mediumFrame);
    main->addWidget(w.Fra_Path);
    main->addLayout(sifre);
    main->addLayout(orta, 1);
    if (liste.button)
        main->addWidget(liste.button, 0, Qt::AlignLeft);
    main->addWidget(w.Label4);
    auto *calisma = new QHBoxLayout;
    calisma->addWidget(w.Anim1);
    calisma->addWidget(w.Lbl_Yuzde, 1);
    main->addLayout(calisma);

    // A child of the dialog and not of Frm_Main, so disabling that frame leaves this button
    // usable.
    w.cmdCikis = named(new QPushButton(u"Çı&kış"_s, dialog), u"cmdCikis"_s);
    w.cmdCikis->setToolTip(u"Programdan Çıkış"_s);
    w.cmdCikis->setAutoDefault(false);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(w.cmdCikis);
    auto *ana = new QVBoxLayout(dialog);
    ana->addWidget(w.Frm_Main, 1);
    ana->addLayout(alt);

    greenWhenFocused(w.cmdYedekAl);
    // The slot buttons have their focus colour already; this adds the exit button and, when there
    // is one, the list's button.
    QVector<QPushButton *> yesil;
    if (liste.button)
        yesil << liste.button;
    yesil << w.cmdCikis;
    greenWhenFocused(yesil);
    dialog->setMinimumSize(680, 560);
}

} // namespace BackupUi
