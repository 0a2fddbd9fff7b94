#pragma once

#include <string>
#include <vector>

#include "engine/engine_questions.h"
#include "yes_no_questions.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"
#include "web/web_double_fixture.h"
#include "silent_session_hosts.h"

namespace web_tab_test {

// A view that keeps the messages ("title: text"), the text sources and the tabs shown.
struct MessageView : SilentSessionView {
  void ShowMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  void SwitchTextSource(int source) override { switched.push_back(source); }
  void ShowTab(int index) override { tabs.push_back(index); }
  std::vector<std::string> messages;
  std::vector<int> switched, tabs;
};

// The row of the web-resource table with this code (-1: none).
inline int RowOf(const std::string& code) {
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].code == code) return static_cast<int>(i);
  return -1;
}

// Yes/No questions answered Yes unless told otherwise.
struct ScriptedQuestions : YesNoQuestions {
  ScriptedQuestions() : YesNoQuestions(true) {}
};

// The web double as the national library's linked-data and permalink services, an empty
// session, the web-resource table built and a view that keeps the messages.
class LcDoubleTest : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchFromDouble();
    ResetSessionState();
    PellworthClassCode::BuildWebResourceTable(false);
    for (const char* service : {"LcLinkedData", "LcPermalink"})
      PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, Url(""));
    SetSessionView(&view_);
  }
  void TearDown() override {
    SetSessionView(nullptr);
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }
  TempConfigHome home_;
  MessageView view_;
};

}  // namespace web_tab_test
