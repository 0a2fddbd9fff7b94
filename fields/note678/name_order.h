#pragma once

// The order in which the 678 note writes a person's name. LC writes Chinese, Japanese and
// Korean names surname first ("Huang Hai", "Mo Yan", "Han Kang"), but a person who writes
// in a Western language and lives in a Western country is known by the Western order of the
// same name ("Osamu Shimomura"): what the record says of the person decides the heading's
// order, and a variant keeps the order of its romanization.

#include <string>

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// Whether `invertedA` ("Huang, Hai") is a Chinese, Japanese or Korean name in the
// romanization LC uses, of a person whose record gives that language (a variant in its
// script, a 377, a 370 place): one surname and one given name.
bool RomanizedEastAsianName(Utf8MarcRecordClass& record, const std::string& invertedA);

// Whether the heading's $a is written surname first in prose: a romanized East Asian name
// (RomanizedEastAsianName) unless the record shows the person known in Western order, by
// the sources' forms of the name (670: "Osamu Shimomura", not "Shimomura Osamu"), the
// languages the person writes in (377) or the countries of association (370 $c).
bool HeadingWrittenSurnameFirst(Utf8MarcRecordClass& record, const std::string& headingA);

// "Huang, Hai," as "Huang Hai": the entry element first, the comma dropped.
std::string SurnameFirst(const std::string& inverted);

}  // namespace Generate678FromAuthority1
