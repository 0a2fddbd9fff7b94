#pragma once

#include <string>
#include <vector>

#include "session/session_view.h"

namespace web_tab_test {

// A view that keeps the messages ("title: text"), the text sources and the tabs shown.
struct MessageView : SessionView {
  void ShowMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  void SwitchTextSource(int source) override { switched.push_back(source); }
  void ShowTab(int index) override { tabs.push_back(index); }
  std::vector<std::string> messages;
  std::vector<int> switched, tabs;
};

}  // namespace web_tab_test
