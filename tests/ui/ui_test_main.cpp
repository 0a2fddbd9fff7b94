#include <gtest/gtest.h>

#include <QApplication>

#include "test_settings_home.h"

// The window tests share one application object, made before the first test and destroyed
// after the last, while the window system's own state is still there: an application
// object that a test made as a static outlived it and crashed the program at its exit.
int main(int argc, char** argv) {
    TestSettingsHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
