#pragma once

// The date-phrase reader the 046 adder hands heading dates to: the full reader of the
// date fields, unless a caller installs another. The least reader below knows plain
// years and ranges.

#include <functional>
#include <string>

class Utf8MarcRecordClass;

namespace RdaAddExtraFields {

using DatePhraseParser = std::function<std::string(const std::string& tag, const std::string& indicators,
                                                   const std::string& dateText, Utf8MarcRecordClass& record,
                                                   bool workFlag)>;

// The 046 subfield text (delimiters included) for one date phrase, "" when unusable.
std::string ParseDatePhraseTo046(const std::string& tag, const std::string& indicators, const std::string& dateText,
                                 Utf8MarcRecordClass& record, bool workFlag);
// Installs the reader ParseDatePhraseTo046 calls; an empty one restores the least reader.
void SetDatePhraseParser(DatePhraseParser parser);
// The least reader: "1900-1980", "1900-", "-1980", "b. 1900", "d. 1980", "fl. 1900".
std::string LeastDatePhraseTo046(const std::string& tag, const std::string& indicators, const std::string& dateText,
                                 Utf8MarcRecordClass& record, bool workFlag);

}  // namespace RdaAddExtraFields
