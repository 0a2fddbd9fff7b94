#include "fields/dates/edtf_date_validation.h"

#include <algorithm>

#include "fields/dates/iso8601_validation.h"
#include "record/text/text_helpers.h"

namespace EdtfDateValidation {

std::string RebuiltFieldText;
int LastLevel = -1;

namespace {

bool IsCenturyText(const std::string& s) {
    return (s.size() == 2 && AllDigits(s)) || (s.size() == 3 && s[0] == '-' && AllDigits(Mid(s, 2)));
}

std::string Hyphenated(const std::string& eight) {
    return Left(eight, 4) + "-" + Mid(eight, 5, 2) + "-" + Mid(eight, 7, 2);
}

}  // namespace

bool IsEdtfDate(std::string& value, bool strict) {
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

bool ValidateEdtfExpression(const std::string& tag, const std::string& code, std::string& value,
                            std::string& message) {
    const std::string head = tag + " $" + code + ":" + value;
    if (IsEdtfLevel0(value)) {
        LastLevel = 0;
        return true;
    }
    std::string probe = value;
    LastLevel = -1;
    if (ISO8601ValidationClass::ValidateLevel(probe, 1)) LastLevel = 1;
    else if (ISO8601ValidationClass::ValidateLevel(probe, 2)) LastLevel = 2;
    if (LastLevel == 1 || LastLevel == 2)
        message = head + " is a valid EDTF level " + std::to_string(LastLevel) + " expression; add $2 edtf";
    else
        message = head + " is not a valid EDTF level 0, 1, or 2 expression";
    return false;
}

bool ValidateSubfieldText(const std::string& tag, const std::string& code, std::string& value,
                          std::string& message) {
    LastLevel = -1;
    message.clear();
    std::string cleaned;
    for (size_t i = 0; i < value.size(); ++i) {
        cleaned += value[i];
        if (value[i] == ',' && i + 1 < value.size() && value[i + 1] == ' ') ++i;
    }
    value = cleaned;
    if (value.find(' ') != std::string::npos) {
        message = tag + " $" + code + ":" + value + " contains a space";
        return false;
    }
    if (!ValidateEdtfExpression(tag, code, value, message)) {
        if (IsCenturyText(value)) message = "Century is not EDTF";
        return false;
    }
    return true;
}

int Validate046Field(const std::string& fieldText, std::string& messages) {
    RebuiltFieldText.clear();
    messages.clear();
    bool failed = false;
    long end = static_cast<long>(fieldText.size());
    for (long pos = end; pos >= 1; --pos) {
        if (fieldText[static_cast<size_t>(pos - 1)] != kDelimiter) continue;
        const std::string code = Mid(fieldText, pos + 1, 1);
        std::string value = Mid(fieldText, pos + 2, end - pos - 1);
        end = pos - 1;
        if (code.size() == 1 && std::string("fgklopst").find(code[0]) != std::string::npos) {
            std::string message;
            if (!ValidateSubfieldText("046", code, value, message)) {
                failed = true;
                messages += (messages.empty() ? "" : "\n") + message;
            }
        }
        RebuiltFieldText = kDelim + code + value + RebuiltFieldText;
    }
    return failed ? -1 : 1;
}

}  // namespace EdtfDateValidation
