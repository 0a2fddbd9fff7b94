#include <cctype>

#include "fields/dates/field046.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_date_phrase.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace RdaAddExtraFields {

namespace {

struct DatePhraseModule {
    DatePhraseParser parser;
};

DatePhraseModule& PhraseModule() {
    static DatePhraseModule module;
    return module;
}

bool IsYear(const std::string& text) { return text.size() == 4 && AllDigits(text); }

// The two codes a heading's range takes: work, period or life dates.
std::pair<char, char> RangeCodes(const std::string& tag, const std::string& indicators, bool workFlag, bool period) {
    if (workFlag || (tag.size() > 1 && tag[1] == '3')) return {'k', 'l'};
    if (period || (tag.size() > 1 && tag[1] == '1') || Left(indicators, 1) == "3") return {'s', 't'};
    return {'f', 'g'};
}

const char* const kMonths[][3] = {
    {"JAN", "-01", ""},  {"JANUARY", "-01", ""},   {"FEB", "-02", ""},      {"FEBRUARY", "-02", ""},
    {"MAR", "-03", ""},  {"MARCH", "-03", ""},     {"APR", "-04", ""},      {"APRIL", "-04", ""},
    {"MY", "-05", ""},   {"MAY", "-05", ""},       {"JUN", "-06", ""},      {"JE", "-06", ""},
    {"JUNE", "-06", ""}, {"JUL", "-07", ""},       {"JY", "-07", ""},       {"JULY", "-07", ""},
    {"AUG", "-08", ""},  {"AUGUST", "-08", ""},    {"SEP", "-09", ""},      {"SEPT", "-09", ""},
    {"SEPTEMBER", "-09", ""}, {"OCT", "-10", ""},  {"OCTOBER", "-10", ""},  {"NOV", "-11", ""},
    {"NOVEMBER", "-11", ""}, {"DEC", "-12", ""},   {"DECEMBER", "-12", ""}, {"SPR", "-21", "e"},
    {"SPRING", "-21", "e"}, {"SUM", "-22", "e"},   {"SUMMER", "-22", "e"},  {"FALL", "-23", "e"},
    {"AUT", "-23", "e"}, {"AUTUMN", "-23", "e"},   {"WIN", "-24", "e"},     {"WINTER", "-24", "e"},
};

}  // namespace

std::string LeastDatePhraseTo046(const std::string& tag, const std::string& indicators, const std::string& dateText,
                                 Utf8MarcRecordClass& /*record*/, bool workFlag) {
    std::string text = TrimBlanks(dateText);
    const bool corporate = tag.size() > 1 && tag[1] == '1';
    if (!text.empty() && text.front() == '(') text = TrimBlanks(text.substr(1));
    while (!text.empty() && std::string(".,):").find(text.back()) != std::string::npos) text.pop_back();
    text = TrimBlanks(text);
    if (text.empty() || Left(text, 3) == "B.C" || Left(text, 4) == "B. C") return {};
    auto word = [&](const std::string& lead) {
        return text.size() > lead.size() && Left(text, static_cast<long>(lead.size())) == lead
                   ? TrimBlanks(text.substr(lead.size()))
                   : std::string();
    };
    const auto [first, second] = RangeCodes(tag, indicators, workFlag, false);
    for (const char* lead : {"b.", "born"}) {
        const std::string year = word(lead);
        if (IsYear(year)) return Sf(first) + year;
    }
    for (const char* lead : {"d.", "died"}) {
        const std::string year = word(lead);
        if (IsYear(year)) return Sf(second) + year;
    }
    for (const char* lead : {"fl.", "flourished", "active"}) {
        const std::string rest = word(lead);
        if (IsYear(rest)) return Sf('s') + rest;
        const long dash = InStr(rest, "-");
        if (dash == 5 && IsYear(Left(rest, 4)) && IsYear(TrimBlanks(Mid(rest, 6)))) {
            return Sf('s') + Left(rest, 4) + Sf('t') + TrimBlanks(Mid(rest, 6));
        }
    }
    const long dash = InStr(text, "-");
    if (dash == 0) {
        if (IsYear(text) && (corporate || workFlag || (tag.size() > 1 && tag[1] == '3'))) return Sf(first) + text;
        return {};
    }
    if (InStr(text, "-", dash + 1) != 0) return {};
    const std::string left = TrimBlanks(Left(text, dash - 1));
    const std::string right = TrimBlanks(Mid(text, dash + 1));
    if (IsYear(left) && IsYear(right)) return Sf(first) + left + Sf(second) + right;
    if (IsYear(left) && right.empty()) return Sf(first) + left;
    if (left.empty() && IsYear(right)) return Sf(second) + right;
    return {};
}

void SetDatePhraseParser(DatePhraseParser parser) {
    NoteServiceSlot("SetDatePhraseParser", static_cast<bool>(parser));
    PhraseModule().parser = std::move(parser);
}

std::string ParseDatePhraseTo046(const std::string& tag, const std::string& indicators, const std::string& dateText,
                                 Utf8MarcRecordClass& record, bool workFlag) {
    if (PhraseModule().parser) return PhraseModule().parser(tag, indicators, dateText, record, workFlag);
    return Field046::ParseDatePhraseTo046(tag, indicators, dateText, record, workFlag);
}

bool SplitTrailingDate(Utf8MarcRecordClass& record, std::string& text, std::string& date, bool& edtf) {
    std::string t = text;
    bool uncertain = false;
    while (!t.empty()) {
        const char last = t.back();
        if (last == '?') {
            uncertain = true;
            t.pop_back();
            t = TrimBlanks(t);
        } else if (last == ')') {
            t.pop_back();
        } else if (std::isalnum(static_cast<unsigned char>(last))) {
            break;
        } else if (VForm(record, std::string(1, last)).empty()) {
            t.pop_back();
        } else {
            break;
        }
    }
    if (t.size() < 4 || !AllDigits(Right(t, 4))) return false;
    std::string before;
    std::string found = Right(t, 4);
    if (t.size() > 4) {
        const char previous = t[t.size() - 5];
        if (previous == ' ') {
            std::string rest = TrimBlanks(Left(t, static_cast<long>(t.size()) - 4));
            if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.back()))) return false;
            const long blank = InStrRev(rest, " ");
            const std::string lastWord = blank > 0 ? Mid(rest, blank + 1) : rest;
            const std::string wordForm = VForm(record, lastWord);
            bool matched = false;
            for (const auto& row : kMonths) {
                if (wordForm == row[0]) {
                    found += row[1];
                    if (row[2][0] != '\0') edtf = true;
                    before = blank > 0 ? TrimBlanks(Left(rest, blank - 1)) : std::string();
                    matched = true;
                    break;
                }
            }
            if (!matched) before = blank > 0 ? TrimBlanks(Left(rest, blank - 1)) : wordForm;
        } else if (previous == '(') {
            if (t.size() < 6 || t[t.size() - 6] != ' ') return false;
            before = Left(t, static_cast<long>(t.size()) - 5);
        } else {
            return false;
        }
    }
    if (uncertain) {
        edtf = true;
        found += "?";
    }
    date = found;
    text = before;
    return true;
}

bool Parse640DatesTo046(Utf8MarcRecordClass& record, const std::string& text, std::string& subfields) {
    subfields.clear();
    if (text.find_first_of("<>[]") != std::string::npos) return false;
    bool edtf = false;
    std::string result;
    bool rangeForm = false;
    std::string rest = TrimBlanks(text);
    for (int piece = 1; piece <= 3 && !rest.empty() && !rangeForm; ++piece) {
        YieldToEvents();
        std::string part;
        UtliMiscNonUtf8::SplitAtFirst(rest, part, ";");
        rest = TrimBlanks(rest);
        part = TrimBlanks(part);
        if (piece == 3) return false;
        std::string before = part;
        std::string date;
        if (!SplitTrailingDate(record, before, date, edtf)) {
            if (!rest.empty() || piece == 2) return false;
            rangeForm = true;
            break;
        }
        const std::string phrase = VForm(record, before);
        if (phrase.empty()) {
            rangeForm = true;
            break;
        }
        char code = 0;
        auto begins = [&](const std::string& lead) { return phrase.rfind(lead, 0) == 0; };
        auto ends = [&](const std::string& tail) {
            return phrase.size() >= tail.size() && phrase.compare(phrase.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (begins("BEGAN")) {
            if (!(phrase == "BEGAN" || ends(" IN") || begins("BEGAN PUB") || begins("BEGAN WITH"))) return false;
            code = 'k';
        } else if (begins("CEASED")) {
            if (!(phrase == "CEASED" || ends(" IN") || begins("CEASED WITH"))) return false;
            code = 'l';
        } else if (begins("FOUNDED") || phrase.find(" 1 PUB") != std::string::npos) {
            code = 'k';
        } else if (begins("VOLS PUBLISHED") || begins("PUBLISHED") || begins("PUB")) {
            const std::string written = TrimBlanks(before);
            if (piece != 1 || !rest.empty() || written.empty() || written.back() != '-') return false;
            std::string earlier = written.substr(0, written.size() - 1);
            std::string earlierDate;
            if (!SplitTrailingDate(record, earlier, earlierDate, edtf)) return false;
            result = Sf('k') + earlierDate + Sf('l') + date;
            break;
        } else {
            rangeForm = true;
            break;
        }
        if (result.find(Sf(code)) != std::string::npos) return false;
        result += Sf(code) + date;
    }
    if (rangeForm || result.empty()) {
        result.clear();
        edtf = false;
        const std::string whole = TrimBlanks(text);
        const long dash = InStr(whole, "-");
        if (dash == 0) return false;
        std::string left = TrimBlanks(Left(whole, dash - 1));
        std::string right = TrimBlanks(Mid(whole, dash + 1));
        if (left.find('-') != std::string::npos || right.find('-') != std::string::npos) return false;
        if (left.empty() || right.empty() || left.back() != ')' || right.back() != ')') return false;
        std::string leftDate;
        std::string rightDate;
        if (!SplitTrailingDate(record, left, leftDate, edtf) || !SplitTrailingDate(record, right, rightDate, edtf))
            return false;
        result = Sf('k') + leftDate + Sf('l') + rightDate;
    }
    if (edtf) result += Sf('2') + "edtf";
    subfields = result;
    return true;
}

namespace {

constexpr const char* kQualifierCodes = "aktvxyz";

bool IsControlCode(const std::string& code) { return code.size() == 1 && std::isdigit(static_cast<unsigned char>(code[0])); }

// Conventional collective titles: a $f after one of them dates the compilation's
// edition, never a work (RDA 6.2.2.10, and "... music" for compilations of music).
constexpr const char* kCollectiveTitles =
    "*WORKS*SELECTIONS*CORRESPONDENCE*ESSAYS*LIBRETTOS*LYRICS*NOVELS*PLAYS*POEMS*PROSE WORKS*SHORT STORIES*"
    "SPEECHES*";

bool IsCollectiveTitle(Utf8MarcRecordClass& record, const std::string& title) {
    const std::string form = TrimBlanks(VForm(record, title));
    if (form.empty()) return false;
    if (Contains(kCollectiveTitles, "*" + form + "*")) return true;
    return form.size() > 6 && form.compare(form.size() - 6, 6, " MUSIC") == 0;
}

// Why the $f of a name/title cannot be the work's date, or nothing when it can: a year
// after the creator's death (the $d before the title), a person's without dates, or the $f
// of a collective title (its $t, or a $k "Selections").
std::string WhyNotTheWorksDate(Utf8MarcRecordClass& record, const std::string& tag,
                               const std::vector<RdaSubfield>& subs, int f, const std::string& year) {
    for (int i = 0; i < f; ++i) {
        const RdaSubfield& sub = subs[static_cast<size_t>(i)];
        if ((sub.Code == "t" || sub.Code == "k") && IsCollectiveTitle(record, sub.Text)) {
            std::string shown = TrimBlanks(sub.Text);
            while (!shown.empty() && std::string(".,;:").find(shown.back()) != std::string::npos) shown.pop_back();
            return "it dates the edition of a compilation under the collective title \"" + shown + "\", not a work";
        }
    }
    const int t = FindCode(subs, "t");
    bool dated = false;
    for (int i = 0; i < f && (t < 0 || i < t); ++i) {
        const RdaSubfield& sub = subs[static_cast<size_t>(i)];
        if (sub.Code != "d") continue;
        dated = true;
        const size_t hyphen = sub.Text.find('-');
        if (hyphen == std::string::npos) continue;
        const std::string death = TrimBlanks(sub.Text.substr(hyphen + 1)).substr(0, 4);
        if (IsYear(death) && LeadingDigitsValue(year) > LeadingDigitsValue(death))
            return "it is later than the creator's death (" + death + "), so it dates an edition, not the work";
    }
    // A score's or an edition's year stands in the $f as often as the work's: only the
    // creator's dates can show that the year may be the work's.
    if (!dated && tag == "100")
        return "the creator's dates are not given, so nothing shows that it dates the work and not an edition";
    return {};
}

// W: a four-digit work date in $f (subfield f of subs), when it can be the work's.
std::string WorkDate(Utf8MarcRecordClass& record, const FieldView& field, const std::vector<RdaSubfield>& subs, int f) {
    const std::string form = VForm(record, subs[static_cast<size_t>(f)].Text);
    if (!IsYear(form) || !WhyNotTheWorksDate(record, std::string(field.Tag()), subs, f, form).empty()) return {};
    return ParseDatePhraseTo046("130", std::string(field.Indicators()), form, record, false);
}

// The $f a name/title heading's 046 $k would come from: its last subfield, or the $f after its $t; -1 for none.
int WorkDateSubfield(const FieldView& field, const std::vector<RdaSubfield>& subs) {
    const std::string tag(field.Tag());
    if (subs.empty() || (tag != "100" && tag != "110" && tag != "111")) return -1;
    if (tag == "100" && subs.back().Code == "f") return static_cast<int>(subs.size()) - 1;
    const int t = FindCode(subs, "t");
    return t >= 0 ? FindCode(subs, "f", t + 1) : -1;
}

// H: the heading's final qualifier (1XX only).
std::string HeadingQualifier(Utf8MarcRecordClass& record, const FieldView& field,
                             const std::vector<RdaSubfield>& subs) {
    const std::string tag(field.Tag());
    if (tag.empty() || tag[0] != '1') return {};
    int found = -1;
    for (int i = static_cast<int>(subs.size()) - 1; i >= 0; --i) {
        const std::string& code = subs[static_cast<size_t>(i)].Code;
        if (code.size() == 1 && std::string(kQualifierCodes).find(code) != std::string::npos) {
            found = i;
            break;
        }
    }
    if (found < 0) return {};
    const std::string& code = subs[static_cast<size_t>(found)].Code;
    if (tag == "110") {
        if (found + 1 < static_cast<int>(subs.size()) && !IsControlCode(subs[static_cast<size_t>(found) + 1].Code))
            return {};
    } else if (tag == "130") {
        if (code != "a") return {};
    } else if (code != "t") {
        return {};
    }
    std::string qualifier = FinalQualifierText(record, subs[static_cast<size_t>(found)].Text, true);
    if (qualifier.empty()) return {};
    for (const std::string& piece : ColonPieces(qualifier)) {
        if (piece.size() >= 4 && piece.find_first_not_of("0123456789-") == std::string::npos) {
            std::string answer = ParseDatePhraseTo046("130", std::string(field.Indicators()), piece, record, false);
            if (!answer.empty()) return answer;
        }
    }
    return {};
}

// Q: the years in the final qualifier of a corporate or meeting name.
std::string QualifierYears(Utf8MarcRecordClass& record, const std::string& text) {
    const long start = FindFinalQualifierStart(text);
    if (start == 0) return {};
    std::string rest;
    for (char ch : Mid(text, start))
        if (ch != '(' && ch != ')') rest += ch;
    while (!rest.empty()) {
        YieldToEvents();
        std::string piece;
        UtliMiscNonUtf8::SplitAtFirst(rest, piece, ":");
        piece = TrimBlanks(piece);
        if (piece.empty() || (piece[0] != '1' && piece[0] != '2')) continue;
        const std::string form = VForm(record, piece);
        if (IsYear(form)) return Sf('s') + form + Sf('2') + "edtf";
        if (form.size() == 9 && form[4] == ' ' && IsYear(form.substr(0, 4)) && IsYear(form.substr(5)))
            return Sf('s') + form.substr(0, 4) + Sf('t') + form.substr(5);
    }
    return {};
}

// D: a date subfield, when it is the heading's own.
std::string DateSubfield(Utf8MarcRecordClass& record, const FieldView& field, const std::vector<RdaSubfield>& subs,
                         int at, const std::string& trailing) {
    const std::string tag(field.Tag());
    if (tag[0] == '7' && field.Ind2() != "4") return {};
    if (tag[0] == '4') {
        const int w = FindCode(subs, "w");
        if (w >= 0) {
            std::string padded = VForm(record, subs[static_cast<size_t>(w)].Text) + "NNN";
            if (padded.size() >= 3 && padded[2] != 'N') return {};
        }
        for (const RdaSubfield& sub : subs)
            if (record.VernacularDataPresent(sub.Text)) return {};
    }
    for (size_t i = static_cast<size_t>(at) + 1; i < subs.size(); ++i)
        if (subs[i].Code.size() != 1 || trailing.find(subs[i].Code) == std::string::npos) return {};
    return ParseDatePhraseTo046(tag, std::string(field.Indicators()), subs[static_cast<size_t>(at)].Text, record,
                                false);
}

// The 046 text one field gives, "" when it gives none.
std::string DatesOfField(Utf8MarcRecordClass& record, const FieldView& field, const std::string& trailing) {
    const std::vector<RdaSubfield> subs = SubfieldsOf(field);
    if (subs.empty()) return {};
    const std::string tag(field.Tag());
    const std::string kind = tag.size() == 3 ? tag.substr(1) : std::string();
    const std::string lastCode = subs.back().Code;
    const int t = FindCode(subs, "t");
    const int fAfterT = t >= 0 ? FindCode(subs, "f", t + 1) : -1;
    auto workThenHeading = [&](int f) {
        std::string answer = WorkDate(record, field, subs, f);
        return answer.empty() ? HeadingQualifier(record, field, subs) : answer;
    };
    if (kind == "00") {
        if (lastCode == "f") return workThenHeading(static_cast<int>(subs.size()) - 1);
        const int d = FindCode(subs, "d");
        if (d >= 0) return DateSubfield(record, field, subs, d, trailing);
    } else if (kind == "10" || kind == "11") {
        if (fAfterT >= 0) return workThenHeading(fAfterT);
        int lastD = -1;
        for (int i = 0; i < static_cast<int>(subs.size()); ++i)
            if (subs[static_cast<size_t>(i)].Code == "d") lastD = i;
        if (lastD >= 0) return DateSubfield(record, field, subs, lastD, trailing);
        if ((lastCode == "a" || lastCode == "b") && FindFinalQualifierStart(subs.back().Text) > 0) {
            std::string answer = QualifierYears(record, subs.back().Text);
            if (!answer.empty()) return answer;
        }
    } else {
        const int d = FindCode(subs, "d");
        if (d >= 0) return DateSubfield(record, field, subs, d, trailing);
    }
    if (tag == "100" && fAfterT >= 0) return workThenHeading(fAfterT);
    if (tag == "130") {
        const int f = FindCode(subs, "f");
        if (f >= 0) return workThenHeading(f);
    }
    return HeadingQualifier(record, field, subs);
}

bool HeadingIsSpirit(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) {
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        const int c = FindCode(subs, "c");
        if (c < 0) return false;
        const std::string form = VForm(record, subs[static_cast<size_t>(c)].Text);
        return form == "SPIRIT" || form.rfind("SPIRIT ", 0) == 0 ||
               (form.size() > 7 && form.compare(form.size() - 7, 7, " SPIRIT") == 0) ||
               form.find(" SPIRIT ") != std::string::npos;
    }
    return false;
}

std::string SeriesDates(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& scratch) {
    const std::string type = record.Get008Value(12, 1);
    if (type != "a" && type != "b" && type != "c") return {};
    for (const FieldView field : record.FindFields("642")) {
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        const int a = FindCode(subs, "a");
        if (a >= 0) {
            const std::string form = VForm(record, subs[static_cast<size_t>(a)].Text);
            const long blank = InStrRev(form, " ");
            const std::string restPart = blank > 0 ? Left(form, blank - 1) : std::string();
            const std::string lastWord = blank > 0 ? Mid(form, blank + 1) : form;
            if (restPart.find(' ') == std::string::npos && LeadingDigitsValue(lastWord) == 1) {
                const std::string date1 = VForm(scratch, scratch.Get008Value(7, 4));
                if (date1.size() == 4 && LeadingDigitsValue(date1) > 1500 && AllDigits(date1))
                    return Sf('k') + date1;
            }
        }
        break;
    }
    for (const FieldView field : record.FindFields("640")) {
        YieldToEvents();
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        const int a = FindCode(subs, "a");
        if (a < 0) continue;
        std::string answer;
        if (Parse640DatesTo046(record, subs[static_cast<size_t>(a)].Text, answer)) return answer;
    }
    return {};
}

}  // namespace

void Add046Dates(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& scratch, const std::string& tagDigits,
                 const std::string& headingTagTail, const std::string& trailingSubfields, bool makeNoChange) {
    if (HasField(record, "046")) return;
    std::string found;
    // A record without a heading gets no 046 from its references or links.
    if (!headingTagTail.empty() && !HeadingIsSpirit(record)) {
        for (char digit : tagDigits) {
            const std::string pattern = std::string(1, digit) + headingTagTail;
            for (const FieldView field : record.FindFields(pattern)) {
                YieldToEvents();
                found = DatesOfField(record, field, trailingSubfields);
                if (!found.empty()) break;
            }
            if (!found.empty()) break;
        }
    }
    if (found.empty()) found = SeriesDates(record, scratch);
    if (!found.empty()) AddOrReportField(record, "046", "  ", found, makeNoChange);
}

std::string HeadingWorkDateRefusal(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) {
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        const int f = WorkDateSubfield(field, subs);
        if (f < 0) return {};
        const std::string form = VForm(record, subs[static_cast<size_t>(f)].Text);
        if (!IsYear(form)) return {};
        const std::string why = WhyNotTheWorksDate(record, std::string(field.Tag()), subs, f, form);
        return why.empty() ? std::string() : "No 046 $k from the " + std::string(field.Tag()) + " $f " + form + ": " + why;
    }
    return {};
}

}  // namespace RdaAddExtraFields
