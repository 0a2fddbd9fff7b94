#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/operation_frame.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "sources/z3950/search_panel.h"
#include "z3950_servers.h"
#include "../settings/settings_test_support.h"

namespace {

using namespace sources_test;

struct FakePanel : Z3950PanelHost {
    std::vector<std::string> messages, statuses;
    std::vector<const ParsedMarcRecord*> shown;  // the records handed on, as handed
    std::vector<std::pair<std::string, std::string>> rows;
    std::string countLabel, goCaption;
    std::deque<bool> answers;
    bool switched = false;
    int stepperMax = -1;
    std::function<void()> onStatus;
    void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        messages.push_back(title + "? " + text);
        bool a = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    void SetSearchStatus(const std::string& text) override {
        statuses.push_back(text);
        if (onStatus) onStatus();
    }
    void SetGoButton(const std::string& caption, bool) override { goCaption = caption; }
    void ClearResultRows() override { rows.clear(); }
    void AddResultRow(int, const std::string& heading, const std::string& title) override { rows.emplace_back(heading, title); }
    void SetCountLabel(const std::string& text) override { countLabel = text; }
    void SetRecordStepper(int, int maximum, int) override { stepperMax = maximum; }
    void SwitchToResults() override { switched = true; }
    void ShowAdditionalRecord(ParsedMarcRecord& record) override { shown.push_back(&record); }
};

Z3950ProfileList ProfilesFor(int port) {
    Z3950ProfileList list;
    list.Entries.push_back({"Local", "127.0.0.1", port, "Default", "", "", ""});
    return list;
}

// A heading search of `term` through the panel against the server at `port`, with the
// panel's messages, what it kept and how long it took.
struct PanelSearchAt {
    FakePanel host;
    Zoom1 zoom;
    Z3950ProfileList profiles;
    Z3950SearchPanel panel;
    Utf8MarcRecordClass working;
    std::chrono::steady_clock::duration took{};
    PanelSearchAt(int port, const Z3950SearchLimits& limits, const std::string& term)
        : profiles(ProfilesFor(port)), panel(host, zoom, profiles) {
        panel.SetLimits(limits);
        Z3950SearchForm form;
        form.HeadingTerm = term;
        const auto start = std::chrono::steady_clock::now();
        panel.RunZ3950Search(form, working);
        took = std::chrono::steady_clock::now() - start;
    }
};

// `message` with "{server}" made the loopback address at `port`.
std::string NamingServerAt(std::string message, int port) {
    message.replace(message.find("{server}"), 8, "127.0.0.1:" + std::to_string(port));
    return message;
}

TEST(Z3950SearchForm, RefusesEmptyTermsWithoutConnecting) {
    FakePanel host;
    Zoom1 zoom;
    const Z3950ProfileList profiles = ProfilesFor(FreePort());
    Z3950SearchPanel panel(host, zoom, profiles);
    Utf8MarcRecordClass working;
    struct Case {
        int tab;
        std::string message;
    } cases[] = {{Z3950SearchForm::kHeading, "Search via Z39.50: You must supply a heading search term"},
                 {Z3950SearchForm::kKeyword, "Search via Z39.50: You must supply a keyword search term"},
                 {Z3950SearchForm::kNumber, "Search via Z39.50: You must supply a standard number search term"}};
    for (const auto& c : cases) {
        host.messages.clear();
        Z3950SearchForm form;
        form.SelectedTab = c.tab;
        panel.RunZ3950Search(form, working);
        EXPECT_EQ(host.messages, (std::vector<std::string>{c.message}));
    }
    Z3950SearchForm form;
    form.HeadingTerm = "Smith";
    form.DateQualifier = "19x0";
    host.messages.clear();
    panel.RunZ3950Search(form, working);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Search via Z39.50: The date qualifier must be a year", 0), 0u);

    Z3950SearchRequest request;
    form = {};
    form.SelectedTab = Z3950SearchForm::kHeading;
    form.HeadingTerm = "  heart  ";
    form.HeadingType = "Subject";
    form.SubjectSystem = "MeSH";
    ASSERT_TRUE(panel.ReadSearchForm(form, working, request));
    EXPECT_EQ(request.Tag, "600");
    EXPECT_EQ(request.Indicators, " 2");
    EXPECT_EQ(request.Term, "HEART");
    form.SelectedTab = Z3950SearchForm::kNumber;
    form.NumberTerm = "123";
    form.NumberType = "020 ISBN";
    ASSERT_TRUE(panel.ReadSearchForm(form, working, request));
    EXPECT_EQ(request.IndexCode, "020");
    form.NumberType = "System (DEVI)";
    ASSERT_TRUE(panel.ReadSearchForm(form, working, request));
    EXPECT_EQ(request.IndexCode, "DEVI");
}

TEST(Z3950SearchPanel, ConnectionFailureIsReported) {
    FakePanel host;
    Zoom1 zoom;
    const Z3950ProfileList profiles = ProfilesFor(FreePort());
    Z3950SearchPanel panel(host, zoom, profiles);
    panel.SetLimits({2, 2, 200});
    Utf8MarcRecordClass working;
    Z3950SearchForm form;
    form.HeadingTerm = "Smith";
    panel.RunZ3950Search(form, working);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Z39.50 search: Sorry, but encountered a major error when trying to connect: ", 0), 0u);
    EXPECT_EQ(panel.RetrievedCount(), 0);
}

// A server that does not answer in time is named as such, never taken for a search
// without matches: at the connection (a listener that never speaks) and at the search
// (yaz-ztest told to sleep longer than the read time-out).
TEST(Z3950SearchPanel, AServerThatDoesNotAnswerInTimeIsNamed) {
    ASSERT_TRUE(ProgramExists("yaz-ztest")) << "yaz-ztest is not installed (scripts/deps.sh installs it)";
    TempDir log;
    ServerProcess slow({"yaz-ztest"}, (log.Path() / "ztest.log").string());
    ASSERT_TRUE(slow.Running());
    SilentListener silent;
    struct Case {
        Z3950ProfileList profiles;
        std::string message;
    } cases[] = {
        {ProfilesFor(silent.Port()), "Z39.50 search: The server {server} did not answer within 1 seconds."},
        {{{{"Slow", "127.0.0.1", slow.Port(), "Default?search-delay=4", "", "", ""}}},
         "Z39.50 search: The server {server} did not answer within 2 seconds."},
    };
    for (const Case& c : cases) {
        FakePanel host;
        Zoom1 zoom;
        Z3950SearchPanel panel(host, zoom, c.profiles);
        panel.SetLimits({1, 2, 200});
        Utf8MarcRecordClass working;
        Z3950SearchForm form;
        form.HeadingTerm = "Smith";
        panel.RunZ3950Search(form, working);
        EXPECT_EQ(host.messages, (std::vector<std::string>{NamingServerAt(c.message, c.profiles.Entries[0].Port)}));
        EXPECT_EQ(panel.RetrievedCount(), 0);
    }
}

// Cancel clicked as the search begins, before its wait for the server (the first status
// line is set before the progress window opens), ends that search, and only that one.
TEST(Z3950SearchPanel, ACancelClickedAsTheSearchBeginsEndsItAndNoOtherSearch) {
    SilentListener silent;
    FakePanel host;
    Zoom1 zoom;
    const Z3950ProfileList profiles = ProfilesFor(silent.Port());
    Z3950SearchPanel panel(host, zoom, profiles);
    panel.SetLimits({1, 1, 200});
    Utf8MarcRecordClass working;
    Z3950SearchForm form;
    form.HeadingTerm = "Smith";
    host.onStatus = [&] {
        host.onStatus = nullptr;
        panel.Cancel();
    };
    panel.RunZ3950Search(form, working);
    EXPECT_EQ(host.messages, std::vector<std::string>{});
    ASSERT_FALSE(host.statuses.empty());
    EXPECT_EQ(host.statuses.back(), "The search was cancelled.");
    host.statuses.clear();
    panel.RunZ3950Search(form, working);
    EXPECT_EQ(host.messages, (std::vector<std::string>{NamingServerAt(
                                 "Z39.50 search: The server {server} did not answer within 1 seconds.", silent.Port())}));
}

// A server that trickles its answer an octet at a time is cut at the deadline of the
// step, named as too slow in the panel's message, and the records that came before are
// kept and the first is shown.
TEST(Z3950SearchPanel, ATricklingServerIsNamedAtTheDeadlineAndTheRecordsThatCameAreKept) {
    ASSERT_TRUE(ProgramExists("yaz-ztest")) << "yaz-ztest is not installed (scripts/deps.sh installs it)";
    TempDir log;
    ServerProcess ztest({"yaz-ztest"}, (log.Path() / "ztest.log").string());
    ASSERT_TRUE(ztest.Running());
    struct Case {
        TrickleServer::Request slowAfter;
        int passed;
        std::string message;  // "{server}" the relay's host and port
        int kept;
    } cases[] = {
        {TrickleServer::kSearchRequest, 0,
         "Z39.50 search: The server {server} answered too slowly: the search did not finish within 1 seconds.", 0},
        {TrickleServer::kPresentRequest, 1,
         "Z39.50 search: The server {server} answered too slowly: the records from 26 on did not come within 1 "
         "seconds. The 25 records that came before are kept.",
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TrickleServer trickle(ztest.Port(), c.slowAfter, c.passed, std::chrono::milliseconds(300));
        // yaz-ztest finds as many records as the term's number.
        const PanelSearchAt search(trickle.Port(), {5, 1, 200}, "176");
        EXPECT_LT(search.took, std::chrono::seconds(6));
        EXPECT_EQ(search.host.messages, (std::vector<std::string>{NamingServerAt(c.message, trickle.Port())}));
        EXPECT_EQ(search.panel.RetrievedCount(), c.kept);
        EXPECT_EQ(search.host.shown.size(), c.kept > 0 ? 1u : 0u);
        EXPECT_GT(trickle.Trickled(), 0);
    }
}

// A bibliographic record of 117,273 octets, longer than the 99,999 an ISO 2709 leader can
// state, each of its fields within the 9,999 a directory entry can: an 001, a 245 and
// thirteen 505 contents notes of 9,000 letters. Its leader and every starting position
// past 99,999 state 99999, the most their digits hold.
std::string RecordLongerThanALeaderStates() {
    std::string directory, data;
    auto add = [&](const std::string& tag, const std::string& text) {
        char entry[13];
        std::snprintf(entry, sizeof entry, "%s%04zu%05zu", tag.c_str(), text.size() + 1, std::min<size_t>(data.size(), 99999));
        directory += entry;
        data += text + "\x1e";
    };
    add("001", "long0001");
    add("245", "10\x1f" "aA record longer than ISO 2709 can hold /");
    for (int i = 0; i < 13; ++i) add("505", "0 \x1f" "a" + std::string(9000 - 4, static_cast<char>('a' + i)));
    char base[6];
    std::snprintf(base, sizeof base, "%05zu", 24 + directory.size() + 1);
    return "99999nam a22" + std::string(base) + " a 4500" + directory + "\x1e" + data + "\x1d";
}

// A bibliographic record with a summary (520) of 12,000 letters, longer than the 9,999
// octets a directory entry can state: its entry states 9999, the most its digits hold.
std::string RecordWithAFieldLongerThanADirectoryStates() {
    const std::string summary = "  \x1f" "a" + std::string(12000, 's') + "\x1e";
    const std::string data = std::string("long0002\x1e") + "10\x1f" "aA record with a long summary /\x1e" + summary;
    const std::string directory = "001000900000" "245003500009" "520999900044";
    return "00000nam a22000" + std::to_string(24 + directory.size() + 1) + " a 4500" + directory + "\x1e" + data + "\x1d";
}

// A server that closes the connection, sends a damaged answer or stops part way, at the
// Init, the search or a request for records, ends the search at once (a close, a damaged
// answer) or at the step's deadline (a stop) with a message that names the server and
// what happened; the records that came before are kept and the first is shown. A record
// longer than ISO 2709 can hold comes whole and is named.
TEST(Z3950SearchPanel, AServerThatFailsIsNamedForWhatItDid) {
    ASSERT_TRUE(ProgramExists("yaz-ztest")) << "yaz-ztest is not installed (scripts/deps.sh installs it)";
    TempDir log;
    ServerProcess ztest({"yaz-ztest"}, (log.Path() / "ztest.log").string());
    ASSERT_TRUE(ztest.Running());
    using Fault = FaultRelay::Fault;
    const std::string longRecord = RecordLongerThanALeaderStates();
    ASSERT_EQ(longRecord.size(), 117273u);
    std::string longField = RecordWithAFieldLongerThanADirectoryStates();
    ASSERT_EQ(longField.size(), 12111u);
    longField.replace(0, 5, "12111");
    struct Case {
        FaultRelay::Request at;
        Fault fault;
        int passed;
        std::string term;     // yaz-ztest finds as many records as the term's number
        std::string message;  // "{server}" the relay's host and port
        int kept;
        bool atDeadline;  // else at once
        const std::string* record = nullptr;  // Fault::kRecord: the record put in
        std::string longTag = "";             // its fields of that tag, each of
        size_t longSize = 0;                  // that many octets of subfields
        size_t longCount = 0;
    } cases[] = {
        {FaultRelay::kInit, Fault::kClose, 0, "176", "The server {server} closed the connection as it was being made.", 0,
         false},
        {FaultRelay::kInit, Fault::kGarble, 0, "176",
         "The server {server} sent a damaged answer to the request to connect: it could not be read.", 0, false},
        {FaultRelay::kInit, Fault::kStop, 0, "176",
         "The server {server} stopped answering as the connection was being made: part of its answer came, then "
         "nothing for 1 seconds.",
         0, true},
        // Closed once the Init is answered: the search finds the connection gone.
        {FaultRelay::kInit, Fault::kCloseAfter, 0, "176", "The server {server} closed the connection during the search.",
         0, false},
        {FaultRelay::kSearch, Fault::kClose, 0, "176", "The server {server} closed the connection during the search.", 0,
         false},
        {FaultRelay::kSearch, Fault::kGarble, 0, "176",
         "The server {server} sent a damaged answer to the search: it could not be read.", 0, false},
        {FaultRelay::kSearch, Fault::kStop, 0, "176",
         "The server {server} stopped answering during the search: part of its answer came, then nothing for 1 seconds.",
         0, true},
        {FaultRelay::kPresent, Fault::kClose, 0, "176",
         "The server {server} closed the connection before the records from 1 on came. No records came.", 0, false},
        {FaultRelay::kPresent, Fault::kClose, 1, "176",
         "The server {server} closed the connection before the records from 26 on came. The 25 records that came "
         "before are kept.",
         25, false},
        {FaultRelay::kPresent, Fault::kGarble, 1, "176",
         "The server {server} sent a damaged answer with the records from 26 on: it could not be read. The 25 records "
         "that came before are kept.",
         25, false},
        {FaultRelay::kPresent, Fault::kStop, 1, "176",
         "The server {server} stopped answering while the records from 26 on came: part of its answer came, then "
         "nothing for 1 seconds. The 25 records that came before are kept.",
         25, true},
        {FaultRelay::kPresent, Fault::kRecord, 0, "3",
         "Record 1 of 3 from the server {server}: The record is 117273 octets long, longer than the 99,999 octets ISO "
         "2709 can hold. It is kept whole, but cannot be saved as an ISO 2709 record.",
         3, false, &longRecord, "505", 2 + 8996, 13},
        {FaultRelay::kPresent, Fault::kRecord, 0, "3",
         "Record 1 of 3 from the server {server}: Field 520 is 12005 octets long, longer than the 9,999 octets an ISO "
         "2709 field can hold. It is kept whole, but cannot be saved as an ISO 2709 record.",
         3, false, &longField, "520", 2 + 12000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FaultRelay relay(ztest.Port(), c.at, c.fault, c.passed, c.record != nullptr ? *c.record : "");
        PanelSearchAt search(relay.Port(), {1, 1, 200}, c.term);
        EXPECT_TRUE(relay.Done());
        EXPECT_EQ(search.host.messages,
                  (std::vector<std::string>{"Z39.50 search: " + NamingServerAt(c.message, relay.Port())}));
        EXPECT_EQ(search.panel.RetrievedCount(), c.kept);
        EXPECT_EQ(search.host.shown.size(), c.kept > 0 ? 1u : 0u);
        if (c.atDeadline) {
            EXPECT_GE(search.took, std::chrono::seconds(1));
            EXPECT_LT(search.took, std::chrono::seconds(4));
        } else {
            // Before the deadline could pass.
            EXPECT_LT(search.took, std::chrono::seconds(1));
        }
        if (c.record == nullptr) continue;
        // The long record as the server sent it: every long field whole.
        const Utf8MarcRecordClass& first = search.panel.RetrievedRecords()[0].Record();
        std::vector<size_t> sizes;
        for (const auto& field : first.Fields())
            if (field.Tag() == c.longTag) sizes.push_back(field.Text().size());
        EXPECT_EQ(sizes, std::vector<size_t>(c.longCount, c.longSize));
    }
}

class PanelOnZebra : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!ProgramExists("zebraidx") || !ProgramExists("zebrasrv")) return;
        server_ = new ZebraServer({FixturePath("chabon.mrc"), FixturePath("camel.usmarc"), FixturePath("lul-040b.mrc")});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(server_, nullptr) << "Zebra is not installed (scripts/deps.sh installs it)";
        ASSERT_TRUE(server_->Running());
        profiles_ = ProfilesFor(server_->Port());
    }
    static ZebraServer* server_;
    FakePanel host_;
    Zoom1 zoom_;
    Z3950ProfileList profiles_;
    Utf8MarcRecordClass working_;
};
ZebraServer* PanelOnZebra::server_ = nullptr;

TEST_F(PanelOnZebra, ListsTheHitsAndShowsTheFirst) {
    Z3950SearchPanel panel(host_, zoom_, profiles_);
    Z3950SearchForm form;
    form.HeadingTerm = "Chabon, Michael";
    panel.RunZ3950Search(form, working_);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(panel.RetrievedCount(), 2);
    EXPECT_EQ(host_.countLabel, "2 matches");
    ASSERT_EQ(host_.rows.size(), 2u);
    EXPECT_EQ(host_.rows[0].first, "CHABON MICHAEL");
    EXPECT_TRUE(host_.switched);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.goCaption, "&Go");
    panel.ShowSelectedRow(0);
    EXPECT_EQ(host_.messages.back(), "Z39.50 search: Select a row with data in it, and try again");
    panel.ShowSelectedRow(2);
    EXPECT_EQ(host_.shown.size(), 2u);

    form.SelectedTab = Z3950SearchForm::kNumber;
    form.NumberType = "020 ISBN";
    form.NumberTerm = "0786808772";
    panel.RunZ3950Search(form, working_);
    EXPECT_EQ(host_.countLabel, "1 match");
    EXPECT_EQ(host_.rows.size(), 1u);

    form.NumberTerm = "0000000000";
    host_.messages.clear();
    panel.RunZ3950Search(form, working_);
    EXPECT_EQ(host_.messages, (std::vector<std::string>{
                                  "Z39.50 search: Your search found no matches.\n\nYou might want to try a different search."}));
}

// Each hit is read once from the server's answer and kept as read (its 9XX fields gone):
// nothing is written while the hits are retrieved, and the record shown is the one kept.
TEST_F(PanelOnZebra, EachHitIsReadOnceAndHandedOnAsRead) {
    struct Case {
        const char* name;
        std::string headingType, term;
        bool truncated;
        int cap, kept;
    } cases[] = {
        {"two name hits", "Name", "Chabon, Michael", true, 200, 2},
        {"title hits past the cap", "Title (245, 740)", "perl", false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePanel host;
        Z3950SearchPanel panel(host, zoom_, profiles_);
        panel.SetLimits({5, 10, c.cap});
        Z3950SearchForm form;
        form.HeadingType = c.headingType;
        form.HeadingTerm = c.term;
        form.Truncated = c.truncated;
        const RecordTextTally before = RecordTextTallies();
        panel.RunZ3950Search(form, working_);
        ASSERT_EQ(panel.RetrievedCount(), c.kept);
        EXPECT_EQ(RecordTextTallies().Parses - before.Parses, c.kept);
        EXPECT_EQ(RecordTextTallies().Writes - before.Writes, 0);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0], &panel.RetrievedRecords()[0]);
        for (ParsedMarcRecord& hit : panel.RetrievedRecords()) {
            EXPECT_TRUE(hit.Record().FindFields("9XX").empty());
            EXPECT_FALSE(hit.Record().FindFields("245").empty());
        }
    }
}

TEST_F(PanelOnZebra, EnglishOnlySetsOtherLanguagesAside) {
    Z3950SearchPanel panel(host_, zoom_, profiles_);
    panel.SetEnglishCatalogingOnly(true);
    Z3950SearchForm form;
    form.HeadingTerm = "Champion, Paul";
    host_.answers = {true};
    panel.RunZ3950Search(form, working_);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], "Z39.50 search? Nothing found, but 1 records discarded because the language of cataloging "
                                 "is not English.\nDo you want to see them?");
    EXPECT_EQ(panel.RetrievedCount(), 1);
    EXPECT_TRUE(host_.rows.empty());
    EXPECT_EQ(host_.countLabel, "1 match");
    // Records without 040 $b are kept.
    form.HeadingTerm = "Chabon, Michael";
    panel.RunZ3950Search(form, working_);
    EXPECT_EQ(panel.RetrievedCount(), 2);
}

TEST_F(PanelOnZebra, CancelStopsAfterTheCurrentRecordAndTheCapHolds) {
    Z3950SearchPanel panel(host_, zoom_, profiles_);
    Z3950SearchForm form;
    form.SelectedTab = Z3950SearchForm::kHeading;
    form.HeadingType = "Title (245, 740)";
    form.HeadingTerm = "perl";
    form.Truncated = false;
    panel.SetLimits({5, 10, 3});
    panel.RunZ3950Search(form, working_);
    EXPECT_EQ(panel.RetrievedCount(), 3);
    panel.SetLimits({5, 10, 200});
    host_.onStatus = [&] {
        if (!host_.statuses.empty() && host_.statuses.back().find("kept 2") != std::string::npos) panel.Cancel();
    };
    panel.RunZ3950Search(form, working_);
    EXPECT_EQ(panel.RetrievedCount(), 2);
    EXPECT_EQ(host_.shown.size(), 2u);
}

}  // namespace

namespace {

// The engine and the session as the program starts them, with a NACO symbol.
void FreshEngineAndSession() {
    RecreateEngineState();
    ResetSessionState();
    Operations() = OperationFrameState{};
    PellworthClassCode::ResetOptionDefaults(true);
    PellworthClassCode::Nuc_Let("XyZ");
}

// A hit shown beside an open record whose heading asks the 670 formulation for a
// second run (a uniform title): no citation is offered, and the second-run settings
// end with the trial instead of reaching the next operation.
TEST(RetrievedRecordInSession, TheTrialsSecondRunSettingsEndWithIt) {
    TempConfigHome home;
    FreshEngineAndSession();
    Utf8MarcFileClass reader;
    const auto camel = ReadAll(reader, FixturePath("camel.usmarc"));
    const auto chabon = ReadAll(reader, FixturePath("chabon.mrc"));
    ASSERT_FALSE(camel.empty());
    ASSERT_FALSE(chabon.empty());
    // The uniform-title record the File menu makes from a 630: two runs, the second
    // without a 670 $b.
    int created = kOperationRunAgain;
    HandedBackRecords made;
    for (int run = 0; run < 2 && created == kOperationRunAgain; ++run) {
        SlotRecord input = InputRecordText(camel[0]);
        InputTag_Let("630");
        InputInd_Let("00");
        InputField_Let(std::string("\x1F") + "aActiveX.");
        EngineOption::SetNo670b(run == 1);
        made = HandedBackRecords();
        created = DaroridudAvirad_Sub(std::move(input), made);
    }
    ASSERT_EQ(created, kOperationDone) << made.ErrorLine;
    Session().SessionSlots[0].SetRecordText(made.Record.Text());

    PellworthState().PersonalName670BAlways = false;
    ParsedMarcRecord hit;
    hit.ReadIso2709(chabon[0]);
    ShowRetrievedRecordInSession(hit);
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), chabon[0]);
    EXPECT_TRUE(SessionEnabled("optTextSource(2)"));
    EXPECT_TRUE(Operations().Exposed670.empty());
    EXPECT_FALSE(SessionEnabled("mnuEditCreate670"));
    EXPECT_FALSE(EngineOption::No670b());
    EXPECT_EQ(EngineOption::InputStatusOfTerminalFullStop(), 0);
    EXPECT_FALSE(PellworthState().PersonalName670BAlways) << "on for the trial only";
}

}  // namespace

namespace {

// Counts every question; answers No (the full stop kept) and cancels the rest.
struct CountingQuestions : EngineQuestions {
    std::vector<std::string> asked;
    bool AskYesNo(const std::string& title, const std::string& text) override {
        asked.push_back(title + ": " + text);
        return false;
    }
    std::string AskText(const std::string& prompt, const std::string&, const std::string&) override {
        asked.push_back(prompt);
        return {};
    }
    ChoiceAnswer AskChoice(const std::string& title, const std::string&, const std::vector<std::string>&) override {
        asked.push_back(title);
        return {};
    }
    PanelAnswer AskPanel670b(const std::string& caption, const std::string&) override {
        asked.push_back(caption);
        return {};
    }
    PanelAnswer AskFieldPanel(const std::string& caption, const std::string&, const std::string&,
                              const std::string&) override {
        asked.push_back(caption);
        return {};
    }
};

// After a create whose heading kept its final full stop at the cataloguer's word, a
// record arriving in the Web tab asks nothing about the open record, and its
// citation is still offered.
TEST(RetrievedRecordInSession, ArrivalAsksNothingAboutTheOpenRecord) {
    TempConfigHome home;
    FreshEngineAndSession();
    Utf8MarcFileClass reader;
    const auto thai = ReadAll(reader, std::string(DARO_FIXTURES_DIR) + "/create/utf8.marc");
    const auto chabon = ReadAll(reader, FixturePath("chabon.mrc"));
    ASSERT_FALSE(thai.empty());
    ASSERT_FALSE(chabon.empty());
    CountingQuestions questions;
    SetEngineQuestions(&questions);
    SlotRecord input = InputRecordText(thai[0]);
    InputTag_Let("100");
    InputInd_Let("0 ");
    InputField_Let(std::string("\x1F") + "aC\u030Chamlo\u031C\u0304ng Phitsana\u0304kha.");
    HandedBackRecords made;
    ASSERT_EQ(DaroridudAvirad_Sub(std::move(input), made), kOperationDone) << made.ErrorLine;
    ASSERT_EQ(questions.asked.size(), 1u) << "the create asks about the stop";
    Session().SessionSlots[0].SetRecordText(made.Record.Text());

    questions.asked.clear();
    ParsedMarcRecord hit;
    hit.ReadIso2709(chabon[0]);
    ShowRetrievedRecordInSession(hit);
    EXPECT_TRUE(questions.asked.empty()) << questions.asked.front();
    EXPECT_EQ(Operations().Exposed670.substr(0, 5), "670  ");
    EXPECT_TRUE(SessionEnabled("mnuEditCreate670"));
    SetEngineQuestions(nullptr);
}

}  // namespace
