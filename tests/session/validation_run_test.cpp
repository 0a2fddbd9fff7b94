#include "session_test_support.h"

#include "record/model/parsed_record.h"
#include "record/model/record_text_tally.h"

namespace session_test {
namespace {

class ValidationRunTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Open(AuthorityRecord(0));
    }
    void Validate() {
        Utf8MarcRecordClass& r = MyMarcRecord2();
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        Preview_ValidateTheRecord(r, true, true);
    }
    void Errors(int count, const std::string& prefix = "Error ") {
        validator.onValidate = [count, prefix](Utf8MarcRecordClass&) {
            for (int i = 0; i < count; ++i)
                MessageCentral().AddErrorMessage("100", 0, 0, prefix + static_cast<char>('A' + i), "", 5);
        };
    }
};

TEST_F(ValidationRunTest, NothingToShowHidesTheListAndClearsItsLines) {
    Errors(2);
    Validate();
    EXPECT_TRUE(view.layout.Visible);
    Errors(0);
    Validate();
    EXPECT_FALSE(view.layout.Visible);
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(Session().AuthorityPaneHeight, view.WindowHeight() - 900);
}

struct ListCase {
    int errors, changes;
    bool showChanges;
    int height;
    std::string toolTip;
};

class ListSizeTest : public ValidationRunTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListSizeTest, SectionsSizeAndToolTip) {
    const ListCase& c = GetParam();
    PellworthState().ValidationShowChangesMade = c.showChanges;
    validator.onValidate = [&c](Utf8MarcRecordClass&) {
        for (int i = 0; i < c.errors; ++i) MessageCentral().AddErrorMessage("100", 0, 0, "E" + std::to_string(i + 10), "", 0);
        for (int i = 0; i < c.changes; ++i) MessageCentral().AddChangeMessage("100", 0, 0, "C" + std::to_string(i + 10), "", 0);
    };
    Validate();
    EXPECT_EQ(view.layout.Height, c.height);
    EXPECT_EQ(view.layout.ToolTip, c.toolTip);
    EXPECT_EQ(view.layout.Top, view.TabTop() + view.TabHeight() - c.height);
    EXPECT_EQ(Session().AuthorityPaneHeight, view.layout.Top - 150);
    const size_t expectedLines = (c.errors ? c.errors + 1 : 0) + (c.showChanges && c.changes ? c.changes + 1 : 0);
    EXPECT_EQ(view.lines.size(), expectedLines);
    if (c.errors) {
        EXPECT_EQ(view.lines[0], "-- VALIDATION --");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ListSizeTest,
    ::testing::Values(ListCase{3, 0, true, 1035, " This is a list of validation problems "},
                      ListCase{10, 3, true, 3105, " This is a list of validation problems and changes made "},
                      ListCase{10, 3, false, 2070, " This is a list of validation problems "},
                      ListCase{0, 2, true, 1035, " This is a list of changes made "}));

TEST_F(ValidationRunTest, VerificationSectionsRepeatTheLastVerification) {
    verifier.report = {"Heading one", "Heading two"};
    verifier.notVerified = "372 Music\n382 Voice\n";
    Errors(0);
    Validate();
    EXPECT_EQ(view.lines, (std::vector<std::string>{"-- VERIFICATION --", "Heading one", "Heading two",
                                                    "-- NOT VERIFIED BECAUSE $2 NOT RECOGNIZED --", "372 Music",
                                                    "382 Voice"}));
    EXPECT_EQ(view.layout.ToolTip, " This is a list of verification problems ");
    EXPECT_EQ(view.layout.Height, 2070);
}

TEST_F(ValidationRunTest, LocallyDefinedTagsAreNotReported) {
    PellworthState().LocallyDefinedAuthorityTags = "987 988";
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("987", 0, 0, "987 not defined", "", 6);
        MessageCentral().AddErrorMessage("100", 0, 0, "100 has a problem", "", 5);
    };
    Validate();
    EXPECT_EQ(view.lines, (std::vector<std::string>{"-- VALIDATION --", "100 has a problem"}));
    EXPECT_EQ(MessageCentral().ErrorMessageCount(), 1);
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("987", 0, 0, "987 not defined", "", 6);
    };
    Validate();
    EXPECT_TRUE(view.lines.empty());
}

TEST_F(ValidationRunTest, TheListShowsABarAsABar) {
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("008", 0, 0, "008/29: \"|\" is no code here", "", 0);
        MessageCentral().AddErrorMessage("100", 0, 0, "100: \x1F" "d1900-|1950 is no date", "", 5);
    };
    Validate();
    EXPECT_EQ(view.lines, (std::vector<std::string>{"-- VALIDATION --", "008/29: \"|\" is no code here",
                                                    "100: |d1900-|1950 is no date"}));
}

TEST_F(ValidationRunTest, CorrectableMessagesEnableFixWithStar) {
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("008", 0, 0, "008/29 wrong", "%8 29 1 b", 0);
    };
    Validate();
    EXPECT_EQ(view.lines[1], "*008/29 wrong");
    EXPECT_TRUE(view.Enabled("mnuEditFixWithStar"));
    Errors(1);
    Validate();
    EXPECT_FALSE(view.Enabled("mnuEditFixWithStar"));
}

// A run that fails shows no line of the earlier run: the list names the failure alone
// (never "(no messages)" with the record changed behind it).
TEST_F(ValidationRunTest, FailedRunClearsTheOldLines) {
    Errors(2);
    Validate();
    ASSERT_EQ(view.lines.size(), 3u);
    validator.failNext = true;
    Validate();
    EXPECT_EQ(view.lines, (std::vector<std::string>{
                              "-- VALIDATION --",
                              "The validation failed (validator failed); the record is as it was before the validation."}));
    EXPECT_TRUE(view.layout.Visible);
    EXPECT_EQ(MessageCentral().ErrorMessageCount(), 1);
    EXPECT_FALSE(view.Enabled("mnuEditFixWithStar"));
}

// A run that changed the record and told it before it failed: the record and the lists are
// as before the run, and the failure is named.
TEST_F(ValidationRunTest, FailedRunLeavesTheRecordAsItWas) {
    PellworthState().ValidationShowChangesMade = true;
    validator.onValidate = [](Utf8MarcRecordClass& record) {
        record.FldAdd("667", "  ", std::string(1, kDelimiter) + "aAdded by the run.", false);
        MessageCentral().AddChangeMessage("667", 0, 0, "667 added", "", 0);
        MessageCentral().AddErrorMessage("*100", 0, 0, "*Found before the failure", "", 0);
        throw std::out_of_range("basic_string::replace");
    };
    Utf8MarcRecordClass& r = MyMarcRecord2();
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    const std::string before = r.MarcRecordOut();
    Preview_ValidateTheRecord(r, true, true);
    EXPECT_EQ(r.MarcRecordOut(), before);
    EXPECT_TRUE(r.FindFields("667").empty());
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0);
    EXPECT_EQ(view.lines, (std::vector<std::string>{"-- VALIDATION --",
                                                    "The validation failed (basic_string::replace); the record is "
                                                    "as it was before the validation."}));
    EXPECT_FALSE(view.Enabled("mnuEditFixWithStar"));
}

// A run that fails puts the record back as the run found it, whatever start the road
// named for its change guard: the start itself where the road has changed nothing since
// (nothing copied for the restore, nor for the numbering of the fields), the run's own copy
// where the road changed the record after naming it (a 670 added), never the start.
TEST_F(ValidationRunTest, FailedRunRestoresTheRecordAsFoundNotTheRoadsStart) {
    validator.onValidate = [](Utf8MarcRecordClass& record) {
        record.FldAdd("667", "  ", std::string(1, kDelimiter) + "aAdded by the run.", false);
        throw std::out_of_range("basic_string::replace");
    };
    Utf8MarcRecordClass& r = MyMarcRecord2();
    for (const bool changedSinceStart : {false, true}) {
        SCOPED_TRACE(changedSinceStart ? "changed since the start" : "as the start");
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        const ChangeGuardStart start(ParsedMarcRecord(r.CopyOfRecord()));
        if (changedSinceStart) r.FldAdd("670", "  ", std::string(1, kDelimiter) + "aAdded on the road.", false);
        const std::string found = r.MarcRecordOut();
        const long copies = RecordTextTallies().Copies;
        Preview_ValidateTheRecord(r, true, true);
        EXPECT_EQ(RecordTextTallies().Copies - copies, changedSinceStart ? 1 : 0);
        EXPECT_EQ(r.MarcRecordOut(), found);
        EXPECT_TRUE(r.FindFields("667").empty());
        EXPECT_EQ(r.FindFields("670").empty(), !changedSinceStart);
        EXPECT_EQ(view.lines.back(),
                  "The validation failed (basic_string::replace); the record is as it was before the validation.");
    }
}

// The validator is handed the record as it is held, nothing written, its fields numbered
// afresh; only a record whose text the read alone tells (the alif written for a right half
// ring) is written and read back, and a text handed in is the one taken. A run that fails
// leaves each as it was.
TEST_F(ValidationRunTest, TheRunTakesTheRecordAsItIsHeld) {
    struct Case {
        const char* name;
        std::string added670;  // a field added before the run
        bool handText;         // the text written for it handed in, as the modify road does
        bool held;             // what the validator sees: no text read, the octets taken
        long writes;           // the run's writes of the record
    };
    const Case cases[] = {
        {"a record of the slot", "", false, true, 0},
        // U+02BE, the right half ring, as ALA-LC romanization writes the ayn: the writer
        // puts the alif (U+02BC) for it.
        {"a record holding a right half ring", std::string(1, kDelimiter) + "aQur\xCA\xBE\xC4\x81n.", false, false, 1},
        {"a record handed its text", "", true, false, 0},
    };
    for (const Case& c : cases) {
        for (const bool fail : {false, true}) {
            const std::string label = std::string(c.name) + (fail ? ", failing" : "");
            Utf8MarcRecordClass& r = MyMarcRecord2();
            r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
            if (!c.added670.empty()) {
                r.FldAdd("670", "  ", c.added670, false);
                // As read from its text: the run's read of it changes nothing more.
                r.SetMarcRecordIn(r.MarcRecordOut());
            }
            const std::string before = r.MarcRecordOut();
            bool sawHeld = false;
            std::string sawText;
            validator.onValidate = [&](Utf8MarcRecordClass& record) {
                sawHeld = record.MarcRecordIn().empty() && record.OwnRecordTaken() != nullptr;
                sawText = record.MarcRecordIn();
                record.FldAdd("667", "  ", std::string(1, kDelimiter) + "aAdded by the run.", false);
                if (fail) throw std::out_of_range("basic_string::replace");
            };
            const RecordTextTally start = RecordTextTallies();
            if (c.handText)
                Preview_ValidateTheRecord(r, true, true, before);
            else
                Preview_ValidateTheRecord(r, true, true);
            EXPECT_EQ(RecordTextTallies().Writes - start.Writes, c.writes) << label;
            EXPECT_EQ(sawHeld, c.held) << label;
            if (!c.held) { EXPECT_EQ(sawText.size(), before.size()) << label; }
            if (c.handText) { EXPECT_EQ(sawText, before) << label; }
            EXPECT_EQ(r.FindFields("667").empty(), fail) << label;
            if (fail) { EXPECT_EQ(r.MarcRecordOut(), before) << label; }
        }
    }
}

struct Check046Case {
    std::string field100, field046;
    Parse670Result parse;
    std::string expected;  // empty: no message
};

class Check046Test : public SessionTest, public ::testing::WithParamInterface<Check046Case> {};

TEST_P(Check046Test, Compares046WithThe670Dates) {
    const Check046Case& c = GetParam();
    fields.parse = c.parse;
    std::vector<std::pair<std::string, std::string>> f = {{"001", "n1"}, {"008", kAuth008}};
    if (!c.field046.empty()) f.push_back({"046", "  " + c.field046});
    f.push_back({"100", c.field100});
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(BuildRecord(f));
    MessageCentral().ResetAll();
    Preview_Check046Against670(r);
    if (c.expected.empty()) {
        EXPECT_EQ(MessageCentral().ErrorMessageCount(), 0);
    } else {
        ASSERT_EQ(MessageCentral().ErrorMessageCount(), 1);
        MessageCentral().SetErrorMessageIndex(1);
        EXPECT_EQ(MessageCentral().ErrorMessageText(), c.expected);
        EXPECT_EQ(MessageCentral().ErrorMessageTag(), "046");
    }
}

const std::string kPerson = "1 " + Sf('a', "Smith, John,") + Sf('d', "1950-");

INSTANTIATE_TEST_SUITE_P(
    Cases, Check046Test,
    ::testing::Values(
        Check046Case{kPerson, Sf('f', "1950"), {true, "1950-03-12", "", false, 0}, ""},
        Check046Case{kPerson, Sf('f', "1950"), {true, "1951", "", false, 0}, "Calculated 046 differs from 670"},
        Check046Case{kPerson, Sf('g', "2001-05"), {true, "", "2001-06", false, 0}, "Calculated 046 differs from 670"},
        Check046Case{kPerson, Sf('f', "1950"), {false, "", "", true, 7}, "046 and 100 $d disagree"},
        Check046Case{kPerson, Sf('f', "1950"), {false, "", "", true, 8}, "Birth year not less than death year"},
        // The 046's own birth date later than its death date: the validator's message names it.
        Check046Case{kPerson, Sf('f', "1990") + Sf('g', "1980"), {false, "", "", true, 8}, ""},
        Check046Case{kPerson, Sf('f', "1950"), {false, "", "", true, 3}, ""},
        Check046Case{"3 " + Sf('a', "Smith family"), Sf('f', "1950"), {true, "1951", "", false, 0}, ""},
        Check046Case{"1 " + Sf('a', "Smith, John") + Sf('t', "Works"), Sf('f', "1950"), {true, "1951", "", false, 0}, ""},
        Check046Case{kPerson, "", {true, "1951", "", false, 0}, ""}));

// A note on a heading stands while the record holds that field as it was noted: its
// text, and its indicators when the note concerns them (an indicator mended ends it).
TEST(RecordNoteStandsTest, WhileTheFieldIsAsNoted) {
    const std::string heading = Sf('a', "John Paul") + Sf('b', "II,") + Sf('c', "Pope,") + Sf('d', "1920-2005");
    const RecordNote indicatorNote{"100: the first indicator ...", heading, "100", "1 "};
    const RecordNote textNote{"110: \"Dept.\" ...", heading, "100", {}};
    struct Case {
        std::string ind, text;
        bool indicatorNoteStands, textNoteStands;
    };
    const std::vector<Case> cases = {
        {"1 ", heading, true, true},
        {"0 ", heading, false, true},
        {"1 ", Sf('a', "John Paul") + Sf('b', "II,") + Sf('c', "Pope"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ind);
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"008", kAuth008}, {"100", c.ind + c.text}}));
        EXPECT_EQ(RecordNoteStands(record, indicatorNote), c.indicatorNoteStands);
        EXPECT_EQ(RecordNoteStands(record, textNote), c.textNoteStands);
    }
}

}  // namespace
}  // namespace session_test
