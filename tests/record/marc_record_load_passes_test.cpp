// Loading skips the decomposition and double-half passes over records and fields that
// hold none of the octets they act on, and keeps the subfield-order answers of each
// pattern. These hold the loaded fields to what the full passes and fresh answers give:
// a character from 0x80 on anywhere in the record, in any field, is still acted on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chars/utf8_char.h"
#include "marc_record_test_support.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/xml/marcxml_collection.h"

namespace {

using marc_test::D;
using marc_test::kAcute;
const std::string kDoubleLigature = "\xCD\xA1";  // U+0361
const std::string kLigatureLeft = "\xEF\xB8\xA0";
const std::string kLigatureRight = "\xEF\xB8\xA1";
const char* kUtf8Leader = "00000nz  a2200000n  4500";

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every field as tag, blank and text, in filing order.
std::vector<std::string> Loaded(Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        lines.push_back(record.FldTag() + " " + record.FldText());
    return lines;
}

TEST(LoadPasses, CharactersFromAnyFieldAreActedOn) {
    struct Case {
        const char* name;
        bool doubleWidth;
        Fields fields;
        std::vector<std::string> expected;
    } cases[] = {
        {"ASCII record stays",
         false,
         {{"008", "000101n| azannaabn          |a aaa      "}, {"100", "1 " + D + "aPlain, Name"}},
         {"008 000101n| azannaabn          |a aaa      ", "100 " + D + "aPlain, Name"}},
        {"precomposed letter in the last subfield of the last field",
         false,
         {{"100", "1 " + D + "aPlain"}, {"670", "  " + D + "aWork" + D + "bp. 1 (Caf\xC3\xA9)"}},
         {"100 " + D + "aPlain", "670 " + D + "aWork" + D + "bp. 1 (Cafe" + kAcute + ")"}},
        {"double-width mark split into halves",
         false,
         {{"100", "1 " + D + "aPlain"}, {"400", "1 " + D + "aT" + kDoubleLigature + "sar"}},
         {"100 " + D + "aPlain", "400 " + D + "aT" + kLigatureLeft + "s" + kLigatureRight + "ar"}},
        {"halves joined when double width is asked",
         true,
         {{"100", "1 " + D + "aPlain"}, {"400", "1 " + D + "aT" + kLigatureLeft + "s" + kLigatureRight + "ar"}},
         {"100 " + D + "aPlain", "400 " + D + "aT" + kDoubleLigature + "sar"}},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetUseDoubleWidthDiacritics(c.doubleWidth);
        record.SetMarcRecordIn(marc_test::BuildRecord(c.fields, kUtf8Leader));
        EXPECT_EQ(Loaded(record), c.expected) << c.name;
        EXPECT_FALSE(record.MarcRecordModified()) << c.name;
    }
}

TEST(LoadPasses, FieldsPassedOverByTheDecompositionAreThoseItLeaves) {
    // A field is decomposed only when one of its characters has something to change; one
    // character of every 16-bit value (and some beyond) in a field of its own must come
    // out of the load as the decomposition of the whole field gives it.
    Utf8MarcRecordClass record;
    std::vector<char32_t> points;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c)
        if (c != 0x2BE) points.push_back(c);  // the right half ring is read as the alif before
    for (char32_t c : {0x10000u, 0x1D15Eu, 0x1F600u, 0x2F800u, 0x10FFFFu}) points.push_back(c);
    size_t decomposed = 0;
    for (const char32_t c : points) {
        const std::string text = D + "aab " + Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(c)) + " cd";
        bool changed = false;
        std::string expected = record.DecomposeUnicodeCharactersInString(text, changed);
        if (!changed) expected = text;
        decomposed += changed ? 1 : 0;
        record.SetMarcRecordIn(marc_test::BuildRecord({{"245", "10" + text}}, "00000nam a2200000 a 4500"));
        ASSERT_TRUE(record.FldFindFirst("245", "")) << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(record.FldText(), expected) << std::hex << static_cast<uint32_t>(c);
    }
    // The precomposed letters, typographic characters and private-use ideographs.
    EXPECT_GT(decomposed, 1000u);
}

TEST(LoadPasses, SwitchingDoubleWidthActsOnlyOnTheFieldsWithMarks) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(marc_test::BuildRecord(
        {{"100", "1 " + D + "aCaf\xC3\xA9"}, {"400", "1 " + D + "aT" + kDoubleLigature + "sar"}}, kUtf8Leader));
    const std::string halves = "400 " + D + "aT" + kLigatureLeft + "s" + kLigatureRight + "ar";
    ASSERT_EQ(Loaded(record), (std::vector<std::string>{"100 " + D + "aCafe" + kAcute, halves}));

    record.SetUseDoubleWidthDiacritics(true);
    EXPECT_EQ(Loaded(record), (std::vector<std::string>{"100 " + D + "aCafe" + kAcute,
                                                        "400 " + D + "aT" + kDoubleLigature + "sar"}));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_FALSE(record.FldChanged());
    record.SetUseDoubleWidthDiacritics(false);
    EXPECT_EQ(Loaded(record), (std::vector<std::string>{"100 " + D + "aCafe" + kAcute, halves}));
}

TEST(LoadPasses, MarcEightOctetsOfTheMarksLeadingValuesAreNoMarks) {
    // 0xEF and 0xCD are MARC-8 characters: a MARC-8 record holding them is written back as read.
    const std::string text = marc_test::BuildRecord(
        {{"100", "1 " + D + "aT\xEF" "s\xCD" "ar"}, {"670", "  " + D + "aWork"}}, "00000nz   2200000n  4500");
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetMarcRecordIn(std::string());
    record.SetCharacterSetOut("M");
    record.SetMarcRecordIn(text);
    ASSERT_FALSE(record.MarcRecordIn().empty()) << record.LoadReport();
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(out.substr(5), text.substr(5));
}

TEST(LoadPasses, SubfieldOrderFollowsAChangedPattern) {
    // The answers kept for a pattern are those of the pattern in force: a new pattern
    // for the tag orders the next record read by it.
    Utf8MarcRecordClass record;
    const std::string text = marc_test::BuildRecord({{"100", "1 " + D + "cTitle" + D + "aName" + D + "qFull"}});
    for (const auto& [instruction, expected] :
         std::vector<std::pair<std::string, std::string>>{{"aqc", D + "aName" + D + "qFull" + D + "cTitle"},
                                                          {"cqa", D + "cTitle" + D + "qFull" + D + "aName"},
                                                          {"qac", D + "qFull" + D + "aName" + D + "cTitle"}}) {
        record.SetMarcRecordIn(std::string());
        record.ClearSfdOrder("A");
        record.SetSfdOrder("A", "100", instruction);
        record.SetMarcRecordIn(text);
        ASSERT_TRUE(record.FldFindFirst("100", "")) << instruction;
        EXPECT_EQ(record.FldText(), expected) << instruction;
    }
}

// Everything loading leaves in the record: the report, the tags listed out of order, the
// cursors, and every field with each subfield's code, text and normalized form, in chain order.
std::string LoadedState(Utf8MarcRecordClass& record) {
    std::string out = record.LoadReport() + "|" + record.FldsWithSfdsOutOfOrder() + "|" +
                      std::to_string(record.FldPointer()) + "/" + std::to_string(record.SfdPointer()) + "|" +
                      (record.MarcRecordModified() ? "modified" : "as read") + "\n";
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true)) {
        out += record.FldTag() + " [" + record.FldInd() + "]";
        for (bool sub = record.SfdMoveFirst(true); sub; sub = record.SfdMoveNext(true))
            out += " " + std::to_string(record.SfdPointer()) + "$" + record.SfdCode() + "=" + record.SfdText() + "~" +
                   record.SfdNorm();
        out += "\n";
    }
    return out + record.MarcRecordOut();
}

// Subfield order patterns that move nearly every subfield of the fields they name, with a
// group whose first code leads it among them.
void SetMovingOrders(Utf8MarcRecordClass& record) {
    for (const char* format : {"A", "B"}) {
        record.ClearSfdOrder(format);
        for (const char* tag : {"100", "245", "260", "300", "650", "670", "700"})
            record.SetSfdOrder(format, tag, "{zyxwvu}t{!dcq}{#ba}{6}{0123456789}");
    }
}

// Patterns with repeated codes whose place depends on a $t before them: a $k goes before
// the $a of a name, but may follow an $a of the title that a $t begins.
void SetTitleDependentOrders(Utf8MarcRecordClass& record) {
    for (const char* format : {"A", "B"}) {
        record.ClearSfdOrder(format);
        for (const char* tag : {"100", "400", "600", "700"}) record.SetSfdOrder(format, tag, "6{ka}{!tka}{dq}");
    }
}

// Loads every record into two records under each field-order setting, with and without
// DEVI numbers removed, and expects the two loaded alike.
template <typename Load>
void ExpectLoadsAlike(const std::vector<std::pair<std::string, std::string>>& records, Load load) {
    enum class Orders { Default, Moving, TitleDependent };
    for (const Orders orders : {Orders::Default, Orders::Moving, Orders::TitleDependent})
        for (const bool devi : {false, true}) {
            Utf8MarcRecordClass direct;
            Utf8MarcRecordClass oneByOne;
            for (Utf8MarcRecordClass* record : {&direct, &oneByOne}) {
                record->SetRemoveDuplicateDeviNumbers(devi);
                if (orders == Orders::Moving) SetMovingOrders(*record);
                if (orders == Orders::TitleDependent) SetTitleDependentOrders(*record);
            }
            for (const auto& [name, text] : records) {
                load(direct, oneByOne, text);
                ASSERT_EQ(LoadedState(direct), LoadedState(oneByOne))
                    << name << (orders == Orders::Moving ? ", moving orders" : "")
                    << (orders == Orders::TitleDependent ? ", title-dependent orders" : "")
                    << (devi ? ", DEVI numbers removed" : "");
            }
        }
}

TEST(LoadPasses, DirectSubfieldAppendLoadsAsSfdAddDoes) {
    std::vector<std::pair<std::string, std::string>> records;  // name, ISO 2709 text
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DARO_FIXTURES_DIR) / "records")) {
        if (!entry.is_regular_file()) continue;
        const std::string content = marc_test::Fixture(entry.path().filename().string());
        if (content.empty() || content[0] == '<' || content.find('\x1D') == std::string::npos) continue;
        int n = 0;
        for (const std::string& text : marc_test::Records(content))
            records.emplace_back(entry.path().filename().string() + " #" + std::to_string(++n), text);
    }
    ASSERT_GT(records.size(), 100u);
    // Odd subfield texts: a blank code, codes doubled and at the end, empty subfields,
    // a delimiter before an octet from 0x80 on, blanks kept in 010 and in an authority $0,
    // DEVI numbers in 035, a $6 and codes out of every order.
    const std::vector<std::pair<std::string, std::string>> odd = {
        {"100", "1 " + D + " blank code" + D + "aName" + D + D + "qFull" + D},
        {"100", "1 " + D + "cTitle" + D + "tWork" + D + "dDate" + D + "cSecond" + D + "aName" + D + "bNumber"},
        {"010", "  " + D + "a  n  79021164 " + D + "z sp 1 "},
        {"024", "7 " + D + "0  http://example.org/x  " + D + "2 uri "},
        {"035", "  " + D + "a(DLC)DEVI 123" + D + "z old"},
        {"035", "  " + D + "a(DLC)devi123 "},
        {"245", "10" + D + "\xC3\xA9t\xC3\xA9" + D + "bpart" + D + "\xCC\x81" + "mark" + D + "aTitle"},
        {"650", " 0" + D + "6880-01" + D + "vForm" + D + "xTopic" + D + "aSubject" + D + "zPlace" + D + "y1990"},
        {"670", "  " + D + "bp. 1" + D + "aWork" + D + "u" + D + "bp. 2"},
        {"700", "1 " + D + "tTitle" + D + "aName" + D + "t" + D + "dDate"},
        {"700", "1 " + D + "tWork" + D + "aName" + D + "kPart"},
        {"700", "1 " + D + "aName" + D + "kSelections" + D + "tWork" + D + "kPart" + D + "dDate"},
        {"600", "10" + D + "aName" + D + "dDate" + D + "tWork" + D + "aOther" + D + "kPart"},
        {"400", "1 " + D + "kSelections" + D + "tWork" + D + "tSecond" + D + "kPart"},
    };
    for (const char* leader : {"00000nz  a2200000n  4500", "00000nam a2200000 a 4500", "00000nz   2200000n  4500"})
        records.emplace_back(std::string("odd fields, leader ") + leader, marc_test::BuildRecord(odd, leader));

    ExpectLoadsAlike(records, [](Utf8MarcRecordClass& direct, Utf8MarcRecordClass& oneByOne, const std::string& text) {
        direct.SetMarcRecordIn(text);
        oneByOne.LoadMarcRecordIn(text, Utf8MarcRecordClass::SubfieldLoading::ThroughSfdAdd);
    });
}

// One MARCXML record in the slim namespace: the leader, then each field as a tag, its
// indicators (nullptr: no attribute) and its subfields as code and text (a code of "-"
// stands for a subfield element without one); a field without indicators is a control field
// whose one subfield is its data.
struct XmlField {
    const char* tag;
    const char* ind1;
    const char* ind2;
    std::vector<std::pair<std::string, std::string>> subfields;
};

std::string XmlRecord(const std::string& leader, const std::vector<XmlField>& fields) {
    std::string out = "<record xmlns=\"http://www.loc.gov/MARC21/slim\"><leader>" + leader + "</leader>\n";
    for (const XmlField& field : fields) {
        if (field.ind1 == nullptr && field.ind2 == nullptr) {
            out += std::string("<controlfield tag=\"") + field.tag + "\">" + field.subfields.at(0).second + "</controlfield>\n";
            continue;
        }
        out += std::string("<datafield tag=\"") + field.tag + "\"";
        if (field.ind1 != nullptr) out += std::string(" ind1=\"") + field.ind1 + "\"";
        if (field.ind2 != nullptr) out += std::string(" ind2=\"") + field.ind2 + "\"";
        out += ">";
        for (const auto& [code, text] : field.subfields)
            out += (code == "-" ? std::string("<subfield>") : "<subfield code=\"" + code + "\">") + text + "</subfield>";
        out += "</datafield>\n";
    }
    return out + "</record>";
}

// The MARCXML reader appends subfields as the ISO 2709 reader does and takes a plain text
// and a one-octet indicator as they stand: the same fields, order, cursors and load report
// as the road that takes every subfield through each step of its text and through SfdAdd,
// for the records of the MARCXML fixtures and for fields that take every turn of the steps.
TEST(LoadPasses, MarcXmlDirectLoadingLoadsAsSfdAddDoes) {
    std::vector<std::pair<std::string, std::string>> records;  // name, MARCXML text
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DARO_FIXTURES_DIR) / "records")) {
        if (!entry.is_regular_file()) continue;
        const std::string content = marc_test::Fixture(entry.path().filename().string());
        const size_t first = content.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
        if (first == std::string::npos || content[first] != '<') continue;
        int n = 0;
        for (const std::string& text : MarcXmlRecordTexts(content))
            records.emplace_back(entry.path().filename().string() + " #" + std::to_string(++n), text);
    }
    ASSERT_GT(records.size(), 100u);
    const std::string acute = "e\xCC\x81";
    const std::vector<XmlField> odd = {
        {"001", nullptr, nullptr, {{"", "odd 1"}}},
        {"008", nullptr, nullptr, {{"", "850101n| azannaabn          |a aaa      "}}},
        {"010", " ", " ", {{"a", "  n  79021164 "}, {"z", " sp 1 "}, {"z", ""}}},
        {"024", "7", " ", {{"0", "  http://example.org/x  "}, {"2", " uri "}}},
        {"035", " ", " ", {{"a", "(DLC)DEVI 123"}, {"z", " old"}}},
        {"035", " ", " ", {{"a", "(DLC)devi123 "}}},
        {"100", "1", " ", {{"a", " Name, "}, {"q", ""}, {"d", "1900-"}, {"c", "Title"}, {"t", "Work"}, {"d", ""}}},
        {"100", "1", nullptr, {{"A", "Upper"}, {"-", "no code"}, {"", "empty code"}, {"ab", "long code"}, {"b", "x"}}},
        {"245", "10", "\xC3\xA9", {{"6", "880-01"}, {"a", "\xC3\xA9t\xC3\xA9"}, {"b", acute + " part"}, {"c", "t\xCD\xA1s"}}},
        {"880", "1", "0", {{"6", "245-01/(2/r"}, {"a", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"}, {"b", "\xE0\xB8\xA5"}}},
        {"500", " ", " ", {{"6", "500-02"}, {"a", "note with &amp; and &lt;tags&gt;"}, {"a", "line\nends\r\n"}}},
        {"520", " ", " ", {{"a", "no-break\xC2\xA0space"}, {"b", "&#160;and&#x1F;delimiter"}, {"c", "tab\there"}}},
        {"546", " ", " ", {{"a", "\xE2\x80\x94 dash \xE2\x80\x9Cquoted\xE2\x80\x9D"}, {"b", "&#x10FF01;"}}},
        {"650", " ", "0", {{"v", "Form"}, {"x", "Topic"}, {"a", "Subject"}, {"z", "Place"}, {"y", "1990"}}},
        {"670", " ", " ", {{"b", "p. 1"}, {"a", "Work"}, {"u", ""}, {"b", "p. 2 "}}},
        {"700", "1", " ", {{"t", "Title"}, {"a", "Name"}, {"t", ""}, {"d", "Date"}}},
        {"700", "1", " ", {{"a", "Name"}, {"k", "Selections"}, {"t", "Work"}, {"k", "Part"}, {"d", "Date"}}},
        {"400", "1", " ", {{"k", "Selections"}, {"t", "Work"}, {"t", "Second"}, {"k", "Part"}}},
        {"009", "1", "2", {{"a", "data"}, {"b", ""}}},
        {"ABC", " ", " ", {{"a", "no tag"}}},
        {"710", "2", " ", {}},
    };
    for (const char* leader : {"00000nz  a2200000n  4500", "00000nam a2200000 a 4500", "00000nz   2200000n  4500"})
        records.emplace_back(std::string("odd fields, leader ") + leader, XmlRecord(leader, odd));
    // Each octet a step changes (a control octet, a line end, an ampersand, a no-break space,
    // a letter and a mark the decomposition changes, a letter it keeps) at the start, at
    // either side of the eighth octet and near the end of a longer text: the texts are told
    // plain or not eight octets at a time.
    std::vector<XmlField> placed;
    for (const std::string& octets : {std::string("&#x1B;"), std::string("\n"), std::string("&amp;"),
                                      std::string("\xC2\xA0"), acute, std::string("\xC3\xA9"), std::string("\xE2\x80\x94")}) {
        XmlField field{"500", " ", " ", {}};
        for (const size_t at : {0u, 6u, 7u, 8u, 15u, 16u, 19u, 22u}) {
            std::string text(23, 'x');
            text.insert(at, octets);
            field.subfields.emplace_back("a", text);
        }
        placed.push_back(field);
    }
    records.emplace_back("octets placed along the text", XmlRecord(kUtf8Leader, placed));

    ExpectLoadsAlike(records, [](Utf8MarcRecordClass& direct, Utf8MarcRecordClass& oneByOne, const std::string& text) {
        direct.SetXmlRecordIn(text);
        oneByOne.LoadXmlRecordIn(text, Utf8MarcRecordClass::SubfieldLoading::ThroughSfdAdd);
    });
}

// A MARCXML record read while the window listens yields to it at each field and subfield,
// so that a long record keeps the window answering; read with nothing listening it reads
// the same.
TEST(LoadPasses, MarcXmlLoadingYieldsWhileTheWindowListens) {
    const std::vector<XmlField> fields = {
        {"001", nullptr, nullptr, {{"", "n 79021164"}}},
        {"100", "1", " ", {{"a", "Name,"}, {"d", "1900-1990"}}},
        {"670", " ", " ", {{"a", "Work, 1990:"}, {"b", "t.p. (Name)"}}},
    };
    const std::string text = XmlRecord(kUtf8Leader, fields);
    Utf8MarcRecordClass unheard;
    unheard.SetXmlRecordIn(text);
    int yields = 0;
    SetYieldToEventsHook([&] { ++yields; });
    Utf8MarcRecordClass heard;
    heard.SetXmlRecordIn(text);
    SetYieldToEventsHook(nullptr);
    EXPECT_GE(yields, 7);  // three fields and four subfields
    EXPECT_EQ(LoadedState(heard), LoadedState(unheard));
    EXPECT_EQ(heard.FldCount(), 3);
}

}  // namespace
