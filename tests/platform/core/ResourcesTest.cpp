// A program's resources are read whole by name, compressed in the program or not; a name that is
// no resource of the program, or a folder of resources, is refused by name.

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Resources.h"

namespace {

TEST(Resources, AResourceIsReadWholeAsTheFileSystemShowsIt)
{
    // The test's layouts are there as they are and compressed.
    for (const char* name :
         {"TSCALEDFORM", "TLOADEDLOOKFORM", "compressed/TSCALEDFORM", "compressed/TLOADEDLOOKFORM"}) {
        SCOPED_TRACE(name);
        QFile file(QString(":/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(ResourceExists(name));
        EXPECT_EQ(LoadResource(name), std::vector<Byte>(expected.begin(), expected.end()));
    }
    EXPECT_EQ(QResource(":/TSCALEDFORM").compressionAlgorithm(), QResource::Compression::NoCompression);
    EXPECT_NE(QResource(":/compressed/TSCALEDFORM").compressionAlgorithm(), QResource::Compression::NoCompression);
}

TEST(Resources, WhatIsNoResourceOfTheProgramIsRefusedByName)
{
    ASSERT_TRUE(QFileInfo(":/compressed").isDir()) << "the compressed layouts are a folder";
    for (const char* name : {"NOSUCHFORM", "", "compressed"}) {
        SCOPED_TRACE(name);
        try {
            LoadResource(name);
            ADD_FAILURE() << "read";
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message().str(), "resource " + std::string(name) + " not found in the program");
        }
    }
}

}  // namespace
