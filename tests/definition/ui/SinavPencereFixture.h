/*
 * Creates an exam file and a common database on disk for each test and points the globals at them.
 * The base SetUp runs first and the base TearDown last, so the fixture's own state is withdrawn
 * before the base cleans up.
 */
#pragma once

// One exam (2011, YGS, exam 1) with the common database beside it, for the exam definition
// windows' tests.

#include "ProgramFolderFixture.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/ui/ShowModal.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class SinavPencereTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gYil = 2011;
        gSinavID = 1;
        gSinavTuru = SINAV_TURU_YGS;
        ASSERT_TRUE(sinavOlustur(1));
        ASSERT_TRUE(ana.open(path(QStringLiteral("Sabit.mdb")), Db::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(Schema::createCommonTables(ana));
        gAnaVeritabani = &ana;
    }
    void TearDown() override
    {
        setModalHandler({});
        // ana dies with the fixture object, so the global pointer must not outlive it.
        gAnaVeritabani = nullptr;
        ProgramFolderTest::TearDown();
    }
    bool sinavOlustur(int sinavID)
    {
        const QString yol = KorvenModule::SinavMDBYolu(sinavID);
        if (!Schema::writeExamTemplate(yol))
            return false;
        Db db;
        return db.open(yol) && Schema::createExamActivationTables(db);
    }
    std::unique_ptr<Db> sinav(int id = 1) { return KorvenModule::OpenSinavMDB(id); }
    // The temporary connection lives until the full expression ends, so it is still open during
    // the read.
    QString ayar(int alan) { return KorvenModule::GenelDegerOku(alan, sinav().get()); }
    template <class T> T *c(QWidget *w, const QString &name)
    {
        T *x = w->findChild<T *>(name);
        // A missing widget fails the test without stopping it, and the caller receives null.
        EXPECT_NE(x, nullptr) << name.toStdString();
        return x;
    }
    Db ana;
};
