// The verification of one subfield text in the vocabularies a field allows: the whole
// text first, then a bounded sequence of further forms (plain, apostrophes swapped,
// "Armed Forces", the other of names and subjects, an unabbreviated place, commas as
// full stops), and subject strings with subdivisions piece by piece. A heading is
// accepted only when it was found; a form found that differs from the subfield only in
// what normalization ignores replaces the subfield's text.

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/place_names.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"

using WebVerificationAssistant1::VerificationMethodEntry;

namespace {

// Matched as a substring, which works because tags are three characters and the list is separated
// by blanks. For these fields the crossing between names and subjects and the search by name
// pieces are left out.
constexpr const char* kAttributeFields = "336 368 375 376 377 380 381 382 385 386 388";

bool InAttributeFields(const std::string& tag) { return !tag.empty() && InStr(kAttributeFields, tag) > 0; }

// "Martha's" <-> "Marthas'": each apostrophe after the first character, in order.
std::string SwappedApostrophes(const std::string& text) {
    // In "Martha's" the apostrophe is at 7, and "Martha" plus "s'" gives "Marthas'". The
    // apostrophe now stands at 8, so the search goes on at 9; going on at 8 would find it again
    // and swap it back without end.
    std::string out = text;
    long p = InStr(out, "'", 2);
    while (p > 0) {
        YieldToEvents();
        if (Mid(out, p, 2) == "'s") {
            out = Left(out, p - 1) + "s'" + Mid(out, p + 2);
            p = InStr(out, "'", p + 2);
        } else if (p > 1 && Mid(out, p - 1, 2) == "s'") {
            out = Left(out, p - 2) + "'s" + Mid(out, p + 1);
            p = InStr(out, "'", p + 2);
        } else {
            p = InStr(out, "'", p + 1);
        }
    }
    return out;
}

}  // namespace

// Returns true as soon as a looked-up form passes `accept`, leaving that result's number in
// lastAcceptedDetail_ and its record heading in returnedText. Many other lookups here are made for
// what they record in the result store, and their return values are dropped.
bool WebVerificationClass::New_SecondaryRdaVerification_OneField_OneSubfield(
    const VerificationMethodEntry& method, Utf8MarcRecordClass& record, const std::string& tag,
    const std::string& subfieldCode, const std::string& subfieldText, const std::string& codesOfInterest,
    std::string& returned2, std::string& returned0, std::string& returnedText, bool forbidBreakup,
    bool ignoreEarlierResults, bool useLcLabel) {
    // The two lookup flags are members that the lookups read, so they are put back by a
    // destructor: the function has many returns, and each of them must leave the caller's values
    // in place.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restoreEarlier{lookupIgnoresEarlier_, lookupIgnoresEarlier_}, restoreLabel{lookupUsesLabel_, lookupUsesLabel_};
    lookupIgnoresEarlier_ = ignoreEarlierResults;
    lookupUsesLabel_ = useLcLabel;
    lastAcceptedDetail_ = 0;
    returned0.clear();
    returnedText.clear();
    CurrentSubfieldCode = subfieldCode;
    std::string codes = codesOfInterest;
    bool own2 = false;
    // "*lcsh*" becomes "lcsh" with own2 set. The size test keeps a lone "*" from being taken as
    // both the opening and the closing star.
    if (codes.size() >= 2 && codes.front() == '*' && codes.back() == '*') {
        own2 = true;
        codes = codes.substr(1, codes.size() - 2);
    }
    codes = TrimBlanks(codes);
    std::string scratch0;
    bool plainComputed = false, plainTried = false;
    std::string plain;
    bool runningResult = false;
    int latest = 0;

    // The acceptance test: a found heading spelled as the subfield, or differing only in
    // what normalization ignores (then the subfield takes the found form). What was not
    // found is never accepted, whatever its text.
    auto accept = [&](int detail) {
        if (detail < 1) return false;
        VerificationDetail& d = Detail(detail);
        if (!(d.Flags & kVerifiedFound)) return false;
        bool ok = (d.DisplayHeading == subfieldText && forbidBreakup) || d.DisplayHeading == record.SfdText();
        // The pointer test comes first because there must be a current subfield to compare with
        // and to rewrite.
        if (!ok && record.SfdPointer() >= 0 && Normalized(record, d.DisplayHeading) == TrimBlanks(record.SfdNorm())) {
            // The message is built before the text is replaced, since it quotes the old spelling.
            MessageCentral().AddChangeMessage(record.FldTag(), 0, 0,
                                              record.FldTag() + " $" + record.SfdCode() + " changed from " +
                                                  record.SfdText(),
                                              "", 0);
            record.SetSfdText(d.DisplayHeading);
            ok = true;
        }
        if (!ok) {
            // The flags are wiped in the result store itself, so a heading found under a different
            // spelling no longer counts as found for later readers of this element.
            d.Flags = 0;
            return false;
        }
        AddReportHeading(record, d.ReportHeading);
        returnedText = d.RealHeadingFromRecord;
        lastAcceptedDetail_ = detail;
        return true;
    };
    // Asked before `accept` at each use, so that a heading marked not valid neither ends the call
    // nor has its flags wiped.
    auto NotValid = [&](int detail) { return detail >= 1 && (Detail(detail).Flags & kVerifiedNotValid); };
    std::string accepted;  // codes of results accepted in this call
    // `latest` follows each lookup made through here and decides which heading is reported at the
    // end of the pass. returned2 is handed to each of them, while the $0 goes to the target named
    // by the caller.
    auto lookup = [&](const std::string& text, const std::string& code, std::string& target, bool preferred = false) {
        latest = OnePiece(record, text, tag, code, preferred, returned2, target);
        return latest;
    };

    while (!codes.empty()) {
        YieldToEvents();
        std::string code;
        UtliMiscNonUtf8::SplitAtFirst(codes, code, " ");
        codes = TrimBlanks(codes);
        code = TrimBlanks(code);
        if (code.empty()) continue;
        returned2 = code;
        const std::string normalizedCode = Normalized(record, code);

        // "Art  ---  France" becomes "Art --- France", then "Art -- France", "Art-- France" and at
        // last "Art--France". The later steps rely on a bare "--" between pieces.
        std::string cleaned = RemoveRepeatedCharacters(subfieldText, " ");
        cleaned = ReplaceAll(ReplaceAll(ReplaceAll(cleaned, "---", "--"), " --", "--"), "-- ", "--");
        const bool nafAlso = InStr(cleaned, "--") > 0 && normalizedCode == "LCSH";

        // The whole text.
        int d = lookup(cleaned, code, returned0);
        if (!NotValid(d) && accept(d)) {
            AddSubfield2CodeOfResult(d, accepted);
            return true;
        }
        // Further forms, each tried at most once a pass.
        if (!plainComputed) {
            // Computed for the first vocabulary only; the text does not depend on the code.
            // plainTried outlives the pass, so later passes can still use the plain form in the
            // other of names and subjects.
            plainComputed = true;
            plain = record.RemoveDiacritics(cleaned);
            plain = ReplaceAll(plain, "\"", "");
            for (const char* mark : {"*", ",", "(", ")"}) plain = ReplaceAll(plain, mark, " ");
            // "Dogs, Big (Small)" has its marks turned into blanks, and collapsing and trimming
            // them gives "Dogs Big Small".
            plain = ReplaceAll(TrimBlanks(RemoveRepeatedCharacters(plain, " ")), " --", "--");
            if (plain != cleaned) {
                plainTried = true;
                d = lookup(plain, code, returned0);
                if (!NotValid(d) && accept(d)) {
                    AddSubfield2CodeOfResult(d, accepted);
                    return true;
                }
            }
        }
        std::string other;
        if (InStr(subfieldText, "'") > 0) {
            const std::string swapped = SwappedApostrophes(subfieldText);
            if (swapped != subfieldText) other = swapped;
        } else if (InStr(subfieldText, "-Armed forces") > 0) {
            other = ReplaceAll(subfieldText, "Armed forces", "Armed Forces");
        }
        if (!other.empty()) {
            // This form is searched in lcsh whatever code the pass is working on.
            d = lookup(other, "lcsh", scratch0);
            if (!NotValid(d) && accept(d)) {
                AddSubfield2CodeOfResult(d, accepted);
                return true;
            }
        }
        // These lookups of the other vocabulary are recorded but never accepted here, so a hit
        // cannot end the call.
        if (own2 && !nafAlso) {
            if (normalizedCode == "NAF") {
                lookup(cleaned, "lcsh", scratch0);
                returned0.clear();
                if (plainTried) lookup(plain, "lcsh", scratch0);
            } else if (normalizedCode == "LCSH" && !InAttributeFields(tag)) {
                lookup(cleaned, "naf", scratch0);
                if (plainTried) lookup(plain, "naf", scratch0);
            }
        }
        if (method.AllowsPlaceReconstruction && !nafAlso) {
            // "Paris, France" has its comma at 6 and is passed on as "Paris" and "France". A text
            // ending in ")" is taken as already qualified and is not split.
            const long comma = InStr(subfieldText, ", ");
            if (Right(subfieldText, 1) != ")" && comma > 0) {
                int result = 0;
                IndirectReconstruction(record, accepted, Left(subfieldText, comma - 1), TrimBlanks(Mid(subfieldText, comma + 2)),
                                       result, returned0);
                // Forgets the result of the lookups before it, so that heading is not reported
                // below unless a further lookup sets `latest` again.
                latest = 0;
            }
            std::string abbreviated;
            const std::string expanded = UtliMiscNonUtf8::ExpandPlaceAbbreviation(Normalized(record, subfieldText), abbreviated, true);
            // The text handed to the expansion was normalized, so a result wholly in capitals is
            // skipped; one with small letters is looked up, and only recorded.
            if (expanded != subfieldText && SafeUCase(true, expanded) != expanded) lookup(expanded, code, scratch0);
        }
        if (nafAlso) {
            // The subdivision pass never finds the string whole: the next vocabulary follows.
            SubdivisionPass(record, cleaned, code, tag, forbidBreakup, runningResult);
            continue;
        }
        // "United States, Army" is tried as "United States. Army" among the names. A text that
        // already has ". " is left alone, since its commas then stand inside a piece.
        if (!InAttributeFields(tag) && InStr(cleaned, ", ") > 0 && InStr(cleaned, ". ") == 0) {
            d = lookup(ReplaceAll(cleaned, ", ", ". "), "naf", returned0);
            if (!NotValid(d) && accept(d)) {
                AddSubfield2CodeOfResult(d, accepted);
                return true;
            }
        }
        const char* separator = InStr(cleaned, ". ") > 0 ? ". " : InStr(cleaned, ", ") > 0 ? ", " : nullptr;
        if (separator && !InAttributeFields(tag))
            Verify370Pieces(separator, record, cleaned, tag);
        else
            runningResult = false;
        if (latest >= 1) AddReportHeading(record, Normalized(record, Detail(latest).ReportHeading));
        // Only the last vocabulary's pass returns here. A last pass that went through
        // SubdivisionPass leaves by the `continue` above and ends in the false below.
        if (codes.empty()) return runningResult;
    }
    // Every pass ended without a heading found in all its pieces.
    return false;
}

// Walks the text from one "--" to the next with `start` on the first character of the current
// piece. In "Art--France--Paris" it looks up "Art", then "Art--France" and "France", and finally
// the whole string and "Paris". Nothing is accepted: the results go to the store and the report
// list.
void WebVerificationClass::SubdivisionPass(Utf8MarcRecordClass& record, const std::string& cleaned,
                                           const std::string& code, const std::string& tag, bool forbidBreakup,
                                           bool& runningResult) {
    std::string r2, scratch0;
    long start = 1;
    // A piece with two before it: as a place qualified by the piece before, and with that
    // piece as a subject string. Both are only recorded.
    auto withPrevious = [&](const std::string& piece) {
        // For "Paris" in "Art--France--Paris" start is 14, so the search back runs over the first
        // 12 characters and finds the "--" at 4; the previous piece is then the 6 characters from
        // 6, "France". For the second piece there is no earlier "--", and nothing is done.
        const long before = start > 2 ? InStrRev(Left(cleaned, start - 2), "--") : 0;
        if (before == 0) return;
        const std::string previous = Mid(cleaned, before + 2, start - 2 - (before + 2));
        int result = 0;
        std::string accepted, zero;
        IndirectReconstruction(record, accepted, piece, previous, result, zero);
        VerifyLcshSubdivision(record, previous, piece);
    };
    for (;;) {
        YieldToEvents();
        // With forbidBreakup the end is always 0, so the walk goes straight to the last branch and
        // the string is never cut.
        const long end = forbidBreakup ? 0 : InStr(cleaned, "--", start);
        if (end > 0 && start == 1) {
            const std::string piece = TrimBlanks(Left(cleaned, end - 1));
            OnePiece(record, piece, tag, code, false, r2, scratch0);
            if (code == "lcsh") {
                if (!InAttributeFields(tag)) {
                    OnePiece(record, piece, tag, "naf", false, r2, scratch0);
                    Verify370Pieces(". ", record, piece, tag);
                    AddReportHeading(record, Normalized(record, cleaned));
                }
            } else if (InAttributeFields(tag)) {
                runningResult = false;
            } else {
                Verify370Pieces(". ", record, piece, tag);
                AddReportHeading(record, Normalized(record, cleaned));
                runningResult = true;
            }
        } else if (end > 0) {
            // Two separators in a row leave an empty piece, which is stepped over without a
            // lookup.
            if (end > start) {
                const std::string upTo = Left(cleaned, end - 1);
                const std::string piece = TrimBlanks(Mid(cleaned, start, end - start));
                OnePiece(record, upTo, tag, code, false, r2, scratch0);
                OnePiece(record, piece, tag, code, true, r2, scratch0);
                if (!InAttributeFields(tag)) VerifyWithoutRegionWord(record, piece, tag);
                withPrevious(piece);
                AddReportHeading(record, Normalized(record, upTo));
            }
            start = end + 2;
            continue;
        } else {
            const int whole = OnePiece(record, cleaned, tag, code, false, r2, scratch0);
            const std::string last = TrimBlanks(Mid(cleaned, start));
            // A string ending in "--" has no last piece to look up.
            if (!last.empty()) {
                OnePiece(record, last, tag, code, true, r2, scratch0);
                withPrevious(last);
            }
            if (whole >= 1) AddReportHeading(record, Normalized(record, Detail(whole).ReportHeading));
            return;
        }
        // After the first piece the walk goes on behind its "--".
        start = end + 2;
    }
}
