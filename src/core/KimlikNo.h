#pragma once

// Identity numbers (TCKimlikNo) as the exams store them. A sheet read without one keeps the
// student number in its place, a YGS sheet whose number was already taken gets a substitute
// number there, and course data often carries a placeholder such as 11111111111: such a stand-in
// is shared by other children and says nothing about who the student is. Only a number that
// passes the published check of identity numbers (11 digits, the first not 0, the 10th and 11th
// computed from those before them) and is not the student number does. Cards, past exams,
// averages, the reader import and the national results all ask here.

#include <QString>
#include <QVariant>

namespace KimlikNo {

// True when the 11 digits pass the check: the 10th digit is seven times the sum of the 1st, 3rd,
// 5th, 7th and 9th less the sum of the 2nd, 4th, 6th and 8th, modulo 10; the 11th is the sum of
// the first ten, modulo 10; the first digit is not 0. Blanks around them are ignored.
bool Gecerli(QStringView tcKimlikNo);

// True for a real identity number: one that passes the check (Gecerli) and is not the student
// number `numara` (Null when there is none).
bool Gercek(QStringView tcKimlikNo, const QVariant &numara);

} // namespace KimlikNo
