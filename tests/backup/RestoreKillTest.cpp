// A restore killed at every step (a child process ends itself there), and a restore whose own
// undo is stuck: the next start leaves every database sound and no version of the data is lost.

#include "RestoreFixture.h"

namespace {

// Restores and recoveries run in child processes that die at a numbered step or after a random
// wait. The test process then acts as the next start: it runs the recovery and compares the
// databases on disk with the versions expected. The step tests count upwards and stop at the first
// run that is not killed, so the code under test decides how many steps are tried. Runs within one
// test go back to the files saved by keepPristine. Step hooks and swap faults stay set in the
// process until cleared, and a child gets those set before it was started.
TEST_F(RestoreKillTest, ARestoreKilledAtAnyStepIsEntirelyBeforeOrEntirelyAfterAtTheNextStart)
{
    // The hot journal must exist before keepPristine saves the files, so that each reset brings it
    // back. SQLite plays such a journal back into the database beside it at the next open.
    leaveHotJournal();
    keepPristine();
    const QString arsiv = m_arsiv;
    const auto restoreInChild = [arsiv] {
        Backup::prepareWorkFolder();
        Backup::restoreArchive(arsiv);
    };
    // The fixed seed gives the same sequence of extra kills in each execution, so a failing step
    // can be reproduced.
    QRandomGenerator rng(4402);
    int befores = 0, afters = 0;
    bool killed = true;
    int step = 1;
    // The bound of 100 only ends a restore that never completes; killed is then still true and the
    // check after the loop fails.
    for (; killed && step < 100; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        resetToPristine();
        // False means the restore finished before reaching this step. That last run still goes
        // through all the checks below.
        killed = runKilledAt(step, restoreInChild);
        // At some starts the recovery is killed too, and the start after finishes it.
        nextStart(rng.bounded(3) == 0 ? 1 + int(rng.bounded(4)) : 0);
        expectEveryDatabaseSound();
        const QStringList s = state();
        // The state is compared as a whole, so a mix of old and restored files equals neither list
        // and fails.
        EXPECT_TRUE(s == before() || s == after()) << s.join(u" | "_s).toStdString();
        befores += s == before();
        afters += s == after();
        EXPECT_EQ(leftovers(), QStringList());
        if (s == after()) {
            // If the old exam's journal outlived the swap, SQLite would write its old pages into
            // the restored file.
            EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV001.MDB-journal"_s)));
        }
        if (HasFailure())
            break;
    }
    EXPECT_FALSE(killed) << "the restore never ran to its end";
    // The loop adds one more after the last run: if the run for step 10 is the first to survive,
    // step ends at 11, which passes with nine killed runs.
    EXPECT_GT(step, 10) << "too few steps to kill at";
    EXPECT_GT(befores, 1);
    // The run that is not killed accounts for one "after" by itself, so a second one has to come
    // from a killed restore that the next start completed.
    EXPECT_GT(afters, 1);
}

TEST_F(RestoreKillTest, AStartThatCannotFinishAnInterruptedSwapUndoesItAndLaterWorkStays)
{
    leaveHotJournal();
    const QString arsiv = m_arsiv;
    const QString sabit = Backup::commonDatabaseFile();
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    // An open SQLite connection must not be carried into a forked child, and this file is about to
    // be replaced.
    KorvenModule::CloseSabitMDB();
    // Killed in the swap, once the common database is in place.
    ASSERT_TRUE(runKilledAt(0, [&] {
        // Step 0 asks for no kill by number; this hook, set inside the child, picks the moment
        // from what is on disk.
        Backup::setRestoreStepHook([&](int) {
            // Both conditions are needed: a missing staged copy alone would also be true before
            // staging, while the journal's state alone would be true before the first rename.
            // SIGKILL cannot be caught, so no cleanup code runs.
            if (fileBytes(jrn).contains("DEGISIM") && !QFileInfo::exists(sabit + u".geriyukleme"_s))
                ::raise(SIGKILL);
        });
        Backup::prepareWorkFolder();
        Backup::restoreArchive(arsiv);
    }));
    // At the next start the exam cannot be put in place: the swap goes back whole.
    Backup::setRestoreSwapFault([](const QString &target) {
        // A non-empty text makes the swap of that target fail with this reason; an empty string
        // lets it go ahead.
        return target.endsWith(u"SINAV001.MDB"_s) ? u"erişim izni yok"_s : QString();
    });
    const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
    // Cleared at once, since the fault would otherwise also apply to the second recovery below.
    Backup::setRestoreSwapFault({});
    // The failed exam is what turned the recovery round, so it is named in failedFiles even though
    // the rollback itself succeeded.
    EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::RolledBack);
    EXPECT_TRUE(r.failedFiles.join(u' ').contains(u"SINAV001.MDB"_s))
        << r.failedFiles.join(u' ').toStdString();
    EXPECT_TRUE(Backup::recoveryMessage(r).contains(u"SINAV001.MDB"_s));
    expectEveryDatabaseSound();
    EXPECT_EQ(state(), before());
    EXPECT_EQ(leftovers(), QStringList());

    // Work done after the rollback. If the recovery had left its journal behind, the next start
    // could undo this file a second time.
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"300 öğrenci"_s});
    EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"300 öğrenci"_s});
}

TEST_F(RestoreKillTest, AFailedRestoreItsOwnUndoAndTheStartsAfterItKilledAtAnyStepKeepLaterWork)
{
    // The bank is held by another program all along: its swap fails. By then the common
    // database, the exam and the pool are in place; when the undo begins, the common database
    // and the pool are held too, until after the first start. What the undo has put back is
    // worked on; the start that can put the rest back must leave that work alone.
    leaveHotJournal();
    keepPristine();
    const QString arsiv = m_arsiv;
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    // The answer depends on the target and on the journal read from disk at each call, so it is
    // the same in a child and in the test process without a shared flag.
    const auto held = [jrn](const QString &target) {
        if (target.endsWith(u"KAZANIM.MDB"_s))
            return u"başka bir program kullanıyor"_s;
        if ((target.endsWith(u"Sabit.MDB"_s, Qt::CaseInsensitive) || target.endsWith(u"YgsSonuc.Mdb"_s))
            && fileBytes(jrn).contains("GERIALMA"))
            return u"başka bir program kullanıyor"_s;
        return QString();
    };
    const auto restoreInChild = [arsiv] {
        Backup::prepareWorkFolder();
        Backup::restoreArchive(arsiv);
    };
    const auto recoveryInChild = [] { Backup::finishInterruptedRestore(); };
    // The first entry is the row a file holds beforehand, the last the row the user adds. A file
    // worked on must end with both, any other with the first alone.
    const QStringList later{u"sonradan"_s, u"sonraki iş"_s};
    const auto laterWork = [&](const QString &relative) {
        Db db;
        ASSERT_TRUE(db.open(path(relative)));
        ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {later.last()}));
    };
    // One run: the restore, the start while the files are held, the user's work, the start
    // after they are free; the one of the three named killed at a step first.
    enum Killed { InTheRestore, InTheFirstStart, InTheSecondStart };
    int runs = 0;
    // killAt applies only to the phase chosen by where; the other phases run through. The result
    // tells the caller whether that phase was really cut short, and false ends its loop.
    const auto run = [&](Killed where, int killAt) {
        resetToPristine();
        ++runs;
        Backup::setRestoreSwapFault(held);
        bool killed = runKilledAt(where == InTheRestore ? killAt : 0, restoreInChild);
        if (where != InTheRestore) {
            // The restore ran to its end, its undo done as far as it could: only what is still
            // to put back is left in the journal.
            const QByteArray journal = fileBytes(jrn).toLower();
            EXPECT_TRUE(journal.contains("gerialma") && journal.contains("sabit.mdb")
                        && journal.contains("ygssonuc.mdb") && !journal.contains("sinav001")
                        && !journal.contains("kazanim"))
                << journal.toStdString();
        }
        if (where == InTheFirstStart)
            killed = runKilledAt(killAt, recoveryInChild);
        // A hook still set here would run inside the test process during the recovery that
        // follows.
        Backup::setRestoreStepHook({});
        const Backup::RecoveryResult first = Backup::finishInterruptedRestore();
        EXPECT_EQ(first.leftAsIs, QStringList());
        const QString named = first.failedFiles.join(u' ');
        // As long as one file is not back, the message must not claim that the data is as it was
        // before.
        if (!named.isEmpty()) {
            EXPECT_FALSE(Backup::recoveryMessage(first).contains(u"önceki halindedir"_s));
        }
        // The program runs: the user works on every file the start did not name.
        QStringList worked;
        for (const QString &f :
             {u"Data/2026/SINAV001.MDB"_s, u"Data/2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s}) {
            // A named file may still hold the archive's version, so only files reported as settled
            // get new work. The common database is not in this list; the exam names checked below
            // cover it.
            if (!named.contains(QFileInfo(f).fileName())) {
                laterWork(f);
                worked << f;
            }
        }
        Backup::setRestoreSwapFault({});
        if (where == InTheSecondStart)
            killed = runKilledAt(killAt, recoveryInChild);
        Backup::setRestoreStepHook({});
        const Backup::RecoveryResult second = Backup::finishInterruptedRestore();
        EXPECT_EQ(second.failedFiles, QStringList());
        EXPECT_EQ(second.leftAsIs, QStringList());
        // The exact outcome depends on the step: an earlier start may have left nothing to do, or
        // there may still be something to roll back. Only an unfinished recovery is wrong.
        EXPECT_NE(second.outcome, Backup::RecoveryResult::Outcome::Incomplete);

        expectEveryDatabaseSound();
        // The bank is held until after the first start, so the restore cannot complete and the
        // earlier version is expected at every step.
        EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
        for (const QString &f : {u"Data/2026/SINAV001.MDB"_s, u"Data/2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s})
            EXPECT_EQ(rowsOf(f), worked.contains(f) ? later : QStringList{later.first()}) << f.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        return killed;
    };
    for (int restoreKilledAt = 1;; ++restoreKilledAt) {
        SCOPED_TRACE("restore killed at step " + std::to_string(restoreKilledAt));
        // run comes first in the condition, so the final run that is not killed is also checked.
        if (!run(InTheRestore, restoreKilledAt) || HasFailure())
            break;
    }
    for (Killed where : {InTheFirstStart, InTheSecondStart}) {
        for (int step = 1; !HasFailure(); ++step) {
            SCOPED_TRACE((where == InTheFirstStart ? "first" : "second")
                         + std::string(" start killed at step ") + std::to_string(step));
            if (!run(where, step))
                break;
        }
    }
    // Each of the three phases ends with one run that is not killed, so the 13 runs required here
    // include at least ten kills.
    EXPECT_GT(runs, 12) << "too few steps to kill at";
}

TEST_F(StuckUndoTest, TheFailedRestoreSaysWhatIsWhereAndKeepsTheExamsClosedUntilItIsUndone)
{
    const Backup::RestoreResult r = restore(m_stuckArchive);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Failed) << r.error.toStdString();
    // The two files wait for different things: SINAV001 has to be put back, while SINAV003 came
    // with the restore and has to be removed.
    ASSERT_EQ(r.failedFiles.size(), 2) << r.failedFiles.join(u" | "_s).toStdString();
    EXPECT_TRUE(r.failedFiles[0].contains(u"SINAV001.MDB"_s));
    EXPECT_TRUE(r.failedFiles[1].contains(u"SINAV003.MDB"_s));
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    const QString text = Backup::restoreFailureText(r);
    EXPECT_FALSE(text.contains(u"Hiçbir dosya değiştirilmedi"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"eski hallerine döndürüldü"_s)) << text.toStdString();
    // The common database is as before, the two exam files still the archive's.
    const qsizetype asBefore = text.indexOf(u"önceki halinde olan dosyalar:"_s);
    const qsizetype archive = text.indexOf(u"Yedekteki halinde kalan"_s);
    ASSERT_TRUE(asBefore >= 0 && archive > asBefore) << text.toStdString();
    // The text is cut at the two headings, so a file listed under the wrong one does not pass.
    EXPECT_TRUE(text.mid(asBefore, archive - asBefore).contains(u"Sabit"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(text.mid(archive).contains(u"SINAV001.MDB"_s)
                && text.mid(archive).contains(u"SINAV003.MDB"_s));
    EXPECT_TRUE(text.contains(u"yazılamaz"_s)) << text.toStdString();

    // The exams stay closed to writing: no exam opens for writing, none is made, no backup taken.
    {
        MsgBoxScript boxes;
        boxes.expect(u"SINAV001.MDB"_s);
        // Exam 2 is not one of the stuck files; it is refused as well because the closure covers
        // all exams until the undo is done.
        EXPECT_EQ(KorvenModule::OpenSinavMDB(2, 2026), nullptr);
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 7, u"Yeni"_s, QDate(2026, 12, 13), 1),
              0);
    EXPECT_TRUE(gAnaVeritabani->lastError().contains(u"SINAV003.MDB"_s))
        << gAnaVeritabani->lastError().toStdString();
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    QString arsiv, hata;
    // The work folder is prepared first so that the backup gets as far as the stuck exam and fails
    // for that reason.
    EXPECT_TRUE(Backup::prepareWorkFolder());
    EXPECT_EQ(Backup::makeArchive(8, &arsiv, &hata), Backup::ArchiveStatus::SnapshotFailed);
    EXPECT_TRUE(hata.contains(u"SINAV001.MDB"_s)) << hata.toStdString();
    Backup::emptyWorkFolder();

    // Once the other program lets go, the next start puts them back and the exams open again.
    m_held = false;
    Backup::RecoveryResult next;
    startAfter(&next);
    EXPECT_EQ(next.outcome, Backup::RecoveryResult::Outcome::RolledBack);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"önceki"_s});
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_NE(KorvenModule::OpenSinavMDB(2, 2026), nullptr);
}

TEST_F(StuckUndoTest, WorkARetryOrANewExamAfterTheStuckUndoIsNeverLost)
{
    struct Case
    {
        const char *what;
        std::function<void()> meanwhile; // while the files are held, after the failed restore
        QStringList rows001, rows003;    // afterwards ({} : no file)
        QStringList aside001;            // the rows of SINAV001's later version set aside ({} : none)
        QStringList named;               // what the start names as kept
    };
    const auto write = [&](const QString &relative, const QString &row) {
        Db db;
        ASSERT_TRUE(db.open(path(relative)));
        ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {row}));
    };
    const Case cases[] = {
        {"work saved into the exam file that holds the archive's data",
         [&] { write(u"Data/2026/SINAV001.MDB"_s, u"sonraki iş"_s); },
         {u"önceki"_s},
         {},
         {u"yedekteki"_s, u"sonraki iş"_s},
         {u"SINAV001.MDB"_s}},
        {"the same restore tried again at once",
         [&] {
             // The copy kept beside SINAV001 is the one place its earlier rows still exist. A
             // retry must not replace it with the archive's file now standing at the exam's place.
             const Backup::RestoreResult again = restore(m_stuckArchive);
             EXPECT_EQ(again.status, Backup::RestoreResult::Status::Failed);
             EXPECT_TRUE(again.error.contains(u"geri alınamadığı için"_s)) << again.error.toStdString();
             EXPECT_FALSE(Backup::restoreFailureText(again).contains(u"Hiçbir dosya değiştirilmedi"_s));
             EXPECT_TRUE(QFileInfo::exists(path(u"Data/2026/SINAV001.MDB.onceki.geriyukleme"_s)));
         },
         {u"önceki"_s},
         {},
         {},
         {}},
        {"a new exam's file made at the place of one the restore brought",
         [&] {
             // The path stays the same but the file is no longer the one the restore brought. An
             // undo that went by the path alone would delete the new exam.
             ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV003.MDB"_s)));
             makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yeni sınav"_s});
         },
         {u"önceki"_s},
         {u"yeni sınav"_s},
         {},
         {u"SINAV003.MDB"_s}},
    };
    keepPristine();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetToPristine();
        // Set again for each case, because the previous one released the files before its
        // recovery.
        m_held = true;
        ASSERT_EQ(restore(m_stuckArchive).status, Backup::RestoreResult::Status::Failed);
        c.meanwhile();
        m_held = false;
        Backup::RecoveryResult next;
        startAfter(&next);
        EXPECT_EQ(next.outcome, Backup::RecoveryResult::Outcome::RolledBack);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), c.rows001);
        // An empty list stands for a file that must not exist, not for a database without rows.
        if (c.rows003.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
        } else {
            EXPECT_EQ(rowsOf(u"Data/2026/SINAV003.MDB"_s), c.rows003);
        }
        const QStringList aside = setAside(u"SINAV001"_s);
        if (c.aside001.isEmpty()) {
            EXPECT_EQ(aside, QStringList());
        } else {
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(rowsOf(u"Data/2026/"_s + aside[0]), c.aside001);
        }
        ASSERT_EQ(next.keptWork.size(), c.named.size()) << next.keptWork.join(u" | "_s).toStdString();
        const QString message = Backup::recoveryMessage(next);
        for (const QString &n : c.named) {
            EXPECT_TRUE(message.contains(n)) << message.toStdString();
        }
        // The user can find the version set aside only if the message gives its dated name.
        if (!aside.isEmpty()) {
            EXPECT_TRUE(message.contains(aside[0])) << message.toStdString();
        }
        EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(StuckUndoTest, KilledAtAnyStepAfterAStuckUndoNoVersionIsLost)
{
    keepPristine();
    const QString arsiv = m_stuckArchive;
    enum Meanwhile { Work, Retry, NewExam };
    int runs = 0;
    for (Meanwhile m : {Work, Retry, NewExam}) {
        for (int killAt = 1; !HasFailure(); ++killAt) {
            SCOPED_TRACE((m == Work    ? "work"
                          : m == Retry ? "retry"
                                       : "new exam")
                         + std::string(", killed at step ") + std::to_string(killAt));
            ++runs;
            resetToPristine();
            m_held = true;
            ASSERT_EQ(restore(arsiv).status, Backup::RestoreResult::Status::Failed);
            bool killed = false;
            if (m == Work) {
                Db db;
                ASSERT_TRUE(db.open(path(u"Data/2026/SINAV001.MDB"_s)));
                ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {u"sonraki iş"_s}));
            } else if (m == NewExam) {
                ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV003.MDB"_s)));
                makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yeni sınav"_s});
            } else {
                // In the retry case the restore itself is the process killed, and it runs while
                // the files are still held.
                KorvenModule::CloseSabitMDB();
                killed = runKilledAt(killAt, [arsiv] {
                    Backup::prepareWorkFolder();
                    Backup::restoreArchive(arsiv);
                });
            }
            m_held = false;
            KorvenModule::CloseSabitMDB();
            // The retry has already used its kill, so only the other two cases kill the recovery.
            if (m != Retry)
                killed = runKilledAt(killAt, [] { Backup::finishInterruptedRestore(); });
            Backup::setRestoreStepHook({});
            // This recovery runs without a kill and completes whatever the child left; if the
            // child had finished, it must change nothing.
            Backup::finishInterruptedRestore();

            expectEveryDatabaseSound();
            EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"önceki"_s});
            const QStringList aside = setAside(u"SINAV001"_s);
            if (m == Work) {
                // Exactly one copy: a recovery killed around the move and then repeated must
                // neither lose the later version nor set it aside twice.
                ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
                EXPECT_EQ(rowsOf(u"Data/2026/"_s + aside[0]), (QStringList{u"yedekteki"_s, u"sonraki iş"_s}));
            } else {
                EXPECT_EQ(aside, QStringList());
            }
            if (m == NewExam) {
                EXPECT_EQ(rowsOf(u"Data/2026/SINAV003.MDB"_s), QStringList{u"yeni sınav"_s});
            } else {
                EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
            }
            EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
            EXPECT_EQ(leftovers(), QStringList());
            if (!killed)
                break;
        }
    }
    // Three of the runs are the ones that ended their loops without a kill, so ten runs mean at
    // least seven kills.
    EXPECT_GT(runs, 9) << "too few steps to kill at";
}

TEST_F(RestoreKillTest, KilledAtRandomMomentsTheNextStartLeavesOneWholeSet)
{
    leaveHotJournal();
    keepPristine();
    const QString arsiv = m_arsiv;
    // The seed fixes the waits but not where the kills land, which depends on scheduling. Waits
    // stay below 60000 microseconds and each step sleeps 3000, so a kill falls within roughly the
    // first 20 steps.
    QRandomGenerator rng(4403);
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        resetToPristine();
        const pid_t child = fork();
        // The child must not run on into the checks below, so its branch ends in _exit, which also
        // skips the exit handlers inherited from the test process.
        if (child == 0) {
            // A little time at each step, so the kills fall inside the swap as well.
            Backup::setRestoreStepHook([](int) { ::usleep(3000); });
            Backup::prepareWorkFolder();
            Backup::restoreArchive(arsiv);
            ::_exit(0);
        }
        ::usleep(useconds_t(rng.bounded(60000)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the recovery touches the same files. Until
        // then its process id cannot be reused, so the kill cannot hit another process even if the
        // restore had already finished.
        waitpid(child, &status, 0);
        nextStart(0);
        expectEveryDatabaseSound();
        const QStringList s = state();
        EXPECT_TRUE(s == before() || s == after()) << s.join(u" | "_s).toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        if (HasFailure())
            break;
    }
}

} // namespace
