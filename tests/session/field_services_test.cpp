// The session's built-in field services: the ones that hand work to the field builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/dates_from_670.h"
#include "fields/rda/rda_assistant.h"
#include "session/opening_steps.h"
#include "session/session_services.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {

TEST(BuiltInFieldServices, Validate046FieldChecksAndRebuildsTheDates) {
    SetSessionFieldServices(nullptr);
    Utf8MarcRecordClass record;
    std::string validated;
    EXPECT_EQ(SessionFields().Validate046Field(record, Sf('f') + "19500612" + Sf('g') + "1990", validated), 1);
    EXPECT_EQ(validated, Sf('f') + "1950-06-12" + Sf('g') + "1990");
    const std::string impossible = Sf('f') + "1950-02-30";
    EXPECT_EQ(SessionFields().Validate046Field(record, impossible, validated), -1);
    EXPECT_EQ(validated, impossible);
}

TEST(BuiltInFieldServices, ParseAuthority670ReadsTheRecordsDates) {
    SetSessionFieldServices(nullptr);
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(marc_test::BuildRecord(
        {{"001", "n1"},
         {"008", "050320n| azannaabn          |a aaa      "},
         {"100", marc_test::Dollars("1 ", "$aRoe, Ann")},
         {"670", marc_test::Dollars("  ", "$aHer Life, 2001:$bp. 3 (b. 5 May 1920; d. 3 June 1990)")}}));
    const Parse670Result result = SessionFields().ParseAuthority670(record);
    EXPECT_TRUE(result.Found);
    EXPECT_EQ(result.SubfieldF, "19200505");
    EXPECT_EQ(result.SubfieldG, "19900603");
    EXPECT_TRUE(result.RecordIsACandidate);
}

namespace {

void LoadPerson(Utf8MarcRecordClass& record, const std::vector<std::pair<std::string, std::string>>& more) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"001", "n1"}, {"008", "050320n| azannaabn          |a aaa      "}, {"100", marc_test::Dollars("1 ", "$aRoe, Ann")}};
    for (const auto& [tag, text] : more) fields.emplace_back(tag, marc_test::Dollars(text.substr(0, 2), text.substr(2)));
    record.SetMarcRecordIn(marc_test::BuildRecord(fields));
}

std::vector<std::string> The046s(Utf8MarcRecordClass& record) {
    std::vector<std::string> out;
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", "")) {
        std::string text;
        for (char c : record.FldText()) text += c == '\x1F' ? '$' : c;
        out.push_back(text);
    }
    return out;
}

const char kHerLife670[] = "  $aHer Life, 2001:$bp. 3 (b. 1950; d. 2001)";

}  // namespace

TEST(Dates046From670, ANewFieldForBirthAndDeath) {
    MessageCentral().ResetAll();
    Utf8MarcRecordClass record;
    LoadPerson(record, {{"670", kHerLife670}});
    Preview_Add046From670(record);
    EXPECT_EQ(The046s(record), std::vector<std::string>{"$f1950$g2001$2edtf"});
    ASSERT_EQ(MessageCentral().ChangeMessageCount(), 2);
    std::vector<std::string> texts;
    for (int i = 1; i <= 2; ++i) {
        MessageCentral().SetChangeMessageIndex(i);
        texts.push_back(MessageCentral().ChangeMessageText());
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"046 death date added from 670 data",
                                               "046 field with birth date created from 670 data"}));
    MessageCentral().ResetAll();
}

TEST(Dates046From670, ExistingDatesBlockOrTakeTheNewOnes) {
    Utf8MarcRecordClass a;
    LoadPerson(a, {{"046", "  $f1949$2edtf"}, {"670", kHerLife670}});
    Preview_Add046From670(a);
    EXPECT_EQ(The046s(a), std::vector<std::string>{"$f1949$2edtf$g2001"});
    Utf8MarcRecordClass b;
    LoadPerson(b, {{"046", "  $f1950"}, {"670", kHerLife670}});
    Preview_Add046From670(b);
    EXPECT_EQ(The046s(b), (std::vector<std::string>{"$f1950", "$g2001$2edtf"}));
    Utf8MarcRecordClass c;
    LoadPerson(c, {{"046", "  $f1950$2other"}, {"670", kHerLife670}});
    Preview_Add046From670(c);
    EXPECT_EQ(The046s(c), (std::vector<std::string>{"$f1950$2other", "$f1950$g2001$2edtf"}));
    MessageCentral().ResetAll();
}

TEST(Dates046From670, NothingFromAParseThatGaveNoDates) {
    Utf8MarcRecordClass record;
    LoadPerson(record, {{"670", "  $aSource:$bp. 3 (Poet, b. 1353 [1934 or 1935])"}});
    Preview_Add046From670(record);
    EXPECT_TRUE(The046s(record).empty());
    MessageCentral().ResetAll();
}

TEST(Dates046From670, MeetingsGetStartAndEnd) {
    for (bool combine : {false, true}) {
        PellworthState().RdaAssistant.Combine046Fields = combine;
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(marc_test::BuildRecord(
            {{"001", "n1"},
             {"008", "190601n| azannaabn          |a aaa      "},
             {"111", marc_test::Dollars("2 ", "$aSymposium$d2019 May 12-14")},
             {"046", marc_test::Dollars("  ", "$s2019")}}));
        Preview_Modify046From670(record, "111", false);
        if (combine) { EXPECT_EQ(The046s(record), std::vector<std::string>{"$s2019-05-12$t2019-05-14"}); }
        else EXPECT_EQ(The046s(record), (std::vector<std::string>{"$s2019-05-12", "$t2019-05-14"}));
    }
    PellworthState().RdaAssistant.Combine046Fields = false;
    MessageCentral().ResetAll();
}

}  // namespace

namespace {

// Arriving records are recast by the program's own RDA routines when the option asks.
TEST(BuiltInRdaAssistant, RecastsTheOlderHeadingsOfAnArrivingRecord) {
    SetSessionRdaAssistant(nullptr);
    RdaAssistantPushes() = RdaAssistantValues{};
    MessageCentral().ResetAll();
    Utf8MarcRecordClass record;
    auto arriving = [&record] {
        record.SetMarcRecordIn(marc_test::BuildRecord(
            {{"001", "n1"},
             {"008", "050320n| azannaabn          |a aaa      "},
             {"100", marc_test::Dollars("1 ", "$aBrindle, Jon,$db. 1900")}}));
    };
    auto fields = [](Utf8MarcRecordClass& record, const std::string& tag) {
        std::vector<std::string> out;
        for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
            out.push_back(RemoveDelimiters(record.FldText(), "$"));
        return out;
    };
    const bool suite = PellworthState().SuiteOfRdaChanges;
    const std::string folder = PellworthState().FldOrderFolder;
    PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";

    PellworthState().SuiteOfRdaChanges = false;
    arriving();
    OpeningSteps::RdaConversion(record);
    EXPECT_EQ(fields(record, "100"), std::vector<std::string>{"$aBrindle, Jon,$db. 1900"});

    PellworthState().SuiteOfRdaChanges = true;
    arriving();
    OpeningSteps::RdaConversion(record);
    EXPECT_EQ(fields(record, "100"), std::vector<std::string>{"$aBrindle, Jon,$d1900-"});
    // The former heading stays as an earlier-form reference.
    const std::vector<std::string> references = fields(record, "400");
    ASSERT_EQ(references.size(), 1u);
    EXPECT_NE(references[0].find("$aBrindle, Jon,$db. 1900"), std::string::npos) << references[0];
    EXPECT_GT(MessageCentral().ChangeMessageCount(), 0);

    // Report mode: the record as it came.
    RdaAssistantPushes().MakeNoChange = true;
    MessageCentral().ResetAll();
    arriving();
    OpeningSteps::RdaConversion(record);
    EXPECT_EQ(fields(record, "100"), std::vector<std::string>{"$aBrindle, Jon,$db. 1900"});
    EXPECT_TRUE(fields(record, "400").empty());
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0);

    RdaAssistantPushes() = RdaAssistantValues{};
    PellworthState().SuiteOfRdaChanges = suite;
    PellworthState().FldOrderFolder = folder;
}

// The 372 fields the pipeline proposed are what the session offers; its Reset empties them.
TEST(BuiltInRdaAssistant, OffersTheProposedFieldsOfThePipeline) {
    SetSessionRdaAssistant(nullptr);
    RdaAssistant::Reset();
    EXPECT_TRUE(SessionRda().ReturnedFields().empty());
    const std::string chemistry = Sf('a') + "Chemistry" + Sf('2') + "lcsh";
    const std::string music = Sf('a') + "Music" + Sf('2') + "lcsh";
    RdaAssistant::AddReturnedField({"372", "  ", chemistry});
    RdaAssistant::AddReturnedField({"372", "  ", music});
    EXPECT_EQ(SessionRda().ReturnedFields(), (std::vector<std::string>{chemistry, music}));
    SessionRda().Reset();
    EXPECT_EQ(RdaAssistant::ReturnedFieldCount(), 0);
    EXPECT_TRUE(SessionRda().ReturnedFields().empty());
}

}  // namespace
