#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "romanization/romanization_samples.h"

namespace {

TEST(RomanizationSamples, ReadsQuotedFieldsAndAByteOrderMark) {
    const auto rows = ReadRomanizationSamples("\xEF\xBB\xBFru,\"a, \"\"b\"\"\",c\r\nru,x,y,r2s,\"{\"\"capitalize\"\": \"\"first\"\"}\"\n\nlone\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Key, "ru");
    EXPECT_EQ(rows[0].Source, "a, \"b\"");
    EXPECT_EQ(rows[0].Expected, "c");
    EXPECT_EQ(rows[1].Direction, "r2s");
    EXPECT_EQ(rows[1].Options, "{\"capitalize\": \"first\"}");
}

// The shipped language files agree with the sample conversions at least as often as
// the committed baseline says, language by language and direction by direction.
TEST(RomanizationSamples, ShippedFilesKeepTheirAgreement) {
    const auto agreement = RomanizationSampleAgreement(DARO_CONFIG_DIR, DARO_FIXTURES_DIR "/romanization");
    std::ifstream in(DARO_FIXTURES_DIR "/romanization/agreement_baseline.tsv");
    ASSERT_TRUE(in) << "no baseline";
    std::map<std::pair<std::string, std::string>, int> baseline;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key, direction, rows, agreeing;
        std::getline(s, key, '\t');
        std::getline(s, direction, '\t');
        std::getline(s, rows, '\t');
        std::getline(s, agreeing, '\t');
        baseline[{key, direction}] = std::stoi(agreeing);
    }
    int rows = 0, agreeing = 0;
    for (const auto& a : agreement) {
        rows += a.Rows;
        agreeing += a.Agreeing;
        const auto b = baseline.find({a.Key, a.Direction});
        if (b != baseline.end()) {
            EXPECT_GE(a.Agreeing, b->second) << a.Key << " " << a.Direction;
        }
    }
    EXPECT_GT(rows, 7000);
    EXPECT_GT(agreeing, 0);
}

}  // namespace
