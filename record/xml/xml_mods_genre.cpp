// The "marcgt" genre terms that a bibliographic record's fixed fields give, by record
// kind and 008 (or 007) position.

#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"

namespace {

struct GenreTerm {
    char Code;
    const char* Term;
};

using GenreTable = std::vector<GenreTerm>;

// Shared by kinds "B" and "S" and searched with `anyOf`, so the order of the rows is the order of
// the output.
const GenreTable kContents = {
    {'a', "abstract or summary"}, {'b', "bibliography"}, {'c', "catalog"}, {'d', "dictionary"},
    {'e', "encyclopedia"}, {'f', "handbook"}, {'g', "legal article"}, {'i', "index"}, {'j', "patent"},
    {'k', "discography"}, {'l', "legislation"}, {'m', "theses"}, {'n', "survey of literature"}, {'o', "review"},
    {'p', "programmed text"}, {'q', "filmography"}, {'r', "directory"}, {'s', "statistics"},
    {'t', "technical report"}, {'v', "legal case and case notes"}, {'w', "law report or digest"},
    {'z', "treaty"}};
const GenreTable kLiteraryForm = {
    {'1', "fiction"}, {'c', "comic strip"}, {'d', "drama"}, {'e', "essay"}, {'f', "novel"},
    {'h', "humor, satire"}, {'i', "letter"}, {'j', "short story"}, {'p', "poetry"}, {'s', "speech"}};
const GenreTable kContinuingKind = {{'d', "database"}, {'l', "looseleaf"}, {'m', "series"},
                                    {'n', "newspaper"}, {'p', "periodical"}, {'w', "web site"}};
// Also read with `anyOf`: the codes "ih" give "history" before "instruction", because the 'h' row
// comes first.
const GenreTable kLiteraryText = {
    {'a', "autobiography"}, {'b', "biography"}, {'c', "conference publication"}, {'d', "drama"},
    {'e', "essay"}, {'f', "fiction"}, {'g', "reporting"}, {'h', "history"}, {'k', "humor, satire"},
    {'i', "instruction"}, {'j', "language instruction"}, {'m', "memoir"}, {'o', "folktale"}, {'p', "poetry"},
    {'r', "rehearsal"}, {'s', "speech"}, {'t', "interview"}};
// Three codes share the term "map". That is harmless for a lookup of one position, but `anyOf`
// would write the term once for each code it found.
const GenreTable kMapKind = {{'a', "map"}, {'b', "map"}, {'c', "map"}, {'d', "globe"}, {'e', "atlas"}};
const GenreTable kVisualKind = {
    {'a', "art original"}, {'b', "kit/graphic"}, {'c', "art reproduction"}, {'d', "diorama"},
    {'f', "filmstrip"}, {'i', "picture"}, {'k', "graphic"}, {'l', "technical drawing"}, {'m', "motion picture"},
    {'n', "chart"}, {'o', "flash card"}, {'p', "microscope slide"}, {'q', "model"}, {'r', "realia"},
    {'s', "slide"}, {'t', "transparency"}, {'v', "videorecording"}, {'w', "toy"}};
const GenreTable kComputerKind = {{'a', "numeric data"}, {'e', "database"}, {'f', "font"}, {'g', "game"},
                                  {'h', "sound"}};

// The term of a one-character code, or nullptr.
const char* TermOf(const GenreTable& table, const std::string& code) {
    // Get008Value can hand over a text that is not one character long, so the length is checked
    // before `code[0]` is compared. A code without a row gives nullptr, which means no genre.
    if (code.size() != 1) return nullptr;
    for (const GenreTerm& row : table)
        if (row.Code == code[0]) return row.Term;
    return nullptr;
}

}  // namespace

// Returns a copy of `out` with the genre elements appended; `out` itself is not changed, so the
// caller must use the result.
std::string Utf8MarcRecordClass::XmlRecordOutGenreSection(const std::string& out, const std::string& crlfTabTab) {
    std::string text = out;
    auto add = [&](const char* term) {
        // Skipping nullptr here lets callers pass on a failed lookup without a test. Terms are
        // written unescaped, so a new table term must not contain XML special characters.
        if (term != nullptr)
            text += crlfTabTab + "<genre authority=" + AddQuotes("marcgt") + ">" + term + "</genre>";
    };
    // Every row of `table` whose code stands anywhere in the 008 positions.
    auto anyOf = [&](const GenreTable& table, int position, int length) {
        // Goes by rows, not by positions: "ib" gives "bibliography" and then "index", and a code
        // that stands twice adds its term once.
        const std::string codes = Get008Value(position, length);
        for (const GenreTerm& row : table)
            if (codes.find(row.Code) != std::string::npos) add(row.Term);
    };
    auto one = [&](const GenreTable& table, int position) { add(TermOf(table, Get008Value(position, 1))); };
    auto flag = [&](int position, const char* term) {
        if (Get008Value(position, 1) == "1") add(term);
    };

    // At most one branch runs, and a kind not listed returns the text unchanged.
    const std::string kind = MarcRecordFormat();
    if (kind == "B") {
        anyOf(kContents, 24, 4);
        flag(29, "conference publication");
        flag(30, "festschrift");
        one(kLiteraryForm, 33);
        const std::string biography = Get008Value(34, 1);
        // The four codes 'a' to 'd' all give the same term, so a range test replaces a table.
        if (biography.size() == 1 && biography[0] >= 'a' && biography[0] <= 'd') add("biography");
    } else if (kind == "S") {
        one(kContinuingKind, 21);
        anyOf(kContents, 24, 4);
        flag(29, "conference publication");
    } else if (kind == "M") {
        anyOf(kLiteraryText, 30, 2);
    } else if (kind == "P") {
        // The 008 code is preferred: with 'd' the term is "globe" and no 007 is read.
        const char* term = TermOf(kMapKind, Get008Value(25, 1));
        if (term != nullptr) {
            add(term);
        } else if (FldMoveTop()) {
            // Not interchangeable with kMapKind: 'd' is "atlas" here and "globe" there.
            static const GenreTable kMapForms = {{'d', "atlas"}, {'j', "map"}, {'q', "model"},
                                                 {'r', "remote sensing image"}};
            // Goes through all fields, so each 007 that qualifies adds a term, and two alike add
            // it twice. Deleted fields are passed over.
            while (FldMoveNext(true)) {
                if (FldDeleted() || FldTag() != "007") continue;
                const std::string data = FldText();
                // The first character must be 'a' and the second is looked up: "aj" gives "map".
                // The length test comes first so that both characters exist.
                if (data.size() >= 2 && data[0] == 'a') add(TermOf(kMapForms, data.substr(1, 1)));
            }
        }
    } else if (kind == "F") {
        one(kVisualKind, 33);
    } else if (kind == "D") {
        one(kComputerKind, 26);
    }
    return text;
}
