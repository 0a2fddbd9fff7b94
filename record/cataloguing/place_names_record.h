#pragma once

// Place names of geographic headings: qualifiers expanded and names abbreviated (tables
// in record/text/place_names.cpp), and the indirect-subdivision form of a heading. The
// record gives its mode, its matching form and its Australian practice.

#include <string>

class Utf8MarcRecordClass;

// `z2` (a qualifier) becomes its full name; for the District of Columbia and, with
// the Australian practice off, for Australian places `field` takes `oldField`.
void ExpandPlaceAbbreviation(const Utf8MarcRecordClass& record, std::string& z2, const std::string& oldField,
                             std::string& field);
// The abbreviated form of a place name, or `in` unchanged.
std::string AbbreviatePlaceName(const Utf8MarcRecordClass& record, const std::string& in,
                                bool onlyReturnAbbreviations);
// "Chicago (Ill.)" as $zIllinois$zChicago; a heading without qualifier as one $z.
std::string IndirectSubdivisionForm(const Utf8MarcRecordClass& record, const std::string& heading);
// Whether a comparison form names a kind of jurisdiction ("TOWNSHIP").
bool IndirectSubdivisionFormIsJurisdiction(const Utf8MarcRecordClass& record, const std::string& in);
