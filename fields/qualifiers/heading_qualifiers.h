#pragma once

// The 37X fields from the parenthetical qualifier of a 130 series heading (381 for an
// issuing body, 370 $g for a place, 046 $k $l for dates). The 043 and 781 of a
// geographic heading live in fields/geographic/indirect_subdivision.h.

#include <functional>
#include <string>

#include "fields/geographic/indirect_subdivision.h"

class Utf8MarcRecordClass;

namespace Parenthetical130 {

struct QualifierSwitches {
    bool add046 = false;
    bool add370 = false;
    bool associatedGroup = false;
    bool associatedGroupX30 = false;
    bool seriesNonCommercialOnly = false;
};

// One term looked up once in one vocabulary of the national name file: the result flags
// (1 found; 2, 4, 8 other outcomes; 0 nothing), and for a hit the tag stem ("51" for a
// geographic heading, else "10"), the vocabulary as $2 code and the display heading.
using TermVerifier = std::function<int(const std::string& vocabulary, const std::string& tag,
                                       const std::string& term, std::string& tagStem,
                                       Utf8MarcRecordClass& scratch, std::string& subfield2,
                                       std::string& display)>;
// "CorporateQualifierCandidates.2.cfg": keyed by a qualifier's matching form (blanks as
// "_"), valued with the body's heading ("Y:" in front for a commercial publisher). Its
// rows are checked before a look-up (a key holding a blank, a row without a heading).
inline constexpr const char* kCorporateQualifierFile = "CorporateQualifierCandidates.2.cfg";
void CheckCorporateQualifierFile(const std::string& folder);

// The composition root installs the web verifier's look-up; without one every term is
// unknown.
void SetQualifierTermVerifier(TermVerifier verifier);

// Adds the fields the qualifier of the first 130 implies, when 008/12 is a series code;
// true when a field or subfield was added. The scratch record is the verifier's.
bool Add37XFrom130Qualifier(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                            const QualifierSwitches& switches);

// The class of one qualifier piece: 0 or -1 none, 1 corporate body, 2 place, 3 dates;
// a body or place gives its heading text and source code. Without `lookUp` the name file
// on the web is not asked: a piece neither a date nor in the qualifier file is none.
int ClassifyQualifierPiece(const std::string& piece, Utf8MarcRecordClass& record,
                           Utf8MarcRecordClass& scratch, bool nonCommercialOnly,
                           std::string& headingText, std::string& sourceCode, bool lookUp = true);
// 0 not usable, 1 corporate body, 2 place.
int VerifyQualifierTerm(const std::string& vocabulary, const std::string& term,
                        Utf8MarcRecordClass& scratch, std::string& headingText,
                        std::string& sourceCode);
bool AddAssociatedGroup381(Utf8MarcRecordClass& record, const std::string& headingText,
                           const std::string& sourceCode);
bool AddAssociatedPlace370(Utf8MarcRecordClass& record, const std::string& placeText,
                           const std::string& sourceCode);
bool AddDates046(Utf8MarcRecordClass& record, const std::string& piece);
// `field046` is the 046 this call created (-1 none yet); set when one is made.
bool Add046Subfield(const std::string& code, const std::string& text, int& field046,
                    Utf8MarcRecordClass& record);

}  // namespace Parenthetical130
