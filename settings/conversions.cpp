/*
 * Turns stored setting texts into Booleans and bounded integers, and a Boolean back into text. The
 * Boolean reading tries the two words first and a strict whole-text number second. The integer
 * readings use only the number at the start of the text and part ways out of range: the 32-bit one
 * stops at the limit, the 16-bit one gives the fallback.
 */
#include "settings/conversions.h"

#include <cmath>
#include <cstdlib>

#include "record/text/text_helpers.h"

namespace SettingsText {


bool IsTruthWord(const std::string& text) { return IsTrue(text); }

namespace {
// Parses a whole number text (optional sign, digits, optional fraction); false when the
// text is not one.
bool WholeNumber(const std::string& text, double& value) {
    std::string t = TrimBlanks(text);
    if (t.empty()) return false;
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digits = true; }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digits = true; }
    }
    // The scan must reach the end and meet a digit: "5." and ".5" pass, "-", "." and "1e5" fail.
    if (!digits || i != t.size()) return false;
    value = std::strtod(t.c_str(), nullptr);
    return true;
}
}  // namespace

bool TextToBool(const std::string& text, bool fallback, bool* ok) {
    std::string t = Upper(TrimBlanks(text));
    if (ok) *ok = true;
    if (t == "TRUE") return true;
    if (t == "FALSE") return false;
    double v = 0;
    if (WholeNumber(t, v)) return v != 0;
    if (ok) *ok = false;
    return fallback;
}

long LeadingInteger32(const std::string& text) {
    double v = std::nearbyint(LeadingDecimal(text));
    if (v > 2147483647.0) return 2147483647L;
    if (v < -2147483648.0) return -2147483647L - 1;
    return static_cast<long>(v);
}

int LeadingInteger16(const std::string& text, int fallback, bool* ok) {
    double v = std::nearbyint(LeadingDecimal(text));
    // Tested after rounding, so 32767.4 still fits as 32767.
    if (v > 32767.0 || v < -32768.0) {
        if (ok) *ok = false;
        return fallback;
    }
    if (ok) *ok = true;
    return static_cast<int>(v);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace SettingsText
