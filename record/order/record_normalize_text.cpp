// The per-character walk of the comparison forms in UTF-8, shared by the record's
// NormString and NormStringNaco and by the boolean test of the text helpers.

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "chars/utf8_char.h"
#include "record/text/text_helpers.h"

namespace {

// The pieces of the ASCII characters, looked up once per scheme from the character
// rule, so the common case needs no trip through the character object. The delimiter
// is left out: its piece follows the object's own scheme.
struct AsciiPieces {
    std::array<std::string, 128> piece;
    explicit AsciiPieces(std::string_view scheme) {
        Utf8CharClass ch;
        for (int c = 0; c < 128; ++c) {
            ch.SetUtf8Char(std::string(1, static_cast<char>(c)));
            piece[static_cast<std::size_t>(c)] = ch.Utf8CharNorm(scheme);
        }
    }
};

const AsciiPieces& PiecesFor(std::string_view scheme) {
    static const AsciiPieces naco("P");
    static const AsciiPieces local("V");
    return scheme == "P" ? naco : local;
}

// The pieces of the characters from 0x80 on met so far, by their octets (at most four,
// with their count), for one scheme. A character's piece depends on its octets and the
// scheme alone; a validation normalizes the same headings on every change.
class WidePieces {
public:
    const std::string& PieceOf(std::string_view octets, Utf8CharClass& ch, std::string_view scheme) {
        uint64_t key = octets.size();
        for (const char c : octets) key = (key << 8) | static_cast<unsigned char>(c);
        auto found = piece_.find(key);
        if (found != piece_.end()) return found->second;
        // Bounded: a file of many scripts is not kept whole.
        if (piece_.size() >= kMostKept) piece_.clear();
        ch.SetUtf8Char(octets);
        return piece_.emplace(key, ch.Utf8CharNorm(scheme)).first->second;
    }

private:
    static constexpr std::size_t kMostKept = 1 << 14;
    std::unordered_map<uint64_t, std::string> piece_;
};

WidePieces& WidePiecesFor(std::string_view scheme) {
    thread_local WidePieces naco;
    thread_local WidePieces local;
    thread_local std::unordered_map<std::string, WidePieces> other;
    if (scheme == "P") return naco;
    if (scheme == "V") return local;
    return other[std::string(scheme)];
}

}  // namespace

void AppendNormPieces(std::string& out, std::string_view text, Utf8CharClass& ch, std::string_view scheme,
                      bool keepCommas, bool keepHyphens) {
    const AsciiPieces& ascii = PiecesFor(scheme);
    WidePieces& wide = WidePiecesFor(scheme);
    const std::size_t n = text.size();
    std::size_t last = n;
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t count = static_cast<std::size_t>(Utf8OctetCountOf(c));
        last = i;
        if ((c == ',' && keepCommas) || (c == '-' && keepHyphens)) {
            out += static_cast<char>(c);
        } else if (c < 0x80 && c != 0x1F) {
            const std::string& piece = ascii.piece[c];
            if (piece.size() == 1)
                out += piece[0];
            else
                out += piece;
        } else if (c >= 0x80) {
            out += wide.PieceOf(text.substr(i, count), ch, scheme);
        } else {
            ch.SetUtf8Char(text.substr(i, count));
            out += ch.Utf8CharNorm(scheme);
        }
        i += count;
    }
    // The character object holds the text's last character afterwards, as when every
    // character goes through it.
    if (last < n) ch.SetUtf8Char(text.substr(last));
}

std::string NormStringUtf8(const std::string& text, bool trim, Utf8CharClass& ch) {
    std::string form;
    form.reserve(text.size());
    AppendNormPieces(form, text, ch, "V", false, false);
    form = RemoveRepeatedCharacters(form, " ");
    return trim ? TrimBlanks(form) : form;
}
