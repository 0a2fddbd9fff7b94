#pragma once

// English number and article for the 678 note: a term that follows "a" or "an" must be
// singular ("was an abbess and composer", not "an abbesses"), and the article follows the
// sound of the word after it ("an 18th century painter", "a university librarian").

#include <string>

namespace Generate678FromAuthority1 {

// The singular of one English word, lower or upper case kept ("abbesses" abbess, "women"
// woman, "missionaries" missionary, "wives" wife); a word that is not a plural comes back
// unchanged ("actress", "clergy", "physics").
std::string SingularWord(const std::string& word);

// A noun phrase made singular at its head: the last word before " of ", " (", "--", ", ",
// or else the last word ("professors of law" professor of law, "painters--Italy"
// painter--Italy, "Italian painters" Italian painter).
std::string SingularPhrase(const std::string& phrase);

// Whether a noun phrase reads as a plural at its head ("motion pictures", "bankers").
bool PluralPhrase(const std::string& phrase);

// " an " or " a " before `phrase`, by how its first word is said: a vowel letter (but
// "uni", "use", "eu", "one"), a silent h ("honorary", "hour", "heir"), or a number said
// with a vowel (8, 11, 18, 80-89, 800-899: "an 18th century", "an 11th century").
std::string IndefiniteArticle(const std::string& phrase);

}  // namespace Generate678FromAuthority1
