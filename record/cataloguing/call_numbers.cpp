// Call numbers: whether a holdings-style field carries one, and sorting forms that put
// call numbers of one scheme in shelf order when compared as plain texts (Dewey, Library
// of Congress and National Library of Medicine, Superintendent of Documents, any other
// scheme); and two steps that split the front of a call number into letters and number
// groups.

#include "record/cataloguing/call_numbers.h"

#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

bool EndsWithBlank(const std::string& text) { return !text.empty() && text.back() == ' '; }

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The digits right-aligned in `width` positions; a longer run keeps its last `width`.
std::string RightAligned(const std::string& digits, size_t width) {
    if (digits.size() >= width) return digits.substr(digits.size() - width);
    return std::string(width - digits.size(), ' ') + digits;
}

// The first character of a text: as many octets as its lead octet says when
// `byLeadOctet`, otherwise one octet.
std::string FirstCharacter(const std::string& text, bool byLeadOctet) {
    if (text.empty()) return std::string();
    size_t n = 1;
    if (byLeadOctet) n = static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[0])));
    return text.substr(0, std::min(n, text.size()));
}

// The characters of a text, each as many octets as its lead octet says.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t n = std::min<size_t>(static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[at]))),
                                          text.size() - at);
        out.push_back(text.substr(at, n));
        at += n;
    }
    return out;
}

// In a trimmed key, the last group after a blank (or a full stop when `orFullStop`) that
// is a number of one to three characters is right-aligned in four.
void RightAlignLastGroup(std::string& key, bool orFullStop) {
    key = TrimBlanks(key);
    size_t p = key.rfind(' ');
    if (orFullStop) {
        const size_t dot = key.rfind('.');
        if (dot != std::string::npos && (p == std::string::npos || dot > p)) p = dot;
    }
    if (p == std::string::npos || p + 1 >= key.size()) return;
    if (key[p + 1] == '.' && p + 2 < key.size() && IsDigit(key[p + 2])) {
        ++p;
    } else if (!IsDigit(key[p + 1])) {
        return;
    }
    const size_t after = key.size() - p - 1;
    if (after >= 1 && after <= 3) key.insert(p + 1, 4 - after, ' ');
}

}  // namespace

bool TestForCallNumber(const Utf8MarcRecordClass& record, const std::string& indicators, const std::string& field,
                       const std::string& tnp) {
    std::string item, classification;
    if (ExtractSubfield(field, "i", item, 1) > 0 && !record.NormString(item, true, "V").empty()) return true;
    if (ExtractSubfield(field, "h", classification, 1) == 0) return false;
    const std::string norm = record.NormString(classification, true, "V");
    if (norm.empty()) return false;
    const char first = indicators.empty() ? ' ' : indicators[0];
    if (first != '8' && first != ' ') return true;
    if (record.NormString(tnp, true, "V") != "TARVO") return true;
    for (const char* status : {"INQUIRE", "IN PROCESS", "LANGUAGE MAT", "ON ORDER", "APPRO", "YANK"})
        if (norm.find(status) != std::string::npos) return false;
    return true;
}

std::string NormalizeCallNumber(const Utf8MarcRecordClass& record, const std::string& callNumber,
                                const std::string& callNumberType) {
    if (callNumberType == "1" || callNumberType == "D") return DeweyCallNumberSortForm(record, callNumber);
    if (callNumberType == "0" || callNumberType == "L" || callNumberType == "2" || callNumberType == "N")
        return ClassLetterCallNumberSortForm(record, callNumber);
    if (callNumberType == "3" || callNumberType == "S") return SuDocCallNumberSortForm(record, callNumber);
    return TrimBlanks(RemoveRepeatedCharacters(SafeUCase(record.Utf8Mode(), callNumber, &record.CharObject()), " "));
}

std::string DeweyCallNumberSortForm(const Utf8MarcRecordClass& record, const std::string& callNumber) {
    Utf8CharClass& ch = record.CharObject();
    const std::vector<std::string> chars = Characters(SafeUCase(record.Utf8Mode(), callNumber, &ch));
    auto category = [&ch](const std::string& c) {
        ch.SetUtf8Char(c);
        return ch.Utf8CharCategory();
    };
    std::string key;
    std::string marker = chars.empty() ? std::string() : chars[0];
    auto markerIsDigit = [&]() { return !marker.empty() && category(marker) == "Nd"; };
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        const std::string cat = category(c);
        if (cat == "Nd") {
            if (!markerIsDigit()) key += ' ';
            key += c;
            marker = c;
        } else if (cat == "Lu") {
            if (markerIsDigit()) key += ' ';
            ch.SetUtf8Char(c);
            key += ch.Utf8CharNorm("V");
            marker = c;
        } else if (c == " ") {
            if (!EndsWithBlank(key)) key += ' ';
            marker = " ";
        } else if (c.size() == 1 && std::string("-/;,:[(])").find(c[0]) != std::string::npos) {
            key += " " + c + " ";
            marker = " ";
        } else if (c == ".") {
            if (i + 1 < chars.size() && category(chars[i + 1]) == "Nd") {
                key += markerIsDigit() ? "." : " .";
                marker = "8";
            } else {
                key += ' ';
                marker = "a";
            }
        } else if (key.empty()) {
            marker.clear();
        }
    }
    if (!key.empty() && key.back() == '.') key.pop_back();
    key = RemoveRepeatedCharacters(TrimBlanks(key), " ");
    // The class number is zero-padded to three integer digits.
    const size_t firstDigit = key.find_first_of("0123456789");
    if (firstDigit != std::string::npos) {
        const std::string from = key.substr(firstDigit);
        size_t end = from.find(' ');
        if (end == std::string::npos) end = from.find('.');
        if (end != std::string::npos && end + 1 >= 1 && end + 1 <= 3) key.insert(firstDigit, 3 - end, '0');
    }
    return key;
}

std::string ClassLetterCallNumberSortForm(const Utf8MarcRecordClass& record, const std::string& callNumber) {
    Utf8CharClass& ch = record.CharObject();
    std::string text = RemoveRepeatedCharacters(RemoveRepeatedCharacters(TrimBlanks(callNumber), " "), "-");
    text = SafeUCase(record.Utf8Mode(), text, &ch);
    while (!text.empty() && text.back() == '.') text = TrimBlanks(text.substr(0, text.size() - 1));
    if (text.empty()) return std::string();

    // Class letters, at most five.
    const std::vector<std::string> chars = Characters(text);
    std::string letters;
    size_t used = 0, letterCount = 0;
    for (; used < chars.size() && letterCount < 5; ++used) {
        ch.SetUtf8Char(chars[used]);
        if (ch.Utf8CharCategory() != "Lu") break;
        letters += chars[used];
        ++letterCount;
    }
    const size_t width = letterCount == 0 ? 20 : letterCount + 17;
    std::string block = letterCount == 0 ? std::string() : letters + " ";
    std::string rest;
    for (size_t i = used; i < chars.size(); ++i) rest += chars[i];
    rest = TrimBlanks(rest);

    // Class number: digits, with the place of its decimal point noted.
    std::string digits;
    size_t integerLength = 0, consumed = 0;
    while (consumed < rest.size() && consumed < 10) {
        const char c = rest[consumed];
        if (IsDigit(c)) {
            digits += c;
        } else if (c == '.' && consumed + 1 < rest.size() && IsDigit(rest[consumed + 1])) {
            integerLength = digits.size();
        } else {
            break;
        }
        ++consumed;
    }
    rest = rest.substr(consumed);
    if (integerLength >= 1 && integerLength <= 4)
        block += std::string(4 - integerLength, ' ') + digits;
    else if (integerLength == 0 && digits.size() < 5)
        block += std::string(4 - digits.size(), ' ') + digits;
    else
        block += digits;
    block.resize(width, ' ');

    // A number standing apart after the class number.
    rest = TrimBlanks(rest);
    size_t run = 0;
    while (run < rest.size() && IsDigit(rest[run])) ++run;
    const std::string number = rest.substr(0, run);
    rest = TrimBlanks(rest.substr(run));
    while (!rest.empty() && rest[0] == '-') rest.erase(0, 1);
    if (!number.empty()) {
        if (!rest.empty() && IsDigit(rest[0])) {
            rest = number + " " + rest;
        } else {
            if (number.size() + 1 > block.size()) return std::string();  // longer than the block
            block = block.substr(0, block.size() - number.size() - 1) + " " + number;
        }
    }
    if (!rest.empty() && rest[0] == '.') rest = TrimBlanks(rest.substr(1));

    // The cutter part.
    const std::vector<std::string> cutter = Characters(rest);
    std::string key;
    std::string marker = " ";
    int ranges = 0;
    bool rangeClosed = false, afterHyphen = false;
    auto appendBlankUnlessEnding = [&key, &marker]() {
        if (!EndsWithBlank(key)) {
            key += ' ';
            marker = " ";
        }
    };
    auto nextIs = [&cutter](size_t i, auto test) { return i + 1 < cutter.size() && test(cutter[i + 1]); };
    auto isDigitChar = [](const std::string& c) { return c.size() == 1 && IsDigit(c[0]); };
    for (size_t i = 0; i < cutter.size(); ++i) {
        const std::string& raw = cutter[i];
        std::string form;
        if (raw.size() == 1 && static_cast<unsigned char>(raw[0]) <= 127) {
            form = std::string(1, UpperAscii(raw[0]));
        } else if (raw.size() == 1 && static_cast<unsigned char>(raw[0]) == 0xFF) {
            key += ' ';
            marker = " ";
            continue;
        } else {
            ch.SetUtf8Char(raw);
            form = ch.Utf8CharNorm("V");
        }
        if (form.empty()) continue;
        const bool followed = i + 1 < cutter.size();
        if (form == ",") {
            afterHyphen = false;
            if (ranges > 0 && !rangeClosed) {
                rangeClosed = true;
                if (followed) {
                    if (cutter[i + 1] == " ") {
                        key += ",";
                        marker = ",";
                    } else {
                        key += ", ";
                        marker = " ";
                    }
                    continue;
                }
            }
            key += EndsWithBlank(key) ? "," : " ,";
            marker = ",";
            if (followed && cutter[i + 1] != " ") {
                key += ' ';
                marker = " ";
            }
        } else if (form == ")" || form == "]") {
            if (ranges > 0)
                key += form + " ";
            else
                key += (marker != " " ? " " : "") + form + " ";
            marker = " ";
        } else if (form == "/") {
            if (!afterHyphen) appendBlankUnlessEnding();
        } else if (form == " ") {
            afterHyphen = false;
            if (key.size() >= 3 && key.compare(key.size() - 3, 3, "   ") == 0)
                key += "  ";
            else
                key = TrimBlanks(key) + "   ";
            if (ranges > 0 && !rangeClosed) {
                key.pop_back();
                rangeClosed = true;
            }
            marker = " ";
        } else if (form == ".") {
            afterHyphen = false;
            const bool digitFollows = nextIs(i, isDigitChar);
            if (marker == "0" && digitFollows) {
                key += ".";
            } else if (digitFollows) {
                key += EndsWithBlank(key) ? "." : " .";
                marker = ".";
            } else {
                appendBlankUnlessEnding();
            }
        } else if (form == "-" && (!followed || cutter[i + 1] == " ")) {
            afterHyphen = true;
            RightAlignLastGroup(key, false);
            appendBlankUnlessEnding();
        } else if (form == "-") {
            afterHyphen = true;
            if (rangeClosed) {
                appendBlankUnlessEnding();
            } else {
                ++ranges;
                if (ranges == 1) {
                    RightAlignLastGroup(key, true);
                    key += ' ';
                    size_t digitsAfter = 0;
                    while (i + 1 + digitsAfter < cutter.size() && isDigitChar(cutter[i + 1 + digitsAfter]))
                        ++digitsAfter;
                    if (digitsAfter >= 1 && digitsAfter <= 4) key += std::string(4 - digitsAfter, ' ');
                    marker = " ";
                } else if (ranges == 2) {
                    if (marker == "A") {
                        key += ' ';
                        marker = " ";
                    }
                } else {
                    appendBlankUnlessEnding();
                }
            }
        } else if (isDigitChar(form)) {
            if (marker == "A") key += ' ';
            key += form;
            marker = "0";
        } else {
            bool letters = !form.empty();
            for (char c : form)
                if (c < 'A' || c > 'Z') letters = false;
            ch.SetUtf8Char(raw);
            if (letters || ch.Utf8CharCategory() == "Lu") {
                if (!afterHyphen && marker == "0") key += ' ';
                key += form;
                marker = "A";
            } else {
                key += (marker != " " ? " " : "") + raw + " ";
                marker = " ";
            }
        }
    }
    return block + TrimBlanks(key);
}

// Superintendent of Documents numbers: the stem (before the colon) as letter groups and
// number groups four wide, then two blanks, the delimiter and the tail, whose digits are
// not aligned except around a hyphen.
std::string SuDocCallNumberSortForm(const Utf8MarcRecordClass& record, const std::string& callNumber) {
    enum class Last { Blank, Letter, Digit };
    std::string text = SafeUCase(record.Utf8Mode(), callNumber, &record.CharObject());
    if (text.find(':') == std::string::npos) text += ':';
    const size_t colon = text.find(':');
    const std::string stem = TrimBlanks(text.substr(0, colon));
    std::string tail = TrimBlanks(text.substr(colon + 1));

    std::string key;
    Last s = Last::Blank;
    for (size_t at = 0; at < stem.size();) {
        const std::string c = FirstCharacter(stem.substr(at), record.Utf8Mode());
        at += c.size();
        const char o = c.size() == 1 ? c[0] : '\0';
        if (IsCapital(UpperAscii(o)) && o != '\0') {
            if (s == Last::Digit) key += ' ';
            key += UpperAscii(o);
            s = Last::Letter;
        } else if (IsDigit(o)) {
            if (s == Last::Letter) key += ' ';
            size_t end = at;
            while (end < stem.size() && IsDigit(stem[end])) ++end;
            key += RightAligned(stem.substr(at - 1, end - at + 1), 4);
            at = end;
            s = Last::Digit;
        } else if (o == ' ') {
            if (!EndsWithBlank(key)) key += ' ';
            s = Last::Blank;
        } else if (o == '.' || o == '/' || o == '-') {
            key = TrimBlanks(key) + "  ";
            s = Last::Blank;
        }
    }
    key = TrimBlanks(key) + "  " + kDelim + " ";
    s = Last::Blank;

    while (tail.find("  ") != std::string::npos) tail.erase(tail.find("  "), 1);
    for (size_t p = tail.size(); p-- > 0;)
        if (tail[p] == ' ' && p > 0 && p + 1 < tail.size() && IsDigit(tail[p - 1]) && IsDigit(tail[p + 1]))
            tail.erase(p, 1);

    for (size_t at = 0; at < tail.size();) {
        const std::string c = FirstCharacter(tail.substr(at), record.Utf8Mode());
        at += c.size();
        const char o = c.size() == 1 ? c[0] : '\0';
        const char next = at < tail.size() ? tail[at] : '\0';
        if (o == 'v') {
            if (EndsWithBlank(key)) {
                if (next == '.') {
                    key += "v .";
                    ++at;
                    while (at < tail.size() && tail[at] == ' ') ++at;
                } else {
                    key += 'V';
                }
            } else {
                key += s == Last::Digit ? " V" : "V";
            }
            s = Last::Letter;
        } else if (o != '\0' && IsCapital(UpperAscii(o))) {
            if (s == Last::Digit) key += ' ';
            key += UpperAscii(o);
            s = Last::Letter;
        } else if (IsDigit(o)) {
            if (s == Last::Letter) key += ' ';
            key += o;
            s = Last::Digit;
        } else if (o == ' ') {
            if (!EndsWithBlank(key)) key += ' ';
            s = Last::Blank;
        } else if (o == '/') {
            if (next == '\0' || next == ' ') continue;
            if (s == Last::Digit) {
                if (IsCapital(TrimBlanks(tail.substr(at))[0])) {
                    s = Last::Letter;
                } else {
                    key += ' ';
                    s = Last::Blank;
                }
            } else if (s == Last::Letter && IsDigit(next)) {
                key += ' ';
                s = Last::Blank;
            }
        } else if (o == '.') {
            key += " .";
            while (at < tail.size() && tail[at] == ' ') ++at;
            if (at < tail.size()) {
                const char after = tail[at];
                s = IsDigit(after) ? Last::Digit
                    : IsCapital(UpperAscii(after)) ? Last::Letter : Last::Blank;
            }
        } else if (o == '-') {
            if (s == Last::Digit) {
                const size_t blank = key.rfind(' ');
                const size_t group = blank == std::string::npos ? key.size() : key.size() - blank - 1;
                if (group <= 4) key.insert(key.size() - group, 4 - group, ' ');
            }
            key = TrimBlanks(key) + " ";
            s = Last::Blank;
            size_t end = at;
            while (end < tail.size() && IsDigit(tail[end])) ++end;
            if (end > at) {
                key += RightAligned(tail.substr(at, end - at), 4);
                at = end;
                s = Last::Digit;
            }
        }
    }
    return key;
}

void TakeCallNumberLetters(const Utf8MarcRecordClass& record, std::string& text, std::string& letters, bool& flag) {
    Utf8CharClass& ch = record.CharObject();
    letters.clear();
    flag = false;
    while (!text.empty()) {
        const std::string c = FirstCharacter(text, true);
        text.erase(0, c.size());
        const char o = c.size() == 1 ? c[0] : '\0';
        const char next = text.empty() ? '\0' : text[0];
        ch.SetUtf8Char(c);
        if (IsCapital(o) || ch.Utf8CharCategory() == "Lu") {
            letters += ch.Utf8CharNorm("V");
        } else if (IsDigit(o)) {
            text.insert(0, c);
            return;
        } else if (o == '.') {
            if (next == '\0' || IsDigit(next)) letters += ' ';
            return;
        } else if (o == ' ') {
            if (!IsCapital(next)) return;
        } else if (o == '/') {
            if (next == '\0') return;
            if (IsCapital(next)) {
                letters += "  ";
            } else {
                flag = IsDigit(next);
                return;
            }
        } else {
            return;
        }
    }
}

void TakeCallNumberDigits(const Utf8MarcRecordClass& record, std::string& text, std::string& numberFields,
                          bool wideFirstField, bool finalBlank, std::string& pendingDigits) {
    Utf8CharClass& ch = record.CharObject();
    numberFields.clear();
    pendingDigits.clear();
    size_t width = wideFirstField ? 5 : 4;
    auto flush = [&]() {
        if (!numberFields.empty()) numberFields += ' ';
        numberFields += pendingDigits.size() >= width ? pendingDigits
                                                       : std::string(width - pendingDigits.size(), ' ') + pendingDigits;
    };
    auto isCapitalCategory = [&ch](const std::string& rest) {
        ch.SetUtf8Char(FirstCharacter(rest, true));
        return ch.Utf8CharCategory() == "Lu";
    };
    while (true) {
        if (text.empty()) {
            if (!pendingDigits.empty()) {
                flush();
                if (finalBlank) numberFields += ' ';
            }
            return;
        }
        const std::string c = FirstCharacter(text, true);
        text.erase(0, c.size());
        const char o = c.size() == 1 ? c[0] : '\0';
        if (IsDigit(o)) {
            pendingDigits += o;
        } else if (o == '-') {
            flush();
            pendingDigits.clear();
            if (text.empty()) return;
            width = 5;
        } else if (o == ' ') {
            continue;
        } else if (o == '/') {
            flush();
            pendingDigits.clear();
            if (text.empty()) {
                numberFields += ' ';
            } else if (text[0] == ' ' && text.size() > 1 && isCapitalCategory(text.substr(1))) {
                numberFields += ' ';
                return;
            } else {
                width = 5;
            }
        } else if (o == '.') {
            flush();
            pendingDigits.clear();
            if (!text.empty() && text[0] == ' ') {
                if (text.size() == 1) {
                    text.clear();
                } else if (IsDigit(text[1])) {
                    text.erase(0, 1);
                } else {
                    if (!isCapitalCategory(text.substr(1)) || numberFields.empty()) return;
                    numberFields += ' ';
                    return;
                }
            }
            width = 5;
        } else {
            flush();
            text.insert(0, c);
            return;
        }
    }
}
