#pragma once

// How a term of a controlled vocabulary is written in an English sentence. Each vocabulary
// has its own grammar: LCSH and LCDGT name classes in the plural, some as compounds
// ("Colleges and universities") and with a parenthesised qualifier ("Bands (Music)"); the
// MARC language list inverts a name to file it ("English, Old (ca. 450-1100)") and names
// groups of languages ("Bantu (Other)", "Apache languages"); place names carry a larger
// place or a kind of place in parentheses ("Logroño (Spain)", "Harran (Extinct city)",
// "Korea (South)") and invert regions ("Europe, Eastern"). Every generated sentence takes
// its terms through here.

#include <string>

namespace Generate678FromAuthority1 {

enum class Vocabulary {
    Lcsh,              // a subject heading naming a class of bodies (368): follows "a" or "an"
    Occupation,        // an LCSH or LCDGT term naming a class of persons (374): follows "a" or "an"
    MarcLanguage,      // a name of the MARC language list (377): follows "writes in"
    Place,             // a place of 370, the MARC country list or the geographic areas list
};

// `term` of `vocabulary` as it reads in a sentence.
// Lcsh: the singular of one member of the class, without the heading's qualifier
//   ("Colleges and universities" college or university; "Bands (Music)" band): a body is
//   of one kind or the other.
// Occupation: the same, but a person of a compound class is both ("Motion picture
//   producers and directors" motion picture producer and director).
// MarcLanguage: the name in natural order without the list's period qualifier, a group
//   named as one of its languages ("English, Old (ca. 450-1100)" Old English; "Bantu
//   (Other)" a Bantu language).
// Place: the place as written in running text ("Logroño (Spain)" Logroño, Spain; "Harran
//   (Extinct city)" Harran; "Korea (South)" South Korea; "Europe, Eastern" Eastern Europe;
//   "United States" the United States).
std::string TermInProse(Vocabulary vocabulary, const std::string& term);

// A body type's singular when a vocabulary already gives it: `phrase` (the singular the
// vocabulary holds for `heading`) with a compound of two plurals read as either member
// ("Universities and colleges": "university and college" becomes "university or college").
std::string SingularOfCompound(const std::string& heading, const std::string& phrase);

}  // namespace Generate678FromAuthority1
