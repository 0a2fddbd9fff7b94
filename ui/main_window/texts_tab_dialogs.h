#pragma once

// The Texts tab's questions answered by the program's dialogs: message boxes, "Begin
// work on your new 5XX field" and "Set subfield $i text", shown over the main window.

#include <functional>

#include "session/texts/texts_tab.h"

class QWidget;

class WindowTextsTabDialogs : public TextsTabDialogs {
public:
    WindowTextsTabDialogs(QWidget* owner, std::function<void()> focusSource)
        : owner_(owner), focusSource_(std::move(focusSource)) {}
    int AskYesNoCancel(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    New5xxReply AskNew5xx(const New5xxRequest& request) override;
    std::string AskRelationship(const std::vector<std::string>& relationships) override;
    void FocusSourcePane() override;

private:
    QWidget* owner_;
    std::function<void()> focusSource_;
};
