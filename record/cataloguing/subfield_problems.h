#pragma once

// Whole-record tests for faulty subfields: blank codes, subfields that normalize to
// nothing, and heading fields that do not begin with the subfield they should.

#include <string>

class Utf8MarcRecordClass;

// Lines joined by CR LF, each beginning with the field's tag; true when any line.
// The blank-code and leading-subfield tests read the record as last loaded. The
// empty-subfield test takes the tags of the record's FieldsToTestForEmptySubfields
// list of its kind.
bool TestRecordForBlankSubfieldCodes(const Utf8MarcRecordClass& record, std::string& returnMessages);
bool TestRecordForEmptySubfields(const Utf8MarcRecordClass& record, std::string& returnMessages);
bool TestRecordForLeadingSubfield(const Utf8MarcRecordClass& record, std::string& returnMessages);
