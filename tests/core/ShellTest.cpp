// Opening a written file through the desktop's opener, which answers whether a program took it.

#include "core/Shell.h"

#include "YolOnce.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The opener's codes: 0 a program took the file, 3 no program known for it, 4 the desktop's own
// opener found none.
TEST(ShellOpenDocumentTest, ALocalFileCountsAsOpenedOnlyWhenTheOpenerFoundAProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"bin"_s));
    const QString dosya = dir.filePath(u"Test Bilgileri.xlsx"_s);
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString arguman = dir.filePath(u"arguman.txt"_s);
    const YolOnce yol(dir.filePath(u"bin"_s));
    const struct
    {
        int cikis;
        bool acildi;
    } durumlar[] = {{0, true}, {3, false}, {4, false}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.cikis);
        QFile::remove(arguman);
        QFile opener(dir.filePath(u"bin/xdg-open"_s));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(arguman) + "'\nexit "
                     + QByteArray::number(d.cikis) + "\n");
        opener.close();
        ASSERT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(Shell::openDocument(dosya), d.acildi);
        QFile okunan(arguman);
        ASSERT_TRUE(okunan.open(QIODevice::ReadOnly));
        EXPECT_EQ(QFile::decodeName(okunan.readAll()), dosya);
    }
}

} // namespace
