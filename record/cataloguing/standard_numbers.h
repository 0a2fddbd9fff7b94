#pragma once

// Standard numbers: comparison forms of 010, 020, 022 and 035 numbers, check digits of
// ISBN-10, ISBN-13 (EAN-13), ISSN and old-form ISMN, and ISBN-10/13 conversion. None of
// them raises on odd input.

#include <string>

class Utf8MarcRecordClass;

// Comparison form of an 010, 020, 022 or 035 number (upper-cased in the record's mode);
// other tags only trimmed.
std::string NormalizeStandardNumber(const Utf8MarcRecordClass& record, const std::string& standardNumberTag,
                                    const std::string& standardNumberText);
// Check digit of an ISBN-10, ISBN-13/EAN-13, ISSN or old-form ISMN ("M...").
bool CheckISXN(const Utf8MarcRecordClass& record, const std::string& isbnOrIssn);
// Both conversions keep a qualifier after the number (" (pbk.)"); a number that does
// not convert comes back as it was (13 to 10) or without hyphens (10 to 13).
std::string ConvertISBN13To10(const Utf8MarcRecordClass& record, const std::string& isbn13);
std::string ConvertISBN10To13(const Utf8MarcRecordClass& record, const std::string& isbn10);
