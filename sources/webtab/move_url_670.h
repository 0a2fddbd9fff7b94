#pragma once

// "Move URL to $u" of the field-change panel: a web address pasted into a 670 $a goes to
// $u, and the page's title takes its place.

#include <string>

class Utf8MarcRecordClass;

namespace Parse670ForUrl1 {

// 1 rewritten (`newText` holds the field text); 0 nothing done (the field does not
// qualify, or a message was shown); -2 the page could not be fetched. `record` gives the
// delimiter, the underscore and the text services.
int MoveUrlFrom670(const std::string& fieldText, std::string& newText, Utf8MarcRecordClass& record);

}  // namespace Parse670ForUrl1
