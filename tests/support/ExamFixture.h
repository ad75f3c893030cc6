#pragma once

// A program folder with the common database open and, for ActiveExamTest, one active exam
// (exam 1 of the school year 2011, YGS) whose database has been created from the template.

#include "ProgramFolderFixture.h"

#include <QDate>
#include <QString>

// Adds an exam to the common database (gAnaVeritabani must be open), creating the year's
// SabitBilgiler row for institution 1 when the year has none. Returns its SinavID.
int addExam(int yil, int kod, int turu = 1, const QDate &tarih = QDate(2011, 10, 1),
            const QString &ad = QStringLiteral("Deneme"));

class CommonDbTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

class ActiveExamTest : public CommonDbTest
{
protected:
    void SetUp() override;
    int m_sinavID = 0;
};
