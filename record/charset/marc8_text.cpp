#include "record/charset/marc8_text.h"

#include <cstdint>
#include <cstring>

#include "chars/marc8_lookup.h"
#include "chars/utf8_codec.h"
#include "platform/events.h"
#include "record/text/octet_words.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

namespace {

constexpr char kEsc = 0x1B;

const char kHexUpper[] = "0123456789ABCDEF";

// Whether the octet `b` outside EACC reads as no character in the sets in force.
bool UndefinedIn(unsigned char b, bool g0Tables, const marc8::Marc8Designation& d0, bool g1Tables,
                 const marc8::Marc8Designation& d1) {
    if (b < 0x80) return !g0Tables || marc8::Marc8ByteToUcs(d0, b) == 0;
    return !g1Tables || marc8::Marc8ByteToUcs(d1, b) == 0;
}

// The G1 code that an escape to `g0` brings with it.
std::string G1Following(const std::string& g0) {
    if (g0 == "(2" || g0 == "(S") return ")!E";
    if (g0 == "(N") return ")Q";
    if (g0 == "(3") return ")4";
    return "s";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A well-formed "&#x" reference at `pos` of `s`: 1-6 hex digits and ";", no
// delimiter in between, a code point from U+0020 that UTF-8 can carry. Gives the
// code point and the reference's length, or 0.
char32_t ReadHexReference(std::string_view s, std::size_t pos, std::size_t& length) {
    if (pos + 4 > s.size() || s[pos] != '&' || s[pos + 1] != '#' ||
        (s[pos + 2] != 'x' && s[pos + 2] != 'X'))
        return 0;
    char32_t cp = 0;
    std::size_t i = pos + 3;
    for (; i < s.size() && i - (pos + 3) < 7; ++i) {
        int v = HexValue(s[i]);
        if (v < 0) break;
        cp = cp * 16 + static_cast<char32_t>(v);
    }
    std::size_t digits = i - (pos + 3);
    if (digits == 0 || digits > 6 || i >= s.size() || s[i] != ';') return 0;
    if (cp < 0x20 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    length = i + 1 - pos;
    return cp;
}

}  // namespace

void ReadMarc8EscapeSequence(std::string_view& rest, std::string_view& piece,
                             std::string_view g0, std::string_view g1, std::string& newG0,
                             std::string& newG1) {
    newG0 = std::string(g0);
    newG1 = std::string(g1);
    std::size_t esc = rest.find(kEsc);
    // A delimiter at the very start belongs to the piece (with its code).
    std::size_t leadEnd = !rest.empty() && rest[0] == kDelimiter ? std::min<std::size_t>(2, rest.size()) : 0;
    std::size_t limit = esc == std::string_view::npos ? rest.size() : esc;
    if (esc == std::string_view::npos && g0 == "s") {
        piece = rest;
        rest = std::string_view();
        return;
    }
    std::size_t delimiter = rest.find(kDelimiter, leadEnd);
    if (delimiter != std::string_view::npos && delimiter < limit) {
        piece = rest.substr(0, delimiter);
        rest = rest.substr(delimiter);
        newG0.assign(1, 's');
        newG1.assign(1, 's');
        return;
    }
    piece = rest.substr(0, limit);
    if (esc == std::string_view::npos) {
        rest = std::string_view();
        return;
    }
    // Read the escape sequence at `esc`.
    std::string_view seq = rest.substr(esc + 1);
    std::size_t consumed = 1;  // the escape character itself
    if (seq.empty()) {
        // An escape at the very end is dropped.
        rest = std::string_view();
        return;
    }
    char c = seq[0];
    if (c == 's' || c == 'p' || c == 'b' || c == 'g') {
        newG0 = std::string(1, c);
        consumed += 1;
    } else if (seq.size() >= 2 && seq[1] == '!') {
        std::string code(seq.substr(0, 3));
        if (c == '(') newG0 = code; else newG1 = code;
        consumed += std::min<std::size_t>(3, seq.size());
    } else {
        std::string code(seq.substr(0, 2));
        consumed += code.size();
        if (code == "$," || code == "$-" || code == "$)") {
            std::string fin = seq.size() >= 3 ? std::string(1, seq[2]) : std::string();
            code = (code == "$," ? "$" : "$)") + fin;
            consumed += fin.size();
        }
        if (code == "(B" || code == ")B") code.assign(1, 's');
        if (c == '$') {
            newG0 = code;
            newG1 = code;
        } else if (c == ')') {
            newG1 = code;
        } else {
            newG0 = code;
        }
    }
    if (newG0 != g0 && newG1 == g1) newG1 = G1Following(newG0);
    rest = rest.substr(std::min(rest.size(), esc + consumed));
}

namespace {

std::string HexOctets(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += kHexUpper[b >> 4];
        out += kHexUpper[b & 15];
    }
    return out;
}

}  // namespace

namespace {

// Whether the default G0 set of the plain or the Voyager tables reads every printable
// ASCII octet as itself: each is then copied by the translation as it stands. Asked of
// the tables once.
bool DefaultSetReadsAsciiAsItself(bool voyager) {
    const auto reads = [](bool ofVoyager) {
        marc8::Marc8Designation set{};
        if (!marc8::FindMarc8Designation("s", ofVoyager, set) || set.eacc) return false;
        for (unsigned c = 0x20; c < 0x7F; ++c)
            if (marc8::Marc8ByteToUcs(set, static_cast<std::uint8_t>(c)) != c) return false;
        return true;
    };
    static const bool plainTables = reads(false);
    static const bool voyagerTables = reads(true);
    return voyager ? voyagerTables : plainTables;
}

}  // namespace

bool Marc8TextReadsAsItself(std::string_view in, char variant) {
    if (!DefaultSetReadsAsciiAsItself(variant == 'V')) return false;
    // Eight octets at a time: a mask marks each octet that fails.
    size_t at = 0;
    for (; at + 8 <= in.size(); at += 8) {
        const std::uint64_t word = EightOctetsAt(in.data() + at);
        const std::uint64_t bad = (OctetsBelow(word, 0x20) & ~OctetsEqual(word, 0x1F)) | OctetsFrom(word, 0x7F) |
                                  OctetsEqual(word, '&');
        if (bad != 0) return false;
    }
    // The last octets: the word that ends the text when it has one (octets it shares with
    // the word before were passed already and pass again), else one octet at a time.
    if (at < in.size() && in.size() >= 8) {
        const std::uint64_t word = EightOctetsAt(in.data() + in.size() - 8);
        return ((OctetsBelow(word, 0x20) & ~OctetsEqual(word, 0x1F)) | OctetsFrom(word, 0x7F) | OctetsEqual(word, '&')) == 0;
    }
    for (; at < in.size(); ++at) {
        const auto c = static_cast<unsigned char>(in[at]);
        if ((c < 0x20 || c >= 0x7F || c == '&') && c != 0x1F) return false;
    }
    return true;
}

bool TranslateMarc8TextToUtf8(std::string_view in, char variant, std::string& out, bool& error,
                              std::vector<std::string>* skipped) {
    out.clear();
    out.reserve(in.size() + in.size() / 4);
    std::string pending;  // combining marks waiting for their base character
    std::string g0 = "s", g1 = "s", nextG0, nextG1;
    std::string_view rest = in, piece;
    const bool voyager = variant == 'V';
    // Whether the default G0 set reads every printable ASCII octet as itself: runs of them
    // are then passed over eight at a time while it is in force (below).
    const bool defaultReadsAscii = DefaultSetReadsAsciiAsItself(voyager);
    while (!rest.empty()) {
        const std::string_view before = rest;
        ReadMarc8EscapeSequence(rest, piece, g0, g1, nextG0, nextG1);
        // An escape that designates no set the tables know is no escape sequence: only its
        // escape octet goes, and what follows is text in the sets in force.
        const size_t escAt = piece.size();
        if (escAt < before.size() && before[escAt] == kEsc) {
            marc8::Marc8Designation probe{};
            const bool known0 = nextG0 == g0 || marc8::FindMarc8Designation(nextG0, voyager, probe);
            const bool known1 = nextG1 == g1 || marc8::FindMarc8Designation(nextG1, voyager, probe);
            const std::string_view sequence = before.substr(escAt, before.size() - rest.size() - escAt);
            if (!known0 || !known1 || sequence.size() == 1) {
                error = true;
                if (skipped != nullptr)
                    skipped->push_back("the escape sequence " + HexOctets(sequence) +
                                       (sequence.size() == 1 ? " ends the text" : " designates no MARC-8 character set") +
                                       "; its escape octet was skipped and the text after it read in the set in force.");
                rest = before.substr(escAt + 1);
                nextG0 = g0;
                nextG1 = g1;
            }
        }
        marc8::Marc8Designation d0{}, d1{};
        bool has0 = marc8::FindMarc8Designation(g0, voyager, d0);
        bool has1 = marc8::FindMarc8Designation(g1, voyager, d1);
        bool eacc = g0 == "$1" || g0 == "$,1";
        // G0 is the default set, found for "s" (at the start, or after a delimiter inside
        // the piece).
        bool g0Default = has0 && g0 == "s";
        std::size_t i = 0;
        while (i < piece.size()) {
            if (pending.empty() && has0 && !eacc && !d0.eacc) {
                // A run of octets below 0x80 that G0 reads as the same ASCII characters is
                // copied as it stands (a delimiter and "&" take the path below).
                std::size_t run = i;
                if (g0Default && defaultReadsAscii) {
                    // Eight printable ASCII octets but "&": each would pass the test below.
                    while (run + 8 <= piece.size()) {
                        const std::uint64_t word = EightOctetsAt(piece.data() + run);
                        if ((OctetsBelow(word, 0x20) | OctetsFrom(word, 0x7F) | OctetsEqual(word, '&')) != 0) break;
                        run += 8;
                    }
                }
                while (run < piece.size()) {
                    const auto c = static_cast<unsigned char>(piece[run]);
                    if (c == 0 || c >= 0x80 || c == 0x1F || c == '&' || marc8::Marc8ByteToUcs(d0, c) != c) break;
                    ++run;
                }
                if (run > i) {
                    out.append(piece.data() + i, run - i);
                    i = run;
                    continue;
                }
            }
            auto b = static_cast<unsigned char>(piece[i]);
            if (b == 0x1F) {
                out += pending;
                pending.clear();
                // A subfield code is ASCII: an octet from 0x80 on after the delimiter
                // (in a control field's data, say) is a character's, and is read as one.
                const bool opening = i == 0;
                const bool code = i + 1 < piece.size() && static_cast<unsigned char>(piece[i + 1]) < 0x80;
                out.append(piece.substr(i, code ? 2 : 1));
                i += code ? 2 : 1;
                // A delimiter that opens the piece follows an escape sequence (or the
                // cut at a delimiter, which is in the default sets already): the sets
                // that escape designated hold in this subfield. Inside a piece the
                // subfield starts in the default sets.
                if (opening) continue;
                has0 = marc8::FindMarc8Designation("s", voyager, d0);
                has1 = marc8::FindMarc8Designation("s", voyager, d1);
                g0Default = has0;
                eacc = false;
                continue;
            }
            if (b == '&' && !eacc) {
                std::size_t length = 0;
                if (char32_t cp = ReadHexReference(piece, i, length)) {
                    AppendUtf8(out, cp);
                    out += pending;
                    pending.clear();
                    i += length;
                    continue;
                }
            }
            char32_t cp = 0;
            std::size_t length = 1;
            if (eacc) {
                auto eaccAt = [&](std::size_t at) -> char32_t {
                    if (static_cast<unsigned char>(piece[at]) == 0x20) return 0x20;
                    if (at + 3 > piece.size()) return 0;
                    return marc8::EaccToUcs((static_cast<std::uint32_t>(static_cast<unsigned char>(piece[at])) << 16) |
                                            (static_cast<std::uint32_t>(static_cast<unsigned char>(piece[at + 1])) << 8) |
                                            static_cast<unsigned char>(piece[at + 2]));
                };
                cp = eaccAt(i);
                if (cp == 0) {
                    // A broken character: the octets up to the next one that begins an EACC
                    // character (or a delimiter) are skipped as one run.
                    error = true;
                    std::size_t next = i + 1;
                    while (next < piece.size() && static_cast<unsigned char>(piece[next]) != 0x1F && eaccAt(next) == 0) ++next;
                    if (skipped != nullptr)
                        skipped->push_back("the octets " + HexOctets(piece.substr(i, next - i)) +
                                           " begin no EACC character; they were skipped and the text after them read "
                                           "in the set in force.");
                    i = next;
                    continue;
                }
                length = b == 0x20 ? 1 : 3;
            } else if (b < 0x80) {
                cp = has0 && !d0.eacc ? marc8::Marc8ByteToUcs(d0, b) : 0;
            } else {
                cp = has1 && !d1.eacc ? marc8::Marc8ByteToUcs(d1, b) : 0;
            }
            if (cp == 0) {
                // An octet the set in force leaves undefined stands for no character: it is
                // dropped (with the run of such octets it opens) and told.
                error = true;
                std::size_t next = i + length;
                while (next < piece.size() && static_cast<unsigned char>(piece[next]) != 0x1F &&
                       static_cast<unsigned char>(piece[next]) != '&' &&
                       UndefinedIn(static_cast<unsigned char>(piece[next]), has0 && !d0.eacc, d0, has1 && !d1.eacc, d1))
                    ++next;
                if (skipped != nullptr) {
                    const std::string_view run = piece.substr(i, next - i);
                    skipped->push_back((run.size() == 1 ? "the octet " : "the octets ") + HexOctets(run) +
                                       (run.size() == 1 ? " is" : " are") +
                                       " not defined in the MARC-8 character set in force; " +
                                       (run.size() == 1 ? "it was" : "they were") + " dropped.");
                }
                i = next;
                continue;
            } else if (marc8::IsMarc8Combining(cp)) {
                AppendUtf8(pending, cp);
            } else {
                AppendUtf8(out, cp);
                out += pending;
                pending.clear();
            }
            i += length;
        }
        g0 = nextG0;
        g1 = nextG1;
    }
    out += pending;
    return out != in;
}

namespace {

// Graphic-set state of the MARC-8 writer: G0 by set code ('1' ASCII, '2'-'9'), G1
// '1' (ANSEL), ':' or ';', '-' while G0 is EACC (its bytes are read three at a time).
// A G0 designation leaves G1 as it was; every change of G1 is written as its own escape,
// so that any MARC-8 reader reads the bytes the same. `g1Implied` is set after every G0
// switch, which some readers (this program's among them) take to bring its companion
// G1 set (the extended Cyrillic or Arabic set, ANSEL after the others): the next byte
// from 0x80 on designates G1 explicitly whatever it holds.
struct Marc8Writer {
    std::string& out;
    char variant;
    bool is880;
    char g0 = '1';
    char g1 = '1';
    bool g1Implied = false;

    void DesignateG1(char set) {
        out += kEsc;
        out += set == ':' ? ")Q" : set == ';' ? ")4" : ")!E";
        g1 = set;
        g1Implied = false;
    }

    void ToAscii() {
        if (g0 != '1') {
            const bool technique1 = g0 == '2' || g0 == '3' || g0 == '4';
            out += kEsc;
            out += technique1 && g1 == '1' && !is880 ? "s" : "(B";
            g0 = '1';
        }
        // An extended Cyrillic or Arabic G1 set is designated back to ANSEL explicitly.
        if (g1 != '1') DesignateG1('1');
        g1Implied = false;
    }

    void SwitchG0(char set) {
        if (set == '1') {
            ToAscii();
            return;
        }
        out += kEsc;
        out += TranslateUtf82MarcShortCodeToLong(std::string_view(&set, 1));
        g0 = set;
        g1Implied = true;
    }

    // True when G0 `set` reads ASCII byte `b` as itself, so that blanks, digits and
    // punctuation stay inside a Hebrew, Cyrillic, Arabic or Greek run, as such records
    // are written (EACC texts go back to ASCII for them).
    static bool SameInSet(char set, unsigned char b) {
        const char32_t* table = nullptr;
        switch (set) {
            case '5': table = marc8::kMarc8Hebrew; break;
            case '6': table = marc8::kMarc8Cyrillic; break;
            case '7': table = marc8::kMarc8Arabic; break;
            case '8': table = marc8::kMarc8Greek; break;
            default: return false;
        }
        return table[b] == b;
    }

    void Write(std::string_view bytes, char set) {
        auto b = static_cast<unsigned char>(bytes[0]);
        if (b >= 0x80) {
            const char want = set == ':' || set == ';' ? set : '1';
            if (g0 == '9') ToAscii();
            if (g1 != want || g1Implied) DesignateG1(want);
        } else if (set == '1') {
            if (g0 != '1' && !SameInSet(g0, b)) ToAscii();
        } else if (g0 != set) {
            SwitchG0(set);
        }
        out += bytes;
    }

    void Finish() {
        if (g0 != '1' || g1 != '1') ToAscii();
    }
};

void AddSetToken(std::string& list, char set, bool onlyNew) {
    char token[3] = {' ', set, ' '};
    std::string_view t(token, 3);
    if (onlyNew && list.find(t) != std::string::npos) return;
    list.append(t);
}

}  // namespace

std::string TranslateUtf82MarcShortCodeToLong(std::string_view code) {
    if (code.size() == 1) {
        switch (code[0]) {
            case '1': return "(B";
            case '2': return "g";
            case '3': return "b";
            case '4': return "p";
            case '5': return "(2";
            case '6': return "(N";
            case '7': return "(3";
            case '8': return "(S";
            case '9': return "$1";
            case ':': return ")Q";
            case ';': return ")4";
            default: break;
        }
    }
    return std::string(code);
}

void TranslateUtf8TextToMarc8(std::string_view tag, std::string_view text, char variant,
                              std::string& out, bool& changed, bool& error,
                              std::string& recordSets, std::string& fieldSets) {
    out.clear();
    const bool is880 = tag == "880";
    Marc8Writer w{out, variant, is880};
    std::string marks;  // MARC-8 marks of the character being assembled, with their sets
    std::string markSets;
    std::size_t i = 0;
    if (text.size() >= 1 && text[0] == kDelimiter) {
        // The delimiter and its code carry no marks: marks after the code are the text's.
        i = std::min<std::size_t>(2, text.size());
        out.append(text.substr(0, i));
    }
    // Marks follow their base in UTF-8; gather a base with the marks after it and
    // write the marks first.
    std::string baseBytes;
    char baseSet = 0;
    bool haveBase = false;
    char rightHalf = 0;  // second half of a double-width mark, for the next base
    auto flush = [&]() {
        for (std::size_t m = 0; m < markSets.size(); ++m) w.Write(std::string_view(&marks[m], 1), markSets[m]);
        marks.clear();
        markSets.clear();
        if (haveBase) {
            if (baseSet == 0) {
                // A numeric reference, written in ASCII.
                if (w.g0 != '1') w.ToAscii();
                out += baseBytes;
            } else if (!baseBytes.empty()) {
                w.Write(baseBytes, baseSet);
            }
            haveBase = false;
        }
    };
    while (i < text.size()) {
        Utf8Step step = ReadUtf8(text, i);
        std::string_view octets = text.substr(i, step.length);
        i += step.length;
        char32_t cp = step.cp;
        std::string bytes;
        char set = '1';
        bool failed = false;
        if (cp < 0x80 && step.valid) {
            if (cp >= 0x20 || cp == 0x1B || cp == 0x1D || cp == 0x1E || cp == 0x1F) {
                bytes = std::string(octets);
            } else {
                failed = true;
            }
        } else if (const marc8::Marc8Form* f = step.valid ? marc8::FindMarc8Form(variant, cp) : nullptr) {
            bytes = std::string(1, static_cast<char>(f->byte));
            set = f->set;
            if (set == '6' && f->byte > 0x7F) set = ':';
            if (set == '7' && f->byte > 0x7F) set = ';';
        } else if (std::uint32_t code = step.valid && cp >= 0x800 ? marc8::UcsToEacc(cp) : 0) {
            bytes = {static_cast<char>(code >> 16), static_cast<char>((code >> 8) & 0xFF),
                     static_cast<char>(code & 0xFF)};
            set = '9';
        } else {
            failed = true;
        }
        if (step.valid && (cp == 0x0361 || cp == 0x0360)) {
            // A double-width mark spans this base and the next: MARC-8 writes its
            // first half before this base and its second half before the next one.
            marks += cp == 0x0361 ? '\xEB' : '\xFA';
            markSets += '1';
            rightHalf = cp == 0x0361 ? '\xEC' : '\xFB';
            changed = true;
            continue;
        }
        if (!failed && step.valid && marc8::IsMarc8Combining(cp) && bytes.size() == 1) {
            marks += bytes;
            markSets += set;
            continue;
        }
        flush();
        haveBase = true;
        if (rightHalf) {
            marks += rightHalf;
            markSets += '1';
            rightHalf = 0;
        }
        if (failed) {
            error = true;
            char buf[16];
            static const char kHexLower[] = "0123456789abcdef";
            int n = 0;
            std::uint32_t v = cp;
            do {
                buf[n++] = kHexLower[v & 15];
                v >>= 4;
            } while (v);
            while (n < 4) buf[n++] = '0';
            baseBytes = "&#x";
            while (n) baseBytes += buf[--n];
            baseBytes += ';';
            baseSet = 0;
        } else {
            baseBytes = bytes;
            baseSet = set;
            if (is880) {
                AddSetToken(recordSets, set, true);
                AddSetToken(fieldSets, set, false);
            }
        }
    }
    flush();
    if (rightHalf) w.Write(std::string(1, rightHalf), '1');  // no base followed
    w.Finish();
    if (out != text) changed = true;
}

std::string Build066Codes(std::string_view sets, std::string_view separator) {
    std::string result;
    std::size_t pos = 0;
    while (pos <= sets.size()) {
        std::size_t blank = sets.find(' ', pos);
        if (blank == std::string_view::npos) blank = sets.size();
        std::string_view token = sets.substr(pos, blank - pos);
        pos = blank + 1;
        YieldToEvents();
        if (token.empty() || std::string_view("1234sgbp").find(token) != std::string_view::npos)
            continue;
        if (std::string_view("56789").find(token) != std::string_view::npos) {
            static const char* const kCodes[] = {"(2", "(N", "(3", "(S", "$1"};
            result += separator;
            result += kCodes[token[0] - '5'];
        } else if (token.size() == 2) {
            result += separator;
            result += token;
        }
    }
    return result;
}

namespace {

// The octets the Voyager variant gives a character of its own and LC's MARC-8 tables leave
// undefined: only these tell the variant from standard MARC-8. 0xC7 (eszett) and 0xC8
// (euro sign) are superscripts seven and eight there, but LC defines them too, so they
// prove nothing.
bool IsVoyagerOnlyOctet(int b) {
    return b == 144 || (b >= 146 && b <= 150) || b == 160 || b == 175 || b == 187 || b == 191 ||
           (b >= 201 && b <= 205) || (b >= 208 && b <= 221);
}

}  // namespace

std::string CharacterizeCharacterSetOf(std::string_view record) {
    if (record.size() >= 10 && record[9] == 'a') return "U";
    // Of the octets below 0x80 only the escape counts: the others are passed over as the
    // words that hold them allow.
    bool seen[256] = {};
    // Whether an octet only the Voyager variant defines is among them, told as each is met.
    bool voyagerOnly = false;
    if (record.size() > 24) {
        seen[27] = std::memchr(record.data() + 24, 27, record.size() - 24) != nullptr;
        for (size_t at = NextOctetFrom0x80(record, 24); at < record.size(); at = NextOctetFrom0x80(record, at + 1)) {
            const auto octet = static_cast<unsigned char>(record[at]);
            seen[octet] = true;
            voyagerOnly = voyagerOnly || IsVoyagerOnlyOctet(octet);
        }
    }
    auto any = [&](int from, int to) {
        for (int b = from; b <= to; ++b)
            if (seen[b]) return true;
        return false;
    };
    const bool escape = seen[27];
    const bool deviL = seen[190];
    const bool extendedLatin = any(192, 198);
    if (extendedLatin) return escape ? "O" : voyagerOnly ? "V" : "Y";
    if (deviL) return voyagerOnly ? "V" : escape ? "O" : "X";
    if (voyagerOnly) return escape ? "X" : "V";
    return "M";
}

std::string Marc8OctetsLcLeavesUndefined(std::string_view record) {
    bool seen[256] = {};
    for (std::size_t i = 24; i < record.size(); ++i) seen[static_cast<unsigned char>(record[i])] = true;
    std::string listed;
    static const char kHex[] = "0123456789ABCDEF";
    for (int b = 144; b <= 221; ++b) {
        if (!seen[b] || !(IsVoyagerOnlyOctet(b) || b == 190)) continue;
        if (!listed.empty()) listed += ", ";
        listed += "0x";
        listed += kHex[b >> 4];
        listed += kHex[b & 15];
    }
    return listed;
}
