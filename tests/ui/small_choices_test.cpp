/*
 * Tests the small choice dialogs at two levels: plain models driven by direct calls, and the real
 * dialogs opened through their Ask functions. The model tests click or choose, then read the state
 * back. The dialog tests register a script first; the Ask call runs it against the open dialog,
 * and the test checks the answer that comes back. Scripts are replaced or cleared afterwards so
 * that they don't act on a later dialog.
 */
#include "ui_test_support.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_small_choices.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/rtf_runs.h"

namespace {

const char* const kCandidates =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Heading: Orvell, Janna\\par "
    "Orvell, Janna,   1950-\\par Orvell Foundation\\par}";

TEST(New5xxBeginsModel, OkWaitsForACandidateAndBoldsOnlyIt) {
    New5xxBegins m;
    m.Prepare({"Predecessor", "Successor"}, kCandidates);
    EXPECT_FALSE(m.OkEnabled);
    m.ClickOnLine(1);  // the heading line is no candidate
    EXPECT_FALSE(m.OkEnabled);
    m.ClickOnLine(2);
    EXPECT_TRUE(m.OkEnabled);
    EXPECT_EQ(m.ChosenLine, 1);
    m.ClickOnLine(3);
    EXPECT_EQ(m.ChosenLine, 2);
    const RtfDocument shown = ReadRtf(m.ShownRtf);
    ASSERT_GE(shown.Paragraphs.size(), 3u);
    for (size_t p = 0; p < shown.Paragraphs.size(); ++p)
        for (const RtfRun& run : shown.Paragraphs[p].Runs) EXPECT_EQ(run.Bold, p == 2) << p;
    EXPECT_EQ(shown.Paragraphs[1].Runs[0].Text, "Orvell, Janna, 1950-") << "blanks single";
    // The display squeezes the blanks but the candidate keeps its three. Asking for candidate 3
    // when there are two yields an empty string.
    EXPECT_EQ(m.Candidate(1), "Orvell, Janna,   1950-");
    EXPECT_EQ(m.Candidate(3), "");
    m.ClickOnLine(4);  // the empty paragraph after the last candidate
    EXPECT_EQ(m.ChosenLine, 0);
    EXPECT_FALSE(m.OkEnabled);
}

TEST(New5xxBeginsModel, TheSubfieldITextGetsOneColon) {
    const struct {
        const char* box;
        const char* i;
    } cases[] = {{"NONE", ""}, {"", ""}, {"  ", ""}, {"Predecessor", "Predecessor:"},
                 {"Typed designator", "Typed designator:"}, {"Typed:", "Typed:"}};
    for (const auto& c : cases) {
        New5xxBegins m;
        m.Prepare({"Predecessor"}, kCandidates);
        m.ClickOnLine(2);
        // Index 2 selects 511, which a tab separates from the $i text. "Typed:" gives
        // "511\tTyped:" with the colon not doubled; "NONE" or blanks leave nothing after the tab.
        m.TagIndex = 2;
        m.RelationshipText = c.box;
        m.PressOk();
        EXPECT_EQ(m.ResultText, "OK");
        EXPECT_EQ(m.ResultValue, std::string("511\t") + c.i) << c.box;
    }
    // The literals are split after \x1F because a hex escape takes in each hex digit that follows,
    // and the subfield code a is one. With no $i text the $w is left out as well.
    EXPECT_EQ(New5xxFieldText("", "Orvell, Janna"), "\x1F" "aOrvell, Janna");
    EXPECT_EQ(New5xxFieldText("Predecessor:", "Orvell, Janna"), "\x1F" "wr\x1F" "iPredecessor:\x1F" "aOrvell, Janna");
}

TEST(RawHeadingModel, CreateNeedsATypeAndTheTypeGivesTheTag) {
    RawHeadingChoice c;
    c.Forms = {"Orvell, Janna"};
    // A form alone is not enough: without a type, Create returns false and leaves Tag empty. Once
    // accepted, Tag holds the word CREATE; the MARC tag comes separately from TagForHeadingType.
    EXPECT_FALSE(c.PressCreate());
    EXPECT_EQ(c.Tag, "");
    c.ChooseType(RawHeadingType::ConferenceName);
    EXPECT_TRUE(c.PressCreate());
    EXPECT_EQ(c.Tag, "CREATE");

    // The type fixes the tag, but for a personal name the form also decides the first indicator:
    // "Orvell, Janna" gives 1 and "Janna" gives 0. Blanks count as indicators, so " 0" and "0 "
    // are different values.
    const struct {
        RawHeadingType type;
        const char* form;
        const char* tag;
        const char* ind;
    } cases[] = {
        {RawHeadingType::PersonalName, "Orvell, Janna", "100", "10"},
        {RawHeadingType::PersonalName, "Janna", "100", "00"},
        {RawHeadingType::CorporateName, "Orvell Foundation", "110", "20"},
        {RawHeadingType::ConferenceName, "Orvell Symposium", "111", "20"},
        {RawHeadingType::UniformTitle, "Orvell papers", "130", " 0"},
        {RawHeadingType::SeriesTraced, "Orvell series", "440", " 0"},
        {RawHeadingType::SeriesNotTraced, "Orvell series", "490", "0 "},
        {RawHeadingType::SeriesLikePhrase, "Orvell phrase", "500", "  "},
    };
    for (const auto& t : cases) {
        const HeadingTagAndIndicators h = TagForHeadingType(t.type, t.form);
        EXPECT_EQ(h.Tag, t.tag) << t.form;
        EXPECT_EQ(h.Indicators, t.ind) << t.form;
    }
}

class SmallChoiceDialogs : public ui_test::UiTest {};

TEST_F(SmallChoiceDialogs, TheHeadingTypeDialogCreatesOnlyWithATypeAndCancelLeaves) {
    bool createWasDisabled = false;
    SetDialogScript<FrmRawAuth>([&](FrmRawAuth& d) {
        createWasDisabled = !d.CreateButton()->isEnabled();
        d.Forms()->SetListIndex(1);
        d.TypeButton(1)->click();
        d.CreateButton()->click();
    });
    RawHeadingAnswer a = AskRawHeading(nullptr, {"Orvell, Janna", "Orvell Foundation"});
    EXPECT_TRUE(createWasDisabled);
    EXPECT_TRUE(a.Created);
    EXPECT_EQ(a.Form, "Orvell Foundation");
    EXPECT_EQ(a.Type, RawHeadingType::CorporateName);

    SetDialogScript<FrmRawAuth>([](FrmRawAuth& d) { d.reject(); });  // Esc
    a = AskRawHeading(nullptr, {"Orvell, Janna"});
    EXPECT_FALSE(a.Created);
    SetDialogScript<FrmRawAuth>({});
}

TEST_F(SmallChoiceDialogs, TheNew5xxDialogHandsBackTagSubfieldIAndTheClickedForm) {
    bool okWasDisabled = false;
    SetDialogScript<Frm5xxBegins>([&](Frm5xxBegins& d) {
        okWasDisabled = !d.OkButton()->isEnabled();
        const std::string text = d.Candidates()->Text();
        // A caret three characters into the name, with no length, stands for a click inside it. It
        // has to be placed before CandidatesClicked, which is given no position.
        d.Candidates()->SetSelection(static_cast<long>(text.find("Orvell Foundation") + 3), 0);
        d.CandidatesClicked();
        d.TagList()->setCurrentIndex(1);
        // The box has an entry of its own ahead of the caller's, so the one relationship passed in
        // is at index 1.
        d.RelationshipBox()->setCurrentIndex(1);
        d.OkButton()->click();
        // If OK is refused, this closes the dialog, so the test fails on a.Ok instead of waiting
        // for an answer.
        if (d.isVisible()) d.reject();
    });
    const New5xxAnswer a = AskNew5xxBegins(nullptr, {"Predecessor"}, kCandidates);
    EXPECT_TRUE(okWasDisabled);
    ASSERT_TRUE(a.Ok);
    EXPECT_EQ(a.Tag, "510");
    EXPECT_EQ(a.SubfieldI, "Predecessor:");
    EXPECT_EQ(a.NameForm, "Orvell Foundation");

    SetDialogScript<Frm5xxBegins>([](Frm5xxBegins& d) { d.reject(); });
    EXPECT_FALSE(AskNew5xxBegins(nullptr, {}, kCandidates).Ok);
    SetDialogScript<Frm5xxBegins>({});
}

}  // namespace

namespace {

class SubfieldPopups : public ui_test::UiTest {
protected:
    // Runs even after a failed assertion, so a script left by one test can't drive a dialog in the
    // next.
    void TearDown() override {
        SetDialogScript<FrmSubfieldIPopup>({});
        SetDialogScript<FrmChangeSubfield2>({});
        ui_test::UiTest::TearDown();
    }
};

TEST_F(SubfieldPopups, SubfieldITextIsTheChosenOrTypedEntry) {
    SetDialogScript<FrmSubfieldIPopup>([](FrmSubfieldIPopup& d) {
        d.List()->setCurrentIndex(1);
        d.PressOk();
    });
    SubfieldIAnswer a = AskSubfieldIText(nullptr, {"Predecessor", "Successor"});
    EXPECT_TRUE(a.Ok);
    EXPECT_EQ(a.Text, "Successor");

    SetDialogScript<FrmSubfieldIPopup>([](FrmSubfieldIPopup& d) {
        d.List()->setEditText("Founder");
        d.PressOk();
    });
    a = AskSubfieldIText(nullptr, {"Predecessor"});
    EXPECT_EQ(a.Text, "Founder");

    SetDialogScript<FrmSubfieldIPopup>([](FrmSubfieldIPopup& d) { d.reject(); });  // "No $i"
    a = AskSubfieldIText(nullptr, {"Predecessor"});
    EXPECT_FALSE(a.Ok);
    EXPECT_EQ(a.Text, "");
    EXPECT_FALSE(AskSubfieldIText(nullptr, {}).Ok) << "no list, no dialog";
}

TEST_F(SubfieldPopups, ChangeSubfield2HandsBackTheHighlightedLinesOnly) {
    const std::vector<std::string> lines = {"374 Weavers -> lcdgt", "372 Weaving -> lcsh", "374 Dyers -> lcdgt"};
    SetDialogScript<FrmChangeSubfield2>([](FrmChangeSubfield2& d) {
        // The lines start out highlighted, so taking off index 1 leaves 0 and 2.
        d.List()->SetSelected(1, false);
        d.PressOk();
    });
    EXPECT_EQ(AskSubfield2Changes(nullptr, lines), (std::vector<std::string>{lines[0], lines[2]}));
    SetDialogScript<FrmChangeSubfield2>([](FrmChangeSubfield2& d) {
        d.List()->clearSelection();
        d.PressOk();
    });
    EXPECT_EQ(AskSubfield2Changes(nullptr, lines), std::vector<std::string>{}) << "OK with none is Cancel";
    SetDialogScript<FrmChangeSubfield2>([](FrmChangeSubfield2& d) { d.reject(); });
    EXPECT_EQ(AskSubfield2Changes(nullptr, lines), std::vector<std::string>{});
}

}  // namespace
