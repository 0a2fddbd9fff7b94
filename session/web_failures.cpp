/*
 * Adds single lines to the session's message list, leaving out repeats, and brings the list into
 * view through one shared helper.
 */
#include "session/web_failures.h"

#include <algorithm>

#include "session/session_state.h"
#include "session/session_view.h"

namespace {

// The list shown under the record pane, making room for it when it was hidden.
void ShowList() {
    auto& s = Session();
    if (!s.MessageList.Visible) {
        s.MessageList.Visible = true;
        s.MessageList.Left = 120;
        // Top comes from the list's own height, and the pane height below comes from Top, so the
        // order matters.
        s.MessageList.Top = View().TabTop() + View().TabHeight() - s.MessageList.Height;
        s.AuthorityPaneHeight = s.MessageList.Top - 150;
        View().SetAuthorityPaneHeight(s.AuthorityPaneHeight);
    }
    SessionShowMessageList();
}

}  // namespace

void SessionReportWebFailure(const std::string& text) {
    auto& lines = Session().MessageLines;
    auto header = std::find(lines.begin(), lines.end(), kWebServicesHeader);
    if (header == lines.end()) {
        lines.push_back(kWebServicesHeader);
        // push_back may reallocate the lines and invalidate the iterator, so it is taken anew.
        header = lines.end() - 1;
    }
    // Searched from the heading on, so the same text standing above it is no repeat.
    if (std::find(header, lines.end(), text) != lines.end()) return;
    lines.push_back(text);
    ShowList();
}

void SessionAddMessageLine(const std::string& text) {
    auto& lines = Session().MessageLines;
    if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
    ShowList();
}
