/*
 * Takes new option values, brings them into their allowed form where one is laid down, and stores
 * them in the one state object that S() returns. Values that other parts keep for themselves are
 * handed on in the same call: to the assistant, validator, web verifier and converter blocks, the
 * working records, the interface or a hook. The field-generation switches go into a three-row
 * table instead, and reach the assistant when row 0 is passed on by PropagateMemvarsForRdaObject.
 * Order matters in places: the institution symbol belongs before the series usage that falls back
 * on it, and a record kind's row before changes to row 0. The folder functions at the end supply
 * the default that the configuration folder setter uses.
 */
#include "settings/option_set.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "record/text/utli_misc_non_utf8.h"
#include "settings/configuration_notices.h"
#include "settings/conversions.h"
#include "settings/reset_hooks.h"
#include "settings/option_table.h"
#include "settings/settings_store.h"
#include "settings/ui_sink.h"
#include "settings/working_records.h"
#include "record/model/utf8_marc_record.h"


namespace PellworthClassCode {

namespace {
PellworthClassCodeState& S() { return PellworthState(); }

// A folder text in its stored form: trimmed, ending in a separator when not empty.
std::string FolderForm(const std::string& value) {
    // " /data/in " becomes "/data/in/", so a file name can be appended directly. A closing
    // backslash also counts as a separator. Empty stays empty rather than becoming "/", which lets
    // callers still recognise a missing folder.
    std::string t = TrimBlanks(value);
    if (!t.empty() && t.back() != '/' && t.back() != '\\') t += '/';
    return t;
}

// The trimmed value, or the default when nothing remains.
std::string TrimmedOr(const std::string& value, const char* fallback) {
    std::string t = TrimBlanks(value);
    return t.empty() ? std::string(fallback) : t;
}

// A word list held with one blank at each end, so that " WORD " can be looked for.
std::string BlankFramed(const std::string& value) { return " " + TrimBlanks(value) + " "; }

// The string is built on first use, so it is ready however early a caller asks. Empty means that
// no folder has been set and ProgramFolder finds its own.
std::string& ProgramFolderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

// The option lists below call these macros once for each name, giving a setter that stores the
// value unchanged. An option that needs a range, a default or a second copy gets a hand-written
// setter instead; leaving it in a list as well would define the same function twice.
#define DARO_DEFINE_BOOL_LET(name) \
    void name##_Let(bool value) { S().name = value; }
#define DARO_DEFINE_TEXT_LET(name) \
    void name##_Let(const std::string& value) { S().name = value; }
#define DARO_DEFINE_INT_LET(name) \
    void name##_Let(int value) { S().name = value; }
DARO_STORED_BOOL_OPTIONS(DARO_DEFINE_BOOL_LET)
DARO_STORED_TEXT_OPTIONS(DARO_DEFINE_TEXT_LET)
DARO_STORED_INT_OPTIONS(DARO_DEFINE_INT_LET)
#undef DARO_DEFINE_BOOL_LET
#undef DARO_DEFINE_TEXT_LET
#undef DARO_DEFINE_INT_LET

void New670Include1xx_Let(bool value) {
    // The one switch overwrites all four tag switches, so a choice made earlier for a single tag
    // is lost. Settings for single tags have to be applied after this one.
    S().New670Include100 = value;
    S().New670Include110 = value;
    S().New670Include111 = value;
    S().New670Include130 = value;
}

// --- Booleans handed on ---
void Add370Country_Let(bool value) { S().RdaAssistant.AuthorityAdd370Country = value; }
void Add370InAllCases_Let(bool value) { S().RdaAssistant.AuthorityAdd370InAllCases = value; }
void Add372Main_Let(bool value) { S().RdaAssistant.AuthorityAdd372Main = value; }
void Add372Session_Let(bool value) { S().RdaAssistant.AuthorityAdd372Session = value; }
void Add377EvenIfNoSubfieldL_Let(bool value) {
    S().RdaAssistant.AuthorityAdd377EvenIfNoSubfieldL = value;
}
void Add380ForAllSeries_Let(bool value) { S().RdaAssistant.AuthorityAdd380ForAllSeries = value; }
void Add381ForAllUnnumberedSeries_Let(bool value) {
    S().RdaAssistant.AuthorityAdd381ForAllUnnumberedSeries = value;
}
void Add380Controlled_Let(bool value) { S().RdaAssistant.AuthorityAdd380Controlled = value; }
void Add510_Let(bool value) { S().RdaAssistant.AuthorityAdd510 = value; }
void RdaPreview372_Let(bool value) { S().RdaAssistant.AuthorityAdd372Preview = value; }
void Combine046Fields_Let(bool value) { S().RdaAssistant.Combine046Fields = value; }
void CombineCombinableFields_Let(bool value) {
    // Three holders each keep their own copy of this switch. They are written together so that
    // they cannot disagree about combining.
    S().CombineCombinableFields = value;
    S().WebVerifier.CombineCombinableFields = value;
    S().RdaAssistant.CombineCombinableFields = value;
}
void AddEvenIfNotRda_Let(bool value) { S().RdaAssistant.AddEvenIfNotRda = value; }
void Existing510WBecomesI_Let(bool value) {
    // The validator holds this under another name: the 510 option drives its name conversion, and
    // the 530 option below drives its title conversion.
    S().Existing510WBecomesI = value;
    S().Validator.Convert5xxWIfPossibleName = value;
}
void Existing530WBecomesI_Let(bool value) {
    S().Existing530WBecomesI = value;
    S().Validator.Convert5xxWIfPossibleTitle = value;
}
void ForceRdaGenderToLcdgt_Let(bool value) {
    S().ForceRdaGenderToLcdgt = value;
    S().Validator.ForceRdaGenderToLcdgt = value;
}
void DuplicateIso375AsLcdgt_Let(bool value) {
    S().DuplicateIso375AsLcdgt = value;
    S().Validator.DuplicateIso375AsLcdgt = value;
}
void ConvertDecimalCoordinates_Let(bool value) { S().Validator.ConvertDecimalCoordinates = value; }
void AdjustAuthority370Punctuation_Let(bool value) {
    S().Validator.AdjustAuthority370Punctuation = value;
}
void AllowEdtfInSAndT_Let(bool value) { S().Validator.AllowEdtfInSAndT = value; }
void MakeNoChange_Let(bool value) {
    S().MakeNoChange = value;
    S().Validator.MakeNoChange = value;
    S().RdaAssistant.MakeNoChange = value;
}
void VerificationNotFoundContinue_Let(bool value) {
    S().WebVerifier.VerificationNotFoundContinue = value;
}
void SeparateVariantsWithSemicolons_Let(bool value) {
    S().SeparateVariantsWithSemicolons = value;
    S().Viaf.SeparateVariantsWithSemicolons = value;
}
void ViafIgnoreRelatedTitles_Let(bool value) { S().Viaf.ViafIgnoreRelatedTitles = value; }
void NoFormerHeadingForNameTitle_Let(bool value) {
    S().Batch.NoFormerHeadingForNameTitle = value;
    // The hook may not be installed, hence the test. It runs after the value is stored, so a hook
    // that reads the state finds the new setting.
    if (OptionHooks().NoFormerHeadingForNameTitleChanged) OptionHooks().NoFormerHeadingForNameTitleChanged(value);
}
void UseDoubleWidthDiacritics_Let(bool value) {
    PellworthClassCodeState& s = S();
    s.UseDoubleWidthDiacritics = value;
    // The comparison is with the first input record, not with the state, which already holds the
    // new value by now. That record stands for all the holders below: if it agrees, they are taken
    // to agree too. Changing the flag on that record alone elsewhere would therefore make this
    // return early and leave the others behind.
    if (value == InputRecord1().UseDoubleWidthDiacritics()) return;
    s.RecordObjects.UseDoubleWidthDiacritics = value;
    InputRecord1().SetUseDoubleWidthDiacritics(value);
    InputRecord2().SetUseDoubleWidthDiacritics(value);
    ScratchRecord1().SetUseDoubleWidthDiacritics(value);
    OutputRecord().SetUseDoubleWidthDiacritics(value);
    s.Validator.UseDoubleWidthDiacritics = value;
    s.WebVerifier.UseDoubleWidthDiacritics = value;
    s.Romanization.UseDoubleWidthDiacritics = value;
    s.MarcFileReader.UseDoubleWidthDiacritics = value;
    s.Viaf.UseDoubleWidthDiacritics = value;
    s.RdaAssistant.UseDoubleWidthDiacritics = value;
}
void AssistTabLocked_Let(bool value) {
    S().AssistTabLocked = value;
    OptionUi().SetAssistTabLocked(value);
}
void Generate024FromWikimedia_Let(bool value) { S().WebVerifier.Generate024FromWikimedia = value; }
void LcWaitTillReadyIncludeSearch_Let(bool value) {
    S().WebVerifier.LcWaitTillReadyIncludeSearch = value;
}
void LcWaitTillReadyIncludeRetrieval_Let(bool value) {
    S().WebVerifier.LcWaitTillReadyIncludeRetrieval = value;
}
void LcWaitTillReadyIncludeRwoRequest_Let(bool value) {
    S().WebVerifier.LcWaitTillReadyIncludeRwoRequest = value;
}
void LcWaitTillReadyMaximum_Let(int value) {
    // The text passed here is the key of the option's row, so it has to match the row's name
    // exactly. The cast is written out because InRange is only defined further down.
    S().WebVerifier.LcWaitTillReadyMaximum = static_cast<int>(OptionInRange("LcWaitTillReadyMaximum", value));
}
void DoNotVerifyIf0Or1Present_Let(bool value) { S().WebVerifier.DoNotVerifyIf0Or1Present = value; }
void No670b_Let(const std::string& value) { S().No670b = SettingsText::TextToBool(value, false); }

// --- integers: the range of each is in its row of the option table ---
namespace {
// The name is an ordinary string that the compiler cannot check against the option table. When an
// option is renamed, the text in its setter has to change with it.
int InRange(const char* name, long value) { return static_cast<int>(OptionInRange(name, value)); }
}  // namespace

// Nuc_Let reads this mode: while it is 2, a newly entered symbol is kept in memory and not written
// to the program's store.
void ParameterSaveMode_Let(long value) { S().ParameterSaveMode = OptionInRange("ParameterSaveMode", value); }
void OutputFileHandling_Let(int value) { S().OutputFileHandling = InRange("OutputFileHandling", value); }
void Viaf670Retention_Let(int value) { S().Viaf670Retention = InRange("Viaf670Retention", value); }
void ViafBoldOption_Let(int value) { S().ViafBoldOption = InRange("ViafBoldOption", value); }
void Wikidata670Order_Let(int value) { S().Wikidata670Order = InRange("Wikidata670Order", value); }
void WikimediaEmptyDateOption_Let(int value) {
    S().WikimediaEmptyDateOption = InRange("WikimediaEmptyDateOption", value);
}
void FixedFieldHelpSource_Let(long value) {
    S().FixedFieldHelpSource = OptionInRange("FixedFieldHelpSource", value);
}
// Each tag pairs a slot constant with a row name, and the two must be changed together. A mismatch
// would still compile, but would store one tag's status under another's slot or check it against
// the wrong range.
void AddFieldStatus043_Let(int value) { S().AddFieldStatus[kStatus043] = InRange("AddFieldStatus043", value); }
void AddFieldStatus336_Let(int value) { S().AddFieldStatus[kStatus336] = InRange("AddFieldStatus336", value); }
void AddFieldStatus370_Let(int value) { S().AddFieldStatus[kStatus370] = InRange("AddFieldStatus370", value); }
void AddFieldStatus375_Let(int value) { S().AddFieldStatus[kStatus375] = InRange("AddFieldStatus375", value); }
void AddFieldStatus377_Let(int value) { S().AddFieldStatus[kStatus377] = InRange("AddFieldStatus377", value); }
void AddFieldStatus382_Let(int value) { S().AddFieldStatus[kStatus382] = InRange("AddFieldStatus382", value); }
void AddFieldStatus384_Let(int value) { S().AddFieldStatus[kStatus384] = InRange("AddFieldStatus384", value); }
void SpecialCharacterDisplayMode_Let(int value) {
    S().SpecialCharacterDisplayMode = InRange("SpecialCharacterDisplayMode", value);
}
void LanguageCodeList_Let(int value) { S().LanguageCodeList = InRange("LanguageCodeList", value); }
void DisplayFontSize_Let(int value) { S().DisplayFontSize = InRange("DisplayFontSize", value); }
void OtherTextFontSize_Let(int value) { S().OtherTextFontSize = InRange("OtherTextFontSize", value); }
void RecordFixedFieldFontSize_Let(int value) {
    S().RecordFixedFieldFontSize = InRange("RecordFixedFieldFontSize", value);
}
void Generate678TheOption_Let(long value) { S().Generate678TheOption = OptionInRange("Generate678TheOption", value); }
void DefaultTab_Let(int value) { S().DefaultTab = InRange("DefaultTab", value); }
void DefaultWebResource_Let(int value) { S().DefaultWebResource = InRange("DefaultWebResource", value); }
void FixedFieldErrorBackgroundColor_Let(long value) {
    // The parameter itself is replaced, so the number and its RTF entry both come from the
    // range-checked colour. Building the entry from the raw argument could leave the two showing
    // different colours.
    value = OptionInRange("FixedFieldErrorBackgroundColor", value);
    S().FixedFieldErrorBackgroundColor = value;
    S().FixedFieldErrorBackgroundColorRtf = UtliMiscNonUtf8::RtfColorEntry(value);
}
void OperatingMode_Let(int value) {
    S().OperatingMode = InRange("OperatingMode", value);
    // Reads the stored mode back instead of using the argument, so the music converter gets the
    // range-checked value.
    S().MusicConverter.MusicClassOperatingMode = S().OperatingMode;
}
void CaptionFontSize_Let(int value) {
    // The checked size replaces the argument before either use, so the interface shows the same
    // size as the state holds.
    value = InRange("CaptionFontSize", value);
    S().CaptionFontSize = value;
    OptionUi().ApplyCaptionFontSize(value);
}
void AssistRadioButton_Let(int value) {
    // A value that is not allowed is dropped here, not adjusted: the earlier choice stays both in
    // the state and in the interface.
    if (!OptionAllows("AssistRadioButton", value)) return;
    S().AssistRadioButton = value;
    OptionUi().SelectAssistRadioButton(value);
}

// --- texts ---
void Field371DefaultCountry_Let(const std::string& value) { S().Field371DefaultCountry = value.empty() ? "UNITED STATES" : value; }
void MeshSearchingPrefix_Let(const std::string& value) { S().MeshSearchingPrefix = value.empty() ? kMeshSearchingPrefixDefault : value; }
void MeshUserAgent_Let(const std::string& value) { S().MeshUserAgent = value.empty() ? kMeshUserAgentDefault : value; }
// Only a truly empty text brings the default here, and a text of blanks is stored as it is. The
// neighbouring setters that use TrimmedOr treat blanks as missing and store the trimmed text.
void New670SourceOther_Let(const std::string& value) { S().New670SourceOther = value.empty() ? "title page" : value; }
void New670SourceComputer_Let(const std::string& value) { S().New670SourceComputer = TrimmedOr(value, "title screens"); }
void New670SourcePoster_Let(const std::string& value) { S().New670SourcePoster = TrimmedOr(value, "poster recto"); }
void New670SourceSeries_Let(const std::string& value) { S().New670SourceSeries = value.empty() ? "series title page" : value; }
void New670SourceVideo_Let(const std::string& value) { S().New670SourceVideo = value.empty() ? "title frames" : value; }
void New670SourceCD_Let(const std::string& value) { S().New670SourceCD = TrimmedOr(value, "disc label"); }
void New670SourceCassette_Let(const std::string& value) { S().New670SourceCassette = TrimmedOr(value, "cassette label"); }
void New670SourceOtherSound_Let(const std::string& value) { S().New670SourceOtherSound = TrimmedOr(value, "label"); }
void New670SourceScore_Let(const std::string& value) { S().New670SourceScore = TrimmedOr(value, "title page"); }
void ExeModeInputFolder_Let(const std::string& value) { S().ExeModeInputFolder = FolderForm(value); }
void ExeModeoutputFolder_Let(const std::string& value) {
    S().ExeModeoutputFolder = FolderForm(value);
}
void DefaultSubjectSystemCode_Let(const std::string& value) {
    // Blanks are removed everywhere, not just at the ends, so " z abc" is judged as "zabc". An
    // empty text, a capital letter or an unlisted first letter leaves the result at "a".
    std::string t = ReplaceAll(value, " ", "");
    std::string result = "a";
    if (!t.empty()) {
        char c = t[0];
        // Only the first character is kept for these codes: "b2" is stored as "b".
        if (std::string("abcdknrsv").find(c) != std::string::npos) {
            result = std::string(1, c);
        } else if (c == 'z') {
            // A "z" code carries its source after the letter. "zabc" is kept whole, while a bare
            // "z" has no source and becomes "zlocal".
            result = t.size() == 1 ? "zlocal" : t;
        }
    }
    S().DefaultSubjectSystemCode = result;
}
void FieldsForSubfield2_Let(const std::string& value) { S().FieldsForSubfield2 = BlankFramed(value); }
void FldOrderFolder_Let(const std::string& value) {
    std::string folder = FolderForm(value);
    // The default folder also ends in a separator on every path, so the comparison below sets like
    // forms side by side. Without that, one folder could look like two and cause a needless
    // reload.
    if (folder.empty()) folder = DefaultConfigurationFolder();
    PellworthClassCodeState& s = S();
    // The same folder (letter case counts) reloads nothing.
    if (folder == s.FldOrderFolder) return;
    s.FldOrderFolder = folder;
    s.RecordObjects.FldOrderFolder = folder;
    // A record object takes a folder only while it holds no fields. The working records
    // are loaded afresh by every operation and command, so one still holding the last
    // record is emptied: kept, it would read the old folder's tables (field order, the
    // 781 terms) for every record after.
    Utf8MarcRecordClass* const working[] = {&InputRecord1(), &InputRecord2(), &ScratchRecord1(),
                                            &ScratchRecord2(), &OutputRecord()};
    for (Utf8MarcRecordClass* r : working)
        if (r->FldCount() > 0) r->SetMarcRecordIn(std::string());
    // The records name the damaged rows of the folder's order files and fixed-field
    // definitions when they first read them (the configuration notices take them).
    Utf8MarcRecordClass::SetFldOrderFolderOfAll(working, folder);
    s.MusicConverter.ConfigurationFolder = folder;
    s.Romanization.ConfigurationFolder = folder;
    // The hook comes last, when the state, the working records and both converters already have
    // the new folder. Setting the same folder again returns earlier and does not call it.
    if (OptionHooks().ConfigurationFolderChanged) OptionHooks().ConfigurationFolderChanged(folder);
}
void Nuc_Let(const std::string& value) {
    PellworthClassCodeState& s = S();
    std::string symbol = value.empty() ? "???" : value;
    // A missing symbol is missing for the series treatment fields too.
    if (symbol == "???" && (s.NucSeriesUsage.empty() || s.NucSeriesUsage == "???")) s.NucSeriesUsage = "???";
    // "???" only marks a missing symbol; it is never stored as the institution's.
    bool replacesPlaceholder = s.Nuc == kNucPlaceholder && symbol != kNucPlaceholder && symbol != "???";
    // The test for the placeholder had to be made above this line, while the old symbol was still
    // there to compare.
    s.Nuc = symbol;
    // The series usage took the placeholder with the symbol at the reset; the symbol the
    // start-up asks for replaces it in both, or the first run's series records would carry
    // the placeholder in their $5.
    if (replacesPlaceholder && s.NucSeriesUsage == kNucPlaceholder) NucSeriesUsage_Let(symbol);
    // While a settings file is restored the program's own store is not the file being
    // read; the symbol reaches the store with the next full save.
    if (replacesPlaceholder && s.ParameterSaveMode != 2) {
        // This immediate write happens only when a real symbol takes the placeholder's place. Once
        // that is done the test above fails, so later changes of symbol are not written here.
        SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", symbol);
        SaveSettingValue(kSettingsApplication, "MyTexts", "ReadOnce", "True");
    }
}
// An empty value copies the symbol held at this moment and does not stay linked to it. The symbol
// therefore has to be set first when both are loaded.
void NucSeriesUsage_Let(const std::string& value) { S().NucSeriesUsage = value.empty() ? S().Nuc : value; }
void SubjectsOfInterest_Let(const std::string& value) { S().RdaAssistant.SubjectsOfInterest = value; }
void WikimediaLanguagesToIgnore_Let(const std::string& value) {
    // "en de" becomes "*en*de*", so a whole code can be found as "*de*" at either end or in the
    // middle. An empty list becomes "**".
    S().WikimediaLanguagesToIgnore = "*" + ReplaceAll(TrimBlanks(value), " ", "*") + "*";
}
void DefaultCatalogingSourceCode_Let(const std::string& value) {
    // "#" stands for a blank and is stored as one. An actual blank is not accepted as input: like
    // an empty or longer text, it falls through to "d".
    if (value == "#") S().DefaultCatalogingSourceCode = " ";
    else if (value == "c" || value == "d" || value == "u") S().DefaultCatalogingSourceCode = value;
    else S().DefaultCatalogingSourceCode = "d";
}
void ViafBoldTags_Let(const std::string& value) { S().ViafBoldTags = value.empty() ? "370 372 373 374" : value; }
void RdaAppendixesSelected_Let(const std::string& value) { S().RdaAppendixesSelected = value; }
void Generate678TheFirstWord_Let(const std::string& value) {
    // The list is tested after trimming, so a text of blanks brings the built-in list and not an
    // empty one. Framing also applies to the built-in list, which has no outer blanks; without it,
    // its first and last words would be missed by a search for " WORD ".
    S().Generate678TheFirstWord = BlankFramed(TrimBlanks(value).empty() ? kGenerate678WordListA : value);
}
void Generate678TheLastWord_Let(const std::string& value) {
    // Falls back on list B, which lacks COLLEGE and UNIVERSITY, whereas the first-word and
    // internal-word setters use list A.
    S().Generate678TheLastWord = BlankFramed(TrimBlanks(value).empty() ? kGenerate678WordListB : value);
}
void Generate678TheInternalWord_Let(const std::string& value) {
    S().Generate678TheInternalWord =
        BlankFramed(TrimBlanks(value).empty() ? kGenerate678WordListA : value);
}
void VerificationGenerateSubfield0_Let(const std::string& value) {
    // The same text goes to three holders, under a different name in each. It is passed on without
    // a length check, unlike the subfield 4 text below.
    S().VerificationGenerateSubfield0 = value;
    S().Validator.AddSubfield0 = value;
    S().WebVerifier.VerificationAddSubfield0 = value;
}
void VerificationGenerateSubfield4_Let(const std::string& value) {
    // A text shorter than ten characters is replaced whole, not filled up: "TTT" gives ten F's,
    // not three T's and seven F's. All three copies thus have at least ten positions to read.
    std::string v = value.size() < 10 ? "FFFFFFFFFF" : value;
    S().VerificationGenerateSubfield4 = v;
    S().Validator.AddSubfield4 = v;
    S().WebVerifier.VerificationAddSubfield4 = v;
}
void CharacterSetIn_Let(const std::string& value) {
    S().CharacterSetIn = value;
    S().RecordObjects.CharacterSetIn = value;
    InputRecord1().SetCharacterSetIn(value);
    InputRecord2().SetCharacterSetIn(value);
}
void CharacterSetOut_Let(const std::string& value) {
    // The input records take the output character set as well as their own, while the output
    // record takes only this one.
    S().CharacterSetOut = value;
    S().RecordObjects.CharacterSetOut = value;
    InputRecord1().SetCharacterSetOut(value);
    InputRecord2().SetCharacterSetOut(value);
    OutputRecord().SetCharacterSetOut(value);
}
void InitialsTag_Let(const std::string& value) {
    // Starting from the length test means the loop can only turn the result false. "69", "6900"
    // and "69X" all give "690".
    bool digits = value.size() == 3;
    for (char c : value) digits = digits && c >= '0' && c <= '9';
    S().InitialsTag = digits ? value : "690";
}
void TextToUseIn670b_Let(const std::string& value) { S().TextToUseIn670b = TrimBlanks(value); }
void SessionTimeStamp_Let(const std::string& value) {
    // Eight characters are taken as a date and get ".000000", which makes 15, the length
    // CurrentTimeStamp also gives. Texts of 15 or more are kept without checking their content.
    // Every other length, including empty, is replaced by the present time.
    std::string stamp;
    if (value.size() == 8) stamp = value + ".000000";
    else if (value.size() >= 15) stamp = value;
    else stamp = CurrentTimeStamp();
    S().SessionTimeStamp = stamp;
    S().MusicConverter.MusicClassDateTimeStamp = stamp;
}
void ChoicesTabRetention_Let(const std::string& value) {
    // Missing positions count as on: "FF" turns the first two switches off and leaves the rest on.
    // Characters beyond the last switch are ignored.
    std::string v = value;
    while (v.size() < static_cast<size_t>(kRetentionSwitches)) v += 'T';
    for (int i = 0; i < kRetentionSwitches; ++i) {
        S().ChoicesTabRetention[i] = SettingsText::IsTruthWord(std::string(1, v[i]));
    }
}

// --- the field-generation table ---
namespace {
// Row 0 is the row in force, and rows 1 and 2 hold the switches of the two record kinds. A row or
// position outside the table is ignored without notice, so no write can land beyond the array.
void SetRow(int row, int position, bool value) {
    if (row < 0 || row > 2 || position < 0 || position >= kFieldGenerationSwitches) return;
    S().FieldGenerationTable[row][position] = value;
}
void SetAllRows(int position, bool value) {
    // Rows 1 and 2 are set along with row 0 because UseFieldGenerationRowFor copies one of them
    // over it. A switch set in row 0 alone would be lost at the next record.
    for (int row = 0; row < 3; ++row) SetRow(row, position, value);
}
}  // namespace

// These row setters change the table only. Even a change to row 0 reaches the assistant no sooner
// than the next PropagateMemvarsForRdaObject.
void Add043ForRecordKind_Let(int row, bool value) { SetRow(row, kSw043, value); }
void Add046ForRecordKind_Let(int row, bool value) { SetRow(row, kSw046, value); }
void Add336ForRecordKind_Let(int row, bool value) { SetRow(row, kSw336, value); }
void Add368ForRecordKind_Let(int row, bool value) { SetRow(row, kSw368, value); }
void Add370ForRecordKind_Let(int row, bool value) { SetRow(row, kSw370, value); }
void Add372ForRecordKind_Let(int row, bool value) { SetRow(row, kSw372, value); }
void AddAssociatedGroupForRecordKind_Let(int row, bool value) { SetRow(row, kSw373, value); }
void Add376ForRecordKind_Let(int row, bool value) { SetRow(row, kSw376, value); }
void Add377ForRecordKind_Let(int row, bool value) { SetRow(row, kSw377, value); }
void Add378ForRecordKind_Let(int row, bool value) { SetRow(row, kSw378, value); }
void Add380ForRecordKind_Let(int row, bool value) { SetRow(row, kSw380, value); }
void Add381ForRecordKind_Let(int row, bool value) { SetRow(row, kSw381, value); }
void Add382ForRecordKind_Let(int row, bool value) { SetRow(row, kSw382, value); }
void Add383ForRecordKind_Let(int row, bool value) { SetRow(row, kSw383, value); }
void Add384ForRecordKind_Let(int row, bool value) { SetRow(row, kSw384, value); }
void Add781ForRecordKind_Let(int row, bool value) { SetRow(row, kSw781, value); }
void Add024_Let(bool value) {
    SetAllRows(kSw024, value);
    // Written directly as well, so the switch takes effect without a propagation. Row 0 holds the
    // same value, so a later propagation does not reverse it.
    S().RdaAssistant.AuthorityAdd024 = value;
}
void Field373CorporateConference_Let(bool value) { SetAllRows(kSw373CorporateConference, value); }
void Field373Title_Let(bool value) { SetAllRows(kSw373Title, value); }
void Field373NonCommercial_Let(bool value) { SetAllRows(kSw373NonCommercial, value); }
void Add377Corporate_Let(bool value) { SetAllRows(kSw377Corporate, value); }
void Add377Personal_Let(bool value) { SetAllRows(kSw377Personal, value); }
void Add377Title_Let(bool value) { SetAllRows(kSw377Title, value); }
void SetFieldGenerationSwitch(int row, int position, bool value) { SetRow(row, position, value); }
bool FieldGenerationSwitch(int row, int position) {
    // An invalid row or position reads as off, so a caller cannot tell it from a switch that is
    // really off.
    if (row < 0 || row > 2 || position < 0 || position >= kFieldGenerationSwitches) return false;
    return S().FieldGenerationTable[row][position];
}

void UseFieldGenerationRowFor(int recordKind) {
    // Any other kind leaves the row in force as it was. A valid kind replaces the whole of row 0,
    // including single switches changed there since the last call.
    if (recordKind != 1 && recordKind != 2) return;
    S().RecordKindInForce = recordKind;
    S().FieldGenerationTable[0] = S().FieldGenerationTable[recordKind];
    // Has to follow the copy, since it reads row 0; called before it, the assistant would get the
    // previous record kind's switches.
    PropagateMemvarsForRdaObject();
}

void PropagateMemvarsForRdaObject() {
    // Copies values and keeps no link, so it must run again after each change to row 0 that the
    // assistant should see. Switches without a line here, such as kSw043 and kSw781, stay in the
    // table.
    const FieldGenerationRow& r = S().FieldGenerationTable[0];
    RdaAssistantValues& a = S().RdaAssistant;
    a.AuthorityAdd024 = r[kSw024];
    a.AuthorityAdd046 = r[kSw046];
    a.AuthorityAdd336 = r[kSw336];
    a.AuthorityAdd368 = r[kSw368];
    a.AuthorityAdd370 = r[kSw370];
    a.AuthorityAdd372 = r[kSw372];
    a.AuthorityAdd373 = r[kSw373];
    a.AuthorityAdd376 = r[kSw376];
    // Two switches must both be on: with kSw377 on and kSw377Title off, the assistant gets false.
    a.AuthorityAdd377 = r[kSw377] ? r[kSw377Title] : false;
    a.AuthorityAdd378 = r[kSw378];
    a.AuthorityAdd380 = r[kSw380];
    a.AuthorityAdd381 = r[kSw381];
    a.AuthorityAdd382 = r[kSw382];
    a.AuthorityAdd383 = r[kSw383];
    a.AuthorityAdd384 = r[kSw384];
}

// Makes the two-part form that ParseBoolPair splits again. The order carries the meaning: the
// new-record value comes before the slash and the existing-record value after it.
std::string BoolPairText(bool first, bool second) {
    return std::string(SettingsText::BoolText(first)) + "/" + SettingsText::BoolText(second);
}

void ParseBoolPair(const std::string& text, bool& newRecord, bool& existingRecord,
                   const std::string& fallback) {
    // "T/F" sets new on and existing off. A single word sets the new-record value only and turns
    // the existing one off. An empty text does the same with the fallback, which is read as one
    // word and not split at a slash.
    size_t slash = text.find('/');
    if (slash != std::string::npos) {
        newRecord = SettingsText::IsTruthWord(text.substr(0, slash));
        existingRecord = SettingsText::IsTruthWord(text.substr(slash + 1));
    } else if (!text.empty()) {
        newRecord = SettingsText::IsTruthWord(text);
        existingRecord = false;
    } else {
        newRecord = SettingsText::IsTruthWord(fallback);
        existingRecord = false;
    }
}

// --- other operations ---
std::string Version_Get() { return "1.0.0"; }

// Works one way only: a set flag turns the target off, and a clear flag leaves it as it was, not
// turned on.
void ClearIfFlagged(bool& target, bool flag) {
    if (flag) target = false;
}

std::string CurrentTimeStamp() {
    std::time_t now = std::time(nullptr);
    // localtime_r fills this local structure, where localtime would use a buffer shared by the
    // whole process. The formatted text takes 15 characters and its terminator, well within the
    // array.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d.%H%M%S", &local);
    return text;
}

std::string ProgramFolder() {
    if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the
    // directory the program was started from. The error code form reports failure without
    // throwing, and "./" then stands for the working directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return FolderForm(exe.parent_path().string());
}

// An empty text removes the override, and ProgramFolder goes back to the executable's own folder.
void SetProgramFolder(const std::string& folder) { ProgramFolderOverride() = FolderForm(folder); }

std::string DefaultConfigurationFolder() {
    std::error_code ec;
    // For a program in /opt/app this looks for /opt/app/config/ first, so a folder beside the
    // program wins over the one named at build time. A folder that cannot be examined counts as
    // absent, since is_directory then returns false.
    const std::string beside = ProgramFolder() + "config/";
    if (std::filesystem::is_directory(beside, ec)) return beside;
#ifdef DARO_SHIPPED_CONFIG_DIR
    if (std::filesystem::is_directory(DARO_SHIPPED_CONFIG_DIR, ec)) {
        return FolderForm(DARO_SHIPPED_CONFIG_DIR);
    }
#endif
    // The last resort is returned without looking for configuration files in it, so a result from
    // this function does not prove that any exist.
    return ProgramFolder();
}

}  // namespace PellworthClassCode
