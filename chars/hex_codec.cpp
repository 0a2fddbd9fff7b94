#include "chars/hex_codec.h"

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
