#pragma once

// Spelling out the abbreviations of note texts cited from bibliographic records.

#include <string>

class Utf8MarcRecordClass;

// The note text of a description-based-on note with "p." (pages, page), "t.p." (title
// page), "vol." (volume) and "l." (leaves, leaf) written out and runs of blanks folded;
// the words keep their order. Page abbreviations count only from the first "--", or
// failing that the first " (", of the note; a note with neither comes back unchanged.
// The language, tag, record, flags and script small l are accepted for the callers'
// sake; the rules need none of them.
std::string SpellOutNoteAbbreviations(const std::string& language, const std::string& tag,
                                      const std::string& text, Utf8MarcRecordClass* record,
                                      bool flag1, const std::string& scriptSmallL, bool flag2);
