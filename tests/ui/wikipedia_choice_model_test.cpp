// The Wikimedia review panel without its window: the buttons' states by tab, the
// highlighted lines, and what each button does to a small set of lines.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/session_view.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "ui/dialogs/wikipedia_choice_model.h"
#include "ui/widgets/rtf_runs.h"
#include "silent_session_hosts.h"

namespace {

using Model = WikipediaChoiceModel;

// Keeps each message as one "title|text" string, so a test can compare title, wording and order
// with a plain list of expected strings.
struct RecordingView : SilentSessionView {
    void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + "|" + text); }
    std::vector<std::string> messages;
};

// The sort key is given apart from the text because a moved line takes its place by it. Without a
// source code, Make 024 has no $2 to work with and refuses the line. Marked is not set here, so
// lines start as the type leaves them.
WikimediaLine Line(const std::string& text, const std::string& sortKey, const std::string& source = "",
                   bool core = false) {
    WikimediaLine line;
    line.Text = text;
    line.SortKey = sortKey;
    line.SourceCode = source;
    line.Core = core;
    return line;
}

// Three aliases, two descriptions and four identifiers as a digestion leaves them: the
// core GND line starts highlighted.
void FillTabs() {
    WikimediaState& s = Wikimedia();
    // Wikimedia() is shared state, so it is replaced whole; marks, highlights and lines of an
    // earlier case would otherwise remain.
    s = WikimediaState{};
    s.AliasTab.Append(Line("en: Chomolungma (alias)", "en: (alias) chomolungma"));
    s.AliasTab.Append(Line("en: Sagarmatha (alias)", "en: (alias) sagarmatha"));
    s.AliasTab.Append(Line("fr: Everest (alias)", "fr: (alias) everest"));
    s.DescriptionTab.Append(Line("de: hoechster Berg (description)", "de: (description) hoechster"));
    s.DescriptionTab.Append(Line("en: highest mountain (description)", "en: (description) highest"));
    // The only core line, and one with a $2 code: Delete must refuse it, while Make 024 can mark
    // it.
    s.IdentifierTab.Append(Line("(GND ID) 4436466 $2 gnd", "gnd", "gnd", true));
    s.IdentifierTab.Append(Line("(Freebase ID) /m/0blbp", "freebase"));
    s.IdentifierTab.Append(Line("(VIAF ID) 236495015 $2 viaf", "viaf", "viaf"));
    s.IdentifierTab.Append(Line("(Xyz ID) 99", "xyz"));
    for (int tab = 0; tab < 3; ++tab) HandleWebResource1::RenderWikimediaTab(s.Tab(tab), "");
    // A selection is text holding 1-based line numbers parted by blanks: "1" here, "1 3" for the
    // first and third line.
    s.WikimediaSelection[kIdentifierTab] = "1";
    // Deliberately not empty, so that finding it empty later shows that Open() cleared it.
    s.RemovedIdentifiers = "left over from the last review";
}

// A tab's lines, a marked one followed by "*".
std::vector<std::string> LinesOf(int tab) {
    std::vector<std::string> lines;
    const WikimediaTab& t = Wikimedia().Tab(tab);
    // Lines count from 1 up to and including Count; slot 0 is not one of the tab's lines.
    for (int k = 1; k <= t.Count; ++k) {
        const WikimediaLine& line = t.Lines[static_cast<size_t>(k)];
        lines.push_back(line.Text + (line.Marked ? "*" : ""));
    }
    return lines;
}

// Steps on the panel: 't' selects a tab, 'c' clicks a line of the current tab, 'p'
// presses a button.
using Steps = std::vector<std::pair<char, int>>;

// The number means a tab, a line or a button, depending on the letter. A click goes to whichever
// tab is current at that step, so a 't' decides where the clicks after it land. What Press returns
// is dropped; tests that need it call Press themselves.
void RunSteps(Model& model, const Steps& steps) {
    for (const auto& [what, n] : steps) {
        if (what == 't') model.SelectTab(n);
        else if (what == 'c') model.Click(model.CurrentTab(), n);
        else model.Press(n);
    }
}

// The move button's caption and the two marking buttons as "on", "off" or "hidden".
std::string ButtonSummary(const Model& model) {
    std::string summary;
    for (int i : {Model::kMove, Model::kMake4xx, Model::kMake024}) {
        const Model::Button& b = model.ButtonState(i);
        // Hidden is tested before enabled, so a hidden button reads "hidden" whatever its enabled
        // state. After opening, the whole string is "Move to Descriptions:on, Make 4XX:on, Make
        // 024:hidden".
        summary += (summary.empty() ? "" : ", ") + b.Caption + ":" + (!b.Visible ? "hidden" : b.Enabled ? "on" : "off");
    }
    return summary;
}

// Each test starts with filled tabs and an opened model. The tabs are filled before Open(),
// because Open() clears the removed identifiers that FillTabs() plants.
class WikipediaChoicePanel : public ::testing::Test {
protected:
    void SetUp() override {
        SetSessionView(&view);
        FillTabs();
        // Taken before any step runs: the expected content of each tab that a case does not list
        // as changed. It holds texts and marks but no highlights.
        for (int tab = 0; tab < 3; ++tab) before[tab] = LinesOf(tab);
        model.Open();
    }
    void TearDown() override {
        // The view is a member of this fixture and dies with it, so the session must stop pointing
        // to it first.
        SetSessionView(nullptr);
        Wikimedia() = WikimediaState{};
    }
    RecordingView view;
    Model model;
    std::vector<std::string> before[3];
};

TEST_F(WikipediaChoicePanel, OpeningShowsTheAliasTabWithMake4xxEnabledAndMake024Hidden) {
    EXPECT_EQ(model.CurrentTab(), 0);
    EXPECT_EQ(model.Result(), "CANCEL");
    EXPECT_EQ(Wikimedia().RemovedIdentifiers, "");
    // Make 4XX is enabled here although no alias is highlighted. That holds only for a fresh
    // opening: coming back to this tab later without a highlight finds it disabled.
    EXPECT_EQ(ButtonSummary(model), "Move to Descriptions:on, Make 4XX:on, Make 024:hidden");
    // Listed by button number, so a new button needs its caption here at the same index.
    const std::vector<std::string> captions = {"Move to Descriptions", "Delete highlighted", "Make 4XX", "&OK",
                                               "&Cancel", "?", "Keep highlighted", "Make 024"};
    for (int i = 0; i < Model::kCommandCount; ++i) EXPECT_EQ(model.ButtonState(i).Caption, captions[i]) << i;
    EXPECT_TRUE(model.Highlighted(kIdentifierTab, 1)) << "the default source starts highlighted";
    EXPECT_FALSE(model.AnyHighlighted(kAliasTab));
}

TEST_F(WikipediaChoicePanel, ButtonStatesFollowTheTabAndItsHighlightedLines) {
    const struct {
        Steps steps;
        const char* buttons;
    } rows[] = {
        {{{'t', 2}}, "Move to Descriptions:off, Make 4XX:hidden, Make 024:on"},
        {{{'c', 1}}, "Move to Descriptions:off, Make 4XX:hidden, Make 024:off"},
        {{{'c', 3}}, "Move to Descriptions:off, Make 4XX:hidden, Make 024:on"},
        {{{'t', 0}}, "Move to Descriptions:on, Make 4XX:off, Make 024:hidden"},
        {{{'c', 2}}, "Move to Descriptions:on, Make 4XX:on, Make 024:hidden"},
        {{{'c', 0}}, "Move to Descriptions:on, Make 4XX:off, Make 024:hidden"},
        {{{'t', 1}}, "Move to Aliases:on, Make 4XX:off, Make 024:hidden"},
        {{{'c', 1}}, "Move to Aliases:on, Make 4XX:on, Make 024:hidden"},
        {{{'t', 2}}, "Move to Aliases:off, Make 4XX:hidden, Make 024:on"},
        // Back from the identifiers the description tab marks with "Make 4XX" again.
        {{{'t', 1}}, "Move to Aliases:on, Make 4XX:on, Make 024:hidden"},
        {{{'t', 0}}, "Move to Descriptions:on, Make 4XX:on, Make 024:hidden"},
        // A command re-renders the tab: no line is highlighted any more.
        {{{'p', Model::kMake4xx}}, "Move to Descriptions:on, Make 4XX:off, Make 024:hidden"},
    };
    int n = 0;
    for (const auto& row : rows) {
        RunSteps(model, row.steps);
        EXPECT_EQ(ButtonSummary(model), row.buttons) << "row " << n;
        ++n;
    }
    // These five don't depend on the tab or its highlights; they are checked once, in the state
    // the last row leaves.
    for (int i : {Model::kDelete, Model::kOk, Model::kCancel, Model::kHelp, Model::kKeep}) {
        EXPECT_TRUE(model.ButtonState(i).Visible && model.ButtonState(i).Enabled) << i;
    }
}

TEST_F(WikipediaChoicePanel, AClickTurnsALineOverAndTheBoxShowsItInBold) {
    model.Click(kAliasTab, 3);
    model.Click(kAliasTab, 1);
    EXPECT_EQ(Wikimedia().WikimediaSelection[kAliasTab], "1 3");
    const RtfDocument shown = ReadRtf(model.ShownRtf(kAliasTab));
    // Paragraph 0 is the empty line before the first, so paragraph p shows line p. Reading
    // paragraph 3 below needs at least four, and the assertion ends the test before that if there
    // are fewer.
    ASSERT_GE(shown.Paragraphs.size(), 4u);
    for (size_t p = 0; p < shown.Paragraphs.size(); ++p) {
        for (const RtfRun& run : shown.Paragraphs[p].Runs) EXPECT_EQ(run.Bold, p == 1 || p == 3) << p << " " << run.Text;
    }
    EXPECT_EQ(shown.Paragraphs[3].Runs.at(0).Text, "fr: Everest (alias)");
    model.Click(kAliasTab, 3);
    EXPECT_EQ(Wikimedia().WikimediaSelection[kAliasTab], "1");
    // The empty line before the first and the one after the last are no lines.
    model.Click(kAliasTab, 4);
    model.Click(kAliasTab, 0);
    EXPECT_EQ(Wikimedia().WikimediaSelection[kAliasTab], "1");
    EXPECT_FALSE(model.ButtonState(Model::kMake4xx).Enabled) << "line 0 disables Make 4XX";
    EXPECT_EQ(model.OriginalRtf(kAliasTab), Wikimedia().AliasTab.Rtf) << "the label keeps the plain rendering";
    // The identifier tab was never selected in this test, yet its default highlight is already
    // shown in bold.
    EXPECT_EQ(ReadRtf(model.ShownRtf(kIdentifierTab)).Paragraphs.at(1).Runs.at(0).Bold, true);
}

TEST_F(WikipediaChoicePanel, EachButtonRunsItsRoutineOnTheCurrentTab) {
    using Tabs = std::map<int, std::vector<std::string>>;
    const struct Case {
        const char* name;
        Steps steps;
        Tabs after;  // the tabs that change
        const char* removed;
        // An empty list is a check too: the steps must run without a message.
        std::vector<std::string> messages;
    } cases[] = {
        {"an alias marked 4XX arrives among the descriptions unmarked",
         {{'c', 1}, {'p', Model::kMake4xx}, {'c', 1}, {'p', Model::kMove}},
         {{0, {"en: Sagarmatha (alias)", "fr: Everest (alias)"}},
          {1, {"de: hoechster Berg (description)", "en: Chomolungma (alias)", "en: highest mountain (description)"}}},
         "",
         {}},
        {"a description marked there arrives among the aliases marked",
         {{'t', 1}, {'c', 2}, {'p', Model::kMake4xx}, {'c', 2}, {'p', Model::kMove}},
         {{0, {"en: Chomolungma (alias)", "en: Sagarmatha (alias)", "en: highest mountain (description)*",
               "fr: Everest (alias)"}},
          {1, {"de: hoechster Berg (description)"}}},
         "",
         {}},
        {"delete refuses the core line and keeps the others as removed identifiers",
         {{'t', 2}, {'c', 2}, {'c', 3}, {'p', Model::kDelete}},
         {{2, {"(GND ID) 4436466 $2 gnd", "(Xyz ID) 99"}}},
         "(VIAF ID) 236495015 $2 viaf\n(Freebase ID) /m/0blbp",
         {"Delete|One of your elements could not be deleted, because it is a 'core' element"}},
        {"two deletes on the identifiers add up, the older first",
         {{'t', 2}, {'c', 1}, {'c', 4}, {'p', Model::kDelete}, {'c', 2}, {'p', Model::kDelete}},
         {{2, {"(GND ID) 4436466 $2 gnd", "(VIAF ID) 236495015 $2 viaf"}}},
         "(Xyz ID) 99\n(Freebase ID) /m/0blbp",
         {}},
        {"a delete on the aliases removes no identifiers",
         {{'c', 2}, {'p', Model::kDelete}},
         {{0, {"en: Chomolungma (alias)", "fr: Everest (alias)"}}},
         "",
         {}},
        {"a second delete without a new click deletes nothing",
         {{'c', 1}, {'p', Model::kDelete}, {'p', Model::kDelete}},
         {{0, {"en: Sagarmatha (alias)", "fr: Everest (alias)"}}},
         "",
         {"Delete Wikimedia data|Highlight one or more lines, then click the Delete button"}},
        {"Make 024 marks the highlighted default source",
         {{'t', 2}, {'p', Model::kMake024}},
         {{2, {"(GND ID) 4436466 $2 gnd*", "(Freebase ID) /m/0blbp", "(VIAF ID) 236495015 $2 viaf", "(Xyz ID) 99"}}},
         "",
         {}},
        {"Make 024 refuses identifiers without a $2 code",
         {{'t', 2}, {'c', 1}, {'c', 2}, {'c', 4}, {'p', Model::kMake024}},
         {},
         "",
         {"Delete|None of these identifiers can become 024 fields, because the quillane does not yet know any of "
          "their $2 codes"}},
        {"keep on the identifiers removes every other line, the core one too",
         {{'t', 2}, {'c', 1}, {'c', 3}, {'p', Model::kKeep}},
         {{2, {"(VIAF ID) 236495015 $2 viaf"}}},
         "(Xyz ID) 99\n(Freebase ID) /m/0blbp\n(GND ID) 4436466 $2 gnd",
         {}},
        {"keep on the aliases removes no identifiers",
         {{'c', 2}, {'p', Model::kKeep}},
         {{0, {"en: Sagarmatha (alias)"}}},
         "",
         {}},
        {"keep with nothing highlighted changes nothing", {{'p', Model::kKeep}}, {}, "", {}},
        {"hidden buttons do nothing",
         {{'t', 2}, {'c', 2}, {'p', Model::kMake4xx}, {'p', Model::kMove}, {'t', 0}, {'c', 1}, {'p', Model::kMake024}},
         {},
         "",
         {}},
    };
    for (const Case& c : cases) {
        // Cases change the shared lines, so each gets fresh ones. Open() has to follow, both to
        // clear the planted removed identifiers and to return to the alias tab, where cases
        // without a 't' step expect to start.
        FillTabs();
        view.messages.clear();
        model.Open();
        RunSteps(model, c.steps);
        for (int tab = 0; tab < 3; ++tab) {
            const auto changed = c.after.find(tab);
            // A tab missing from the case's map must equal its snapshot, so a command that touches
            // the wrong tab fails as well.
            EXPECT_EQ(LinesOf(tab), changed == c.after.end() ? before[tab] : changed->second) << c.name << ", tab " << tab;
        }
        EXPECT_EQ(Wikimedia().RemovedIdentifiers, c.removed) << c.name;
        EXPECT_EQ(view.messages, c.messages) << c.name;
    }
}

TEST_F(WikipediaChoicePanel, MarkersShowOnTheAliasAndIdentifierTabsOnly) {
    // One line is marked on each tab: alias 2, description 1 and, without a click, the identifier
    // highlighted from the start.
    RunSteps(model, {{'c', 2}, {'p', Model::kMake4xx}, {'t', 1}, {'c', 1}, {'p', Model::kMake4xx},
                {'t', 2}, {'p', Model::kMake024}});
    EXPECT_NE(Wikimedia().AliasTab.Rtf.find("en: Sagarmatha (alias) (4XX)"), std::string::npos);
    EXPECT_NE(Wikimedia().IdentifierTab.Rtf.find("(GND ID) 4436466 $2 gnd (024)"), std::string::npos);
    // The mark is stored on the description although its rendering shows no marker; the line
    // carries it along when it moves to the aliases.
    EXPECT_TRUE(Wikimedia().DescriptionTab.Lines[1].Marked);
    EXPECT_EQ(Wikimedia().DescriptionTab.Rtf.find("(4XX)"), std::string::npos);
    EXPECT_EQ(Wikimedia().DescriptionTab.Rtf.find("(024)"), std::string::npos);
}

TEST_F(WikipediaChoicePanel, OkAndCancelCloseWithTheirResultAndHelpStays) {
    const struct {
        int button;
        Model::After after;
        const char* result;
    } rows[] = {{Model::kHelp, Model::After::OpenHelp, "CANCEL"},
                {Model::kOk, Model::After::Close, "OK"},
                {Model::kCancel, Model::After::Close, "CANCEL"}};
    for (const auto& row : rows) {
        // A click turns a line over, so a "1" left by the previous row would be switched off by
        // the next click and the check after closing would fail.
        Wikimedia().WikimediaSelection[kAliasTab].clear();
        model.Open();
        model.Click(kAliasTab, 1);
        EXPECT_EQ(model.Press(row.button), row.after) << row.button;
        EXPECT_EQ(model.Result(), row.result) << row.button;
        EXPECT_EQ(Wikimedia().WikimediaSelection[kAliasTab], "1") << "closing changes no line";
    }
    EXPECT_EQ(std::string(Model::HelpAnchor()), "#wikimediaelaboratehandling");
    // OK is pressed first so that the result really is "OK" before reopening; otherwise "CANCEL"
    // could simply be left from the last row.
    model.Press(Model::kOk);
    model.Open();
    EXPECT_EQ(model.Result(), "CANCEL") << "every showing starts as Cancel";
}

}  // namespace
