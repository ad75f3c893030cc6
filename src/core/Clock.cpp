/*
 * Gives the time and the computer's name from a process-wide override when one is set, otherwise
 * from the system; today() goes through now(), so a fixed clock fixes the date too.
 */
#include "core/Clock.h"

#include <QSysInfo>

namespace {
std::optional<QDateTime> &fixedClock()
{
    // Being local to the function, it is constructed on first use.
    static std::optional<QDateTime> f;
    return f;
}
std::optional<QString> &nameOverride()
{
    static std::optional<QString> n;
    return n;
}
} // namespace

QDateTime Clock::now()
{
    return fixedClock() ? *fixedClock() : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setFixed(std::optional<QDateTime> fixed)
{
    fixedClock() = std::move(fixed);
}

QString ComputerName::get()
{
    if (nameOverride())
        return *nameOverride();
    return QSysInfo::machineHostName();
}

void ComputerName::setOverride(std::optional<QString> name)
{
    nameOverride() = std::move(name);
}
