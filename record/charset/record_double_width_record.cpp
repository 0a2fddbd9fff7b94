#include "record/charset/record_double_width.h"

#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

#include "platform/events.h"

void Utf8MarcRecordClass::SetUseDoubleWidthDiacritics(bool value) {
    useDoubleWidthDiacritics_ = value;
    // Runs even when the value did not change, so that a loaded record always stands
    // in the form the option chooses.
    if ((!MarcRecordIn().empty() || OwnRecordTaken() != nullptr) && Utf8Mode()) AdjustDoubleHalfDiacriticsInRecord();
}

std::string Utf8MarcRecordClass::AdjustDoubleHalfDiacritics(const std::string& text) {
    return AdjustDoubleHalfDiacriticsText(text, useDoubleWidthDiacritics_, [this](const std::string& c) {
        Utf8CharClass& character = CharObject();
        character.SetUtf8Char(c);
        return character.Utf8CharCategory() == "Mn";
    });
}

void Utf8MarcRecordClass::AdjustDoubleHalfDiacriticsInRecord() {
    ++revision_;
    bool more = FldMoveFirst(true);
    while (more) {
        YieldToEvents();
        const auto pointer = FldPointer();
        if (!IsControlFieldTag(Cur().Tag)) {
            SfdMoveFirst(true);
            if (marc_record_internal::FieldTextHasEitherOctet(Cur(), kDoubleHalfMarkLeads[0], kDoubleHalfMarkLeads[1])) {
                const std::string text = FldText();
                const std::string adjusted = AdjustDoubleHalfDiacritics(text);
                // Writing an unchanged text back would only mark the field changed.
                if (adjusted != text) SetFldText(adjusted);
            }
        }
        SetFldPointer(pointer);
        more = FldMoveNext(true);
    }
}
