#include "sources/gazetteers/gnis_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "sources/wikimedia/wikipedia_digestion.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;
using HandleWebResource1::GnisCoordinateTo034;

TEST(GnisText, CellsAndCoordinates) {
  std::string text = "\r\n\t*Aa\tBb \r\n\r\nCc";
  EXPECT_EQ(HandleWebResource1::NextSummaryReportCell(text), "Aa");
  EXPECT_EQ(HandleWebResource1::NextSummaryReportCell(text), "Bb ");
  EXPECT_EQ(HandleWebResource1::NextSummaryReportCell(text), "Cc");
  EXPECT_EQ(text, "");
  struct Case {
    const char* in;
    bool decimal;
    const char* out;
  };
  const Case cases[] = {
      {"-77.0366", true, "-077.0366"},     {"38.8951", true, "038.8951"},   {"1234.5", true, "1234.5"},
      {"38\xC2\xB0" "53'42\"N", false, "N0385342"}, {"38\xC2\xB0" "53'42.5\"N", false, "N0385342.5"},
      {"38\xC2\xB0" "53'5.5\"N", false, "N0385305.5"}, {"38\xC2\xB0" "53'.5\"N", false, "N0385300.5"},
      {"38\xC2\xB0" "53'42\"n", false, "38\xC2\xB0" "53'42\"n"},
  };
  for (const Case& c : cases) EXPECT_EQ(GnisCoordinateTo034(c.in, c.decimal), c.out) << c.in;
}

class GnisReport : public WikimediaTest {
 protected:
  void SetUp() override {
    WikimediaTest::SetUp();
    SetWebDigestionViaf(&viaf_);
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int, const std::string&) {
      finished_ = DataFieldLines(record);
      finishedRecord_ = record.MarcRecordOut();
    });
    std::ifstream file(std::string(DARO_FIXTURES_DIR) + "/gazetteers/gnis_summary_report.txt", std::ios::binary);
    report_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  void TearDown() override {
    SetWebDigestionViaf(nullptr);
    SetWebDigestionFinish(nullptr);
    WikimediaTest::TearDown();
  }
  void Open(const std::vector<std::pair<std::string, std::string>>& fields) { OpenSessionRecord(fields); }
  std::vector<std::string> Candidates(const std::string& tag) {
    std::vector<std::string> lines;
    for (const std::string& line : viaf_.candidates) {
      if (line.rfind(tag, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  AcceptingViaf viaf_;
  std::vector<std::string> finished_;
  std::string finishedRecord_;
  std::string report_;
};

TEST_F(GnisReport, AReportGivesVariantsCoordinatesAndFacts) {
  Open({{"151  ", "$aAaville (Ruritania)"}});
  EXPECT_TRUE(HandleWebResource1::DigestWebResourceByKind(15, report_));
  EXPECT_TRUE(dialogs_.questions.empty()) << "the report names the heading";
  EXPECT_EQ(Candidates("451"), (std::vector<std::string>{"451    $aAa Township (Ruritania)", "451    $aBb Hill (Ruritania)"}));
  EXPECT_EQ(Candidates("034"), (std::vector<std::string>{"034    $d-077.0364$e-077.0364$f038.8951$g038.8951$2gnis",
                                                         "034    $dW0770211$eW0770211$fN0385342$gN0385342$2gnis"}));
  EXPECT_EQ(GatheredElements().Value("Feature ID"), "1234567");
  EXPECT_EQ(GatheredElements().Value("class"), "Populated Place");
  EXPECT_EQ(GatheredElements().Value("census code"), "12345");
  EXPECT_EQ(GatheredElements().Value("OPM code"), "111");
  EXPECT_EQ(GatheredElements().Value("variants"), "Aa Township; Bb Hill; Aaville");
  EXPECT_EQ(GatheredElements().Value("state"), "Ruritania");
  EXPECT_EQ(GatheredElements().Value("county"), "Aa County");
  EXPECT_FALSE(WebChain().GazetteerReviewMode);
  EXPECT_NE(YazReadBack(finishedRecord_).find("451    $a Bb Hill (Ruritania)"), std::string::npos);
}

TEST_F(GnisReport, AFlipWaitsForTheReview) {
  Open({{"151  ", "$aCc (Ruritania)"}, {"451  ", "$aAaville (Ruritania)"}, {"781 0", "$zRuritania$zCc"}});
  const std::string opened = Session().SessionSlots[0].RecordText();
  dialogs_.yes = true;
  HandleWebResource1::DigestWebResourceByKind(15, report_);
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_NE(dialogs_.questions[0].find("Do you want to 'flip' the 151 in this record?"), std::string::npos);
  EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened) << "nothing is written before the review ends";
  bool flipped = false, old = false, stale = false;
  for (const std::string& line : finished_) {
    flipped |= line == "151    $aAaville (Ruritania)";
    old |= line == "451    $wnne$aCc (Ruritania)";
    stale |= line == "451    $aAaville (Ruritania)";
  }
  EXPECT_TRUE(flipped && old && !stale);
}

TEST_F(GnisReport, Refusals) {
  Open({{"110 2", "$aXx$bYy"}});
  EXPECT_FALSE(HandleWebResource1::DigestWebResourceByKind(15, report_));
  EXPECT_EQ(env_.view.messages.back(), "|You cannot apply GNIS data to an authority record if the record's 110 field "
                                       "record contains more than just subfield $a");
  Open({{"100 1", "$aXx"}});
  EXPECT_FALSE(HandleWebResource1::DigestWebResourceByKind(15, report_));
  Open({{"151  ", "$aAaville"}});
  EXPECT_FALSE(HandleWebResource1::DigestWebResourceByKind(15, "nothing of a report"));
  EXPECT_EQ(env_.view.messages.back().rfind("|Can't use the text in the clipboard.", 0), 0u);
  EXPECT_TRUE(finished_.empty());
}

}  // namespace
