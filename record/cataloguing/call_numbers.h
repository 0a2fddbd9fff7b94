#pragma once

// Call numbers: whether a holdings-style field carries one, and sorting forms that put
// call numbers of one scheme in shelf order when compared as plain texts; and two steps
// that split the front of a call number into letters and number groups. The record
// gives only its mode (UTF-8 or MARC-8) and its character object.

#include <string>

class Utf8MarcRecordClass;

// Whether a field with $h (class) and $i (item) carries a call number rather than a
// status note ("ON ORDER"); `tnp` is the code of the database it comes from.
bool TestForCallNumber(const Utf8MarcRecordClass& record, const std::string& indicators, const std::string& field,
                       const std::string& tnp);
// The sorting form of a call number by scheme: "1"/"D" Dewey, "0"/"L" and "2"/"N"
// by class letters, "3"/"S" SuDoc, anything else upper-cased with blanks collapsed.
// Never raises.
std::string NormalizeCallNumber(const Utf8MarcRecordClass& record, const std::string& callNumber,
                                const std::string& callNumberType);
// The sorting forms of each scheme, as NormalizeCallNumber chooses them.
std::string DeweyCallNumberSortForm(const Utf8MarcRecordClass& record, const std::string& callNumber);
std::string ClassLetterCallNumberSortForm(const Utf8MarcRecordClass& record, const std::string& callNumber);
std::string SuDocCallNumberSortForm(const Utf8MarcRecordClass& record, const std::string& callNumber);
// The splitting steps: the class letters taken off the front of `text` (`flag` set when
// a slash before a digit ends them), and the number groups after them, each right-aligned
// in four positions (five for a wide first group and after a separator); `pendingDigits`
// keeps the last group.
void TakeCallNumberLetters(const Utf8MarcRecordClass& record, std::string& text, std::string& letters, bool& flag);
void TakeCallNumberDigits(const Utf8MarcRecordClass& record, std::string& text, std::string& numberFields,
                          bool wideFirstField, bool finalBlank, std::string& pendingDigits);
