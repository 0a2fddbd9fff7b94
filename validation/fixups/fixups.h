#pragma once

// The authority fix-ups: the pre-steps every authority record passes through before the
// main run (046 dates, 370 countries, 410 for initials, redundant 4XX, 008/13 and 008/29
// with the non-Latin 667, 510 for hierarchical superiors), and the main-run steps that
// test headings and references (missing 400s, initialism qualifiers, abbreviations and
// dates). Each changes the record, or with MakeNoChange only reports with a correction.

#include <string>
#include <vector>

class CertanClassUtf8;
class Utf8MarcRecordClass;
struct ValidatorField;

// --- Pre-steps -----------------------------------------------------------------------
// True when, in change mode, a date text was replaced (adding $2 does not count).
bool Test046Edtf(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool makeNoChange);
void Generate370Countries(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Add410ForInitials(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void RemoveRedundant4xx(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Test008SeriesAndReferenceCodes(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void Preview_DealWithHierarchicalSuperior(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool add510);

// What the hierarchical-superior builder did in one call.
struct Superior510Result {
    int Result = 0;                 // 1 when a field was added to the record
    std::string Messages;           // one a line: proposals and problems
    std::string Summary;            // "510:" + indicators + ":" + text ("$" for delimiters), "//" between
    std::vector<std::string> Added; // NACO forms of the 510s this call added
    std::vector<std::string> AddedTexts;  // their texts, in the same order
    bool Changed008_29 = false;     // 008/29 set to "a"
};
// Forms the 510 of the immediately superior body of a subordinate body's 110 and adds it
// (change mode) or proposes it (report mode).
Superior510Result Add510ForHierarchicalSuperior(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                                                bool makeNoChange);

// --- Main-run steps --------------------------------------------------------------------
void TestMissing400ForPersonalName(CertanClassUtf8& v, Utf8MarcRecordClass& record);
void MVMRCFMR_Corporate(CertanClassUtf8& v, Utf8MarcRecordClass& record);
std::string MVMRCFMR_Corporate_AddQualifier(Utf8MarcRecordClass& record, const std::string& qualifier);

// One word of an initialism candidate.
struct CandidateWord {
    std::string Word;     // as split (a word split at a hyphen keeps it)
    std::string Letters;  // from the first letter or digit on
};
struct InitialismCandidate {
    std::string Initialism;
    bool TooShort = false;
    std::vector<CandidateWord> Words;
};
using InitialismCandidates = std::vector<InitialismCandidate>;
// Appends the candidates of the current field (its $a and $b texts, from the last).
void BuildCorporateInitialism(Utf8MarcRecordClass& record, InitialismCandidates& candidates);
// The words of a candidate that the key (compact initialism) stands for; "" for none.
std::string ExpandInitialism(const InitialismCandidates& candidates, const std::string& key, int pass);

// Abbreviations and dates in headings.
void ReplaceAbbreviationForm(std::string& text, std::string& upper, const std::string& searchForm,
                             const std::string& replacement, Utf8MarcRecordClass& record);
void NormalizeMonthAbbreviations(std::string& text, std::string& upper, Utf8MarcRecordClass& record);
void MVMRCA_Geographic(std::string& text, std::string& upper, Utf8MarcRecordClass& record);
bool MVMRCAE_PersonalD_RDA(const std::string& text);
bool MVMRCAE_PersonalD_NonRda(const std::string& text, bool suppressedReference);

// The postal codes of the states, provinces and territories of the United States, Canada
// and Australia (and the United States itself): exact, case-sensitive codes.
bool PlaceAbbreviation(const std::string& code, std::string& abbreviation, std::string& fullName);

// --- Shared by the steps ---------------------------------------------------------------
namespace fixups {
// The text with every delimiter shown as "$".
std::string Dollars(const std::string& text);
// The undeleted fields whose tag matches the pattern list ("4", "1XX", "100 110").
std::vector<ValidatorField> FieldsTagged(const Utf8MarcRecordClass& record, const std::string& patterns);
void Error(const std::string& tag, int offset, int length, const std::string& text,
           const std::string& correction, int pointer);
void Change(CertanClassUtf8& v, const std::string& tag, int offset, int length, const std::string& text);
}  // namespace fixups
