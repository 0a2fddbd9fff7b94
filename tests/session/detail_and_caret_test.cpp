#include "session_test_support.h"

#include "platform/events.h"
#include "record/model/record_text_tally.h"

namespace session_test {
namespace {

// 001 003 005 008 040 100 400 670 670 670, as the fixture record 3 and three 670s.
class DetailTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Open(BuildRecord({{"001", "n1"},
                          {"003", "DLC"},
                          {"008", kAuth008},
                          {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                          {"100", "1 " + Sf('a', "Smith, John")},
                          {"400", "1 " + Sf('a', "Smith, J.")},
                          {"670", "  " + Sf('a', "First book")},
                          {"670", "  " + Sf('a', "Second book")},
                          {"670", "  " + Sf('a', "Second book")}}));
    }
    // Messages on fields by pointer; the list shows them in the centre's order.
    void Messages(const std::vector<std::tuple<std::string, std::string, int>>& messages) {
        validator.onValidate = [messages](Utf8MarcRecordClass&) {
            for (const auto& [tag, correction, pointer] : messages)
                MessageCentral().AddErrorMessage(tag, 0, 0, tag + " message", correction, pointer);
        };
        Change([](Utf8MarcRecordClass&) {});
    }
    std::string BoldText() const {
        const size_t on = view.authorityRtf.find("\\b1 ");
        const size_t off = view.authorityRtf.find("\\b0");
        if (on == std::string::npos || off == std::string::npos) return "";
        return view.authorityRtf.substr(on + 4, off - on - 4);
    }
};

TEST_F(DetailTest, MessageOnThe040EmphasisesItsLine) {
    Messages({{"040", "", 3}});
    Preview_MessageListClick(1);
    EXPECT_EQ(BoldText().substr(0, 4), "040:");
    EXPECT_EQ(view.caret, 1);
    EXPECT_EQ(view.editMenuUpdates, 0);
}

TEST_F(DetailTest, MessageOnAFieldAfterThe040EmphasisesThatLineAndOffersChangeWithChange) {
    Messages({{"670", "%S 0 aThird book", 8}});
    Preview_MessageListClick(1);
    EXPECT_NE(BoldText().find("670:"), std::string::npos);
    EXPECT_NE(BoldText().find("Second book"), std::string::npos);
    EXPECT_TRUE(Session().m_bChangeWithChangeOffered);
    EXPECT_EQ(view.editMenuUpdates, 1);
    // The caret stands at the end of the third 670's line, which is the pane's last.
    const std::string plain = view.AuthorityPlainText();
    ASSERT_GT(view.caret, 0);
    EXPECT_EQ(plain.substr(static_cast<size_t>(view.caret), 2), "\r\n");
    EXPECT_EQ(plain.substr(static_cast<size_t>(view.caret) - 11, 11), "Second book");
    PaneCaret pane{plain, view.caret, "", ""};
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(Preview_FieldPointerAtCaret(pane, r), 8);
}

TEST_F(DetailTest, AddFieldCorrectionOffersChangeWithoutEmphasis) {
    Messages({{"667", "+F 667  " + Sf('a', "Note"), 0}});
    Preview_MessageListClick(1);
    EXPECT_EQ(BoldText(), "");
    EXPECT_TRUE(view.Enabled("mnuEditChange"));
    EXPECT_TRUE(view.Enabled("mnuEditChangeWithChange"));
    EXPECT_EQ(view.authorityRtf, Session().SessionSlots[0].RtfDisplay);
}

TEST_F(DetailTest, HeadersAndOtherSectionsShowNoEmphasis) {
    verifier.report = {"Smith, John not found"};
    Messages({{"100", "-F 4", 4}});
    ASSERT_EQ(view.lines.size(), 4u);
    Preview_MessageListClick(0);
    EXPECT_EQ(BoldText(), "");
    EXPECT_FALSE(view.Enabled("mnuEditChange"));
    Preview_MessageListClick(3);
    EXPECT_EQ(BoldText(), "");
    Preview_MessageListClick(1);
    EXPECT_NE(BoldText().find("100:"), std::string::npos);
}

TEST_F(DetailTest, MessageWithoutFieldPointerShowsNoEmphasis) {
    Messages({{"046", "", 0}});
    Preview_MessageListClick(1);
    EXPECT_EQ(BoldText(), "");
}

TEST_F(DetailTest, MessageOnAFieldBeforeThe040FindsItsLine) {
    Messages({{"003", "", 1}});
    Preview_MessageListClick(1);
    EXPECT_EQ(BoldText().substr(0, 3), "003");
    EXPECT_EQ(view.caret, 1);
}

// A record longer than the 99,999 octets a leader can state (1,000 more 670s of 110 octets)
// has its message's line found by the tags its text would hold, before the 040 and after
// it, as a record of normal length has: nothing is written for it.
TEST_F(DetailTest, ALongRecordsMessageFindsItsLineWithoutAWrite) {
    Change([](Utf8MarcRecordClass& r) {
        for (int i = 0; i < 1000; ++i) r.FldAdd("670", "  ", Sf('a', std::string(100, 'x') + std::to_string(1000 + i)));
    });
    struct Case {
        std::string tag;
        int pointer;
        std::string shown;
    };
    const Case cases[] = {{"003", 1, "003"}, {"040", 3, "040:"}, {"670", 8, "Second book"}};
    for (const Case& c : cases) {
        Messages({{c.tag, "", c.pointer}});
        ASSERT_GT(Session().SessionSlots[0].Record.Record().MarcRecordOutLength(), 99999u);
        const long writes = RecordTextTallies().Writes;
        Preview_MessageListClick(1);
        EXPECT_EQ(RecordTextTallies().Writes, writes) << c.tag << ": nothing written";
        EXPECT_NE(BoldText().find(c.shown), std::string::npos) << c.tag;
    }
}

TEST_F(DetailTest, ClickArrivingDuringAShowingIsShownAfterIt) {
    Messages({{"100", "", 4}, {"670", "", 6}});
    bool clicked = false;
    SetYieldToEventsHook([&] {
        if (!clicked) {
            clicked = true;
            Preview_MessageListClick(2);
        }
    });
    Preview_MessageListClick(1);
    SetYieldToEventsHook({});
    EXPECT_NE(BoldText().find("First book"), std::string::npos);
}

struct CaretCase {
    std::string lineStart;  // the caret goes after this text on the line that begins with it
    int extra;              // characters further
    long expected;
    bool last = false;      // the last line that begins with it
};

class CaretTest : public DetailTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretTest, FieldAtTheCaret) {
    const std::string plain = view.AuthorityPlainText();
    const size_t at = GetParam().last ? plain.rfind(GetParam().lineStart) : plain.find(GetParam().lineStart);
    ASSERT_NE(at, std::string::npos);
    PaneCaret pane{plain, static_cast<long>(at) + GetParam().extra, "", ""};
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(Preview_FieldPointerAtCaret(pane, r), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CaretTest,
    ::testing::Values(CaretCase{"  670:", 12, 8, true},                                     // third 670
                      CaretCase{"  670:  : \xE2\x80\xA1" "a Second", 12, 7},               // second 670
                      CaretCase{"  670:  : \xE2\x80\xA1" "a Second", 6, 7},                // just after its colon
                      CaretCase{"  400:", 3, 5},                                            // tag of 400: the 400
                      CaretCase{"  400:", 0, 5},                                            // start of the 400 line
                      CaretCase{"  400:", 1, 5},                                            // its change mark
                      CaretCase{"  670:", 2, 8, true},                                      // tag of the third 670
                      CaretCase{"  040:", 3, 3},                                            // first field line's tag
                      CaretCase{"  003", 4, -1},                                            // control field
                      CaretCase{"Rec stat", 0, -1}));                                       // very start

TEST_F(DetailTest, CaretRuleForRepeatedTagsComparesTheLineWithEachField) {
    // With only the caret's line to go by (the line above shows a field the record lacks,
    // so counting lines fails), equal texts resolve to the first such field and a
    // different text to its own field.
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    const std::string above = "header\r\n  999:  : \xE2\x80\xA1" "a Gone\r\n";
    const long caret = static_cast<long>(above.size()) + 3;
    PaneCaret pane{above + "  670:  : \xE2\x80\xA1" "a First book", caret, "", ""};
    EXPECT_EQ(Preview_FieldPointerAtCaret(pane, r), 6);
    pane.Text = above + "  670:  : \xE2\x80\xA1" "a Unknown";
    EXPECT_EQ(Preview_FieldPointerAtCaret(pane, r), -1);
    pane.Text = above + "  400:1 : \xE2\x80\xA1" "a Smith, J.";
    EXPECT_EQ(Preview_FieldPointerAtCaret(pane, r), 5);
}

}  // namespace
}  // namespace session_test
