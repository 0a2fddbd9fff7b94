#include "fields/geographic/coordinates.h"

#include <cstdint>

#include "record/text/text_helpers.h"

namespace {

long DigitsValue(const std::string& digits) {
    long value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Sixty times the decimal fraction ".digits", in units of 1/10,000, rounded half to
// even. Worked out on the decimal digits themselves, so a fraction of any length
// rounds exactly.
long SixtiethsOfFraction(const std::string& digits) {
    const size_t n = digits.size();
    if (n == 0) return 0;
    // digits x 600,000, as decimal digits.
    std::string product(n + 6, '0');
    uint32_t carry = 0;
    for (size_t i = n; i-- > 0;) {
        const uint32_t v = static_cast<uint32_t>(digits[i] - '0') * 600000u + carry;
        product[i + 6] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    for (size_t i = 6; i-- > 0;) {
        product[i] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    // The last n digits are the part below one unit.
    long whole = DigitsValue(product.substr(0, 6));
    const std::string below = product.substr(6);
    bool up = false;
    if (below[0] > '5') {
        up = true;
    } else if (below[0] == '5') {
        const bool exactlyHalf = below.find_first_not_of('0', 1) == std::string::npos;
        up = !exactlyHalf || (whole % 2 == 1);
    }
    return up ? whole + 1 : whole;
}

std::string TwoDigits(long value) { return LeftPadNumber(value, 2, "0"); }

// Seconds in units of 1/10,000: "00", or two digits and the fraction without its
// trailing zeros.
std::string SecondsText(long units) {
    if (units == 0) return "00";
    std::string text = TwoDigits(units / 10000);
    std::string fraction = LeftPadNumber(units % 10000, 4, "0");
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

bool ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(const std::string& subfieldCode, const std::string& text,
                                                      std::string& out) {
    out = text;
    const bool longitude = subfieldCode == "d" || subfieldCode == "e";
    const bool latitude = subfieldCode == "f" || subfieldCode == "g";
    if ((!longitude && !latitude) || text.empty()) return false;

    std::string hemisphere;
    std::string number;
    const char first = text[0];
    if (first == '+' || first == '-') {
        hemisphere = first == '+' ? (longitude ? "E" : "N") : (longitude ? "W" : "S");
        number = TrimBlanks(text.substr(1));
    } else if (first == 'N' || first == 'E' || first == 'W' || first == 'S') {
        hemisphere = std::string(1, first);
        number = TrimBlanks(text.substr(1));
        if (number.empty() || number[0] < '0' || number[0] > '9') return false;
    } else if (first >= '0' && first <= '9') {
        hemisphere = longitude ? "E" : "N";
        number = text;
    } else {
        return false;
    }

    const size_t point = number.find('.');
    if (point == std::string::npos || point < 1 || point > 5) return false;
    const std::string before = number.substr(0, point);
    const std::string fraction = number.substr(point + 1);
    // Anything but digits around the point is not a coordinate this reads.
    if (!AllDigitsOrEmpty(before) || !AllDigitsOrEmpty(fraction)) return false;

    long degrees = 0;
    long minutes = 0;
    long seconds = 0;  // 1/10,000 of a second
    if (point <= 3) {
        degrees = DigitsValue(before);
        const long minuteUnits = SixtiethsOfFraction(fraction);
        minutes = minuteUnits / 10000;
        seconds = (minuteUnits % 10000) * 60;
    } else {
        const size_t degreeDigits = point == 4 ? 2 : 3;
        degrees = DigitsValue(before.substr(0, degreeDigits));
        minutes = DigitsValue(before.substr(degreeDigits, 2));
        // Sixty minutes or more is no degrees-and-minutes value.
        if (minutes >= 60) return false;
        seconds = SixtiethsOfFraction(fraction);
    }
    // A fraction that rounds up to a whole minute or degree carries, so that no coded
    // value holds 60 seconds or 60 minutes.
    bool carried = false;
    if (seconds >= 600000) {
        seconds -= 600000;
        ++minutes;
        carried = true;
    }
    if (minutes >= 60 && (point <= 3 || carried)) {
        minutes -= 60;
        ++degrees;
    }

    out = hemisphere + LeftPadNumber(degrees, 3, "0") + TwoDigits(minutes) + SecondsText(seconds);
    return true;
}

std::string DecimalCoordinatesLeadingZeroes(const std::string& text) {
    std::string sign;
    std::string rest = text;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        sign = rest.substr(0, 1);
        rest = rest.substr(1);
    }
    const size_t point = rest.find('.');
    if (point == 1) rest = "00" + rest;
    else if (point == 2) rest = "0" + rest;
    return sign + rest;
}
