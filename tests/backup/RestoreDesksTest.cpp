// Another desk writing the exam file whenever it can while a restore puts an archive back: a write
// told it went in is in the file at the exam's place afterwards, or it ended before the restore
// took the file (the file kept aside holds it); every other write is refused and told so.

#include "OtherDesk.h"
#include "RestoreFixture.h"

#include <QMap>

namespace {

// Whether two names are one file.
bool sameFile(const QString &a, const QString &b)
{
    struct stat sa
    {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0
           && ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

// The number of the write an answer of the desk is about ("waiting 7", "written 7", "failed 7 1032").
int writeOf(const QString &answer)
{
    return answer.section(u' ', 1, 1).toInt();
}

TEST_F(RestoreKillTest, AWriteThatBeginsWhileARestoreHoldsTheExamIsRefusedNeverToldDoneAndLost)
{
    keepPristine();
    const QString sinav = path(u"Data/2026/SINAV001.MDB"_s);
    // A second name of the exam's file as it is before the restore, whatever becomes of its name.
    const QString eski = u"SINAV001.eski"_s;
    const struct
    {
        const char *what;
        bool bankFails;
    } cases[] = {
        {"the archive goes in", false},
        {"the bank cannot be put in place: the swap is undone", true},
    };
    for (const auto &c : cases) {
        bool reached = true;
        int at = 1;
        for (; reached; ++at) {
            SCOPED_TRACE(std::string(c.what) + ", the desk begins its write at step " + std::to_string(at));
            resetToPristine();
            ASSERT_EQ(::link(QFile::encodeName(sinav).constData(), QFile::encodeName(path(eski)).constData()),
                      0);
            if (c.bankFails)
                Backup::setRestoreSwapFault([](const QString &target) {
                    return target.endsWith(u"KAZANIM.MDB"_s) ? u"erişim izni yok"_s : QString();
                });
            OtherDeskKeepsWriting desk(sinav);
            ASSERT_EQ(desk.until(u"written "_s), u"written 1"_s);
            // The check finds the exam free; the desk's next write begins between it and the swap.
            desk.pause();
            reached = false;
            bool oldFileThere = false;
            int first = 0;
            QString word;
            Backup::setRestoreStepHook([&](int step) {
                if (step != at)
                    return;
                reached = true;
                oldFileThere = sameFile(sinav, path(eski));
                first = desk.go();
                // Its first word about that write: it waits for the lock, or it is done.
                for (word = desk.next(); !word.isEmpty() && writeOf(word) != first;)
                    word = desk.next();
            });
            const Backup::RestoreResult r = restore(m_arsiv);
            Backup::setRestoreStepHook({});
            Backup::setRestoreSwapFault({});
            desk.stop();
            if (!reached)
                break;
            EXPECT_EQ(r.status, c.bankFails ? Backup::RestoreResult::Status::Refused
                                            : Backup::RestoreResult::Status::Restored)
                << r.error.toStdString();

            // What the desk was finally told of each write.
            QMap<int, QString> told;
            for (const QString &a : desk.answers()) {
                if (a.startsWith(u"written "_s) || a.startsWith(u"failed "_s))
                    told.insert(writeOf(a), a);
            }
            const QStringList before = rowsOf(eski);
            const QStringList now = rowsOf(u"Data/2026/SINAV001.MDB"_s);
            const QStringList aside =
                QDir(path(u"Data/2026"_s)).entryList({u"SINAV001_*.MDB"_s}, QDir::Files);
            QStringList keptAside;
            for (const QString &f : aside)
                keptAside += rowsOf(u"Data/2026/"_s + f);
            // A write refused was told so, whatever refused it (the file moved, or not at its
            // place for a moment while an undo puts the kept file back).
            for (auto it = told.cbegin(); it != told.cend(); ++it) {
                if (!it.value().startsWith(u"written "_s))
                    continue;
                const QString n = QString::number(it.key());
                // Done before the restore took the file: the file kept aside holds it. Done after:
                // it is where the exam is, or in a file set aside and named.
                if (it.key() < first)
                    EXPECT_TRUE(before.contains(n)) << "write " << it.key() << " is lost";
                else
                    EXPECT_TRUE(now.contains(n) || keptAside.contains(n))
                        << "write " << it.key() << " was told done and is in no file";
            }
            const QString firstWord = told.value(first);
            if (!oldFileThere) {
                // The archive's file was in place already: the write went into it at once.
                EXPECT_TRUE(word.startsWith(u"written "_s)) << word.toStdString();
            } else if (!c.bankFails) {
                // It began on the file the restore held: it waited, and found the file moved.
                EXPECT_EQ(word, u"waiting "_s + QString::number(first));
                EXPECT_EQ(firstWord, u"failed "_s + QString::number(first) + u' '
                                         + QString::number(SQLITE_READONLY_DBMOVED));
            } else {
                // The undo put the file it waited for back at its place: its write went in there.
                EXPECT_EQ(word, u"waiting "_s + QString::number(first));
                EXPECT_EQ(firstWord, u"written "_s + QString::number(first));
                EXPECT_TRUE(now.contains(QString::number(first)));
            }
            if (!c.bankFails) {
                EXPECT_EQ(now.mid(0, 2), (QStringList{u"a"_s, u"b"_s}));
                EXPECT_FALSE(sameFile(sinav, path(eski)));
            } else {
                EXPECT_TRUE(sameFile(sinav, path(eski)) || !aside.isEmpty());
            }
            EXPECT_EQ(leftovers(), QStringList());
            if (HasFailure())
                break;
        }
        EXPECT_GT(at, 8) << c.what << ": too few steps to begin a write at";
    }
}

} // namespace
