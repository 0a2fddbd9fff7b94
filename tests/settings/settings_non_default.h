/*
 * Moves the engine state away from its defaults, so that an option lost in saving or loading shows
 * up as a default again. Most values go through the setters and are clamped, padded and passed on
 * to other parts on the way; a few are written straight into the state or the switch table.
 * Arguments have to be allowed values, since a setter may replace others with the very default
 * that is to be avoided. The state should be freshly made or reset beforehand, because one loop
 * flips the switches it finds.
 */
#pragma once

// Sets every saved option to a value other than its default (the round-trip and the
// golden settings tests share it).

#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/skip_lists.h"

// The texts, lists and numbers.
inline void SetTextsAndNumbersNonDefault() {
    using namespace PellworthClassCode;
    // Used for the members written directly, which get no clamping or padding and must be given in
    // the form the state keeps.
    PellworthClassCodeState& s = PellworthState();
    Field371DefaultCountry_Let("CANADA");
    // All nine flags are spelled out because the setter takes missing ones as true.
    ChoicesTabRetention_Let("TFTFTFTFF");
    Calculate046HaveDeathDate_Let(false);
    Calculate046AddDeathDate_Let(true);
    MeshSearchingPrefix_Let("https://mesh.example.org");
    MeshUserAgent_Let("Agent/2");
    New670SourceOther_Let("cover");
    New670SourceComputer_Let("home page");
    New670SourcePoster_Let("poster verso");
    New670SourceSeries_Let("series page");
    New670SourceVideo_Let("container");
    LocallyDefinedAuthorityTags_Let("901 902");
    // The characters <LF> stand between the entries, as a stored value has to fit on one key=value
    // line. The list below also ends with the mark, this one does not.
    s.WikimediaIdentifiersAlwaysSkip = AlwaysSkipFromStored("P214<LF>P244");
    s.WikimediaIdentifiersNeverSkip = NeverSkipFromStored("P227<LF>P268<LF>");
    New670SourceCD_Let("disc");
    New670SourceCassette_Let("cassette");
    New670SourceOtherSound_Let("sound label");
    New670SourceScore_Let("caption");
    Field670SourceCipPrefix_Let("CIP: ");
    Field510ITexts_Let("*Author*Composer*");
    // The setter adds the closing slash, so the state holds "/data/in/".
    ExeModeInputFolder_Let("/data/in");
    ExeModeoutputFolder_Let("/data/out");
    RomanizationLanguagesToDisplay_Let("rus ukr");
    DefaultIndicatorsForNewFields_Let("100:0#");
    DefaultSubjectSystemCode_Let("zfast");
    VerificationTags_Let("370 372");
    FieldsForSubfield2_Let("046 370");
    FldOrderFolder_Let("/opt/daro/config");
    Nuc_Let("DLC");
    NucSeriesUsage_Let("DLC");
    SubjectsOfInterest_Let("3");
    // The state keeps language codes set off by asterisks, so it will not hold this text as given
    // here.
    WikimediaLanguagesToIgnore_Let("ger fre");
    s.MyTextsSelected = " 1 3 ";
    s.Subfield2Terms = {"aat", "fast", "lcgft"};
    // Stored as a single blank, so the round trip also depends on the store keeping a value that
    // is nothing but a blank.
    DefaultCatalogingSourceCode_Let("#");
    ViafBoldTags_Let("100 370");
    // Empty is a value of its own for this option and is not replaced, so it must come back from
    // the store as empty and not as absent.
    RdaAppendixesSelected_Let("");
    LanguageCodeList_Let(1);
    // The highest tab allowed; a stored value outside 0-4 is read as 0.
    DefaultTab_Let(4);
    DefaultWebResource_Let(7);
    DisplayFontSize_Let(14);
    CaptionFontSize_Let(9);
    OtherTextFontSize_Let(11);
    RecordFixedFieldFontSize_Let(12);
    AssistRadioButton_Let(1);
    AddFieldStatus043_Let(3);
    AddFieldStatus336_Let(2);
    AddFieldStatus370_Let(3);
    AddFieldStatus375_Let(1);
    AddFieldStatus377_Let(2);
    AddFieldStatus382_Let(1);
    AddFieldStatus384_Let(0);
    // 1 is neither the default 2 nor the 0 that a value out of range becomes, so either mistake
    // would be noticed.
    Viaf670Retention_Let(1);
    ViafBoldOption_Let(0);
    Wikidata670Order_Let(3);
    WikimediaEmptyDateOption_Let(0);
    OutputFileHandling_Let(4);
    SpecialCharacterDisplayMode_Let(1);
    FixedFieldHelpSource_Let(1);
    // Only the middle byte is set, which is pure green, against the default 255, pure red.
    FixedFieldErrorBackgroundColor_Let(0x00FF00);
    HostModeLockRecord_Let(true);
    DuplicateTitleAs430_Let(true);
    // Sets this switch in all three rows at once, unlike the switches in the loop below, where
    // rows 1 and 2 are set apart.
    Add024_Let(true);
    Generate024FromWikimedia_Let(true);
    CoerceNonSubjectRecordsToRda_Let(false);
    // Every pair: flip row 1 and set row 2 true.
    for (int p : {kSw043, kSw046, kSw336, kSw368, kSw370, kSw372, kSw373, kSw376, kSw377, kSw378,
                  kSw380, kSw381, kSw382, kSw383, kSw384, kSw781}) {
        // The new value depends on the present one, so a second run on the same state would turn
        // these switches back.
        SetFieldGenerationSwitch(1, p, !FieldGenerationSwitch(1, p));
        // Row 2 is set outright, so here the result does not depend on what it held.
        SetFieldGenerationSwitch(2, p, true);
    }
    // Setters that share a switch with the loop above have to come after it, or the flip would
    // reverse their value.
    Add370Country_Let(false);
    Add370InAllCases_Let(true);
    Add372Main_Let(false);
    Add372Session_Let(false);
    Field373CorporateConference_Let(false);
    Field373Title_Let(false);
    Field373NonCommercial_Let(false);
    Add377Corporate_Let(true);
    Add377Personal_Let(true);
    Add377Title_Let(true);
    Add377EvenIfNoSubfieldL_Let(true);
    AssistTabLocked_Let(false);
    Add380Controlled_Let(true);
    Add380ForAllSeries_Let(true);
    Add381ForAllUnnumberedSeries_Let(true);
    Add510_Let(false);
    Add642DPCC_Let(false);
    Existing510WBecomesI_Let(false);
    Existing530WBecomesI_Let(false);
    IncludeTheIn678sFor41X_Let(true);
    // Inside 0-2 and different from the 0 that a stored value out of range is read as.
    Generate678TheOption_Let(1);
    Generate678TheFirstWord_Let("CLUB SOCIETY");
    // An empty text would bring back the built-in list, so the list needs at least one word to
    // differ from it.
    Generate678TheLastWord_Let("BAND");
    Generate678TheInternalWord_Let("OF");
    // The heading switches are set one at a time here, so each setter is used, and not through
    // New670Include1xx_Let.
    New670Include100_Let(true);
    New670Include110_Let(true);
    New670Include111_Let(true);
    New670Include130_Let(true);
    NewAddWemiFields_Let(true);
    PersonalName670BAlways_Let(false);
    PresentRecordPreview_Let(false);
    UndifferentiatedForce100Change_Let(false);
    WebTabFlipToTxtTab_Let(false);
    WikipediaCreateEmpty670Field_Let(false);
    New670IncludeMD_Let(true);
    LowercaseFirstWordIn368Etc_Let(false);
    ReplaceFullStopsWithCommasIn1X1_Let(false);
    ReplaceFullStopsWithCommasIn373_Let(false);
    SpellOutMonthsFrom046_Let(false);
    Ignore370FUnlessOnlyPlace_Let(false);
    Ignore370CIfAOrBPresent_Let(false);
    DoNotInvertX00Fields_Let(true);
    AlwaysInclude665Field_Let(true);
    AlwaysInclude663Field_Let(true);
    WikimediaUseHelperPanel_Let(false);
    FieldChangeFormShowMarcDefinition_Let(false);
    VerificationReportIncludeOnlyNotFound_Let(true);
    TextsTab400LookForSubfieldC_Let(false);
    SaveRecordOnExit_Let(true);
    Ignore370FIf373Present_Let(false);
    Field678Field372IncludeSAndT_Let(true);
    Field678Field373IncludeSAndT_Let(false);
    Field678Field373RemoveDateQualifier_Let(false);
    Field678Field374IncludeSAndT_Let(true);
    NafSeriesMayMatch372_Let(true);
    RomanizationKoreanUseRevisedScheme_Let(false);
    WikimediaConsolidate046_Let(false);
    DeriveFlipRemove4xx_Let(true);
    Parenthetical130DoSomething_Let(true);
    Parenthetical130BestGuess_Let(true);
    VerificationNotFoundContinue_Let(false);
    NewRecordCreate430ForSeriesP_Let(true);
    DeriveFlipRemove5XX_Let(false);
    HostModeInclude0InOutput_Let(true);
    HostModeAlsoSaveToFile_Let(true);
    FixedFieldsContainOnlyNacoValues_Let(false);
}

// The switches, one by one.
inline void SetSwitchesNonDefault() {
    using namespace PellworthClassCode;
    RefForOldHeadingDeathDate_Let(false);
    ConvertDecimalCoordinates_Let(true);
    Propagate370Country_Let(true);
    Replicate410Initials_Let(true);
    TextsTabDoNotAddTo670_Let(true);
    ViafIsni510To373_Let(false);
    GnisRetainFirstCoordinatesOnly_Let(false);
    SeparateVariantsWithSemicolons_Let(false);
    CoerceIncomingProvisionalEtcToFull_Let(false);
    ForceRdaGenderToLcdgt_Let(true);
    RdaRotateConference_Let(false);
    DuplicateIso375AsLcdgt_Let(false);
    ViafIgnoreRelatedTitles_Let(false);
    SuiteOfRdaChanges_Let(true);
    UseDoubleWidthDiacritics_Let(true);
    No670BAskForHelp_Let(true);
    AddMissing400s_Let(true);
    AuthorityBatchGoToDisplay_Let(true);
    AuthorityBatchIncludeShadow_Let(true);
    NoFormerHeadingForNameTitle_Let(false);
    AllowEdtfInSAndT_Let(true);
    New670SerialsUse588_Let(false);
    AdjustAuthority370Punctuation_Let(true);
    Add024ForWikidata_Let(false);
    DescriptorsEnglishOnly_Let(true);
    FindAGraveCreate046_Let(false);
    FindAGraveCreate370_Let(false);
    FindAGraveCreate678_Let(true);
    ValidationShowChangesMade_Let(false);
    WikidataIdentifierOnlyIf2_Let(true);
    WikidataIdentifierOnlyIfURI_Let(false);
    WikidataIdentifierIn670_Let(true);
    // The validator and the RDA assistant hold copies of this switch, and the setter changes those
    // too.
    MakeNoChange_Let(true);
    LcWaitTillReadyIncludeSearch_Let(true);
    LcWaitTillReadyIncludeRetrieval_Let(false);
    LcWaitTillReadyIncludeRwoRequest_Let(true);
    // Lies inside 5-36, so it is read back unchanged. A stored value outside goes to the nearer
    // end: 3 becomes 5 and 99 becomes 36.
    LcWaitTillReadyMaximum_Let(25);
    DoNotVerifyIf0Or1Present_Let(true);
    Combine046Fields_Let(false);
    // These switches are not in the list of the pair loop, so they are set by row and switch
    // number.
    SetFieldGenerationSwitch(1, kSw377From041Personal, true);
    SetFieldGenerationSwitch(1, kSw377From041Corporate, true);
    SetFieldGenerationSwitch(1, kSw377From041Title, true);
    SetFieldGenerationSwitch(1, kSw377From041Place, true);
    SetFieldGenerationSwitch(1, kSwApplyTexts, true);
    SetFieldGenerationSwitch(2, kSwApplyTexts, true);
    // Ten flags are needed, because a shorter text is stored as ten F's.
    VerificationGenerateSubfield4_Let("TFTFTFTFTF");
    AutomaticVerificationOnArrival_Let(true);
    AutomaticVerificationAfterChange_Let(true);
    AutomaticVerificationAfterWebTab_Let(true);
    AutomaticVerificationIfVerified_Let(false);
    WikidataFollowUpLCCN_Let(true);
    Z3950EnglishCatalogingOnly_Let(false);
    WikidataAllowAllUnicode_Let(true);
    GenerateMusicFieldsFrom6xx_Let(true);
    RdaPreview372_Let(true);
    Field382UseSubfieldE_Let(false);
    DeviSignon_Let("devi-user");
}

inline void SetEverythingNonDefault() {
    SetTextsAndNumbersNonDefault();
    SetSwitchesNonDefault();
}
