#include "core/ui/FileDialogs.h"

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
} // namespace

namespace FileDialogs {

QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    queues().shown << QStringLiteral("open:") + title;
    QString answer;
    if (takeScripted(queues().open, answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString saveFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    queues().shown << QStringLiteral("save:") + title;
    QString answer;
    if (takeScripted(queues().save, answer))
        return answer;
    return QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
}

QString pickFolder(QWidget *parent, const QString &title, const QString &folder)
{
    queues().shown << QStringLiteral("folder:") + title;
    QString answer;
    if (takeScripted(queues().folder, answer))
        return answer;
    return QFileDialog::getExistingDirectory(parent, title, folder);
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
