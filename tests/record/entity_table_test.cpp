#include <gtest/gtest.h>

#include <string>

#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"

namespace {

// Named references against the HTML named character references list (W3C; the HTML 4.01
// names checked one by one with `xmllint --html`, the later ones against the list). A
// letter that decomposes reaches a field as its base letter and combining mark, the
// no-break space as a blank: the record's own forms of the listed character.
struct EntityListRow {
    const char* name;
    const char* text;  // the listed character, as record text
    const char* note;  // its code point in the list
};

const EntityListRow kEntityListRows[] = {
    {"ETH", "\xC3\x90", "U+00D0"},
    {"eth", "\xC3\xB0", "U+00F0"},
    {"Dstrok", "\xC4\x90", "U+0110"},
    {"dstrok", "\xC4\x91", "U+0111"},
    {"nbsp", " ", "U+00A0, a blank in a field"},
    {"amp", "&", "U+0026"},
    {"lt", "<", "U+003C"},
    {"Dagger", "\xE2\x80\xA1", "U+2021"},
    {"dagger", "\xE2\x80\xA0", "U+2020"},
    {"THORN", "\xC3\x9E", "U+00DE"},
    {"thorn", "\xC3\xBE", "U+00FE"},
    {"AElig", "\xC3\x86", "U+00C6"},
    {"oelig", "\xC5\x93", "U+0153"},
    {"Lstrok", "\xC5\x81", "U+0141"},
    {"lstrok", "\xC5\x82", "U+0142"},
    {"Hstrok", "\xC4\xA6", "U+0126"},
    {"Tstrok", "\xC5\xA6", "U+0166"},
    {"szlig", "\xC3\x9F", "U+00DF"},
    {"kgreen", "\xC4\xB8", "U+0138"},
    {"ENG", "\xC5\x8A", "U+014A"},
    {"eng", "\xC5\x8B", "U+014B"},
    {"imath", "\xC4\xB1", "U+0131"},
    {"inodot", "\xC4\xB1", "U+0131"},
    {"Oslash", "\xC3\x98", "U+00D8"},
    {"fnof", "\xC6\x92", "U+0192"},
    {"lang", "\xE2\x9F\xA8", "U+27E8"},
    {"rang", "\xE2\x9F\xA9", "U+27E9"},
    {"bull", "\xE2\x80\xA2", "U+2022"},
    {"prime", "\xE2\x80\xB2", "U+2032"},
    {"lsquo", "\xE2\x80\x98", "U+2018"},
    {"rsquo", "\xE2\x80\x99", "U+2019"},
    {"sbquo", "\xE2\x80\x9A", "U+201A"},
    {"copy", "\xC2\xA9", "U+00A9"},
    {"sect", "\xC2\xA7", "U+00A7"},
    {"deg", "\xC2\xB0", "U+00B0"},
    {"hellip", "\xE2\x80\xA6", "U+2026"},
    {"trade", "\xE2\x84\xA2", "U+2122"},
    {"alefsym", "\xE2\x84\xB5", "U+2135"},
    {"eacute", "e\xCC\x81", "U+00E9, e and U+0301"},
    {"Igrave", "I\xCC\x80", "U+00CC, I and U+0300"},
    {"euml", "e\xCC\x88", "U+00EB, e and U+0308"},
    {"apos", "'", "U+0027"},
    {"alefsym", "\xE2\x84\xB5", "U+2135"},
    {"circledR", "\xC2\xAE", "U+00AE"},
    // Names that open as a hexadecimal number would, without "#": names all the same.
    {"Xi", "\xCE\x9E", "U+039E"},
    {"xi", "\xCE\xBE", "U+03BE"},
    {"Dcaron", "D\xCC\x8C", "U+010E, D and U+030C"},
    {"Zdot", "Z\xCC\x87", "U+017B, Z and U+0307"},
    {"Aring", "A\xCC\x8A", "U+00C5, A and U+030A"},
};

// The markup decoding and the decoding of outside text read the one table: each name
// gives the listed character on both roads.
TEST(EntityTable, EveryRoadGivesTheListedCharacter) {
    Utf8MarcRecordClass record;
    for (const EntityListRow& row : kEntityListRows) {
        const std::string reference = std::string("&") + row.name + ";";
        EXPECT_EQ(record.XmlUnconditionText("x" + reference + "y"), std::string("x") + row.text + "y")
            << row.name << " (" << row.note << ")";
        EXPECT_EQ(DecodeOutsideText("x" + reference + "y"), std::string("x") + row.text + "y")
            << row.name << " (" << row.note << ")";
    }
}

// The decimal form of a name's code point gives the same text as the name in the markup
// decoding (HTML 4.01 gives ETH the code point 208).
TEST(EntityTable, DecimalKeyFollowsTheName) {
    Utf8MarcRecordClass record;
    const struct {
        const char* decimal;
        const char* named;
    } cases[] = {{"&#208;", "&ETH;"}, {"&#240;", "&eth;"}, {"&#8225;", "&Dagger;"}, {"&#233;", "&eacute;"}};
    for (const auto& c : cases)
        EXPECT_EQ(record.XmlUnconditionText(c.decimal), record.XmlUnconditionText(c.named)) << c.decimal;
}

}  // namespace
