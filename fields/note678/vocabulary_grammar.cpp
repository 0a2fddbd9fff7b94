#include "fields/note678/vocabulary_grammar.h"

#include <array>
#include <string_view>
#include <vector>

#include "fields/note678/english_grammar.h"
#include "record/text/text_helpers.h"

namespace Generate678FromAuthority1 {
namespace {

bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

template <size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (std::string_view w : words)
        if (word == w) return true;
    return false;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Splits a final " (...)" off `text`: true with the name before it and the qualifier inside.
bool SplitFinalQualifier(const std::string& text, std::string& name, std::string& qualifier) {
    if (!text.ends_with(")")) return false;
    int depth = 0;
    for (size_t k = text.size(); k-- > 0;) {
        if (text[k] == ')') ++depth;
        if (text[k] == '(' && --depth == 0) {
            if (k == 0) return false;
            name = TrimBlanks(text.substr(0, k));
            qualifier = TrimBlanks(text.substr(k + 1, text.size() - k - 2));
            return !name.empty();
        }
    }
    return false;
}

std::string WithoutFinalStop(std::string text) {
    text = TrimBlanks(text);
    while (text.ends_with(".") && !text.ends_with("..")) {
        // "U.S." and "D.C." keep their stop: a single letter stands before it.
        if (text.size() >= 3 && text[text.size() - 3] == '.') break;
        text.pop_back();
        text = TrimBlanks(text);
    }
    return text;
}

// --- LCSH and LCDGT ----------------------------------------------------------------

// Words that end in -s and stand in a compound without being its plural head.
constexpr std::array<std::string_view, 4> kNotPluralHeads{"savings", "arts", "sales", "news"};

bool PluralHead(const std::string& phrase) {
    const std::string last = phrase.substr(phrase.find_last_of(' ') == std::string::npos ? 0 : phrase.find_last_of(' ') + 1);
    if (OneOf(SafeLCase(true, last), kNotPluralHeads)) return false;
    return PluralPhrase(phrase);
}

// "Colleges and universities": a compound heading names the class of both; a member of it
// is one or the other.
bool SplitPluralCompound(const std::string& term, std::string& left, std::string& right) {
    const size_t at = term.find(" and ");
    if (at == std::string::npos || term.find(" and ", at + 5) != std::string::npos) return false;
    left = TrimBlanks(term.substr(0, at));
    right = TrimBlanks(term.substr(at + 5));
    if (left.find(' ') != std::string::npos && right.find(' ') == std::string::npos) {
        // "Private universities and colleges": the first part's modifier covers both.
        const size_t blank = left.find_last_of(' ');
        if (!PluralHead(left.substr(blank + 1)) || !PluralHead(right)) return false;
        return true;
    }
    return PluralHead(left) && PluralHead(right.substr(0, right.find(' ')));
}

std::string SingularClassTerm(const std::string& term, const char* joint) {
    std::string text = WithoutFinalStop(term), name, qualifier;
    // The qualifier tells the heading from another of the same words; a sentence that
    // says what the body or person is needs only the class.
    if (SplitFinalQualifier(text, name, qualifier)) text = name;
    std::string left, right;
    if (SplitPluralCompound(text, left, right)) return SingularPhrase(left) + joint + SingularPhrase(right);
    return SingularPhrase(text);
}

// --- The MARC language list --------------------------------------------------------

// Words of collective names that are no proper adjectives.
constexpr std::array<std::string_view, 6> kCommonLanguageWords{"Artificial", "Sign",    "Multiple",
                                                                "Miscellaneous", "Creoles", "Pidgins"};

std::string LowerCommonWords(const std::string& name) {
    std::string out;
    for (const std::string& word : Words(name)) {
        if (!out.empty()) out += ' ';
        out += OneOf(word, kCommonLanguageWords) ? SafeLCase(true, word) : word;
    }
    return out;
}

// "(Other)" closes a collective code: the languages of the group that have no code of
// their own. A period ("ca. 450-1100", "to 1453", "1453- ") or a kind of language
// ("Artificial language", "Ubangi Creole") tells one list entry from another; a variety or
// region ("Nynorsk", "South Africa") names a different language and stays.
bool DroppedLanguageQualifier(const std::string& qualifier) {
    if (HasDigit(qualifier)) return true;
    for (const char* kind : {"language", "Language", "Association", "Creole"})
        if (qualifier.ends_with(kind)) return true;
    return false;
}

std::string LanguageInProse(const std::string& listName) {
    std::string name = TrimBlanks(listName), inner, qualifier;
    bool group = false;
    while (SplitFinalQualifier(name, inner, qualifier)) {
        if (qualifier == "Other") group = true;
        else if (!DroppedLanguageQualifier(qualifier)) break;
        name = inner;
    }
    std::string kept;  // a variety or region, written after the name
    if (SplitFinalQualifier(name, inner, qualifier)) {
        kept = " (" + qualifier + ")";
        name = inner;
    }
    const size_t comma = name.find(", ");
    if (comma != std::string::npos) {
        const std::string head = name.substr(0, comma), modifier = TrimBlanks(name.substr(comma + 2));
        // Modern Greek is the Greek a person writes today.
        name = head == "Greek" && modifier == "Modern" ? head : modifier + " " + head;
    }
    if (name.ends_with(" languages") && name != "Multiple languages" && name != "Miscellaneous languages") {
        name.erase(name.size() - 10);
        group = true;
    }
    name = LowerCommonWords(name);
    if (!group) return name + kept;
    std::string left, right;
    std::string member = SplitPluralCompound(name, left, right) ? SingularPhrase(left) + " or " + SingularPhrase(right)
                                                                : name + " language";
    return TrimBlanks(IndefiniteArticle(member)) + " " + member + kept;
}

// --- Places ------------------------------------------------------------------------

// Kinds of place that a qualifier gives beside a name that is no larger place: the name
// alone reads as the place ("Harran (Extinct city)", "Armenia (Republic)", "Jupiter
// (Planet)").
constexpr std::array<std::string_view, 52> kKindsOfPlace{
    "Extinct city",  "Ancient city",   "City",          "Lost city",       "Ghost town",     "Town",
    "Village",       "Kingdom",        "Republic",      "Federation",      "Federated States", "Empire",
    "Principality",  "Duchy",          "Grand Duchy",   "Emirate",         "Sultanate",      "Khanate",
    "Caliphate",     "Electorate",     "Colony",        "Territory",       "Country",        "Province",
    "Region",        "State",          "County",        "Parish",          "Borough",        "Municipality",
    "Department",    "District",       "Canton",        "Oblast",          "Voivodeship",    "Prefecture",
    "Governorate",   "Island",         "Islands",       "Peninsula",       "Planet",         "Imaginary place",
    "Legendary place", "Mythical place", "Fictitious place", "Landgraviate", "Margraviate",  "Archdiocese",
    "Diocese",       "Viceroyalty",    "Satrapy",       "Special Administrative Region"};

// Words that make the part after a comma a modifier of the name before it ("Europe,
// Eastern", "Antilles, Lesser", "Southwest, New"), not a larger place ("Paris, France").
constexpr std::array<std::string_view, 34> kPlaceModifiers{
    "Eastern",      "Western",      "Northern",     "Southern",     "Central",      "North",        "South",
    "East",         "West",         "Northeast",    "Northwest",    "Southeast",    "Southwest",    "Northeastern",
    "Northwestern", "Southeastern", "Southwestern", "Upper",        "Lower",        "Greater",      "Lesser",
    "Little",       "Great",        "New",          "Old",          "Mount",        "Lake",         "Cape",
    "Sub-Saharan",  "Equatorial",   "French-speaking", "Middle",    "Inner",        "Outer"};

bool InvertedModifier(const std::string& after) {
    if (after.ends_with(" of")) return true;  // "Bengal, Bay of", "Mexico, Gulf of"
    const std::vector<std::string> words = Words(after);
    if (words.empty()) return false;
    for (const std::string& w : words)
        if (!OneOf(std::string_view(w), kPlaceModifiers)) return false;
    return true;
}

// Names that a sentence writes with "the" ("born in the United States").
bool TakesArticle(const std::string& place) {
    static constexpr std::array<std::string_view, 12> kNames{
        "United States", "United Kingdom", "Soviet Union", "Philippines", "Netherlands", "Bahamas",
        "Gambia",        "Czech Republic", "Dominican Republic", "Central African Republic", "United Arab Emirates",
        "Maldives"};
    const std::string head = place.substr(0, place.find(','));
    if (OneOf(std::string_view(head), kNames)) return true;
    for (const char* end : {" Islands", " Ocean", " Sea", " River", " Mountains", " Alps", " Antilles", " Lakes"})
        if (head.ends_with(end)) return true;
    return head.starts_with("Gulf of ") || head.starts_with("Bay of ") || head.starts_with("Republic of ") ||
           head.starts_with("Democratic Republic of ");
}

std::string PlaceWithoutArticle(const std::string& term) {
    std::string text = TrimBlanks(term);
    // Geographic area names may carry the heading's tag and LCCN ("Denali, Mount
    // (Alaska)//151//sh85082617") or a stray code ("[nwwi]").
    if (const size_t at = text.find("//"); at != std::string::npos) text = TrimBlanks(text.substr(0, at));
    if (text.ends_with("]")) {
        const size_t open = text.rfind('[');
        text = TrimBlanks(open == std::string::npos ? text.substr(0, text.size() - 1) : text.substr(0, open));
    }
    std::string name, qualifier, larger;
    if (SplitFinalQualifier(text, name, qualifier)) {
        const size_t colon = qualifier.find(" : ");
        const std::string first = colon == std::string::npos ? qualifier : TrimBlanks(qualifier.substr(0, colon));
        if (name == "China" && first == "Republic") {
            name = "Taiwan";  // LC's heading for the Republic of China from 1949
        } else if (name == "Congo" && qualifier == "Democratic Republic") {
            name = "Democratic Republic of the Congo";
        } else if (name == "Congo" && qualifier == "Brazzaville") {
            name = "Republic of the Congo";
        } else if (qualifier == "North" || qualifier == "South" || qualifier == "East" || qualifier == "West") {
            name = qualifier + " " + name;  // "Korea (South)", "Germany (East)"
        } else if (qualifier == "State" && (name == "New York" || name == "Washington")) {
            name += " State";
        } else if (!OneOf(std::string_view(first), kKindsOfPlace)) {
            larger = first;  // "Logroño (Spain)", "Macau (China : Special ...)"
        }
        text = name;
    }
    const size_t comma = text.find(", ");
    if (comma != std::string::npos) {
        const std::string before = text.substr(0, comma), after = TrimBlanks(text.substr(comma + 2));
        if (InvertedModifier(after)) text = after + " " + before;
        else text = before + ", " + after;
    }
    return larger.empty() ? text : text + ", " + larger;
}

}  // namespace

std::string SingularOfCompound(const std::string& heading, const std::string& phrase) {
    std::string left, right;
    if (!SplitPluralCompound(SafeLCase(true, WithoutFinalStop(heading)), left, right)) return phrase;
    const size_t at = phrase.find(" and ");
    if (at == std::string::npos || phrase.find(" and ", at + 5) != std::string::npos) return phrase;
    return phrase.substr(0, at) + " or " + phrase.substr(at + 5);
}

std::string TermInProse(Vocabulary vocabulary, const std::string& term) {
    switch (vocabulary) {
    case Vocabulary::Lcsh:
        return SingularClassTerm(term, " or ");
    case Vocabulary::Occupation:
        return SingularClassTerm(term, " and ");
    case Vocabulary::MarcLanguage:
        return LanguageInProse(term);
    case Vocabulary::Place: {
        const std::string place = PlaceWithoutArticle(term);
        return TakesArticle(place) ? "the " + place : place;
    }
    }
    return term;
}

}  // namespace Generate678FromAuthority1
