/*
 * Runs a batch of headings over small authority records and checks which fields are changed and
 * how. The 1XX heading given to AddHeading is the new form and the 4XX headings are old forms;
 * CorrectThisRecord looks for an old form in the record's fields, puts the new one in its place
 * and tells whether anything changed. The fixture loads one name with one old form, Correct builds
 * a record and runs the batch on it, and Fields reads the result back. Tests that need other
 * headings make a batch of their own.
 */
#include <gtest/gtest.h>

#include "engine/authority_batch.h"
#include "engine_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

class BatchTest : public ::testing::Test {
protected:
    AuthorityBatchClass batch;
    Utf8MarcRecordClass record;

    void SetUp() override {
        batch.AddHeading("100", "1 ", D("$aSurname, Forename,$d1900-1980"));
        batch.AddHeading("400", "1 ", D("$aSurname, Forename"));
    }
    // A record of the fixtures' authority file with the given fields in place of its own
    // headings.
    bool Correct(const std::vector<TestField>& fields) {
        std::vector<TestField> all = {{"001", "", "IISGa1"}, {"008", "", "021207n| acannaabn          |n aac     d"},
                                      {"040", "  ", "$aIISG$cIISG"}};
        all.insert(all.end(), fields.begin(), fields.end());
        // Replaces the whole record, so a second Correct in one test does not see the first one's
        // changes. The batch is kept, and with it any setting made in between.
        record.SetMarcRecordIn(IsoRecord("z", " ", all));
        return batch.CorrectThisRecord(record);
    }
    std::vector<std::string> Fields(const std::string& tag) {
        std::vector<std::string> out;
        // Moves the record's current field from match to match. Indicators and text are joined
        // without a separator, so "1 " and "$aX" read "1 $aX".
        for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
            out.push_back(record.FldInd() + Dollar(record.FldText()));
        return out;
    }
};

TEST_F(BatchTest, NameTitleHeadingGetsTheNewFormAndLeavesAFormerHeading) {
    EXPECT_TRUE(Correct({{"100", "1 ", "$aSurname, Forename.$tPoems"}}));
    // The date goes in before the title and the full stop moves behind it: "Forename.$tPoems"
    // becomes "Forename,$d1900-1980.$tPoems". The old heading stays on as a 400 with $wnnoa,
    // unless the setting below turns that off.
    EXPECT_EQ(Fields("100"), std::vector<std::string>{"1 $aSurname, Forename,$d1900-1980.$tPoems"});
    EXPECT_EQ(Fields("400"), std::vector<std::string>{"1 $wnnoa$aSurname, Forename.$tPoems"});
    batch.SetNoFormerHeadingForNameTitle(true);
    EXPECT_TRUE(Correct({{"100", "1 ", "$aSurname, Forename.$tPoems"}}));
    EXPECT_TRUE(Fields("400").empty());
}

TEST_F(BatchTest, FieldsThatDoNotBeginWithTheOldFormStay) {
    // The same name with other dates after it is not the old form.
    EXPECT_FALSE(Correct({{"100", "1 ", "$aSurname, Forename,$d1850-1920"}}));
    // In a 100 or 400 the bare old form, with no title after it, is left alone; the 500 of the
    // next test is replaced on just such a match.
    EXPECT_FALSE(Correct({{"100", "1 ", "$aSurname, Forename"}, {"400", "1 ", "$aSurname, Forename"}}));
    EXPECT_EQ(Fields("400"), std::vector<std::string>{"1 $aSurname, Forename"});
}

TEST_F(BatchTest, SeeAlsoThatIsExactlyTheOldForm) {
    EXPECT_TRUE(Correct({{"100", "1 ", "$aOther, Name"}, {"500", "1 ", "$wr$aSurname, Forename"}}));
    // The new heading with the field's own $w (which the subfield order puts first).
    EXPECT_EQ(Fields("500"), std::vector<std::string>{"1 $wr$aSurname, Forename,$d1900-1980"});
}

TEST_F(BatchTest, CorporateFieldsAndFamilies) {
    EXPECT_TRUE(Correct({{"110", "2 ", "$aOther body"}, {"410", "2 ", "$aSurname, Forename.$bSales Office"}}));
    // The field keeps its tag 410 but takes the first indicator "1" of the new heading in place of
    // its "2". The full stop before $b goes.
    EXPECT_EQ(Fields("410"), std::vector<std::string>{"1 $aSurname, Forename,$d1900-1980$bSales Office"});

    AuthorityBatchClass places;
    places.AddHeading("151", "  ", D("$aParis (France)"));
    places.AddHeading("451", "  ", D("$aParis (Ile-de-France)"));
    places.AddHeading("151", "  ", D("$aParis (France)"));
    // A place heading also corrects a corporate field that begins with the place, and here the
    // field's own indicator "1" stays. The 430 begins with the same words but is a title field, so
    // it is left as it is.
    record.SetMarcRecordIn(IsoRecord("z", " ", {{"001", "", "1"}, {"110", "1 ", "$aParis (Ile-de-France).$bConseil municipal"},
                                               {"430", " 0", "$aParis (Ile-de-France).$tGuide"}}));
    EXPECT_TRUE(places.CorrectThisRecord(record));
    EXPECT_EQ(Fields("110"), std::vector<std::string>{"1 $aParis (France)$bConseil municipal"});
    EXPECT_EQ(Fields("430"), std::vector<std::string>{" 0$aParis (Ile-de-France).$tGuide"});
}

TEST_F(BatchTest, FormerHeadingsAndSuppressedReferences) {
    // With "nnaa" in $w the reference is passed over. "nna" has no fourth character and is
    // corrected; its old form is then kept in a second 400 marked $wnnaa, not $wnnoa as for a 100.
    EXPECT_FALSE(Correct({{"100", "1 ", "$aOther, Name"}, {"400", "1 ", "$wnnaa$aSurname, Forename.$tPoems"}}));
    EXPECT_TRUE(Correct({{"100", "1 ", "$aOther, Name"}, {"400", "1 ", "$wnna$aSurname, Forename.$tPoems"}}));
    EXPECT_EQ(Fields("400"), (std::vector<std::string>{"1 $aSurname, Forename,$d1900-1980.$tPoems",
                                                       "1 $wnnaa$aSurname, Forename.$tPoems"}));
}

TEST_F(BatchTest, OpenDateBeforeTitleGetsNoFullStop) {
    AuthorityBatchClass open;
    open.AddHeading("100", "1 ", D("$aSurname, Forename,$d1900-"));
    open.AddHeading("400", "1 ", D("$aSurname, Forename"));
    record.SetMarcRecordIn(IsoRecord("z", " ", {{"001", "", "1"}, {"100", "1 ", "$aSurname, Forename.$tPoems"}}));
    EXPECT_TRUE(open.CorrectThisRecord(record));
    // The date ends in a hyphen, so the full stop that stood before $t is dropped and not carried
    // behind the date as it is for 1900-1980.
    EXPECT_EQ(Fields("100"), std::vector<std::string>{"1 $aSurname, Forename,$d1900-$tPoems"});
}

TEST_F(BatchTest, ListKeeping) {
    EXPECT_EQ(batch.CorrectionFieldCount(), 2);
    // Four headings that are refused: a tag too short, a tag with a letter, a $a without text, and
    // a tag of another group. The count stays at the two from SetUp.
    batch.AddHeading("4", "1 ", D("$aX, Y"));
    batch.AddHeading("40a", "1 ", D("$aX, Y"));
    batch.AddHeading("400", "1 ", D("$a"));
    batch.AddHeading("700", "1 ", D("$aX, Y"));
    EXPECT_EQ(batch.CorrectionFieldCount(), 2);
    for (int i = 0; i < 25; ++i) batch.AddHeading("400", "1 ", D("$aName " + std::to_string(i)));
    EXPECT_EQ(batch.CorrectionFieldCount(), 27);
    std::string tag, ind, text;
    // Entries count from 1: the two of SetUp come first, so names 0 to 24 are entries 3 to 27.
    // Asking for 28 empties all three strings, which still held entry 27.
    batch.CorrectionFieldData(27, tag, ind, text);
    EXPECT_EQ(Dollar(text), "$aName 24");
    batch.CorrectionFieldData(28, tag, ind, text);
    EXPECT_EQ(tag + ind + text, "");
    batch.Clear();
    EXPECT_EQ(batch.CorrectionFieldCount(), 0);
    batch.AddHeading("400", "1 ", D("$aAnother"));
    batch.CorrectionFieldData(1, tag, ind, text);
    // Clear empties the list but the new heading is remembered: once a lone 400 is added, the
    // earlier 100 is entry 1 again.
    EXPECT_EQ(Dollar(text), "$aSurname, Forename,$d1900-1980");
}

}  // namespace
