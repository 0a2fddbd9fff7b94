#include <gtest/gtest.h>

#include "platform/window_hooks.h"

TEST(WindowHooksTest, DefaultsWithoutAUserInterface) {
    SetWindowHooks({});
    SetCheckBoxValue(nullptr, 1);
    EXPECT_EQ(CheckBoxValue(nullptr), 0);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Arrow);
    SetMousePointer(MousePointer::Hourglass);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Hourglass);
    SetMousePointer(MousePointer::Arrow);
    WindowExtent screen, window;
    EXPECT_FALSE(MeasureWindow(nullptr, screen, window));
    EXPECT_NO_THROW(SetWindowLeft(nullptr, 10));
    EXPECT_NO_THROW(SetWindowTop(nullptr, 10));
}

TEST(WindowHooksTest, InstalledHooksAreCalledWithTheHandle) {
    int box = 0;
    void* seen = nullptr;
    int value = -1;
    WindowHooks hooks;
    hooks.setCheckBoxValue = [&](WindowHandle h, int v) {
        seen = h;
        value = v;
    };
    hooks.checkBoxValue = [&](WindowHandle h) { return h == &box ? 2 : 0; };
    SetWindowHooks(hooks);
    SetCheckBoxValue(&box, 1);
    EXPECT_EQ(seen, &box);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(CheckBoxValue(&box), 2);
    // A hook left empty keeps its default.
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Arrow);
    SetWindowHooks({});
    EXPECT_EQ(CheckBoxValue(&box), 0);
}
