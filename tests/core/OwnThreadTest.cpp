#include "IplikYok.h"

#include "core/Db.h"
#include "core/FreedElsewhere.h"
#include "core/OwnThread.h"
#include "core/RunPacing.h"

#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Notes the thread that let it go.
struct Birakilan
{
    std::thread::id *nerede = nullptr;
    explicit Birakilan(std::thread::id *n)
        : nerede(n)
    {}
    Birakilan(Birakilan &&o) noexcept
        : nerede(std::exchange(o.nerede, nullptr))
    {}
    Birakilan(const Birakilan &) = delete;
    Birakilan &operator=(const Birakilan &) = delete;
    ~Birakilan()
    {
        if (nerede)
            *nerede = std::this_thread::get_id();
    }
};

int commitHook(void *nerede)
{
    *static_cast<std::thread::id *>(nerede) = std::this_thread::get_id();
    return 0; // the commit goes on
}

// Every caller's work given a thread of its own is done, with its answer, where none can be had:
// there, on the thread that asked. Each case does its work through its caller and gives the
// thread the work ran on.
TEST(OwnThread, WhereNoThreadCanBeHadEveryCallerDoesItsWorkWhereItWasAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Db db;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("t.mdb")), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (x INTEGER)")));
    const auto satirlar = [&] { return db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(); };

    const struct
    {
        const char *ne;
        std::function<std::thread::id()> yap;
    } isler[] = {
        {"a run's commit",
         [&] {
             std::thread::id nerede;
             sqlite3_commit_hook(db.handle(), commitHook, &nerede);
             Transaction yazim(db);
             EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (1), (2)")));
             {
                 const RunPacing::RunCalls run;
                 EXPECT_TRUE(yazim.commit());
             }
             sqlite3_commit_hook(db.handle(), nullptr, nullptr);
             EXPECT_EQ(satirlar(), 2);
             return nerede;
         }},
        {"a table cleared whole in a run",
         [&] {
             std::thread::id nerede;
             const RunPacing::RunCalls run;
             EXPECT_TRUE(RunPacing::servingWhile([&] {
                 nerede = std::this_thread::get_id();
                 return db.exec(QStringLiteral("DELETE FROM t"));
             }));
             EXPECT_EQ(satirlar(), 0);
             return nerede;
         }},
        {"the answer of work on a thread of its own, and what it threw",
         [&] {
             std::thread::id nerede, atan;
             std::future<int> yanit = OwnThread::run([&] {
                 nerede = std::this_thread::get_id();
                 return 42;
             });
             std::future<void> hata = OwnThread::run([&] {
                 atan = std::this_thread::get_id();
                 throw std::runtime_error("disk full");
             });
             EXPECT_EQ(yanit.get(), 42);
             EXPECT_THROW(hata.get(), std::runtime_error);
             EXPECT_EQ(atan == std::this_thread::get_id(), nerede == std::this_thread::get_id());
             return nerede;
         }},
        {"a run's exchange with a server, its thread kept for the run",
         [&] {
             std::thread::id nerede;
             const RunPacing::TurningThread kept;
             RunPacing::turningWhile([&] { nerede = std::this_thread::get_id(); });
             return nerede;
         }},
        {"a large release freed",
         [&] {
             std::thread::id nerede;
             FreedElsewhere::release(Birakilan(&nerede), FreedElsewhere::kFrom);
             FreedElsewhere::waitForAll();
             return nerede;
         }},
    };
    const std::thread::id burasi = std::this_thread::get_id();
    for (const bool iplikVar : {true, false}) {
        std::optional<IplikYok> yok;
        if (!iplikVar)
            yok.emplace();
        for (const auto &is : isler) {
            SCOPED_TRACE(std::string(is.ne) + (iplikVar ? ", a thread to be had" : ", no thread to be had"));
            const std::thread::id nerede = is.yap();
            EXPECT_NE(nerede, std::thread::id()) << "the work was done";
            if (iplikVar)
                EXPECT_NE(nerede, burasi);
            else
                EXPECT_EQ(nerede, burasi);
        }
    }
}

// Noted as the thread it lives on ends.
struct IplikSonu
{
    std::atomic<bool> *bitti = nullptr;
    ~IplikSonu()
    {
        if (bitti)
            *bitti = true;
    }
};
thread_local IplikSonu t_sonu;
// The pieces of work done on this thread.
thread_local int t_parcalar = 0;

// A run's exchanges, one after another, go to one thread kept for the run, not to a thread each;
// what a piece throws reaches its caller and the thread takes the next piece; the thread has ended
// once the run's scope is gone.
TEST(OwnThread, ARunsExchangesGoToOneThreadKeptForTheRun)
{
    std::atomic<bool> bitti{false};
    std::vector<int> sayilar;
    {
        const RunPacing::TurningThread kept;
        for (int i = 0; i < 3; ++i) {
            RunPacing::turningWhile([&] {
                t_sonu.bitti = &bitti;
                sayilar.push_back(++t_parcalar);
            });
        }
        EXPECT_THROW(RunPacing::turningWhile([] {
                         ++t_parcalar;
                         throw std::runtime_error("connection reset");
                     }),
                     std::runtime_error);
        RunPacing::turningWhile([&] { sayilar.push_back(++t_parcalar); });
        EXPECT_FALSE(bitti);
    }
    EXPECT_EQ(sayilar, (std::vector<int>{1, 2, 3, 5})) << "one thread did every piece";
    EXPECT_EQ(t_parcalar, 0) << "none here";
    EXPECT_TRUE(bitti) << "the kept thread ended with its run";
}

// A piece handed while the kept thread still works on another is not held behind it: it gets a
// thread of its own (the first piece here waits until the second is done).
TEST(OwnThread, APieceHandedWhileTheKeptThreadWorksIsNotHeldBehindIt)
{
    OwnThread::Kept kept;
    std::promise<void> ikinciBitti;
    std::future<void> ilk = kept.run([bekle = ikinciBitti.get_future().share()] { bekle.wait(); });
    std::future<void> ikinci = kept.run([&] { ikinciBitti.set_value(); });
    ikinci.get();
    ilk.get();
}

} // namespace

namespace {

// An item of a list let go of: the mark it shares with the test, and the copies made of items.
struct Satir
{
    std::shared_ptr<int> iz;
    static inline std::atomic<int> kopyalar{0};
    Satir() = default;
    explicit Satir(std::shared_ptr<int> i)
        : iz(std::move(i))
    {}
    Satir(Satir &&) noexcept = default;
    Satir &operator=(Satir &&) noexcept = default;
    Satir(const Satir &o)
        : iz(o.iz)
    {
        ++kopyalar;
    }
    Satir &operator=(const Satir &o)
    {
        iz = o.iz;
        ++kopyalar;
        return *this;
    }
};

} // namespace

// A large list let go of is freed whole, its items a portion at a time (the count is no multiple
// of a portion); a list the window thread still shares is let alone, not copied to be emptied.
TEST(OwnThread, ALargeListLetGoOfIsFreedWholeAndASharedOneLetAlone)
{
    const qsizetype n = FreedElsewhere::kFrom + FreedElsewhere::kPortion / 2;
    const auto iz = std::make_shared<int>(0);
    Satir::kopyalar = 0;
    {
        std::vector<Satir> satirlar;
        for (qsizetype i = 0; i < n; ++i)
            satirlar.emplace_back(iz);
        FreedElsewhere::release(std::move(satirlar), n);
        FreedElsewhere::waitForAll();
        EXPECT_EQ(iz.use_count(), 1) << "a vector's items";
    }
    {
        QList<Satir> satirlar;
        for (qsizetype i = 0; i < n; ++i)
            satirlar.emplace_back(iz);
        FreedElsewhere::release(std::move(satirlar), n);
        FreedElsewhere::waitForAll();
        EXPECT_EQ(iz.use_count(), 1) << "a list's items";
    }
    EXPECT_EQ(Satir::kopyalar, 0);
    {
        QList<Satir> satirlar;
        for (qsizetype i = 0; i < n; ++i)
            satirlar.emplace_back(iz);
        const QList<Satir> tutan = satirlar;
        FreedElsewhere::release(std::move(satirlar), n);
        FreedElsewhere::waitForAll();
        EXPECT_EQ(Satir::kopyalar, 0) << "the shared list was copied";
        ASSERT_EQ(tutan.size(), n);
        EXPECT_EQ(iz.use_count(), 1 + n);
        EXPECT_TRUE(std::all_of(tutan.cbegin(), tutan.cend(), [&](const Satir &s) { return s.iz == iz; }));
    }
    EXPECT_EQ(iz.use_count(), 1);
}
