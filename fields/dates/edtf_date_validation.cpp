/*
 * Checks the date subfields of a 046 against EDTF and rebuilds the field text with tidied values.
 * Validate046Field takes the field apart and passes each date subfield to ValidateSubfieldText,
 * which cleans it and asks ValidateEdtfExpression for the level. Values travel by reference, so a
 * rewritten date reaches the rebuilt text.
 */
#include "fields/dates/edtf_date_validation.h"

#include <algorithm>

#include "fields/dates/iso8601_validation.h"
#include "record/text/text_helpers.h"

namespace EdtfDateValidation {

namespace {

// Two digits, or a minus sign and two digits: "19" or "-01".
bool IsCenturyText(const std::string& s) {
    return (s.size() == 2 && AllDigits(s)) || (s.size() == 3 && s[0] == '-' && AllDigits(Mid(s, 2)));
}

std::string Hyphenated(const std::string& eight) {
    return Left(eight, 4) + "-" + Mid(eight, 5, 2) + "-" + Mid(eight, 7, 2);
}

}  // namespace

bool IsEdtfDate(std::string& value, bool strict) {
    // The compact form is rewritten, "19500312" to "1950-03-12", and value changes only if the
    // result is a valid date.
    if (!strict && value.size() == 8 && AllDigits(value)) {
        std::string rewritten = Hyphenated(value);
        if (!ISO8601ValidationClass::ValidateSimpleDate(rewritten, 1)) return false;
        value = rewritten;
        return true;
    }
    // The single-date grammar at level 1 is exactly the strict date: year,
    // year-month or calendar date, never the compact form.
    return ISO8601ValidationClass::ValidateSimpleDate(value, 1);
}

bool IsEdtfDateTime(const std::string& value) {
    const long t = InStr(value, "T");
    if (!t) return false;
    std::string date = Left(value, t - 1);
    // Strict, so a compact date before the "T" is refused.
    return IsEdtfDate(date, true) && SharedISO8601Validation().ISO8601_Time(Mid(value, t + 1));
}

bool IsEdtfInterval(const std::string& value) {
    const long slash = InStr(value, "/");
    if (!slash) return false;
    std::string start = Left(value, slash - 1);
    std::string end = Mid(value, slash + 1);
    return IsEdtfDate(start, true) && IsEdtfDate(end, true);
}

bool IsEdtfLevel0(std::string& value) {
    std::string copy = value;
    if (IsEdtfDate(copy, false)) {
        value = copy;
        return true;
    }
    return IsEdtfDateTime(value) || IsEdtfInterval(value);
}

SubfieldCheck ValidateEdtfExpression(const std::string& tag, const std::string& code, std::string& value,
                                     std::string& message) {
    SubfieldCheck check;
    const std::string head = tag + " $" + code + ":" + value;
    if (IsEdtfLevel0(value)) {
        check.Passed = true;
        check.Level = 0;
        return check;
    }
    // The level checks run on a copy, so value stays as the user gave it.
    std::string probe = value;
    if (ISO8601ValidationClass::ValidateLevel(probe, 1)) check.Level = 1;
    else if (ISO8601ValidationClass::ValidateLevel(probe, 2)) check.Level = 2;
    // Only level 0 sets Passed; a valid level 1 or 2 expression still gets a message.
    if (check.Level == 1 || check.Level == 2)
        message = head + " is a valid EDTF level " + std::to_string(check.Level) + " expression; add $2 edtf";
    else
        message = head + " is not a valid EDTF level 0, 1, or 2 expression";
    return check;
}

SubfieldCheck ValidateSubfieldText(const std::string& tag, const std::string& code, std::string& value,
                                   std::string& message) {
    message.clear();
    std::string cleaned;
    for (size_t i = 0; i < value.size(); ++i) {
        cleaned += value[i];
        // Skips one blank after a comma, so "1989, 1990" becomes "1989,1990"; a second blank would
        // remain and be reported below.
        if (value[i] == ',' && i + 1 < value.size() && value[i + 1] == ' ') ++i;
    }
    value = cleaned;
    if (value.find(' ') != std::string::npos) {
        message = tag + " $" + code + ":" + value + " contains a space";
        return SubfieldCheck{};
    }
    const SubfieldCheck check = ValidateEdtfExpression(tag, code, value, message);
    if (!check.Passed && IsCenturyText(value)) message = "Century is not EDTF";
    return check;
}

Field046Check Validate046Field(const std::string& fieldText) {
    Field046Check check;
    long end = static_cast<long>(fieldText.size());
    // Walks backwards, with end marking the last character of the current subfield. For a
    // delimiter, "f" and "1950", end is 6 and pos 1, so the value has 6 - 1 - 1 = 4 characters.
    for (long pos = end; pos >= 1; --pos) {
        if (fieldText[static_cast<size_t>(pos - 1)] != kDelimiter) continue;
        const std::string code = Mid(fieldText, pos + 1, 1);
        std::string value = Mid(fieldText, pos + 2, end - pos - 1);
        end = pos - 1;
        // Other codes go into the rebuilt text unchecked; the size test covers a delimiter at the
        // very end, which has no code.
        if (code.size() == 1 && std::string("fgklopst").find(code[0]) != std::string::npos) {
            std::string message;
            if (!ValidateSubfieldText("046", code, value, message).Passed) {
                check.Result = -1;
                check.Messages += (check.Messages.empty() ? "" : "\n") + message;
            }
        }
        // Put in front to restore the original order; the messages, being appended, run from the
        // last subfield to the first.
        check.RebuiltText = kDelim + code + value + check.RebuiltText;
    }
    return check;
}

}  // namespace EdtfDateValidation
