// What the heading engine reads from the working bibliographic record when it builds an
// authority record: the special-material flags, the 670's title and date parts, the
// material code, the description-based-on note, the author part and its final full stop,
// the traced series statements, the new 1XX and the title headings.

#include <gtest/gtest.h>

#include "engine/citation_670.h"
#include "engine/heading_end.h"
#include "engine/new_1xx.h"
#include "engine/source_record.h"
#include "engine/title_headings.h"
#include "platform/error.h"
#include "engine_test_support.h"

namespace {

class RecordParts : public EngineTest {
protected:
    void Load(const std::string& type, const std::string& level, std::vector<TestField> fields,
              const std::string& leader18 = " ", const std::string& data008 = "") {
        fields.insert(fields.begin(), {"008", "", data008.empty() ? Bib008("eng") : data008});
        fields.insert(fields.begin(), {"001", "", "1"});
        LoadWorkingRecord(type, level, fields, leader18);
    }
    std::string Date() {
        ResetHeadingState();
        return Formulate670Date();
    }
};

std::string Archival008(const std::string& date1, const std::string& date2) {
    std::string data = "990101i" + date1 + date2 + "xx            000 0 eng d";
    data.resize(40, ' ');
    return data;
}

}  // namespace

TEST_F(RecordParts, SpecialMaterialFlags) {
    Load("p", "c", {{"040", "  ", "$aXX$edacs"}});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsArchival);
    ResetHeadingState();
    Load("p", "c", {{"040", "  ", "$aXX$erda"}});
    SetSpecialMaterialFlags();
    EXPECT_FALSE(HeadingState().IsArchival);
    ResetHeadingState();
    Load("p", "m", {{"040", "  ", "$aXX$edacs"}});
    SetSpecialMaterialFlags();
    EXPECT_FALSE(HeadingState().IsArchival);

    ResetHeadingState();
    Load("j", "m", {{"007", "", "sd fsngnnmmned"}, {"007", "", "ss lsnjlcmnnue"}});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsSoundRecording);
    EXPECT_TRUE(HeadingState().IsCompactDisc);
    EXPECT_FALSE(HeadingState().IsSoundCassette);
    ResetHeadingState();
    Load("j", "m", {{"007", "", "sd bsmennmplne"}, {"007", "", "ss lsnjlcmnnue"}});
    SetSpecialMaterialFlags();
    EXPECT_FALSE(HeadingState().IsCompactDisc);
    EXPECT_TRUE(HeadingState().IsSoundCassette);

    ResetHeadingState();
    Load("g", "m", {{"007", "", "mr baaadmnaiz"}});
    SetSpecialMaterialFlags();
    EXPECT_FALSE(HeadingState().IsVideorecording);
    ResetHeadingState();
    Load("g", "m", {{"007", "", "vd cvaizq"}});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsVideorecording);

    ResetHeadingState();
    Load("k", "m", {{"300", "  ", "$a1 poster :"}});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsPoster);
    ResetHeadingState();
    Load("k", "m", {{"300", "  ", "$a1 print"}});
    SetSpecialMaterialFlags();
    EXPECT_FALSE(HeadingState().IsPoster);

    ResetHeadingState();
    Load("a", "s", {{"773", "0 ", "$tJournal"}});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsAnalytic);
    ResetHeadingState();
    Load("m", "m", {});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsComputerFile);
    ResetHeadingState();
    Load("c", "m", {});
    SetSpecialMaterialFlags();
    EXPECT_TRUE(HeadingState().IsNotatedMusic);
}

TEST_F(RecordParts, TitlePart) {
    Load("a", "m", {{"245", "10", "$aThe river :$bpoems /$cby A. Writer."}});
    EXPECT_EQ(Formulate670Title(), "The river");
    EXPECT_EQ(Dollar(HeadingState().CitationTitleProper), "The river :");
    EXPECT_EQ(Dollar(HeadingState().CitationTitleText), "The river :$bpoems /$cby A. Writer.");

    Load("a", "m", {{"245", "10", "$aHamlet$h[videorecording] /$cdirected by X"}});
    Formulate670Title();
    EXPECT_EQ(HeadingState().CitationTitleProper, "Hamlet");
    Load("a", "m", {{"245", "10", "$aCollected works.$h[sound recording].$pSelections"}});
    Formulate670Title();
    EXPECT_EQ(Dollar(HeadingState().CitationTitleProper), "Collected works.$pSelections");
    Load("p", "c", {{"245", "00", "$kPapers,$f1920-1950."}});
    Formulate670Title();
    EXPECT_EQ(Dollar(HeadingState().CitationTitleText), "Papers,$f1920-1950.");
    ResetHeadingState();
    Load("a", "m", {});
    EXPECT_EQ(Formulate670Title(), "NO 245 FIELD");
    EXPECT_EQ(HeadingState().CitationTitleNonfiling, 0);
    Load("a", "m", {{"245", "14", "$aThe river"}});
    Formulate670Title();
    EXPECT_EQ(HeadingState().CitationTitleNonfiling, 4);

    ResetHeadingState();
    Load("a", "m", {{"245", "10", "$6880-03$aIzbrannoe"}, {"250", "  ", "$6880-02$aIzd. 2-e"},
                    {"880", "10", "$6245-03/(N$a\xd0\x98\xd0\xb7\xd0\xb1\xd1\x80"},
                    {"880", "10", "$6245-03$aSecond"},
                    {"880", "  ", "$6250-02/(N$a\xd0\x98\xd0\xb7\xd0\xb4. 2-\xd0\xb5"}});
    Formulate670Title();
    EXPECT_EQ(HeadingState().CitationEditionText, "Izd. 2-e");
    EXPECT_EQ(HeadingState().CitationVernacularEdition, "\xd0\x98\xd0\xb7\xd0\xb4. 2-\xd0\xb5");
    EXPECT_EQ(HeadingState().CitationVernacularTitle, "\xd0\x98\xd0\xb7\xd0\xb1\xd1\x80");

    ResetHeadingState();
    HeadingState().IsAnalytic = true;
    Load("a", "a", {{"245", "10", "$aArticle"}, {"773", "0 ", "$tJournal of field studies."}});
    EXPECT_EQ(Formulate670Title(), "Journal of field studies");
    EXPECT_EQ(HeadingState().CitationTitleText, "");
    Load("a", "a", {{"245", "10", "$aArticle"}, {"773", "0 ", "$tJournal :"}});
    EXPECT_EQ(Formulate670Title(), "Journal");
    Load("a", "a", {{"245", "10", "$aArticle."}, {"773", "0 ", "$gv. 2"}});
    EXPECT_EQ(Formulate670Title(), "Article");
}

TEST_F(RecordParts, DatePart) {
    Load("a", "m", {{"264", " 1", "$c2010"}, {"264", " 4", "$c\xc2\xa9" "2009"}});
    EXPECT_EQ(Date(), "2010");
    Load("a", "m", {{"264", " 1", "$c2010"}, {"264", "31", "$c2012"}});
    EXPECT_EQ(Date(), "2012");
    Load("a", "m", {{"264", " 4", "$c\xc2\xa9" "2009"}});
    EXPECT_EQ(Date(), "\xc2\xa9" "2009");
    Load("a", "m", {{"264", " 0", "$c[2001?]"}});
    EXPECT_EQ(Date(), "2001?");
    Load("a", "m", {{"264", " 1", "$aOslo :$bQuarnby,$c2010"}, {"260", "  ", "$aBergen :$bOther,$c1990"}});
    EXPECT_EQ(Date(), "2010");
    EXPECT_EQ(Dollar(HeadingState().CitationPublicationText), "$aOslo :$bQuarnby,$aBergen :$bOther,");
    Load("a", "m", {{"260", "  ", "$c1990"}, {"260", "3 ", "$c1995"}});
    EXPECT_EQ(Date(), "1995");
    Load("a", "m", {{"260", "  ", "$c1990"}, {"260", "  ", "$c1995"}});
    EXPECT_EQ(Date(), "1990");
    for (auto [c, expected] : {std::pair{"c1999.", "c1999"}, {"[1998]", "1998"},
                               {"1999 [i.e. 2000]", "1999 i.e. 2000"}, {"Meiwa 3 [1766]", "1766"},
                               {"Showa 40 [1965].", "1965"}}) {
        Load("a", "m", {{"260", "  ", std::string("$c") + c}});
        EXPECT_EQ(Date(), expected) << c;
    }
    Load("a", "m", {}, " ", Bib008("eng", "1987"));
    EXPECT_EQ(Date(), "1987");

    ResetHeadingState();
    HeadingState().IsArchival = true;
    Load("p", "c", {}, " ", Archival008("1920", "1950"));
    EXPECT_EQ(Formulate670Date(), "1920-1950");
    Load("p", "c", {}, " ", Archival008("1920", "    "));
    EXPECT_EQ(Formulate670Date(), "1920");

    ResetHeadingState();
    HeadingState().IsAnalytic = true;
    Load("a", "a", {{"773", "0 ", "$gVol. 12, no. 3 (2005)."}});
    EXPECT_EQ(Formulate670Date(), "2005");
    Load("a", "a", {{"773", "0 ", "$gp. 45-67"}});
    EXPECT_EQ(Formulate670Date(), "p. 45-67");

    Load("a", "s", {{"264", " 1", "$c2001"}, {"500", "  ", "$aDescription based on: No. 4 (1998)"}});
    EXPECT_EQ(Date(), "No. 4 (1998)");
    Load("a", "s", {{"500", "  ", "$aDescription based on print version"}});
    // A note naming the print version names no issue of this resource: the record's own
    // date (008/07-10) stands.
    EXPECT_EQ(Date(), "1999");
    Load("a", "s", {{"264", " 1", "$c2001"}, {"500", "  ", "$aDescription bas\xc3\xa9" "e sur: no 1"}});
    EXPECT_EQ(Date(), "2001");

    Load("a", "m", {{"264", " 1", "$aOslo"}, {"880", "  ", "$6264-01/(N$a\xd0\x9e\xd1\x81$bX"},
                    {"880", "  ", "$6260-02$aA$bB$eE$fF"}, {"880", "  ", "$6245-01$aT"}});
    Date();
    EXPECT_EQ(HeadingState().CitationVernacularPublication, "\xd0\x9e\xd1\x81 X A B E F");
}

TEST_F(RecordParts, MaterialCode) {
    struct Case { std::string type, level; std::vector<TestField> fields; std::string data008, expected; };
    std::string form23 = Bib008("eng");
    form23[23] = 'b';
    std::string form22 = Bib008("eng");
    form22[22] = 'a';
    const Case cases[] = {
        {"a", "m", {{"007", "", "vd cvaizq"}}, form23, "MI"},
        {"a", "s", {}, form22, "MI"},
        {"a", "m", {}, form22, ""},
        {"g", "m", {{"007", "", "gs cjc"}}, "", "SL"},
        {"g", "m", {{"007", "", "vd cvaizq"}}, "", "VR"},
        {"a", "m", {{"337", "  ", "$acomputer"}, {"337", "  ", "$aaudio"}}, "", ""},
        {"a", "m", {{"337", "  ", "$avideo disc"}, {"337", "  ", "$avideo"}}, "", "VR"},
        {"m", "m", {{"007", "", "vd cvaizq"}}, "", "CF"},
        {"j", "m", {}, "", "SR"},
        {"o", "m", {}, "", "KI"},
    };
    for (const Case& c : cases) {
        Load(c.type, c.level, c.fields, " ", c.data008);
        EXPECT_EQ(MaterialTypeCode(), c.expected) << c.type << c.level;
    }
    LoadWorkingRecord("a", "m", {{"001", "", "1"}});  // no 008
    EXPECT_EQ(MaterialTypeCode(), "");
}

TEST_F(RecordParts, DescriptionBasedOn) {
    auto run = [&](const std::string& level, std::vector<TestField> fields) {
        Load("a", level, fields);
        std::pair<std::string, std::string> out;
        Extract588DescriptionBasedOn(WorkingRecord(), out.first, out.second);
        return out;
    };
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on: Volume 1, number 1 (January 2001); title from cover."}}),
              std::make_pair(std::string("Volume 1, number 1 (January 2001)"), std::string("cover")));
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on print version record."}}),
              std::make_pair(std::string(), std::string()));
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on Print version record."}}).first, "");
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on: Title page of each volume."}}).first,
              "Title page of each volume");
    EXPECT_EQ(run("s", {{"588", "  ", "$aLatest issue consulted: v. 3."},
                        {"588", "  ", "$aDescription based on: Vol. 1 (1990); title from t.p."}}),
              std::make_pair(std::string("volume 1 (1990)"), std::string("title page")));
    // Abbreviations are spelled out only in a note with a "--" or a " (".
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on: v. 1; title from t.p."}}),
              std::make_pair(std::string("v. 1"), std::string("t.p")));
    EXPECT_EQ(run("m", {{"588", "  ", "$aDescription based on: v. 1."}}).first, "");
    // The note names the title's source, which is where the name beside it was found.
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on: title from caption."}}),
              std::make_pair(std::string("caption"), std::string("caption")));
    // Any resource's note names the title's source; only a continuing resource's names an issue.
    const std::vector<std::pair<std::string, std::string>> sources{
        {"Title from cover.", "cover"},
        {"Title from t.p. verso.", "t.p. verso"},
        {"Title from PDF title page (viewed May 1, 2020).", "PDF title page"},
        {"Title from cover. Includes index.", "cover"},
        {"Includes index.", ""},
    };
    for (const auto& [note, source] : sources)
        EXPECT_EQ(run("m", {{"500", "  ", "$a" + note}}), std::make_pair(std::string(), source)) << note;
    EngineOption::SetNew670SerialsUse588(false);
    EXPECT_EQ(run("s", {{"588", "  ", "$aDescription based on: v. 1."}}).first, "");
}

TEST_F(RecordParts, AuthorPart) {
    bool same = true;
    EXPECT_EQ(HeadingPlainText(D("$aFerro, Anna,$d1950-$eauthor."), "100", "", same), "Ferro, Anna. ");
    EXPECT_FALSE(same);
    EXPECT_EQ(HeadingPlainText(D("$aUnited Nations.$bGeneral Assembly."), "110", "", same),
              "United Nations. General Assembly. ");
    // A name that ends in its qualifier still takes the full stop before the title.
    EXPECT_EQ(HeadingPlainText(D("$aSymposium on Coastal Ecology$n(3rd :$d1990 :$cBoston, Mass.)"), "111", "", same),
              "Symposium on Coastal Ecology (3rd : 1990 : Boston, Mass.). ");
    EXPECT_EQ(HeadingPlainText(D("$aGallimard (Firm)"), "110", "", same), "Gallimard (Firm). ");
    EXPECT_EQ(HeadingPlainText(D("$aBible.$pN.T.$lLatin."), "130", "", same), "Bible. N.T. Latin. ");
    EXPECT_EQ(HeadingPlainText(D("$aStorm (Motion picture : 1999)."), "130", "Storm", same),
              "Storm (Motion picture : 1999) ");
    EXPECT_TRUE(same);
    EXPECT_EQ(HeadingPlainText("", "100", "", same), "");
    Load("a", "a", {});
    EXPECT_EQ(HeadingPlainText(D("$aFerro, Anna."), "100", "", same), "");
}

TEST_F(RecordParts, InputHeadingEnd) {
    std::string h = D("Ferro, Anna,$eauthor.");
    CleanInputHeadingEnd("100", h);
    EXPECT_EQ(Dollar(h), "Ferro, Anna");
    h = D("Conference on X$eSteering Committee.");
    CleanInputHeadingEnd("111", h);
    EXPECT_EQ(Dollar(h).substr(0, 15), "Conference on X");
    EXPECT_NE(Dollar(h).find("$e"), std::string::npos);
    questions.asked.clear();
    h = D("Ferro, Anna,$4aut");
    CleanInputHeadingEnd("100", h);
    EXPECT_EQ(h, "Ferro, Anna,");
    for (const std::string kept : {"Ferro, Anna,$cJr.", "Quarnby Press, Inc."}) {
        h = D(kept);
        CleanInputHeadingEnd("100", h);
        EXPECT_EQ(Dollar(h), kept);
    }
    EXPECT_TRUE(questions.asked.empty());
    h = D("Ferro, Anna,$eauthor,$eillustrator.");
    CleanInputHeadingEnd("100", h);
    EXPECT_EQ(Dollar(h).substr(0, 12), "Ferro, Anna.");

    // The settled value decides without looking at the record.
    EngineOption::SetInputStatusOfTerminalFullStop(2);
    h = "Quarnby Lodge.";
    CleanInputHeadingEnd("110", h);
    EXPECT_EQ(h, "Quarnby Lodge");
    EngineOption::SetInputStatusOfTerminalFullStop(1);
    h = "Quarnby Lodge.";
    CleanInputHeadingEnd("110", h);
    EXPECT_EQ(h, "Quarnby Lodge.");
}

TEST_F(RecordParts, FullStopQuestionAskedOnce) {
    // Neither the heading's last word nor the record settles the full stop: the
    // cataloguer is asked.
    Load("a", "m", {{"245", "10", "$aRivers"}});
    questions.yesNoAnswers = {true};
    std::string h = "Quarnby Lodge Xy.";
    CleanInputHeadingEnd("110", h);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(h, "Quarnby Lodge Xy");
    EXPECT_EQ(HeadingState().ReturnStatusOfTerminalFullStop, 2);
    EXPECT_TRUE(questions.questionOpenSeen);
    EXPECT_NE(questions.asked[0].find("May the quillane remove the full stop"), std::string::npos);
    h = "Quarnby Lodge Xy.";
    CleanInputHeadingEnd("110", h);
    EXPECT_EQ(questions.asked.size(), 1u) << "asked at most once per create operation";
    EXPECT_EQ(HeadingState().ReturnStatusOfTerminalFullStop, 1);
}

TEST_F(RecordParts, FullStopTestLeavesTheCursorsWhereTheyWere) {
    // Both walks over the record (the record's full-stop test and the source fields)
    // leave the cataloguer's field and subfield cursors alone, asked or not.
    for (const bool answer : {true, false}) {
        Load("a", "m", {{"100", "1 ", "$aFerro, Anna,$d1950-"}, {"245", "10", "$aRivers$bpoems"}});
        questions.yesNoAnswers = {answer};
        Utf8MarcRecordClass& record = WorkingRecord();
        ASSERT_TRUE(record.FldFindFirst("245", ""));
        ASSERT_TRUE(record.SfdMoveFirst(true));
        ASSERT_TRUE(record.SfdMoveNext(true));
        const int field = record.FldPointer(), subfield = record.SfdPointer();
        std::string h = "Quarnby Lodge Xy.";
        CleanInputHeadingEnd("110", h);
        EXPECT_EQ(record.FldPointer(), field);
        EXPECT_EQ(record.SfdPointer(), subfield);
        EXPECT_EQ(record.FldTag(), "245");
        ResetHeadingState();
    }
}

TEST_F(RecordParts, TracedSeriesStatements) {
    Load("a", "m", {{"490", "1 ", "$aSeries one ;$vv. 2"}, {"490", "0 ", "$aUntraced"}, {"490", "1 ", "$aSeries two"}});
    EXPECT_EQ(Dollar(TracedSeriesStatements()), "Series one ;$vv. 2||Series two");
}

TEST_F(RecordParts, NewHeadingFromATitle) {
    Load("a", "m", {{"100", "1 ", "$aFerro, Anna,$d1950-$eauthor."}, {"245", "14", "$aThe river :$bpoems"}});
    Kind("245", "14");
    HeadingState().NewHeadingTag = "245";
    std::string number, issn;
    const std::string result = BuildNew1xxFromBib(D("$aThe river"), number, issn);
    EXPECT_EQ(HeadingState().NewHeadingTag, "100");
    EXPECT_EQ(HeadingState().NewHeadingKind, "00");
    EXPECT_TRUE(HeadingState().NameTitleHeading);
    EXPECT_EQ(Dollar(result).substr(0, 26), "$aFerro, Anna,$d1950-$tRiv");

    Load("a", "m", {{"245", "10", "$aThe river"}});
    HeadingState().NewHeadingTag = "240";
    try {
        BuildNew1xxFromBib(D("$aRiver"), number, issn);
        FAIL() << "no 1XX";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Text(), "No 1XX found for 240 or 245");
        EXPECT_EQ(e.Source(), "DuroDezi");
    }
}

TEST_F(RecordParts, SourceFieldFound) {
    Load("a", "m", {{"700", "1 ", "$aFerro, Anna,$eillustrator."}, {"711", "2 ", "$aMeeting on X$eCommittee"}});
    Kind("700", "1 ");
    std::string number, issn;
    EXPECT_EQ(Dollar(BuildNew1xxFromBib(D("$aFerro, Anna,"), number, issn)), "$aFerro, Anna,");
    EXPECT_TRUE(HeadingState().HeadingEndsField);
    Kind("711", "2 ");
    BuildNew1xxFromBib(D("$aMeeting on X"), number, issn);
    EXPECT_FALSE(HeadingState().HeadingEndsField);

    Load("a", "m", {{"650", " 0", "$aRivers$zNorway.$2lcsh"}});
    Kind("650", " 0");
    EXPECT_EQ(Dollar(BuildNew1xxFromBib(D("$aRivers$zNorway."), number, issn)), "$aRivers$zNorway.$2lcsh");

    Load("a", "m", {{"830", " 0", "$aStudies in history ;$vv. 3."}});
    Kind("830", " 0");
    number.clear();
    BuildNew1xxFromBib(D("$aStudies in history ;"), number, issn);
    EXPECT_EQ(number, "v. 3");
    EXPECT_TRUE(HeadingState().HeadingEndsField);
    Load("a", "m", {{"830", " 0", "$aStudies in history.$x1234-5678 ;$vv. 3"}});
    BuildNew1xxFromBib(D("$aStudies in history."), number, issn);
    EXPECT_EQ(issn, "1234-5678");

    Load("a", "m", {{"700", "1 ", "$aOther, Name"}});
    Kind("700", "1 ");
    EXPECT_EQ(Dollar(BuildNew1xxFromBib(D("$aFerro, Anna"), number, issn)), "$aFerro, Anna");
    EXPECT_FALSE(HeadingState().HeadingEndsField);
    EXPECT_EQ(HeadingState().VernacularReferenceLine, "");
}

TEST_F(RecordParts, NameTitleReadOnIntoThe245) {
    Load("a", "m", {{"100", "1 ", "$aFerro, Anna,"}, {"245", "10", "$aRivers$h[sound recording] /$cby Anna Ferro."}});
    Kind("100", "1 ");
    std::string number, issn;
    EXPECT_EQ(Dollar(BuildNew1xxFromBib(D("$aFerro, Anna.$tRivers"), number, issn)), "$aFerro, Anna.$tRivers");
    EXPECT_TRUE(HeadingState().HeadingEndsField);
    EXPECT_TRUE(HeadingState().TitleFrom245);
    EXPECT_FALSE(HeadingState().TitleFrom240);

    ResetHeadingState();
    Load("a", "m", {{"110", "2 ", "$aQuarnby Lodge (Oslo)"}, {"240", "10", "$aStatutes"}, {"245", "10", "$aRules"}});
    Kind("245", "10");
    HeadingState().NewHeadingTag = "245";
    const std::string composed = Dollar(BuildNew1xxFromBib(D("$aRules"), number, issn));
    EXPECT_EQ(composed, "$aQuarnby Lodge (Oslo).$tRules") << "a full stop after the closing parenthesis";
}

TEST_F(RecordParts, TitlePartBeginningWithK) {
    Load("a", "m", {{"700", "12", "$aFerro, Anna.$kSelections.$f1990"}});
    Kind("700", "12");
    std::string number, issn;
    EXPECT_EQ(Dollar(BuildNew1xxFromBib(D("$aFerro, Anna.$kSelections.$f1990"), number, issn)),
              "$aFerro, Anna.$kSelections.$f1990");
    EXPECT_TRUE(HeadingState().HeadingEndsField) << "found: nothing follows it in the field";
}

TEST_F(RecordParts, VernacularReferenceLine) {
    // The reference takes the linked heading's first indicator (MARC 21: an 880 carries the
    // indicators of the field it is linked to), also where the 880 left its own blank.
    const std::string ivanov = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2, \xd0\x9f\xd1\x91\xd1\x82\xd1\x80";
    for (const char* ind880 : {"1 ", "  "}) {
        SCOPED_TRACE(std::string("880 indicators \"") + ind880 + "\"");
        Load("a", "m", {{"100", "1 ", "$6880-01$aIvanov, Petr,$d1950-"}, {"880", ind880, "$6100-01/(N$a" + ivanov}});
        Kind("100", "1 ");
        std::string number, issn;
        BuildNew1xxFromBib(D("$aIvanov, Petr,$d1950-"), number, issn);
        EXPECT_EQ(Dollar(HeadingState().VernacularReferenceLine), "4001 $a" + ivanov + ",$d1950-");
    }
}

TEST_F(RecordParts, ANameTitleReadsOnIntoALinkedTitle) {
    // "Кавалер": the 240's vernacular form in its 880.
    const std::string cyrillic = "\xD0\x9A\xD0\xB0\xD0\xB2\xD0\xB0\xD0\xBB\xD0\xB5\xD1\x80";
    Load("a", "m", {{"100", "1 ", "$aChabon, Michael."}, {"240", "10", "$6880-02$aKavalier."},
                    {"245", "14", "$aThe amazing adventures"}, {"880", "10", "$6240-02/(N$a" + cyrillic + "."}});
    Kind("100", "1 ");
    std::string number, issn;
    EXPECT_EQ(Dollar(BuildNew1xxFromBib(D("$aChabon, Michael.$tKavalier."), number, issn)),
              "$aChabon, Michael.$tKavalier.");
    EXPECT_TRUE(HeadingState().TitleFrom240) << "found in the record, read on into the 240";
    // The record gives the name in Latin script only: a reference is in one script, so
    // "Chabon, Michael.$tКавалер" is not made; the title still serves the 670 $b.
    EXPECT_EQ(Dollar(HeadingState().VernacularReferenceLine), "");
    EXPECT_EQ(HeadingState().VernacularTitleText, cyrillic);
}

TEST_F(RecordParts, TitleHeadingsFrom246) {
    Load("a", "m", {{"100", "1 ", "$aFerro, Anna."}, {"245", "10", "$aRivers"},
                    {"246", "14", "$aStreams"}, {"246", "13", "$aBrooks"}, {"246", "02", "$aCreeks"},
                    {"246", "1 ", "$iTitle on spine:$aBanks"}, {"246", "14", "$aRivers"}});
    Kind("100", "1 ");
    HeadingState().HeadingEndsField = true;
    HeadingState().TitleFrom245 = true;
    HeadingState().NameTitleHeading = true;
    std::string phrases, others, source;
    const auto lines = Lines(FormulateTitleHeading(D("$aFerro, Anna.$tRivers"), phrases, others, source));
    EXPECT_EQ(lines, (std::vector<std::string>{"4001 $aFerro, Anna.$tStreams", "4001 $aFerro, Anna.$tBrooks",
                                               "4001 $aFerro, Anna.$tBanks"}));
    EXPECT_EQ(phrases, " cover (Streams) title on spine (Banks)");
    EXPECT_EQ(others, "Brooks");
}

TEST_F(RecordParts, TitleHeadingsFrom245) {
    Load("a", "m", {{"100", "1 ", "$aFerro, Anna."}, {"240", "10", "$aRivers"}, {"245", "10", "$aStreams"}});
    Kind("100", "1 ");
    HeadingState().HeadingEndsField = true;
    HeadingState().TitleFrom240 = true;
    HeadingState().NameTitleHeading = true;
    HeadingState().CitationTitleProper = D("$aStreams /");
    std::string phrases, others, source;
    EXPECT_EQ(Lines(FormulateTitleHeading(D("$aFerro, Anna.$tRivers$f1990"), phrases, others, source)),
              std::vector<std::string>{"4001 $aFerro, Anna.$tStreams.$f1990"});
    HeadingState().CitationTitleProper = D("$aRivers");
    EXPECT_TRUE(FormulateTitleHeading(D("$aFerro, Anna.$tRivers"), phrases, others, source).empty());
    HeadingState().CitationTitleProper = D("$aRivers ; Streams");
    EXPECT_TRUE(FormulateTitleHeading(D("$aFerro, Anna.$tRivers"), phrases, others, source).empty());
}

// A name/title heading from a 240 and the 245's title proper, against LC's records of
// Handel's compilations (n 84016630 "Virtuoso Handel" under Harpsichord music. Selections;
// n 80008124, the authorized Water music) and MARC 21's blank second indicator of a 400.
TEST_F(RecordParts, TitleProperOfACompilationUnderACollectiveTitle) {
    struct Case {
        const char* what;
        const char* indicators;  // the source 1XX's
        const char* heading;
        const char* titleProper;
        int nonfiling;
        std::vector<std::string> expected;
    };
    const std::string handel = "$aHandel, George Frideric,$d1685-1759.$t";
    const std::vector<Case> cases = {
        {"the compilation's own title proper, its article dropped", "1 ", "Harpsichord music.$kSelections",
         "$aThe virtuoso Handel /", 4, {"4001 " + handel + "Virtuoso Handel"}},
        {"the first of several titles, the others in a $b", "1 ", "Orchestra music.$kSelections", "$aWater music ;",
         0, {}},
        {"the first of several titles in the $a", "1 ", "Orchestra music.$kSelections",
         "$aWater music ; Music for the royal fireworks /", 0, {}},
        {"the first of several titles under Works", "1 ", "Works", "$aWater music ;", 0, {}},
        {"the type's collective title alone", "1 ", "Harpsichord music.$kSelections", "$aHarpsichord music /", 0, {}},
        {"a supplied title in square brackets", "1 ", "Works.$f1975", "$a[The Folio Handel]", 5,
         {"4001 " + handel + "Folio Handel.$f1975"}},
        {"a supplied title in square brackets before its mark", "1 ", "Vocal music.$kSelections", "$a[Arias] /", 0,
         {"4001 " + handel + "Arias"}},
        {"a 100's obsolete second indicator 0", "10", "Jephtha", "$aJephta /", 0, {"4001 " + handel + "Jephta"}},
    };
    for (const Case& c : cases) {
        ResetHeadingState();
        Kind("100", c.indicators);
        HeadingState().HeadingEndsField = true;
        HeadingState().TitleFrom240 = true;
        HeadingState().NameTitleHeading = true;
        HeadingState().CitationTitleProper = D(c.titleProper);
        HeadingState().CitationTitleNonfiling = c.nonfiling;
        std::string phrases, others, source;
        EXPECT_EQ(Lines(FormulateTitleHeading(D(handel + c.heading), phrases, others, source)), c.expected) << c.what;
    }
}

TEST_F(RecordParts, TitleHeadingsByKind) {
    std::string phrases, others, source;
    Kind("130", " 0");
    HeadingState().SeriesHeading = true;
    HeadingState().NameTitleHeading = true;
    EXPECT_EQ(Lines(FormulateTitleHeading(D("$aFerro, Anna.$tWorks.$nSeries 2"), phrases, others, source)),
              std::vector<std::string>{"430 0$aWorks.$nSeries 2"});

    ResetHeadingState();
    Kind("110", "2 ");
    EXPECT_EQ(Lines(FormulateTitleHeading("U.S. Army band", phrases, others, source)),
              std::vector<std::string>{"4102 US Army band"});
    EXPECT_TRUE(FormulateTitleHeading("(U.S.) Army band", phrases, others, source).empty());

    ResetHeadingState();
    Kind("100", "1 ");
    EXPECT_TRUE(FormulateTitleHeading(D("$aDe la Vigne, Aldo.$kSelections"), phrases, others, source).empty());
    const auto lines = Lines(FormulateTitleHeading(D("$aDe la Vigne, Aldo"), phrases, others, source));
    EXPECT_EQ(lines, (std::vector<std::string>{"4001 La Vigne, Aldo de", "4001 Vigne, Aldo de la"}));
}
