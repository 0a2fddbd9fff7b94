#pragma once

// Coordinates of 034 $d, $e (longitudes) and $f, $g (latitudes): signed decimal degrees,
// or degrees with decimal minutes, turned into the coded form of a hemisphere letter and
// hdddmmss (as "W0751500"), with an optional fraction of a second (at most four places).

#include <string>

// True when `text` is a decimal coordinate this conversion reads, for a subfield code
// "d", "e", "f" or "g"; `out` then holds the coded form. Otherwise false, and `out`
// holds `text` unchanged. A text already in coded form (no decimal point) is never
// converted again.
bool ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(const std::string& subfieldCode, const std::string& text,
                                                      std::string& out);

// The degrees of a decimal coordinate padded to three digits, a leading sign kept in
// front: "5.1" gives "005.1", "-75.25" gives "-075.25"; "123.4" and "5" stay as they are.
std::string DecimalCoordinatesLeadingZeroes(const std::string& text);
