#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "iso2709_builder.h"
#include "marc_record_test_support.h"
#include "platform/files.h"
#include "record/charset/marc8_text.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::D;

// An ISO 2709 record from a leader and (tag, data) pairs; data fields carry their
// indicators in front of the text.
std::string Iso2709(const std::string& leader, const test_records::Fields& fields) {
    return test_records::BuildRecordOfTexts(leader, fields);
}

const std::string kAuthority008 = "021207n| acannaabn          |n aac     d";

std::string SmallAuthority() {
    return Iso2709("00000nz  a2200000n  4500", {{"001", "n  00000001"},
                                                 {"008", kAuthority008},
                                                 {"040", "  " + D + "aDLC" + D + "cDLC"},
                                                 {"100", "1 " + D + "aBrown, Anna," + D + "d1900-"}});
}

std::vector<std::string> DisplayFixtureRecords(const std::string& name) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(std::string(DARO_FIXTURES_DIR) + "/display/" + name, content)) << name;
    std::vector<std::string> records;
    std::size_t start = 0;
    while (start < content.size()) {
        const auto end = content.find('\x1D', start);
        if (end == std::string::npos) break;
        records.push_back(content.substr(start, end + 1 - start));
        start = end + 1;
    }
    return records;
}

}  // namespace

namespace {

std::string AuthorityRtfHead(int mainSize, int fixedSize, const std::string& colorTable) {
    return std::string("{\\rtf1\\ansi\\ansicpg1252\\deff0\\formshade\\deflang1033") +
           "{\\stylesheet {\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0"
           "\\lin0\\itap0 \\fs24\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033 \\snext0 Normal;}"
           "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}{\\*\\ts11\\tsrowd\\trftsWidthB3"
           "\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\trcbpat1\\trcfpat1\\tblind0"
           "\\tblindtype3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr"
           "\\tsbrdrh\\tsbrdrv \\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright"
           "\\rin0\\lin0\\itap0 \\fs20\\lang1024\\langfe1024\\cgrid\\langnp1024\\langfenp1024 \\snext11 "
           "\\ssemihidden Normal Table;}}"
           "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial Unicode MS;}{\\f1\\fmodern\\frpq1\\fcharset0 Courier "
           "New;}}" +
           colorTable + "\\viewkind4\\uc1\\pard\\plain \\ql \\fi-" + std::to_string(mainSize * 100) + "\\li" +
           std::to_string(mainSize * 100) +
           "\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin360\\itap0\\lang1033"
           "\\langfe1033\\cgrid\\langnp1033\\langfenp1033\\f1\\fs" +
           std::to_string(fixedSize * 2) + " ";
}

const std::string kColorTable =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;"
    "\\red225\\green255\\blue225;\\red225\\green255\\blue225;}";

// A valid element of the validated fixed-field block.
std::string V(const std::string& label, const std::string& value) { return label + " " + value + " "; }

class DisplayTest : public ::testing::Test {
protected:
    void Load(const std::string& iso) {
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(iso);
    }
    std::string Text(int mode, const std::string& tags = "", int size = 10, int fixedSize = 0) {
        bool wrapper = true;
        return TextFormatted(record, mode, 2, tags, wrapper, size, fixedSize);
    }
    Utf8MarcRecordClass record;
};

TEST_F(DisplayTest, SmallAuthorityRecordAsRtfDocument) {
    Load(SmallAuthority());
    record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
    record.SetFixedFieldsContainOnlyNacoValues(true);
    const std::string expected =
        AuthorityRtfHead(10, 10, kColorTable) +
        V("Rec stat:", "n") + V(" Entered:", "20021207") + V("Char:     ", "a") + "\\par " +
        V("Type:    ", "z") + V(" Upd status: ", "a") + V(" Enc lvl:  ", "n") +
        " Source:  \\highlight6  d \\highlight0 \\par " +
        V("Roman:   ", "?") + V(" Ref status: ", "n") + V(" Mod rec:  ", " ") + V(" Name use:", "a") + "\\par " +
        V("Govt agn:", "?") + V(" Auth status:", "c") + V(" Subj:     ", "a") + V(" Subj use:", "a") + "\\par " +
        V("Series:  ", "n") + V(" Auth/ref:   ", "a") + V(" Geo subd: ", "n") + V(" Ser use: ", "b") + "\\par " +
        V("Ser num: ", "n") + V(" Name:       ", "a") + V(" Subdiv tp:", "n") + V(" Rules:   ", "c") + "\\par " +
        "\\f0\\fs20 \\f0"
        "\\par  \\f1  001     \\f0 n  00000001"
        "\\par  \\f1  040:  : \\f0 \\u8225?a DLC \\u8225?c DLC"
        "\\par  \\f1  100:1 : \\f0 \\u8225?a Brown, Anna, \\u8225?d 1900-"
        "\\par}";
    EXPECT_EQ(Text(10), expected);
}

}  // namespace

namespace {

TEST_F(DisplayTest, SmallAuthorityRecordAsPlainText) {
    Load(SmallAuthority());
    const std::string expected =
        "Rec stat: n  Entered: 021207 Char:      a\r\n"
        "Type:     z  Upd status:  a  Enc lvl:   n  Source:   d\r\n"
        "Roman:    ?  Ref status:  n  Mod rec:      Name use: a\r\n"
        "Govt agn: ?  Auth status: c  Subj:      a  Subj use: a\r\n"
        "Series:   n  Auth/ref:    a  Geo subd:  n  Ser use:  b\r\n"
        "Ser num:  n  Name:        a  Subdiv tp: n  Rules:    c\r\n"
        "\r\n 001     n  00000001"
        "\r\n 040:  : |a DLC |c DLC"
        "\r\n 100:1 : |a Brown, Anna, |d 1900-";
    EXPECT_EQ(Text(0), expected);
}

TEST_F(DisplayTest, SubfieldsWithCodesOutsideTheLowerCaseSetAreShown) {
    // A record read from a file may carry a code such as "%" or "A"; the validator names
    // it, so the pane must show the subfield it names rather than an empty field.
    Load(Iso2709("00000nz  a2200000n  4500", {{"008", kAuthority008},
                                               {"670", "  " + D + "%His Macbeth, 1982."},
                                               {"670", "  " + D + "aFirst" + D + "Bt.p."}}));
    EXPECT_EQ(Text(0, "670"), " 670:  : |% His Macbeth, 1982.\r\n 670:  : |a First |B t.p.");
    const std::string rtf = Text(10);
    EXPECT_NE(rtf.find("His Macbeth, 1982."), std::string::npos);
    EXPECT_NE(rtf.find("t.p."), std::string::npos);
}

TEST_F(DisplayTest, TagListMarksAndCursor) {
    Load(SmallAuthority());
    ASSERT_TRUE(record.FldFindFirst("040", ""));
    const int pointer = record.FldPointer();
    EXPECT_EQ(Text(0, "100 383"), " 100:1 : |a Brown, Anna, |d 1900-");
    EXPECT_EQ(record.FldPointer(), pointer);
    // A tag is found anywhere in the list text: "0040" lets 004 and 040 through.
    EXPECT_EQ(Text(0, "0040"), " 040:  : |a DLC |c DLC");
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    record.SetFldChanged(true);
    EXPECT_EQ(Text(0, "100"), "*100:1 : |a Brown, Anna, |d 1900-");
    EXPECT_NE(Text(10).find("\\par  \\f1 *100:1 : \\f0 "), std::string::npos);
    ASSERT_TRUE(record.FldFindFirst("040", ""));
    record.FldDelete();
    EXPECT_EQ(Text(0, "040 100"), "*100:1 : |a Brown, Anna, |d 1900-");
    record.SetFldPointer(-1);
    Text(10);
    EXPECT_EQ(record.FldPointer(), -1);
}

TEST_F(DisplayTest, SizesAndColourExtension) {
    Load(SmallAuthority());
    record.SetFixedFieldsContainOnlyNacoValues(true);
    EXPECT_EQ(Text(10, "", 0, 0).rfind(AuthorityRtfHead(10, 10, kColorTable), 0), 0u);
    const std::string twelve = Text(10, "", 12, 0);
    EXPECT_EQ(twelve.rfind(AuthorityRtfHead(12, 12, kColorTable), 0), 0u);
    EXPECT_NE(twelve.find("\\f0\\fs24 \\f0"), std::string::npos);
    // Without a usable highlight colour the authority block takes its plain layout.
    EXPECT_NE(Text(10).find("Rec stat: n  Entered: 021207 Char:      a\\par "), std::string::npos);
    record.SetRtfColorTableExtension("\\red0\\green0\\blue0;");
    EXPECT_EQ(record.RtfColorTableExtension(), "\\red0\\green0\\blue0;");
    EXPECT_EQ(Text(10).find("\\highlight"), std::string::npos);
    record.SetRtfColorTableExtension(" \\red1\\green2\\blue3; ");
    const std::string added = Text(10);
    EXPECT_NE(added.find("\\red225\\green255\\blue225;\\red1\\green2\\blue3;}"), std::string::npos);
    EXPECT_NE(added.find("Source:  \\highlight19  d \\highlight0 "), std::string::npos);
    record.SetRtfColorTableExtension("\\red1\\green2\\blue;");
    EXPECT_EQ(record.RtfColorTableExtension(), "");
}

TEST_F(DisplayTest, NacoValuesFlagAdjustsLoadedTable) {
    Load(SmallAuthority());
    record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
    record.SetFixedFieldsContainOnlyNacoValues(true);
    EXPECT_NE(Text(10).find(" Source:  \\highlight6  d \\highlight0 "), std::string::npos);
    record.SetFixedFieldsContainOnlyNacoValues(false);
    EXPECT_NE(Text(10).find(" Source:   d "), std::string::npos);
    record.SetFixedFieldsContainOnlyNacoValues(true);
    EXPECT_NE(Text(10).find(" Source:  \\highlight6  d \\highlight0 "), std::string::npos);
}

TEST_F(DisplayTest, MissingDefinitionsHighlightNothing) {
    record.SetMarcRecordIn(SmallAuthority());
    record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
    record.SetFixedFieldsContainOnlyNacoValues(true);
    const std::string text = Text(10);
    EXPECT_EQ(text.find("\\highlight6"), std::string::npos);
    EXPECT_NE(text.find(" Entered: 20021207 "), std::string::npos);
}

// A damaged definition ahead of the shipped ones takes no position: "008/100/1" read by
// its first two digits would be 008/10, whose first row wins, and the record's rules code
// "c" would show as not allowed.
TEST_F(DisplayTest, DamagedDefinitionRowTakesNoPosition) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("daro_didivar_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string shipped;
    ASSERT_TRUE(ReadWholeFile(std::string(DARO_CONFIG_DIR) + "/DidIvar.cfg", shipped));
    std::ofstream(folder / "DidIvar.cfg", std::ios::binary) << "Rules\t008/100/1\tY\t18\tz\n" << shipped;
    record.SetFldOrderFolder(folder.string() + "/");
    record.SetMarcRecordIn(SmallAuthority());
    record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
    const std::string text = Text(10);
    std::filesystem::remove_all(folder);
    EXPECT_NE(text.find(V(" Rules:   ", "c")), std::string::npos);
    EXPECT_EQ(text.find("Rules:   \\highlight"), std::string::npos);
}

TEST_F(DisplayTest, NoBlockWithout008) {
    Load(Iso2709("00000nz  a2200000n  4500", {{"001", "x"}, {"100", "1 " + D + "aA"}}));
    EXPECT_EQ(Text(0), "\r\n 001     x\r\n 100:1 : |a A");
}

struct KindCase {
    const char* name;
    std::string leader;
    std::string f008;
    std::string block;
};

class FixedFieldKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FixedFieldKinds, Block) {
    const auto& c = GetParam();
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(Iso2709(c.leader, {{"008", c.f008}, {"245", "10" + D + "aT"}}));
    bool wrapper = true;
    const std::string text = TextFormatted(record, 0, 2, "", wrapper, 10, 0);
    EXPECT_EQ(text, c.block + "\r\n 245:10: |a T");
}

const std::string kBook008 = "850604s1984    nyua   j      000 1 eng d";
const std::string kHoldings008 = "0402284p    8   4001aueng0000000";

INSTANTIATE_TEST_SUITE_P(
    Kinds, FixedFieldKinds,
    ::testing::Values(
        KindCase{"Authority", "00000cz  a2200000n  4500", "850604n| azannaabn          |a aaa      ",
                 "Rec stat: c  Entered: 850604 Char:      a\r\n"
                 "Type:     z  Upd status:  a  Enc lvl:   n  Source:    \r\n"
                 "Roman:    ?  Ref status:  a  Mod rec:      Name use: a\r\n"
                 "Govt agn: ?  Auth status: a  Subj:      a  Subj use: a\r\n"
                 "Series:   n  Auth/ref:    a  Geo subd:  n  Ser use:  b\r\n"
                 "Ser num:  n  Name:        a  Subdiv tp: n  Rules:    z\r\n"},
        KindCase{"Book", "00000cam  2200000 a 4500", kBook008,
                 "Rec stat: c  Entered: 850604  Char:    a\r\n"
                 "Type: a  ELvl:       Srce: d  Audn: j  Ctrl:    Lang: eng\r\n"
                 "BLvl: m  Form:       Conf: 0  Biog:    MRec:    Ctry: nyu\r\n"
                 "         Cont:       GPub:    LitF: 1  Indx: 0\r\n"
                 "Desc: a  Ills: a     Fest: 0  DtSt: s  Dates: 1984,    \r\n"},
        KindCase{"Holdings", "00000cy   2200000   4500", kHoldings008,
                 "FMT H RT y STAT c E/LVL   CHAR a\r\n"
                 "R/STAT 4 MTHD p DT/CAN      G/RTN 8 S/RTN     CMPLT 4 LEND a REPOL u LAN eng\r\n"
                 "SEP/COMP 0 RPT/DT 000000"},
        KindCase{"Community", "00000cq   2200000   4500", "abc|def",
                 // A short 008 is shown as the record holds it, not padded.
                 "\r\n\r\nabc?def\r\n"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, FieldDisplayFormsOfTheBrownExample) {
    Load(Iso2709("00000nz  a2200000n  4500",
                 {{"008", kAuthority008}, {"100", "1 " + D + "aBrown, Anna," + D + "d1900-"},
                  {"410", "2 " + D + "aCafe\xCC\x81"}}));
    const std::string all = "0123456789abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(FldTextFormatted(record, 0, false, 10, all, ""), "|a Brown, Anna, |d 1900-");
    EXPECT_EQ(FldTextFormatted(record, 8, false, 10, all, ""), "Brown, Anna, 1900-");
    EXPECT_EQ(FldTextFormatted(record, 10, false, 10, all, ""), "\\u8225?a Brown, Anna, \\u8225?d 1900-");
    EXPECT_EQ(FldTextFormatted(record, 10, true, 12, all, ""),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial "
              "Unicode MS;}}\\viewkind4\\uc1\\pard\\f0\\fs24 \\u8225?a Brown, Anna, \\u8225?d 1900-\\par}");
    EXPECT_EQ(FldTextFormatted(record, 0, false, 10, "d", ""), "|d 1900-");
    ASSERT_TRUE(record.FldFindFirst("410", ""));
    EXPECT_EQ(FldTextFormatted(record, 0, false, 10, all, ""), "|a Cafe\\&HCC\\&H81");
    EXPECT_EQ(FldTextFormatted(record, 10, false, 10, all, ""), "\\u8225?a Cafe\\u769?");
    EXPECT_EQ(FldTextFormatted(record, 8, false, 10, all, ""), "Caf\xE9");
    ASSERT_TRUE(record.FldFindFirst("008", ""));
    EXPECT_EQ(FldTextFormatted(record, 0, false, 10, all, ""), "021207n\\&H7C acannaabn          \\&H7Cn aac     d");

    ASSERT_TRUE(record.FldFindFirst("100", ""));
    ASSERT_TRUE(record.SfdMoveTop());
    EXPECT_EQ(SfdTextFormatted(record, 0), "");
    ASSERT_TRUE(record.SfdMoveNext(true));
    EXPECT_EQ(SfdTextFormatted(record, 0), "Brown, Anna,");
    ASSERT_TRUE(record.FldFindFirst("410", ""));
    ASSERT_TRUE(record.SfdMoveFirst(true));
    EXPECT_EQ(SfdTextFormatted(record, 0), "Cafe\\&HCC\\&H81");
    EXPECT_EQ(SfdTextFormatted(record, 1), "Caf\xE9");
    record.SetFldPointer(-1);
    EXPECT_EQ(FldTextFormatted(record, 0, false, 10, all, ""), "");
    EXPECT_EQ(SfdTextFormatted(record, 0), "");
}

TEST_F(DisplayTest, RtfAndHexOfFieldTextBothWays) {
    Load(SmallAuthority());
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(TranslateMarc2RTF(record, "A{b}\\c", false, 10, true, true), "A\\{b\\}\\u92?c");
    EXPECT_EQ(TranslateRTF2Marc(record, "{\\rtf1\\ansi\\f0\\fs20 \\u8225?a Brown, \\u233?\\par x", 0),
              D + "a Brown, \xC3\xA9");
    EXPECT_EQ(Marc2HexDisplay(record, "M\xC3\xBCller"), "M\\&HC3\\&HBCller");
    EXPECT_EQ(HexDisplay2Marc(record, "M\\&HC3\\&HBCller"), "M\xC3\xBCller");
}

TEST_F(DisplayTest, PaneAndHexTextNeverBecomeStructure) {
    Load(SmallAuthority());
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    struct Case {
        std::string rtf, text;
    } rtfCases[] = {
        {"\\u8225?aA\\u30?B", D + "aA[U+001E]B"},
        {"\\u8225?aA\\u29?B", D + "aA[U+001D]B"},
        {"\\u8225?aA\\u31?B", D + "aA[U+001F]B"},
        {"\\u8225?aA\\'1fB", D + "aA[U+001F]B"},
        {"\\u8225?aA\\ul B", D + "aAB"},
    };
    for (const auto& c : rtfCases) {
        EXPECT_EQ(TranslateRTF2Marc(record, "{\\rtf1\\ansi\\f0\\fs20 " + c.rtf + "\\par}", 0), c.text) << c.rtf;
        EXPECT_NE(record.OutsideTextReport(), "") << c.rtf;
    }
    TranslateRTF2Marc(record, "{\\rtf1\\ansi\\f0\\fs20 \\u8225?aA\\par}", 0);
    EXPECT_EQ(record.OutsideTextReport(), "") << "a clean text leaves no report";

    struct HexCase {
        std::string hex, text;
    } hexCases[] = {
        {"|aA\\&H1EB", D + "aA[U+001E]B"},
        {"|aA\\&H1DB", D + "aA[U+001D]B"},
        {"|aA\\&H1FB", D + "aA[U+001F]B"},
        {"|aA\\&H00B", D + "aAB"},
        {"|aA|KB", D + "aAKB"},
        {"|aA|\\&HC3\\&HA9", D + "aA\xC3\xA9"},
    };
    for (const auto& c : hexCases) {
        EXPECT_EQ(HexDisplay2Marc(record, c.hex), c.text) << c.hex;
        EXPECT_NE(record.OutsideTextReport(), "") << c.hex;
    }
}

}  // namespace

namespace {

std::string InUtf8(const std::string& marc8) {
    std::string utf8;
    bool error = false;
    TranslateMarc8TextToUtf8(marc8, 'M', utf8, error);
    return utf8;
}

// Every undeleted field of the loaded record: text → form → text.
void ExpectFieldsRoundTrip(Utf8MarcRecordClass& record, const std::string& context) {
    bool more = record.FldMoveFirst(true);
    while (more) {
        const std::string text = record.FldText();
        EXPECT_EQ(HexDisplay2Marc(record, Marc2HexDisplay(record, text)), text) << context << " " << record.FldTag();
        if (record.FldTag() >= "010" && text.find_first_not_of(' ') == 0 && text.back() != ' ') {
            const std::string rtf = "{\\rtf1\\ansi\\deff0\\f0\\fs20 " +
                                    TranslateMarc2RTF(record, text, false, 10, true, true) + "\\par}";
            const std::string back = TranslateRTF2Marc(record, rtf, 0);
            if (record.Utf8Mode()) {
                EXPECT_EQ(back, text) << context << " " << record.FldTag();
            } else {
                // MARC-8 may spell the same characters with other escapes.
                EXPECT_EQ(InUtf8(back), InUtf8(text)) << context << " " << record.FldTag();
            }
        }
        more = record.FldMoveNext(true);
    }
}

TEST(DisplayRoundTrip, Utf8AuthorityRecords) {
    const auto records = DisplayFixtureRecords("auth-subset100.mrc");
    ASSERT_EQ(records.size(), 17u);
    for (const auto& iso : records) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(iso);
        ASSERT_EQ(record.CharacterSetOut(), "U");
        ExpectFieldsRoundTrip(record, iso.substr(0, 40));
    }
}

TEST(DisplayRoundTrip, Utf8BibliographicRecords) {
    for (const auto& iso : DisplayFixtureRecords("brkrtest_UTF8.mrc")) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(iso);
        ExpectFieldsRoundTrip(record, "brkrtest_UTF8");
    }
}

TEST(DisplayRoundTrip, Marc8RecordsKeptInMarc8) {
    for (const char* name : {"brkrtest.mrc", "hebrew1.marc", "cyrillic.marc"}) {
        for (const auto& iso : DisplayFixtureRecords(name)) {
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("M");
            record.SetMarcRecordIn(iso);
            ASSERT_EQ(record.CharacterSetOut(), "M");
            ExpectFieldsRoundTrip(record, name);
        }
    }
}

}  // namespace
