// Every test of this program reads `.xls` files through the reader program of this build
// (its path comes from the build, see CMakeLists.txt), not one beside the test program.

#include "sheets/CalismaKitabi.h"

#include <gtest/gtest.h>

namespace {

class XlsOkuyucuOrtami : public ::testing::Environment
{
public:
    void SetUp() override { CalismaKitabi::setXlsOkuyucu(QStringLiteral(KORVEN_XLS_OKUYUCU)); }
};

[[maybe_unused]] ::testing::Environment *const ortam =
    ::testing::AddGlobalTestEnvironment(new XlsOkuyucuOrtami);

} // namespace
