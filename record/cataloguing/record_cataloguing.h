#pragma once

// DEVI control numbers in 035 $a and the removal of nonfiling characters. The record
// gives its mode, its character object and its DEVI switches.

#include <string>

class Utf8MarcRecordClass;

// Whether an 035 $a text is a DEVI number ("(OCoLC)...", "ocm", "ocn", "ocl", "oc" and
// a digit); `result` then holds it as the record's DEVI switches ask (leading zeros,
// the alphabetic prefix).
bool NormalizeDeviNumber(const Utf8MarcRecordClass& record, const std::string& text, std::string& result);
// A title or heading without the characters its nonfiling indicator counts (by the
// record kind's list of tags), that indicator set to 0; where the text has a nonfiling
// zone, the zone goes instead. The first word upper-cased when asked.
std::string RemoveNonfilingCharacters(const Utf8MarcRecordClass& record, const std::string& recordType,
                                      const std::string& tag, std::string& indicators, const std::string& field,
                                      bool uppercaseFirstWord);
// Takes each nonfiling zone (its start mark to its end mark, or to the subfield's end
// where one mark is missing) out of `textIn`; true when one was taken.
bool RemoveNonfilingZone(const Utf8MarcRecordClass& record, std::string& textIn);
