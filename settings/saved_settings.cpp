#include "settings/saved_settings.h"

#include "record/text/ini.h"
#include "settings/conversions.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/settings_store.h"
#include "settings/skip_lists.h"
#include "settings/ui_sink.h"

using SettingsText::BoolText;
using SettingsText::Trim;

namespace {

// Keys the start-up reset reads before it reaches "ParameterSaveMode", and so always
// from the per-user store. In store mode 1 they are written there as well, so that the
// values saved into "RIVEZOZ" are found again at the next start.
const char* const kReadBeforeSaveMode[] = {
    "Field371DefaultCountry", "MeshSearchingPrefix", "MeshUserAgent", "Field670SourceBook",
    "Field670SourceComputer", "Field670SourcePoster", "Field670SourceSeries",
    "Field670SourceVideo", "LocallyDefinedAuthorityTags", "WikimediaIdentifiersAlwaysSkip",
    "WikimediaIdentifiersNeverSkip", "Field670SourceCD", "Field670SourceCassette",
    "Field670SourceSoundOther", "Field670SourceScore", "Field670SourceCipPrefix",
    "Field510ITexts", "ExeModeInputFolder", "ExeModeOutputFolder",
    "RomanizationLanguagesToDisplay", "DefaultIndicatorsForNewFields",
    "DefaultSubjectSystemCode", "VerificationTags", "FieldsForSubfield2", "ConfigurationPath",
    "NacoSymbol", "SubjectsOfInterest", "WikimediaLanguagesToIgnore", "MyTextsSelected",
    "DefaultCatalogingSourceCode", "ViafBoldTags", "RdaAppendixesSelected", "LanguageCodeList",
    "DefaultTab", "DefaultWebResource", "DisplayFontSize", "CaptionFontSize",
    "OtherTextFontSize", "RecordFixedFieldFontSize", "AssistRadioButton", "AddFieldStatus043",
    "AddFieldStatus336", "AddFieldStatus370", "AddFieldStatus375", "AddFieldStatus377",
    "AddFieldStatus382", "AddFieldStatus384", "Viaf670Retention", "ViafBoldOption",
    "Wikidata670Order", "WikimediaEmptyDateOption", "OutputFileHandling",
    "SpecialCharacterDisplayMode", "FixedFieldHelpSource", "FixedFieldErrorBackgroundColor",
    "ParameterSaveMode"};

bool ReadBeforeSaveMode(const std::string& key) {
    std::string k = SettingsText::Upper(key);
    for (const char* early : kReadBeforeSaveMode) {
        if (SettingsText::Upper(early) == k) return true;
    }
    return false;
}

class Writer {
public:
    explicit Writer(std::string application) : app_(std::move(application)) {}

    void Text(const std::string& section, const std::string& key, const std::string& value) {
        PellworthClassCode::SaveSettingValue(app_, section, key, value);
        PellworthClassCodeState& s = PellworthState();
        bool early = section == "Subfield2" || section == "ChoicesTab" ||
                     (section == "General" && ReadBeforeSaveMode(key));
        if (s.ParameterSaveMode == 1 && early) {
            s.ParameterSaveMode = 0;
            PellworthClassCode::SaveSettingValue(kSettingsApplication, section, key, value);
            s.ParameterSaveMode = 1;
        }
    }
    void Text(const std::string& key, const std::string& value) { Text("General", key, value); }
    void Bool(const std::string& key, bool value) { Text(key, BoolText(value)); }
    void Int(const std::string& key, long value) { Text(key, std::to_string(value)); }
    void Pair(const std::string& key, int position) {
        const auto& t = PellworthState().FieldGenerationTable;
        Text(key, PellworthClassCode::BoolPairText(t[1][position], t[2][position]));
    }
    const std::string& App() const { return app_; }

private:
    std::string app_;
};

}  // namespace

std::string RetentionText() {
    const auto& r = PellworthState().ChoicesTabRetention;
    std::string text(8, 'T');
    for (int i = 0; i < 8; ++i) {
        if (!r[i]) text[i] = 'F';
    }
    if (!r[8]) text += 'F';
    return text;
}

std::string AutomaticVerificationText() {
    const PellworthClassCodeState& s = PellworthState();
    std::string t;
    t += s.AutomaticVerificationOnArrival ? 'T' : 'F';
    t += s.AutomaticVerificationAfterChange ? 'T' : 'F';
    t += s.AutomaticVerificationAfterWebTab ? 'T' : 'F';
    t += s.AutomaticVerificationIfVerified ? 'T' : 'F';
    return t;
}

void Preview_SaveChoicesSelection(int listNumber, const std::string& text) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "ChoicesTab",
                                         "SelectedItem" + std::to_string(listNumber), text);
}

void Preview_SaveSettings(bool selectionOnly, const std::string& settingsFile) {
    PellworthClassCodeState& s = PellworthState();
    // Each file is written once, when the save ends (also when a writer raises an error).
    Ini::WriteBatch batch;
    Writer w(settingsFile.empty() ? std::string(kSettingsApplication) : settingsFile);
    OptionSetHooks& hooks = OptionHooks();
    // An exported settings file never carries a password.
    bool withPasswords = s.ParameterSaveMode != 2;

    // 1.
    w.Text("MyTextsSelected", Trim(s.MyTextsSelected));
    if (selectionOnly) return;
    // 2, 3.
    if (hooks.SaveWebResources) hooks.SaveWebResources(w.App());
    if (hooks.SaveConnectionProfiles) hooks.SaveConnectionProfiles(w.App(), withPasswords);
    // 4. Through the writer, for the mirror of store mode 1.
    w.Text("WikimediaIdentifiersAlwaysSkip", AlwaysSkipToStored(s.WikimediaIdentifiersAlwaysSkip));
    w.Text("WikimediaIdentifiersNeverSkip", NeverSkipToStored(s.WikimediaIdentifiersNeverSkip));
    // 5.
    w.Text("ConfigurationPath", s.FldOrderFolder);
    w.Text("SubjectsOfInterest", s.RdaAssistant.SubjectsOfInterest);
    w.Text("NacoSymbol", s.Nuc);
    w.Text("Field670SourceBook", s.New670SourceOther);
    w.Text("Field670SourceCD", s.New670SourceCD);
    w.Text("Field670SourceCassette", s.New670SourceCassette);
    // Written under the key it is read from.
    w.Text("Field670SourceSoundOther", s.New670SourceOtherSound);
    w.Text("Field670SourceScore", s.New670SourceScore);
    w.Text("Field670SourceComputer", s.New670SourceComputer);
    w.Text("Field670SourcePoster", s.New670SourcePoster);
    w.Text("Field670SourceSeries", s.New670SourceSeries);
    w.Text("Field670SourceVideo", s.New670SourceVideo);
    w.Text("WikimediaLanguagesToIgnore",
           Trim(SettingsText::ReplaceAll(s.WikimediaLanguagesToIgnore, "*", " ")));
    w.Text("Field510ITexts", s.Field510ITexts);
    // Held with a blank at each end, which the setter adds again on loading.
    w.Text("FieldsForSubfield2", Trim(s.FieldsForSubfield2));
    w.Text("DefaultIndicatorsForNewFields", s.DefaultIndicatorsForNewFields);
    w.Text("RomanizationLanguagesToDisplay", s.RomanizationLanguagesToDisplay);
    w.Text("ViafBoldTags", s.ViafBoldTags);
    w.Text("Field670SourceCipPrefix", s.Field670SourceCipPrefix);
    w.Text("LocallyDefinedAuthorityTags", s.LocallyDefinedAuthorityTags);
    w.Text("Field371DefaultCountry", s.Field371DefaultCountry);
    w.Text("DefaultCatalogingSourceCode",
           s.DefaultCatalogingSourceCode == " " ? "#" : s.DefaultCatalogingSourceCode);
    w.Text("ExeModeInputFolder", s.ExeModeInputFolder);
    w.Text("ExeModeOutputFolder", s.ExeModeoutputFolder);
    // 6.
    for (size_t i = 0; i < s.Subfield2Terms.size(); ++i) {
        w.Text("Subfield2", std::to_string(i), s.Subfield2Terms[i]);
    }
    w.Text("Subfield2", std::to_string(s.Subfield2Terms.size()), "NONE");
    for (size_t k = s.Subfield2Terms.size() + 1;; ++k) {
        if (PellworthClassCode::GetSettingValue(w.App(), "Subfield2", std::to_string(k)).empty()) break;
        w.Text("Subfield2", std::to_string(k), "");
    }
    // 7.
    w.Text("VerificationTags", s.VerificationTags);
    w.Text("Generate678TheFirstWord", Trim(s.Generate678TheFirstWord));
    w.Text("Generate678TheLastWord", Trim(s.Generate678TheLastWord));
    w.Text("Generate678TheInternalWord", Trim(s.Generate678TheInternalWord));
    w.Text("DefaultSubjectSystemCode", Trim(s.DefaultSubjectSystemCode));
    w.Text("DeviSignon", Trim(s.DeviSignon));
    // Only in its scrambled form, and never into an exported file.
    if (withPasswords && hooks.ScramblePassword) {
        w.Text("DeviPassword", hooks.ScramblePassword(Trim(s.DeviPassword)));
    }
    // 8, 9.
    if (hooks.SaveVerifySettings) hooks.SaveVerifySettings(w.App());
    OptionUi().RebuildRomanizeMenu(s.RomanizationLanguagesToDisplay);
    // 10.
    w.Text("RdaAppendixesSelected", s.RdaAppendixesSelected);
    w.Text("MeshSearchingPrefix", s.MeshSearchingPrefix);
    w.Text("MeshUserAgent", s.MeshUserAgent);
    w.Int("Wikidata670Order", s.Wikidata670Order);
    w.Int("DefaultTab", s.DefaultTab);
    w.Int("DefaultWebResource", s.DefaultWebResource);
    w.Int("DisplayFontSize", s.DisplayFontSize);
    w.Int("CaptionFontSize", s.CaptionFontSize);
    w.Int("OtherTextFontSize", s.OtherTextFontSize);
    w.Int("RecordFixedFieldFontSize", s.RecordFixedFieldFontSize);
    w.Int("Generate678TheOption", s.Generate678TheOption);
    w.Int("LanguageCodeList", s.LanguageCodeList);
    // 11.
    OptionUi().ShowIso639LanguageList(s.LanguageCodeList == 1);
    // 12.
    const char* statusKeys[7] = {"AddFieldStatus043", "AddFieldStatus336", "AddFieldStatus370",
                                 "AddFieldStatus375", "AddFieldStatus377", "AddFieldStatus382",
                                 "AddFieldStatus384"};
    for (int i = 0; i < 7; ++i) w.Int(statusKeys[i], s.AddFieldStatus[i]);
    w.Int("WikimediaEmptyDateOption", s.WikimediaEmptyDateOption);
    w.Int("OutputFileHandling", s.OutputFileHandling);
    w.Int("ParameterSaveMode", s.ParameterSaveMode);
    w.Int("SpecialCharacterDisplayMode", s.SpecialCharacterDisplayMode);
    w.Int("FixedFieldHelpSource", s.FixedFieldHelpSource);
    w.Int("FixedFieldErrorBackgroundColor", s.FixedFieldErrorBackgroundColor);
    w.Int("Viaf670Retention", s.Viaf670Retention);
    w.Int("ViafBoldOption", s.ViafBoldOption);
    w.Int("AssistRadioButton", s.AssistRadioButton);
    w.Bool("AssistTabLocked", s.AssistTabLocked);
    // 13.
    OptionUi().ApplyCaptionFontSize(s.CaptionFontSize);
    // 14.
    const auto& t = s.FieldGenerationTable;
    const RdaAssistantValues& rda = s.RdaAssistant;
    const ValidatorValues& val = s.Validator;
    const WebVerifierValues& web = s.WebVerifier;
    w.Bool("Generate024FromWikimedia", web.Generate024FromWikimedia);
    w.Bool("CoerceNonSubjectRecordsToRDA", s.CoerceNonSubjectRecordsToRda);
    w.Bool("Field024", t[1][kSw024]);
    w.Pair("Field043", kSw043);
    w.Pair("Field046", kSw046);
    w.Pair("Field336", kSw336);
    w.Pair("Field368", kSw368);
    w.Pair("Field370", kSw370);
    w.Bool("Field370Country", rda.AuthorityAdd370Country);
    w.Bool("Field370InAllCases", rda.AuthorityAdd370InAllCases);
    w.Pair("Field372", kSw372);
    w.Bool("Field372Main", rda.AuthorityAdd372Main);
    w.Bool("Field372Session", rda.AuthorityAdd372Session);
    w.Pair("Field373", kSw373);
    w.Bool("Field373CorporateConference", t[1][kSw373CorporateConference]);
    w.Bool("Field373Title", t[1][kSw373Title]);
    w.Bool("Field373NonCommercial", t[1][kSw373NonCommercial]);
    w.Pair("Field376", kSw376);
    w.Pair("Field377", kSw377);
    w.Bool("Field377EvenIfNoSubfieldL", rda.AuthorityAdd377EvenIfNoSubfieldL);
    w.Pair("Field378", kSw378);
    w.Pair("Field380", kSw380);
    w.Pair("Field381", kSw381);
    w.Bool("Field381ForAllUnnumberedSeries", rda.AuthorityAdd381ForAllUnnumberedSeries);
    w.Pair("Field382", kSw382);
    w.Pair("Field383", kSw383);
    w.Pair("Field384", kSw384);
    w.Bool("Field510", rda.AuthorityAdd510);
    w.Pair("Field781", kSw781);
    w.Bool("New670Include100", s.New670Include100);
    w.Bool("New670Include110", s.New670Include110);
    w.Bool("New670Include111", s.New670Include111);
    w.Bool("New670Include130", s.New670Include130);
    w.Bool("PersonalName670BAlways", s.PersonalName670BAlways);
    w.Bool("Field642DPCC", s.Add642DPCC);
    w.Bool("Existing510WBecomesI", s.Existing510WBecomesI);
    w.Bool("Existing530WBecomesI", s.Existing530WBecomesI);
    w.Bool("NewAddWemiFields", s.NewAddWemiFields);
    w.Bool("Field380ForAllSeries", rda.AuthorityAdd380ForAllSeries);
    w.Bool("PresentRecordPreview", s.PresentRecordPreview);
    w.Bool("UndifferentiatedForce100Change", s.UndifferentiatedForce100Change);
    w.Bool("Field382UseSubfieldE", s.Field382UseSubfieldE);
    w.Bool("WebTabFlipToTxtTab", s.WebTabFlipToTxtTab);
    w.Bool("WikipediaCreateEmpty670Field", s.WikipediaCreateEmpty670Field);
    w.Bool("IncludeTheIn678sFor41X", s.IncludeTheIn678sFor41X);
    w.Bool("New670IncludeGMD", s.New670IncludeMD);
    w.Bool("LowercaseFirstWordIn368Etc", s.LowercaseFirstWordIn368Etc);
    w.Bool("ReplaceFullStopsWithCommasIn1X1", s.ReplaceFullStopsWithCommasIn1X1);
    w.Bool("ReplaceFullStopsWithCommasIn373", s.ReplaceFullStopsWithCommasIn373);
    w.Bool("Ignore370FUnlessOnlyPlace", s.Ignore370FUnlessOnlyPlace);
    w.Bool("SpellOutMonthsFrom046", s.SpellOutMonthsFrom046);
    w.Bool("Ignore370CIfAOrBPresent", s.Ignore370CIfAOrBPresent);
    w.Bool("DoNotInvertX00Fields", s.DoNotInvertX00Fields);
    w.Bool("AlwaysInclude665Field", s.AlwaysInclude665Field);
    w.Bool("AlwaysInclude663Field", s.AlwaysInclude663Field);
    w.Bool("WikimediaUseHelperPanel", s.WikimediaUseHelperPanel);
    w.Bool("FieldChangeFormShowMarcDefinition", s.FieldChangeFormShowMarcDefinition);
    w.Bool("VerificationReportIncludeOnlyNotFound", s.VerificationReportIncludeOnlyNotFound);
    w.Bool("TextsTab400LookForSubfieldC", s.TextsTab400LookForSubfieldC);
    w.Bool("SaveRecordOnExit", s.SaveRecordOnExit);
    w.Bool("Ignore370FIf373Present", s.Ignore370FIf373Present);
    w.Bool("NafSeriesMayMatch372", s.NafSeriesMayMatch372);
    w.Bool("Field678Field372IncludeSAndT", s.Field678Field372IncludeSAndT);
    w.Bool("Field678Field373IncludeSAndT", s.Field678Field373IncludeSAndT);
    w.Bool("Field678Field373RemoveDateQualifier", s.Field678Field373RemoveDateQualifier);
    w.Bool("Field678Field374IncludeSAndT", s.Field678Field374IncludeSAndT);
    w.Bool("RomanizationKoreanUseRevisedScheme", s.RomanizationKoreanUseRevisedScheme);
    w.Bool("WikimediaConsolidate046", s.WikimediaConsolidate046);
    w.Bool("Add377Title", t[0][kSw377Title]);
    w.Bool("Add377Personal", t[0][kSw377Personal]);
    w.Bool("Add377Corporate", t[0][kSw377Corporate]);
    w.Bool("Add377From041Personal", t[1][kSw377From041Personal]);
    w.Bool("Add377From041Corporate", t[1][kSw377From041Corporate]);
    w.Bool("Add377From041Title", t[1][kSw377From041Title]);
    w.Bool("Add377From041Place", t[1][kSw377From041Place]);
    w.Bool("ApplyTextsNewRecords", t[1][kSwApplyTexts]);
    w.Bool("ApplyTextsExistingRecords", t[2][kSwApplyTexts]);
    w.Bool("HostModeInclude0InOutput", s.HostModeInclude0InOutput);
    w.Bool("HostModeAlsoSaveToFile", s.HostModeAlsoSaveToFile);
    w.Text("VerificationGenerateSubfield4", s.VerificationGenerateSubfield4);
    w.Bool("FixedFieldsContainOnlyNacoValues", s.FixedFieldsContainOnlyNacoValues);
    w.Bool("RefForOldHeadingDeathDate", s.RefForOldHeadingDeathDate);
    w.Bool("ConvertDecimalCoordinates", val.ConvertDecimalCoordinates);
    w.Bool("DeriveFlipRemove4xx", s.DeriveFlipRemove4xx);
    w.Bool("Propagate370Country", s.Propagate370Country);
    w.Bool("Replicate410Initials", s.Replicate410Initials);
    w.Bool("TextsTabDoNotAddTo670", s.TextsTabDoNotAddTo670);
    w.Bool("ViafIsni510To373", s.ViafIsni510To373);
    w.Bool("GnisRetainFirstCoordinatesOnly", s.GnisRetainFirstCoordinatesOnly);
    w.Bool("Parenthetical130DoSomething", s.Parenthetical130DoSomething);
    w.Bool("Parenthetical130BestGuess", s.Parenthetical130BestGuess);
    w.Bool("VerificationNotFoundContinue", web.VerificationNotFoundContinue);
    w.Bool("NewRecordCreate430ForSeriesP", s.NewRecordCreate430ForSeriesP);
    w.Bool("DeriveFlipRemove5xx", s.DeriveFlipRemove5XX);
    w.Bool("SeparateVariantsWithSemicolons", s.SeparateVariantsWithSemicolons);
    w.Bool("CoerceIncomingProvisionalEtcToFull", s.CoerceIncomingProvisionalEtcToFull);
    w.Bool("ForceRdaGenderToLcdgt", s.ForceRdaGenderToLcdgt);
    w.Bool("CombineCombinableFields", false);
    w.Bool("RdaRotateConference", s.RdaRotateConference);
    w.Bool("DuplicateIso375AsLcdgt", s.DuplicateIso375AsLcdgt);
    w.Bool("ViafIgnoreRelatedTitles", s.Viaf.ViafIgnoreRelatedTitles);
    w.Bool("SuiteOfRdaChanges", s.SuiteOfRdaChanges);
    w.Bool("UseDoubleWidthDiacritics", s.UseDoubleWidthDiacritics);
    w.Bool("DuplicateTitleAs430", s.DuplicateTitleAs430);
    w.Bool("HostModeLockRecord", s.HostModeLockRecord);
    w.Bool("AuthorityBatchGoToDisplay", s.AuthorityBatchGoToDisplay);
    w.Bool("AuthorityBatchIncludeShadow", s.AuthorityBatchIncludeShadow);
    w.Bool("No670BAskForHelp", s.No670BAskForHelp);
    w.Bool("AddMissing400s", s.AddMissing400s);
    w.Bool("NoFormerHeadingForNameTitle", s.Batch.NoFormerHeadingForNameTitle);
    w.Bool("AdjustAuthority370Punctuation", val.AdjustAuthority370Punctuation);
    w.Bool("AllowEdtfInSAndT", val.AllowEdtfInSAndT);
    w.Bool("New670SerialsUse588", s.New670SerialsUse588);
    w.Bool("Combine046Fields", rda.Combine046Fields);
    w.Text("AutomaticVerification", AutomaticVerificationText());
    w.Bool("WikidataFollowUpLCCN", s.WikidataFollowUpLCCN);
    w.Bool("Z3950EnglishCatalogingOnly", s.Z3950EnglishCatalogingOnly);
    w.Bool("WikidataAllowAllUnicode", s.WikidataAllowAllUnicode);
    w.Bool("GenerateMusicFieldsFrom6xx", s.GenerateMusicFieldsFrom6xx);
    w.Bool("RdaPreview372", rda.AuthorityAdd372Preview);
    w.Bool("Add380Controlled", rda.AuthorityAdd380Controlled);
    w.Bool("Add024ForWikidata", s.Add024ForWikidata);
    w.Bool("DescriptorsEnglishOnly", s.DescriptorsEnglishOnly);
    w.Bool("FindAGraveCreate046", s.FindAGraveCreate046);
    w.Bool("FindAGraveCreate370", s.FindAGraveCreate370);
    w.Bool("FindAGraveCreate678", s.FindAGraveCreate678);
    w.Bool("ValidationShowChangesMade", s.ValidationShowChangesMade);
    w.Bool("WikidataIdentifierOnlyIf2", s.WikidataIdentifierOnlyIf2);
    w.Bool("WikidataIdentifierOnlyIfURI", s.WikidataIdentifierOnlyIfURI);
    w.Bool("WikidataIdentifierIn670", s.WikidataIdentifierIn670);
    w.Bool("MakeNoChange", s.MakeNoChange);
    w.Bool("LcWaitTillReadyIncludeSearch", web.LcWaitTillReadyIncludeSearch);
    w.Bool("LcWaitTillReadyIncludeRetrieval", web.LcWaitTillReadyIncludeRetrieval);
    w.Bool("LcWaitTillReadyIncludeRwoRequest", web.LcWaitTillReadyIncludeRwoRequest);
    w.Int("LcWaitTillReadyMaximum", web.LcWaitTillReadyMaximum);
    w.Bool("DoNotVerifyIf0Or1Present", web.DoNotVerifyIf0Or1Present);
    // 15.
    w.Text("ChoicesTab", "Retention", RetentionText());
    // The death-date switches of the 046 builder, which the reset reads from here.
    w.Text("ChoicesTab", "Calculate046HaveDeathDate", BoolText(s.Calculate046HaveDeathDate));
    w.Text("ChoicesTab", "Calculate046AddDeathDate", BoolText(s.Calculate046AddDeathDate));
}

std::string WebResourceSettingText(const WebResourceFlags& f) {
    std::string t;
    t += f.DefaultUseCode < 0 ? ' ' : static_cast<char>(50 + f.DefaultUseCode);
    t += (f.Offers670 && f.Use670) ? 'T' : 'F';
    t += (f.OffersSecondary && f.UseSecondary) ? 'T' : 'F';
    t += (f.OffersText && f.UseText) ? 'T' : 'F';
    t += (f.Offers024 && f.Use024) ? 'T' : 'F';
    if (f.OffersInternal024) t += f.UseInternal024 ? 'T' : 'F';
    return t;
}

void ReadWebResourceSetting(const std::string& value, WebResourceFlags& f) {
    auto flag = [&](size_t i) { return i >= value.size() || value[i] == 'T'; };
    if (!value.empty()) {
        unsigned char c = static_cast<unsigned char>(value[0]);
        f.DefaultUseCode = c == ' ' ? -1 : static_cast<int>(c) - 50;
    }
    if (value.size() > 1) f.Use670 = value[1] == 'T';
    if (value.size() > 2) f.UseSecondary = value[2] == 'T';
    if (value.size() > 3) f.UseText = value[3] == 'T';
    f.Use024 = flag(4);
    f.UseInternal024 = flag(5);
}
