#pragma once

// Shared set-up of the Wikimedia digestion tests: an isolated user configuration, the
// shipped or a private configuration folder, recording view and dialogs.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "record_lines.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/web/web_digestion.h"
#include "sources/wikimedia/web_chain.h"
#include "web/web_double_fixture.h"
#include "sources/wikimedia/wikidata_properties.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "viaf_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "silent_session_hosts.h"
#include "silent_wikimedia_dialogs.h"

namespace wikimedia_test {

using viaf_test::D;


inline std::vector<std::string> LinesOf(const Utf8MarcRecordClass& record, const std::string& tag) {
  std::vector<std::string> lines;
  for (const std::string& line : DataFieldLines(record)) {
    if (line.rfind(tag, 0) == 0) lines.push_back(line);
  }
  return lines;
}

struct RecordingView : SilentSessionView {
  void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + "|" + text); }
  std::vector<std::string> messages;
};

struct ScriptedDialogs : SilentWikimediaDialogs {
  std::string ShowReviewPanel() override {
    ++panelShown;
    if (onPanel) onPanel();
    return panelResult;
  }
  ChoiceDialogAnswer ShowChoiceDialog(const std::string& caption, const std::string&,
                                      const std::vector<std::string>& entries) override {
    choiceCaption = caption;
    choices = entries;
    return choiceAnswer;
  }
  std::vector<std::string> ChooseSkippedIdentifiers(const std::vector<std::string>& entries) override {
    skipOffered = entries;
    return skipChosen;
  }
  bool AskYesNo(const std::string& question, const std::string&) override {
    questions.push_back(question);
    return yes;
  }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  FieldProposalAnswer ProposeField(const std::string&, const std::string& tag, const std::string& text) override {
    proposed.push_back(tag + " " + text);
    return {};
  }
  std::vector<std::string> proposed;  // "670 " and the text, delimiters as they are
  int panelShown = 0;
  std::function<void()> onPanel;
  std::string panelResult = "OK";
  std::string choiceCaption;
  std::vector<std::string> choices;
  ChoiceDialogAnswer choiceAnswer;
  std::vector<std::string> skipOffered, skipChosen;
  std::vector<std::string> questions;
  bool yes = false;
  std::string clipboard;
};

inline std::filesystem::path NewFolder(const std::string& what) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("daro-wikimedia-" + what + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

// The 024 rules of the shipped "URIsAndMore.cfg", as the web verifier gives them.
inline void UseShippedUriRules() {
  SetField024ConfigurationReader([](const Utf8MarcRecordClass*, const std::string& stanza, const std::string& element,
                                    const std::string& defaultValue) {
    const std::string value =
        Ini::ReadIniValueOrEmpty(std::string(DARO_CONFIG_DIR) + "/URIsAndMore.cfg", stanza, element, 1000);
    return value.empty() ? defaultValue : value;
  });
}

// The cataloguer's side of the common review: every candidate field is accepted
// (040 aside).
struct AcceptingViaf : WebDigestionViaf {
  void GatherRecordElements(Utf8MarcRecordClass& record, int row, bool, bool) override {
    if (row > 0) candidates = DataFieldLines(record);
  }
  int DigestSourceElements(const std::string&, int, Utf8MarcRecordClass& working, std::string& addedTags) override {
    for (const std::string& line : candidates) {
      if (line.rfind("040", 0) == 0) continue;
      working.FldAdd(line.substr(0, 3), line.substr(4, 2), D(line.substr(7)));
      addedTags += " " + line.substr(0, 3);
    }
    return 1;
  }
  std::vector<std::string> candidates;
};

// Fetches go to the web double at `base` for the services named, at once and briefly.
inline void FetchFromDouble(const std::string& base, const std::vector<std::string>& services) {
  SetHttpClient(nullptr);
  SetRequestPacing([](const std::string&) {});
  WebFetchSettings settings;
  settings.connectTimeoutMs = 1000;
  settings.totalTimeoutMs = 3000;
  SetWebFetchSettings(settings);
  for (const std::string& service : services)
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, base);
}

// A run's state as a digestion starts it: an empty user configuration, the shipped
// configuration folder, the recording view and dialogs.
struct WikimediaEnvironment {
  void Start() {
    user = NewFolder("user");
    ::setenv("XDG_CONFIG_HOME", user.c_str(), 1);
    RecreateEngineState();
    ResetSessionState();
    SetSessionView(&view);
    SetWikimediaDialogs(&dialogs);
    UseConfiguration(DARO_CONFIG_DIR);
    Wikimedia() = WikimediaState{};
    GatheredElements().Clear();
  }
  void Stop() {
    SetSessionView(nullptr);
    SetWikimediaDialogs(nullptr);
    SetField024ConfigurationReader(nullptr);
    GatheredElements().Clear();
    ResetWikidataPropertyCache();
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
    if (!privateConfig.empty()) std::filesystem::remove_all(privateConfig, ignored);
  }
  void UseConfiguration(const std::string& folder) {
    PellworthState().FldOrderFolder = folder;
    ResetWikidataPropertyCache();
  }
  // A configuration folder of its own whose property table holds the rows given
  // ("P1=label\t...\n").
  void UsePropertyTable(const std::string& pcodes, const std::string& notDefinedYet = "") {
    privateConfig = NewFolder("config");
    std::ofstream(privateConfig / "WikimediaPLabels.3.txt") << "[PCodes]\n" << pcodes << "[NotDefinedYet]\n" << notDefinedYet;
    std::filesystem::copy_file(std::filesystem::path(DARO_CONFIG_DIR) / "codes.cfg", privateConfig / "codes.cfg");
    UseConfiguration(privateConfig.string());
  }
  std::filesystem::path user, privateConfig;
  RecordingView view;
  ScriptedDialogs dialogs;
};

// The record as the independent MARC reader lists it; a warning fails the test.
inline std::string YazReadBack(const std::string& iso2709) {
  const std::filesystem::path folder = NewFolder("dump");
  std::ofstream(folder / "record.mrc", std::ios::binary) << iso2709;
  const std::string command = "yaz-marcdump -i marc -o line '" + (folder / "record.mrc").string() + "' > '" +
                              (folder / "dump.txt").string() + "' 2> '" + (folder / "warnings.txt").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream warnings(folder / "warnings.txt"), dump(folder / "dump.txt");
  const std::string warningText((std::istreambuf_iterator<char>(warnings)), std::istreambuf_iterator<char>());
  const std::string dumpText((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
  EXPECT_EQ(warningText, "");
  std::filesystem::remove_all(folder);
  return dumpText;
}

// The record under edit, from fields as {"tag" + indicators, "$a..."}; gives back the
// record as opened.
inline std::string OpenSessionRecord(const std::vector<std::pair<std::string, std::string>>& fields,
                                     int headingType = 0) {
  Utf8MarcRecordClass record;
  record.NewRecord("z", "n");
  for (const auto& [tagAndIndicators, text] : fields)
    record.FldAdd(tagAndIndicators.substr(0, 3), tagAndIndicators.substr(3), D(text));
  Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  Session().SessionHeadingType = headingType;
  return Session().SessionSlots[0].RecordText();
}

// A digestion whose services are the web double: the environment, the accepting review
// and the session record the test opens.
class DigestionOverDouble : public WebDoubleTest {
 protected:
  void StartOver(const std::vector<std::string>& services) {
    WebDoubleTest::SetUp();
    env_.Start();
    SetWebDigestionViaf(&viaf_);
    WebChain() = WebChainState{};
    wikimedia_test::FetchFromDouble(Url(""), services);
  }
  void TearDown() override {
    SetWebDigestionViaf(nullptr);
    SetWebDigestionFinish(nullptr);
    SetRequestPacing(nullptr);
    env_.Stop();
    WebDoubleTest::TearDown();
  }
  std::string Open(const std::vector<std::pair<std::string, std::string>>& fields, int headingType = 0) {
    return OpenSessionRecord(fields, headingType);
  }
  WikimediaEnvironment env_;
  AcceptingViaf viaf_;
};

class WikimediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Start();
    gathered_.NewRecord("z", "m");
    working_.NewRecord("z", "n");
  }
  void TearDown() override { env_.Stop(); }
  void UsePropertyTable(const std::string& pcodes, const std::string& notDefinedYet = "") {
    env_.UsePropertyTable(pcodes, notDefinedYet);
  }
  WikimediaEnvironment env_;
  RecordingView& view_ = env_.view;
  ScriptedDialogs& dialogs_ = env_.dialogs;
  Utf8MarcRecordClass gathered_, working_;
};

}  // namespace wikimedia_test
