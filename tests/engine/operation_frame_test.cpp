#include "operations_test_support.h"

#include "platform/error.h"

namespace {

std::string ErrorOf(void (*setter)(const std::string&), const std::string& value) {
    try {
        setter(value);
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Source(), "DuroDezi");
        return e.Text();
    }
    return {};
}

TEST_F(OperationsTest, InputTagAndIndicatorChecks) {
    struct Case {
        void (*setter)(const std::string&);
        std::string value, error;
    } cases[] = {
        {InputTag_Let, "1", ""},
        {InputTag_Let, "10", ""},
        {InputTag_Let, "100", ""},
        {InputTag_Let, "", ""},
        {InputTag_Let, "1000", "InputTag is not a valid tag"},
        {InputTag_Let, "24a", "InputTag is not a valid tag"},
        {InputTag_Let, "10 ", "InputTag is not a valid tag"},
        {InputInd_Let, "", ""},
        {InputInd_Let, "0", ""},
        {InputInd_Let, " 4", ""},
        {InputInd_Let, "123", "InputInd has unrecognized length"},
        {InputInd_Let, "1a", "InputInd is not valid"},
        {[](const std::string& t) { InputRecordText(t); }, "", ""},
        {[](const std::string& t) { InputRecordText(t); }, "not a record at all, but long enough to be read as one",
         "MarcIn1 is not a MARC record"},
        {[](const std::string& t) { InputRecordText(t, "MarcIn2"); }, "00000", "MarcIn2 is not a MARC record"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.setter, c.value), c.error) << "value '" << c.value << "'";
}

TEST_F(OperationsTest, RejectedValueKeepsTheOldOne) {
    InputTag_Let("700");
    ErrorOf(InputTag_Let, "7000");
    EXPECT_EQ(InputTag(), "700");
    InputInd_Let("1 ");
    ErrorOf(InputInd_Let, "1x");
    EXPECT_EQ(Operations().InputInd, "1 ");
}

TEST_F(OperationsTest, InputFieldRewrites) {
    const std::pair<std::string, std::string> cases[] = {
        {"$aName, Given (Fictitious character)$tStory", "$aName, Given (Fictitious character).$tStory"},
        {"$aName, Given,$d1900-1980$tWorks", "$aName, Given,$d1900-1980.$tWorks"},
        {"$aName, Given.$tWorks", "$aName, Given.$tWorks"},
        {"$aName, Given$tWorks", "$aName, Given$tWorks"},
        {"$tWorks", "$tWorks"},
        {"$aName$aTitle", "$aName$tTitle"},
        {"$aA$aB$aC", "$aA$aB$tC"},
        {"$aNote %%FAKESLP%% Name, Given ", "$aName, Given"},
        {"Note %%FAKESLP%% text", "text"},
    };
    for (const auto& [given, expected] : cases) {
        InputField_Let(D(given));
        EXPECT_EQ(Dollar(Operations().InputField), expected) << given;
    }
}

TEST_F(OperationsTest, InputFieldRewriteIsIdempotent) {
    InputField_Let(D("$aA$aB$aC"));
    const std::string once = Operations().InputField;
    ClearInputs_Sub();
    InputField_Let(once);  // the second run gives back the rewritten text
    EXPECT_EQ(Dollar(Operations().InputField), "$aA$aB$tC");
    InputField_Let(D("$aName (Fictitious character)$tStory"));
    InputField_Let(Operations().InputField);
    EXPECT_EQ(Dollar(Operations().InputField), "$aName (Fictitious character).$tStory");
}

TEST_F(OperationsTest, ClearInputsLeavesMarcOut) {
    Operations().MarcOut.SetText("kept");
    InputTag_Let("100");
    InputInd_Let("1 ");
    InputField_Let(D("$aName"));
    EngineOption::SetNo670b(true);
    EngineOption::SetTextToUseIn670b("text");
    EngineOption::SetInputStatusOfTerminalFullStop(2);
    ClearInputs_Sub();
    EXPECT_EQ(InputTag(), "");
    EXPECT_EQ(Operations().InputInd, "");
    EXPECT_EQ(Operations().InputField, "");
    EXPECT_FALSE(EngineOption::No670b());
    EXPECT_EQ(EngineOption::TextToUseIn670b(), "");
    EXPECT_EQ(EngineOption::InputStatusOfTerminalFullStop(), 0);
    EXPECT_EQ(Operations().MarcOut.Text(), "kept");
}

TEST_F(OperationsTest, SubjectInputsSaveAndRestoreThe370And377Switches) {
    FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    row[kSw370] = true;
    row[kSw377] = true;
    InputTag_Let("600");
    SaveRdaSwitches();
    EXPECT_FALSE(row[kSw370]);
    EXPECT_FALSE(row[kSw377]);
    RestoreRdaSwitches();
    RestoreRdaSwitches();
    EXPECT_TRUE(row[kSw370]);
    EXPECT_TRUE(row[kSw377]);
    InputTag_Let("700");
    SaveRdaSwitches();
    EXPECT_TRUE(row[kSw370]);
}

TEST_F(OperationsTest, TrapLeavesTheErrorLineAndRestoresTheSwitches) {
    FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    row[kSw370] = true;
    InputTag_Let("650");
    bool busyInside = false;
    const int result = RunTrapped("Authority create error: ", [&]() -> int {
        SaveRdaSwitches();
        busyInside = OperationRunning();
        RaiseError(1000, "DuroDezi", "No MarcIn1 provided");
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(OperationRunning());
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority create error: No MarcIn1 provided");
    EXPECT_TRUE(row[kSw370]);
    EXPECT_EQ(InputTag(), "650");  // inputs stay for the caller to inspect
}

}  // namespace
