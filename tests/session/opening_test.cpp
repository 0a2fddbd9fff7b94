#include "session_test_support.h"

#include <algorithm>

#include "record/model/parsed_record.h"
#include "record/model/record_text_tally.h"

namespace session_test {
namespace {

class OpeningTest : public SessionTest {};

TEST_F(OpeningTest, ExistingAuthorityRecordOpensWithFreshSessionState) {
    Session().gbllUndoLast = 7;
    Session().SavedAtUndo = 3;
    Session().RecordVerified = true;
    Open(AuthorityRecord(0));
    const auto& s = Session();
    EXPECT_EQ(s.m_iReturnCode, 3);
    EXPECT_EQ(s.gbllUndoLast, 0);
    ASSERT_EQ(s.UndoStack.size(), 2u);
    EXPECT_EQ(s.UndoStack[0].Text(), s.SessionSlots[0].RecordText());
    EXPECT_EQ(s.SavedAtUndo, -1);
    EXPECT_FALSE(s.RecordVerified);
    EXPECT_EQ(view.caption, "Maloy, Eileen -- Modify authority record");
    EXPECT_EQ(s.SessionHeadingType, 4);
    EXPECT_EQ(validator.runs, 1);
    EXPECT_EQ(validator.resets, 1);
    EXPECT_FALSE(view.Enabled("mnuEditUndo"));
    EXPECT_FALSE(view.Enabled("optTextSource(1)"));
    EXPECT_EQ(view.textSource, 0);
    EXPECT_EQ(view.tab, 0);
    EXPECT_NE(view.authorityRtf.find("100:0 : "), std::string::npos);
    EXPECT_FALSE(s.SessionSlots[0].RtfDisplay.empty());
    EXPECT_FALSE(s.SessionSlots[0].ShortDisplay.empty());
}

TEST_F(OpeningTest, OpeningTwiceLeavesOnlyTheLastRecordInTheUndoHistory) {
    Open(AuthorityRecord(0));
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Source")); });
    EXPECT_EQ(Session().gbllUndoLast, 1);
    Open(AuthorityRecord(1));
    EXPECT_EQ(Session().gbllUndoLast, 0);
    EXPECT_EQ(Session().UndoStack[0].Text(), Session().SessionSlots[0].RecordText());
    EXPECT_NE(view.caption.find("Berg, Em. de"), std::string::npos);
}

TEST_F(OpeningTest, CaptionKeepsTheKindOfTheFirstOpeningAndCutsLongHeadings) {
    const std::string heading61(61, 'x');
    const std::string heading60(60, 'y');
    auto record = [](const std::string& heading) {
        return BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"040", Sf('a', "DLC")}, {"100", "1 " + Sf('a', heading)}});
    };
    Open(record(heading61), 1);
    EXPECT_EQ(view.caption, std::string(58, 'x') + " ... -- Create new authority record");
    Open(record(heading60), 2);
    EXPECT_EQ(view.caption, heading60 + " -- Create new authority record");
}

TEST_F(OpeningTest, BibliographicSourceBecomesTheTextsTabSource) {
    Open(AuthorityRecord(0), 1, BibliographicRecord());
    const auto& s = Session();
    EXPECT_EQ(s.SessionSlots[1].RecordText(), BibliographicRecord());
    EXPECT_TRUE(view.Enabled("optTextSource(1)"));
    EXPECT_EQ(view.captions["optTextSource(1)"], "Bibliographic record");
    EXPECT_EQ(view.textSource, 1);
    EXPECT_EQ(view.caption, "Maloy, Eileen -- Create new authority record");
    // The display copy of a bibliographic record drops its 005, 008 and 040.
    EXPECT_EQ(s.SessionSlots[1].ShortDisplay.find(" 040:"), std::string::npos);
    EXPECT_NE(s.SessionSlots[1].ShortDisplay.find(" 245:"), std::string::npos);
}

TEST_F(OpeningTest, SeveralAdditionalRecordsAreListedAndTheFirstIsTheAdditionalRecord) {
    const std::string bib = BibliographicRecord();
    Open(AuthorityRecord(0), 2, "", bib + bib + bib);
    const auto& s = Session();
    EXPECT_EQ(s.SearchResultCount, 3);
    EXPECT_EQ(view.searchRows.size(), 3u);
    EXPECT_EQ(view.captions["lblGeneric(12)"], "3 matches");
    EXPECT_EQ(view.stepperCount, 3);
    EXPECT_EQ(view.webResource, 14);
    EXPECT_EQ(s.SessionSlots[2].RecordText(), bib);
    EXPECT_EQ(view.textSource, 2);
}

TEST_F(OpeningTest, AdditionalRecordsWithoutTitleAreNotListed) {
    const std::string noTitle = BuildRecord({{"001", "x"}, {"008", kAuth008}, {"100", "1 " + Sf('a', "Nobody")}});
    Open(AuthorityRecord(0), 2, "", BibliographicRecord() + noTitle);
    EXPECT_EQ(Session().SearchResultCount, 1);
    EXPECT_EQ(view.stepperCount, 0);
    EXPECT_TRUE(view.captions.find("lblGeneric(12)") == view.captions.end());
    // A single record with its terminator is not split and leaves the list alone.
    Open(AuthorityRecord(0), 2, "", AuthorityRecord(1));
    EXPECT_EQ(Session().SearchResultCount, 1);
    EXPECT_EQ(Session().AdditionalHeadingTag, "100");
    EXPECT_EQ(Session().AdditionalMoveTags.substr(0, 4), " 100");
}

// The notation a delivering system leaves for data it could not convert is found in the
// record handed over as the record itself (the create and modify roads) as in a text.
TEST_F(OpeningTest, CorruptDataNotationIsFoundInTheRecordHandedOver) {
    struct Case {
        const char* name;
        const char* note;
        bool asRecord;
        bool warned;
    };
    const Case cases[] = {
        {"text with the notation", "[*MARC corrupt", false, true},
        {"record with the notation", "Data [*MARC 0x1B] lost", true, true},
        {"record without it", "[MARC corrupt", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = BuildRecord({{"001", "n1"},
                                              {"008", kAuth008},
                                              {"040", Sf('a', "DLC") + Sf('c', "DLC")},
                                              {"100", "1 " + Sf('a', "Brindle, Jonah")},
                                              {"667", "  " + Sf('a', c.note)}});
        Operations().BaseRecordType = 2;
        Operations().OperationKind = 3;
        SlotRecord handed;
        if (c.asRecord) {
            ParsedMarcRecord record;
            record.ReadIso2709(text);
            handed.Set(std::move(record));
        } else {
            handed.SetText(text);
        }
        InvokePreviewForm(handed, "", "");
        EXPECT_EQ(Session().CorruptDataWarning, c.warned);
    }
}

// A record an operation hands back and its caller shows (ShowHandedBackRecords) is the
// change guard's start itself, moved there once the opening has read it: the guard tells
// what it tells of the same record handed in by a caller that keeps its own (whose start
// is a copy), with one copy fewer. The validator here adds a 667 that no change message
// of its own names, which the guard alone tells.
TEST_F(OpeningTest, AnOperationsRecordIsTheChangeGuardsStartItself) {
    PellworthState().ValidationShowChangesMade = true;
    validator.onValidate = [](Utf8MarcRecordClass& r) { r.FldAdd("667", "  ", Sf('a', "Added unannounced."), false); };
    const std::string text = BuildRecord({{"001", "n1"},
                                          {"008", kAuth008},
                                          {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                                          {"100", "1 " + Sf('a', "Brindle, Jonah")}});
    std::vector<std::string> lines[2];
    long copies[2] = {0, 0};
    for (int road = 0; road < 2; ++road) {
        Operations().BaseRecordType = 1;
        Operations().OperationKind = 1;
        ParsedMarcRecord read;
        read.ReadIso2709(text);
        SlotRecord handed;
        handed.Set(std::move(read));
        const long before = RecordTextTallies().Copies;
        if (road == 0) {
            InvokePreviewForm(handed, "", "");
        } else {
            HandedBackRecords made;
            made.Record = std::move(handed);
            ASSERT_EQ(ShowHandedBackRecords("Authority create error: ", made), kOperationHandedOver);
        }
        copies[road] = RecordTextTallies().Copies - before;
        lines[road] = view.lines;
    }
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_TRUE(std::any_of(lines[1].begin(), lines[1].end(),
                            [](const std::string& line) { return line.find("667") != std::string::npos; }));
    EXPECT_EQ(copies[1], copies[0] - 1);
}

TEST_F(OpeningTest, ArrivalStepsOnTheRecord) {
    auto& o = PellworthState();
    o.DuplicateTitleAs430 = true;
    const std::string record = BuildRecord({{"001", "n1"},
                                            {"008", kAuth008},
                                            {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                                            {"111", "2 " + Sf('a', "Conference on Things") + Sf('t', "Proceedings") + Sf('p', "Part one")},
                                            {"667", "  " + Sf('a', "Related access points for INDIVIDUAL sessions")},
                                            {"667", "  " + Sf('a', "[*MARC corrupt")}});
    Open(record, 2);
    EXPECT_EQ(SlotField("430"), " 0|" + Sf('a', "Proceedings") + Sf('p', "Part one"));
    EXPECT_EQ(SlotField("368"), "  |" + Sf('a', "Congresses and conventions") + Sf('2', "lcsh"));
    EXPECT_TRUE(Session().CorruptDataWarning);
    // An existing record gets $e rda in its 040.
    EXPECT_EQ(SlotField("040"), "  |" + Sf('a', "DLC") + Sf('c', "DLC") + Sf('e', "rda"));
    std::vector<std::string> changes;
    for (int i = 1; i <= MessageCentral().ChangeMessageCount(); ++i) {
        MessageCentral().SetChangeMessageIndex(i);
        changes.push_back(MessageCentral().ChangeMessageText());
    }
    // The 430 of the title part has no message of its own step: the change guard names it.
    EXPECT_EQ(changes, (std::vector<std::string>{"040 Add $e rda",
                                                 "368 added, based on 667 field: $a Congresses and conventions $2 lcsh",
                                                 "430 added: 430 _0 $aProceedings$pPart one"}));
    // The change messages of the arrival are listed.
    EXPECT_NE(std::find(view.lines.begin(), view.lines.end(), "-- CHANGES MADE --"), view.lines.end());
}

TEST_F(OpeningTest, RdaCodingCoercesExistingRecordsAndRemovesTheRdaNote) {
    PellworthState().CoerceNonSubjectRecordsToRda = true;
    std::string c008 = kAuth008;
    c008[10] = 'c';
    const std::string record = BuildRecord({{"001", "n1"},
                                            {"008", c008},
                                            {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                                            {"100", "1 " + Sf('a', "Smith, John")},
                                            {"667", "  " + Sf('a', "THIS HEADING CANNOT BE USED UNDER RDA UNTIL REVIEWED")}});
    Open(record, 2);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(10, 1), "z");
    EXPECT_EQ(SlotField("040"), "  |" + Sf('a', "DLC") + Sf('c', "DLC") + Sf('e', "rda"));
    EXPECT_EQ(SlotField("667"), "(none)");
    // A record from a file with no 040 is not recoded: no 040 without its agency is made,
    // and the record stays as it was coded.
    Open(BuildRecord({{"001", "n1"},
                      {"008", c008},
                      {"100", "1 " + Sf('a', "Smith, John")},
                      {"667", "  " + Sf('a', "THIS HEADING CANNOT BE USED UNDER RDA UNTIL REVIEWED")}}),
         2);
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(10, 1), "c");
    EXPECT_EQ(SlotField("040"), "(none)");
    EXPECT_NE(SlotField("667"), "(none)");
    // The same record with 008/10 already "z" is left alone by the coercion.
    Open(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"040", Sf('a', "DLC")}, {"100", "1 " + Sf('a', "Smith")}}), 2);
    EXPECT_EQ(SlotField("040"), "  |" + Sf('a', "DLC"));
}

// Subject, genre/form and feature headings are not made under RDA (LC codes their 008/10
// "n" and writes no 040 $e rda: sh85119812, gf2014026339, sh85087490); a name heading
// from a file is recoded as the option says, a 151 of a jurisdiction among them
// (n79006530, 008/14 a).
TEST_F(OpeningTest, RdaCodingLeavesSubjectGenreAndFeatureRecordsAlone) {
    // 008 of an LCSH record: 008/10 n, 008/11 a, 008/14 b, 008/15 a.
    const std::string subject008 = "860211i| anannbabn          |a ana      ";
    // 008 of a name record under AACR2: 008/10 c, 008/14 a.
    const std::string name008 = "790115n| acannaabn          |a aaa      ";
    struct Case {
        const char* what;
        std::string c008;
        std::string tag;
        std::string field;
        bool recoded;
    };
    const Case cases[] = {
        {"100 name", name008, "100", "1 " + Sf('a', "Ortega, Marta,") + Sf('d', "1948-"), true},
        {"151 jurisdiction", name008, "151", "  " + Sf('a', "Beeville (Va.)"), true},
        {"150 topical", subject008, "150", "  " + Sf('a', "Sea stories"), false},
        {"155 genre/form", subject008, "155", "  " + Sf('a', "Detective and mystery films"), false},
        {"151 feature", subject008, "151", "  " + Sf('a', "Moselle River"), false},
        {"162 medium", subject008, "162", "  " + Sf('a', "piano"), false},
        {"180 subdivision", subject008, "180", "  " + Sf('x', "History"), false},
    };
    for (const bool coerce : {true, false}) {
        for (const Case& c : cases) {
            PellworthState().CoerceNonSubjectRecordsToRda = coerce;
            // The operation that opens a record starts its change list afresh.
            MessageCentral().ResetChanges();
            Open(BuildRecord({{"001", "n1"}, {"008", c.c008}, {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                              {c.tag, c.field}}),
                 2);
            Utf8MarcRecordClass r;
            r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
            const std::string where = std::string(c.what) + (coerce ? " coerced" : " not coerced");
            EXPECT_EQ(r.Get008Value(10, 1), c.recoded && coerce ? "z" : std::string(1, c.c008[10])) << where;
            EXPECT_EQ(SlotField("040"), "  |" + Sf('a', "DLC") + Sf('c', "DLC") + (c.recoded ? Sf('e', "rda") : ""))
                << where;
            bool told = false;
            for (int i = 1; i <= MessageCentral().ChangeMessageCount(); ++i) {
                MessageCentral().SetChangeMessageIndex(i);
                told = told || MessageCentral().ChangeMessageText() == "040 Add $e rda";
            }
            EXPECT_EQ(told, c.recoded) << where;
        }
    }
}

TEST_F(OpeningTest, Edtf046GetsSubfield2UnlessReportOnly) {
    fields.edtfResult = 1;
    const std::string record = BuildRecord({{"001", "n1"},
                                            {"008", kAuth008},
                                            {"046", "  " + Sf('f', "1950") + Sf('g', "2001")},
                                            {"046", "  " + Sf('f', "1900") + Sf('2', "other")},
                                            {"100", "1 " + Sf('a', "Smith, John")}});
    Open(record, 1);
    EXPECT_EQ(SlotField("046", 0), "  |" + Sf('f', "1950") + Sf('g', "2001") + Sf('2', "edtf"));
    EXPECT_EQ(SlotField("046", 1), "  |" + Sf('f', "1900") + Sf('2', "other"));
    PellworthState().MakeNoChange = true;
    Open(record, 1);
    EXPECT_EQ(SlotField("046", 0), "  |" + Sf('f', "1950") + Sf('g', "2001"));
}

TEST_F(OpeningTest, MediumOfPerformanceVocabularyStopsAtAnUnknownTerm) {
    fields.medium = {{"piano", "piano"}, {"violin", "violin"}};
    auto record = [](const std::string& field382) {
        return BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"130", " 0" + Sf('a', "Sonatas")}, {"382", "01" + field382}});
    };
    Open(record(Sf('a', "Piano") + Sf('a', "theremin")), 1);
    EXPECT_EQ(SlotField("382"), "01|" + Sf('a', "piano") + Sf('a', "theremin"));
    Open(record(Sf('a', "Violin") + Sf('n', "1")), 1);
    EXPECT_EQ(SlotField("382"), "01|" + Sf('a', "violin") + Sf('n', "1") + Sf('2', "lcmpt"));
}

// The arrival's vocabulary step adds $2 and the soloist moves after the orchestra; $2 stays
// the last subfield ("Concertos, organ, orchestra" as LC codes it).
TEST_F(OpeningTest, SoloistMovedOnArrivalLeavesTheSourceLast) {
    fields.medium = {{"organ", "organ"}, {"orchestra", "orchestra"}};
    Open(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"130", " 0" + Sf('a', "Concertos")},
                      {"382", "01" + Sf('b', "organ") + Sf('n', "1") + Sf('a', "orchestra")}}),
         1);
    EXPECT_EQ(SlotField("382"), "01|" + Sf('a', "orchestra") + Sf('b', "organ") + Sf('n', "1") + Sf('2', "lcmpt"));
}

TEST_F(OpeningTest, Offered382sAndVariantsAreAddedAsChosen) {
    auto& s = Session();
    s.New382sToSelect.Add({"382", "0 ", Sf('a', "flute")});
    s.New382sToSelect.Add({"382", "0 ", Sf('a', "harp")});
    s.New382sToSelect.Rtf = "{\\rtf1 382 flute\\par 382 harp}";
    s.NewVariantsToSelect.Add({"400", "1 ", Sf('a', "Smith, J.")});
    s.NewVariantsToSelect.Add({"400", "1 ", Sf('a', "\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x82")});
    view.answers = {{"OK", "2", {}}, {"OK", "1 2", {}}};
    Open(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"100", "1 " + Sf('a', "Smith, John")}}), 1);
    ASSERT_EQ(view.dialogs.size(), 2u);
    EXPECT_EQ(view.dialogs[0].Caption, "Select 382 field(s) to carry forward");
    EXPECT_EQ(view.dialogs[0].CancelCaption, "&No 382");
    EXPECT_EQ(view.dialogs[1].Caption, "Select 4XX field(s) for the new record");
    EXPECT_EQ(SlotField("382"), "0 |" + Sf('a', "harp"));
    EXPECT_EQ(SlotField("400", 1), "1 |" + Sf('a', "\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x82"));
    EXPECT_EQ(SlotField("667"), "  |" + Sf('a', "Non-Latin script reference not evaluated."));
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(s.SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(29, 1), "b");
    EXPECT_EQ(s.New382sToSelect.Count, 0);
    EXPECT_EQ(s.NewVariantsToSelect.Count, 0);
}

TEST_F(OpeningTest, DecliningTheVariantsAddsNothing) {
    Session().NewVariantsToSelect.Add({"400", "1 ", Sf('a', "Smith, J.")});
    view.answers = {{"CANCEL", "", {}}};
    const std::string record = BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"100", "1 " + Sf('a', "Smith, John")}});
    Open(record, 1);
    EXPECT_EQ(SlotField("400"), "(none)");
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(29, 1), std::string(kAuth008).substr(29, 1));
    EXPECT_EQ(Session().NewVariantsToSelect.Count, 1);
}

TEST_F(OpeningTest, ChoicesTabButtonsAndMenusFollowTheHeadingType) {
    Open(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"151", " 0" + Sf('a', "Paris (France)")}}), 1);
    EXPECT_EQ(Session().SessionHeadingType, 7);
    EXPECT_TRUE(view.Enabled("cmdChoices(5)"));
    EXPECT_FALSE(view.Enabled("cmdChoices(0)"));
    EXPECT_FALSE(view.Enabled("mnuEditCreate678"));
    Open(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"046", "  " + Sf('g', "2001")},
                      {"100", "1 " + Sf('a', "Smith, John,") + Sf('d', "1950-")}}), 1);
    EXPECT_TRUE(view.Enabled("mnuEditCreate678"));
    EXPECT_TRUE(view.Enabled("mnuEditAddDeathDate"));
    EXPECT_EQ(view.captions["optTexts(7)"], "$e Res");
}

TEST_F(OpeningTest, VerificationOnArrivalRunsWhenTheFirstSwitchIsOn) {
    PellworthState().AutomaticVerificationOnArrival = true;
    verifier.report = {"Heading not found"};
    Open(AuthorityRecord(0));
    EXPECT_EQ(verifier.runs, 1);
    EXPECT_TRUE(Session().RecordVerified);
    EXPECT_NE(std::find(view.lines.begin(), view.lines.end(), "-- VERIFICATION --"), view.lines.end());
}

}  // namespace
}  // namespace session_test

namespace session_test {
namespace {

class CarryForwardTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        PellworthState().GenerateMusicFieldsFrom6xx = true;
        RdaAssistantPushes().AuthorityAdd380 = true;
        fields.existingFields = {"650 0" + Sf('a', "Sonatas")};
    }
    std::string Score(const std::vector<std::pair<std::string, std::string>>& extra) {
        std::vector<std::pair<std::string, std::string>> f = {{"001", "b1"},
                                                              {"008", "010101s2001    xxu           000 0 eng d"},
                                                              {"245", "10" + Sf('a', "Sonatas")}};
        f.insert(f.end(), extra.begin(), extra.end());
        return BuildRecord(f, "00000ccm a2200000 a 4500");
    }
    const std::string work = BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"130", " 0" + Sf('a', "Sonatas")}});
};

TEST_F(CarryForwardTest, SourceFieldsAreOfferedSortedWithTheSingle382Chosen) {
    view.answers = {{"OK", "1 4", {}}};
    Open(work, 2, Score({{"382", "01" + Sf('a', "piano")},
                         {"370", "  " + Sf('g', "Vienna")},
                         {"046", "  " + Sf('k', "1801")},
                         {"655", " 7" + Sf('a', "Sonatas") + Sf('2', "lcgft")},
                         {"655", " 7" + Sf('a', "Scores") + Sf('2', "other")}}));
    ASSERT_EQ(view.dialogs.size(), 1u);
    const ChoiceDialogRequest& d = view.dialogs[0];
    EXPECT_EQ(d.Caption, "Select field(s) to carry forward");
    EXPECT_EQ(d.OkCaption, "&OK (Add 1 line)");
    EXPECT_EQ(d.PreChosen, "4");
    const auto& list = Session().FieldsToCarryForward;
    EXPECT_EQ(Session().ChoiceLinesText, "<RIVEZOZ>046 " + Sf('k', "1801") + "<RIVEZOZ>370 " + Sf('g', "Vienna") +
                                             "<RIVEZOZ>380 " + Sf('a', "Sonatas") + Sf('2', "lcgft") +
                                             "<RIVEZOZ><RTFBOLDON>382 " + Sf('a', "piano") + "<RTFBOLDOFF>");
    EXPECT_NE(d.Rtf.find("\\b1 "), std::string::npos);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(SlotField("046"), "  |" + Sf('k', "1801"));
    EXPECT_EQ(SlotField("382"), "0 |" + Sf('a', "piano"));
    EXPECT_EQ(SlotField("370"), "(none)");
    // The temporary field that built the dialog's text is gone.
    EXPECT_EQ(SlotField("588"), "(none)");
}

TEST_F(CarryForwardTest, CreateFromA240AddsTheOnly382WithoutAsking) {
    Session().InputTag = "240";
    Open(work, 1, Score({{"382", "01" + Sf('a', "violin")}}));
    EXPECT_TRUE(view.dialogs.empty());
    EXPECT_EQ(SlotField("382"), "0 |" + Sf('a', "violin"));
}

}  // namespace
}  // namespace session_test
