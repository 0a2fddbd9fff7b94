#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "record/marc_record_test_support.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;

// Every real authority record of the fixtures validated in change mode with every switch
// of both halves of the fix-ups on, written out and read back by yaz-marcdump: no warning, every record.
TEST(FixupsRealRecords, ChangedRecordsReadBackWithoutAWarning) {
    validation_test::fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder, false);
    v->SetConvertDecimalCoordinates(true);
    v->SetForceRdaGenderToLcdgt(true);
    v->SetDuplicateIso375AsLcdgt(true);
    v->SetAllowEdtfInSAndT(true);
    v->SetPropagate370Country(true);
    v->SetReplicate410Initials(true);
    // What the host does for every record it opens.
    auto open = [&](Utf8MarcRecordClass& record) {
        record.FldFindFirst("1", "");
        const std::string tag = record.FldTag();
        v->ResetForNewRecord();
        v->SetHeadingType(tag == "110" || tag == "111" ? 5 : tag == "100" ? 4 : 0);
    };
    const validation_test::fs::path out = validation_test::NewTempFolder("fixups-out") / "changed.mrc";
    std::ofstream file(out, std::ios::binary);
    int records = 0, changes = 0;
    for (const char* name : {"auth-1066.mrc", "auth-subset100.mrc", "auth-names-670.mrc"}) {
        for (const std::string& iso : marc_test::Records(marc_test::Fixture(name))) {
            if (iso.size() < 25 || iso[6] != 'z') continue;
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetMarcRecordIn(iso);
            open(record);
            MessageCentral().ResetAll();
            v->ValidateMarcRecordUsingMarcObject(record);
            changes += MessageCentral().ChangeMessageCount();
            const std::string written = record.MarcRecordOut();
            ASSERT_FALSE(written.empty()) << name << " record " << records;
            file << written;
            ++records;
        }
    }
    for (const char* name : {"evergreen-auth_lc.xml", "n2015013824.marcxml.xml", "no2021084916.marcxml.xml",
                             "sh2001011656.marcxml.xml"}) {
        std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/" + name, std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t at = xml.find("<marcxml:record"); at != std::string::npos; at = xml.find("<marcxml:record", at + 1)) {
            const size_t end = xml.find("</marcxml:record>", at);
            ASSERT_NE(end, std::string::npos);
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetXmlRecordIn(xml.substr(at, end + 17 - at));
            open(record);
            MessageCentral().ResetAll();
            v->ValidateMarcRecordUsingMarcObject(record);
            changes += MessageCentral().ChangeMessageCount();
            file << record.MarcRecordOut();
            ++records;
        }
    }
    file.close();
    ASSERT_GT(records, 100);
    EXPECT_GT(changes, 0) << "the steps had something to do";
    const std::string warnings =
        marc_test::RunCommand("yaz-marcdump -i marc -o line '" + out.string() + "' 2>&1 >/dev/null");
    EXPECT_EQ(warnings, "");
    const std::string lines = marc_test::RunCommand("yaz-marcdump -i marc -o line '" + out.string() + "' 2>/dev/null");
    int read = 0;
    for (size_t at = 0; (at = lines.find("\n\n", at)) != std::string::npos; at += 2) ++read;
    EXPECT_EQ(read, records);
}

}  // namespace
