#pragma once

// The steps of the validation run, in the folders that hold them: the rule and special
// tests (rules/), the structural and coded-value checks (checks/) and the authority
// fix-ups and RDA steps (fixups/). The run (certan_run.cpp) calls them in its fixed order.

#include <string>

class CertanClassUtf8;
class Utf8MarcRecordClass;

// Authority pre-steps (046 EDTF, 370 countries, 410 for initials, redundant 4XX, 008
// series codes, hierarchical superiors).
void AuthValidation__Start(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool add510);
void TestPccAndRecordConventions(CertanClassUtf8& v, Utf8MarcRecordClass& record);
// The authority checks that close the RDA step sequence.
void RdaValidation_08_3XX_Subfields(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Test377Languages(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void RdaValidation_10_Authority046(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Delete375Fields(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Convert034Coordinates(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Process375Gender(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void MyValidateMarcRecordCheckAuthorityForDuplication(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestMissingReferences(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestHeadingAbbreviations(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestHeadingParenthesis(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void ApplyForceRules(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool makeNoChange);
void Test880Linkage(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestAuthorityHeadingPunctuation(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestDiacritics(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void ApplyTestRules(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestCharactersNotWanted(CertanClassUtf8& v, Utf8MarcRecordClass& record);
// Control characters inside fields (named with the field and position), and data of
// another character set than Leader/09 names (named once).
void TestControlCharactersAndCodingScheme(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void ReadRules(CertanClassUtf8& v);
// The check characters of the ORCID and ISNI of 024; blanks inside the URLs of $u and a URL
// without its scheme.
void TestStandardIdentifiers(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void TestUrls(CertanClassUtf8& v, Utf8MarcRecordClass& record);
// The fault of a $1 that is no URI, or of a $0 that is neither a URI nor a number after its
// source's code in parentheses, as the authority format defines both; "" when none.
std::string IdentifierFormFault(const std::string& tag, const std::string& code, const std::string& text);
// The closing full stop of the 100 and the tracings (4XX, 5XX), the first indicator of a
// personal name (100, 400, 500) against the name's form; a 370 $c that names a place within
// a country; 008/00-05 as a date; an LC record's 001 against its 010 $a.
void TestHeadingForms(CertanClassUtf8& v, Utf8MarcRecordClass& record);
// The words of the message on an LC record's 001 that differs from its 010 $a, between the
// 001 and the 010's number (the run drops it where the 010 is named for its own form).
inline constexpr const char* kLcControlNumberPairing = " of an LC record (003 DLC) is not the LC control number of 010 $a (";
// A 663 (complex see-also reference) with no 5XX tracing whose $w/3 is c (reference
// displayed through the 663): the other half of the control subfield's test of byte 3.
void TestComplexSeeAlsoPairing(CertanClassUtf8& v, Utf8MarcRecordClass& record);
// Name subfields out of the order of personal and meeting names ($q or $b after $d, $n after $d).
void TestNameSubfieldOrder(CertanClassUtf8& v, Utf8MarcRecordClass& record);
// Record-walk tests of single fields.
void Test005Field(CertanClassUtf8& v, const std::string& fieldText, std::string& pending005Messages);
// Returns 1 when the value without a final full stop is a valid code.
int TestCodedSubfieldValue(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                           const std::string& code, const std::string& value, const std::string& fieldText);
// Returns whether the field text was changed; may withdraw the 043 URI cue.
bool TestCodedFieldValue(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                         const std::string& code, const std::string& value, std::string& fieldText,
                         bool& withdrawUriCue);
void ValidateNonfilingByFormat(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                               const std::string& indicators, const std::string& fieldText);
