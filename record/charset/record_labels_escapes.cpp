// Escape sequences of 880 subfields in Hebrew, basic Cyrillic and basic Arabic: the
// blanks, punctuation and digits between two runs of the script stay in its set.

#include <vector>

#include "record/model/utf8_marc_record.h"

namespace {

constexpr char kEscapeOctet = '\x1B';

struct Sequence {
    std::string designation;  // the two characters after the escape character
    std::string run;          // the text up to the next escape character
};

bool HasOtherBytes(const std::string& run) {
    for (const char ch : run) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x40) return true;
    }
    return false;
}

bool HasPunctuation(const std::string& run) {
    for (const char ch : run)
        if (ch >= 0x20 && ch <= 0x2F) return true;
    return false;
}

std::size_t FirstDigit(const std::string& run) { return run.find_first_of("0123456789"); }
std::size_t LastDigit(const std::string& run) { return run.find_last_of("0123456789"); }

// The runs of basic Arabic that keep their escapes: a lone ",", ";", "?" or "%" (those
// characters are Arabic letters' places in the Arabic set) and runs without punctuation.
bool ArabicRunStays(const std::string& run) {
    return run == "," || run == ";" || run == "?" || run == "%" || !HasPunctuation(run);
}

}  // namespace

void Utf8MarcRecordClass::OptimizeMarc8Escapes(std::string& sText, std::string& sWork) {
    const std::string esc(1, kEscapeOctet);
    if (sText.find(kEscapeOctet) == std::string::npos ||
        (sText.find(esc + "(3") == std::string::npos && sText.find(esc + "(N") == std::string::npos &&
         sText.find(esc + "(2") == std::string::npos))
        return;
    sWork.swap(sText);
    sText.clear();

    const auto firstEsc = sWork.find(kEscapeOctet);
    std::string out = sWork.substr(0, firstEsc);
    std::vector<Sequence> sequences;
    for (std::size_t at = firstEsc; at < sWork.size();) {
        Sequence s;
        s.designation = sWork.substr(at + 1, 2);
        const std::size_t runStart = std::min(at + 1 + s.designation.size(), sWork.size());
        const auto next = sWork.find(kEscapeOctet, runStart);
        const std::size_t runEnd = next == std::string::npos ? sWork.size() : next;
        s.run = sWork.substr(runStart, runEnd - runStart);
        sequences.push_back(std::move(s));
        at = runEnd;
    }
    sWork.clear();

    std::string previous;
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        const Sequence& s = sequences[i];
        const bool toAscii = s.designation == "(B" && !HasOtherBytes(s.run);
        const bool script = previous == "(2" || previous == "(N";
        const bool arabic = previous == "(3";
        if (toAscii && i + 1 == sequences.size() && (script || arabic)) {
            if (script && !s.run.empty()) {
                out += s.run + esc + "(B";
                continue;
            }
            if (arabic && !ArabicRunStays(s.run)) {
                const auto digit = FirstDigit(s.run);
                if (digit == std::string::npos) {
                    out += s.run + esc + "(B";
                } else {
                    out += s.run.substr(0, digit) + esc + "(B" + s.run.substr(digit);
                }
                continue;
            }
        } else if (toAscii && i + 1 < sequences.size() && !previous.empty() &&
                   sequences[i + 1].designation == previous && (script || arabic)) {
            const Sequence& back = sequences[i + 1];
            if (script && !s.run.empty()) {
                out += s.run + back.run;
                ++i;
                continue;
            }
            if (arabic && !ArabicRunStays(s.run)) {
                const auto first = FirstDigit(s.run);
                if (first == std::string::npos) {
                    out += s.run + back.run;
                } else {
                    const auto last = LastDigit(s.run);
                    out += s.run.substr(0, first) + esc + "(B" + s.run.substr(first, last - first + 1) + esc +
                           "(3" + s.run.substr(last + 1) + back.run;
                }
                ++i;
                continue;
            }
        }
        out += esc + s.designation + s.run;
        previous = s.designation;
    }
    sText = out;
}
