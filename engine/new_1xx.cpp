#include "engine/new_1xx.h"

#include <vector>

#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/reference_lines.h"
#include "engine/working_record.h"
#include "platform/error.h"
#include "record/cataloguing/record_cataloguing.h"
#include "record/charset/vernacular.h"

namespace {

struct Subfield {
    char code = ' ';
    std::string text;
};

// The subfields of a field text; a text before the first delimiter is not taken.
std::vector<Subfield> ParseSubfields(const std::string& text) {
    std::vector<Subfield> out;
    for (long at = InStr(text, kDelim); at > 0;) {
        const long next = InStr(text, kDelim, at + 1);
        Subfield sf;
        sf.code = at < static_cast<long>(text.size()) ? text[static_cast<size_t>(at)] : ' ';
        sf.text = next > 0 ? Mid(text, at + 2, next - at - 2) : Mid(text, at + 2);
        out.push_back(sf);
        at = next;
    }
    return out;
}

// The joint before a subfield's form in a comparison form. A $k joins as a title
// part on both sides, so that a title part that begins with $k is found.
std::string Joint(char code, const std::string& form) {
    if (code == 'v' || code == 'x' || code == 'y' || code == 'z') return form.empty() ? "" : " -";
    if (code == 't') return " .";
    if (code == 'k') return Contains(form, ".") ? " " : " .";
    return " ";
}

void AddPeriodBeforeTitle(std::string& text) {
    if (LastChar(text) == ',') {
        text = TrimBlanks(DropLast(text));
        if (!EndsWithAnyOf(text, ".-")) text += ".";
    }
}

[[noreturn]] void RaiseNo1xx() {
    RaiseError(kNo1xxForTitleError, "DuroDezi", "No 1XX found for 240 or 245");
}

std::string ComposeNameTitle(const std::string& heading) {
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    std::string indicators = state.NewHeadingIndicators;
    const std::string cleaned =
        RemoveNonfilingCharacters(record, "B", state.NewHeadingTag, indicators, heading, true);
    state.NewHeadingIndicators = indicators;
    const std::optional<FieldView> heading1xx = FirstField(record, "1");
    if (!heading1xx) RaiseNo1xx();
    std::string text = heading1xx->Text();
    if (const long t = InStr(text, Sf('t')); t > 0) text = TrimBlanks(Left(text, t - 1));
    else if (const long k = InStr(text, Sf('k')); k > 0) text = TrimBlanks(Left(text, k - 1));
    const std::string tag(heading1xx->Tag());
    std::string kept;
    if (tag == "100") kept = "abcdgq";
    else if (tag == "110") kept = "abcdegn";
    else if (tag == "111") kept = "acdegnq";
    else if (tag == "130") kept = "adfgmnoprs";
    if (const long a = InStr(text, Sf('a')); a > 0) text = Mid(text, a);
    std::string name;
    for (const Subfield& sf : ParseSubfields(text))
        if (Contains(kept, std::string(1, sf.code))) name += Sf(sf.code) + TrimBlanks(sf.text);
    if (LastChar(name) == ',') {
        name = TrimBlanks(DropLast(name));
        if (!EndsWithAnyOf(name, ".-")) name += ".";
    }
    if (TrimBlanks(RemoveDelimiters(name)).empty()) RaiseNo1xx();
    state.NewHeadingTag = tag;
    state.NewHeadingKind = Mid(tag, 2, 2);
    state.NewHeadingIndicators = std::string(heading1xx->Indicators());
    if (LastChar(name) == ')') name += ".";
    if (const long t = InStr(cleaned, Sf('t')); t > 0) name += Sf('t') + TrimBlanks(Mid(cleaned, t + 2));
    else if (const long a = InStr(cleaned, Sf('a')); a > 0) name += Sf('t') + TrimBlanks(Mid(cleaned, a + 2));
    else name += Sf('t') + cleaned;
    state.NameTitleHeading = true;
    return name;
}

// The title a name/title heading reads on into: 240, else 245; none when the record has
// neither.
std::optional<FieldView> ReadTitleField(std::string& text, bool& from240) {
    Utf8MarcRecordClass& record = WorkingRecord();
    std::optional<FieldView> title = FirstField(record, "240");
    from240 = title.has_value();
    if (!from240) title = FirstField(record, "245");
    if (!title) return std::nullopt;
    text = title->Text();
    // The linkage ($6) and field-link ($8) subfields a record files before the title
    // are no part of it: read with it, the title could never match (a linked title
    // is the very one that has a vernacular form).
    while (text.size() > 1 && text[0] == kDelimiter && text[1] >= '0' && text[1] <= '9') {
        const long next = InStr(text, kDelim, 2);
        text = next > 0 ? Mid(text, next) : std::string();
    }
    if (!from240) {
        if (const long b = InStr(text, Sf('b')); b > 0) text = Left(text, b - 1);
        if (const long c = InStr(text, Sf('c')); c > 0) text = Left(text, c - 1);
        if (const long h = InStr(text, Sf('h')); h > 0) {
            const long next = InStr(text, kDelim, h + 2);
            text = Left(text, h - 1) + (next > 0 ? Mid(text, next) : std::string());
        }
        text = TrimBlanks(text);
        if (EndsWithAnyOf(text, ":;,/=")) text = TrimBlanks(DropLast(text));
    }
    const std::string ind2(title->Ind2());
    const int nonfiling = (!ind2.empty() && ind2[0] >= '0' && ind2[0] <= '9') ? ind2[0] - '0' : 0;
    if (nonfiling < 1) {
        if (const long a = InStr(text, Sf('a')); a > 0) text = Left(text, a - 1) + Sf('t') + Mid(text, a + 2);
    } else {
        if (StartsWith(text, Sf('a'))) text = Mid(text, 3);
        std::string indicators(title->Indicators());
        text = Sf('t') + RemoveNonfilingCharacters(record, record.MarcRecordFormat(), std::string(title->Tag()),
                                                          indicators, text, true);
    }
    return title;
}

// What the matched candidate leaves after the heading.
void ReadWhatFollows(const std::vector<Subfield>& rest, std::string& seriesNumber, std::string& issn) {
    HeadingEngineState& state = HeadingState();
    bool ends = false;
    bool numberSet = false, issnSet = false;
    auto textOf = [](const Subfield& sf) { return TrimBlanks(sf.text); };
    if (rest.empty()) {
        ends = true;
    } else {
        const char next = rest[0].code;
        if (next == '4' || (next == 'e' && state.NewHeadingKind != "11")) {
            ends = true;
        } else if (next == 'x') {
            if (Left(state.NewHeadingTag, 1) == "4" || Left(state.NewHeadingTag, 1) == "8") {
                issn = textOf(rest[0]);
                issnSet = true;
                if (rest.size() > 1) {
                    if (rest[1].code == 'v') {
                        ends = true;
                        seriesNumber = textOf(rest[1]);
                        numberSet = true;
                    } else if (rest[1].code == 'w') {
                        ends = true;
                    }
                } else {
                    ends = true;
                }
            }
            for (size_t i = 1; i < rest.size(); ++i)
                if (rest[i].code == 'v') {
                    seriesNumber = textOf(rest[i]);
                    numberSet = true;
                    break;
                }
        } else if (next == 'v') {
            seriesNumber = textOf(rest[0]);
            numberSet = true;
            ends = rest.size() == 1 || rest[1].code == 'w';
            for (const Subfield& sf : rest)
                if (sf.code == 'x') {
                    issn = textOf(sf);
                    issnSet = true;
                    break;
                }
        }
    }
    if (numberSet) DropFinalPunctuation(seriesNumber);
    if (issnSet && issn.size() > 9) {
        const char last = issn.back();
        if (last != 'X' && !(last >= '0' && last <= '9')) issn = TrimBlanks(DropLast(issn));
    }
    state.HeadingEndsField = ends;
}

std::string NameForTitleLine(std::string& referenceTag, std::string& indicators, bool& failed) {
    Utf8MarcRecordClass& record = WorkingRecord();
    failed = false;
    const std::optional<FieldView> heading1xx = FirstField(record, "1");
    if (!heading1xx) {
        failed = true;
        return {};
    }
    // The 1XX, or the 880 linked to it.
    FieldView field = *heading1xx;
    std::string six;
    std::string fieldTag(field.Tag());
    referenceTag = "4" + Mid(fieldTag, 2, 2);
    if (FirstSubfield(field, "6", six)) {
        if (!Contains(six, "-")) {
            failed = true;
            return {};
        }
        if (const std::optional<FieldView> linked = FindLinked880(record, FieldLink(field))) {
            field = *linked;
            std::string six880;
            FirstSubfield(field, "6", six880);
            referenceTag = "4" + Mid(six880, 2, 2);
            fieldTag = Left(six880, 3);
        }
    }
    // The indicators are the linked heading's: an 880 whose own were left blank says
    // nothing of the name's form.
    indicators = std::string(heading1xx->Indicators());
    const bool meeting = Right(fieldTag, 2) == "11";
    std::string name;
    bool fromA = false;
    for (const SubfieldView sub : field.Subfields()) {
        const std::string code(sub.Code);
        if (code == "a") fromA = true;
        if (!fromA || code.empty()) continue;
        const char c = code[0];
        if ((c >= '0' && c <= '9') || c == 'u' || (c == 'e' && !meeting)) continue;
        name += Sf(c) + std::string(sub.Text);
    }
    if (name.empty()) failed = true;
    return name;
}

// The vernacular reference from the 880 linked to the source field the heading matched.
void BuildVernacularLine(const FieldView& source, const std::string& fieldCodes, const std::string& dText) {
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    const std::string link = FieldLink(source);
    const std::optional<FieldView> linked = link.empty() ? std::nullopt : FindLinked880(record, link);
    if (!linked) return;
    std::string referenceTag = "4" + Mid(link, 2, 2);
    if (referenceTag == "440") referenceTag = "430";
    // The name's form is the linked field's ("880 ## $6100-01" under a "100 1"): its
    // indicators, not the 880's, wherever the 880 leaves the first blank.
    std::string lineIndicators(linked->Indicators());
    if (Left(lineIndicators, 1) == " ") lineIndicators = std::string(source.Indicators());
    std::string six;
    FirstSubfield(*linked, "6", six);
    std::string codes = fieldCodes;
    if (StartsWith(codes, "aa")) codes = Mid(codes, 2);
    if (StartsWith(six, "24")) {
        if (const long t = InStr(Mid(codes, 2), "t"); t > 0) codes = "a" + Mid(codes, t + 2);
    }
    std::vector<Subfield> subfields;
    for (const SubfieldView sub : linked->Subfields())
        subfields.push_back({sub.Code.empty() ? ' ' : sub.Code[0], std::string(sub.Text)});
    std::string line;
    size_t next = 0;
    size_t i = 0;
    while (i < subfields.size() && subfields[i].code != FirstChar(codes)) ++i;
    bool lastPassedOver = false;
    for (; i < subfields.size() && next < codes.size(); ++i) {
        const Subfield& sf = subfields[i];
        if (sf.code == 'w' || (sf.code >= '0' && sf.code <= '9')) {
            lastPassedOver = true;
            continue;
        }
        lastPassedOver = false;
        if (sf.code != codes[next]) {
            line.clear();
            next = codes.size() + 1;  // a mismatch empties the line
            break;
        }
        std::string text = sf.text;
        if (sf.code == 'a') {
            std::string indicators = lineIndicators;
            text = RemoveNonfilingCharacters(record, "B", Left(link, 3), indicators, text, true);
        }
        line += Sf(sf.code) + text;
        ++next;
    }
    if (next > codes.size()) return;
    if (next < codes.size()) {
        const std::string missing = Mid(codes, static_cast<long>(next) + 1);
        if (lastPassedOver) {
            // the line stays as built
        } else if (Mid(link, 2, 2) == "00" && missing == "d" && !dText.empty()) {
            line += "," + Sf('d') + dText;
            if (const long at = InStr(line, ".,"); at > 0) line = Left(line, at - 1) + Mid(line, at + 1);
        } else {
            return;
        }
    }
    if (StartsWith(link, "24")) {
        bool failed = false;
        std::string nameIndicators;
        std::string name = NameForTitleLine(referenceTag, nameIndicators, failed);
        if (failed) return;
        lineIndicators = nameIndicators;
        const std::string titlePart = Mid(line, 3);
        std::string plain = CollapseBlanks(RemoveDelimiters(AddSpacesAroundDelimiters(titlePart)));
        plain = TrimBlanks(plain);
        if (LastChar(plain) == '.') plain = TrimBlanks(DropLast(plain));
        state.VernacularTitleText = VernacularDataPresent(plain) ? plain : std::string();
        // A reference is in one script: a name the source gives only in romanized form
        // makes no reference with the title in another ("Pāṇini. $t अष्टाध्यायी").
        if (!VernacularDataPresent(RemoveDelimiters(name)) && VernacularDataPresent(plain)) return;
        if (LastChar(name) == ',') name = DropLast(name) + ".";
        else if (!EndsWithAnyOf(name, "-.")) name += ".";
        line = name + Sf('t') + titlePart;
    }
    if (line.empty()) return;
    if (EndsWithAnyOf(line, ",:;")) line = DropLast(line);
    const long lastDelimiter = InStrRev(line, kDelim);
    if (lastDelimiter == 0) return;
    std::string indicators;
    const std::string ind1 = Left(lineIndicators + "  ", 1);
    if (referenceTag == "400" || referenceTag == "410" || referenceTag == "411") indicators = ind1 + " ";
    else if (referenceTag == "430") indicators = " 0";
    else if (referenceTag == "450" || referenceTag == "451") indicators = "  ";
    else indicators = Left(lineIndicators + "  ", 2);
    const std::string lastCode = Mid(line, lastDelimiter + 1, 1);
    if (!VernacularDataPresent(Mid(line, lastDelimiter + 2))) {
        const bool keep = referenceTag == "411" || (referenceTag == "400" && ContainsNonEmpty("abcdq", lastCode));
        if (!keep) return;
    }
    state.VernacularReferenceLine = referenceTag + indicators + line;
}

}  // namespace

std::string BuildNew1xxFromBib(const std::string& headingIn, std::string& seriesNumber,
                               std::string& issn) {
    RefuseWhileQuestionOpen("BuildNew1xxFromBib");
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    std::string heading = headingIn;
    if (state.NewHeadingTag == "240" || state.NewHeadingTag == "245") heading = ComposeNameTitle(heading);

    // The input's codes and comparison form.
    state.HeadingEndsField = false;
    const std::string input = FirstChar(heading) == kDelimiter ? heading : Sf('a') + heading;
    std::string inputCodes, inputForm, firstForm;
    for (const Subfield& sf : ParseSubfields(input)) {
        const std::string form = PersonalNameNormalForm(sf.text);
        if (inputCodes.empty()) firstForm = form;
        inputForm = TrimBlanks(inputForm + Joint(sf.code, inputForm) + form);
        inputCodes += sf.code;
    }
    if (inputCodes.empty()) return heading;
    const char firstCode = inputCodes[0];

    // Candidates: every field of the tag (the first field of a record is a control field).
    bool titleReadThisSearch = false;
    bool noTitles = false;
    for (const FieldView candidate : record.FindFields(state.NewHeadingTag)) {
        const std::string tag(candidate.Tag());
        std::string text = candidate.Text();
        if (const long a = InStr(text, Sf('a')); a > 1) text = Mid(text, a);
        std::string indicators(candidate.Indicators());
        text = RemoveNonfilingCharacters(record, "B", state.NewHeadingTag, indicators, text, true);
        std::string two;
        bool hasTwo = false;
        if (Left(tag, 1) == "6") {
            if (const long p2 = InStr(text, Sf('2')); p2 > 0) {
                two = TrimBlanks(TextBeforeDelimiter(Mid(text, p2 + 2)));
                hasTwo = true;
                text = TrimBlanks(Left(text, p2 - 1));
            }
        }
        std::vector<Subfield> subfields = ParseSubfields(text);
        size_t start = 0;
        while (start < subfields.size() && subfields[start].code != firstCode) ++start;
        if (start >= subfields.size()) continue;

        bool fromTitle = false, from240 = false;
        std::optional<FieldView> titleField;
        bool matched = false;
        std::vector<Subfield> rest;
        std::string fieldCodes, fieldForm, sourceText, dText;
        bool restartable = true;
        size_t i = start;
        while (true) {
            bool stop = false;
            for (; i < subfields.size(); ++i) {
                const Subfield& sf = subfields[i];
                const std::string t = TrimLeadingBlanks(sf.text);
                const bool firstOfAttempt = fieldCodes.empty();
                fieldCodes += sf.code;
                if (sf.code == 'd') dText = t;
                if (sf.code == 't') AddPeriodBeforeTitle(sourceText);
                sourceText += Sf(sf.code) + t;
                const std::string form = PersonalNameNormalForm(t);
                if (firstOfAttempt && (sf.code != firstCode || form != firstForm)) {
                    fieldCodes.clear();
                    sourceText.clear();
                    fieldForm.clear();
                    dText.clear();
                    if (state.SubdivisionRecord && restartable && !fromTitle) {
                        size_t j = i + 1;
                        while (j < subfields.size() && subfields[j].code != firstCode) ++j;
                        if (j < subfields.size()) {
                            i = j - 1;
                            continue;
                        }
                    }
                    stop = true;
                    fieldCodes = "#";  // not a match: leave this candidate
                    break;
                }
                fieldForm = TrimBlanks(fieldForm + Joint(sf.code, fieldForm) + form);
                if (fieldCodes == inputCodes && fieldForm == inputForm) {
                    matched = true;
                    rest.assign(subfields.begin() + static_cast<long>(i) + 1, subfields.end());
                    break;
                }
                if (i + 1 < subfields.size()) {
                    const char next = subfields[i + 1].code;
                    if (next == '4' || (next == 'e' && state.NewHeadingKind != "11")) {
                        stop = true;
                        ++i;
                        break;
                    }
                }
            }
            if (matched || fieldCodes == "#") break;
            (void)stop;
            if (Left(tag, 1) != "1") break;
            if (fieldCodes.size() >= inputCodes.size() || inputCodes[fieldCodes.size()] != 't' ||
                titleReadThisSearch)
                return heading;
            if (noTitles) break;
            std::string titleText;
            titleField = ReadTitleField(titleText, from240);
            if (!titleField) {
                noTitles = true;
                break;
            }
            titleReadThisSearch = true;
            fromTitle = true;
            subfields = ParseSubfields(titleText);
            i = 0;
            restartable = false;
        }
        if (!matched) continue;

        ReadWhatFollows(rest, seriesNumber, issn);
        if (hasTwo) sourceText += Sf('2') + two;
        if (state.HeadingEndsField && fromTitle) {
            if (from240) state.TitleFrom240 = true;
            else state.TitleFrom245 = true;
        }
        BuildVernacularLine(fromTitle ? *titleField : candidate, fieldCodes, dText);
        return sourceText;
    }
    return heading;
}
