#pragma once

// Helpers the files of the VIAF digestion share.

#include <string>
#include <vector>

#include "web/xml/markup_page.h"

class Utf8MarcRecordClass;
class FieldView;

namespace viaf_internal {

struct Subfield {
  char code = 0;
  std::string text;
};

// The subfields of a field text; text before the first delimiter is left out.
std::vector<Subfield> SplitSubfields(const std::string& text);
std::string JoinSubfields(const std::vector<Subfield>& subfields);

// Adds a field made from page text: the delimiters stay structure only before a valid
// code, terminators never enter. A data field without any text is not added.
void AddWebField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                 const std::string& text);

// The text of the field's first subfield with the code; false when it has none.
bool FirstSubfieldText(const FieldView& field, char code, std::string& text);

// The comparison form (local matching form, trimmed).
std::string Norm(Utf8MarcRecordClass& record, const std::string& text);
// The text of the field's first subfield with the code; false when it has none.
bool FirstSubfieldText(const FieldView& field, char code, std::string& text);

// The comparison form of a field text read as words: blanks around the delimiters, the
// delimiters and codes dropped.
std::string WordsNorm(Utf8MarcRecordClass& record, const std::string& fieldText);

// True when the record has a field (not deleted) whose tag matches the pattern.
bool HasField(Utf8MarcRecordClass& record, const std::string& pattern);

// One row of a view's table as the page gives it: where its links lead, and the texts of
// its plain cells (those without attributes: the tag cell carries its class).
struct ViewRow {
  std::vector<std::string> Links;
  std::vector<std::string> Cells;
};
// Every "tr" element inside the node, in order.
std::vector<ViewRow> ViewRowsOf(const MarkupNode& within);
// A view page or a row of one, read as HTML (PageForViewReading); none when it cannot be read.
std::vector<ViewRow> ReadViewRows(const std::string& html);
// The page as the view readers give it to the parser: a double dagger written as a
// character reference is escaped once more, so that it reaches the cleaner as the
// reference the page wrote (the name's own text), never as a mark.
std::string PageForViewReading(std::string page);
// The text after the marker in the first of the row's links that holds it; false when none does.
bool LinkAfter(const ViewRow& row, const std::string& marker, std::string& after);
// Cells of a view row: the last plain cell, and the first three.
bool LastCell(const ViewRow& row, std::string& value);
bool ThreeCells(const ViewRow& row, std::string cells[3]);
// An indicator read from a cell: a digit or a lower-case letter, anything else a blank.
char IndicatorFrom(const std::string& cell);
// A cell value cleaned for the tag.
std::string CleanFor(const std::string& tag, const std::string& value, Utf8MarcRecordClass& record);
// Makes the first field (not deleted) whose tag matches current; false without one.
bool FindFirstField(Utf8MarcRecordClass& record, const std::string& pattern);

// A selection list (" 1 3 4 ") holds n.
bool InSelection(const std::string& list, long n);

}  // namespace viaf_internal
