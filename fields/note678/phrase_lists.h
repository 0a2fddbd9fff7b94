#pragma once

// The list texts of the 678 note: items joined by "{COM}" (a full stop inside an item
// written "{PERIOD}"), finished into running English ("A, B and C"), and the rule that
// puts "the " before the name of a corporate body.

#include <string>

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// "{COM}" to ", " and " and " (with `semicolonForm` and an item holding a comma, three or
// more items take "; " and "; and "); "{PERIOD}" to ".".
std::string JoinPhraseList(const std::string& list, bool semicolonForm);

// Appends the trimmed name to the list; mode 0 never, 1 always, 2 by the word lists, -1
// the option's mode puts "the " before it. `name` returns the item as it went in.
std::string AddToPhraseList(Utf8MarcRecordClass& record, const std::string& list, int mode, std::string& name);

}  // namespace Generate678FromAuthority1
