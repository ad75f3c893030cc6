#pragma once

// For benches that time a run beside its baseline in the same round: the process's processor
// time, and the rounds' ratios as counters (a noisy machine moves single rounds, so the median
// with the least and the greatest).

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

// The processor time of the process so far (user and system, every thread), in seconds.
inline double islemciSn()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The counters ad_median, ad_min and ad_max of the rounds' ratios.
inline void oranlariYaz(benchmark::State &state, const std::string &ad, std::vector<double> oranlar)
{
    if (oranlar.empty())
        return;
    std::sort(oranlar.begin(), oranlar.end());
    const size_t n = oranlar.size();
    state.counters[ad + "_median"] = n % 2 ? oranlar[n / 2] : (oranlar[n / 2 - 1] + oranlar[n / 2]) / 2;
    state.counters[ad + "_min"] = oranlar.front();
    state.counters[ad + "_max"] = oranlar.back();
}

// A run's wall and processor time.
struct Olcum
{
    double sn = 0, cpu = 0;
};

template <typename F> Olcum olc(F &&f)
{
    QElapsedTimer saat;
    const double cpu = islemciSn();
    saat.start();
    f();
    return {saat.nsecsElapsed() / 1e9, islemciSn() - cpu};
}

// The rounds of a run beside its baseline, in the same round, each first every other round so
// neither always meets a warmer machine.
class YanYana
{
public:
    template <typename A, typename B> void tur(A &&run, B &&taban)
    {
        tur(run, taban, [] {});
    }
    // The same with `ara` after each of the two, untimed: what one leaves behind (the heap's free
    // blocks a writer left unsorted) is not charged to the other.
    template <typename A, typename B, typename C> void tur(A &&run, B &&taban, C &&ara)
    {
        Olcum r, t;
        if (m_turlar.size() % 2 == 0) {
            r = olc(run);
            ara();
            t = olc(taban);
            ara();
        } else {
            t = olc(taban);
            ara();
            r = olc(run);
            ara();
        }
        m_turlar.push_back({r, t});
    }

    // Counters: `a`_s and `b`_s (the rounds' mean waits), `a`_cpu_s and `b`_cpu_s (processor
    // time), `oran` and cpu_`oran` (the run's total over the baseline's), and each round's ratio's
    // median, least and greatest (`oran`_median, ...).
    void yaz(benchmark::State &state, const std::string &a, const std::string &b,
             const std::string &oran) const
    {
        if (m_turlar.empty())
            return;
        Olcum r, t;
        std::vector<double> oranlar, cpuOranlari;
        for (const auto &[tr, tt] : m_turlar) {
            r.sn += tr.sn;
            r.cpu += tr.cpu;
            t.sn += tt.sn;
            t.cpu += tt.cpu;
            oranlar.push_back(tr.sn / tt.sn);
            cpuOranlari.push_back(tr.cpu / tt.cpu);
        }
        const double n = double(m_turlar.size());
        state.counters[a + "_s"] = r.sn / n;
        state.counters[b + "_s"] = t.sn / n;
        state.counters[a + "_cpu_s"] = r.cpu / n;
        state.counters[b + "_cpu_s"] = t.cpu / n;
        state.counters[oran] = t.sn > 0 ? r.sn / t.sn : 0;
        state.counters["cpu_" + oran] = t.cpu > 0 ? r.cpu / t.cpu : 0;
        oranlariYaz(state, oran, oranlar);
        oranlariYaz(state, "cpu_" + oran, cpuOranlari);
    }

private:
    std::vector<std::pair<Olcum, Olcum>> m_turlar;
};
