#include "operations_test_support.h"

#include "engine/new_formulate.h"
#include "fields/note678/related_names.h"
#include "fields/rda/rda_assistant.h"
#include "settings/superiors_to_examine.h"
#include "platform/error.h"
#include "record/model/record_text_tally.h"

namespace {

// A real record from the fixtures with fields added (and the leader changed).
std::string Edited(const std::string& record, const std::vector<TestField>& add, int leaderPos = -1,
                   const std::string& leaderValue = "") {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    for (const TestField& f : add) r.FldAddGeneric(f.tag, f.indicators, D(f.text));
    std::string text = r.MarcRecordOut();
    if (leaderPos >= 0) text.replace(static_cast<size_t>(leaderPos), leaderValue.size(), leaderValue);
    return text;
}

std::string Chabon(int which = 0) { return ReadRecords(Fixture("chabon.mrc")).at(static_cast<size_t>(which)); }
std::string Camel(int which) { return ReadRecords(Fixture("camel.usmarc")).at(static_cast<size_t>(which)); }

TEST_F(OperationsTest, MissingOrWrongInputRecordIsTrapped) {
    InputTag_Let("100");
    InputInd_Let("1 ");
    InputField_Let(D("$aChabon, Michael."));
    EXPECT_EQ(DaroridudAvirad_Sub(SlotRecord()), -1);
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority create error: No MarcIn1 provided");

    // A holdings record.
    EXPECT_EQ(Create(Edited(Chabon(), {}, 6, "x"), "100", "1 ", "$aChabon, Michael."), -1);
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority create error: MarcIn1 not a bibliographic or authority record");

    EXPECT_EQ(Create(Chabon(), "", "1 ", "$aChabon, Michael."), -1);
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority create error: No InputTag");
    EXPECT_EQ(Create(Chabon(), "650", "0", "$aHeroes$vFiction."), -1);
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority create error: No InputInd");
    EXPECT_EQ(Create(Chabon(), "100", "1 ", "$aChabon, Michael."), 0);
}

// 1XX and 008 from the access points of real bibliographic records.
TEST_F(OperationsTest, HeadingAnd008FromAccessPoints) {
    struct Case {
        std::string record;
        std::string tag, ind, field;
        std::string heading;          // tag, indicators and text of the new 1XX
        std::string f008_06_17;       // 008/06-17
        std::string f008_32;
    } cases[] = {
        {Chabon(), "100", "1 ", "$aChabon, Michael.", "100 1 $aChabon, Michael.", "n| azannaabn", "a"},
        {Camel(1), "700", "2 ", "$aBunce, Tim.", "100 1 $aBunce, Tim", "n| azannaabn", "a"},
        {Chabon(), "651", " 0", "$aNew York (N.Y.)$vFiction.", "151   $aNew York (N.Y.)$vFiction.", " | anannbabn",
         "n"},
        // The subdivision as the record's own 650 gives it, full stop kept by the
        // cataloguer's answer.
        {Chabon(), "650", " 0", "$vFiction", "185   $vFiction.", " | dnannbabb", "n"},
        {Camel(0), "630", "00", "$aActiveX.", "130  0$aActiveX.", "n| azannaabn", "n"},
        // A 490 not traced: its heading (the text before the numbering) becomes a 440
        // series heading, given as a 130.
        {Edited(Chabon(), {{"490", "0 ", "$aVessa library ;$v3"}}), "490", "0 ", "$aVessa library ;",
         "130  0$aVessa library", "n| azaaaaaan", "n"},
        {Edited(Chabon(), {{"110", "1 ", "$aNordland."}}), "110", "1 ", "$aNordland.", "151   $aNordland.",
         "n| azannaabn", "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_EQ(Create(c.record, c.tag, c.ind, D(c.field)), 0) << Operations().MarcOut.Text();
        EXPECT_EQ(The1xx(), c.heading);
        EXPECT_EQ(Pos008(6, 12), c.f008_06_17);
        EXPECT_EQ(Pos008(32), c.f008_32);
        EXPECT_EQ(Pos008(39), "c");
    }
}

TEST_F(OperationsTest, SeriesRecordGetsItsTreatmentFields) {
    const std::string bib = Edited(Chabon(), {{"490", "0 ", "$aVessa library ;$v3"}});
    PellworthState().Add642DPCC = false;
    ASSERT_EQ(Create(bib, "490", "0 ", D("$aVessa library ;")), 0) << Operations().MarcOut.Text();
    EXPECT_EQ(Field("642"), "  $a3$5XyZ");
    EXPECT_EQ(Field("644"), "  $af$5XyZ");
    EXPECT_EQ(Field("645"), "  $an$5XyZ");
    EXPECT_EQ(Field("646"), "  $as$5XyZ");
    EXPECT_EQ(Field("670").substr(0, 2), "  ");
    EXPECT_NE(Field("670").find("$bseries title page"), std::string::npos) << Field("670");
}

TEST_F(OperationsTest, SubjectThesaurusGivesConsistent008And040) {
    // Second indicator 7 with $2: the thesaurus is the record's, in 008/11 and 040 $f.
    const std::string bib = Edited(Chabon(), {{"600", "17", "$aClay, Sam,$d1920-$2fast"}});
    ASSERT_EQ(Create(bib, "600", "17", D("$aClay, Sam,$d1920-$2fast")), 0) << Operations().MarcOut.Text();
    EXPECT_EQ(The1xx(), "100 1 $aClay, Sam,$d1920-");
    EXPECT_EQ(Pos008(11), "z");
    EXPECT_EQ(Field("040"), "  $aXyZ$beng$erda$ffast$cXyZ");

    // Second indicator 7 without $2, a subject subdivision: "???".
    ASSERT_EQ(Create(Chabon(), "650", "07", D("$aHeroes in mass media$xHistory.")), 0) << Operations().MarcOut.Text();
    EXPECT_EQ(Pos008(11), "z");
    EXPECT_NE(Field("040").find("$f???"), std::string::npos) << Field("040");
    EXPECT_EQ(Field("670").substr(0, 15), "  $aWork cat.: ");

    // The subject system option: zlcsh gives 008/11 "z" and 040 $f lcsh.
    PellworthClassCode::DefaultSubjectSystemCode_Let("zlcsh");
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    EXPECT_EQ(Pos008(11), "z");
    EXPECT_NE(Field("040").find("$flcsh"), std::string::npos) << Field("040");
}

TEST_F(OperationsTest, CatalogingSourceWithNacoValuesOnly) {
    PellworthClassCode::DefaultCatalogingSourceCode_Let("d");
    PellworthState().FixedFieldsContainOnlyNacoValues = true;
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    EXPECT_EQ(Pos008(39), "c");
    PellworthClassCode::Nuc_Let("DLC");
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    EXPECT_EQ(Pos008(39), " ");
}

TEST_F(OperationsTest, Citation670Texts) {
    PellworthState().New670Include100 = false;
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    EXPECT_EQ(Field("670"), "  $aThe amazing adventures of Kavalier and Clay, c2000:$btitle page (Michael Chabon)");
    PellworthState().New670Include100 = true;
    ASSERT_EQ(Create(Camel(1), "700", "1 ", D("$aBunce, Tim.")), 0);
    EXPECT_EQ(Field("670"), "  $aDescartes, Alligator. Programming the Perl DBI, 2000:$btitle page (Tim Bunce)");
    // No form of the name in the source: the heading itself, in direct order.
    ASSERT_EQ(Create(Camel(1), "700", "1 ", D("$aPlum, Ada.")), 0);
    EXPECT_EQ(Field("670"), "  $aDescartes, Alligator. Programming the Perl DBI, 2000:$btitle page (Ada Plum)");
    PellworthState().DoNotInvertX00Fields = true;
    ASSERT_EQ(Create(Camel(1), "700", "1 ", D("$aPlum, Ada.")), 0);
    EXPECT_NE(Field("670").find("(Plum Ada)"), std::string::npos) << Field("670");
}

TEST_F(OperationsTest, ConferenceDatePhrases) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"2001-03-03", "2001-03-05", "March 3-5, 2001"},
        {"2001-03-30", "2001-04-02", "March 30-April 2, 2001"},
        {"2000-12-30", "2001-01-02", "December 30, 2000 to January 2, 2001"},
        {"2001-03-03", "2001-03-03", "March 3, 2001"},
        {"2001", "2001-03", "2001, ending March, 2001"},
        {"2001-03", "2001-03-09", "March, 2001, ending March 9, 2001"},
        {"1999", "2001", "1999 to 2001"},
        {"2001-03", "2001-05", "March-May, 2001"},
        {"2001", "", ""},
    };
    for (const auto& [start, end, phrase] : cases) EXPECT_EQ(ConferenceDatePhrase(start, end), phrase) << start;
}

TEST_F(OperationsTest, ComponentPartSourceTerms) {
    EXPECT_EQ(ComponentPartSourceTerm("pages 23-45."), "page 23");
    EXPECT_EQ(ComponentPartSourceTerm("Pages 7"), "page 7");
    EXPECT_EQ(ComponentPartSourceTerm("1 score (32 p.) ;"), "1 score (32 p.)");
}

TEST_F(OperationsTest, SeriesP430And642Dpcc) {
    PellworthState().NewRecordCreate430ForSeriesP = true;
    PellworthState().Add642DPCC = true;
    const std::string bib = Edited(Chabon(), {{"830", " 0", "$aVessa works.$pSeries B ;$v3"}});
    ASSERT_EQ(Create(bib, "830", " 0", D("$aVessa works.$pSeries B ;")), 0) << Operations().MarcOut.Text();
    EXPECT_EQ(The1xx(), "130  0$aVessa works.$pSeries B");
    EXPECT_EQ(Field("430"), " 0$aSeries B");
    EXPECT_EQ(Pos008(29), "a");
    EXPECT_EQ(Field("642"), "  $a3$5DPCC$5XyZ");
    EXPECT_EQ(Field("645"), "  $at$5DPCC$5XyZ");
}

TEST_F(OperationsTest, CandidatesAndOffersDoNotReachTheNextRecord) {
    Operations().Candidate383Text = "op. 9";
    Operations().Exposed670 = "670  $aOld citation";
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    int candidateQuestions = 0;
    for (const std::string& q : questions.asked) candidateQuestions += q.find("numeric designation") != std::string::npos;
    EXPECT_EQ(candidateQuestions, 1);  // asked about once, declined
    EXPECT_TRUE(Operations().Candidate383Text.empty());
    EXPECT_TRUE(Operations().Exposed670.empty());
    EXPECT_TRUE(RdaAssistant::AuthorityAdd382());
    questions.asked.clear();
    ASSERT_EQ(Create(Chabon(1), "100", "1 ", D("$aChabon, Michael.")), 0);
    for (const std::string& q : questions.asked) EXPECT_EQ(q.find("numeric designation"), std::string::npos);
    EXPECT_EQ(Field("383"), "");
}

TEST_F(OperationsTest, ErrorAfterTheFormulationIsTrappedToo) {
    // A 6XX without both indicators fails in the builder; the 370/377 switches of row 0
    // come back and nothing is handed on as ready.
    FieldGenerationRow& row1 = PellworthState().FieldGenerationTable[1];
    row1[kSw370] = true;
    EXPECT_EQ(Create(Chabon(), "651", "", D("$aNew York (N.Y.)")), -1);
    EXPECT_TRUE(PellworthState().FieldGenerationTable[0][kSw370]);
    EXPECT_FALSE(OperationRunning());
}

// The record made is handed back to the caller that shows it, with the source record it
// was made from, moved out of the operation (nothing copied): nothing is called up, and
// the operation keeps neither. A driver's run leaves the same record in MarcOut.
TEST_F(OperationsTest, RecordMadeHandedBackToTheCaller) {
    PellworthState().PresentRecordPreview = true;
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    const std::string heading = Field("100");
    const long driverCopies = [&] {
        SlotRecord input = InputRecordText(Chabon());
        InputTag_Let("100");
        InputInd_Let("1 ");
        InputField_Let(D("$aChabon, Michael."));
        const RecordTextTally start = RecordTextTallies();
        EXPECT_EQ(DaroridudAvirad_Sub(std::move(input)), 0);
        return RecordTextTallies().Copies - start.Copies;
    }();

    SlotRecord input = InputRecordText(Chabon());
    InputTag_Let("100");
    InputInd_Let("1 ");
    InputField_Let(D("$aChabon, Michael."));
    HandedBackRecords made;
    const RecordTextTally start = RecordTextTallies();
    EXPECT_EQ(DaroridudAvirad_Sub(std::move(input), made), 0);
    EXPECT_EQ(RecordTextTallies().Copies - start.Copies, driverCopies) << "the hand-back copies nothing";
    EXPECT_TRUE(Operations().MarcOut.HoldsNoRecord());
    EXPECT_EQ(made.Source.Text(), Chabon());
    out.SetMarcRecordIn(made.Record.Text());
    EXPECT_EQ(Field("100"), heading);
    EXPECT_EQ(Field("100").rfind("1 $aChabon, Michael", 0), 0u) << Field("100");
    EXPECT_EQ(made.Third, "");

    // Nothing made, no record handed back: the error line is, and stays in MarcOut too.
    input = InputRecordText(Chabon());
    InputTag_Let("651");
    InputInd_Let("");
    InputField_Let(D("$aNew York (N.Y.)"));
    HandedBackRecords none;
    EXPECT_EQ(DaroridudAvirad_Sub(std::move(input), none), -1);
    EXPECT_TRUE(none.Record.HoldsNoRecord());
    EXPECT_TRUE(none.Source.HoldsNoRecord());
    EXPECT_EQ(none.ErrorLine.rfind("Authority create error: ", 0), 0u) << none.ErrorLine;
    EXPECT_EQ(Operations().MarcOut.Text(), none.ErrorLine);
    EXPECT_EQ(made.ErrorLine, "");
}

TEST_F(OperationsTest, Add670OffersTheCitation) {
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    const std::string authority = Operations().MarcOut.Text();
    PellworthState().PersonalName670BAlways = true;
    EXPECT_EQ(Add670_Sub(InputRecordText(Chabon(1)), InputRecordText(authority), true), 0);
    EXPECT_EQ(Dollar(Operations().Exposed670), "670  $aSummerland, c2002:$btitle page (Michael Chabon)");
    EXPECT_TRUE(Create670Enabled());

    try {
        Add670_Sub(InputRecordText(authority), InputRecordText(authority), true);
        FAIL();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Text(), "Need one authority and one bibliographic record");
    }
    EXPECT_FALSE(Create670Enabled());
}

TEST_F(OperationsTest, ResumeRejectsANonBibliographicSourceRecord) {
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    const std::string authority = Operations().MarcOut.Text();
    SetResumeRecords(authority, authority);
    HandedBackRecords refused;
    EXPECT_EQ(AuthorityResume_Sub(Chabon(1), refused), -1);
    EXPECT_EQ(refused.ErrorLine.rfind("Authority resume error #1: ", 0), 0u) << refused.ErrorLine;
    EXPECT_TRUE(refused.Record.HoldsNoRecord());

    // The open record, its source and the added record are handed back to be shown.
    SetResumeRecords(authority, Chabon());
    Operations().OperationKind = 3;  // the session was opened by a modify
    SlotRecord added;
    added.SetText(Chabon(1));
    HandedBackRecords made;
    EXPECT_EQ(AuthorityResume_Sub(added, made), kOperationNoRecord);
    EXPECT_EQ(Operations().OperationKind, 3);
    EXPECT_TRUE(Create670Enabled());
    EXPECT_EQ(made.Record.Text(), authority);
    EXPECT_EQ(made.Source.Text(), Chabon());
    EXPECT_EQ(made.Third, Chabon(1));
    EXPECT_TRUE(Operations().MarcOut.HoldsNoRecord());
    EXPECT_EQ(Operations().BaseRecordTypeForBehavior, 2);
    // A driver's resume of a record text hands the open record back the same way.
    HandedBackRecords driven;
    EXPECT_EQ(AuthorityResume_Sub(Chabon(1), driven), kOperationNoRecord);
    EXPECT_EQ(driven.Record.Text(), authority);
    EXPECT_EQ(driven.Third, Chabon(1));
    EXPECT_EQ(driven.ErrorLine, "");
    EXPECT_TRUE(Operations().MarcOut.HoldsNoRecord());

    // The next create treats its record as new again, with no offer left over.
    EXPECT_EQ(Create(Chabon(), "100", "1 ", "$aChabon, Michael."), 0);
    EXPECT_EQ(Operations().BaseRecordType, 1);
    EXPECT_EQ(Operations().BaseRecordTypeForBehavior, 1);
    EXPECT_FALSE(Create670Enabled());
}

// Every qualifying access point of real bibliographic records gives a whole ISO 2709
// record with 1XX, 008, 040 and 670.
TEST_F(OperationsTest, EndToEndEveryAccessPointOfRealRecords) {
    const std::string kTags = " 100 110 111 130 240 600 610 611 630 651 700 710 711 730 800 810 811 830 ";
    int created = 0;
    for (const std::string file : {"camel.usmarc", "chabon.mrc"}) {
        for (const std::string& record : ReadRecords(Fixture(file))) {
            Utf8MarcRecordClass bib;
            bib.SetMarcRecordIn(record);
            const std::string text = bib.MarcRecordOut();
            std::vector<TestField> points;
            for (bool more = bib.FldMoveFirst(true); more; more = bib.FldMoveNext(true))
                if (kTags.find(" " + bib.FldTag() + " ") != std::string::npos)
                    points.push_back({bib.FldTag(), bib.FldInd(), bib.FldText()});
            for (const TestField& p : points) {
                SCOPED_TRACE(file + " " + p.tag + " " + Dollar(p.text));
                ASSERT_EQ(Create(text, p.tag, p.indicators, p.text), 0) << Operations().MarcOut.Text();
                const std::string& iso = Operations().MarcOut.Text();
                EXPECT_EQ(Utf8MarcRecordClass::IsMarcProblem(iso), "");
                EXPECT_EQ(iso.substr(6, 1), "z");
                EXPECT_EQ(iso.back(), '\x1d');
                EXPECT_TRUE(out.LoadReport().empty()) << out.LoadReport();
                EXPECT_FALSE(The1xx().empty());
                EXPECT_EQ(out.Get008Value(0, 40).size(), 40u);
                EXPECT_FALSE(Field("040").empty());
                EXPECT_FALSE(Field("670").empty());
                ++created;
            }
        }
    }
    EXPECT_EQ(created, 20);
}

}  // namespace

namespace {

// What one record's run leaves in the lists the operations share never reaches the
// next record: the 678 lines, the 510 superiors are kept (they are the run's), and the
// language codes are read once.
TEST_F(OperationsTest, SharedListsAtTheStartOfEachOperation) {
    // The 678 generator's variants of another record: collected candidates and offered lines.
    auto& choices = Generate678FromAuthority1::VariantChoices();
    choices.Count = 0;
    choices.Add("400", "1 ", "Anna Brown", "Brown, Anna");
    ASSERT_EQ(choices.Count, 1);
    // The 510 builder stays off, so that the superiors set here stand for what it gathered.
    const bool add510 = RdaAssistantPushes().AuthorityAdd510;
    RdaAssistantPushes().AuthorityAdd510 = false;
    RememberedSuperiors() = RememberedSuperiorsMemory{};
    RememberedSuperiors().Forms = {{"Vessa Society", true}};
    RdaAssistant::SetHierarchicalSuperiors({"Vessa Society", "Nordland. Ministry"});
    PellworthState().MarcLanguageCount = -1;
    ASSERT_EQ(Create(Chabon(), "100", "1 ", D("$aChabon, Michael.")), 0);
    EXPECT_EQ(choices.Count, 0);
    EXPECT_EQ(choices.DisplayList, "");
    EXPECT_EQ(RememberedSuperiors().Forms,
              (std::vector<std::pair<std::string, bool>>{{"Vessa Society", true}, {"Nordland. Ministry", false}}));
    EXPECT_GE(PellworthState().MarcLanguageCount, 0);

    // Modify and resume empty the offered lines too; the collected list is the create's.
    const std::string authority = Operations().MarcOut.Text();
    RdaAssistant::SetHierarchicalSuperiors({"Quarnby Lodge"});
    choices.Add("400", "1 ", "Anna Brown", "Brown, Anna");
    bool fromFileMenu = false;
    EXPECT_EQ(AuthorityModify_Sub(InputRecordText(authority), fromFileMenu), 0);
    EXPECT_EQ(choices.DisplayList, "");
    EXPECT_EQ(choices.Count, 1);
    EXPECT_EQ(RememberedSuperiors().Forms.back(), (std::pair<std::string, bool>{"Quarnby Lodge", false}));
    choices.Add("400", "1 ", "Anna Brown", "Brown, Anna");
    SetResumeRecords(authority, Chabon());
    HandedBackRecords resumed;
    AuthorityResume_Sub("", resumed);
    EXPECT_EQ(choices.DisplayList, "");
    choices.Count = 0;
    RdaAssistant::SetHierarchicalSuperiors({});
    RdaAssistantPushes().AuthorityAdd510 = add510;
}

}  // namespace

namespace {

TEST_F(OperationsTest, AVernacularTitleIsTheParallelReadingOfThe670) {
    const std::string cyrillic = "\xD0\x9A\xD0\xB0\xD0\xB2\xD0\xB0\xD0\xBB\xD0\xB5\xD1\x80";
    const std::string bib =
        Edited(Chabon(), {{"240", "10", "$6880-02$aKavalier."}, {"880", "10", "$6240-02/(N$a" + cyrillic + "."}});
    ASSERT_EQ(Create(bib, "100", "1 ", D("$aChabon, Michael.$tKavalier.")), 0) << Operations().MarcOut.Text();
    EXPECT_EQ(The1xx(), "100 1 $aChabon, Michael.$tKavalier.");
    EXPECT_EQ(Field("670"), "  $aThe amazing adventures of Kavalier and Clay, c2000:$btitle page (" + cyrillic + ")");
    EXPECT_TRUE(HeadingState().VernacularTitleText.empty()) << "used up";
}

}  // namespace

namespace {

// The numeric designation the RDA step's 383 adder could not classify is the create's
// candidate: the thematic-index question asks about it after the step.
TEST_F(OperationsTest, TheRdaStepsNumericDesignationIsAskedAbout) {
    const bool add383 = RdaAssistantPushes().AuthorityAdd383;
    RdaAssistantPushes().AuthorityAdd383 = true;
    const std::string heading = "$aBrindle, Jon.$tSonatas,$nK. 331";
    const std::string music = Edited(Chabon(), {{"700", "12", heading}}, 6, "c");
    ASSERT_EQ(Create(music, "700", "12", D(heading)), 0) << Operations().MarcOut.Text();
    const std::string question = "Is this a thematic index number, for the 383 field? \n\nK. 331";
    EXPECT_EQ(std::count_if(questions.asked.begin(), questions.asked.end(),
                            [&](const std::string& q) { return q.find(question) != std::string::npos; }),
              1);
    EXPECT_EQ(Field("383"), "");

    RdaAssistantPushes().AuthorityAdd383 = add383;
}

}  // namespace

namespace {

// The record's fields as they stand, then the given ones after them in that order.
std::string WithTrailingFields(const std::string& record, const std::vector<TestField>& trailing) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    std::vector<TestField> fields;
    for (const FieldView field : r.Fields())
        fields.push_back({std::string(field.Tag()), std::string(field.Indicators()), Dollar(field.Text())});
    fields.insert(fields.end(), trailing.begin(), trailing.end());
    return IsoRecord("a", "m", fields);
}

// A record made from a 240 or 245 keeps the bibliographic record's first 383 and
// first 384 (text only, blank indicators), each unless the field right after it has
// the same tag, and only while the new record's switch for the field is on.
TEST_F(OperationsTest, A383Or384OfTheWorkIsKeptWhenItStandsAlone) {
    const TestField no5{"383", "  ", "$bNo. 5"};
    const TestField op9{"383", "  ", "$bop. 9"};
    const TestField dMajor{"384", "1 ", "$aD major"};
    const TestField cMinor{"384", "  ", "$aC minor"};
    const TestField title{"240", "10", "$aKavalier."};
    const std::string the245 = "$aThe amazing adventures of Kavalier and Clay :$ba novel /$cMichael Chabon.";
    struct Case {
        const char* name;
        std::string tag, ind, clicked;
        std::vector<TestField> trailing;
        bool switchesOn;
        std::vector<std::string> f383, f384;
    } cases[] = {
        {"both alone", "240", "10", "$aKavalier.", {title, no5, dMajor}, true, {"  $bNo. 5"}, {"  $aD major"}},
        {"from the 245", "245", "14", the245, {no5, dMajor}, true, {"  $bNo. 5"}, {"  $aD major"}},
        {"two 383 in a row", "240", "10", "$aKavalier.", {title, no5, op9, dMajor}, true, {}, {"  $aD major"}},
        {"two 384 in a row", "240", "10", "$aKavalier.", {title, no5, dMajor, cMinor}, true, {"  $bNo. 5"}, {}},
        // The record files the fields of a tag together, so a second 383 anywhere in
        // the file stands right after the first.
        {"another 383 later in the file", "240", "10", "$aKavalier.", {title, no5, dMajor, op9}, true, {},
         {"  $aD major"}},
        {"switches off", "240", "10", "$aKavalier.", {title, no5, dMajor}, false, {}, {}},
        {"a name heading", "100", "1 ", "$aChabon, Michael.", {title, no5, dMajor}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PellworthClassCode::Add383ForRecordKind_Let(1, c.switchesOn);
        PellworthClassCode::Add384ForRecordKind_Let(1, c.switchesOn);
        ASSERT_EQ(Create(WithTrailingFields(Chabon(), c.trailing), c.tag, c.ind, c.clicked), 0)
            << Operations().MarcOut.Text();
        EXPECT_EQ(Fields("383"), c.f383);
        EXPECT_EQ(Fields("384"), c.f384);
    }
}

}  // namespace
