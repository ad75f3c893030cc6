#include "backup/ui/BackupUi.h"

#include "core/ui/SpreadGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace BackupUi {

QVector<QPushButton *> slotButtons(QWidget *parent, const QVector<SlotCaption> &captions)
{
    QVector<QPushButton *> buttons;
    auto *column = new QVBoxLayout(parent);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *b = named(new QPushButton(captions[i].caption, parent),
                        QStringLiteral("cmdYedekAl_") + QString::number(i));
        b->setToolTip(captions[i].tip);
        b->setAutoDefault(false);
        column->addWidget(b);
        buttons.append(b);
    }
    return buttons;
}

void setUpArchiveGrid(SpreadGrid *grid, bool namesEditable)
{
    grid->SetMaxCols(4);
    grid->SetMaxRows(0);
    grid->SetText(0, 1, QStringLiteral("Dosya Adı"));
    grid->SetText(0, 2, QStringLiteral("Dosya Boyutu"));
    grid->SetText(0, 3, QStringLiteral("Yedek Tarihi"));
    grid->SetColWidth(1, 18);
    grid->SetColWidth(2, 13);
    grid->SetColWidth(3, 24);
    grid->SetColHidden(4, true);
    grid->SetTextCell(-1, 1, 255);
    grid->SetLock(-1, 1, !namesEditable);
    grid->SetLock(-1, 2, true);
    grid->SetLock(-1, 3, true);
    grid->SetLock(-1, 4, true);
    grid->SetHAlign(-1, 2, SpreadGrid::HAlign::Right);
}

void fillArchiveGrid(SpreadGrid *grid, const QList<Backup::ArchiveFile> &files)
{
    grid->SetMaxRows(int(files.size()));
    for (int r = 1; r <= int(files.size()); ++r) {
        const Backup::ArchiveFile &f = files[r - 1];
        grid->SetText(r, 1, f.name);
        grid->SetTag(r, 1, f.name);
        grid->SetText(r, 2, Backup::sizeText(f.size));
        grid->SetText(r, 3, Backup::dateText(f.modified));
        grid->SetText(r, 4, Backup::sortKey(f.modified));
    }
    if (!files.isEmpty())
        grid->SetActiveCell(1, 1);
}

QLineEdit *accessBox(QWidget *parent)
{
    auto *box = named(new QLineEdit(parent), QStringLiteral("txtSifre"));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

void greenWhenFocused(const QVector<QPushButton *> &buttons)
{
    for (QPushButton *b : buttons)
        b->setStyleSheet(QStringLiteral("QPushButton:focus { background-color: rgb(0, 255, 0); }"));
}

} // namespace BackupUi
