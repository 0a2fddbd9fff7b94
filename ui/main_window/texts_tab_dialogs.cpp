/*
 * Passes the Texts tab's questions to the program's dialogs over owner_ and turns their answers
 * into the tab's own reply types.
 */
#include "ui/main_window/texts_tab_dialogs.h"

#include "ui/dialogs/frm_small_choices.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/widgets/message_boxes.h"

// The box functions take the text before the title, the reverse of this interface.
int WindowTextsTabDialogs::AskYesNoCancel(const std::string& title, const std::string& text) {
    return AskYesNoCancelBox(owner_, text, title);
}

bool WindowTextsTabDialogs::AskYesNo(const std::string& title, const std::string& text) {
    return AskYesNoBox(owner_, text, title);
}

New5xxReply WindowTextsTabDialogs::AskNew5xx(const New5xxRequest& request) {
    const New5xxAnswer answer = AskNew5xxBegins(owner_, request.Designators, request.CandidatesRtf);
    New5xxReply reply;
    reply.Ok = answer.Ok;
    reply.ChosenRow = answer.ChosenLine;
    reply.Tag = answer.Tag;
    reply.SubfieldI = answer.SubfieldI;
    return reply;
}

// A cancelled dialog and an accepted empty text both come back as an empty string.
std::string WindowTextsTabDialogs::AskRelationship(const std::vector<std::string>& relationships) {
    const SubfieldIAnswer answer = AskSubfieldIText(owner_, relationships);
    return answer.Ok ? answer.Text : "";
}

void WindowTextsTabDialogs::FocusSourcePane() {
    if (focusSource_) focusSource_();
}
