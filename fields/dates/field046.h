#pragma once

// 046 subfields from the date phrase of a heading ($d of a 100 or 400, the date of a
// 110, 111 or 130), and a birth date worked out from a reported age.

#include <functional>
#include <string>

class Utf8MarcRecordClass;

namespace Field046 {

// The date subfields in field-text form (delimiter, code, value; no indicators): the
// start ($f, $s or $k), the end ($g, $t or $l), then "$2edtf" when an EDTF mark or set
// was needed; "" when the phrase is refused or gives no date. Only the second
// character of `tag` ("1" corporate or meeting, "3" uniform title) and the first
// indicator ("3" family) are read. `record` lends its delimiter and string services;
// its fields are not touched. `currentYear` is the clock's year (0: the system clock);
// a date after it is refused.
std::string ParseDatePhraseTo046(const std::string& tag, const std::string& indicators, const std::string& text,
                                 Utf8MarcRecordClass& record, bool workFlag, int currentYear = 0);

// Shows one message to the cataloguer: the box's title and its text.
using ShowMessage = std::function<void(const std::string& title, const std::string& text)>;

// The birth date for 046 $f from the date of a report ("yyyy", "yyyy-mm" or
// "yyyy-mm-dd") and the age then ("yy", "yy-mm" or "yy-mm-dd"): one of two years
// "[yyyy,yyyy]" for an age in years, the year for years and months, the date
// "yyyy-mm-dd" when days are given. False, with `result` empty, when the texts cannot
// be used; each refusal is handed to `show` (titled "Calculate birth date") when
// `showMessages` is set.
bool CalculateBirthDate(const std::string& reportDate, const std::string& age, std::string& result,
                        Utf8MarcRecordClass& record, bool showMessages = true, const ShowMessage& show = {});

// The system clock's year.
int SystemCurrentYear();

}  // namespace Field046
