#pragma once

// The option setters of the engine module. Each stores its value, in some cases after
// bringing it into range or into its canonical form, and hands it on to the objects
// that keep a copy (see pellworth_state.h). No setter raises an error.

#include <string>

#include "settings/option_defaults.h"
#include "settings/pellworth_state.h"

// Boolean options whose setter only stores the value: name.
#define DARO_STORED_BOOL_OPTIONS(X)                                                    \
    X(Calculate046HaveDeathDate) X(Calculate046AddDeathDate) X(HostModeLockRecord)     \
    X(DuplicateTitleAs430) X(CoerceNonSubjectRecordsToRda) X(Add642DPCC)               \
    X(IncludeTheIn678sFor41X) X(New670Include100) X(New670Include110)                   \
    X(New670Include111) X(New670Include130) X(New670Include240) X(NewAddWemiFields)    \
    X(PersonalName670BAlways) X(PresentRecordPreview) X(UndifferentiatedForce100Change) \
    X(WebTabFlipToTxtTab) X(WikipediaCreateEmpty670Field) X(New670IncludeMD)           \
    X(LowercaseFirstWordIn368Etc) X(ReplaceFullStopsWithCommasIn1X1)                    \
    X(ReplaceFullStopsWithCommasIn373) X(SpellOutMonthsFrom046)                         \
    X(Ignore370FUnlessOnlyPlace) X(Ignore370CIfAOrBPresent) X(DoNotInvertX00Fields)    \
    X(AlwaysInclude665Field) X(AlwaysInclude663Field) X(WikimediaUseHelperPanel)       \
    X(FieldChangeFormShowMarcDefinition) X(VerificationReportIncludeOnlyNotFound)      \
    X(TextsTab400LookForSubfieldC) X(SaveRecordOnExit) X(Ignore370FIf373Present)       \
    X(Field678Field372IncludeSAndT) X(Field678Field373IncludeSAndT)                     \
    X(Field678Field373RemoveDateQualifier) X(Field678Field374IncludeSAndT)              \
    X(NafSeriesMayMatch372) X(RomanizationKoreanUseRevisedScheme)                       \
    X(WikimediaConsolidate046) X(DeriveFlipRemove4xx) X(Parenthetical130DoSomething)   \
    X(Parenthetical130BestGuess) X(NewRecordCreate430ForSeriesP) X(DeriveFlipRemove5XX) \
    X(HostModeInclude0InOutput) X(HostModeAlsoSaveToFile)                               \
    X(FixedFieldsContainOnlyNacoValues) X(RefForOldHeadingDeathDate)                    \
    X(Propagate370Country) X(Replicate410Initials) X(TextsTabDoNotAddTo670)            \
    X(ViafIsni510To373) X(GnisRetainFirstCoordinatesOnly)                               \
    X(CoerceIncomingProvisionalEtcToFull) X(RdaRotateConference) X(SuiteOfRdaChanges)  \
    X(No670BAskForHelp) X(AddMissing400s) X(AuthorityBatchGoToDisplay)                 \
    X(AuthorityBatchIncludeShadow) X(New670SerialsUse588) X(Add024ForWikidata)         \
    X(DescriptorsEnglishOnly) X(FindAGraveCreate046) X(FindAGraveCreate370)            \
    X(FindAGraveCreate678) X(ValidationShowChangesMade) X(WikidataIdentifierOnlyIf2)   \
    X(WikidataIdentifierOnlyIfURI) X(WikidataIdentifierIn670) X(WikidataFollowUpLCCN)  \
    X(Z3950EnglishCatalogingOnly) X(WikidataAllowAllUnicode)                            \
    X(GenerateMusicFieldsFrom6xx) X(Field382UseSubfieldE) X(IndirectSubdivisionAllowed) \
    X(NonUniqueName) X(SuppressReferenceGeneration) X(PersonalInd1MayBe2)              \
    X(IncludeLanguageIn040) X(AutomaticVerificationOnArrival)                           \
    X(AutomaticVerificationAfterChange) X(AutomaticVerificationAfterWebTab)             \
    X(AutomaticVerificationIfVerified)

// Text options whose setter only stores the value.
#define DARO_STORED_TEXT_OPTIONS(X)                                                     \
    X(LocallyDefinedAuthorityTags) X(Field670SourceCipPrefix) X(Field510ITexts)        \
    X(RomanizationLanguagesToDisplay) X(DefaultIndicatorsForNewFields)                  \
    X(VerificationTags) X(AuthorityTemplateRecord) X(Initials)       \
    X(LanguageCode) X(SubjectListCode) X(LibrettistHeadingNorm) X(LibrettistComposerRaw) \
    X(DeviSignon) X(DeviPassword) X(MyTextsSelected)

// Integer options whose setter keeps any value.
#define DARO_STORED_INT_OPTIONS(X) X(InputStatusOfTerminalFullStop)

namespace PellworthClassCode {

#define DARO_DECLARE_BOOL_LET(name) void name##_Let(bool value);
#define DARO_DECLARE_TEXT_LET(name) void name##_Let(const std::string& value);
#define DARO_DECLARE_INT_LET(name) void name##_Let(int value);
DARO_STORED_BOOL_OPTIONS(DARO_DECLARE_BOOL_LET)
DARO_STORED_TEXT_OPTIONS(DARO_DECLARE_TEXT_LET)
DARO_STORED_INT_OPTIONS(DARO_DECLARE_INT_LET)
#undef DARO_DECLARE_BOOL_LET
#undef DARO_DECLARE_TEXT_LET
#undef DARO_DECLARE_INT_LET

// Sets New670Include100, 110, 111 and 130 to one value.
void New670Include1xx_Let(bool value);

// --- Booleans handed on to another object ---
void Add370Country_Let(bool value);
void Add370InAllCases_Let(bool value);
void Add372Main_Let(bool value);
void Add372Session_Let(bool value);
void Add377EvenIfNoSubfieldL_Let(bool value);
void Add380ForAllSeries_Let(bool value);
void Add381ForAllUnnumberedSeries_Let(bool value);
void Add380Controlled_Let(bool value);
void Add510_Let(bool value);
void RdaPreview372_Let(bool value);
void Combine046Fields_Let(bool value);
void CombineCombinableFields_Let(bool value);
void AddEvenIfNotRda_Let(bool value);
void Existing510WBecomesI_Let(bool value);
void Existing530WBecomesI_Let(bool value);
void ForceRdaGenderToLcdgt_Let(bool value);
void DuplicateIso375AsLcdgt_Let(bool value);
void ConvertDecimalCoordinates_Let(bool value);
void AdjustAuthority370Punctuation_Let(bool value);
void AllowEdtfInSAndT_Let(bool value);
void MakeNoChange_Let(bool value);
void VerificationNotFoundContinue_Let(bool value);
void SeparateVariantsWithSemicolons_Let(bool value);
void ViafIgnoreRelatedTitles_Let(bool value);
void NoFormerHeadingForNameTitle_Let(bool value);
void UseDoubleWidthDiacritics_Let(bool value);
void AssistTabLocked_Let(bool value);
// Web verifier properties read at start-up.
void Generate024FromWikimedia_Let(bool value);
void LcWaitTillReadyIncludeSearch_Let(bool value);
void LcWaitTillReadyIncludeRetrieval_Let(bool value);
void LcWaitTillReadyIncludeRwoRequest_Let(bool value);
void LcWaitTillReadyMaximum_Let(int value);
void DoNotVerifyIf0Or1Present_Let(bool value);
// Ordinary text-to-Boolean conversion of the text.
void No670b_Let(const std::string& value);

// --- integers with a range ---
void ParameterSaveMode_Let(long value);
void OutputFileHandling_Let(int value);
void Viaf670Retention_Let(int value);
void ViafBoldOption_Let(int value);
void Wikidata670Order_Let(int value);
void WikimediaEmptyDateOption_Let(int value);
void FixedFieldHelpSource_Let(long value);
void AddFieldStatus043_Let(int value);
void AddFieldStatus336_Let(int value);
void AddFieldStatus370_Let(int value);
void AddFieldStatus375_Let(int value);
void AddFieldStatus377_Let(int value);
void AddFieldStatus382_Let(int value);
void AddFieldStatus384_Let(int value);
void SpecialCharacterDisplayMode_Let(int value);
void LanguageCodeList_Let(int value);
void DisplayFontSize_Let(int value);
void OtherTextFontSize_Let(int value);
void RecordFixedFieldFontSize_Let(int value);
void Generate678TheOption_Let(long value);
void DefaultTab_Let(int value);
void DefaultWebResource_Let(int value);
void FixedFieldErrorBackgroundColor_Let(long value);
void OperatingMode_Let(int value);
void CaptionFontSize_Let(int value);
void AssistRadioButton_Let(int value);

// --- texts with a rule ---
void Field371DefaultCountry_Let(const std::string& value);
void MeshSearchingPrefix_Let(const std::string& value);
void MeshUserAgent_Let(const std::string& value);
void New670SourceOther_Let(const std::string& value);
void New670SourceComputer_Let(const std::string& value);
void New670SourcePoster_Let(const std::string& value);
void New670SourceSeries_Let(const std::string& value);
void New670SourceVideo_Let(const std::string& value);
void New670SourceCD_Let(const std::string& value);
void New670SourceCassette_Let(const std::string& value);
void New670SourceOtherSound_Let(const std::string& value);
void New670SourceScore_Let(const std::string& value);
void ExeModeInputFolder_Let(const std::string& value);
void ExeModeoutputFolder_Let(const std::string& value);
void DefaultSubjectSystemCode_Let(const std::string& value);
void FieldsForSubfield2_Let(const std::string& value);
void FldOrderFolder_Let(const std::string& value);
void Nuc_Let(const std::string& value);
// The series-usage symbol ($5 of the series treatment fields); empty gives the current
// NACO symbol.
void NucSeriesUsage_Let(const std::string& value);
void SubjectsOfInterest_Let(const std::string& value);
void WikimediaLanguagesToIgnore_Let(const std::string& value);
void DefaultCatalogingSourceCode_Let(const std::string& value);
void ViafBoldTags_Let(const std::string& value);
void RdaAppendixesSelected_Let(const std::string& value);
void Generate678TheFirstWord_Let(const std::string& value);
void Generate678TheLastWord_Let(const std::string& value);
void Generate678TheInternalWord_Let(const std::string& value);
void VerificationGenerateSubfield0_Let(const std::string& value);
void VerificationGenerateSubfield4_Let(const std::string& value);
void CharacterSetIn_Let(const std::string& value);
void CharacterSetOut_Let(const std::string& value);
void InitialsTag_Let(const std::string& value);
void TextToUseIn670b_Let(const std::string& value);
void SessionTimeStamp_Let(const std::string& value);
void ChoicesTabRetention_Let(const std::string& value);

// --- the field-generation table ---
// Row 0, 1 or 2 (other rows are ignored).
void Add043ForRecordKind_Let(int row, bool value);
void Add046ForRecordKind_Let(int row, bool value);
void Add336ForRecordKind_Let(int row, bool value);
void Add368ForRecordKind_Let(int row, bool value);
void Add370ForRecordKind_Let(int row, bool value);
void Add372ForRecordKind_Let(int row, bool value);
void AddAssociatedGroupForRecordKind_Let(int row, bool value);
void Add376ForRecordKind_Let(int row, bool value);
void Add377ForRecordKind_Let(int row, bool value);
void Add378ForRecordKind_Let(int row, bool value);
void Add380ForRecordKind_Let(int row, bool value);
void Add381ForRecordKind_Let(int row, bool value);
void Add382ForRecordKind_Let(int row, bool value);
void Add383ForRecordKind_Let(int row, bool value);
void Add384ForRecordKind_Let(int row, bool value);
void Add781ForRecordKind_Let(int row, bool value);
// All three rows.
void Add024_Let(bool value);
void Field373CorporateConference_Let(bool value);
void Field373Title_Let(bool value);
void Field373NonCommercial_Let(bool value);
void Add377Corporate_Let(bool value);
void Add377Personal_Let(bool value);
void Add377Title_Let(bool value);
// One switch of one row, for the positions that have no setter of their own.
void SetFieldGenerationSwitch(int row, int position, bool value);
bool FieldGenerationSwitch(int row, int position);

// Copies row 1 (kind 1, new record) or row 2 (kind 2, existing record) over row 0 and
// hands row 0 to the RDA assistant; the operations call it as they start.
void UseFieldGenerationRowFor(int recordKind);
// Hands row 0 of the field-generation table to the RDA assistant.
void PropagateMemvarsForRdaObject();
// "True/False"-style pair text and its reverse.
std::string BoolPairText(bool first, bool second);
void ParseBoolPair(const std::string& text, bool& newRecord, bool& existingRecord,
                   const std::string& fallback);

// --- other operations ---
// "major.minor.revision".
std::string Version_Get();
// The target becomes false when the flag is true.
void ClearIfFlagged(bool& target, bool flag);
// The present local time as "yyyymmdd.hhnnss".
std::string CurrentTimeStamp();
// The folder the program runs from, ending in "/" (overridable for tests and packaging).
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);
// The configuration folder when none is stored: the "config" folder beside the program
// (an installed copy), else the configuration folder of the source tree the program was
// built from, else the program folder itself.
std::string DefaultConfigurationFolder();

// The placeholder NACO symbol that asks start-up for the real one.
inline constexpr const char* kNucPlaceholder = "YourSymbolGoesHere";

}  // namespace PellworthClassCode
