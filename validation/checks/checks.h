#pragma once

// Members of the structural and coded-value checks that the validator's steps call
// besides the steps of validation_steps.h.

#include <cstdint>
#include <string>

class CertanClassUtf8;
class Utf8MarcRecordClass;

// True when a fault of the $w was reported.
bool TestControlSubfield(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                         const std::string& code, const std::string& text, const std::string& fieldText);
// The 008 definition row of the bibliographic tables for exactly these format letters, and
// its position entry that starts at `position` (1-based); 0 for none.
void FindCodedValueList(CertanClassUtf8& v, int16_t& definition, int16_t& entry, const std::string& formats,
                        int16_t position);
// Reports a field whose pairs (openers and closers) or nonfiling zones are unbalanced.
void TestUnbalancedPairs(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                         const std::string& text, const std::string& openers, const std::string& closers);
// The nonfiling marks as record text holds them (UTF-8 or MARC-8 form).
std::string NonSortBegin(const Utf8MarcRecordClass& record);
std::string NonSortEnd(const Utf8MarcRecordClass& record);

// Takes the next word off the front of `text` and counts the characters a nonfiling count
// would skip for it.
void ReadNonfilingWord(CertanClassUtf8& v, int16_t& remaining, std::string& word, std::string& text,
                       bool& endedAtMark, bool& started, bool& sawPlusOrAmpersand, bool& endedAtApostrophe,
                       int16_t& count, std::string& raw);
// Whether `word` is an initial article under the validator's language prefix (or, failing
// that, one of the record's languages); the value stored for it.
void LookUpInitialArticles(CertanClassUtf8& v, std::string& value, std::string& key, const std::string& word,
                           const std::string& skipPrefix, bool& found, std::string& prefix, std::string& rest);
void ValidateMarcVariableFieldCIA_Authority(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                                            const std::string& indicators, const std::string& fieldText);
void ValidateMarcVariableFieldCIA_Bib(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                                      const std::string& indicators, const std::string& fieldText);

void TestHeadingSubfieldPunctuation(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& firstDigits,
                                    const std::string& x00, const std::string& x10, const std::string& x11,
                                    const std::string& x30);
// True when the $6 text is well formed; otherwise reports it.
bool MVMRTS6_GeneralFormatTests(CertanClassUtf8& v, const std::string& tag, const std::string& sfdText, int level1,
                                int level2, const std::string& operatorCorrection);
