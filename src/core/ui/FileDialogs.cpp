#include "core/ui/FileDialogs.h"

#include "core/ui/WindowPlacement.h"

#include <QFileDialog>
#include <QQueue>

namespace {
struct Queues
{
    QQueue<QString> open, save, folder;
    QStringList shown;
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

// The dialog opens centred on its owner and on the screen, as every window does.
QString run(QFileDialog &dialog)
{
    placeOnShow(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
} // namespace

namespace FileDialogs {

QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    queues().shown << QStringLiteral("open:") + title;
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

QString saveFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    queues().shown << QStringLiteral("save:") + title;
    QString answer;
    if (takeScripted(queues().save, answer))
        return answer;
    QFileDialog dialog(parent, title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return run(dialog);
}

QString pickFolder(QWidget *parent, const QString &title, const QString &folder)
{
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

} // namespace FileDialogs

QString INFRA::KlasorSec(QWidget *owner, const QString &title)
{
    return FileDialogs::pickFolder(owner, title);
}
