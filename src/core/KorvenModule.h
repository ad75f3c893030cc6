#pragma once

// The main module: database files and openers, institution loading and exam activation,
// settings, start-up, and the small utilities every window uses.
// Its code is split by concern: KorvenModule_Db.cpp, KorvenModule_Exam.cpp,
// KorvenModule_Settings.cpp, KorvenModule_Util.cpp; the parts that need windows live in
// core/ui (KorvenModuleUi.h).

#include <QDate>
#include <QString>
#include <QVariant>

class Db;

namespace KorvenModule {

// ---- Database files and openers ----------------------------------------------------------

// ---- Institution loading and exam activation ---------------------------------------------

// ---- Settings table ----------------------------------------------------------------------

// ---- Utilities ---------------------------------------------------------------------------

} // namespace KorvenModule
