/*
 * Checks how field order rules and subfield order patterns are set by hand, loaded from order
 * files, completed with defaults and then applied. Rules lead to sort keys: a tag picks a rule by
 * its range, and the rule's position and method build a text key that is compared as a string.
 * Patterns lead to positions: an instruction is parsed into groups, indexing adds a catch-all, a
 * lookup by tag makes one pattern current, and the position calls then work on that current
 * pattern. So a lookup has to come before any question about the current pattern. Small helpers
 * turn tables and patterns into plain tuples and pairs, so that whole tables can be compared at
 * once. The input comes from fixture files, the shipped configuration files and files written to
 * temporary folders.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "marc_record_test_support.h"
#include "record/order/field_order.h"

namespace {

using marc_test::D;
// Ends in a slash, so that a bare file name can be appended to it.
const std::string kFixtures = std::string(DARO_FIXTURES_DIR) + "/order/";

using RuleTuple = std::tuple<std::string, std::string, int>;

// Copies the counted rules of the letter's table into tuples. The rules are counted from 1: slot 0
// of FldOrderRules holds no rule, and the loop runs up to and including FldOrderCount. Slots that
// are merely reserved by the capacity do not show up.
std::vector<RuleTuple> Rules(const FieldOrderRules& rules, const std::string& letter) {
    std::vector<RuleTuple> out;
    const FieldOrderTable& table = rules.FldOrderTable(letter);
    for (int i = 1; i <= table.FldOrderCount; ++i) {
        const FieldOrderRule& r = table.FldOrderRules[static_cast<std::size_t>(i)];
        out.emplace_back(r.BeginTag, r.EndTag, r.SortMethod);
    }
    return out;
}

// Sets nothing but the text normaliser. The nuc fields and sortingIndicator653 keep their
// defaults, and tests that need them fill them in on their own copy.
FieldKeyContext Context() {
    FieldKeyContext context;
    // A stand-in "V" form: upper-case, blanks collapsed and trimmed.
    context.normString = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
            // A blank is dropped at the start or after another blank, so at most one blank is left
            // at the end for the loop below to remove. For example " vol.  1 " becomes "VOL. 1".
            if (u == ' ' && (out.empty() || out.back() == ' ')) continue;
            out += u;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    };
    return context;
}

// Builds a key straight from a position and a method number, without any rule table. This lets a
// test try a method alone, and positions that no small table would reach.
std::string KeyFor(int position, int method, const std::string& tag, const std::string& ind,
                   const std::string& text, const FieldKeyContext& context = Context()) {
    return FieldOrderRules::FieldOrderKeyForRule(position, static_cast<int16_t>(method), tag, ind,
                                                 text, context);
}

TEST(FieldOrderRuleType, Keywords) {
    // Case is ignored but blanks count: "P LC" is known, while " TAG", "TAG " and "PAIRED  LC"
    // with two blanks are not. An unknown word gives 2, the same as "Generic" or an empty text, so
    // the result cannot tell a misspelt method from a generic one. Even "9" gives 2, although 9 is
    // the method of the rule set at construction.
    const std::pair<const char*, int> cases[] = {
        {"7", 1},         {"Generic", 2},   {"", 2},          {"indicator2", 3}, {"IND2", 3},
        {"Indic2", 3},    {"2", 3},         {"LOCAL", 4},     {"nuc", 4},        {"5", 4},
        {"REFERENCE", 5}, {"ref", 5},       {"tag", 6},       {"T", 6},          {"SFD8", 7},
        {"PAIRED", 8},    {"p", 8},         {"PAIR", 8},      {"paired lc", 10}, {"PLC", 10},
        {"P LC", 10},     {"PAIRLC", 10},   {"PAIR LC", 10},  {"PAIREDLC", 10},  {"1", 11},
        {"IND1", 11},     {"INDICATOR1", 11}, {"INDIC1", 11}, {"rda33x", 12},    {"SUBFIELDC", 13},
        {"SFD2", 14},     {" TAG", 2},      {"TAG ", 2},      {"9", 2},          {"PAIRED  LC", 2},
    };
    for (const auto& [word, method] : cases)
        EXPECT_EQ(FieldOrderRules::FieldOrderRuleType(word), method) << '"' << word << '"';
}

TEST(FieldOrderTables, ConstructionAndPairingSwitches) {
    FieldOrderRules rules;
    // A new object starts with one rule over 000-999 with method 9 for these three letters, while
    // the table behind "Q" starts empty.
    for (const char* letter : {"A", "B", "H"})
        EXPECT_EQ(Rules(rules, letter), (std::vector<RuleTuple>{{"000", "999", 9}})) << letter;
    EXPECT_TRUE(Rules(rules, "Q").empty());
    EXPECT_TRUE(rules.OrderRulesChanged());

    rules.ClearFldOrder("A");
    // A pairing method on 880 alone is a switch and not a rule: it turns pairing on and leaves the
    // table empty. An empty end tag counts as the begin tag here, so the second call does the
    // same.
    rules.SetFldOrder("A", "880", "880", 8);
    rules.SetFldOrder("A", "880", "", 8);
    EXPECT_TRUE(Rules(rules, "A").empty());
    EXPECT_TRUE(rules.Pairing("A").paired);
    EXPECT_FALSE(rules.Pairing("A").pairedLc);
    EXPECT_FALSE(rules.Pairing("B").paired);

    rules.ClearFldOrder("B");
    // The range reaches beyond 880, so a rule is stored, with the generic method 2 in place of 8,
    // and pairing is switched on as well. "M" writes to the table that "B" reads, and the switch
    // is seen through "S".
    rules.SetFldOrder("M", "700", "880", 8);
    EXPECT_EQ(Rules(rules, "B"), (std::vector<RuleTuple>{{"700", "880", 2}}));
    EXPECT_TRUE(rules.Pairing("S").paired);

    // Holdings and the other family share one pair; only "H" clears it.
    rules.SetFldOrder("Q", "880", "880", 10);
    // Method 10 turns on both switches, paired and pairedLc, where method 8 turned on paired
    // alone.
    EXPECT_TRUE(rules.Pairing("H").paired);
    EXPECT_TRUE(rules.Pairing("H").pairedLc);
    rules.ClearFldOrder("Q");
    EXPECT_TRUE(rules.Pairing("H").paired);
    rules.ClearFldOrder("H");
    EXPECT_FALSE(rules.Pairing("Q").paired);
}

TEST(FieldOrderTables, CapacityGrowsInFives) {
    FieldOrderRules rules;
    rules.ClearFldOrder("A");
    EXPECT_EQ(rules.FldOrderTable("A").FldOrderCapacity, 5);  // kept from construction
    // Five rules fill the capacity exactly and do not enlarge it. The sixth is the first that does
    // not fit and adds room for five more.
    for (int i = 0; i < 5; ++i) rules.SetFldOrder("A", "100", "199", 6);
    EXPECT_EQ(rules.FldOrderTable("A").FldOrderCapacity, 5);
    rules.SetFldOrder("A", "100", "199", 6);
    EXPECT_EQ(rules.FldOrderTable("A").FldOrderCapacity, 10);
}

TEST(FieldOrderTables, EnsureGenericRule) {
    FieldOrderRules rules;
    rules.ClearFldOrder("A");
    // The closing rule is recognised by its range 001-999 and not by its method. This one sorts by
    // tag, yet readying the table adds no generic rule behind it.
    rules.SetFldOrder("A", "001", "999", 6);
    rules.ReadyFieldOrder("A");
    EXPECT_EQ(Rules(rules, "A"), (std::vector<RuleTuple>{{"001", "999", 6}}));
    FieldOrderTable table;
    table.FldOrderCount = 1;
    table.FldOrderCapacity = 1;
    // The empty first element fills slot 0, so the 880 rule sits in slot 1 and agrees with the
    // count of 1. The added rule then goes to slot 2, and the capacity grows by just the one slot
    // needed and not by five.
    table.FldOrderRules = {{}, {"880", "880", 2}};
    FieldOrderRules::EnsureGenericFieldOrderRule(table);
    // Stops the test here if nothing was added, because slot 2 would otherwise not exist for the
    // checks that follow.
    ASSERT_EQ(table.FldOrderCount, 2);
    EXPECT_EQ(table.FldOrderRules[2].BeginTag, "001");
    EXPECT_EQ(table.FldOrderRules[2].EndTag, "999");
    EXPECT_EQ(table.FldOrderRules[2].SortMethod, 2);
    EXPECT_EQ(table.FldOrderCapacity, 2);
}

TEST(FieldOrderTables, ReadyingAndOtherDefaults) {
    FieldOrderRules rules;
    rules.ReadyFieldOrder("A");
    // The construction rule covers 000-999, which is not the range of the closing rule, so 001-999
    // is added behind it. It keeps the first place and still catches the tags first.
    EXPECT_EQ(Rules(rules, "A"), (std::vector<RuleTuple>{{"000", "999", 9}, {"001", "999", 2}}));
    // An empty table is handled differently: it receives default rules and has pairing switched
    // on. No 001-999 rule is added in this same call; 010-999 is the last one.
    rules.ReadyFieldOrder("W");
    EXPECT_EQ(Rules(rules, "W"), (std::vector<RuleTuple>{{"001", "009", 6}, {"010", "999", 2}}));
    EXPECT_TRUE(rules.Pairing("W").paired);
    rules.ClearFldOrder("A");
    rules.ReadyFieldOrder("A");
    EXPECT_FALSE(Rules(rules, "A").empty());
    EXPECT_TRUE(rules.Pairing("A").paired);
}

TEST(FieldOrderLoader, ExtendedSection) {
    FieldOrderRules rules;
    // Loading replaces the construction rule. The row "4=880 PAIRED" leaves no rule behind and
    // shows up as the pairing switch, and the row without an equals sign is passed over. The
    // generic rule 001-999 is added at the end.
    rules.LoadFieldOrderFromFile("A", kFixtures + "extended.cfg");
    EXPECT_EQ(Rules(rules, "A"), (std::vector<RuleTuple>{{"001", "099", 6},
                                                         {"100", "199", 6},
                                                         {"400", "599", 5},
                                                         {"001", "999", 2}}));
    EXPECT_TRUE(rules.Pairing("A").paired);
}

TEST(FieldOrderLoader, OlderSectionWhenExtendedIsEmpty) {
    FieldOrderRules rules;
    // In the older section a key stands for a hundred of tags, so a row with key 6 becomes the
    // range 600-699. The tags below 100 come out as two rules, 001-009 and 010-099.
    rules.LoadFieldOrderFromFile("B", kFixtures + "older.cfg");
    EXPECT_EQ(Rules(rules, "B"), (std::vector<RuleTuple>{{"001", "009", 6},
                                                         {"010", "099", 6},
                                                         {"600", "699", 3},
                                                         {"001", "999", 2}}));
}

TEST(FieldOrderLoader, MethodTextsAndBareTags) {
    FieldOrderRules rules;
    rules.LoadFieldOrderFromFile("B", kFixtures + "methods.cfg");
    // A row with a bare tag becomes a range of that one tag, as 245-245 shows. It keeps its place
    // among the ranges and is not sorted by number.
    EXPECT_EQ(Rules(rules, "B"), (std::vector<RuleTuple>{{"100", "199", 2},
                                                         {"200", "299", 6},
                                                         {"300", "399", 6},
                                                         {"245", "245", 2},
                                                         {"500", "599", 2},
                                                         {"600", "699", 2},
                                                         {"001", "999", 2}}));
    EXPECT_TRUE(rules.Pairing("B").pairedLc);
    // A method text with a blank after it, as the lines come.
    rules.LoadFieldOrderFromLines("B", {"1=100-199 TAG ", "2=200-299 Tag"}, {});
    EXPECT_EQ(Rules(rules, "B"), (std::vector<RuleTuple>{{"100", "199", 2},
                                                         {"200", "299", 6},
                                                         {"001", "999", 2}}));
}

// Rows of an order file that would have become a rule over no tags, a rule whose misspelt
// method is taken for the generic order, or a subfield order no tag finds: refused with a
// reason and skipped by the loaders; the sound rows beside them are read.
TEST(FieldOrderLoader, DamagedRowsAreSkipped) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* why;  // "" for a row that is taken
    };
    // Field ranges take digits only and must not run backwards, so "4XX" and "499-400" are
    // refused. A subfield key may use a capital X for a digit, so "9XX" passes and "9xx" does not.
    // A method may be left out, as in "670", but one that is given must be known: "REFERNCE" is
    // refused here, although FieldOrderRuleType would turn it into 2. A row of a section with
    // other contents, such as FixedFieldLengths, gets no reason.
    const Case cases[] = {
        {"ExtendedFieldOrder", "Rule05", "400-499 REFERENCE", ""},
        {"ExtendedFieldOrder", "Rule05", "880 PAIRED LC", ""},
        {"ExtendedFieldOrder", "Rule05", "600-699 Generic", ""},
        {"ExtendedFieldOrder", "Rule05", "670", ""},
        {"ExtendedFieldOrder", "Rule05", "400-499 REFERNCE", "the sorting method is none the field order knows"},
        {"ExtendedFieldOrder", "Rule05", "400-499 SUBJECT", "the sorting method is none the field order knows"},
        {"ExtendedFieldOrder", "Rule05", "4XX REFERENCE", "the value does not begin with a tag or a range of tags (\"100-199\")"},
        {"ExtendedFieldOrder", "Rule05", "499-400 REFERENCE", "the value does not begin with a tag or a range of tags (\"100-199\")"},
        {"ExtendedFieldOrder", "Rule05", "400-4999 REFERENCE", "the value does not begin with a tag or a range of tags (\"100-199\")"},
        {"ExtendedFieldOrder", "Rule05", "400- REFERENCE", "the value does not begin with a tag or a range of tags (\"100-199\")"},
        {"ExtendedFieldOrder", "Rule05", "", "the value does not begin with a tag or a range of tags (\"100-199\")"},
        {"FieldOrder", "6", "2", ""},
        {"FieldOrder", "6", "INDICATOR 2", "the sorting method is none the field order knows"},
        {"FieldOrder", "60", "2", "the key is not the digit of a hundred of tags"},
        {"FieldOrder", "x", "TAG", "the key is not the digit of a hundred of tags"},
        {"SubfieldOrder", "100", "6a{#qbcdek}", ""},
        {"SubfieldOrder", "9XX", "ab", ""},
        {"SubfieldOrder", "10", "ab", "the key is not a tag (three digits, or \"X\" for any digit)"},
        {"SubfieldOrder", "1000", "ab", "the key is not a tag (three digits, or \"X\" for any digit)"},
        {"SubfieldOrder", "9xx", "ab", "the key is not a tag (three digits, or \"X\" for any digit)"},
        {"FixedFieldLengths", "008B", "40,40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + ": " + c.key + "=" + c.value);
        EXPECT_EQ(OrderFileRowProblem(c.section, c.key, c.value), c.why);
    }
    FieldOrderRules rules;
    // Rows 2 and 3 are dropped, one for its method and one for its tags. The rows around them keep
    // their order and move up, so 500-599 becomes the second rule.
    rules.LoadFieldOrderFromLines("A", {"1=001-099 TAG", "2=400-499 REFERNCE", "3=4XX-5XX TAG", "4=500-599 REFERENCE"}, {});
    EXPECT_EQ(Rules(rules, "A"), (std::vector<RuleTuple>{{"001", "099", 6}, {"500", "599", 5}, {"001", "999", 2}}));
    // "7=2" becomes 700-799 with method 3, since the text "2" stands for the second indicator. The
    // bad key "x" and the unknown method "INDICATOR 2" leave no rule, and the tags of the 600s
    // fall to the closing rule.
    rules.LoadFieldOrderFromLines("B", {}, {"0=TAG", "x=TAG", "6=INDICATOR 2", "7=2"});
    EXPECT_EQ(Rules(rules, "B"),
              (std::vector<RuleTuple>{{"001", "009", 6}, {"010", "099", 6}, {"700", "799", 3}, {"001", "999", 2}}));
}

// A file that cannot be found still empties what construction had set. The field rules come down
// to the closing generic rule alone, and the subfield patterns of "H" are gone, not put back to
// the built-in ones.
TEST(FieldOrderLoader, MissingFileLeavesTheGenericRule) {
    FieldOrderRules rules;
    rules.LoadFieldOrderFromFile("H", kFixtures + "no-such-file.cfg");
    EXPECT_EQ(Rules(rules, "H"), (std::vector<RuleTuple>{{"001", "999", 2}}));
    rules.LoadSubfieldOrderFromFile("H", kFixtures + "no-such-file.cfg");
    EXPECT_TRUE(rules.SfdOrderTable("H").patterns.empty());
}

TEST(OrderFileSection, LinesInFileOrder) {
    // The section name is matched without regard to case. The reader keeps comment rows and rows
    // without an equals sign, so it is left to the loaders to pass over them. A section that does
    // not exist gives an empty list and no error.
    std::vector<std::string> lines = ReadOrderFileSection(kFixtures + "extended.cfg", "extendedfieldorder");
    EXPECT_EQ(lines, (std::vector<std::string>{"; a comment line", "1=001-099 TAG", "2=100-199 TAG",
                                               "3=400-599 REFERENCE", "no equals sign here",
                                               "4=880 PAIRED"}));
    EXPECT_TRUE(ReadOrderFileSection(kFixtures + "extended.cfg", "Missing").empty());
}

// The three sections the loaders ask for are read from one pass over the file: the lines
// are the INI service's section reading cut as the section reading cuts it, for the shipped
// and fixture order files and for texts that take each turn of the INI layout (a section
// given twice, its name in another case or framed by blanks, a header without "]" or with
// text after it, tabs inside and around a line, blank and comment rows, CR LF and a lone CR,
// no line end at the end, a byte-order mark, a text longer than the section buffer).
TEST(OrderFileSection, OnePassReadsWhatTheIniSectionReadingReads) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "order-one-pass";
    // Clears away what an earlier, interrupted run may have left, so the files compared are the
    // ones written below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::pair<std::string, std::string>> texts;
    for (const fs::path& dir : {fs::path(DARO_CONFIG_DIR), fs::path(kFixtures)})
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cfg") continue;
            // Binary mode keeps line ends and the other bytes as they are in the file; the same
            // holds for the copy written below. Otherwise a platform could change the very CR and
            // LF characters that the cases are about.
            std::ifstream in(entry.path(), std::ios::binary);
            texts.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
    std::string longText = "[SubfieldOrder]\n";
    while (longText.size() < 40000) longText += "100=a{bcd}\t245 = ab  \n";
    const std::vector<std::string> cases = {
        "[ExtendedFieldOrder]\nRule01=100-199 TAG\n[extendedfieldorder]\nRule02=200-299 TAG\n",
        "[  SubfieldOrder\t]\n 100 = ab \n\t245=a\tb \t\n; note\n# hash\n\n \t \n[Other\n110=x\n",
        "[FieldOrder] trailing\n1=TAG\r\n2 =REFERENCE\r3=GENERIC\n[FieldOrder]\n4=TAG\n[x]]\n5=TAG",
        "\xEF\xBB\xBF[SubfieldOrder]\n100=ab\n",
        "[SubfieldOrder]\n=ab\n100=\n = \n|x=y\n_a=b\n[sub]fieldorder]\n600=a\n",
        "[FIELDORDER]\n1=tag\n[ExtendedFieldOrder]\n\n[SubfieldOrder]\n",
        longText,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) texts.emplace_back("case " + std::to_string(i), cases[i]);
    int n = 0;
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        // A file of its own each time: the lines read are kept for a file while it is the same.
        const fs::path file = folder / ("order" + std::to_string(n++) + ".cfg");
        // The stream is a temporary and is closed at the end of this statement, so the whole text
        // is on file before it is read back.
        std::ofstream(file, std::ios::binary) << text;
        // The last name repeats SubfieldOrder in lower case and framed by blanks. It checks that
        // the name asked for is treated the same way by both readers, and not just the name in the
        // header.
        for (const char* section : {"ExtendedFieldOrder", "FieldOrder", "SubfieldOrder", " subfieldorder "}) {
            SCOPED_TRACE(section);
            // The reading through the INI service serves as the measure, so no expected lines have
            // to be written out. A difference points to the one-pass reader or to a change in the
            // INI layout.
            EXPECT_EQ(ReadOrderFileSection(file.string(), section), ReadOrderFileSectionThroughIni(file.string(), section));
        }
    }
    // Makes sure that at least four real order files were found. With wrong directories the loop
    // would run over the written cases alone and still pass.
    EXPECT_GT(texts.size(), cases.size() + 3);
    fs::remove_all(folder);
}

TEST(FieldOrderKeys, SortMethods) {
    FieldKeyContext context = Context();
    // The position is padded to three digits and leads the key, so the order of the rules decides
    // before anything else. Method 6 adds the tag: position 3 and tag 245 give "003245".
    EXPECT_EQ(KeyFor(3, 6, "245", "10", D + "aTitle"), "003245");
    // Method 1 adds the first digit of the tag and then "T" if the field has a $t, or a blank if
    // not. The blank sorts before "T", so plain names come ahead of names with a title.
    EXPECT_EQ(KeyFor(12, 1, "700", "1 ", D + "aName" + D + "tTitle"), "0127T");
    EXPECT_EQ(KeyFor(12, 1, "700", "1 ", D + "aName"), "0127 ");
    EXPECT_LT(KeyFor(12, 1, "700", "1 ", D + "aName"), KeyFor(12, 1, "700", "1 ", D + "tT"));
    // The position has room for three digits, and 1000 keeps its last three, "000". It would then
    // sort before position 1. Method 2 adds the first digit of the tag, here 6.
    EXPECT_EQ(KeyFor(1000, 2, "650", " 0", D + "aX"), "0006");
    // Method 9 gives a bare "*" without a position, so fields keyed by it all have the same key.
    // Methods 8 and 0 give the position and nothing more.
    EXPECT_EQ(KeyFor(9, 9, "650", " 0", D + "aX"), "*");
    EXPECT_EQ(KeyFor(4, 8, "650", " 0", D + "aX"), "004");
    EXPECT_EQ(KeyFor(4, 0, "650", " 0", D + "aX"), "004");
    EXPECT_EQ(KeyFor(4, 11, "650", "2 ", D + "aX"), "0042");
    // Method 13 takes the text of the first $c as it stands, blanks included, and does not look at
    // the second one. Without a $c, eight zeros take its place.
    EXPECT_EQ(KeyFor(4, 13, "650", "2 ", D + "aX" + D + "c 1990 " + D + "cZ"), "004 1990 ");
    EXPECT_EQ(KeyFor(4, 13, "650", "2 ", D + "aX"), "00400000000");
    // Method 14 uses $2 with its outer blanks removed but its case kept, followed by the tag, or
    // "0" if there is no $2. Method 12 does the same with $3, but passes the text through
    // normString and uses "*" when it is missing.
    EXPECT_EQ(KeyFor(4, 14, "336", "  ", D + "atext" + D + "2 rdacontent "), "004rdacontent336");
    EXPECT_EQ(KeyFor(4, 14, "336", "  ", D + "atext"), "0040336");
    EXPECT_EQ(KeyFor(4, 12, "336", "  ", D + "atext" + D + "3 vol. 1 "), "004VOL. 1336");
    EXPECT_EQ(KeyFor(4, 12, "336", "  ", D + "atext"), "004*336");
}

TEST(FieldOrderKeys, SecondIndicatorAndThesaurus) {
    EXPECT_EQ(KeyFor(5, 3, "650", " 0", D + "aX"), "0050");
    // With second indicator 7 the source in $2 is added after the 7. Known sources become a digit,
    // so mesh gives "72" and lcshac "71"; another source such as fast is added as text.
    EXPECT_EQ(KeyFor(5, 3, "650", " 7", D + "aX" + D + "2mesh"), "00572");
    EXPECT_EQ(KeyFor(5, 3, "650", " 7", D + "aX" + D + "2lcshac"), "00571");
    EXPECT_EQ(KeyFor(5, 3, "650", " 7", D + "aX" + D + "2fast"), "0057fast");
    EXPECT_EQ(KeyFor(5, 3, "650", " 7", D + "aX"), "0057");
    // In a 654 the $2 is read although the second indicator is 0 and not 7: the 0 stays and nal
    // adds a 3.
    EXPECT_EQ(KeyFor(5, 3, "654", " 0", D + "aX" + D + "2nal"), "00503");
    // A 653 takes its indicator from sortingIndicator653 in the context, which is "9" unless it is
    // set. Another field with a blank second indicator gets the byte 0xFF, which sorts behind all
    // digits because strings compare their characters as unsigned.
    EXPECT_EQ(KeyFor(5, 3, "653", "  ", D + "aX"), "0059");
    EXPECT_EQ(KeyFor(5, 3, "650", "  ", D + "aX"), std::string("005\xFF"));
    FieldKeyContext context = Context();
    context.sortingIndicator653 = "3";
    EXPECT_EQ(KeyFor(5, 3, "653", "  ", D + "aX", context), "0053");
    EXPECT_GT(KeyFor(5, 3, "650", "  ", D + "aX"), KeyFor(5, 3, "650", " 7", D + "aX" + D + "2zz"));
}

TEST(FieldOrderKeys, LocalSubfield5) {
    FieldKeyContext context = Context();
    // With no nuc set there is nothing to compare $5 with, so the key ends after the tag. As soon
    // as nuc is set a digit follows: 6 for a field with the library's own $5, 9 for one with
    // another $5 or none.
    EXPECT_EQ(KeyFor(2, 4, "590", "  ", D + "aNote" + D + "5DLC", context), "002590");
    context.nuc = "DLC";
    context.nucSubfield5List = D + "5DLC";
    EXPECT_EQ(KeyFor(2, 4, "590", "  ", D + "aNote" + D + "5DLC", context), "0025906");
    // The first $5 does not match but the second does, so the search goes on past the first.
    // Blanks around the code and the ending "-R" do not prevent the match.
    EXPECT_EQ(KeyFor(2, 4, "590", "  ", D + "5xx" + D + "aNote" + D + "5 DLC-R ", context), "0025906");
    EXPECT_EQ(KeyFor(2, 4, "590", "  ", D + "aNote" + D + "5CU", context), "0025909");
    EXPECT_EQ(KeyFor(2, 4, "590", "  ", D + "aNote", context), "0025909");
    // Written in parentheses, nuc turns the 6 of a matching field into 5. The list of $5 values
    // stays as it was set above.
    context.nuc = "(DLC)";
    EXPECT_EQ(KeyFor(2, 4, "590", "  ", D + "aNote" + D + "5DLC", context), "0025905");
}

TEST(FieldOrderKeys, References) {
    // A leading $w n and no $w at all file alike, by heading.
    EXPECT_EQ(KeyFor(5, 5, "400", "1 ", D + "wnnna" + D + "aSmith, J."), "0054nSMITH, J.");
    EXPECT_EQ(KeyFor(5, 5, "410", "2 ", D + "aSmith, J."), "0054nSMITH, J.");
    // The key holds the position, the first digit of the tag, the first letter of $w and the
    // normalised heading. Here that is 005, 5, g and JONES: the $w is found behind the heading,
    // and the $i after it does not enter the text.
    EXPECT_EQ(KeyFor(5, 5, "500", "1 ", D + "aJones" + D + "wg" + D + "iX"), "0055gJONES");
    EXPECT_EQ(KeyFor(5, 5, "500", "1 ", D + "wg"), "0055gG");
    // Without a $w the letter is n. A $5 behind the heading is left out, but one that leads the
    // field becomes part of the heading text, as the next check shows.
    EXPECT_EQ(KeyFor(5, 5, "500", "1 ", D + "aJones" + D + "5DLC"), "0055nJONES");
    EXPECT_EQ(KeyFor(5, 5, "500", "1 ", D + "5DLC" + D + "aJones"), "0055nDLC JONES");
    // The first digit of the tag stands before the heading, so a 4XX reference sorts ahead of a
    // 5XX one even when its heading is later in the alphabet.
    EXPECT_LT(KeyFor(5, 5, "451", " 0", D + "aZurich"), KeyFor(5, 5, "500", "1 ", D + "wg" + D + "aA"));
}

TEST(FieldOrderKeys, Subfield8Links) {
    // The link number from $8 is padded to three digits, and a longer one is kept whole and not
    // cut. If a dot follows, the part from the dot on and the tag are added: "12.3" in an 863
    // gives "012.3863". Without a dot the tag is left out, and without a $8 the number is "000".
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "81" + D + "a1"), "007001");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "8 1.1 " + D + "a1"), "007001.1863");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "812.3"), "007012.3863");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "8123"), "007123");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "81234"), "0071234");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "8.5"), "007000.5863");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "81234.5"), "0071234.5863");
    EXPECT_EQ(KeyFor(7, 7, "863", "  ", D + "aX"), "007000");
}

// A tag takes the first rule whose range holds it, the bounds compared as text: overlapping
// ranges, a bound shorter than a tag, a range that ends before it begins, letters in a bound.
TEST(FieldOrderKeys, TagTakesTheFirstRuleWhoseRangeHoldsIt) {
    FieldOrderRules rules;
    FieldKeyContext context = Context();
    rules.ClearFldOrder("A");
    rules.SetFldOrder("A", "100", "199", 6);
    rules.SetFldOrder("A", "050", "150", 6);
    rules.SetFldOrder("A", "5", "59", 6);     // "500" to "589": "590" sorts after "59"
    rules.SetFldOrder("A", "700", "6ZZ", 6);  // holds no tag
    rules.SetFldOrder("A", "9XX", "9ZZ", 6);  // holds no three-digit tag
    rules.SetFldOrder("A", "001", "999", 6);
    // The first three digits of each key are the position of the winning rule. 150 lies in both
    // 100-199 and 050-150 and takes the earlier one, giving "001150", while 099 lies in the second
    // range alone and gives "002099". 999 is not in 9XX-9ZZ, because the character "9" sorts
    // before "X".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"100", "001100"}, {"150", "001150"}, {"199", "001199"}, {"050", "002050"},
        {"099", "002099"}, {"049", "006049"}, {"500", "003500"}, {"589", "003589"},
        {"590", "006590"}, {"650", "006650"}, {"700", "006700"}, {"999", "006999"},
        // Beyond every range: the last rule, with its own position.
        {"000", "006000"},
    };
    // Asked twice: the first asking makes the index of tags, the second reads it.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [tag, key] : cases)
            EXPECT_EQ(rules.ComputeFieldOrderKey("A", tag, "  ", D + "aX", context), key) << tag;
}

TEST(FieldOrderKeys, Pairing880) {
    FieldOrderRules rules;
    FieldKeyContext context = Context();
    rules.ClearFldOrder("A");
    rules.SetFldOrder("A", "100", "199", 6);
    // The switch takes no position although it is set between two rules, so 400-499 is rule 2 and
    // not rule 3.
    rules.SetFldOrder("A", "880", "880", 8);
    rules.SetFldOrder("A", "400", "499", 6);
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "100", "1 ", D + "6880-01" + D + "aX", context),
              "001100" + D + "6001");
    // The 880 is keyed under the tag named in its $6, so it gets the rule and the tag of its
    // partner. Both keys end in the same linking number, and the added " G" makes the 880 sort
    // right behind the 100 it belongs to. The script code after the slash plays no part.
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "880", "1 ", D + "6100-01/(N" + D + "aX", context),
              "001100" + D + "6001 G");
    // A linking number of 00 means that there is no partner, and it is not padded to three digits.
    // As text "00" sorts before "001", so such fields come ahead of the linked ones of the same
    // tag.
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "100", "1 ", D + "6880-00", context),
              "001100" + D + "600");
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "880", "1 ", D + "6100-00", context),
              "001100" + D + "600 G");
    // A longer linking number keeps its last three digits, so 1234 becomes 234.
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "880", "1 ", D + "6400-1234", context),
              "002400" + D + "6234 G");
    // No $6: keyed under 880 itself, which falls to the last rule.
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "880", "1 ", D + "aX", context), "002880");
    // A tag beyond every range takes the last rule with its own position.
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "ABC", "  ", D + "aX", context), "002ABC");
    // Without pairing, the $6 plays no part.
    rules.ClearFldOrder("A");
    rules.SetFldOrder("A", "100", "199", 6);
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "100", "1 ", D + "6880-01" + D + "aX", context), "001100");
}

TEST(FieldOrderKeys, PairedLcAndOtherFamily) {
    FieldOrderRules rules;
    FieldKeyContext context = Context();
    rules.ClearFldOrder("B");
    rules.SetFldOrder("B", "600", "699", 3);
    rules.SetFldOrder("B", "880", "880", 10);
    // With pairedLc on, the linked 880 is keyed as if its second indicator were 0, so the 4 it
    // carries is not used. After the change to method 8 below, the same field gives "0014", with
    // its own indicator.
    EXPECT_EQ(rules.ComputeFieldOrderKey("B", "880", " 4", D + "6650-02" + D + "aX", context),
              "0010" + D + "6002 G");
    rules.ClearFldOrder("B");
    rules.SetFldOrder("B", "600", "699", 3);
    rules.SetFldOrder("B", "880", "880", 8);
    EXPECT_EQ(rules.ComputeFieldOrderKey("B", "880", " 4", D + "6650-02" + D + "aX", context),
              "0014" + D + "6002 G");

    // The other family: an empty table gives the linkage part alone; past the last
    // rule, the last method with the next position.
    rules.SetFldOrder("Q", "880", "880", 8);
    EXPECT_EQ(rules.ComputeFieldOrderKey("Q", "100", "1 ", D + "6880-03", context), D + "6003");
    rules.SetFldOrder("Q", "001", "009", 6);
    // The tag lies past the only rule, so it gets position 2 with the method of rule 1. The "A"
    // table behaves differently: there a tag beyond every range keeps the position of the last
    // rule.
    EXPECT_EQ(rules.ComputeFieldOrderKey("Q", "245", "1 ", D + "aX", context), "002245");
}

TEST(FieldOrderKeys, UnorderedConstructionRule) {
    FieldOrderRules rules;
    FieldKeyContext context = Context();
    // This switches pairing on but adds no rule, so the construction rule over 000-999 still takes
    // every tag. Its method 9 gives "*" alone, and even the linking number from $6 is left out.
    rules.SetFldOrder("A", "880", "880", 8);
    EXPECT_EQ(rules.ComputeFieldOrderKey("A", "100", "1 ", D + "6880-01" + D + "aX", context), "*");
}

// ---------------------------------------------------------------- subfield order

std::vector<std::pair<int, std::string>> Groups(const SubfieldOrderPattern& pattern) {
    // Keeps the type and the codes of each group, in order. As the notation test shows, 0 is a
    // group without a mark, 1 stands for "#", 2 for "!" and 3 for "^".
    std::vector<std::pair<int, std::string>> out;
    for (const SubfieldOrderGroup& g : pattern.groups) out.emplace_back(g.type, g.codes);
    return out;
}

// Parses one instruction into a table of its own. The table is not indexed, so the groups are
// those of the instruction alone, without a catch-all.
SubfieldOrderPattern Parse(const std::string& instruction) {
    SubfieldOrderTable table;
    FieldOrderRules::AddSubfieldOrderPattern(table, "100", instruction);
    return table.patterns.at(0);
}

TEST(SubfieldOrderPatterns, Notation) {
    // A code outside braces is a group of its own, so "6a" gives two groups, while "{u4}" gives
    // one. The k stands in both the third and the fifth group and is therefore listed in
    // repeatedCodes.
    SubfieldOrderPattern name = Parse("6a{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}");
    EXPECT_EQ(Groups(name), (std::vector<std::pair<int, std::string>>{
                                {0, "6"}, {0, "a"}, {1, "qbcdek"}, {0, "u4"}, {2, "tkfghlmnoprs"},
                                {1, "vxyz"}}));
    EXPECT_EQ(name.repeatedCodes, "k");
    // The same mark gives type 4 for the first "@" group and 5 for the second.
    EXPECT_EQ(Groups(Parse("{@ab}c{@ad}")),
              (std::vector<std::pair<int, std::string>>{{4, "ab"}, {0, "c"}, {5, "ad"}}));
    // A mark in empty braces is not lost but passes to the next code, so a gets type 1 and b is
    // plain again. Empty braces with nothing behind them give no group, whereas an empty
    // instruction gives one group without codes.
    EXPECT_EQ(Groups(Parse("{#}ab")), (std::vector<std::pair<int, std::string>>{{1, "a"}, {0, "b"}}));
    EXPECT_EQ(Groups(Parse("")), (std::vector<std::pair<int, std::string>>{{0, ""}}));
    EXPECT_TRUE(Groups(Parse("{}{#}")).empty());
    // A brace that is never closed takes in the rest of the instruction, and a closing brace
    // without an opening one is passed over.
    EXPECT_EQ(Groups(Parse("a{^bc")), (std::vector<std::pair<int, std::string>>{{0, "a"}, {3, "bc"}}));
    EXPECT_EQ(Groups(Parse("a}b")), (std::vector<std::pair<int, std::string>>{{0, "a"}, {0, "b"}}));
}

// Record objects start from the same tables: a change to one object's patterns (a new
// pattern, the catch-all entries of indexing, clearing) reaches no other object, and no
// object made later.
TEST(SubfieldOrderPatterns, AChangeToOneObjectsTableLeavesTheOthersAlone) {
    FieldOrderRules first;
    // Taken as a copy and not a reference, so it keeps the starting state for the comparison even
    // if a later step were to reach the first object's table.
    const SubfieldOrderTable before = first.SfdOrderTable("A");
    ASSERT_FALSE(before.patterns.empty());
    FieldOrderRules second = first;
    second.SetSfdOrder("A", "100", "{#xyz}");
    FieldOrderRules third;
    third.ReadySubfieldOrder("A");
    FieldOrderRules fourth;
    fourth.ClearSfdOrder("A");
    // Made after all the changes, to show that they did not reach the tables new objects start
    // from.
    const FieldOrderRules fifth;
    // The cast gives both list elements the same pointer type; without it the type of the list
    // could not be deduced, because fifth is const and first is not.
    for (const FieldOrderRules* unchanged : {static_cast<const FieldOrderRules*>(&first), &fifth}) {
        const SubfieldOrderTable& table = unchanged->SfdOrderTable("A");
        ASSERT_EQ(table.patterns.size(), before.patterns.size());
        for (size_t i = 0; i < table.patterns.size(); ++i) {
            EXPECT_EQ(table.patterns[i].tag, before.patterns[i].tag) << i;
            EXPECT_EQ(Groups(table.patterns[i]), Groups(before.patterns[i])) << before.patterns[i].tag;
        }
    }
    const SubfieldOrderTable& changed = second.SfdOrderTable("A");
    const auto at100 = std::find_if(changed.patterns.begin(), changed.patterns.end(),
                                    [](const SubfieldOrderPattern& p) { return p.tag == "100"; });
    ASSERT_NE(at100, changed.patterns.end());
    EXPECT_EQ(Groups(*at100), (std::vector<std::pair<int, std::string>>{{1, "xyz"}}));
    EXPECT_EQ(third.SfdOrderTable("A").patterns.back().tag, "XXX");
    EXPECT_TRUE(fourth.SfdOrderTable("A").patterns.empty());
}

// An order file that names a tag twice: the later line's pattern takes the earlier one's
// place, and the tags keep the order of their first lines.
TEST(SubfieldOrderPatterns, ATagNamedAgainKeepsItsPlace) {
    FieldOrderRules rules;
    // Three patterns in the end also mean that loading dropped the built-in ones and that the
    // comment row made none.
    rules.LoadSubfieldOrderFromLines("A", {"100=6a{#qbcdek}", "110=ab", "; a comment", "100=a{#vxyz}", "111=a"});
    const SubfieldOrderPatterns& patterns = rules.SfdOrderTable("A").patterns;
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0].tag, "100");
    EXPECT_EQ(Groups(patterns[0]), (std::vector<std::pair<int, std::string>>{{0, "a"}, {1, "vxyz"}}));
    EXPECT_EQ(patterns[1].tag, "110");
    EXPECT_EQ(patterns[2].tag, "111");
}

// An order file's lines are kept between record objects while the file stays the same
// one: an edited file (here a longer one, from some seconds ago so that its lines are
// kept) is read again by the next record object.
TEST(SubfieldOrderPatterns, AnEditedOrderFileIsReadAgain) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs at the same time from writing to each other's
    // file.
    const fs::path folder = fs::temp_directory_path() / ("daro_order_file_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "authsup.cfg";
    // Writes the file and then dates it back. The stream is closed at the end of its statement,
    // before the times are set; a later flush would put the current time back. The failing
    // assertion leaves this lambda and not the whole test.
    const auto write = [&](const std::string& content, int secondsAgo) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        const struct timespec times[2] = {{std::time(nullptr) - secondsAgo, 0}, {std::time(nullptr) - secondsAgo, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    write("[SubfieldOrder]\n100=a{#qd}\n", 20);
    FieldOrderRules first;
    first.LoadSubfieldOrderFromFile("A", file.string());
    ASSERT_EQ(first.SfdOrderTable("A").patterns.size(), 1u);
    EXPECT_EQ(Groups(first.SfdOrderTable("A").patterns[0]), (std::vector<std::pair<int, std::string>>{{0, "a"}, {1, "qd"}}));
    // The second writing differs in both length and time, 10 seconds ago against 20, so the kept
    // lines can be told to be out of date.
    write("[SubfieldOrder]\n100=a{#qbd}\n110=ab\n", 10);
    FieldOrderRules second;
    second.LoadSubfieldOrderFromFile("A", file.string());
    const SubfieldOrderPatterns& patterns = second.SfdOrderTable("A").patterns;
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(Groups(patterns[0]), (std::vector<std::pair<int, std::string>>{{0, "a"}, {1, "qbd"}}));
    EXPECT_EQ(patterns[1].tag, "110");
    fs::remove_all(folder);
}

// The shipped "bibsup.cfg" gives the built-in bibliographic orders row for row, and its
// table is the built-in one; a file that differs in one row, in the order of two rows or by
// a row given again is read as it stands, whatever the built-in order says.
TEST(SubfieldOrderPatterns, AnOrderFileDifferingFromTheBuiltInOrdersIsReadAsItStands) {
    const std::vector<std::string> shipped =
        ReadOrderFileSection(std::string(DARO_CONFIG_DIR) + "/bibsup.cfg", "SubfieldOrder");
    // Gives the index of the first line that begins with the given text, or the number of lines if
    // there is none. The callers use the result as an index, so the row they name must exist.
    const auto at = [&](const std::vector<std::string>& lines, const std::string& start) {
        return static_cast<std::size_t>(
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }) -
            lines.begin());
    };
    // The variants below are built from these rows, so a change to the shipped file is reported
    // here first and not as a puzzling failure further down.
    ASSERT_EQ(shipped[at(shipped, "245=")], "245=6a{#bcfghknps}");
    ASSERT_LT(at(shipped, "010="), at(shipped, "013="));
    FieldOrderRules builtIn;
    builtIn.ReadySubfieldOrder("B");
    const auto patternOf = [](const FieldOrderRules& rules, const std::string& tag) {
        const SubfieldOrderPatterns& patterns = rules.SfdOrderTable("B").patterns;
        for (const SubfieldOrderPattern& p : patterns)
            if (p.tag == tag) return Groups(p);
        return std::vector<std::pair<int, std::string>>{};
    };
    const std::vector<std::pair<int, std::string>> catchAll{{1, kCatchAllCodes}};
    // Readying a table adds the catch-all group to a pattern, so the expected groups need it too.
    // The list is taken by value, and the caller's own is not changed.
    const auto closed = [&](std::vector<std::pair<int, std::string>> groups) {
        groups.insert(groups.end(), catchAll.begin(), catchAll.end());
        return groups;
    };

    std::vector<std::string> oneRow = shipped;
    // Puts the 6 and the a into the group of any order. The pattern has the same codes as the
    // shipped one but one group in place of three, so a comparison by codes alone would miss the
    // change.
    oneRow[at(oneRow, "245=")] = "245={#6abcfghknps}";
    std::vector<std::string> swapped = shipped;
    std::swap(swapped[at(swapped, "010=")], swapped[at(swapped, "013=")]);
    std::vector<std::string> again = shipped;
    again.push_back("100=a");
    const struct {
        const char* name;
        const std::vector<std::string>& lines;
        std::vector<std::pair<int, std::string>> pattern245, pattern100;
        const char* firstTag;
    } cases[] = {
        {"shipped", shipped, closed({{0, "6"}, {0, "a"}, {1, "bcfghknps"}}),
         closed({{0, "6"}, {0, "a"}, {1, "bcdgq"}, {0, "eu4"}, {2, "tfgklnp"}}), "010"},
        {"one row changed", oneRow, closed({{1, "6abcfghknps"}}),
         closed({{0, "6"}, {0, "a"}, {1, "bcdgq"}, {0, "eu4"}, {2, "tfgklnp"}}), "010"},
        {"two rows swapped", swapped, closed({{0, "6"}, {0, "a"}, {1, "bcfghknps"}}),
         closed({{0, "6"}, {0, "a"}, {1, "bcdgq"}, {0, "eu4"}, {2, "tfgklnp"}}), "013"},
        {"a row given again", again, closed({{0, "6"}, {0, "a"}, {1, "bcfghknps"}}), closed({{0, "a"}}), "010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldOrderRules rules;
        // Loading takes the rows as they are, and readying adds the catch-all. None of the
        // variants brings in a new tag: the repeated 100 replaces its earlier pattern, so the
        // table stays as long as the built-in one.
        rules.LoadSubfieldOrderFromLines("B", c.lines);
        rules.ReadySubfieldOrder("B");
        EXPECT_EQ(patternOf(rules, "245"), c.pattern245);
        EXPECT_EQ(patternOf(rules, "100"), c.pattern100);
        EXPECT_EQ(rules.SfdOrderTable("B").patterns[0].tag, c.firstTag);
        EXPECT_EQ(rules.SfdOrderTable("B").patterns.size(), builtIn.SfdOrderTable("B").patterns.size());
    }
    // The built-in table is as it was, whatever the files made of theirs.
    EXPECT_EQ(patternOf(builtIn, "245"), closed({{0, "6"}, {0, "a"}, {1, "bcfghknps"}}));
    FieldOrderRules later;
    later.ReadySubfieldOrder("B");
    EXPECT_EQ(patternOf(later, "245"), closed({{0, "6"}, {0, "a"}, {1, "bcfghknps"}}));
    EXPECT_EQ(later.SfdOrderTable("B").patterns[0].tag, "010");
}

// Tables that share a list of patterns (the built-in orders, an order file's read once)
// share what indexing makes of it; a table changed afterwards is changed alone, and one
// indexed after that change still gets the list as it was.
TEST(SubfieldOrderPatterns, TablesIndexedFromOneListStayEachTablesOwn) {
    FieldOrderRules first, second;
    first.ReadySubfieldOrder("A");
    second.ReadySubfieldOrder("A");
    // The lookup makes the pattern for 100 current in the object, and the groups are then copied
    // out. The result therefore stays good when a later lookup changes the current pattern.
    const auto heading = [](FieldOrderRules& rules) {
        rules.FindSubfieldOrderForTag("A", "100");
        return Groups(rules.CurrentPattern());
    };
    const std::vector<std::pair<int, std::string>> shipped{
        {0, "6"}, {0, "a"}, {1, "qbcdek"}, {0, "u4"}, {2, "tkfghlmnoprs"}, {1, "vxyz"}, {1, kCatchAllCodes}};
    EXPECT_EQ(heading(first), shipped);
    // Changes a table that was already indexed. It has to be readied again afterwards, and the
    // first object must still see the shipped pattern.
    second.SetSfdOrder("A", "100", "da");
    second.ReadySubfieldOrder("A");
    const std::vector<std::pair<int, std::string>> own{{0, "d"}, {0, "a"}};
    // Compares the first group alone, because readying adds a catch-all behind the groups of the
    // instruction.
    EXPECT_EQ(heading(second).front(), own.front());
    EXPECT_EQ(heading(first), shipped);
    FieldOrderRules third;
    third.ReadySubfieldOrder("A");
    EXPECT_EQ(heading(third), shipped);
    EXPECT_EQ(third.SfdOrderTable("A").patterns.back().tag, "XXX");
    // Now the first object changes its table, the other way round from before. The third one,
    // indexed from the same list, must keep its 110.
    first.SetSfdOrder("A", "110", "ba");
    first.ReadySubfieldOrder("A");
    first.FindSubfieldOrderForTag("A", "110");
    EXPECT_EQ(Groups(first.CurrentPattern()).front(), (std::pair<int, std::string>{0, "b"}));
    third.FindSubfieldOrderForTag("A", "110");
    EXPECT_EQ(Groups(third.CurrentPattern()),
              (std::vector<std::pair<int, std::string>>{{0, "6"}, {0, "a"}, {1, "bcdgkn"}, {0, "eu4"},
                                                        {2, "tfhldgknmoprs"}, {1, "vxyz"}, {1, kCatchAllCodes}}));
    EXPECT_EQ(heading(second).front(), own.front());
    EXPECT_EQ(heading(first), shipped);
}

TEST(SubfieldOrderPatterns, IndexingAddsCatchAll) {
    SubfieldOrderTable table;
    FieldOrderRules::AddSubfieldOrderPattern(table, "100", "6a{#qbcdek}");
    FieldOrderRules::AddSubfieldOrderPattern(table, "110", "{}");
    // Lists every letter and digit already, so indexing adds no catch-all group to it. The 100
    // goes from three groups to four, and the empty 110 gets the catch-all as its only group.
    FieldOrderRules::AddSubfieldOrderPattern(table, "111", "{#abcdefghijklmnopqrstuvwxyz0123456789}");
    FieldOrderRules::IndexSubfieldOrderTable(table);
    ASSERT_EQ(table.patterns.size(), 4u);
    EXPECT_EQ(table.patterns[0].groups.size(), 4u);
    EXPECT_EQ(table.patterns[0].groups.back().codes, kCatchAllCodes);
    EXPECT_EQ(table.patterns[1].groups.size(), 1u);
    EXPECT_EQ(table.patterns[2].groups.size(), 1u);
    EXPECT_EQ(table.patterns[3].tag, "XXX");
    // Indexing again adds neither groups nor a second "XXX" pattern, so it can be repeated.
    FieldOrderRules::IndexSubfieldOrderTable(table);
    EXPECT_EQ(table.patterns.size(), 4u);
    SubfieldOrderTable empty;
    FieldOrderRules::IndexSubfieldOrderTable(empty);
    ASSERT_EQ(empty.patterns.size(), 1u);
    EXPECT_EQ(empty.patterns[0].tag, "XXX");
}

TEST(SubfieldOrderPatterns, Defaults) {
    FieldOrderRules rules;
    const auto& auth = rules.SfdOrderTable("A").patterns;
    const auto& bib = rules.SfdOrderTable("B").patterns;
    EXPECT_EQ(auth.size(), 66u);
    EXPECT_EQ(bib.size(), 168u);
    EXPECT_EQ(auth.back().tag, "788");
    EXPECT_EQ(bib.back().tag, "891");
    // Strictly ascending tags also rule out the same tag being listed twice.
    for (std::size_t i = 1; i < auth.size(); ++i) EXPECT_LT(auth[i - 1].tag, auth[i].tag);
    for (std::size_t i = 1; i < bib.size(); ++i) EXPECT_LT(bib[i - 1].tag, bib[i].tag);
    ASSERT_EQ(rules.SfdOrderTable("H").patterns.size(), 1u);
    EXPECT_EQ(rules.SfdOrderTable("H").patterns[0].tag, "999");
    EXPECT_EQ(rules.SfdOrderTable("Q").patterns.size(), 1u);
}

TEST(SubfieldOrderPatterns, LookupOfUnpreparedAndPreparedTables) {
    FieldOrderRules rules;
    // Defaults just set: the lookup prepares the table, so an unlisted tag gets the
    // catch-all entry, not the last pattern (788).
    rules.FindSubfieldOrderForTag("A", "245");
    EXPECT_EQ(rules.CurrentPattern().tag, "XXX");
    // The 66 built-in patterns and "XXX". Readying the table again below does not add another.
    EXPECT_EQ(rules.SfdOrderTable("A").patterns.size(), 67u);
    rules.ReadySubfieldOrder("A");
    EXPECT_EQ(rules.SfdOrderTable("A").patterns.size(), 67u);
    rules.FindSubfieldOrderForTag("A", "245");
    EXPECT_EQ(rules.CurrentPattern().tag, "XXX");
    rules.FindSubfieldOrderForTag("A", "100");
    EXPECT_EQ(rules.CurrentPattern().tag, "100");
    // Six groups from the instruction and the catch-all.
    EXPECT_EQ(rules.CurrentPattern().groups.size(), 7u);
    // An emptied table is prepared on first use and orders nothing.
    rules.ClearSfdOrder("B");
    rules.FindSubfieldOrderForTag("B", "245");
    EXPECT_EQ(rules.CurrentPattern().tag, "XXX");
    EXPECT_EQ(rules.SubfieldOrderPosition('c', 'a', 0, false), 0);
}

TEST(SubfieldOrderPatterns, LookupByTagOfDigitsOrNot) {
    FieldOrderRules rules;
    rules.ClearSfdOrder("A");
    rules.SetSfdOrder("A", "100", "{ab}");
    rules.SetSfdOrder("A", "9XX", "{cd}");
    rules.SetSfdOrder("A", "100", "{ef}");
    // A tag given again has its new pattern, found by its number as a name is by name.
    rules.FindSubfieldOrderForTag("A", "100");
    EXPECT_EQ(rules.CurrentPattern().groups[0].codes, "ef");
    rules.FindSubfieldOrderForTag("A", "9XX");
    EXPECT_EQ(rules.CurrentPattern().groups[0].codes, "cd");
    // The X in a stored tag is a plain character in the lookup and does not stand for a digit: 999
    // does not find "9XX", and neither does "9xx" in lower case. Tags that are too short or too
    // long fall to the catch-all as well.
    for (const char* unlisted : {"000", "999", "10", "1000", "9xx"}) {
        rules.FindSubfieldOrderForTag("A", unlisted);
        EXPECT_EQ(rules.CurrentPattern().tag, "XXX") << unlisted;
    }
    // A pattern added later is found once the table is prepared again.
    rules.SetSfdOrder("A", "999", "{gh}");
    rules.FindSubfieldOrderForTag("A", "999");
    EXPECT_EQ(rules.CurrentPattern().tag, "999");
}

TEST(SubfieldOrderPatterns, SectionLoader) {
    FieldOrderRules rules;
    rules.ClearSfdOrder("A");
    rules.LoadSubfieldOrderFromFile("A", kFixtures + "extended.cfg");
    const auto& patterns = rules.SfdOrderTable("A").patterns;
    // Loading adds no catch-all by itself, so there are just the two patterns of the file. That of
    // 100 is b before a, in the order written and not in that of the alphabet.
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].tag, "100");
    EXPECT_EQ(Groups(patterns[0]), (std::vector<std::pair<int, std::string>>{{0, "b"}, {0, "a"}}));
    EXPECT_EQ(patterns[1].tag, "245");
}

// The arguments are the code before, the code in question, the code after it and whether a title
// has begun; 0 stands for no neighbour. The result is -1 if the code belongs before its left
// neighbour, 1 if it belongs behind its right one and 0 if it may stay.
TEST(SubfieldOrderPosition, NameHeadingPattern) {
    FieldOrderRules rules;
    rules.ReadySubfieldOrder("A");
    rules.FindSubfieldOrderForTag("A", "100");
    // a, d, c: d and c share a group of any order.
    EXPECT_EQ(rules.SubfieldOrderPosition('a', 'd', 'c', false), 0);
    EXPECT_EQ(rules.SubfieldOrderPosition('d', 'c', 0, false), 0);
    // d, a: the a belongs before the d.
    EXPECT_EQ(rules.SubfieldOrderPosition('d', 'a', 0, false), -1);
    EXPECT_EQ(rules.SubfieldOrderPosition(0, 'd', 'a', false), 1);
    // $0 falls to the catch-all group, after everything listed.
    EXPECT_EQ(rules.SubfieldOrderPosition('a', '0', 'd', false), 1);
    EXPECT_EQ(rules.SubfieldOrderPosition('0', 'v', 0, false), -1);
    // a, f, t: the t leads its group and may not follow the f.
    EXPECT_EQ(rules.SubfieldOrderPosition('f', 't', 0, false), -1);
    // A k after a t belongs to the title group.
    EXPECT_EQ(rules.SubfieldOrderPosition('t', 'k', 0, true), 0);
    // Without the title flag k counts as part of the earlier group qbcdek, which belongs before t.
    // With the flag set it is taken from the title group, and its place is right.
    EXPECT_EQ(rules.SubfieldOrderPosition('t', 'k', 0, false), -1);
    EXPECT_EQ(rules.SubfieldOrderPosition(0, 'a', 0, false), 0);
    // Plain group in written order: 6 and a are groups of their own.
    EXPECT_EQ(rules.SubfieldOrderPosition('a', '6', 0, false), -1);
}

TEST(SubfieldOrderPosition, FirstGroupHasNoInnerOrder) {
    FieldOrderRules rules;
    rules.ClearSfdOrder("A");
    // The same three codes are once the first group and once the second. As the first group they
    // may stand in any order, so c before a is accepted; behind the 6 the written order counts,
    // and the a must move ahead of the c.
    rules.SetSfdOrder("A", "066", "{abc}");
    rules.SetSfdOrder("A", "067", "6{abc}");
    rules.ReadySubfieldOrder("A");
    rules.FindSubfieldOrderForTag("A", "066");
    EXPECT_EQ(rules.SubfieldOrderPosition('c', 'a', 0, false), 0);
    rules.FindSubfieldOrderForTag("A", "067");
    EXPECT_EQ(rules.SubfieldOrderPosition('c', 'a', 0, false), -1);
    EXPECT_EQ(rules.SubfieldOrderPosition(0, 'c', 'a', false), 1);
}

TEST(FindSubfieldOrderRule, GroupsAndTitleRule) {
    FieldOrderRules rules;
    rules.ReadySubfieldOrder("A");
    rules.FindSubfieldOrderForTag("A", "100");
    int16_t number = 0, type = 0, count = 0;
    std::string codes = "untouched";
    rules.FindSubfieldOrderRule('k', false, number, type, codes, count);
    // Groups are numbered from 0: 6, a, qbcdek, u4 and then the title group, so k is found in
    // group 2, or in group 4 once a title has begun. The count then no longer includes the group
    // before the title.
    EXPECT_EQ(number, 2);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(codes, "qbcdek");
    EXPECT_EQ(count, 3);  // qbcdek, tkfghlmnoprs and the catch-all
    rules.FindSubfieldOrderRule('k', true, number, type, codes, count);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(count, 2);
    codes = "untouched";
    rules.FindSubfieldOrderRule('$', false, number, type, codes, count);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(type, 2);
    // A count of 0 is the sign that no group has the code. The number still comes back as 1 and
    // the codes keep their old text, so neither of them can be used to tell.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(codes, "untouched");
}

}  // namespace

namespace {

// The shipped order files give the same rules and patterns as the built-in defaults.
TEST(ShippedOrderFiles, MatchTheBuiltInDefaults) {
    const std::string config = std::string(DARO_CONFIG_DIR) + "/";
    const std::pair<const char*, const char*> files[] = {
        {"A", "authsup.cfg"}, {"B", "bibsup.cfg"}, {"H", "holdsup.cfg"}};
    for (const auto& [letter, file] : files) {
        FieldOrderRules loaded;
        loaded.LoadFieldOrderFromFile(letter, config + file);
        loaded.LoadSubfieldOrderFromFile(letter, config + file);
        FieldOrderRules builtIn;
        // The construction rule has to go first: readying fills in the default rules for an empty
        // table and would otherwise just add the closing rule.
        builtIn.ClearFldOrder(letter);
        builtIn.ReadyFieldOrder(letter);
        builtIn.ReadyFieldOrder(letter);  // the closing generic rule
        EXPECT_EQ(Rules(loaded, letter), Rules(builtIn, letter)) << file;
        EXPECT_TRUE(loaded.Pairing(letter).paired) << file;
        EXPECT_EQ(loaded.Pairing(letter).pairedLc, builtIn.Pairing(letter).pairedLc) << file;
        // Neither table has been readied or looked up, so no catch-all entries are in the
        // comparison.
        const auto& a = loaded.SfdOrderTable(letter).patterns;
        const auto& b = builtIn.SfdOrderTable(letter).patterns;
        // Stops on different sizes, because the loop uses the same index for both lists.
        ASSERT_EQ(a.size(), b.size()) << file;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].tag, b[i].tag) << file;
            EXPECT_EQ(Groups(a[i]), Groups(b[i])) << file << " " << a[i].tag;
        }
    }
}

}  // namespace
