#pragma once

// The fixed vocabularies of the 678 note, keyed by the local matching form of a heading:
// corporate-body types (368 $a), fields of activity (372 $a) and occupations (374 $a).

#include <cstddef>
#include <string>

namespace Generate678FromAuthority1 {

struct VocabularyRow {
    const char* Key;
    const char* Phrase;
};

// An occupation worded by the person's gender code (1 female, 2 male, other: neither).
struct GenderedRow {
    const char* Key;
    const char* Female;
    const char* Male;
    const char* Other;
};

extern const VocabularyRow kCorporateTypeRows[];
extern const size_t kCorporateTypeRowsCount;
extern const VocabularyRow kFieldOfActivityRows[];
extern const size_t kFieldOfActivityRowsCount;
extern const VocabularyRow kOccupationRows[];
extern const size_t kOccupationRowsCount;
extern const GenderedRow kGenderedOccupationRows[];
extern const size_t kGenderedOccupationRowsCount;

// The phrase of `key`, exact match; false when no row holds it.
bool CorporateTypeVocabulary(const std::string& key, std::string& phrase);
bool FieldOfActivityVocabulary(const std::string& key, std::string& phrase);
bool OccupationVocabulary(const std::string& key, int gender, std::string& phrase);

// Whether an occupation (374 $a, matching form) is one of writing for publication: an
// author, a poet, a screenwriter. Only such a person "writes on" the 372 fields and "writes
// in" the 377 languages; an actor's 372 "Acting" and 377 "eng" are not the subjects and
// languages of a written work.
bool WritingOccupation(const std::string& key);

}  // namespace Generate678FromAuthority1
