#pragma once

// Font sizes and the stacking of the "Choices" tab, whose control heights follow the
// font. Measures in twips; controls named as the main window names them
// ("lblChoices(5)", "cmbChoices(5)", "cmdChoices(5)", "cmbPerformers" ...).

#include <map>
#include <string>

struct ControlBox {
    long Top = 0;
    long Height = 0;
};

// True when the sizes changed, so that every window must get them and the tab be
// re-stacked.
bool FontSizesChanged(int previousCaptionSize, int captionSize, int previousTextSize, int textSize);

// Re-stacks the tab: the tops of the controls in `boxes` are set from the heights they
// have; block 5 keeps its place. Controls missing from the map count as height 0, top 0.
void RestackChoicesTab(std::map<std::string, ControlBox>& boxes);
