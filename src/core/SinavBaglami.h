#pragma once

// Tells the windows that the exam context changed: another exam became active, or institution
// loading moved to another year. Windows that show something of the active exam connect to
// degisti() and reload at once rather than waiting for the user to come back to them.

#include <QObject>

class SinavBaglami : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SinavBaglami)

public:
    static SinavBaglami &instance();

    // Called by the activation and by institution loading, after the globals changed.
    void bildir();

signals:
    void degisti();

private:
    SinavBaglami() = default;
};
