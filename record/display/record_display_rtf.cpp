#include "record/display/record_display.h"

#include "record/charset/marc8_text.h"
#include "record/display/rtf.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"

std::string TranslateMarc2RTF(Utf8MarcRecordClass& record, const std::string& text, bool bIncludeRtfWrapper,
                              int iFontSizeForRtfInPoints, bool bTranslateCurlyBraces, bool bTranslateBackslashes) {
    std::string utf8 = text;
    if (!record.Utf8Mode()) {
        bool changed = false, error = false;
        std::string indicators = record.FldInd();
        record.TranslateMarc2Utf8OneField(record.MarcRecordFormat(), record.FldTag(), indicators, utf8, changed, error);
    }
    const std::string body = Utf8TextToRtf(utf8, bTranslateCurlyBraces, bTranslateBackslashes);
    return bIncludeRtfWrapper ? RtfSingleFieldDocument(body, iFontSizeForRtfInPoints) : body;
}

std::string TranslateRTF2Marc(Utf8MarcRecordClass& record, const std::string& text, int lfCharSet) {
    FieldTextGuardReport changes;
    const std::string utf8 = RtfEscapesToUtf8(RtfSelectionText(text), lfCharSet, kDelimiter, &changes);
    record.SetOutsideTextReport(changes.Text());
    if (record.Utf8Mode()) return utf8;
    // The pane holds the text in UTF-8 escapes; a MARC-8 record takes it back in MARC-8,
    // one subfield at a time as the field conversion writes it.
    std::string marc8;
    std::size_t start = 0;
    while (start < utf8.size()) {
        auto end = utf8.find(kDelimiter, start + 1);
        if (end == std::string::npos) end = utf8.size();
        std::string piece, recordSets, fieldSets;
        bool changed = false, error = false;
        TranslateUtf8TextToMarc8(record.FldTag(), std::string_view(utf8).substr(start, end - start),
                                 record.CharacterSetOut()[0],
                                 piece, changed, error, recordSets, fieldSets);
        marc8 += piece;
        start = end;
    }
    return marc8;
}

std::string Marc2HexDisplay(const Utf8MarcRecordClass& record, const std::string& text) {
    return HexDisplayFromRecordText(text, record.Utf8Mode());
}

std::string HexDisplay2Marc(Utf8MarcRecordClass& record, const std::string& text) {
    FieldTextGuardReport changes;
    std::string recordText = RecordTextFromHexDisplay(text, &changes);
    record.SetOutsideTextReport(changes.Text());
    return recordText;
}
