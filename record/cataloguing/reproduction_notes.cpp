// Fixed-length data of a reproduction: the coded 533 $7 string and the older 539 field
// with one subfield per element, converted both ways. Texts only; the record is not read.

#include "record/cataloguing/reproduction_notes.h"

#include <algorithm>

#include "record/text/text_helpers.h"

namespace {

struct ReproductionElement {
    char code;
    size_t position;  // 1-based in the 533 $7 string
    size_t length;    // as read from $7
    size_t length539; // as written back from 539
};

// The place keeps two characters on the way back from 539; position 12 stays blank.
const ReproductionElement kElements[] = {
    {'a', 1, 1, 1}, {'b', 2, 4, 4}, {'c', 6, 4, 4}, {'d', 10, 3, 2}, {'e', 13, 1, 1}, {'f', 14, 1, 1}, {'g', 15, 1, 1},
};

}  // namespace

std::string Convert533Sfd7To539(const Utf8MarcRecordClass&, const std::string& subfield7) {
    std::string text = subfield7;
    if (!text.empty() && text[0] == kDelimiter) {
        text = text.substr(std::min<size_t>(2, text.size()));
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    std::string out;
    for (const ReproductionElement& element : kElements) {
        if (text.size() < element.position + element.length - 1) break;
        const std::string value = TrimBlanks(text.substr(element.position - 1, element.length));
        if (value.size() == element.length) out += Sf(element.code) + value;
    }
    return out;
}

std::string Convert539To533Sfd7(const Utf8MarcRecordClass&, const std::string& whole539Field) {
    std::string result(15, ' ');
    char code = 'a';
    size_t at = 0;
    if (!whole539Field.empty() && whole539Field[0] == kDelimiter) {
        code = whole539Field.size() > 1 ? whole539Field[1] : ' ';
        at = 2;
    }
    while (true) {
        const size_t next = whole539Field.find(kDelimiter, at);
        std::string text = whole539Field.substr(std::min(at, whole539Field.size()),
                                                next == std::string::npos ? std::string::npos : next - at);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        for (const ReproductionElement& element : kElements) {
            if (element.code != code) continue;
            text.resize(std::max(text.size(), element.length539), '|');
            result.replace(element.position - 1, element.length539, text.substr(0, element.length539));
        }
        // A last subfield with no text (the field ending in a delimiter and code) is not applied.
        if (next == std::string::npos || next + 2 >= whole539Field.size()) break;
        code = whole539Field[next + 1];
        at = next + 2;
    }
    return result;
}
