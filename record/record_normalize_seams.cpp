// Stand-ins for normalization until the normalizers are built: the matching forms are
// the text upper-cased in ASCII, runs of blanks collapsed, trimmed.

#include "chars/utf8_char.h"
#include "record/utf8_marc_record.h"
#include "record/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// Works byte by byte and changes only a to z and repeated blanks. Octets from 0x80 on pass through
// untouched, so UTF-8 characters stay whole: " new  york " becomes "NEW YORK" when trimmed.
// Running it again on its own result changes nothing.
std::string PlainForm(const std::string& text, bool trim) {
    std::string result;
    result.reserve(text.size());
    for (char ch : text) {
        if (ch == ' ' && !result.empty() && result.back() == ' ') continue;
        result += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return trim ? TrimBlanks(result) : result;
}

}  // namespace

std::string Utf8MarcRecordClass::NormString(const std::string& characterString, bool trim,
                                            const std::string& /*scheme*/) {
    return PlainForm(characterString, trim);
}

// The form is trimmed whatever the caller asks, unlike in NormString.
std::string Utf8MarcRecordClass::NormStringNaco(const std::string& characterString, bool /*trim*/,
                                                const std::string& /*scheme*/, const std::string& /*recordFormat*/,
                                                const std::string& /*tag*/, const std::string& /*sfdCode*/) {
    return PlainForm(characterString, true);
}

// Gives the subfield codes that take part in matching. NormalizeWholeField only searches the list
// for a code, so neither the order of the letters nor a repeated one matters.
std::string Utf8MarcRecordClass::ListSubfieldsForNormalization(const std::string& format,
                                                               const std::string& tag) const {
    const std::string all = "abcdefghijklmnopqrstuvwxyz";
    // The length test keeps an empty tag, or a part such as "10", from being found inside the
    // list.
    auto in = [&](const char* list) { return std::string_view(list).find(tag) != std::string_view::npos && tag.size() == 3; };
    if (format == "A") {
        if (in("100 400 500 700")) return "abcdfgklmnoprsqtvxyz";
        if (in("110 410 510 710")) return "abcdfgklmnoprstvxyz";
        if (in("111 411 511 711")) return "abcdefgklnpsqtvxyz";
        if (in("130 430 530 730")) return "adfgklmnoprstvxyz";
        if (in("150 450 550 750")) return "abcdvxyz";
        if (in("151 451 551 751")) return "avxyz";
        if (in("155 455 555 755")) return "abvxyz";
        if (in("180 480 580 780 181 481 581 781 182 482 582 782 185 485 585 785"))
            return "vxyz";
        return all;
    }
    // The size test is needed because find would also accept an empty format or a run such as
    // "BD".
    if (format.size() == 1 && std::string("BDFMPSU").find(format) != std::string::npos) {
        std::string list = all;
        if (in("100 400 500 600 700 800"))
            list = "abcdfgklmnoprsqt";
        else if (in("110 410 510 610 710 810"))
            list = "abcdfgklmnoprst";
        else if (in("111 411 511 611 711 811"))
            list = "abcdefgklnpsqt";
        else if (in("130 440 490 530 630 730 830"))
            list = "adfgklmnoprst";
        else if (in("210 211 245 246 740"))
            list = "abnp";
        else if (tag == "650")
            list = "abcd";
        else if (tag == "651")
            list = "a";
        else if (tag == "655")
            list = "ab";
        // Subject tags take the subdivisions as well: 650 ends with "abcdvxyz" and 651 with
        // "avxyz".
        if (!tag.empty() && tag[0] == '6') list += "vxyz";
        return list;
    }
    return all;
}

// Keeps the wanted subfields and joins their plain forms. For format "B", tag 650 and the
// subfields a "Cats", x "Food" and 2 "lcsh", scheme "V" gives "CATS FOOD"; scheme "P" puts a
// delimiter and code before each value instead of the blank. The last argument receives the same
// subfields with codes and original case, trimmed only.
std::string Utf8MarcRecordClass::NormalizeWholeField(const std::string& normalizationScheme,
                                                     const std::string& marcFormat, const std::string& tag,
                                                     const std::string& /*indicators*/, const std::string& inputText,
                                                     std::string& returnedSubfieldsOfInterestButNotNormalized) {
    const bool naco = normalizationScheme == "P";
    const std::string wanted = ListSubfieldsForNormalization(marcFormat, tag);
    std::string text = inputText;
    // Text that does not start with a delimiter, empty text included, is read as subfield a. The
    // literal is split because "a" is a hex digit and would otherwise join the escape.
    if (text.empty() || text[0] != kDelimiter) text.insert(0, "\x1F" "a");
    std::string result;
    returnedSubfieldsOfInterestButNotNormalized.clear();
    // A delimiter at the very end has no code after it and ends the walk.
    for (size_t at = text.find(kDelimiter); at != std::string::npos && at + 1 < text.size();) {
        const char code = text[at + 1];
        const size_t next = text.find(kDelimiter, at + 2);
        const std::string value = text.substr(at + 2, (next == std::string::npos ? text.size() : next) - at - 2);
        if (wanted.find(code) != std::string::npos) {
            returnedSubfieldsOfInterestButNotNormalized += kDelimiter;
            returnedSubfieldsOfInterestButNotNormalized += code;
            returnedSubfieldsOfInterestButNotNormalized += TrimBlanks(value);
            if (naco) {
                result += kDelimiter;
                result += code;
            } else {
                result += ' ';
            }
            result += PlainForm(value, true);
        }
        at = next;
    }
    // Removes the leading blank of scheme "V" and the double blank an empty value leaves. It runs
    // over the whole result, so under "P" the codes are upper-cased too.
    return PlainForm(result, true);
}

void Utf8MarcRecordClass::SetNormalizationScheme(const std::string& value) {
    const std::string letter = UpperAscii(TrimBlanks(value)).substr(0, 1);
    // Anything that does not start with P, an empty value included, means "V". The character
    // object gets the same letter, so the two stay in step.
    normalizationScheme_ = letter == "P" ? "P" : "V";
    CharObject().SetNormalizationScheme(normalizationScheme_);
}
