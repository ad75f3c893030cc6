// Another desk on a database file: a second process, for the tests of what two processes do to one
// file at the same moment. It never waits for a lock (a busy file answers at once), and prints
// what came of its one step on a line of its own:
//
//   korven_other_desk write <file>                one write transaction (the file's user version)
//   korven_other_desk settings <file> <what> <n>  the settings window's save of one setting of an
//                                                 exam ("ratio": wrong-to-right ratio, "display":
//                                                 the score display), changed to <n> on its screen
//
// "written", "busy <code>", "clash" (the settings save refused a setting the file changed) or
// "failed <code>", SQLite's code.

#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/KorvenModule.h"
#include "definition/SinavAyarlari.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>

namespace {

int answer(const char *text, int code = -1)
{
    if (code < 0)
        std::printf("%s\n", text);
    else
        std::printf("%s %d\n", text, code);
    std::fflush(stdout);
    return 0;
}

int failure(int code)
{
    return answer(DbFailure::cause(code) == DbFailure::Cause::Busy ? "busy" : "failed", code);
}

int write(const char *file)
{
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(file, &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, 0);
        rc = sqlite3_exec(h, "BEGIN IMMEDIATE; PRAGMA user_version = 4242; COMMIT;", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(h);
    return rc == SQLITE_OK ? answer("written") : failure(rc);
}

int settings(const QString &file, const QString &what, int value)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(file))
        return failure(db.lastErrorCode());
    KorvenModule::ExamSettings filled;
    if (!KorvenModule::readExamSettings(db, filled))
        return failure(db.lastErrorCode());
    AyarKaydi::Anlik anlik;
    anlik.doldu(SinavAyarlari::Degerler(filled), SinavAyarlari::Degerler(filled));
    KorvenModule::ExamSettings screen = filled;
    if (what == u"ratio")
        screen.yanlisDogruOrani = value;
    else if (what == u"display")
        screen.puanGorunumu = value;
    else
        return answer("failed", 0);
    const SinavAyarlari::Kayit k = SinavAyarlari::DegisenleriYaz(db, anlik, screen);
    switch (k.sonuc) {
    case SinavAyarlari::Kayit::Sonuc::Yazildi: return answer("written");
    case SinavAyarlari::Kayit::Sonuc::Cakisti: return answer("clash");
    case SinavAyarlari::Kayit::Sonuc::Hata: break;
    }
    return failure(db.lastErrorCode());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == u"write")
        return write(argv[2]);
    if (args.size() == 5 && args.at(1) == u"settings")
        return settings(args.at(2), args.at(3), args.at(4).toInt());
    std::fprintf(stderr, "usage: korven_other_desk write <file> | settings <file> ratio|display <n>\n");
    return 2;
}
