#include <gtest/gtest.h>

#include "record/display/rtf.h"
#include "record/model/utf8_marc_record.h"
#include "record/marc_record_test_support.h"
#include "session/preview.h"
#include "ui/widgets/rtf_runs.h"

namespace {

struct PlainCase {
    const char* name;
    std::string rtf;
    std::string plain;
};

TEST(RtfRuns, ReadsTheTextOfTheEscapesAndBreaks) {
    const std::vector<PlainCase> cases = {
        {"delimiter escape", "{\\rtf1 100 \\u8225?a Plum}", "100 \xE2\x80\xA1" "a Plum"},
        {"escaped specials", "{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"paragraphs", "{\\rtf1 one\\par two\\par}", "one\r\ntwo\r\n"},
        {"windows latin-1 octet", "{\\rtf1 caf\\'e9 \\'93q\\'94}", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"lone surrogate", "{\\rtf1 x\\u55357?y}", "x\xEF\xBF\xBDy"},
        {"negative code point", "{\\rtf1 \\u-4064?}", "\xEF\x80\xA0"},
        {"fallback skipped by \\uc", "{\\rtf1\\uc2 \\u233xxz}", "\xC3\xA9z"},
        {"destinations skipped", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\*\\x hidden}"
                                 "{\\stylesheet{Normal;}}shown}", "shown"},
        {"tab", "{\\rtf1 a\\tab b}", "a\tb"},
        {"unbalanced group", "{\\rtf1 {\\b open", "open"},
        {"NUL escape dropped", "{\\rtf1 a\\u0?b}", "ab"},
        {"not RTF at all", "line one\r\nline two", "line one\r\nline two"},
        {"UTF-8 octets in the text", "{\\rtf1 \xD0\xB0\xD0\xB1}", "\xD0\xB0\xD0\xB1"},
        {"cut UTF-8 character", "{\\rtf1 a\xD0}", "a\xEF\xBF\xBD"},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(ReadRtf(c.rtf).PlainText(), c.plain) << c.name;
}

TEST(RtfRuns, KeepsFormatsColoursFontsAndIndents) {
    const RtfDocument doc = ReadRtf(
        "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial Unicode MS;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\pard\\fi-500\\li500\\f1\\fs20 plain {\\b bold \\cf1 red}\\b0 back\\par\\pard \\highlight2 hi}");
    ASSERT_EQ(doc.Fonts.size(), 2u);
    EXPECT_EQ(doc.Fonts[1], "Courier New");
    ASSERT_EQ(doc.Colors.size(), 3u);
    EXPECT_EQ(doc.Colors[1], (RtfColor{255, 0, 0}));
    ASSERT_EQ(doc.Paragraphs.size(), 2u);
    const auto& runs = doc.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].Text, "plain ");
    EXPECT_FALSE(runs[0].Bold);
    EXPECT_EQ(runs[0].Font, 1);
    EXPECT_EQ(runs[0].HalfPoints, 20);
    EXPECT_TRUE(runs[1].Bold);
    EXPECT_EQ(runs[2].Text, "red");
    EXPECT_EQ(runs[2].Color, 1);
    // The group ended: bold and colour end with it.
    EXPECT_EQ(runs[3].Text, "back");
    EXPECT_FALSE(runs[3].Bold);
    EXPECT_EQ(runs[3].Color, 0);
    EXPECT_EQ(doc.Paragraphs[0].FirstIndent, -500);
    EXPECT_EQ(doc.Paragraphs[0].LeftIndent, 500);
    EXPECT_EQ(doc.Paragraphs[1].LeftIndent, 0);
    EXPECT_EQ(doc.Paragraphs[1].Runs[0].Highlight, 2);
}

// A document written and read back gives the same paragraphs, runs and tables.
TEST(RtfRuns, WrittenDocumentReadsBackTheSame) {
    RtfDocument doc;
    doc.Fonts = {"Arial Unicode MS", "Courier New"};
    doc.Colors = {{}, {255, 0, 0}};
    RtfParagraph p;
    p.FirstIndent = -1000;
    p.LeftIndent = 1000;
    p.Runs.push_back({"100 1_ \xE2\x80\xA1" "a Plum, {Ada} \\ ", false, false, false, 0, 0, 1, 20});
    p.Runs.push_back({" bold\tred \xF0\x9F\x98\x80", true, true, true, 1, 1, 0, 24});
    doc.Paragraphs = {p, RtfParagraph{}, p};
    const RtfDocument back = ReadRtf(WriteRtf(doc));
    EXPECT_EQ(back.Fonts, doc.Fonts);
    EXPECT_EQ(back.Colors, doc.Colors);
    ASSERT_EQ(back.Paragraphs.size(), 3u);
    EXPECT_EQ(back.PlainText(), doc.PlainText());
    for (size_t i : {0u, 2u}) {
        ASSERT_EQ(back.Paragraphs[i].Runs.size(), 2u);
        EXPECT_EQ(back.Paragraphs[i].FirstIndent, -1000);
        for (size_t r = 0; r < 2; ++r) {
            EXPECT_TRUE(back.Paragraphs[i].Runs[r].SameFormat(doc.Paragraphs[i].Runs[r])) << i << " " << r;
            EXPECT_EQ(back.Paragraphs[i].Runs[r].Text, doc.Paragraphs[i].Runs[r].Text);
        }
    }
}

// The record display's own document: every field line of a real record is read.
TEST(RtfRuns, ReadsTheRecordDisplayOfARealRecord) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(marc_test::Records(marc_test::Fixture("auth-names-670.mrc"))[0]);
    const std::string plain = ReadRtf(Preview_AuthorityPaneRtf(record, 10, 9)).PlainText();
    int lines = 0;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true)) {
        if (record.FldIsControl()) continue;
        ++lines;
        EXPECT_NE(plain.find(record.FldTag() + ":"), std::string::npos) << record.FldTag();
    }
    EXPECT_GT(lines, 20);
    EXPECT_EQ(plain.find("\\"), std::string::npos) << "a control word leaked into the text";
    EXPECT_NE(plain.find("\xE2\x80\xA1"), std::string::npos);
}

}  // namespace
