#include <gtest/gtest.h>

#include "settings/list_helpers.h"
#include "settings_test_support.h"

namespace {

TEST(ListHelpers, TextFormatters) {
    using namespace PellmoreCodeModuleX;
    EXPECT_EQ(MarkEdgeBlanks("  "), "##");
    EXPECT_EQ(MarkEdgeBlanks(" "), "#");
    EXPECT_EQ(MarkEdgeBlanks(""), "");
    EXPECT_EQ(MarkEdgeBlanks(" a b "), "#a b#");
    EXPECT_EQ(DelimiterToBar("\x1F" "aSmith\x1F" "bJr."), "|a Smith |b Jr.");
}

TEST(ListHelpers, AppendixLettersAndPopup) {
    TempConfigHome home;
    PellmoreCodeModuleX::CollectRdaAppendixLetters(true, true, true, true, true);
    EXPECT_EQ(PellworthState().RdaAppendixesSelected, "IJKLM");
    PellmoreCodeModuleX::CollectRdaAppendixLetters(false, false, false, false, false);
    EXPECT_EQ(PellworthState().RdaAppendixesSelected, "");
    ChoiceList popup;
    popup.Entries = {"old"};
    PellmoreCodeModuleX::CopyChoicesToSubfieldIPopup(ChoiceList{}, popup);
    EXPECT_EQ(popup.Entries, (std::vector<std::string>{"old"}));
    ChoiceList source;
    source.Entries = {"Author", "Composer"};
    PellmoreCodeModuleX::CopyChoicesToSubfieldIPopup(source, popup);
    EXPECT_EQ(popup.Entries, source.Entries);
    EXPECT_EQ(popup.Selected, -1);
}

TEST(AssistPanel, Modes) {
    using PellworthClassCode::SetAssistPanelMode;
    EXPECT_FALSE(SetAssistPanelMode(2, true, false, false).has_value());
    auto address = SetAssistPanelMode(1, true, false, false);
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->FillCountryLists);
    EXPECT_FALSE(SetAssistPanelMode(1, false, false, false)->FillCountryLists);
    EXPECT_EQ(*address->Button0Caption, "Add 371");
    EXPECT_FALSE(*address->DateFramesVisible[4]);
    auto calculated = SetAssistPanelMode(0, false, true, false);
    EXPECT_FALSE(*calculated->Button0Visible);
    EXPECT_TRUE(*calculated->Button0Enabled);
    EXPECT_TRUE(*calculated->DateFramesVisible[4]);
    EXPECT_FALSE(*calculated->DateFramesVisible[1]);
    auto empty = SetAssistPanelMode(0, false, false, true);
    EXPECT_TRUE(*empty->Button0Visible);
    EXPECT_FALSE(*empty->Button0Enabled);
    EXPECT_FALSE(*empty->Button0Default);
    EXPECT_EQ(*empty->Button0Caption, "Add date");
}

}  // namespace

#include "record/model/utf8_marc_record.h"
#include "settings/my_texts.h"

namespace {

int CountUndeleted(Utf8MarcRecordClass& record, const std::string& tag) {
    int n = 0;
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, "")) ++n;
    return n;
}

TEST(ListHelpers, AddSelectedMyTextsSkipsTwinsAndEditFirstEntries) {
    TempConfigHome home;
    Utf8MarcRecordClass record;
    record.FldAdd("100", "1 ", "\x1F" "aSmith, John");
    record.FldAdd("667", "  ", "\x1F" "aExisting note.");
    MyTexts().Entries = {{"667##$aExisting note.", false},
                         {"667##$aNew note.", false},
                         {"667##$aNew note.", false},
                         {"670##$aEdit me", true},
                         {"675##$aNot highlighted", false}};
    PellmoreCodeModuleX::AddSelectedMyTexts(record, {0, 1, 2, 3});
    EXPECT_EQ(CountUndeleted(record, "667"), 2);
    EXPECT_EQ(CountUndeleted(record, "670"), 0);
    EXPECT_EQ(CountUndeleted(record, "675"), 0);
    MyTexts().Entries.clear();
}

}  // namespace
