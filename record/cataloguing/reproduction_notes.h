#pragma once

// Fixed-length data of a reproduction: the coded 533 $7 string and the older 539 field
// with one subfield per element, converted both ways.

#include <string>

class Utf8MarcRecordClass;

// The 533 $7 string (bare, or with its delimiter and code) as the subfields of a 539;
// "" for an empty string. And a 539's subfields as the 15-character $7 string. Texts
// only: the record is not read.
std::string Convert533Sfd7To539(const Utf8MarcRecordClass& record, const std::string& subfield7);
std::string Convert539To533Sfd7(const Utf8MarcRecordClass& record, const std::string& whole539Field);
