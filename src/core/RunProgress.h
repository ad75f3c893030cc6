#pragma once

// What a long run tells the window that shows its progress, and how it learns of a stop.
// The window side wraps the progress window (clsIslem); logic never sees a widget.

#include <QString>

class RunProgress
{
public:
    virtual ~RunProgress() = default;

    // A new step of work: title line, description line and the number of items. Each step
    // starts with the stop request clear, like a fresh progress window.
    virtual void begin(const QString &title, const QString &description, int total) = 0;
    // The number of items, learnt after the step began (a step shown before its work is counted);
    // nothing for a progress that does not show it.
    virtual void setTotal(int total) { (void)total; }
    // Whether the step under way can stop (every step can from its begin): a step that must run
    // to its end (the rows written back, the file closed) shows its stop drawn grey.
    virtual void setStoppable(bool stoppable) { (void)stoppable; }
    // Items done so far; also the moment the window handles pending events.
    virtual void setDone(int done) = 0;
    // True once the user has asked to stop.
    virtual bool stopRequested() const = 0;
    // The step is over. The window closes, or, while the run goes on, stands between the steps
    // until the next one takes it over (IslemIlerlemesi).
    virtual void end() = 0;
};
