#pragma once

#include "compare/SinifOrtalamalari.h"

class Db;
class QString;

// The class comparison subsystem's part of the start-up: registers the class average lists (L3,
// L6) and the threshold counts window (L4).
void registerCompareWindows();

// Before a comparison run: whether the exam holds scores (nets for the net list). When it does
// not, or the question fails, the box is shown here and the run does not start.
bool SinavPuanlanmisGoster(Db &db, SinifOrtalamalari::Tur tur, const QString &yer);
