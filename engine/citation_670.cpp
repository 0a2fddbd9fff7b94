#include "engine/citation_670.h"

#include "engine/citation_text.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/working_record.h"
#include "fields/spell_out_abbreviations.h"
#include "platform/events.h"
#include "record/cataloguing/record_cataloguing.h"

namespace {

const char* const kEraNames =
    "*ANEI*ANSEI*BUNKA*BUNKYU*BUNSEI*ENKYO*ENPO*ENHO*GENBUN*GENJI*GENNA*GENWA*GENROKU*HEISEI*"
    "HOEI*HOREKI*HORYAKU*JOKYO*JOO*SHOO*KAEI*KANBUN*KANEI*KANEN*KANPO*KANHO*KAMPO*KANSEI*KEIAN*"
    "KYOAN*KEIO*KOKA*KYOHO*KYOWA*MANEN*MANJI*MEIJI*MEIREKI*MEIRYAKU*MYORAKU*MEIWA*SHOHO*SHOTOKU*"
    "SHOWA*TAISHO*TENMEI*TENNA*TENWA*TENPO*TENHO*";

std::string FromAfterCode(const std::string& text, const std::string& first, const std::string& second) {
    long at = InStr(text, Sf(first[0]));
    if (at == 0 && !second.empty()) at = InStr(text, Sf(second[0]));
    return at > 0 ? Mid(text, at + 2) : std::string();
}

}  // namespace

void SetSpecialMaterialFlags() {
    RefuseWhileQuestionOpen("SetSpecialMaterialFlags");
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    const std::string type = record.GetLeaderValue(6, 1);
    const std::optional<FieldView> field040 =
        record.GetLeaderValue(7, 1) == "c" ? FirstField(record, "040") : std::nullopt;
    if (field040) {
        for (const SubfieldView sub : field040->Subfields()) {
            if (sub.Code != "e") continue;
            const std::string form = NormV(std::string(sub.Text));
            if (!form.empty() && ContainsNonEmpty("APPM DACS", form)) {
                state.IsArchival = true;
                break;
            }
        }
    }
    if (type == "c" || type == "d") {
        state.IsNotatedMusic = true;
    } else if (type == "i" || type == "j") {
        state.IsSoundRecording = true;
        for (const FieldView field : record.FindFields("007")) {
            const std::string data = field.Text();
            if (Left(data, 1) != "s") continue;
            if (Mid(data, 2, 1) == "d" && Mid(data, 7, 1) == "g") {
                state.IsCompactDisc = true;
                break;
            }
            if (Mid(data, 2, 1) == "s") {
                state.IsSoundCassette = true;
                break;
            }
        }
    } else if (type == "g") {
        for (const FieldView field : record.FindFields("007")) {
            std::string data = field.Text();
            if (FirstChar(data) == kDelimiter) data = TrimBlanks(Mid(data, 3));
            if (data.empty()) continue;
            if (FirstChar(data) == 'v') state.IsVideorecording = true;
            break;
        }
    } else if (type == "k") {
        std::string a;
        const std::optional<FieldView> field300 = FirstField(record, "300");
        if (field300 && FirstSubfield(*field300, "a", a) && Contains(NormV(a), "POSTER")) state.IsPoster = true;
    } else if (type == "m") {
        state.IsComputerFile = true;
    } else if (type == "a") {
        if (!record.FindFields("773").empty()) state.IsAnalytic = true;
    }
}

std::string Formulate670Title() {
    RefuseWhileQuestionOpen("Formulate670Title");
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    const std::optional<FieldView> host = state.IsAnalytic ? FirstField(record, "773") : std::nullopt;
    if (host) {
        std::string t;
        if (FirstSubfield(*host, "t", t)) {
            if (EndsWithAnyOf(t, ".,:")) t = TrimBlanks(DropLast(t));
            return t;
        }
    }
    if (const std::optional<FieldView> edition = FirstField(record, "250")) {
        const std::string text = edition->Text();
        const long a = InStr(text, Sf('a'));
        state.CitationEditionText = a > 0 ? Mid(text, a + 2) : text;
        const std::string link = FieldLink(*edition);
        if (const std::optional<FieldView> linked = link.empty() ? std::nullopt : FindLinked880(record, link)) {
            const std::string vernacular = linked->Text();
            const long va = InStr(vernacular, Sf('a'));
            state.CitationVernacularEdition = va > 0 ? Mid(vernacular, va + 2) : vernacular;
        }
    }
    std::string titleText;
    std::string link245;
    int nonfiling = 0;
    if (const std::optional<FieldView> title = FirstField(record, "245")) {
        const std::string text = title->Text();
        if (InStr(text, Sf('a')) > 0 || InStr(text, Sf('k')) > 0) titleText = TrimBlanks(FromAfterCode(text, "a", "k"));
        else titleText = TrimBlanks(Mid(text, 3));
        if (FirstChar(titleText) == kDelimiter) titleText = TrimBlanks(Mid(titleText, 3));
        const std::string ind2(title->Ind2());
        if (!ind2.empty() && ind2[0] >= '0' && ind2[0] <= '9') nonfiling = ind2[0] - '0';
        link245 = FieldLink(*title);
    }
    if (titleText.empty()) titleText = "NO 245 FIELD";
    state.CitationTitleText = titleText;
    state.CitationTitleNonfiling = nonfiling;
    if (const std::optional<FieldView> linked = link245.empty() ? std::nullopt : FindLinked880(record, link245)) {
        const std::string text = linked->Text();
        std::string vernacular = FromAfterCode(text, "a", "k");
        std::string indicators(linked->Indicators());
        state.CitationVernacularTitle = RemoveNonfilingCharacters(record, "B", "245", indicators, vernacular, true);
    }
    std::string proper = titleText;
    for (char code : {'b', 'c'})
        if (const long at = InStr(proper, Sf(code)); at > 1) proper = TrimBlanks(Left(proper, at - 1));
    if (const long h = InStr(proper, Sf('h')); h > 0) {
        const long next = InStr(proper, kDelim, h + 2);
        proper = TrimBlanks(Left(proper, h - 1)) + (next > 0 ? Mid(proper, next) : std::string());
    }
    state.CitationTitleProper = proper;
    return NewBuild670Title(proper);
}

namespace {

std::string Key264(const std::string& ind1, const std::string& ind2) {
    std::string key = ind1 == "3" ? "A" : ind1 == "2" ? "B" : "C";
    if (ind2 == "1") key += "A";
    else if (ind2 == "4") key += "B";
    else if (ind2 == "2") key += "C";
    else if (ind2 == "3") key += "D";
    else key += "E";
    return key;
}

void AppendSubfield(std::string& publication, const std::string& code, const std::string& text) {
    publication = TrimBlanks(publication + kDelim + code + text);
}

}  // namespace

namespace {

// The issue and the title's source a "Description based on" note names ("Description
// based on: 2005; title from cover." gives 2005 and cover). False when the text is no
// such note, or names the print version (which is no issue of this resource).
bool DescriptionBasedOnParts(std::string text, std::string& issue, std::string& source) {
    issue.clear();
    source.clear();
    const std::string phrase = "description based on";
    const long at = InStrNoCase(text, phrase);
    if (at == 0) return false;
    text = TrimBlanks(Mid(text, at + static_cast<long>(phrase.size()) + 1));
    if (FirstChar(text) == ':') text = TrimBlanks(Mid(text, 2));
    const std::string from = "title from";
    if (const long t = InStrNoCase(text, from); t > 0) {
        source = TrimBlanks(Mid(text, t + static_cast<long>(from.size())));
        if (FirstChar(source) == ':') source = TrimBlanks(Mid(source, 2));
        if (LastChar(source) == '.') source = TrimBlanks(DropLast(source));
        issue = TrimBlanks(Left(text, t - 1));
        if (EndsWithAnyOf(issue, ";:.,")) issue = TrimBlanks(DropLast(issue));
        if (issue.empty()) {
            issue = source;
            source.clear();
        }
    } else {
        if (EndsWithAnyOf(text, ";:,.")) text = TrimBlanks(DropLast(text));
        issue = text;
    }
    if (Contains(issue, "print version") || UpperAscii(issue) == "PRINT") {
        issue.clear();
        source.clear();
        return false;
    }
    return true;
}

// Where the title proper was taken from, as a 588 or 500 note names it ("Title from
// cover.", "Description based on: 2005; title from caption."; "PDF title page" from "Title
// from PDF title page (viewed May 1, 2020)"): the statement of responsibility beside the
// title stands there too. Empty when no note names it.
std::string TitleSourceOfNotes(Utf8MarcRecordClass& record) {
    for (const char* tag : {"588", "500"})
        for (const FieldView field : record.FindFields(tag)) {
            std::string a;
            const std::string from = "title from";
            // Only a note that names the title's source is spelled out (spelling out leaves
            // the phrase itself as it is).
            if (!FirstSubfield(field, "a", a) || InStrNoCase(a, from) == 0) continue;
            a = SpellOutNoteAbbreviations("eng", "500", a, &record, false, "", false);
            const long at = InStrNoCase(a, from);
            if (at == 0) continue;
            std::string source = TrimBlanks(Mid(a, at + static_cast<long>(from.size())));
            if (FirstChar(source) == ':') source = TrimBlanks(Mid(source, 2));
            for (const char* end : {" (", ";", ",", " ["})
                if (const long cut = InStr(source, end); cut > 0) source = Left(source, cut - 1);
            // The note's next sentence, not an abbreviation's stop ("t.p. verso").
            for (long stop = InStr(source, ". "); stop > 0; stop = InStr(source, ". ", stop + 1)) {
                const char next = stop + 1 < static_cast<long>(source.size()) ? source[static_cast<size_t>(stop + 1)] : 0;
                if (next >= 'A' && next <= 'Z') {
                    source = Left(source, stop - 1);
                    break;
                }
            }
            source = TrimBlanks(source);
            // The sentence's stop, not an abbreviation's ("t.p.").
            const std::string lastWord = Mid(source, InStrRev(source, " ") + 1);
            if (LastChar(lastWord) == '.' && InStr(lastWord, ".") == static_cast<long>(lastWord.size()))
                source = TrimBlanks(DropLast(source));
            if (!source.empty()) return source;
        }
    return {};
}

}  // namespace

std::string Formulate670Date() {
    RefuseWhileQuestionOpen("Formulate670Date");
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    std::string result;
    bool goOn = true;
    if (state.IsAnalytic) {
        std::string g;
        const std::optional<FieldView> host = FirstField(record, "773");
        if (host && FirstSubfield(*host, "g", g)) {
            if (EndsWithAnyOf(g, ".,:")) g = TrimBlanks(DropLast(g));
            if (Contains(g, "(") && LastChar(g) == ')') {
                const long open = InStrRev(g, "(");
                return TrimBlanks(Mid(g, open + 1, static_cast<long>(g.size()) - open - 1));
            }
            return g;
        }
    } else if (state.IsArchival) {
        const std::string date1 = record.Get008Value(7, 4);
        const std::string date2 = record.Get008Value(11, 4);
        return NormV(TrimBlanks(date2)).empty() ? date1 : date1 + "-" + date2;
    }
    (void)goOn;
    std::string held;
    for (const FieldView field : record.FindFields("264")) {
        const std::string key = Key264(std::string(field.Ind1()), std::string(field.Ind2()));
        for (const SubfieldView sub : field.Subfields()) {
            const std::string code(sub.Code);
            if (code == "a" || code == "b") {
                AppendSubfield(state.CitationPublicationText, code, std::string(sub.Text));
            } else if (code == "c" && (held.empty() || key < held)) {
                result = std::string(sub.Text);
                held = key;
            }
        }
    }
    if (!result.empty()) held = "A0";
    for (const FieldView field : record.FindFields("260")) {
        const std::string_view ind1 = field.Ind1();
        const std::string key = ind1 == "3" ? "AA" : ind1 == "2" ? "BA" : "CA";
        for (const SubfieldView sub : field.Subfields()) {
            const std::string code(sub.Code);
            if (code == "a" || code == "b" || code == "e" || code == "f") {
                AppendSubfield(state.CitationPublicationText, code, std::string(sub.Text));
            } else if (code == "c" && (held.empty() || key < held)) {
                result = std::string(sub.Text);
                held = key;
            }
        }
    }
    if (!state.CitationPublicationText.empty()) {
        for (const FieldView field : record.FindFields("880")) {
            std::string six;
            if (!FirstSubfield(field, "6", six)) continue;
            std::string codes;
            if (Contains(six, "264")) codes = "ab";
            else if (Contains(six, "260")) codes = "abef";
            if (codes.empty()) continue;
            bool afterSix = false;
            for (const SubfieldView sub : field.Subfields()) {
                const std::string code(sub.Code);
                if (code == "6") afterSix = true;
                else if (afterSix && ContainsNonEmpty(codes, code))
                    state.CitationVernacularPublication =
                        TrimBlanks(state.CitationVernacularPublication + " " + std::string(sub.Text));
            }
        }
    }
    // Cleaning. Without a date in the publication fields the 008's Date 1 serves, when it is
    // a year: "uuuu", blanks or fill characters are codes for a date not known, no date.
    if (result.empty()) {
        const std::string date1 = record.Get008Value(7, 4);
        if (date1.size() == 4 && AllDigits(date1)) result = date1;
    } else {
        if (LastChar(result) == '.') result = DropLast(result);
        if (const long bracket = InStr(result, "["); bracket > 0) {
            const std::string form = TrimBlanks(CollapseBlanks(NormV(Left(result, bracket - 1))));
            const long blank = InStrRev(form, " ");
            const std::string number = blank > 0 ? Mid(form, blank + 1) : std::string();
            const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
            if (digits && InWordList(kEraNames, Left(form, blank - 1))) result = TrimBlanks(Mid(result, bracket + 1));
        }
        result = ReplaceAll(ReplaceAll(result, "[", ""), "]", "");
        if (LastChar(result) == '.') result = DropLast(result);
    }
    // Serials: the issue the description is based on.
    if (ContainsNonEmpty("bsi", record.GetLeaderValue(7, 1)) && !record.GetLeaderValue(7, 1).empty()) {
        for (const FieldView field : record.FindFields("500")) {
            const std::string text = TrimBlanks(DropLeadingCode(field.Text()));
            std::string first;
            for (const SubfieldView sub : field.Subfields()) {
                first = std::string(sub.Text);
                break;
            }
            if (!StartsWith(NormV(first), "DESCRIPTION BAS")) continue;
            // The issue the note names, never the note's own words ("; title from
            // cover.", "print version").
            std::string issue, titleSource;
            if (Contains(text, " on") && DescriptionBasedOnParts(text, issue, titleSource)) result = issue;
            break;
        }
        if (result.empty() && record.Get008Value(21, 1) != "m" && record.GetLeaderValue(18, 1) == "a") {
            for (const FieldView field : record.FindFields("362")) {
                if (field.Ind1() != "0") continue;
                const std::string text = TrimBlanks(DropLeadingCode(field.Text()));
                if (!Contains(text, "(")) {
                    if (FirstChar(text) != '-') {
                        result = text;
                        if (LastChar(result) == '-') result = TrimBlanks(DropLast(result));
                    }
                } else {
                    std::string inner = Mid(text, InStr(text, "(") + 1);
                    if (const long close = InStr(inner, ")"); close > 0) inner = Left(inner, close - 1);
                    inner = TrimBlanks(inner);
                    if (LastChar(inner) == '-') inner = TrimBlanks(DropLast(inner));
                    if (Contains(text, "surrogate") && !Contains(inner, "surrogate")) inner += ", surrogate";
                    result = inner;
                }
                break;
            }
        }
    }
    return result;
}

std::string MaterialTypeCode() {
    RefuseWhileQuestionOpen("MaterialTypeCode");
    Utf8MarcRecordClass& record = WorkingRecord();
    const std::string type = record.GetLeaderValue(6, 1);
    if (type != "g") {
        if (type == "i" || type == "j") return "SR";
        if (type == "o") return "KI";
        if (type == "m") return "CF";
        if (!type.empty() && ContainsNonEmpty("acdpt", type)) {
            const std::string form = record.Get008Value(23, 1);
            if (!form.empty() && ContainsNonEmpty("abc", form)) return "MI";
            const std::string level = record.GetLeaderValue(7, 1);
            const std::string original = record.Get008Value(22, 1);
            if (!level.empty() && ContainsNonEmpty("bsi", level) && !original.empty() && ContainsNonEmpty("abc", original))
                return "MI";
        }
    }
    std::string code;
    for (const FieldView field : record.FindFields("007")) {
        const std::string data = field.Text();
        const char category = FirstChar(data);
        const std::string specific = Mid(data, 2, 1);
        if (category == 'g') {
            if (!specific.empty() && ContainsNonEmpty("cdfo", specific)) code = "FS";
            else if (specific == "s") code = "SL";
            else if (specific == "t") code = "TR";
        } else if (category == 'h') {
            code = "MI";
        } else if (category == 'm') {
            code = "MP";
        } else if (category == 'v') {
            code = "VR";
        }
        if (!code.empty()) break;
    }
    if (!code.empty()) return code;
    bool decided = false;
    for (const FieldView field : record.FindFields("337")) {
        YieldToEvents();
        std::string a;
        if (!FirstSubfield(field, "a", a)) continue;
        const std::string form = NormV(a);
        if (form == "AUDIO") code = "SR";
        else if (form == "MICROFORM") code = "MI";
        else if (form == "VIDEO") code = "VR";
        else if (InWordList("*COMPUTER*MICROSCOPIC*PROJECTED*STEREOGRAPHIC*UNMEDIATED*OTHER*UNSPECIFIED*", form))
            decided = true;
        if (!code.empty() || decided) break;
    }
    return code;
}

void Extract588DescriptionBasedOn(Utf8MarcRecordClass& record, std::string& issue, std::string& source) {
    RefuseWhileQuestionOpen("Extract588DescriptionBasedOn");
    issue.clear();
    source.clear();
    const std::string level = record.GetLeaderValue(7, 1);
    if (EngineOption::New670SerialsUse588() && !level.empty() && ContainsNonEmpty("bis", level)) {
        for (const FieldView field : record.FindFields("588")) {
            YieldToEvents();
            std::string a;
            if (!FirstSubfield(field, "a", a)) continue;
            const std::string text = SpellOutNoteAbbreviations("eng", "500", a, &record, false, "", false);
            if (!DescriptionBasedOnParts(text, issue, source)) continue;
            break;
        }
        if (InStrNoCase(issue, "print v") > 0) issue.clear();
    }
    if (source.empty()) source = TitleSourceOfNotes(record);
}
