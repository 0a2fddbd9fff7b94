#pragma once

// Session hosts that do nothing, for test doubles that override only what they watch:
// the window (SessionView), the web verifier and the Texts tab's questions. The
// interfaces have no bodies of their own, so the program's classes cannot leave a
// member out.

#include "session/no_session_hosts.h"
#include "session/texts/texts_tab.h"

// The program's own: a window that shows nothing and tells the designed sizes, and a
// verifier that verifies nothing and keeps the verification tags it is given.
using SilentSessionView = NoSessionView;
using SilentWebVerifier = NoWebVerifier;

// Every question cancelled, nothing chosen.
class SilentTextsTabDialogs : public TextsTabDialogs {
public:
    int AskYesNoCancel(const std::string&, const std::string&) override { return -1; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    New5xxReply AskNew5xx(const New5xxRequest&) override { return {}; }
    std::string AskRelationship(const std::vector<std::string>&) override { return ""; }
    void FocusSourcePane() override {}
};
