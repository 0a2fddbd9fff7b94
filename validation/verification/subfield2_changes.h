#pragma once

// After a verification: the headings found, but in another vocabulary than the one
// their field names, are offered in the dialog "Change subfield $2 code"; each line the
// cataloguer keeps moves the matching subfields into a new field of the same tag with
// the vocabulary found as its $2.

#include <functional>
#include <string>
#include <vector>

class Utf8MarcRecordClass;

namespace WebVerificationAssistant1 {

// The dialog: shown the lines (all selected), returns the lines left selected in list
// order, or nothing on Cancel. The composition root installs the window's; without one
// every offer counts as cancelled.
using Subfield2ChangeDialog = std::function<std::vector<std::string>(const std::vector<std::string>& lines)>;
void SetSubfield2ChangeDialog(Subfield2ChangeDialog dialog);

// The lines the dialog is shown for the change lines of the result store (tags of 1XX
// and 5XX fields are dropped; a line left without tags is not offered).
std::vector<std::string> Subfield2ChangeOffers(const std::string& changeDetail);

// True when at least one field was added.
bool FixSubfield2AndShowChanges(Utf8MarcRecordClass& record);

}  // namespace WebVerificationAssistant1
