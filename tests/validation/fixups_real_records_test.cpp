// Real authority records through the whole validator in change mode, every fix-up on:
// what it writes reads back through yaz-marcdump without a warning.

#include "fixups_support.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "record/marc_record_test_support.h"

using namespace fixups_test;

namespace {

class FixupsOnRealRecords : public FixupTest {};

TEST_F(FixupsOnRealRecords, ChangedRecordsReadBackWithoutAWarning) {
    if (marc_test::RunCommand("command -v yaz-marcdump").empty()) GTEST_SKIP() << "yaz-marcdump not installed";
    v_->SetPropagate370Country(true);
    v_->SetReplicate410Initials(true);
    const fs::path out = NewTempFolder("fixups-real") / "changed.mrc";
    size_t records = 0, modified = 0;
    {
        std::ofstream file(out, std::ios::binary);
        for (const char* name : {"auth-1066.mrc", "auth-subset100.mrc", "auth-names-670.mrc"}) {
            for (const std::string& iso : ReadRecords(fs::path(DARO_FIXTURES_DIR) / "records" / name)) {
                Utf8MarcRecordClass record;
                record.SetCharacterSetOut("U");
                record.SetMarcRecordIn(iso);
                if (record.MarcRecordIn().empty()) continue;
                record.FldFindFirst("1", "");
                const std::string tag = record.FldTag();
                v_->ResetForNewRecord();
                v_->SetHeadingType(tag == "110" || tag == "111" ? 5 : tag == "100" ? 4 : 0);
                v_->SetMakeNoChange(false);
                MessageCentral().ResetAll();
                if (v_->ValidateMarcRecordUsingMarcObject(record)) ++modified;
                file << record.MarcRecordOut();
                ++records;
            }
        }
    }
    ASSERT_GT(records, 1000u);
    EXPECT_GT(modified, 0u);
    const std::string dump = marc_test::RunCommand("yaz-marcdump -i marc -o line '" + out.string() + "' 2>&1");
    std::istringstream lines(dump);
    std::string line, warnings;
    size_t leaders = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '(') warnings += line + "\n";
        // The leader line of each record: 24 characters, the length first, type "z".
        if (line.size() == 24 && line.find_first_not_of("0123456789") == 5 && line[6] == 'z') ++leaders;
    }
    EXPECT_TRUE(warnings.empty()) << warnings.substr(0, 2000);
    EXPECT_EQ(leaders, records);
}

}  // namespace
