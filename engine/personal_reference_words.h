#pragma once

// The word lists of the personal-name parse, each word framed by "*".

// The last word of a $c text that makes the $c a title ("D" only after an apostrophe).
extern const char* const kFinalTitleParticles;
// Particles that may stand among the surname words.
extern const char* const kLeadingParticles;
// Words that link two forenames.
extern const char* const kForenameLinkList;
// Words that stand between a person's name and a forebear's (a nasab: "Saʻīd ibn ʻAlī",
// "Joseph ben Ephraim", "Dafydd ap Gwilym"), or at the head of a name entered under them
// ("Ibn Khaldūn", "Ben Jelloun"). No reference begins with one or with the name after one.
extern const char* const kNasabWords;
// Words of a $c that mark a name in religion or a saint ("sister", "soeur", "Saint").
extern const char* const kReligiousTerms;

#include <string>

// A personal name written in direct order (no comma in its $a) that holds numeration
// ($b), which MARC 21 gives forename entries only ("John Paul$bII,$cPope"): a forename
// whatever its first indicator says.
bool NumberedNameInDirectOrder(const std::string& heading);

// Why a personal name is entered under its forename whatever its first indicator says.
enum class ForenameEntry {
    None,
    Numeration,    // "John Paul$bII,$cPope"
    RoyalOrdinal,  // an ordinal closing the name, not coded as $b ("Louis XVIII, roi de France")
    Religion,      // a name in religion or a saint's ("María de Jesús,$cde Agreda, sister";
                   // "Francis,$cof Assisi, Saint")
};
// The reason, with the words that show it (the ordinal, the term) in `evidence`.
ForenameEntry ForenameEntryOf(const std::string& heading, std::string& evidence);
// The line the create road tells when the heading's first indicator `ind1` says surname.
std::string ForenameEntryNote(ForenameEntry reason, const std::string& ind1, const std::string& evidence);
