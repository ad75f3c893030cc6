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
    grid->SetMaxCols(kArsivSutunSayisi);
    grid->SetMaxRows(0);
    grid->SetText(0, kDosyaAdi, QStringLiteral("Dosya Adı"));
    grid->SetText(0, kDosyaBoyutu, QStringLiteral("Dosya Boyutu"));
    grid->SetText(0, kYedekTarihi, QStringLiteral("Yedek Tarihi"));
    grid->SetColWidth(kDosyaAdi, 18);
    grid->SetColWidth(kDosyaBoyutu, 13);
    grid->SetColWidth(kYedekTarihi, 24);
    grid->SetColHidden(kSiraAnahtari, true);
    grid->SetTextCell(-1, kDosyaAdi, 255);
    grid->SetLock(-1, kDosyaAdi, !namesEditable);
    grid->SetLock(-1, kDosyaBoyutu, true);
    grid->SetLock(-1, kYedekTarihi, true);
    grid->SetLock(-1, kSiraAnahtari, true);
    grid->SetHAlign(-1, kDosyaBoyutu, SpreadGrid::HAlign::Right);
}

void fillArchiveGrid(SpreadGrid *grid, const QList<Backup::ArchiveFile> &files)
{
    grid->SetMaxRows(int(files.size()));
    for (int r = 1; r <= int(files.size()); ++r) {
        const Backup::ArchiveFile &f = files[r - 1];
        grid->SetText(r, kDosyaAdi, f.name);
        grid->SetTag(r, kDosyaAdi, f.name);
        grid->SetText(r, kDosyaBoyutu, Backup::sizeText(f.size));
        grid->SetText(r, kYedekTarihi, Backup::dateText(f.modified));
        grid->SetText(r, kSiraAnahtari, Backup::sortKey(f.modified));
    }
    if (!files.isEmpty())
        grid->SetActiveCell(1, kDosyaAdi);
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
