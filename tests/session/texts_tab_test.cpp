/*
 * Drives the tab as a user would: an authority record is opened in slot 0 with a bibliographic
 * record in slot 1, panes with a chosen selection or caret are handed to a button click, and the
 * fields left in the edited record are compared with literals. Buttons go by index: 0 Add, 1 Move,
 * 2 New, 3 Move as, and the target number stands for the radio button. Slot 2 comes in where the
 * source is an additional authority record. Session, settings, tab state and dialogs are reached
 * through global accessors, so the fixture sets them before each test, and answers must be
 * scripted before the click that asks for them. Some helpers behind the buttons are also called
 * directly, without a click.
 */
#include <gtest/gtest.h>

#include "editing_test_support.h"
#include "engine/operation_frame.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"
#include "settings/pellworth_state.h"
#include "silent_session_hosts.h"

namespace {

using editing_test::AuthorityText;
using editing_test::Marc;
using editing_test::ScriptedPanel;
using editing_test::Show;
using session_test::RtfPlainText;

// The tab's questions, answered from a script.
class ScriptedTextsDialogs : public SilentTextsTabDialogs {
public:
    // Answers are used up from the front, one for each question. With none left the reply is -1,
    // which is Cancel, so an unscripted question stops the step instead of reusing an old answer.
    // The question is noted before that check and so is counted either way.
    int AskYesNoCancel(const std::string&, const std::string& text) override {
        questions.push_back(text);
        if (yesNoCancel.empty()) return -1;
        const int answer = yesNoCancel.front();
        yesNoCancel.erase(yesNoCancel.begin());
        return answer;
    }
    // Unlike the three-way question, this one gives the same answer until a test changes it. The
    // title is noted in front of the text.
    bool AskYesNo(const std::string& title, const std::string& text) override {
        questions.push_back(title + ": " + text);
        return yes;
    }
    // The request is kept so that a test can see what the dialog was offered, here the list of
    // designators.
    New5xxReply AskNew5xx(const New5xxRequest& request) override {
        new5xx.push_back(request);
        return reply5xx;
    }
    std::string AskRelationship(const std::vector<std::string>& list) override {
        relationshipLists.push_back(list);
        return relationship;
    }
    // Counts the calls, so that a test can tell that a refused click sent the user back to the
    // source pane.
    void FocusSourcePane() override { ++focused; }
    // 1 is Yes, 0 is No and -1 is Cancel; the list shrinks as questions are asked.
    std::vector<int> yesNoCancel;
    bool yes = false;
    std::vector<std::string> questions;
    std::vector<New5xxRequest> new5xx;
    New5xxReply reply5xx;
    std::string relationship;
    std::vector<std::vector<std::string>> relationshipLists;
    int focused = 0;
};

// A bibliographic record with the fields the tests select from.
std::string Bibliographic() {
    // The fields differ on purpose. The 041 has codes in both $a and $h; the 650s have second
    // indicators 0 and 7, which lead to $2 lcsh and to the line's own $2; the 700 has a relator
    // and a comma after its dates. In the 500, "$5.00 | list" is joined on outside Marc(), so its
    // "$" stays a plain character between two real subfields.
    return marc_test::BuildRecord({
        {"008", "200101s2001    ilu           000 0 eng d"},
        {"041", Marc("0 $aeng$afre$hger")},
        {"100", Marc("1 $aHarrow, Ada,$d1900-1980,$eauthor.")},
        {"245", Marc("10$aCollected essays /$cAda Harrow.")},
        {"500", Marc("  $aBorn in Springfield, IL; price ") + "$5.00 | list" + Marc("$bsecond part.")},
        {"650", Marc(" 0$aMusic$xHistory.")},
        {"650", Marc(" 7$aComposers$2fast")},
        {"700", Marc("1 $aBell, Clara,$d1910-1990,$eeditor.")},
    }, "00000cam a2200000 a 4500");
}

// Opens the records, builds the panes and clicks for the tests. It owns the scripted dialogs and
// lends them to the tab from SetUp to TearDown.
class TextsTab_ : public editing_test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The tab state is global: without this a target chosen in one test would still be chosen
        // in the next.
        TextsTab() = TextsTabState{};
        SetTextsTabDialogs(&dialogs);
        // Both options are put to known values here, so a test may change one and leave it
        // changed.
        PellworthState().TextsTabDoNotAddTo670 = false;
        PellworthState().TextsTab400LookForSubfieldC = true;
        for (const char* tag : {"370", "371", "372", "374", "381", "368", "672", "678"}) format.tags[tag] = {" ", " ", "aYbYeY2N"};
        format.tags["500"] = {"0123", " ", "aNbNcYdNqNtNwNiN0Y"};
    }
    void TearDown() override {
        // The tab holds a pointer to a member of this fixture, so it must be let go before the
        // fixture is destroyed.
        SetTextsTabDialogs(nullptr);
        EditingTest::TearDown();
    }
    // A record opened by the create operation from the bibliographic record, with the
    // bibliographic record as the tab's source.
    void OpenWithSource(const std::vector<std::pair<std::string, std::string>>& fields, int baseType = 1) {
        // Set on both sides of Open, so that the value holds while the record is opened and also
        // afterwards, whatever the opening leaves there. 1 is a record being created, 2 an
        // existing one being modified.
        Operations().BaseRecordTypeForBehavior = baseType;
        Open(AuthorityText(fields), 2, Bibliographic());
        Operations().BaseRecordTypeForBehavior = baseType;
        // The index names the slot the tab takes its text from: 1 is the bibliographic record, 2
        // the additional one.
        Session().m_iTextSourceIndex = 1;
    }
    // The display is RTF; its plain text is what the offsets in the panes count in.
    std::string SourceText() const { return RtfPlainText(Session().SessionSlots[1].ShortDisplay); }
    // Panes with `selected` selected in the source pane (its n-th occurrence).
    TextsTabPanes SelectInSource(const std::string& selected, int n = 0) {
        // Offsets and lengths are in octets, not characters. The selection "‡b second part." has
        // 15 characters but a SelLength of 17, since the dagger takes three octets in UTF-8.
        TextsTabPanes panes;
        panes.Source.Text = SourceText();
        // n counts from zero, so 0 is the first occurrence. The search goes on one octet after the
        // last find. Text that isn't there is reported by the expectation below, which doesn't
        // stop the test.
        size_t at = panes.Source.Text.find(selected);
        while (n-- > 0 && at != std::string::npos) at = panes.Source.Text.find(selected, at + 1);
        EXPECT_NE(at, std::string::npos) << selected << " in " << panes.Source.Text;
        panes.Source.SelStart = static_cast<long>(at);
        panes.Source.SelLength = static_cast<long>(selected.size());
        panes.Source.SelText = selected;
        return panes;
    }
    // Panes with `selected` selected in the authority pane.
    static TextsTabPanes SelectInAuthority(const std::string& selected) {
        // The pane's text does not contain the selection, so tests that use this depend on SelText
        // and SelLength, not on a position in the pane.
        TextsTabPanes panes;
        panes.Authority.Text = "x";
        panes.Authority.SelLength = static_cast<long>(selected.size());
        panes.Authority.SelText = selected;
        return panes;
    }
    // The multiple-choice dialog will answer OK with these rows chosen.
    void ChooseRows(const std::string& rows) {
        // Row numbers start at 1 and are parted by blanks: "1 3" takes the first and third rows.
        // The answer is queued, so this must be called before the click that opens the dialog.
        ChoiceDialogResult answer;
        answer.DialogResult = "OK";
        answer.Selection = rows;
        view.answers.push_back(answer);
    }
    void Add(int target, const TextsTabPanes& panes) {
        // The target is set first because the click reads it to decide which field to build.
        TextsTab().Target = target;
        TextsTabClick(0, panes);
    }
    std::vector<std::string> Slot(const std::string& pattern) { return SlotFields(pattern); }
    // One field with the tag holding each part (the record files the subfields in its
    // own order).
    void ExpectOneFieldWith(const std::string& tag, const std::vector<std::string>& parts) {
        const std::vector<std::string> fields = Slot(tag);
        // A failed ASSERT leaves this helper only, not the calling test; it is needed here because
        // the loop reads fields[0].
        ASSERT_EQ(fields.size(), 1u) << tag;
        for (const std::string& part : parts) EXPECT_NE(fields[0].find(part), std::string::npos) << part << " in " << fields[0];
    }

    ScriptedTextsDialogs dialogs;
};

// The sign the pane shows for a subfield delimiter, as UTF-8 octets. In the record the delimiter
// is the single octet 1F, so the two texts differ in length and an offset in one is no offset in
// the other.
const char* const kDagger = "\xE2\x80\xA1";

// --- the selection ---

TEST_F(TextsTab_, TheSelectionIsTakenFromTheRecordNotTheDisplay) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    struct Case {
        std::string selected;  // as the pane shows it
        std::string expected;  // record text
    };
    const std::string d = kDagger;
    const std::string delimiter = "\x1F";
    // The pane also shows blanks around the delimiter and its code that the record doesn't have:
    // "Music ‡x History" on screen is "Music", 1F, "xHistory" in the record. A selection copied
    // straight from the pane would carry those blanks and the dagger into the new field.
    const Case cases[] = {
        {"Springfield, IL", "Springfield, IL"},
        // A "$" or "|" in the text is text, not a subfield.
        {"price $5.00 | list", "price $5.00 | list"},
        // A boundary inside the selection is the delimiter and its code.
        {"list " + d + "b second", "list" + delimiter + "bsecond"},
        {"Music " + d + "x History", "Music" + delimiter + "xHistory"},
        // Starting on the displayed delimiter: the selection begins with its subfield.
        {d + "b second part.", delimiter + "bsecond part."},
    };
    // The function needs both sides: the pane for where the selection lies and the parsed record
    // for the text found there.
    Utf8MarcRecordClass source;
    source.SetMarcRecordIn(Session().SessionSlots[1].RecordText());
    for (const Case& c : cases) {
        const TextsTabPanes panes = SelectInSource(c.selected);
        EXPECT_EQ(TextsTabSelectedText(panes.Source, source), c.expected) << c.selected;
    }
}

TEST_F(TextsTab_, NothingSelectedOrNoTargetIsRefusedWithAMessage) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    // Each click lacks one thing. Target 4 is a good target with nothing selected; the next click
    // has a selection but a target that can't be added to. The order of the two messages below
    // follows from this.
    Add(4, TextsTabPanes{});
    Add(31, SelectInSource("Springfield"));  // "377 Lang." has no Add
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0], ": Select some text before you click the 'Add' button.");
    EXPECT_EQ(view.messages[1],
              ": Click one of the radio buttons to identify the type of text before you click the 'Add' button.");
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
    // Both refusals hand the focus back to the source pane.
    EXPECT_EQ(dialogs.focused, 2);
}

// --- the builder ---

TEST_F(TextsTab_, AttributeTargetsBuildTheirFieldAndCiteItInTheFirst670) {
    struct Case {
        int target;
        std::string selected;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string tag;
        std::vector<std::string> expected;
        std::string expected670;  // "" when the 670 stays as it was
    };
    const std::string d = kDagger;
    // In the first case the $b ends in ")", so that bracket is taken off, "; place of birth:
    // Springfield, IL" is put in and the bracket is closed again. The citation quotes the source
    // as it reads, while the 370 gets the changed form "Springfield (Ill.)". In the 372 case the
    // $2 lcsh comes from the 650's second indicator 0.
    const Case cases[] = {
        {4, "Springfield, IL", {{"100", "1 $aHarrow, Ada"}, {"670", "  $aCollected essays, 2001:$b(t.p. (Ada Harrow))"}},
         "370", {"370   $aSpringfield (Ill.)"}, "  $aCollected essays, 2001:$b(t.p. (Ada Harrow); place of birth: Springfield, IL)"},
        // A 110 heading: $a and $b become $e.
        {4, "Springfield", {{"110", "2 $aAcme"}}, "370", {"370   $eSpringfield"}, ""},
        // Subdivisions become dashes for 372; the first letter is upper-cased.
        {9, "Music " + d + "x History", {{"100", "1 $aHarrow, Ada"}}, "372", {"372   $aMusic--History$2lcsh"}, ""},
        // 650 second indicator 7: the $2 of the line.
        {11, "Composers", {{"100", "1 $aHarrow, Ada"}}, "374", {"374   $aComposers$2fast"}, ""},
        // 371 with "@" goes into $m; 368 with a 151 into $b.
        {8, "price $5.00", {{"100", "1 $aHarrow, Ada"}}, "371", {"371   $aprice $5.00"}, ""},
        {1, "second part", {{"151", "  $aSpringfield (Ill.)"}}, "368", {"368   $bsecond part"}, ""},
        // A selection that begins at a subfield: its code is the field's first.
        {17, d + "b second part.", {{"100", "1 $aHarrow, Ada"}}, "381", {"381   $bsecond part."}, ""},
    };
    // Each case opens its records anew, so no field made by one case is there for the next to
    // extend.
    for (const Case& c : cases) {
        OpenWithSource(c.fields);
        // Set by hand after the opening: 5 for a 110 heading and 4 for the others, the 151
        // included.
        Session().SessionHeadingType = c.fields[0].first == "110" ? 5 : 4;
        Add(c.target, SelectInSource(c.selected));
        EXPECT_EQ(Slot(c.tag), c.expected) << c.selected;
        if (!c.expected670.empty()) {
            // The expected 670 is written with its two indicators in front, while Show puts a bar
            // after them, so the bar is slipped in after the second character.
            EXPECT_EQ(Show(SlotField("670")), c.expected670.substr(0, 2) + "|" + c.expected670.substr(2)) << c.selected;
        }
    }
}

TEST_F(TextsTab_, TheCitationIsLeftAloneWhenTheSessionOrOptionsSaySo) {
    // The 670 has a $b ending in ")", the form that does take a citation in a record being
    // created. That it stays unchanged is then due to the session or the option.
    const std::vector<std::pair<std::string, std::string>> fields = {{"100", "1 $aHarrow, Ada"},
                                                                     {"670", "  $aCollected essays, 2001:$b(t.p.)"}};
    const std::string unchanged = "  |$aCollected essays, 2001:$b(t.p.)";
    // Modifying an existing record.
    OpenWithSource(fields, 2);
    Add(5, SelectInSource("Springfield"));
    EXPECT_EQ(Show(SlotField("670")), unchanged);
    // The option.
    OpenWithSource(fields);
    PellworthState().TextsTabDoNotAddTo670 = true;
    Add(5, SelectInSource("Springfield"));
    EXPECT_EQ(Show(SlotField("670")), unchanged);
    // Switched back so that the last case shows the effect of the $b alone and not of the option.
    PellworthState().TextsTabDoNotAddTo670 = false;
    // A $b not ending in ")" loses nothing and gains nothing.
    OpenWithSource({{"100", "1 $aHarrow, Ada"}, {"670", "  $aCollected essays, 2001:$bt.p."}});
    Add(5, SelectInSource("Springfield"));
    EXPECT_EQ(Show(SlotField("670")), "  |$aCollected essays, 2001:$bt.p.");
    // Leaving the citation alone does not stop the attribute: the 370 is still made.
    EXPECT_EQ(Slot("370"), (std::vector<std::string>{"370   $bSpringfield"}));
}

TEST_F(TextsTab_, TheFieldAtTheCaretIsExtended) {
    // In place before the opening and the click, this keeps a copy of the record between the
    // making of the field and its settling. It passes the call on, so the slot ends up with the
    // settled form and both stages can be checked.
    session_test::SettlingRecorder settling;
    OpenWithSource({{"100", "1 $aHarrow, Ada"}, {"370", "  $aChicago (Ill.)"}});
    // Pointer and tag are both remembered for the slot, and they must agree: they tell the tab
    // that the caret is in the 370, so the place joins that field instead of starting a new one.
    Session().SessionSlots[0].CaretFieldPointer = SlotPointer("370");
    Session().SessionSlots[0].CaretTag = "370";
    Add(5, SelectInSource("Springfield"));
    // The recorder was already listening during the opening, so a single entry also means that the
    // opening settled nothing.
    ASSERT_EQ(settling.given.size(), 1u);
    Utf8MarcRecordClass made;
    made.SetMarcRecordIn(settling.given[0]);
    EXPECT_EQ(editing_test::FieldsOf(made, "370"), (std::vector<std::string>{"370   $aChicago (Ill.)$bSpringfield"}));
    // The finish then gives each place its field, the default style.
    EXPECT_EQ(Slot("370"), (std::vector<std::string>{"370   $aChicago (Ill.)", "370   $bSpringfield"}));
}

TEST_F(TextsTab_, SourcesAndNotesTakeTheText) {
    struct Case {
        int target;
        std::string field670or678;
        std::string tag;
        std::string expected;
    };
    // Target 22 adds to a 670 in three ways. A $b ending in ")" takes the text inside the bracket
    // after "; ", a $b without one takes it at its end after "; ", and a 670 without $b gets a new
    // one in brackets. Target 23 adds to the 678 after a single blank.
    const Case cases[] = {
        {22, "  $aEssays, 2001:$b(Harrow, A.)", "670", "  |$aEssays, 2001:$b(Harrow, A.; Springfield)"},
        {22, "  $aEssays, 2001:$bp. 3", "670", "  |$aEssays, 2001:$bp. 3; Springfield"},
        {22, "  $aEssays, 2001", "670", "  |$aEssays, 2001$b(Springfield)"},
        {23, "0 $aBorn in Ohio.", "678", "0 |$aBorn in Ohio. Springfield"},
    };
    for (const Case& c : cases) {
        OpenWithSource({{"100", "1 $aHarrow, Ada"}, {c.tag, c.field670or678}});
        Add(c.target, SelectInSource("Springfield"));
        EXPECT_EQ(Show(SlotField(c.tag)), c.expected) << c.field670or678;
    }
    // With no 678 to extend, one is made, with first indicator 0.
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    Add(23, SelectInSource("Springfield"));
    EXPECT_EQ(Show(SlotField("678")), "0 |$aSpringfield");
}

TEST_F(TextsTab_, DeviUsageAndAccessPointFindTheirCitation) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> f670;
        std::string usage, accessPoint;
        std::vector<std::string> expected;
    };
    // A new value goes in front of the older ones after its label, parted by a comma: "usage:
    // Harrow, A." becomes "usage: A. Harrow, Harrow, A.". A label not there yet is added at the
    // end after "; ". Only a new citation gets the current date; a found one keeps its own, such
    // as May 2, 2020.
    const Case cases[] = {
        {{}, "A. Harrow", "", {"670   $aDEVI database, September 01, 2023$b(usage: A. Harrow)"}},
        {{{"670", "  $aDEVI database, May 2, 2020$b(usage: Harrow, A.; hdg.: Harrow, Ada)"}}, "A. Harrow", "",
         {"670   $aDEVI database, May 2, 2020$b(usage: A. Harrow, Harrow, A.; hdg.: Harrow, Ada)"}},
        {{{"670", "  $aDEVI database$b(usage: A. Harrow)"}}, "", "Harrow, Ada, 1950-",
         {"670   $aDEVI database$b(usage: A. Harrow; access point: Harrow, Ada, 1950-)"}},
        {{{"670", "  $aDEVI database$b(usage: A. Harrow; access point: Harrow, A.)"}}, "", "Harrow, Ada, 1950-",
         {"670   $aDEVI database$b(usage: A. Harrow; access point: Harrow, Ada, 1950-, Harrow, A.)"}},
        // "Devi" counts; "From DEVI" does not, nor a citation naming neither label.
        {{{"670", "  $aDevi db$b(usage: X)"}}, "Y", "", {"670   $aDevi db$b(usage: Y, X)"}},
        {{{"670", "  $aFrom DEVI$b(usage: X)"}}, "Y", "",
         {"670   $aFrom DEVI$b(usage: X)", "670   $aDEVI database, September 01, 2023$b(usage: Y)"}},
        {{{"670", "  $aDEVI database$b(seen)"}}, "Y", "",
         {"670   $aDEVI database$b(seen)", "670   $aDEVI database, September 01, 2023$b(usage: Y)"}},
        // A usage part in a $b that does not end in ")" keeps every character.
        {{{"670", "  $aDEVI database$bhdg.: X"}}, "Y", "", {"670   $aDEVI database$bhdg.: X; usage: Y"}},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        std::vector<std::pair<std::string, std::string>> fields{{"100", "1 $aHarrow, Ada"}};
        fields.insert(fields.end(), c.f670.begin(), c.f670.end());
        // The helper works on the record it is handed, so these cases need no opened session.
        editing_test::Load(record, fields);
        EXPECT_TRUE(Preview_Add670DeviUsage(record, c.usage, c.accessPoint, 0));
        EXPECT_EQ(editing_test::FieldsOf(record, "670"), c.expected) << c.usage << c.accessPoint;
    }
    Utf8MarcRecordClass record;
    editing_test::Load(record, {{"670", "  $aDEVI database$b(usage: X)"}});
    // A usage of blanks counts as none. The false result tells the caller that the record was not
    // changed.
    EXPECT_FALSE(Preview_Add670DeviUsage(record, " ", "", 0)) << "nothing to add";
}

TEST_F(TextsTab_, A672OffersItsYearAsSubfieldF) {
    const std::pair<std::string, std::string> cases[] = {
        {"Collected essays (2001)", "$a Collected essays $f 2001"},
        {"Essays (c2001)", "$a Essays (c2001)"},
        {"Essays (1)", "$a Essays (1)"},
    };
    // Only four digits alone in the closing brackets are taken as a year: "(2001)" leaves the
    // title and becomes $f, while "(c2001)" and "(1)" stay part of the title.
    for (const auto& [title, panelText] : cases) {
        OpenWithSource({{"100", "1 $aHarrow, Ada"}});
        // Command(1) cancels the panel and Command(0) accepts it. Cancelling lets the offered text
        // be checked while the record must stay without a 672.
        ScriptedPanel panel([](frmChangeField& p) { p.Command(1); });
        Add(30, SelectInAuthority(title));
        ASSERT_EQ(panel.shown, 1);
        EXPECT_EQ(panel.captions[0], "Add 672 field");
        EXPECT_EQ(panel.texts[0], panelText);
        EXPECT_EQ(Slot("672").size(), 0u) << "cancelled";
    }
}

TEST_F(TextsTab_, A034WithoutCoordinatesChangesNothing) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    Add(0, SelectInSource("Springfield"));
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
    // Unlike a missing selection or target, text without coordinates is passed over silently.
    EXPECT_TRUE(view.messages.empty());
}

// --- 4XX ---

TEST_F(TextsTab_, SubfieldCWordsComeOutOfTheName) {
    struct Case {
        std::string name;
        std::vector<int> answers;  // 1 Yes, 0 No, -1 Cancel
        bool result;
        std::string nameAfter, cText;
        bool startTitle;
        size_t questions;
    };
    // Words taken from the front set startTitle, words taken from the end do not. Their form may
    // change on the way: "rer. nat." gets capitals and "M. A." is closed up to "M.A.", but "Ph.
    // D." keeps its blank. "Jr." or "Captain" is taken without a question, whereas "Kt." is asked
    // about: Yes moves it, No leaves the name whole, and Cancel gives up the whole step.
    const Case cases[] = {
        {"Ada Harrow Jr.", {}, true, "Ada Harrow", ", $c Jr.", false, 0},
        {"Captain Ada Harrow", {}, true, "Ada Harrow", ", $c Captain", true, 0},
        {"Dr. rer. nat. Ada Harrow", {}, true, "Ada Harrow", ", $c Dr. Rer. Nat.", true, 0},
        {"Ada Harrow M. A.", {}, true, "Ada Harrow", ", $c M.A.", false, 0},
        {"Ada Harrow Dr. Iur.", {}, true, "Ada Harrow", ", $c Dr. Iur.", false, 0},
        // The degree pair is looked at before the roman numeral test.
        {"Ada Harrow Ph. D.", {}, true, "Ada Harrow", ", $c Ph. D.", false, 0},
        {"Harrow III", {}, true, "Harrow", ", $c III", false, 0},
        {"Ada Harrow Kt.", {1}, true, "Ada Harrow", ", $c Kt.", false, 1},
        {"Ada Harrow Kt.", {0}, true, "Ada Harrow Kt.", "", false, 1},
        {"Ada Harrow Kt.", {-1}, false, "", "", false, 1},
        // Asked about at the end, not again at the start.
        {"Kt. Ada Harrow Kt.", {0}, true, "Kt. Ada Harrow Kt.", "", false, 1},
    };
    for (const Case& c : cases) {
        // The script is replaced and the list of questions emptied, so that the count is this
        // case's own.
        dialogs.yesNoCancel = c.answers;
        dialogs.questions.clear();
        std::string name = c.name, cText;
        bool startTitle = false;
        EXPECT_EQ(Preview_Create400WithSubfieldC(name, cText, startTitle), c.result) << c.name;
        EXPECT_EQ(dialogs.questions.size(), c.questions) << c.name;
        // After a Cancel the caller is to make nothing, so the name and the $c text are not looked
        // at.
        if (!c.result) continue;
        EXPECT_EQ(name, c.nameAfter) << c.name;
        EXPECT_EQ(cText, c.cText) << c.name;
        EXPECT_EQ(startTitle, c.startTitle) << c.name;
    }
    // With the option off the call still succeeds, but "Jr." stays in the name, though the first
    // case above takes it out.
    PellworthState().TextsTab400LookForSubfieldC = false;
    std::string name = "Ada Harrow Jr.", cText;
    bool startTitle = false;
    EXPECT_TRUE(Preview_Create400WithSubfieldC(name, cText, startTitle));
    EXPECT_EQ(name, "Ada Harrow Jr.");
    EXPECT_EQ(cText, "");
}

TEST_F(TextsTab_, RotationsAreOfferedInTheOrderOfTheirSortKeys) {
    struct Case {
        std::string name, cText;
        std::vector<std::string> rows;  // indicators | text
    };
    // Two words give three rows and three words give five: the direct order with first indicator
    // 0, then for each gap between words a comma put there, and the parts swapped around it. For
    // "Ada R.B. Harrow" the gap before "Harrow" gives "Ada R.B., Harrow" and "Harrow, Ada R. B.".
    // The $c text follows each form at its end.
    const Case cases[] = {
        {"Ada Harrow", "", {"0 |Ada Harrow", "1 |Ada, Harrow", "1 |Harrow, Ada"}},
        {"Ada Harrow", ", $c Jr.", {"0 |Ada Harrow, $c Jr.", "1 |Ada, Harrow, $c Jr.", "1 |Harrow, Ada, $c Jr."}},
        {"Ada R.B. Harrow", "",
         {"0 |Ada R.B. Harrow", "1 |Ada R.B., Harrow", "1 |Ada, R.B. Harrow", "1 |Harrow, Ada R. B.",
          "1 |R.B. Harrow, Ada"}},
    };
    for (const Case& c : cases) {
        std::string list;
        std::vector<std::string> rows;
        for (const ChoiceDialogRow& row : Preview_Generate400Rotations(c.name, c.cText, list)) {
            EXPECT_EQ(row.Tag, "400");
            rows.push_back(row.Indicators + "|" + row.Text);
        }
        EXPECT_EQ(rows, c.rows) << c.name;
        // The list is the RTF for the dialog; this is its paragraph start, where the left indent
        // of 500 with a first line of -500 makes wrapped lines hang.
        EXPECT_NE(list.find("\\pard\\nowrap\\li500\\fi-500\\par "), std::string::npos);
    }
}

TEST_F(TextsTab_, A400ComesFromTheChosenRotations) {
    OpenWithSource({{"100", "1 $aBell, Clara"}, {"670", "  $aCollected essays, 2001:$b(t.p.)"}});
    Session().SessionHeadingType = 4;
    // The selection is "Harrow, Ada", yet row 1 is "Ada Harrow": an inverted name is put in direct
    // order before it is rotated. Row 3 is the inverted form again.
    ChooseRows("1 3");
    Add(21, SelectInSource("Harrow, Ada"));
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_EQ(view.dialogs[0].Caption, "Rotate a personal name for 4XX");
    EXPECT_EQ(view.dialogs[0].CancelCaption, "&No 4XX");
    EXPECT_EQ(Slot("400"), (std::vector<std::string>{"400 0 $aAda Harrow", "400 1 $aHarrow, Ada"}));
    // Two references were made, but the citation gains one name, in direct order.
    EXPECT_EQ(Show(SlotField("670")), "  |$aCollected essays, 2001:$b(t.p.; Ada Harrow)");

    // Cancelled: nothing changes.
    const std::string before = Session().SessionSlots[0].RecordText();
    // No further answer was queued, so this time the dialog ends without OK.
    Add(21, SelectInSource("Harrow, Ada"));
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
}

TEST_F(TextsTab_, AnEndWordAfterACommaStaysAtTheEnd) {
    OpenWithSource({{"100", "1 $aBell, Clara"}});
    Session().SessionHeadingType = 4;
    ChooseRows("1");
    // The comma would normally mark an inverted name, which would give "Jr. Ada Harrow". Because
    // "Jr." is an end word, the name is taken as already in direct order.
    Add(21, SelectInAuthority("Ada Harrow, Jr."));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(Slot("400"), (std::vector<std::string>{"400 0 $aAda Harrow,$cJr."}));
}

TEST_F(TextsTab_, OtherHeadingsGetOneReference) {
    struct Case {
        std::string tag, heading;
        int type;
        std::vector<std::string> expected;
    };
    // "verse" gets a capital in each case. The 410 has first indicator 2 although the heading has
    // 1, so it is not copied from the heading. For a name with a title the name part is kept and
    // only the $t is replaced.
    const Case cases[] = {
        {"100", "1 $aHarrow, Ada", 4, {"400 1 $aVerse"}},  // one word: no rotation
        {"110", "1 $aAcme", 5, {"410 2 $aVerse"}},
        {"100", "1 $aHarrow, Ada.$tPoems", 3, {"400 1 $aHarrow, Ada.$tVerse"}},
    };
    for (const Case& c : cases) {
        OpenWithSource({{c.tag, c.heading}});
        Session().SessionHeadingType = c.type;
        Add(21, SelectInAuthority("verse"));
        // The pattern "4" matches by the start of the tag, so an extra reference under another 4XX
        // tag would show up here too.
        EXPECT_EQ(Slot("4"), c.expected) << c.heading;
        EXPECT_TRUE(view.dialogs.empty());
    }
}

TEST_F(TextsTab_, CorporateCandidatesPlaceTheTextAtEachLevel) {
    // Three levels give six candidates. Rows 1 to 3 put the new text at level one, two or three
    // and drop what stood there and below. Rows 4 to 6 make it the $a and hang the first one, two
    // or three levels under it as $b.
    OpenWithSource({{"110", "2 $aMinistry$bOffice$bBranch"}});
    Session().SessionHeadingType = 5;
    ChooseRows("3 6");
    Add(21, SelectInAuthority("Press Unit"));
    ASSERT_EQ(view.dialogs.size(), 1u);
    std::vector<std::string> rows;
    // The row texts hold real delimiters; Show turns them into the "$" form the literals use.
    for (const ChoiceDialogRow& row : view.dialogs[0].Rows) rows.push_back(Show(row.Text));
    EXPECT_EQ(rows, (std::vector<std::string>{"$aPress Unit", "$aMinistry$bPress Unit", "$aMinistry$bOffice$bPress Unit",
                                              "$aPress Unit.$bMinistry", "$aPress Unit.$bMinistry$bOffice",
                                              "$aPress Unit.$bMinistry$bOffice$bBranch"}));
    EXPECT_EQ(Slot("410"), (std::vector<std::string>{"410 2 $aMinistry$bOffice$bPress Unit",
                                                     "410 2 $aPress Unit.$bMinistry$bOffice$bBranch"}));
}

// --- 5XX ---

TEST_F(TextsTab_, A5xxIsBegunInItsDialogAndReviewedInThePanel) {
    // The designators are held outside the fixture, so the test empties the list again at its end.
    SetChangeFieldRelationshipDesignators({"Parent", "Spouse"});
    PellworthState().DefaultIndicatorsForNewFields = "100:1# 500:1# 510:2#";
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    // The relationship "Parent:" comes back as the $i of the new field, with a $w r in front of
    // it.
    dialogs.reply5xx = {true, 1, "500", "Parent:"};
    ScriptedPanel panel([](frmChangeField& p) { p.Command(0); });
    // The comma at the end belongs to the sentence the name was taken from: the panel must offer
    // "Bell, Clara" without it, while the comma inside stays.
    TextsTabPanes panes = SelectInAuthority("Bell, Clara,");
    Add(28, panes);
    ASSERT_EQ(dialogs.new5xx.size(), 1u);
    EXPECT_EQ(dialogs.new5xx[0].Designators, (std::vector<std::string>{"Parent", "Spouse"}));
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.texts[0], "$w r $i Parent: $a Bell, Clara");
    ExpectOneFieldWith("500", {"500 1 $wr", "$iParent:", "$aBell, Clara"});

    // Only punctuation: refused.
    panes.Authority.SelText = ", ;";
    Add(28, panes);
    EXPECT_EQ(view.messages.back(), ": You need to select some useful text.");
    SetChangeFieldRelationshipDesignators({});
}

// --- New ---

TEST_F(TextsTab_, NewOffersAnEmptyFieldOfTheTarget) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    std::vector<std::string> tags;
    // Notes each tag the panel is opened for, so that a click that opens nothing can be told from
    // one that was cancelled. Only the 374 is filled in and accepted; the others are cancelled.
    ScriptedPanel panel([&tags](frmChangeField& p) {
        tags.push_back(p.txtTag);
        if (p.txtTag != "374") return p.Command(1);
        p.txtField = "$a Composer";
        p.Command(0);
    });
    TextsTab().Target = 11;
    TextsTabClick(2, {});
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.captions[0], "Add a field");
    EXPECT_EQ(panel.texts[0], "$a");
    // What is typed with a blank after the code, "$a Composer", is stored without it.
    EXPECT_EQ(Slot("374"), (std::vector<std::string>{"374   $aComposer"}));

    TextsTab().Target = 21;
    TextsTabClick(2, {});
    EXPECT_EQ(tags, (std::vector<std::string>{"374", "400"}));
    EXPECT_EQ(Slot("400").size(), 0u) << "cancelled";

    // Target 24 has no field for New to offer, so the click ends in a message and not in the
    // panel.
    TextsTab().Target = 24;
    TextsTabClick(2, {});
    EXPECT_EQ(view.messages.back(),
              ": Click one of the radio buttons to identify the type of text before you click the 'New' button.");

    // 678: a missing one is offered with its indicators; with one present nothing is
    // offered and the record stays as it is.
    TextsTab().Target = 23;
    TextsTabClick(2, {});
    EXPECT_EQ(tags.back(), "678");
    // Only the first character counts, as the box may show more text after the indicator itself.
    EXPECT_EQ(ChangeFieldPanel().cmbInd[0].Text.empty() ? "" : ChangeFieldPanel().cmbInd[0].Text.substr(0, 1), "0");
    OpenWithSource({{"100", "1 $aHarrow, Ada"}, {"678", "0 $aBorn."}});
    // The panel's script adds a tag each time it is shown, so an unchanged count means that it
    // never opened.
    const size_t offered = tags.size();
    TextsTabClick(2, {});
    EXPECT_EQ(tags.size(), offered);
    EXPECT_EQ(Show(SlotField("678")), "0 |$aBorn.");
}

// --- Move and Move as ---

TEST_F(TextsTab_, MoveAsTurnsAnAccessPointIntoAReference) {
    SetChangeFieldRelationshipDesignators({"Colleague"});
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    Utf8MarcRecordClass bib;
    // Nothing is selected in these clicks: the remembered caret chooses the field. Its pointer is
    // worked out from a parsed copy of the slot's own text, so that it fits that record.
    bib.SetMarcRecordIn(Session().SessionSlots[1].RecordText());
    Session().SessionSlots[1].CaretFieldPointer = editing_test::PointerOf(bib, "700");
    Session().SessionSlots[1].CaretTag = "700";
    // The 4XX target: $e left out, the comma after the dates dropped, no question.
    TextsTab().Target = 21;
    TextsTabClick(3, {});
    // From "$aBell, Clara,$d1910-1990,$eeditor." the relator goes, and with it the comma that only
    // led up to it. The comma before $d stays.
    EXPECT_EQ(Slot("400"), (std::vector<std::string>{"400 1 $aBell, Clara,$d1910-1990"}));
    EXPECT_TRUE(dialogs.questions.empty());
    // The 5XX target with a relationship.
    dialogs.relationship = "Colleague";
    TextsTab().Target = 28;
    TextsTabClick(3, {});
    // The same 700 is moved a second time. The relationship is stored as the dialog returned it,
    // here without a colon.
    ExpectOneFieldWith("500", {"500 1 $wr", "$iColleague", "$aBell, Clara,$d1910-1990"});
    SetChangeFieldRelationshipDesignators({});
}

TEST_F(TextsTab_, MoveAsTurnsA041IntoA377OfNewCodes) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::string> made;     // what the move made
        std::vector<std::string> settled;  // after the finish gave each language its field
    };
    const std::vector<std::string> separated = {"377   $aeng", "377   $afre", "377   $ager"};
    // The source 041 has eng and fre in $a and ger in $h, and all three count. With eng already in
    // a 377 only fre and ger are made, together in one field; the settling afterwards splits them
    // into a field each.
    const Case cases[] = {
        {{{"100", "1 $aHarrow, Ada"}}, {"377   $aeng$afre$ager"}, separated},
        {{{"100", "1 $aHarrow, Ada"}, {"377", "  $aeng"}}, {"377   $aeng", "377   $afre$ager"}, separated},
        // Nothing new: nothing made, nothing finished.
        {{{"100", "1 $aHarrow, Ada"}, {"377", "  $aeng$afre$ager"}}, {}, {"377   $aeng$afre$ager"}},
    };
    session_test::SettlingRecorder settling;
    for (const Case& c : cases) {
        // The recorder outlives the loop, so its list is emptied for the first entry to be this
        // case's.
        settling.given.clear();
        OpenWithSource(c.fields);
        Utf8MarcRecordClass bib;
        bib.SetMarcRecordIn(Session().SessionSlots[1].RecordText());
        Session().SessionSlots[1].CaretFieldPointer = editing_test::PointerOf(bib, "041");
        // No target is chosen: the 041 at the caret decides by itself that a 377 is made.
        TextsTabClick(3, {});
        std::vector<std::string> made;
        // When there is nothing new no record reaches the settling, and the list stays empty, as
        // the last case expects.
        if (!settling.given.empty()) {
            Utf8MarcRecordClass r;
            r.SetMarcRecordIn(settling.given[0]);
            made = editing_test::FieldsOf(r, "377");
        }
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(Slot("377"), c.settled);
    }
}

TEST_F(TextsTab_, MoveCopiesAMovableFieldWithItsIndicators) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    // The 650 is not movable from a bibliographic record.
    TextsTabPanes panes = SelectInSource("Composers");
    // With a length of zero the pane has only a caret, in the second 650. Move works on the field
    // at the caret and needs no selection.
    panes.Source.SelLength = 0;
    TextsTabClick(1, panes);
    EXPECT_TRUE(Slot("650").empty());
    EXPECT_EQ(view.captions["cmdBibRecord(1)"], "Move");
    // The button keeps its caption but is disabled, which matches the click above having had no
    // effect.
    EXPECT_FALSE(SessionEnabled("cmdBibRecord(1)"));
}

TEST_F(TextsTab_, TheFullStopOfAMovedReferenceIsSettled) {
    struct Case {
        std::string text, title;
        bool yes;
        std::string expected;
        bool asked;
    };
    // A stop after the dates goes without a question. After a title it goes silently if the
    // source's 245 has the same title without one. Otherwise the user is asked, as the stop might
    // belong to the title: Yes removes it and No keeps it.
    const Case cases[] = {
        {Marc("$aHarrow, Ada"), "", false, Marc("$aHarrow, Ada"), false},
        {Marc("$aHarrow, Ada,$d1900-1980."), "", false, Marc("$aHarrow, Ada,$d1900-1980"), false},
        {Marc("$aSmith, John$tCollected essays."), Marc("$aCollected essays /$cAda."), false,
         Marc("$aSmith, John$tCollected essays"), false},
        {Marc("$aSmith, John$tThe last word."), "", false, Marc("$aSmith, John$tThe last word."), true},
        {Marc("$aSmith, John$tThe last word."), "", true, Marc("$aSmith, John$tThe last word"), true},
    };
    for (const Case& c : cases) {
        dialogs.yes = c.yes;
        dialogs.questions.clear();
        EXPECT_EQ(Show(SettleFinalFullStop(c.text, c.title, "500")), Show(c.expected)) << Show(c.text);
        EXPECT_EQ(!dialogs.questions.empty(), c.asked) << Show(c.text);
    }
}

TEST_F(TextsTab_, MoveGivesBibliographicFieldsTheirAuthorityIndicators) {
    struct Case {
        std::string tag, field, expected;
    };
    // The indicators are worked out anew, not copied: a 055 with second indicator 9 gets 4 and one
    // with 1 gets 0, a 050 loses its first indicator, and a 382 loses its second.
    const Case cases[] = {
        {"055", " 9$aQA76$bD47", "055  4$aQA76$bD47"},
        {"055", " 1$aQA76", "055  0$aQA76"},
        // Only the first $3 becomes $d (the record files it by the subfield order).
        {"050", "00$aQA76.73$3part$3other", "050  0$dpart$aQA76.73$3other"},
        {"382", "01$apiano", "382 0 $apiano"},
    };
    for (const Case& c : cases) {
        Operations().BaseRecordTypeForBehavior = 1;
        const std::string bib = marc_test::BuildRecord({{"008", "200101s2001    ilu           000 0 eng d"},
                                                        {"245", Marc("10$aEssays.")},
                                                        {c.tag, Marc(c.field)}},
                                                       "00000cam a2200000 a 4500");
        Open(AuthorityText({{"100", "1 $aHarrow, Ada"}}), 2, bib);
        Session().m_iTextSourceIndex = 1;
        TextsTabPanes panes;
        panes.Source.Text = SourceText();
        // The blank, the three digits and the colon take five octets, so adding eight puts the
        // caret three past the colon, inside the field's line.
        panes.Source.SelStart = static_cast<long>(panes.Source.Text.find(" " + c.tag + ":") + 8);
        TextsTabClick(1, panes);
        EXPECT_EQ(Slot(c.tag), (std::vector<std::string>{c.expected})) << c.field;
    }
}

TEST_F(TextsTab_, AnAdditionalAuthorityHeadingBecomesTheChosenField) {
    struct Case {
        int target;
        std::vector<std::pair<std::string, std::string>> additional;
        std::string tag;
        std::vector<std::string> expected;
    };
    // The heading's text goes into the target's field and subdivisions become dashes. The $2
    // follows the 010 of the additional record: a number starting with n gives naf and one
    // starting with sh gives lcsh. Without a 010 there is no $2.
    const Case cases[] = {
        {10, {{"010", "  $an  2001012345"}, {"110", "2 $aAcme Guild"}}, "373", {"373   $aAcme Guild$2naf"}},
        {9, {{"010", "  $ash2001"}, {"150", "  $aDogs$xTraining"}}, "372", {"372   $aDogs--Training$2lcsh"}},
        {12, {{"150", "  $aFarmers"}}, "376", {"376   $aFarmers"}},
        // The 368 $a/$b target gives $a while the record being edited is no 151.
        {1, {{"151", "  $aRiver towns"}}, "368", {"368   $aRiver towns"}},
    };
    for (const Case& c : cases) {
        OpenWithSource({{"100", "1 $aHarrow, Ada"}});
        std::vector<std::pair<std::string, std::string>> fields = c.additional;
        // The record goes into slot 2 after the opening, and the source index is then turned from
        // 1 to 2 so that the tab reads it.
        Session().SessionSlots[2].SetRecordText(AuthorityText(fields));
        Session().m_iTextSourceIndex = 2;
        TextsTab().Target = c.target;
        TextsTabClick(3, {});
        EXPECT_EQ(Slot(c.tag), c.expected) << c.target;
    }
    // Targets with no row, and a heading-less record, are not handled.
    view.messages.clear();
    TextsTab().Target = 0;
    TextsTabClick(3, {});
    TextsTab().Target = 27;
    TextsTabClick(3, {});
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0].rfind("Move as: Sorry", 0), 0u) << view.messages[0];
    // The 5XX target without a relationship: no $i, no $w.
    TextsTab().Target = 28;
    TextsTabClick(3, {});
    // The source is still the 151 of the last case, and the 5XX target takes the last two digits
    // of its tag from there.
    EXPECT_EQ(Slot("551"), (std::vector<std::string>{"551   $aRiver towns"}));
}

TEST_F(TextsTab_, An880BecomesAReferenceOfItsLinkedTag) {
    Operations().BaseRecordTypeForBehavior = 1;
    // The $6 "100-01" names the linked tag, so the 880 is treated as a 100 and becomes a 400. The
    // $6 itself is not carried over, while the Cyrillic text and the indicators are.
    const std::string bib = marc_test::BuildRecord({{"008", "200101s2001    ilu           000 0 eng d"},
                                                    {"245", Marc("10$aEssays.")},
                                                    {"880", Marc("1 $6100-01$aХарроу, Ада")}},
                                                   "00000cam a2200000 a 4500");
    Open(AuthorityText({{"100", "1 $aHarrow, Ada"}}), 2, bib);
    Session().m_iTextSourceIndex = 1;
    Utf8MarcRecordClass source;
    source.SetMarcRecordIn(Session().SessionSlots[1].RecordText());
    Session().SessionSlots[1].CaretFieldPointer = editing_test::PointerOf(source, "880");
    TextsTabClick(3, {});
    EXPECT_EQ(Slot("400"), (std::vector<std::string>{"400 1 $aХарроу, Ада"}));
}

// --- the controls ---

TEST_F(TextsTab_, TheButtonsFollowTheSourceTheCaretAndTheTarget) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}, {"670", "  $aEssays"}});
    // Places a caret without selecting anything, which is why Add is expected to be disabled in
    // each case. The display is read again on each call.
    auto panesAt = [&](const std::string& text) {
        TextsTabPanes panes;
        panes.Source.Text = SourceText();
        panes.Source.SelStart = static_cast<long>(panes.Source.Text.find(text));
        return panes;
    };
    struct Case {
        int target;
        std::string caretOn;
        std::string caretTag;  // remembered for slot 1
        std::string move, moveAs, add, newCaption;
        bool moveEnabled, moveAsEnabled;
    };
    // Move as depends on the field and the target together: the 700 allows it for the 4XX and 5XX
    // targets but not for 034, and the 245 does not allow it for 374. The 041 allows it although
    // the target is 370 $a.
    const Case cases[] = {
        {11, "Collected essays", "245", "Move", "", "Add 374", "New 374", false, false},
        {28, "Bell, Clara", "700", "Move", "Move as 5XX", "Add 5XX", "New 5XX", false, true},
        {21, "Bell, Clara", "700", "Move", "Move as 4XX", "Add 4XX", "New 4XX", false, true},
        {0, "Bell, Clara", "700", "Move", "", "Add 034", "New 034", false, false},
        {4, "eng", "041", "Move", "", "Add 370 $a", "New 370 $a", false, true},
    };
    for (const Case& c : cases) {
        // Emptied so that a caption left by the case before can't satisfy this one.
        view.captions.clear();
        TextsTab().Target = c.target;
        Session().SessionSlots[1].CaretTag = c.caretTag;
        Preview_EnableTextsTabTargets(panesAt(c.caretOn));
        EXPECT_EQ(view.captions["cmdBibRecord(1)"], c.move) << c.caretOn;
        EXPECT_EQ(SessionEnabled("cmdBibRecord(1)"), c.moveEnabled) << c.caretOn;
        EXPECT_EQ(SessionEnabled("cmdBibRecord(3)"), c.moveAsEnabled) << c.caretOn << " " << c.target;
        // Where Move as has no caption of its own for the target, only its enabled state is
        // checked.
        if (!c.moveAs.empty()) {
            EXPECT_EQ(view.captions["cmdBibRecord(3)"], c.moveAs);
        }
        EXPECT_EQ(view.captions["cmdBibRecord(0)"], c.add);
        EXPECT_EQ(view.captions["cmdBibRecord(2)"], c.newCaption);
        EXPECT_FALSE(SessionEnabled("cmdBibRecord(0)")) << "nothing selected";
    }
    // "New 670 $b()" only while the authority pane's caret is in a 670.
    TextsTab().Target = 22;
    // Only the remembered tag of slot 0 changes between the two halves, so both the caption and
    // the enabled state follow from it. Outside a 670 there is no field to put a bracketed $b
    // into.
    Session().SessionSlots[0].CaretTag = "670";
    Preview_EnableTextsTabTargets(panesAt("Bell"));
    EXPECT_EQ(view.captions["cmdBibRecord(2)"], "New 670 $b()");
    EXPECT_TRUE(SessionEnabled("cmdBibRecord(2)"));
    Session().SessionSlots[0].CaretTag = "100";
    Preview_EnableTextsTabTargets(panesAt("Bell"));
    EXPECT_EQ(view.captions["cmdBibRecord(2)"], "New 670 $b");
    EXPECT_FALSE(SessionEnabled("cmdBibRecord(2)"));
}

TEST_F(TextsTab_, SwitchingTheSourceShowsItsRecord) {
    OpenWithSource({{"100", "1 $aHarrow, Ada"}});
    Session().SessionSlots[2].SetRecordText(AuthorityText({{"110", "2 $aAcme"}}));
    // Given a value so that the switch can be seen to clear it: a remembered caret no longer holds
    // once the record is shown anew.
    Session().SessionSlots[2].CaretTag = "110";
    Preview_SwitchTextSource(2);
    EXPECT_EQ(view.textSource, 2);
    EXPECT_EQ(Session().m_iTextSourceIndex, 2);
    EXPECT_TRUE(TextsTab().AdditionalIsAuthority);
    // Choice 28 is the 5XX target; it is open while the source is an authority record and closes
    // again on the way back to the bibliographic one.
    EXPECT_TRUE(SessionEnabled("optTexts(28)"));
    EXPECT_EQ(Session().SessionSlots[2].CaretTag, "");
    Preview_SwitchTextSource(1);
    EXPECT_FALSE(SessionEnabled("optTexts(28)"));
    EXPECT_EQ(view.tab, 0);
}

}  // namespace
