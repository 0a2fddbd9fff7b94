#include <gtest/gtest.h>

#include <algorithm>

#include "record/display/didivar.h"

namespace {

TEST(DidIvar, ParsesColumnsAndKeys) {
    const std::string text =
        "# comment\n"
        "[Authority]\n"
        "Source\t008/39/1\tY\t2\t#cdu|\r\n"
        "Enc lvl\t000/17/1\tY\t1\tno\n"
        "Rec stat\t000/05/1\tN\t0\tacdnosx\n"
        "lower y\t008/10/1\ty\t18\tabc\n"
        "}\t008/11/1\tY\t9\tabc\n"
        "\n"
        "short\t008\n"
        "bad position\t008/xx/1\tY\t3\tab\n";
    const auto entries = ParseDidIvarText(text, false);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].label, "Source");
    EXPECT_EQ(entries[0].tag, "008");
    EXPECT_EQ(entries[0].position, 39);
    EXPECT_EQ(entries[0].key, 40);
    EXPECT_EQ(entries[0].length, 1);
    EXPECT_TRUE(entries[0].editable);
    EXPECT_EQ(entries[0].valueList, 2);
    EXPECT_EQ(entries[0].allowedCodes, "#cdu|");
    // The leader key is the position plus one, like every other tag's.
    EXPECT_EQ(entries[1].tag, "000");
    EXPECT_EQ(entries[1].key, 18);
    EXPECT_FALSE(entries[2].editable);
    // Only an exact "Y" marks an editable position.
    EXPECT_FALSE(entries[3].editable);
    // Short lines give empty columns; a non-numeric position reads as 0 (key 1).
    EXPECT_EQ(entries[4].tag, "008");
    EXPECT_EQ(entries[4].key, 1);
    EXPECT_FALSE(entries[4].editable);
    EXPECT_EQ(entries[5].key, 1);
}

TEST(DidIvar, NacoOnlyDropsFirstDOfCatalogingSource) {
    const std::string text = "Source\t008/39/1\tY\t2\tcdd\nOther\t008/38/1\tY\t5\tdx\n";
    auto entries = ParseDidIvarText(text, true);
    EXPECT_EQ(entries[0].allowedCodes, "cd");
    EXPECT_EQ(entries[1].allowedCodes, "dx");
    entries = ParseDidIvarText(text, false);
    EXPECT_EQ(entries[0].allowedCodes, "cdd");
}

TEST(DidIvar, DisplayCodes) { EXPECT_EQ(DidIvarDisplayCodes("#ab|"), " ab?"); }

TEST(DidIvar, ShippedFileBindsEveryEditorSlot) {
    std::vector<DidIvarEntry> entries;
    ASSERT_TRUE(ReadDidIvarFile(std::string(DARO_CONFIG_DIR) + "/DidIvar.cfg", false, entries));
    std::vector<int> slots;
    for (const auto& e : entries)
        if (e.editable) slots.push_back(e.valueList);
    std::sort(slots.begin(), slots.end());
    ASSERT_EQ(slots.size(), 19u);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)], i);
    const auto source = std::find_if(entries.begin(), entries.end(),
                                     [](const DidIvarEntry& e) { return e.tag == "008" && e.key == 40; });
    ASSERT_NE(source, entries.end());
    EXPECT_EQ(source->allowedCodes, "#cdu|");
}

TEST(DidIvar, MissingFile) {
    std::vector<DidIvarEntry> entries(1);
    EXPECT_FALSE(ReadDidIvarFile("/nonexistent/DidIvar.cfg", false, entries));
    EXPECT_TRUE(entries.empty());
}

}  // namespace
