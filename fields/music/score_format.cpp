// 348 (format of notated music) candidates from the coded data, the extent and the
// form subdivisions of a music record.
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Music650To382 {

namespace {

// The form subdivisions ($v, $x) that name a format, by their opening words.
struct SubdivisionFormat {
    const char* opening;
    std::vector<const char*> terms;
};

const SubdivisionFormat kSubdivisions[] = {
    {"chorus scores", {"chorus score"}}, {"scores and parts", {"score", "part"}}, {"parts (solo)", {"part"}},
    {"part", {"part"}},                  {"piano scores", {"piano score"}},      {"solo with", {"piano score"}},
    {"solos with", {"piano score"}},     {"vocal scores", {"vocal score"}},      {"scores", {"score"}},
};

// Whether the extent names a score itself ("1 score (24 pages)", "score (24 p.)", "2 scores"):
// the word "score" or "scores" first or after a number, not the end of another format
// ("1 vocal score", "1 miniature score").
bool ExtentNamesScore(const std::string& lowerExtent) {
    for (size_t p = lowerExtent.find("score"); p != std::string::npos; p = lowerExtent.find("score", p + 1)) {
        size_t end = p + 5;
        if (end < lowerExtent.size() && lowerExtent[end] == 's') ++end;
        if (end < lowerExtent.size() && lowerExtent[end] >= 'a' && lowerExtent[end] <= 'z') continue;
        size_t before = p;
        while (before > 0 && lowerExtent[before - 1] == ' ') --before;
        if (before == 0 || lowerExtent[before - 1] == '+' || lowerExtent[before - 1] == '(' ||
            (lowerExtent[before - 1] >= '0' && lowerExtent[before - 1] <= '9'))
            return true;
    }
    return false;
}

}  // namespace

void Music650To382Class::Private_348_Generate(Utf8MarcRecordClass& record, std::string& returnedFields) {
    const std::string leader06 = record.GetLeaderValue(6, 1);
    if (leader06 != "c" && leader06 != "d") return;
    const int savedField = record.FldPointer();
    const int savedSubfield = record.SfdPointer();
    std::vector<std::string> terms;
    auto add = [&](const std::string& term) {
        for (const std::string& t : terms)
            if (t == term) return;
        terms.push_back(term);
    };
    std::string extent;
    if (record.FldFindFirst("300", "") && record.SfdFindFirst("a", "")) extent = record.SfdText();
    const std::string lowerExtent = LowerAscii(extent);
    const bool choirBook = lowerExtent.find("choir book") != std::string::npos;
    switch (record.Get008Value(20, 1).c_str()[0]) {
        case 'a': add(choirBook ? "choir book" : "score"); break;
        case 'b': add("study score"); break;
        case 'c': add(lowerExtent.find("vocal score") != std::string::npos ? "vocal score" : "score"); break;
        case 'd':
        case 'k': add("vocal score"); break;
        case 'e':
        case 'g':
        case 'i': add("condensed score"); break;
        case 'h': add("chorus score"); break;
        case 'j': add("part"); break;
        case 'l': add("score"); break;
        case 'p': add("piano score"); break;
        default: break;
    }
    for (const char* phrase : {"piano conductor part", "choir book", "violin conductor part", "study score",
                               "table book"})
        if (lowerExtent.find(phrase) != std::string::npos) add(phrase);
    if (lowerExtent.find("miniature score") != std::string::npos) add("study score");
    for (const char* phrase : {"vocal score", "piano score", "chorus score", "condensed score"})
        if (lowerExtent.find(phrase) != std::string::npos) add(phrase);
    if (ExtentNamesScore(lowerExtent)) add("score");
    // "part" or "parts" as a word of its own, not the end of a conductor part.
    std::string rest = lowerExtent;
    for (const char* phrase : {"piano conductor part", "violin conductor part"})
        for (size_t p = rest.find(phrase); p != std::string::npos; p = rest.find(phrase)) rest.erase(p, std::string(phrase).size());
    for (size_t p = rest.find("part"); p != std::string::npos; p = rest.find("part", p + 1)) {
        size_t end = p + 4;
        if (end < rest.size() && rest[end] == 's') ++end;
        const bool wordStart = p == 0 || !(rest[p - 1] >= 'a' && rest[p - 1] <= 'z');
        const bool wordEnd = end == rest.size() || !(rest[end] >= 'a' && rest[end] <= 'z');
        if (wordStart && wordEnd) {
            add("part");
            break;
        }
    }
    for (bool more = record.FldFindFirst("650", ""); more; more = record.FldFindNext("650", "")) {
        const std::string indicators = record.FldInd();
        if (indicators.size() < 2 || indicators[1] != '0') continue;
        for (const TextSubfield& sf : SplitSubfields(record.FldText()).subfields) {
            if (sf.code != 'v' && sf.code != 'x') continue;
            const std::string text = TrimBlanks(sf.text);
            for (const SubdivisionFormat& f : kSubdivisions)
                if (BeginsNoCase(text, f.opening)) {
                    for (const char* term : f.terms) add(term);
                    break;
                }
        }
    }
    const std::string accompaniment = record.Get008Value(21, 1);
    if (accompaniment == "d" || accompaniment == "e" || accompaniment == "f") add("part");
    for (const std::string& term : terms) AddCandidateField(record, "348", "  ", "a", term, "rdafnm", returnedFields);
    record.SetFldPointer(savedField);
    record.SetSfdPointer(savedSubfield);
}

}  // namespace Music650To382
