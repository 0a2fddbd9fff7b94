#pragma once

// One UNIMARC authority field (as the CERL Thesaurus delivers them) into MARC 21 fields
// and fixed-field values of a new authority record.

#include <string>

class Utf8MarcRecordClass;

namespace UnimarcConversion {

// `indicators`: the UNIMARC first and second indicators. Texts are cleaned, coded dates
// read and country codes named by the VIAF digestion's UNIMARC helpers ("ISO3166.cfg" of
// the configuration folder). A tag "000" (or "") passes the leader: the pending dates
// are emptied and 008/09 set from leader/06.
void UnimarcToMarc21(const std::string& tag, const std::string& indicators, const std::string& text,
                     Utf8MarcRecordClass& target, std::string& pendingDates);

}  // namespace UnimarcConversion
