/*
 * Checks how fields are rebuilt from verification results: a test loads a small record, describes
 * what was found for its fields, runs the re-forming or the endgame step, and compares the whole
 * written record with an expected list. The link between record and results is the field pointer,
 * so the record must be loaded before pointers are looked up or elements added. Because complete
 * lists are compared, field order, subfield order and untouched fields count as much as the new
 * links.
 */
#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"

namespace {

constexpr const char* kUri1 = "http://id.loc.gov/authorities/names/n00000001";
constexpr const char* kUri2 = "http://id.loc.gov/authorities/names/n00000002";

// "$" for the delimiter.
std::string Wire(std::string text) {
    // Every dollar sign turns into the MARC delimiter 0x1F, so "$2naf" becomes 0x1F followed by
    // "2naf". Text passed through here therefore cannot hold a literal dollar sign.
    for (char& c : text)
        if (c == '$') c = '\x1F';
    return text;
}

class Reforming : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        record_.SetCharacterSetOut("U");
        // Called on the class, not on v_, so it reaches state that outlives one fixture; v_ and
        // record_ themselves are new for each test.
        WebVerificationAssistant1::WebVerifPropsReset();
    }
    void Load(const validation_test::Fields& fields) {
        record_.SetMarcRecordIn(validation_test::BuildRecord("00000nz  a2200000n  4500", fields));
        // Comes after the record is filled, because v_ is reset against the fields just loaded. A
        // test may load again to start a second case.
        v_.Reset(record_);
    }
    // The pointer of the n-th field (0-based, record order).
    int PointerOf(int n) {
        // The count includes the 001, so 1 means the field right after it. A position past the end
        // gives -1.
        int i = 0;
        for (const FieldView f : record_.Fields())
            if (i++ == n) return f.Index();
        return -1;
    }
    // An element as the one-field verification leaves it.
    ExtensionSubfield& Element(int pointer, const std::string& extraneous, const std::string& code,
                               const std::string& text) {
        // The record must stand on the field first: FldTag and FldInd below read the current
        // field.
        record_.SetFldPointer(pointer);
        v_.AddOneExtensionSubfields(record_);
        ExtensionSubfield& e = v_.prvaRdaExtensionSubfields.back();
        e.Tag = record_.FldTag();
        e.Indicators = record_.FldInd();
        e.ExtraneousSubfields = Wire(extraneous);
        // The key is tag plus extra subfields, without the code or text. Two 372 elements with
        // "$2lcsh" share a key, while two 370 elements with different $0 addresses do not.
        e.SortKey = e.Tag + e.ExtraneousSubfields;
        e.SubfieldCode = code;
        e.SubfieldText = Wire(text);
        return e;
    }
    // Reads the record back from its ISO output, so the tests compare what would be written out.
    // The leader is dropped.
    validation_test::Fields After() {
        std::string leader;
        return validation_test::FieldsOfIso(record_.MarcRecordOut(), leader);
    }
    WebVerificationClass v_;
    Utf8MarcRecordClass record_;
};

TEST_F(Reforming, EveryPieceOfAFieldReachesTheFieldsMadeFromIt) {
    Load({{"001", "x"}, {"370", "  $aSpringfield (Ill.)$bChicago (Ill.)$cAtlantis"}});
    const int p370 = PointerOf(1);
    // Pointers are listed with a blank on both sides, so 1 can be told from 12; a list with no
    // pointers is a single blank.
    std::string with2 = " ", without2 = " " + std::to_string(p370) + " ";
    Element(p370, "$2naf$0" + std::string(kUri1), "a", "Springfield (Ill.)");
    Element(p370, "$2naf$0" + std::string(kUri2), "b", "Chicago (Ill.)");
    // With no extra subfields the key is just "370", which sorts ahead of the longer keys. That
    // matches the expected order: $c first, then $a and $b.
    Element(p370, "", "c", "Atlantis");
    EXPECT_TRUE(v_.ReformSplitFields(record_, with2, without2, false));
    const validation_test::Fields expected = {
        {"001", "x"},
        {"370", "  $cAtlantis"},
        {"370", "  $aSpringfield (Ill.)$2naf$0" + std::string(kUri1)},
        {"370", "  $bChicago (Ill.)$2naf$0" + std::string(kUri2)},
    };
    EXPECT_EQ(After(), expected);
}

TEST_F(Reforming, SameTextUnderAnotherCodeIsKeptAndSameKeysShareAField) {
    Load({{"001", "x"}, {"370", "  $aChicago (Ill.)$bChicago (Ill.)"}, {"372", "  $aMusic$aPainting"}});
    const int p370 = PointerOf(1), p372 = PointerOf(2);
    std::string with2 = " ", without2 = " " + std::to_string(p370) + " " + std::to_string(p372) + " ";
    // These two elements agree in key and text and differ only in code, yet each must yield its
    // own 370. The two 372 elements share key and code, so they end up in one field with a single
    // $2 at its end.
    Element(p370, "$2naf", "a", "Chicago (Ill.)");
    Element(p370, "$2naf", "b", "Chicago (Ill.)");
    Element(p372, "$2lcsh", "a", "Music");
    Element(p372, "$2lcsh", "a", "Painting");
    v_.ReformSplitFields(record_, with2, without2, false);
    const validation_test::Fields expected = {
        {"001", "x"},
        {"370", "  $aChicago (Ill.)$2naf"},
        {"370", "  $bChicago (Ill.)$2naf"},
        {"372", "  $aMusic$aPainting$2lcsh"},
    };
    EXPECT_EQ(After(), expected);
}

TEST_F(Reforming, WhatStaysWhatGoesAndReferencesGetTheirLinks) {
    Load({{"001", "x"},
          {"100", "1 $aNovak, Marta"},
          {"382", "  $apiano"},
          {"410", "2 $aAtlantis Society"},
          {"374", "  $aPoets"},
          {"375", "  $afemale"}});
    std::string with2 = " ", without2 = " ";
    // All five fields after the 001 are listed, including the 100 and 382, which get no element
    // and must come through unchanged.
    for (int n : {1, 2, 3, 4, 5}) without2 += std::to_string(PointerOf(n)) + " ";
    // The second address is expected as $1, directly after the $0, with the 410 otherwise intact.
    Element(PointerOf(3), "$0" + std::string(kUri1), "a", "Atlantis Society").RwoUri = "http://id.loc.gov/rwo/agents/n00000001";
    // The 375 left no element: with nothing made from it, it stays.
    Element(PointerOf(4), "$2lcsh", "a", "Poets");
    EXPECT_TRUE(v_.ReformSplitFields(record_, with2, without2, false));
    const validation_test::Fields expected = {
        {"001", "x"},
        {"100", "1 $aNovak, Marta"},
        {"382", "  $apiano"},
        {"410", "2 $aAtlantis Society$0" + std::string(kUri1) + "$1http://id.loc.gov/rwo/agents/n00000001"},
        {"375", "  $afemale"},
        {"374", "  $aPoets$2lcsh"},
    };
    EXPECT_EQ(After(), expected);
}

TEST_F(Reforming, SplittingForbiddenLinksOnlyRelatedHeadings) {
    Load({{"001", "x"}, {"400", "1 $aNovakova, M."}, {"500", "1 $aNovak, Jan$0" + std::string(kUri2)}});
    std::string with2 = " ", without2 = " ";
    Element(PointerOf(1), "$0" + std::string(kUri1), "a", "Novakova, M.");
    Element(PointerOf(2), "$0" + std::string(kUri2), "a", "Novak, Jan").RwoUri = "http://id.loc.gov/rwo/agents/n2";
    // A second element for the same 500 adds its $0 after the $1 of the first. The $0 already in
    // the field must not be repeated.
    Element(PointerOf(2), "$0" + std::string(kUri1), "a", "Novak, Jan");
    EXPECT_TRUE(v_.ReformSplitFields(record_, with2, without2, true));
    const validation_test::Fields expected = {
        {"001", "x"},
        {"400", "1 $aNovakova, M."},
        {"500", "1 $aNovak, Jan$0" + std::string(kUri2) + "$1http://id.loc.gov/rwo/agents/n2$0" + std::string(kUri1)},
    };
    EXPECT_EQ(After(), expected);
}

TEST_F(Reforming, FieldsWithTheirOwnCodeTakeTheAddressFoundWhereTheSwitchAllows) {
    Load({{"001", "x"}, {"372", "  $aPsychology$2lcsh"}, {"500", "1 $aNovak, Jan$2naf"}});
    // Only the fourth position is on. Both fields are given an address below, but just the 372 may
    // take it.
    v_.SetVerificationAddSubfield0("FFFTFFFFFF");
    std::string with2 = " " + std::to_string(PointerOf(1)) + " " + std::to_string(PointerOf(2)) + " ", without2 = " ";
    v_.FieldTextByNumber[PointerOf(1)] = "http://id.loc.gov/authorities/subjects/sh00000001";
    v_.FieldTextByNumber[PointerOf(2)] = kUri1;
    // The result is false even though the 372 gains a $0, so it cannot be read as "nothing
    // changed".
    EXPECT_FALSE(v_.ReformSplitFields(record_, with2, without2, false));
    const validation_test::Fields expected = {
        {"001", "x"},
        {"372", "  $aPsychology$2lcsh$0http://id.loc.gov/authorities/subjects/sh00000001"},
        {"500", "1 $aNovak, Jan$2naf"},
    };
    EXPECT_EQ(After(), expected);
}

TEST_F(Reforming, EndgameSplitsThenCombinesAttributeFieldsByTheirIdentifyingSubfields) {
    Load({{"001", "x"},
          {"111", "2 $aConference on Rivers$cChicago, Ill."},
          {"370", "  $2naf$aParis"},
          {"372", "  $aMusic$2lcsh"},
          {"372", "  $aComposers$2lcsh"},
          {"372", "  $aPainting$2aat"},
          {"374", "  $aPoets$aNovelists$2lcsh"},
          {"500", "1 $aNovak, Jan"},
          {"500", "1 $aNovak, Jan"}});
    v_.SetCombineCombinableFields(true);
    v_.Verification_Endgame(record_);
    // Rebuilt fields follow the untouched ones, with $2 moved to the end, as in the 370. The 372
    // fields join only where $2 agrees: Music and Composers merge in input order, Painting stays
    // apart. The identical 500 fields both remain.
    const validation_test::Fields expected = {
        {"001", "x"},
        {"111", "2 $aConference on Rivers$cChicago, Ill."},
        {"500", "1 $aNovak, Jan"},
        {"500", "1 $aNovak, Jan"},
        {"370", "  $aParis$2naf"},
        {"372", "  $aPainting$2aat"},
        {"372", "  $aMusic$aComposers$2lcsh"},
        {"374", "  $aPoets$aNovelists$2lcsh"},
    };
    EXPECT_EQ(After(), expected);
    // With the switch off nothing is split or combined.
    Load({{"001", "x"}, {"372", "  $aMusic$2lcsh"}, {"372", "  $aComposers$2lcsh"}});
    v_.SetCombineCombinableFields(false);
    // Taken through the same output path as the final comparison, so any difference can only come
    // from the endgame call.
    const validation_test::Fields before = After();
    v_.Verification_Endgame(record_);
    EXPECT_EQ(After(), before);
}

}  // namespace
