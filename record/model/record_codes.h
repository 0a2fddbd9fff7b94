#pragma once

// The record kinds and character sets as the program passes them around inside. The
// letters are the form of the public properties (MarcRecordFormat, CharacterSetIn,
// CharacterSetOut, ...), of settings and of the files: convert at those members only.

#include <string>
#include <string_view>

// The kind of record Leader/06 (and /07) make it, with its letter.
enum class RecordKind : char {
    Authority = 'A',       // z
    Books = 'B',           // a (not serial), t
    Serial = 'S',          // a with Leader/07 b, i or s
    Music = 'M',           // c, d, i, j
    Maps = 'P',            // e, f
    Visual = 'F',          // g, k, o, r
    ComputerFile = 'D',    // m
    Mixed = 'U',           // b, p
    Holdings = 'H',        // u, v, x, y
    Community = 'Q',       // q
    Classification = 'W',  // w
    Unknown = '?',         // any other type
};

// The kind of a letter: its first octet, exactly; Unknown for any other text.
RecordKind RecordKindOfLetter(std::string_view letter);
// The one-letter text of a kind.
std::string RecordKindLetter(RecordKind kind);
// The kind a Leader/06 type and Leader/07 level give ('\0' when unknown).
RecordKind RecordKindOfLeaderType(char type, char level);

// A character set of record text, with its letter.
enum class CharacterSet : char {
    None = '\0',     // not known (the empty text)
    Unicode = 'U',   // UTF-8
    Marc8 = 'M',     // MARC-8
    Voyager = 'V',   // the Voyager variant of MARC-8
    Devi = 'O',      // the DEVI variant of MARC-8
    Latin1 = 'L',    // Windows Latin-1
};

// The set of a code as stored: its first octet, exactly ("U", "M", "V", "O", "L"); None
// for the empty text or any other letter. "ULC" is Unicode: the LC pattern is a switch of
// its own (LcPattern).
CharacterSet CharacterSetOfCode(std::string_view code);
// The one-letter code of a set; "" for None.
std::string CharacterSetCode(CharacterSet set);
// MARC-8 and its two variants.
inline bool IsMarc8Family(CharacterSet set) {
    return set == CharacterSet::Marc8 || set == CharacterSet::Devi || set == CharacterSet::Voyager;
}
