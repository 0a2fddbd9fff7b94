// The form of the 005 stamp (yyyymmddhhmmss.f).

#include <cctype>
#include <string>

#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/checks_common.h"

namespace {

bool IsLeapYear(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whether LeadingDecimalRounded(text) is 0. The usual stamp, digits that do not open with
// a zero, with or without a decimal point and digits after it, is a number of 1 or more
// and is told so without being read as a number.
bool ReadsAsZero(const std::string& text) {
    const size_t n = text.size();
    if (n > 0 && text[0] >= '1' && text[0] <= '9') {
        size_t i = 1;
        while (i < n && IsDigit(text[i])) ++i;
        if (i < n && text[i] == '.')
            for (++i; i < n && IsDigit(text[i]);) ++i;
        if (i == n) return false;
    }
    return LeadingDecimalRounded(text) == 0;
}

}  // namespace

void Test005Field(CertanClassUtf8& v, const std::string& fieldText, std::string& pending005Messages) {
    const std::string& text = fieldText;
    const size_t n = text.size();
    auto finding = [&](const std::string& message) {
        if (!pending005Messages.empty()) pending005Messages += '\t';
        pending005Messages += message;
    };
    if (n != 16) MessageCentral().AddErrorMessage("005", 0, 0, "Length of 005 field (" + text + ") improper", "", 0);
    for (size_t i = 1; i <= n; ++i) {
        const char ch = text[i - 1];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            if (i == 15) finding("Decimal point required in 005 field (" + std::string(1, ch) + ")");
        } else if (!(i == 15 && ch == '.')) {
            finding("Unrecognized character (" + std::string(1, ch) + ") in 005 field");
        }
    }
    if ((v.IgnoreEmpty005Field() && ReadsAsZero(text)) || n < 4) return;
    const long year = LeadingDecimalRounded(text.substr(0, 4));
    if (year < 1965) finding("Year portion of 005 field (" + text + ") improper");
    if (n < 6) return;
    const long month = LeadingDecimalRounded(text.substr(4, 2));
    if (month < 1 || month > 12) finding("Month portion of 005 field (" + text + ") improper");
    if (n < 8) return;
    const long day = LeadingDecimalRounded(text.substr(6, 2));
    if (day < 1 || day > 31) finding("Days portion of 005 field (" + text + ") improper");
    const long days = month == 2 ? (IsLeapYear(year) ? 29 : 28) : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
    if (day > days) finding("Days portion of 005 field (" + text + ") does not correspond to month portion");
    if (n < 10) return;
    const long hours = LeadingDecimalRounded(text.substr(8, 2));
    if (hours < 0 || hours > 23) finding("Hours portion of 005 field (" + text + ") improper");
    if (n < 12) return;
    const long minutes = LeadingDecimalRounded(text.substr(10, 2));
    if (minutes < 0 || minutes > 59) finding("Minutes portion of 005 field (" + text + ") improper");
    if (n < 14) return;
    const long seconds = LeadingDecimalRounded(text.substr(12, 2));
    if (seconds < 0 || seconds > 59) finding("Seconds portion of 005 field (" + text + ") improper");
}
