#include "session/note678/generate_678.h"

#include <set>
#include <sstream>
#include <vector>

#include "engine/engine_questions.h"
#include "fields/note678/attribute_phrases.h"
#include "fields/note678/date_phrases.h"
#include "fields/note678/note678_text.h"
#include "fields/note678/phrase_assembly.h"
#include "fields/note678/phrase_lists.h"
#include "fields/note678/place_phrases.h"
#include "fields/note678/related_names.h"
#include "platform/events.h"
#include "record/charset/vernacular.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

const char* kTitle = "Work with an authority record";

// "Handel, George Frideric, 1685-1759." as the name ("Handel, George Frideric") and the
// dates ("1685-1759"): a year of three or four digits, "-" and an optional second one,
// after a comma and blanks, then an optional period and blanks; the name holds a comma of
// its own. False, with nothing set, when the text does not end so.
bool SplitTrailingDates(const std::string& text, std::string& name, std::string& dates) {
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return false;
    if (text[end] != '.') ++end;
    const auto digitsFrom = [&text](size_t to) {
        while (to > 0 && AllDigits(std::string_view(text).substr(to - 1, 1))) --to;
        return to;
    };
    const size_t secondFrom = digitsFrom(end);
    const size_t second = end - secondFrom;
    if ((second != 0 && second != 3 && second != 4) || secondFrom == 0 || text[secondFrom - 1] != '-') return false;
    const size_t firstFrom = digitsFrom(secondFrom - 1);
    const size_t first = secondFrom - 1 - firstFrom;
    if (first != 3 && first != 4) return false;
    size_t comma = firstFrom;
    while (comma > 0 && text[comma - 1] == ' ') --comma;
    if (comma == 0 || text[comma - 1] != ',' || text.find(',') == comma - 1) return false;
    name = text.substr(0, comma - 1);
    dates = text.substr(firstFrom, end - firstFrom);
    return true;
}

struct Subfield {
    std::string Code, Text;
};

// The first field whose tag begins with `prefix`, as its subfields.
std::vector<Subfield> HeadingSubfields(Utf8MarcRecordClass& record, const char* prefix, std::string& tag) {
    std::vector<Subfield> subs;
    tag.clear();
    for (const FieldView field : record.FindFields(prefix)) {
        tag = std::string(field.Tag());
        for (const SubfieldView sub : field.Subfields()) subs.push_back({std::string(sub.Code), std::string(sub.Text)});
        break;
    }
    return subs;
}

const Subfield* FirstOf(const std::vector<Subfield>& subs, const char* code) {
    for (const Subfield& sub : subs)
        if (sub.Code == code) return &sub;
    return nullptr;
}

bool EndsWithAny(const std::string& text, const char* chars) {
    return !text.empty() && std::string(chars).find(text.back()) != std::string::npos;
}

// A data field's own "{" and "<RIVEZOZ>" must stay text in the note: record text that
// looks like the note's markers ("{COM}", "{PERIOD}", a line mark) or like a brace name.
bool HoldsMarkerText(const Utf8MarcRecordClass& record) {
    for (const FieldView field : record.Fields())
        for (const SubfieldView sub : field.Subfields())
            if (sub.Text.find('{') != std::string_view::npos || sub.Text.find("<RIVEZOZ>") != std::string_view::npos)
                return true;
    return false;
}

// A copy of the record to compose from, its data fields' "{" and "<RIVEZOZ>" written in the
// panel's escapes ("[U+007B]", "[U+003C]"); false (and nothing made) when the record needs
// none or cannot be written out.
bool MarkerTextEscaped(Utf8MarcRecordClass& record, Utf8MarcRecordClass& work) {
    if (!HoldsMarkerText(record)) return false;
    const std::string text = record.MarcRecordOut();
    if (text.empty()) return false;
    work.SetMarcRecordIn(text);
    const int count = work.FldCount();
    for (int k = 0; k < count; ++k) {
        work.SetFldPointer(k);
        if (work.FldDeleted() || work.FldIsControl()) continue;
        std::string field = work.FldText();
        if (field.find('{') == std::string::npos && field.find("<RIVEZOZ>") == std::string::npos) continue;
        ReplaceAllInPlace(field, "{", "[U+007B]");
        ReplaceAllInPlace(field, "<RIVEZOZ>", "[U+003C]RIVEZOZ>");
        work.SetFldText(field);
    }
    return true;
}

void EndSentence(std::string& text) {
    if (!text.ends_with(".")) text += ".";
}

void EndUnlessDashOrStop(std::string& text) {
    if (!text.ends_with("-") && !text.ends_with(".")) text += ".";
}

// The display list as the multiple-choice dialog shows it: one line per candidate.
std::string ChoiceListRtf(Utf8MarcRecordClass& record, const std::string& displayList) {
    const int pointer = record.FldPointer();
    record.FldAdd("582", "  ", std::string("\x1F") + "a" + displayList, false);
    std::string rtf = record.FldTextFormatted(10, true, PellworthState().DisplayFontSize,
                                              "0123456789abcdefghijklmnopqrstuvwxyz", "");
    record.FldDelete();
    if (pointer >= 0) record.SetFldPointer(pointer);
    if (!TrimBlanks(displayList).ends_with("\\par")) rtf += "\\par ";
    ReplaceAllInPlace(rtf, "\\u8225?a ", "");
    ReplaceAllInPlace(rtf, "<RIVEZOZ>", "\\pard\\nowrap\\li500\\fi-500\\par ");
    rtf = CollapseBlanks(rtf);
    ReplaceAllInPlace(rtf, " , ", ", ");
    return rtf;
}

ChoiceDialogResult ShowCandidates(Utf8MarcRecordClass& record, const std::string& cancel) {
    VariantChoiceState& choices = VariantChoices();
    ChoiceDialogRequest request;
    request.Caption = choices.Title;
    request.Instruction = choices.Instruction;
    choices.DisplayList = ChoiceListRtf(record, choices.DisplayList);
    request.Rtf = choices.DisplayList;
    request.CancelCaption = cancel;
    request.HelpAnchor = "select4xxfor678";
    View().SetBusyCursor(false);
    ChoiceDialogResult result = View().ShowChoiceDialog(request);
    View().SetBusyCursor(true);
    return result;
}

std::vector<int> SelectedLines(const std::string& selection) {
    std::vector<int> lines;
    std::istringstream in(selection);
    std::string token;
    while (in >> token) lines.push_back(static_cast<int>(LeadingDigitsValue(token)));
    return lines;
}

// The variants the cataloguer picks, Latin and vernacular, each list finished.
void ChooseVariants(Utf8MarcRecordClass& record, bool semicolonForm, std::string& latin, std::string& vernacular) {
    latin.clear();
    vernacular.clear();
    VariantChoiceState& choices = VariantChoices();
    if (choices.Count < 1) return;
    const ChoiceDialogResult result = ShowCandidates(record, "&No 4XX");
    if (result.DialogResult != "OK") return;
    for (int n : SelectedLines(result.Selection)) {
        YieldToEvents();
        if (n < 1 || n > choices.Count) continue;
        const std::string& note = choices.Candidates[static_cast<size_t>(n - 1)].NoteText;
        std::string& list = VernacularDataPresent(record.HexDisplay2Marc(note)) ? vernacular : latin;
        const std::string item = &list == &vernacular ? note : Preview_HexEscapesToDiacriticNames(note);
        list = list.empty() ? item : list + "{COM}" + item;
    }
    latin = JoinPhraseList(latin, semicolonForm);
    vernacular = JoinPhraseList(vernacular, semicolonForm);
}

// The 663 and 665 texts, each when its option says so or the cataloguer agrees.
void AppendNoteFields(std::string& text, const std::string& text663, const std::string& text665) {
    const PellworthClassCodeState& options = PellworthState();
    const struct {
        const std::string& Text;
        bool Always;
        const char* Question;
    } notes[] = {{text663, options.AlwaysInclude663Field, "Include the 663 field in the 678 field?"},
                 {text665, options.AlwaysInclude665Field, "Include the 665 field in the 678 field?"}};
    for (const auto& note : notes) {
        if (note.Text.empty() || !(note.Always || AskEngineYesNo(kTitle, note.Question))) continue;
        text += " " + note.Text;
        if (!text.ends_with(".")) text += ".";
    }
}

// The panel's notation of a finished note.
std::string PanelForm(const std::string& note, bool personal) {
    std::string text = CollapseBlanks(Preview_HexEscapesToDiacriticNames(note));
    if (personal) ReplaceAllInPlace(text, ". . ", ". ");
    if (!text.ends_with(".") && !text.ends_with("-")) text += ".";
    return text;
}

std::string CleanHeadingPart(Utf8MarcRecordClass& record, const std::string& raw) {
    std::string text = TrimBlanks(DisplayForm(record, raw));
    if (text.starts_with("(")) text.erase(0, 1);
    if (EndsWithAny(text, ":;,)")) text.pop_back();
    return TrimBlanks(text);
}

bool MeetingTypeWord(const std::string& form) {
    static const std::set<std::string> words = {"COLLOQUIUM", "CONFERENCE", "EXHIBITION",
                                                "ORGANIZATION", "SYMPOSIUM", "WORKSHOP"};
    return words.count(form) > 0;
}

// The body's name from the heading's subfields, leaving out `skip` (entry indexes).
std::string NameFromSubfields(Utf8MarcRecordClass& record, const std::vector<Subfield>& subs,
                              const std::set<size_t>& skip) {
    std::string text = " ";
    for (size_t k = 0; k < subs.size(); ++k) {
        const Subfield& sub = subs[k];
        if (skip.count(k) || sub.Code.empty() || sub.Code == "w" || sub.Code == "i" ||
            (sub.Code[0] >= '0' && sub.Code[0] <= '9'))
            continue;
        const std::string display = DisplayForm(record, sub.Text);
        if ((sub.Code == "b" || sub.Code == "e") && PellworthState().ReplaceFullStopsWithCommasIn1X1 &&
            text.ends_with(". ")) {
            text.erase(text.size() - 2);
            text += ", " + display + " ";
        } else {
            text += display + " ";
        }
    }
    text = CollapseBlanks(TrimBlanks(text));
    ReplaceAllInPlace(text, " , ", ", ");
    const size_t open = text.rfind(" (");
    if (text.ends_with(")") && open != std::string::npos) {
        const std::string qualifier = text.substr(open);
        const std::string inner = qualifier.substr(2);
        const size_t colon = inner.find(" : ");
        bool drop = MeetingTypeWord(MatchingForm(record, qualifier));
        if (colon == std::string::npos) {
            drop = drop || (!inner.empty() && (inner[0] == '1' || inner[0] == '2'));
        } else {
            const std::string after = TrimBlanks(inner.substr(colon + 3));
            drop = drop || (!after.empty() && (after[0] == '1' || after[0] == '2') &&
                            MeetingTypeWord(MatchingForm(record, inner.substr(0, colon))));
        }
        if (drop) text = TrimBlanks(text.substr(0, open));
    }
    return text;
}

// The name and its last $b apart ("" when there is none); the $b is left out of the name.
std::string CorporateName(Utf8MarcRecordClass& record, const std::vector<Subfield>& subs, std::set<size_t> skip,
                          bool split, std::string& unit) {
    unit.clear();
    if (split) {
        for (size_t k = subs.size(); k-- > 0;)
            if (!skip.count(k) && subs[k].Code == "b") {
                unit = subs[k].Text;
                skip.insert(k);
                break;
            }
    }
    return NameFromSubfields(record, subs, skip);
}

// A name is plural when its head word (before " of ", else its last word) ends in "s"
// but not "ss": "Friends of Music", not "Lakeport Chorus".
bool PluralName(const std::string& name) {
    const size_t of = name.find(" of ");
    std::string head = TrimBlanks(of == std::string::npos ? name : name.substr(0, of));
    const size_t blank = head.rfind(' ');
    if (blank != std::string::npos) head = head.substr(blank + 1);
    return head.ends_with("s") && !head.ends_with("ss");
}

// "The 5th session of X"; an ordinal that already names the session says it once.
std::string SessionOf(const std::string& ordinal, const std::string& name) {
    const std::string form = SafeLCase(true, ordinal);
    const bool named = form == "session" || form.ends_with(" session");
    return "The " + ordinal + (named ? " of " : " session of ") + name;
}

bool StartsWithVowel(const std::string& text) {
    return !text.empty() && std::string("AEIOUaeiou").find(text[0]) != std::string::npos;
}

}  // namespace

std::string ChooseNameDisplayForm(Utf8MarcRecordClass& record, const std::string& nameDisplay,
                                  const std::string& namePlain, const std::string& titlesDisplay,
                                  const std::string& titlesPlain, const std::string& entryPlain) {
    std::string forenamesPlain, forenamesDisplay, entryDisplay;
    bool fourth = false;
    const std::string titles = MatchingForm(record, titlesPlain);
    const size_t blank = titles.rfind(' ');
    if (blank != std::string::npos && InStarList("*AB*D*DE*DI*OF*VON*VAN*", titles.substr(blank + 1))) {
        const size_t p = entryPlain.empty() ? std::string::npos : namePlain.rfind(entryPlain);
        if (p != std::string::npos) {
            forenamesPlain = TrimBlanks(namePlain.substr(0, p));
            entryDisplay = record.Marc2HexDisplay(entryPlain);
            const size_t q = nameDisplay.rfind(entryDisplay);
            if (q != std::string::npos) {
                forenamesDisplay = TrimBlanks(nameDisplay.substr(0, q));
                fourth = true;
            }
        }
    }
    VariantChoiceState& choices = VariantChoices();
    choices.DisplayList.clear();
    choices.Title = "Proper form for a name containing $c";
    choices.Instruction = "Please select the proper display form for this person's name";
    choices.Count = 0;
    choices.Add("400", "  ", nameDisplay, namePlain);
    choices.Add("400", "  ", nameDisplay + ", " + titlesDisplay, namePlain + ", " + titlesPlain);
    choices.Add("400", "  ", titlesDisplay + " " + nameDisplay, titlesPlain + " " + namePlain);
    if (fourth)
        choices.Add("400", "  ", forenamesDisplay + ", " + titlesDisplay + " " + entryDisplay,
                    forenamesPlain + ", " + titlesPlain + " " + entryPlain);
    const int offered = choices.Count;
    choices.Count = 0;
    const ChoiceDialogResult result = ShowCandidates(record, "&None");
    int n = 1;
    if (result.DialogResult == "OK") {
        const std::vector<int> lines = SelectedLines(result.Selection);
        if (!lines.empty() && lines[0] >= 1 && lines[0] <= offered) n = lines[0];
    }
    choices.DisplayList.clear();
    return choices.Candidates[static_cast<size_t>(n - 1)].NoteText;
}

std::string ComposePersonal678Note(Utf8MarcRecordClass& record) {
    const PellworthClassCodeState& options = PellworthState();
    std::string verb = "is", preposition = "in";
    VariantChoiceState& choices = VariantChoices();

    // B1-B3: fuller form, candidates, gender.
    std::string fuller;
    for (const FieldView field : record.FindFields("378")) {
        if (HasSubfield(field, 'q')) fuller = DisplayForm(record, FirstSubfield(field, 'q'));
        break;
    }
    if (fuller.starts_with("(")) fuller = TrimBlanks(fuller.substr(1));
    if (fuller.ends_with(")")) fuller = TrimBlanks(fuller.substr(0, fuller.size() - 1));
    choices.Count = 0;
    int gender = 0;
    GenderFrom375(record, gender);
    const std::string pronoun = gender == 1 ? "She" : gender == 2 ? "He" : "";

    // B4-B9: the phrases of the fields.
    std::string countries, birth, death, residences, other;
    PlacePhrases370(record, countries, birth, death, residences, other, false, verb, "100");
    const bool birthOrDeath = !birth.empty() || !death.empty();
    if (options.Ignore370CIfAOrBPresent && !countries.empty() && birthOrDeath) countries.clear();
    std::string shared;
    if (birth == death) {
        shared = birth;
        birth.clear();
        death.clear();
    }
    std::string dates;
    DatePhrase046(true, false, record, dates, verb, preposition, birth, death);
    const bool datesFrom046 = !dates.empty();
    std::string current, undated, former;
    AffiliationPhrases373("100", record, current, undated, former, verb);
    if (options.Ignore370FIf373Present && (!current.empty() || !undated.empty() || !former.empty())) other.clear();
    std::string types, designations;
    CorporateTypePhrases368("100", record, types, designations);
    std::string fields, noun, occupations;
    FieldsOfActivityText(record, fields, noun, verb, "100");
    OccupationsText(record, occupations, gender, verb, "100");
    std::string languages, pseudonyms, realNames, text663, text665;
    bool several = false;
    LanguagesFrom377(record, languages);
    PseudonymLinksFrom500(record, pseudonyms, realNames, several);
    Get663665Text(record, text663, text665);

    // B10-B11: the name.
    std::string tag;
    const std::vector<Subfield> heading = HeadingSubfields(record, "1", tag);
    auto part = [&](const char* code, std::string& plain, std::string& display) {
        const Subfield* sub = FirstOf(heading, code);
        plain = sub ? sub->Text : "";
        if (plain.ends_with(",")) plain.pop_back();
        display = DisplayForm(record, plain);
    };
    std::string numPlain, numDisplay, titlesPlain, titlesDisplay, aPlain, aDisplay, surnamePlain, surname;
    part("b", numPlain, numDisplay);
    part("c", titlesPlain, titlesDisplay);
    const Subfield* a = FirstOf(heading, "a");
    if (a) {
        aPlain = a->Text;
        // A name/title heading ends its $a with the period that comes before the title
        // ("Vessa, Kai. $tPoems"): it is punctuation, not part of the forename. An initial
        // keeps its period.
        if (FirstOf(heading, "t") && aPlain.ends_with(".")) {
            const size_t word = aPlain.find_last_of(" ,");
            const std::string last = aPlain.substr(word == std::string::npos ? 0 : word + 1);
            if (last.size() > 2 && last.find('.') == last.size() - 1) aPlain.pop_back();
        }
        aDisplay = DisplayForm(record, aPlain);
    }
    // A heading whose $a carries the dates without their $d ("Handel, George Frideric,
    // 1685-1759.", as subject headings were once written) gives the dates to the date phrase
    // and the name alone to the name: not "George Frideric, 1685-1759. Handel".
    std::string datesInA;
    if (!FirstOf(heading, "d")) {
        std::string nameInA;
        if (SplitTrailingDates(aPlain, nameInA, datesInA)) {
            aPlain = nameInA;
            aDisplay = DisplayForm(record, aPlain);
        }
    }
    std::string namePlain = UninvertPersonalName(aPlain, surnamePlain);
    std::string name = UninvertPersonalName(aDisplay, surname);
    if (FirstOf(heading, "b")) {
        name += " " + numDisplay;
        namePlain += " " + numPlain;
    }
    if (FirstOf(heading, "c")) name = ChooseNameDisplayForm(record, name, namePlain, titlesDisplay, titlesPlain, surnamePlain);

    // B12-B15.
    std::string predecessors, successors, mergees, products, superiors, founders;
    CollectRelatedNamesAndVariants(record, predecessors, successors, mergees, products, superiors, founders, verb,
                                   undated);
    if (dates.empty() && !datesInA.empty()) {
        dates = datesInA.ends_with("-") ? datesInA + " " : datesInA;
    } else if (dates.empty()) {
        if (const Subfield* d = FirstOf(heading, "d")) {
            dates = DisplayForm(record, d->Text);
            if (dates.ends_with(".")) dates.pop_back();
            else if (dates.ends_with("-")) dates += " ";
            if (dates.starts_with("-")) dates = " " + dates;
        }
    } else if (datesFrom046 && !shared.empty()) {
        dates += "; born and died in " + shared;
    }
    std::string variants, vernacular;
    choices.Title = "Select variants to display";
    choices.Instruction = "Please select variants of the person's name to include";
    ChooseVariants(record, false, variants, vernacular);
    if (!dates.empty() && !birthOrDeath && dates.find("centur") != std::string::npos && !occupations.empty()) {
        if (dates.starts_with("active")) dates = TrimBlanks(dates.substr(6));
        occupations = dates + " " + occupations;
        dates.clear();
    }

    // C: the sentences.
    std::string text = name;
    bool paren = false;
    int counter = 0;
    auto next = [&](const std::string& separator) { return NextSentenceSubject(pronoun, surname, counter, text, separator); };
    const bool vowel = StartsWithVowel(occupations);
    const std::string art = vowel ? " an " : " a ", cart = vowel ? " An " : " A ", lart = vowel ? "; an " : "; a ";
    const bool past = verb == "was";
    auto withLanguages = [&](const std::string& inForm, const std::string& onForm) {
        std::string out = languages.empty() ? onForm + fields : inForm + languages + " on " + fields;
        languages.clear();
        return out;
    };
    auto wp = [&] { return withLanguages(", writing in ", ", writing on "); };
    auto wf = [&] { return past ? withLanguages(" wrote in ", " wrote on ") : withLanguages(" writes in ", " writes on "); };
    auto wc = [&] { return past ? withLanguages(" Wrote in ", " Wrote on ") : withLanguages(" Writes in ", " Writes on "); };
    auto wl = [&] { return past ? withLanguages("; wrote in ", "; wrote on ") : withLanguages("; writes in ", "; writes on "); };
    auto designationsPart = [&] { return designations.empty() ? std::string() : "; " + designations; };

    // C1.
    if (!dates.empty()) {
        text += " (" + (vernacular.empty() ? "" : vernacular + "; ") + dates;
        if (!fuller.empty()) text += (text.ends_with("-") ? " ; fuller form of name: " : "; fuller form of name: ") + fuller;
        text += ")" + designationsPart();
        dates.clear();
        vernacular.clear();
        paren = true;
    } else if (!vernacular.empty()) {
        text += " (" + vernacular + (fuller.empty() ? "" : "; fuller form of name: " + fuller) + ")" + designationsPart();
        vernacular.clear();
        paren = true;
    } else if (!variants.empty()) {
        text += " (also known as " + variants + (fuller.empty() ? "" : "; fuller form of name: " + fuller) +
                designationsPart();
        variants.clear();
        paren = true;
    } else if (!fuller.empty()) {
        text += " (fuller form of name: " + fuller + designationsPart();
        paren = true;
    } else if (!designations.empty()) {
        text += " (" + designations;
        paren = true;
    }
    fuller.clear();
    designations.clear();
    if (text.find('(') != std::string::npos && text.find(')') == std::string::npos) text += ")";
    EndSentence(text);

    // C2.
    if (!variants.empty()) {
        const std::string s = next("");
        text += s.empty() ? " Also known as " + variants : " " + s + " " + verb + " also known as " + variants;
        EndSentence(text);
        paren = true;
    }

    // C3.
    if (!occupations.empty() || !fields.empty()) {
        std::string s;
        if (!paren) {
            if (text.ends_with(".")) text.pop_back();
        } else {
            s = next("");
        }
        if (!occupations.empty() && fields.empty()) {
            if (!paren) text += lart + occupations;
            else text += s.empty() ? cart + occupations : s + " " + verb + art + occupations;
        } else if (!occupations.empty()) {
            if (!paren) {
                text += lart + occupations + wp();
            } else if (s.empty()) {
                text += cart + occupations + wp();
            } else {
                const std::string t = next("");
                text += t.empty() ? s + " " + verb + art + occupations + wp()
                                  : s + " " + verb + art + occupations + ". " + t + wf();
            }
        } else {
            if (!paren) text += wl();
            else text += s.empty() ? wc() : " " + s + wf();
        }
    }

    // C4.
    const bool anyPlace = !birth.empty() || !death.empty() || !residences.empty() || !countries.empty() || !other.empty();
    const bool anyAffiliation = !current.empty() || !undated.empty() || !former.empty();
    if (!anyPlace || !anyAffiliation) {
        std::string bd;
        if (!birth.empty() && !death.empty()) bd = "; born in " + birth + " and died in " + death;
        else if (!birth.empty()) bd = "; born in " + birth;
        else if (!death.empty()) bd = "; died in " + death;
        birth.clear();
        death.clear();
        bool also = true;
        // The places continue the first sentence: its full stop gives way to the "; ".
        if (text.ends_with(".") && !text.ends_with("..") && (!bd.empty() || !countries.empty() || !residences.empty() ||
                                                            !other.empty()))
            text.pop_back();
        if (countries.empty() && residences.empty()) {
            text += bd;
            also = false;
        } else if (countries.empty()) {
            text += bd + "; a resident of " + residences;
        } else if (residences.empty()) {
            text += bd + "; from " + countries;
        } else {
            text += bd + "; from " + countries + ", resident of " + residences;
        }
        if (!other.empty()) text += (also ? "; also associated with " : "; associated with ") + other;
        EndUnlessDashOrStop(text);
    } else {
        text += text.ends_with(".") ? " " : ". ";
        std::string list;
        auto item = [&](const char* lead, std::string& value) {
            if (value.empty()) return;
            list += "{COM}" + std::string(lead) + value;
            value.clear();
        };
        item("born in ", birth);
        item("died in ", death);
        item("resident of ", residences);
        item("associated with ", other);
        item("from ", countries);
        list.erase(0, 5);
        if (SafeUCase(true, list.substr(0, 8)) == "RESIDENT") text += " A resident" + list.substr(8);
        else text += JoinPhraseList(UCaseFirstWord(true, list), false);
        next(", ");
        text = TrimBlanks(text);
        text += text.ends_with(",") ? " " : ", ";
    }

    // C5.
    if (anyAffiliation) {
        const std::string s = next(". ");
        const bool comma = TrimBlanks(text).ends_with(",");
        const std::string lower = s == "He" || s == "She" ? SafeLCase(true, s) : s;
        const std::string star = comma ? lower : s;
        const std::string lead = comma ? " and now associated with " : " Now associated with ";
        const bool c = !current.empty(), u = !undated.empty(), f = !former.empty();
        if (c && !u && !f) {
            text += star + " is currently associated with " + current;
        } else if (c && !u) {
            text += lead + current + ", " + lower + " was formerly associated with " + former;
        } else if (c && !f) {
            text += lead + current + ", " + lower + " has been associated with " + undated;
        } else if (c) {
            text += lead + current + ", " + lower + " has been associated with " + undated +
                    ", and was formerly associated with " + former;
        } else if (u && f) {
            // After the place sentence's comma the clause joins it like the others.
            text += lead + undated + ", " + lower + " was formerly associated with " + former;
        } else if (u) {
            if (!s.empty()) text += star + " " + verb + " associated with " + undated;
            else if (text.ends_with(", ")) text.replace(text.size() - 2, 2, "; associated with " + undated);
            else text += "Associated with " + undated;
        } else {
            text += s.empty() ? " Formerly associated with " + former : star + " was formerly associated with " + former;
        }
        EndUnlessDashOrStop(text);
    }

    // C6.
    if (!languages.empty()) {
        text = TrimBlanks(text);
        const std::string s = next(". ");
        if (s.empty()) text += (past ? "Publications were written in " : "Publications are written in ") + languages + ".";
        else text += " " + s + (past ? " wrote in " : " writes in ") + languages + ".";
    }

    // C7.
    if (!pseudonyms.empty()) {
        const bool own = pseudonyms.find("Pseudonym") != std::string::npos || pseudonyms.find("Joint") != std::string::npos;
        text += (own ? " " : several ? " Joint pseudonym: " : " Pseudonym: ") + pseudonyms;
        EndUnlessDashOrStop(text);
    }
    if (!realNames.empty()) {
        text += " Pseudonym; real name: " + realNames;
        EndUnlessDashOrStop(text);
    }

    // C8.
    AppendNoteFields(text, text663, text665);
    return PanelForm(JoinPhraseList(text, true), true);
}

void CorporateNameFrom1XX(Utf8MarcRecordClass& record, std::string& name, bool split) {
    std::string tag, unit;
    const std::vector<Subfield> subs = HeadingSubfields(record, "1", tag);
    name = CorporateName(record, subs, {}, split, unit);
    if (split && !unit.empty()) name += "\t" + unit;
}

std::string Compose678CorporateNote(Utf8MarcRecordClass& record) {
    std::string tag;
    const std::vector<Subfield> heading = HeadingSubfields(record, "11", tag);
    const bool numbered = FirstOf(heading, "n") || FirstOf(heading, "d") || FirstOf(heading, "c");
    const bool meeting = tag == "111" || numbered;

    std::string tense = "is", preposition = "in", noun = "topic";
    std::string countries, birth, death, place, other;
    PlacePhrases370(record, countries, birth, death, place, other, !meeting, tense, "11X");
    VariantChoices().Count = 0;
    VariantChoices().DisplayList.clear();
    std::string dates;
    DatePhrase046(false, meeting, record, dates, tense, preposition, birth, death);
    std::string unit;
    std::string name = CorporateName(record, heading, {}, true, unit);
    std::string types, designations;
    CorporateTypePhrases368("11X", record, types, designations);
    std::string topics;
    FieldsOfActivityText(record, topics, noun, tense, "11X");
    std::string ongoing, associated, former;
    AffiliationPhrases373("11X", record, ongoing, associated, former, tense);
    std::string predecessors, successors, mergees, products, superiors, founders;
    CollectRelatedNamesAndVariants(record, predecessors, successors, mergees, products, superiors, founders, tense,
                                   associated);
    std::string languages, text663, text665;
    LanguagesFrom377(record, languages);
    Get663665Text(record, text663, text665);

    const bool plural = PluralName(name);
    std::string latin, vernacular;
    VariantChoices().Title = "Select 4XX to include";
    VariantChoices().Instruction = "Click on one or more lines, then click 'OK'";
    ChooseVariants(record, true, latin, vernacular);

    std::string ordinal;
    if (meeting) {
        std::set<size_t> skip;
        for (const char* code : {"n", "d", "c"}) {
            for (size_t k = 0; k < heading.size(); ++k) {
                if (heading[k].Code != code) continue;
                const std::string cleaned = CleanHeadingPart(record, heading[k].Text);
                if (heading[k].Code == "n") ordinal = cleaned;
                if (heading[k].Code == "d" && dates.empty()) dates = cleaned;
                if (heading[k].Code == "c" && place.empty()) place = cleaned;
                skip.insert(k);
                break;
            }
        }
        name = CorporateName(record, heading, skip, tag == "110", unit);
        if (tag == "110" && !unit.empty()) {
            if (name.ends_with(".")) name.pop_back();
            const std::string unitDisplay = DisplayForm(record, unit);
            name = numbered ? "the " + unitDisplay + " of the " + name : unitDisplay + " of the " + name;
        }
        countries.clear();
    }
    if (numbered) {
        tense = "was";
        if (dates.ends_with("- ")) dates.erase(dates.size() - 2);
    }

    // The first sentence.
    std::string h;
    if (dates.empty()) {
        h = ordinal.empty() ? name : SessionOf(ordinal, name);
    } else if (!ordinal.empty()) {
        h = SessionOf(ordinal, name);
    } else if (meeting) {
        h = name;
    } else {
        const std::string d = TrimBlanks(dates);
        const std::string inner = d.ends_with("-") ? "founded " + dates.substr(0, dates.size() >= 2 ? dates.size() - 2 : 0)
                                                   : dates;
        h = name + " (" + (vernacular.empty() ? "" : vernacular + "; ") + inner + ")";
        vernacular.clear();
        dates.clear();
    }
    if (!vernacular.empty()) h += " (" + vernacular + ")";
    if (!latin.empty()) h += ", also known as " + latin + ", ";
    // Every sentence of the note has its verb: the first one gets "is based in", "is
    // headquartered in" or "is associated with" where it names a place and no type, and a
    // first sentence that names nothing but the body lends its name to the next sentence
    // ("X was founded by Y.", "X is concerned with music.").
    bool verb = false;
    const std::string remembered = types;
    if (!types.empty()) {
        if (InStrNoCase(name, types) > 0) types.clear();
        else {
            h += " " + tense + (StartsWithVowel(types) ? " an " : " a ") + types;
            verb = true;
        }
    }
    bool namesPlace = false;
    if (!countries.empty() && !meeting) {
        h += (verb ? " in " : " " + tense + " based in ") + countries;
        namesPlace = verb = true;
    }
    const bool present = tense == "is";
    auto datePart = [&] { return dates.empty() ? std::string() : " " + preposition + " " + dates; };
    if (!place.empty()) {
        if (meeting && !topics.empty()) {
            h = TrimBlanks(h);
            std::string link;
            if (!latin.empty() || !types.empty())
                link = present ? " that meets in " : !ordinal.empty() ? " met in " : h.ends_with(",") ? " met in " : " that met in ";
            else
                link = present ? " meets in " : " met in ";
            h += link + place + datePart() + " on the " + noun + " of " + topics;
            types.clear();
            topics.clear();
        } else if (meeting) {
            std::string link;
            if (types.empty())
                link = h.ends_with(", ") ? (present ? " meets in " : " met in ") : (present ? ", meets in " : ", met in ");
            else
                link = present ? " that meets in " : !ordinal.empty() ? " met in " : " that met in ";
            h += link + place + datePart();
        } else if (verb) {
            h += (h.ends_with(", ") ? " headquartered in " : ", headquartered in ") + place;
        } else {
            h += " " + tense + " headquartered in " + place;
        }
        namesPlace = verb = true;
    }
    if (!other.empty()) {
        h = TrimBlanks(h);
        if (verb) h += (namesPlace ? "; also associated with " : "; associated with ") + other;
        else h += " " + tense + " associated with " + other;
        verb = true;
    }
    const std::string subject = plural && !meeting ? "They" : "It";
    if (subject == "They") tense = tense == "is" ? "are" : "were";
    const std::string& v = tense;
    // The sentences after the first, each with its subject.
    std::vector<std::string> further;
    auto sentence = [&](const std::string& words) { further.push_back(words); };
    if (!founders.empty()) sentence(subject + (subject == "It" ? " was founded by " : " were founded by ") + founders);
    if (!topics.empty()) {
        if (meeting) sentence((present ? "It meets on the " : "It met on the ") + noun + " of " + topics);
        else sentence(subject + " " + v + " concerned with " + topics);
    }
    const size_t languagesSentence = languages.empty() ? std::string::npos : further.size();
    if (!languages.empty())
        sentence(std::string(tense == "is" || tense == "are" ? "Publications are" : "Publications were") +
                 " issued in " + languages);
    if (!superiors.empty()) sentence(subject + " " + v + " a subordinate unit of " + superiors);
    if (!associated.empty())
        sentence((meeting && !remembered.empty() ? "The " + remembered : subject) + " " + v + " associated with " +
                 associated + (former.empty() ? std::string() : ", and was formerly associated with " + former));
    if (!predecessors.empty()) {
        std::string words = subject + (subject == "It" ? " was preceded by " : " were preceded by ") + predecessors;
        if (!successors.empty()) {
            words += " and succeeded by " + successors;
            successors.clear();
        }
        sentence(words);
    }
    if (!mergees.empty())
        sentence(subject + " merged with " + mergees + (products.empty() ? "" : " to form " + products));
    else if (!products.empty())
        sentence(subject + " merged into " + products);
    if (!successors.empty()) sentence(subject + " " + v + " succeeded by " + successors);

    std::string text = TrimBlanks(h);
    if (!verb) {
        // The first sentence that speaks of the body by its subject takes the body's name.
        size_t lend = further.size();
        for (size_t k = 0; k < further.size(); ++k)
            if (k != languagesSentence && (further[k].starts_with(subject + " ") || further[k].starts_with("It "))) {
                lend = k;
                break;
            }
        if (lend < further.size()) {
            const std::string& words = further[lend];
            text += words.substr(words.find(' '));
            further.erase(further.begin() + static_cast<long>(lend));
        } else if (meeting && !dates.empty()) {
            text += " was held " + preposition + " " + dates;
        } else if (meeting) {
            text += numbered || !present ? " was a meeting" : " is a meeting";
        } else {
            text += present ? " is a corporate body" : " was a corporate body";
        }
    }
    if (text.ends_with(",")) text.back() = '.';
    else EndSentence(text);
    // A related name that ends in an abbreviation ("Co.") ends its sentence too.
    for (const std::string& words : further) {
        text += " " + words;
        EndSentence(text);
    }
    if (!text.ends_with(")") && !text.ends_with(".")) text += ".";
    AppendNoteFields(text, text663, text665);
    return PanelForm(text, false);
}

std::string Default678Note(Utf8MarcRecordClass& record, std::string& indicator) {
    indicator.clear();
    std::string tag;
    HeadingSubfields(record, "1", tag);
    VariantChoices().Count = 0;
    VariantChoices().DisplayList.clear();
    Utf8MarcRecordClass work;
    Utf8MarcRecordClass& from = MarkerTextEscaped(record, work) ? work : record;
    if (tag == "100") {
        indicator = "0";
        return ComposePersonal678Note(from);
    }
    if (tag == "110" || tag == "111") {
        indicator = "1";
        return Compose678CorporateNote(from);
    }
    return "";
}

void Generate678() {
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText);
    if (!record.FindFields("678").empty() &&
        !AskEngineYesNo(kTitle, "This record already has a 678 field.\n\nDo you really wish to generate another one?"))
        return;
    VariantChoiceState& choices = VariantChoices();
    choices.Count = 0;
    choices.DisplayList.clear();
    choices.Title = "Select 4XX to include";
    choices.Instruction = "Click on one or more lines, then click 'OK'";
    std::string tag;
    HeadingSubfields(record, "1", tag);
    if (tag != "100" && tag != "110" && tag != "111") {
        View().ShowMessage("Sorry; but 678 isn't yet available for this kind of record.", kTitle);
        return;
    }
    View().SetBusyCursor(true);
    Utf8MarcRecordClass work;
    Utf8MarcRecordClass& from = MarkerTextEscaped(record, work) ? work : record;
    const std::string note = tag == "100" ? ComposePersonal678Note(from) : Compose678CorporateNote(from);
    View().SetBusyCursor(false);
    ChangeFieldState().m_sChangeFieldHelpAnchor = "create678button";
    if (!PrepareChangeFieldPanel("Add 678 field?", "", "678", tag == "100" ? "0 " : "1 ", "$a " + note, true, true))
        return;
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText);
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    if (result.size() < 5) return;
    record.FldAdd(result.substr(0, 3), result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
    Preview_GenericFinishForChanges(record, 1, "678", true);
}

}  // namespace Generate678FromAuthority1
