#pragma once

// Small databases for the definition tests: the common database's and an exam database's
// tables with the columns the definition windows use, and the template rows they edit.

#include "core/Db.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Creates the common database's tables (Kurumlar, Iller, Ilceler, SabitBilgiler, Sinavlar,
// Kullanici) with one institution in district 10 of province 1, year 2011, exam 1 of code 1.
void createCommonDb(Db &db);

// Creates an exam database's Testler, Dersler, PuanTipler, Sorular and Kurumlar with the
// template's tests, subjects (with their sub-subjects) and score types; `kitapciklar`
// booklets of keys are written, each subject with `soruFazlasi` questions beyond its
// standard count.
void createExamDb(Db &db, int kitapciklar = 2, int soruFazlasi = 2);

class DefinitionDbTest : public ::testing::Test
{
protected:
    void SetUp() override;

    QTemporaryDir dir;
    Db common;
    Db exam;
};
