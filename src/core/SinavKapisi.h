#pragma once

// The exams' write gate. While a restore that could not be undone whole is still waiting to put
// files back as they were (its journal lies in the program folder), the exam databases stay
// closed to writing: no exam is opened for writing or created, no backup is taken of the mixed
// set. The backup subsystem installs the check (it knows the journal); the exam openers of core,
// the new-exam save and the backup ask here. With no check installed the gate is open.

#include <QString>

#include <functional>

namespace SinavKapisi {

// The check: "" while the exams may be written, else the text that says which files are still
// to be put back and what the user can do.
using Denetim = std::function<QString()>;
void denetimKoy(Denetim denetim);

// "" when the exams may be written, else why not.
QString kapaliNedeni();

} // namespace SinavKapisi
