#pragma once

// Small helpers the structural checks share.

#include <string>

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

}  // namespace checks
