#include "operations_test_support.h"

namespace {

class UndifferentiateTest : public OperationsTest {
protected:
    // The record the operation handed back to be shown.
    std::string opened;
    std::string errorLine;
    // A real authority record of the fixtures made undifferentiated: two persons'
    // groups of 670 fields, a 400, a 500 and a 410.
    std::string Undifferentiated(const std::vector<TestField>& extra = {}) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(ReadRecords(Fixture("auth-subset100.mrc")).at(0));
        r.Change008Value(32, "b");
        r.FldAddGeneric("010", "  ", D("$an  12345678 "));
        const std::vector<TestField> fields = {
            {"400", "0 ", "$aMaloy, E."},
            {"500", "0 ", "$wnnaa$aMaloy, Eileen M."},
            {"410", "2 ", "$aMaloy Company"},
            {"670", "  ", "$a[Author of Tides]"},
            {"670", "  ", "$aTides, 2001:$bt.p. (Eileen Maloy)"},
            {"670", "  ", "$aStorms, 2003."},
            {"670", "  ", "$a[Editor of Letters]"},
            {"670", "  ", "$aLetters, 1990."},
        };
        for (const TestField& f : fields) r.FldAddGeneric(f.tag, f.indicators, D(f.text));
        for (const TestField& f : extra) r.FldAddGeneric(f.tag, f.indicators, D(f.text));
        return r.MarcRecordOut();
    }
    int Run(const std::string& record, const std::string& clicked) {
        const SlotRecord input = InputRecordText(record);
        InputField_Let(D(clicked));
        HandedBackRecords made;
        const int result = AuthorityUndifferentiate_Sub(input, made);
        // The old record is read, never changed.
        EXPECT_EQ(input.Text(), record);
        errorLine = made.ErrorLine;
        opened = made.Record.Text();
        if (result == kOperationNoRecord && !opened.empty()) out.SetMarcRecordIn(opened);
        return result;
    }
};

TEST_F(UndifferentiateTest, NewRecordForOnePerson) {
    ASSERT_EQ(Run(Undifferentiated(), "$aStorms, 2003."), kOperationNoRecord) << errorLine;
    EXPECT_EQ(Fields("670"), (std::vector<std::string>{"  $aTides, 2001:$bt.p. (Eileen Maloy)", "  $aStorms, 2003."}));
    EXPECT_EQ(Field("100"), "0 $aMaloy, Eileen");
    EXPECT_EQ(Field("667"), "  $aFormerly on undifferentiated name record: n 12345678");
    EXPECT_EQ(Field("040"), "  $aXyZ$beng$cXyZ$erda");
    EXPECT_EQ(Pos008(32), "a");
    EXPECT_EQ(Pos008(39), "c");
    EXPECT_EQ(Pos008(14, 3), "aab");
    ASSERT_EQ(Operations().VariantCandidates.size(), 2u);
    EXPECT_EQ(Dollar(Operations().VariantCandidates[1].text), "$aMaloy, Eileen M.");
    EXPECT_EQ(Operations().VariantCandidates[1].tag, "400");
    EXPECT_EQ(errorLine, "");
}

TEST_F(UndifferentiateTest, ClickOnTheBracketedOneCopiesTheGroupAfterIt) {
    ASSERT_EQ(Run(Undifferentiated(), "$a[Editor of Letters]"), kOperationNoRecord);
    EXPECT_EQ(Fields("670"), std::vector<std::string>{"  $aLetters, 1990."});
}

TEST_F(UndifferentiateTest, GroupEndsAtA670WithoutSubfieldA) {
    ASSERT_EQ(Run(Undifferentiated({{"670", "  ", "$bno citation"}, {"670", "  ", "$aLater, 2010."}}),
                  "$aLetters, 1990."), kOperationNoRecord);
    EXPECT_EQ(Fields("670"), std::vector<std::string>{"  $aLetters, 1990."});
}

TEST_F(UndifferentiateTest, ImprovedHeadingFromThePanel) {
    struct Panel : ScriptedQuestions {
        PanelAnswer AskFieldPanel(const std::string& caption, const std::string& tag, const std::string&,
                                  const std::string& text) override {
            asked.push_back(caption + "|" + tag + "|" + text);
            return {true, "1001 " + D("$aMaloy, Eileen,$d1950-")};
        }
    } panel;
    SetEngineQuestions(&panel);
    PellworthState().UndifferentiatedForce100Change = true;
    ASSERT_EQ(Run(Undifferentiated(), "$aStorms, 2003."), kOperationNoRecord);
    EXPECT_EQ(Field("100"), "1 $aMaloy, Eileen,$d1950-");
    ASSERT_EQ(panel.asked.size(), 1u);
    EXPECT_EQ(panel.asked[0].substr(0, 26), "Improve the 100 field|100|");
}

TEST_F(UndifferentiateTest, NothingChosenIsAnError) {
    EXPECT_EQ(Run(Undifferentiated(), ""), -1);
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority undifferentiate error: No InputField provided");
    EXPECT_EQ(errorLine, "Authority undifferentiate error: No InputField provided");
    EXPECT_TRUE(opened.empty());
}

TEST_F(UndifferentiateTest, NoLccnNoNote) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Undifferentiated());
    r.FldFindFirst("010", "");
    r.FldDelete();
    ASSERT_EQ(Run(r.MarcRecordOut(), "$aStorms, 2003."), kOperationNoRecord);
    EXPECT_EQ(Field("667"), "");
}


// The key's 670 is the first one holding the clicked text; without a bracketed 670
// before it, its person's group cannot be told from the others and none is copied.
TEST_F(UndifferentiateTest, No670IsCopiedWithoutABracketed670BeforeTheKey) {
    const std::vector<std::string> unbracketedFirst = {"$aTides, 2001.", "$aStorms, 2003.", "$a[Editor of Letters]",
                                                       "$aLetters, 1990."};
    struct Case {
        const char* name;
        std::vector<std::string> the670s;
        std::string clicked;
        std::vector<std::string> copied;
    } cases[] = {
        {"no bracketed 670 at all", {"$aTides, 2001.", "$aStorms, 2003."}, "$aTides, 2001.", {}},
        {"key first, bracketed one later", unbracketedFirst, "$aTides, 2001.", {}},
        {"key second, bracketed one later", unbracketedFirst, "$aStorms, 2003.", {}},
        {"key after the bracketed one", unbracketedFirst, "$aLetters, 1990.", {"  $aLetters, 1990."}},
        {"bracketed key first", {"$a[Author of Tides]", "$aTides, 2001.", "$aStorms, 2003."}, "$a[Author of Tides]",
         {"  $aTides, 2001.", "  $aStorms, 2003."}},
        // The text is found first in the 670 before the bracketed one, not in the group.
        {"key also in the group", {"$aTides, 2001.", "$a[Author of Tides]", "$aTides, 2001:$bt.p."}, "$aTides, 2001",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(ReadRecords(Fixture("auth-subset100.mrc")).at(0));
        r.Change008Value(32, "b");
        for (const std::string& text : c.the670s) r.FldAddGeneric("670", "  ", D(text));
        ASSERT_EQ(Run(r.MarcRecordOut(), c.clicked), kOperationNoRecord) << errorLine;
        EXPECT_EQ(Fields("670"), c.copied);
        EXPECT_EQ(Field("100"), "0 $aMaloy, Eileen");
    }
}

}  // namespace
