// The import wizard opened while another program holds the exam's file.

#include "import/ui/frmDataCevrim.h"

#include "../ImportFixture.h"
#include "MsgBoxScript.h"
#include "VeritabaniArizasi.h"
#include "core/ui/Forms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Its loading reads the exam for each list: the file is named busy, with what to do, once; the
// wizard does not open with lists the exam did not give.
TEST_F(ImportTest, TheWizardOpenedOnAFileAnotherProgramHoldsNamesItBusyOnceAndStaysClosed)
{
    Forms::add<frmDataCevrim>();
    {
        const BaskaProgramKilidi kilit(m_db->path());
        MsgBoxScript kutular;
        kutular.allowAny();
        QWidget *w = nullptr;
        basimda([&] { w = Forms::show<frmDataCevrim>(nullptr); });
        ASSERT_EQ(kutular.count(), 1) << kutular.texts().join(u"\n---\n"_s).toStdString();
        EXPECT_TRUE(kutular.texts().first().endsWith(kMesgulDosya)) << kutular.texts().first().toStdString();
        EXPECT_FALSE(w);
        EXPECT_FALSE(Forms::find(u"frmDataCevrim"_s));
    }
    Forms::closeAll();
    Forms::clearRegistrations();
}

} // namespace
