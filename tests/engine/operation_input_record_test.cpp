// The operations take their input record as File, Open hands it on (the record the list
// read) or as a driver's text (InputRecordText): both make the same record, and
// the record handed on is not read again from text.

#include "operations_test_support.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "record/model/parsed_record.h"
#include "record/model/record_text_tally.h"

namespace {

// An ISO 2709 record with its 005's time blanked: the two roads of a comparison run in turn,
// and a second may pass between them.
std::string WithoutTimeOfChange(std::string record) {
    if (record.size() < 24) return record;
    const size_t base = static_cast<size_t>(std::atoi(record.substr(12, 5).c_str()));
    for (size_t at = 24; at + 12 <= record.size() && record[at] != '\x1E'; at += 12) {
        if (record.compare(at, 3, "005") != 0) continue;
        const size_t length = static_cast<size_t>(std::atoi(record.substr(at + 3, 4).c_str()));
        const size_t start = base + static_cast<size_t>(std::atoi(record.substr(at + 7, 5).c_str()));
        if (length > 1 && start + length <= record.size()) record.replace(start, length - 1, length - 1, '0');
    }
    return record;
}

std::string RecordOf(const std::string& file, int which) {
    return ReadRecords(Fixture(file)).at(static_cast<size_t>(which));
}

// The record as File, Open's list reads it: read once, in the set its Leader/09 names.
ParsedMarcRecord AsListed(const std::string& text) {
    ParsedMarcRecord listed;
    if (text.size() > 9 && text[9] != 'a') listed.Record().SetCharacterSetIn("M");
    listed.ReadIso2709(text);
    return listed;
}

struct Made {
    int result = 0;
    std::string record;
    RecordTextTally counted;
};

class OperationInputTest : public OperationsTest {
protected:
    // One operation on `text`, its input handed over as the record or as the text.
    Made Run(bool asRecord, const std::string& text, const std::function<int(SlotRecord)>& operation) {
        ParsedMarcRecord listed = AsListed(text);
        const RecordTextTally before = RecordTextTallies();
        SlotRecord input;
        if (asRecord)
            input.Set(std::move(listed));
        else
            input = InputRecordText(text);
        Made made;
        made.result = operation(std::move(input));
        made.record = Operations().MarcOut.Text();
        made.counted.Parses = RecordTextTallies().Parses - before.Parses;
        made.counted.Writes = RecordTextTallies().Writes - before.Writes;
        return made;
    }
    int CreateFromInputs(SlotRecord input, const std::string& tag, const std::string& ind, const std::string& heading) {
        InputTag_Let(tag);
        InputInd_Let(ind);
        InputField_Let(D(heading));
        EngineOption::SetNo670b(true);
        return DaroridudAvirad_Sub(std::move(input));
    }
};

TEST_F(OperationInputTest, CreateTakesTheRecordHandedOnWithoutReadingIt) {
    const struct {
        const char* name;
        std::string record;
        const char* tag;
        const char* ind;
        const char* heading;
    } cases[] = {
        {"LC record, the author's 100", RecordOf("chabon.mrc", 0), "100", "1 ", "$aChabon, Michael."},
        {"LC record, a topical 650", RecordOf("chabon.mrc", 0), "650", " 0", "$aHeroes in mass media."},
        {"LC record, the second one's 100", RecordOf("chabon.mrc", 1), "100", "1 ", "$aChabon, Michael."},
        {"a meeting's 711", RecordOf("../scripts/records/create.mrc", 0), "711", "2 ",
         "$aAnnual International Symposium on Fluid Dynamics"},
        {"a French personal name with diacritics", RecordOf("../scripts/records/create.mrc", 1), "100", "1 ",
         "$aSaint-Aubert, Luc de Varenne,$cduc de,$d1700-1760."},
        {"a corporate 710", RecordOf("../scripts/records/create.mrc", 2), "710", "1 ",
         "$aUnited States.$bCongress.$bHouse.$bCommittee on Science."},
    };
    for (const auto& c : cases) {
        const auto create = [&](SlotRecord input) { return CreateFromInputs(std::move(input), c.tag, c.ind, c.heading); };
        const Made byText = Run(false, c.record, create);
        const Made byRecord = Run(true, c.record, create);
        ASSERT_EQ(byText.result, kOperationDone) << c.name << ": " << byText.record;
        EXPECT_EQ(byRecord.result, byText.result) << c.name;
        EXPECT_EQ(WithoutTimeOfChange(byRecord.record), WithoutTimeOfChange(byText.record)) << c.name;
        // The text road reads the input once into the working record; the record's road not.
        EXPECT_EQ(byRecord.counted.Parses, byText.counted.Parses - 1) << c.name;
        EXPECT_EQ(byRecord.counted.Writes, byText.counted.Writes) << c.name;
    }
}

TEST_F(OperationInputTest, ModifyTakesTheRecordHandedOnWithoutReadingIt) {
    for (int which = 0; which < 6; ++which) {
        const std::string record = RecordOf("auth-subset100.mrc", which);
        const auto modify = [](SlotRecord input) {
            bool fromFile = true;
            return AuthorityModify_Sub(input, fromFile);
        };
        const Made byText = Run(false, record, modify);
        const Made byRecord = Run(true, record, modify);
        const std::string where = "auth-subset100.mrc record " + std::to_string(which + 1);
        ASSERT_EQ(byText.result, kOperationDone) << where << ": " << byText.record;
        EXPECT_EQ(byRecord.result, byText.result) << where;
        EXPECT_EQ(WithoutTimeOfChange(byRecord.record), WithoutTimeOfChange(byText.record)) << where;
        EXPECT_EQ(byRecord.counted.Parses, byText.counted.Parses - 1) << where;
        EXPECT_EQ(byRecord.counted.Writes, byText.counted.Writes) << where;
        // The record modified is the file's with the modifying agency added (040 $d).
        Utf8MarcRecordClass made;
        made.SetMarcRecordIn(byRecord.record);
        ASSERT_TRUE(made.FldFindFirst("040", "")) << where;
        EXPECT_NE(made.FldText().find("\x1F" "dXyZ"), std::string::npos) << where;
    }
}

// An empty record handed on is no input, as an empty text is.
TEST_F(OperationInputTest, EmptyInputIsNoRecordOnEitherRoad) {
    SlotRecord input;
    input.Set(ParsedMarcRecord());
    EXPECT_TRUE(input.HoldsNoRecord());
    EXPECT_EQ(CreateFromInputs(std::move(input), "100", "1 ", "$aChabon, Michael."), kOperationError);
    EXPECT_EQ(Operations().MarcOut.Text(), "Authority create error: No MarcIn1 provided");
}

}  // namespace
