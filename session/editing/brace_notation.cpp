#include "session/editing/brace_notation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"
#include "platform/events.h"
#include "record/display/record_display.h"
#include "record/display/rtf.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace {

const char* const kMonths[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "June",
                                 "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};

std::string TwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
    return buffer;
}

std::string Year(const std::tm& d) { return std::to_string(d.tm_year + 1900); }

// The text a date placeholder stands for; false for any other name.
bool DatePlaceholder(const std::string& name, const std::tm& today, std::string& text) {
    if (name == "yymmdd") {
        text = TwoDigits(today.tm_year + 1900) + TwoDigits(today.tm_mon + 1) + TwoDigits(today.tm_mday);
    } else if (name == "yyyymmdd" || name == "ymd") {
        text = Year(today) + TwoDigits(today.tm_mon + 1) + TwoDigits(today.tm_mday);
    } else if (name == "year") {
        text = Year(today);
    } else if (name == "mnth. day, year" || name == "mdy" || name == "date") {
        text = Preview_FormatCitationDate(today);
    } else {
        return false;
    }
    return true;
}

bool NamedCharacter(const std::string& name, std::string& octets) {
    for (const BraceName& entry : BraceNames())
        if (name == entry.Name) {
            octets = CodePointToUtf8(entry.CodePoint);
            return true;
        }
    return false;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool ReadHex(const std::string& text, size_t at, size_t count, unsigned long& value) {
    if (at + count > text.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (!IsHexDigit(text[at + i])) return false;
    // The digits' value read in place (a text made and parsed for each was most of a
    // message's display).
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        value = value * 16 + static_cast<unsigned long>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return true;
}

bool IsStructureCodePoint(unsigned long cp) { return cp == 0 || cp == 0x1D || cp == 0x1E || cp == 0x1F; }

// The "[U+" escape at `at`: four hex digits and "]", or the eight digits of a UTF-16
// surrogate pair and "]". Sets the octets and the escape's length; false when the text
// there is no escape of a character a field may hold.
bool ReadCodePointEscape(const std::string& text, size_t at, std::string& octets, size_t& length) {
    unsigned long first = 0;
    if (!ReadHex(text, at + 3, 4, first)) return false;
    if (at + 7 < text.size() && text[at + 7] == ']') {
        if (first >= 0xD800 && first <= 0xDFFF) return false;  // half a pair
        if (IsStructureCodePoint(first)) return false;
        octets = CodePointToUtf8(first);
        length = 8;
        return true;
    }
    unsigned long second = 0;
    if (first < 0xD800 || first > 0xDBFF) return false;
    if (!ReadHex(text, at + 7, 4, second) || second < 0xDC00 || second > 0xDFFF) return false;
    if (at + 11 >= text.size() || text[at + 11] != ']') return false;
    octets = CodePointToUtf8(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
    length = 12;
    return true;
}

// The display form of a character's UTF-8 octets: "\&H" and two upper-case digits each.
std::string HexDisplayOf(char32_t cp) {
    std::string out;
    for (unsigned char octet : CodePointToUtf8(cp)) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\&H%02X", octet);
        out += buffer;
    }
    return out;
}

// A well-formed group of `octets` hex escapes at `at`; the octets decoded.
bool ReadEscapeGroup(const std::string& text, size_t at, int octets, std::string& decoded) {
    decoded.clear();
    for (int i = 0; i < octets; ++i) {
        const size_t p = at + static_cast<size_t>(i) * 5;
        if (p + 5 > text.size() || text[p] != '\\' || text[p + 1] != '&' || text[p + 2] != 'H') return false;
        unsigned long value = 0;
        if (!ReadHex(text, p + 3, 2, value)) return false;
        if (i > 0 && (value & 0xC0) != 0x80) return false;
        decoded += static_cast<char>(value);
    }
    return true;
}

}  // namespace

const std::vector<BraceName>& BraceNames() {
    static const std::vector<BraceName> names = {
        {"exclamation inverted", 0x00A1}, {"british pound", 0x00A3}, {"copyright", 0x00A9},
        {"registered", 0x00AE}, {"degree", 0x00B0}, {"plus or minus", 0x00B1},
        {"dot middle", 0x00B7}, {"question inverted", 0x00BF}, {"ae upper", 0x00C6},
        {"o with slash upper", 0x00D8}, {"thorn upper", 0x00DE}, {"ae lower", 0x00E6},
        {"eth lower", 0x00F0}, {"o with slash lower", 0x00F8}, {"thorn lower", 0x00FE},
        {"d with stroke upper", 0x0110}, {"d with stroke lower", 0x0111}, {"i dotless", 0x0131},
        {"l with slash upper", 0x0141}, {"l with slash lower", 0x0142}, {"oe upper", 0x0152},
        {"oe lower", 0x0153}, {"o hook upper", 0x01A0}, {"o hook lower", 0x01A1},
        {"u hook upper", 0x01AF}, {"u hook lower", 0x01B0}, {"soft sign", 0x02B9},
        {"hard sign", 0x02BA}, {"ayn", 0x02BB}, {"alif", 0x02BC},
        {"grave", 0x0300}, {"acute", 0x0301}, {"circumflex", 0x0302},
        {"tilde", 0x0303}, {"macron", 0x0304}, {"breve", 0x0306},
        {"dot above", 0x0307}, {"umlaut", 0x0308}, {"pseudo question mark", 0x0309},
        {"circle above", 0x030A}, {"acute double", 0x030B}, {"hacek", 0x030C},
        {"candrabindu", 0x0310}, {"comma high centered", 0x0313}, {"comma high off center", 0x0315},
        {"cedilla right", 0x031C}, {"dot below", 0x0323}, {"dot below double", 0x0324},
        {"circle below", 0x0325}, {"hook left", 0x0326}, {"cedilla", 0x0327},
        {"hook right", 0x0328}, {"upadhmaniya", 0x032E}, {"underscore double", 0x0333},
        {"l script", 0x2113}, {"phono copyright", 0x2117}, {"flat", 0x266D},
        {"sharp", 0x266F}, {"ligature left", 0xFE20}, {"ligature right", 0xFE21},
        {"tilde double left", 0xFE22}, {"tilde double right", 0xFE23},
    };
    return names;
}

std::vector<std::string> SortedBraceNames() {
    std::vector<std::string> names;
    for (const BraceName& entry : BraceNames())
        if (std::string(entry.Name) != "thorn lower") names.push_back(entry.Name);
    // The panel's list names "dollar" and leaves out "thorn lower" (62 entries).
    names.push_back("dollar");
    std::sort(names.begin(), names.end());
    return names;
}

std::string Preview_FormatCitationDate(const std::tm& date) {
    const int month = std::clamp(date.tm_mon, 0, 11);
    return std::string(kMonths[month]) + " " + std::to_string(date.tm_mday) + ", " + Year(date);
}

namespace {
bool& TodayFixed() {
    static bool fixed = false;
    return fixed;
}
std::tm& FixedToday() {
    static std::tm date{};
    return date;
}
}  // namespace

void SetTodayForTesting(const std::tm* date) {
    TodayFixed() = date != nullptr;
    if (date) FixedToday() = *date;
}

std::tm TodaysDate() {
    if (TodayFixed()) return FixedToday();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string Preview_ExpandMyTextsPlaceholders(const std::string& text, bool expand, bool dollar) {
    return ExpandBraceNotation(text, expand, dollar, TodaysDate());
}

std::string ExpandBraceNotation(const std::string& input, bool expand, bool dollar, const std::tm& today) {
    if (!expand) return input;
    std::string text = input;
    size_t search = 0;
    while (true) {
        YieldToEvents();
        const size_t open = text.find('{', search);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        std::string replacement;
        bool replace = DatePlaceholder(name, today, replacement);
        if (!replace && name == "dollar" && dollar) {
            replacement = "$";
            replace = true;
        }
        if (!replace) replace = NamedCharacter(name, replacement);
        if (replace) {
            text.replace(open, close - open + 1, replacement);
            search = open;
        } else {
            search = open + 1;
        }
    }
    size_t at = 0;
    while ((at = text.find("[U+", at)) != std::string::npos) {
        std::string octets;
        size_t length = 0;
        if (ReadCodePointEscape(text, at, octets, length)) {
            text.replace(at, length, octets);
            at += octets.size();
        } else {
            at += 3;  // not an escape: left as written
        }
    }
    return text;
}

std::string FillDatePlaceholders(const std::string& input, const std::tm& today) {
    std::string text = input;
    size_t search = 0;
    while (true) {
        const size_t open = text.find('{', search);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        std::string replacement;
        if (DatePlaceholder(text.substr(open + 1, close - open - 1), today, replacement)) {
            text.replace(open, close - open + 1, replacement);
            search = open + replacement.size();
        } else {
            search = open + 1;
        }
    }
    return text;
}

std::string Preview_HexEscapesToDiacriticNames(const std::string& text) {
    // Before any option has been set the mode is the state's starting value: a run
    // without the window (the record drivers) does not create the state for it.
    static const int startingMode = PellworthClassCodeState{}.SpecialCharacterDisplayMode;
    const PellworthClassCodeState* state = PellworthStateIfCreated();
    return HexEscapesToBraceNames(text, state ? state->SpecialCharacterDisplayMode : startingMode);
}

namespace {

// The character object's UcsHex of a group of two to four octets, kept for each group met:
// a line of Cyrillic or Greek repeats a few dozen letters, and the object is made and set
// for each only once. (The table is forgotten should it grow large.)
const std::string& UcsHexOf(const std::string& octets) {
    static std::unordered_map<uint32_t, std::string> kept;
    static std::optional<Utf8CharClass> character;
    // The count before the octets: a group of four fills the key, and its lead octet (0xF0
    // or above) tells it from the shorter ones.
    uint32_t key = static_cast<uint32_t>(octets.size());
    for (const char c : octets) key = key << 8 | static_cast<unsigned char>(c);
    const auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    if (kept.size() >= 4096) kept.clear();
    if (!character) character.emplace();
    character->SetUtf8Char(octets);
    return kept.emplace(key, character->UcsHex()).first->second;
}

}  // namespace

std::string HexEscapesToBraceNames(const std::string& input, int specialCharacterDisplayMode) {
    // Each name by the hex display of its character (two octets' escapes are 10 characters
    // long, three octets' 15): one look-up for each escape, not a walk of the whole list.
    static const std::unordered_map<std::string, std::string> named = [] {
        std::unordered_map<std::string, std::string> all;
        for (const BraceName& entry : BraceNames())
            all.emplace(HexDisplayOf(entry.CodePoint), std::string("{") + entry.Name + "}");
        return all;
    }();
    // The octets the names' keys open with ("\\&HCC" and the like, in upper-case digits): an
    // escape opening with none of them (a Cyrillic letter's "\\&HD0") is looked up under
    // neither width.
    static const auto upperHex = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1; };
    static const std::array<bool, 256> leads = [] {
        std::array<bool, 256> all{};
        for (const auto& entry : named) all[static_cast<size_t>(upperHex(entry.first[3]) * 16 + upperHex(entry.first[4]))] = true;
        return all;
    }();
    // Built in one pass: a line of many escapes (a Cyrillic text in MARC-8) was shifted
    // along at each of them. No name or code-point form holds a backslash, so no escape
    // begins inside what replaced one, and the search goes on after it.
    std::string text, decoded;
    size_t kept = 0, at = 0;
    while ((at = input.find("\\&H", at)) != std::string::npos) {
        const auto replace = [&](size_t width, std::string_view open, std::string_view by, std::string_view close) {
            if (kept == 0) text.reserve(input.size() + input.size() / 4);
            text.append(input, kept, at - kept);
            text.append(open).append(by).append(close);
            kept = at = at + width;
        };
        bool replaced = false;
        // Every name's key is two or three escapes: a single escape (a MARC-8 octet before
        // a letter) is looked up under neither width.
        const bool group = at + 8 <= input.size() && input.compare(at + 5, 3, "\\&H") == 0;
        const int high = group ? upperHex(input[at + 3]) : -1, low = group ? upperHex(input[at + 4]) : -1;
        const bool namedLead = high >= 0 && low >= 0 && leads[static_cast<size_t>(high * 16 + low)];
        for (size_t width : {size_t{10}, size_t{15}}) {
            if (!namedLead || at + width > input.size()) break;
            const auto name = named.find(input.substr(at, width));
            if (name != named.end()) {
                replace(width, "", name->second, "");
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        if (at + 4 < input.size()) {
            const char lead = UpperAscii(input[at + 3]);
            const int octets = (lead == 'C' || lead == 'D') ? 2 : lead == 'E' ? 3 : lead == 'F' ? 4 : 0;
            if (octets > 0 && group && ReadEscapeGroup(input, at, octets, decoded)) {
                const std::string& hex = UcsHexOf(decoded);
                if (!hex.empty()) {
                    const bool entity = specialCharacterDisplayMode == 1;
                    replace(static_cast<size_t>(octets) * 5, entity ? "&#x" : "[U+", hex, entity ? ";" : "]");
                    continue;
                }
            }
        }
        at += 2;
    }
    if (kept == 0) return input;
    text.append(input, kept, std::string::npos);
    return text;
}

namespace {

// A character that shows nothing, or nothing a cataloguer could tell from a blank:
// controls, blanks other than the space, joiners, direction marks, variation
// selectors, the byte-order mark, private use and non-characters.
bool ShowsNothing(char32_t cp) {
    return cp <= 0xA0 || cp == 0xAD || cp == 0x34F || cp == 0x61C || (cp >= 0x180B && cp <= 0x180E) ||
           (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x206F) ||
           cp == 0x3000 || (cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           (cp >= 0xFFF0 && cp <= 0xFFFF) || (cp >= 0xE0000 && cp <= 0xE0FFF) || cp >= 0xF0000 ||
           (cp & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string HexEscapesToCharacters(const std::string& input) {
    std::string text;
    size_t at = 0;
    while (at < input.size()) {
        const size_t found = input.find("\\&H", at);
        if (found == std::string::npos) break;
        text.append(input, at, found - at);
        const char lead = UpperAscii(found + 3 < input.size() ? input[found + 3] : '0');
        const int octets = (lead == 'C' || lead == 'D') ? 2 : lead == 'E' ? 3 : lead == 'F' ? 4 : 0;
        std::string decoded;
        if (octets > 0 && ReadEscapeGroup(input, found, octets, decoded)) {
            const Utf8Step step = ReadUtf8(decoded, 0);
            std::string again;
            if (step.valid) AppendUtf8(again, step.cp);
            const bool sound = step.valid && step.length == decoded.size() && again == decoded &&
                               !(step.cp >= 0xD800 && step.cp <= 0xDFFF) && step.cp <= 0x10FFFF;
            if (sound) {
                const std::string group = input.substr(found, static_cast<size_t>(octets) * 5);
                text += ShowsNothing(step.cp) ? Preview_HexEscapesToDiacriticNames(group) : decoded;
                at = found + group.size();
                continue;
            }
        }
        // No character: the escape stays as written.
        text.append(input, found, 3);
        at = found + 3;
    }
    if (at < input.size()) text.append(input, at, std::string::npos);
    return text;
}

std::string HexEscapesAsShown(const std::string& hex, bool utf8) {
    return utf8 ? HexEscapesToCharacters(hex) : Preview_HexEscapesToDiacriticNames(hex);
}

namespace {

bool OutputIsUtf8() { return PellworthState().CharacterSetOut != "M"; }

}  // namespace

std::string HexEscapesAsShown(const std::string& hex) { return HexEscapesAsShown(hex, OutputIsUtf8()); }

std::string MessageDisplayFormOf(const std::string& text, bool utf8) {
    return HexEscapesAsShown(HexDisplayFromRecordText(text, utf8), utf8);
}

std::string MessageDisplayForm(const std::string& text) { return MessageDisplayFormOf(text, OutputIsUtf8()); }
