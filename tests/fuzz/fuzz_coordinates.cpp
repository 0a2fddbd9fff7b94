// Links: fields
// Arbitrary text as a 034 coordinate (as the web digests pass it): the conversion must
// answer; a refusal gives the text back untouched; a converted value is in the coded form
// (hemisphere, seven digits, an optional fraction of at most four places, minutes and
// seconds below 60) and is never converted again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fields/geographic/coordinates.h"

namespace {

bool Digits(const std::string& text, size_t from, size_t count) {
    if (text.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string code(1, "defga"[data[0] % 5]);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string out;
    if (!ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(code, input, out)) {
        if (out != input) std::abort();
    } else {
        if (std::string("NESW").find(out[0]) == std::string::npos || !Digits(out, 1, 7)) std::abort();
        if (std::stoi(out.substr(4, 2)) > 59 || std::stoi(out.substr(6, 2)) > 59) std::abort();
        if (out.size() > 8 && (out[8] != '.' || out.size() > 13 || !Digits(out, 9, out.size() - 9))) std::abort();
        std::string again;
        if (ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(code, out, again)) std::abort();
    }
    DecimalCoordinatesLeadingZeroes(input);
    return 0;
}
