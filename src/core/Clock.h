#pragma once

// The program's clock and the computer's name, replaceable in tests.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Clock {
QDateTime now();
QDate today();
// Fixes the clock (tests); std::nullopt gives the real clock back.
void setFixed(std::optional<QDateTime> fixed);
} // namespace Clock

namespace ComputerName {
// The computer's network name; an override (tests) wins.
QString get();
void setOverride(std::optional<QString> name);
} // namespace ComputerName
