#pragma once

// The progress window (clsIslem) of a scoring run or a ranking. Every step of the run gets a
// window of its own, so a stop pressed in one step is not carried into the next.

#include "core/RunProgress.h"

#include <QElapsedTimer>

#include <memory>

class clsIslem;

class IslemIlerlemesi : public RunProgress
{
public:
    // Every item reaches the window: a repaint and a turn of the event loop each.
    IslemIlerlemesi();
    // Items reach the window at most once every `aralikMs` milliseconds, the last of a step
    // always: for runs whose items take far less than a repaint (collecting thousands of
    // students from memory), where a repaint per item would be nearly the whole run. The event
    // loop still gets its turn that often, and a stop pressed is seen at the next check.
    explicit IslemIlerlemesi(int aralikMs);
    ~IslemIlerlemesi() override;
    IslemIlerlemesi(const IslemIlerlemesi &) = delete;
    IslemIlerlemesi &operator=(const IslemIlerlemesi &) = delete;

    // The interval of runs of in-memory items: finer steps no person can follow.
    static constexpr int SeyrekAralikMs = 30;

    void begin(const QString &title, const QString &description, int total) override;
    void setDone(int done) override;
    bool stopRequested() const override;
    void end() override;

    // The window of the current step; null between steps.
    clsIslem *islem() const { return m_islem.get(); }

private:
    std::unique_ptr<clsIslem> m_islem;
    int m_aralikMs = 0;
    QElapsedTimer m_sonGuncelleme; // since the window last took an item
};
