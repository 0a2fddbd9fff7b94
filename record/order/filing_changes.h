#pragma once

// What filing a record by the order rules changed of the order in which its file held
// its fields and subfields.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// `read` is an ISO 2709 record as its file held it, `filed` the same record written after
// it was filed. The lines that tell what moved (none when nothing did): one for the tags
// of the fields the file gave before fields that file ahead of them, one for each field
// whose subfields were put in another order. A field of `read` is found in `filed` by its
// tag and its octets, else by its tag and the same subfields in another order; a field
// found neither way (its text changed) moves nothing.
// A field of `read` whose text reading decomposed is found by its decomposed text; where
// `decomposed` (Utf8MarcRecordClass::FieldTextsDecomposedLast: subfield texts as they stood
// and as decomposed) holds its subfield text, the decomposition given there is taken.
using KnownDecompositions = std::vector<std::pair<std::string, std::string>>;
std::vector<std::string> FilingChangesBetween(std::string_view read, std::string_view filed,
                                              const KnownDecompositions& decomposed = {});
// The same with the filed record given as the fields its text would hold, in its order
// (Utf8MarcRecordClass::FieldTextsAsWritten: tag, and indicators and subfields or the
// control data), nothing written.
std::vector<std::string> FilingChangesBetween(std::string_view read,
                                              const std::vector<std::pair<std::string, std::string>>& filed,
                                              const KnownDecompositions& decomposed = {});

// The same with both records given as the fields their texts would hold.
std::vector<std::string> FilingChangesBetween(const std::vector<std::pair<std::string, std::string>>& read,
                                              const std::vector<std::pair<std::string, std::string>>& filed);

// Whether the directory of `read`, an ISO 2709 record, gives fields FilingChangesBetween
// compares (a run of whole entries inside the record); without them it tells nothing.
bool DirectoryGivesFields(std::string_view read);

// The tags a line of FilingChangesBetween names as given before fields that file ahead of
// them (the line may follow a prefix, "record 3 (octet 5735): "); none for any other line.
std::vector<std::string> TagsPutInFilingOrder(std::string_view line);
