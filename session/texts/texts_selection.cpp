#include <string>
#include <vector>

#include "fields/geographic/place_name_abbreviations.h"
#include "fields/music/music_fields.h"
#include "record/cataloguing/place_names_record.h"
#include "record/model/record_cursor_guard.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/place_names.h"
#include "record/text/blank_list.h"
#include "record/text/text_helpers.h"
#include "session/editing/editing_commands.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"

namespace {

// The panes show the delimiter as a double dagger (U+2021).
const std::string kDagger = "\xE2\x80\xA1";

// A display line of a field: two leading characters, the tag, ":", the indicators, ": ",
// then the subfields with a blank on each side of every delimiter and its code.
constexpr size_t kBodyStart = 10;

struct LineAt {
    size_t Start = 0;  // 0-based offset of the line in the pane text
    std::string Text;
};

LineAt LineHolding(const std::string& text, size_t at) {
    LineAt line;
    const size_t before = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    line.Start = before == std::string::npos ? 0 : before + 1;
    size_t end = text.find_first_of("\r\n", line.Start);
    if (end == std::string::npos) end = text.size();
    line.Text = text.substr(line.Start, end - line.Start);
    return line;
}

// The display body of a field and, for each of its octets, where it comes from: the
// octet of the field text (its index), or -1 for the blanks the display adds.
std::string DisplayBody(const std::string& fieldText, std::vector<long>& origin) {
    std::string body;
    origin.clear();
    for (size_t i = 0; i < fieldText.size(); ++i) {
        if (fieldText[i] == kDelimiter) {
            if (i > 0) {
                body += ' ';
                origin.push_back(-1);
            }
            for (char c : kDagger) {
                body += c;
                origin.push_back(static_cast<long>(i));
            }
            if (i + 1 < fieldText.size()) {
                body += fieldText[i + 1];
                origin.push_back(static_cast<long>(i + 1));
                ++i;
            }
            body += ' ';
            origin.push_back(-1);
            continue;
        }
        body += fieldText[i];
        origin.push_back(static_cast<long>(i));
    }
    return body;
}

// The displayed text with each displayed delimiter and its code made the record's.
std::string FromDisplayedText(std::string text) {
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n")) text.replace(at, 2, " ");
    for (size_t at = text.find(kDagger); at != std::string::npos; at = text.find(kDagger, at + 1)) {
        text.replace(at, kDagger.size(), kDelim);
        // The display's blanks around the delimiter and its code are not text.
        if (at + 2 < text.size() && text[at + 2] == ' ') text.erase(at + 2, 1);
        if (at > 0 && text[at - 1] == ' ') {
            text.erase(at - 1, 1);
            --at;
        }
    }
    return text;
}

}  // namespace

PaneCaret TextsTabPane::Caret() const {
    PaneCaret caret;
    caret.Text = Text;
    caret.SelStart = SelStart;
    caret.SelText = SelText;
    return caret;
}

std::string TextsTabSelectedText(const TextsTabPane& pane, Utf8MarcRecordClass& record) {
    if (pane.SelLength <= 0 || pane.SelStart < 0 || static_cast<size_t>(pane.SelStart) >= pane.Text.size())
        return FromDisplayedText(pane.SelText);
    const size_t start = static_cast<size_t>(pane.SelStart);
    const LineAt line = LineHolding(pane.Text, start);
    RecordCursorGuard guard(record);
    PaneCaret caret = pane.Caret();
    caret.SelText.clear();
    const long pointer = record.FldMoveTop() ? Preview_FieldPointerAtCaret(caret, record) : -1;
    if (pointer < 1 || line.Text.size() < kBodyStart || start < line.Start + kBodyStart)
        return FromDisplayedText(pane.SelText);
    const std::string fieldText = record.FldText();
    std::vector<long> origin;
    const std::string body = DisplayBody(fieldText, origin);
    if (line.Text.substr(kBodyStart) != body) return FromDisplayedText(pane.SelText);
    // The selection within the body, cut at the line's end.
    const size_t from = start - line.Start - kBodyStart;
    const size_t to = std::min(body.size(), from + static_cast<size_t>(pane.SelLength));
    long first = -1, last = -1;
    for (size_t i = from; i < to; ++i) {
        if (origin[i] < 0) continue;
        if (first < 0) first = origin[i];
        last = origin[i];
    }
    if (first < 0) return "";
    // A selection that starts on a displayed delimiter starts with it and its code; one
    // that ends on a delimiter leaves it out.
    std::string out = fieldText.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
    while (!out.empty() && out.back() == kDelimiter) out.pop_back();
    if (out.size() >= 2 && out[out.size() - 2] == kDelimiter) out.erase(out.size() - 2);
    return out;
}

std::string TextsTabSourceCode(const TextsTabPane& source, const std::string& selectedText) {
    const std::string before = Left(source.Text, source.SelStart);
    const long p = InStrRev(before, "\r\n");
    if (p == 0) return "";
    const std::string tag = Mid(before, p + 4, 3);
    if (!InBlankList(tag, "600 610 611 630 650 651 655")) return "";
    const std::string tail = TrimBlanks(Right(before, 15));
    // The selection starts inside a subfield other than $a.
    const std::string daggerTail = tail.size() >= kDagger.size() + 1 ? tail.substr(tail.size() - kDagger.size() - 1) : "";
    if (daggerTail.size() == kDagger.size() + 1 && daggerTail.compare(0, kDagger.size(), kDagger) == 0 &&
        daggerTail.back() != 'a')
        return "";
    switch (Mid(before, p + 9, 1).empty() ? ' ' : Mid(before, p + 9, 1)[0]) {
        case '0':
            return (tag == "650" || tag == "655" || selectedText.find("--") != std::string::npos) ? "lcsh" : "naf";
        case '1': return "lcac";
        case '2': return "mesh";
        case '3': return "nal";
        case '5': return "cash";
        case '6': return "rvm";
        case '7': {
            const long selStart = source.SelStart;
            const long lineEnd = InStr(source.Text, "\r\n", selStart > 0 ? selStart : 1);
            if (lineEnd == 0) return "";
            const std::string rest = Mid(source.Text, selStart, lineEnd - selStart);
            const size_t at = rest.find(kDagger + "2");
            if (at == std::string::npos) return "";
            std::string code = rest.substr(at + kDagger.size() + 1);
            const size_t next = code.find(kDagger);
            if (next != std::string::npos) code.erase(next);
            return TrimBlanks(code);
        }
        default: return "";
    }
}

std::string TextsTabReplaceDelimiters(const std::string& original, bool subdivisionDashes) {
    std::string text = original;
    if (text.find(kDelimiter) == std::string::npos) return text;
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] != kDelimiter) continue;
        const char code = i + 1 < text.size() ? text[i + 1] : '\0';
        if (subdivisionDashes && (code == 'v' || code == 'x' || code == 'y' || code == 'z' || code == '\0')) {
            const std::string after = TrimBlanks(i + 2 <= text.size() ? text.substr(i + 2) : "");
            text = i == 0 ? after : TrimBlanks(text.substr(0, i)) + "--" + after;
        } else {
            text.replace(i, code == '\0' ? 1 : 2, " ");
        }
        if (i > text.size()) i = text.size();
    }
    return TrimBlanks(RemoveRepeatedCharacters(text, " "));
}

std::string TextsTabPlaceText(const std::string& text, Utf8MarcRecordClass& record) {
    if (text.find('(') != std::string::npos) return "";
    const long c = InStrRev(text, ",");
    if (c == 0) return "";
    const std::string comparison = TrimBlanks(record.NormString(TrimBlanks(Mid(text, c + 1)), true, "V"));
    const std::string city = TrimBlanks(HexDisplay2Marc(record, Left(text, c - 1)));
    std::string abbreviation, fullName;
    if (PlaceNameAbbreviations::PlaceAbbreviation(comparison, abbreviation, fullName))
        return city + " (" + abbreviation + ")";
    std::string abbreviated;
    const std::string expanded = UtliMiscNonUtf8::ExpandPlaceAbbreviation(comparison, abbreviated, record.Utf8Mode());
    if (!abbreviated.empty()) return city + " (" + abbreviated + ")";
    const std::string standard = AbbreviatePlaceName(record, expanded, true);
    if (!standard.empty() && standard != expanded && standard != comparison) return city + " (" + standard + ")";
    return "";
}

namespace {

const char* const kNoTargetMessage =
    "Click one of the radio buttons to identify the type of text before you click the 'Add' button.";

struct TargetRow {
    int Index;
    const char* Tag;
    const char* Code;
    const char* Label;
    bool SourceCode;
    bool Place;
    bool Dashes;
};
// The attribute targets of Add, in the order the buttons are tested.
const TargetRow kAttributeTargets[] = {
    {0, "034", "a", "coordinates", false, false, false},
    {26, "336", "a", "content type", false, false, false},
    {1, "368", "a", "", false, false, false},
    {2, "368", "c", "", false, false, false},
    {3, "368", "d", "title", false, false, false},
    {4, "370", "a", "place of birth", true, true, false},
    {5, "370", "b", "place of death", true, true, false},
    {6, "370", "c", "country", true, true, false},
    {7, "370", "e", "residence", true, true, false},
    {27, "370", "f", "associated place", true, true, false},
    {29, "370", "g", "place of origin", true, true, false},
    {8, "371", "a", "address", false, false, false},
    {9, "372", "a", "field", true, false, true},
    {10, "373", "a", "associated", false, false, false},
    {11, "374", "a", "occupation", true, false, true},
    {12, "376", "a", "type of family", false, false, false},
    {13, "376", "b", "prominent family member", false, false, false},
    {14, "376", "c", "hereditary title", false, false, false},
    {15, "378", "q", "fuller name", false, false, false},
    {16, "380", "a", "form", true, false, false},
    {17, "381", "a", "", false, false, false},
    {18, "383", "a", "", false, false, false},
    {19, "385", "a", "audience", false, false, false},
    {20, "386", "a", "", false, false, false},
};

bool Has151(Utf8MarcRecordClass& record) {
    for (const auto& f : record.FindFields("151")) {
        (void)f;
        return true;
    }
    return false;
}

void EndWithFocus() { TextsDialogs().FocusSourcePane(); }

}  // namespace

void TextsTabClick(int index, const TextsTabPanes& panes) {
    if (index < 0 || index > 3) return;
    TextsTab().ChosenRows.clear();
    switch (index) {
        case 0: Preview_TextsTabAdd(panes); break;
        case 1: Preview_TextsTabMove(panes); break;
        case 2: Preview_TextsTabNew(panes); break;
        default: Preview_MoveAs(); break;
    }
}

void Preview_TextsTabAdd(const TextsTabPanes& panes) {
    auto& s = Session();
    const bool fromSource = panes.Source.SelLength > 0;
    const TextsTabPane& pane = fromSource ? panes.Source : panes.Authority;
    if (pane.SelLength <= 0 || pane.SelText.empty()) {
        View().ShowMessage("Select some text before you click the 'Add' button.", "");
        EndWithFocus();
        return;
    }
    const int sourceSlot = fromSource ? std::clamp(s.m_iTextSourceIndex, 0, 2) : 0;
    Utf8MarcRecordClass& sourceRecord = MyMarcRecord2();
    sourceRecord.SetMarcRecordIn(s.SessionSlots[static_cast<size_t>(sourceSlot)].RecordText());
    std::string text = TextsTabSelectedText(pane, sourceRecord);

    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(s.SessionSlots[0].RecordText());
    if (panes.UppercaseFirstLetter) text = UCaseFirstWord(record.Utf8Mode(), text);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();

    TextsBuild build;
    build.Text = text;
    const int target = TextsTab().Target;
    for (const TargetRow& row : kAttributeTargets) {
        if (row.Index != target) continue;
        build.Tag = row.Tag;
        build.Code = row.Code;
        build.Label = row.Label;
        build.ConsiderSourceCode = row.SourceCode;
        build.SubdivisionDashes = row.Dashes;
        if (target == 1 && Has151(record)) build.Code = "b";
        if (target == 7 && s.SessionHeadingType == 5) build.Label = "headquarters";
        if (target == 8 && text.find('@') != std::string::npos) build.Code = "m";
        if (target == 18) {
            if (UpperAscii(Left(text, 3)) == "OP.") {
                build.Code = "b";
            } else {
                std::string number = text, code, source;
                if (PellworthMusicFieldsEtc::FindThematicIndexNumber(number, code, source, record)) {
                    build.Code = "c";
                    build.Text = number;
                    build.ThematicCode = code;
                    build.SourceCode = source;
                }
            }
        }
        if (row.Place) build.PlaceText = TextsTabPlaceText(text, record);
        TextsTabBuild(build, record, panes);
        return;
    }
    switch (target) {
        case 21: {
            build.Rotation = true;  // the builder's 4XX set-up decides the branch
            TextsTabBuild(build, record, panes);
            return;
        }
        case 28: {
            build.Tag = "5XX";
            TextsTabBuild(build, record, panes);
            return;
        }
        case 22: case 23: case 24: case 25: {
            build.Tag = target == 22 ? "670" : target == 23 ? "678" : "DEVI";
            build.Code = target == 25 ? "access" : "usage";
            TextsTabBuild(build, record, panes);
            return;
        }
        case 30: {
            build.Tag = "672";
            build.Is672 = true;
            TextsTabBuild(build, record, panes);
            return;
        }
        default:
            View().ShowMessage(kNoTargetMessage, "");
            EndWithFocus();
    }
}
