#include "session/assist/check_boxes.h"

#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace AssistCheckBoxes {
namespace {

bool& Handling() {
    static bool handling = false;
    return handling;
}

}  // namespace

void CheckBoxClick(int box, CheckBoxView& view) {
    // Setting a box from here raises its Click again: that one is ignored.
    if (Handling()) return;
    Handling() = true;
    struct Clear {
        ~Clear() { Handling() = false; }
    } clear;
    switch (box) {
        case 0:
            if (view.AuthoritySelectionLength() > 0)
                view.FocusAuthorityPane();
            else
                view.FocusSourcePane();
            break;
        case 2:
        case 4: {
            const int other = box == 2 ? 4 : 2;
            if (view.Checked(box) && view.Checked(other)) view.SetChecked(other, false);
            break;
        }
        case 8: {
            const bool on = view.Checked(8);
            PellworthClassCode::SaveSettingValue(kSettingsApplication, "ChoicesTab", "Calculate046AddDeathDate",
                                                 on ? "True" : "False");
            PellworthState().Calculate046AddDeathDate = on;
            break;
        }
        case 13:
            if (view.Checked(13)) {
                const int option = view.AssistOption();
                if (option == 0 || option == 1) {
                    view.SetAssistCaption(option == 0 ? "046" : "371");
                    view.SetAssistPanelMode(option);
                }
                view.EnableAssistOptions(false);
            } else {
                view.SetAssistCaption("Assist");
                view.EnableAssistOptions(true);
            }
            break;
        default:
            break;
    }
}

}  // namespace AssistCheckBoxes
