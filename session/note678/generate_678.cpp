#include "session/note678/generate_678.h"

#include <chrono>
#include <ctime>
#include <set>
#include <sstream>
#include <vector>

#include "engine/engine_questions.h"
#include "engine/operation_frame.h"
#include "fields/note678/attribute_phrases.h"
#include "fields/note678/date_phrases.h"
#include "fields/note678/english_grammar.h"
#include "fields/note678/note678_text.h"
#include "fields/note678/phrase_assembly.h"
#include "fields/note678/phrase_lists.h"
#include "fields/note678/place_phrases.h"
#include "fields/note678/name_order.h"
#include "fields/note678/related_names.h"
#include "platform/events.h"
#include "record/charset/vernacular.h"
#include "record/model/record_view.h"
#include "record/display/record_display.h"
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
    std::string rtf = FldTextFormatted(record, 10, true, PellworthState().DisplayFontSize,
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
        std::string& list = VernacularDataPresent(HexDisplay2Marc(record, note)) ? vernacular : latin;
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
            entryDisplay = Marc2HexDisplay(record, entryPlain);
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

namespace {

// The working values of a personal note, gathered field by field and then worded.
struct PersonalNote {
    std::string verb = "is", preposition = "in";
    std::string fuller, pronoun;
    int gender = 0;
    std::string countries, birth, death, residences, other, shared;
    std::string birthGiven, deathGiven;  // as the 370 gave them, before the dates took them
    bool birthOrDeath = false;
    std::string dates, datesInA;
    bool datesFrom046 = false;
    std::string current, undated, former, designations, fields, occupations, languages;
    std::string pseudonyms, realNames, text663, text665;
    bool several = false;
    std::string name, surname;
    std::string variants, vernacular;
    // An actor's 377 is not a language he writes in: only a writer, or a person whose
    // occupation the record does not give, "writes".
    bool writes = true;
    int fieldCount = 0;  // the 372 fields of activity said
    // Composition.
    std::string text;
    int counter = 0;
    bool verbless = true;         // the first sentence has no verb yet
    bool occupationLast = false;  // the text ends with the sentence of the occupation
};

// The subject of a sentence after the first: the surname and the pronoun in turn, the
// surname again where the record gives no gender (never a sentence without its subject).
std::string NextSubject(PersonalNote& n) {
    return NextSentenceSubject(n.pronoun.empty() ? n.surname : n.pronoun, n.surname, n.counter, n.text, " ");
}

// A predicate: the first sentence's verb when it has none yet (its name is the subject),
// else a sentence of its own with the next subject.
void AddPredicate(PersonalNote& n, const std::string& words) {
    if (n.verbless) {
        if (n.text.ends_with(".")) n.text.pop_back();
        n.text += " " + words;
        n.verbless = false;
        n.counter = 1;  // the name was the first subject; the next is the pronoun
    } else {
        n.text += NextSubject(n) + " " + words;
    }
    EndSentence(n.text);
    n.occupationLast = false;
}

// "in 1972", "on Aug. 19, 1948", "in the 18th century": a date of the date phrase after its verb.
std::string WhenWords(const std::string& date) {
    const std::string d = TrimBlanks(date);
    if (d.find("century") != std::string::npos && !d.starts_with("the ")) return "in the " + d;
    if (!d.empty() && d[0] >= 'A' && d[0] <= 'Z' && d.find_first_of("0123456789") != std::string::npos) return "on " + d;
    return "in " + d;
}

// A date with the place the date phrase put after it ("Aug. 22, 1971, Leicester, England").
std::string WhenAndWhere(const std::string& date, const std::string& place) {
    const std::string d = TrimBlanks(date);
    if (!place.empty() && d.ends_with(", " + place)) {
        // A date with its day closes with a comma before the place ("on Aug. 19, 1948, in
        // Leicester"); a year alone does not ("in 648 B.C. in Harran").
        const std::string when = d.substr(0, d.size() - place.size() - 2);
        return WhenWords(when) + (when.find(", ") != std::string::npos ? ", in " : " in ") + place;
    }
    return WhenWords(d);
}

std::string DatesVerb(const std::string& dates, const std::string& birthPlace, const std::string& deathPlace);

// The date phrase as the verb of a sentence: "was born in 1972", "was born on Aug. 19, 1948,
// in Leicester, England", "was born in 1900 and died in 1980", "died in 1980", "was active
// in the 18th century". "" for a phrase of another shape.
std::string DatesAsPredicate(const std::string& dates, const std::string& birthPlace, const std::string& deathPlace) {
    std::string d = TrimBlanks(dates);
    std::string where;
    const size_t shared = d.find("; born and died in ");
    if (shared != std::string::npos) {
        where = " in " + d.substr(shared + 19);
        d = TrimBlanks(d.substr(0, shared));
    }
    if (d.empty()) return "";
    const std::string verb = DatesVerb(d, birthPlace, deathPlace);
    return verb.empty() ? verb : verb + where;
}

std::string DatesVerb(const std::string& dates, const std::string& birthPlace, const std::string& deathPlace) {
    std::string d = dates;
    if (d.starts_with("active ")) {
        // An open period of activity ("active 1583-") reads as its beginning or its end.
        const std::string period = TrimBlanks(d.substr(7));
        if (period.ends_with("-")) return "was active beginning " + WhenWords(TrimBlanks(period.substr(0, period.size() - 1)));
        if (period.starts_with("-")) return "was active until " + TrimBlanks(period.substr(1));
        const size_t dash = period.find('-');
        if (dash != std::string::npos && AllDigits(period.substr(0, dash)) && AllDigits(period.substr(dash + 1)))
            return "was active from " + period.substr(0, dash) + " to " + period.substr(dash + 1);
        return "was active " + WhenWords(period);
    }
    if (d.find("century") != std::string::npos && d.find(" to ") == std::string::npos) {
        const size_t slash = d.find('/');
        if (slash != std::string::npos) d = d.substr(0, slash) + " to " + d.substr(slash + 1);
        return "was active " + WhenWords(d);
    }
    const size_t to = d.find(" to ");
    if (to != std::string::npos)
        return "was born " + WhenAndWhere(d.substr(0, to), birthPlace) + " and died " +
               WhenAndWhere(d.substr(to + 4), deathPlace);
    if (d.ends_with("-")) return "was born " + WhenAndWhere(d.substr(0, d.size() - 1), birthPlace);
    if (d.starts_with("-")) return "died " + WhenAndWhere(d.substr(1), deathPlace);
    // A heading's $d: "1900-1980".
    const size_t dash = d.find('-');
    if (dash != std::string::npos && dash > 0 && AllDigits(d.substr(0, dash)) && AllDigits(d.substr(dash + 1)))
        return "was born in " + d.substr(0, dash) + " and died in " + d.substr(dash + 1);
    if (AllDigits(d)) return "was born in " + d;
    return "";
}

// Particles of a Romance or Dutch surname that running English keeps before the name
// ("Toro, Guillermo del": del Toro; "Gaulle, Charles de": de Gaulle). German von and zu
// are left out: English writes Goethe, not von Goethe.
bool SurnameParticle(const std::string& word) {
    static const std::set<std::string> particles = {"da", "das", "de", "del", "della", "der", "des", "di",
                                                    "do", "dos", "du", "la", "le",  "van", "ver"};
    return particles.count(word) > 0;
}

// The surname as the person is called in a sentence: the entry element with the particles
// the forenames end with, its first letter a capital (it opens a sentence).
std::string SurnameInText(const std::string& natural, const std::string& entry) {
    if (entry.empty() || !natural.ends_with(" " + entry)) return entry;
    std::string before = natural.substr(0, natural.size() - entry.size() - 1);
    std::string particles;
    while (true) {
        const size_t blank = before.rfind(' ');
        if (blank == std::string::npos) break;  // the forename itself is no particle
        const std::string word = before.substr(blank + 1);
        if (!SurnameParticle(word)) break;
        particles = particles.empty() ? word : word + " " + particles;
        before = before.substr(0, blank);
    }
    if (particles.empty()) return entry;
    return UCaseFirstWord(true, particles + " " + entry);
}

// Whether dates put their person in the past: a B.C. date, a century before this one, or
// a year longer ago than anyone now living can have been born or active (120 years):
// "was a 15th century painter", never "is".
bool DatesOfThePast(const std::string& dates) {
    if (dates.find("B.C.") != std::string::npos) return true;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    const long year = utc.tm_year + 1900;
    for (size_t at = 0; at < dates.size();) {
        if (!IsDigit(dates[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < dates.size() && IsDigit(dates[end])) ++end;
        const long value = LeadingDigitsValue(dates.substr(at, end - at));
        const std::string after = dates.substr(end, 12);
        const bool century = after.find("century") != std::string::npos && end - at <= 2;
        if (century ? value < year / 100 + 1 : (end - at >= 3 && end - at <= 4 && value <= year - 120)) return true;
        at = end;
    }
    return false;
}

// Whether the heading's dates ($d, or the dates an old subject form wrote in $a) end with a
// year of death ("1900-1980") or lie in the past: the note speaks of the person in the past.
bool HeadingDatesClosed(const std::vector<Subfield>& heading) {
    std::string dates;
    if (const Subfield* d = FirstOf(heading, "d")) {
        dates = d->Text;
    } else if (const Subfield* a = FirstOf(heading, "a")) {
        std::string name;
        SplitTrailingDates(a->Text, name, dates);
    }
    const size_t dash = dates.rfind('-');
    return (dash != std::string::npos && dates.find_first_of("0123456789", dash) != std::string::npos) ||
           DatesOfThePast(dates);
}

// 378 $q, the gender of the 375.
void GatherFullerAndGender(Utf8MarcRecordClass& record, PersonalNote& n) {
    for (const FieldView field : record.FindFields("378")) {
        if (HasSubfield(field, 'q')) n.fuller = DisplayForm(record, FirstSubfield(field, 'q'));
        break;
    }
    if (n.fuller.starts_with("(")) n.fuller = TrimBlanks(n.fuller.substr(1));
    if (n.fuller.ends_with(")")) n.fuller = TrimBlanks(n.fuller.substr(0, n.fuller.size() - 1));
    VariantChoices().Count = 0;
    GenderFrom375(record, n.gender);
    n.pronoun = n.gender == 1 ? "She" : n.gender == 2 ? "He" : "";
}

// The 370 places and the 046 dates; a place of birth that is the place of death is said once.
void GatherPlacesAndDates(Utf8MarcRecordClass& record, PersonalNote& n) {
    PlacePhrases370(record, n.countries, n.birth, n.death, n.residences, n.other, false, n.verb, "100");
    n.birthOrDeath = !n.birth.empty() || !n.death.empty();
    if (PellworthState().Ignore370CIfAOrBPresent && !n.countries.empty() && n.birthOrDeath) n.countries.clear();
    if (n.birth == n.death) {
        n.shared = n.birth;
        n.birth.clear();
        n.death.clear();
    }
    n.birthGiven = n.birth;
    n.deathGiven = n.death;
    DatePhrase046(true, false, record, n.dates, n.verb, n.preposition, n.birth, n.death);
    n.datesFrom046 = !n.dates.empty();
    // A place of death, or the end of the person's period of activity, puts the note in
    // the past as a date of death does.
    if (!n.deathGiven.empty() || !n.shared.empty()) n.verb = "was";
    for (const FieldView field : record.FindFields("046"))
        if (HasSubfield(field, 't')) n.verb = "was";
}

// 373, 368, 372, 374, 377, 500, 663 and 665.
void GatherActivities(Utf8MarcRecordClass& record, PersonalNote& n) {
    AffiliationPhrases373("100", record, n.current, n.undated, n.former, n.verb);
    if (PellworthState().Ignore370FIf373Present && (!n.current.empty() || !n.undated.empty() || !n.former.empty()))
        n.other.clear();
    std::string types;
    CorporateTypePhrases368("100", record, types, n.designations);
    std::string noun;
    FieldsOfActivityText(record, n.fields, noun, n.verb, "100");
    n.fieldCount = n.fields.empty() ? 0 : noun == "topics" ? 2 : 1;
    OccupationsText(record, n.occupations, n.gender, n.verb, "100");
    n.writes = n.occupations.empty() || AnyWritingOccupation(record);
    // A 372 is the field the person works in, said beside the occupations unless it is their
    // own activity (an actor's acting, a poet's poetry).
    if (!n.occupations.empty())
        FieldsBesideOccupationsText(record, n.fields, n.gender, n.verb, "100", n.writes, n.fieldCount);
    LanguagesFrom377(record, n.languages);
    if (!n.writes) n.languages.clear();
    PseudonymLinksFrom500(record, n.pseudonyms, n.realNames, n.several);
    Get663665Text(record, n.text663, n.text665);
}

// The heading's name in natural order with its numeration, and the chosen form of a name
// with titles.
void NameOfHeading(Utf8MarcRecordClass& record, PersonalNote& n, const std::vector<Subfield>& heading) {
    auto part = [&](const char* code, std::string& plain, std::string& display) {
        const Subfield* sub = FirstOf(heading, code);
        plain = sub ? sub->Text : "";
        if (plain.ends_with(",")) plain.pop_back();
        display = DisplayForm(record, plain);
    };
    std::string numPlain, numDisplay, titlesPlain, titlesDisplay, aPlain, aDisplay, surnamePlain;
    part("b", numPlain, numDisplay);
    part("c", titlesPlain, titlesDisplay);
    if (const Subfield* a = FirstOf(heading, "a")) {
        aPlain = a->Text;
        aDisplay = DisplayForm(record, aPlain);
    }
    // A heading whose $a carries the dates without their $d ("Handel, George Frideric,
    // 1685-1759.", as subject headings were once written) gives the dates to the date phrase
    // and the name alone to the name: not "George Frideric, 1685-1759. Handel".
    if (!FirstOf(heading, "d")) {
        std::string nameInA;
        if (SplitTrailingDates(aPlain, nameInA, n.datesInA)) {
            aPlain = nameInA;
            aDisplay = DisplayForm(record, aPlain);
        }
    }
    std::string namePlain = UninvertPersonalName(aPlain, surnamePlain);
    n.name = UninvertPersonalName(aDisplay, n.surname);
    n.surname = SurnameInText(n.name, n.surname);
    if (InStr(aPlain, ",") > 0 && HeadingWrittenSurnameFirst(record, aPlain)) {
        namePlain = SurnameFirst(aPlain);
        n.name = SurnameFirst(aDisplay);
    }
    if (FirstOf(heading, "b")) {
        n.name += " " + numDisplay;
        namePlain += " " + numPlain;
    }
    if (FirstOf(heading, "c"))
        n.name = ChooseNameDisplayForm(record, n.name, namePlain, titlesDisplay, titlesPlain, surnamePlain);
}

// The 5XX and 4XX, and the dates of the heading where the 046 gives none.
void GatherReferencesAndHeadingDates(Utf8MarcRecordClass& record, PersonalNote& n, const std::vector<Subfield>& heading) {
    std::string predecessors, successors, mergees, products, superiors, founders;
    CollectRelatedNamesAndVariants(record, predecessors, successors, mergees, products, superiors, founders, n.verb,
                                   n.undated);
    if (n.dates.empty() && !n.datesInA.empty()) {
        n.dates = n.datesInA.ends_with("-") ? n.datesInA + " " : n.datesInA;
    } else if (n.dates.empty()) {
        if (const Subfield* d = FirstOf(heading, "d")) {
            n.dates = DisplayForm(record, d->Text);
            if (n.dates.ends_with(".")) n.dates.pop_back();
            else if (n.dates.ends_with("-")) n.dates += " ";
            if (n.dates.starts_with("-")) n.dates = " " + n.dates;
        }
    } else if (n.datesFrom046 && !n.shared.empty()) {
        n.dates += "; born and died in " + n.shared;
        n.shared.clear();
    }
}

// The variants the cataloguer names, and a century that goes before the occupation.
void ChoosePersonalVariants(Utf8MarcRecordClass& record, PersonalNote& n) {
    VariantChoices().Title = "Select variants to display";
    VariantChoices().Instruction = "Please select variants of the person's name to include";
    ChooseVariants(record, false, n.variants, n.vernacular);
    if (!n.dates.empty() && !n.birthOrDeath && n.dates.find("centur") != std::string::npos && !n.occupations.empty()) {
        if (n.dates.starts_with("active")) n.dates = TrimBlanks(n.dates.substr(6));
        n.occupations = n.dates + " " + n.occupations;
        n.dates.clear();
    }
}

bool AnyPlace(const PersonalNote& n) {
    return !n.birth.empty() || !n.death.empty() || !n.shared.empty() || !n.residences.empty() || !n.countries.empty() ||
           !n.other.empty();
}

bool AnyAffiliation(const PersonalNote& n) { return !n.current.empty() || !n.undated.empty() || !n.former.empty(); }

// Whether a field gives the note a verb: without one, the dates are the verb ("was born in
// 1972"), and without dates there is nothing to say of the person.
bool HasPredicate(const PersonalNote& n) {
    return !n.occupations.empty() || !n.fields.empty() || AnyPlace(n) || AnyAffiliation(n) || !n.languages.empty() ||
           !n.pseudonyms.empty() || !n.realNames.empty();
}

// A date the date phrase wrote with its place ("Aug. 22, 1971, Leicester, England") as
// "Aug. 22, 1971, in Leicester, England"; "" when the place is not the date's.
std::string DateInPlace(const std::string& written, const std::string& place) {
    const std::string d = TrimBlanks(written);
    if (place.empty() || !d.ends_with(", " + place)) return "";
    const std::string date = d.substr(0, d.size() - place.size() - 2);
    // "Aug. 22, 1971, in Leicester", but "1955 in Edinburgh".
    return date + (date.find(',') == std::string::npos ? " in " : ", in ") + place;
}

// The dates of the parenthesis: "1900-1980" as the phrase gives them, but dates that carry
// their places as "born Aug. 22, 1971, in Leicester, England; died ...".
std::string ParenthesisDates(const PersonalNote& n) {
    const std::string d = TrimBlanks(n.dates);
    const size_t to = d.find(" to ");
    std::string born, died;
    if (to != std::string::npos) {
        born = DateInPlace(d.substr(0, to), n.birthGiven);
        died = DateInPlace(d.substr(to + 4), n.deathGiven);
        if (born.empty() && died.empty()) return n.dates;
        return "born " + (born.empty() ? TrimBlanks(d.substr(0, to)) : born) + "; died " +
               (died.empty() ? TrimBlanks(d.substr(to + 4)) : died);
    }
    if (d.ends_with("-") && !(born = DateInPlace(d.substr(0, d.size() - 1), n.birthGiven)).empty()) return "born " + born;
    if (d.starts_with("-") && !(died = DateInPlace(d.substr(1), n.deathGiven)).empty()) return "died " + died;
    return n.dates;
}

// The name and its parenthesis: other scripts, dates, fuller form, designations.
void OpenFirstSentence(PersonalNote& n, const std::string& datesPredicate) {
    std::string& text = n.text;
    text = n.name;
    auto designations = [&] { return n.designations.empty() ? std::string() : "; " + n.designations; };
    auto fuller = [&](const char* lead) { return n.fuller.empty() ? std::string() : lead + n.fuller; };
    const bool variantsInside = datesPredicate.empty() && HasPredicate(n);
    if (!n.dates.empty() && datesPredicate.empty()) {
        text += " (" + (n.vernacular.empty() ? "" : n.vernacular + "; ") + ParenthesisDates(n);
        if (!n.fuller.empty()) text += (text.ends_with("-") ? " ; fuller form of name: " : "; fuller form of name: ") + n.fuller;
        text += designations() + ")";
        n.vernacular.clear();
    } else if (!n.vernacular.empty()) {
        text += " (" + n.vernacular + fuller("; fuller form of name: ") + designations() + ")";
        n.vernacular.clear();
    } else if (!n.variants.empty() && variantsInside) {
        text += " (also known as " + n.variants + fuller("; fuller form of name: ") + designations() + ")";
        n.variants.clear();
    } else if (!n.fuller.empty()) {
        text += " (fuller form of name: " + n.fuller + designations() + ")";
    } else if (!n.designations.empty()) {
        text += " (" + n.designations + ")";
    }
    n.dates.clear();
    n.fuller.clear();
    n.designations.clear();
    EndSentence(text);
    if (!datesPredicate.empty()) AddPredicate(n, datesPredicate);
}

// "also known as" the variants the parenthesis did not take.
void AddVariantsSentence(PersonalNote& n) {
    if (n.variants.empty()) return;
    AddPredicate(n, n.verb + " also known as " + n.variants);
    n.variants.clear();
}

// "writes in English" (the languages a 377 gives are those the person writes in).
std::string WritingWords(PersonalNote& n) {
    std::string words = (n.verb == "was" ? "wrote in " : "writes in ") + n.languages;
    n.languages.clear();
    return words;
}

// "active in the field of optics": a 372 is the field a person works in, not a subject
// written on.
std::string FieldWords(const std::string& fields, int count) {
    return std::string(count > 1 ? "active in the fields of " : "active in the field of ") + fields;
}

// The occupations and the fields of activity.
void AddOccupationSentence(PersonalNote& n) {
    if (!n.occupations.empty()) {
        std::string words = n.verb + IndefiniteArticle(n.occupations) + n.occupations;
        if (!n.fields.empty()) words += ", " + FieldWords(n.fields, n.fieldCount);
        AddPredicate(n, words);
        n.occupationLast = n.fields.empty();
    } else if (!n.fields.empty()) {
        AddPredicate(n, n.verb + " " + FieldWords(n.fields, n.fieldCount));
    }
    n.fields.clear();
}

// The places as phrases of their own: after the occupation ("an actor from England, born in
// Leicester") or as the verbs of a sentence ("was born in Lakeport and is a resident of Oslo").
void AddPlacesAlone(PersonalNote& n) {
    const std::string& v = n.verb;
    if (n.occupationLast) {
        n.text.pop_back();  // the occupation sentence's full stop
        if (!n.countries.empty()) n.text += " from " + n.countries;
        std::string list;
        if (!n.shared.empty()) list += "{COM}born and died in " + n.shared;
        if (!n.birth.empty()) list += "{COM}born in " + n.birth;
        if (!n.death.empty()) list += "{COM}died in " + n.death;
        if (!n.residences.empty()) list += "{COM}resident of " + n.residences;
        if (!n.other.empty()) list += "{COM}associated with " + n.other;
        if (!list.empty()) n.text += ", " + JoinPhraseList(list.substr(5), false);
        EndSentence(n.text);
        n.occupationLast = false;
    } else {
        std::string list;
        if (!n.shared.empty()) list += "{COM}was born and died in " + n.shared;
        if (!n.birth.empty()) list += "{COM}was born in " + n.birth + (n.death.empty() ? "" : " and died in " + n.death);
        else if (!n.death.empty()) list += "{COM}died in " + n.death;
        if (!n.countries.empty()) list += "{COM}" + v + " from " + n.countries;
        if (!n.residences.empty()) list += "{COM}" + v + " a resident of " + n.residences;
        if (!n.other.empty()) list += "{COM}" + v + " associated with " + n.other;
        AddPredicate(n, JoinPhraseList(list.substr(5), false));
    }
    n.birth.clear();
    n.death.clear();
    n.shared.clear();
    n.countries.clear();
    n.residences.clear();
    n.other.clear();
}

// Places that lead into the affiliations: "Born in Iowa City, Iowa and resident of Brooklyn,
// she is ...".
void AddPlacesBeforeAffiliations(PersonalNote& n) {
    std::string list;
    auto item = [&](const char* lead, std::string& value) {
        if (value.empty()) return;
        list += "{COM}" + std::string(lead) + value;
        value.clear();
    };
    item("born and died in ", n.shared);
    item("born in ", n.birth);
    item("died in ", n.death);
    item("resident of ", n.residences);
    item("associated with ", n.other);
    item("from ", n.countries);
    list.erase(0, 5);
    n.text = TrimBlanks(n.text) + " ";
    if (SafeUCase(true, list.substr(0, 8)) == "RESIDENT") n.text += "A resident" + JoinPhraseList(list.substr(8), false);
    else n.text += JoinPhraseList(UCaseFirstWord(true, list), false);
    n.text += ", ";
}

void AddPlaces(PersonalNote& n) {
    if (!AnyPlace(n)) return;
    if (AnyAffiliation(n) && !n.verbless && !n.occupationLast) AddPlacesBeforeAffiliations(n);
    else AddPlacesAlone(n);
}

// The 373 affiliations, ongoing, undated and ended, as the verbs of one sentence.
void AddAffiliations(PersonalNote& n) {
    if (!AnyAffiliation(n)) return;
    std::string list;
    if (!n.current.empty()) list += "{COM}is currently associated with " + n.current;
    if (!n.undated.empty())
        list += "{COM}" + (n.current.empty() ? n.verb : std::string("has been")) + " associated with " + n.undated;
    if (!n.former.empty()) list += "{COM}was formerly associated with " + n.former;
    const std::string words = JoinPhraseList(list.substr(5), false);
    if (n.text.ends_with(", ")) {
        // After the places that lead into it: the subject in the middle of the sentence.
        std::string subject = NextSubject(n);
        n.text = TrimBlanks(n.text) + " ";
        if (subject == "He" || subject == "She") subject = SafeLCase(true, subject);
        n.text += subject + " " + words;
        EndSentence(n.text);
    } else {
        AddPredicate(n, words);
    }
}

void AddLanguages(PersonalNote& n) {
    if (n.languages.empty()) return;
    AddPredicate(n, WritingWords(n));
}

// 500 links: the pseudonyms the person uses, or the real person behind this name.
void AddPseudonymLinks(PersonalNote& n) {
    const bool past = n.verb == "was";
    if (!n.pseudonyms.empty()) {
        if (n.pseudonyms.find("Pseudonym") != std::string::npos || n.pseudonyms.find("Joint") != std::string::npos) {
            // The 663's own sentence.
            n.text += " " + n.pseudonyms;
            EndUnlessDashOrStop(n.text);
        } else {
            AddPredicate(n, std::string(past ? "also used the " : "also uses the ") +
                                (n.several ? "pseudonyms " : "pseudonym ") + n.pseudonyms);
        }
    }
    if (!n.realNames.empty()) {
        if (n.verbless) {
            AddPredicate(n, "is a pseudonym of " + n.realNames);
        } else {
            n.text = TrimBlanks(n.text) + " " + n.surname + " is a pseudonym of " + n.realNames;
            EndSentence(n.text);
        }
    }
}

// A family's heading: the first indicator 3, or a name qualified "(Family" as RDA writes it.
bool FamilyHeading(Utf8MarcRecordClass& record, const std::vector<Subfield>& heading) {
    for (const FieldView field : record.FindFields("100")) {
        if (field.Ind1() == "3") return true;
        break;
    }
    const Subfield* a = FirstOf(heading, "a");
    return a && MatchingForm(record, a->Text).ends_with(" FAMILY") && a->Text.find('(') != std::string::npos;
}

// A part of a family's qualifier: "1389-1743 :" as "1389-1743", "Italy)" as "Italy".
std::string QualifierPart(Utf8MarcRecordClass& record, const std::string& raw) {
    std::string text = TrimBlanks(DisplayForm(record, raw));
    while (!text.empty() && std::string(":;,)").find(text.back()) != std::string::npos) text = TrimBlanks(text.substr(0, text.size() - 1));
    if (text.starts_with("(")) text = TrimBlanks(text.substr(1));
    return text;
}

// The family's name as LC's notes write it: the whole name before its qualifier, "The
// Medici family" for "Medici (Family : ...)", "Medici family" or "Medici"; "The House of
// Habsburg" for "Habsburg, House of".
std::string FamilyName(Utf8MarcRecordClass& record, const std::vector<Subfield>& heading) {
    const Subfield* a = FirstOf(heading, "a");
    std::string name = a ? TrimBlanks(DisplayForm(record, a->Text)) : "";
    const size_t open = name.find(" (");
    if (open != std::string::npos) name = TrimBlanks(name.substr(0, open));
    while (!name.empty() && std::string(",.:").find(name.back()) != std::string::npos) name.pop_back();
    name = TrimBlanks(name);
    if (name.empty()) return "";
    const std::string form = MatchingForm(record, name);
    if (form.ends_with(" HOUSE OF")) {
        const size_t comma = name.rfind(',');
        return comma == std::string::npos ? "The " + name : "The House of " + TrimBlanks(name.substr(0, comma));
    }
    if (form.ends_with(" FAMILY")) name = TrimBlanks(name.substr(0, name.size() - 6));
    if (form.starts_with("THE ")) name = TrimBlanks(name.substr(4));
    return "The " + name + " family";
}

// The note of a family (100 with first indicator 3): its name whole, its dates, and what
// the record gives of it, each said as its field allows for a family: 368 a type of
// family, 370 and the heading's $g places it comes from or lived in, 374 the occupations of
// its members, 372 its fields of activity, 373 the groups it was associated with, 377 the
// languages its members wrote in.
std::string ComposeFamily678Note(Utf8MarcRecordClass& record, const std::vector<Subfield>& heading) {
    const std::string name = FamilyName(record, heading);
    if (name.empty()) return "";
    std::string verb = "is", preposition = "in";
    std::string dates;
    if (const Subfield* d = FirstOf(heading, "d")) dates = QualifierPart(record, d->Text);
    std::string birth, death;
    if (dates.empty()) {
        DatePhrase046(false, false, record, dates, verb, preposition, birth, death);
        dates = TrimBlanks(dates);
        const size_t to = dates.find(" to ");
        if (to != std::string::npos && AllDigits(dates.substr(0, to)) && AllDigits(dates.substr(to + 4)))
            dates = dates.substr(0, to) + "-" + dates.substr(to + 4);
    }
    if (dates.ends_with("-")) dates += " ";  // an open date as the heading's parenthesis writes it: "(1639- )"
    if (HeadingDatesClosed(heading) || DatesOfThePast(dates) ||
        (dates.find('-') != std::string::npos && !TrimBlanks(dates).ends_with("-")))
        verb = "was";
    std::string countries, residences, other, place;
    PlacePhrases370(record, countries, birth, death, residences, other, false, verb, "100");
    if (const Subfield* g = FirstOf(heading, "g")) place = QualifierPart(record, g->Text);
    else if (const Subfield* c = FirstOf(heading, "c")) place = QualifierPart(record, c->Text);
    if (place.empty()) place = countries;
    std::string types, designations, fields, noun, current, undated, former, languages;
    CorporateTypePhrases368("11X", record, types, designations);
    FieldsOfActivityText(record, fields, noun, verb, "100");
    AffiliationPhrases373("100", record, current, undated, former, verb);
    LanguagesFrom377(record, languages);
    // The members' occupations as the plural headings give them: "a family of bankers".
    std::string occupations;
    for (const FieldView field : record.FindFields("374"))
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            std::string term = UninvertHeadingPhrase(KeepProperWordsCapitalized(record, TrimBlanks(DisplayForm(record, sub.Text))));
            if (!PluralPhrase(term)) continue;
            occupations = AddToPhraseList(record, occupations, 0, term);
        }
    occupations = JoinPhraseList(occupations, false);

    std::vector<std::string> predicates;
    std::string kind;
    if (!types.empty()) kind = verb + IndefiniteArticle(types) + types;
    if (!place.empty()) kind += (kind.empty() ? verb + " from " : " from ") + place;
    if (!kind.empty()) predicates.push_back(kind);
    if (!occupations.empty()) predicates.push_back(verb + " a family of " + occupations);
    if (!fields.empty()) predicates.push_back(verb + " " + FieldWords(fields, noun == "topics" ? 2 : 1));
    if (!residences.empty()) predicates.push_back(verb + " resident in " + residences);
    if (!other.empty()) predicates.push_back(verb + " associated with " + other);
    const std::string affiliations = JoinPhraseList(
        current + (current.empty() || undated.empty() ? "" : "{COM}") + undated +
            ((current + undated).empty() || former.empty() ? "" : "{COM}") + former,
        true);
    if (!affiliations.empty()) predicates.push_back(verb + " associated with " + affiliations);
    if (predicates.empty() && !dates.empty()) {
        const std::string d = TrimBlanks(dates);
        const size_t dash = d.find('-');
        if (dash != std::string::npos && dash > 0 && AllDigits(d.substr(0, dash)) && AllDigits(d.substr(dash + 1)))
            predicates.push_back("was active from " + d.substr(0, dash) + " to " + d.substr(dash + 1));
        else
            predicates.push_back(verb + " active " + (d.find("century") != std::string::npos ? "in the " : "in ") + d);
        dates.clear();
    }
    const std::string wrote = verb == "was" ? "wrote in " : "write in ";
    if (predicates.empty() && !languages.empty()) {
        predicates.push_back(verb + " a family whose members " + wrote + languages);
        languages.clear();
    }
    if (predicates.empty()) return "";
    std::string text = name + (dates.empty() ? "" : " (" + dates + ")");
    for (size_t k = 0; k < predicates.size(); ++k) {
        text += (k == 0 ? " " : " It ") + predicates[k];
        EndSentence(text);
    }
    if (!languages.empty()) {
        text += " Its members " + wrote + languages;
        EndSentence(text);
    }
    return PanelForm(JoinPhraseList(text, true), true);
}

}  // namespace

std::string ComposePersonal678Note(Utf8MarcRecordClass& record) {
    PersonalNote n;
    std::string tag;
    const std::vector<Subfield> heading = HeadingSubfields(record, "1", tag);
    if (FamilyHeading(record, heading)) return ComposeFamily678Note(record, heading);
    GatherFullerAndGender(record, n);
    n.verb = HeadingDatesClosed(heading) ? "was" : "is";
    GatherPlacesAndDates(record, n);
    if (DatesOfThePast(n.dates)) n.verb = "was";
    GatherActivities(record, n);
    NameOfHeading(record, n, heading);
    GatherReferencesAndHeadingDates(record, n, heading);
    ChoosePersonalVariants(record, n);

    std::string datesPredicate;
    if (!HasPredicate(n)) {
        datesPredicate = DatesAsPredicate(n.dates, n.birthGiven, n.deathGiven);
        if (datesPredicate.empty() && n.variants.empty()) return "";  // nothing to say of the person
    }
    OpenFirstSentence(n, datesPredicate);
    AddVariantsSentence(n);
    AddOccupationSentence(n);
    AddPlaces(n);
    AddAffiliations(n);
    AddLanguages(n);
    AddPseudonymLinks(n);
    if (n.verbless) return "";
    AppendNoteFields(n.text, n.text663, n.text665);
    return PanelForm(JoinPhraseList(n.text, true), true);
}

void CorporateNameFrom1XX(Utf8MarcRecordClass& record, std::string& name, bool split) {
    std::string tag, unit;
    const std::vector<Subfield> subs = HeadingSubfields(record, "1", tag);
    name = CorporateName(record, subs, {}, split, unit);
    if (split && !unit.empty()) name += "\t" + unit;
}

namespace {

// The working values of a corporate or meeting note.
struct CorporateNote {
    std::string tag;
    bool numbered = false, meeting = false;
    std::string tense = "is", preposition = "in", noun = "topic";
    std::string countries, birth, death, place, other;
    std::string dates, name, unit, types, topics;
    std::string ongoing, associated, former;
    std::string predecessors, successors, mergees, products, superiors, founders;
    std::string languages, text663, text665, latin, vernacular, ordinal;
    bool plural = false;
    bool films = false;  // the 368 or 372 names motion pictures: its works are films
    // The first sentence.
    std::string h, remembered, founding;  // `founding`: the dates the parenthesis gave, for a verb of their own
    std::string datesParen, datesParenLeft;
    bool verb = false, namesPlace = false;
};

// The kind of heading and every phrase of the record's fields.
void GatherCorporatePhrases(Utf8MarcRecordClass& record, CorporateNote& c, const std::vector<Subfield>& heading) {
    c.numbered = FirstOf(heading, "n") || FirstOf(heading, "d") || FirstOf(heading, "c");
    c.meeting = c.tag == "111" || c.numbered;
    PlacePhrases370(record, c.countries, c.birth, c.death, c.place, c.other, !c.meeting, c.tense, "11X");
    VariantChoices().Count = 0;
    VariantChoices().DisplayList.clear();
    DatePhrase046(false, c.meeting, record, c.dates, c.tense, c.preposition, c.birth, c.death);
    c.name = CorporateName(record, heading, {}, true, c.unit);
    // A subordinate body is its unit of the body above it ("The Library of Lakeport
    // University"), never the superior's name alone.
    if (!c.meeting && !c.unit.empty()) {
        std::string above = TrimBlanks(c.name);
        if (above.ends_with(".")) above.pop_back();
        std::string unit = TrimBlanks(DisplayForm(record, c.unit));
        if (unit.ends_with(".")) unit.pop_back();
        c.name = "The " + unit + " of " + above;
    }
    std::string designations;
    CorporateTypePhrases368("11X", record, c.types, designations);
    FieldsOfActivityText(record, c.topics, c.noun, c.tense, "11X");
    AffiliationPhrases373("11X", record, c.ongoing, c.associated, c.former, c.tense);
    CollectRelatedNamesAndVariants(record, c.predecessors, c.successors, c.mergees, c.products, c.superiors, c.founders,
                                   c.tense, c.associated);
    LanguagesFrom377(record, c.languages);
    for (const FieldView field : record.FindFields("368 372"))
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            const std::string key = MatchingForm(record, std::string(sub.Text));
            if (key.starts_with("MOTION PICTURE") || key.starts_with("FILM")) c.films = true;
        }
    Get663665Text(record, c.text663, c.text665);
    c.plural = PluralName(c.name);
    VariantChoices().Title = "Select 4XX to include";
    VariantChoices().Instruction = "Click on one or more lines, then click 'OK'";
    ChooseVariants(record, true, c.latin, c.vernacular);
}

// A meeting's number, date and place from its heading, and its name without them.
void TakeMeetingHeadingParts(Utf8MarcRecordClass& record, CorporateNote& c, const std::vector<Subfield>& heading) {
    if (c.meeting) {
        std::set<size_t> skip;
        for (const char* code : {"n", "d", "c"}) {
            for (size_t k = 0; k < heading.size(); ++k) {
                if (heading[k].Code != code) continue;
                const std::string cleaned = CleanHeadingPart(record, heading[k].Text);
                if (heading[k].Code == "n") c.ordinal = cleaned;
                if (heading[k].Code == "d" && c.dates.empty()) c.dates = cleaned;
                if (heading[k].Code == "c" && c.place.empty()) c.place = cleaned;
                skip.insert(k);
                break;
            }
        }
        c.name = CorporateName(record, heading, skip, c.tag == "110", c.unit);
        if (c.tag == "110" && !c.unit.empty()) {
            if (c.name.ends_with(".")) c.name.pop_back();
            const std::string unitDisplay = DisplayForm(record, c.unit);
            c.name = c.numbered ? "the " + unitDisplay + " of the " + c.name : unitDisplay + " of the " + c.name;
        }
        c.countries.clear();
    }
    if (c.numbered) {
        c.tense = "was";
        if (c.dates.ends_with("- ")) c.dates.erase(c.dates.size() - 2);
    }
}

// The heading part of the first sentence: the name, the session, the dates in parentheses.
void OpenCorporateSentence(CorporateNote& c) {
    if (c.dates.empty()) {
        c.h = c.ordinal.empty() ? c.name : SessionOf(c.ordinal, c.name);
    } else if (!c.ordinal.empty()) {
        c.h = SessionOf(c.ordinal, c.name);
    } else if (c.meeting) {
        c.h = c.name;
    } else {
        const std::string d = TrimBlanks(c.dates);
        const std::string inner =
            d.ends_with("-") ? "founded " + c.dates.substr(0, c.dates.size() >= 2 ? c.dates.size() - 2 : 0) : c.dates;
        c.founding = d;
        c.datesParen = " (" + (c.vernacular.empty() ? "" : c.vernacular + "; ") + inner + ")";
        c.datesParenLeft = c.vernacular.empty() ? "" : " (" + c.vernacular + ")";
        c.h = c.name + c.datesParen;
        c.vernacular.clear();
        c.dates.clear();
    }
    if (!c.vernacular.empty()) c.h += " (" + c.vernacular + ")";
    if (!c.latin.empty()) c.h += ", also known as " + c.latin + ", ";
}

// Types, countries, the seat or the meeting's place, other places: the verbs of the first
// sentence ("is a musical group in the United States", "is based in", "is headquartered in").
void AddCorporateTypeAndPlaces(CorporateNote& c) {
    c.remembered = c.types;
    if (!c.types.empty()) {
        if (InStrNoCase(c.name, c.types) > 0) {
            c.types.clear();
        } else {
            c.h += " " + c.tense + IndefiniteArticle(c.types) + c.types;
            c.verb = true;
        }
    }
    if (!c.countries.empty() && !c.meeting) {
        c.h += (c.verb ? " in " : " " + c.tense + " based in ") + c.countries;
        c.namesPlace = c.verb = true;
    }
    const bool present = c.tense == "is";
    auto datePart = [&] { return c.dates.empty() ? std::string() : " " + c.preposition + " " + c.dates; };
    if (!c.place.empty()) {
        if (c.meeting && !c.topics.empty()) {
            c.h = TrimBlanks(c.h);
            std::string link;
            if (!c.latin.empty() || !c.types.empty())
                link = present ? " that meets in " : !c.ordinal.empty() ? " met in " : c.h.ends_with(",") ? " met in " : " that met in ";
            else
                link = present ? " meets in " : " met in ";
            c.h += link + c.place + datePart() + " on the " + c.noun + " of " + c.topics;
            c.types.clear();
            c.topics.clear();
        } else if (c.meeting) {
            std::string link;
            if (c.types.empty())
                link = present ? " meets in " : " met in ";
            else
                link = present ? " that meets in " : !c.ordinal.empty() ? " met in " : " that met in ";
            c.h += link + c.place + datePart();
        } else if (c.verb) {
            c.h += (c.h.ends_with(", ") ? " headquartered in " : ", headquartered in ") + c.place;
        } else {
            c.h += " " + c.tense + " headquartered in " + c.place;
        }
        c.namesPlace = c.verb = true;
    }
    if (!c.other.empty()) {
        c.h = TrimBlanks(c.h);
        if (c.verb) c.h += (c.namesPlace ? "; also associated with " : "; associated with ") + c.other;
        else c.h += " " + c.tense + " associated with " + c.other;
        c.verb = true;
    }
}

// The sentences after the first, each with its subject; `languagesAt` is the one that
// speaks of publications, not of the body.
std::vector<std::string> FurtherCorporateSentences(CorporateNote& c, size_t& languagesAt) {
    const std::string subject = c.plural && !c.meeting ? "They" : "It";
    if (subject == "They") c.tense = c.tense == "is" ? "are" : "were";
    const bool present = c.tense == "is" || c.tense == "are";
    const std::string& v = c.tense;
    std::vector<std::string> further;
    if (!c.founders.empty()) further.push_back(subject + (subject == "It" ? " was founded by " : " were founded by ") + c.founders);
    if (!c.topics.empty()) {
        if (c.meeting) further.push_back((present ? "It meets on the " : "It met on the ") + c.noun + " of " + c.topics);
        else further.push_back(subject + " " + v + " concerned with " + c.topics);
    }
    languagesAt = c.languages.empty() ? std::string::npos : further.size();
    if (!c.languages.empty()) {
        // A film studio issues films, not publications.
        if (c.films) further.push_back(std::string(present ? "Its films are in " : "Its films were in ") + c.languages);
        else further.push_back(std::string(present ? "Publications are" : "Publications were") + " issued in " + c.languages);
    }
    if (!c.superiors.empty()) further.push_back(subject + " " + v + " a subordinate unit of " + c.superiors);
    if (!c.associated.empty())
        further.push_back((c.meeting && !c.remembered.empty() ? "The " + c.remembered : subject) + " " + v +
                          " associated with " + c.associated +
                          (c.former.empty() ? std::string() : ", and was formerly associated with " + c.former));
    if (!c.predecessors.empty()) {
        std::string words = subject + (subject == "It" ? " was preceded by " : " were preceded by ") + c.predecessors;
        if (!c.successors.empty()) {
            words += " and succeeded by " + c.successors;
            c.successors.clear();
        }
        further.push_back(words);
    }
    // The mergees of a record without a product of the merger are the bodies the merger
    // made this one of ("Metro-Goldwyn-Mayer" lists Metro Pictures as its mergee).
    if (!c.mergees.empty() && c.products.empty())
        further.push_back(subject + (subject == "It" ? " was formed by the merger of " : " were formed by the merger of ") +
                          c.mergees);
    else if (!c.mergees.empty())
        further.push_back(subject + " merged with " + c.mergees + " to form " + c.products);
    else if (!c.products.empty())
        further.push_back(subject + " merged into " + c.products);
    if (!c.successors.empty()) further.push_back(subject + " " + v + " succeeded by " + c.successors);
    return further;
}

// The body's dates as the verb of its sentence: "was founded in 1950", "was active until
// 1990", "was active from 1924 to 1980".
std::string FoundingPredicate(const std::string& dates) {
    const std::string d = TrimBlanks(dates);
    if (d.ends_with("-")) return "was founded " + WhenWords(d.substr(0, d.size() - 1));
    if (d.starts_with("-")) return "was active until " + TrimBlanks(d.substr(1));
    if (d.find(" to ") != std::string::npos) return "was active from " + d;
    return "was active " + WhenWords(d);
}

// A first sentence without a verb takes one: from the first later sentence that speaks of
// the body ("X was founded by Y."), from a meeting's date, from the body's dates. False
// when none gives one: a name alone is no note.
bool GiveFirstSentenceItsVerb(CorporateNote& c, std::string& text, std::vector<std::string>& further,
                              size_t languagesAt) {
    if (c.verb) return true;
    const std::string subject = c.plural && !c.meeting ? "They" : "It";
    for (size_t k = 0; k < further.size(); ++k) {
        if (k == languagesAt || !(further[k].starts_with(subject + " ") || further[k].starts_with("It "))) continue;
        text += further[k].substr(further[k].find(' '));
        further.erase(further.begin() + static_cast<long>(k));
        return true;
    }
    if (c.meeting && !c.dates.empty()) {
        text += " was held " + c.preposition + " " + c.dates;
        return true;
    }
    if (c.meeting || c.founding.empty()) return false;
    const size_t at = text.find(c.datesParen);
    if (at != std::string::npos) text.replace(at, c.datesParen.size(), c.datesParenLeft);
    text = TrimBlanks(text);
    if (text.ends_with(",")) text.pop_back();
    text += " " + FoundingPredicate(c.founding);
    return true;
}

}  // namespace

std::string Compose678CorporateNote(Utf8MarcRecordClass& record) {
    CorporateNote c;
    const std::vector<Subfield> heading = HeadingSubfields(record, "11", c.tag);
    GatherCorporatePhrases(record, c, heading);
    TakeMeetingHeadingParts(record, c, heading);
    OpenCorporateSentence(c);
    AddCorporateTypeAndPlaces(c);
    size_t languagesAt = std::string::npos;
    std::vector<std::string> further = FurtherCorporateSentences(c, languagesAt);
    std::string text = TrimBlanks(c.h);
    if (!GiveFirstSentenceItsVerb(c, text, further, languagesAt)) return "";
    if (text.ends_with(",")) text.back() = '.';
    else EndSentence(text);
    // A related name that ends in an abbreviation ("Co.") ends its sentence too.
    for (const std::string& words : further) {
        text += " " + words;
        EndSentence(text);
    }
    if (!text.ends_with(")") && !text.ends_with(".")) text += ".";
    AppendNoteFields(text, c.text663, c.text665);
    return PanelForm(text, false);
}

namespace {

// A name/title heading ($t) or a subject string ($v, $x, $y, $z) describes a work or a
// topic, not the person or body whose name it begins with.
bool HeadingNamesWorkOrTopic(const std::vector<Subfield>& heading) {
    for (const char* code : {"t", "v", "x", "y", "z"})
        if (FirstOf(heading, code)) return true;
    return false;
}

}  // namespace

std::string Default678Note(Utf8MarcRecordClass& record, std::string& indicator) {
    indicator.clear();
    std::string tag;
    if (HeadingNamesWorkOrTopic(HeadingSubfields(record, "1", tag))) return "";
    VariantChoices().Count = 0;
    VariantChoices().DisplayList.clear();
    Utf8MarcRecordClass work;
    Utf8MarcRecordClass& from = MarkerTextEscaped(record, work) ? work : record;
    std::string note;
    if (tag == "100") note = ComposePersonal678Note(from);
    else if (tag == "110" || tag == "111") note = Compose678CorporateNote(from);
    // A record that tells nothing gets no note, and so no indicator either.
    if (!note.empty()) indicator = tag == "100" ? "0" : "1";
    return note;
}

std::string Note678AsOpened(std::string recordText, std::string& indicator) {
    Operations().BaseRecordType = 2;
    Operations().OperationKind = 3;
    InvokePreviewForm(recordText, "", "");
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    return Default678Note(record, indicator);
}

void Generate678() {
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (!record.FindFields("678").empty() &&
        !AskEngineYesNo(kTitle, "This record already has a 678 field.\n\nDo you really wish to generate another one?"))
        return;
    VariantChoiceState& choices = VariantChoices();
    choices.Count = 0;
    choices.DisplayList.clear();
    choices.Title = "Select 4XX to include";
    choices.Instruction = "Click on one or more lines, then click 'OK'";
    std::string tag;
    const std::vector<Subfield> heading = HeadingSubfields(record, "1", tag);
    if (tag != "100" && tag != "110" && tag != "111") {
        View().ShowMessage("Sorry; but 678 isn't yet available for this kind of record.", kTitle);
        return;
    }
    if (HeadingNamesWorkOrTopic(heading)) {
        View().ShowMessage("The heading names a work or a topic: a 678 note tells of a person, a body or a meeting, "
                           "so none is made for this record.",
                           kTitle);
        return;
    }
    View().SetBusyCursor(true);
    std::string indicator;
    const std::string note = Default678Note(record, indicator);
    View().SetBusyCursor(false);
    if (note.empty()) {
        View().ShowMessage("The record gives no dates, places, occupations or other attributes of the "
                           "heading's person or body to make a 678 note of.",
                           kTitle);
        return;
    }
    ChangeFieldState().m_sChangeFieldHelpAnchor = "create678button";
    if (!PrepareChangeFieldPanel("Add 678 field?", "", "678", indicator + " ", "$a " + note, true, true))
        return;
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    if (result.size() < 5) return;
    record.FldAdd(result.substr(0, 3), result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
    Preview_GenericFinishForChanges(record, 1, "678", true);
}

}  // namespace Generate678FromAuthority1
