#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <filesystem>
#include <vector>

#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/display/didivar.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"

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
    // The last two rows are no definitions (DamagedRowsAreSkipped).
    ASSERT_EQ(entries.size(), 4u);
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
}

// Rows that would have become garbage definitions (a position read as 0, a tag the
// leader's table would take, a length past the field) are refused with a reason and
// skipped; the sound row after each is read. The sizes are MARC 21's: the leader has 24
// positions (00-23), the authority 008 40 (00-39), the 005 16 characters
// (yyyymmddhhmmss.f).
TEST(DidIvar, DamagedRowsAreSkipped) {
    struct Case {
        std::string row;
        std::string why;
    };
    const Case cases[] = {
        {"Source\t008/39\tY\t2\t#cdu|", "the second column is not the tag, the position and the length apart by \"/\""},
        {"Source\t008-39-1\tY\t2\t#cdu|", "the second column is not the tag, the position and the length apart by \"/\""},
        {"Source\t008/xx/1\tY\t2\t#cdu|", "the position is not a number of one or two digits"},
        {"Source\t008//1\tY\t2\t#cdu|", "the position is not a number of one or two digits"},
        // Read as "10" (the two characters after the "/"): 008/10 would take these codes.
        {"Source\t008/100/1\tY\t2\t#cdu|", "the position is not a number of one or two digits"},
        {"Source\t008/39/x\tY\t2\t#cdu|", "the length is not a number"},
        {"Source\t008/39/\tY\t2\t#cdu|", "the length is not a number"},
        {"Source\t008/39/0\tY\t2\t#cdu|", "the length is 0"},
        {"Source\t008/39/2\tY\t2\t#cdu|", "position 39 and length 2 run past the 40 positions of the 008"},
        {"Source\t008/40/1\tY\t2\t#cdu|", "position 40 and length 1 run past the 40 positions of the 008"},
        {"Enc lvl\t000/24/1\tY\t1\tno", "position 24 and length 1 run past the 24 positions of the leader"},
        {"Replaced\t005/00/17\tN\t2\t", "position 00 and length 17 run past the 16 positions of the 005"},
        // The file writes the leader as 000; any other tag would go into the leader's table.
        {"Enc lvl\tLDR/17/1\tY\t1\tno", "the tag is not 000 (the leader), 005 or 008"},
        {"Enc lvl\t001/00/1\tY\t1\tno", "the tag is not 000 (the leader), 005 or 008"},
        {"Source\t08/39/1\tY\t2\t#cdu|", "the tag is not 000 (the leader), 005 or 008"},
        {"Source", "the row has 1 column, not the five of a definition apart by tabs"},
        {"short\t008", "the row has 2 columns, not the five of a definition apart by tabs"},
        {"Source\t008/39/1\tY\t2", "the row has 4 columns, not the five of a definition apart by tabs"},
        {"Source\t008/39/1\tY\ttwo\t#cdu|", "the value box is not a number"},
        {"Source\t008/39/1\tY\t\t#cdu|", "the value box is not a number"},
        {"Source\t008/39/1\tY\t2\t#c\xC3\xA9u", "the allowed codes hold a character that is not printable ASCII"},
        {"Source\t008/39/1\tY\t2\t# cu", "the allowed codes hold a character that is not printable ASCII"},
        {"Source\xFF\t008/39/1\tY\t2\t#cdu|", "the row is not UTF-8 text"},
    };
    const std::string sound = "Rules\t008/10/1\tY\t18\tabcdzn|\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(DidIvarRowProblem(c.row), c.why);
        const auto entries = ParseDidIvarText(c.row + "\r\n" + sound, false);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, 11);
        EXPECT_EQ(entries[0].allowedCodes, "abcdzn|");
        // The parse names the row it skips with its line, counted as an editor counts them.
        std::vector<RefusedRow> refused;
        ParseDidIvarText("[Authority]\r\n\n" + sound + c.row + "\r\n" + sound, false, &refused);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].line, 4);
        EXPECT_EQ(refused[0].why, c.why);
    }
    // Sound rows, and the rows the reader passes over, have nothing to name.
    for (const std::string row : {"Source\t008/39/1\tY\t2\t#cdu|", "Entered\t008/00/6\tN\t1\t",
                                  "Replaced\t005/00/16\tN\t2\t", "Rec stat\t000/05/1\tN\t0\tacdnosx",
                                  "Type\t000/6/1\tN\t3\tz", "Source\t008/39/1/x\tY\t2\tcd\textra",
                                  "", "   ", "[Authority]", "# Columns", "}"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(DidIvarRowProblem(row), "");
    }
}

// Every row of the shipped file is a definition, a section head or a comment.
TEST(DidIvar, ShippedFileHasNoDamagedRow) {
    std::string content;
    ASSERT_TRUE(ReadWholeFile(std::string(DARO_CONFIG_DIR) + "/DidIvar.cfg", content));
    std::istringstream lines(content);
    int line = 0;
    for (std::string row; std::getline(lines, row);) {
        ++line;
        EXPECT_EQ(DidIvarRowProblem(row), "") << "line " << line;
    }
}

// The display reads the definitions of its record's configuration folder when it first
// shows the fixed fields, and reports what it skipped through the record library's channel:
// the damaged row with its file and line, or a file it could not read with the reason.
TEST(DidIvar, TheDisplaysReadingReportsWhatItSkipped) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "didivar-reports";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string shipped;
    ASSERT_TRUE(ReadWholeFile(std::string(DARO_CONFIG_DIR) + "/DidIvar.cfg", shipped));
    // The shipped file has 106 lines; a position of three digits was read by its first two.
    ASSERT_TRUE(WriteFileAtomically(folder / "DidIvar.cfg", shipped + "Rules\t008/100/1\tY\t18\t0\n"));
    const std::string authority = test_records::BuildRecord(
        "00000nz  a2200000n  4500", {{"008", "860211n| acannaabn          |a aaa      "}, {"100", "1 \x1F" "aSmith, Ann"}});
    std::vector<RefusedRowsReport> reports;
    SetRefusedRowsSink([&reports](const RefusedRowsReport& r) { reports.push_back(r); });
    const auto display = [&] {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(folder.string());
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(authority);
        // The display checks an authority record's fixed fields against the file where its
        // colour table holds the colour that marks a wrong code.
        record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
        bool wrapper = true;
        return TextFormatted(record, 10, 2, "", wrapper, 10, 0);
    };
    EXPECT_NE(display(), "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].file, (folder / "DidIvar.cfg").string());
    ASSERT_EQ(reports[0].rows.size(), 1u);
    EXPECT_EQ(reports[0].rows[0].line, 107);
    EXPECT_EQ(reports[0].rows[0].why, "the position is not a number of one or two digits");
    EXPECT_EQ(reports[0].unreadable, "");
    reports.clear();
    fs::remove(folder / "DidIvar.cfg");
    fs::create_directory(folder / "DidIvar.cfg");
    EXPECT_NE(display(), "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].rows.empty());
    EXPECT_EQ(reports[0].unreadable, "Is a directory");
    EXPECT_EQ(reports[0].without, "The fixed fields are shown without checking their codes and cannot be edited.");
    SetRefusedRowsSink({});
    ForgetRefusedRows();
    fs::remove_all(folder);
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
