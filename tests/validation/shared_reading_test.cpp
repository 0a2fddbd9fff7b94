// What the steps of a run share: the fields read once, and the coded-subfield lookup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "validation_test_support.h"

using namespace validation_test;

namespace {

class SharedReading : public ConfiguredValidator {};

std::vector<std::string> ReadingLines(const std::vector<ValidatorField>& fields) {
    std::vector<std::string> out;
    for (const ValidatorField& f : fields)
        out.push_back(std::to_string(f.Pointer) + " " + f.Tag + " [" + f.Indicators + "] " + f.Text);
    return out;
}

std::string ReadingRecord() {
    return BuildRecord("00000nz  a2200000n  4500", {{"001", "n  1"},
                                                      {"008", "021207n| acannaabn          |a aaa      "},
                                                      {"100", "1 $aLovell, Ada,$d1950-"},
                                                      {"400", "1 $aLovell, A."},
                                                      {"670", "  $aA book, 2001"}});
}

int ReadingPointerOf(Utf8MarcRecordClass& record, const std::string& tag) {
    for (const ValidatorField& f : ReadRecordFields(record))
        if (f.Tag == tag) return f.Pointer;
    return -1;
}

// Each edit leaves the kept reading behind: the next one is read afresh, and a step that
// still holds the old reading keeps it as it was.
TEST_F(SharedReading, KeptFieldsServeOnlyWhileTheRecordStaysAsRead) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(ReadingRecord());
    const auto first = v_->RecordFieldsNow(record);
    const std::vector<std::string> before = ReadingLines(*first);
    EXPECT_EQ(before, ReadingLines(ReadRecordFields(record)));
    EXPECT_EQ(v_->RecordFieldsNow(record).get(), first.get());

    struct Edit {
        const char* what;
        std::string tag;
        std::string text;  // "" deletes the field
        std::string seen;  // in the fresh reading
    };
    const std::vector<Edit> edits = {
        {"same length, one octet", "400", "\x1F" "aLovell, B.", "Lovell, B."},
        {"subfield code only", "400", "\x1F" "bLovell, B.", "\x1F" "bLovell, B."},
        {"subfield added", "670", "\x1F" "aA book, 2001" "\x1F" "bp. 3", "\x1F" "bp. 3"},
        {"control data", "001", "n  2", "n  2"},
        {"field deleted", "670", "", ""},
    };
    std::shared_ptr<const std::vector<ValidatorField>> last = first;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        const std::vector<std::string> held = ReadingLines(*last);
        record.SetFldPointer(ReadingPointerOf(record, e.tag));
        if (e.text.empty()) record.FldDelete();
        else record.SetFldText(e.text);
        const auto fresh = v_->RecordFieldsNow(record);
        EXPECT_NE(fresh.get(), last.get());
        EXPECT_EQ(ReadingLines(*fresh), ReadingLines(ReadRecordFields(record)));
        EXPECT_EQ(ReadingLines(*last), held);
        bool found = false;
        for (const std::string& line : ReadingLines(*fresh)) found = found || line.find(e.seen) != std::string::npos;
        if (e.text.empty()) { EXPECT_EQ(ReadingPointerOf(record, e.tag), -1); }
        else EXPECT_TRUE(found);
        last = fresh;
    }
    EXPECT_EQ(ReadingLines(*first), before);
}

// A reading no step holds is brought up to date in place from record to record: fields
// that stay are kept, changed ones read again, the list grows and shrinks with the record.
TEST_F(SharedReading, UnheldReadingFollowsEachRecordInPlace) {
    const std::vector<std::string> records = {
        ReadingRecord(),
        BuildRecord("00000nz  a2200000n  4500", {{"001", "n  1"},
                                                 {"008", "021207n| acannaabn          |a aaa      "},
                                                 {"100", "1 $aLovell, Ada,$d1950-"},
                                                 {"400", "1 $aLovell, A."},
                                                 {"400", "1 $aLovell, Ada L."},
                                                 {"670", "  $aA book, 2001$bp. 3"},
                                                 {"670", "  $aAnother, 2003"}}),
        BuildRecord("00000nz  a2200000n  4500", {{"001", "n  2"}, {"100", "0 $aAda"}}),
        BuildRecord("00000nz  a2200000n  4500", {{"001", "n  2"}, {"100", "0 $aAda"}, {"400", "0 $bAda"}}),
        BuildRecord("00000nz  a2200000n  4500", {{"001", "n  2"}, {"100", "1 $aAda"}, {"400", "0 $bAda"}}),
        ReadingRecord(),
    };
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    const std::vector<ValidatorField>* kept = nullptr;
    for (size_t r = 0; r < records.size(); ++r) {
        SCOPED_TRACE(r);
        record.SetMarcRecordIn(records[r]);
        const std::vector<std::string> wanted = ReadingLines(ReadRecordFields(record));
        const auto reading = v_->RecordFieldsNow(record);
        EXPECT_EQ(ReadingLines(*reading), wanted);
        if (kept != nullptr) {
            EXPECT_EQ(reading.get(), kept) << "not refreshed in place";
        }
        kept = reading.get();
    }
    // A field changed within a record is read again in place as well.
    record.SetFldPointer(ReadingPointerOf(record, "400"));
    record.SetFldText("\x1F" "aLovell, B.");
    const auto reading = v_->RecordFieldsNow(record);
    EXPECT_EQ(ReadingLines(*reading), ReadingLines(ReadRecordFields(record)));
}

// The hashed lookup answers as a search of the list would, for keys of the list's form
// and for any other.
TEST_F(SharedReading, CodedSubfieldLookupAnswersAsTheListDoes) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    const std::string& list = v_->CodedSubfieldList();
    ASSERT_FALSE(list.empty());
    std::vector<std::string> tags;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(at, end - at);
        EXPECT_TRUE(v_->IsCodedSubfield(item)) << item;
        if (item.size() > 4) tags.push_back(item.substr(1, 3));
        at = end + 1;
    }
    const std::string codes = "abcdefghijklmnopqrstuvwxyz0123456789";
    int matched = 0;
    for (const std::string& tag : tags)
        for (const char* block : {"A", "B", "H"})
            for (char code : codes) {
                const std::string key = block + tag + "/" + code;
                const bool listed = list.find(key) != std::string::npos;
                EXPECT_EQ(v_->IsCodedSubfield(key), listed) << key;
                matched += listed ? 1 : 0;
            }
    EXPECT_GT(matched, 0);
    for (const std::string key : {"043/a", "A043", "A043/a,", "", ",A04", "A0430/a", "Z999/z"})
        EXPECT_EQ(v_->IsCodedSubfield(key), list.find(key) != std::string::npos) << key;
}

}  // namespace
