// Letters of the record kinds and character sets.

#include "record/model/record_codes.h"

RecordKind RecordKindOfLetter(std::string_view letter) {
    if (letter.empty()) return RecordKind::Unknown;
    switch (letter[0]) {
        case 'A': return RecordKind::Authority;
        case 'B': return RecordKind::Books;
        case 'S': return RecordKind::Serial;
        case 'M': return RecordKind::Music;
        case 'P': return RecordKind::Maps;
        case 'F': return RecordKind::Visual;
        case 'D': return RecordKind::ComputerFile;
        case 'U': return RecordKind::Mixed;
        case 'H': return RecordKind::Holdings;
        case 'Q': return RecordKind::Community;
        case 'W': return RecordKind::Classification;
        default: return RecordKind::Unknown;
    }
}

std::string RecordKindLetter(RecordKind kind) { return std::string(1, static_cast<char>(kind)); }

RecordKind RecordKindOfLeaderType(char type, char level) {
    switch (type) {
        case 'a':
            return level == 'b' || level == 'i' || level == 's' ? RecordKind::Serial : RecordKind::Books;
        case 't': return RecordKind::Books;
        case 'c': case 'd': case 'i': case 'j': return RecordKind::Music;
        case 'e': case 'f': return RecordKind::Maps;
        case 'g': case 'k': case 'o': case 'r': return RecordKind::Visual;
        case 'm': return RecordKind::ComputerFile;
        case 'b': case 'p': return RecordKind::Mixed;
        case 'u': case 'v': case 'x': case 'y': return RecordKind::Holdings;
        case 'z': return RecordKind::Authority;
        case 'q': return RecordKind::Community;
        case 'w': return RecordKind::Classification;
        default: return RecordKind::Unknown;
    }
}

CharacterSet CharacterSetOfCode(std::string_view code) {
    if (code.empty()) return CharacterSet::None;
    switch (code[0]) {
        case 'U': return CharacterSet::Unicode;
        case 'M': return CharacterSet::Marc8;
        case 'V': return CharacterSet::Voyager;
        case 'O': return CharacterSet::Devi;
        case 'L': return CharacterSet::Latin1;
        default: return CharacterSet::None;
    }
}

std::string CharacterSetCode(CharacterSet set) {
    return set == CharacterSet::None ? std::string() : std::string(1, static_cast<char>(set));
}
