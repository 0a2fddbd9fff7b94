#pragma once

// Spelling out the abbreviations of note texts cited from bibliographic records.
// This form knows the abbreviations the citation of a description-based-on note
// needs; the full table of the abbreviations and their language rules joins it later.

#include <string>

class Utf8MarcRecordClass;

// The note text with its abbreviations spelled out ("p." pages, "t.p." title page,
// "v." volume, "l." leaves). The record, flags and script small l are accepted for
// the full form; this one does not read them.
std::string SpellOutNoteAbbreviations(const std::string& language, const std::string& tag,
                                      const std::string& text, Utf8MarcRecordClass* record,
                                      bool flag1, const std::string& scriptSmallL, bool flag2);
