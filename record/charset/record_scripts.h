#pragma once

#include <string>

// Script detection on UTF-8 text (vernacular data): one letter per non-Latin script,
// "G" Greek, "R" Cyrillic, "H" Hebrew, "A" Arabic, "K" Korean, "J" Japanese kana,
// "C" Chinese characters, "Z" any other.

// True when some character of `text` counts as vernacular; the letters of the scripts
// found are appended to `letters` (not cleared first), each letter at most once.
bool CharacterizeVernacularText(const std::string& text, std::string& letters);

// True when `text` holds Hebrew (U+0590-U+05FF), Arabic (U+0600-U+06FF) or one of the
// controls U+200E, U+200F, U+202A, U+202B, U+202D, U+202E.
bool TextContainsRightToLeftCharacters(const std::string& text);

class FieldView;
class Utf8MarcRecordClass;

// Whether a subfield of `field`, one of `record`'s fields, holds vernacular text, its
// octets read as the record keeps them (a record kept in MARC-8 read in UTF-8 first): what
// FldContainsVernacularData tells of the field the cursor is on, told without moving it.
bool FieldHoldsVernacularData(const Utf8MarcRecordClass& record, const FieldView& field);
