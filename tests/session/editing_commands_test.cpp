/*
 * Checks the commands that edit the open record: classifying a heading, completing and building
 * 4XX references, combining fields, deriving or starting a record, changing a field through the
 * panel, and keeping the user's own list of fields. Fields are written as indicators plus text,
 * with $ for the subfield mark. Command tests mostly open a record in session slot 0, run a
 * command and read the slot back, while scripted panels, questions and file choosers answer in the
 * user's place. Those handlers and the field list are shared state, so a test sets what it needs
 * and detaches handlers that point at its locals.
 */
#include <ctime>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "file_faults.h"
#include "platform/files.h"
#include "editing_test_support.h"
#include "engine/engine_questions.h"
#include "yes_no_questions.h"
#include "engine/session_hooks.h"
#include "session/editing/editing_commands.h"
#include "session/editing/my_fields.h"
#include "settings/my_texts.h"
#include "settings/settings_store.h"
#include "settings/config_lists.h"

namespace editing_test {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The rules overlap, so their order decides. No 1XX gives 0. A 150, or a $x in a 100, gives 1
// before the tag is weighed. A $t or $k comes next: 2 with the series 008, otherwise 3. What is
// left goes by tag: 4 for 100, 5 for 110 and 111, 6 for 130, 7 for 151.
TEST(HeadingType, RulesInOrder) {
    struct Case {
        Fields fields;
        std::string f008;
        int type;
    };
    // The date fills positions 0 to 5, which puts an a at position 12, the MARC 21 code for a
    // monographic series. The same 100 with $t is type 2 with this 008 and type 3 with the other.
    const std::string series = "021207n| azcannabn          |a aaa      ";
    const std::vector<Case> cases = {
        {{{"670", "  $aX"}}, session_test::kAuth008, 0},
        {{{"150", " 0$aX"}}, session_test::kAuth008, 1},
        {{{"100", "1 $aX$xHistory"}}, session_test::kAuth008, 1},
        {{{"100", "1 $aX$tWorks"}}, series, 2},
        {{{"100", "1 $aX$tWorks"}}, session_test::kAuth008, 3},
        {{{"100", "1 $aX"}}, session_test::kAuth008, 4},
        {{{"110", "2 $aX$kSelections"}}, session_test::kAuth008, 3},
        {{{"110", "2 $aX"}}, session_test::kAuth008, 5},
        {{{"111", "2 $aX"}}, session_test::kAuth008, 5},
        {{{"130", " 0$aX"}}, session_test::kAuth008, 6},
        {{{"151", "  $aX"}}, session_test::kAuth008, 7},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        Load(record, c.fields, c.f008);
        EXPECT_EQ(Preview_HeadingType(record), c.type) << c.fields[0].second;
    }
}

class SessionHookTest : public EditingTest {};

TEST(ReferenceCompletion, PersonalNameQualifiersAndFullerForms) {
    struct Case {
        std::string name;
        Fields fields;
        std::vector<std::string> after;  // the 400 fields
    };
    // A reference with at least one initial gets a $q with the full forenames, one for each
    // forename it holds: "B. C." and "B. Ccc" both give (Bbb Ccc), but "B." alone gives (Bbb).
    // Without an initial it gets the dates alone. An open date is closed when its first year
    // agrees with the heading's, so 1900- becomes 1900-1980 and 1899- stays. In the forename case,
    // $b goes to the 400 with first indicator 0 and not to the one with 1.
    const std::vector<Case> cases = {
        {"initials get the fuller form and the dates",
         {{"100", "1 $aAaa, Bbb Ccc,$d1900-1980"}, {"400", "1 $aAaa, B. C."}},
         {"400 1 $aAaa, B. C.$q(Bbb Ccc),$d1900-1980"}},
        {"one initial, one full word",
         {{"100", "1 $aAaa, Bbb Ccc,$d1900-1980"}, {"400", "1 $aAaa, B. Ccc"}},
         {"400 1 $aAaa, B. Ccc$q(Bbb Ccc),$d1900-1980"}},
        {"no initial: dates only",
         {{"100", "1 $aAaa, Bbb Ccc,$d1900-1980"}, {"400", "1 $aAaa, Bbb Ccc"}},
         {"400 1 $aAaa, Bbb Ccc,$d1900-1980"}},
        {"fuller form from $q",
         {{"100", "1 $aAaa, B. C.$q(Bbb Ccc),$d1900-1980"}, {"400", "1 $aAaa, B."}},
         {"400 1 $aAaa, B.$q(Bbb),$d1900-1980"}},
        {"open date completed",
         {{"100", "1 $aAaa, Bbb$d1900-1980"}, {"400", "1 $aBbb Aaa,$d1900-"}, {"400", "1 $aCcc,$d1899-"}},
         {"400 1 $aBbb Aaa,$d1900-1980", "400 1 $aCcc,$d1899-"}},
        {"earlier heading untouched",
         {{"100", "1 $aAaa, Bbb$d1900-1980"}, {"400", "1 $wnna$aAaa, Bbb"}},
         {"400 1 $wnna$aAaa, Bbb"}},
        {"other subfield in the heading changes nothing",
         {{"100", "1 $aAaa, Bbb$d1900-1980$gx"}, {"400", "1 $aAaa, Bbb"}},
         {"400 1 $aAaa, Bbb"}},
        {"forename entry $b", {{"100", "0 $aJohn$bII"}, {"400", "0 $aJean"}, {"400", "1 $aX"}},
         {"400 0 $aJean$bII", "400 1 $aX"}},
        // A $c after the $d: a reference that already holds its dates keeps the one
        // run; one whose title ends it before the dates gets the run from its $d.
        {"a run after the dates is never repeated",
         {{"100", "1 $aDeer-Doe, J.$q(Jane),$csaint,$d1355-1401,$cspirit"},
          {"400", "1 $aDeer-Doe, Jane,$csaint,$d1355-1401,$cspirit"},
          {"400", "1 $aDoe, Jane Deer-,$csaint"}},
         {"400 1 $aDeer-Doe, Jane,$csaint,$d1355-1401,$cspirit", "400 1 $aDoe, Jane Deer-,$csaint,$d1355-1401,$cspirit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8MarcRecordClass record;
        Load(record, c.fields);
        // The last argument agrees with the numbers the HeadingType test expects: 4 here for a
        // 100, and 5, 7 and 6 in the test of other headings below.
        Preview_AddMissing400Fields(record, 0, 4);
        EXPECT_EQ(FieldsOf(record, "400"), c.after);
    }
}

TEST_F(SessionHookTest, TheCreateOperationsReferenceCompletionIsTheEditingOne) {
    Utf8MarcRecordClass record;
    Load(record, {{"100", "1 $aAaa, Bbb,$d1900-1980"}, {"400", "1 $aBbb Aaa"}});
    // The hook takes the record alone, with no heading type. The dates arriving on the 400 show
    // that it reaches the same completion.
    SessionHooks::AddMissing400Fields(record);
    EXPECT_EQ(FieldsOf(record, "400"), (std::vector<std::string>{"400 1 $aBbb Aaa,$d1900-1980"}));
}

TEST(ReferenceCompletion, OtherHeadingsTakeTheClosingQualifier) {
    Utf8MarcRecordClass record;
    // "(Firm)" goes to the references that have no qualifier of their own, after the last
    // subfield: the 430 gets it behind its $t, while "Ccc (Old)" is left alone.
    Load(record, {{"110", "2 $aAaa (Firm)"}, {"410", "2 $aBbb"}, {"410", "2 $aCcc (Old)"}, {"430", " 0$aDdd$tTitle"}});
    Preview_AddMissing400Fields(record, 0, 5);
    EXPECT_EQ(FieldsOf(record, "4XX"),
              (std::vector<std::string>{"410 2 $aBbb (Firm)", "410 2 $aCcc (Old)", "430  0$aDdd$tTitle (Firm)"}));
    // For places, a comma in the reference keeps the qualifier off, so "Ccc, Ddd" stays as it is
    // and "Eee" becomes "Eee (Bbb)".
    Load(record, {{"151", "  $aAaa (Bbb)"}, {"451", "  $aCcc, Ddd"}, {"451", "  $aEee"}});
    Preview_AddMissing400Fields(record, 0, 7);
    EXPECT_EQ(FieldsOf(record, "451"), (std::vector<std::string>{"451   $aCcc, Ddd", "451   $aEee (Bbb)"}));
    // A qualifier that is just a number, here (3), is not carried over to the 430.
    Load(record, {{"130", " 0$aAaa (3)"}, {"430", " 0$aBbb"}});
    Preview_AddMissing400Fields(record, 0, 6);
    EXPECT_EQ(FieldsOf(record, "430"), (std::vector<std::string>{"430  0$aBbb"}));
    // A meeting's qualifier spans $n, $d and $c. The run is copied whole, to the 410 as well as
    // the 411, because its parentheses open in $n and close in $c.
    Load(record, {{"111", "2 $aMeeting$n(2nd :$d2001 :$cParis)"}, {"411", "2 $aOther"}, {"410", "2 $aBody"}});
    Preview_AddMissing400Fields(record, 0, 5);
    EXPECT_EQ(FieldsOf(record, "41X"), (std::vector<std::string>{"411 2 $aOther$n(2nd :$d2001 :$cParis)",
                                                                "410 2 $aBody$n(2nd :$d2001 :$cParis)"}));
}

TEST(ReferenceBuilder, FourXxFromAnotherRecord) {
    const std::string series = "021207n| azcannabn          |a aaa      ";
    struct Case {
        Fields receiving;
        std::string f008;
        Fields other;
        std::string field;  // "" when none is made
    };
    // The receiving record gets the new 4XX; the other record supplies its beginning. "Aaa.$bBbb"
    // with "Ccc" gives "Ccc.$bBbb": the first part is exchanged and a full stop joins the two,
    // except after a hyphen, as in "Ccc-$bBbb". Below a series title the receiving title becomes
    // $p and loses its qualifier, so "Aaa (Series)" ends as "$pAaa". Below a place the whole body
    // name becomes $b.
    const std::vector<Case> cases = {
        {{{"110", "2 $aAaa.$bBbb"}}, session_test::kAuth008, {{"110", "2 $aCcc"}}, "410 2 $aCcc.$bBbb"},
        {{{"130", " 0$aAaa (Series)"}}, session_test::kAuth008, {{"130", " 0$aBbb"}}, "430  0$aBbb.$pAaa"},
        {{{"110", "1 $aMinistry of Aaa"}}, session_test::kAuth008, {{"151", "  $aBbb"}}, "410 1 $aBbb.$bMinistry of Aaa"},
        {{{"100", "1 $aAaa.$tBbb"}}, series, {{"100", "1 $aCcc"}}, "400 1 $aCcc.$tBbb"},
        {{{"100", "1 $aAaa.$tBbb"}}, series, {{"100", "1 $aCcc.$tDdd"}}, "400 1 $aCcc.$tDdd.$pBbb"},
        {{{"110", "2 $aAaa.$bBbb"}}, session_test::kAuth008, {{"110", "2 $aCcc-"}}, "410 2 $aCcc-$bBbb"},
        {{{"110", "2 $aAaa$xHistory"}}, session_test::kAuth008, {{"110", "2 $aCcc"}}, ""},
        {{{"100", "1 $aAaa$tWorks"}}, session_test::kAuth008, {{"100", "1 $aCcc"}}, ""},  // kind 5: no rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiving[0].second + " / " + c.other[0].second);
        Utf8MarcRecordClass receiving, other;
        Load(receiving, c.receiving, c.f008);
        Load(other, c.other);
        int kind = 0;
        // Two steps can end without a field: the category check may find no kind for the pair, or
        // the builder may have no rule for the kind. The comparison below accepts either as an
        // empty list.
        if (Preview_HeadingCategory(receiving, other, kind)) Preview_Add4xxFrom1xx(kind, receiving, other);
        const std::vector<std::string> made = FieldsOf(receiving, "4XX");
        EXPECT_EQ(made, c.field.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.field});
    }
}

TEST(ReferenceBuilder, AddingWithoutDuplicatesKeepsLocalData) {
    struct Case {
        std::string existing;  // the 430 already there, "" none
        std::vector<std::string> after;
    };
    // The field offered is $aBbb in each row; what differs is the 430 already there. With $5 or
    // with $wn the old field stays and the new one is not added. With $wnnna the new one takes its
    // place, so one 430 remains in each case.
    const std::vector<Case> cases = {
        {"", {"430  0$aBbb"}},
        {"$aBbb", {"430  0$aBbb"}},
        {"$aBbb$5DLC", {"430  0$aBbb$5DLC"}},   // local data is never given up
        {"$wnnna$aBbb", {"430  0$aBbb"}},       // an earlier heading gives way
        {"$wn$aBbb", {"430  0$wn$aBbb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        Utf8MarcRecordClass record;
        Fields fields{{"130", " 0$aAaa"}, {"670", "  $aSource"}};
        if (!c.existing.empty()) fields.push_back({"430", " 0" + c.existing});
        Load(record, fields);
        const int current = PointerOf(record, "670");
        // The current field is put on the 670 so that the last check can show the pointer
        // returning to it, even when a 430 was added or replaced.
        record.SetFldPointer(current);
        Preview_AddFieldUnlessDuplicate(record, "430", " 0", Marc("$aBbb"));
        EXPECT_EQ(FieldsOf(record, "430"), c.after);
        EXPECT_EQ(record.FldPointer(), current);
    }
    Utf8MarcRecordClass record;
    Load(record, {{"130", " 0$aAaa"}});
    // The same text as the record's own 130: a reference from a heading to itself is not added.
    Preview_AddFieldUnlessDuplicate(record, "430", " 0", Marc("$aAaa"));
    EXPECT_TRUE(FieldsOf(record, "430").empty());
}

class CommandTest : public EditingTest {};

TEST_F(CommandTest, Create4xxTellsWhyNothingCanBeMadeAndFinishesWhenAFieldIs) {
    OpenFields({{"110", "2 $aAaa.$bBbb"}});
    Utf8MarcRecordClass receiving, other;
    receiving.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    // The other record comes first and the receiving one second, the reverse of
    // Preview_Add4xxFrom1xx. Both the other record and slot 2 are empty at this point.
    Preview_Create410Field(other, receiving);
    EXPECT_EQ(view.messages.back(), "Create 410 field: There is no 'third record'; it's unclear how you were able to "
                                    "select the 'Create 410' menu item");
    Session().SessionSlots[2].SetRecordText(session_test::BibliographicRecord());
    other.SetMarcRecordIn(Session().SessionSlots[2].RecordText());
    Preview_Create410Field(other, receiving);
    EXPECT_EQ(view.messages.back(), "Create 410 field: The 'third record' isn't an authority record; it's unclear how "
                                    "you were able to select the 'Create 410' menu item");
    // The local record alone is replaced; slot 2 still holds the bibliographic text. The 410 is
    // made all the same, so the command goes by the record it is handed.
    Load(other, {{"110", "2 $aCcc"}});
    const int undo = Session().gbllUndoLast;
    Preview_Create410Field(other, receiving);
    EXPECT_EQ(Session().gbllUndoLast, undo + 1);
    EXPECT_EQ(SlotFields("410"), (std::vector<std::string>{"410 2 $aCcc.$bBbb"}));
}

TEST_F(CommandTest, CombineMergesLaterFieldsOfTheSameSource) {
    // The finish settles the fields in the chosen style, which reshapes what the command
    // made: the command's own work is the record it hands to the settling.
    session_test::SettlingRecorder settling;
    // Reads the first record handed to the settling since the list was last cleared. The later
    // part of the test clears it, or this would go on showing the first command's result.
    auto made = [&](const std::string& tag) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(settling.given.at(0));
        return FieldsOf(r, tag);
    };
    // The first 370 is the target. Lyon has the same $2 and a code the target lacks, so it moves
    // in. Nice has the same $2, but $b is taken by then, so it keeps its own field. Rome names
    // another source and Oslo none, so neither is touched.
    OpenFields({{"100", "1 $aX"}, {"370", "  $aParis$2naf"}, {"370", "  $bLyon$2naf"}, {"370", "  $bNice$2naf"},
                {"370", "  $fRome$2lcsh"}, {"370", "  $fOslo"}});
    Preview_CombineFields(SlotPointer("370"));
    EXPECT_EQ(made("370"), (std::vector<std::string>{"370   $aParis$bLyon$2naf", "370   $bNice$2naf",
                                                      "370   $fRome$2lcsh", "370   $fOslo"}));
    // Separating, the default style, gives the merged $b its field back.
    EXPECT_EQ(SlotFields("370"), (std::vector<std::string>{"370   $aParis$2naf", "370   $bNice$2naf",
                                                            "370   $fRome$2lcsh", "370   $fOslo", "370   $bLyon$2naf"}));
    // The last field of its tag has nothing to combine with.
    view.messages.clear();
    settling.given.clear();
    // Occurrence 4, counted from zero, is the Lyon field that the settling moved to the end.
    Preview_CombineFields(SlotPointer("370", 4));
    EXPECT_EQ(view.messages, (std::vector<std::string>{
                                 "Combine fields: Cannot find anopther field to combine with your 370 field."}));
    EXPECT_TRUE(settling.given.empty()) << "nothing merged, nothing finished";
    // Switches the settling to the combining style. In the default style the finish would split
    // the merged terms again, as it did with the 370. The second Bbb repeats a term the target
    // already has and is dropped.
    RdaAssistantPushes().CombineCombinableFields = true;
    OpenFields({{"100", "1 $aX"}, {"372", "  $aAaa$2lcsh"}, {"372", "  $aBbb$2lcsh"}, {"372", "  $aBbb$2lcsh"}});
    Preview_CombineFields(SlotPointer("372"));
    EXPECT_EQ(made("372"), (std::vector<std::string>{"372   $aAaa$aBbb$2lcsh"}));
    // Combining rewrites only fields that repeat: the one 372 stays as the command made it.
    EXPECT_EQ(SlotFields("372"), made("372"));
}

// MARC 21 gives the source of the terms ($2) after the terms it names, each term's
// $0/$1 right after the term: a merged term goes in before the target's closing $2, never
// after it, and a field without $2 takes it at its end, its last $0 kept with its term.
TEST_F(CommandTest, CombinedTermsGoBeforeTheClosingSource) {
    struct Row {
        std::string tag;
        std::vector<std::string> texts;  // indicators and text of each field, in order
        std::string combined;
    };
    // One command takes in every later field that qualifies, not just the next: Physics, Chemistry
    // and Astronomy come from three 372s and end in one. The last row has no $2 on either side,
    // and two missing sources count as the same.
    const std::vector<Row> rows = {
        {"370", {"  $cFrance$2naf", "  $cItaly$2naf"}, "370   $cFrance$cItaly$2naf"},
        {"370", {"  $eParis (France)$0http://id.loc.gov/p$2naf", "  $fLyon (France)$0http://id.loc.gov/l$2naf"},
         "370   $eParis (France)$0http://id.loc.gov/p$fLyon (France)$0http://id.loc.gov/l$2naf"},
        {"372", {"  $aPhysics$2lcsh", "  $aChemistry$2lcsh", "  $aAstronomy$2lcsh"},
         "372   $aPhysics$aChemistry$aAstronomy$2lcsh"},
        // A $0 after the $2 closes the field with it; the term goes before both.
        {"372", {"  $aPhysics$2lcsh$0http://id.loc.gov/p", "  $aChemistry$2lcsh"},
         "372   $aPhysics$aChemistry$2lcsh$0http://id.loc.gov/p"},
        {"374", {"  $aAuthors$2lcsh", "  $aPoets$2lcsh"}, "374   $aAuthors$aPoets$2lcsh"},
        {"374", {"  $aAuthors$0http://id.loc.gov/a", "  $aPoets"}, "374   $aAuthors$0http://id.loc.gov/a$aPoets"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.combined);
        std::vector<std::pair<std::string, std::string>> fields = {{"100", "1 $aX"}};
        for (const std::string& t : r.texts) fields.push_back({r.tag, t});
        // A new recorder for each row, so that given.at(0) is this row's record as the command
        // left it, before the settling could split it again.
        session_test::SettlingRecorder settling;
        OpenFields(fields);
        Preview_CombineFields(SlotPointer(r.tag));
        ASSERT_FALSE(settling.given.empty());
        Utf8MarcRecordClass made;
        made.SetMarcRecordIn(settling.given.at(0));
        EXPECT_EQ(FieldsOf(made, r.tag), std::vector<std::string>{r.combined});
    }
}

// Each medium of a 382 keeps its own number of performers when 382s are combined, the
// total is counted again and $2 lcmpt stays last: LC-PCC practice writes a work for violin
// and piano as 382 01 $aviolin$n1$apiano$n1$s2$2lcmpt.
TEST_F(CommandTest, CombineOf382sKeepsEachMediumWithItsCount) {
    struct Row {
        std::vector<std::string> fields;  // indicators and text of each 382, in order
        std::string combined;
    };
    // $n belongs to the medium before it, so the two travel together. $s is worked out afresh from
    // the merged counts: 2 + 1 + 1 gives 4 for violins, viola and cello, and an old $s1 from
    // either field is dropped. Flute with flute and harp brings in the harp alone, for a total of
    // 2, and piano with piano stays at 1.
    const std::vector<Row> rows = {
        {{"01$aviolin$n1$2lcmpt", "01$apiano$n1$2lcmpt"}, "382 01$aviolin$n1$apiano$n1$s2$2lcmpt"},
        {{"01$aviolin$n1$s1$2lcmpt", "01$apiano$n1$s1$2lcmpt"}, "382 01$aviolin$n1$apiano$n1$s2$2lcmpt"},
        {{"01$aviolin$n2$2lcmpt", "01$aviola$n1$2lcmpt", "01$acello$n1$2lcmpt"},
         "382 01$aviolin$n2$aviola$n1$acello$n1$s4$2lcmpt"},
        // A medium the target already holds with the same count is not brought twice.
        {{"01$apiano$n1$2lcmpt", "01$apiano$n1$2lcmpt"}, "382 01$apiano$n1$s1$2lcmpt"},
        {{"01$aflute$n1$2lcmpt", "01$aflute$n1$aharp$n1$2lcmpt"}, "382 01$aflute$n1$aharp$n1$s2$2lcmpt"},
        // Each term's URI stays after the term it identifies.
        {{"01$aviolin$n1$0http://id.loc.gov/v$2lcmpt", "01$apiano$n1$0http://id.loc.gov/p$2lcmpt"},
         "382 01$aviolin$n1$0http://id.loc.gov/v$apiano$n1$0http://id.loc.gov/p$s2$2lcmpt"},
    };
    for (const Row& r : rows) {
        std::vector<std::pair<std::string, std::string>> fields = {{"100", "1 $aBrahms, Johannes,$d1833-1897.$tSonatas"}};
        for (const std::string& f : r.fields) fields.push_back({"382", f});
        session_test::SettlingRecorder settling;
        OpenFields(fields);
        Preview_CombineFields(SlotPointer("382"));
        ASSERT_FALSE(settling.given.empty()) << r.combined;
        Utf8MarcRecordClass made;
        made.SetMarcRecordIn(settling.given.at(0));
        EXPECT_EQ(FieldsOf(made, "382"), std::vector<std::string>{r.combined}) << r.fields.at(1);
    }
}

using ScriptedQuestions = YesNoQuestions;

TEST_F(CommandTest, DeriveAsksBeforeAbandoningUnsavedWorkAndFlipsOnA5xx) {
    PellworthState().Nuc = "XyZ";
    PellworthState().DefaultCatalogingSourceCode = "d";
    OpenFields({{"001", "n 123"}, {"003", "DLC"}, {"010", "  $an  79021164"}, {"040", "  $aDLC$beng$cDLC"},
                {"100", "1 $aAaa, Bbb"}, {"500", "1 $wr$iSuccessor:$aCcc, Ddd$4rela"}},
               "790115n| azannaabn          |n aaa      ");
    // This edit is what makes the record unsaved; without it the command would have nothing to ask
    // about.
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Unsaved")); });
    ScriptedQuestions questions;
    SetEngineQuestions(&questions);
    const std::string before = Session().SessionSlots[0].RecordText();
    Preview_DeriveNewRecord(SlotPointer("500"));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0], "Modify a record: You have not saved the current record. Do you wish to abandon "
                                  "work on this record?");
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);

    questions.yes = true;
    // The key is in capitals and without the colon of "$iSuccessor:". The value is in lower case,
    // and the derived 500 shows it as "$iPredecessor:", with the capital and the colon put back.
    ConfigLists().RelationshipReciprocals["SUCCESSOR"] = "predecessor";
    Preview_DeriveNewRecord(SlotPointer("500"));
    SetEngineQuestions(nullptr);
    // The modify operation opened the derived record as the session's record.
    Utf8MarcRecordClass derived;
    derived.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_TRUE(FieldsOf(derived, "001").empty());
    EXPECT_TRUE(FieldsOf(derived, "003").empty()) << "it named the agency of the 001";
    EXPECT_TRUE(FieldsOf(derived, "010").empty());
    // Both $a and $c come from the Nuc set at the top of the test; the old DLC values are gone.
    EXPECT_EQ(FieldsOf(derived, "040"), (std::vector<std::string>{"040   $aXyZ$beng$erda$cXyZ"}));
    // MARC 21: 008/00-05 the date the record was entered on file, 008/39 the cataloguing
    // source, both those of a new record (the old record's were 790115 and blank).
    const std::time_t now = std::time(nullptr);
    // The expected date is in local time, as six digits for year, month and day; the buffer also
    // has room for the closing null.
    std::tm local{};
    localtime_r(&now, &local);
    char today[8];
    std::strftime(today, sizeof today, "%y%m%d", &local);
    EXPECT_EQ(derived.Get008Value(0, 6), today);
    EXPECT_EQ(derived.Get008Value(39, 1), "d");
    EXPECT_EQ(derived.Get008Value(10, 1), "z");
    // The two headings change places. The name from the 500 becomes the 100 without $w, $i and $4,
    // and the old 100 goes into a 500 that carries them, with the relationship reversed.
    EXPECT_EQ(FieldsOf(derived, "100"), (std::vector<std::string>{"100 1 $aCcc, Ddd"}));
    const std::vector<std::string> related = FieldsOf(derived, "500");
    ASSERT_EQ(related.size(), 1u);
    EXPECT_NE(related[0].find("$aAaa, Bbb"), std::string::npos);
    EXPECT_NE(related[0].find("$iPredecessor:"), std::string::npos);
    EXPECT_NE(related[0].find("$wr"), std::string::npos);
    EXPECT_NE(related[0].find("$4rela"), std::string::npos);
    const std::vector<std::string> stamp = FieldsOf(derived, "005");
    ASSERT_EQ(stamp.size(), 1u);
}

TEST_F(CommandTest, DeriveOpensTheHeadingInThePanelAndNewRecordAsksForA1xx) {
    OpenFields({{"100", "1 $aAaa, Bbb"}, {"670", "  $aSource"}});
    // Runs each time the panel is shown and presses the button that accepts it. A new record has
    // no heading to start from, so that branch also fills in the tag and the first indicator; for
    // a derived record they come from the old 100.
    ScriptedPanel panel([](frmChangeField& p) {
        if (p.Caption == "Create the 1XX field") {
            p.txtTag = "100";
            p.cmbInd[0].ChooseByFirstCharacter('1');
        }
        p.txtField = p.Caption == "Create the 1XX field" ? "$a New, Person" : "$a Aaa, Bbb, $d 1950-";
        p.Command(0);
    });
    Preview_DeriveNewRecord(0);
    ASSERT_EQ(panel.shown, 1);
    // The text as the panel first showed it, before the script typed over it. The panel puts a
    // blank after each subfield code, and the stored field below has none.
    EXPECT_EQ(panel.texts[0], "$a Aaa, Bbb");
    EXPECT_FALSE(ChangeFieldPanel().chkPropagate.Visible);
    Utf8MarcRecordClass derived;
    derived.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(FieldsOf(derived, "100"), (std::vector<std::string>{"100 1 $aAaa, Bbb,$d1950-"}));

    // Unsaved work on the derived record: New record asks first, and goes on only on Yes.
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Unsaved")); });
    // No question handler is attached here, so no Yes can come back: the panel count stays at 1
    // and the derived record is left in place.
    Preview_NewRecord();
    EXPECT_EQ(panel.shown, 1);
    ScriptedQuestions questions;
    questions.yes = true;
    SetEngineQuestions(&questions);
    Preview_NewRecord();
    SetEngineQuestions(nullptr);
    EXPECT_EQ(questions.asked.size(), 1u);
    ASSERT_EQ(panel.shown, 2);
    EXPECT_EQ(panel.captions[1], "Create the 1XX field");
    Utf8MarcRecordClass fresh;
    fresh.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(FieldsOf(fresh, "100"), (std::vector<std::string>{"100 1 $aNew, Person"}));
    // Position 32 holds a, which in MARC 21 marks a personal name that belongs to one person.
    EXPECT_EQ(fresh.Get008Value(32, 1), "a");
}

// Fields of LC's record for Kabalevsky (n 50043095, as CONIFER holds it), with the
// identifiers MARC 21 gives an authority record of its own: a new record derived from it,
// by the panel or by a flip of its 500, keeps none of them (its 040 and 005 are new).
TEST_F(CommandTest, DeriveLeavesEveryIdentifierOfTheOldRecordBehind) {
    const std::vector<std::pair<std::string, std::string>> lcRecord = {
        {"001", "1116068"},
        {"003", "CONIFER"},
        {"010", "  $an  50043095 "},
        {"016", "7 $a0000001234$2DNB"},
        {"024", "7 $a0000000121268987$2isni"},
        {"035", "  $a(OCoLC)oca00078265"},
        {"035", "  $a(DLC)n  50043095"},
        {"040", "  $aDLC$cDLC$dDLC$dMoSW-Mu"},
        {"100", "1 $aKabalevsky, Dmitry Borisovich,$d1904-1987"},
        {"400", "1 $aKabalevskii, Dmitrii Borisovich,$d1904-"},
        {"500", "1 $wr$iTeacher:$aMiaskovsky, Nikolay,$d1881-1950"},
        {"670", "  $aHis Sonata no. 3, 1948."}};
    // The two ways to derive take their new heading from different places, the panel or the 500,
    // so each is checked for identifiers left behind.
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flip of the 500" : "panel");
        PellworthState().Nuc = "XyZ";
        OpenFields(lcRecord, "800801nn acannaabn           a aaa      ");
        ScriptedPanel panel([](frmChangeField& p) {
            p.txtField = "$a Kabalevsky, Dmitry, $d 1904-";
            p.Command(0);
        });
        Preview_DeriveNewRecord(flip ? SlotPointer("500") : 0);
        Utf8MarcRecordClass derived;
        derived.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        ASSERT_EQ(FieldsOf(derived, "1XX").size(), 1u);
        // The front() in the failure text is reached only when the check fails, and then the list
        // has a field to show. On success it would be called on an empty list, but GoogleTest does
        // not evaluate the streamed text then.
        for (const char* tag : {"001", "003", "010", "016", "024", "035"})
            EXPECT_TRUE(FieldsOf(derived, tag).empty()) << tag << " kept: " << FieldsOf(derived, tag).front();
        EXPECT_EQ(FieldsOf(derived, "040"), (std::vector<std::string>{"040   $aXyZ$beng$erda$cXyZ"}));
        // Sources are no identifiers: the 670 is carried over to the new record.
        EXPECT_EQ(FieldsOf(derived, "670").size(), 1u);
    }
}

TEST_F(CommandTest, DerivingAMeetingWithoutItsQualifiersCutsThemFromTheReferences) {
    format.tags["111"] = {"0123", " ", "aNnYdNcYeY"};
    // A heading typed without any qualifier takes the run "$n(2nd :$d2001 :$cParis)" off the 411
    // as well. Once the typed heading has a $n, even the unfinished "(2nd :", the references keep
    // theirs. The 046 of the old meeting goes in both cases, which is why has046 is false in both
    // rows.
    for (const auto& [typed, has046, references] :
         std::vector<std::tuple<std::string, bool, std::vector<std::string>>>{
             {"$a Meeting", false, {"411 2 $aConference", "411 2 $aGathering"}},
             {"$a Meeting $n (2nd :", false, {"411 2 $aConference$n(2nd :$d2001 :$cParis)", "411 2 $aGathering"}}}) {
        SCOPED_TRACE(typed);
        OpenFields({{"046", "  $s2001$2edtf"}, {"111", "2 $aMeeting$n(2nd :$d2001 :$cParis)"},
                    {"411", "2 $aConference$n(2nd :$d2001 :$cParis)"}, {"411", "2 $aGathering"}});
        // The init-capture makes a plain variable of typed, because before C++20 a lambda could
        // not capture a structured binding by its name.
        ScriptedPanel panel([typed = typed](frmChangeField& p) {
            p.cmbInd[0].ChooseByFirstCharacter('2');
            p.txtField = typed;
            p.Command(0);
        });
        Preview_DeriveNewRecord(0);
        ASSERT_EQ(panel.shown, 1);
        EXPECT_EQ(SlotFields("046").empty(), !has046);
        EXPECT_EQ(SlotFields("411"), references);
    }
}

TEST_F(CommandTest, ChangeWritesTheFieldAndKeepsTheFormerHeading) {
    OpenFields({{"100", "1 $aAaa, Bbb"}, {"670", "  $aCost 5"}});
    ScriptedPanel panel([](frmChangeField& p) {
        if (p.txtTag == "100") {
            p.txtField = "$a Aaa, Bbb, $d 1900-";
            // The first box is ticked and its click handler run before the second box is ticked,
            // the order in which a user would meet them. Both choices go into the control subfield
            // of the 400 checked below.
            p.chkFormer1xxTo4xx[0].Checked = true;
            p.Former1xxTo4xxClicked();
            p.chkFormer1xxTo4xx[1].Checked = true;
        }
        p.Command(0);
    });
    // -1 means that no pointer is given: the command then works on the field in its second
    // argument and finishes the change itself.
    int given = -1;
    Preview_ChangeField(given, SlotPointer("670"));
    EXPECT_EQ(panel.texts[0], "$a Cost 5");
    EXPECT_EQ(SlotFields("670"), (std::vector<std::string>{"670   $aCost 5"}));
    Preview_ChangeField(given, SlotPointer("100"));
    EXPECT_EQ(SlotFields("100"), (std::vector<std::string>{"100 1 $aAaa, Bbb,$d1900-"}));
    // The old heading keeps its text as it was before the dates were added, with $wnnea in front
    // of it.
    EXPECT_EQ(SlotFields("400"), (std::vector<std::string>{"400 1 $wnnea$aAaa, Bbb"}));
    EXPECT_EQ(Session().SessionHeadingType, 4);
}

TEST_F(CommandTest, AGivenPointerLeavesTheFinishToTheCaller) {
    OpenFields({{"100", "1 $aAaa, Bbb"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    Session().SessionHeadingType = 4;
    ScriptedPanel panel([](frmChangeField& p) {
        p.txtTag = "110";
        p.cmbInd[0].ChooseByFirstCharacter('2');
        p.txtField = "$a Aaa Company";
        p.Command(0);
    });
    format.tags["110"] = {"012", " ", "aNbY"};
    // With a pointer given, the second argument is not needed and is passed as 0. The new 110 is
    // then found in the working record alone: slot 0 and the heading type stay as they were until
    // the caller finishes.
    int given = SlotPointer("100");
    Preview_ChangeField(given, 0);
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
    EXPECT_EQ(Session().SessionHeadingType, 4);
    EXPECT_EQ(FieldsOf(MyMarcRecord2(), "1XX"), (std::vector<std::string>{"110 2 $aAaa Company"}));
    // Without a given pointer the change is finished and the heading type follows the 1XX.
    given = -1;
    // Slot 0 still holds the 100, so the same change can be made again from the start. This time
    // it is stored, and the type goes from 4 for a 100 to 5 for a 110.
    Preview_ChangeField(given, SlotPointer("100"));
    EXPECT_EQ(SlotFields("1XX"), (std::vector<std::string>{"110 2 $aAaa Company"}));
    EXPECT_EQ(Session().SessionHeadingType, 5);
}

TEST_F(CommandTest, ChangeNotesRemovedCountriesAddsA378AndPropagates) {
    format.tags["370"] = {" ", " ", "aNbNcYfY2N"};
    OpenFields({{"100", "1 $aAaa, B. C."}, {"370", "  $cItaly$cFrance"}, {"400", "1 $aAaa, B."}});
    ScriptedPanel panel([](frmChangeField& p) {
        if (p.txtTag == "370") p.txtField = "$c France";
        if (p.txtTag == "100") {
            p.txtField = "$a Aaa, B. C. $q (Bbb Ccc), $d 1900-1980";
            p.chkPropagate.Checked = true;
        }
        p.Command(0);
    });
    int given = -1;
    Preview_ChangeField(given, SlotPointer("370"));
    // Italy was in the old text and is missing from the new one, so it is noted, in capitals and
    // with a line break on both sides. France is in both and is not.
    EXPECT_EQ(Session().DeletedCountries, "\nITALY\n");
    // With this setting on, the fuller name in $q also goes into a 378, without its parentheses.
    PellworthState().RdaAssistant.AuthorityAdd378 = true;
    Session().SessionHeadingType = 4;
    Preview_ChangeField(given, SlotPointer("100"));
    EXPECT_EQ(SlotFields("378"), (std::vector<std::string>{"378   $qBbb Ccc"}));
    // The ticked propagation box ran the reference completion: "B." matches the first forename
    // alone and gets (Bbb), then the heading's dates.
    EXPECT_EQ(SlotFields("400"), (std::vector<std::string>{"400 1 $aAaa, B.$q(Bbb),$d1900-1980"}));
}

TEST_F(CommandTest, ChangeWithChangeAppliesTheCorrectionBeforeThePanel) {
    int pointer046 = 0;
    // Reports the 046 only while it lacks $2, so the message disappears once the correction is in.
    // The pointer is looked up on each run and written into the correction, because "+S" needs the
    // field's place in the record as it stands.
    validator.onValidate = [&](Utf8MarcRecordClass& record) {
        const int p = PointerOf(record, "046");
        if (p >= 0 && FieldsOf(record, "046")[0].find("$2") == std::string::npos)
            MessageCentral().AddErrorMessage("046", 0, 0, "046 lacks $2", "+S " + std::to_string(p) + " 2edtf", p);
        pointer046 = p;
    };
    OpenFields({{"100", "1 $aAaa"}, {"046", "  $f1900"}});
    ASSERT_GE(Session().MessageLines.size(), 2u);
    Session().SelectedMessageLine = 1;
    ScriptedPanel panel([](frmChangeField& p) {
        p.txtField += " $g 1980";
        p.Command(0);
    });
    format.tags["046"] = {" ", " ", "fNgN2N"};
    Preview_ChangeWithChangeCommand();
    ASSERT_EQ(panel.shown, 1);
    // The $2 is already in the text the panel opens with, so the correction came first. The script
    // adds its $g behind it, and both reach the record in one field.
    EXPECT_EQ(panel.texts[0], "$f 1900 $2 edtf");
    EXPECT_EQ(SlotFields("046"), (std::vector<std::string>{"046   $f1900$2edtf$g1980"}));
    EXPECT_GT(pointer046, 0);
}

TEST_F(CommandTest, MyFieldsWrittenToAFileReplaceItOnlyWhenTheWriteIsComplete) {
    namespace fs = std::filesystem;
    // The process number keeps runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("daro-myfields-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "fields.txt";
    const std::string earlier = "[MyTexts]\r\nFalse\t667##$aEarlier\r\n";
    ASSERT_TRUE(WriteFileAtomically(file, earlier));
    // An exported line here has 55 octets, with "False", the tab and the line end counted, so 400
    // of them make some 22,000, well past the 4,096 allowed below.
    MyTexts().Entries.assign(400, {"670##$aA citation long enough to pass the limit", false});
    fs::path chosen = file;
    // The chooser refers to chosen by reference, so a new value there is enough to lead the next
    // command to another path.
    SetMyFieldsFileChooser([&](bool, const std::string&, const std::string&) { return chosen.string(); });
    // The size limit holds for a whole process, so it is set in a child and the test itself can go
    // on writing files. The child's view is not seen here: it compares the message itself and
    // reports by exit code, 0 for the expected text and 3 for another.
    const auto end = file_faults::RunInChild([&] {
        file_faults::LimitFileSize(4096, false);
        Preview_MyFieldsCommand(9);
        return view.messages == std::vector<std::string>{"Write fields to file: Error opening your file:\n\nThe file "
                                                         "could not be written: " + file.string() +
                                                         ": File too large. The file is unchanged."}
                   ? 0
                   : 3;
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content, earlier);
    // A folder in place of the file.
    chosen = folder;
    Preview_MyFieldsCommand(9);
    EXPECT_EQ(view.messages.back(), "Write fields to file: Error opening your file:\n\nThe file could not be written: " +
                                        folder.string() + ": Is a directory. The file is unchanged.");
    Preview_MyFieldsCommand(10);
    EXPECT_EQ(view.messages.back(),
              "Read fields from file: Error opening your file:\n\nThe file could not be read: " + folder.string() +
                  ": Is a directory");
    // A device, whose read would never end, is refused with what it is.
    chosen = "/dev/zero";
    Preview_MyFieldsCommand(10);
    EXPECT_EQ(view.messages.back(), "Read fields from file: Error opening your file:\n\nThe file could not be read: "
                                    "/dev/zero: it is a character device, not a regular file");
    chosen = file;
    Preview_MyFieldsCommand(9);
    ASSERT_TRUE(ReadWholeFile(file, content));
    // With the limit gone, the same command replaces the earlier content with the full export.
    EXPECT_EQ(content, MyFieldsExportText());
    SetMyFieldsFileChooser(nullptr);
    fs::remove_all(folder);
}

TEST_F(CommandTest, MyFieldsStorageExportAndImportRoundTrip) {
    MyTexts().Entries = {{"667##$aNote one", false}, {"670##$aCall, {date} {dollar}", true}, {"500 1$aX", false}};
    Preview_SaveMyTexts("");
    MyTexts().Entries.clear();
    Preview_LoadMyTexts("");
    ASSERT_EQ(MyTexts().Entries.size(), 3u);
    EXPECT_EQ(MyTexts().Entries[1].Text, "670##$aCall, {date} {dollar}");
    EXPECT_TRUE(MyTexts().Entries[1].EditBeforeAdd);
    const std::string exported = MyFieldsExportText();
    EXPECT_EQ(exported, "[MyTexts]\r\nFalse\t667##$aNote one\r\nTrue\t670##$aCall, {date} {dollar}\r\nFalse\t500 1$aX\r\n");
    // The list's lines are a separate copy of the entries and have to be refreshed after Entries
    // is set directly. The import returns the number of entries it added: 0 here, since all three
    // are already listed.
    RefreshMyFieldsLines();
    EXPECT_EQ(ImportMyFields(exported), 0);
    MyTexts().Entries.resize(1);
    RefreshMyFieldsLines();
    // One entry was left, so the import adds the other two, and the True of the second line comes
    // back as EditBeforeAdd.
    EXPECT_EQ(ImportMyFields(exported), 2);
    EXPECT_TRUE(MyTexts().Entries[1].EditBeforeAdd);
    EXPECT_EQ(ImportMyFields("[mytexts]\r\nTrue\t100 1$aNo\r\n"), 0);

    // Adding the entries fills in the date and the dollar sign.
    OpenFields({{"100", "1 $aX"}});
    MyTexts().Entries = {{"670##$aCall, {date} {dollar}", false}, {"667##$aNote", false}};
    RefreshMyFieldsLines();
    // Command 2 adds the highlighted entries, so the 667 stays out. {dollar} turns into a plain
    // dollar sign in the text, not a subfield mark.
    MyFieldsList().Highlighted = {true, false};
    Preview_MyFieldsCommand(2);
    EXPECT_EQ(SlotFields("670"), (std::vector<std::string>{"670   $aCall, Sept. 1, 2023 $"}));
    // Delete and move work on the highlighted lines.
    MyTexts().Entries = {{"667##$a0", false}, {"667##$a1", false}, {"667##$a2", false}, {"667##$a3", false}};
    RefreshMyFieldsLines();
    MyFieldsList().Highlighted = {true, false, true, false};
    Preview_MyFieldsCommand(1);
    ASSERT_EQ(MyTexts().Entries.size(), 2u);
    EXPECT_EQ(MyTexts().Entries[0].Text, "667##$a1");
    EXPECT_EQ(MyTexts().Entries[1].Text, "667##$a3");
    EXPECT_EQ(MyFieldsList().Highlighted, (std::vector<bool>{true, false}));
    // Command 5 moves the highlighted line down by one place.
    Preview_MyFieldsCommand(5);
    EXPECT_EQ(MyTexts().Entries[1].Text, "667##$a1");
    // Picking up a field gives "{dollar}" and "#" for a blank indicator.
    Preview_MyFieldsCommand(8, SlotPointer("670"));
    // The plain dollar sign is written as {dollar}; as a bare $ it would be read as the start of a
    // subfield when the entry is added.
    EXPECT_EQ(MyTexts().Entries.back().Text, "670##$a Call, Sept. 1, 2023 {dollar}");
}

// What the list holds is what its store gives back: a line break inside a stored entry
// (the store writes it as a blank) is a blank from the start. An entry of codes without
// text adds no field.
TEST_F(CommandTest, MyFieldsEntriesReadAsTheyAreSavedAndEmptyOnesAddNothing) {
    const std::filesystem::path store = PerUserStoreFile(kSettingsApplication);
    std::filesystem::create_directories(store.parent_path());
    // Both the carriage return and the 1E octet of the first entry are read as blanks. The second
    // has codes but no text, and NONE ends the list, so two entries are loaded.
    std::ofstream(store, std::ios::binary) << "[MyTexts]\n1=:F:667##$aOne\rtwo\x1E" "three\n2=:F:667##$a$b\n3=NONE\n";
    Preview_LoadMyTexts("");
    ASSERT_EQ(MyTexts().Entries.size(), 2u);
    EXPECT_EQ(MyTexts().Entries[0].Text, "667##$aOne two three");
    const std::vector<MyTextEntry> read = MyTexts().Entries;
    Preview_SaveMyTexts("");
    Preview_LoadMyTexts("");
    ASSERT_EQ(MyTexts().Entries.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(MyTexts().Entries[i].Text, read[i].Text);

    OpenFields({{"100", "1 $aX"}});
    RefreshMyFieldsLines();
    // Both entries are highlighted, yet one 667 is made: the second has nothing to put into a
    // field.
    MyFieldsList().Highlighted = {true, true};
    Preview_MyFieldsCommand(2);
    EXPECT_EQ(SlotFields("667"), (std::vector<std::string>{"667   $aOne two three"}));
}

// A settings file edited by hand in a code page: the entry's octets that are no UTF-8
// reach the record as their Windows Latin-1 characters. Added as octets, the record
// written would be read back as MARC-8 (E9 a combining mark, A3 a D with a stroke).
TEST_F(CommandTest, MyFieldsEntryOfOctetsNoUtf8AddsTheirWindowsLatin1Characters) {
    const std::filesystem::path store = PerUserStoreFile(kSettingsApplication);
    std::filesystem::create_directories(store.parent_path());
    // The literal is split after \xA3 because a hexadecimal escape takes in all the hexadecimal
    // digits that follow it, and the 5 would become part of it.
    std::ofstream(store, std::ios::binary) << "[MyTexts]\n1=:F:670##$aCaf\xE9s \xA3" "5\n2=NONE\n";
    Preview_LoadMyTexts("");
    OpenFields({{"100", "1 $aX"}});
    RefreshMyFieldsLines();
    MyFieldsList().Highlighted = {true};
    Preview_MyFieldsCommand(2);
    // E9 arrives as a plain e followed by the combining acute accent (CC 81), and A3 as the pound
    // sign (C2 A3), both in UTF-8.
    EXPECT_EQ(SlotFields("670"), (std::vector<std::string>{"670   $aCafe\xCC\x81s \xC2\xA3" "5"}));
}

TEST_F(CommandTest, MyFieldsFileTellsTheLinesItDidNotTake) {
    MyTexts().Entries = {{"667##$aKept", false}};
    RefreshMyFieldsLines();
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("daro-my-fields-" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream(file, std::ios::binary) << "[MyTexts]\r\nFalse\t667##$aKept\r\nTrue 670##$aNo tab\r\n\r\n"
                                             "False\t\r\nFalse\t670##$aWith " << std::string("\0", 1)
                                          << " NUL\r\nFalse\t670##$aCR\rinside\r\nTrue\t500##$aTaken\r\n"
                                             "False\t670##$aEnds\x1E" "early\r\n";
    SetMyFieldsFileChooser([&](bool, const std::string&, const std::string&) { return file; });
    view.messages.clear();
    Preview_MyFieldsCommand(10);
    SetMyFieldsFileChooser(nullptr);
    std::filesystem::remove(file);
    ASSERT_EQ(MyTexts().Entries.size(), 2u);
    EXPECT_EQ(MyTexts().Entries[1].Text, "500##$aTaken");
    // The line already listed is no problem, nor the empty line; the others are told.
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{
                  "Read fields from file: Not all of your file could be read:\n"
                  "\nLine 3: no tab between the \"True\" or \"False\" and the field; it was not taken."
                  "\nLine 5: no field after the tab; it was not taken."
                  "\nLine 6: the field holds a carriage return or a NUL character, which your list cannot keep; it was "
                  "not taken."
                  "\nLine 7: the field holds a carriage return or a NUL character, which your list cannot keep; it was "
                  "not taken."
                  "\nLine 9: the field holds a field or record terminator (hexadecimal 1E or 1D), which no field can "
                  "hold; it was not taken."}));
    std::vector<std::string> notTaken;
    // Without the heading line nothing is read at all, and one reason is given for the whole file
    // instead of one for each line.
    EXPECT_EQ(ImportMyFields("667##$aA\r\n", &notTaken), 0);
    EXPECT_EQ(notTaken, (std::vector<std::string>{
                            "The file does not begin with the line \"[MyTexts]\": it is not a file of fields."}));
}

TEST_F(CommandTest, IncomingRecordsGetTheHighlightedEntriesOnce) {
    MyTexts().Entries = {{"667##$aNote", false}, {"370##$cItaly", false}, {"670##$aAsk me", true}, {"667##$aOther", false}};
    RefreshMyFieldsLines();
    // Of the three highlighted entries only the 370 is added. The 667 is in the record already,
    // and the 670 is marked to be edited first, which cannot happen while records come in. The
    // last entry is not highlighted.
    MyFieldsList().Highlighted = {true, true, true, false};
    verifier.SetVerificationTags("370 372");
    Utf8MarcRecordClass record;
    Load(record, {{"100", "1 $aX"}, {"667", "  $aNote"}});
    EXPECT_TRUE(AddSelectedMyTexts(record));
    EXPECT_EQ(FieldsOf(record, "667"), (std::vector<std::string>{"667   $aNote"}));
    EXPECT_EQ(FieldsOf(record, "370"), (std::vector<std::string>{"370   $cItaly"}));
    EXPECT_TRUE(FieldsOf(record, "670").empty());
    // An entry of a tag alone gives no field: an empty one would not stay in the record.
    MyTexts().Entries = {{"372", false}};
    RefreshMyFieldsLines();
    MyFieldsList().Highlighted = {true};
    const int before = record.FldCount();
    // The result tells whether a field was added: true above for the 370, false here.
    EXPECT_FALSE(AddSelectedMyTexts(record));
    EXPECT_EQ(record.FldCount(), before);
}

TEST_F(CommandTest, RemoveDuplicateAfterRomanize) {
    Utf8MarcRecordClass record;
    Load(record, {{"100", "1 $aPetrov, Ivan"}, {"400", "1 $aPetrov, Ivan"}, {"410", "2 $aPetrov, Ivan"}});
    // The 400 repeats the 100 with the same text and indicator, so it is removed.
    Preview_RemoveDuplicateAfterRomanize(record, PointerOf(record, "400"));
    EXPECT_TRUE(FieldsOf(record, "400").empty());
    Load(record, {{"110", "2 $aPetrov, Ivan"}, {"400", "1 $aPetrov, Ivan"}});
    // The same text under a 110 is a corporate name and not the person in the 400, so the
    // reference stays.
    Preview_RemoveDuplicateAfterRomanize(record, PointerOf(record, "400"));
    EXPECT_EQ(FieldsOf(record, "400").size(), 1u);
}

}  // namespace
}  // namespace editing_test
