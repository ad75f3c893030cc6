#pragma once

// Null-safe conversions and Turkish text, called by nearly every window.

#include <QString>
#include <QVariant>

namespace INFRA {

// The text form of a value as the system writes it: numbers in their general form ("12.5"),
// dates as dd.MM.yyyy, Booleans as "True"/"False", Null as "".
QString MetinHali(const QVariant &value);

// Null gives ""; anything else its text form with leading and trailing blanks removed.
QString N_NULL(const QVariant &value);
// With keep: Null gives "", anything else comes back unchanged (type and blanks kept).
QVariant N_NULL(const QVariant &value, bool keep);

// The trimmed text when it is a number (kept as typed: "007" stays "007"), otherwise 0.
QVariant N_TVAL(const QVariant &value);
// The number in invariant form ("1,250" -> "1250", "12.50" -> "12.5"), or "" when not a number.
QString N_TSTR(const QVariant &value);

// Pads on the right with the first character of fill, or cuts to length.
QString SagaDoldur(const QString &text, int length, const QString &fill);

// Turkish upper case (i -> İ, ı -> I), blanks trimmed.
QString TurkceBuyukHarf(const QString &text);
// Turkish upper case with every blank kept (answer strings, where a blank is a position).
QString TurkceBuyukHarfBosluklu(const QString &text);
// Turkish letters folded to plain ASCII, case kept (Ç -> C, ı -> i, İ -> I).
QString TurkceHarfCevir(const QString &text);

// Every character is a letter (ASCII or Turkish), a digit, a blank or ".".
bool GecerliKarakterler(const QString &text, int flag = 0);

// The short form of an existing path; this platform has none, so an existing path comes back
// unchanged and a missing one gives "".
QString KisaYol(const QString &path);

} // namespace INFRA
