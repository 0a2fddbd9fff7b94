/*
 * Converts field text to and from a display form in which octets can appear as "\&H" and two
 * hexadecimal digits, and renders the leader and 008 of a record as a block of labelled lines.
 * RecordTextFromHexDisplay reads what HexDisplayFromRecordText writes, so both must agree on the
 * escape form and on the bar as the delimiter. FixedFieldBlock picks a layout by record kind: rows
 * of Element go through PlainLayout or, for kind 'A' with allowed values given, through
 * FixedFieldElement, which highlights values outside them. Nothing is kept between calls except
 * constant layout tables.
 */
#include "record/display/record_display.h"

#include <array>
#include <vector>
#include "record/model/field_text_guard.h"

#include "record/text/text_helpers.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes a fixed five characters, high digit first: 0xE9 gives "\&HE9". The reader takes up to two
// characters after "\&H", so a shorter form would draw the following text into the number.
void AppendHexOctet(std::string& out, unsigned char octet) {
    out += "\\&H";
    out += kHexDigits[octet >> 4];
    out += kHexDigits[octet & 0x0F];
}

// An ASCII character that would not read back as itself: the bar (read as a delimiter)
// and a backslash that begins "\&H" (read as an escape).
bool NeedsEscape(const std::string& text, std::size_t pos) {
    if (text[pos] == '|') return true;
    // For a backslash at the very end, pos + 1 equals the size; compare accepts that and finds an
    // empty rest, which differs from "&H", so the backslash stays plain.
    return text[pos] == '\\' && text.compare(pos + 1, 2, "&H") == 0;
}

// Accepts both letter cases, although AppendHexOctet writes upper case.
int HexDigitOrF(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Not a hexadecimal digit: read as F, as the form always has.
    return 15;
}

// One element of a layout: a label followed by the value at a MARC position (counted
// from 0) of the leader ('L') or the 008 ('8'); a length of 0 makes a bare label.
struct Element {
    const char* label;
    // Both renderers test for 'L' and read any other value as the 008.
    char source;
    int position;
    int length;
};
using Line = std::vector<Element>;

// Joins label and value for each element without adding blanks, so column alignment rests entirely
// on the padding inside the labels. Every line, the last included, ends with lineBreak.
std::string PlainLayout(const std::vector<Line>& lines, const std::string& leader,
                        const std::string& f008, const std::string& lineBreak) {
    std::string out;
    for (const auto& line : lines) {
        for (const auto& e : line) {
            out += e.label;
            // Mid counts from 1 and the tables from 0, hence the + 1: position 5 of the leader is
            // fetched as character 6.
            if (e.length > 0) out += Mid(e.source == 'L' ? leader : f008, e.position + 1, e.length);
        }
        out += lineBreak;
    }
    return out;
}

const std::vector<Line>& AuthorityPlainLines() {
    static const std::vector<Line> lines = {
        {{"Rec stat: ", 'L', 5, 1}, {"  Entered: ", '8', 0, 6}, {" Char:      ", 'L', 9, 1}},
        {{"Type:     ", 'L', 6, 1}, {"  Upd status:  ", '8', 31, 1}, {"  Enc lvl:   ", 'L', 17, 1},
         {"  Source:   ", '8', 39, 1}},
        {{"Roman:    ", '8', 7, 1}, {"  Ref status:  ", '8', 29, 1}, {"  Mod rec:   ", '8', 38, 1},
         {"  Name use: ", '8', 14, 1}},
        {{"Govt agn: ", '8', 28, 1}, {"  Auth status: ", '8', 33, 1}, {"  Subj:      ", '8', 11, 1},
         {"  Subj use: ", '8', 15, 1}},
        {{"Series:   ", '8', 12, 1}, {"  Auth/ref:    ", '8', 9, 1}, {"  Geo subd:  ", '8', 6, 1},
         {"  Ser use:  ", '8', 16, 1}},
        {{"Ser num:  ", '8', 13, 1}, {"  Name:        ", '8', 32, 1}, {"  Subdiv tp: ", '8', 17, 1},
         {"  Rules:    ", '8', 10, 1}},
    };
    return lines;
}

// Same positions in the same order as AuthorityPlainLines, but with shorter labels, because
// FixedFieldElement puts a blank after the label and another after the value. "Type:    " and "
// Upd status: " thus come out spaced like "Type:     " and "  Upd status:  " in the plain table. A
// change to one table usually needs its counterpart in the other.
const std::vector<Line>& AuthorityValidatedLines() {
    static const std::vector<Line> lines = {
        {{"Rec stat:", 'L', 5, 1}, {" Entered:", '8', 0, 6}, {"Char:     ", 'L', 9, 1}},
        {{"Type:    ", 'L', 6, 1}, {" Upd status: ", '8', 31, 1}, {" Enc lvl:  ", 'L', 17, 1},
         {" Source:  ", '8', 39, 1}},
        {{"Roman:   ", '8', 7, 1}, {" Ref status: ", '8', 29, 1}, {" Mod rec:  ", '8', 38, 1},
         {" Name use:", '8', 14, 1}},
        {{"Govt agn:", '8', 28, 1}, {" Auth status:", '8', 33, 1}, {" Subj:     ", '8', 11, 1},
         {" Subj use:", '8', 15, 1}},
        {{"Series:  ", '8', 12, 1}, {" Auth/ref:   ", '8', 9, 1}, {" Geo subd: ", '8', 6, 1},
         {" Ser use: ", '8', 16, 1}},
        {{"Ser num: ", '8', 13, 1}, {" Name:       ", '8', 32, 1}, {" Subdiv tp:", '8', 17, 1},
         {" Rules:   ", '8', 10, 1}},
    };
    return lines;
}

// Shared by kinds B, S, P, M and F; D and U start with lines of their own.
const Line kBibliographicFirstLine = {
    {"Rec stat: ", 'L', 5, 1}, {"  Entered: ", '8', 0, 6}, {"  Char:    ", 'L', 9, 1}};

// Builds the layout of one kind anew on each call. The same label can stand for different
// positions: "Form" is read from 008 position 23 for B, S and M, but from 29 for P and F, so rows
// can't be copied between kinds unchecked.
std::vector<Line> BibliographicLines(char kind) {
    switch (kind) {
        // The two dates are separate elements, the second with a bare comma as its label:
        // "19981999" at 008 positions 7 to 14 shows as "Dates: 1998,1999".
        case 'B':
            return {kBibliographicFirstLine,
                    {{"Type: ", 'L', 6, 1}, {"  ELvl: ", 'L', 17, 1}, {"     Srce: ", '8', 39, 1},
                     {"  Audn: ", '8', 22, 1}, {"  Ctrl: ", 'L', 8, 1}, {"  Lang: ", '8', 35, 3}},
                    {{"BLvl: ", 'L', 7, 1}, {"  Form: ", '8', 23, 1}, {"     Conf: ", '8', 29, 1},
                     {"  Biog: ", '8', 34, 1}, {"  MRec: ", '8', 38, 1}, {"  Ctry: ", '8', 15, 3}},
                    {{"         Cont: ", '8', 24, 4}, {"  GPub: ", '8', 28, 1}, {"  LitF: ", '8', 33, 1},
                     {"  Indx: ", '8', 31, 1}},
                    {{"Desc: ", 'L', 18, 1}, {"  Ills: ", '8', 18, 4}, {"  Fest: ", '8', 30, 1},
                     {"  DtSt: ", '8', 6, 1}, {"  Dates: ", '8', 7, 4}, {",", '8', 11, 4}}};
        case 'S':
            return {kBibliographicFirstLine,
                    {{"Type: ", 'L', 6, 1}, {"  ELvl: ", 'L', 17, 1}, {"  Srce: ", '8', 39, 1},
                     {"    GPub: ", '8', 28, 1}, {"  Ctrl: ", 'L', 8, 1}, {"  Lang: ", '8', 35, 3}},
                    {{"BLvl: ", 'L', 7, 1}, {"  Form: ", '8', 23, 1}, {"  Conf: ", '8', 29, 1},
                     {"    Freq: ", '8', 18, 1}, {"  MRec: ", '8', 38, 1}, {"  Ctry: ", '8', 15, 3}},
                    {{"S/L:  ", '8', 34, 1}, {"  Orig: ", '8', 22, 1}, {"  EntW: ", '8', 24, 1},
                     {"    Regl: ", '8', 19, 1}, {"  Alph: ", '8', 33, 1}},
                    {{"Desc: ", 'L', 18, 1}, {"  SrTp: ", '8', 21, 1}, {"  Cont: ", '8', 25, 3},
                     {"  DtSt: ", '8', 6, 1}, {"  Dates: ", '8', 7, 4}, {",", '8', 11, 4}}};
        case 'P':
            return {kBibliographicFirstLine,
                    {{"Type: ", 'L', 6, 1}, {"  ELvl: ", 'L', 17, 1}, {"  Srce: ", '8', 39, 1},
                     {"   Relf: ", '8', 18, 4}, {"  Ctrl: ", 'L', 8, 1}, {"  Lang: ", '8', 35, 3}},
                    {{"BLvl: ", 'L', 7, 1}, {"  Form: ", '8', 29, 1}, {"  GPub: ", '8', 28, 1},
                     {"   SpFm: ", '8', 33, 2}, {"    MRec: ", '8', 38, 1}, {"  Ctry: ", '8', 15, 3}},
                    {{"CrTp: ", '8', 25, 1}, {"  Indx: ", '8', 31, 1}, {"  Proj: ", '8', 22, 2},
                     {"  DtSt: ", '8', 6, 1}, {"     Dates: ", '8', 7, 4}, {",", '8', 11, 4}}};
        // The third line opens with a bare label of blanks (length 0), which indents "Part"
        // without fetching a value.
        case 'M':
            return {kBibliographicFirstLine,
                    {{"Type: ", 'L', 6, 1}, {"  ELvl: ", 'L', 17, 1}, {"  Srce: ", '8', 39, 1},
                     {"   Audn: ", '8', 22, 1}, {"       Ctrl: ", 'L', 8, 1}, {"  Lang: ", '8', 35, 3}},
                    {{"BLvl: ", 'L', 7, 1}, {"  Form: ", '8', 23, 1}, {"  Comp: ", '8', 18, 2},
                     {"  AccM: ", '8', 24, 6}, {"  MRec: ", '8', 38, 1}, {"  Ctry: ", '8', 15, 3}},
                    {{"       ", '8', 0, 0}, {"  Part: ", '8', 21, 1}, {"  TrAr: ", '8', 33, 1}},
                    {{"Desc: ", 'L', 18, 1}, {"  FMus: ", '8', 20, 1}, {"  LTxt: ", '8', 30, 2},
                     {"  DtSt: ", '8', 6, 1}, {"       Dates: ", '8', 7, 4}, {",", '8', 11, 4}}};
        case 'F':
            return {kBibliographicFirstLine,
                    {{"Type: ", 'L', 6, 1}, {"  ELvl: ", 'L', 17, 1}, {"  Srce: ", '8', 39, 1},
                     {"  Audn: ", '8', 22, 1}, {"    Ctrl: ", 'L', 8, 1}, {"  Lang: ", '8', 35, 3}},
                    {{"BLvl: ", 'L', 7, 1}, {"  Form: ", '8', 29, 1}, {"  GPub: ", '8', 28, 1},
                     {"  Time: ", '8', 18, 3}, {"  MRec: ", '8', 38, 1}, {"  Ctry: ", '8', 15, 3}},
                    {{"Desc: ", 'L', 18, 1}, {"  TMat: ", '8', 33, 1}, {"  Tech: ", '8', 34, 1},
                     {"  DtSt: ", '8', 6, 1}, {"    Dates: ", '8', 7, 4}, {",", '8', 11, 4}}};
        case 'D':
            return {{{"Rec stat: ", 'L', 5, 1}, {" Entered: ", '8', 0, 6}},
                    {{"Type: ", 'L', 6, 1}, {" ELvl: ", 'L', 17, 1}, {" Srce: ", '8', 39, 1},
                     {" Audn:  ", '8', 22, 1}, {" Ctrl: ", 'L', 8, 1}, {" Lang: ", '8', 35, 3}},
                    {{"BLvl: ", 'L', 7, 1}, {" File: ", '8', 26, 1}, {" GPub: ", '8', 28, 1},
                     {" MRec:  ", '8', 38, 1}, {" Ctry:  ", '8', 15, 3}},
                    {{"Desc: ", 'L', 18, 1}, {" DtSt: ", '8', 6, 1}, {" Dates: ", '8', 7, 4},
                     {",", '8', 11, 4}}};
        case 'U':
            return {{{"FMT U  SRC ", '8', 39, 1}, {" PLACE ", '8', 15, 3}, {" LANG ", '8', 35, 3},
                     {" MOD ", '8', 38, 1}, {" REPRO ", '8', 23, 1}, {" D/CODE ", '8', 6, 1},
                     {" DT/1 ", '8', 7, 4}, {" DT/2 ", '8', 11, 4}}};
        // An unknown kind has no lines, which PlainLayout turns into an empty string.
        // FixedFieldBlock passes just the seven kinds handled above.
        default:
            return {};
    }
}

}  // namespace

// Works from left to right in three steps: copy a plain run, else measure the character at pos,
// then escape, translate or copy it. With utf8 set, whole multi-octet characters are escaped octet
// by octet (C3 A9 gives "\&HC3\&HA9"); otherwise single octets are judged by value.
std::string HexDisplayFromRecordText(const std::string& text, bool utf8) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of printable ASCII other than the bar and the backslash is copied as it is.
        static constexpr auto kPlain = [] {
            // Built at compile time. The bar and the backslash are left out so that they reach the
            // slower tests below, as do controls and octets from 0x80 on.
            std::array<bool, 256> plainOctet{};
            for (int o = 0x20; o < 0x80; ++o) plainOctet[static_cast<std::size_t>(o)] = o != '|' && o != '\\';
            return plainOctet;
        }();
        std::size_t plain = pos;
        while (plain < text.size() && kPlain[static_cast<unsigned char>(text[plain])]) ++plain;
        if (plain > pos) {
            out.append(text, pos, plain - pos);
            pos = plain;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        std::size_t n = 1;
        bool escape = false;
        if (utf8) {
            // Length announced by the first octet. With E2 82 followed by a bar, three octets are
            // announced, but the loop stops at n = 2, and the bar is handled in its own turn.
            const std::size_t announced = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            // A cut character ends before the next octet that is no continuation octet,
            // so that a delimiter after it is never hidden inside its escapes.
            while (n < announced && pos + n < text.size() &&
                   (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80)
                ++n;
            // The second test catches a lead octet whose continuation is missing altogether, where
            // n stays 1.
            escape = n > 1 || (c >= 0xC0);
        } else {
            // Octet 31 is left out of the range so that it can reach the delimiter test below.
            escape = c <= 30 || c >= 128;
        }
        if (escape) {
            for (std::size_t i = 0; i < n; ++i) AppendHexOctet(out, static_cast<unsigned char>(text[pos + i]));
        } else if (c == static_cast<unsigned char>(kDelimiter)) {
            out += '|';
        } else if (NeedsEscape(text, pos)) {
            // The escaped character reads back as itself: a bar becomes "\&H7C", and a backslash
            // before "&H" becomes "\&H5C", with the "&H" following as plain text.
            AppendHexOctet(out, c);
        } else {
            out += static_cast<char>(c);
        }
        pos += n;
    }
    return out;
}

// Collects decoded and plain octets in run and passes them through GuardOutsideText at each bar
// and at the end. Delimiters are appended straight to out, so a bar is the one way to enter one,
// while an octet given by an escape is checked as text. A null report means the changes are
// counted in a local object and dropped.
std::string RecordTextFromHexDisplay(const std::string& hex, FieldTextGuardReport* report) {
    FieldTextGuardReport local;
    FieldTextGuardReport& changes = report ? *report : local;
    std::string out;
    std::string run;  // octets between two "|", outside text
    out.reserve(hex.size());
    std::size_t pos = 0;
    while (pos < hex.size()) {
        if (hex.compare(pos, 3, "\\&H") == 0) {
            const std::string digits = hex.substr(pos + 3, 2);
            pos += 3 + digits.size();
            // An escape cut off right after "\&H" gives no octet.
            if (digits.empty()) continue;
            // A single digit, possible just at the end of the input, is the low one: "\&H7" gives
            // 0x07. With two, "\&H4G" gives 0x4F.
            const int high = digits.size() == 2 ? HexDigitOrF(digits[0]) : 0;
            const int low = HexDigitOrF(digits.back());
            run += static_cast<char>(high * 16 + low);
        } else if (hex[pos] == '|') {
            out += GuardOutsideText(run, changes);
            run.clear();
            out += kDelimiter;
            ++pos;
        } else {
            run += hex[pos++];
        }
    }
    // The text after the last bar has no delimiter to close it, so it is guarded here before the
    // joined text gets its own check.
    out += GuardOutsideText(run, changes);
    return GuardFieldText(out, changes);
}

// Renders one element with its label. `start` counts from 1 and is also the key into the allowed
// values, which come from the 008 table for tag "008" and from the leader table for any other tag.
std::string FixedFieldElement(const std::string& label, const std::string& tag,
                              const std::string& fixedFieldString, int start, int length,
                              long colorIndex, bool addCentury, const FixedFieldAllowedValues& allowed) {
    std::string value = MidFromInside(fixedFieldString, start, length);  // a start outside gives ""
    const auto& table = tag == "008" ? allowed.field008 : allowed.leader;
    bool valid = true;
    if (!value.empty()) {
        // A position without an entry accepts anything, and an empty value is not tested.
        // Otherwise the value must occur as one connected piece of the allowed string, so "b"
        // passes against "abc".
        const auto it = table.find(start);
        if (it != table.end() && it->second.find(value) == std::string::npos) valid = false;
    }
    if (addCentury) {
        // Done after the check, which therefore sees the value as stored. Up to two leading digits
        // make the year: "720305" gives 72 and "19720305", while "650101" gives 65 and "20650101".
        // A non-digit ends the count.
        int year = 0;
        for (std::size_t i = 0; i < 2 && i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
            year = year * 10 + (value[i] - '0');
        value = (year > 65 ? "19" : "20") + value;
    }
    if (valid) return label + " " + value + " ";
    // RTF swallows one blank after a control word, so the second of the two blanks is the visible
    // one, and the shown text is as wide as in the valid case.
    return label + "\\highlight" + std::to_string(colorIndex) + "  " + value + " \\highlight0 ";
}

// Chooses the renderer by kind. Both `allowed` and `colorIndex` matter for kind 'A' alone; the
// other kinds are shown unchecked.
std::string FixedFieldBlock(char kind, const std::string& leader, const std::string& prepared008,
                            const std::string& lineBreak, long colorIndex,
                            const FixedFieldAllowedValues* allowed) {
    switch (kind) {
        case 'A': {
            if (allowed == nullptr) return PlainLayout(AuthorityPlainLines(), leader, prepared008, lineBreak);
            std::string out;
            for (const auto& line : AuthorityValidatedLines()) {
                for (const auto& e : line) {
                    const bool fromLeader = e.source == 'L';
                    // The flag before the allowed values adds the century, here to the element at
                    // 008 position 0, the entry date.
                    out += FixedFieldElement(e.label, fromLeader ? "000" : "008",
                                             fromLeader ? leader : prepared008, e.position + 1, e.length,
                                             colorIndex, e.position == 0 && !fromLeader, *allowed);
                }
                out += lineBreak;
            }
            return out;
        }
        case 'B':
        case 'S':
        case 'P':
        case 'M':
        case 'F':
        case 'D':
        case 'U':
            return PlainLayout(BibliographicLines(kind), leader, prepared008, lineBreak);
        case 'H': {
            // Written out by hand instead of from a table, so the Mid positions here already count
            // from 1: character 7 is leader position 6.
            std::string out = "FMT H RT " + Mid(leader, 7, 1) + " STAT " + Mid(leader, 6, 1) + " E/LVL " +
                              Mid(leader, 18, 1) + " CHAR " + Mid(leader, 10, 1) + lineBreak;
            out += "R/STAT " + Mid(prepared008, 7, 1) + " MTHD " + Mid(prepared008, 8, 1) + " DT/CAN " +
                   Mid(prepared008, 9, 4) + " G/RTN " + Mid(prepared008, 13, 1) + " S/RTN " +
                   Mid(prepared008, 14, 3) + " CMPLT " + Mid(prepared008, 17, 1) + " LEND " +
                   Mid(prepared008, 21, 1) + " REPOL " + Mid(prepared008, 22, 1) + " LAN " +
                   Mid(prepared008, 23, 3) + lineBreak;
            // The holdings block ends without a line break.
            out += "SEP/COMP " + Mid(prepared008, 26, 1) + " RPT/DT " + Mid(prepared008, 27, 6);
            return out;
        }
        default:
            // For other kinds the prepared 008 is shown unlabelled.
            return lineBreak + lineBreak + prepared008 + lineBreak;
    }
}
