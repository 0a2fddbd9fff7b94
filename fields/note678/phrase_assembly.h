#pragma once

// Small routines the 678 note's builders share: a personal name in natural order, and
// the subject of the next sentence (surname and pronoun in turn).

#include <string>

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// The gender the first 375's first $a gives: 1 female, 2 male, 0 when it does not say.
void GenderFrom375(Utf8MarcRecordClass& record, int& code);

// "Surname, Forenames" (a comma, or the Arabic comma in plain or display form) in natural
// order; `entryElement` receives the surname (the whole name when it has no separator).
std::string UninvertPersonalName(const std::string& name, std::string& entryElement);

// Counts the sentence and gives its subject: the surname on odd counts, the pronoun on
// even ones (empty without a pronoun). `text` is trimmed and gets the separator, or a
// blank when it is empty or ends in ",", ";" or ".".
std::string NextSentenceSubject(const std::string& pronoun, const std::string& surname, int& counter,
                                std::string& text, const std::string& separator);

}  // namespace Generate678FromAuthority1
