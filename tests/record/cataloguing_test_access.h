#pragma once

// Reaches the private steps of the record's cataloguing helpers for the record tests.

#include <string>

#include "record/cataloguing/call_numbers.h"
#include "record/model/utf8_marc_record.h"

struct CataloguingTestAccess {
    Utf8MarcRecordClass& r;

    void FillTables() { r.InitializeNumberingCaptionTables(); }
    const std::string& PartMarker() { return r.numbering_.partMarker; }
    const std::string& CaptionWords() { return r.numbering_.captionWords; }
    std::string Abbreviate(const std::string& text, bool buildOnly) { return r.AbbreviateNumberingCaption(text, buildOnly); }
    void OnePart(std::string& key, std::string run, bool numberMet, bool& pending) {
        bool ordinal = false;
        r.SeriesNumberOnePart(key, run, false, numberMet, false, pending, ordinal);
    }
    std::string Numero(const std::string& text, const std::string& sign) { return r.ReplaceNumeroIndicator(text, sign); }
    std::string NumeroSingle(const std::string& text, const std::string& sign) {
        return r.ReplaceNumeroIndicatorSingle(text, sign);
    }
    std::string Ordinals(const std::string& text, bool last) { return r.OrdinalToNumber(text, last); }
    std::string Captions(const std::string& text) { return r.SeriesNumberSortFormCaptions(text); }
    std::string VolumeLetter(const std::string& text) { return r.MarkVolumeLetter(text, true); }
    std::string SingleLetters(const std::string& text) { return r.MarkSingleLetterCaptions("dfhjnprst", text, true); }
    std::string Chapter(const std::string& text) { return r.StripLeadingChapterCaption(text); }
    std::string Clean(const std::string& original, const std::string& heading, std::string key) {
        r.CleanNumberingAgainstHeading(original, heading, key);
        return key;
    }
    std::string Superscript0() { return r.ScriptDigit(true, 0); }
    void Letters(std::string& text, std::string& letters, bool& flag) { TakeCallNumberLetters(r, text, letters, flag); }
    void Digits(std::string& text, std::string& fields, bool wide, bool finalBlank, std::string& pending) {
        TakeCallNumberDigits(r, text, fields, wide, finalBlank, pending);
    }
};
