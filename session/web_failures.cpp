#include "session/web_failures.h"

#include <algorithm>

#include "session/session_state.h"
#include "session/session_view.h"

void SessionReportWebFailure(const std::string& text) {
    auto& s = Session();
    auto& lines = s.MessageLines;
    auto header = std::find(lines.begin(), lines.end(), kWebServicesHeader);
    if (header == lines.end()) {
        lines.push_back(kWebServicesHeader);
        header = lines.end() - 1;
    }
    if (std::find(header, lines.end(), text) != lines.end()) return;
    lines.push_back(text);
    if (!s.MessageList.Visible) {
        s.MessageList.Visible = true;
        s.MessageList.Left = 120;
        s.MessageList.Top = View().TabTop() + View().TabHeight() - s.MessageList.Height;
        s.AuthorityPaneHeight = s.MessageList.Top - 150;
        View().SetAuthorityPaneHeight(s.AuthorityPaneHeight);
    }
    SessionShowMessageList();
}
