#include <gtest/gtest.h>

#include "test_settings_home.h"

// The main of every test program below the windows (the window tests have their own,
// tests/ui/ui_test_main.cpp, which makes the same home).
int main(int argc, char** argv) {
    TestSettingsHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
