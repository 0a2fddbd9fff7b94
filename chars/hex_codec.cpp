#include "chars/hex_codec.h"

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string HexDecode(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const size_t pieceLength = text.size() - i < 2 ? 1 : 2;
        int code = 0;
        for (size_t k = 0; k < pieceLength; ++k) {
            const int digit = HexDigitValue(text[i + k]);
            if (digit < 0) break;
            code = code * 16 + digit;
        }
        out.push_back(static_cast<char>(code));
    }
    return out;
}
