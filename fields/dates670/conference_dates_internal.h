#pragma once

// Word tests of the conference-date scan.

#include <string>

namespace ConferenceText {

// The last two characters of "0" and the day ("5" gives "05").
std::string Dd(const std::string& word);
// Four characters at least: "1" or "2", then three digits.
bool GoodYear(const std::string& year);
// A day word ("5", "12", "21ST", "1ER"); ordinals are rewritten to their number.
bool GoodDay(std::string& word);
bool IsConnecting(const std::string& word);
bool IsRange(const std::string& word);
bool IsConjunction(const std::string& word);
bool IsWeekday(const std::string& word);
bool IsJunk(const std::string& word);

}  // namespace ConferenceText
