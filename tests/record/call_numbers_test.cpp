#include <gtest/gtest.h>

#include <string>

#include "cataloguing_test_access.h"
#include "marc_record_test_support.h"
#include "record/cataloguing/call_numbers.h"
#include "record/cataloguing/subfield_h.h"
#include "record/cataloguing/reproduction_notes.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::F;

TEST(NormalizeCallNumber, SortingFormsByScheme) {
    struct Case {
        const char* number;
        const char* scheme;
        const char* key;
    } cases[] = {
        {"332.1 B23", "1", "332.1 B 23"},
        {"5.1", "D", "005.1"},
        {"5 B23", "1", "005 B 23"},
        {"813.54 K95d", "1", "813.54 K 95 D"},
        {"025.3/02", "1", "025.3 / 02"},
        {"5.1 B23", "1", "5.1 B 23"},
        {"813.", "1", "813"},
        {"QA76.73.C15 S74 1990", "0", "QA   7673          C 15   S 74   1990"},
        {"QA76.73 .C15 S74 1990", "L", "QA   7673          C 15   S 74   1990"},
        {"KF8205 .A3 1990", "0", "KF 8205            A 3   1990"},
        {"HV6250.4.W65 S43, 1990-1995", "0", "HV 62504           W 65   S 43 ,   1990 1995"},
        {"QA76 .73", "0", "QA   76            73"},
        {"Z 699.5-699.8", "0", "Z  6995           699.8"},
        {"W 100 .A1", "N", "W  100            A 1"},
        {"QA123456 .B2", "0", "QA 123456          B 2"},
        {"  qa  76  ", "d", "QA 76"},
        {"", "1", ""},
        {"", "0", ""},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(NormalizeCallNumber(record, c.number, c.scheme), c.key) << c.number;
}

TEST(NormalizeCallNumber, KeysFileInShelfOrder) {
    // Shelf order of one scheme, as a cataloguer would shelve them.
    const char* const lc[] = {"Q1 .A1", "QA9 .B2", "QA76 .A1", "QA76.5 .A1", "QA760 .A1", "QB1 .A1"};
    const char* const dewey[] = {"5.1", "25.3", "332.1 B23", "332.15", "813.54 K95"};
    Utf8MarcRecordClass record;
    for (size_t i = 1; i < std::size(lc); ++i)
        EXPECT_LT(NormalizeCallNumber(record, lc[i - 1], "0"), NormalizeCallNumber(record, lc[i], "0")) << lc[i];
    for (size_t i = 1; i < std::size(dewey); ++i)
        EXPECT_LT(NormalizeCallNumber(record, dewey[i - 1], "1"), NormalizeCallNumber(record, dewey[i], "1"))
            << dewey[i];
}

TEST(NormalizeCallNumber, SuperintendentOfDocumentsKeys) {
    const std::string d = "\x1F";
    struct Case {
        const char* number;
        const char* scheme;
        std::string key;
    } cases[] = {
        {"Y 4.AG 8/1:103-456", "3", "Y    4  AG    8     1  " + d + "  103  456"},
        {"A 1.1:2004", "S", "A    1     1  " + d + " 2004"},
        {"I 19.3", "3", "I   19     3  " + d + " "},
        {"Y 12345", "3", "Y 2345  " + d + " "},
        {"A 1:2005/PT.1", "3", "A    1  " + d + " 2005PT .1"},
        {"", "3", "  " + d + " "},
        {"", "S", "  " + d + " "},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(NormalizeCallNumber(record, c.number, c.scheme), c.key) << c.number;
    // Tail digits are not aligned: ":99" files after ":103".
    EXPECT_GT(NormalizeCallNumber(record, "A 1:99", "3"), NormalizeCallNumber(record, "A 1:103", "3"));
    EXPECT_LT(NormalizeCallNumber(record, "A 1.2:5", "3"), NormalizeCallNumber(record, "A 1.10:5", "3"));
}

TEST(NormalizeCallNumber, SplittingTheFrontOfACallNumber) {
    Utf8MarcRecordClass record;
    CataloguingTestAccess access{record};
    struct LetterCase {
        const char* text;
        const char* letters;
        const char* rest;
        bool flag;
    } letterCases[] = {
        {"QA76", "QA", "76", false}, {"QA 76", "QA", "76", false}, {"HV/6", "HV", "6", true},
        {"Q A1", "QA", "1", false},  {"QA.5", "QA ", "5", false},  {"QA/B2", "QA  B", "2", false},
        {"", "", "", false},
    };
    for (const auto& c : letterCases) {
        std::string text = c.text, letters = "x";
        bool flag = !c.flag;
        access.Letters(text, letters, flag);
        EXPECT_EQ(letters, c.letters) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
    }
    struct DigitCase {
        const char* text;
        bool wide, finalBlank;
        const char* fields;
        const char* rest;
        const char* pending;
    } digitCases[] = {
        {"76.73", false, false, "  76    73", "", "73"},
        {"12-3", false, true, "  12     3 ", "", "3"},
        {"76", true, false, "   76", "", "76"},
        {"5A", false, false, "   5", "A", "5"},
        {"", false, false, "", "", ""},
    };
    for (const auto& c : digitCases) {
        std::string text = c.text, fields = "x", pending = "x";
        access.Digits(text, fields, c.wide, c.finalBlank, pending);
        EXPECT_EQ(fields, c.fields) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        EXPECT_EQ(pending, c.pending) << c.text;
    }
    // Odd texts in both modes end the steps without a fault.
    for (const char* set : {"U", "M"}) {
        Utf8MarcRecordClass r;
        r.SetCharacterSetOut(set);
        CataloguingTestAccess a{r};
        for (std::string odd : {std::string("./-/ ."), std::string(4000, '7'), std::string("\xC3\xA9\xFF\x80 / A"),
                                std::string("\x1F" "a:v.v-/-")}) {
            std::string text = odd, out, pending;
            bool flag = false;
            a.Letters(text, out, flag);
            text = odd;
            a.Digits(text, out, true, true, pending);
            const std::string key = NormalizeCallNumber(r, odd, "S");
            EXPECT_NE(key.find('\x1F'), std::string::npos) << odd.substr(0, 20);
        }
    }
}

TEST(TestForCallNumber, StatusNotesAreNoCallNumbers) {
    struct Case {
        std::string indicators, field, tnp;
        bool callNumber;
    } cases[] = {
        {"8 ", F("", "$hON ORDER$iA12"), "TARVO", true},
        {"0 ", F("", "$hIN PROCESS"), "TARVO", true},
        {"  ", F("", "$hLanguage materials"), "tarvo", false},
        {"8 ", F("", "$hIn process"), "TARVO", false},
        {"8 ", F("", "$hIn process"), "OTHER", true},
        {"", F("", "$hQA76"), "TARVO", true},
        {"8 ", F("", "$i."), "TARVO", false},
        {"8 ", F("", "$aX"), "", false},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases)
        EXPECT_EQ(TestForCallNumber(record, c.indicators, c.field, c.tnp), c.callNumber) << c.field;
}

TEST(ReproductionNote, Subfield7And539BothWays) {
    Utf8MarcRecordClass record;
    struct To539 {
        std::string in, out;
    } to539[] = {
        {"s1975    nyu  a", F("", "$as$b1975$dnyu$ga")},
        {F("", "$7s1975    nyu  a "), F("", "$as$b1975$dnyu$ga")},
        {"s1975", F("", "$as$b1975")},
        {"s197", F("", "$as")},
        // Fill characters pass; a place with a blank at its end does not.
        {"|19uu||||xx |||", F("", "$a|$b19uu$c||||$e|$f|$g|")},
        {"", ""},
    };
    for (const auto& c : to539) EXPECT_EQ(Convert533Sfd7To539(record, c.in), c.out) << c.in;
    struct To533 {
        std::string in, out;
    } to533[] = {
        {F("", "$as$b1975$dnyu$ga"), "s1975    ny   a"},
        {F("", "$b19"), " 19||          "},
        {F("", "$as$e$fr"), "s           |r "},
        {F("", "$as$e"), "s              "},
        {"", "|              "},
        {"s", "s              "},
        {F("", "$as$as$xq"), "s              "},
    };
    for (const auto& c : to533) EXPECT_EQ(Convert539To533Sfd7(record, c.in), c.out) << c.in;
}

}  // namespace

namespace {

TEST(FldInsertSubfieldH, DesignatorBeforeTheRightSubfield) {
    struct Case {
        std::string tag, field, designator, out;
    } cases[] = {
        {"245", "$aTitle :$bsubtitle /$cby A. Author.", "electronic resource",
         "$aTitle$h[electronic resource] :$bsubtitle /$cby A. Author."},
        {"245", "$aTitle /$cby A. Author.", "electronic resource", "$aTitle$h[electronic resource] /$cby A. Author."},
        {"245", "$aTitle", "electronic resource", "$aTitle$h[electronic resource]."},
        {"130", "$aTitle.", "electronic resource", "$aTitle$h[electronic resource]."},
        {"130", "$aTitle", "electronic resource", "$aTitle$h[electronic resource]"},
        {"245", "$aTitle :$bsub", "[sound recording] (disc)", "$aTitle$h[sound recording] :$bsub"},
        {"130", "$aTitle", "[videorecording", "$aTitle$h[videorecording]"},
        {"130", "$aTitle", "videorecording]", "$aTitle$h[videorecording]"},
        {"245", "$aTitle$h[map]$bsub", "electronic resource", "$aTitle$h[map]$bsub"},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(marc_test::BuildRecord({{"001", "x"}, {c.tag, F("10", c.field)}},
                                                      marc_test::kBibliographicLeader));
        ASSERT_TRUE(record.FldFindFirst(c.tag, ""));
        const int field = record.FldPointer();
        FldInsertSubfieldH(record, c.designator);
        EXPECT_EQ(record.FldPointer(), field);
        EXPECT_EQ(record.FldText(), F("", c.out)) << c.field;
    }
}

}  // namespace
