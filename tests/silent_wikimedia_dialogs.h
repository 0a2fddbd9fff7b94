#pragma once

// The Wikimedia digestions' dialogs answered as a cataloguer who accepts the review panel
// as prepared, chooses nothing and answers No: test doubles derive from it and override
// what they script. The interface has no bodies, so the window cannot leave one out.

#include "sources/wikimedia/wikimedia_host.h"

class SilentWikimediaDialogs : public WikimediaDialogs {
public:
    std::string ShowReviewPanel() override { return "OK"; }
    ChoiceDialogAnswer ShowChoiceDialog(const std::string&, const std::string&,
                                        const std::vector<std::string>&) override {
        return {};
    }
    std::vector<std::string> ChooseSkippedIdentifiers(const std::vector<std::string>&) override { return {}; }
    FieldProposalAnswer ProposeField(const std::string&, const std::string&, const std::string&) override { return {}; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void SetClipboardText(const std::string&) override {}
};
