#pragma once

// After a conference's headings were verified: a 370 $e the verifier found as a
// corporate name is an associated group, not a place, and moves to a 373.

#include <functional>
#include <string>

class Utf8MarcRecordClass;

namespace WebVerificationAssistant1 {

// The verifier's detail text for a heading in comparison form.
using VerificationDetailLookup = std::function<std::string(const std::string& normalizedHeading, Utf8MarcRecordClass&)>;

// True when at least one $e was moved. The record qualifies when its first 11X has a $c;
// only 370 fields with a $2 are examined.
bool Add370373FromConference(Utf8MarcRecordClass& record, const VerificationDetailLookup& detail);
// The same with the shared web verifier's findings.
bool Add370373FromConference(Utf8MarcRecordClass& record);

}  // namespace WebVerificationAssistant1
