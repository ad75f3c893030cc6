#pragma once

// A program folder whose common database, created with its real schema, is the program's
// (gAnaVeritabani) for the length of a test.

#include "ProgramFolderFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/Schema.h"

class ReportDbTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.open(path(QStringLiteral("Sabit.mdb")), Db::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(Schema::createCommonTables(m_db)) << m_db.lastError().toStdString();
        gAnaVeritabani = &m_db;
    }
    void TearDown() override
    {
        gAnaVeritabani = nullptr;
        m_db.close();
        ProgramFolderTest::TearDown();
    }

    Db m_db;
};
