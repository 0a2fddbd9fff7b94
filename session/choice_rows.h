#pragma once

// The display of the multiple-choice dialog's rows, as the dialog and its callers build
// it: an RTF document whose first paragraph is empty, one paragraph per row with a
// hanging indent, and an empty last paragraph.

#include <string>
#include <vector>

#include "session/session_view.h"

std::string BuildChoiceRowDisplay(const std::vector<ChoiceDialogRow>& rows);
