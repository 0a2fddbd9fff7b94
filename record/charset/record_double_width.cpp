#include "record/charset/record_double_width.h"

#include <algorithm>

#include "platform/events.h"
#include "record/text/text_helpers.h"

namespace {

const std::string kLigatureLeft = "\xEF\xB8\xA0";     // U+FE20
const std::string kLigatureRight = "\xEF\xB8\xA1";    // U+FE21
const std::string kTildeLeft = "\xEF\xB8\xA2";        // U+FE22
const std::string kTildeRight = "\xEF\xB8\xA3";       // U+FE23
const std::string kDoubleLigature = "\xCD\xA1";       // U+0361
const std::string kDoubleTilde = "\xCD\xA0";          // U+0360

std::size_t OctetsAnnounced(const std::string& text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

bool At(const std::string& text, std::size_t pos, const std::string& what) {
    return text.compare(pos, what.size(), what) == 0;
}

// Joins the half pair whose left half begins at `pos`, if its right half follows within
// the subfield before another left half of the same kind.
void JoinPair(std::string& text, std::size_t pos, const std::string& left, const std::string& right,
              const std::string& joined) {
    std::size_t at = pos + left.size();
    while (at < text.size()) {
        YieldToEvents();
        if (text[at] == kDelimiter || At(text, at, left)) return;
        if (at + right.size() <= text.size() && At(text, at, right)) {
            text.erase(at, right.size());
            text.replace(pos, left.size(), joined);
            return;
        }
        at += OctetsAnnounced(text, at);
    }
}

void SplitMark(std::string& text, std::size_t pos, const std::string& left, const std::string& right,
               const std::function<bool(const std::string&)>& isNonspacingMark) {
    std::size_t at = pos + kDoubleLigature.size();
    while (at < text.size()) {
        YieldToEvents();
        if (text[at] == kDelimiter) return;
        const std::size_t n = std::min(OctetsAnnounced(text, at), text.size() - at);
        if (!isNonspacingMark(text.substr(at, n))) {
            text.insert(at + n, right);
            text.replace(pos, kDoubleLigature.size(), left);
            return;
        }
        at += n;
    }
}

}  // namespace

std::string AdjustDoubleHalfDiacriticsText(
    const std::string& text, bool useDoubleWidth,
    const std::function<bool(const std::string& character)>& isNonspacingMark) {
    if (text.size() < 5) return text;
    std::string out = text;
    if (useDoubleWidth) {
        if (out.find(kLigatureLeft) == std::string::npos && out.find(kTildeLeft) == std::string::npos)
            return out;
        for (std::size_t pos = 0; pos < out.size(); ++pos) {
            YieldToEvents();
            if (At(out, pos, kLigatureLeft)) JoinPair(out, pos, kLigatureLeft, kLigatureRight, kDoubleLigature);
            else if (At(out, pos, kTildeLeft)) JoinPair(out, pos, kTildeLeft, kTildeRight, kDoubleTilde);
        }
    } else {
        if (out.find(kDoubleLigature) == std::string::npos && out.find(kDoubleTilde) == std::string::npos)
            return out;
        for (std::size_t pos = 0; pos < out.size(); ++pos) {
            YieldToEvents();
            if (At(out, pos, kDoubleLigature)) SplitMark(out, pos, kLigatureLeft, kLigatureRight, isNonspacingMark);
            else if (At(out, pos, kDoubleTilde)) SplitMark(out, pos, kTildeLeft, kTildeRight, isNonspacingMark);
        }
    }
    return out;
}
