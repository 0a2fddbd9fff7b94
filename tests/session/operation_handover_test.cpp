#include "session_test_support.h"

#include "engine/authority_operations.h"
#include "engine/operation_frame.h"
#include "settings/option_set.h"

namespace session_test {
namespace {

class OperationHandover : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        PellworthClassCode::Nuc_Let("XyZ");
        PellworthState().UndifferentiatedForce100Change = false;
    }
    // An undifferentiated personal name: two persons' 670 groups, a 400 and a 500.
    static std::string Undifferentiated() {
        std::string fixed = kAuth008;
        fixed[32] = 'b';
        return BuildRecord({{"001", "n9"},
                            {"008", fixed},
                            {"010", "  " + Sf('a', "n  12345678 ")},
                            {"100", "0 " + Sf('a', "Maloy, Eileen")},
                            {"400", "0 " + Sf('a', "Maloy, E.")},
                            {"500", "0 " + Sf('w', "nnaa") + Sf('a', "Maloy, Eileen M.")},
                            {"670", "  " + Sf('a', "[Author of Tides]")},
                            {"670", "  " + Sf('a', "Tides, 2001.")},
                            {"670", "  " + Sf('a', "[Editor of Letters]")},
                            {"670", "  " + Sf('a', "Letters, 1990.")}});
    }
    int Undifferentiate() {
        const SlotRecord input = InputRecordText(Undifferentiated());
        InputField_Let(Sf('a', "Tides, 2001."));
        return UndifferentiateAndShow(input);
    }
    int VariantDialogs() const {
        int n = 0;
        for (const ChoiceDialogRequest& d : view.dialogs) n += d.Caption == "Select 4XX field(s) for the new record";
        return n;
    }
};

TEST_F(OperationHandover, TheOpeningOffersTheVariantsTheUndifferentiateFound) {
    view.answers = {{"OK", "2", {}}};
    ASSERT_EQ(Undifferentiate(), 3);
    ASSERT_EQ(VariantDialogs(), 1);
    EXPECT_NE(view.dialogs.back().Rtf.find("Maloy, Eileen M."), std::string::npos);
    EXPECT_EQ(SlotField("400"), "0 |" + Sf('a', "Maloy, Eileen M."));
    EXPECT_EQ(SlotField("400", 1), "(none)");
    EXPECT_EQ(Session().NewVariantsToSelect.Count, 0);
}

TEST_F(OperationHandover, DeclinedVariantsAreNotOfferedWithTheNextRecord) {
    ASSERT_EQ(Undifferentiate(), 3);
    ASSERT_EQ(VariantDialogs(), 1);
    EXPECT_EQ(Session().NewVariantsToSelect.Count, 2);

    view.dialogs.clear();
    const SlotRecord input =
        InputRecordText(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"100", "1 " + Sf('a', "Smith, John")}}));
    bool fromFileMenu = true;
    ASSERT_EQ(ModifyAndShow(input, fromFileMenu), 3);
    EXPECT_EQ(VariantDialogs(), 0);
    EXPECT_EQ(Session().NewVariantsToSelect.Count, 0);
    EXPECT_EQ(SlotField("400"), "(none)");
}

TEST_F(OperationHandover, TheResumeShowsTheOpenRecordInTheAuthoritySlotFirst) {
    const std::string authority =
        BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"100", "1 " + Sf('a', "Smith, John")}});
    // A source record of the wrong kind ends the resume, after the slot was filled.
    SetResumeRecords(authority, authority);
    HandedBackRecords made;
    EXPECT_EQ(AuthorityResume_Sub("", made), -1);
    EXPECT_EQ(made.ErrorLine.rfind("Authority resume error #1: ", 0), 0u) << made.ErrorLine;
    EXPECT_TRUE(made.Record.HoldsNoRecord());
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), authority);
    EXPECT_NE(RtfPlainText(Session().SessionSlots[0].RtfDisplay).find("Smith, John"), std::string::npos);
    EXPECT_FALSE(Session().SessionSlots[0].ShortDisplay.empty());
}

// The record File, Open routed on goes to the modify operation as it is held, lent for the
// call: the window opens the file's record with the modifying agency added, and the routed
// record comes back to its owner (the list, for a second pick) as it was.
TEST_F(OperationHandover, TheRoutedRecordIsLentToTheModifyAndGivenBack) {
    const std::string file =
        BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                     {"100", "1 " + Sf('a', "Smith, John")}});
    ParsedMarcRecord routed;
    routed.ReadIso2709(file);
    const std::string before = routed.Iso2709();
    for (const bool asRead : {true, false}) {
        SCOPED_TRACE(asRead ? "the file's text at hand" : "no text at hand");
        if (asRead) Session().NextRecordAsRead.SetText(file);
        ASSERT_EQ(Preview_ModifyOpenedAuthority(routed), 3);
        Session().NextRecordAsRead.Clear();
        // The modifying agency's $d after the original cataloguing agency's $a and $c.
        EXPECT_EQ(SlotField("040").rfind("  |" + Sf('a', "DLC") + Sf('c', "DLC") + Sf('d', "XyZ"), 0), 0u)
            << SlotField("040");
        EXPECT_EQ(routed.Record().FindFields("100").size(), 1u);
        EXPECT_EQ(routed.Iso2709(), before);
    }
}

}  // namespace
}  // namespace session_test
