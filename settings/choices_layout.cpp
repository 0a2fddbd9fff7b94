#include "settings/choices_layout.h"

#include <algorithm>
#include <cmath>

bool FontSizesChanged(int previousCaptionSize, int captionSize, int previousTextSize, int textSize) {
    return previousCaptionSize != captionSize || previousTextSize != textSize;
}

void RestackChoicesTab(std::map<std::string, ControlBox>& boxes) {
    auto box = [&](const std::string& name) -> ControlBox& { return boxes[name]; };
    auto n = [](const char* kind, int i) { return std::string(kind) + "(" + std::to_string(i) + ")"; };
    const long h = std::lround(static_cast<double>(box("cmbChoices(5)").Height));
    auto under = [&](const std::string& other) { return box(other).Top + box(other).Height + 105; };
    // A block: label under `above`, the list 240 below its label, the button under the list.
    auto block = [&](int i, long labelTop) {
        box(n("lblChoices", i)).Top = labelTop;
        box(n("cmbChoices", i)).Top = labelTop + 240;
        box(n("cmdChoices", i)).Top = labelTop + 240 + h + 45;
    };
    const long button5 = box("cmbChoices(5)").Top + h + 45;
    box("cmdChoicesExtra(2)").Top = button5;
    box("cmdChoices(5)").Top = button5;
    box("cmdChoicesExtra(0)").Top = button5;
    block(9, under("cmdChoices(5)"));
    box("txtGeneric(17)").Top = box("cmbChoices(9)").Top;
    box("lblGeneric(23)").Top = box("cmbChoices(9)").Top;
    block(0, under("cmdChoices(9)"));
    block(2, under("cmdChoices(0)"));
    block(3, under("cmdChoices(2)"));
    for (const char* c : {"lblChoicesExtra(0)", "cmbPerformers", "cmdChoicesExtra(1)"}) {
        box(c).Top = box("cmdChoices(3)").Top;
    }
    block(4, std::max(under("cmdChoices(3)"), under("cmbPerformers")));
    box("chkGeneric(5)").Top = box("cmdChoices(4)").Top;
    block(6, under("cmdChoices(4)"));
    block(7, under("cmdChoices(6)"));
}
