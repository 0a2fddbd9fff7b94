#pragma once

// Splitting a field that carries several values of one attribute (several $a terms of a
// 372, several places of a 370) into one field per value. Each new field keeps its
// value's own subfields and repeats the subfields that qualify every value; identifiers
// and links that belong to no single value are left out. Nothing here changes a record
// or reports a message: the callers rewrite the record from the answer.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Utf8MarcRecordClass;

namespace AuthorityFieldSplit {

// Answers of SplitRepeatedSubfields.
inline constexpr int kNotSplit = 0;
inline constexpr int kSplit = 1;
inline constexpr int kCannotPlace = 4;

struct SplitTableRow {
    std::string Tag;
    std::string ValueCodes;     // each begins a new value
    std::string AttachedCodes;  // travel with the value they follow, once per value
    std::string SharedCodes;    // copied into every new field
    std::string DroppedCodes;   // left out of every new field
};

// Builds the table on its first call; later calls do nothing.
void LoadSplitTable();
// Appends a row; a tag already in the table is ignored (the first row stands).
void AddSplitTableRow(const std::string& tag, const std::string& valueCodes, const std::string& attachedCodes,
                      const std::string& sharedCodes, const std::string& droppedCodes);
// The row of a tag, nullptr when the tag is not split.
const SplitTableRow* SplitTableRowFor(std::string_view tag);
int SplitTableRowCount();

// `fieldText` is the field as the record gives it (delimiter, code, text per subfield).
// kSplit: `pieces` holds one field text per value, in the order of the values, joined by
// a line feed, each value's own subfields followed by every shared subfield. kNotSplit:
// the tag is not split (043 never is), the text does not begin with a delimiter, or
// there are fewer than two values. kCannotPlace: an attached subfield before the first
// value or twice after one value, or a code the tag's row does not know. `pieces` is ""
// unless the answer is kSplit. The record gives only its subfield delimiter.
int SplitRepeatedSubfields(const Utf8MarcRecordClass& record, const std::string& tag, const std::string& fieldText,
                           std::string& pieces);

// One subfield of a field: its code and its text.
using CodedText = std::pair<std::string, std::string>;

// Whether the tag is one of the content, media and carrier types (336, 337, 338).
bool IsContentTypeTag(const std::string& tag);

// The fields a 336, 337 or 338 of two or more terms splits into, one per term in order (a
// term is an $a with the $b after it, or a lone $b), as field texts. Each has one $2 (the
// field's first) and the $3 that applies to it, or none: a field with as many $3 as terms
// gives each term its own, in order; otherwise a $3 goes with the terms after it up to the
// next $3, a $3 after the last term with that term, and a term before any $3 gets none.
// Any other subfield ($0, $1) stays with the term it follows (one before the first term
// with the first term). Empty for fewer than two terms, and when a $3 would find no term
// (`unsplittable` is then set: splitting would lose that $3).
std::vector<std::string> SplitContentTypeTerms(const std::vector<CodedText>& subfields, bool& unsplittable);

}  // namespace AuthorityFieldSplit
