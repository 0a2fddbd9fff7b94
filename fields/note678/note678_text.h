#pragma once

// Small text services the 678 phrase makers share.

#include <string>

#include "record/model/record_view.h"
#include "record/text/text_helpers.h"

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// The first subfield `code` of the field, as stored ("" when there is none).
std::string FirstSubfield(const FieldView& field, char code);
bool HasSubfield(const FieldView& field, char code);
// A subfield's text in display form (multi-octet characters as "\&H" escapes).
std::string DisplayForm(Utf8MarcRecordClass& record, std::string_view text);
// The local matching form (scheme "V", trimmed).
std::string MatchingForm(Utf8MarcRecordClass& record, const std::string& text);
// The words of a 16-bit flag list such as "*AB*D*"; whether `word` is one of them.
bool InStarList(const std::string& list, const std::string& word);

}  // namespace Generate678FromAuthority1
