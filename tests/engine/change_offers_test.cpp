#include <functional>
#include <string>
#include <vector>

#include "engine/change_offers.h"
#include "operations_test_support.h"
#include "settings/message_central.h"

namespace {

// LC's AACR2 record no2006000014 (008/10 c, its 040 without $e).
std::string AacrRecord() { return ReadRecords(Fixture("auth-lc-rda.mrc")).at(7); }

struct Listed {
    std::string text, correction;
    int pointer;
};

std::vector<Listed> ListedFor(Utf8MarcRecordClass& record, const std::vector<ChangeOffer>& offers) {
    MessageCentral().ResetErrors();
    ListChangeOffers(record, offers);
    std::vector<Listed> listed;
    for (int i = 1; i <= MessageCentral().ErrorMessageCount(); ++i) {
        MessageCentral().SetErrorMessageIndex(i);
        listed.push_back({MessageCentral().ErrorMessageText(), Dollar(MessageCentral().ErrorMessageOperatorCorrection()),
                          MessageCentral().ErrorMessageFldPointer()});
    }
    MessageCentral().ResetErrors();
    return listed;
}

int PointerOf(Utf8MarcRecordClass& record, const std::string& tag, int nth = 1) {
    int seen = 0;
    for (const FieldView field : record.FindFields(tag))
        if (++seen == nth) return field.Index();
    return -1;
}

// Each step's change comes back as one offer, starred, whose correction would make it (the codes
// of the operator corrections: "+F" tag, indicators and text; "-F" and "%F" with the
// field's pointer; "%8" position, length and value), and the record and the message
// centre are left as they were.
TEST(ChangeOffers, EachChangeIsOfferedWithItsCorrection) {
    struct Case {
        std::string what;
        std::function<void(Utf8MarcRecordClass&)> step;
        std::string text, correction;  // "%P" stands for the pointer of the field named
        std::string tag;
        int nth = 1;
    };
    const Case cases[] = {
        {"040 $e rda added", [](Utf8MarcRecordClass& r) { r.FldFindFirst("040", ""); r.SfdAdd("e", "rda"); },
         "*Change 040 field to: $aPPi-MA$beng$cPPi-MA$erda", "%F %P 040  $aPPi-MA$beng$cPPi-MA$erda", "040"},
        {"008/10 made z", [](Utf8MarcRecordClass& r) { r.Change008Value(10, "z"); },
         "*Change 008/10 from 'c' to 'z'", "%8 10 1 z", "008"},
        {"008/33 made blank", [](Utf8MarcRecordClass& r) { r.Change008Value(33, " "); },
         "*Change 008/33 from 'a' to ' '", "%8 33 1 _", "008"},
        {"a 430 added", [](Utf8MarcRecordClass& r) { r.FldAdd("430", " 0", D("$aGoblet of fire"), false); },
         "*Add 430 field: $aGoblet of fire", "+F 430 0$aGoblet of fire", ""},
        {"the second 670 deleted",
         [](Utf8MarcRecordClass& r) {
             r.FldFindFirst("670", "");
             r.FldFindNext("670", "");
             r.FldDelete();
         },
         "*Delete 670 field: $aInternet Movie Database, Jan. 2, 2006$b(Harry Potter and the goblet of fire (2005))",
         "-F %P", "670", 2},
        {"a 368 added by a step that reloads its record first",
         [](Utf8MarcRecordClass& r) {
             r.SetMarcRecordIn(r.MarcRecordOut());
             r.FldAdd("368", "  ", D("$aMotion pictures"), false);
         },
         "*Add 368 field: $aMotion pictures", "+F 368  $aMotion pictures", ""},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(AacrRecord());
        const std::string before = record.MarcRecordOut();
        MessageCentral().ResetChanges();
        const std::vector<ChangeOffer> offers = OffersFromChanges(record, [&](Utf8MarcRecordClass& r) {
            c.step(r);
            MessageCentral().AddChangeMessage("040", 0, 0, "told of the copy", "", 0);
        });
        EXPECT_EQ(record.MarcRecordOut(), before) << c.what;
        EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0) << c.what;
        record.SetMarcRecordIn(before);
        const std::vector<Listed> listed = ListedFor(record, offers);
        ASSERT_EQ(listed.size(), 1u) << c.what;
        std::string correction = c.correction;
        const int pointer = c.tag.empty() ? 0 : PointerOf(record, c.tag, c.nth);
        if (const size_t at = correction.find("%P"); at != std::string::npos)
            correction.replace(at, 2, std::to_string(pointer));
        EXPECT_EQ(listed[0].text, c.text) << c.what;
        EXPECT_EQ(listed[0].correction, correction) << c.what;
        EXPECT_EQ(listed[0].pointer, pointer) << c.what;
    }
}

// An offer is listed while it applies: once the record holds the change, or the field
// it concerns was edited, it is no longer listed; a step that changes nothing offers
// nothing.
TEST(ChangeOffers, AnOfferEndsWhenItNoLongerApplies) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(AacrRecord());
    EXPECT_TRUE(OffersFromChanges(record, [](Utf8MarcRecordClass& r) { r.FldFindFirst("040", ""); }).empty());

    const std::vector<ChangeOffer> offers = OffersFromChanges(record, [](Utf8MarcRecordClass& r) {
        r.Change008Value(10, "z");
        r.FldFindFirst("040", "");
        r.SfdAdd("e", "rda");
        r.FldAdd("430", " 0", D("$aGoblet of fire"), false);
    });
    ASSERT_EQ(ListedFor(record, offers).size(), 3u);

    record.Change008Value(10, "z");
    record.FldAdd("430", " 0", D("$aGoblet of fire"), false);
    record.FldFindFirst("040", "");
    record.SfdAdd("d", "DLC");  // the cataloguer's own edit of the 040
    record.SetMarcRecordIn(record.MarcRecordOut());
    EXPECT_TRUE(ListedFor(record, offers).empty());
}

}  // namespace
