#include "fields/note678/english_grammar.h"

#include <array>
#include <string_view>

#include "record/text/text_helpers.h"

namespace Generate678FromAuthority1 {
namespace {

std::string Lower(const std::string& word) { return SafeLCase(true, word); }

bool AllUpper(const std::string& word) {
    bool letter = false;
    for (char c : word) {
        if (UpperAscii(c) != c) return false;
        letter = letter || LowerAscii(c) != c;
    }
    return letter;
}

// `form` (lower case) written in the case of `model`: all capitals, a first capital, or as is.
std::string InCaseOf(const std::string& model, const std::string& form) {
    if (AllUpper(model) && model.size() > 1) return SafeUCase(true, form);
    if (!model.empty() && LowerAscii(model[0]) != model[0]) return UCaseFirstWord(true, form);
    return form;
}

struct Irregular {
    const char* Plural;
    const char* Singular;
};

// Plurals no ending rule gives, and words ending in -s that are no plurals.
constexpr std::array<Irregular, 46> kIrregular{{
    {"children", "child"},     {"people", "person"},       {"alumni", "alumnus"},   {"alumnae", "alumna"},
    {"feet", "foot"},          {"teeth", "tooth"},         {"mice", "mouse"},       {"geese", "goose"},
    {"oxen", "ox"},            {"series", "series"},       {"species", "species"},  {"corps", "corps"},
    {"aircraft", "aircraft"},  {"clergy", "clergy"},       {"police", "police"},    {"personnel", "personnel"},
    {"news", "news"},          {"arts", "arts"},           {"movies", "movie"},     {"lies", "lie"},
    {"ties", "tie"},           {"cookies", "cookie"},      {"zombies", "zombie"},   {"hippies", "hippie"},
    {"rookies", "rookie"},     {"calories", "calorie"},    {"selves", "self"},      {"chiefs", "chief"},
    {"dwarves", "dwarf"},      {"consortia", "consortium"}, {"curricula", "curriculum"},
    {"herbaria", "herbarium"}, {"criteria", "criterion"}, {"symposia", "symposium"}, {"castrati", "castrato"},
    {"works", "works"},        {"rabbis", "rabbi"},         {"yogis", "yogi"},       {"swamis", "swami"},
    {"sufis", "sufi"},         {"gurus", "guru"},           {"hindus", "Hindu"},     {"attaches", "attache"},
    {"niches", "niche"},       {"cliches", "cliche"},       {"moustaches", "moustache"},
}};

// Words in -ves whose singular ends in -fe or -f.
constexpr std::array<Irregular, 12> kVes{{
    {"wives", "wife"},   {"knives", "knife"},   {"lives", "life"},    {"midwives", "midwife"},
    {"housewives", "housewife"}, {"thieves", "thief"}, {"elves", "elf"}, {"wolves", "wolf"},
    {"shelves", "shelf"}, {"halves", "half"},  {"leaves", "leaf"},   {"loaves", "loaf"},
}};

// Words in -oes whose singular ends in -o, and endings in -es after s, x, z, ch, sh that
// keep their e ("nurses" nurse, "houses" house, "horses" horse).
constexpr std::array<std::string_view, 9> kOes{"heroes", "echoes", "potatoes", "tomatoes", "vetoes",
                                               "torpedoes", "volcanoes", "mosquitoes", "dominoes"};

// Words ending in -s that are singular: a Latin or Greek -us, -is, -ss, and some others.
bool SingularInS(const std::string& w) {
    static constexpr std::array<std::string_view, 22> kWords{
        "physics", "mathematics", "economics", "politics", "ethics", "linguistics", "statistics", "athletics",
        "gymnastics", "acoustics", "optics", "logistics", "genetics", "graphics", "electronics", "robotics",
        "aerobics", "semantics", "phonetics", "ceramics", "dynamics", "mechanics"};
    for (std::string_view word : kWords)
        if (w == word) return true;
    return w.ends_with("ss") || w.ends_with("us") || w.ends_with("is") || w.ends_with("ous") || w.size() <= 2;
}

}  // namespace

std::string SingularWord(const std::string& word) {
    const std::string w = Lower(word);
    if (w.empty()) return word;
    for (const Irregular& row : kIrregular)
        if (w == row.Plural || (w.ends_with(row.Plural) && std::string_view(row.Plural).size() >= 6 &&
                                w.size() > std::string_view(row.Plural).size()))
            return word.substr(0, word.size() - std::string_view(row.Plural).size()) +
                   InCaseOf(word.substr(word.size() - std::string_view(row.Plural).size()), row.Singular);
    // -men: "women", "clergymen", "frontiersmen" (not "specimen", "abdomen": no plural in -men
    // there, and those end the same; they are not terms of occupation or body type).
    if (w.ends_with("men") && w != "specimen" && w != "abdomen" && w != "regimen")
        return word.substr(0, word.size() - 2) + InCaseOf(word.substr(word.size() - 2), "an");
    if (!w.ends_with("s") || SingularInS(w)) return word;
    for (const Irregular& row : kVes) {
        const std::string_view plural = row.Plural;
        if (w.ends_with(plural)) {
            const size_t keep = word.size() - plural.size();
            return word.substr(0, keep) + InCaseOf(word.substr(keep), row.Singular);
        }
    }
    auto drop = [&](size_t n) { return word.substr(0, word.size() - n); };
    if (w.ends_with("ies") && w.size() > 4) {
        const char before = w[w.size() - 4];
        if (std::string("aeiou").find(before) == std::string::npos) return drop(3) + InCaseOf(word.substr(word.size() - 3), "y");
    }
    for (std::string_view oes : kOes)
        if (w.ends_with(oes)) return drop(2);
    if (w.ends_with("sses") || w.ends_with("xes") || w.ends_with("zzes") || w.ends_with("ches") ||
        w.ends_with("shes"))
        return drop(2);
    return drop(1);
}

namespace {

// Where the head word of a noun phrase ends: before " of ", " (", "--", ", " (an
// inverted qualifier), or the end.
size_t HeadEnd(const std::string& phrase) {
    size_t end = phrase.size();
    for (const char* mark : {" of ", " (", "--", ", ", " for ", " in ", " and "}) {
        const size_t at = phrase.find(mark);
        if (at != std::string::npos && at > 0 && at < end) {
            // "Banks and banking": a phrase joined by "and" is singular at its first part only
            // when that part is the whole of the head; keep it for "of", "(", "--" alone.
            if (std::string_view(mark) == " and " || std::string_view(mark) == " in " ||
                std::string_view(mark) == " for ")
                continue;
            end = at;
        }
    }
    return end;
}

}  // namespace

std::string SingularPhrase(const std::string& phrase) {
    // "friends of the library group": a group of Friends, singular at its last word.
    if (Lower(phrase).starts_with("friends of ")) return phrase;
    const size_t end = HeadEnd(phrase);
    std::string head = phrase.substr(0, end);
    const size_t trimmed = head.find_last_not_of(' ');
    if (trimmed == std::string::npos) return phrase;
    head.erase(trimmed + 1);
    const size_t blank = head.find_last_of(" -");
    const size_t from = blank == std::string::npos ? 0 : blank + 1;
    return head.substr(0, from) + SingularWord(head.substr(from)) + phrase.substr(trimmed + 1);
}

bool PluralPhrase(const std::string& phrase) { return SingularPhrase(phrase) != phrase; }

std::string IndefiniteArticle(const std::string& phrase) {
    const std::string text = TrimBlanks(phrase);
    if (text.empty()) return " a ";
    if (text[0] >= '0' && text[0] <= '9') {
        size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        const std::string number = text.substr(0, digits);
        // Said "eight ...", "eighteen", "eleven", "eighty-": the written number's value decides.
        const bool vowel = number[0] == '8' || ((digits == 2 || digits == 5) && number.starts_with("11")) ||
                           ((digits == 2 || digits == 5) && number.starts_with("18"));
        return vowel ? " an " : " a ";
    }
    const std::string w = Lower(text.substr(0, text.find_first_of(" -")));
    for (const char* said : {"uni", "use", "usu", "ure", "eu", "one", "once", "ewe"})
        if (w.starts_with(said)) return " a ";
    for (const char* silent : {"honor", "honour", "honest", "hour", "heir"})
        if (w.starts_with(silent)) return " an ";
    return std::string("aeiou").find(w[0]) != std::string::npos ? " an " : " a ";
}

}  // namespace Generate678FromAuthority1
