#include "operations_test_support.h"

namespace {

std::string Authority(int which) {
    return ReadRecords(Fixture("auth-subset100.mrc")).at(static_cast<size_t>(which));
}

std::string WithFields(const std::string& record, const std::vector<TestField>& add, int pos008 = -1,
                       const std::string& value008 = "") {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    for (const TestField& f : add) r.FldAddGeneric(f.tag, f.indicators, D(f.text));
    if (pos008 >= 0) r.Change008Value(pos008, value008);
    return r.MarcRecordOut();
}

TEST(Lccn, FormsOfThe010) {
    const std::pair<std::string, std::string> cases[] = {
        {"n12345678", "n  12345678 "},
        {"sh12345678", "sh 12345678 "},
        {"n2001012345", "n 2001012345"},
        {"no2001012345", "no2001012345"},
        {"12345678", "12345678"},
        {"n12345678//r96", "n12345678//r96"},
        {"n  12345678 ", "n  12345678 "},
        {"abc", "abc"},
        {"", ""},
    };
    for (const auto& [given, expected] : cases) EXPECT_EQ(TidyLccn(given), expected) << given;
}

class ModifyTest : public OperationsTest {
protected:
    int Modify(const std::string& record) {
        bool fromFile = true;
        const int result = AuthorityModify_Sub(InputRecordText(record), fromFile);
        if (result == kOperationDone || result == kOperationHandedOver) out.SetMarcRecordIn(Operations().MarcOut.Text());
        return result;
    }
};

TEST_F(ModifyTest, TidiesTheLccnOfARealRecord) {
    ASSERT_EQ(Modify(WithFields(Authority(0), {{"010", "  ", "$an12345678"}})), 0) << Operations().MarcOut.Text();
    EXPECT_EQ(Field("010"), "  $an  12345678 ");
    EXPECT_EQ(Field("100"), "0 $aMaloy, Eileen");
}

TEST_F(ModifyTest, ProvisionalLevelRaisedToFullOnlyWhenAsked) {
    const std::pair<std::string, std::string> cases[] = {{"c", "a"}, {"d", "a"}, {"b", "b"}, {"n", "n"}};
    for (const auto& [level, expected] : cases) {
        PellworthState().CoerceIncomingProvisionalEtcToFull = true;
        ASSERT_EQ(Modify(WithFields(Authority(1), {}, 33, level)), 0);
        EXPECT_EQ(Pos008(33), expected) << level;
        PellworthState().CoerceIncomingProvisionalEtcToFull = false;
        ASSERT_EQ(Modify(WithFields(Authority(1), {}, 33, level)), 0);
        EXPECT_EQ(Pos008(33), level);
    }
}

TEST_F(ModifyTest, EmptyInputAndHandOver) {
    EXPECT_EQ(Modify(""), 0);
    EXPECT_EQ(Operations().MarcOut.Text(), "");
    // The record is handed back to the caller that shows it.
    ASSERT_EQ(Modify(Authority(2)), 0);
    const std::string driven = Field("040") + " " + Field("100");
    bool fromFile = true;
    HandedBackRecords made;
    EXPECT_EQ(AuthorityModify_Sub(InputRecordText(Authority(2)), fromFile, made), 0);
    EXPECT_TRUE(Operations().MarcOut.HoldsNoRecord());
    ASSERT_FALSE(made.Record.HoldsNoRecord());
    out.SetMarcRecordIn(made.Record.Text());
    EXPECT_EQ(Field("040") + " " + Field("100"), driven);
    EXPECT_TRUE(made.Source.HoldsNoRecord());
    EXPECT_EQ(InputTag(), "");  // inputs cleared at the end
}

// A name/title heading with a medium statement gains its 382; LC's medium labels mark it
// with their vocabulary. Media the term table does not know are read as a title's medium
// statement is: LCMPT's "cello" for "violoncello", the organ the soloist of its concerto.
TEST_F(ModifyTest, A382FromTheHeadingsMediumNamesItsVocabulary) {
    const std::pair<std::string, std::string> rows[] = {
        {"$tSonatas,$mviolin, piano", "0 $aviolin$n1$apiano$n1$s2$2lcmpt"},
        {"$tSonatas,$mvioloncello, piano", "0 $acello$n1$apiano$n1$s2$2lcmpt"},
        {"$tConcertos,$morgan, orchestra", "0 $borgan$n1$aorchestra$2lcmpt"},
    };
    for (const auto& [title, expected] : rows) {
        SCOPED_TRACE(title);
        PellworthState().FieldGenerationTable[2][kSw382] = true;  // the modify operation's row
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Authority(0));
        ASSERT_TRUE(r.FldFindFirst("100", ""));
        r.SetFldText(D("$aMaloy, Eileen." + title));
        const int result = Modify(r.MarcRecordOut());
        PellworthState().FieldGenerationTable[2][kSw382] = false;
        ASSERT_EQ(result, 0) << Operations().MarcOut.Text();
        EXPECT_EQ(Field("382"), expected) << Field("100");
    }
}

TEST_F(ModifyTest, SubjectSwitchesComeBackAfterAnError) {
    // An input tag left from an earlier failed operation: the 370/377 switches of row 0
    // are saved for the run and restored at the end.
    PellworthState().FieldGenerationTable[2][kSw370] = true;
    InputTag_Let("650");
    ASSERT_EQ(Modify(Authority(3)), 0);
    EXPECT_TRUE(PellworthState().FieldGenerationTable[0][kSw370]);
}

}  // namespace

namespace {

// DCM Z1 040: a NACO agency that modifies a record adds its symbol in $d unless it is
// already the last $d; a record New record or Derive made has no modifying agency, and
// a run that must change nothing adds none.
TEST_F(ModifyTest, TheModifyingAgencyIsAddedUnlessItIsTheLastOne) {
    struct Case {
        std::string what, given, expected;
        bool makeNoChange = false, newRecord = false;
    };
    const Case cases[] = {
        {"another agency's record", "  $aDLC$beng$cDLC", "  $aDLC$beng$cDLC$dXyZ"},
        {"the symbol is the last $d", "  $aDLC$beng$cDLC$dXyZ", "  $aDLC$beng$cDLC$dXyZ"},
        {"the symbol is an earlier $d only", "  $aDLC$beng$cDLC$dXyZ$dOCoLC", "  $aDLC$beng$cDLC$dXyZ$dOCoLC$dXyZ"},
        {"the record's own agency modifies it", "  $aXyZ$beng$cXyZ", "  $aXyZ$beng$cXyZ$dXyZ"},
        {"no change made", "  $aDLC$beng$cDLC", "  $aDLC$beng$cDLC", true},
        {"a record Derive made", "  $aXyZ$beng$erda$cXyZ", "  $aXyZ$beng$erda$cXyZ", false, true},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Authority(0));
        if (r.FldFindFirst("040", "")) r.FldDelete();
        r.FldAddGeneric("040", "  ", D(c.given.substr(2)));
        PellworthState().MakeNoChange = c.makeNoChange;
        Operations().ModifyingNewRecord = c.newRecord;
        ASSERT_EQ(Modify(r.MarcRecordOut()), 0) << c.what;
        Operations().ModifyingNewRecord = false;
        PellworthState().MakeNoChange = false;
        EXPECT_EQ(Field("040"), c.expected) << c.what;
    }
}

}  // namespace
