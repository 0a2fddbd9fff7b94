// The start-up reset: defaults, the first-run rule and the special reading steps.

#include <gtest/gtest.h>

#include "settings/option_set.h"
#include "settings/reset_hooks.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/ui_sink.h"
#include "settings_test_support.h"
#include "silent_option_ui_sink.h"

using namespace PellworthClassCode;

namespace {

// Stands in for the user interface and records what the reset pushes to it. The sink is registered
// by address, so each test sets it back to nullptr before the local object goes out of scope.
class MenuSink : public SilentOptionUiSink {
public:
    int batchCalls = 0;
    // Starts as true, so a false seen after the reset can only have come from a call.
    bool batchEnabled = true;
    std::vector<std::string> subfield2;
    void EnableBatchMenu(bool e) override { ++batchCalls; batchEnabled = e; }
    void FillSubfield2List(const std::vector<std::string>& t, int) override { subfield2 = t; }
};

// Writes through SaveSettingValue, so the value lands in the store that the current
// ParameterSaveMode selects; set the mode before calling this.
void Store(const std::string& key, const std::string& value, const std::string& section = "General") {
    SaveSettingValue(kSettingsApplication, section, key, value);
}

// With nothing stored, the missing DefaultTab key makes this a first run, so the values below mix
// plain defaults with those that only a first run gives.
TEST(ResetProperties, EmptyStoreGivesDefaultsAndFirstRunValues) {
    TempConfigHome home;
    MenuSink sink;
    SetOptionUiSink(&sink);
    ResetProperties("");
    SetOptionUiSink(nullptr);
    const PellworthClassCodeState& s = PellworthState();
    EXPECT_EQ(s.Nuc, kNucPlaceholder);
    EXPECT_TRUE(s.Existing510WBecomesI);
    EXPECT_TRUE(s.DeriveFlipRemove5XX);
    EXPECT_TRUE(ViafPushes().ViafIgnoreRelatedTitles);
    EXPECT_TRUE(WebVerifierPushes().VerificationNotFoundContinue);
    // The 678 article rule: neither it nor the older switch is stored, so its default stands.
    EXPECT_EQ(s.Generate678TheOption, 2);
    EXPECT_EQ(s.Subfield2Terms, (std::vector<std::string>{"lcsh", "naf"}));
    EXPECT_EQ(sink.subfield2, s.Subfield2Terms);
    // With no batch headings stored, the reset still reports the menu state, once and as disabled.
    EXPECT_EQ(sink.batchCalls, 1);
    EXPECT_FALSE(sink.batchEnabled);
    // The reset also writes: the version is in the store afterwards although nothing was saved.
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "CurrentVersion"), Version_Get());
    EXPECT_EQ(s.VerificationGenerateSubfield0, "TFFTFTFFFF");
    EXPECT_FALSE(s.CombineCombinableFields);
    EXPECT_FALSE(s.AutomaticVerificationOnArrival);
    EXPECT_TRUE(s.AutomaticVerificationIfVerified);
    EXPECT_EQ(s.Generate678TheFirstWord, std::string(" ") + kGenerate678WordListA + " ");
    EXPECT_TRUE(RdaAssistantPushes().AuthorityAdd370Country);
    // The first argument picks a row of switches and the second the switch in it. The same switch
    // can differ by row: kSw043 is on in row 1 but off in rows 0 and 2.
    EXPECT_TRUE(FieldGenerationSwitch(1, kSw043));
    EXPECT_FALSE(FieldGenerationSwitch(2, kSw043));
    EXPECT_TRUE(FieldGenerationSwitch(0, kSw373));
    EXPECT_FALSE(FieldGenerationSwitch(0, kSw043));
    EXPECT_TRUE(FieldGenerationSwitch(2, kSw373Title));
    EXPECT_EQ(s.FldOrderFolder, DefaultConfigurationFolder());
    EXPECT_EQ(s.CharacterSetIn, "U");
    EXPECT_EQ(s.SessionTimeStamp.size(), 15u);
    EXPECT_EQ(s.DefaultWebResource, 3);
    EXPECT_EQ(s.AddFieldStatus[kStatus384], 3);
}

// The stored texts are mostly out of range, empty, too short or in an older form, so each
// expectation shows the rule applied on reading, not a plain copy.
TEST(ResetProperties, StoredValuesGoThroughTheSetters) {
    TempConfigHome home;
    // The presence of this key is what rules out a first run.
    Store("DefaultTab", "0");
    Store("DefaultSubjectSystemCode", "z");
    Store("DefaultCatalogingSourceCode", "x");
    // Out of range gives 0, not the default: with nothing stored this status is 3.
    // WikimediaEmptyDateOption below behaves differently, as its 5 becomes 2.
    Store("AddFieldStatus384", "7");
    Store("WikimediaEmptyDateOption", "5");
    Store("OutputFileHandling", "6");
    Store("Wikidata670Order", "4");
    Store("LanguageCodeList", "2");
    Store("AssistRadioButton", "5");
    Store("ViafBoldTags", "");
    // Blanks become asterisks around each code, giving "*ger*fre*", so a code can be looked up
    // with its delimiters and not match part of another.
    Store("WikimediaLanguagesToIgnore", " ger fre ");
    Store("ExeModeInputFolder", "/srv/in");
    // This one key turns on 100, 111 and 130, while 110 follows its own key below and stays off.
    Store("New670Include1xx", "True");
    Store("New670Include110", "False");
    Store("Field373CorporateConference", "False");
    // The part before the slash goes to row 1 and the part after it to row 2, so kSw382 ends up on
    // in row 1 and off in row 2.
    Store("Field382", "True/False");
    Store("Field043", "True");
    Store("Field670SourcePoster", "  ");
    // The option is stored but empty, so the older switch on the next line decides and gives 1.
    // With neither key stored the result is 2.
    Store("Generate678TheOption", "");
    Store("IncludeTheIn678sFor41X", "Y");
    // Two characters where ten are expected: the text is not padded to "TTFFFFFFFF" but dropped,
    // leaving ten times F.
    Store("VerificationGenerateSubfield4", "TT");
    Store("WikidataAllowAllUnicode", "True");
    // Read by position: the first two flags go off, the third stays on, and the six positions past
    // the end of the text keep true.
    Store("Retention", "FFT", "ChoicesTab");
    Store("NacoSymbol", "DLC");
    Store("HostModeLockRecord", "maybe");  // not convertible: the default stays
    ResetProperties("");
    const PellworthClassCodeState& s = PellworthState();
    EXPECT_FALSE(s.Existing510WBecomesI);  // "DefaultTab" exists: not a first run
    EXPECT_EQ(s.DefaultSubjectSystemCode, "zlocal");
    EXPECT_EQ(s.DefaultCatalogingSourceCode, "d");
    EXPECT_EQ(s.AddFieldStatus[kStatus384], 0);
    EXPECT_EQ(s.WikimediaEmptyDateOption, 2);
    EXPECT_EQ(s.OutputFileHandling, 0);
    EXPECT_EQ(s.Wikidata670Order, 0);
    EXPECT_EQ(s.LanguageCodeList, 0);
    EXPECT_EQ(s.AssistRadioButton, 0);
    EXPECT_EQ(s.ViafBoldTags, "370 372 373 374");
    EXPECT_EQ(s.WikimediaLanguagesToIgnore, "*ger*fre*");
    EXPECT_EQ(s.ExeModeInputFolder, "/srv/in/");
    EXPECT_TRUE(s.New670Include100 && s.New670Include111 && s.New670Include130);
    EXPECT_FALSE(s.New670Include110);
    EXPECT_FALSE(FieldGenerationSwitch(1, kSw373CorporateConference));
    EXPECT_TRUE(FieldGenerationSwitch(1, kSw373Title));
    EXPECT_TRUE(FieldGenerationSwitch(1, kSw382));
    EXPECT_FALSE(FieldGenerationSwitch(2, kSw382));
    EXPECT_TRUE(FieldGenerationSwitch(1, kSw043));
    EXPECT_FALSE(FieldGenerationSwitch(2, kSw043));
    EXPECT_TRUE(FieldGenerationSwitch(1, kSw381));  // absent pair keeps row 1
    EXPECT_EQ(s.New670SourcePoster, "poster recto");
    EXPECT_EQ(s.Generate678TheOption, 1);
    EXPECT_EQ(s.VerificationGenerateSubfield4, "FFFFFFFFFF");
    EXPECT_FALSE(s.GenerateMusicFieldsFrom6xx);
    EXPECT_FALSE(s.ChoicesTabRetention[0]);
    EXPECT_FALSE(s.ChoicesTabRetention[1]);
    for (int i = 2; i < 9; ++i) EXPECT_TRUE(s.ChoicesTabRetention[i]);
    EXPECT_EQ(s.Nuc, "DLC");
    // NacoSymbol alone is stored, and it fills the series usage symbol too.
    EXPECT_EQ(s.NucSeriesUsage, "DLC");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "MyTexts", "ReadOnce"), "True");
    EXPECT_FALSE(s.HostModeLockRecord);
}

// NONE acts differently in the two lists. It ends the batch headings, so Field4xx3 is not loaded,
// but in Subfield2 it is skipped and key 3 is still read.
TEST(ResetProperties, BatchSubfield2AndMigration) {
    TempConfigHome home;
    Store("Field1xx", "100 1 Smith, John", "Batch");
    Store("Field4xx1", "4001 Smith, J.", "Batch");
    Store("Field4xx2", "NONE", "Batch");
    Store("Field4xx3", "4001 Never read", "Batch");
    Store("0", "lcsh", "Subfield2");
    Store("1", "lcsh", "Subfield2");
    Store("2", "NONE", "Subfield2");
    Store("3", "fast", "Subfield2");
    Store("Field377", "True/False");
    MenuSink sink;
    SetOptionUiSink(&sink);
    ResetProperties("");
    SetOptionUiSink(nullptr);
    ASSERT_EQ(BatchPushes().Headings.size(), 2u);
    // The tag and indicators at the front, "4001 ", are split off from the heading text.
    EXPECT_EQ(BatchPushes().Headings[1].Text, "Smith, J.");
    EXPECT_TRUE(sink.batchEnabled);
    // The repeated "lcsh" is kept once and the terms come back sorted, not in key order.
    EXPECT_EQ(PellworthState().Subfield2Terms, (std::vector<std::string>{"fast", "lcsh"}));
    // Saving a shorter list empties the keys of the longer one.
    PellworthState().Subfield2Terms = {"aat"};
    Preview_SaveSettings(false, "");
    ResetProperties("");
    EXPECT_EQ(PellworthState().Subfield2Terms, (std::vector<std::string>{"aat"}));
    // The older Field377 pair is carried over to a key of its own for titles, which also turns on
    // the title switch in row 0.
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "Add377Title"), "True");
    EXPECT_TRUE(FieldGenerationSwitch(0, kSw377Title));
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "ResumeAuthorityRecord"), "");
    EXPECT_TRUE(SettingExists(kSettingsApplication, "General", "ResumeAuthorityRecord"));
}

// Two stores hold different values for one key, so the result shows which store each read used.
TEST(ResetProperties, SaveModeTakesEffectForTheLaterReads) {
    TempConfigHome home;
    Store("ParameterSaveMode", "1");
    Store("Field371DefaultCountry", "CANADA");
    Store("DuplicateTitleAs430", "True");  // read after the mode: not from this store
    // The next two values go to the store of mode 1. The reset finds them later although they were
    // saved under another application name.
    PellworthState().ParameterSaveMode = 1;
    SaveSettingValue("ignored", "General", "DuplicateTitleAs430", "False");
    SaveSettingValue("ignored", "General", "AddMissing400s", "True");
    // Back to mode 0, so the reset has to learn of mode 1 from the stored key itself.
    PellworthState().ParameterSaveMode = 0;
    ResetProperties("");
    const PellworthClassCodeState& s = PellworthState();
    EXPECT_EQ(s.ParameterSaveMode, 1);
    // Saved only in the first store, so it must be read before the mode changes.
    EXPECT_EQ(s.Field371DefaultCountry, "CANADA");
    EXPECT_FALSE(s.DuplicateTitleAs430);
    EXPECT_TRUE(s.AddMissing400s);
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "RIVEZOZ"));
}

TEST(ResetProperties, HooksRunInOrder) {
    TempConfigHome home;
    std::vector<std::string> calls;
    OptionHooks().AuthorityCacheReset = [&] { calls.push_back("cache"); };
    OptionHooks().WebVerifPropsReset = [&](const std::string&) { calls.push_back("verifprops"); };
    OptionHooks().LoadConnectionProfiles = [&](const std::string&, const std::string& nuc) {
        calls.push_back("profiles " + nuc);
    };
    OptionHooks().RestoreRequestTimes = [&](const std::string&) { calls.push_back("times"); };
    AddWorkingStateReset("test", [&] { calls.push_back("working"); });
    ResetProperties("");
    // The hooks outlive the test while their lambdas refer to the local list, so they are cleared
    // before it goes away.
    OptionHooks() = OptionSetHooks{};
    AddWorkingStateReset("test", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"cache", "verifprops", "working", "profiles ???", "times"}));
}

// Each call after the first breaks one thing: a tag starting with 6, a letter in the tag, a text
// of two characters, a tag of two digits. Only one heading is accepted.
TEST(ResetProperties, BatchHeadingChecks) {
    TempConfigHome home;
    // The list is shared state, and the count below holds only if it starts empty.
    BatchPushes().Headings.clear();
    AddBatchHeading("100", "1 ", "Smith");
    AddBatchHeading("600", "10", "Smith");
    AddBatchHeading("1a0", "10", "Smith");
    AddBatchHeading("410", "2 ", "AB");
    AddBatchHeading("10", "2 ", "ABC");
    ASSERT_EQ(BatchPushes().Headings.size(), 1u);
}

}  // namespace
