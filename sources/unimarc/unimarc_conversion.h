#pragma once

// One UNIMARC authority field (as the CERL Thesaurus delivers them) into MARC 21 fields
// and fixed-field values of a new authority record.

#include <functional>
#include <string>

class Utf8MarcRecordClass;

// What the conversion borrows from the VIAF digestion's UNIMARC helpers: the text
// cleaner, the coded-date parser (subfield code "a" or "b") and the ISO 3166 country
// names. Until they are installed the cleaner only drops line breaks and direction
// marks and the blanks next to delimiters, no date parses and no country is known.
struct UnimarcHelpers {
  std::function<std::string(const std::string& tag, const std::string& text)> cleanText;
  std::function<void(const std::string& code, const std::string& text, std::string& start, std::string& end)>
      parseCodedDates;
  std::function<std::string(const std::string& code)> countryName;
};
void SetUnimarcHelpers(const UnimarcHelpers& helpers);

namespace UnimarcConversion {

// `indicators`: the UNIMARC first and second indicators. A tag "000" (or "") passes the
// leader: the pending dates are emptied and 008/09 set from leader/06.
void UnimarcToMarc21(const std::string& tag, const std::string& indicators, const std::string& text,
                     Utf8MarcRecordClass& target, std::string& pendingDates);

}  // namespace UnimarcConversion
