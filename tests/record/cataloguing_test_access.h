#pragma once

// Reaches the steps of the record's cataloguing helpers for the record tests.

#include <string>

#include "record/cataloguing/call_numbers.h"
#include "record/cataloguing/series_numbering_steps.h"
#include "record/model/utf8_marc_record.h"

struct CataloguingTestAccess {
    Utf8MarcRecordClass& r;

    void FillTables() { series_numbering::InitializeNumberingCaptionTables(r); }
    const std::string& PartMarker() { return r.NumberingCache().partMarker; }
    const std::string& CaptionWords() { return r.NumberingCache().captionWords; }
    std::string Abbreviate(const std::string& text, bool buildOnly) {
        return series_numbering::AbbreviateNumberingCaption(r, text, buildOnly);
    }
    void OnePart(std::string& key, std::string run, bool numberMet, bool& pending) {
        bool ordinal = false;
        series_numbering::SeriesNumberOnePart(r, key, run, false, numberMet, false, pending, ordinal);
    }
    std::string Numero(const std::string& text, const std::string& sign) {
        return series_numbering::ReplaceNumeroIndicator(r, text, sign);
    }
    std::string NumeroSingle(const std::string& text, const std::string& sign) {
        return series_numbering::ReplaceNumeroIndicatorSingle(r, text, sign);
    }
    std::string Ordinals(const std::string& text, bool last) { return series_numbering::OrdinalToNumber(r, text, last); }
    std::string Captions(const std::string& text) { return series_numbering::SeriesNumberSortFormCaptions(r, text); }
    std::string VolumeLetter(const std::string& text) { return series_numbering::MarkVolumeLetter(r, text, true); }
    std::string SingleLetters(const std::string& text) {
        return series_numbering::MarkSingleLetterCaptions(r, "dfhjnprst", text, true);
    }
    std::string Chapter(const std::string& text) { return series_numbering::StripLeadingChapterCaption(text); }
    std::string Clean(const std::string& original, const std::string& heading, std::string key) {
        series_numbering::CleanNumberingAgainstHeading(r, original, heading, key);
        return key;
    }
    std::string Superscript0() { return series_numbering::ScriptDigit(r, true, 0); }
    void Letters(std::string& text, std::string& letters, bool& flag) { TakeCallNumberLetters(r, text, letters, flag); }
    void Digits(std::string& text, std::string& fields, bool wide, bool finalBlank, std::string& pending) {
        TakeCallNumberDigits(r, text, fields, wide, finalBlank, pending);
    }
};
