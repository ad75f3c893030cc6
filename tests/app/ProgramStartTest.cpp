// The program as a process: the options that answer on the command line touch nothing.

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One run of the program: started with these arguments in an empty folder of its own, it must end
// with this exit code, print each listed text and leave the folder empty.
struct Secenek
{
    QStringList argumanlar;
    int cikisKodu;
    QStringList yazilanlar; // texts the output must hold
};

// Every file and folder under `dir`.
QStringList contents(const QString &dir)
{
    QStringList found;
    // Hidden and System bring in dot files and broken links, which would otherwise go unnoticed;
    // without NoDotAndDotDot even an empty folder would list entries.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

TEST(ProgramStartTest, OptionsThatAnswerOnTheCommandLineCreateNothing)
{
    const Secenek secenekler[] = {
        {{QStringLiteral("--help")}, 0, {QStringLiteral("--program-dir"), QStringLiteral("--help")}},
        {{QStringLiteral("-h")}, 0, {QStringLiteral("--program-dir"), QStringLiteral("--version")}},
        {{QStringLiteral("--version")}, 0, {QStringLiteral("KORVEN ")}},
        {{QStringLiteral("--program-dir"), QStringLiteral("x"), QStringLiteral("--help")},
         0,
         {QStringLiteral("--program-dir")}},
        // A folder option without its folder is refused rather than falling back to the default.
        {{QStringLiteral("--program-dir")}, 2, {QStringLiteral("--program-dir bir klasör adı bekliyor.")}},
    };
    for (const Secenek &s : secenekler) {
        const std::string ad = s.argumanlar.join(u' ').toStdString();
        // A new folder for each row, deleted at the end of the pass, so what one run leaves cannot
        // fail the next.
        QTemporaryDir ev;
        ASSERT_TRUE(ev.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These replace the inherited values, so files placed through any of them land under `ev`,
        // where the last check sees them.
        env.insert(QStringLiteral("HOME"), ev.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), ev.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), ev.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("KORVEN_HOME"), ev.path() + QStringLiteral("/korven"));
        QProcess program;
        program.setProcessEnvironment(env);
        // The relative folder "x" of the fourth row resolves here, so creating it would show as
        // well.
        program.setWorkingDirectory(ev.path());
        program.start(QStringLiteral(KORVEN_PROGRAM), s.argumanlar);
        // Also false when the program could not be started; the remaining rows are then not run.
        ASSERT_TRUE(program.waitForFinished(30000)) << ad;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << ad;
        EXPECT_EQ(program.exitCode(), s.cikisKodu) << ad;
        // Both channels are joined, so a text may come on either.
        const QString cikti =
            QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
        for (const QString &yazi : s.yazilanlar)
            EXPECT_TRUE(cikti.contains(yazi)) << ad << ": " << cikti.toStdString();
        EXPECT_EQ(contents(ev.path()), QStringList()) << ad;
    }
}

} // namespace
