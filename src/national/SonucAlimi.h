#pragma once

// The fetch of the official results of many pool rows at once (the browser's marked rows). It
// shows no box while it runs: a key that is no identity number is never sent and is counted, a
// failed query is counted with its reason (and logged), the user may stop between two queries,
// and the window shows one closing box that counts what was taken and what was not, and why.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Db;
class RunProgress;

namespace YgsSonucModule {

// One row to fetch: its place in the window's grid and its key.
struct AlinacakSatir
{
    int satir = 0;
    QString tc;
};

struct AlimSonucu
{
    int alinan = 0;                      // fetched and written to the pool
    int atlanan = 0;                     // keys that are no identity number (a stand-in): never sent
    int alinamayan = 0;                  // queries that failed, or results that could not be written
    QList<QPair<QString, int>> nedenler; // why they failed, and how many times, in order seen
    int yapilmayan = 0;                  // rows not tried because the user stopped
    bool durduruldu = false;
};

// Fetches and writes the rows in order, each with its own student's password only. A key is
// sent only when it is a real identity number (KimlikNo::Gercek, against the number of the
// active exam's student who carries it). `yazildi` is told each row written.
AlimSonucu SonuclariAl(Db &pool, Db *exam, const QList<AlinacakSatir> &satirlar, RunProgress &ilerleme,
                       const std::function<void(int satir, const QString &tc)> &yazildi = {});

// The closing box's text.
QString AlimOzeti(const AlimSonucu &sonuc);

} // namespace YgsSonucModule
