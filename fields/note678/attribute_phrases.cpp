#include "fields/note678/attribute_phrases.h"

#include "fields/note678/english_grammar.h"

#include <vector>

#include "fields/note678/date_phrases.h"
#include "fields/note678/note678_text.h"
#include "fields/note678/phrase_lists.h"
#include "fields/note678/vocabularies.h"
#include "fields/note678/vocabulary_grammar.h"
#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

// --- 373 relation words ---------------------------------------------------------------

struct Relation {
    const char* Word;
    std::vector<const char*> Keys;
};

std::string RelationWord(const std::string& key) {
    static const std::vector<Relation> table = {
        {"co-founder", {"CO FOUNDER", "CO FOUNDER OF", "COFOUNDER", "COFOUNDER OF"}},
        {"co-founder and member",
         {"CO FOUNDER AND MEMBER", "CO FOUNDER AND MEMBER OF", "COFOUNDER AND MEMBER", "COFOUNDER AND MEMBER OF"}},
        {"conductor", {"CONDUCTOR", "CONDUCTOR OF"}},
        {"founder",
         {"FOUNDED", "FOUNDED COMPANY", "FOUNDED CORPORATE BODY", "FOUNDED FIRM", "FOUNDED INSTITUTION",
          "FOUNDED ORGANISATION", "FOUNDED ORGANIZATION", "FOUNDER", "FOUNDER CORPORATE BODY", "FOUNDER OF",
          "FOUNDER OF CORPORATE BODY"}},
        {"founding member", {"FOUNDING MEMBER OF"}},
        {"graduate", {"GRADUATE", "GRADUATE OF"}},
        {"incumbent", {"INCUMBENT", "INCUMBENT AT"}},
        {"member", {"GROUP MEMBER", "GROUP MEMBER OF", "MEMBER", "MEMBER OF", "MEMBER OF GROUP"}},
        {"officer", {"OFFICIATED", "OFFICIATED CONFERENCE", "OFFICIATED CORPORATE BODY"}},
        {"partner", {"PARTNER", "PARTNER IN A CORPORATE BODY"}},
    };
    for (const Relation& relation : table)
        for (const char* k : relation.Keys)
            if (key == k) return relation.Word;
    return "";
}

// The relation word of the first 51X (with $i) whose heading matches `key`.
std::string RelationFor(Utf8MarcRecordClass& record, const std::string& key) {
    const int pointer = record.FldPointer();
    std::string word;
    std::vector<std::pair<int, std::string>> candidates;
    for (const FieldView field : record.FindFields("51"))
        if (HasSubfield(field, 'i')) candidates.emplace_back(field.Index(), FirstSubfield(field, 'i'));
    for (const auto& [index, relation] : candidates) {
        record.SetFldPointer(index);
        const std::string heading =
            CollapseBlanks(MatchingForm(record, RemoveDelimiters(AddSpacesAroundDelimiters(record.FldNormNaco()), "")));
        if (heading != key) continue;
        word = RelationWord(MatchingForm(record, relation));
        break;
    }
    if (pointer >= 0) record.SetFldPointer(pointer);
    return word;
}

// --- 372 and 374 ---------------------------------------------------------------------

const char* kRemovableSubdivisions[] = {"CRITICISM AND INTERPRETATION",  "HISTORY",
                                        "HISTORY AND CRITICISM",         "INSTRUCTION AND STUDY",
                                        "RESEARCH",                      "STUDY AND TEACHING",
                                        "STUDY AND TEACHING ELEMENTARY", "STUDY AND TEACHING GRADUATE",
                                        "STUDY AND TEACHING HIGHER",     "STUDY AND TEACHING SECONDARY"};

const char* kProperFirstWords[] = {
    "AIDS",       "AFRICA",     "AFRICAN",    "AFRO",      "AMERICA",    "AMERICAN",  "ARAB",       "ARABIC",
    "ARABIAN",    "ARMENIA",    "ARMENIAN",   "ASIA",      "ASIAN",      "AUSTRIA",   "AUSTRIAN",   "AUSTRALIA",
    "AUSTRALIAN", "AZTEC",      "BALKAN",     "BALTIC",    "BAPTIST",    "BASQUE",    "BELARUS",    "BIBLE",
    "BIBLICAL",   "BLACK",      "BRAZIL",     "BRITISH",   "BUDDHISM",   "BUDDHIST",  "BYZANTINE",  "CAMBODIA",
    "CAMBODIAN",  "CANADA",     "CANADIAN",   "CARIBBEAN", "CATALAN",    "CATALONIA", "CATALONIAN", "CATHOLIC",
    "CHINA",      "CHINESE",    "CHRIST",     "CHRISTIAN", "COLOMBIA",   "COLOMBIAN", "COPTIC",     "COLUMBIAN",
    "DUTCH",      "ENGLISH",    "EUROPE",     "EUROPEAN",  "FRANCE",     "FRENCH",    "GERMAN",     "GERMANS",
    "GERMANY",    "GREAT",      "GREECE",     "GREEK",     "HAWAII",     "HAWAIIAN",  "HINDU",      "HISPANIC",
    "HIV",        "HMONG",      "HUNGARIAN",  "HUNGARY",   "INDIA",      "INDIAN",    "INDIC",      "IRAN",
    "IRANIAN",    "IRAQ",       "IRAQI",      "IRELAND",   "IRISH",      "ISLAM",     "ISLAMIC",    "ISRAEL",
    "ITALIAN",    "ITALY",      "JAPAN",      "JAPANESE",  "JEWISH",     "JEWS",      "JUDAIC",     "JUDAISM",
    "KOREA",      "KOREAN",     "LATIN",      "LONDON",    "MAORI",      "MAYAN",     "MAYAS",      "MEXICAN",
    "MEXICANS",   "MEXICO",     "MORMON",     "NETHERLANDS", "NEW",      "NIGER",     "NIGERIA",    "NIGERIAN",
    "NIGERIANS",  "PACIFIC",    "PENNSYLVANIA", "POLAND",  "POLISH",     "QUAKER",    "QUEBEC",     "ROMAN",
    "ROMANIAN",   "ROMANIA",    "ROME",       "RUSSIA",    "RUSSIAN",    "SAN",       "SCOTLAND",   "SCOTTISH",
    "SLAVIC",     "SOVIET",     "SPAIN",      "SPANISH",   "TAIWAN",     "TAIWANESE", "TURKEY",     "TURKISH",
    "UKRAINE",    "UKRAINIAN",  "URDU",       "WASHINGTON"};

// Headings whose inverted form a comma turns round ("Art, Mexican--20th century").
const char* kInvertedTopicWords[] = {
    "ART",           "ARTS",           "ART POTTERY",       "ARCHITECTURE",       "AUTHORS",
    "ANONYMOUS WRITINGS", "BANKS AND BANKING", "CHILDRENS STORIES", "COOKING",  "COLLEGE VERSE",
    "DRAWING",       "DECORATION AND ORNAMENT", "DIPLOMATIC AND CONSULAR SERVICE", "ENGRAVING", "FANTASY FICTION",
    "FANTASY LITERATURE", "FOLK LITERATURE", "FOLK DANCING",   "GRAMMAR",            "HAIKU",
    "HUMOROUS POETRY", "INVESTMENTS",  "INSCRIPTIONS",      "JOURNALISM",         "LETTER WRITING",
    "MOTION PICTURES", "NAMES GEOGRAPHICAL", "NATIONAL CEMETERIES", "NOVELISTS",   "POLITICAL FICTION",
    "PAINTING",      "PHILOLOGY",      "PHILOSOPHY",        "POETS",              "POTTERY",
    "PRISONERS WRITINGS", "PROSE POEMS", "PROVERBS",        "PRINTS",             "ROMANCES",
    "SCIENCE FICTION", "SCULPTURE",    "SHORT STORIES",     "SONGS",              "TERRA COTTA SCULPTURE",
    "WOMEN",         "WOMEN AUTHORS",  "WOMEN POETS",       "WRITING",            "YOUNG ADULT POETRY"};

template <size_t N>
bool OneOf(const std::string& form, const char* const (&words)[N]) {
    for (const char* w : words)
        if (form == w) return true;
    return false;
}

std::string Lower1(const std::string& text) { return LCaseFirstWord(true, text); }

// Occupation words the fallback makes singular, and where: the comma rule, the subdivision rule.
struct OccupationWord {
    const char* Form;
    const char* Noun;
    bool Comma;
};
const OccupationWord kOccupationWords[] = {
    {"ARCHAEOLOGISTS", "archaeologist", false}, {"AUTHORS", "author", true},
    {"DRAMATISTS", "dramatist", true},          {"POETS", "poet", true},
    {"RABBIS", "rabbi", false},                 {"WOMEN AUTHORS", "woman author", true},
    {"WOMEN DRAMATISTS", "woman dramatist", true}, {"WOMEN POETS", "woman poet", true},
};

// Each $a of the fields `tag` (display form trimmed, matching form) with its field's
// period when `withPeriod`.
template <class Use>
void EachHeadingWithPeriod(Utf8MarcRecordClass& record, const char* tag, bool withPeriod, const std::string& tense,
                           const std::string& headingTag, Use use) {
    for (const FieldView field : record.FindFields(tag)) {
        std::string period;
        int kind = 0;
        if (withPeriod) ActivePeriodPhrase(field, period, kind, tense, headingTag);
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a")
                use(TrimBlanks(DisplayForm(record, sub.Text)), MatchingForm(record, std::string(sub.Text)), period);
    }
}

}  // namespace

// --- 368 -----------------------------------------------------------------------------

std::string CorporateTypeWord368(Utf8MarcRecordClass& record, const std::string& key, const std::string& display) {
    std::string phrase = TrimBlanks(display);
    if (PellworthState().LowercaseFirstWordIn368Etc) phrase = Lower1(phrase);
    std::string stored;
    // The vocabulary holds characters; the note is composed in display form.
    // A heading the vocabulary lacks is a plural subject heading ("Royal houses"); the type
    // follows "is a", so it is written as one member of its class.
    if (CorporateTypeVocabulary(key, stored))
        phrase = SingularOfCompound(display, Marc2HexDisplay(record, TrimBlanks(stored)));
    else phrase = TermInProse(Vocabulary::Lcsh, phrase);
    return phrase;
}

void CorporateTypePhrases368(const std::string& headingTag, Utf8MarcRecordClass& record, std::string& types,
                             std::string& otherDesignations) {
    types.clear();
    for (const FieldView field : record.FindFields("368")) {
        for (const SubfieldView sub : field.Subfields()) {
            std::string item = DisplayForm(record, sub.Text);
            if (sub.Code == "a" && headingTag != "100") {
                std::string phrase = CorporateTypeWord368(record, MatchingForm(record, std::string(sub.Text)), item);
                types = AddToPhraseList(record, types, 0, phrase);
            } else if (sub.Code == "a" || sub.Code == "c") {
                otherDesignations = AddToPhraseList(record, otherDesignations, 0, item);
            }
        }
    }
    types = JoinPhraseList(types, false);
    otherDesignations = JoinPhraseList(otherDesignations, false);
}

// --- 373 -----------------------------------------------------------------------------

std::string DropDateQualifier(const std::string& name) {
    if (!PellworthState().Field678Field373RemoveDateQualifier || !name.ends_with(")")) return name;
    const size_t open = name.rfind('(');
    if (open == std::string::npos) return name;
    if (name.find_first_not_of("()0123456789- :", open) != std::string::npos) return name;
    return TrimBlanks(name.substr(0, open));
}

void AffiliationPhrases373(const std::string& headingTag, Utf8MarcRecordClass& record, std::string& ongoing,
                           std::string& general, std::string& ended, const std::string& tense) {
    struct Item {
        std::string Key, Display;
    };
    struct Field373 {
        std::string Period;
        int Kind = 0;
        std::vector<Item> Items;
    };
    std::vector<Field373> fields;
    for (const FieldView field : record.FindFields("373")) {
        Field373 f;
        if (PellworthState().Field678Field373IncludeSAndT) ActivePeriodPhrase(field, f.Period, f.Kind, tense, headingTag);
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a") f.Items.push_back({MatchingForm(record, std::string(sub.Text)), DisplayForm(record, sub.Text)});
        fields.push_back(std::move(f));
    }
    for (const Field373& f : fields) {
        for (const Item& item : f.Items) {
            YieldToEvents();
            std::string qualifier = f.Period;
            const std::string word = RelationFor(record, item.Key);
            if (!word.empty()) {
                if (qualifier.empty()) qualifier = " (" + word + ")";
                else qualifier.insert(qualifier.find('(') + 1, word + "; ");
            }
            std::string name = DropDateQualifier(TrimBlanks(item.Display));
            if (PellworthState().ReplaceFullStopsWithCommasIn373) ReplaceAllInPlace(name, ". ", ", ");
            std::string& list = f.Kind == 1 ? ended : f.Kind == 2 ? ongoing : general;
            const std::string added = AddToPhraseList(record, list, -1, name);
            if (added != list) list = added + qualifier;
        }
    }
    ongoing = JoinPhraseList(ongoing, true);
    general = JoinPhraseList(general, true);
    ended = JoinPhraseList(ended, true);
}

// --- 372 -----------------------------------------------------------------------------

namespace {

bool AsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool AsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool WordOctet(char c) { return AsciiUpper(c) || AsciiLower(c) || (static_cast<unsigned char>(c) & 0x80) != 0; }

// The record's notes (its 6XX fields: sources, 670 $b) write `word` capitalised inside
// running text: after a word that begins with a small letter and not before another
// capitalised word ("the role of Dracula and", "Hammer presents Dracula."), which a title
// in title case ("Motion Picture Actors") and a sentence's first word are not. Such a
// word is a proper noun where it opens a heading too. A word of the record's own headings
// and references (1XX, 4XX, 5XX: "Symposium on Chemistry") is no such evidence.
bool RecordWritesAsProperNoun(const Utf8MarcRecordClass& record, const std::string& word) {
    if (word.size() < 2 || !AsciiUpper(word[0])) return false;
    for (const FieldView field : record.FindFields("1 4 5"))
        for (const SubfieldView sub : field.Subfields()) {
            const std::string_view text = sub.Text;
            for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
                const size_t end = at + word.size();
                if ((at == 0 || !WordOctet(text[at - 1])) && (end == text.size() || !WordOctet(text[end]))) return false;
            }
        }
    for (const FieldView field : record.FindFields("6")) {
        if (field.IsControl()) continue;
        for (const SubfieldView sub : field.Subfields()) {
            const std::string_view text = sub.Text;
            for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
                const size_t end = at + word.size();
                if (end < text.size() && WordOctet(text[end])) continue;
                if (at < 2 || text[at - 1] != ' ') continue;
                size_t start = text.find_last_of(' ', at - 2);
                start = start == std::string_view::npos ? 0 : start + 1;
                if (!AsciiLower(text[start]) || !WordOctet(text[at - 2])) continue;
                size_t next = end;
                while (next < text.size() && text[next] == ' ') ++next;
                if (next > end && next < text.size() && AsciiUpper(text[next])) continue;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string KeepProperWordsCapitalized(Utf8MarcRecordClass& record, const std::string& text) {
    if (!PellworthState().LowercaseFirstWordIn368Etc) return text;
    const size_t end = text.find_first_of(" -");
    const std::string first = MatchingForm(record, HexDisplay2Marc(record, text.substr(0, end)));
    if (OneOf(first, kProperFirstWords)) return text;
    if (first == "UNITED" && InStrNoCase(text, "united states") > 0) return text;
    if (first == "UNIVERSITY" && InStrNoCase(text, "university of") > 0) return text;
    if (first == "WORLD" && InStrNoCase(text, "world war") > 0) return text;
    const size_t wordEnd = text.find_first_of(" -,.;:()");
    if (RecordWritesAsProperNoun(record, HexDisplay2Marc(record, text.substr(0, wordEnd)))) return text;
    return Lower1(text);
}

std::string UninvertHeadingPhrase(const std::string& text) {
    const size_t dashes = text.find("--");
    std::string head = dashes == std::string::npos ? text : text.substr(0, dashes);
    const std::string tail = dashes == std::string::npos ? "" : text.substr(dashes);
    const size_t comma = head.find(',');
    if (comma == std::string::npos) return text;
    std::string qualifier;
    if (head.ends_with(")")) {
        const size_t open = head.rfind('(');
        if (open == std::string::npos || open < comma) return text;
        qualifier = " " + head.substr(open);
        head = TrimBlanks(head.substr(0, open));
    }
    if (head.find_first_of("()") != std::string::npos || head.find(',', comma + 1) != std::string::npos) return text;
    const std::string after = TrimBlanks(head.substr(comma + 1));
    if (after.empty() || after[0] < 'A' || after[0] > 'Z') return text;
    return after + " " + head.substr(0, comma) + qualifier + tail;
}

std::string GenericTopicPhrase(Utf8MarcRecordClass& record, const std::string& heading) {
    const std::string& t = heading;
    const size_t p = t.find("--");
    std::string s, m = t;
    bool several = false;
    if (p != std::string::npos && p > 0) {
        s = MatchingForm(record, TrimBlanks(t.substr(p + 2)));
        several = t.find("--", p + 2) != std::string::npos;
        m = TrimBlanks(t.substr(0, p));
    }
    const bool subdivided = p != std::string::npos && p > 0;
    const size_t c = m.find(',');
    if (c != std::string::npos && c > 0) {
        const std::string w = MatchingForm(record, m.substr(0, c));
        if (OneOf(w, kInvertedTopicWords)) {
            const std::string h = TrimBlanks(m.substr(c + 1)) + " " + Lower1(m.substr(0, c));
            if (!subdivided) return h;
            std::string result = h + t.substr(p);
            if (!several) {
                const std::string d = TrimBlanks(result.substr(result.find("--") + 2));
                if (!d.empty() && (d[0] == '1' || d[0] == '2') && InStrNoCase(d, "centur") > 0) result = d + " " + h;
            }
            return result;
        }
        if (w == "CHAPLAINS" || w == "JUSTICE" || MatchingForm(record, m.substr(c + 1)) == "TRAINING OF") {
            const std::string h = Lower1(TrimBlanks(m.substr(c + 1))) + " " + Lower1(m.substr(0, c));
            return subdivided ? h + t.substr(p) : h;
        }
        return t;
    }
    if (!subdivided || several) return t;
    if (MatchingForm(record, m) == "COMPARATIVE LITERATURE") {
        const std::string d = t.substr(p + 2);
        if (InStrNoCase(d, " and ") > 0 || d.find(" & ") != std::string::npos) return d + " comparative literature";
        return t;
    }
    if (s == "SERVICES FOR") return "services for " + m;
    if (s == "THERAPEUTIC USE") return "therapeutic use of " + m;
    return t;
}

std::string FieldOfActivityPhrase(Utf8MarcRecordClass& record, const std::string& display, const std::string& key) {
    std::string heading = display, k = key;
    while (true) {
        const size_t at = heading.rfind("--");
        if (at == std::string::npos) break;
        if (!OneOf(MatchingForm(record, heading.substr(at + 2)), kRemovableSubdivisions)) break;
        heading = TrimBlanks(heading.substr(0, at));
        k = MatchingForm(record, heading);
    }
    heading = KeepProperWordsCapitalized(record, heading);
    std::string result;
    if (k == "QURANIC STUDIES") {
        result = "Qur" + Marc2HexDisplay(record, record.MarcAlif()) + "anic studies";
    } else if (FieldOfActivityVocabulary(k, result)) {
        result = Marc2HexDisplay(record, result);
    } else {
        result = !k.empty() && k[0] >= 'A' && k[0] <= 'Z' ? GenericTopicPhrase(record, heading) : heading;
    }
    return UninvertHeadingPhrase(result);
}

void FieldsOfActivityText(Utf8MarcRecordClass& record, std::string& list, std::string& noun,
                          const std::string& tense, const std::string& headingTag) {
    EachHeadingWithPeriod(record, "372", PellworthState().Field678Field372IncludeSAndT, tense, headingTag,
                          [&](const std::string& display, const std::string& key, const std::string& period) {
                              if (!list.empty()) noun = "topics";
                              std::string item = FieldOfActivityPhrase(record, display, key) + period;
                              list = AddToPhraseList(record, list, 0, item);
                          });
    list = JoinPhraseList(list, false);
}

// --- 374 -----------------------------------------------------------------------------

std::string GenericOccupationNoun(Utf8MarcRecordClass& record, const std::string& heading) {
    const std::string& t = heading;
    const size_t d = t.find("--");
    const bool subdivided = d != std::string::npos && d > 0;
    const std::string m = subdivided ? t.substr(0, d) : t;
    std::string head;
    bool haveHead = false;
    const size_t c = m.find(',');
    if (c != std::string::npos && c > 0) {
        const std::string w = MatchingForm(record, m.substr(0, c));
        for (const OccupationWord& word : kOccupationWords)
            if (word.Comma && w == word.Form) {
                head = TrimBlanks(m.substr(c + 1)) + " " + word.Noun;
                haveHead = true;
            }
        if (!haveHead && m.ends_with(" coaches")) {
            head = m.substr(0, m.size() - 2);
            haveHead = true;
        }
    }
    if (!haveHead) {
        if (!subdivided) return t;
        const std::string w2 = MatchingForm(record, m);
        for (const OccupationWord& word : kOccupationWords)
            if (w2 == word.Form) {
                head = std::string(" ") + word.Noun;
                haveHead = true;
            }
        if (!haveHead && m.ends_with(" coaches")) {
            head = m.substr(0, m.size() - 2);
            haveHead = true;
        }
        if (!haveHead) return t;
    }
    return subdivided ? head + t.substr(d) : head;
}

std::string OccupationNoun(Utf8MarcRecordClass& record, const std::string& display, const std::string& key, int gender) {
    const std::string heading = KeepProperWordsCapitalized(record, display);
    std::string result;
    if (OccupationVocabulary(key, gender, result)) return UninvertHeadingPhrase(Marc2HexDisplay(record, result));
    // An occupation heading the vocabulary lacks is a plural ("Abbesses", "Painters,
    // Italian"); the noun follows "a" or "an", so it is written as one member of its class.
    return TermInProse(Vocabulary::Occupation, UninvertHeadingPhrase(GenericOccupationNoun(record, heading)));
}

bool AnyWritingOccupation(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("374"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a" && WritingOccupation(MatchingForm(record, std::string(sub.Text)))) return true;
    return false;
}

namespace {

// The words of a phrase that carry its sense (not "and", "of", "the", "in").
std::vector<std::string> ContentWords(const std::string& phrase) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : phrase + " ") {
        if (AsciiUpper(c) || AsciiLower(c)) {
            word += AsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (!word.empty()) {
            if (word != "and" && word != "of" && word != "the" && word != "in" && word.size() >= 3) words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// A field names an occupation's own activity when a word of each begins with the same three
// letters without one being the other or its plural: acting and actor, production and
// producer; "motion pictures" and "motion picture" alone do not make them the same.
bool NamesActivityOf(const std::string& field, const std::string& occupation) {
    for (const std::string& f : ContentWords(field))
        for (const std::string& o : ContentWords(occupation)) {
            if (f.compare(0, 3, o, 0, 3) != 0) continue;
            if (f.starts_with(o) || o.starts_with(f)) continue;
            return true;
        }
    return false;
}

// A field of activity that is the writing itself ("Motion picture authorship", "Popular
// music--Writing and publishing") or a form of what is written ("Motion picture plays",
// "Screenplays", "Poetry", "Speculative fiction"): a screenwriter writes screenplays, not
// on them.
bool NamesTheWritingItself(const std::string& key) {
    for (const char* end : {"AUTHORSHIP", "PLAYS", "LIBRETTOS", "LYRICS", "FICTION", "POETRY", "DRAMA"})
        if (key.ends_with(end)) return true;
    return key.find("WRITING AND PUBLISHING") != std::string::npos || key.ends_with("WRITING");
}

}  // namespace

void FieldsBesideOccupationsText(Utf8MarcRecordClass& record, std::string& list, int gender, const std::string& tense,
                                 const std::string& headingTag, bool writer, int& count) {
    count = 0;
    std::vector<std::string> others;
    for (const FieldView field : record.FindFields("374"))
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            const std::string key = MatchingForm(record, std::string(sub.Text));
            if (!WritingOccupation(key))
                others.push_back(OccupationNoun(record, TrimBlanks(DisplayForm(record, sub.Text)), key, gender));
        }
    list.clear();
    EachHeadingWithPeriod(record, "372", PellworthState().Field678Field372IncludeSAndT, tense, headingTag,
                          [&](const std::string& display, const std::string& key, const std::string& period) {
                              if (writer && NamesTheWritingItself(key)) return;
                              const std::string phrase = FieldOfActivityPhrase(record, display, key);
                              for (const std::string& occupation : others)
                                  if (NamesActivityOf(phrase, occupation)) return;
                              std::string item = phrase + period;
                              const std::string before = list;
                              list = AddToPhraseList(record, list, 0, item);
                              if (list != before) ++count;
                          });
    list = JoinPhraseList(list, false);
}

void OccupationsText(Utf8MarcRecordClass& record, std::string& list, int gender, const std::string& tense,
                     const std::string& headingTag) {
    EachHeadingWithPeriod(record, "374", PellworthState().Field678Field374IncludeSAndT, tense, headingTag,
                          [&](const std::string& display, const std::string& key, const std::string& period) {
                              std::string item = OccupationNoun(record, display, key, gender) + period;
                              list = AddToPhraseList(record, list, 0, item);
                          });
    list = JoinPhraseList(list, false);
}

}  // namespace Generate678FromAuthority1
