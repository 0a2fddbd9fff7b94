// The checks and clamps of the option setters.

#include <gtest/gtest.h>

#include "settings/option_set.h"
#include "settings/ui_sink.h"
#include "settings_test_support.h"
#include "silent_option_ui_sink.h"

using namespace PellworthClassCode;

namespace {

// One row pairs a setter with the member it writes, named by a pointer to member, so a single loop
// can drive the setters of unrelated options. `given` goes into the setter and `stored` is what
// the state must hold afterwards.
struct IntCase {
    void (*setter)(int);
    int PellworthClassCodeState::*field;
    int given;
    int stored;
};

TEST(Setters, IntegerRangesClampOrMap) {
    TempConfigHome home;
    // Most rows sit at or just past the end of a range: OutputFileHandling keeps 5, while 6 and -1
    // become 0. The replacement is not 0 for every option, since WikimediaEmptyDateOption turns 5
    // into 2.
    const IntCase cases[] = {
        {OutputFileHandling_Let, &PellworthClassCodeState::OutputFileHandling, 6, 0},
        {OutputFileHandling_Let, &PellworthClassCodeState::OutputFileHandling, -1, 0},
        {OutputFileHandling_Let, &PellworthClassCodeState::OutputFileHandling, 5, 5},
        {Viaf670Retention_Let, &PellworthClassCodeState::Viaf670Retention, 4, 0},
        {Viaf670Retention_Let, &PellworthClassCodeState::Viaf670Retention, 3, 3},
        {ViafBoldOption_Let, &PellworthClassCodeState::ViafBoldOption, 3, 0},
        {Wikidata670Order_Let, &PellworthClassCodeState::Wikidata670Order, 4, 0},
        {Wikidata670Order_Let, &PellworthClassCodeState::Wikidata670Order, -2, 0},
        {Wikidata670Order_Let, &PellworthClassCodeState::Wikidata670Order, 2, 2},
        {WikimediaEmptyDateOption_Let, &PellworthClassCodeState::WikimediaEmptyDateOption, 5, 2},
        {WikimediaEmptyDateOption_Let, &PellworthClassCodeState::WikimediaEmptyDateOption, 1, 1},
        {SpecialCharacterDisplayMode_Let, &PellworthClassCodeState::SpecialCharacterDisplayMode, 2, 0},
        {LanguageCodeList_Let, &PellworthClassCodeState::LanguageCodeList, 2, 0},
        {LanguageCodeList_Let, &PellworthClassCodeState::LanguageCodeList, 1, 1},
        {OperatingMode_Let, &PellworthClassCodeState::OperatingMode, 4, 0},
        {OperatingMode_Let, &PellworthClassCodeState::OperatingMode, 3, 3},
    };
    for (const IntCase& c : cases) {
        // The rows share one state and nothing is reset between them, so a row starts from what
        // the row before it stored.
        c.setter(c.given);
        EXPECT_EQ(PellworthState().*(c.field), c.stored) << "given " << c.given;
    }
    // These values are elements of an array, which a pointer to an int member cannot name, so they
    // are checked outside the table. 7 falls back to 0 and 3 is kept.
    AddFieldStatus384_Let(7);
    EXPECT_EQ(PellworthState().AddFieldStatus[kStatus384], 0);
    AddFieldStatus382_Let(3);
    EXPECT_EQ(PellworthState().AddFieldStatus[kStatus382], 3);
    ParameterSaveMode_Let(-1);
    EXPECT_EQ(PellworthState().ParameterSaveMode, 0);
    ParameterSaveMode_Let(3);
    EXPECT_EQ(PellworthState().ParameterSaveMode, 0);
    ParameterSaveMode_Let(2);
    EXPECT_EQ(PellworthState().ParameterSaveMode, 2);
    // The mode also decides where the settings store reads and writes, so it goes back to 0 before
    // other setters run.
    ParameterSaveMode_Let(0);
    OperatingMode_Let(2);
    // The setter hands the mode on to the music converter's copy as well as storing it.
    EXPECT_EQ(MusicConverterPushes().MusicClassOperatingMode, 2);
}

struct TextCase {
    void (*setter)(const std::string&);
    std::string PellworthClassCodeState::*field;
    std::string given;
    std::string stored;
};

TEST(Setters, TextRules) {
    TempConfigHome home;
    // Blanks are treated differently from option to option. TextToUseIn670b trims them,
    // FieldsForSubfield2 keeps them, and a folder is trimmed and given a closing slash unless it
    // is empty or already has one. For the cataloging source "#" is the way to ask for a blank,
    // because a blank itself counts as unknown and gives "d". A subject code is cut to its known
    // part, "k more" to "k", and an unknown one becomes "a".
    const TextCase cases[] = {
        {DefaultSubjectSystemCode_Let, &PellworthClassCodeState::DefaultSubjectSystemCode, "z", "zlocal"},
        {DefaultSubjectSystemCode_Let, &PellworthClassCodeState::DefaultSubjectSystemCode, "zfast", "zfast"},
        {DefaultSubjectSystemCode_Let, &PellworthClassCodeState::DefaultSubjectSystemCode, "k more", "k"},
        {DefaultSubjectSystemCode_Let, &PellworthClassCodeState::DefaultSubjectSystemCode, "q", "a"},
        {DefaultSubjectSystemCode_Let, &PellworthClassCodeState::DefaultSubjectSystemCode, "", "a"},
        {DefaultSubjectSystemCode_Let, &PellworthClassCodeState::DefaultSubjectSystemCode, " z ", "zlocal"},
        {DefaultCatalogingSourceCode_Let, &PellworthClassCodeState::DefaultCatalogingSourceCode, "#", " "},
        {DefaultCatalogingSourceCode_Let, &PellworthClassCodeState::DefaultCatalogingSourceCode, "x", "d"},
        {DefaultCatalogingSourceCode_Let, &PellworthClassCodeState::DefaultCatalogingSourceCode, " ", "d"},
        {DefaultCatalogingSourceCode_Let, &PellworthClassCodeState::DefaultCatalogingSourceCode, "u", "u"},
        {New670SourceCD_Let, &PellworthClassCodeState::New670SourceCD, "   ", "disc label"},
        {New670SourcePoster_Let, &PellworthClassCodeState::New670SourcePoster, "  ", "poster recto"},
        {New670SourceOther_Let, &PellworthClassCodeState::New670SourceOther, "", "title page"},
        {ExeModeInputFolder_Let, &PellworthClassCodeState::ExeModeInputFolder, " /home/cat/in ", "/home/cat/in/"},
        {ExeModeInputFolder_Let, &PellworthClassCodeState::ExeModeInputFolder, "", ""},
        {ExeModeoutputFolder_Let, &PellworthClassCodeState::ExeModeoutputFolder, "/out/", "/out/"},
        {WikimediaLanguagesToIgnore_Let, &PellworthClassCodeState::WikimediaLanguagesToIgnore, " ger  fre ", "*ger**fre*"},
        {WikimediaLanguagesToIgnore_Let, &PellworthClassCodeState::WikimediaLanguagesToIgnore, "", "**"},
        {Generate678TheFirstWord_Let, &PellworthClassCodeState::Generate678TheFirstWord, "CLUB BAND", " CLUB BAND "},
        {FieldsForSubfield2_Let, &PellworthClassCodeState::FieldsForSubfield2, " 370 ", " 370 "},
        {ViafBoldTags_Let, &PellworthClassCodeState::ViafBoldTags, "", "370 372 373 374"},
        {Field371DefaultCountry_Let, &PellworthClassCodeState::Field371DefaultCountry, "", "UNITED STATES"},
        {InitialsTag_Let, &PellworthClassCodeState::InitialsTag, "69", "690"},
        {InitialsTag_Let, &PellworthClassCodeState::InitialsTag, "691", "691"},
        {TextToUseIn670b_Let, &PellworthClassCodeState::TextToUseIn670b, " p. 3 ", "p. 3"},
        {RdaAppendixesSelected_Let, &PellworthClassCodeState::RdaAppendixesSelected, "", ""},
        {SessionTimeStamp_Let, &PellworthClassCodeState::SessionTimeStamp, "20240131", "20240131.000000"},
        {SessionTimeStamp_Let, &PellworthClassCodeState::SessionTimeStamp, "20240131.101112x", "20240131.101112x"},
    };
    for (const TextCase& c : cases) {
        c.setter(c.given);
        // The quotes in the message keep leading and trailing blanks visible when a row fails.
        EXPECT_EQ(PellworthState().*(c.field), c.stored) << "given \"" << c.given << "\"";
    }
    // An empty list brings in the built-in words, with the same blank at each end that "CLUB BAND"
    // gets in the table.
    Generate678TheLastWord_Let("");
    EXPECT_EQ(PellworthState().Generate678TheLastWord, std::string(" ") + kGenerate678WordListB + " ");
    // Four characters are too few for a date, so the setter puts a stamp of its own in their
    // place. Only its shape is checked: 8 characters, a period at index 8 and 6 more make 15.
    SessionTimeStamp_Let("2024");
    EXPECT_EQ(PellworthState().SessionTimeStamp.size(), 15u);
    EXPECT_EQ(PellworthState().SessionTimeStamp[8], '.');
    EXPECT_EQ(MusicConverterPushes().MusicClassDateTimeStamp, PellworthState().SessionTimeStamp);
}

TEST(Setters, WordListsHoldTheirCounts) {
    // Counts the starts of words, meaning a character that is not a blank and is either first or
    // follows a blank. Padding and double blanks therefore add nothing. The test for index 0 has
    // to come first, or `i - 1` would wrap round.
    auto words = [](const std::string& list) {
        int n = 0;
        for (size_t i = 0; i < list.size(); ++i) n += list[i] != ' ' && (i == 0 || list[i - 1] == ' ');
        return n;
    };
    // Losing the blank between two words would join them and lower the count by one.
    EXPECT_EQ(words(kGenerate678WordListA), 116);
    EXPECT_EQ(words(kGenerate678WordListB), 114);
}

TEST(Setters, RetentionAndPairs) {
    TempConfigHome home;
    // Flags missing from a short text count as true: "FT" gives false, true and then seven more
    // trues.
    ChoicesTabRetention_Let("FT");
    // A reference into the state, so the checks after the second setter call see the new flags
    // without fetching them again.
    const auto& r = PellworthState().ChoicesTabRetention;
    EXPECT_FALSE(r[0]);
    for (int i = 1; i < 9; ++i) EXPECT_TRUE(r[i]) << i;
    // A character that is present but is not T counts as false, unlike a missing one, so the X
    // turns the third flag off.
    ChoicesTabRetention_Let("FFX");
    EXPECT_FALSE(r[2]);

    // Both start as the opposite of what the first call must give, which shows that the parser
    // writes each of them.
    bool a = false, b = true;
    ParseBoolPair("True/False", a, b, "False");
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    ParseBoolPair("F", a, b, "True");
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The call before left `b` false, so it is made true again to prove that the next call clears
    // it.
    b = true;
    // Empty text is replaced by the fallback, which is then read like any other text. "True" has
    // no second half, so `a` becomes true and `b` false.
    ParseBoolPair("", a, b, "True");
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(BoolPairText(true, false), "True/False");
}

TEST(Setters, FieldGenerationRowsReachTheRdaAssistant) {
    TempConfigHome home;
    // Row 2 has its own 377 switch off while the title switch is on, and the pushed value must
    // still be false.
    Add377ForRecordKind_Let(2, false);
    Add377Title_Let(true);
    // Rows 1 and 2 get opposite values for 046, so the pushed value tells which row is in force.
    Add046ForRecordKind_Let(1, true);
    Add046ForRecordKind_Let(2, false);
    UseFieldGenerationRowFor(2);
    EXPECT_FALSE(RdaAssistantPushes().AuthorityAdd046);
    EXPECT_FALSE(RdaAssistantPushes().AuthorityAdd377);  // 16 off hides 19
    Add377ForRecordKind_Let(1, true);
    UseFieldGenerationRowFor(1);
    EXPECT_TRUE(RdaAssistantPushes().AuthorityAdd046);
    EXPECT_TRUE(RdaAssistantPushes().AuthorityAdd377);
    // This setter writes all three rows and reaches the assistant without another call to
    // UseFieldGenerationRowFor.
    Add024_Let(true);
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(FieldGenerationSwitch(row, kSw024));
    EXPECT_TRUE(RdaAssistantPushes().AuthorityAdd024);
}

TEST(Setters, PushesAndColourEntry) {
    TempConfigHome home;
    // Red is the lowest byte of the colour number, so 255 gives red 255 with green and blue 0,
    // kept as an RTF colour table entry.
    FixedFieldErrorBackgroundColor_Let(255);
    EXPECT_EQ(PellworthState().FixedFieldErrorBackgroundColorRtf, "\\red255\\green0\\blue0;");
    // The text needs ten flags. A shorter one is not filled up but dropped, so even the two given
    // T's end as F.
    VerificationGenerateSubfield4_Let("TT");
    EXPECT_EQ(ValidatorPushes().AddSubfield4, "FFFFFFFFFF");
    EXPECT_EQ(WebVerifierPushes().VerificationAddSubfield4, "FFFFFFFFFF");
    MakeNoChange_Let(true);
    EXPECT_TRUE(ValidatorPushes().MakeNoChange);
    EXPECT_TRUE(RdaAssistantPushes().MakeNoChange);
    UseDoubleWidthDiacritics_Let(true);
    EXPECT_TRUE(ViafPushes().UseDoubleWidthDiacritics);
    EXPECT_TRUE(RecordObjectPushes().UseDoubleWidthDiacritics);
    // The same value again is not passed on: a copy changed elsewhere stays.
    ViafPushes().UseDoubleWidthDiacritics = false;
    UseDoubleWidthDiacritics_Let(true);
    EXPECT_FALSE(ViafPushes().UseDoubleWidthDiacritics);
    New670Include1xx_Let(true);
    EXPECT_TRUE(PellworthState().New670Include100 && PellworthState().New670Include130);
}

// Writes each call down as text in the order it arrives, so one comparison of vectors checks the
// calls, their values and their order.
class RecordingSink : public SilentOptionUiSink {
public:
    std::vector<std::string> calls;
    void SetAssistTabLocked(bool v) override { calls.push_back(std::string("locked ") + (v ? "T" : "F")); }
    void SelectAssistRadioButton(int i) override { calls.push_back("radio " + std::to_string(i)); }
    void ApplyCaptionFontSize(int s) override { calls.push_back("caption " + std::to_string(s)); }
};

TEST(Setters, WindowEffectsGoThroughTheSink) {
    TempConfigHome home;
    RecordingSink sink;
    SetOptionUiSink(&sink);
    // 5 lies outside the two buttons 0 and 1 and causes no call, which is why the expected list
    // starts with "radio 1".
    AssistRadioButton_Let(5);
    AssistRadioButton_Let(1);
    AssistTabLocked_Let(false);
    CaptionFontSize_Let(7);
    // The sink is a local object, so it is taken out of use before it goes out of scope; a setter
    // called later would otherwise reach a destroyed object.
    SetOptionUiSink(nullptr);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"radio 1", "locked F", "caption 7"}));
    EXPECT_EQ(PellworthState().AssistRadioButton, 1);
}

TEST(Setters, NacoSymbolIsSavedWhenItReplacesThePlaceholder) {
    TempConfigHome home;
    Nuc_Let("");
    EXPECT_EQ(PellworthState().Nuc, "???");
    // What gets saved depends on the symbol held before the call, so the placeholder is put in
    // place ahead of each try. Replacing it with empty text must leave the store without a symbol.
    Nuc_Let(kNucPlaceholder);
    Nuc_Let("");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "NacoSymbol"), "");
    Nuc_Let(kNucPlaceholder);
    // A real symbol over the placeholder goes to the store at once, with no save call in between,
    // and marks MyTexts as read.
    Nuc_Let("DLC");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "NacoSymbol"), "DLC");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "MyTexts", "ReadOnce"), "True");
}

}  // namespace
