// Precompiled for korven_ui and the test programs.
#include "pch_logic.h"

#include <QtWidgets>
