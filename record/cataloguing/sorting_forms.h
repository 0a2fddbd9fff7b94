#pragma once

// Sort keys of heading fields and subfields: compared as plain texts they file headings
// in catalogue order, dates of a name and chronological subdivisions in time order
// (earlier eras first; among periods that start together the one that ends later first).

#include <string>

class Utf8MarcRecordClass;

// The sort key of the current field, subfield by subfield ($q and a redundant $c of
// a personal name follow its $d); the subfield cursor is set back.
std::string FldSortingForm(Utf8MarcRecordClass& record, bool includeRedundantSubfieldC);
// The sort form of the current subfield by its code ($a, $d dates, $y periods).
std::string SfdSortingForm(Utf8MarcRecordClass& record, bool subfieldComesFromPersonalNameHeading);
// Dates of a name: first year, extension, "C"/"D", 9999 minus the last year, extension.
std::string SfdSortingFormD(const Utf8MarcRecordClass& record, const std::string& sfdText);
// A month and day ("SEPT 3") as four digits ("0903").
std::string SfdSortingFormDExtension(const Utf8MarcRecordClass& record, const std::string& monthAndDay);
// A chronological subdivision ("Civil War, 1861-1865") as a key that files periods in
// time order; a text with no date gives its matching form.
std::string SfdSortingFormY(const Utf8MarcRecordClass& record, const std::string& sfdText);
