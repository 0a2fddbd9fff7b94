// The verifier when a service fails: every fault of the table is named in one report
// line, no heading gets a "!" for it, the record stays as it was, and the failed service
// is asked once a run (its retries aside).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace {

class VerificationFaults : public WebDoubleTest {
protected:
    VerificationFaults() { withTls_ = true; }
    void SetUp() override {
        WebDoubleTest::SetUp();
        validation_test::IsolateUserConfiguration();
        FetchWithShortLimits();
        PellworthState().MeshSearchingPrefix = Url("");
        // MeSH is one of the occupations' vocabularies here, so that a run asks it too.
        PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "Verify374a", "lcsh lcdgt mesh");
        WebVerificationAssistant1::WebVerifPropsReset();
        v_.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        v_.SetVerificationAddSubfield0("TFFTFTFFFF");
    }
    void TearDown() override {
        PellworthState().MeshSearchingPrefix.clear();
        SetWebFetchSettings(WebFetchSettings{});
        SetRequestPacing(nullptr);
        WebDoubleTest::TearDown();
    }
    void PointAt(const std::string& linkedData, const std::string& mesh) {
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData", linkedData);
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcPermalink", Url(""));
        PellworthState().MeshSearchingPrefix = mesh;
    }
    // A record whose 370 the verifier splits when its places are "not found", with
    // headings the double knows and a MeSH term.
    void Load() {
        record_.SetCharacterSetOut("U");
        record_.SetMarcRecordIn(validation_test::BuildRecord(
            "00000nz  a2200000n  4500",
            {{"001", "x"}, {"100", "1 $aSmith, Jane"}, {"370", "  $aNowhere$aElsewhere$aAnywhere"},
             {"372", "  $aLegalism (Chinese philosophy)."}, {"374", "  $aAtlantean Fever$2mesh"},
             {"500", "1 $aTwain, Mark,$d1835-1910"}, {"667", "  $aURIs added."}}));
        MessageCentral().ResetAll();
    }
    std::vector<std::string> Report() {
        std::vector<std::string> lines;
        for (int i = 0; i < v_.VerificationReportCount(); ++i) {
            v_.SetVerificationReportIndex(i);
            lines.push_back(v_.VerificationReportHeading());
        }
        return lines;
    }
    std::string Secure(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(tlsPort_) + path; }

    WebVerificationClass v_;
    Utf8MarcRecordClass record_;
};

TEST_F(VerificationFaults, EveryFaultIsNamedAndLeavesTheRecordAsItWas) {
    const std::string down = "http://127.0.0.1:" + std::to_string(ClosedPort());
    struct Case {
        std::string name, linkedData, mesh;
        std::string line;  // the report's last line
        int requests;      // to the failed service, as the double logged them
        std::string logged;
    } cases[] = {
        {"LC down", down, Url(""), "LC linked data could not be reached (no connection)", 0, ""},
        {"LC 500", Url("/fault/500"), Url(""), "LC linked data gave no usable answer (HTTP status 500)", 3, "/fault/500"},
        // The label resolver's 404 is its "no such label", and an HTML page its page: the
        // first field's two labels are asked before the search fails.
        {"LC 404", Url("/fault/404"), Url(""), "LC linked data gave no usable answer (HTTP status 404)", 3, "/fault/404"},
        {"LC HTML", Url("/fault/html"), Url(""), "LC linked data gave no usable answer (not a search results page)", 3,
         "/fault/html"},
        {"LC cut short", Url("/fault/cut"), Url(""), "LC linked data gave no usable answer (answer cut short)", 1,
         "/fault/cut"},
        {"LC huge", Url("/fault/huge"), Url(""), "LC linked data gave no usable answer (answer larger than 1 MB)", 1,
         "/fault/huge"},
        {"LC stalled", Url("/fault/stall"), Url(""), "LC linked data could not be reached (time-out after 1 s)", 1,
         "/fault/stall"},
        {"LC redirect loop", Url("/fault/loop"), Url(""), "LC linked data gave no usable answer (too many redirects)",
         11, "/fault/loop"},
        {"LC https to http", Secure("/fault/tohttp"), Url(""),
         "LC linked data gave no usable answer (redirected from https to http)", 1, "/fault/tohttp"},
        {"MeSH down", Url(""), down, "MeSH could not be reached (no connection)", 0, ""},
        {"MeSH 500", Url(""), Url("/fault/500"), "MeSH gave no usable answer (HTTP status 500)", 3, "/fault/500"},
        {"MeSH 404", Url(""), Url("/fault/404"), "MeSH gave no usable answer (HTTP status 404)", 1, "/fault/404"},
        {"MeSH HTML", Url(""), Url("/fault/html"), "MeSH gave no usable answer (an HTML page instead of XML)", 1,
         "/fault/html"},
        {"MeSH stalled", Url(""), Url("/fault/stall"), "MeSH could not be reached (time-out after 1 s)", 1,
         "/fault/stall"},
        {"MeSH cut short", Url(""), Url("/fault/cut"), "MeSH gave no usable answer (answer cut short)", 1, "/fault/cut"},
        {"MeSH huge", Url(""), Url("/fault/huge"), "MeSH gave no usable answer (answer larger than 1 MB)", 1,
         "/fault/huge"},
        {"MeSH redirect loop", Url(""), Url("/fault/loop"), "MeSH gave no usable answer (too many redirects)", 11,
         "/fault/loop"},
        {"MeSH https to http", Url(""), Secure("/fault/tohttp"),
         "MeSH gave no usable answer (redirected from https to http)", 1, "/fault/tohttp"},
    };
    for (const Case& c : cases) {
        PointAt(c.linkedData, c.mesh);
        Load();
        const std::string before = record_.MarcRecordOut();
        const int logged = c.logged.empty() ? 0 : Requests(c.logged);
        EXPECT_FALSE(v_.SecondaryRdaVerification(record_)) << c.name;
        EXPECT_EQ(record_.MarcRecordOut(), before) << c.name << ": the record is left as it was";
        EXPECT_TRUE(v_.RunLeftRecordUnverified()) << c.name;
        const std::vector<std::string> report = Report();
        ASSERT_FALSE(report.empty()) << c.name;
        EXPECT_EQ(report.back().rfind(c.line + "; ", 0), 0u) << c.name << ": " << report.back();
        EXPECT_NE(report.back().find(" not verified."), std::string::npos) << report.back();
        // The headings the failed service was to answer have no mark; the others keep theirs.
        const bool meshFailed = c.name.rfind("MeSH", 0) == 0;
        for (const std::string& line : report) {
            if (line.find("ATLANTEAN") != std::string::npos || !meshFailed) {
                EXPECT_NE(line[0], '!') << c.name << ": " << line;
            }
        }
        if (!c.logged.empty()) {
            EXPECT_EQ(Requests(c.logged) - logged, c.requests) << c.name;
        }
        EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0) << c.name << ": no change is reported";
    }
}

TEST_F(VerificationFaults, TheLineCountsTheHeadingsThatWereNotVerified) {
    // Every heading of the record goes to the linked-data service, which is down.
    PointAt("http://127.0.0.1:" + std::to_string(ClosedPort()), Url(""));
    Load();
    v_.SecondaryRdaVerification(record_);
    const std::vector<std::string> report = Report();
    ASSERT_EQ(report.size(), 2u) << "the MeSH heading and the failure line";
    EXPECT_EQ(report[0], "Atlantean Fever");
    EXPECT_EQ(report[1], "LC linked data could not be reached (no connection); 5 headings were not verified.");
    // Answered, the same record verifies and changes.
    PointAt(Url(""), Url(""));
    Load();
    EXPECT_TRUE(v_.SecondaryRdaVerification(record_));
    EXPECT_FALSE(v_.RunLeftRecordUnverified());
    for (const std::string& line : Report()) EXPECT_EQ(line.find("could not"), std::string::npos) << line;
}

}  // namespace
