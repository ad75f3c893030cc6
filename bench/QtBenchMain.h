#pragma once

// The main of a bench that needs a Qt application (fonts, painting, windows): offscreen unless a
// display is asked for. `hazirla` runs once the application stands, before the benchmarks.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <functional>

template <typename Uygulama> int qtBenchMain(int argc, char **argv, const std::function<void()> &hazirla = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Uygulama app(argc, argv);
    if (hazirla)
        hazirla();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
