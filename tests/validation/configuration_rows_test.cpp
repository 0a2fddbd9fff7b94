// Damaged rows of the validator's configuration files: each is named with its file and
// line in one notice and skipped; the rows around it are read, and validation runs to its end.

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "fixup_step_support.h"
#include "rules_support.h"
#include "settings/configuration_notices.h"
#include "validation/configuration_file.h"
#include "validation/validation_steps.h"
#include "validation/validation_test_support.h"

namespace {

namespace fs = std::filesystem;

// The lines a file of the folder holds (its last line ended or not).
long LinesOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

std::string ContentOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AppendToFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
}

// The notices of the reading of the configuration.
std::vector<std::string> ReadingNotices(const CertanClassUtf8& v) {
    std::vector<std::string> texts;
    for (const ValidatorNotice& n : v.Notices())
        if (n.Title == "Reading the configuration") texts.push_back(n.Text);
    return texts;
}

// A record of Chabon's as the diacritics tests validate it.
void LoadChabon(Utf8MarcRecordClass& chabon) {
    fixup_test::Load(chabon, {{"008", fixup_test::k008}, {"040", "  $aDLC$beng$erda$cDLC"}, {"100", "1 $aChabon, Michael"}});
}

// What the shipped diacritics table gives a validator of its own: the validator and its
// messages for the record.
struct ShippedDiacritics {
    fs::path folder;
    std::unique_ptr<CertanClassUtf8> validator;
    std::vector<std::string> messages;
    explicit ShippedDiacritics(Utf8MarcRecordClass& record)
        : validator(validation_test::NewAuthorityValidator(folder)),
          messages(validation_test::Validate(*validator, record)) {}
};

struct DiacriticRowCase {
    const char* name;
    std::string rows;  // appended to the shipped file, each ending in a line feed
    long lineAfterShipped;  // the damaged row's line, counted after the shipped file's last
    std::string why;
};

TEST(ConfigurationRows, ADamagedDiacriticsRowIsNamedWithItsFileAndLineAndSkipped) {
    // What the shipped file gives, read by a validator of its own.
    Utf8MarcRecordClass chabon;
    LoadChabon(chabon);
    const ShippedDiacritics reading(chabon);
    const auto& shipped = reading.validator;
    const std::vector<std::string>& shippedMessages = reading.messages;
    ASSERT_GT(shipped->DiacriticCount, 20);
    EXPECT_TRUE(ReadingNotices(*shipped).empty());

    const DiacriticRowCase cases[] = {
        // The letter b: found in every $b and word holding it (the row that ended validation).
        {"letter", "Letter b\tX\t&H0062\tb\n", 1, "the code point &H0062 is not a combining mark"},
        {"blank", "blank\tX\t&H0020\ta e\n", 1, "the code point &H0020 is not a combining mark"},
        {"precomposed letter", "e acute\tX\t&H00E9\te\n", 1, "the code point &H00E9 is not a combining mark"},
        {"not hex", "acute\t&HE2\t&H03G1\ta e\n", 1, "the code point &H03G1 is not written as &H and up to six hex digits"},
        {"no &H", "acute\t&HE2\t0301\ta e\n", 1, "the code point 0301 is not written as &H and up to six hex digits"},
        {"beyond Unicode", "far\tX\t&H110000\ta\n", 1, "the code point &H110000 lies beyond U+10FFFF"},
        {"no tabs", "a row without tabs\n", 1, "no code point is given"},
        {"two fields", "acute\t&HE2\n", 1, "no code point is given"},
        {"partner a letter", "ligature\t&HEB\t&HFE20/&H0062\ta e\n", 1, "the code point &H0062 is not a combining mark"},
        {"combination", "[Double marks]\nacute umlaut\tX\t&H0301/&H0041\ta\n", 2,
         "the code point &H0041 is not a combining mark"},
        // Windows line ends and a comment before the row count as lines.
        {"after a comment", "# added\r\nLetter q\tX\t&H0071\tq\r\n", 2, "the code point &H0071 is not a combining mark"},
    };
    for (const DiacriticRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder;
        auto v = validation_test::NewAuthorityValidator(folder);
        const fs::path file = folder / "diacritics.cfg";
        const long line = LinesOfFile(file) + c.lineAfterShipped;
        AppendToFile(file, c.rows);
        MessageCentral().ResetAll();
        std::vector<std::string> messages;
        ASSERT_NO_THROW(messages = validation_test::Validate(*v, chabon));
        EXPECT_EQ(ReadingNotices(*v), std::vector<std::string>{"The configuration file " + file.string() +
                                                                " has a row that cannot be read; it was skipped: line " +
                                                                std::to_string(line) + ": " + c.why + "."});
        // Skipped whole: the tables are the shipped file's, and so are the messages.
        EXPECT_EQ(v->DiacriticCount, shipped->DiacriticCount);
        EXPECT_EQ(v->DiacriticCodes, shipped->DiacriticCodes);
        EXPECT_EQ(v->DiacriticCombinationCodes, shipped->DiacriticCombinationCodes);
        EXPECT_EQ(messages, shippedMessages);
    }
}

// A run of tabs between a row's fields stands for one, and a row may end with a carriage
// return before its line feed: the shipped table written so gives every mark, half and
// combination as written plainly, each with its name, bases and base-test flag.
TEST(ConfigurationRows, DiacriticsRowsWithRunsOfTabsAndWindowsLineEndsReadAsWrittenPlainly) {
    Utf8MarcRecordClass chabon;
    LoadChabon(chabon);
    const ShippedDiacritics reading(chabon);
    const auto& shipped = reading.validator;
    ASSERT_GT(shipped->DiacriticCount, 20);
    ASSERT_GT(shipped->DiacriticCombinationCount, 20);

    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const fs::path file = folder / "diacritics.cfg";
    std::string plain, spread;
    {
        std::ifstream in(file, std::ios::binary);
        plain.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(plain.find('\r'), std::string::npos);
    for (const char c : plain) {
        if (c == '\t') spread += "\t\t\t";
        else if (c == '\n') spread += "\r\n";
        else spread += c;
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << spread;
    }
    MessageCentral().ResetAll();
    EXPECT_EQ(validation_test::Validate(*v, chabon), reading.messages);
    EXPECT_TRUE(ReadingNotices(*v).empty());
    const auto same = [](const std::vector<DiacriticEntry>& a, const std::vector<DiacriticEntry>& b, int count) {
        const auto entry = [](const DiacriticEntry& e) {
            return std::tie(e.Name, e.Code, e.Bases, e.SkipBaseTest, e.FirstHalf, e.SecondHalf);
        };
        for (int i = 1; i <= count; ++i)
            EXPECT_EQ(entry(a[static_cast<size_t>(i)]), entry(b[static_cast<size_t>(i)])) << "entry " << i;
    };
    ASSERT_EQ(v->DiacriticCount, shipped->DiacriticCount);
    ASSERT_EQ(v->DiacriticCombinationCount, shipped->DiacriticCombinationCount);
    same(v->Diacritics, shipped->Diacritics, shipped->DiacriticCount);
    same(v->DiacriticCombinations, shipped->DiacriticCombinations, shipped->DiacriticCombinationCount);
    EXPECT_EQ(v->DiacriticCodes, shipped->DiacriticCodes);
    EXPECT_EQ(v->DiacriticCombinationCodes, shipped->DiacriticCombinationCodes);
    // The macron's bases as the file gives them, blank-separated between blanks.
    bool macron = false;
    for (int i = 1; i <= v->DiacriticCount; ++i)
        if (v->Diacritics[static_cast<size_t>(i)].Name == "macron") {
            macron = true;
            EXPECT_EQ(v->Diacritics[static_cast<size_t>(i)].Bases, " a e g h i j l n o q r u y \xC3\xA6 \xC5\x93 \xC6\xB0 ");
        }
    EXPECT_TRUE(macron);
}

TEST(ConfigurationRows, AFileDamagedThroughoutIsToldInOneNoticeNamingTheFirstTenRows) {
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const fs::path file = folder / "diacritics.cfg";
    const long first = LinesOfFile(file) + 1;
    std::string rows;
    for (int k = 0; k < 12; ++k) rows += "Letter\tX\t&H00" + std::to_string(41 + k) + "\tb\n";
    AppendToFile(file, rows);
    Utf8MarcRecordClass person;
    fixup_test::Load(person, {{"008", fixup_test::k008}, {"100", "1 $aPlum, Ada"}});
    validation_test::Validate(*v, person);
    std::string named;
    for (int k = 0; k < 10; ++k)
        named += std::string(k ? "; " : "") + "line " + std::to_string(first + k) + ": the code point &H00" +
                 std::to_string(41 + k) + " is not a combining mark";
    EXPECT_EQ(ReadingNotices(*v), std::vector<std::string>{"The configuration file " + file.string() +
                                                            " has 12 rows that cannot be read; they were skipped: " +
                                                            named + "; and 2 more."});
    // The next record is validated with the tables as read: nothing is told again.
    v->ClearNotices();
    validation_test::Validate(*v, person);
    EXPECT_TRUE(ReadingNotices(*v).empty());
}

// Error messages of the message centre as "TAG text" lines.
std::vector<std::string> CentreMessages() {
    std::vector<std::string> texts;
    for (int m = 1; m <= MessageCentral().ErrorMessageCount(); ++m) {
        MessageCentral().SetErrorMessageIndex(m);
        texts.push_back(MessageCentral().ErrorMessageTag() + " " + MessageCentral().ErrorMessageText());
    }
    return texts;
}

// ConferenceWords.txt: a row that is no word (control characters, octets that are not
// UTF-8, one that normalizes to nothing) is named and skipped, never entered as a word.
// "Meeting" and "Symposium" are words of the shipped list, so a body whose last $b is one of
// them is a conference: the 667 is offered. A row of punctuation alone once entered the
// empty form, and a body whose last $b holds punctuation alone was taken for a conference.
// A word list of the rules (special test 47) ends at its first empty row: the words after
// it are not read, and the row where the list stopped is named, once; a list whose empty
// rows close it, or that has none, reads in silence.
TEST(ConfigurationRows, AWordListEndedByAnEmptyRowBeforeMoreWordsIsNamed) {
    struct WordListCase {
        const char* name;
        std::string content;
        int poetry;  // the test's result for "Poetry": 3 listed, 4 not
        std::string named;
    };
    const WordListCase cases[] = {
        {"an empty row inside", "Fiction\nDrama\n\nPoetry\nEssays\n", 4,
         "ends at its empty row (line 3): 2 rows of words after it are not read. Remove the empty row to read the "
         "whole list."},
        {"line ends of CR LF", "Fiction\r\n\r\nPoetry\r\n", 4,
         "ends at its empty row (line 2): the row of words after it is not read. Remove the empty row to read the "
         "whole list."},
        {"empty rows at the end", "Fiction\nPoetry\n\n\n", 3, ""},
        {"no empty row", "Fiction\nPoetry", 3, ""},
    };
    for (const WordListCase& c : cases) {
        SCOPED_TRACE(c.name);
        validation_test::IsolateUserConfiguration();
        const fs::path folder = validation_test::NewTempFolder("wordlists");
        CertanClassUtf8 v;
        v.SetConfigurationFilePath(folder.string());
        std::ofstream(folder / "terms.txt", std::ios::binary) << c.content;
        RuleEngine& e = v.Rules();
        auto record = rules_test::Record({{"008", "021207n| acannaabn          |n aac     d"}, {"650", " 0$aPoetry"}});
        for (int run = 0; run < 2; ++run) {
            MessageCentral().ResetAll();
            rules_test::Involve(e, *record, "650");
            MatchItem item = rules_test::Item(e, "<47:650/a,terms.txt>");
            EXPECT_EQ(e.RunSpecialTestRule(*record, item), c.poetry);
        }
        std::vector<std::string> expected;
        if (!c.named.empty())
            expected.push_back("The word list " + (folder / "terms.txt").lexically_normal().string() + " " + c.named);
        EXPECT_EQ(ReadingNotices(v), expected);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}

TEST(ConfigurationRows, ADamagedConferenceWordsRowIsNamedAndNoWord) {
    struct WordCase {
        const char* name;
        std::string row;
        std::string why;
    };
    const WordCase cases[] = {
        {"punctuation", "...", "the row normalizes to nothing"},
        {"blanks", "   ", "the row normalizes to nothing"},
        {"tab", "ANNUAL\tMEETING", "the row holds a control character"},
        {"not UTF-8", "TAGUNG \xE4", "the row is not UTF-8 text"},
    };
    const std::string conferenceNote = "*Add 667: See also related access points for individual instances of this conference";
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder;
        auto v = validation_test::NewAuthorityValidator(folder);
        const fs::path file = folder / "ConferenceWords.txt";
        const long line = LinesOfFile(file) + 2;
        AppendToFile(file, "\n" + c.row + "\nSYMPOSIUM OF DAMAGED ROWS\n");
        auto offers667 = [&](const std::string& b) {
            Utf8MarcRecordClass body;
            fixup_test::Load(body, {{"008", fixup_test::k008}, {"110", "2 $aExample Society." + b}});
            MessageCentral().ResetAll();
            TestPccAndRecordConventions(*v, body);
            for (const std::string& m : CentreMessages())
                if (m.rfind("667 " + conferenceNote, 0) == 0) return true;
            return false;
        };
        EXPECT_TRUE(offers667("$bMeeting"));
        EXPECT_TRUE(offers667("$bSymposium of damaged rows"));  // the row after the damaged one
        EXPECT_FALSE(offers667("$b..."));
        EXPECT_FALSE(offers667("$bSecretariat"));
        EXPECT_EQ(ReadingNotices(*v), std::vector<std::string>{"The configuration file " + file.string() +
                                                                " has a row that cannot be read; it was skipped: line " +
                                                                std::to_string(line) + ": " + c.why + "."});
    }
    // The shipped list holds no such row.
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    Utf8MarcRecordClass body;
    fixup_test::Load(body, {{"008", fixup_test::k008}, {"110", "2 $aExample Society.$bMeeting"}});
    TestPccAndRecordConventions(*v, body);
    EXPECT_TRUE(ReadingNotices(*v).empty());
}

// The tag tables' rows the readers cannot take: each is named with its file and line (the
// line after the section header it is put under) and skipped, and the record is validated
// as with the shipped tables. A tag is three digits and 0 or 1 for its repeatability; an
// indicator value one character; a subfield code a lower-case letter or a digit.
TEST(ConfigurationRows, ADamagedTagTableRowIsNamedWithItsFileAndLineAndSkipped) {
    struct TagTableRowCase {
        const char* file;
        const char* section;  // the row goes right after this header
        std::string row;
        std::string why;
    };
    const std::string kItemForms =
        ": a tag and \"/\" with a subfield code or positions, \":\" with a position, \"=\" with a value, or a "
        "special test \"<number:...>\"";
    const TagTableRowCase cases[] = {
        {"master.cfg", "[Authority Fields]", "999=1000 0 Four digits",
         "the row is not a tag of three digits and its repeatability (0 or 1)"},
        {"master.cfg", "[Authority Fields]", "X1=100 0 Heading--Personal Name",
         "the key is not the field's number in the list"},
        {"amarc1xx.cfg", "[100]", "99=A 0  A capital letter",
         "the row is not a subfield code (a digit or a lower-case letter) and its repeatability (0 or 1)"},
        {"amarc1xx.cfg", "[100Ind1]", "9=00 Two digits",
         "the row is not an indicator value (a digit, a lower-case letter or \"_\") and its name"},
        // The fixed-field tables: a position that is no number was read as position 0, a
        // definition of 008/01 in the place of the kind of record.
        {"amarcfix.cfg", "[Authority]", "Kind of record,008/09,nine,1,",
         "the row's position and length are not numbers of at most four digits"},
        {"amarcfix.cfg", "[Leader]", "Record status LDR/05 5 1",
         "the row is neither a definition (name, value list, position and length, each ended by a comma) nor "
         "KEY=VALUE"},
        // A position past what the tables hold stopped the reading of the whole table.
        {"bmarcfix.cfg", "[Leader]", "Record status,LDR/05,40000,1,",
         "the row's position and length are not numbers of at most four digits"},
        {"lang.cfg", "[Language]", "en=English", "the key is not a language code of three lower-case letters"},
        // The obsolete elements: a row the readers passed over without a word.
        {"authobs.cfg", "[Subfields]", "022=lm A 0000",
         "the row is not three subfield codes, the formats and the date, parted by blanks"},
        {"authobs.cfg", "[Subfields]", "02=lmm A 0000",
         "the key is not a tag (three digits, and a digit more for a second row of the field)"},
        {"bibobs.cfg", "[CountryObsolete]", "3=xx", "the row is not a code, a blank and its name"},
        {"bibsup.cfg", "[FixedFieldLengths]", "007z=two,eight",
         "the row is not a length, or the least and the most length, in digits"},
        // A key the readers cannot take lost its value in silence: every forename heading
        // was then told its first indicator 0 is undefined.
        {"amarc1xx.cfg", "[100Ind1]", std::string("1\0=0 Forename", 13),
         "the key is not the row's number (one or two digits), so its value is not read"},
        {"amarc1xx.cfg", "[100Ind1]", "\xFF" "1=0 Forename",
         "the key is not the row's number (one or two digits), so its value is not read"},
        // A kind of record without its section: its positions went unchecked.
        {"amarcfix.cfg", "[000Code]", "0=Leader of authority records",
         "the row names no section of the kind's positions after a comma (\"0=Leader of authority records,Leader\")"},
        // A rule line that is no rule: its check never ran, and nothing said so.
        {"authvalid.cfg", "[TestRules]\r", "900=A 100 670 1 A rule without its T",  // a file of CR LF lines
         "the rule has no \" T \" between its condition and its test (or holds \" F \", which only a force rule "
         "may)"},
        // An item of a rule that cannot be read was left out: the rule then tested
        // something else, or never fired, and nothing said so.
        {"authvalid.cfg", "[TestRules]\r", "900=A 100 AND 24/a T 670 1 A condition with a two-digit tag",
         "the rule's condition holds an item that cannot be read (\"24/a\")" + kItemForms},
        {"authvalid.cfg", "[TestRules]\r", "901=A 100 T 670 OR 6700 1 A test with a four-digit tag",
         "the rule's test holds an item that cannot be read (\"6700\")" + kItemForms},
        {"authvalid.cfg", "[ForceRules]\r", "902=A 100 F <0:x> 1 A special test numbered 0",
         "the rule's action holds an item that cannot be read (\"<0:x>\")" + kItemForms},
    };
    Utf8MarcRecordClass chabon;
    fixup_test::Load(chabon, {{"008", fixup_test::k008},
                              {"040", "  $aDLC$beng$erda$cDLC"},
                              {"100", "1 $aChabon, Michael"},
                              {"400", "1 $aChabon, M."}});
    std::vector<std::string> shippedMessages;
    {
        fs::path folder;
        auto shipped = validation_test::NewAuthorityValidator(folder);
        shippedMessages = validation_test::Validate(*shipped, chabon);
        EXPECT_TRUE(ReadingNotices(*shipped).empty());
    }
    for (const TagTableRowCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.row);
        fs::path folder;
        auto v = validation_test::NewAuthorityValidator(folder);
        const fs::path file = folder / c.file;
        std::string content = ContentOfFile(file);
        const size_t header = content.find(std::string("\n") + c.section + "\n");
        ASSERT_NE(header, std::string::npos);
        long line = 3;  // the header's line is the one after the line feed found, the row the next
        for (size_t at = 0; at < header; ++at) line += content[at] == '\n';
        content.insert(header + std::string(c.section).size() + 2, c.row + "\n");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        std::vector<std::string> messages;
        ASSERT_NO_THROW(messages = validation_test::Validate(*v, chabon));
        EXPECT_EQ(ReadingNotices(*v), std::vector<std::string>{"The configuration file " + file.string() +
                                                                " has a row that cannot be read; it was skipped: line " +
                                                                std::to_string(line) + ": " + c.why + "."});
        EXPECT_EQ(messages, shippedMessages);
    }
}

// The shipped rule file's list of fields whose initial articles are tested, with the item
// "1300/a" among them (it would be found for the 130, its "0" read as the subfield code).
// False where the shipped list is not found.
bool WithDamagedArticleList(std::string& content) {
    const std::string shippedList = "A=100/t,110/t,111/t,130/a/2,400/t,410/t,411/t,430/a/2,500/t,510/t,511/t,530/a/2";
    const size_t at = content.find("\n" + shippedList);
    if (at == std::string::npos) return false;
    content.replace(at + 1, shippedList.size(), "A=100/t,1300/a,130/a/2");
    return true;
}

// The line (from 1, as an editor shows it) of the octet at `at`.
long LineNumberAt(const std::string& content, size_t at) {
    return 1 + static_cast<long>(std::count(content.begin(), content.begin() + static_cast<long>(at), '\n'));
}

// The reading notices of a validation of a 130 record by `v`, whose "authvalid.cfg"
// (`file`) is written with `content` first.
std::vector<std::string> NoticesOfRuleFile(CertanClassUtf8& v, const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    Utf8MarcRecordClass record;
    fixup_test::Load(record, {{"008", fixup_test::k008}, {"130", " 0$aThe Example."}});
    EXPECT_NO_THROW(validation_test::Validate(v, record));
    return ReadingNotices(v);
}

// The list of fields whose initial articles the nonfiling check tests ("authvalid.cfg"
// [InitialArticlesToTest]): an item that is no field, "/" and a subfield code is named
// with the row's line and left out; the others are tested as before.
TEST(ConfigurationRows, ADamagedInitialArticleItemIsNamedAndTheOthersKept) {
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const fs::path file = folder / "authvalid.cfg";
    std::string content = ContentOfFile(file);
    ASSERT_TRUE(WithDamagedArticleList(content));
    const long line = LineNumberAt(content, content.find("\nA=100/t,1300/a") + 1);
    EXPECT_EQ(NoticesOfRuleFile(*v, file, content),
              std::vector<std::string>{"The configuration file " + file.string() +
                                       " has a row that cannot be read; it was skipped: line " + std::to_string(line) +
                                       ": the item \"1300/a\" is not a field, \"/\" and a subfield code (and \"/1\" "
                                       "or \"/2\" for the indicator that counts the nonfiling characters)."});
    EXPECT_EQ(v->InitialArticleFieldLists["A"], "100/t,130/a/2");
}

// A rule file damaged in its rules and in its list of initial articles: the file's skipped
// rows are named in one notice, whichever part of the file holds them.
TEST(ConfigurationRows, ARuleFileDamagedInTwoPartsIsNamedInOneNotice) {
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const fs::path file = folder / "authvalid.cfg";
    std::string content = ContentOfFile(file);
    ASSERT_TRUE(WithDamagedArticleList(content));
    const size_t section = content.find("[TestRules]");
    ASSERT_NE(section, std::string::npos);
    const size_t rules = content.find('\n', section) + 1;
    // A rule without " T " between its condition and its test, as a damaged copy has it.
    content.insert(rules, "1=A100 670 1 first\r\n");
    const long ruleLine = LineNumberAt(content, rules);
    const long listLine = LineNumberAt(content, content.find("\nA=100/t,1300/a") + 1);
    const std::vector<std::string> notices = NoticesOfRuleFile(*v, file, content);
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(notices);
    EXPECT_NE(notices[0].find(" has 2 rows that cannot be read; they were skipped: "), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("line " + std::to_string(listLine) + ": the item \"1300/a\""), std::string::npos)
        << notices[0];
    EXPECT_NE(notices[0].find("line " + std::to_string(ruleLine) + ": the rule has no \" T \""), std::string::npos)
        << notices[0];
}

// codes.cfg read through the INI service: a file cut short (here to a third of its octets,
// ending inside a row) is said to be so, with the lists it lacks; a row that is no INI row
// is named. The shipped file gives no notice.
TEST(ConfigurationRows, ACodesFileCutShortIsSaidToBeCut) {
    Utf8MarcRecordClass person;
    fixup_test::Load(person, {{"008", fixup_test::k008}, {"040", "  $aDLC$beng$erda$cDLC"}, {"100", "1 $aPlum, Ada"}});
    {
        fs::path folder;
        auto v = validation_test::NewAuthorityValidator(folder);
        validation_test::Validate(*v, person);
        EXPECT_TRUE(ReadingNotices(*v).empty());
    }
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const fs::path file = folder / "codes.cfg";
    std::string content = ContentOfFile(file);
    ASSERT_GT(content.size(), 3000u);
    content.resize(content.size() / 3);
    // The sections that stand in the third kept, as the file's own headers say.
    std::vector<std::string> lacking;
    {
        std::ifstream in(DARO_CONFIG_DIR "/codes.cfg", std::ios::binary);
        for (std::string row; std::getline(in, row);)
            if (!row.empty() && row[0] == '[' && content.find(row) == std::string::npos)
                lacking.push_back(row.substr(0, row.find(']') + 1));
    }
    ASSERT_GE(lacking.size(), 5u);
    long lines = 1;
    for (const char c : content) lines += c == '\n';
    content.insert(content.find("\n[CodesForCodedSubfields]") + 1, "a row without its equals sign\n");
    ++lines;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    long damagedLine = 1;
    for (size_t at = 0; at < content.find("a row without"); ++at) damagedLine += content[at] == '\n';
    validation_test::Validate(*v, person);
    std::string named;
    for (const std::string& section : lacking) named += (named.empty() ? "" : ", ") + section;
    EXPECT_EQ(ReadingNotices(*v),
              (std::vector<std::string>{
                  "The configuration file " + file.string() + " has a row that cannot be read; it was skipped: line " +
                      std::to_string(damagedLine) + ": the row is not KEY=VALUE.",
                  "The configuration file " + file.string() + " may be cut short: it lacks " + named +
                      ". Its last row (line " + std::to_string(lines) +
                      ") has no line end. Codes the lists it lacks would hold are reported as undefined."}));
}

// A start that takes the tag-table cache does not check codes.cfg again: the cache is
// written only beside a codes.cfg that read clean, and is not current once codes.cfg is
// newer. Each state of the file draws the same notices from the reading that writes the
// cache and from the next validator over the same folder, and no cache is written beside
// a damaged file (a start that took it would be silent about the damage). A missing file is
// named at every start, from the cache too.
TEST(ConfigurationRows, ACodesFileIsToldOfAtEveryStartUntilItReadsClean) {
    Utf8MarcRecordClass person;
    fixup_test::Load(person, {{"008", fixup_test::k008}, {"040", "  $aDLC$beng$erda$cDLC"}, {"100", "1 $aPlum, Ada"}});
    struct CodesState {
        const char* name;
        // Changes the folder's codes.cfg; "" in `fault` for a file that reads clean.
        std::function<void(const fs::path& codes)> change;
        std::string fault;
        // A missing file is told from the cache's reading too: the cache stands.
        bool cached = false;
    };
    const CodesState states[] = {
        {"shipped", [](const fs::path&) {}, "", true},
        {"a row without its equals sign", [](const fs::path& codes) { AppendToFile(codes, "a row without it\n"); },
         "has a row that cannot be read"},
        {"the last row without its line end", [](const fs::path& codes) { AppendToFile(codes, "x=y"); },
         "may be cut short"},
        {"a folder in its place",
         [](const fs::path& codes) {
             fs::remove(codes);
             fs::create_directory(codes);
         },
         "could not be read"},
        // Without the code lists every LCCN prefix and code would be reported as undefined.
        {"not there", [](const fs::path& codes) { fs::remove(codes); }, "is missing", true},
    };
    const auto told = [](const CertanClassUtf8& v, const std::string& fault) {
        const std::vector<std::string> notices = ReadingNotices(v);
        if (fault.empty()) return notices.empty();
        return notices.size() == 1 && notices[0].find("codes.cfg") != std::string::npos &&
               notices[0].find(fault) != std::string::npos;
    };
    for (const CodesState& state : states) {
        SCOPED_TRACE(state.name);
        fs::path folder;
        auto first = validation_test::NewAuthorityValidator(folder);
        const fs::path cache = folder / "CTTagTableC.txt";
        ASSERT_FALSE(fs::exists(cache));
        state.change(folder / "codes.cfg");
        validation_test::Validate(*first, person);
        EXPECT_TRUE(told(*first, state.fault));
        EXPECT_EQ(fs::exists(cache), state.cached);
        // The next start over the same folder: from the cache where one was written.
        auto next = std::make_unique<CertanClassUtf8>();
        ConfigureForAuthorityWork(*next, folder.string() + "/", "", true);
        validation_test::Validate(*next, person);
        EXPECT_TRUE(told(*next, state.fault));
    }
    // A file damaged after the cache was written (newer than the cache) is checked again.
    fs::path folder;
    auto first = validation_test::NewAuthorityValidator(folder);
    validation_test::Validate(*first, person);
    const fs::path cache = folder / "CTTagTableC.txt";
    ASSERT_TRUE(fs::exists(cache));
    AppendToFile(folder / "codes.cfg", "a row without it\n");
    fs::last_write_time(folder / "codes.cfg", fs::last_write_time(cache) + std::chrono::seconds(1));
    auto next = std::make_unique<CertanClassUtf8>();
    ConfigureForAuthorityWork(*next, folder.string() + "/", "", true);
    validation_test::Validate(*next, person);
    EXPECT_TRUE(told(*next, "has a row that cannot be read"));
}

// lang.cfg for the 377's ISO 639-3 codes: a row of [LanguageIso639] that is no code is
// named and skipped, and the codes after it are read (zul, Zulu, stands after the damaged
// rows); a file without the section is said to lack it. ISO 639-3 has fra (French) and zul;
// xqq is no code of it.
TEST(ConfigurationRows, ADamagedIsoLanguageRowIsNamedAndTheCodesAfterItRead) {
    auto codes377 = [](CertanClassUtf8& v, const std::string& code) {
        Utf8MarcRecordClass person;
        fixup_test::Load(person, {{"008", fixup_test::k008}, {"100", "1 $aPlum, Ada"}, {"377", "  $a" + code + "$2iso639-3"}});
        MessageCentral().ResetAll();
        Test377Languages(v, person);
        std::vector<std::string> undefined;
        for (const std::string& m : CentreMessages())
            if (m.find("Undefined ISO639-3") != std::string::npos) undefined.push_back(m);
        return undefined;
    };
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const fs::path file = folder / "lang.cfg";
    // The damaged rows go before the section's last row, zul.
    std::string content = ContentOfFile(file);
    const size_t zul = content.rfind("\nzul=Zulu");
    ASSERT_NE(zul, std::string::npos);
    long line = 2;
    for (size_t at = 0; at < zul; ++at) line += content[at] == '\n';
    content.insert(zul + 1, "FRA=French\nfr=French\nfraFrench\nfra=\n");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    EXPECT_TRUE(codes377(*v, "fra").empty());
    EXPECT_TRUE(codes377(*v, "zul").empty());
    EXPECT_EQ(codes377(*v, "xqq"), std::vector<std::string>{"377 Undefined ISO639-3 language code 'xqq' in 377 $a"});
    const std::string why = ": the row is not a code of three lower-case letters, \"=\" and a name";
    std::string named;
    for (int k = 0; k < 4; ++k) named += (k ? "; line " : "line ") + std::to_string(line + k) + why;
    EXPECT_EQ(ReadingNotices(*v), std::vector<std::string>{"The configuration file " + file.string() +
                                                            " has 4 rows that cannot be read; they were skipped: " +
                                                            named + "."});
    // Cut before the section.
    fs::path cutFolder;
    auto cut = validation_test::NewAuthorityValidator(cutFolder);
    const fs::path cutFile = cutFolder / "lang.cfg";
    std::ofstream(cutFile, std::ios::binary | std::ios::trunc) << content.substr(0, content.find("[LanguageIso639]"));
    EXPECT_EQ(codes377(*cut, "fra"), std::vector<std::string>{"377 Undefined ISO639-3 language code 'fra' in 377 $a"});
    EXPECT_EQ(ReadingNotices(*cut), std::vector<std::string>{"The configuration file " + cutFile.string() +
                                                              " has no section [LanguageIso639] (it may be cut short): "
                                                              "377 codes of ISO 639-3 other than eng are reported as "
                                                              "undefined."});
}

// The diacritic test is safe whatever its table holds: a mark that is a letter (put in the
// table past the reader) stands in subfield codes and words alike.
TEST(ConfigurationRows, TheDiacriticTestStandsALetterInItsTable) {
    fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    Utf8MarcRecordClass chabon;
    LoadChabon(chabon);
    validation_test::Validate(*v, chabon);
    DiacriticEntry letter;
    letter.Code = "b";
    letter.Name = "Letter b";
    letter.Bases = " x ";
    v->Diacritics.push_back(letter);
    v->DiacriticCount = static_cast<int16_t>(v->Diacritics.size() - 1);
    v->DiacriticCodes += "b";
    MessageCentral().ResetAll();
    ASSERT_NO_THROW(TestDiacritics(*v, chabon));
    // Each b that is no subfield code (the 008's "aabn", Chabon) is judged as a mark on the
    // a before it, quoted with seven characters before the mark, shown as "#", 21 in all;
    // the $b of the 040 is no mark.
    std::vector<std::string> texts;
    for (int m = 1; m <= MessageCentral().ErrorMessageCount(); ++m) {
        MessageCentral().SetErrorMessageIndex(m);
        texts.push_back(MessageCentral().ErrorMessageTag() + " " + MessageCentral().ErrorMessageText());
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "008 008 (850101N AZANNAABN A) contains 'Letter b' on unrecognized base character 'a' (azannaa#n          |a)",
                  "100 100 (CHABON MICHAEL) contains 'Letter b' on unrecognized base character 'a' ($a Cha#on, Michael)"}));
}

// The record's leader and fields as "TAG indicators text" lines, "$" for the delimiter.
std::vector<std::string> RecordLines(const Utf8MarcRecordClass& record) {
    std::vector<std::string> lines = {"LDR " + record.Leader()};
    for (const ValidatorField& f : ReadRecordFields(record))
        lines.push_back(f.Tag + " " + f.Indicators + validation_test::Dollars(f.Text));
    return lines;
}

// A step that fails is named in the message list; the record is as it was before the step
// (one that changes it), and the messages of the steps before stand. A record read from
// MARC-8 (diacritics.mrc's second record, its caron before the letter) comes back in the
// octets it held, not converted again.
TEST(ConfigurationRows, AFailingStepIsNamedAndItsChangesTakenBack) {
    struct StepCase {
        const char* name;
        CertanClassUtf8::StepKind kind;
        bool damagedConfiguration;  // a configuration file was found damaged before the step
        bool fails;
        std::string message;  // empty: none
        bool recordAsBefore;
    };
    const StepCase cases[] = {
        {"changing step fails after a damaged file", CertanClassUtf8::StepKind::Changes, true, true,
         "    The validation step \"test step\" failed (basic_string::replace): its findings are missing; the record is "
         "as it was before the step.",
         true},
        {"changing step fails", CertanClassUtf8::StepKind::Changes, false, true,
         "    The validation step \"test step\" failed (basic_string::replace): its findings are missing; the record "
         "may hold changes the step made before it failed.",
         false},
        {"reading step fails", CertanClassUtf8::StepKind::Reads, true, true,
         "    The validation step \"test step\" failed (basic_string::replace): its findings are missing; it changes "
         "nothing in the record.",
         false},
        {"step ends well", CertanClassUtf8::StepKind::Changes, true, false, "", false},
    };
    const std::vector<std::string> records =
        validation_test::ReadRecords(fs::path(DARO_FIXTURES_DIR) / "scripts" / "records" / "diacritics.mrc");
    ASSERT_EQ(records.size(), 2u);
    for (const std::string& iso : records) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (iso[9] == 'a' ? ", UTF-8" : ", MARC-8"));
            CertanClassUtf8 v;
            if (c.damagedConfiguration) v.ShowNotice(kConfigurationNoticeTitle, "diacritics.cfg, line 3: a damaged row.");
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetMarcRecordIn(iso);
            const std::vector<std::string> before = RecordLines(record);
            MessageCentral().ResetAll();
            MessageCentral().AddErrorMessage("100", 0, 0, "An earlier step's finding", "", 0);
            v.RunValidationStep("test step", c.kind, record, [&] {
                record.FldAdd("667", "  ", validation_test::D("$aAdded by the step."), false);
                MessageCentral().AddErrorMessage("667", 0, 0, "The step's own finding", "", 0);
                if (c.fails) throw std::out_of_range("basic_string::replace");
            });
            std::vector<std::string> texts;
            for (int m = 1; m <= MessageCentral().ErrorMessageCount(); ++m) {
                MessageCentral().SetErrorMessageIndex(m);
                texts.push_back(MessageCentral().ErrorMessageTag() + " " + MessageCentral().ErrorMessageText());
            }
            // The list sorts by tag: the failure ("   ") comes first.
            std::vector<std::string> expected;
            if (!c.message.empty()) expected.push_back(c.message);
            expected.push_back("100 An earlier step's finding");
            expected.push_back("667 The step's own finding");
            EXPECT_EQ(texts, expected);
            if (c.recordAsBefore) {
                EXPECT_EQ(RecordLines(record), before);
            } else {
                std::vector<std::string> changed = before;
                changed.push_back("667   $aAdded by the step.");
                EXPECT_EQ(RecordLines(record), changed);
            }
        }
    }
}

}  // namespace
