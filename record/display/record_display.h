#pragma once

#include <string>

struct FieldTextGuardReport;
class Utf8MarcRecordClass;
#include <unordered_map>

// Text-level pieces of the record display: the hex display form and the labelled block
// of the leader and 008 values.

// The hex display form of record text: octets written as "\&H" and two upper-case hex
// digits (in UTF-8 text every octet of a character of two or more octets; in MARC-8
// text every byte up to 30 and from 128), the subfield delimiter as "|". A "|" or a
// backslash that opens "\&H" standing in the text itself is written as an escape too,
// so that reading the form back gives exactly the text that was written.
std::string HexDisplayFromRecordText(const std::string& text, bool utf8);

// The record text of a hex display form: "\&H" and up to two hex digits (either case)
// give one octet, "|" gives the subfield delimiter, everything else stands for itself.
// The form is outside text: it passes the field text guard ("|" being its one way to a
// delimiter), and what the guard changed goes to `report`.
std::string RecordTextFromHexDisplay(const std::string& hex, FieldTextGuardReport* report = nullptr);

// The allowed one-character codes per 1-based position of the leader and of the 008
// (a blank stands for a blank, "?" for the fill character).
struct FixedFieldAllowedValues {
    std::unordered_map<int, std::string> leader;
    std::unordered_map<int, std::string> field008;
};

// One labelled element of the validated display: the label, then the value (length
// characters of `fixedFieldString` from the 1-based start) between blanks, highlighted
// in colour `colorIndex` when the table for `tag` ("008", else the leader's) lists codes
// for that position that do not contain it. `addCentury` puts "19" (years 66-99) or
// "20" in front of a two-digit year.
std::string FixedFieldElement(const std::string& label, const std::string& tag,
                              const std::string& fixedFieldString, int start, int length,
                              long colorIndex, bool addCentury, const FixedFieldAllowedValues& allowed);

// The labelled block of the leader and the prepared 008 (fill characters shown as "?")
// for a record of kind `kind`, with `lineBreak` after each line. `allowed` is given only
// for the validated authority layout (RTF with a highlight colour above 1).
std::string FixedFieldBlock(char kind, const std::string& leader, const std::string& prepared008,
                            const std::string& lineBreak, long colorIndex,
                            const FixedFieldAllowedValues* allowed);

// A field's text (record text of the current field's character set) in RTF: escapes for
// every character outside ASCII, and for braces and backslashes when asked; a MARC-8
// record's text goes through UTF-8 first, read as the current field's.
std::string TranslateMarc2RTF(Utf8MarcRecordClass& record, const std::string& text, bool bIncludeRtfWrapper,
                              int iFontSizeForRtfInPoints, bool bTranslateCurlyBraces, bool bTranslateBackslashes);
// The record text of an RTF selection, in the record's character set (a MARC-8 record's
// one subfield at a time); what the field text guard changed goes to the record's
// OutsideTextReport.
std::string TranslateRTF2Marc(Utf8MarcRecordClass& record, const std::string& text, int lfCharSet);
// The hex display form of record text in the record's character set.
std::string Marc2HexDisplay(const Utf8MarcRecordClass& record, const std::string& text);
// The record text of a hex display form; what the guard changed goes to the record's
// OutsideTextReport.
std::string HexDisplay2Marc(Utf8MarcRecordClass& record, const std::string& text);

// The current field's and subfield's text for display. Output modes: FldTextFormatted 0
// (hex display form), 8 (Latin-1 without codes) or 10 (RTF); SfdTextFormatted 0 (hex
// display form) or 1 (Latin-1). "" when the cursor stands on no field (or subfield).
std::string FldTextFormatted(Utf8MarcRecordClass& record, int iOutput, bool bIncludeRtfWrapper,
                             int iRtfFontSizeInPoints, const std::string& sSubfieldsToInclude,
                             const std::string& sSubfieldsToExclude);
std::string SfdTextFormatted(Utf8MarcRecordClass& record, int iOutput);
// A field's text with blanks around its delimiters, in the output modes of
// FldTextFormatted.
std::string SpacedFieldTextFormatted(Utf8MarcRecordClass& record, int iOutput, const std::string& spaced,
                                     bool bIncludeRtfWrapper, int iRtfFontSizeInPoints);

// The whole record for display: 0 plain text (CR LF), 10 the RTF document of the record
// panes, the fixed fields' block first (validated against the allowed codes for an
// authority record in RTF with a highlight colour). A non-empty `sTagList` keeps only
// the fields whose tags it holds. The field cursor is where it was.
std::string TextFormatted(Utf8MarcRecordClass& record, int iOutput, int iFixedFieldFormat,
                          const std::string& sTagList, bool& bIncludeRtfWrapper, int iRtfFontSizeInPoints,
                          int iRtfFixedFieldFontSizeInPoints);
// One labelled fixed-field element (FixedFieldElement) checked against the record's
// allowed codes.
std::string TextFormatted_RtfFfd(Utf8MarcRecordClass& record, const std::string& sLabel, const std::string& sTag,
                                 const std::string& sFixedFieldString, int iStartingPositionBase1, int iLength,
                                 long lColorTableIndex, bool bAddCentury);
