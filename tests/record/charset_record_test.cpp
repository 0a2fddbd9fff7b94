// The record's character sets: properties, reading MARC-8 records, whole-record
// conversion both ways, 066 and 880 $6, nonfiling indicators, Leader/09, the Voyager
// byte tables and the Windows Latin-1 members.
#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "iso2709_builder.h"
#include "marc_record_test_support.h"
#include "platform/error.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::E;
using marc_test::D;

// An ISO 2709 record from a leader (24 characters) and fields: tag and data (the
// indicators first for a variable field).
// A record needs 50 octets at least: a 001 goes first when the fields have none.
std::string Iso(const std::string& leader, test_records::Fields fields) {
    if (fields.empty() || fields[0].first != "001") fields.insert(fields.begin(), {"001", "ocm00000001 "});
    return test_records::BuildRecordOfTexts(leader, fields);
}

std::string Leader(char leader9, char type = 'a') {
    std::string l = "00000nam a2200000 a 4500";
    l[6] = type;
    l[9] = leader9;
    return l;
}

// The text of the first field with the tag ("" when none).
std::string FirstFieldText(Utf8MarcRecordClass& r, const std::string& tag, std::string* indicators = nullptr) {
    if (!r.FldMoveFirst(true)) return "";
    do {
        if (r.FldTag() == tag) {
            if (indicators) *indicators = r.FldInd();
            return r.FldText();
        }
    } while (r.FldMoveNext(true));
    return "";
}

int Count(Utf8MarcRecordClass& r, const std::string& tag) {
    int n = 0;
    if (!r.FldMoveFirst(true)) return 0;
    do {
        n += r.FldTag() == tag;
    } while (r.FldMoveNext(true));
    return n;
}

void ExpectError(const std::function<void()>& f, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no error for " << text;
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Source(), "MarcClass");
        EXPECT_EQ(e.Text(), text);
    }
}

TEST(CharsetProperties, ValuesAcceptedAndRefused) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.CharacterSetIn(), "U");
    EXPECT_EQ(r.CharacterSetOut(), "U");
    EXPECT_TRUE(r.Utf8Mode());
    ExpectError([&] { r.SetCharacterSetIn("u"); }, "Invalid value for CharacterSetIn property");
    ExpectError([&] { r.SetCharacterSetIn(""); }, "Invalid value for CharacterSetIn property");
    r.SetCharacterSetIn("UTF8");
    EXPECT_EQ(r.CharacterSetIn(), "U");
    ExpectError([&] { r.SetCharacterSetOut("Q"); }, "Invalid value for CharacterSetOut property: Q");
    ExpectError([&] { r.SetCharacterSetOut(""); }, "Invalid value for CharacterSetOut property: ");
    EXPECT_EQ(r.CharacterSetOut(), "U");
    // Blanks around the letter and its case do not matter, in a value of one octet too;
    // a blank alone is no letter.
    const std::pair<const char*, const char*> accepted[] = {{" y ", "M"}, {" u ", "U"}, {"m", "M"}, {"u", "U"}};
    for (const auto& [value, set] : accepted) {
        r.SetCharacterSetOut(value);
        EXPECT_EQ(r.CharacterSetOut(), set) << value;
        EXPECT_EQ(r.Utf8Mode(), std::string(set) == "U") << value;
    }
    ExpectError([&] { r.SetCharacterSetOut(" "); }, "Invalid value for CharacterSetOut property:  ");
}

TEST(CharsetRead, Marc8RecordIsReadAsUtf8) {
    Utf8MarcRecordClass r;
    const std::string marc8 = Iso(Leader(' '), {{"001", "x1"},
                                                 {"008", "860506s1957    ja      b    000 0 jpn  "},
                                                 {"066", "  " + D + "c$1"},
                                                 {"100", "1 " + D + "aDvo\xE2r\xE9" "ak, Anton\xB8n"},
                                                 {"245", "13" + D + "aL'\xE2" "Ecole /" + D + "cby me."}});
    r.SetMarcRecordIn(marc8);
    EXPECT_EQ(r.CharacterSetIn(), "M");
    EXPECT_EQ(r.CharacterSetOut(), "U");
    EXPECT_TRUE(r.MarcRecordTranslated());
    EXPECT_EQ(r.Leader()[9], 'a');
    EXPECT_EQ(Count(r, "066"), 0);
    EXPECT_EQ(FirstFieldText(r, "100"), D + "aDvor\xCC\x81" "a\xCC\x8C" "k, Anton\xC4\xB1n");
    std::string ind;
    EXPECT_EQ(FirstFieldText(r, "245", &ind), D + "aL'E\xCC\x81" "cole /" + D + "cby me.");
    // The third nonfiling byte was the acute of E: two are left to skip.
    EXPECT_EQ(ind, "12");

    // A UTF-8 record read into the same object is not translated.
    r.SetMarcRecordIn(Iso(Leader('a'), {{"001", "x2"}, {"245", "10" + D + "aE\xCC\x81t\xC3\xA9"}}));
    EXPECT_FALSE(r.MarcRecordTranslated());
    EXPECT_EQ(r.CharacterSetIn(), "U");

    // Declared MARC-8 is taken without a guess; a Voyager-only byte is guessed "V".
    Utf8MarcRecordClass v;
    v.SetMarcRecordIn(Iso(Leader(' '), {{"245", "10" + D + "a25\x90 C \xC3\xD2"}}));
    EXPECT_EQ(v.CharacterSetIn(), "V");
    EXPECT_EQ(FirstFieldText(v, "245"), D + "a25\xC2\xB0 C \xC2\xB3\xE2\x82\x82");
    EXPECT_EQ(v.LoadReport(),
              "Leader/09 is blank and the record holds octets that LC's MARC-8 tables leave undefined (0x90, 0xD2): "
              "it was read as the Voyager variant of MARC-8.\n");
    // Eszett, euro sign, copyright, degree and the inverted marks are LC's own: standard
    // MARC-8, read without a word (the variant would make superscripts of them).
    Utf8MarcRecordClass lc;
    lc.SetMarcRecordIn(Iso(Leader(' '), {{"245", "10" + D + "aStra\xC7" "e /" + D + "c\xC3" "1999 \xC8" "5 30\xC0 \xC5\xC6"}}));
    EXPECT_EQ(lc.CharacterSetIn(), "M");
    EXPECT_EQ(FirstFieldText(lc, "245"),
              D + "aStra\xC3\x9F" "e /" + D + "c\xC2\xA9" "1999 \xE2\x82\xAC" "5 30\xC2\xB0 \xC2\xBF\xC2\xA1");
    EXPECT_EQ(lc.LoadReport(), "");
    Utf8MarcRecordClass m;
    m.SetCharacterSetIn("M");
    m.SetMarcRecordIn(Iso(Leader(' '), {{"245", "10" + D + "a25\x90 C \xC3\xD2"}}));
    EXPECT_EQ(m.CharacterSetIn(), "M");
    EXPECT_EQ(FirstFieldText(m, "245"), D + "a25 C \xC2\xA9\xE2\x82\x82");
    EXPECT_EQ(m.LoadReport(), "Field 245: the octet 90 is not defined in the MARC-8 character set in force; it was dropped.\n");
}

// The blanks the reader takes off a subfield's ends are told for the field by its tag and
// occurrence and for the subfields by their codes: in the field's own octets (ISO 2709), and
// where a MARC-8 escape at the field's end kept them there until the text was read into UTF-8
// (hebrew.marc's 880 $a "...\x20\x1B(B", as YAZ reads it a Hebrew text ending in a blank).
TEST(CharsetRead, BlanksTakenOffASubfieldsEndsAreToldByOccurrenceAndCode) {
    // Entry 1 is the 001 the helper puts first.
    Utf8MarcRecordClass iso;
    iso.SetMarcRecordIn(Iso(Leader('a'), {{"035", "  " + D + "a(DLC)1"}, {"035", "  " + D + "a(OCoLC)2 " + D + "z 3"}}));
    EXPECT_EQ(iso.LoadReport(),
              "Directory entry 3 (tag 035, occurrence 2): the blanks at the start or end of 2 subfields ($a $z) were "
              "removed.\n");
    Utf8MarcRecordClass marc8;
    marc8.SetMarcRecordIn(Iso(Leader(' '), {{"880", "10" + D + "6245-01/(2/r" + D + "a\x1B(2ezyeaez \x1B(B"},
                                             {"880", "13" + D + "6246-02/(2/r" + D + "a\x1B(2`lez \x1B(B"}}));
    EXPECT_EQ(marc8.LoadReport(),
              "Field 880 (occurrence 1): the blanks at the start or end of 1 subfield ($a) were removed.\n"
              "Field 880 (occurrence 2): the blanks at the start or end of 1 subfield ($a) were removed.\n");
}

TEST(CharsetConvert, Utf8ToMarc8AndBackWith066And880) {
    Utf8MarcRecordClass r;
    const std::string hebrew = "\xD7\x90\xD7\x91 \xD7\x92";
    r.SetMarcRecordIn(Iso(Leader('a'), {{"001", "\xC3\xA9"},
                                        {"066", "  " + D + "cold"},
                                        {"245", "10" + D + "6880-01" + D + "aa" + D + "b" + D + "c" + D + "de\xCC\x81"},
                                        {"880", "10" + D + "6245-01" + D + "a" + hebrew + D + "b"}}));
    r.SetCharacterSetOut("M");
    EXPECT_TRUE(r.MarcRecordTranslated());
    EXPECT_FALSE(r.Utf8Mode());
    EXPECT_EQ(r.Leader()[9], ' ');
    EXPECT_EQ(FirstFieldText(r, "001"), "\xC3\xA9");  // control fields stay
    // Empty subfields stay, as the UTF-8 writer keeps them.
    EXPECT_EQ(FirstFieldText(r, "245"), D + "6880-01" + D + "aa" + D + "b" + D + "c" + D + "d\xE2" "e");
    EXPECT_EQ(FirstFieldText(r, "880"), D + "6245-01/(2/r" + D + "a" + E + "(2`a b" + E + "(B");
    EXPECT_EQ(Count(r, "066"), 1);
    EXPECT_EQ(FirstFieldText(r, "066"), D + "c(2");

    r.SetCharacterSetOut("U");
    EXPECT_EQ(r.Leader()[9], 'a');
    EXPECT_EQ(Count(r, "066"), 0);
    EXPECT_EQ(FirstFieldText(r, "245"), D + "6880-01" + D + "aa" + D + "b" + D + "c" + D + "de\xCC\x81");
    EXPECT_EQ(FirstFieldText(r, "880"), D + "6245-01/(2/r" + D + "a" + hebrew);
    // An empty subfield at the very end of a field stays.
    std::string text = D + "aa" + D + "b", sets;
    bool changed = false, error = false;
    r.SetCharacterSetOut("M");
    r.TranslateUtf82MarcOneField(sets, "245", text, changed, error);
    EXPECT_EQ(text, D + "aa" + D + "b");
    EXPECT_FALSE(changed);
    r.SetCharacterSetOut("U");
    // Setting the set it already has does nothing.
    r.SetCharacterSetOut("U");
    EXPECT_TRUE(r.MarcRecordTranslated());
}

// Converted to MARC-8, an 880's $6 names the field's script after the occurrence number,
// and a field orientation code after it (MARC 21 $6: linking tag, occurrence number, script
// identification code, field orientation code) stays as the field gives it.
TEST(CharsetConvert, An880KeepsItsFieldOrientationCode) {
    const std::string cyrillic = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
    const std::string hebrew = "\xD7\xA9\xD7\x9C";                      // של
    struct Row {
        std::string linkage, text, marc8Linkage;
    };
    const std::vector<Row> rows = {
        {"100-01", cyrillic, "100-01/(N"},
        {"100-01/(N", cyrillic, "100-01/(N"},
        {"100-01/(N/r", cyrillic, "100-01/(N/r"},
        {"245-02/(2", hebrew, "245-02/(2/r"},
        {"245-02/(2/r", hebrew, "245-02/(2/r"},
    };
    for (const Row& row : rows) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Iso(Leader('a'), {{"100", "1 " + D + "6880-01" + D + "aIvanov"},
                                            {"880", "1 " + D + "6" + row.linkage + D + "a" + row.text}}));
        r.SetCharacterSetOut("M");
        const std::string text = FirstFieldText(r, "880");
        EXPECT_EQ(text.substr(0, text.find(D, 1)), D + "6" + row.marc8Linkage) << row.linkage;
    }
}

TEST(CharsetConvert, StackedMarksKeepTheirOrderBothWays) {
    Utf8MarcRecordClass r;
    const std::string marc8 = D + "aNg\xE2\xE3" "e\xF2\xE1" "o\xE3\xE8" "a";
    r.SetMarcRecordIn(Iso(Leader(' '), {{"245", "00" + marc8}}));
    EXPECT_EQ(FirstFieldText(r, "245"), D + "aNge\xCC\x81\xCC\x82o\xCC\xA3\xCC\x80" "a\xCC\x82\xCC\x88");
    r.SetCharacterSetOut("M");
    EXPECT_EQ(FirstFieldText(r, "245"), marc8);
}

TEST(CharsetLeader, Leader09SwitchesOnlyTheRecordLoaded) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Iso(Leader('a'), {{"245", "10" + D + "a\xC2\xB2 de\xCC\x81"}}));
    r.ChangeLeaderValue(9, "b");
    EXPECT_EQ(r.Leader()[9], ' ');
    EXPECT_EQ(r.CharacterSetOut(), "V");
    EXPECT_EQ(FirstFieldText(r, "245"), D + "a\xC2 d\xE2" "e");
    r.ChangeLeaderValue(9, "a");
    EXPECT_EQ(r.CharacterSetOut(), "U");
    EXPECT_EQ(FirstFieldText(r, "245"), D + "a\xC2\xB2 de\xCC\x81");
    r.ChangeLeaderValue(9, " ");
    EXPECT_EQ(r.CharacterSetOut(), "V");
    // The next record is read into the set the caller asked for, not the Voyager one.
    r.SetMarcRecordIn(Iso(Leader('a'), {{"245", "10" + D + "a\xC2\xB2"}}));
    EXPECT_EQ(r.CharacterSetOut(), "U");
    EXPECT_EQ(FirstFieldText(r, "245"), D + "a\xC2\xB2");
}

TEST(CharsetVoyager, ByteTablesFromStandardAndDevi) {
    Utf8MarcRecordClass r;
    r.SetCharacterSetIn("M");
    r.SetCharacterSetOut("V");
    r.SetMarcRecordIn(Iso(Leader(' '), {{"245", "10" + D + "a\xC0\xC5 x" + E + "p12" + E + "s y" + E + "gabc" + E + "s" + E + "b2" + E + "s."},
                                        {"246", "10" + D + "aPlain" + E + "s text"},
                                        {"250", "  " + D + "a\xC1" + E + "(NABC" + E + "(B"},
                                        {"880", "10" + D + "6245-01" + D + "a\xC0" + E + "(2\xC0" + E + "s\xC0"}}));
    EXPECT_EQ(r.CharacterSetOut(), "V");
    EXPECT_TRUE(r.MarcRecordTranslated());
    EXPECT_EQ(FirstFieldText(r, "245"), D + "a\x90\x95 x\xC1\xC2 y\xAF\xBE\xBF\xD2.");
    EXPECT_EQ(FirstFieldText(r, "246"), D + "aPlain" + E + "s text");  // nothing to replace
    EXPECT_EQ(FirstFieldText(r, "250"), D + "a\xA0" + E + "(NABC" + E + "(B");  // other sets kept
    EXPECT_EQ(FirstFieldText(r, "880"), D + "6245-01" + D + "a\x90" + E + "(2\xC0" + E + "s\x90");

    Utf8MarcRecordClass o;
    o.SetCharacterSetIn("O");
    o.SetCharacterSetOut("V");
    o.SetMarcRecordIn(Iso(Leader(' '), {{"245", "10" + D + "a\xBE\xC1\xC5"}}));
    EXPECT_EQ(FirstFieldText(o, "245"), D + "a\xA0\xC1\x95");
}

TEST(CharsetLatin1, MembersFollowTheRecordsMode) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.MsoftAscii2Marc("\xE9\xA9"), "e\xCC\x81\xC2\xA9");
    EXPECT_EQ(r.Marc2MsoftAscii("e\xCC\x81\xC2\xA9", 1), "\xE9\xA9");
    r.SetCharacterSetOut("V");
    EXPECT_EQ(r.MsoftAscii2Marc("\xE9\xA9"), "\xE2" "e\x93");
    EXPECT_EQ(r.Marc2MsoftAscii("\xE2" "e\x93\xC3", 1), "\xE9\xA9" "3");
    r.SetCharacterSetOut("M");
    EXPECT_EQ(r.MsoftAscii2Marc("\xE9\xA9"), "\xE2" "e\xC3");
    EXPECT_EQ(r.Marc2MsoftAscii("\xE2" "e\x93\xC3", 1), "\xE9\xA9");
}

}  // namespace

namespace {

struct Marc8RepairCase {
    const char* name;
    std::string field;     // 245 indicators and MARC-8 text
    std::string expected;  // the 245 read in UTF-8
    std::string told;      // a line of the load report
};

}  // namespace

// What MARC-8 cannot read is skipped, told with its field and octets, and the text after it
// is read in the set in force: never a run of hexadecimal codes.
TEST(CharsetConvert, BadEscapesAndBrokenEaccCharactersAreSkippedAndTold) {
    using marc_test::BuildRecord;
    const std::string D = "\x1F", E = "\x1B";
    const std::string kYi = "\xE4\xB8\x80";  // EACC 21 30 21, U+4E00
    const Marc8RepairCase cases[] = {
        {"an escape of no set in ASCII", "10" + D + "aSoci" + E + "t\xE2" "e linn" + E + "enne",
         D + "aSocite\xCC\x81 linnenne",
         "Field 245: the escape sequence 1B 74 E2 designates no MARC-8 character set; its escape octet was skipped"},
        {"an escape at the end", "10" + D + "aA" + E, D + "aA", "Field 245: the escape sequence 1B ends the text"},
        {"two stray octets in EACC", "10" + D + "a" + E + "$1!0!\x7F\x7F!0!" + E + "(B.",
         D + "a" + kYi + kYi + ".",
         "Field 245: the octets 7F 7F begin no EACC character; they were skipped and the text after them read"},
        {"a cut EACC character at the end", "10" + D + "a" + E + "$1!0!!0", D + "a" + kYi,
         "Field 245: the octets 21 30 begin no EACC character"},
    };
    for (const Marc8RepairCase& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"245", c.field}}, "00000cam  2200000 a 4500"));
        ASSERT_TRUE(record.FldFindFirst("245", "")) << c.name;
        EXPECT_EQ(record.FldText(), c.expected) << c.name;
        EXPECT_NE(record.LoadReport().find(c.told), std::string::npos) << c.name << "\n" << record.LoadReport();
        EXPECT_EQ(record.FldText().find("[MARC+"), std::string::npos) << c.name;
    }

    // The public sample: escapes of no set in eight fields, each told; no field holds a code.
    Utf8MarcRecordClass sample;
    sample.SetCharacterSetOut("U");
    sample.SetMarcRecordIn(marc_test::Fixture("bad_marc8_escape.dat"));
    ASSERT_TRUE(sample.FldFindFirst("222", ""));
    EXPECT_EQ(sample.FldText(), D + "aBulletin de la Socite\xCC\x81 linnenne de Bordeaux");
    for (const FieldView field : sample.Fields()) EXPECT_EQ(field.Text().find("[MARC+"), std::string::npos) << field.Tag();
    EXPECT_NE(sample.LoadReport().find("Field 260: the escape sequence 1B 2C designates no MARC-8 character set"),
              std::string::npos)
        << sample.LoadReport();
}
