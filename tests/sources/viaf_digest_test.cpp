// The whole VIAF digestion against the web double: the cluster page, the source views,
// the dialog (scripted), the writing and the result messages.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine_questions.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/viaf/viaf_class.h"
#include "sources/web/web_digestion.h"
#include "sources_test_support.h"
#include "validation/verification/web_verification.h"
#include "viaf_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "web/web_double_fixture.h"
#include "silent_session_hosts.h"

using namespace viaf_test;

namespace {

struct DialogView : SilentSessionView {
  ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
    requests.push_back(request);
    if (takeDefault) return {"OK", request.PreChosen, {}};
    return answer;
  }
  void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
  std::vector<ChoiceDialogRequest> requests;
  std::vector<std::string> messages;
  ChoiceDialogResult answer;
  bool takeDefault = true;
};

struct YesNo : EngineQuestions {
  bool AskYesNo(const std::string& title, const std::string& text) override {
    asked.push_back(title + ": " + text);
    return yes;
  }
  std::string AskText(const std::string&, const std::string&, const std::string&) override { return ""; }
  ChoiceAnswer AskChoice(const std::string&, const std::string&, const std::vector<std::string>&) override { return {}; }
  PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
  PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  std::vector<std::string> asked;
  bool yes = true;
};

class ViafDigest : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    // Other tests of this program leave records in the session's slots.
    ResetSessionState();
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    SetHttpClient(nullptr);
    SetRequestPacing([](const std::string&) {});
    WebFetchSettings settings;
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 5000;
    SetWebFetchSettings(settings);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Viaf", Url(""));
    std::tm today{};
    today.tm_year = 2026 - 1900;
    today.tm_mon = 11;
    today.tm_mday = 14;
    SetTodayForTesting(&today);
    SetSessionView(&view_);
    SetEngineQuestions(&questions_);
    SetWebDigestionFinish([this](Utf8MarcRecordClass&, int kind, const std::string& tag) {
      finished_.push_back(std::to_string(kind) + " " + tag);
    });
    WebVerifier().SetConfigurationFilePath(std::string(DARO_CONFIG_DIR) + "/");
    WebVerifier().InstallField024ConfigurationReader();
    PellworthState().ViafBoldOption = 0;
    PellworthState().ViafIsni510To373 = true;
    PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    ViafPushes().ViafIgnoreRelatedTitles = false;
    SharedViafClass().SetViafIgnoreLcInformation(false);
    ViafClassAssistant1::ForgetIso3166Table();
    MakeAuthority(working_, {{"010", "  ", "$ano 89018685"},
                             {"040", "  ", "$aDLC$beng$cDLC"},
                             {"100", "1 ", "$aArago, Jacques,$d1790-1855"},
                             {"400", "1 ", "$aArago, J.$q(Jacques),$d1790-1855"},
                             {"400", "1 ", "$aArago, Jacques-Etienne-Victor,$d1790-1855"},
                             {"670", "  ", "$aHis Souvenirs d'un aveugle, 1839."}});
    working_.SetFldOrderFolder(DARO_CONFIG_DIR);
  }
  void TearDown() override {
    SetTodayForTesting(nullptr);
    SetSessionView(nullptr);
    SetEngineQuestions(nullptr);
    SetWebDigestionFinish(nullptr);
    SetField024ConfigurationReader(nullptr);
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }

  long Digest(const std::string& id, long retention = 2, bool internal024 = true) {
    std::string message;
    return SharedViafClass().ViafAddInfo(id, working_, scratch_, retention, message, true, internal024);
  }

  sources_test::TempDir config_;
  DialogView view_;
  YesNo questions_;
  std::vector<std::string> finished_;
  Utf8MarcRecordClass working_, scratch_;
};

TEST_F(ViafDigest, TheClusterAddsWhatTheRecordLacksAndCitesItsSources) {
  ASSERT_EQ(Digest("17281333"), 1);
  ASSERT_EQ(view_.requests.size(), 1u);
  EXPECT_EQ(view_.requests[0].Caption, "Digest VIAF information");
  // The LC/NACO contributor is never read; the Wikidata view cannot be fetched.
  const std::string log = Log();
  EXPECT_NE(log.find("/processed/DNB%7C100418694"), std::string::npos);
  EXPECT_EQ(log.find("/processed/LC"), std::string::npos);
  EXPECT_EQ(ViafState().SourceCount, 3);

  const std::vector<std::string> added = Lines(working_, "024 046 370 377 400 500 672");
  auto has = [&added](const std::string& line) { return std::find(added.begin(), added.end(), line) != added.end(); };
  EXPECT_TRUE(has("024 7  $a17281333$2viaf$1http://viaf.org/viaf/17281333")) << ::testing::PrintToString(added);
  EXPECT_TRUE(has("024 7  $a0000000080963691$2isni$1https://isni.org/isni/0000000080963691"));
  EXPECT_TRUE(has("400 1  $aArago, Giacomo"));
  EXPECT_TRUE(has("400 1  $aArago, Giacomo,$d1790-1855")) << "the dated copy of an undated variant";
  EXPECT_TRUE(has("400 1  $aArago, Jacques E\xCC\x81tienne Victor$d1790-1855"));
  EXPECT_TRUE(has("500 1  $aBayard, Jean Franc\xCC\xA7ois Alfred,$d1796-1853")) << "a selected co-author";
  EXPECT_TRUE(has("370    $cFrance"));
  EXPECT_TRUE(has("672  3 $aLe cadet de Gascogne. -"));
  // What the record has is not offered again.
  EXPECT_EQ(std::count(added.begin(), added.end(), "400 1  $aArago, J.$q(Jacques),$d1790-1855"), 1);
  for (const std::string& line : added) EXPECT_EQ(line.find("Gouin"), std::string::npos) << "not a selected co-author";
  // The minimum contributors, each with its summary and view address.
  const std::vector<std::string> citations = Lines(working_, "670");
  ASSERT_GE(citations.size(), 2u);
  EXPECT_EQ(citations[0], "670    $aHis Souvenirs d'un aveugle, 1839.");
  bool dnb = false;
  for (const std::string& c : citations) {
    if (c.rfind("670    $aDeutsche Nationalbibliothek via VIAF, Dec. 14, 2026$b(identifier: 100418694 ", 0) == 0) {
      dnb = true;
      EXPECT_NE(c.find("$uhttp://127.0.0.1:" + std::to_string(port_) + "/processed/DNB%7C100418694"),
                std::string::npos)
          << c;
    }
  }
  EXPECT_TRUE(dnb) << ::testing::PrintToString(citations);

  // The record reads back through another MARC reader without a warning.
  const std::filesystem::path file = config_.Write("digested.mrc", working_.MarcRecordOut());
  const std::string command = "yaz-marcdump -i marc -o line '" + file.string() + "' > '" + file.string() +
                              ".txt' 2> '" + file.string() + ".err'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream err(file.string() + ".err");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>()), "");

  // Digesting again adds nothing.
  const std::vector<std::string> before = Lines(working_);
  view_.requests.clear();
  EXPECT_EQ(Digest("https://www." + Url("/viaf/17281333/").substr(7)), 0);
  EXPECT_TRUE(view_.requests.empty()) << "nothing left to offer";
  EXPECT_EQ(Lines(working_), before);
}

TEST_F(ViafDigest, ResultCodesAndTheirMessages) {
  Utf8MarcRecordClass scratch;
  // Nothing to digest in a cluster without sources but its identifier: OK with no line.
  view_.takeDefault = false;
  view_.answer = {"OK", "", {}};
  EXPECT_EQ(HandleViafRequest("17281334", working_, scratch), -1);
  // The handler starts from the session's record.
  MakeAuthority(working_, {{"010", "  ", "$ano 89018685"}, {"100", "1 ", "$aArago, Jacques,$d1790-1855"}});
  Session().SessionSlots[0].SetRecordText(working_.MarcRecordOut());
  EXPECT_EQ(HandleViafRequest("17281334", working_, scratch), 0);
  EXPECT_EQ(HandleViafRequest("", working_, scratch), -5);
  EXPECT_EQ(HandleViafRequest("12ab", working_, scratch), -6);
  view_.answer = {"CANCEL", "", {}};
  EXPECT_EQ(HandleViafRequest("17281334", working_, scratch), -3);
  // A page the service does not give is said in the message list, never in a box.
  EXPECT_EQ(HandleViafRequest("17281335", working_, scratch), ViafClassAssistant1::kViafServiceFailed)
      << "an error page (500) is the service failing";
  EXPECT_EQ(HandleViafRequest("99999999", working_, scratch), ViafClassAssistant1::kViafServiceFailed)
      << "no such cluster";
  EXPECT_EQ(HandleViafRequest("99999998", working_, scratch), -7) << "an empty answer";
  EXPECT_EQ(view_.messages,
            (std::vector<std::string>{
                "Digest VIAF information: There isn't any authority record with which to work.",
                "Digest VIAF information: Nothing was added to this record from VIAF.",
                "Digest VIAF information: You didn't supply appropriate VIAF information.",
                "Digest VIAF information: The VIAF information you supplied doesn't make any sense.",
                "Digest VIAF information: The quillane was handed an error code when it tried to retrieve your VIAF "
                "page."}));
  const std::vector<std::string>& lines = Session().MessageLines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "VIAF gave no usable answer (HTTP status 500); nothing was taken from it."),
            lines.end())
      << ::testing::PrintToString(lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "VIAF has nothing at this address (HTTP status 404); nothing was taken from it."), lines.end());
  const struct {
    std::vector<Field> fields;
    long result;
    const char* message;
  } refusals[] = {
      {{{"130", " 0", "$aTitle"}}, -2, "(your record has 130 field)"},
      {{{"150", "  ", "$aTopic"}}, -2, "(your record has 150 field)"},
      {{{"100", "1 ", "$aName$tTitle"}}, -2, "(your record is for a name/title heading)"},
      {{{"110", "2 ", "$aBody$xSubdivision"}}, -2, "(your record is for a topical heading)"},
      {{{"151", "  ", "$aParis (France)"}}, 0, ""},
  };
  for (const auto& r : refusals) {
    Utf8MarcRecordClass record;
    MakeAuthority(record, r.fields);
    std::string message;
    ViafClassAssistant1::ResetViafElements();
    EXPECT_EQ(ViafClassAssistant1::DescribeWorkingRecord(record, message), r.result) << r.fields[0].text;
    EXPECT_EQ(message, r.message);
  }
  Utf8MarcRecordClass series;
  MakeAuthority(series, {{"100", "1 ", "$aName"}});
  series.Change008Value(12, "a");
  std::string message;
  EXPECT_EQ(ViafClassAssistant1::DescribeWorkingRecord(series, message), -2);
  EXPECT_EQ(message, "(your record is for a series)");
  EXPECT_EQ(ViafResultMessage(-2, message),
            "The quillane doesn't yet understand how to digest VIAF information for this kind of record (your record "
            "is for a series)");
  EXPECT_EQ(ViafResultMessage(-4, ""), "This isn't an authority record.");
}

TEST_F(ViafDigest, AnOriginalRecordMeetsTheLcContributorOnce) {
  MakeAuthority(working_, {{"100", "1 ", "$aArago, Jacques,$d1790-1855"}});
  Session().SessionSlots[0].SetRecordText(working_.MarcRecordOut());
  questions_.yes = false;
  EXPECT_EQ(HandleViafRequest("17281333", working_, scratch_), -9);
  ASSERT_EQ(questions_.asked.size(), 1u);
  EXPECT_NE(questions_.asked[0].find("Do you wish to proceed, and simply ignore the conflicting LC/NACO information?"),
            std::string::npos);
  EXPECT_TRUE(view_.requests.empty()) << "the sources after it are not offered";
  questions_.yes = true;
  questions_.asked.clear();
  EXPECT_EQ(HandleViafRequest("17281333", working_, scratch_), 1);
  EXPECT_EQ(questions_.asked.size(), 1u);
  EXPECT_FALSE(SharedViafClass().ViafIgnoreLcInformation()) << "the leave serves one run";
  EXPECT_EQ(finished_.size(), 1u);
  EXPECT_FALSE(Lines(working_, "400").empty());
}

TEST_F(ViafDigest, TheVerifiedAndTheInternalIdentifiers) {
  // The record already has the cluster's identifier; an upper-case $2 does not count.
  working_.FldAdd("024", "7 ", D("$a17281333$2VIAF"));
  ASSERT_EQ(Digest("17281333", 3, false), 1);
  const std::vector<std::string> ids = Lines(working_, "024");
  EXPECT_EQ(ids, (std::vector<std::string>{"024 7  $a17281333$2VIAF",
                                           "024 7  $a17281333$2viaf$1http://viaf.org/viaf/17281333"}))
      << "no ISNI or GND 024 while internal identifiers are not wanted";
  EXPECT_EQ(Lines(working_, "670").size(), 1u) << "retention 3 cites nothing";
}

// The cluster page served in ISO-8859-1 (its header and its <meta> say so) is digested as
// the UTF-8 page is: the selected co-author with his c with cedilla is offered.
TEST_F(ViafDigest, AClusterPageInIso88591IsReadInThatSet) {
  ASSERT_EQ(Digest("17281336"), 1);
  const std::vector<std::string> added = Lines(working_, "500");
  EXPECT_NE(std::find(added.begin(), added.end(), "500 1  $aBayard, Jean Franc\xCC\xA7ois Alfred,$d1796-1853"), added.end())
      << ::testing::PrintToString(added);
}

TEST_F(ViafDigest, ASourcePageAlone) {
  EXPECT_EQ(Digest(Url("/processed/BNF%7C12265696")), 1);
  EXPECT_EQ(ViafState().SourceCount, 1);
  const std::vector<std::string> citations = Lines(working_, "670");
  ASSERT_EQ(citations.size(), 2u);
  EXPECT_EQ(citations[1].rfind("670    $aBibliothe\xCC\x80que nationale de France via VIAF, Dec. 14, 2026$b(", 0), 0u)
      << citations[1];
}

// Pages a hostile or careless service could send, each in place of the cluster page or the
// Deutsche Nationalbibliothek's view and served by the web double, one way each. The name
// the view gives is taken as the text a browser shows (its marks, references, markup and
// TABs read), or the answer is refused by name; no field ever holds markup, a reference or
// a control character.
struct HostileViafPage {
  const char* name;
  const char* served;  // the route whose answer is replaced
  std::string from, to;
  const char* present;  // a line of the record after the digestion ("" when refused)
  const char* refusal;  // the message line when refused
  std::string from2 = "", to2 = "";  // a second replacement in the same page
};

const std::vector<HostileViafPage>& HostileViafPages() {
  static const std::string kName = "\u2021a Arago, Jacques \u00c9tienne Victor \u2021d";
  static const std::vector<HostileViafPage> pages = {
      {"a < inside an attribute", "/processed/DNB%7C100418694", kName,
       "\u2021a Arago, Jacques \u00c9tienne <span title=\"</td><td>\u2021z x\">Quintus</span> \u2021d",
       "400 1  $aArago, Jacques E\xCC\x81tienne Quintus$d1790-1855", ""},
      {"markup inside a name", "/processed/DNB%7C100418694", kName,
       "\u2021a Arago, <b>Jacques</b> \u00c9tienne <a href=\"/x\">Quintus</a> \u2021d",
       "400 1  $aArago, Jacques E\xCC\x81tienne Quintus$d1790-1855", ""},
      {"an unclosed tag", "/processed/DNB%7C100418694", kName + " 1790-1855</td>",
       "\u2021a Arago, Jacques \u00c9tienne <i>Quintus \u2021d 1790-1855",
       "400 1  $aArago, Jacques E\xCC\x81tienne Quintus$d1790-1855", ""},
      {"named and numeric references", "/processed/DNB%7C100418694", kName,
       "\u2021a Arago, Jacques &Eacute;ti&#101;nne Qu&#x131;ntus &amp;amp; &Dstrok;uro \u2021d",
       "400 1  $aArago, Jacques E\xCC\x81tienne Qu\xC4\xB1ntus & \xC4\x90uro$d1790-1855", ""},
      {"a TAB", "/processed/DNB%7C100418694", kName, "\u2021a Arago,\tJacques \u00c9tienne\tQuintus \u2021d",
       "400 1  $aArago, Jacques E\xCC\x81tienne Quintus$d1790-1855", ""},
      {"a double dagger and a code inside a name", "/processed/DNB%7C100418694", kName,
       "\u2021a Arago, Jacques \u00c9tienne Qu\u2021zintus &#x2021;z Secundus \u2021d",
       "400 1  $aArago, Jacques E\xCC\x81tienne Qu\xE2\x80\xA1zintus \xE2\x80\xA1z Secundus$d1790-1855", ""},
      {"a document type declaring an entity", "/processed/DNB%7C100418694", "<!DOCTYPE html>",
       "<!DOCTYPE html [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>", "",
       "VIAF gave no usable answer (the answer holds an entity reference no table resolves); nothing was taken from it.",
       kName, "\u2021a Arago, Jacques \u00c9tienne &ext;Quintus \u2021d"},
      {"a view that is no HTML", "/processed/DNB%7C100418694", "", "{\"400\": \"<b>Arago</b>\"}", "",
       "VIAF gave no usable answer (the page is cut short); nothing was taken from it."},
      {"markup in a contributor's name", "/viaf/17281333/", "<img alt=\"Deutsche Nationalbibliothek\"",
       "<img alt=\"Deutsche <b>National</b>bibliothek\"", "", ""},
  };
  return pages;
}

class HostileViafAnswers : public ViafDigest {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("hostile_viaf_pages_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    // Every route of the shared file again under "/case/N", the case's page in place of
    // the one it replaces.
    const std::filesystem::path web = std::filesystem::path(DARO_FIXTURES_DIR) / "web";
    std::istringstream shared(ReadFile((web / "routes.json").string()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(shared, line);)
      if (line.rfind("  {", 0) == 0 && line.find("\"path\": \"") != std::string::npos)
        lines.push_back(line.back() == ',' ? line.substr(0, line.size() - 1) : line);
    std::vector<std::string> written;
    const std::vector<HostileViafPage>& cases = HostileViafPages();
    for (size_t n = 0; n < cases.size(); ++n) {
      for (std::string route : lines) {
        const size_t file = route.find("\"file\": \"");
        if (file != std::string::npos) {
          const size_t start = file + 9, end = route.find('"', start);
          std::string path = (web / route.substr(start, end - start)).string();
          if (route.find(std::string("\"path\": \"") + cases[n].served + "\"") != std::string::npos) {
            std::string page = ReadFile(path);
            const HostileViafPage& c = cases[n];
            if (c.from.empty()) {
              page = c.to;
            } else {
              for (const auto& [from, to] : {std::pair(c.from, c.to), std::pair(c.from2, c.to2)}) {
                if (from.empty()) continue;
                const size_t at = page.find(from);
                EXPECT_NE(at, std::string::npos) << c.name;
                if (at != std::string::npos) page.replace(at, from.size(), to);
              }
            }
            path = (folder_ / ("page" + std::to_string(n))).string();
            std::ofstream(path, std::ios::binary) << page;
          }
          route.replace(start, end - start, path);
        }
        route.insert(route.find("\"path\": \"") + 9, "/case/" + std::to_string(n));
        written.push_back(route);
      }
    }
    std::ofstream routes(folder_ / "routes.json");
    routes << "[\n";
    for (size_t i = 0; i < written.size(); ++i) routes << written[i] << (i + 1 < written.size() ? ",\n" : "\n");
    routes << "]\n";
    routes.close();
    routesPath_ = (folder_ / "routes.json").string();
    ViafDigest::SetUp();
  }
  void TearDown() override {
    ViafDigest::TearDown();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(HostileViafAnswers, NamesAreTakenAsTextOrThePageIsRefusedByName) {
  const std::vector<HostileViafPage>& cases = HostileViafPages();
  const std::vector<std::string> opened = Lines(working_);
  const std::string recordText = working_.MarcRecordOut();
  for (size_t n = 0; n < cases.size(); ++n) {
    const HostileViafPage& c = cases[n];
    SCOPED_TRACE(c.name);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Viaf",
                                         Url("/case/" + std::to_string(n)));
    SetViafBase("");
    working_.SetMarcRecordIn(recordText);
    Session().MessageLines.clear();
    ViafClassAssistant1::ResetViafElements();
    const long result = Digest("17281333");
    const std::vector<std::string> now = Lines(working_);
    for (const std::string& line : now) {
      for (const char* mark : {"<", "&#", "&Dagger;", "&amp;", "&Eacute;", "&Dstrok;", "&ext;", "\t", "\\u00"})
        EXPECT_EQ(line.find(mark), std::string::npos) << mark << " in " << line;
    }
    if (*c.refusal) {
      EXPECT_EQ(result, ViafClassAssistant1::kViafServiceFailed);
      EXPECT_EQ(now, opened) << "nothing was taken";
      const std::vector<std::string>& messages = Session().MessageLines;
      EXPECT_NE(std::find(messages.begin(), messages.end(), c.refusal), messages.end())
          << ::testing::PrintToString(messages);
      continue;
    }
    EXPECT_EQ(result, 1) << ::testing::PrintToString(Session().MessageLines);
    if (*c.present) {
      EXPECT_NE(std::find(now.begin(), now.end(), c.present), now.end()) << ::testing::PrintToString(now);
    }
  }
}

// The contributors a cluster page lists, read through a page fetcher of the test's own.
TEST(ViafSources, ContributorsThatCannotBeReadAreSkippedSilently) {
  SetViafBase("https://viaf.test");
  const std::string view = Table(Marc21Row("100", "1", " ", "‡a Arago, Jacques"));
  std::vector<std::string> fetched;
  SetViafPageFetcher([&](const std::string& url) -> std::string {
    fetched.push_back(url);
    if (url.find("/viaf/1/") != std::string::npos)
      return "VIAF ID: 1<li id=\"PreferredForms_A\"><img alt=\"Unterminated\" src=\"/viaf/images/flags/DNB.png\">"
             "<a href=\"/processed/DNB%7C1\">x</a></li>"
             "<li id=\"PreferredForms_B\">no image <a href=\"/processed/X%7C1\">x</a></li>"
             "<li id=\"PreferredForms_C\"><img alt=\"Wikidata\" src=\"/viaf/images/flags/WKP.png\">"
             "<a href=\"/processed/WKP%7C1\">x</a></li>"
             "<li id=\"PreferredForms_D\"><img alt=\"Elsewhere\" src=\"/viaf/images/flags/NLA.png\">"
             "<a href=\"https://elsewhere.test/processed/NLA%7C1\">x</a></li>"
             "<li id=\"PreferredForms_E\"><img alt=\"No flag\"><a href=\"/processed/NKC%7C1\">x</a></li>"
             "<li id=\"PreferredForms_F\"><img alt=\"Good\" src=\"/viaf/images/flags/NTA.png\">"
             "<a href=\"/processed/NTA%7C1\">x</a></li>";
    if (url.find("DNB") != std::string::npos) return view.substr(0, view.find("</table"));
    if (url.find("NTA") != std::string::npos) return view;
    return "";
  });
  ViafClassAssistant1::ResetViafElements();
  ViafState().RecordCitesWikidata = true;
  ViafState().RecordHasLccn = true;
  Utf8MarcRecordClass scratch;
  EXPECT_EQ(ViafClassAssistant1::FetchViafCluster(ViafClusterPrefix() + "1/", scratch), 0);
  EXPECT_EQ(ViafState().ViafId, "1");
  ASSERT_EQ(ViafState().SourceCount, 1) << "only the contributor whose view was read";
  EXPECT_EQ(ViafState().Sources[1].Citation.rfind("Good via VIAF, ", 0), 0u);
  EXPECT_EQ(fetched, (std::vector<std::string>{"https://viaf.test/viaf/1/", "https://viaf.test/processed/DNB%7C1",
                                               "https://viaf.test/processed/NTA%7C1"}));
  // A source page names its contributor by its code, "|" or "%7C" alike.
  for (const char* address : {"https://viaf.test/processed/NTA%7C1", "https://viaf.test/processed/NTA|1"}) {
    ViafClassAssistant1::ResetViafElements();
    fetched.clear();
    SetViafPageFetcher([&](const std::string&) { return view; });
    EXPECT_EQ(ViafClassAssistant1::FetchViafCluster(address, scratch), 0);
    EXPECT_EQ(ViafState().SourceCode, "NTA");
    ASSERT_EQ(ViafState().SourceCount, 1);
    EXPECT_EQ(ViafState().Sources[1].Citation.rfind("National Library of the Netherlands via VIAF, ", 0), 0u);
    EXPECT_EQ(ViafState().Sources[1].Url, "http://" + std::string(address).substr(8)) << "in its published form";
  }
  SetViafPageFetcher(nullptr);
  SetViafBase("");
}

}  // namespace
