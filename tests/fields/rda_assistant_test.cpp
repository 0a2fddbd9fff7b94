#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/error.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/parsed_record.h"
#include "record/model/record_text_tally.h"
#include "rda_test_support.h"

namespace {

using namespace rda_test;

class RdaAssistantTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAssistant(); }
    void TearDown() override { ResetAssistant(); }
    Utf8MarcRecordClass caller;
};

const test_records::Fields kRdaPerson = {
    {"008", "000101n| azannaabn          |a aaa      "},
    {"040", "  $aXx$beng$erda$cXx"},
    {"100", "1 $aBrindle, J. H.$q(Jonah Harlan),$d1900-1980"},
};

TEST_F(RdaAssistantTest, RecordsThatAreNotRdaComeBackUnchanged) {
    RdaAssistantPushes().AuthorityAdd046 = true;
    RdaAssistantPushes().AuthorityAdd378 = true;
    struct Case {
        const char* name;
        test_records::Fields fields;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"no erda", {{"040", "  $aXx$cXx"}, {"100", "1 $aBrindle, J.$d1900-1980"}}, "initialization"},
        {"upper-case RDA", {{"040", "  $aXx$eRDA"}, {"100", "1 $aBrindle, J.$d1900-1980"}, {"670", "  $aerda"}},
         "Receive authority record"},
        {"no 040 $e", {{"040", "  $aXx"}, {"100", "1 $aBrindle, J.$d1900-1980"}, {"667", "  $erda"}},
         "Receive authority record"},
    };
    for (const Case& c : cases) {
        std::string record = test_records::BuildRecord(kLeader, c.fields);
        const std::string given = record;
        EXPECT_TRUE(RdaAssistant::AuthorityAddFields(record, "", true, caller, false)) << c.name;
        EXPECT_EQ(record, given) << c.name;
        EXPECT_EQ(RdaAssistant::AuthorityAddFieldsErrorMessage(), std::string("Authority add fields: ") + c.label)
            << c.name;
    }
}

TEST_F(RdaAssistantTest, AddsTheFieldsTheSwitchesAskForAndEndsOnTheFinishedRecordLabel) {
    RdaAssistantPushes().AuthorityAdd046 = true;
    RdaAssistantPushes().AuthorityAdd378 = true;
    std::string text = test_records::BuildRecord(kLeader, kRdaPerson);
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, false));
    EXPECT_EQ(RdaAssistant::AuthorityAddFieldsErrorMessage(), "Authority add fields: get finished record");
    Utf8MarcRecordClass out;
    out.SetMarcRecordIn(text);
    EXPECT_EQ(Texts(out, "046"), std::vector<std::string>{"$f1900$g1980"});
    EXPECT_EQ(Texts(out, "378"), std::vector<std::string>{"$qJonah Harlan"});
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 2);

    // Only the switches that are on run.
    RdaAssistantPushes().AuthorityAdd046 = false;
    MessageCentral().ResetAll();
    text = test_records::BuildRecord(kLeader, kRdaPerson);
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, false));
    out.SetMarcRecordIn(text);
    EXPECT_TRUE(Texts(out, "046").empty());
    EXPECT_EQ(Texts(out, "378").size(), 1u);
}

// The $f of a name/title is the date of the expression or edition the source holds
// (MARC 21 X00 $f "Date of a work"; RDA 6.4 and 6.10: the work's date is that of its
// creation or first publication): a year after the creator's death, or the date of a
// compilation under a collective title (RDA 6.2.2.10), is no work's date and gives no
// 046 $k; the window's message list says why.
TEST_F(RdaAssistantTest, A046kComesOnlyFromADateThatCanBeTheWorks) {
    RdaAssistantPushes().AuthorityAdd046 = true;
    struct Case {
        const char* heading;
        std::vector<std::string> field046;
        const char* message;  // what the message list says, "" for nothing
    };
    const std::vector<Case> cases = {
        {"1 $aReuchlin, Johann,$d1455-1522.$tSergius.$f1973", {},
         "No 046 $k from the 100 $f 1973: it is later than the creator's death (1522), so it dates an edition, not "
         "the work"},
        {"1 $aReuchlin, Johann,$d1455-1522.$tWorks.$f1973", {},
         "No 046 $k from the 100 $f 1973: it dates the edition of a compilation under the collective title \"Works\", "
         "not a work"},
        {"1 $aReuchlin, Johann,$d1455-1522.$tPoems.$kSelections.$f1500", {},
         "No 046 $k from the 100 $f 1500: it dates the edition of a compilation under the collective title \"Poems\", "
         "not a work"},
        {"1 $aReuchlin, Johann,$d1455-1522.$tSergius.$f1496", {"$k1496"}, ""},
        {"1 $aDeer, Jane,$d1940-$tReport.$f1973", {"$k1973"}, ""},
        // A creator without dates: the year of a score may be any edition's.
        {"1 $aQuarnby, John.$tSonatas,$mpiano.$f1977", {},
         "No 046 $k from the 100 $f 1977: the creator's dates are not given, so nothing shows that it dates the work "
         "and not an edition"},
    };
    // (The window's arrival gives the 046 its $2 edtf afterwards.)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        MessageCentral().ResetAll();
        std::string text = test_records::BuildRecord(
            kLeader, {{"008", "000101n| azannaabn          |a aaa      "}, {"040", "  $aXx$beng$erda$cXx"}, {"100", c.heading}});
        ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, false));
        Utf8MarcRecordClass out;
        out.SetMarcRecordIn(text);
        EXPECT_EQ(Texts(out, "046"), c.field046);
        EXPECT_EQ(RdaAddExtraFields::HeadingWorkDateRefusal(out), c.message);
    }
}

TEST_F(RdaAssistantTest, WithoutTheRdaTestARecordWithout040IsProcessed) {
    RdaAssistantPushes().AuthorityAdd378 = true;
    RdaAssistantPushes().AddEvenIfNotRda = true;
    std::string text = test_records::BuildRecord(kLeader, {{"100", "1 $aBrindle, J. H.$q(Jonah Harlan)"}});
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, false));
    Utf8MarcRecordClass out;
    out.SetMarcRecordIn(text);
    EXPECT_EQ(Texts(out, "378").size(), 1u);
}

TEST_F(RdaAssistantTest, ReportModeLeavesTheRecordAndListsEachAddition) {
    RdaAssistantPushes().AuthorityAdd046 = true;
    RdaAssistantPushes().AuthorityAdd378 = true;
    std::string text = test_records::BuildRecord(kLeader, kRdaPerson);
    const std::string given = text;
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, true));
    Utf8MarcRecordClass out;
    out.SetMarcRecordIn(text);
    EXPECT_TRUE(Texts(out, "046").empty());
    EXPECT_TRUE(Texts(out, "378").empty());
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0);
    ASSERT_EQ(RdaAssistant::MessageCount(), 2);
    RdaAssistant::SetMessageIndex(1);
    EXPECT_EQ(RdaAssistant::MessageTag(), "046");
    EXPECT_EQ(Dollars(RdaAssistant::MessageOperatorCorrection()), "+F 046  $f1900$g1980");
    RdaAssistant::SetMessageIndex(2);
    EXPECT_EQ(Dollars(RdaAssistant::MessageOperatorCorrection()), "+F 378  $qJonah Harlan");
}

TEST_F(RdaAssistantTest, AnErrorInAStepNamesTheStepAndGivesTheRecordBackAsGiven) {
    RdaAssistantPushes().AuthorityAdd046 = true;
    RdaAssistantPushes().AuthorityAdd378 = true;
    RdaAddExtraFields::SetDatePhraseParser([](const std::string&, const std::string&, const std::string&,
                                              Utf8MarcRecordClass&, bool) -> std::string {
        RaiseError(5, "Test", "broken reader");
    });
    std::string text = test_records::BuildRecord(kLeader, kRdaPerson);
    const std::string given = text;
    EXPECT_FALSE(RdaAssistant::AuthorityAddFields(text, "", true, caller, false));
    EXPECT_EQ(text, given);
    EXPECT_EQ(RdaAssistant::AuthorityAddFieldsErrorMessage(), "Authority add fields: add 046");
}

TEST_F(RdaAssistantTest, MessageListKeepsOneOfIdenticalReportsAndGrowsByTen) {
    using RdaAssistant::RdaReportOneError;
    RdaReportOneError("370", 0, 0, "Add 370 $c: Canada", "+S cCanada", 4);
    RdaReportOneError("370", 0, 0, "Add 370 $c: Canada", "+S cCanada", 4);
    RdaReportOneError("370", 0, 0, "Add 370 $c: Canada", "+S cCanada", 5);
    RdaReportOneError("3", 0, 0, "", "", 4);
    RdaReportOneError("3", 0, 0, "", "", 4);
    EXPECT_EQ(RdaAssistant::MessageCount(), 4);
    RdaAssistant::SetMessageIndex(3);
    EXPECT_EQ(RdaAssistant::MessageTag(), "3  ");
    for (int i = 0; i < 7; ++i) RdaReportOneError("046", 0, 0, "m" + std::to_string(i), "", 0);
    EXPECT_EQ(RdaAssistant::MessageCount(), 11);
    EXPECT_EQ(RdaAssistant::MessageCapacity(), 20);
    for (int index : {0, -1, 12}) {
        RdaAssistant::SetMessageIndex(index);
        EXPECT_EQ(RdaAssistant::MessageText(), "") << index;
        EXPECT_EQ(RdaAssistant::MessageFldPointer(), 0) << index;
    }
    RdaAssistant::Reset();
    EXPECT_EQ(RdaAssistant::MessageCount(), 0);
    EXPECT_EQ(RdaAssistant::MessageCapacity(), 20);
}

// The steps for place, field of activity, language and form of work run with the
// shipped configuration, each only under its switch.
TEST_F(RdaAssistantTest, PlaceActivityLanguageAndFormOfWorkSteps) {
    const std::string folder = RdaAssistant::FldOrderFolder();
    RdaAssistant::SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
    const std::string bib = test_records::BuildRecord(
        "00000nam a2200000 a 4500", {{"008", "000101s1990    fr            000 0 fre d"}, {"650", " 0$aChemistry."}});
    const test_records::Fields meeting = {{"008", "000101n| azannaabn          |a aaa      "},
                                          {"040", "  $aXx$beng$erda$cXx"},
                                          {"111", "2 $aSymposium on Xyz$d(1990 :$cParis, France)"}};
    const test_records::Fields work = {{"008", "000101n| azannaabn          |a aaa      "},
                                       {"040", "  $aXx$beng$erda$cXx"},
                                       {"130", " 0$aXyz (Motion picture).$lEnglish."}};
    auto run = [&](const test_records::Fields& fields, const std::string& tag) {
        std::string text = test_records::BuildRecord(kLeader, fields);
        EXPECT_TRUE(RdaAssistant::AuthorityAddFields(text, bib, true, caller, false));
        Utf8MarcRecordClass out;
        out.SetMarcRecordIn(text);
        return Texts(out, tag);
    };
    using Strings = std::vector<std::string>;
    EXPECT_TRUE(run(meeting, "370").empty());
    EXPECT_TRUE(run(meeting, "372").empty());
    EXPECT_TRUE(run(work, "377").empty());

    RdaAssistantPushes().AuthorityAdd370 = true;
    // The meeting's heading ends in its place: a particular session.
    RdaAssistantPushes().AuthorityAdd372Main = true;
    RdaAssistantPushes().AuthorityAdd372Session = true;
    RdaAssistantPushes().SubjectsOfInterest = "0";
    RdaAssistantPushes().AuthorityAdd377 = true;
    RdaAssistantPushes().AuthorityAdd380 = true;
    RdaAssistantPushes().AuthorityAdd380Controlled = true;
    EXPECT_EQ(run(meeting, "370"), Strings{"$eParis (France)"});
    EXPECT_EQ(run(meeting, "372"), Strings{"$aChemistry$2lcsh"});
    EXPECT_EQ(run(work, "377"), Strings{"$aeng"});
    // The qualifier stands before the $l: the title gives no form of work.
    EXPECT_TRUE(run(work, "380").empty());
    EXPECT_EQ(run({work[0], work[1], {"130", " 0$aXyz (Motion picture)"}}, "380"),
              Strings{"$aMotion pictures$2lcgft"});
    RdaAssistant::SetFldOrderFolder(folder);
}

// The parsed record gets what its text gets, the bibliographic record read where a step
// needs it (372 from its 650, 383 and 384 for a score, 336 from its 336), with nothing
// read from text or written; a failed step and report mode leave it as given. The
// bibliographic record comes back as given, its cursor where it was: the steps read it as
// it is handed in, and only the 336 step, which derives the source's own 336s where it has
// none, works on a copy of it.
TEST_F(RdaAssistantTest, TheParsedRecordGetsWhatItsTextGetsWithoutAReadOrWrite) {
    const std::string folder = RdaAssistant::FldOrderFolder();
    RdaAssistant::SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
    const std::string fixed = "000101n| azannaabn          |a aaa      ";
    const std::string rda = "  $aXx$beng$erda$cXx";
    const std::string book = test_records::BuildRecord(
        "00000nam a2200000 a 4500",
        {{"008", "000101s1990    fr            000 0 fre d"}, {"336", "  $atext$btxt$2rdacontent"}, {"650", " 0$aChemistry."}});
    const std::string score = test_records::BuildRecord("00000ncm a2200000 a 4500", {{"245", "10$aSonatas"}});
    struct Case {
        const char* name;
        test_records::Fields fields;
        std::string source;
        std::string tag;      // the field the run adds
        size_t added;         // how many of them
        bool breakDates;      // the 046 step raises
        bool reportOnly;
        bool asGiven;         // the record comes back as given
        long copies;          // whole records copied: the steps' working copy, and the source's for the 336 step
    };
    const std::vector<Case> cases = {
        {"dates and fuller name from the heading", {{"008", fixed}, {"040", rda}, {"100", "1 $aBrindle, J. H.$q(Jonah Harlan),$d1900-1980"}}, "", "046", 1, false, false, false, 1},
        {"field of activity from the source's subject", {{"008", fixed}, {"040", rda}, {"111", "2 $aSymposium on Xyz$d(1990 :$cParis, France)"}}, book, "372", 1, false, false, false, 1},
        {"content type from the source", {{"008", fixed}, {"040", rda}, {"130", " 0$aXyz."}}, book, "336", 1, false, false, false, 2},
        {"a score's work gets its number and key", {{"040", rda}, {"100", "1 $aBrahe, Lio.$tSonatas,$mpiano,$nop. 10,$rC major"}}, score, "384", 1, false, false, false, 2},
        {"a book's work gets no key", {{"040", rda}, {"100", "1 $aBrahe, Lio.$tSonatas,$mpiano,$nop. 10,$rC major"}}, book, "384", 0, false, false, false, 2},
        {"not RDA: nothing", {{"008", fixed}, {"040", "  $aXx$cXx"}, {"100", "1 $aBrindle, J.$d1900-1980"}}, "", "046", 0, false, false, true, 0},
        {"report mode: as given", {{"008", fixed}, {"040", rda}, {"100", "1 $aBrindle, J. H.$q(Jonah Harlan),$d1900-1980"}}, "", "046", 0, false, true, true, 1},
        {"a failed step: as given", {{"008", fixed}, {"040", rda}, {"100", "1 $aBrindle, J. H.$q(Jonah Harlan),$d1900-1980"}}, "", "046", 0, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAssistant();
        RdaAssistant::SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
        for (bool* on : {&RdaAssistantPushes().AuthorityAdd046, &RdaAssistantPushes().AuthorityAdd336,
                         &RdaAssistantPushes().AuthorityAdd372Main, &RdaAssistantPushes().AuthorityAdd372Session,
                         &RdaAssistantPushes().AuthorityAdd378,
                         &RdaAssistantPushes().AuthorityAdd383, &RdaAssistantPushes().AuthorityAdd384})
            *on = true;
        RdaAssistantPushes().SubjectsOfInterest = "0";
        if (c.breakDates)
            RdaAddExtraFields::SetDatePhraseParser([](const std::string&, const std::string&, const std::string&,
                                                      Utf8MarcRecordClass&, bool) -> std::string {
                RaiseError(5, "Test", "broken reader");
            });
        const std::string given = test_records::BuildRecord(kLeader, c.fields);
        std::string text = given;
        const bool textRan = RdaAssistant::AuthorityAddFields(text, c.source, true, caller, c.reportOnly);
        const std::string textLabel = RdaAssistant::AuthorityAddFieldsErrorMessage();

        ParsedMarcRecord record;
        record.ReadIso2709(given);
        Utf8MarcRecordClass bibliographic;
        if (!c.source.empty()) bibliographic.SetMarcRecordIn(c.source);
        const std::string sourceWritten = bibliographic.MarcRecordOut();
        bibliographic.FldMoveLast(true);
        const int sourceCursor = bibliographic.FldPointer();
        const RecordTextTally before = RecordTextTallies();
        const bool recordRan = RdaAssistant::AuthorityAddFields(record, c.source.empty() ? nullptr : &bibliographic, true,
                                                                caller, c.reportOnly);
        EXPECT_EQ(RecordTextTallies().Parses, before.Parses);
        EXPECT_EQ(RecordTextTallies().Writes, before.Writes);
        EXPECT_EQ(RecordTextTallies().Copies - before.Copies, c.copies);
        EXPECT_EQ(bibliographic.FldPointer(), sourceCursor);
        EXPECT_EQ(bibliographic.MarcRecordOut(), sourceWritten);
        EXPECT_EQ(recordRan, !c.breakDates);
        EXPECT_EQ(recordRan, textRan);
        if (c.breakDates) {
            EXPECT_EQ(RdaAssistant::AuthorityAddFieldsErrorMessage(), textLabel);
        }
        EXPECT_EQ(Texts(record.Record(), c.tag).size(), c.added);
        // The texts as the writer gives them (the built records state no lengths).
        auto written = [](const std::string& record) {
            ParsedMarcRecord read;
            read.ReadIso2709(record);
            return read.Iso2709();
        };
        EXPECT_EQ(record.Iso2709(), written(text));
        if (c.asGiven) {
            EXPECT_EQ(record.Iso2709(), written(given));
        }
    }
    RdaAssistant::SetFldOrderFolder(folder);
}

// A record longer than the 99,999 octets ISO 2709 can state (one read from MARCXML) goes
// through the parsed road whole: its dates come from the heading, every 670 stays.
TEST_F(RdaAssistantTest, ARecordLongerThanIso2709CanStateGoesThroughWhole) {
    RdaAssistantPushes().AuthorityAdd046 = true;
    ParsedMarcRecord record;
    record.ReadIso2709(test_records::BuildRecord(kLeader, kRdaPerson));
    for (int n = 1; n <= 2600; ++n)
        record.Record().FldAddGeneric("670", "  ", "\x1F" "aSource number " + std::to_string(n) + ", with a citation\x1F" "b(Jonah Harlan Brindle)");
    ASSERT_GT(record.Record().MarcRecordOutLength(), 99999u);
    const RecordTextTally before = RecordTextTallies();
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(record, nullptr, true, caller, false));
    EXPECT_EQ(RecordTextTallies().Parses, before.Parses);
    EXPECT_EQ(RecordTextTallies().Writes, before.Writes);
    EXPECT_EQ(Texts(record.Record(), "046"), std::vector<std::string>{"$f1900$g1980"});
    EXPECT_EQ(Texts(record.Record(), "670").size(), 2600u);
}

TEST_F(RdaAssistantTest, ReturnedFieldsAreEmptiedByEachRunAndByReset) {
    RdaAssistant::AddReturnedField({"372", "  ", "\x1F" "aChemistry"});
    EXPECT_EQ(RdaAssistant::ReturnedFieldCount(), 1);
    RdaAssistant::SetReturnedFieldIndex(1);
    EXPECT_EQ(Dollars(RdaAssistant::ReturnedFieldText()), "$aChemistry");
    RdaAssistant::SetReturnedFieldIndex(2);
    EXPECT_EQ(RdaAssistant::ReturnedFieldText(), "");
    std::string text = test_records::BuildRecord(kLeader, kRdaPerson);
    RdaAssistant::AuthorityAddFields(text, "", true, caller, false);
    EXPECT_EQ(RdaAssistant::ReturnedFieldCount(), 0);
}

}  // namespace

namespace {

using namespace rda_test;

// The RDA records of a real file, their 046 and 378 taken out, get back what their
// headings imply: the years of the 046 they had (the heading holds no month or day).
TEST(RdaAssistantRealRecords, StrippedDatesComeBackFromTheHeadings) {
    ResetAssistant();
    RdaAssistantPushes().AuthorityAdd046 = true;
    RdaAssistantPushes().AuthorityAdd378 = true;
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/auth-lc-rda.mrc", std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(data.empty());
    Iso2709Splitter splitter(data);
    Utf8MarcRecordClass record;
    Utf8MarcRecordClass caller;
    int rdaRecords = 0;
    int restored = 0;
    for (Iso2709Span span; splitter.Next(span);) {
        record.SetMarcRecordIn(data.substr(span.Start, span.Length));
        if (!RdaRecord(record)) continue;
        ++rdaRecords;
        const std::vector<std::string> had046 = Texts(record, "046");
        const std::vector<std::string> had378 = Texts(record, "378");
        for (const char* tag : {"046", "378"}) {
            std::vector<int> found;
            for (const FieldView f : record.FindFields(tag)) found.push_back(f.Index());
            for (int index : found) {
                record.SetFldPointer(index);
                record.FldDelete();
            }
        }
        std::string text = record.MarcRecordOut();
        ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", false, caller, false));
        Utf8MarcRecordClass out;
        out.SetMarcRecordIn(text);
        const std::vector<std::string> now046 = Texts(out, "046");
        EXPECT_EQ(Texts(out, "378").size(), had378.size());
        if (had046.empty()) {
            EXPECT_TRUE(now046.empty());
            continue;
        }
        ASSERT_EQ(now046.size(), 1u);
        // "$f1564-04-26$g1616-04-23$2edtf" has the years "$f1564$g1616".
        const std::string& full = had046.back();
        EXPECT_EQ(now046[0], full.substr(0, 6) + full.substr(full.find("$g"), 6));
        ++restored;
    }
    EXPECT_EQ(rdaRecords, 2);
    EXPECT_EQ(restored, 1);
    ResetAssistant();
}

}  // namespace
