#include <gtest/gtest.h>

#include <algorithm>

#include "record/model/utf8_marc_record.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "validation/verification/subfield2_changes.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"

namespace {

using namespace WebVerificationAssistant1;

std::string Codes(const VerifiableSubfieldEntry& entry) {
    std::string out;
    for (const VerificationMethodEntry& m : entry.Methods)
        out += (out.empty() ? "" : " ") + m.Subfield2codes + ":" + std::to_string(m.VerificationMethod) +
               (m.AllowsPlaceReconstruction ? "P" : "");
    return out;
}

std::string Save(const std::string& key, const std::string& value) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", key, value);
    return value;
}

class VerifiableTagsTest : public ::testing::Test {
protected:
    void SetUp() override { validation_test::IsolateUserConfiguration(); }
};

TEST_F(VerifiableTagsTest, DefaultTableRowsFramesAndTagList) {
    WebVerifPropsReset();
    const VerifiableTagState& s = VerifiableTags();
    EXPECT_EQ(s.VerifiableTagCount(), 25);
    EXPECT_EQ(s.gblsWebVerificationTags,
              " 111 336 368 370 372 373 374 376 376 377 380 381 382 385 386 388 4XX 5XX ");
    const VerifiableTagRow* r336 = VerifiableTagRowFor("336");
    ASSERT_NE(r336, nullptr);
    ASSERT_EQ(r336->SubfieldEntryCount(), 1);
    EXPECT_EQ(r336->SubfieldEntries[0].VerifiableSubfieldsKey, "a+b");
    EXPECT_EQ(Codes(r336->SubfieldEntries[0]), "rdacontent:1 lcgft:2 lcsh:2");
    const VerifyFrame& f1 = s.Frames[1];
    EXPECT_EQ(f1.Caption, "336: Content type");
    EXPECT_EQ(f1.Available, (std::vector<std::string>{"afset", "fast", "iso639-3", "lcdgt", "lcmpt", "lcshac", "marc",
                                                      "mesh", "naf"}));
    const VerifiableTagRow* r376 = VerifiableTagRowFor("376");
    ASSERT_EQ(r376->SubfieldEntryCount(), 2);
    EXPECT_EQ(Codes(r376->SubfieldEntries[0]), "lcsh:2");
    EXPECT_EQ(Codes(r376->SubfieldEntries[1]), "naf:2");
    EXPECT_EQ(s.OptionsFrameByTag.at("376"), 7);
    EXPECT_EQ(s.FrameTagByIndex.at(7), "376");
    EXPECT_EQ(s.FrameTagByIndex.at(8), "376");
    EXPECT_EQ(Codes(VerifiableTagRowFor("370")->SubfieldEntries[0]), "naf:2P lcsh:2P");
    for (const char* tag : {"400", "410", "411", "430", "451", "500", "510", "511", "530", "551"}) {
        const VerifiableTagRow* row = VerifiableTagRowFor(tag);
        ASSERT_NE(row, nullptr) << tag;
        EXPECT_TRUE(row->IsReferenceTag);
        EXPECT_FALSE(row->IsConferenceTag);
        EXPECT_EQ(row->IdentifyingSubfields, "ijw04568");
    }
    int conferenceRows = 0;
    for (const VerifiableTagRow& row : s.Rows) conferenceRows += row.IsConferenceTag;
    EXPECT_EQ(conferenceRows, 1);
    EXPECT_TRUE(VerifiableTagRowFor("111")->IsConferenceTag);
    EXPECT_EQ(s.Tab4Caption, "Verify, 111-381");
    EXPECT_EQ(s.Tab5Caption, "Verify, 382+");
    for (int n = 0; n < kVerifyFrameCount; ++n) EXPECT_EQ(s.Frames[n].Visible, n < 18) << n;
}

TEST_F(VerifiableTagsTest, SavedChoicesTakeThePlaceOfDefaults) {
    Save("Verify370abcefg", "naf lcsh");
    Save("Verify372a", "naf lcsh");
    Save("Verify4XXa", "lcsh bogus");  // a code outside the pool is taken, kind 0
    Save("Verify388a", "");            // present but empty: no vocabulary at all
    WebVerifPropsReset();
    EXPECT_EQ(Codes(VerifiableTagRowFor("370")->SubfieldEntries[0]), "naf:2P lcsh:2P");
    EXPECT_EQ(Codes(VerifiableTagRowFor("372")->SubfieldEntries[0]), "naf:2 lcsh:2");
    EXPECT_EQ(Codes(VerifiableTagRowFor("430")->SubfieldEntries[0]), "lcsh:2 bogus:0");
    const VerifyFrame& f16 = VerifiableTags().Frames[16];
    EXPECT_EQ(f16.Chosen, (std::vector<std::string>{"lcsh", "bogus"}));
    EXPECT_EQ(VerifiableTagRowFor("388")->SubfieldEntries[0].MethodCount(), 0);
    const VerifyFrame& f15 = VerifiableTags().Frames[15];
    EXPECT_TRUE(f15.Chosen.empty());
    EXPECT_FALSE(f15.RemoveButtonEnabled);
    EXPECT_TRUE(f15.AddButtonEnabled);
    EXPECT_EQ(f15.ChosenSelected, -1);
}

TEST_F(VerifiableTagsTest, DialogChoiceRefillsAndSavesUnderTheReadKeys) {
    WebVerifPropsReset();
    VerifiableTagState& s = VerifiableTags();
    s.Frames[4].Chosen.clear();                        // 372: nothing chosen
    s.Frames[16].Chosen = {"lcsh", "naf"};             // every 4XX row
    s.Frames[3].Chosen = {"lcsh", "mesh"};             // 370: only lcsh may reconstruct places
    BuildVerifyTagLists();
    EXPECT_EQ(VerifiableTagRowFor("372")->SubfieldEntries[0].MethodCount(), 0);
    EXPECT_EQ(Codes(VerifiableTagRowFor("411")->SubfieldEntries[0]), "lcsh:2 naf:2");
    EXPECT_EQ(Codes(VerifiableTagRowFor("370")->SubfieldEntries[0]), "lcsh:2P mesh:4");
    EXPECT_EQ(Codes(VerifiableTagRowFor("376")->SubfieldEntries[1]), "naf:2");
    SaveVerifySettings();
    auto read = [](const std::string& key) {
        return PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, "General", key, "absent");
    };
    EXPECT_EQ(read("Verify372a"), "");
    EXPECT_EQ(read("Verify4XXa"), "lcsh naf");
    EXPECT_EQ(read("Verify370abcefg"), "lcsh mesh");
    EXPECT_EQ(read("Verify385a+bm+n"), "lcsh afset lcdgt");
    // What was saved is what the next build reads.
    WebVerifPropsReset();
    EXPECT_EQ(Codes(VerifiableTagRowFor("451")->SubfieldEntries[0]), "lcsh:2 naf:2");
    EXPECT_EQ(VerifiableTagRowFor("372")->SubfieldEntries[0].MethodCount(), 0);
}

TEST_F(VerifiableTagsTest, PropertiesOfATag) {
    WebVerificationClass v;
    Utf8MarcRecordClass record;
    VerifiableTags().Rows.clear();  // built on demand
    std::string verifiable = "x", identifying = "x", notVerifiable = "x";
    EXPECT_TRUE(v.ExposeVerificationProperties(record, "376", verifiable, identifying, notVerifiable));
    EXPECT_EQ(verifiable, "ab");
    EXPECT_EQ(identifying, "stuv0268");
    EXPECT_EQ(notVerifiable, "c");
    EXPECT_TRUE(v.ExposeVerificationProperties(record, "385", verifiable, identifying, notVerifiable));
    EXPECT_EQ(verifiable, "a+b m+n");
    EXPECT_FALSE(v.ExposeVerificationProperties(record, "245", verifiable, identifying, notVerifiable));
    EXPECT_EQ(verifiable + identifying + notVerifiable, "");
}

TEST(Subfield2Offers, TagsOf1xxAnd5xxAreDropped) {
    struct Case {
        std::string line, offer;  // offer "" when the line is not shown
    };
    const std::vector<Case> cases = {
        {"100/500 Jazz $2 lcsh", ""},
        {"370/500 Jazz $2 lcsh", "370 Jazz $2 lcsh"},
        {"500/100/370 Jazz $2 lcsh", "100/370 Jazz $2 lcsh"},
        {"370/400/510 Jazz $2 lcsh", "370/400 Jazz $2 lcsh"},
        {"*370/400 Jazz $2 naf", "400 Jazz $2 naf"},
        {"nospace", "nospace"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> offers = Subfield2ChangeOffers(c.line);
        if (c.offer.empty())
            EXPECT_TRUE(offers.empty()) << c.line;
        else
            EXPECT_EQ(offers, std::vector<std::string>{c.offer}) << c.line;
    }
    EXPECT_EQ(Subfield2ChangeOffers("\n370 A $2 naf\n\n").size(), 1u);
}

class Subfield2ChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        record_.SetCharacterSetOut("U");
        WebVerifier().Reset(record_);
        WebVerifPropsReset();
    }
    void TearDown() override { SetSubfield2ChangeDialog(nullptr); }
    void Load(const validation_test::Fields& fields) {
        record_.SetMarcRecordIn(validation_test::BuildRecord("00000nz  a2200000n  4500", fields));
    }
    void WrongFile(const std::string& heading, const std::string& tag, const std::string& vocabulary) {
        WebVerificationClass& v = WebVerifier();
        v.CurrentFieldTag = tag;
        int master = 0;
        const int n = v.AddVerificationResult(master, heading, TrimBlanks(record_.NormString(heading, true, "V")), vocabulary);
        v.Detail(n).Flags = kVerifiedWrongFile;
        v.Detail(n).DisplayHeading = heading;
    }
    validation_test::Fields After() {
        std::string leader;
        return validation_test::FieldsOfIso(record_.MarcRecordOut(), leader);
    }
    Utf8MarcRecordClass record_;
};

TEST_F(Subfield2ChangeTest, ChosenHeadingMovesIntoAFieldOfTheFoundVocabulary) {
    Load({{"001", "n1"}, {"100", "1 $aSmith, John"},
          {"370", "  $aParis (France)$0http://x/1$2naf"},
          {"374", "  $aJazz musicians$bTeachers$uhttp://u$2naf"},
          {"550", "  $aJazz musicians"}});
    WrongFile("Paris (France)", "370", "LCSH");
    WrongFile("Jazz musicians", "374 550", "LCSH");
    std::vector<std::string> shown;
    SetSubfield2ChangeDialog([&](const std::vector<std::string>& lines) {
        shown = lines;
        return lines;
    });
    EXPECT_TRUE(FixSubfield2AndShowChanges(record_));
    EXPECT_EQ(shown, (std::vector<std::string>{"370 Paris (France) $2 lcsh", "374 Jazz musicians $2 lcsh"}));
    validation_test::Fields expected = {
        {"001", "n1"},
        {"100", "1 $aSmith, John"},
        {"370", "  $aParis (France)$2lcsh"},
        {"374", "  $bTeachers$uhttp://u$2naf"},
        {"374", "  $aJazz musicians$uhttp://u$2lcsh"},
        {"550", "  $aJazz musicians"},  // a 5XX is never changed
    };
    // New fields go to the end; the order is the field-order step's business.
    validation_test::Fields after = After();
    std::stable_sort(after.begin(), after.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(after, expected);
}

TEST_F(Subfield2ChangeTest, CancelOrNothingToOfferChangesNothing) {
    Load({{"001", "n1"}, {"370", "  $aParis (France)$2naf"}});
    const std::string before = record_.MarcRecordOut();
    EXPECT_FALSE(FixSubfield2AndShowChanges(record_));  // no offers at all
    WrongFile("Paris (France)", "370", "LCSH");
    int asked = 0;
    SetSubfield2ChangeDialog([&](const std::vector<std::string>&) {
        ++asked;
        return std::vector<std::string>{};
    });
    EXPECT_FALSE(FixSubfield2AndShowChanges(record_));
    EXPECT_EQ(asked, 1);
    SetSubfield2ChangeDialog(nullptr);
    EXPECT_FALSE(FixSubfield2AndShowChanges(record_));
    EXPECT_EQ(record_.MarcRecordOut(), before);
}

}  // namespace
