#pragma once

// Scripted message boxes for tests. While a script lives, every box goes to it: each box takes
// the next queued answer (checking its text when the expectation names one); a box with no
// queued answer fails the test. Every box shown is recorded.

#include "core/MsgBox.h"

#include <QList>
#include <QString>
#include <QStringList>

class MsgBoxScript
{
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript &) = delete;
    MsgBoxScript &operator=(const MsgBoxScript &) = delete;

    // The next box must contain `textPart` (empty: any text) and is answered with `answer`.
    MsgBoxScript &expect(const QString &textPart, int answer = vb::OK);
    // Any further box is answered with `answer` instead of failing the test.
    MsgBoxScript &allowAny(int answer = vb::OK);

    const QList<MsgBoxRequest> &shown() const { return m_shown; }
    QStringList texts() const;
    QStringList titles() const;
    int count() const { return int(m_shown.size()); }
    bool pending() const { return !m_queue.isEmpty(); }

private:
    int present(const MsgBoxRequest &request);

    struct Expectation
    {
        QString textPart;
        int answer;
    };
    QList<Expectation> m_queue;
    QList<MsgBoxRequest> m_shown;
    std::optional<int> m_anyAnswer;
    MsgBoxPresenter m_previous;
};

// Records calls of ProgramEnd() instead of failing the test.
class ProgramEndCatcher
{
public:
    ProgramEndCatcher();
    ~ProgramEndCatcher();
    ProgramEndCatcher(const ProgramEndCatcher &) = delete;
    ProgramEndCatcher &operator=(const ProgramEndCatcher &) = delete;
    int count() const { return m_count; }

private:
    int m_count = 0;
    std::function<void()> m_previous;
};

// Installs the test defaults: an unscripted box or a program end fails the running test.
void installTestSeams();
