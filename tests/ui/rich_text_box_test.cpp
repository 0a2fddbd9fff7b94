#include "ui_test_support.h"

#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/rtf_runs.h"

namespace {

class RichTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ui_test::Application(); }
};

// Positions count octets of the UTF-8 text, paragraphs separated by CR LF.
TEST_F(RichTextBoxTest, SelectionCountsOctetsOfTheSessionText) {
    RichTextBox box;
    box.SetTextRtf("{\\rtf1 L\\u233?der \\u8225?a x\\par 670 \\u-10179?\\u-8704? end\\par}");
    const std::string text = box.Text();
    ASSERT_EQ(text, "L\xC3\xA9" "der \xE2\x80\xA1" "a x\r\n670 \xF0\x9F\x98\x80 end\r\n");
    struct Case {
        long start, length;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 10}, Case{15, 3}, Case{19, 4}, Case{24, 3}, Case{0, 27}}) {
        box.SetSelection(c.start, c.length);
        EXPECT_EQ(box.SelStart(), c.start) << c.start;
        EXPECT_EQ(box.SelLength(), c.length) << c.start;
        EXPECT_EQ(box.SelText(), text.substr(static_cast<size_t>(c.start), static_cast<size_t>(c.length))) << c.start;
    }
    // A start past the end stands at the end.
    box.SetSelection(1000, 0);
    EXPECT_EQ(box.SelStart(), static_cast<long>(text.size()));
}

TEST_F(RichTextBoxTest, RtfOutReadsBackToTheSameTextAndBold) {
    RichTextBox box;
    box.SetTextRtf("{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}a {\\b bold} \\cf1 red\\par two}");
    const RtfDocument back = ReadRtf(box.TextRtf());
    EXPECT_EQ(back.PlainText(), box.Text());
    ASSERT_EQ(back.Paragraphs.size(), 2u);
    bool sawBold = false, sawRed = false;
    for (const RtfRun& r : back.Paragraphs[0].Runs) {
        if (r.Text == "bold") sawBold = r.Bold;
        if (r.Text.find("red") != std::string::npos)
            sawRed = r.Color > 0 && back.Colors[static_cast<size_t>(r.Color)] == (RtfColor{200, 0, 0});
    }
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawRed);
    box.SetSelection(2, 4);
    EXPECT_EQ(ReadRtf(box.SelRtf()).PlainText(), "bold");
}

TEST_F(RichTextBoxTest, PlainTextIsNeverReadAsRtf) {
    RichTextBox box;
    box.SetText("{\\rtf1 \\b not bold}\r\nsecond");
    EXPECT_EQ(box.Text(), "{\\rtf1 \\b not bold}\r\nsecond");
}

}  // namespace
