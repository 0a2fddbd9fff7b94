// The pending list of combining marks (collected for one base character and handed
// back in their final order), and the reading of numeric character references.

#include <algorithm>

#include "chars/utf8_char.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"

void Utf8MarcRecordClass::NoteCombiningMark(const std::string& mark, const std::string& classTable) {
    PendingMark entry;
    entry.Mark = mark;
    entry.Sequence = static_cast<int>(pendingMarks_.size()) + 1;
    const auto at = mark.empty() ? std::string::npos : classTable.find(mark);
    if (at == std::string::npos || at + mark.size() + 3 > classTable.size()) {
        // A mark the table does not know is kept where it was noted.
        entry.Known = false;
    } else {
        entry.Class = std::stoi(classTable.substr(at + mark.size(), 3));
    }
    pendingMarks_.push_back(std::move(entry));
}

std::string Utf8MarcRecordClass::OrderedCombiningMarks() {
    std::vector<PendingMark> known;
    for (const auto& entry : pendingMarks_)
        if (entry.Known) known.push_back(entry);
    // Ascending class by adjacent exchanges; marks of class 230 come out in the reverse
    // of the order in which they were noted, others in that order.
    if (known.size() > 1) {
        std::size_t last = known.size() - 1;
        bool exchanged = true;
        while (exchanged && last >= 1) {
            exchanged = false;
            for (std::size_t j = 0; j < last; ++j) {
                const auto& a = known[j];
                const auto& b = known[j + 1];
                if (a.Class > b.Class || (a.Class == 230 && b.Class == 230 && a.Sequence < b.Sequence)) {
                    std::swap(known[j], known[j + 1]);
                    exchanged = true;
                }
            }
            if (exchanged) --last;
        }
    }
    std::string result;
    std::size_t next = 0;
    for (const auto& entry : pendingMarks_) result += entry.Known ? known[next++].Mark : entry.Mark;
    pendingMarks_.clear();
    return result;
}

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

void Utf8MarcRecordClass::TranslateMarc2Utf8HexNotation(std::string& text) {
    outsideTextReport_.clear();
    if (text.find("&#") == std::string::npos || text.size() < 4) return;
    // A reference is outside text: the character it stands for passes the guard.
    FieldTextGuardReport changes;
    for (long pos = static_cast<long>(text.size()) - 4; pos >= 0; --pos) {
        const auto at = static_cast<std::size_t>(pos);
        if (text.compare(at, 2, "&#") != 0 || at + 2 >= text.size()) continue;
        const char kind = text[at + 2];
        if (kind == 'x' || kind == 'X') {
            const std::string rest = text.substr(at + 3);
            std::size_t digits = 0, length = 0;
            const auto semicolon = rest.find(';');
            if (semicolon != std::string::npos) {
                if (semicolon < 1 || semicolon > 4) continue;
                digits = semicolon;
                length = 3 + semicolon + 1;
            } else {
                std::size_t n = 0;
                while (n < rest.size() && n < 8 && IsHexDigit(rest[n])) ++n;
                if (n == rest.size() || n == 8 || n < 1 || n > 4) continue;
                digits = n;
                length = 3 + n;
            }
            const std::string hex = rest.substr(0, digits);
            // Only true hex digits, never the character U+0000, and never a surrogate
            // (U+D800-U+DFFF), which is no character and no well-formed UTF-8.
            if (!std::all_of(hex.begin(), hex.end(), IsHexDigit) ||
                hex.find_first_not_of('0') == std::string::npos)
                continue;
            if (hex.size() == 4 && (hex[0] == 'd' || hex[0] == 'D') && std::string("89abcdefABCDEF").find(hex[1]) != std::string::npos)
                continue;
            text.replace(at, length,
                         GuardOutsideText(Utf8CharClass::UcsHex2Utf8(std::string(4 - hex.size(), '0') + hex), changes));
        } else if (kind >= '0' && kind <= '9') {
            const std::string rest = text.substr(at + 2);
            const auto semicolon = rest.find(';');
            if (semicolon == std::string::npos || semicolon + 1 >= 6) continue;
            long value = 0;
            for (std::size_t i = 0; i < semicolon && rest[i] >= '0' && rest[i] <= '9'; ++i)
                value = value * 10 + (rest[i] - '0');
            if (value == 0) continue;
            text.replace(at, 2 + semicolon + 1,
                         GuardOutsideText(Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(value)), changes));
        }
    }
    outsideTextReport_ = changes.Text();
}

std::string Utf8MarcRecordClass::TranslateMarc2Utf8OneFieldLcPattern(const std::string& tag, const std::string& text) {
    if (tag != "880") return text;
    Utf8CharClass& character = CharObject();
    bool rightToLeft = false;
    for (std::size_t pos = 0; pos < text.size() && !rightToLeft;) {
        const std::size_t n = std::min<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(pos, 1)),
                                                    text.size() - pos);
        character.SetUtf8Char(std::string_view(text).substr(pos, n));
        const std::string hex = character.UcsHex();
        rightToLeft = hex.size() == 4 && ((hex >= "05D0" && hex <= "05F4") || (hex >= "0600" && hex <= "06FF"));
        pos += n;
    }
    if (!rightToLeft) return text;

    const std::string rlm = "\xE2\x80\x8F";
    const std::string lre = "\xE2\x80\xAA";
    const std::string pdf = "\xE2\x80\xAC";
    std::string out = text;
    for (long d = static_cast<long>(out.size()) - 1; d >= 0; --d) {
        const auto at = static_cast<std::size_t>(d);
        if (out[at] != kDelimiter) continue;
        // A delimiter before another delimiter or before an octet of a character has
        // no code: nothing is inserted that could split the octets around it.
        if (at + 1 < out.size() && (out[at + 1] == kDelimiter || static_cast<unsigned char>(out[at + 1]) >= 0x80))
            continue;
        const auto following = out.find(kDelimiter, at + 1);
        if (following != std::string::npos && (following < 3 || out.compare(following - 3, 3, rlm) != 0))
            out.insert(following, rlm);
        if (at + 2 > out.size()) continue;  // a delimiter without its code ends the field
        const char code = out[at + 1];
        if (code != '6') {
            if (out.compare(at + 2, 3, rlm) != 0) out.insert(at + 2, rlm);
        } else if (out.compare(at + 2, 3, "260") == 0) {
            const auto c = out.find("\x1F" "c");
            if (c != std::string::npos) {
                const std::size_t behind = std::min(c + 2 + 3, out.size());
                if (out.compare(behind, 3, lre) != 0) out.insert(behind, lre);
                // A field marked before (a record converted back and forth) keeps
                // its one closing mark.
                const bool stop = !out.empty() && out.back() == '.';
                const std::size_t end = out.size() - (stop ? 1 : 0);
                if (end < 3 || out.compare(end - 3, 3, pdf) != 0) out.insert(end, pdf);
            }
        }
    }
    return out;
}
