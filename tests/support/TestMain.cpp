// The main of the in-process tests: the platform's Qt application, on the offscreen platform
// unless another is asked for, so that widgets, focus and input work without a desktop.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/NativeApplication.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    NativeApplication qt(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
