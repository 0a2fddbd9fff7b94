#pragma once

// The 678 note's phrases of the record's attribute fields: corporate-body types and other
// designations (368), affiliations (373), fields of activity (372) and occupations (374).

#include <string>

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// 368 $a (worded through the vocabulary; for a person, as it stands, with $c) and $c.
void CorporateTypePhrases368(const std::string& headingTag, Utf8MarcRecordClass& record, std::string& types,
                             std::string& otherDesignations);
std::string CorporateTypeWord368(Utf8MarcRecordClass& record, const std::string& key, const std::string& display);

// 373 $a in three lists by period kind: ongoing (2), general (0) and ended (1).
void AffiliationPhrases373(const std::string& headingTag, Utf8MarcRecordClass& record, std::string& ongoing,
                           std::string& general, std::string& ended, const std::string& tense);
std::string DropDateQualifier(const std::string& name);

// 372 $a as one list; `noun` becomes "topics" once the list holds more than one phrase.
void FieldsOfActivityText(Utf8MarcRecordClass& record, std::string& list, std::string& noun,
                          const std::string& tense, const std::string& headingTag);
std::string FieldOfActivityPhrase(Utf8MarcRecordClass& record, const std::string& display, const std::string& key);
std::string GenericTopicPhrase(Utf8MarcRecordClass& record, const std::string& heading);
std::string KeepProperWordsCapitalized(Utf8MarcRecordClass& record, const std::string& text);
std::string UninvertHeadingPhrase(const std::string& text);

// 374 $a as one list of singular nouns.
void OccupationsText(Utf8MarcRecordClass& record, std::string& list, int gender, const std::string& tense,
                     const std::string& headingTag);
std::string OccupationNoun(Utf8MarcRecordClass& record, const std::string& display, const std::string& key, int gender);
std::string GenericOccupationNoun(Utf8MarcRecordClass& record, const std::string& heading);
// Whether any 374 $a names an occupation of writing (`WritingOccupation`).
bool AnyWritingOccupation(Utf8MarcRecordClass& record);
// The 372 list of a person with occupations, without the fields that are those
// occupations' own activity (an actor's "Acting") and, for a writer (`writer`), without
// the writing itself ("Motion picture authorship", "Poetry"); `count` the fields kept.
void FieldsBesideOccupationsText(Utf8MarcRecordClass& record, std::string& list, int gender, const std::string& tense,
                                 const std::string& headingTag, bool writer, int& count);

}  // namespace Generate678FromAuthority1
