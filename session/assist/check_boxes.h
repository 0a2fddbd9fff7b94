#pragma once

// The Click of the main window's shared check boxes (chkGeneric): the two 046 date kinds
// that exclude each other, "Include 046 $g" stored at once, the Assist tab's lock, and
// the focus back to the record pane for "Uppercase first letter".

#include <string>

namespace AssistCheckBoxes {

class CheckBoxView {
public:
    virtual ~CheckBoxView() = default;
    virtual bool Checked(int box) const = 0;
    // Raises the box's own Click, as the window does; the handler's guard ignores it.
    virtual void SetChecked(int box, bool checked) = 0;
    virtual long AuthoritySelectionLength() const = 0;
    virtual void FocusAuthorityPane() = 0;
    virtual void FocusSourcePane() = 0;
    // 0 "046 (Date)", 1 "371 (Address)".
    virtual int AssistOption() const = 0;
    virtual void SetAssistCaption(const std::string& caption) = 0;
    virtual void SetAssistPanelMode(int mode) = 0;
    virtual void EnableAssistOptions(bool enabled) = 0;
};

// Click of chkGeneric(box).
void CheckBoxClick(int box, CheckBoxView& view);

}  // namespace AssistCheckBoxes
