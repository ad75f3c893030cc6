#pragma once

// Small exam and common databases for the tests of exam definition: the tables these modules
// touch, with the standard tests, subjects and score types.

#include "core/Db.h"

#include <QString>

// Creates the exam tables touched here and fills Testler, Dersler and PuanTipler.
void olusturSinavTablolari(Db &db);
// Creates SabitBilgiler, Sinavlar and SoruTurleri.
void olusturOrtakTablolar(Db &db);
// Adds one answer-key row per question for the subject in every booklet.
void ekleSorular(Db &db, int sinavTuru, int dersID, int soruSayisi, int kitapcikSayisi);

// Agrees to every question a save puts to the officer before it cuts the answer key.
bool evet(const QString &soru);
