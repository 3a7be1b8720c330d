#include "platform/windows/window_application.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test binary gets the program's application object, so that widget code and fonts can be
// exercised headless (CTest sets QT_QPA_PLATFORM=offscreen).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tavlino::platform::WindowApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
