#pragma once

// Identity numbers (TCKimlikNo) as the exams store them. A sheet read without one keeps the
// student number in its place, and a YGS sheet whose number was already taken gets a substitute
// number there: such a stand-in is shared by other children and says nothing about who the
// student is. Only an identity number of 11 digits that is not the student number does.

#include <QString>
#include <QVariant>

namespace KimlikNo {

// True for a real identity number: 11 digits (blanks around them ignored) that are not the
// student number `numara` (Null or 0 when there is none).
bool Gercek(const QString &tcKimlikNo, const QVariant &numara);

} // namespace KimlikNo
