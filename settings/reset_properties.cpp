#include "settings/reset_properties.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>

#include "platform/events.h"
#include "settings/conversions.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/settings_store.h"
#include "settings/skip_lists.h"
#include "settings/ui_sink.h"

using SettingsText::BoolText;
using SettingsText::IsTruthWord;

namespace PellworthClassCode {

namespace {

// The reading kinds of the stored values.
class Reader {
public:
    explicit Reader(std::string app) : app_(std::move(app)) {}

    std::string Text(const std::string& key, const std::string& section = "General") const {
        return GetSettingValue(app_, section, key);
    }
    std::string TextOr(const std::string& key, const std::string& fallback,
                       const std::string& section = "General") const {
        return GetSettingValueOrDefault(app_, section, key, fallback);
    }
    // Number or current: a value that does not fit keeps the current one.
    int NumberOr(const std::string& key, int current) const {
        return SettingsText::LeadingInteger16(TextOr(key, std::to_string(current)), current);
    }
    long Number32Or(const std::string& key, long current) const {
        return SettingsText::LeadingInteger32(TextOr(key, std::to_string(current)));
    }
    // Number if set: false when the stored text is empty.
    bool NumberIfSet(const std::string& key, int current, int& value) const {
        std::string t = Text(key);
        if (t.empty()) return false;
        value = SettingsText::LeadingInteger16(t, current);
        return true;
    }
    bool BoolOr(const std::string& key, bool current) const {
        return SettingsText::TextToBool(TextOr(key, BoolText(current)), current);
    }
    bool BoolFallback(const std::string& key, const std::string& fallback, bool current) const {
        return SettingsText::TextToBool(TextOr(key, fallback), current);
    }
    bool Truth(const std::string& key, const std::string& fallback,
               const std::string& section = "General") const {
        return IsTruthWord(TextOr(key, fallback, section));
    }
    bool TruthOr(const std::string& key, bool current) const {
        return IsTruthWord(TextOr(key, BoolText(current)));
    }
    // A new/existing pair into rows 1 and 2 at one position.
    void Pair(const std::string& key, int position) const {
        auto& t = PellworthState().FieldGenerationTable;
        bool first = t[1][position];
        bool second = false;
        ParseBoolPair(Text(key), first, second, BoolText(t[1][position]));
        t[1][position] = first;
        t[2][position] = second;
    }
    const std::string& App() const { return app_; }

private:
    std::string app_;
};

void ReadBatch(const Reader& r) {
    BatchPushes().Headings.clear();
    std::string first = r.Text("Field1xx", "Batch");
    if (!first.empty()) {
        auto hand = [](const std::string& v) {
            AddBatchHeading(SettingsText::Mid(v, 1, 3), SettingsText::Mid(v, 4, 2),
                            SettingsText::Mid(v, 6));
        };
        hand(first);
        for (int n = 1;; ++n) {
            std::string v = r.Text("Field4xx" + std::to_string(n), "Batch");
            YieldToEvents();
            if (v.empty() || v == "NONE") break;
            hand(v);
        }
    }
    OptionUi().EnableBatchMenu(BatchPushes().Headings.size() > 1);
}

void ReadSubfield2(const Reader& r) {
    PellworthClassCodeState& s = PellworthState();
    s.Subfield2Terms.clear();
    // The list ends at the first empty key; a "NONE" among the keys is passed over, so
    // that it never cuts the list short (the save empties the keys of a longer list).
    for (int n = 0;; ++n) {
        std::string v = r.Text(std::to_string(n), "Subfield2");
        if (v.empty()) break;
        if (v == "NONE") continue;
        bool present = false;
        for (const std::string& t : s.Subfield2Terms) present = present || t == v;
        if (!present) s.Subfield2Terms.push_back(v);
    }
    if (s.Subfield2Terms.empty()) s.Subfield2Terms = {"lcsh", "naf"};
    // The combo box is a sorted list; its first entry is selected.
    std::vector<std::string> sorted = s.Subfield2Terms;
    std::sort(sorted.begin(), sorted.end());
    s.Subfield2Terms = sorted;
    s.Subfield2Selected = 0;
    OptionUi().FillSubfield2List(s.Subfield2Terms, 0);
}

}  // namespace

void AddBatchHeading(const std::string& tag, const std::string& indicators, const std::string& text) {
    bool tagOk = tag.size() == 3 && (tag[0] == '1' || tag[0] == '4') && tag[1] >= '0' &&
                 tag[1] <= '9' && tag[2] >= '0' && tag[2] <= '9';
    if (!tagOk || text.size() <= 2) return;
    BatchPushes().Headings.push_back(BatchHeading{tag, indicators, text});
}

std::string CompanionLibraryBuildTime() {
    std::string file = ProgramFolder() + "PellmoreUtf8.dll";
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "";
    std::tm local{};
    if (localtime_r(&st.st_mtime, &local) == nullptr) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
    return text;
}

void ResetOptionDefaults(bool firstRun) {
    PellworthClassCodeState& s = PellworthState();
    const bool fr = firstRun;
    Field371DefaultCountry_Let("UNITED STATES");
    ChoicesTabRetention_Let("TTTTTTTTT");
    MeshSearchingPrefix_Let(kMeshSearchingPrefixDefault);
    MeshUserAgent_Let(kMeshUserAgentDefault);
    New670SourceOther_Let("title page");
    New670SourceComputer_Let("title screens");
    New670SourcePoster_Let("poster recto");
    New670SourceSeries_Let("series title page");
    New670SourceVideo_Let("title frames");
    LocallyDefinedAuthorityTags_Let("");
    New670SourceCD_Let("disc label");
    New670SourceCassette_Let("cassette label");
    New670SourceOtherSound_Let("label");
    New670SourceScore_Let("title page");
    Field670SourceCipPrefix_Let("");
    Field510ITexts_Let("");
    ExeModeInputFolder_Let("");
    ExeModeoutputFolder_Let("");
    RomanizationLanguagesToDisplay_Let("");
    DefaultIndicatorsForNewFields_Let(kDefaultIndicatorsForNewFieldsDefault);
    DefaultSubjectSystemCode_Let("a");
    VerificationTags_Let(kVerificationTagsDefault);
    FieldsForSubfield2_Let(kFieldsForSubfield2Default);
    FldOrderFolder_Let("");
    Nuc_Let(kNucPlaceholder);
    NucSeriesUsage_Let(kNucPlaceholder);
    SubjectsOfInterest_Let("0");
    WikimediaLanguagesToIgnore_Let("");
    DefaultCatalogingSourceCode_Let("c");
    ViafBoldTags_Let("370 372 373 374");
    RdaAppendixesSelected_Let("IJKLM");
    LanguageCodeList_Let(0);
    DefaultTab_Let(0);
    DefaultWebResource_Let(3);
    DisplayFontSize_Let(10);
    CaptionFontSize_Let(8);
    OtherTextFontSize_Let(8);
    RecordFixedFieldFontSize_Let(10);
    AssistRadioButton_Let(0);
    AddFieldStatus043_Let(1);
    AddFieldStatus336_Let(0);
    AddFieldStatus370_Let(1);
    AddFieldStatus375_Let(0);
    AddFieldStatus377_Let(1);
    AddFieldStatus382_Let(2);
    AddFieldStatus384_Let(3);
    Viaf670Retention_Let(2);
    ViafBoldOption_Let(2);
    Wikidata670Order_Let(0);
    WikimediaEmptyDateOption_Let(2);
    OutputFileHandling_Let(0);
    SpecialCharacterDisplayMode_Let(0);
    FixedFieldHelpSource_Let(0);
    FixedFieldErrorBackgroundColor_Let(255);
    HostModeLockRecord_Let(false);
    DuplicateTitleAs430_Let(false);
    CoerceNonSubjectRecordsToRda_Let(true);
    // The field-generation table.
    for (int p : {kSw043, kSw046, kSw368, kSw370, kSw372, kSw373, kSw376, kSw377, kSw378, kSw380,
                  kSw381, kSw382, kSw383, kSw384, kSw781}) {
        SetFieldGenerationSwitch(1, p, true);
        SetFieldGenerationSwitch(0, p, p == kSw373);
    }
    Add336ForRecordKind_Let(1, false);
    Add336ForRecordKind_Let(0, false);
    Field373CorporateConference_Let(true);
    Field373Title_Let(true);
    Field373NonCommercial_Let(true);
    Add377Corporate_Let(false);
    Add377Personal_Let(false);
    Add377Title_Let(false);
    Add370Country_Let(true);
    Add370InAllCases_Let(false);
    Add372Main_Let(true);
    Add372Session_Let(true);
    Add377EvenIfNoSubfieldL_Let(false);
    AssistTabLocked_Let(true);
    Add380Controlled_Let(false);
    Add380ForAllSeries_Let(false);
    Add381ForAllUnnumberedSeries_Let(false);
    Add510_Let(true);
    Add642DPCC_Let(true);
    Existing510WBecomesI_Let(fr);
    Existing530WBecomesI_Let(fr);
    IncludeTheIn678sFor41X_Let(false);
    Generate678TheOption_Let(1);
    Generate678TheFirstWord_Let("");
    Generate678TheLastWord_Let("");
    Generate678TheInternalWord_Let("");
    New670Include1xx_Let(false);
    NewAddWemiFields_Let(false);
    PersonalName670BAlways_Let(true);
    PresentRecordPreview_Let(true);
    UndifferentiatedForce100Change_Let(true);
    WebTabFlipToTxtTab_Let(true);
    WikipediaCreateEmpty670Field_Let(fr);
    New670IncludeMD_Let(false);
    LowercaseFirstWordIn368Etc_Let(true);
    ReplaceFullStopsWithCommasIn1X1_Let(true);
    ReplaceFullStopsWithCommasIn373_Let(true);
    SpellOutMonthsFrom046_Let(fr);
    Ignore370FUnlessOnlyPlace_Let(true);
    Ignore370CIfAOrBPresent_Let(fr);
    DoNotInvertX00Fields_Let(false);
    AlwaysInclude665Field_Let(false);
    AlwaysInclude663Field_Let(false);
    WikimediaUseHelperPanel_Let(fr);
    FieldChangeFormShowMarcDefinition_Let(fr);
    VerificationReportIncludeOnlyNotFound_Let(false);
    TextsTab400LookForSubfieldC_Let(true);
    SaveRecordOnExit_Let(false);
    Ignore370FIf373Present_Let(fr);
    Field678Field372IncludeSAndT_Let(false);
    Field678Field373IncludeSAndT_Let(true);
    Field678Field373RemoveDateQualifier_Let(true);
    Field678Field374IncludeSAndT_Let(false);
    NafSeriesMayMatch372_Let(false);
    RomanizationKoreanUseRevisedScheme_Let(true);
    WikimediaConsolidate046_Let(true);
    DeriveFlipRemove4xx_Let(false);
    Parenthetical130DoSomething_Let(false);
    Parenthetical130BestGuess_Let(false);
    VerificationNotFoundContinue_Let(fr);
    NewRecordCreate430ForSeriesP_Let(false);
    DeriveFlipRemove5XX_Let(fr);
    HostModeInclude0InOutput_Let(false);
    HostModeAlsoSaveToFile_Let(false);
    FixedFieldsContainOnlyNacoValues_Let(true);
    RefForOldHeadingDeathDate_Let(true);
    ConvertDecimalCoordinates_Let(false);
    Propagate370Country_Let(false);
    Replicate410Initials_Let(false);
    TextsTabDoNotAddTo670_Let(false);
    ViafIsni510To373_Let(true);
    GnisRetainFirstCoordinatesOnly_Let(true);
    SeparateVariantsWithSemicolons_Let(fr);
    CoerceIncomingProvisionalEtcToFull_Let(fr);
    ForceRdaGenderToLcdgt_Let(true);
    RdaRotateConference_Let(true);
    DuplicateIso375AsLcdgt_Let(fr);
    ViafIgnoreRelatedTitles_Let(fr);
    SuiteOfRdaChanges_Let(false);
    UseDoubleWidthDiacritics_Let(false);
    No670BAskForHelp_Let(false);
    AddMissing400s_Let(false);
    AuthorityBatchGoToDisplay_Let(false);
    AuthorityBatchIncludeShadow_Let(false);
    NoFormerHeadingForNameTitle_Let(true);
    AllowEdtfInSAndT_Let(false);
    New670SerialsUse588_Let(true);
    AdjustAuthority370Punctuation_Let(false);
    Combine046Fields_Let(true);
    VerificationGenerateSubfield0_Let("FFFFFFFFFF");
    VerificationGenerateSubfield4_Let("FFFFFFFFFF");
    CombineCombinableFields_Let(false);
    AutomaticVerificationOnArrival_Let(false);
    AutomaticVerificationAfterChange_Let(false);
    AutomaticVerificationAfterWebTab_Let(false);
    AutomaticVerificationIfVerified_Let(true);
    WikidataFollowUpLCCN_Let(false);
    Z3950EnglishCatalogingOnly_Let(true);
    WikidataAllowAllUnicode_Let(false);
    GenerateMusicFieldsFrom6xx_Let(false);
    RdaPreview372_Let(false);
    AuthorityTemplateRecord_Let("");
    CharacterSetIn_Let("U");
    CharacterSetOut_Let("U");
    Initials_Let("");
    InitialsTag_Let("690");
    InputStatusOfTerminalFullStop_Let(0);
    TextToUseIn670b_Let("");
    OperatingMode_Let(0);
    Field382UseSubfieldE_Let(true);
    DeviSignon_Let("");
    DeviPassword_Let("");
    SessionTimeStamp_Let(CurrentTimeStamp());
    (void)s;
}

void ResetProperties(const std::string& settingsSource) {
    PellworthClassCodeState& s = PellworthState();
    OptionSetHooks& hooks = OptionHooks();
    // 1.
    if (hooks.AuthorityCacheReset) hooks.AuthorityCacheReset();
    // 2.
    const std::string app = settingsSource.empty() ? std::string(kSettingsApplication) : settingsSource;
    Reader r(app);
    // 3.
    const bool firstRun = r.Text("DefaultTab").empty();
    // A settings file being restored is only read: the values the reset records go to
    // the program's own store alone.
    const bool restoring = s.ParameterSaveMode == 2;
    auto record = [&](const std::string& key, const std::string& value) {
        if (!restoring) SaveSettingValue(app, "General", key, value);
    };
    // 4.
    std::string migrated377Title;
    if (r.Text("Add377Title").empty()) {
        std::string old = r.TextOr("Field377", "False");
        migrated377Title = old.substr(0, old.find('/'));
        record("Add377Title", migrated377Title);
    }
    // 5.
    if (hooks.WebVerifPropsReset) hooks.WebVerifPropsReset();
    BatchPushes().Headings.clear();
    // 6.
    ResetProperties_GlobalMemory();
    if (hooks.LoadConnectionProfiles) hooks.LoadConnectionProfiles(app, s.Nuc);
    // An exported settings file holds no password: a restore keeps the one in use.
    const std::string passwordInUse = s.DeviPassword;
    // 7.
    ResetOptionDefaults(firstRun);

    // 8. The saved values, in their reading order.
    Field371DefaultCountry_Let(r.Text("Field371DefaultCountry"));
    ReadBatch(r);
    ChoicesTabRetention_Let(r.TextOr("Retention", "TTTTTTTTT", "ChoicesTab"));
    if (!r.Text("Calculate046HaveDeathDate", "ChoicesTab").empty()) {
        Calculate046HaveDeathDate_Let(IsTruthWord(r.Text("Calculate046HaveDeathDate", "ChoicesTab")));
    }
    if (!r.Text("Calculate046AddDeathDate", "ChoicesTab").empty()) {
        Calculate046AddDeathDate_Let(IsTruthWord(r.Text("Calculate046AddDeathDate", "ChoicesTab")));
    }
    s.CurrentVersion = Version_Get();
    s.BuildTimeText = CompanionLibraryBuildTime();
    record("CurrentVersion", s.CurrentVersion);
    MeshSearchingPrefix_Let(r.TextOr("MeshSearchingPrefix", kMeshSearchingPrefixDefault));
    MeshUserAgent_Let(r.TextOr("MeshUserAgent", kMeshUserAgentDefault));
    for (const char* key : {"ResumeAuthorityRecord", "ResumeBibliographicRecord", "ResumeSaveFileIdentifier"}) {
        record(key, "");
    }
    auto ifSet = [&](const char* key, void (*setter)(const std::string&)) {
        std::string v = r.Text(key);
        if (!v.empty()) setter(v);
    };
    ifSet("Field670SourceBook", New670SourceOther_Let);
    ifSet("Field670SourceComputer", New670SourceComputer_Let);
    ifSet("Field670SourcePoster", New670SourcePoster_Let);
    ifSet("Field670SourceSeries", New670SourceSeries_Let);
    ifSet("Field670SourceVideo", New670SourceVideo_Let);
    LocallyDefinedAuthorityTags_Let(r.Text("LocallyDefinedAuthorityTags"));
    Preview_WikimediaSkipLists(false, app);
    New670SourceCD_Let(r.Text("Field670SourceCD"));
    New670SourceCassette_Let(r.Text("Field670SourceCassette"));
    // Older saves wrote this one under "Field670SourceOtherSound".
    New670SourceOtherSound_Let(
        r.TextOr("Field670SourceSoundOther", r.Text("Field670SourceOtherSound")));
    New670SourceScore_Let(r.Text("Field670SourceScore"));
    Field670SourceCipPrefix_Let(r.Text("Field670SourceCipPrefix"));
    Field510ITexts_Let(r.Text("Field510ITexts"));
    ExeModeInputFolder_Let(r.Text("ExeModeInputFolder"));
    ExeModeoutputFolder_Let(r.Text("ExeModeoutputFolder"));
    RomanizationLanguagesToDisplay_Let(r.TextOr("RomanizationLanguagesToDisplay", s.RomanizationLanguagesToDisplay));
    DefaultIndicatorsForNewFields_Let(r.TextOr("DefaultIndicatorsForNewFields", s.DefaultIndicatorsForNewFields));
    DefaultSubjectSystemCode_Let(r.TextOr("DefaultSubjectSystemCode", s.DefaultSubjectSystemCode));
    VerificationTags_Let(r.TextOr("VerificationTags", s.VerificationTags));
    FieldsForSubfield2_Let(r.TextOr("FieldsForSubfield2", s.FieldsForSubfield2));
    s.VerificationDateTimeString = r.Text("VerificationDateTimeString");
    if (hooks.RestoreRequestTimes) hooks.RestoreRequestTimes(s.VerificationDateTimeString);
    ifSet("ConfigurationPath", FldOrderFolder_Let);
    {
        std::string nuc = r.Text("NacoSymbol");
        if (!nuc.empty()) {
            Nuc_Let(nuc);
            NucSeriesUsage_Let(nuc);
        }
    }
    ifSet("SubjectsOfInterest", SubjectsOfInterest_Let);
    ifSet("WikimediaLanguagesToIgnore", WikimediaLanguagesToIgnore_Let);
    s.MyTextsSelected = " " + r.Text("MyTextsSelected") + " ";
    ReadSubfield2(r);
    DefaultCatalogingSourceCode_Let(r.TextOr("DefaultCatalogingSourceCode", s.DefaultCatalogingSourceCode));
    ViafBoldTags_Let(r.Text("ViafBoldTags"));
    RdaAppendixesSelected_Let(r.TextOr("RdaAppendixesSelected", s.RdaAppendixesSelected));
    int n = 0;
    if (r.NumberIfSet("LanguageCodeList", s.LanguageCodeList, n)) LanguageCodeList_Let(n);
    if (r.NumberIfSet("DefaultTab", s.DefaultTab, n)) DefaultTab_Let(n);
    if (r.NumberIfSet("DefaultWebResource", s.DefaultWebResource, n)) DefaultWebResource_Let(n);
    if (r.NumberIfSet("DisplayFontSize", s.DisplayFontSize, n)) DisplayFontSize_Let(n);
    if (r.NumberIfSet("CaptionFontSize", s.CaptionFontSize, n)) CaptionFontSize_Let(n);
    if (r.NumberIfSet("OtherTextFontSize", s.OtherTextFontSize, n)) OtherTextFontSize_Let(n);
    if (r.NumberIfSet("RecordFixedFieldFontSize", s.RecordFixedFieldFontSize, n)) RecordFixedFieldFontSize_Let(n);
    if (r.NumberIfSet("AssistRadioButton", s.AssistRadioButton, n)) AssistRadioButton_Let(n);
    AddFieldStatus043_Let(r.NumberOr("AddFieldStatus043", s.AddFieldStatus[kStatus043]));
    AddFieldStatus336_Let(r.NumberOr("AddFieldStatus336", s.AddFieldStatus[kStatus336]));
    AddFieldStatus370_Let(r.NumberOr("AddFieldStatus370", s.AddFieldStatus[kStatus370]));
    AddFieldStatus375_Let(r.NumberOr("AddFieldStatus375", s.AddFieldStatus[kStatus375]));
    AddFieldStatus377_Let(r.NumberOr("AddFieldStatus377", s.AddFieldStatus[kStatus377]));
    AddFieldStatus382_Let(r.NumberOr("AddFieldStatus382", s.AddFieldStatus[kStatus382]));
    AddFieldStatus384_Let(r.NumberOr("AddFieldStatus384", s.AddFieldStatus[kStatus384]));
    Viaf670Retention_Let(r.NumberOr("Viaf670Retention", s.Viaf670Retention));
    ViafBoldOption_Let(r.NumberOr("ViafBoldOption", s.ViafBoldOption));
    Wikidata670Order_Let(SettingsText::LeadingInteger16(r.TextOr("Wikidata670Order", "0"), 0));
    WikimediaEmptyDateOption_Let(r.NumberOr("WikimediaEmptyDateOption", s.WikimediaEmptyDateOption));
    OutputFileHandling_Let(r.NumberOr("OutputFileHandling", s.OutputFileHandling));
    SpecialCharacterDisplayMode_Let(SettingsText::LeadingInteger16(r.TextOr("SpecialCharacterDisplayMode", "0"), 0));
    FixedFieldHelpSource_Let(r.Number32Or("FixedFieldHelpSource", s.FixedFieldHelpSource));
    FixedFieldErrorBackgroundColor_Let(r.Number32Or("FixedFieldErrorBackgroundColor", s.FixedFieldErrorBackgroundColor));
    // From here on every value comes from the medium this names.
    ParameterSaveMode_Let(r.Number32Or("ParameterSaveMode", s.ParameterSaveMode));

    HostModeLockRecord_Let(r.BoolOr("HostModeLockRecord", s.HostModeLockRecord));
    DuplicateTitleAs430_Let(r.BoolOr("DuplicateTitleAs430", s.DuplicateTitleAs430));
    Add024_Let(r.TruthOr("Field024", s.FieldGenerationTable[1][kSw024]));
    Generate024FromWikimedia_Let(r.Truth("Generate024FromWikimedia", "F"));
    CoerceNonSubjectRecordsToRda_Let(r.BoolOr("CoerceNonSubjectRecordsToRDA", s.CoerceNonSubjectRecordsToRda));
    r.Pair("Field043", kSw043);
    r.Pair("Field046", kSw046);
    r.Pair("Field336", kSw336);
    r.Pair("Field368", kSw368);
    r.Pair("Field370", kSw370);
    RdaAssistantValues& rda = s.RdaAssistant;
    Add370Country_Let(r.BoolOr("Field370Country", rda.AuthorityAdd370Country));
    Add370InAllCases_Let(r.BoolOr("Field370InAllCases", rda.AuthorityAdd370InAllCases));
    r.Pair("Field372", kSw372);
    Add372Main_Let(r.BoolOr("Field372Main", rda.AuthorityAdd372Main));
    Add372Session_Let(r.BoolOr("Field372Session", rda.AuthorityAdd372Session));
    r.Pair("Field373", kSw373);
    const auto& t = s.FieldGenerationTable;
    Field373CorporateConference_Let(r.TruthOr("Field373CorporateConference", t[1][kSw373CorporateConference]));
    Field373Title_Let(r.TruthOr("Field373Title", t[1][kSw373Title]));
    Field373NonCommercial_Let(r.TruthOr("Field373NonCommercial", t[1][kSw373NonCommercial]));
    r.Pair("Field376", kSw376);
    r.Pair("Field377", kSw377);
    Add377Corporate_Let(r.BoolOr("Add377Corporate", t[0][kSw377Corporate]));
    Add377Personal_Let(r.BoolOr("Add377Personal", t[0][kSw377Personal]));
    if (restoring && !migrated377Title.empty() && r.Text("Add377Title").empty()) {
        Add377Title_Let(IsTruthWord(migrated377Title));
    } else {
        Add377Title_Let(r.TruthOr("Add377Title", t[0][kSw377Title]));
    }
    Add377EvenIfNoSubfieldL_Let(r.BoolOr("Field377EvenIfNoSubfieldL", rda.AuthorityAdd377EvenIfNoSubfieldL));
    AssistTabLocked_Let(r.Truth("AssistTabLocked", "True"));
    r.Pair("Field378", kSw378);
    r.Pair("Field380", kSw380);
    Add380Controlled_Let(r.BoolOr("Add380Controlled", rda.AuthorityAdd380Controlled));
    Add380ForAllSeries_Let(r.BoolOr("Field380ForAllSeries", rda.AuthorityAdd380ForAllSeries));
    r.Pair("Field381", kSw381);
    Add381ForAllUnnumberedSeries_Let(r.BoolOr("Field381ForAllUnnumberedSeries", rda.AuthorityAdd381ForAllUnnumberedSeries));
    r.Pair("Field382", kSw382);
    r.Pair("Field383", kSw383);
    r.Pair("Field384", kSw384);
    Add510_Let(r.BoolOr("Field510", rda.AuthorityAdd510));
    Add642DPCC_Let(r.BoolOr("Field642DPCC", s.Add642DPCC));
    r.Pair("Field781", kSw781);
    Existing510WBecomesI_Let(r.BoolOr("Existing510WBecomesI", s.Existing510WBecomesI));
    Existing530WBecomesI_Let(r.BoolOr("Existing530WBecomesI", s.Existing530WBecomesI));
    // Saved with the other settings, so read back as well; it decides the article rule
    // of older settings that have no "Generate678TheOption".
    IncludeTheIn678sFor41X_Let(r.BoolOr("IncludeTheIn678sFor41X", s.IncludeTheIn678sFor41X));
    {
        std::string v = r.Text("Generate678TheOption");
        if (!v.empty()) {
            Generate678TheOption_Let(SettingsText::LeadingInteger32(v));
        } else {
            Generate678TheOption_Let(
                r.TruthOr("IncludeTheIn678sFor41X", s.IncludeTheIn678sFor41X) ? 1 : 0);
        }
    }
    Generate678TheFirstWord_Let(r.Text("Generate678TheFirstWord"));
    Generate678TheLastWord_Let(r.Text("Generate678TheLastWord"));
    Generate678TheInternalWord_Let(r.Text("Generate678TheInternalWord"));
    New670Include1xx_Let(r.BoolFallback("New670Include1xx", "False", false));
    New670Include100_Let(r.BoolOr("New670Include100", s.New670Include100));
    New670Include110_Let(r.BoolOr("New670Include110", s.New670Include110));
    New670Include111_Let(r.BoolOr("New670Include111", s.New670Include111));
    New670Include130_Let(r.BoolOr("New670Include130", s.New670Include130));
#define DARO_READ_BOOL(key, name) name##_Let(r.BoolOr(key, s.name));
    DARO_READ_BOOL("NewAddWemiFields", NewAddWemiFields)
    DARO_READ_BOOL("PersonalName670BAlways", PersonalName670BAlways)
    DARO_READ_BOOL("PresentRecordPreview", PresentRecordPreview)
    DARO_READ_BOOL("UndifferentiatedForce100Change", UndifferentiatedForce100Change)
    DARO_READ_BOOL("WebTabFlipToTxtTab", WebTabFlipToTxtTab)
    DARO_READ_BOOL("WikipediaCreateEmpty670Field", WikipediaCreateEmpty670Field)
    DARO_READ_BOOL("New670IncludeGMD", New670IncludeMD)
    DARO_READ_BOOL("LowercaseFirstWordIn368Etc", LowercaseFirstWordIn368Etc)
    DARO_READ_BOOL("ReplaceFullStopsWithCommasIn1X1", ReplaceFullStopsWithCommasIn1X1)
    DARO_READ_BOOL("ReplaceFullStopsWithCommasIn373", ReplaceFullStopsWithCommasIn373)
    DARO_READ_BOOL("SpellOutMonthsFrom046", SpellOutMonthsFrom046)
    DARO_READ_BOOL("Ignore370FUnlessOnlyPlace", Ignore370FUnlessOnlyPlace)
    DARO_READ_BOOL("Ignore370CIfAOrBPresent", Ignore370CIfAOrBPresent)
    DARO_READ_BOOL("DoNotInvertX00Fields", DoNotInvertX00Fields)
    DARO_READ_BOOL("AlwaysInclude665Field", AlwaysInclude665Field)
    DARO_READ_BOOL("AlwaysInclude663Field", AlwaysInclude663Field)
    DARO_READ_BOOL("WikimediaUseHelperPanel", WikimediaUseHelperPanel)
    DARO_READ_BOOL("FieldChangeFormShowMarcDefinition", FieldChangeFormShowMarcDefinition)
    DARO_READ_BOOL("VerificationReportIncludeOnlyNotFound", VerificationReportIncludeOnlyNotFound)
    DARO_READ_BOOL("TextsTab400LookForSubfieldC", TextsTab400LookForSubfieldC)
    DARO_READ_BOOL("SaveRecordOnExit", SaveRecordOnExit)
    DARO_READ_BOOL("Ignore370FIf373Present", Ignore370FIf373Present)
    DARO_READ_BOOL("Field678Field372IncludeSAndT", Field678Field372IncludeSAndT)
    DARO_READ_BOOL("Field678Field373IncludeSAndT", Field678Field373IncludeSAndT)
    DARO_READ_BOOL("Field678Field373RemoveDateQualifier", Field678Field373RemoveDateQualifier)
    DARO_READ_BOOL("Field678Field374IncludeSAndT", Field678Field374IncludeSAndT)
    DARO_READ_BOOL("NafSeriesMayMatch372", NafSeriesMayMatch372)
    DARO_READ_BOOL("RomanizationKoreanUseRevisedScheme", RomanizationKoreanUseRevisedScheme)
    DARO_READ_BOOL("WikimediaConsolidate046", WikimediaConsolidate046)
    DARO_READ_BOOL("DeriveFlipRemove4xx", DeriveFlipRemove4xx)
    DARO_READ_BOOL("Parenthetical130DoSomething", Parenthetical130DoSomething)
    DARO_READ_BOOL("Parenthetical130BestGuess", Parenthetical130BestGuess)
    VerificationNotFoundContinue_Let(r.BoolOr("VerificationNotFoundContinue", s.WebVerifier.VerificationNotFoundContinue));
    DARO_READ_BOOL("NewRecordCreate430ForSeriesP", NewRecordCreate430ForSeriesP)
    DARO_READ_BOOL("DeriveFlipRemove5XX", DeriveFlipRemove5XX)
    DARO_READ_BOOL("HostModeInclude0InOutput", HostModeInclude0InOutput)
    DARO_READ_BOOL("HostModeAlsoSaveToFile", HostModeAlsoSaveToFile)
    DARO_READ_BOOL("FixedFieldsContainOnlyNacoValues", FixedFieldsContainOnlyNacoValues)
    DARO_READ_BOOL("RefForOldHeadingDeathDate", RefForOldHeadingDeathDate)
    ConvertDecimalCoordinates_Let(r.BoolOr("ConvertDecimalCoordinates", s.Validator.ConvertDecimalCoordinates));
    DARO_READ_BOOL("Propagate370Country", Propagate370Country)
    DARO_READ_BOOL("Replicate410Initials", Replicate410Initials)
    DARO_READ_BOOL("TextsTabDoNotAddTo670", TextsTabDoNotAddTo670)
    DARO_READ_BOOL("ViafIsni510To373", ViafIsni510To373)
    DARO_READ_BOOL("GnisRetainFirstCoordinatesOnly", GnisRetainFirstCoordinatesOnly)
    DARO_READ_BOOL("SeparateVariantsWithSemicolons", SeparateVariantsWithSemicolons)
    DARO_READ_BOOL("CoerceIncomingProvisionalEtcToFull", CoerceIncomingProvisionalEtcToFull)
    DARO_READ_BOOL("ForceRdaGenderToLcdgt", ForceRdaGenderToLcdgt)
    DARO_READ_BOOL("RdaRotateConference", RdaRotateConference)
    DARO_READ_BOOL("DuplicateIso375AsLcdgt", DuplicateIso375AsLcdgt)
    ViafIgnoreRelatedTitles_Let(r.BoolOr("ViafIgnoreRelatedTitles", s.Viaf.ViafIgnoreRelatedTitles));
    DARO_READ_BOOL("SuiteOfRdaChanges", SuiteOfRdaChanges)
    DARO_READ_BOOL("UseDoubleWidthDiacritics", UseDoubleWidthDiacritics)
    DARO_READ_BOOL("No670BAskForHelp", No670BAskForHelp)
    DARO_READ_BOOL("AddMissing400s", AddMissing400s)
    DARO_READ_BOOL("AuthorityBatchGoToDisplay", AuthorityBatchGoToDisplay)
    DARO_READ_BOOL("AuthorityBatchIncludeShadow", AuthorityBatchIncludeShadow)
    NoFormerHeadingForNameTitle_Let(r.BoolOr("NoFormerHeadingForNameTitle", s.Batch.NoFormerHeadingForNameTitle));
    AllowEdtfInSAndT_Let(r.BoolOr("AllowEdtfInSAndT", s.Validator.AllowEdtfInSAndT));
    DARO_READ_BOOL("New670SerialsUse588", New670SerialsUse588)
    // Kept but not read back by older versions; read so that a change survives a restart.
    DARO_READ_BOOL("Field382UseSubfieldE", Field382UseSubfieldE)
#undef DARO_READ_BOOL
    AdjustAuthority370Punctuation_Let(r.TruthOr("AdjustAuthority370Punctuation", s.Validator.AdjustAuthority370Punctuation));
    Add024ForWikidata_Let(r.Truth("Add024ForWikidata", "True"));
    DescriptorsEnglishOnly_Let(r.Truth("DescriptorsEnglishOnly", "False"));
    FindAGraveCreate046_Let(r.Truth("FindAGraveCreate046", "True"));
    FindAGraveCreate370_Let(r.Truth("FindAGraveCreate370", "True"));
    FindAGraveCreate678_Let(r.Truth("FindAGraveCreate678", "False"));
    ValidationShowChangesMade_Let(r.Truth("ValidationShowChangesMade", "True"));
    WikidataIdentifierOnlyIf2_Let(r.Truth("WikidataIdentifierOnlyIf2", "False"));
    WikidataIdentifierOnlyIfURI_Let(r.Truth("WikidataIdentifierOnlyIfURI", "True"));
    WikidataIdentifierIn670_Let(r.Truth("WikidataIdentifierIn670", "False"));
    MakeNoChange_Let(r.Truth("MakeNoChange", "False"));
    LcWaitTillReadyIncludeSearch_Let(r.Truth("LcWaitTillReadyIncludeSearch", "False"));
    LcWaitTillReadyIncludeRetrieval_Let(r.Truth("LcWaitTillReadyIncludeRetrieval", "true"));
    LcWaitTillReadyIncludeRwoRequest_Let(r.Truth("LcWaitTillReadyIncludeRwoRequest", "False"));
    LcWaitTillReadyMaximum_Let(SettingsText::LeadingInteger16(r.TextOr("LcWaitTillReadyMaximum", "10"), 10));
    DoNotVerifyIf0Or1Present_Let(r.Truth("DoNotVerifyIf0Or1Present", "False"));
    Combine046Fields_Let(r.TruthOr("Combine046Fields", rda.Combine046Fields));
    SetFieldGenerationSwitch(1, kSw377From041Personal, r.BoolFallback("Add377From041Personal", "False", false));
    SetFieldGenerationSwitch(1, kSw377From041Corporate, r.BoolFallback("Add377From041Corporate", "False", false));
    SetFieldGenerationSwitch(1, kSw377From041Title, r.BoolFallback("Add377From041Title", "False", false));
    SetFieldGenerationSwitch(1, kSw377From041Place, r.BoolFallback("Add377From041Place", "False", false));
    SetFieldGenerationSwitch(1, kSwApplyTexts, r.BoolFallback("ApplyTextsNewRecords", "False", false));
    SetFieldGenerationSwitch(2, kSwApplyTexts, r.BoolFallback("ApplyTextsExistingRecords", "False", false));
    {
        std::string sf0 = "TFFTFTFFFF";
        std::string sf4 = r.TextOr("VerificationGenerateSubfield4", s.WebVerifier.VerificationAddSubfield4);
        if (sf4.size() < 10) sf4 = "FFFFFFFFFF";
        bool combine = false;
        ClearIfFlagged(combine, sf0.find('T') != std::string::npos || sf4.find('T') != std::string::npos);
        CombineCombinableFields_Let(combine);
        VerificationGenerateSubfield0_Let(sf0);
        VerificationGenerateSubfield4_Let(sf4);
    }
    {
        std::string fallback;
        fallback += s.AutomaticVerificationOnArrival ? 'T' : 'F';
        fallback += s.AutomaticVerificationAfterChange ? 'T' : 'F';
        fallback += s.AutomaticVerificationAfterWebTab ? 'T' : 'F';
        fallback += s.AutomaticVerificationIfVerified ? 'T' : 'F';
        std::string v = r.TextOr("AutomaticVerification", fallback);
        AutomaticVerificationOnArrival_Let(SettingsText::Mid(v, 1, 1) == "T");
        AutomaticVerificationAfterChange_Let(SettingsText::Mid(v, 2, 1) == "T");
        AutomaticVerificationAfterWebTab_Let(SettingsText::Mid(v, 3, 1) == "T");
        AutomaticVerificationIfVerified_Let(SettingsText::Mid(v, 4, 1) == "T");
    }
    WikidataFollowUpLCCN_Let(r.TruthOr("WikidataFollowUpLCCN", s.WikidataFollowUpLCCN));
    Z3950EnglishCatalogingOnly_Let(r.TruthOr("Z3950EnglishCatalogingOnly", s.Z3950EnglishCatalogingOnly));
    WikidataAllowAllUnicode_Let(r.TruthOr("WikidataAllowAllUnicode", s.WikidataAllowAllUnicode));
    GenerateMusicFieldsFrom6xx_Let(r.TruthOr("GenerateMusicFieldsFrom6xx", s.GenerateMusicFieldsFrom6xx));
    RdaPreview372_Let(r.TruthOr("RdaPreview372", rda.AuthorityAdd372Preview));
    DeviSignon_Let(r.Text("DeviSignon"));
    if (restoring) {
        DeviPassword_Let(passwordInUse);
    } else if (hooks.UnscramblePassword) {
        std::string stored = r.Text("DeviPassword");
        DeviPassword_Let(stored.empty() ? std::string() : hooks.UnscramblePassword(stored));
    }
}

}  // namespace PellworthClassCode
