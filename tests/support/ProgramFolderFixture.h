#pragma once

// A temporary program folder for one test: gProgramYolu points at it, the exam context is
// cleared before and after, the clock and computer name are fixed.

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the program folder.
    QString path(const QString &relative) const;
    // Writes a file (bytes as given) inside the program folder, creating folders.
    void writeFile(const QString &relative, const QByteArray &bytes) const;

    QTemporaryDir m_dir;
};

// Clears every exam-context global.
void resetGlobals();
