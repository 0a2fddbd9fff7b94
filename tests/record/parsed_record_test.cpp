// The record read once and handed on: every edit entry point raises the record's revision,
// and the ISO 2709 text kept with the record is written again after an edit and not before.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/model/parsed_record.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"

using marc_test::BuildRecord;
using marc_test::Dollars;

namespace {

// A text after a delimiter: a subfield as ISO 2709 writes it.
std::string D_(const std::string& text) { return "\x1F" + text; }

// A personal-name authority record: 001, 008, 100 with $a and $d, one 670 of two subfields.
std::string PersonRecord() {
    return BuildRecord({{"001", "n  2001000001"},
                        {"008", "010101n| azannaabn          |a aaa      "},
                        {"100", Dollars("1 ", "$aBrown, Ann,$d1950-")},
                        {"670", Dollars("  ", "$aHer Rivers, 2001:$btitle page (Ann Brown)")}});
}

// Puts the field cursor on the first field with `tag` and the subfield cursor on its
// first subfield with `code`.
void On(Utf8MarcRecordClass& record, const char* tag, const char* code = nullptr) {
    ASSERT_TRUE(record.FldFindFirst(tag, "")) << tag;
    if (code != nullptr) {
        ASSERT_TRUE(record.SfdFindFirst(code, "")) << code;
    }
}

struct EditCase {
    const char* name;
    std::function<void(Utf8MarcRecordClass&)> edit;
    // What the rewritten ISO 2709 text holds after the edit (field terminator 0x1E and
    // delimiter 0x1F as the format writes them), and what it no longer holds.
    std::string holds;
    std::string lost;
};

}  // namespace

TEST(ParsedMarcRecord, EveryEditEntryPointRaisesTheRevisionAndTheTextIsWrittenAgain) {
    const std::string T = "\x1E";
    const std::vector<EditCase> cases = {
        {"FldAdd", [](auto& r) { r.FldAdd("670", "  ", D_("aNew source")); }, D_("aNew source") + T, ""},
        {"FldAddGeneric", [](auto& r) { r.FldAddGeneric("675", "  ", D_("aNot in source")); },
         D_("aNot in source") + T, ""},
        {"FldInsertAfter", [](auto& r) { On(r, "670"); r.FldInsertAfter("670", "  ", D_("aLater source")); },
         D_("aLater source") + T, ""},
        {"FldInsertBefore", [](auto& r) { On(r, "670"); r.FldInsertBefore("670", "  ", D_("aEarlier source")); },
         D_("aEarlier source") + T, ""},
        {"FldChange", [](auto& r) { On(r, "670"); r.FldChange("670", "  ", D_("aChanged source")); },
         D_("aChanged source") + T, "Her Rivers"},
        {"FldReset", [](auto& r) { On(r, "670"); r.FldReset("670", "  ", D_("aReset source")); },
         D_("aReset source") + T, "Her Rivers"},
        {"SetFldText", [](auto& r) { On(r, "670"); r.SetFldText(D_("aNew text")); }, D_("aNew text") + T,
         "Her Rivers"},
        {"SetFldTag", [](auto& r) { On(r, "670"); r.SetFldTag("675"); }, "675", "670"},
        {"SetFldInd", [](auto& r) { On(r, "100"); r.SetFldInd("0 "); }, "0 " + D_("aBrown"), "1 " + D_("aBrown")},
        {"SetFldInd2", [](auto& r) { On(r, "100"); r.SetFldInd2("4"); }, "14" + D_("aBrown"), "1 " + D_("aBrown")},
        {"FldDelete", [](auto& r) { On(r, "670"); r.FldDelete(); }, "", "Her Rivers"},
        {"SfdAdd", [](auto& r) { On(r, "670"); r.SfdAdd("u", "http://example.org/"); }, D_("uhttp://example.org/"),
         ""},
        {"SfdInsertBefore", [](auto& r) { On(r, "100", "d"); r.SfdInsertBefore("q", "(Ann Mary)"); },
         D_("q(Ann Mary)") + D_("d1950-"), ""},
        {"SfdInsertAfter", [](auto& r) { On(r, "100", "a"); r.SfdInsertAfter("c", "Dame"); }, D_("cDame"), ""},
        {"SfdChange", [](auto& r) { On(r, "100", "d"); r.SfdChange("d", "1950-2020"); }, D_("d1950-2020") + T, ""},
        {"SetSfdCode", [](auto& r) { On(r, "100", "d"); r.SetSfdCode("c"); }, D_("c1950-"), D_("d1950-")},
        {"SetSfdText", [](auto& r) { On(r, "100", "d"); r.SetSfdText("1951-"); }, D_("d1951-") + T, "1950"},
        {"SfdDelete", [](auto& r) { On(r, "670", "b"); r.SfdDelete(false); }, "", "title page"},
        {"SfdShiftLeft", [](auto& r) { On(r, "670", "b"); r.SfdShiftLeft(); }, D_("btitle page (Ann Brown)") + D_("a"),
         ""},
        {"SfdShiftRight", [](auto& r) { On(r, "670", "a"); r.SfdShiftRight(); },
         D_("btitle page (Ann Brown)") + D_("a"), ""},
        // Leader/05 c: a corrected or revised record; 008/10 c: AACR2 (z, other rules, before).
        {"ChangeLeaderValue", [](auto& r) { r.ChangeLeaderValue(5, "c"); }, "cz  a22", "nz  a22"},
        {"SetLeader", [](auto& r) { r.SetLeader("00000dz  a2200000n  4500"); }, "dz  a22", "nz  a22"},
        {"Change008Value", [](auto& r) { r.Change008Value(10, "c"); }, "010101n| ac", "010101n| az"},
        // Leader/09 blank: MARC-8.
        {"SetCharacterSetOut", [](auto& r) { r.SetCharacterSetOut("M"); }, "nz   22", "nz  a22"},
        {"SetMarcRecordIn",
         [](auto& r) { r.SetMarcRecordIn(BuildRecord({{"001", "sh 85000001"}, {"150", Dollars("  ", "$aRivers")}})); },
         D_("aRivers"), "Brown"},
        {"NewRecord", [](auto& r) { r.NewRecord("z", ""); }, "", "Brown"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedMarcRecord parsed;
        parsed.ReadIso2709(PersonRecord());
        const std::string before = parsed.Iso2709();
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(parsed.Iso2709Kept());
        const unsigned long revision = parsed.Record().Revision();
        c.edit(parsed.Record());
        EXPECT_GT(parsed.Record().Revision(), revision);
        EXPECT_FALSE(parsed.Iso2709Kept());
        const std::string after = parsed.Iso2709();
        EXPECT_NE(after, before);
        if (!c.holds.empty()) {
            EXPECT_NE(after.find(c.holds), std::string::npos);
        }
        if (!c.lost.empty()) {
            EXPECT_EQ(after.find(c.lost), std::string::npos);
        }
        EXPECT_TRUE(parsed.Iso2709Kept());
    }
}

TEST(ParsedMarcRecord, TheTextIsWrittenOnceUntilTheRecordChanges) {
    ParsedMarcRecord parsed;
    const long parsesBefore = RecordTextTallies().Parses;
    parsed.ReadIso2709(PersonRecord());
    EXPECT_EQ(RecordTextTallies().Parses, parsesBefore + 1);

    const long writes = RecordTextTallies().Writes;
    const std::string first = parsed.Iso2709();
    // Reading the record through its views and cursors is no change.
    for (const FieldView field : parsed.Record().Fields()) (void)field.Tag();
    On(parsed.Record(), "670", "b");
    (void)parsed.Record().SfdText();
    EXPECT_EQ(parsed.Iso2709(), first);
    EXPECT_EQ(parsed.Iso2709(), first);
    EXPECT_EQ(RecordTextTallies().Writes, writes + 1) << "asked three times, written once";

    parsed.Record().SfdChange("b", "t.p. (Ann Brown)");
    EXPECT_EQ(RecordTextTallies().Writes, writes + 1) << "an edit alone writes nothing";
    const std::string second = parsed.Iso2709();
    EXPECT_EQ(RecordTextTallies().Writes, writes + 2);
    EXPECT_NE(second.find(D_("bt.p. (Ann Brown)")), std::string::npos);
    EXPECT_EQ(RecordTextTallies().Parses, parsesBefore + 1) << "nothing read again";
}

TEST(ParsedMarcRecord, ACopyIsARecordOfItsOwn) {
    ParsedMarcRecord parsed;
    parsed.Record().SetFldOrderFolder(DARO_CONFIG_DIR);
    parsed.ReadIso2709(BuildRecord({{"001", "n  2001000001"},
                                    {"100", Dollars("1 ", "$aBrown, Ann")},
                                    // Two blanks before the first subfield: the read mends and reports it.
                                    {"670", "    " + Dollars("", "$aHer Rivers, 2001")}}));
    ASSERT_FALSE(parsed.LoadReport().empty());
    const std::string original = parsed.Iso2709();
    const long parses = RecordTextTallies().Parses;

    ParsedMarcRecord copy = parsed.Copy();
    EXPECT_EQ(RecordTextTallies().Parses, parses) << "a copy reads no text";
    EXPECT_EQ(copy.LoadReport(), parsed.LoadReport());
    EXPECT_TRUE(copy.Iso2709Kept());
    On(copy.Record(), "100", "a");
    copy.Record().SfdChange("a", "Brown, Anne");
    // The copy files a field by the shipped order rules, as the original would.
    copy.Record().FldAdd("400", "1 ", D_("aBrown, A."));
    const std::string changed = copy.Iso2709();
    EXPECT_NE(changed.find(D_("aBrown, Anne")), std::string::npos);
    EXPECT_LT(changed.find(D_("aBrown, Anne")), changed.find(D_("aBrown, A.")));
    EXPECT_LT(changed.find(D_("aBrown, A.")), changed.find(D_("aHer Rivers")));

    EXPECT_TRUE(parsed.Iso2709Kept());
    EXPECT_EQ(parsed.Iso2709(), original);
    EXPECT_EQ(parsed.Record().FldCount(), 3);
    // The original's cursors and order key still work on its own store.
    parsed.Record().FldAdd("400", "1 ", D_("aBrown, A. M."));
    EXPECT_NE(parsed.Iso2709().find(D_("aBrown, A. M.")), std::string::npos);
    EXPECT_EQ(copy.Iso2709().find("A. M."), std::string::npos);
}

// An empty record made when it is first asked for answers every call as one made at once:
// a copy, its kept text, its written text, and the same record object at each ask.
TEST(ParsedMarcRecord, AnEmptyRecordAnswersEveryCallAsOneMadeAtOnce) {
    Utf8MarcRecordClass made;
    const std::string empty = made.MarcRecordOut();
    {
        const ParsedMarcRecord parsed;
        EXPECT_FALSE(parsed.Iso2709Kept());
        ParsedMarcRecord copy = parsed.Copy();
        EXPECT_EQ(copy.Record().FldCount(), 0);
        EXPECT_EQ(copy.Iso2709(), empty);
        EXPECT_TRUE(copy.Iso2709Kept());
        EXPECT_EQ(&parsed.Record(), &parsed.Record());
        EXPECT_EQ(parsed.Record().Revision(), made.Revision());
    }
    ParsedMarcRecord kept;
    kept.KeepWrittenText("text");
    EXPECT_TRUE(kept.Iso2709Kept());
    EXPECT_EQ(kept.Iso2709(), "text");
    ParsedMarcRecord moved(std::move(kept));
    EXPECT_EQ(moved.Iso2709(), "text");
    ParsedMarcRecord read;
    read.ReadIso2709(PersonRecord());
    EXPECT_EQ(read.Record().FldCount(), 4);
}

// A working record keeps the memory of the largest record it held; a copy of it holds its
// record now and nothing of the one before: written, it is the record; edited past the
// room its fields and subfields had (new fields, a field's subfields beyond five), it
// takes the edits as the same record read afresh takes them; the working record itself
// is left as it was.
TEST(ParsedMarcRecord, ACopyOfAWorkingRecordThatHeldALargerRecordIsTheRecordNow) {
    std::vector<std::pair<std::string, std::string>> large = {{"001", "n  2001000009"},
                                                              {"008", "010101n| azannaabn          |a aaa      "},
                                                              {"100", Dollars("1 ", "$aGreen, Ann,$cDr.,$d1900-1980,$eauthor")}};
    for (int i = 0; i < 60; ++i)
        large.push_back({"670", Dollars("  ", "$aWork " + std::to_string(i) + ", 1990:$bp. 1$ustuff$wone$xtwo$zthree")});
    Utf8MarcRecordClass working, fresh;
    for (Utf8MarcRecordClass* r : {&working, &fresh}) r->SetFldOrderFolder(DARO_CONFIG_DIR);
    working.SetMarcRecordIn(BuildRecord(large));
    working.SetMarcRecordIn(PersonRecord());
    fresh.SetMarcRecordIn(PersonRecord());
    const std::string asRead = working.MarcRecordOut();
    ASSERT_EQ(asRead, fresh.MarcRecordOut());

    const std::unique_ptr<Utf8MarcRecordClass> copy = working.CopyOfRecord();
    EXPECT_EQ(copy->FldCount(), 4);
    EXPECT_EQ(copy->MarcRecordOut(), asRead);
    for (Utf8MarcRecordClass* r : {copy.get(), &fresh}) {
        On(*r, "670", "b");
        for (const char* code : {"c", "d", "e", "f", "g", "h"}) r->SfdAdd(code, std::string("added ") + code);
        for (int i = 0; i < 12; ++i) r->FldAdd("670", "  ", D_("aAdded " + std::to_string(i) + ", 2001"));
        On(*r, "100", "d");
        r->SfdChange("d", "1950-2020");
    }
    const std::string edited = copy->MarcRecordOut();
    EXPECT_EQ(edited, fresh.MarcRecordOut());
    EXPECT_EQ(copy->FldCount(), 16);
    EXPECT_NE(edited.find(D_("hadded h")), std::string::npos);
    EXPECT_NE(edited.find(D_("aAdded 11, 2001")), std::string::npos);
    EXPECT_NE(edited.find(D_("d1950-2020")), std::string::npos);
    EXPECT_EQ(working.MarcRecordOut(), asRead);
    EXPECT_EQ(working.FldCount(), 4);
}
