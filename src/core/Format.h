#pragma once

// Numbers and dates formatted the way the system always has.
//
// Rounding is decimal and works on the number a person reads: a value is first taken to 15
// significant digits (correctly rounded), and that decimal is rounded at the wanted place,
// halves away from zero. So 0.125 gives "0.13", 2.675 gives "2.68" and 5.75 / 40 * 100
// (14.374999999999998 in binary, 14.375 at 15 digits) gives "14.38". Every net, percentage,
// weight and score of the system is rounded here and nowhere else. The decimal separator is
// always "." and the thousands separator ",", whatever the machine's regional settings.

#include <QDate>
#include <QString>
#include <QVariant>

// Formats a number with a pattern: "0.00", "#0.00", "0.000",
// "000.000", "##0.000", "000", "#,##0.00"; text before and after the digits is kept.
QString Format(double value, QStringView pattern);
// Numbers, and texts that are numbers, are formatted; any other text comes back unchanged;
// Null gives "".
QString Format(const QVariant &value, QStringView pattern);

// Rounds to the given number of decimals exactly as Format does (15 significant digits, then
// halves away from zero), as a number: roundDecimal(v, 2) == CDbl(Format(v, "0.00")).
double roundDecimal(double value, int decimals);

// The shortest general text of a number ("12.5", "7", "-0.25"), as the system prints a number
// with no pattern (at most 15 significant digits).
QString numberText(double value);

// Dates print as dd.MM.yyyy.
QString formatDate(const QDate &date);
// Reads "dd.MM.yyyy" (also d.M.yyyy); an invalid date when the text is not a real date.
QDate parseDate(QStringView text);

// The number at the start of a text: blanks, tabs and line feeds are skipped anywhere in it,
// reading stops at the first character that cannot continue the number ("12,5" gives 12,
// "1 2 3" gives 123, "abc" gives 0).
double Val(QStringView text);

// Whole number with halves to the even number (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int CInt(double value);
qint64 CLng(double value);

// A text is a number under the program's settings: optional blanks around it, an optional
// sign, digits with "," as a thousands separator between digits, an optional "." with
// decimals and an optional exponent.
bool IsNumeric(QStringView text);
// The value of a text that IsNumeric accepts (thousands separators dropped); 0 otherwise.
double CDbl(QStringView text);

// The number a masked number box ("000.000" with "_" for an empty place) shows, with its empty
// places settled the way a person reads them: digits typed before the point are the whole part
// and digits after it the decimals, so "110.___" gives "110.000", "11_.5__" gives "011.500" and
// "__7.___" gives "007.000". A text without a digit, or not of that shape, comes back unchanged.
QString MaskeliSayi(const QString &goruntu);
