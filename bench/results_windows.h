#pragma once

// What the benches of the results windows share: a generated scored exam (cards_exam.h) with the
// accessibility on, the boxes counted, the classes ticked, and the turns a window takes to lay
// itself out after a step.

#include "cards_exam.h"

#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/SpreadGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace ResultsWindows {

// Every box takes its default answer, and none is expected: counted.
struct Kutular
{
    int sayi = 0;
    MsgBoxPresenter onceki;
    Kutular()
    {
        onceki = setMsgBoxPresenter([this](const MsgBoxRequest &) {
            ++sayi;
            return vb::OK;
        });
    }
    ~Kutular() { setMsgBoxPresenter(onceki); }
    Kutular(const Kutular &) = delete;
    Kutular &operator=(const Kutular &) = delete;
};

// The turns of the event loop a window takes to lay itself out after a step.
inline void yerlessin()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

inline void hepsiniIsaretle(SpreadGrid *grid, int sutun)
{
    for (int r = 1; r <= grid->MaxRows(); ++r)
        grid->SetText(r, sutun, QStringLiteral("1"));
}

// `olc(kutular, klasor)` on a generated scored exam of state.range(0) students, the accessibility
// on, every box counted.
template <class F> void karneSinavinda(benchmark::State &state, F &&olc)
{
    QTemporaryDir klasor;
    CardsExam::Kaynak kaynak;
    if (!CardsExam::karneHazirla(state, klasor, kaynak))
        return;
    QAccessible::setActive(true);
    {
        Kutular kutular;
        olc(kutular, klasor);
    }
    KorvenModule::CloseSabitMDB();
}

} // namespace ResultsWindows
