// Unwanted-character specifications and the readable names of characters and combining
// marks used in messages.

#include <algorithm>
#include <cctype>

#include "chars/utf8_char.h"
#include "platform/error.h"
#include "platform/events.h"
#include "validation/certan.h"

namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

long NumberOf(const std::string& text, int base) {
    long value = 0;
    for (char c : text) {
        const bool ok = base == 10 ? std::isdigit(static_cast<unsigned char>(c)) != 0 : IsHex(c);
        if (!ok) break;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        value = value * base + digit;
        if (value > 0xFFFFFF) break;
    }
    return value;
}

std::string Octet(long code) {
    if (code < 0 || code > 255) RaiseError(6, "Certan", "Overflow");
    return std::string(1, static_cast<char>(code));
}

}  // namespace

void CertanClassUtf8::SetBibCharactersNotWanted(const std::string& spec) {
    DecodeCharactersNotWanted(spec, bibNotWanted_, "Bib");
}
void CertanClassUtf8::SetAuthCharactersNotWanted(const std::string& spec) {
    DecodeCharactersNotWanted(spec, authNotWanted_, "auth");
}
void CertanClassUtf8::SetHoldCharactersNotWanted(const std::string& spec) {
    DecodeCharactersNotWanted(spec, holdNotWanted_, "hold");
}

void CertanClassUtf8::DecodeCharactersNotWanted(const std::string& spec, CharactersNotWantedTable& table,
                                                const std::string&) {
    table.Last = -1;
    std::string rest = spec;
    while (!rest.empty()) {
        std::string item;
        const size_t sep = rest.find("//");
        if (sep == std::string::npos) {
            item = rest;
            rest.clear();
        } else {
            item = rest.substr(0, sep);
            rest = rest.substr(sep + 2);
        }
        if (item.empty()) continue;
        CharacterNotWanted entry;
        const size_t brace = item.find('{');
        if (brace != std::string::npos) {
            entry.Scope = item.substr(brace);
            item = item.substr(0, brace);
            const size_t close = entry.Scope.find('}');
            if (close != std::string::npos) {
                item += entry.Scope.substr(close + 1);
                entry.Scope = entry.Scope.substr(0, close + 1);
            }
            entry.Excluding = entry.Scope.size() > 1 && entry.Scope[1] == '-';
        }
        std::string part = item, after;
        const size_t slash = item.find('/');
        if (slash != std::string::npos) {
            part = item.substr(0, slash);
            after = item.substr(slash + 1);
        }
        // The character part: D decimal, U/U+ code point, X/H hexadecimal, else literal.
        const char first = part.empty() ? '\0' : part[0];
        const std::string digits = part.size() > 1 ? part.substr(1) : "";
        if (first == 'D' && !digits.empty() && std::isdigit(static_cast<unsigned char>(digits[0]))) {
            entry.Kind = "D";
            entry.Character = Octet(NumberOf(digits, 10));
        } else if (first == 'U' && !digits.empty() &&
                   (IsHex(digits[0]) || (digits[0] == '+' && digits.size() > 1 && IsHex(digits[1])))) {
            entry.Kind = "U";
            entry.Character = Utf8CharClass::UcsHex2Utf8(digits[0] == '+' ? digits.substr(1) : digits);
        } else if ((first == 'X' || first == 'H') && !digits.empty() && IsHex(digits[0])) {
            entry.Kind = "X";
            entry.Character = Octet(NumberOf(digits, 16));
        } else {
            entry.Kind = "L";
            entry.Character = part.substr(0, 1);
        }
        if (slash == std::string::npos) {
            // No character part: the whole item is the name.
            entry.Name = item;
            entry.Character.clear();
        } else {
            const size_t second = after.find('/');
            if (second == std::string::npos) {
                entry.Name = after;
            } else {
                entry.Name = after.substr(0, second);
                entry.Replacement = after.substr(second + 1);
                if (entry.Replacement.size() >= 2 && (entry.Replacement[0] == 'U' || entry.Replacement[0] == 'u') &&
                    entry.Replacement[1] == '+')
                    entry.Replacement = Utf8CharClass::UcsHex2Utf8(entry.Replacement.substr(2));
            }
        }
        // An entry that stands for no character would match everywhere; it is left out.
        if (entry.Character.empty()) continue;
        const int next = table.Last + 1;
        if (table.Allocated == 0 || table.Allocated < next) {
            table.Allocated += 5;
            table.Entries.resize(static_cast<size_t>(table.Allocated) + 1);
        }
        table.Last = next;
        table.Entries[static_cast<size_t>(next)] = entry;
    }
}

std::string CertanClassUtf8::DescribeCharacters(const std::string& text) {
    if (text.empty()) return "";
    Utf8CharClass& ch = CharObject();
    std::string result;
    size_t at = 0;
    while (at < text.size()) {
        ch.SetUtf8Char(std::string_view(text).substr(at));
        const int octets = std::max<int>(1, ch.Utf8CharOctets(std::string_view(text).substr(at)));
        if (octets == 1)
            result += text[at];
        else
            result += "[+U" + ch.UcsHex() + "]";
        at += static_cast<size_t>(octets);
    }
    if (result.find("+U") != std::string::npos) return result;
    return "'" + result + "'";
}

std::string CertanClassUtf8::SplitCombiningSequence(const std::string& text) {
    std::string result;
    Utf8CharClass& ch = CharObject();
    const bool utf8 = characterSetOut_ == "U";
    size_t at = 0;
    while (at < text.size()) {
        const int octets =
            utf8 ? std::max<int>(1, ch.Utf8CharOctets(std::string_view(text).substr(at))) : 1;
        const std::string one = text.substr(at, static_cast<size_t>(octets));
        if (!result.empty()) result += "+";
        std::string name;
        bool found = false;
        for (int i = 1; i <= DiacriticCount; ++i) {
            if (Diacritics[static_cast<size_t>(i)].Code == one) {
                name = Diacritics[static_cast<size_t>(i)].Name;
                found = true;
                break;
            }
        }
        result += found ? name : DescribeCharacters(one);
        at += static_cast<size_t>(octets);
        YieldToEvents();
    }
    return result;
}
