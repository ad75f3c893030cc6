#include "core/ui/FileDialogs.h"

#include "core/MsgBox.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/WindowPlacement.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QTreeView>
#include <QQueue>

#include <optional>

namespace {
struct Queues
{
    QQueue<QString> open, save, folder;
    QStringList shown;
    QString saveSuggestion;
    QString openFilter;
    bool scripted = false; // once a test queues anything, real dialogs are never shown
};

Queues &queues()
{
    static Queues q;
    return q;
}

bool takeScripted(QQueue<QString> &queue, QString &answer)
{
    if (!queues().scripted)
        return false;
    answer = queue.isEmpty() ? QString() : queue.dequeue();
    return true;
}

// Qt's dialog takes the kind of an entry from the icon provider ("Folder", or the file type's
// English description) and its date from the system locale ("12 Dec 2026" on a machine set to
// the C locale); both are said in Turkish here, as the rest of the program is.
class TurkceDosyaTurleri : public QFileIconProvider
{
public:
    QString type(const QFileInfo &info) const override { return FileDialogs::turkceTur(info); }
};

// The sizes and dates as the dialog's list holds them, so a screen reader hears what is drawn:
// Qt's model says them under the system locale ("15 Dec 2026 00:09:14" under the C locale).
class TurkceDosyaBilgileri : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            const auto *model = qobject_cast<const QFileSystemModel *>(sourceModel());
            const QModelIndex kaynak = mapToSource(index);
            if (model && index.column() == 1 && !model->isDir(kaynak))
                return FileDialogs::turkceBoyut(model->size(kaynak));
            if (model && index.column() == 3)
                return FileDialogs::turkceTarih(model->lastModified(kaynak));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The dialog opens centred on its owner and on the screen, as every window does.
void prepare(QFileDialog &dialog)
{
    FileDialogs::turkcele(dialog);
    placeOnShow(&dialog);
}

QString answer(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString run(QFileDialog &dialog)
{
    prepare(dialog);
    return answer(dialog);
}
} // namespace

namespace FileDialogs {

QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    // The dialog takes over from a progress window left standing between a run's steps.
    IslemIlerlemesi::araPencereyiKapat();
    queues().shown << QStringLiteral("open:") + title;
    queues().openFilter = filter;
    QString answer;
    if (takeScripted(queues().open, answer))
        return answer;
    QFileDialog dialog(parent, title, folder, filter);
    // A filter written with letter classes ("*.[Dd][Aa][Tt]": any letter case) shows its caption only.
    if (filter.contains(u'['))
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString saveFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter,
                 const std::function<QString(const QString &)> &writtenName)
{
    // The dialog takes over from a progress window left standing between a run's steps.
    IslemIlerlemesi::araPencereyiKapat();
    queues().shown << QStringLiteral("save:") + title;
    queues().saveSuggestion = suggestedPath;
    // The dialog's own replace question would name the confirmed name, not the written one: the
    // question is asked here, once the written name is known.
    std::optional<QFileDialog> dialog;
    if (!queues().scripted) {
        dialog.emplace(parent, title, suggestedPath, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
        prepare(*dialog);
    }
    for (;;) {
        QString confirmed;
        if (!takeScripted(queues().save, confirmed))
            confirmed = dialog ? answer(*dialog) : QString();
        confirmed = confirmed.trimmed();
        if (confirmed.isEmpty())
            return QString();
        const QString file = writtenName ? writtenName(confirmed) : confirmed;
        // A folder of that name is no file to replace: the write fails and names it.
        const QFileInfo info(file);
        if (!info.exists() || info.isDir()
            || MsgBox(QDir::toNativeSeparators(file)
                          + QStringLiteral(" zaten var.\r\nDeğiştirmek istiyor musunuz?"),
                      vb::YesNo | vb::Question, title)
                   == vb::Yes)
            return file;
    }
}

QString pickFolder(QWidget *parent, const QString &title, const QString &folder)
{
    // The dialog takes over from a progress window left standing between a run's steps.
    IslemIlerlemesi::araPencereyiKapat();
    queues().shown << QStringLiteral("folder:") + title;
    QString answer;
    if (takeScripted(queues().folder, answer))
        return answer;
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return run(dialog);
}

void setNextOpenFile(const QString &answer)
{
    queues().scripted = true;
    queues().open.enqueue(answer);
}

void setNextSaveFile(const QString &answer)
{
    queues().scripted = true;
    queues().save.enqueue(answer);
}

void setNextFolder(const QString &answer)
{
    queues().scripted = true;
    queues().folder.enqueue(answer);
}

bool hasQueuedAnswers()
{
    return !queues().open.isEmpty() || !queues().save.isEmpty() || !queues().folder.isEmpty();
}

void clearQueuedAnswers()
{
    queues() = Queues{};
}

QStringList shownDialogs()
{
    return queues().shown;
}

QString lastSaveSuggestion()
{
    return queues().saveSuggestion;
}

QString lastOpenFilter()
{
    return queues().openFilter;
}

QString turkceTur(const QFileInfo &info)
{
    if (info.isRoot())
        return QStringLiteral("Sürücü");
    if (info.isDir())
        return QStringLiteral("Klasör");
    const QString uzanti = info.suffix().toUpper();
    return uzanti.isEmpty() ? QStringLiteral("Dosya") : uzanti + QStringLiteral(" Dosyası");
}

QString turkceTarih(const QDateTime &zaman)
{
    return zaman.isValid() ? zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString turkceBoyut(qint64 bayt)
{
    if (bayt < 1024)
        return QString::number(bayt) + QStringLiteral(" bayt");
    if (bayt < 1024 * 1024)
        return QString::number((bayt + 1023) / 1024) + QStringLiteral(" KB");
    const double mb = double(bayt) / (1024.0 * 1024.0);
    if (mb < 1024.0)
        return QString::number(mb, 'f', 1) + QStringLiteral(" MB");
    return QString::number(mb / 1024.0, 'f', 1) + QStringLiteral(" GB");
}

void turkcele(QFileDialog &dialog)
{
    static TurkceDosyaTurleri turler;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&turler);
    if (!dialog.proxyModel())
        dialog.setProxyModel(new TurkceDosyaBilgileri(&dialog));
    // Size, kind and date show whole; the name takes the rest of the width.
    if (auto *liste = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *baslik = liste->header();
        baslik->setStretchLastSection(false);
        baslik->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int sutun = 1; sutun < baslik->count(); ++sutun)
            baslik->setSectionResizeMode(sutun, QHeaderView::ResizeToContents);
    }
    if (auto *yanPanel = dialog.findChild<QListView *>(QStringLiteral("sidebar")))
        yanPanel->setMinimumWidth(yanPanel->fontMetrics().horizontalAdvance(QStringLiteral("Bilgisayar"))
                                  + 48);
    dialog.resize(qMax(dialog.width(), 900), qMax(dialog.height(), 500));
}

} // namespace FileDialogs

QString INFRA::KlasorSec(QWidget *owner, const QString &title)
{
    return FileDialogs::pickFolder(owner, title);
}
