#pragma once

// The progress window (clsIslem) of a scoring run or a ranking. Every step of the run gets a
// window of its own, so a stop pressed in one step is not carried into the next.

#include "core/RunProgress.h"

#include <memory>

class clsIslem;

class IslemIlerlemesi : public RunProgress
{
public:
    IslemIlerlemesi();
    ~IslemIlerlemesi() override;
    IslemIlerlemesi(const IslemIlerlemesi &) = delete;
    IslemIlerlemesi &operator=(const IslemIlerlemesi &) = delete;

    void begin(const QString &title, const QString &description, int total) override;
    void setDone(int done) override;
    bool stopRequested() const override;
    void end() override;

    // The window of the current step; null between steps.
    clsIslem *islem() const { return m_islem.get(); }

private:
    std::unique_ptr<clsIslem> m_islem;
};
