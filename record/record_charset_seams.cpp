// Stand-ins for the record's character sets until the conversions are built: the set
// letters are stored and checked, texts are left as they are.

#include "platform/error.h"
#include "record/utf8_marc_record.h"
#include "record/utf8_marc_record_internal.h"

using namespace marc_record_internal;

void Utf8MarcRecordClass::SetCharacterSetIn(const std::string& value) {
    const std::string letter = value.substr(0, 1);
    // The empty case needs its own test, because find on an empty string returns 0 and would let
    // it through. Only the first character counts, untrimmed and case-sensitive: "UTF8" gives "U",
    // while "u" is refused.
    if (letter.empty() || std::string("VOMUL").find(letter) == std::string::npos)
        RaiseError(kInvalidPropertyValue, "MarcClass", "Invalid value for CharacterSetIn property");
    characterSetIn_ = letter;
}

std::string Utf8MarcRecordClass::CharacterSetIn() const {
    return characterSetDetected_.empty() ? characterSetIn_ : characterSetDetected_;
}

void Utf8MarcRecordClass::SetCharacterSetOut(const std::string& value) {
    // Called while characterSetOut_ still holds the old set.
    MarcRecordOut();
    const std::string wanted = UpperAscii(TrimBlanks(value));
    const char letter = wanted.empty() ? '\0' : wanted[0];
    const std::string previous = characterSetOut_;
    switch (letter) {
        case 'V': case 'O': case 'L':
            characterSetOut_ = std::string(1, letter);
            utf8Mode_ = false;
            break;
        case 'M': case 'Y':
            characterSetOut_ = "M";
            utf8Mode_ = false;
            break;
        case 'U':
            characterSetOut_ = "U";
            utf8Mode_ = true;
            // The whole word decides here, not the letter: " ulc" turns the pattern on, "UTF8"
            // turns it off.
            lcPattern_ = wanted == "ULC";
            break;
        default:
            RaiseError(kInvalidPropertyValue, "MarcClass", "Invalid value for CharacterSetOut property: " + value);
    }
    // Going from "U" to "ULC" leaves the letter alone, so nothing is converted.
    if ((!marcRecordIn_.empty() || recordIsNew_) && characterSetOut_ != previous) {
        const std::string detected = characterSetDetected_;
        // CharacterSetIn() prefers the detected set, so during the conversion it answers with the
        // set the record is leaving. The real detected value is put back afterwards.
        characterSetDetected_ = previous;
        marcRecordTranslated_ = false;
        ConvertRecordCharacterSet(previous, characterSetOut_);
        characterSetDetected_ = detected;
    }
}

void Utf8MarcRecordClass::ConvertRecordCharacterSet(const std::string& /*fromSet*/, const std::string& /*toSet*/) {}

std::string Utf8MarcRecordClass::CharacterizeCharacterSet(const std::string& recordText) {
    // Position 9 of the MARC leader holds "a" for Unicode; a text of nine characters or fewer
    // counts as "M".
    if (recordText.size() > 9 && recordText[9] == 'a') return "U";
    return "M";
}

void Utf8MarcRecordClass::AutoDecomposeUtf8Record() { SetFldPointer(-1); }

