#include "ui_test_support.h"

#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/rtf_runs.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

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

namespace {

// Everything a fill leaves in the document that the window shows or gives back: per block
// its format and its own character format, per fragment its text and format.
std::string FormatText(const QTextFormat& format) {
    std::string out = "{";
    const auto properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        out += std::to_string(it.key()) + "=" + it.value().toString().toStdString() + ";";
    return out + "}";
}

std::string DocumentShape(const RichTextBox& box) {
    std::string out;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
        out += "block " + FormatText(b.blockFormat()) + " " + FormatText(b.charFormat()) + "\n";
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += "  [" + it.fragment().text().toStdString() + "] " + FormatText(it.fragment().charFormat()) + "\n";
    }
    return out;
}

// A display of numbered paragraphs as the record display writes them: a font and a colour
// table, a hanging indent, bold tags, a coloured mark, empty paragraphs where asked ("").
std::string Display(const std::vector<std::string>& lines) {
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "\\fi-600\\li600\\f0\\fs20 ";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) rtf += "\\par ";
        if (lines[i].empty()) continue;
        if (lines[i][0] == '>') rtf += "\\li1200 ";
        rtf += "{\\f1\\b " + lines[i].substr(0, 3) + "}:  {\\cf1 *}" + lines[i].substr(3) + "\\li600 ";
    }
    return rtf + "}";
}

class RichTextBoxRefill : public RichTextBoxTest {};

// A box filled again shows exactly what a box filled once with the same text shows,
// whatever changed between the two fills.
TEST_F(RichTextBoxRefill, EndsAsAFreshFillWouldWhateverChanged) {
    using Lines = std::vector<std::string>;
    const Lines base = {"LDR leader", "", "100 Name", "400 One", "400 Two", "670 Source", "670 Other", ""};
    struct Case {
        const char* what;
        Lines before, after;
    };
    const std::vector<Case> cases = {
        {"one changed in the middle", base, {"LDR leader", "", "100 Name", "400 One", "400 2", "670 Source", "670 Other", ""}},
        {"one added in the middle", base, {"LDR leader", "", "100 Name", "400 One", "400 New", "400 Two", "670 Source", "670 Other", ""}},
        {"one added at the end", base, {"LDR leader", "", "100 Name", "400 One", "400 Two", "670 Source", "670 Other", "", "670 New"}},
        {"one added at the start", base, {"000 first", "LDR leader", "", "100 Name", "400 One", "400 Two", "670 Source", "670 Other", ""}},
        {"one taken out in the middle", base, {"LDR leader", "", "100 Name", "400 One", "670 Source", "670 Other", ""}},
        {"the first taken out", base, {"", "100 Name", "400 One", "400 Two", "670 Source", "670 Other", ""}},
        {"the last taken out", base, {"LDR leader", "", "100 Name", "400 One", "400 Two", "670 Source", "670 Other"}},
        {"an empty one taken out", base, {"LDR leader", "100 Name", "400 One", "400 Two", "670 Source", "670 Other", ""}},
        {"an empty one put in", base, {"LDR leader", "", "100 Name", "", "400 One", "400 Two", "670 Source", "670 Other", ""}},
        {"one indented", base, {"LDR leader", "", "100 Name", ">400 One", "400 Two", "670 Source", "670 Other", ""}},
        {"nothing changed", base, base},
        {"all but one", base, {"500 Other"}},
        {"from one to many", {"500 Other"}, base},
        {"the same text twice over", {"400 A", "400 A"}, {"400 A", "400 A", "400 A"}},
    };
    for (const Case& c : cases) {
        RichTextBox refilled, fresh;
        refilled.SetTextRtf(Display(c.before));
        refilled.SetTextRtf(Display(c.after));
        fresh.SetTextRtf(Display(c.after));
        EXPECT_EQ(DocumentShape(refilled), DocumentShape(fresh)) << c.what;
        EXPECT_EQ(refilled.TextRtf(), fresh.TextRtf()) << c.what;
        EXPECT_EQ(refilled.Text(), fresh.Text()) << c.what;
        EXPECT_EQ(refilled.SelStart(), 0) << c.what;
    }
}

// Only the paragraphs that differ are made again: a block outside them is the same block.
TEST_F(RichTextBoxRefill, LeavesTheParagraphsThatDidNotChange) {
    RichTextBox box;
    box.SetTextRtf(Display({"100 Name", "400 One", "400 Two", "670 Source"}));
    box.document()->findBlockByNumber(0).setUserState(7);
    box.document()->findBlockByNumber(3).setUserState(8);
    box.SetTextRtf(Display({"100 Name", "400 One", "400 2", "670 Source"}));
    EXPECT_EQ(box.document()->findBlockByNumber(0).userState(), 7);
    EXPECT_EQ(box.document()->findBlockByNumber(3).userState(), 8);
    EXPECT_EQ(box.document()->findBlockByNumber(2).userState(), -1) << "the changed paragraph is new";
    // Another font table: every paragraph is made again.
    const std::string other = "{\\rtf1{\\fonttbl{\\f0 Times;}}\\f0 100 Name\\par 400 One\\par 400 2\\par 670 Source}";
    box.SetTextRtf(other);
    EXPECT_EQ(box.document()->findBlockByNumber(0).userState(), -1);
    // A change made to the document other than by a fill: the next fill starts afresh.
    box.SetTextRtf(Display({"100 Name", "400 One"}));
    QTextCursor(box.document()).insertText("x");
    box.SetTextRtf(Display({"100 Name", "400 Two"}));
    RichTextBox fresh;
    fresh.SetTextRtf(Display({"100 Name", "400 Two"}));
    EXPECT_EQ(DocumentShape(box), DocumentShape(fresh));
}

// An emptied pane that keeps its paragraphs is empty to every reader and on the screen,
// and a fill straight after it ends as a fresh fill would.
TEST_F(RichTextBoxRefill, AnEmptyingKeptBackIsEmptyToEveryReader) {
    const std::string before = Display({"100 Name", "400 One", "400 Two"});
    const std::string after = Display({"100 Name", "400 One", "400 2", "670 New"});
    RichTextBox kept, plain, fresh;
    kept.SetKeepsParagraphsWhenEmptied(true);
    fresh.SetTextRtf(after);
    struct Reader {
        const char* what;
        std::function<std::string(RichTextBox&)> read;
    };
    const std::vector<Reader> readers = {
        {"Text", [](RichTextBox& b) { return b.Text(); }},
        {"TextRtf", [](RichTextBox& b) { return b.TextRtf(); }},
        {"SelStart", [](RichTextBox& b) { return std::to_string(b.SelStart()); }},
        {"SelText", [](RichTextBox& b) { return b.SelText(); }},
        // What the screen gets: the box painted, pixel for pixel.
        {"painted", [](RichTextBox& b) {
             const QImage image = b.grab().toImage();
             const std::string pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
             return std::to_string(std::hash<std::string>{}(pixels));
         }},
    };
    for (RichTextBox* box : {&kept, &plain}) {
        box->resize(200, 100);
        box->show();
    }
    for (const Reader& r : readers) {
        for (RichTextBox* box : {&kept, &plain}) {
            box->SetTextRtf(before);
            box->SetSelection(2, 5);
            box->SetTextRtf("");
        }
        EXPECT_EQ(r.read(kept), r.read(plain)) << r.what;
        if (std::string(r.what) == "painted")
            EXPECT_NE(DocumentShape(kept), DocumentShape(plain)) << "a paint leaves the emptying kept back";
        else
            EXPECT_EQ(DocumentShape(kept), DocumentShape(plain)) << r.what << ": read, the emptying is carried out";
    }
    // Emptied and filled at once.
    int selectionChanges[2] = {0, 0};
    QObject::connect(&kept, &RichTextBox::SelChange, [&] { ++selectionChanges[0]; });
    QObject::connect(&plain, &RichTextBox::SelChange, [&] { ++selectionChanges[1]; });
    for (RichTextBox* box : {&kept, &plain}) {
        box->SetTextRtf(before);
        box->SetSelection(2, 5);
    }
    selectionChanges[0] = selectionChanges[1] = 0;
    for (RichTextBox* box : {&kept, &plain}) {
        box->SetTextRtf("");
        box->SetTextRtf(after);
    }
    EXPECT_EQ(selectionChanges[0], selectionChanges[1]) << "the selection is given up as the emptying gives it up";
    EXPECT_EQ(DocumentShape(kept), DocumentShape(fresh));
    EXPECT_EQ(kept.TextRtf(), fresh.TextRtf());
}

}  // namespace
