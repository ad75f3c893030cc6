/*
 * Runs a second program, whose path is built in as KORVEN_OTHER_DESK, and returns what it prints.
 * The free functions are one-shot: they put a verb and its values in a list of strings, and run()
 * waits for the process to end and hands back its output. OtherDeskKeepsWriting instead holds one
 * process open and talks with it by lines, an order going to its standard input and the answers
 * coming back on its standard output. Calls block, so the second program has answered, ended or
 * run out of time when they return.
 */
#include "OtherDesk.h"

#include <QProcess>

namespace {

// Failure comes back as text and not as a test failure: a process that does not start, outlasts
// two minutes, crashes or exits with a code other than 0 gives "no answer: " and the process's
// error text. A caller that compares the answer therefore sees the reason in its own message.
QString run(const QStringList &args)
{
    QProcess p;
    // The child's error output goes straight to the test's own, which keeps it out of the answer
    // read below.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(KORVEN_OTHER_DESK), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("no answer: ") + p.errorString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

QString otherDeskEndsWithTheCommonDatabaseOpen(const QString &folder)
{
    return run({QStringLiteral("common"), folder});
}

QString otherDeskWrites(const QString &file)
{
    return run({QStringLiteral("write"), file});
}

QString otherDeskSavesSetting(const QString &file, const QString &what, int value)
{
    return run({QStringLiteral("settings"), file, what, QString::number(value)});
}

QString otherDeskSavesKeyAnswer(const QString &file, int type, int booklets, int test, qint64 soruID,
                                int booklet, const QString &answer)
{
    return run({QStringLiteral("key"), file, QString::number(type), QString::number(booklets),
                QString::number(test), QString::number(soruID), QString::number(booklet), answer});
}

QString otherDeskSavesWeight(const QString &file, int puanTipID, int dersID, const QString &text)
{
    return run({QStringLiteral("weight"), file, QString::number(puanTipID), QString::number(dersID), text});
}

QString otherDeskSavesStudent(const QString &file, int type, int ogrenciID, const QString &column,
                              const QString &text)
{
    return run(
        {QStringLiteral("student"), file, QString::number(type), QString::number(ogrenciID), column, text});
}

// Arguments are strings, so the mark travels as "1" or "0".
QString otherDeskSavesRight(const QString &file, const QString &user, const QString &command,
                            const QString &column, bool mark)
{
    return run({QStringLiteral("rights"), file, user, command, column,
                mark ? QStringLiteral("1") : QStringLiteral("0")});
}

QString otherDeskDeletesUser(const QString &file, const QString &user)
{
    return run({QStringLiteral("deleteuser"), file, user});
}

QString otherDeskRenamesOutcome(const QString &file, int level, const QString &guid, const QString &name)
{
    return run({QStringLiteral("outcome"), file, QString::number(level), guid, name});
}

QString otherDeskDeletesOutcome(const QString &file, const QString &guid)
{
    return run({QStringLiteral("deleteoutcome"), file, guid});
}

QString otherDeskSavesPoolRecord(const QString &file, const QString &key, const QString &column,
                                 const QString &text)
{
    return run({QStringLiteral("pool"), file, key, column, text});
}

QString otherDeskDeletesPoolRecord(const QString &file, const QString &key)
{
    return run({QStringLiteral("deletepool"), file, key});
}

QString otherDeskSavesInstitution(const QString &file, int yil, int kurumID, int sinavID,
                                  const QString &field, const QString &text)
{
    return run({QStringLiteral("institution"), file, QString::number(yil), QString::number(kurumID),
                QString::number(sinavID), field, text});
}

QString otherDeskSavesLayoutField(const QString &file, int alanID, const QString &column, int n)
{
    return run({QStringLiteral("layout"), file, QString::number(alanID), column, QString::number(n)});
}

QString otherDeskSavesOpenEndedRegion(const QString &file, const QString &form, qint64 bolgeID,
                                      const QString &column, const QString &text)
{
    return run({QStringLiteral("auform"), file, form, QString::number(bolgeID), column, text});
}

// A failed start is not reported here; it shows as an empty answer from the first next().
OtherDeskKeepsWriting::OtherDeskKeepsWriting(const QString &file)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(KORVEN_OTHER_DESK), {QStringLiteral("keepswriting"), file});
    m_process.waitForStarted();
}

OtherDeskKeepsWriting::~OtherDeskKeepsWriting()
{
    // A test may have called stop() itself; a second one would wait for an answer from a process
    // that has ended.
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

// Returns the next whole line without its line end, or an empty string when the process ends or
// stays silent for a minute. Data can arrive in pieces, so the wait repeats until a full line is
// there.
QString OtherDeskKeepsWriting::next()
{
    // A generous bound only against a hang: every answer comes at once.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(60000)) {
    }
    if (!m_process.canReadLine())
        return {};
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    // Kept here as well, so lines that until() skips are not lost.
    m_answers << line;
    return line;
}

// Reads past answers that begin otherwise. An empty line ends the search just as a silent process
// does, and the result is then empty.
QString OtherDeskKeepsWriting::until(const QString &start)
{
    for (QString line = next(); !line.isEmpty(); line = next()) {
        if (line.startsWith(start))
            return line;
    }
    return {};
}

void OtherDeskKeepsWriting::order(const char *line)
{
    m_process.write(line);
    m_process.write("\n");
    // Pushes the order out at once, without relying on a running event loop.
    m_process.waitForBytesWritten();
}

// Lines printed before the order was obeyed are read on the way, so the next read starts after
// "paused".
void OtherDeskKeepsWriting::pause()
{
    order("pause");
    until(QStringLiteral("paused"));
}

int OtherDeskKeepsWriting::go()
{
    order("go");
    // The number follows the three characters of "go ": "go 12" gives 12. With no such answer the
    // text is empty and the result 0.
    return until(QStringLiteral("go ")).mid(3).toInt();
}

void OtherDeskKeepsWriting::stop()
{
    order("stop");
    until(QStringLiteral("stopped"));
    // Ends the child's input, so a read still waiting there sees the end instead of blocking.
    m_process.closeWriteChannel();
    m_process.waitForFinished(60000);
}
