#include <algorithm>

#include "configuration_copy.h"
#include "engine/session_hooks.h"
#include "session/session_services.h"
#include "session_test_support.h"
#include "validation/certan.h"

namespace session_test {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped tables: the validator writes its table cache beside them.
fs::path CopyOfShippedConfiguration() {
    const fs::path folder = fs::temp_directory_path() / ("daro-session-config-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    CopyConfigurationFolder(DARO_CONFIG_DIR, folder);
    return folder;
}

// The record with the first indicator of its 1XX replaced.
std::string WithFirstIndicatorOf1xx(const std::string& iso, char indicator) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(iso);
    EXPECT_TRUE(r.FldFindFirst("1", ""));
    std::string tag, indicators, text;
    r.FldLoadInfo(tag, indicators, text);
    indicators[0] = indicator;
    r.FldChange(tag, indicators, text);
    return r.MarcRecordOut();
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The session with the program's own validator and the shipped tables.
class RealValidatorSession : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SetSessionValidator(nullptr);
        folder_ = CopyOfShippedConfiguration();
        PellworthState().FldOrderFolder = folder_.string() + "/";
        PellworthState().Nuc = "";
        Preview_InitializeMyCertan();
    }
    void TearDown() override {
        SessionTest::TearDown();
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(RealValidatorSession, InstalledByDefaultAndConfiguredForAuthorityWork) {
    EXPECT_EQ(Certan().TagTablePath(), folder_.string() + "/");
    EXPECT_TRUE(Certan().TestIndicators());
    EXPECT_EQ(Certan().AdjustmentForObsoleteData(), 2);
    EXPECT_FALSE(Certan().TestSubjectsAgainst043());
    // A value of the wrong kind is refused with 380; a name the validator lacks is no error.
    ValidatorOptionValue wrong;
    wrong.Name = "TestIndicators";
    wrong.ValueKind = ValidatorOptionValue::Kind::Text;
    EXPECT_THROW(SessionCertan().SetOption(wrong), ProgramError);
    ValidatorOptionValue foreign;
    foreign.Name = "ExpandAbbreviations245";
    EXPECT_NO_THROW(SessionCertan().SetOption(foreign));
}

TEST_F(RealValidatorSession, BadIndicatorOfTheHeadingIsReportedAndTheCleanRecordIsNot) {
    Open(AuthorityRecord(0));
    EXPECT_FALSE(AnyLineHas(Session().MessageLines, "indicator (")) << ::testing::PrintToString(Session().MessageLines);

    ResetSessionState();
    MessageCentral().ResetAll();
    Open(WithFirstIndicatorOf1xx(AuthorityRecord(0), '9'));
    EXPECT_TRUE(AnyLineHas(Session().MessageLines, "First indicator (9)"))
        << ::testing::PrintToString(Session().MessageLines);
}

}  // namespace

namespace {

TEST_F(SessionTest, OperationsOpenTheirRecordsInTheSessionAndAskItForHeadingTypes) {
    SessionHooks::ResetForTesting();
    ResetSessionState();
    InstallSessionOperationHooks();
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(AuthorityRecord(0));
    EXPECT_EQ(SessionHooks::HeadingType(r), SessionFields().Preview_HeadingType(r));
    EXPECT_NE(SessionHooks::HeadingType(r), 0);
    SlotRecord record;
    record.SetText(AuthorityRecord(0));
    Operations().BaseRecordType = 2;
    Operations().OperationKind = 3;
    InvokePreviewForm(record, "", "");
    EXPECT_EQ(Session().m_iReturnCode, 3);
    EXPECT_FALSE(Session().SessionSlots[0].RecordText().empty());
}

TEST(SessionStep, RunsUnderTheProgramsBusyGuard) {
    EXPECT_FALSE(IsBusy());
    {
        SessionStepGuard step;
        EXPECT_TRUE(IsBusy());
        EXPECT_TRUE(SessionStepRunning());
    }
    EXPECT_FALSE(IsBusy());
    EXPECT_FALSE(SessionStepRunning());
}

}  // namespace

}  // namespace session_test
