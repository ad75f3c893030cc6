#pragma once

// An exam file as an officer meets it when it cannot be read: damaged pages in its middle, or
// another program holding its lock; and a step run as the event loop runs a press or a window's
// opening, within which each such failure is named once.

#include "core/Db.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The sentences a box ends with: a busy file, a damaged one, and an empty one.
inline const QString kMesgulDosya = QStringLiteral(
    "Veritabanı dosyası şu anda başka bir program ya da bu programda süren bir işlem tarafından "
    "kullanılıyor. Lütfen o işlemin bitmesini bekleyiniz ya da dosyayı kullanan diğer programı "
    "kapatınız, sonra tekrar deneyiniz.");
inline const QString kBozukDosya = QStringLiteral(
    "Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil. Lütfen son aldığınız yedeği "
    "\"Yedekleri Geriye Yükle\" ile geri yükleyiniz; yedekten sonra girilen bilgileri yeniden girmeniz "
    "gerekir.");
inline const QString kBosDosya = QStringLiteral(
    "Veritabanı dosyası boş; içinde hiçbir bilgi kalmamış. Lütfen son aldığınız yedeği \"Yedekleri Geriye "
    "Yükle\" ile geri yükleyiniz; yedekten sonra girilen bilgileri yeniden girmeniz gerekir.");

// Overwrites the first page of each table in `tablolar` (pages inside the file: its first page, the
// schema, stays whole) with bytes no page holds: the file opens, and SQLite finds those tables
// damaged when a statement reads them, as PRAGMA integrity_check does. No connection may hold the
// file meanwhile.
inline void sayfalariBoz(const QString &dosya, const QStringList &tablolar)
{
    qint64 sayfa = 0;
    QList<qint64> sayfalar;
    {
        Db db;
        ASSERT_TRUE(db.open(dosya));
        sayfa = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        for (const QString &t : tablolar) {
            const qint64 kok =
                db.scalar(
                      QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {t})
                    .toLongLong();
            ASSERT_GT(kok, 1) << t.toStdString();
            sayfalar << kok;
        }
    }
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (const qint64 s : std::as_const(sayfalar)) {
        ASSERT_LT(s * sayfa, f.size());
        ASSERT_TRUE(f.seek((s - 1) * sayfa));
        ASSERT_EQ(f.write(QByteArray(sayfa, 'Z')), sayfa);
    }
    f.close();
    Db db;
    ASSERT_TRUE(db.open(dosya));
    EXPECT_NE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Another program's connection holding the file's lock in a transaction it has not ended, for as
// long as it lives: the whole file (nobody reads it), or its writing (reads go on, a write waits);
// the program's own connections wait no time for it.
class BaskaProgramKilidi
{
public:
    enum Kilit { Tum, Yazma };
    explicit BaskaProgramKilidi(const QString &dosya, Kilit kilit = Tum)
        : m_bekleme(Db::defaultBusyTimeout())
    {
        Db::setDefaultBusyTimeout(0);
        EXPECT_TRUE(m_db.open(dosya));
        EXPECT_TRUE(
            m_db.exec(kilit == Tum ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE")))
            << m_db.lastError().toStdString();
    }
    ~BaskaProgramKilidi()
    {
        m_db.exec(QStringLiteral("ROLLBACK"));
        Db::setDefaultBusyTimeout(m_bekleme);
    }
    BaskaProgramKilidi(const BaskaProgramKilidi &) = delete;
    BaskaProgramKilidi &operator=(const BaskaProgramKilidi &) = delete;

private:
    const int m_bekleme;
    Db m_db;
};

// Runs `adim` as the event loop runs a press or a window's opening: inside a running loop, which
// afterwards waits for the user again (the press is over then).
inline void basimda(const std::function<void()> &adim)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        adim();
        QObject::connect(QAbstractEventDispatcher::instance(QThread::currentThread()),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, [&loop] { loop.quit(); });
    });
    loop.exec();
}
