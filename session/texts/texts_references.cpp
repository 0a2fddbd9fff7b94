#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/blank_list.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/choice_rows.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/session_state.h"
#include "session/texts/texts_internal.h"
#include "session/texts/texts_tab.h"
#include "settings/pellworth_state.h"

namespace {

const char* const kEndWords =
    "*BART*CAPT*CAPTAIN*COLONEL*DOCTOR*DR*DR IUR*DR RER NAT*ESQ*FATHER*FILS*GENT*HAJ*JR*LAMA*MAJOR*M A*M D*M ED*MD*"
    "MSC*PASTOR*PERE*PH D*PHD*PROF*PROFESSOR*RABBI*REV*REVD*REVEREND*SAINT*SR*SUOR*SWAMI*";
const char* const kStartTitles =
    "*CAPT*CAPTAIN*COLONEL*DOCTOR*DR*FATHER*HAJ*LAMA*MADAME*MAGISTER*MAJOR*MISS*MME*MONSIEUR*MR*MRS*PERE*PASTOR*"
    "PROF*PROFESSOR*RABBI*REV*REVD*REVEREND*SAINT*SIR*SISTER*SUOR*SWAMI*";

struct DegreePair {
    const char* Second;
    const char* First;
    const char* Form;
};
const DegreePair kDegreePairs[] = {
    {"A", "M", "M.A."}, {"D", "PH", "Ph. D."}, {"D", "M", "M.D."}, {"ED", "M", "M. Ed."}, {"IUR", "DR", "Dr. Iur."},
};

std::string Norm(const std::string& text) { return MyScratchRecord2().NormString(text, true, "V"); }

// A normalized word in a "*"-separated list; a word with no normalized form counts as
// listed.
bool Listed(const std::string& normalized, const char* list) {
    if (normalized.empty()) return true;
    return std::string(list).find("*" + normalized + "*") != std::string::npos;
}

bool UpperRomanNumeral(const std::string& word) { return !word.empty() && UpperAscii(word) == word && UtliMiscNonUtf8::IsRomanNumeral(word); }

const char* const kQuestionTitle = "Generate 400 fields";

std::string LastAfter(const std::string& text, char c) {
    const size_t at = text.rfind(c);
    return at == std::string::npos ? "" : TrimBlanks(text.substr(at + 1));
}
std::string BeforeLast(const std::string& text, char c) {
    const size_t at = text.rfind(c);
    return at == std::string::npos ? text : TrimBlanks(text.substr(0, at));
}

std::string RemoveCommas(std::string text) {
    std::erase(text, ',');
    return text;
}

// "R.B." becomes "R. B." in the part after the last ", ".
std::string SpaceInitials(const std::string& form) {
    const size_t comma = form.rfind(", ");
    const size_t from = comma == std::string::npos ? 0 : comma + 2;
    std::string out = form.substr(0, from);
    for (size_t i = from; i < form.size(); ++i) {
        out += form[i];
        if (form[i] == '.' && i > from && i + 1 < form.size() && form[i - 1] >= 'A' && form[i - 1] <= 'Z' &&
            form[i + 1] >= 'A' && form[i + 1] <= 'Z')
            out += ' ';
    }
    return out;
}

std::string TwoIndicatorsByComma(const std::string& text) { return text.find(',') == std::string::npos ? "0 " : "1 "; }

struct Heading {
    std::string Tag, Indicators, Text;
};

bool FirstHeading(const Utf8MarcRecordClass& record, Heading& heading) {
    for (const FieldView field : record.Fields()) {
        if (field.Tag().substr(0, 1) != "1") continue;
        heading = {std::string(field.Tag()), std::string(field.Indicators()), field.Text()};
        return true;
    }
    return false;
}


// The 41X candidates of a corporate or meeting heading.
std::vector<ChoiceDialogRow> Rows41x(const TextsBuild& build, const Heading& heading, const std::string& text) {
    const std::vector<TextsSubfield> subfields = TextsSubfieldsOf(heading.Text);
    const char lower = build.MeetingName ? 'e' : 'b';
    std::vector<ChoiceDialogRow> rows;
    rows.push_back({build.Tag, "2 ", Sf('a') + text});
    size_t firstA = 0;
    while (firstA < subfields.size() && subfields[firstA].Code != 'a') ++firstA;
    std::string prefix;
    for (size_t i = firstA; i < subfields.size() && i < firstA + 2; ++i) {
        prefix += Sf(subfields[i].Code) + subfields[i].Text;
        rows.push_back({build.Tag, heading.Indicators, prefix + Sf(lower) + text});
    }
    std::string superior = Sf('a') + text;
    if (superior.back() != '.') superior += '.';
    for (size_t i = firstA; i < subfields.size(); ++i) {
        if (build.MeetingName && i > firstA && subfields[i].Code != 'e') break;
        superior += Sf(subfields[i].Code == 'a' ? lower : subfields[i].Code) + subfields[i].Text;
        rows.push_back({build.Tag, "2 ", superior});
    }
    return rows;
}

std::string RowsRtf(const std::vector<ChoiceDialogRow>& rows) { return BuildChoiceRowDisplay(rows); }

bool ShowRows(const std::string& caption, std::vector<ChoiceDialogRow> rows, bool showChange, TextsBuild& build) {
    ChoiceDialogRequest request;
    request.Caption = caption;
    request.Instruction = "Click on one or more lines, then click 'OK'";
    std::vector<ChoiceDialogRow> shown = rows;
    // Row 1 of the 41X list is shown without its "$a".
    request.Rtf = RowsRtf(shown);
    request.CancelCaption = "&No 4XX";
    request.HelpAnchor = "spin4xxfromtext";
    request.Rows = rows;
    request.ShowChange = showChange;
    const ChoiceDialogResult result = View().ShowChoiceDialog(request);
    if (result.DialogResult != "OK" || TrimBlanks(result.Selection).empty()) return false;
    const std::vector<ChoiceDialogRow>& answered = result.Rows.size() == rows.size() ? result.Rows : rows;
    TextsTab().ChosenRows = result.Selection;
    for (const std::string& number : UtliMiscNonUtf8::BlankSeparatedWords(result.Selection)) {
        const long n = std::atol(number.c_str());
        if (n >= 1 && static_cast<size_t>(n) <= answered.size()) build.ChosenRows.push_back(answered[static_cast<size_t>(n - 1)]);
    }
    return !build.ChosenRows.empty();
}

}  // namespace

bool Preview_Create400WithSubfieldC(std::string& name, std::string& cText, bool& startTitle) {
    if (!PellworthState().TextsTab400LookForSubfieldC) return true;
    std::string endWords;
    std::vector<std::string> asked;
    auto wasAsked = [&](const std::string& r) { return std::find(asked.begin(), asked.end(), r) != asked.end(); };
    // 1 Yes, 0 No, -1 Cancel.
    auto ask = [&](const std::string& question, const std::string& word) {
        asked.push_back(Norm(word));
        return TextsDialogs().AskYesNoCancel(kQuestionTitle, question + word);
    };
    const std::string endQuestion = "Should the following word from the end of the text appear in subfield $c?: ";
    bool settled = false;
    if (name.find(',') != std::string::npos) {
        std::string w = LastAfter(name, ',');
        const std::string r = Norm(w);
        if (r == "PH D") w = "Ph. D.";
        if (Listed(r, kEndWords) || UpperRomanNumeral(w)) {
            name = BeforeLast(name, ',');
            endWords = w;
            settled = true;
        } else if (w.find(' ') == std::string::npos) {
            const int answer = ask(endQuestion, w);
            if (answer < 0) return false;
            if (answer == 1) {
                name = BeforeLast(name, ',');
                endWords = w;
                settled = true;
            }
        }
    }
    if (!settled && name.find(' ') != std::string::npos) {
        const std::string w = LastAfter(name, ' ');
        const std::string r = Norm(w);
        // A degree of two words goes whole ("Ph. D."), before its last word could pass
        // for a roman numeral.
        const std::string p = BeforeLast(name, ' ');
        const DegreePair* pair = nullptr;
        if (!w.empty() && w.back() == '.' && p.find(' ') != std::string::npos) {
            const std::string v = Norm(LastAfter(p, ' '));
            for (const DegreePair& d : kDegreePairs)
                if (r == d.Second && v == d.First) pair = &d;
        }
        if (pair != nullptr) {
            name = BeforeLast(p, ' ');
            endWords = pair->Form;
        } else if (Listed(r, kEndWords) || UpperRomanNumeral(w)) {
            name = p;
            endWords = w;
        } else if (!w.empty() && w.back() == '.') {
            if (w.size() >= 3 && !wasAsked(Norm(w))) {
                const int answer = ask(endQuestion, w);
                if (answer < 0) return false;
                if (answer == 1) {
                    name = p;
                    endWords = w;
                }
            }
        }
    }
    const std::string withEnd = endWords.empty() ? "" : ", " + endWords;
    const size_t n = name.find(' ');
    if (n != std::string::npos && n + 1 > 3) {
        const std::string w1 = name.substr(0, n);
        const std::string r1 = Norm(w1);
        if (Listed(r1, kStartTitles) && !r1.empty()) {
            startTitle = true;
            name = TrimBlanks(name.substr(n + 1));
            cText = ", $c " + w1;
            std::vector<std::string> words = UtliMiscNonUtf8::BlankSeparatedWords(name);
            auto normAt = [&](size_t i) { return i < words.size() ? Norm(words[i]) : std::string(); };
            size_t consumed = 0;
            if (r1 == "DR" && normAt(0) == "IUR") {
                cText = ", $c Dr. Iur.";
                consumed = 1;
            } else if (r1 == "DR" && normAt(0) == "RER" && normAt(1) == "NAT") {
                cText = ", $c Dr. Rer. Nat.";
                consumed = 2;
            } else if (r1 == "PROF" && normAt(0) == "DR") {
                cText = ", $c Prof. Dr.";
                consumed = 1;
            }
            if (consumed > 0) {
                words.erase(words.begin(), words.begin() + static_cast<long>(std::min(consumed, words.size())));
                name.clear();
                for (const std::string& word : words) name += (name.empty() ? "" : " ") + word;
            }
            cText += withEnd;
            return true;
        }
        if (!w1.empty() && w1.back() == '.') {
            if (wasAsked(r1)) {
                cText.clear();
                return true;
            }
            const int answer = ask("Should the following word from the start of the text appear in subfield $c?: ", w1);
            if (answer < 0) return false;
            if (answer == 1) {
                name = TrimBlanks(name.substr(n + 1));
                cText = ", $c " + w1 + withEnd;
                return true;
            }
        }
    }
    cText = endWords.empty() ? "" : ", $c " + endWords;
    return true;
}

std::vector<ChoiceDialogRow> Preview_Generate400Rotations(const std::string& original, const std::string& cText,
                                                          std::string& listText) {
    const std::string name = TrimBlanks(original);
    struct Row {
        ChoiceDialogRow Field;
        std::string Key;
    };
    std::vector<Row> rows;
    std::vector<std::string> seen{name};
    auto seenBefore = [&](const std::string& form) { return std::find(seen.begin(), seen.end(), form) != seen.end(); };
    auto add = [&](const std::string& form) {
        rows.push_back({{"400", TwoIndicatorsByComma(form), form + cText}, Norm(form + cText)});
    };
    add(name);
    Utf8MarcRecordClass& scratch = MyScratchRecord2();
    auto part = [&](const std::string& text) { return RemoveCommas(UCaseFirstWord(scratch.Utf8Mode(), TrimBlanks(text))); };
    for (size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1)) {
        YieldToEvents();
        const std::string before = part(name.substr(0, i));
        const std::string after = part(name.substr(i + 1));
        const std::string inverted = after + ", " + before;
        if (!seenBefore(inverted)) {
            const std::string spaced = SpaceInitials(inverted);
            seen.push_back(spaced);
            add(spaced);
        }
        const std::string direct = before + ", " + after;
        if (!seenBefore(direct)) {
            seen.push_back(direct);
            add(direct);
        }
    }
    if (rows.size() > 2) {
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.Key != b.Key ? a.Key < b.Key : a.Field.Text < b.Field.Text;
        });
    }
    std::vector<ChoiceDialogRow> out;
    for (Row& row : rows) out.push_back(std::move(row.Field));
    listText = RowsRtf(out);
    return out;
}

std::vector<TextsSubfield> TextsSubfieldsOf(const std::string& text) {
    std::vector<TextsSubfield> out;
    for (size_t at = text.find(kDelimiter); at != std::string::npos && at + 1 < text.size();) {
        const size_t next = text.find(kDelimiter, at + 2);
        out.push_back({text[at + 1], text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2)});
        at = next;
    }
    return out;
}

bool TextsTabSetUp4xx(TextsBuild& build, Utf8MarcRecordClass& record) {
    Heading heading;
    if (!FirstHeading(record, heading)) {
        TextsDialogs().FocusSourcePane();
        return false;
    }
    build.Tag = "4" + heading.Tag.substr(1);
    build.Code = "a";
    build.Indicators = heading.Indicators;
    build.MeetingName = heading.Tag == "111";
    build.NoExtend = true;
    build.Text = TrimBlanks(UCaseFirstWord(record.Utf8Mode(), build.Text));
    if (!build.Text.empty() && (build.Text.back() == ',' || build.Text.back() == ';'))
        build.Text = TrimBlanks(build.Text.substr(0, build.Text.size() - 1));
    const int type = Session().SessionHeadingType;
    build.Rotation = false;
    if (type == 3) {
        const std::vector<TextsSubfield> subfields = TextsSubfieldsOf(heading.Text);
        auto before = [&](char stop) {
            std::string prefix;
            for (const TextsSubfield& s : subfields) {
                if (s.Code == stop) return prefix;
                prefix += Sf(s.Code) + s.Text;
            }
            return std::string();
        };
        build.NameTitlePrefix = before('t');
        if (build.NameTitlePrefix.empty()) build.NameTitlePrefix = before('k');
    } else if (type == 4) {
        // An end word after the last comma ("Jr.") stays at the end: only the name before
        // it is put into direct order.
        std::string name = build.Text, end;
        const size_t last = name.rfind(", ");
        if (last != std::string::npos && last > 0) {
            const std::string word = TrimBlanks(name.substr(last + 2));
            if (word.find(' ') == std::string::npos && !Norm(word).empty() &&
                (Listed(Norm(word), kEndWords) || UpperRomanNumeral(word))) {
                end = ", " + word;
                name = TrimBlanks(name.substr(0, last));
            }
        }
        const size_t comma = name.find(", ");
        if (build.Tag == "400" && comma != std::string::npos && comma > 0)
            name = TrimBlanks(name.substr(comma + 2)) + " " + TrimBlanks(name.substr(0, comma));
        build.Text = name + end;
        build.Rotation = true;
    } else if (type == 5) {
        build.List41x = TextsSubfieldsOf(heading.Text).size() > 1;
    }
    return true;
}

int TextsTabRun4xx(TextsBuild& build, Utf8MarcRecordClass& record) {
    Heading heading;
    FirstHeading(record, heading);
    if (build.Rotation) {
        if (build.Text.find(' ') == std::string::npos) {
            record.FldAdd(build.Tag, build.Indicators, Sf('a') + build.Text, false);
            Preview_AddMissing400Fields(record, record.FldPointer());
            Preview_GenericFinishForChanges(record, 1, build.Tag, true);
            TextsDialogs().FocusSourcePane();
            return 0;
        }
        std::string cText;
        bool startTitle = false;
        if (!Preview_Create400WithSubfieldC(build.Text, cText, startTitle)) return -1;
        build.Text = TrimBlanks(build.Text);
        if (!build.Text.empty() && build.Text.back() == ',') build.Text = TrimBlanks(build.Text.substr(0, build.Text.size() - 1));
        build.CWords = cText;
        build.CWordsFirst = startTitle;
        std::string list;
        const std::vector<ChoiceDialogRow> rows = Preview_Generate400Rotations(build.Text, cText, list);
        if (!ShowRows("Rotate a personal name for 4XX", rows, true, build)) {
            TextsDialogs().FocusSourcePane();
            return -1;
        }
        return 1;
    }
    if (build.List41x) {
        if (!ShowRows("Generate a 41X field", Rows41x(build, heading, build.Text), false, build)) {
            TextsDialogs().FocusSourcePane();
            return -1;
        }
        return 1;
    }
    if (!build.NameTitlePrefix.empty()) {
        record.FldAdd(build.Tag, build.Indicators, build.NameTitlePrefix + Sf('t') + build.Text, false);
        Preview_GenericFinishForChanges(record, 1, build.Tag, true);
        TextsDialogs().FocusSourcePane();
        return 0;
    }
    return 1;
}

void TextsTabAddChosenRows(const TextsBuild& build, Utf8MarcRecordClass& record) {
    const bool personal = Session().SessionHeadingType == 4;
    for (const ChoiceDialogRow& row : build.ChosenRows) {
        YieldToEvents();
        std::string text = row.Text;
        std::string indicators = row.Indicators;
        if (personal) {
            for (char& c : text)
                if (c == '$') c = kDelimiter;
            if (text.empty() || text[0] != kDelimiter) text = Sf('a') + text;
            if (TrimBlanks(indicators).empty()) indicators = TwoIndicatorsByComma(text);
        } else if (TrimBlanks(indicators).empty()) {
            indicators = "2 ";
        }
        record.FldAdd(build.Tag, indicators, text, false);
        Preview_AddMissing400Fields(record, record.FldPointer());
    }
}

bool TextsTabAdd5xx(Utf8MarcRecordClass& record, std::string text) {
    text = TrimBlanks(text);
    for (size_t at = text.find(kDelimiter); at != std::string::npos; at = text.find(kDelimiter)) text.replace(at, at + 1 < text.size() ? 2 : 1, " ");
    text = TrimBlanks(RemoveRepeatedCharacters(text, " "));
    if (!text.empty() && text.back() == ',') text = TrimBlanks(text.substr(0, text.size() - 1));
    if (TrimBlanks(record.NormString(text, true, "V")).empty()) {
        View().ShowMessage("You need to select some useful text.", "");
        TextsDialogs().FocusSourcePane();
        return false;
    }
    std::string list;
    const std::vector<ChoiceDialogRow> rows = Preview_Generate400Rotations(text, "", list);
    New5xxRequest request;
    request.Designators = ChangeFieldRelationshipDesignators();
    request.CandidatesRtf = list;
    const New5xxReply reply = TextsDialogs().AskNew5xx(request);
    if (!reply.Ok || reply.ChosenRow < 1 || static_cast<size_t>(reply.ChosenRow) > rows.size()) {
        TextsDialogs().FocusSourcePane();
        return false;
    }
    const std::string name = rows[static_cast<size_t>(reply.ChosenRow - 1)].Text;
    const std::string field =
        reply.SubfieldI.empty() ? Sf('a') + name : Sf('w') + "r" + Sf('i') + reply.SubfieldI + Sf('a') + name;
    // Default indicators of the tag: "500:1#" gives "1 ".
    std::string indicators = "  ";
    const std::string& defaults = PellworthState().DefaultIndicatorsForNewFields;
    const size_t at = (" " + defaults).find(" " + reply.Tag + ":");
    if (at != std::string::npos && at + 5 < defaults.size() + 1) {
        indicators = defaults.substr(at + 4, 2);
        for (char& c : indicators)
            if (c == '#') c = ' ';
    }
    ChangeFieldState().m_sChangeFieldHelpAnchor = "textstabcreating5xx";
    if (!PrepareChangeFieldPanel("Change one field", "", reply.Tag, indicators, RecordFormToPanelText(field, true), true,
                                 true)) {
        TextsDialogs().FocusSourcePane();
        return false;
    }
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    if (result.size() < 5) {
        TextsDialogs().FocusSourcePane();
        return false;
    }
    const std::string tag = result.substr(0, 3);
    record.FldAdd(tag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
    Preview_GenericFinishForChanges(record, 1, tag, true);
    TextsDialogs().FocusSourcePane();
    return true;
}
