/*
 * Replaces what follows the hyphen in a 100's closing $d with two alternative years taken from a
 * bracketed pair. All checks precede the one write, so a refusal leaves the text unchanged.
 */
#include "fields/dates/death_year_pair.h"

#include <algorithm>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace PellworthClassCode {

namespace {

bool FourDigits(const std::string& s) {
    return s.size() == 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string WriteDeathYearPairTo100d(Utf8MarcRecordClass& record, const std::string& yearSet) {
    if (!record.FldFindFirst("100", "")) return "";
    if (!record.SfdMoveLast(false) || record.SfdCode() != "d") return "";
    if (Left(yearSet, 1) != "[" || Right(yearSet, 1) != "]") return "";
    const long comma = InStr(yearSet, ",");
    if (!comma) return "";
    const std::string first = Mid(yearSet, 2, 4);
    // The year must follow the comma directly: "[1989, 1990]" would give " 199" and be refused.
    const std::string second = Mid(yearSet, comma + 1, 4);
    if (!FourDigits(first) || !FourDigits(second)) return "";
    const std::string d = record.SfdText();
    std::string updated;
    if (Right(d, 1) == "-") {
        updated = d + first + " or " + second;
    } else {
        const long hyphen = InStr(d, "-");
        if (!hyphen) return "";
        // The hyphen itself is kept, so "1920-1985" becomes "1920-1989 or 1990"; an open "1920-"
        // gives the same.
        updated = Left(d, hyphen) + first + " or " + second;
    }
    record.SetSfdText(updated);
    return updated;
}

}  // namespace PellworthClassCode
