#include <gtest/gtest.h>

#include "settings/choices_layout.h"

namespace {

TEST(ChoicesLayout, UnchangedSizesDoNothing) {
    EXPECT_FALSE(FontSizesChanged(8, 8, 10, 10));
    EXPECT_TRUE(FontSizesChanged(0, 8, 0, 10));
    EXPECT_TRUE(FontSizesChanged(8, 9, 10, 10));
}

TEST(ChoicesLayout, BlocksStackUnderEachOther) {
    std::map<std::string, ControlBox> b;
    b["lblChoices(5)"] = {100, 200};
    b["cmbChoices(5)"] = {340, 315};
    for (int i : {0, 2, 3, 4, 6, 7, 9}) b["cmdChoices(" + std::to_string(i) + ")"] = {0, 375};
    b["cmdChoices(5)"] = {0, 375};
    b["cmbPerformers"] = {0, 900};  // taller than the 382 button
    RestackChoicesTab(b);
    EXPECT_EQ(b["lblChoices(5)"].Top, 100);  // block 5 keeps its place
    EXPECT_EQ(b["cmdChoices(5)"].Top, 340 + 315 + 45);
    EXPECT_EQ(b["cmdChoicesExtra(0)"].Top, 700);
    EXPECT_EQ(b["lblChoices(9)"].Top, 700 + 375 + 105);
    EXPECT_EQ(b["cmbChoices(9)"].Top, 1180 + 240);
    EXPECT_EQ(b["txtGeneric(17)"].Top, 1420);
    EXPECT_EQ(b["cmdChoices(9)"].Top, 1420 + 315 + 45);
    EXPECT_EQ(b["lblChoices(0)"].Top, 1780 + 375 + 105);
    EXPECT_EQ(b["cmbPerformers"].Top, b["cmdChoices(3)"].Top);
    // Block 4 goes under the taller of the 382 button and the performers list.
    EXPECT_EQ(b["lblChoices(4)"].Top, b["cmbPerformers"].Top + 900 + 105);
    EXPECT_EQ(b["chkGeneric(5)"].Top, b["cmdChoices(4)"].Top);
    EXPECT_EQ(b["lblChoices(7)"].Top, b["cmdChoices(6)"].Top + 375 + 105);
}

}  // namespace
