#pragma once

// Identity numbers (TCKimlikNo) as the exams store them. A sheet read without one keeps the
// student number in its place, and a YGS sheet whose number was already taken gets a substitute
// number there: such a stand-in is shared by other children and says nothing about who the
// student is. Only an identity number of 11 digits, the first not 0, that is not the student
// number does. Cards, past exams and the reader import all ask here.

#include <QString>
#include <QVariant>

namespace KimlikNo {

// True for a real identity number: 11 digits (blanks around them ignored), the first not 0, that
// are not the student number `numara` (Null when there is none).
bool Gercek(QStringView tcKimlikNo, const QVariant &numara);

} // namespace KimlikNo
