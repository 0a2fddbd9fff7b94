#include <gtest/gtest.h>

#include "platform/events.h"
#include "settings/message_central.h"

namespace {

struct ReadMessage {
    std::string tag;
    int pointer;
    std::string text;
    bool operator==(const ReadMessage& o) const { return tag == o.tag && pointer == o.pointer && text == o.text; }
};

std::vector<ReadMessage> ReadErrors(MessageCentralClass& m) {
    std::vector<ReadMessage> out;
    int n = m.ErrorMessageCount();
    for (int i = 1; i <= n; ++i) {
        m.SetErrorMessageIndex(i);
        out.push_back({m.ErrorMessageTag(), m.ErrorMessageFldPointer(), m.ErrorMessageText()});
    }
    return out;
}

TEST(MessageCentral, SortsByTagPointerAndTextAndDropsDuplicates) {
    MessageCentralClass m;
    m.AddErrorMessage("670", 0, 0, "b", "", 5);
    m.AddErrorMessage("100", 0, 0, "z", "", 1);
    m.AddErrorMessage("670", 0, 0, "a", "", 3);
    m.AddErrorMessage("100", 0, 0, "a", "", 1);
    m.AddErrorMessage("100", 0, 0, "a", "", 1);
    m.AddErrorMessage("   ", 0, 0, "whole record", "", 9);
    EXPECT_EQ(ReadErrors(m), (std::vector<ReadMessage>{{"   ", 9, "whole record"},
                                               {"100", 1, "a"},
                                               {"100", 1, "z"},
                                               {"670", 3, "a"},
                                               {"670", 5, "b"}}));
}

TEST(MessageCentral, RepeatsAreDroppedAgainAfterAResetOfManyMessages) {
    MessageCentralClass m;
    for (int i = 0; i < 500; ++i) {
        m.AddErrorMessage("650", 0, 0, "error " + std::to_string(i), "", i);
        m.AddChangeMessage("650", 0, 0, "change " + std::to_string(i), "", i);
    }
    ASSERT_EQ(m.ErrorMessageCount(), 500);
    m.ResetAll();
    EXPECT_EQ(m.ErrorMessageCount(), 0);
    EXPECT_EQ(m.ChangeMessageCount(), 0);
    // A message of the last record is new again, and its repeat is dropped.
    for (int k = 0; k < 2; ++k) {
        m.AddErrorMessage("650", 0, 0, "error 7", "", 7);
        m.AddChangeMessage("650", 0, 0, "change 7", "", 7);
    }
    EXPECT_EQ(m.ErrorMessageCount(), 1);
    EXPECT_EQ(m.ChangeMessageCount(), 1);
}

TEST(MessageCentral, OffsetAndLengthKeepBothAndTheirOrder) {
    MessageCentralClass m;
    m.AddErrorMessage("008", 29, 1, "same", "", 2);
    m.AddErrorMessage("008", 30, 1, "same", "", 2);
    m.AddErrorMessage("008", 29, 2, "same", "", 2);
    ASSERT_EQ(m.ErrorMessageCount(), 3);
    // Repeats whose tag or correction is normalised on the way in are still repeats.
    m.AddErrorMessage("1", 0, 0, "short tag", "", 0);
    m.AddErrorMessage("1", 0, 0, "short tag", "", 0);
    m.AddErrorMessage("245", 0, 0, "bad code", "XYZ", 0);
    m.AddErrorMessage("245", 0, 0, "bad code", "XYZ", 0);
    EXPECT_EQ(m.ErrorMessageCount(), 5);
}

TEST(MessageCentral, CorrectionsAndChangeMessages) {
    MessageCentralClass m;
    m.AddErrorMessage("008", 29, 1, "fix", "%829 1 a", 0);
    m.AddErrorMessage("100", 0, 0, "no code", "Q", 0);
    m.AddErrorMessage("110", 0, 0, "odd code", "ZZrest", 0);
    ASSERT_EQ(m.ErrorMessageCount(), 3);
    m.SetErrorMessageIndex(1);
    EXPECT_EQ(m.ErrorMessageText(), "*fix");
    EXPECT_EQ(m.ErrorMessageOperatorCorrection(), "%829 1 a");
    m.SetErrorMessageIndex(2);
    EXPECT_EQ(m.ErrorMessageText(), "no code");
    EXPECT_EQ(m.ErrorMessageOperatorCorrection(), "");
    m.SetErrorMessageIndex(3);
    EXPECT_EQ(m.ErrorMessageText(), "odd code");

    m.AddChangeMessage("670", 0, 0, "changed", "+Fx", 12);
    ASSERT_EQ(m.ChangeMessageCount(), 1);
    m.SetChangeMessageIndex(1);
    EXPECT_EQ(m.ChangeMessageText(), "changed");
}

// The corrections the Fix with star takes are the ten codes of its list, each the first
// two octets of the correction; a text handed over for keeping is judged as a copied one.
TEST(MessageCentral, OnlyTheTenCorrectionCodesApplyAndATextTakenOverIsARepeatAlike) {
    MessageCentralClass m;
    const std::vector<std::string> applies = {"+F 1", "+S", "-F 3", "-S", "%F", "%S", "%6", "%8 17 1 n", "%B 5", "%3"};
    const std::vector<std::string> not_ = {"F*", "*+", "S*", "+f", "**", "+", "8 ", "%9"};
    for (size_t i = 0; i < applies.size(); ++i) m.AddErrorMessage("100", 0, 0, "a" + std::to_string(i), applies[i], 0);
    for (size_t i = 0; i < not_.size(); ++i) m.AddErrorMessage("200", 0, 0, "b" + std::to_string(i), not_[i], 0);
    ASSERT_EQ(m.ErrorMessageCount(), static_cast<int>(applies.size() + not_.size()));
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        const bool star = m.ErrorMessageTag() == "100";
        EXPECT_EQ(m.ErrorMessageText().starts_with("*"), star) << m.ErrorMessageText();
        EXPECT_EQ(m.ErrorMessageOperatorCorrection().empty(), !star) << m.ErrorMessageText();
    }
    const std::string kept = "z kept";
    m.AddErrorMessage("300", 0, 0, kept, "", 4);
    m.AddErrorMessage("300", 0, 0, std::string("z ") + "kept", "", 4);
    std::string taken = "z taken";
    m.AddErrorMessage("300", 0, 0, std::move(taken), "", 4);
    m.AddErrorMessage("300", 0, 0, std::string("z taken"), "", 4);
    EXPECT_EQ(m.ErrorMessageCount(), static_cast<int>(applies.size() + not_.size()) + 2);
}

TEST(MessageCentral, CursorRangeRemovalResetAndGrowth) {
    MessageCentralClass m;
    for (int i = 0; i < 26; ++i) m.AddErrorMessage("500", 0, 0, "m" + std::to_string(100 + i), "", i);
    EXPECT_EQ(m.ErrorRoom(), 50);
    EXPECT_EQ(m.ErrorMessageCount(), 26);
    for (int bad : {0, -1, 27}) {
        m.SetErrorMessageIndex(bad);
        EXPECT_EQ(m.ErrorMessageTag(), "");
        EXPECT_EQ(m.ErrorMessageText(), "");
        EXPECT_EQ(m.ErrorMessageFldPointer(), 0);
    }
    m.SetErrorMessageIndex(26);
    m.RemoveErrorMessage();
    EXPECT_EQ(m.ErrorMessageCount(), 25);
    EXPECT_EQ(m.ErrorMessageText(), "");  // the cursor now lies beyond the list
    m.SetErrorMessageIndex(1);
    m.RemoveErrorMessage();
    EXPECT_EQ(m.ErrorMessageText(), "m101");
    m.AddChangeMessage("100", 0, 0, "c", "", 0);
    m.ResetErrors();
    EXPECT_EQ(m.ErrorMessageCount(), 0);
    EXPECT_EQ(m.ChangeMessageCount(), 1);
}

// A message removed or reset away may be reported again; a repeat among many messages is
// still caught.
TEST(MessageCentral, RepeatsJudgedAgainstTheMessagesStillKept) {
    MessageCentralClass m;
    for (int i = 0; i < 500; ++i) m.AddErrorMessage("650", 0, 0, "m" + std::to_string(i), "", i);
    m.AddErrorMessage("650", 0, 0, "m250", "", 250);
    m.AddErrorMessage("650", 0, 0, "m250", "", 251);  // another field: no repeat
    EXPECT_EQ(m.ErrorMessageCount(), 501);
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        if (m.ErrorMessageText() == "m7") {
            m.RemoveErrorMessage();
            break;
        }
    }
    m.AddErrorMessage("650", 0, 0, "m7", "", 7);
    m.AddErrorMessage("650", 0, 0, "m8", "", 8);
    EXPECT_EQ(m.ErrorMessageCount(), 501);
    m.AddChangeMessage("100", 0, 0, "c", "", 0);
    m.ResetAll();
    m.AddErrorMessage("650", 0, 0, "m8", "", 8);
    m.AddChangeMessage("100", 0, 0, "c", "", 0);
    EXPECT_EQ(m.ErrorMessageCount(), 1);
    EXPECT_EQ(m.ChangeMessageCount(), 1);
}

// A short list and a long one judge repeats alike, also of messages met before the list
// grew long and of messages removed on either side of that.
TEST(MessageCentral, RepeatsCaughtWhileAShortListGrowsLong) {
    MessageCentralClass m;
    const auto add = [&](int i) { m.AddErrorMessage("650", 0, 0, "m" + std::to_string(i), "", i); };
    const auto remove = [&](const std::string& text) {
        for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
            m.SetErrorMessageIndex(i);
            if (m.ErrorMessageText() == text) {
                m.RemoveErrorMessage();
                return;
            }
        }
        ADD_FAILURE() << text;
    };
    for (int i = 0; i < 10; ++i) add(i);
    remove("m3");
    add(1);
    add(9);
    EXPECT_EQ(m.ErrorMessageCount(), 9);
    for (int i = 10; i < 40; ++i) add(i);
    add(0);
    add(25);
    EXPECT_EQ(m.ErrorMessageCount(), 39);
    add(3);  // removed while the list was short: new again
    remove("m30");
    add(30);
    add(30);
    EXPECT_EQ(m.ErrorMessageCount(), 40);
    m.ResetErrors();
    add(5);
    add(5);
    EXPECT_EQ(m.ErrorMessageCount(), 1);
}

TEST(MessageCentral, DisplayFormAndNoYielding) {
    int yields = 0;
    SetYieldToEventsHook([&] { ++yields; });
    MessageCentralClass m;
    m.AddErrorMessage("100", 0, 0, std::string("a\x1F") + "b caf\xC3\xA9", "", 0);
    for (int i = 0; i < 30; ++i) m.AddErrorMessage("100", 0, 0, "x" + std::to_string(30 - i), "", 0);
    m.SetErrorMessageIndex(1);
    ASSERT_GT(m.ErrorMessageCount(), 30);
    m.SetErrorMessageIndex(1);
    m.RemoveErrorMessage();
    SetYieldToEventsHook(nullptr);
    EXPECT_EQ(yields, 0);
    EXPECT_EQ(MessageCentralClass::DisplayForm(std::string("a\x1F") + "b caf\xC3\xA9"),
              "a|b caf\\&HC3\\&HA9");
    // A bar is shown as it is (the delimiter shows as a bar too); a backslash that would
    // read as an escape is escaped, one before anything else stays.
    EXPECT_EQ(MessageCentralClass::DisplayForm("x\\&Hy|z\\w"), "x\\&H5C&Hy|z\\w");
    EXPECT_EQ(MessageCentralClass::DisplayForm("008/29: \"|\" is not a valid code"), "008/29: \"|\" is not a valid code");
    EXPECT_EQ(MessageCentralClass::DisplayForm("008 860211||"), "008 860211||");
    EXPECT_EQ(&MessageCentral(), &MessageCentral());
}

TEST(MessageCentral, AKeptScopeMakesEachShownTextOnceAndOnlyForItself) {
    int made = 0;
    std::string mark = "1";
    MessageCentralClass::SetDisplayFormatter([&](const std::string& text) {
        ++made;
        return text + "#" + mark;
    });
    MessageCentralClass m;
    m.AddErrorMessage("100", 0, 0, "a", "", 1);
    m.AddErrorMessage("670", 0, 0, "b", "%8 17 1 n", 2);
    const auto shownTwice = [&] {
        std::vector<ReadMessage> first = ReadErrors(m);
        EXPECT_EQ(ReadErrors(m), first);
        return first;
    };
    // Without a scope each read makes the text afresh ("*": the message carries a correction).
    EXPECT_EQ(shownTwice(), (std::vector<ReadMessage>{{"100", 1, "a#1"}, {"670", 2, "*b#1"}}));
    EXPECT_EQ(made, 4);
    made = 0;
    {
        const MessageCentralClass::ShownTextsKept kept(m);
        const MessageCentralClass::ShownTextsKept inner(m);
        EXPECT_EQ(shownTwice(), (std::vector<ReadMessage>{{"100", 1, "a#1"}, {"670", 2, "*b#1"}}));
        EXPECT_EQ(made, 2);
        // A message added within the scope is shown as the formatter makes it.
        m.AddErrorMessage("670", 0, 0, "c", "", 3);
        EXPECT_EQ(ReadErrors(m).back(), (ReadMessage{"670", 3, "c#1"}));
        EXPECT_EQ(made, 3);
    }
    // What a scope kept is never shown after it: a later scope, its formatter changed,
    // makes every text again, a saved list put back included.
    const MessageCentralClass::Saved saved = m.Save();
    mark = "2";
    made = 0;
    {
        const MessageCentralClass::ShownTextsKept kept(m);
        m.Restore(saved);
        EXPECT_EQ(shownTwice(), (std::vector<ReadMessage>{{"100", 1, "a#2"}, {"670", 2, "*b#2"}, {"670", 3, "c#2"}}));
        EXPECT_EQ(made, 3);
    }
    mark = "3";
    EXPECT_EQ(ReadErrors(m).front(), (ReadMessage{"100", 1, "a#3"}));
    MessageCentralClass::SetDisplayFormatter(nullptr);
}

}  // namespace
