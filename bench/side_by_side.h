#pragma once

// For benches that time a run beside its baseline in the same round: the process's processor
// time, and the rounds' ratios as counters (a noisy machine moves single rounds, so the median
// with the least and the greatest).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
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
