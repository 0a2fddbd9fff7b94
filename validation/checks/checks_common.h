#pragma once

// Small helpers the structural checks share.

#include <string>
#include <string_view>

#include "record/text/text_helpers.h"
#include "validation/certan.h"

namespace checks {

// A file of the validator's configuration folder.
inline std::string ConfigFile(const CertanClassUtf8& v, const std::string& name) {
    return v.ConfigurationFilePath() + name;
}

// Delimiters shown as "$".
inline std::string Dollars(std::string text) {
    for (char& c : text)
        if (c == kDelimiter) c = '$';
    return text;
}

// A field text for messages: blanks around the subfields and "$" for the delimiter.
inline std::string DisplayForm(const std::string& fieldText) { return Dollars(AddSpacesAroundDelimiters(fieldText)); }

// Whether a value list of the tag tables (each code followed by its marker character)
// holds the code as a whole code.
bool ValueListHoldsCode(const std::string& values, const std::string& code);
// The marker that follows the code there ("*" current, "^" or "+" obsolete), or 0 when the
// list does not hold it as a whole code.
char ValueListMarkOf(const std::string& values, const std::string& code);

// The length of the first field of the tag in the octets the record came in with (ISO
// 2709), without its terminator; -1 when they are no ISO 2709 or hold no such field. The
// record model fills a short 008 out with blanks as it reads it.
long ArrivedFieldLength(const std::string& recordOctets, std::string_view tag);

}  // namespace checks
