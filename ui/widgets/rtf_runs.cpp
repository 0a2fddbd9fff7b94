/*
 * RTF is read into paragraphs of formatted runs and written back from them. ReadRtf splits plain
 * text into lines itself and hands real RTF to a Reader, which walks the octets once and keeps a
 * stack of groups, so that closing a brace brings back the formatting from before it opened. Text
 * reaches the document through Emit, which joins neighbouring text of equal format; control words
 * go from ControlSymbol to Word, which changes the state Emit reads. WriteRtf restates the whole
 * format for each paragraph and run, so nothing it writes depends on an earlier one. A Reader
 * serves one reading, because Read moves its document out.
 */
#include "ui/widgets/rtf_runs.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "record/display/rtf.h"

namespace {

// Windows Latin-1 octets 0x80-0x9F; the others are Latin-1 itself.
const unsigned short kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80 to 0x9F go through the table: 0x80 takes entry 0, 0x20AC, while 0xE9 is returned as it
// is.
unsigned long Cp1252ToCodePoint(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kCp1252High[c - 0x80];
    return c;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct CharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Color = 0;
    int Highlight = 0;
    int Font = 0;
    int HalfPoints = 24;
    int SkipAfterUnicode = 1;  // \uc
};

// Decides where a group's content goes: Text into the paragraphs, Skip nowhere, the two table
// kinds into the font and colour lists.
enum class GroupKind { Text, Skip, FontTable, ColorTable };

struct Group {
    CharState State;
    GroupKind Kind = GroupKind::Text;
};

class Reader {
public:
    explicit Reader(const std::string& rtf) : in_(rtf) {}

    RtfDocument Read() {
        // One paragraph and one bottom group exist from the start, so Paragraphs.back() and
        // Current() can be used without a check, even for input that opens no group.
        doc_.Paragraphs.emplace_back();
        groups_.push_back({});
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                Group g;
                g.State = Current().State;
                // A nested group keeps its parent's kind: {\f0 Arial;} inside the font table is
                // still table content, and a group inside a skipped one is skipped too.
                g.Kind = Current().Kind == GroupKind::Text ? GroupKind::Text : Current().Kind;
                if (Current().Kind == GroupKind::Skip) g.Kind = GroupKind::Skip;
                groups_.push_back(g);
                // Stays set only for what directly follows the brace, since \* and the destination
                // words count only at the start of a group.
                freshGroup_ = true;
                continue;
            }
            if (c == '}') {
                ++pos_;
                // Must come before the pop: it looks at the kind of the group being closed, and
                // stores a font name that ended at the brace without a semicolon.
                FinishTableEntry();
                // The bottom group is never popped, so a surplus closing brace is ignored.
                if (groups_.size() > 1) groups_.pop_back();
                freshGroup_ = false;
                continue;
            }
            if (c == '\\') {
                ControlSymbol();
                freshGroup_ = false;
                continue;
            }
            freshGroup_ = false;
            // A waiting high surrogate sends the text through Character instead, which first puts
            // U+FFFD in its place. Table groups go that way too, because a semicolon ends an entry
            // there.
            if (Current().Kind == GroupKind::Text && pendingHigh_ == 0 && IsPlainText(c)) {
                // A run of plain ASCII text goes in at once, as its octets one by one would.
                const std::size_t start = pos_;
                while (pos_ < in_.size() && IsPlainText(in_[pos_])) ++pos_;
                Emit(std::string_view(in_).substr(start, pos_ - start));
                continue;
            }
            ++pos_;
            // Bare line ends are only layout in RTF; paragraphs come from \par, \line or a
            // backslash before the line end.
            if (c == '\r' || c == '\n') continue;
            Character(static_cast<unsigned char>(c));
        }
        // Without a colour table the automatic colour is still entered, so index 0 is valid in
        // what Read returns.
        if (doc_.Colors.empty()) doc_.Colors.push_back({});
        return std::move(doc_);
    }

private:
    Group& Current() { return groups_.back(); }

    // An octet that stands for itself in a text group: ASCII, no group mark, backslash or
    // line end.
    static bool IsPlainText(char c) {
        const auto octet = static_cast<unsigned char>(c);
        return octet >= 0x20 && octet < 0x80 && c != '{' && c != '}' && c != '\\';
    }

    // Text of the same format as the last run is added to it, so repeated control words don't
    // split runs: "\b a\b b" gives one bold run "ab". In the font table the text builds up the
    // name instead.
    void Emit(std::string_view utf8) {
        if (Current().Kind == GroupKind::Skip) return;
        if (Current().Kind == GroupKind::FontTable) {
            fontName_ += utf8;
            return;
        }
        if (Current().Kind == GroupKind::ColorTable) return;
        RtfRun run;
        const CharState& s = Current().State;
        run.Bold = s.Bold;
        run.Italic = s.Italic;
        run.Underline = s.Underline;
        run.Color = s.Color;
        run.Highlight = s.Highlight;
        run.Font = s.Font;
        run.HalfPoints = s.HalfPoints;
        auto& runs = doc_.Paragraphs.back().Runs;
        if (!runs.empty() && runs.back().SameFormat(run)) {
            runs.back().Text += utf8;
        } else {
            run.Text.assign(utf8);
            runs.push_back(std::move(run));
        }
    }

    void EmitCodePoint(unsigned long cp) {
        if (pendingHigh_ != 0) {
            const unsigned long high = pendingHigh_;
            pendingHigh_ = 0;
            if (cp >= 0xDC00 && cp <= 0xDFFF) {
                Emit(CodePointToUtf8(0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00)));
                return;
            }
            Emit(CodePointToUtf8(0xFFFD));
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            pendingHigh_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) cp = 0xFFFD;
        // NUL never reaches a pane.
        if (cp == 0) return;
        Emit(CodePointToUtf8(cp));
    }

    void Character(unsigned char c) {
        // Each semicolon closes an entry, even an empty one. In "\colortbl;\red255;" the first
        // stores the default as entry 0 and the second stores red as entry 1, which \cf1 then
        // refers to.
        if (Current().Kind == GroupKind::ColorTable) {
            if (c == ';') {
                doc_.Colors.push_back(color_);
                color_ = {};
            }
            return;
        }
        if (Current().Kind == GroupKind::FontTable && c == ';') {
            FinishFontEntry();
            return;
        }
        // Text octets stand for themselves; octets of a UTF-8 character are kept whole.
        std::string s(1, static_cast<char>(c));
        // The lead octet tells the length: 0xC3 asks for 2 octets, 0xE2 for 3, 0xF0 for 4. Reading
        // stops at the first octet that is no continuation and leaves it for the next round, so a
        // cut-off character costs one U+FFFD and not the text after it.
        if (c >= 0xC0) {
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            while (s.size() < need && pos_ < in_.size() &&
                   (static_cast<unsigned char>(in_[pos_]) & 0xC0) == 0x80)
                s += in_[pos_++];
            if (s.size() < need) s = CodePointToUtf8(0xFFFD);
        } else if (c >= 0x80) {
            s = CodePointToUtf8(0xFFFD);
        }
        if (pendingHigh_ != 0) {
            pendingHigh_ = 0;
            Emit(CodePointToUtf8(0xFFFD));
        }
        Emit(s);
    }

    void SkipFallback() {
        for (int n = Current().State.SkipAfterUnicode; n > 0 && pos_ < in_.size(); --n) {
            const char c = in_[pos_];
            if (c == '{' || c == '}') return;
            if (c == '\\') {
                if (pos_ + 3 < in_.size() + 0 && in_[pos_ + 1] == '\'') {
                    pos_ += 4;
                    continue;
                }
                return;
            }
            ++pos_;
        }
    }

    void ControlSymbol() {
        ++pos_;  // the backslash
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
                case '\\': case '{': case '}':
                    Character(static_cast<unsigned char>(c));
                    return;
                // \~ and \_ become the no-break space and no-break hyphen; the optional hyphen \-
                // leaves nothing in the text.
                case '~': EmitCodePoint(0xA0); return;
                case '-': return;
                case '_': EmitCodePoint(0x2011); return;
                case '*':
                    if (freshGroup_) Current().Kind = GroupKind::Skip;
                    return;
                case '\'': {
                    int hi = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
                    int lo = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
                    // Without two hex digits only the backslash and quote are used up, and what
                    // follows is read as ordinary text.
                    if (hi < 0 || lo < 0) return;
                    pos_ += 2;
                    EmitCodePoint(Cp1252ToCodePoint(static_cast<unsigned char>(hi * 16 + lo)));
                    return;
                }
                // Of a CR LF pair only the CR is taken here; Read then drops the LF as a bare line
                // end, so the pair makes one paragraph.
                case '\r': case '\n':
                    NewParagraph();
                    return;
                default:
                    return;
            }
        }
        std::size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
        const std::string_view word = std::string_view(in_).substr(start, pos_ - start);
        bool hasNumber = false;
        long number = 0;
        std::size_t numStart = pos_;
        if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            ++pos_;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) && pos_ - numStart < 10) ++pos_;
            const bool negative = in_[numStart] == '-';
            // A minus sign with no digit after it is no number, and the word then counts as given
            // without one.
            hasNumber = pos_ - numStart > (negative ? 1u : 0u);
            // At most ten octets: the value fits a long.
            for (std::size_t at = numStart + (negative ? 1 : 0); hasNumber && at < pos_; ++at)
                number = number * 10 + (in_[at] - '0');
            if (negative) number = -number;
        }
        // One space ends a control word and is not text; a second one is, so "\b  x" gives " x".
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        Word(word, hasNumber, number);
    }

    // The new paragraph takes over the current indents, since these last until \pard or a new
    // value.
    void NewParagraph() {
        if (Current().Kind != GroupKind::Text) return;
        RtfParagraph p;
        p.FirstIndent = firstIndent_;
        p.LeftIndent = leftIndent_;
        doc_.Paragraphs.push_back(std::move(p));
    }

    void Word(std::string_view w, bool hasNumber, long n) {
        CharState& s = Current().State;
        // "\b" and "\b1" switch on, "\b0" switches off. A word without a number arrives with n as
        // 0, so a bare \cf means colour 0.
        const bool on = !hasNumber || n != 0;
        if (freshGroup_) {
            freshGroup_ = false;
            if (w == "fonttbl") { Current().Kind = GroupKind::FontTable; return; }
            if (w == "colortbl") { Current().Kind = GroupKind::ColorTable; color_ = {}; return; }
            if (w == "stylesheet" || w == "info" || w == "pict" || w == "header" || w == "footer" ||
                w == "listtable" || w == "listoverridetable" || w == "rsidtbl" || w == "generator" ||
                w == "themedata" || w == "latentstyles" || w == "object") {
                Current().Kind = GroupKind::Skip;
                return;
            }
        }
        if (Current().Kind == GroupKind::ColorTable) {
            if (w == "red") color_.Red = static_cast<int>(n);
            else if (w == "green") color_.Green = static_cast<int>(n);
            else if (w == "blue") color_.Blue = static_cast<int>(n);
            return;
        }
        if (Current().Kind == GroupKind::FontTable) {
            // Keeps the number for the name that follows; other words of a font entry are ignored.
            if (w == "f" && hasNumber) fontIndex_ = static_cast<int>(n);
            return;
        }
        if (Current().Kind == GroupKind::Skip) return;
        if (w == "par" || w == "line") NewParagraph();
        else if (w == "tab") Emit("\t");
        else if (w == "b") s.Bold = on;
        else if (w == "i") s.Italic = on;
        else if (w == "ul") s.Underline = on;
        else if (w == "ulnone") s.Underline = false;
        else if (w == "cf") s.Color = static_cast<int>(n);
        else if (w == "highlight" || w == "cb") s.Highlight = static_cast<int>(n);
        else if (w == "f") s.Font = static_cast<int>(n);
        else if (w == "fs" && hasNumber && n > 0 && n < 3200) s.HalfPoints = static_cast<int>(n);
        else if (w == "uc" && hasNumber && n >= 0 && n < 10) s.SkipAfterUnicode = static_cast<int>(n);
        else if (w == "plain") {
            const int skip = s.SkipAfterUnicode;
            s = CharState{};
            s.SkipAfterUnicode = skip;
        } else if (w == "pard") {
            firstIndent_ = leftIndent_ = 0;
            SetParagraphIndents();
        } else if (w == "fi") {
            firstIndent_ = static_cast<int>(n);
            SetParagraphIndents();
        } else if (w == "li") {
            leftIndent_ = static_cast<int>(n);
            SetParagraphIndents();
        } else if (w == "u" && hasNumber) {
            long v = n < 0 ? n + 65536 : n;
            EmitCodePoint(static_cast<unsigned long>(v));
            SkipFallback();
        }
    }

    // Applied to the open paragraph at once, because \fi and \li come after the \par that started
    // it.
    void SetParagraphIndents() {
        doc_.Paragraphs.back().FirstIndent = firstIndent_;
        doc_.Paragraphs.back().LeftIndent = leftIndent_;
    }

    // The limit of 1000 keeps a large font number from growing the list without bound. {\f2
    // Arial;} as the only entry makes three names, the first two empty. The index goes back to -1,
    // so a name without its own \f is dropped.
    void FinishFontEntry() {
        if (fontIndex_ >= 0 && fontIndex_ < 1000) {
            if (doc_.Fonts.size() <= static_cast<std::size_t>(fontIndex_)) doc_.Fonts.resize(fontIndex_ + 1);
            std::string name = fontName_;
            while (!name.empty() && name.front() == ' ') name.erase(0, 1);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            doc_.Fonts[fontIndex_] = name;
        }
        fontName_.clear();
        fontIndex_ = -1;
    }

    void FinishTableEntry() {
        if (Current().Kind == GroupKind::FontTable && !fontName_.empty()) FinishFontEntry();
    }

    // Held by reference: the text must outlive the Reader.
    const std::string& in_;
    std::size_t pos_ = 0;
    std::vector<Group> groups_;
    RtfDocument doc_;
    bool freshGroup_ = false;
    RtfColor color_;
    std::string fontName_;
    int fontIndex_ = -1;
    int firstIndent_ = 0;
    int leftIndent_ = 0;
    // 0 means that no high surrogate is waiting.
    unsigned long pendingHigh_ = 0;
};

std::string EscapeText(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c >= 0x20) {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        std::size_t octets = 1;
        unsigned long cp = Utf8CodePointAt(utf8, i, octets);
        // A length of 0 would keep the loop at the same octet for ever.
        if (octets == 0) octets = 1;
        i += octets;
        if (cp > 0xFFFF) {
            const unsigned long v = cp - 0x10000;
            out += "\\u" + std::to_string(static_cast<long>(0xD800 + (v >> 10))) + "?";
            out += "\\u" + std::to_string(static_cast<long>(0xDC00 + (v & 0x3FF))) + "?";
        } else {
            out += "\\u" + std::to_string(cp) + "?";
        }
    }
    return out;
}

}  // namespace

// Compares everything but the text. A format field left out here would let Emit join runs that
// differ in it.
bool RtfRun::SameFormat(const RtfRun& o) const {
    return Bold == o.Bold && Italic == o.Italic && Underline == o.Underline && Color == o.Color &&
           Highlight == o.Highlight && Font == o.Font && HalfPoints == o.HalfPoints;
}

std::string RtfDocument::PlainText() const {
    std::string out;
    for (std::size_t i = 0; i < Paragraphs.size(); ++i) {
        if (i > 0) out += "\r\n";
        for (const RtfRun& r : Paragraphs[i].Runs) out += r.Text;
    }
    return out;
}

RtfDocument ReadRtf(const std::string& rtf) {
    std::size_t first = rtf.find_first_not_of(" \t\r\n");
    // White space before the opening brace is allowed. Empty or blank input counts as plain text.
    if (first == std::string::npos || rtf.compare(first, 5, "{\\rtf") != 0) {
        RtfDocument doc;
        doc.Colors.push_back({});
        doc.Paragraphs.emplace_back();
        for (std::size_t i = 0; i < rtf.size(); ++i) {
            const char c = rtf[i];
            if (c == '\r' || c == '\n') {
                // CR LF, a lone CR and a lone LF each make one break, so "a\r\n" gives two
                // paragraphs, the second without runs.
                if (c == '\r' && i + 1 < rtf.size() && rtf[i + 1] == '\n') ++i;
                doc.Paragraphs.emplace_back();
                continue;
            }
            if (c == '\0') continue;
            auto& runs = doc.Paragraphs.back().Runs;
            if (runs.empty()) runs.emplace_back();
            runs.back().Text += c;
        }
        return doc;
    }
    return Reader(rtf).Read();
}

std::string WriteRtf(const RtfDocument& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < document.Fonts.size(); ++i) {
        // Missing fonts are passed over, but the others keep their own number, so the \f of the
        // runs still fits.
        if (document.Fonts[i].empty()) continue;
        out += "{\\f" + std::to_string(i) + " " + EscapeText(document.Fonts[i]) + ";}";
    }
    // The first semicolon is entry 0, the automatic colour, whose own values are not written; the
    // loop therefore starts at 1.
    out += "}{\\colortbl;";
    for (std::size_t i = 1; i < document.Colors.size(); ++i) {
        const RtfColor& c = document.Colors[i];
        out += "\\red" + std::to_string(c.Red) + "\\green" + std::to_string(c.Green) + "\\blue" +
               std::to_string(c.Blue) + ";";
    }
    out += "}";
    for (std::size_t p = 0; p < document.Paragraphs.size(); ++p) {
        const RtfParagraph& para = document.Paragraphs[p];
        if (p > 0) out += "\\par";
        out += "\\pard\\fi" + std::to_string(para.FirstIndent) + "\\li" + std::to_string(para.LeftIndent);
        for (const RtfRun& r : para.Runs) {
            // \plain clears the previous run's format, so only the attributes that are on need
            // writing.
            out += "\\plain\\f" + std::to_string(r.Font) + "\\fs" + std::to_string(r.HalfPoints);
            if (r.Bold) out += "\\b";
            if (r.Italic) out += "\\i";
            if (r.Underline) out += "\\ul";
            if (r.Color != 0) out += "\\cf" + std::to_string(r.Color);
            if (r.Highlight != 0) out += "\\highlight" + std::to_string(r.Highlight);
            // Ends the last control word. Without it, text "5" after \fs24 would be read as
            // \fs245.
            out += ' ';
            out += EscapeText(r.Text);
        }
        out += "\n";
    }
    out += "}";
    return out;
}
