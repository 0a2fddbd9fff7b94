/*
 * Three lookups turn the matching form of a heading into its phrase, and a separate word test
 * tells whether an occupation is one of writing. Each lookup builds a hash index on its first
 * call, keeps it for later calls and searches it through Look, which leaves the phrase untouched
 * on a miss. Occupations have a second table, worded by gender, which is tried before the index.
 */
#include "fields/note678/vocabularies.h"

#include <string_view>
#include <unordered_map>

namespace Generate678FromAuthority1 {
namespace {

using Index = std::unordered_map<std::string_view, size_t>;

// The views in the index point into the rows' own strings, so the table must outlive the index.
// When a key occurs twice, emplace keeps the first row.
Index MakeIndex(const VocabularyRow* rows, size_t count) {
    Index index;
    for (size_t k = 0; k < count; ++k) index.emplace(rows[k].Key, k);
    return index;
}

bool Look(const Index& index, const VocabularyRow* rows, const std::string& key, std::string& phrase) {
    const auto found = index.find(key);
    if (found == index.end()) return false;
    phrase = rows[found->second].Phrase;
    return true;
}

}  // namespace

bool CorporateTypeVocabulary(const std::string& key, std::string& phrase) {
    static const Index index = MakeIndex(kCorporateTypeRows, kCorporateTypeRowsCount);
    return Look(index, kCorporateTypeRows, key, phrase);
}

bool FieldOfActivityVocabulary(const std::string& key, std::string& phrase) {
    static const Index index = MakeIndex(kFieldOfActivityRows, kFieldOfActivityRowsCount);
    return Look(index, kFieldOfActivityRows, key, phrase);
}

bool OccupationVocabulary(const std::string& key, int gender, std::string& phrase) {
    for (size_t k = 0; k < kGenderedOccupationRowsCount; ++k) {
        const GenderedRow& row = kGenderedOccupationRows[k];
        if (key != row.Key) continue;
        phrase = gender == 1 ? row.Female : gender == 2 ? row.Male : row.Other;
        return true;
    }
    static const Index index = MakeIndex(kOccupationRows, kOccupationRowsCount);
    return Look(index, kOccupationRows, key, phrase);
}

bool WritingOccupation(const std::string& key) {
    static const char* const kStems[] = {"AUTHOR",     "BIOGRAPHER", "COLUMNIST", "CRITIC",     "DRAMATIST",
                                         "EDITOR",     "ESSAYIST",   "HISTORIAN", "JOURNALIST", "LIBRETTIST",
                                         "LYRICIST",   "NOVELIST",   "PLAYWRIGHT", "POET",      "TRANSLATOR"};
    size_t from = 0;
    while (from < key.size()) {
        size_t to = key.find(' ', from);
        if (to == std::string::npos) to = key.size();
        std::string_view word(key.data() + from, to - from);
        // One final S is dropped so that plural headings meet the singular stems: "SCREENWRITERS"
        // becomes "SCREENWRITER", which ends in "WRITER".
        if (word.ends_with("S")) word.remove_suffix(1);
        if (word.ends_with("WRITER")) return true;
        for (const char* stem : kStems)
            if (word == stem) return true;
        from = to + 1;
    }
    return false;
}

}  // namespace Generate678FromAuthority1
