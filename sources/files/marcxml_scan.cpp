#include "sources/files/marcxml_scan.h"

#include <algorithm>
#include <cstring>

#include "chars/utf8_codec.h"
#include "record/text/text_helpers.h"

namespace {

using Result = MarcXmlRecordSplitter::ScanResult;
using Scan = MarcXmlRecordSplitter::Scan;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
// Beyond these the scanner leaves the document to the parser, whose own limits differ.
constexpr size_t kLongestName = 200;
constexpr size_t kLongestValue = 1 << 16;
constexpr size_t kLongestComment = 1 << 20;
constexpr size_t kLongestRun = 1 << 20;  // of text handed on at once
constexpr size_t kDeepest = 100;
constexpr size_t kMostAttributes = 64;

// What an octet of character data is to the scanner, looked up per octet.
enum : unsigned char { kPlain, kLineFeed, kMarkup, kBracket, kHigh, kLeftToParser };

struct TextClasses {
    unsigned char Of[256] = {};
    constexpr TextClasses() {
        for (int c = 0; c < 256; ++c) {
            unsigned char kind = kLeftToParser;  // control octets and carriage return
            if ((c >= 0x20 && c < 0x80) || c == '\t') kind = kPlain;
            if (c == '\n') kind = kLineFeed;
            if (c == '<' || c == '&') kind = kMarkup;
            if (c == ']') kind = kBracket;
            if (c >= 0x80) kind = kHigh;
            Of[c] = kind;
        }
    }
};
constexpr TextClasses kText;

const unsigned char* Octets(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Octets of names and blanks, looked up per octet.
enum : unsigned char { kNameStartBit = 1, kNameBit = 2, kBlankBit = 4, kValueBit = 8 };
struct NameClasses {
    unsigned char Of[256] = {};
    constexpr NameClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
            Of[c] = static_cast<unsigned char>((letter ? kNameStartBit | kNameBit : 0) | (other ? kNameBit : 0) |
                                               (c == ' ' || c == '\t' || c == '\n' ? kBlankBit : 0) |
                                               (c >= 0x20 && c < 0x80 && c != '<' && c != '&' && c != '"' && c != '\''
                                                    ? kValueBit
                                                    : 0));
        }
    }
};
constexpr NameClasses kName;

bool IsBlank(unsigned char c) { return (kName.Of[c] & kBlankBit) != 0; }
bool IsNameOctet(unsigned char c) { return (kName.Of[c] & kNameBit) != 0; }

// The length of the UTF-8 character at `p`, of which `avail` octets are there: 0 when more
// must come to tell, -1 for what the scanner leaves to the parser (octets that are not UTF-8,
// U+FFFE and U+FFFF, which are no XML characters).
int CharacterLength(const unsigned char* p, size_t avail) {
    const unsigned lead = p[0];
    int length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (static_cast<size_t>(k) >= avail) return 0;
        const unsigned next = p[k];
        if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return -1;
    }
    if (lead == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return -1;
    return length;
}

// A character of XML, which a reference may name.
bool ReferableCharacter(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference at `i` (its "&"): the character it names, in UTF-8, and where it ends (past
// its ";"); only the predefined entities and character references.
Result ReadReference(const unsigned char* b, size_t n, size_t i, std::string& character, size_t& end) {
    constexpr size_t kLongest = 12;  // "&#x10FFFF;" with room
    end = i + 1;
    while (end < n && end - i < kLongest && b[end] != ';') ++end;
    if (end >= n) return Result::More;
    if (b[end] != ';') return Result::Doubt;
    const std::string_view name(reinterpret_cast<const char*>(b) + i + 1, end - i - 1);
    ++end;
    character.clear();
    if (name == "lt") {
        character = "<";
    } else if (name == "gt") {
        character = ">";
    } else if (name == "amp") {
        character = "&";
    } else if (name == "quot") {
        character = "\"";
    } else if (name == "apos") {
        character = "'";
    } else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7) return Result::Doubt;
        unsigned long value = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return Result::Doubt;
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if (!ReferableCharacter(value)) return Result::Doubt;
        AppendUtf8(character, static_cast<char32_t>(value));
    } else {
        return Result::Doubt;
    }
    return Result::Read;
}

// The cursor on the line that begins at document offset `start`.
void NewLine(Scan::Cursor& cur, long long start) {
    ++cur.line;
    cur.lineStart = start;
    cur.continuations = 0;
}

// Skips blanks at `j`, counting lines; whether there were any.
bool SkipBlanks(const unsigned char* b, size_t n, size_t& j, Scan::Cursor& cur, long long base) {
    if (j >= n || !IsBlank(b[j])) return false;
    for (; j < n && IsBlank(b[j]); ++j) {
        if (b[j] == '\n') NewLine(cur, base + static_cast<long long>(j) + 1);
    }
    return true;
}

// A name at `j` (one colon at most, ASCII only); `colon` where its colon is (npos: none).
// `b` is the splitter's buffer: the NUL after its last octet is no name octet, so a run of
// them stops there without a bound of its own.
Result ReadName(const unsigned char* b, size_t n, size_t& at, size_t& colon) {
    size_t j = at;
    colon = std::string_view::npos;
    if (j >= n) return Result::More;
    if ((kName.Of[b[j]] & kNameStartBit) == 0) return Result::Doubt;
    ++j;
    while ((kName.Of[b[j]] & kNameBit) != 0) ++j;
    if (j >= n) return Result::More;
    if (j - at > kLongestName) return Result::Doubt;
    if (b[j] == ':') {
        colon = j++;
        if (j >= n) return Result::More;
        if ((kName.Of[b[j]] & kNameStartBit) == 0) return Result::Doubt;
        ++j;
        while ((kName.Of[b[j]] & kNameBit) != 0) ++j;
        if (j >= n) return Result::More;
        if (j - at > kLongestName) return Result::Doubt;
        if (b[j] == ':') return Result::Doubt;
    }
    at = j;
    return Result::Read;
}

// The names the reader reads, as the callbacks take them (NUL-terminated) without a copy;
// those of the record's elements and attributes as MarcXmlElement names them.
const char* Interned(std::string_view name) {
    auto is = [name](const char* known) { return std::memcmp(name.data(), known, name.size()) == 0 ? known : nullptr; };
    const char* const* attributes = MarcXmlElement::kAttributeNames;
    const char* const* locals = MarcXmlElement::kLocalNames;
    switch (name.size()) {
        case 3: return is(attributes[MarcXmlElement::kTag]);
        case 4:
            if (name[0] == 'c') return is(attributes[MarcXmlElement::kCode]);
            if (name[0] == 'm') return is("marc");
            if (const char* known = is(attributes[MarcXmlElement::kInd1])) return known;
            return is(attributes[MarcXmlElement::kInd2]);
        case 6:
            return name[0] == 'r' ? is("record") : is(locals[static_cast<int>(MarcXmlElement::Local::Leader)]);
        case 8: return is(locals[static_cast<int>(MarcXmlElement::Local::Subfield)]);
        case 9: return is(locals[static_cast<int>(MarcXmlElement::Local::DataField)]);
        case 10: return is("collection");
        case 12: return is(locals[static_cast<int>(MarcXmlElement::Local::ControlField)]);
        default: return nullptr;
    }
}

// Whether the octets at `j` are `literal`: More where the buffer ends within it.
Result Literal(const unsigned char* b, size_t n, size_t j, std::string_view literal) {
    const size_t have = std::min(literal.size(), n - std::min(n, j));
    if (std::memcmp(b + j, literal.data(), have) != 0) return Result::Doubt;
    return have < literal.size() ? Result::More : Result::Read;
}

// The "=" after an attribute's name and the quote that opens its value; `j` after the quote.
Result OpeningQuote(const unsigned char* b, size_t n, size_t& j, Scan::Cursor& cur, long long base,
                    unsigned char& quote) {
    if (j < n && b[j] != '=') SkipBlanks(b, n, j, cur, base);
    if (j >= n) return Result::More;
    if (b[j] != '=') return Result::Doubt;
    ++j;
    if (j < n && b[j] != '"') SkipBlanks(b, n, j, cur, base);
    if (j >= n) return Result::More;
    quote = b[j];
    if (quote != '"' && quote != '\'') return Result::Doubt;
    ++j;
    return Result::Read;
}

// A quoted value of the XML declaration: ASCII letters, digits, ".", "-" and "_".
Result DeclarationValue(const unsigned char* b, size_t n, size_t& j, Scan::Cursor& cur, long long base,
                        std::string_view& value) {
    unsigned char quote = 0;
    const Result opening = OpeningQuote(b, n, j, cur, base, quote);
    if (opening != Result::Read) return opening;
    const size_t from = j;
    for (; j < n && b[j] != quote; ++j)
        if (!IsNameOctet(b[j]) || j - from > 40) return Result::Doubt;
    if (j >= n) return Result::More;
    value = std::string_view(reinterpret_cast<const char*>(b) + from, j - from);
    ++j;
    return Result::Read;
}

}  // namespace

long long MarcXmlRecordSplitter::ScanKeepsFrom() const {
    return rootSeen_ && scan_ ? std::min(scan_->markup.start, scan_->cursor.pos) : 0;
}

void MarcXmlRecordSplitter::ScanFed(bool last) {
    if (!scan_) scan_ = std::make_unique<Scan>();
    Scan& scan = *scan_;
    for (;;) {
        const size_t i = static_cast<size_t>(scan.cursor.pos - base_);
        if (i >= buffer_.size()) {
            if (!last || scan.at == Scan::At::Epilog) return;
            break;
        }
        const ScanResult result = scan.at == Scan::At::Content ? scan.Content(*this) : scan.Outside(*this, i);
        if (result == ScanResult::Read) continue;
        if (result == ScanResult::More && !last) return;
        break;
    }
    HandOver();
}

// The parser reads the document from where the scanner stopped: the open record's start,
// or the place it was not sure of, after the tags still open there.
void MarcXmlRecordSplitter::HandOver() {
    scanning_ = false;
    if (!rootSeen_ || !scan_) {
        // Nothing is dropped before the root element begins: the parser reads it all.
        pieceStarts_.clear();
        ParseChunks(buffer_, ended_);
        return;
    }
    const Scan& scan = *scan_;
    // In a record the parser reads it again from its start. Outside one it reads again from
    // the last tag or comment read, or, where that ended an element, from its end (what the
    // parser then stands at is as it was there).
    long long from = scan.markup.start;
    Scan::Spot to = scan.markup.startSpot;
    bool afterEnd = false;
    if (recordDepth_ >= 0) {
        from = recordStart_;
        to = scan.recordSpot;
    } else if (scan.markup.endsElement) {
        from = scan.markup.end;
        to = scan.markup.endSpot;
        afterEnd = true;
    }
    const std::string head = scan.Head(from, to, afterEnd);
    buffer_.replace(0, static_cast<size_t>(from - base_), head);
    shift_ = from - static_cast<long long>(head.size());
    base_ = shift_;
    replayFrom_ = from;
    scopes_.clear();
    recordDepth_ = -1;
    recordStart_ = -1;
    recordBinding_.clear();
    outsideBindings_.clear();
    gathering_ = false;
    elements_.Clear();
    open_.clear();
    scan_.reset();
    // The parser is given the document in the pieces it came in, from where it reads on: what
    // it makes of a piece's end (a character or tag cut there) is then as it would have been.
    size_t at = 0;
    for (const long long start : pieceStarts_) {
        if (start <= from) continue;
        const size_t end = head.size() + static_cast<size_t>(start - from);
        if (end > buffer_.size()) break;
        ParseChunks(std::string_view(buffer_).substr(at, end - at), false);
        at = end;
        if (failed_) break;
    }
    if (!failed_) ParseChunks(std::string_view(buffer_).substr(at), ended_);
    pieceStarts_.clear();
}

std::string MarcXmlRecordSplitter::Scan::Head(long long from, Spot to, bool afterEnd) const {
    std::string head = prolog;
    Spot at = rootStart.spot;
    auto padTo = [&](Spot next) {
        if (next.line > at.line) {
            head.append(static_cast<size_t>(next.line - at.line), '\n');
            at = {next.line, 1};
        }
        if (next.column > at.column) head.append(static_cast<size_t>(next.column - at.column), ' ');
        at = next;
    };
    auto put = [&](const Kept& kept) {
        padTo(kept.spot);
        head += kept.text;
        for (const char c : kept.text) {
            if (c == '\n') {
                ++at.line;
                at.column = 1;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++at.column;
            }
        }
    };
    if (rootStart.start < from) put(rootStart);
    for (const Kept& kept : outside)
        if (kept.start < from) put(kept);
    if (rootEnded && rootEnd.start < from) put(rootEnd);
    // Where the parser reads on just after an element's end, what stood between is a comment
    // of the same lines and columns, after which it stands as it would after the end tag (a
    // run of blanks would be character data it might still be reading).
    const bool fits = to.line > at.line ? to.column >= 4 : to.column - at.column >= 7;
    if (afterEnd && fits && (to.line > at.line || to.column > at.column)) {
        head += "<!--";
        at.column += 4;
        padTo({to.line, to.column - 3});
        head += "-->";
        at = to;
    }
    padTo(to);
    return head;
}

// Reads on in the root element's content while what it finds is read, up to the end of the
// buffer or of the root element.
Result Scan::Content(MarcXmlRecordSplitter& splitter) {
    // The callbacks leave the buffer as it is.
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    Result result = Result::Read;
    while (result == Result::Read && at == At::Content) {
        const size_t i = static_cast<size_t>(cursor.pos - splitter.base_);
        if (i >= n) break;
        if (b[i] == '&') {
            result = Reference(splitter, i);
        } else if (b[i] != '<') {
            result = Text(splitter, i);
        } else if (i + 1 >= n) {
            result = Result::More;
        } else if (b[i + 1] == '/') {
            result = EndTag(splitter, i);
        } else if (b[i + 1] == '!') {
            result = Literal(b, n, i, "<!--");
            if (result == Result::Read) result = Comment(splitter, i);
        } else if (b[i + 1] == '?') {
            result = Result::Doubt;
        } else {
            result = StartTag(splitter, i);
        }
    }
    return result;
}

Result Scan::Outside(MarcXmlRecordSplitter& splitter, size_t i) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    if (IsBlank(b[i])) {
        size_t j = i;
        SkipBlanks(b, n, j, cursor, splitter.base_);
        cursor.pos = splitter.base_ + static_cast<long long>(j);
        return Result::Read;
    }
    if (b[i] != '<') return Result::Doubt;
    if (i + 1 >= n) return Result::More;
    if (b[i + 1] == '!') {
        const Result comment = Literal(b, n, i, "<!--");
        return comment == Result::Read ? Comment(splitter, i) : comment;
    }
    if (b[i + 1] == '?') {
        if (at != At::Prolog || cursor.pos != 0) return Result::Doubt;
        const Result declaration = Literal(b, n, i, "<?xml");
        if (declaration != Result::Read) return declaration;
        return Declaration(splitter);
    }
    if (at == At::Epilog) return Result::Doubt;
    return StartTag(splitter, i);
}

Result Scan::Text(MarcXmlRecordSplitter& splitter, size_t i) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = std::min(splitter.buffer_.size(), i + kLongestRun);
    const long long base = splitter.base_;
    Cursor cur = cursor;
    size_t j = i;
    for (;;) {
        // The NUL after the buffer's last octet is no plain octet: a run stops there, or at
        // the end of the longest one, whichever comes first.
        while (kText.Of[b[j]] == kPlain) ++j;
        if (j >= n) {
            j = n;
            break;
        }
        const unsigned char kind = kText.Of[b[j]];
        if (kind == kLineFeed) {
            ++j;
            NewLine(cur, base + static_cast<long long>(j));
        } else if (kind == kMarkup) {
            break;
        } else if (kind == kBracket) {
            // "]]>" may not stand in character data.
            if (j + 2 >= n) break;
            if (b[j + 1] == ']' && b[j + 2] == '>') return Result::Doubt;
            ++j;
        } else if (kind == kHigh) {
            const int length = CharacterLength(b + j, n - j);
            if (length < 0) return Result::Doubt;
            if (length == 0) break;
            cur.continuations += length - 1;
            j += static_cast<size_t>(length);
        } else {
            return Result::Doubt;
        }
    }
    if (j == i) return Result::More;
    if (splitter.recordDepth_ >= 0) splitter.Characters(splitter.buffer_.data() + i, static_cast<int>(j - i));
    cur.pos = base + static_cast<long long>(j);
    cursor = cur;
    return Result::Read;
}

Result Scan::Reference(MarcXmlRecordSplitter& splitter, size_t i) {
    size_t end = 0;
    const Result result = ReadReference(Octets(splitter.buffer_), splitter.buffer_.size(), i, reference, end);
    if (result != Result::Read) return result;
    if (splitter.recordDepth_ >= 0) splitter.Characters(reference.data(), static_cast<int>(reference.size()));
    cursor.pos = splitter.base_ + static_cast<long long>(end);
    return Result::Read;
}

Result Scan::Comment(MarcXmlRecordSplitter& splitter, size_t i) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    const long long base = splitter.base_;
    Cursor cur = cursor;
    size_t j = i + 4;
    for (;;) {
        if (j >= n) return Result::More;
        if (j - i > kLongestComment) return Result::Doubt;
        const unsigned char c = b[j];
        if (c == '-') {
            // "--" may only end a comment.
            if (j + 2 >= n) return Result::More;
            if (b[j + 1] != '-') {
                ++j;
                continue;
            }
            if (b[j + 2] != '>') return Result::Doubt;
            j += 3;
            break;
        }
        const unsigned char kind = kText.Of[c];
        if (kind == kPlain || kind == kMarkup || kind == kBracket) {
            ++j;
        } else if (kind == kLineFeed) {
            ++j;
            NewLine(cur, base + static_cast<long long>(j));
        } else if (kind == kHigh) {
            const int length = CharacterLength(b + j, n - j);
            if (length < 0) return Result::Doubt;
            if (length == 0) return Result::More;
            cur.continuations += length - 1;
            j += static_cast<size_t>(length);
        } else {
            return Result::Doubt;
        }
    }
    markup = {cursor.pos, base + static_cast<long long>(j), cursor.Here(), Spot{}, false};
    cur.pos = base + static_cast<long long>(j);
    cursor = cur;
    markup.endSpot = cursor.Here();
    return Result::Read;
}

// `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>`, the encoding and the
// standalone declaration optional; any other version or encoding is the parser's.
Result Scan::Declaration(MarcXmlRecordSplitter& splitter) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    const long long base = splitter.base_;
    Cursor cur = cursor;
    size_t j = 5;
    std::string_view value;
    if (!SkipBlanks(b, n, j, cur, base)) return j >= n ? Result::More : Result::Doubt;
    Result result = Literal(b, n, j, "version");
    if (result != Result::Read) return result;
    j += 7;
    result = DeclarationValue(b, n, j, cur, base, value);
    if (result != Result::Read) return result;
    if (value != "1.0") return Result::Doubt;
    bool blank = SkipBlanks(b, n, j, cur, base);
    for (const std::string_view name : {std::string_view("encoding"), std::string_view("standalone")}) {
        if (!blank) break;
        result = Literal(b, n, j, name);
        if (result == Result::More) return result;
        if (result == Result::Doubt) continue;
        j += name.size();
        result = DeclarationValue(b, n, j, cur, base, value);
        if (result != Result::Read) return result;
        if (name == "encoding" ? LowerAscii(std::string(value)) != "utf-8" : (value != "yes" && value != "no")) return Result::Doubt;
        blank = SkipBlanks(b, n, j, cur, base);
    }
    result = Literal(b, n, j, "?>");
    if (result != Result::Read) return result;
    cur.pos = base + static_cast<long long>(j) + 2;
    cursor = cur;
    return Result::Read;
}

Result Scan::StartTag(MarcXmlRecordSplitter& splitter, size_t i) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    if (open.size() >= kDeepest) return Result::Doubt;
    Cursor cur = cursor;
    size_t j = i + 1;
    size_t colon = 0;
    Result result = ReadName(b, n, j, colon);
    if (result != Result::Read) return result;
    const std::string_view qualified(splitter.buffer_.data() + i + 1, j - i - 1);
    const size_t prefixLength = colon == std::string_view::npos ? 0 : colon - i - 1;
    const std::string_view prefix = qualified.substr(0, prefixLength);
    const std::string_view local = colon == std::string_view::npos ? qualified : qualified.substr(prefixLength + 1);
    bool empty = false;
    long closeLine = 0;
    result = ReadAttributes(splitter, j, cur, empty, closeLine);
    if (result != Result::Read) return result;
    // An empty-element tag on one line (after one that is a record, what follows is read
    // again from its end).
    if (prefix == "xml" || prefix == "xmlns" || (empty && closeLine != cursor.line)) return Result::Doubt;

    // The names and URIs as the parser hands them on, NUL-terminated; the scratch holds at
    // most each octet of the tag and a NUL after it, so it is not moved while it is filled.
    scratch.clear();
    scratch.reserve(2 * (j - i) + 16);
    auto copy = [this](std::string_view text) {
        const char* at = scratch.data() + scratch.size();
        scratch.append(text);
        scratch.push_back('\0');
        return at;
    };
    auto put = [&copy](std::string_view text) {
        const char* known = Interned(text);
        return known != nullptr ? known : copy(text);
    };
    const char* knownName = Interned(local);
    const char* localName = knownName != nullptr ? knownName : copy(local);
    const char* prefixName = prefix.empty() ? nullptr : put(prefix);
    for (Declared& declaration : declared) {
        declaration.prefixName = declaration.prefix.empty() ? nullptr : put(declaration.prefix);
        declaration.uriName = put(declaration.uri);
    }
    // An element of its parent's prefix, declaring nothing, is in its parent's namespace.
    const char* uri = nullptr;
    if (!open.empty() && declared.empty() && open.back().prefixLength == prefixLength &&
        std::string_view(names).substr(open.back().nameStart, prefixLength) == prefix) {
        uri = open.back().uri;
    } else if (Resolve(splitter, prefix, uri) != Result::Read) {
        return Result::Doubt;
    }
    // The attributes as the callbacks take them: local name, prefix, namespace, value and its end.
    attributePointers.resize(5 * attributes.size());
    const char** to = attributePointers.data();
    for (Attribute& attribute : attributes) {
        attribute.uri = nullptr;
        if (attribute.hasPrefix && (Resolve(splitter, attribute.prefix, attribute.uri) != Result::Read || attribute.uri == nullptr))
            return Result::Doubt;
        const char* value = attribute.decoded ? values.data() : splitter.buffer_.data();
        to[0] = put(attribute.local);
        to[1] = attribute.hasPrefix ? put(attribute.prefix) : nullptr;
        to[2] = attribute.uri;
        to[3] = value + attribute.valueBegin;
        to[4] = value + attribute.valueEnd;
        to += 5;
    }
    // Two attributes of one namespace and local name are no more well formed than two of one name.
    for (size_t a = 0; a < attributes.size(); ++a)
        for (size_t z = a + 1; z < attributes.size(); ++z)
            if (attributes[a].hasPrefix && attributes[z].hasPrefix && attributes[a].local == attributes[z].local &&
                std::strcmp(attributes[a].uri, attributes[z].uri) == 0)
                return Result::Doubt;
    Begin(splitter, i, j, cur, empty, closeLine, qualified, prefixLength, localName, prefixName, uri,
          prefixLength == 0 ? knownName : nullptr);
    return Result::Read;
}

// The attributes and namespace declarations of the start tag whose name ends at `j`, to its
// ">" or "/>".
Result Scan::ReadAttributes(MarcXmlRecordSplitter& splitter, size_t& j, Cursor& cur, bool& empty, long& closeLine) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    const long long base = splitter.base_;
    declared.clear();
    attributes.clear();
    values.clear();
    for (;;) {
        const bool blank = SkipBlanks(b, n, j, cur, base);
        if (j >= n) return Result::More;
        if (b[j] == '>' || b[j] == '/') {
            if (b[j] == '/') {
                if (j + 1 >= n) return Result::More;
                if (b[j + 1] != '>') return Result::Doubt;
            }
            empty = b[j] == '/';
            closeLine = cur.line;
            j += empty ? 2 : 1;
            return Result::Read;
        }
        if (!blank) return Result::Doubt;
        const size_t nameFrom = j;
        size_t colon = 0;
        Result result = ReadName(b, n, j, colon);
        if (result != Result::Read) return result;
        const std::string_view name(splitter.buffer_.data() + nameFrom, j - nameFrom);
        unsigned char quote = 0;
        result = OpeningQuote(b, n, j, cur, base, quote);
        if (result != Result::Read) return result;
        const size_t valueFrom = j;
        // The value as the parser hands it on: a blank other than the space made one, a
        // reference replaced by its character, but an ampersand kept as the reference
        // "&#38;" (entities are not substituted). `plain` while it is the value as written.
        bool plain = true;
        const size_t decodedFrom = values.size();
        while (j < n && (kName.Of[b[j]] & kValueBit) != 0) ++j;
        while (j >= n || b[j] != quote) {
            if (j >= n) return Result::More;
            const unsigned char c = b[j];
            if (c == quote) break;
            if (j - valueFrom > kLongestValue) return Result::Doubt;
            if (c >= 0x20 && c < 0x80 && c != '<' && c != '&') {
                if (!plain) values.push_back(static_cast<char>(c));
                ++j;
                continue;
            }
            if (c == '<' || c == '\r' || (c < 0x20 && c != '\t' && c != '\n')) return Result::Doubt;
            if (c >= 0x80) {
                const int length = CharacterLength(b + j, n - j);
                if (length < 0) return Result::Doubt;
                if (length == 0) return Result::More;
                if (!plain) values.append(splitter.buffer_, j, static_cast<size_t>(length));
                cur.continuations += length - 1;
                j += static_cast<size_t>(length);
                continue;
            }
            if (plain) {
                values.append(splitter.buffer_, valueFrom, j - valueFrom);
                plain = false;
            }
            if (c == '&') {
                size_t end = 0;
                const Result read = ReadReference(b, n, j, reference, end);
                if (read != Result::Read) return read;
                values += reference == "&" ? std::string_view("&#38;") : std::string_view(reference);
                j = end;
                continue;
            }
            values.push_back(' ');
            if (c == '\n') NewLine(cur, base + static_cast<long long>(j) + 1);
            ++j;
        }
        if (j - valueFrom > kLongestValue) return Result::Doubt;
        const std::string_view value =
            plain ? std::string_view(splitter.buffer_.data() + valueFrom, j - valueFrom)
                  : std::string_view(values).substr(decodedFrom);
        const size_t valueEnd = j++;
        const size_t split = colon == std::string_view::npos ? std::string_view::npos : colon - nameFrom;
        const std::string_view head = split == std::string_view::npos ? std::string_view() : name.substr(0, split);
        if (split == std::string_view::npos ? name == "xmlns" : head == "xmlns") {
            const std::string_view declaredPrefix = split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
            if (!plain || declaredPrefix == "xml" || declaredPrefix == "xmlns" || value.empty() ||
                value == kXmlNamespace || value == kXmlnsNamespace)
                return Result::Doubt;
            for (const Declared& other : declared)
                if (other.prefix == declaredPrefix) return Result::Doubt;
            declared.push_back({declaredPrefix, value});
        } else {
            for (const Attribute& other : attributes)
                if (other.name == name) return Result::Doubt;
            const bool hasPrefix = split != std::string_view::npos;
            attributes.emplace_back(name, head, hasPrefix ? name.substr(split + 1) : name,
                                    plain ? valueFrom : decodedFrom, plain ? valueEnd : values.size(), !plain,
                                    hasPrefix);
        }
        if (declared.size() + attributes.size() > kMostAttributes) return Result::Doubt;
    }
}

// The namespace `prefix` stands for at the start tag being read ("": the default; nullptr:
// none). A prefix bound nowhere is the parser's to name.
Result Scan::Resolve(MarcXmlRecordSplitter& splitter, std::string_view prefix, const char*& uri) {
    uri = nullptr;
    if (prefix == "xml") {
        uri = kXmlNamespace.data();
        return Result::Read;
    }
    for (const Declared& declaration : declared) {
        if (declaration.prefix != prefix) continue;
        uri = declaration.uriName;
        return Result::Read;
    }
    // The splitter's scopes keep each open element's bindings where they stay while it is open.
    for (auto scope = splitter.scopes_.rbegin(); scope != splitter.scopes_.rend(); ++scope) {
        for (const auto& [bound, boundUri] : scope->Bindings) {
            if (bound != prefix) continue;
            uri = boundUri.c_str();
            return Result::Read;
        }
    }
    return prefix.empty() ? Result::Read : Result::Doubt;
}

// Hands the start tag read from `i` to `j` to the callbacks, and keeps what the parser would
// need of it.
void Scan::Begin(MarcXmlRecordSplitter& splitter, size_t i, size_t j, const Cursor& cur, bool empty, long closeLine,
                 std::string_view qualified, size_t prefixLength, const char* localName, const char* prefixName,
                 const char* uri, const char* writtenName) {
    namespacePointers.resize(2 * declared.size());
    for (size_t d = 0; d < declared.size(); ++d) {
        namespacePointers[2 * d] = declared[d].prefixName;
        namespacePointers[2 * d + 1] = declared[d].uriName;
    }
    const char* buffer = splitter.buffer_.data();
    const long long base = splitter.base_;
    const Spot spot = cursor.Here();
    const bool root = at == At::Prolog;
    if (root) {
        prolog.assign(splitter.buffer_, 0, i);
        rootStart = {std::string(buffer + i, j - i), base + static_cast<long long>(i), spot};
        at = At::Content;
    }
    cursor = cur;
    cursor.pos = base + static_cast<long long>(j);
    markup.Set(base + static_cast<long long>(i), cursor.pos, spot, cursor.Here(), false);
    const bool outsideRecord = splitter.recordDepth_ < 0;
    const MarcXmlRecordSplitter::TagPlace place{base + static_cast<long long>(i), closeLine};
    splitter.StartElement(localName, prefixName, uri, static_cast<int>(declared.size()), namespacePointers.data(),
                          static_cast<int>(attributes.size()), attributePointers.data(), &place);
    const bool recordBegins = outsideRecord && splitter.recordDepth_ >= 0;
    if (recordBegins) recordSpot = spot;
    markup.endsElement = empty && recordBegins;
    if (empty) {
        splitter.EndElement(nullptr, nullptr, cursor.pos);
        if (root) {
            rootEnded = true;
            rootEnd = {std::string(), cursor.pos, cursor.Here()};
            at = At::Epilog;
        }
        return;
    }
    const bool kept = !root && splitter.recordDepth_ < 0;
    if (kept) outside.push_back({std::string(buffer + i, j - i), base + static_cast<long long>(i), spot});
    // A namespace declared here is kept in the splitter's scope of this element, and the
    // children that name no other are in it.
    if (!declared.empty()) {
        const std::string_view prefix = qualified.substr(0, prefixLength);
        uri = nullptr;
        for (const auto& [bound, boundUri] : splitter.scopes_.back().Bindings)
            if (bound == prefix) uri = boundUri.c_str();
        if (uri == nullptr) Resolve(splitter, prefix, uri);
    }
    open.push_back({names.size(), static_cast<unsigned>(qualified.size()), static_cast<unsigned>(prefixLength), uri,
                    writtenName, kept});
    if (writtenName == nullptr) names.append(qualified);
}

Result Scan::EndTag(MarcXmlRecordSplitter& splitter, size_t i) {
    const unsigned char* b = Octets(splitter.buffer_);
    const size_t n = splitter.buffer_.size();
    const long long base = splitter.base_;
    if (open.empty()) return Result::Doubt;
    // The end tag names the open element, as written, and ends there.
    const Open& element = open.back();
    size_t j = i + 2 + element.nameLength;
    if (j >= n) return Result::More;
    const char* name = element.name != nullptr ? element.name : names.data() + element.nameStart;
    if (std::memcmp(b + i + 2, name, element.nameLength) != 0) return Result::Doubt;
    // An end tag on one line (what follows it is read again from its end).
    Cursor cur = cursor;
    SkipBlanks(b, n, j, cur, base);
    if (j >= n) return Result::More;
    if (b[j] != '>' || cur.line != cursor.line) return Result::Doubt;
    ++j;
    const Spot spot = cursor.Here();
    cursor = cur;
    cursor.pos = base + static_cast<long long>(j);
    markup.Set(base + static_cast<long long>(i), cursor.pos, spot, cursor.Here(), true);
    splitter.EndElement(nullptr, nullptr, cursor.pos);
    names.resize(element.nameStart);
    if (element.kept) outside.pop_back();
    open.pop_back();
    if (open.empty()) {
        rootEnded = true;
        rootEnd = {std::string(splitter.buffer_.data() + i, j - i), base + static_cast<long long>(i), spot};
        at = At::Epilog;
    }
    return Result::Read;
}
