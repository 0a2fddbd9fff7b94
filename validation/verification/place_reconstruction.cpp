// Further shapes of a term that was not found as given: a place written the citation's
// way ("Place, Larger place") as a geographic heading, a term without its region word,
// a heading with one subdivision as a subject string. Every form tried is recorded in
// the result store like any other lookup.

#include "platform/events.h"
#include "record/cataloguing/place_names_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "validation/verification/web_verification.h"


namespace {

constexpr const char* kSpecialCountries[] = {"ANTARCTICA", "AUSTRALIA", "MALAYSIA", "YUGOSLAVIA"};
constexpr const char* kQualifierWords = "*EXTINCT*KINGDOM*DUCHY*PRINCIPALITY*";

}  // namespace

void WebVerificationClass::AddReconstructionCandidate(const std::string& heading, const std::string& code) {
    for (const auto& candidate : PlaceCandidates)
        if (candidate.first == heading) return;
    PlaceCandidates.emplace_back(heading, code);
}

bool WebVerificationClass::IndirectReconstruction(Utf8MarcRecordClass& record, std::string& /*acceptedCodes*/,
                                                  const std::string& placeIn, const std::string& qualifierIn,
                                                  int& result, std::string& /*subfield0*/) {
    result = 0;
    const std::string place = TrimBlanks(placeIn);
    const std::string larger = TrimBlanks(qualifierIn);
    const std::string a = AbbreviatePlaceName(record, larger, false);
    std::string r2, r0;
    const size_t firstNew = PlaceCandidates.size();
    bool found = false;
    // The place counts as found when a form this reconstruction made was found.
    auto lookBoth = [&](const std::string& heading, bool counts) {
        for (const char* code : {"naf", "lcsh"}) {
            const int d = OnePiece(record, heading, "651", code, false, r2, r0);
            if (counts && !found && d >= 1 && (Detail(d).Flags & kVerifiedFound)) {
                found = true;
                result = d;
            }
        }
    };
    lookBoth(place + " (" + a + ")", true);
    const std::string largerKey = Normalized(record, larger);
    std::string p = place;
    for (int guard = 0; guard < 20; ++guard) {
        YieldToEvents();
        for (const char* country : kSpecialCountries)
            if (largerKey == country) AddReconstructionCandidate(p, "");
        const long open = InStr(p, " (");
        if (open > 0 && Right(TrimBlanks(Mid(p, open + 2)), 1) == ")") {
            const std::string n = Left(p, open - 1);
            std::string q = TrimBlanks(Mid(p, open + 2));
            q = TrimBlanks(Left(q, static_cast<long>(q.size()) - 1));
            AddReconstructionCandidate(n + " (" + q + " : " + a + ")", "");
            AddReconstructionCandidate(n + " (" + q + ", " + a + ")", "");
            AddReconstructionCandidate(n + " (" + a + " : " + q + ")", "");
            std::string word = Normalized(record, q);
            if (const long blank = InStr(word, " "); blank > 0) word = Left(word, blank - 1);
            if (!word.empty() && InStr(kQualifierWords, "*" + word + "*") > 0) AddReconstructionCandidate(p, "");
        }
        std::string reduced;
        if (StripRegionWord(p, reduced) == 0) break;
        p = reduced;
        AddReconstructionCandidate(p + " (" + a + ")", "");
    }
    for (size_t i = 0; i < PlaceCandidates.size(); ++i) {
        YieldToEvents();
        const auto [heading, code] = PlaceCandidates[i];
        const bool counts = i >= firstNew;
        if (code.empty()) {
            lookBoth(heading, counts);
        } else {
            const int d = OnePiece(record, heading, "651", code, false, r2, r0);
            if (counts && !found && d >= 1 && (Detail(d).Flags & kVerifiedFound)) {
                found = true;
                result = d;
            }
        }
    }
    return found;
}

int WebVerificationClass::VerifyWithoutRegionWord(Utf8MarcRecordClass& record, const std::string& term,
                                                  const std::string& tag) {
    std::string reduced;
    if (StripRegionWord(term, reduced) == 0) return 0;
    std::string r2, r0;
    OnePiece(record, reduced, tag, "naf", false, r2, r0);
    return OnePiece(record, reduced, tag, "lcsh", false, r2, r0);
}

bool WebVerificationClass::VerifyLcshSubdivision(Utf8MarcRecordClass& record, const std::string& heading,
                                                 const std::string& subdivision) {
    std::string r2, r0;
    const int d = OnePiece(record, heading + "--" + subdivision, "650", "lcsh", false, r2, r0);
    return d >= 1 && (Detail(d).Flags & kVerifiedFound);
}
