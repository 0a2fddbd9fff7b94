#include "sources/unimarc/unimarc_conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

class UnimarcConversionTest : public WikimediaTest {
 protected:
  void SetUp() override {
    WikimediaTest::SetUp();
    UnimarcHelpers helpers;
    helpers.countryName = [](const std::string& code) { return code == "FR" ? std::string("France") : std::string(); };
    helpers.parseCodedDates = [](const std::string& code, const std::string& text, std::string& start,
                                 std::string& end) {
      start = code == "a" ? text.substr(0, 4) : "";
      end = code == "b" ? text.substr(0, 4) : "";
    };
    SetUnimarcHelpers(helpers);
    target_.NewRecord("z", "n");
  }
  void TearDown() override {
    SetUnimarcHelpers({});
    WikimediaTest::TearDown();
  }
  void Convert(const std::string& tag, const std::string& indicators, const std::string& text) {
    UnimarcConversion::UnimarcToMarc21(tag, indicators, D(text), target_, pending_);
  }
  std::vector<std::string> Lines() { return DataLines(target_); }
  Utf8MarcRecordClass target_;
  std::string pending_;
};

TEST_F(UnimarcConversionTest, HeadingsTakeTheirTagsIndicatorsAndSubfields) {
  struct Case {
    const char* tag;
    const char* indicators;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"200", " 1", "$aDupont$bJean$f1550-1620", "100 1  $aDupont, Jean$d1550-1620"},
      {"200", " 1", "$aDupont,$bJean", "400 1  $aDupont, Jean"},
      {"700", " 0", "$aXx$gYy", "700 0  $aXx$qYy"},
      {"210", "1 ", "$aAa$cBb$dCc$eDd$fEe", "411 2  $aAa Bb$bCc$cDd$dEe"},
      {"510", "0 ", "$aAa$dBb", "510 2  $aAa$bBb"},
      {"215", "  ", "$aAa$xBb$yCc", "451    $aAa"},
      {"520", "  ", "$aAa$fBb", "500 3  $aAa$dBb"},
  };
  for (const Case& c : cases) {
    Convert(c.tag, c.indicators, c.text);
    EXPECT_EQ(Lines().back(), c.expected) << c.tag << " " << c.text;
  }
  EXPECT_EQ(Lines().front(), "100 1  $aDupont, Jean$d1550-1620") << "the first authorized heading takes the 1XX";
}

TEST_F(UnimarcConversionTest, CodedAndNoteFields) {
  Convert("100", "  ", "$a20050110afrey50");
  EXPECT_EQ(target_.Get008Value(0, 6), "050110");
  EXPECT_EQ(target_.Get008Value(33, 1), "a");
  EXPECT_EQ(LinesOf(target_, "040"), (std::vector<std::string>{"040    $bfre"}));
  Convert("103", "  ", "$a19000101$b19500101");
  EXPECT_EQ(LinesOf(target_, "046"), (std::vector<std::string>{"046    $s1900", "046    $t1950"}));
  Convert("102", "  ", "$aFR$aZZ");
  EXPECT_EQ(LinesOf(target_, "370"), (std::vector<std::string>{"370    $cFrance"}));
  Convert("301", "  ", "$aAa$bBb$aCc");
  EXPECT_EQ(LinesOf(target_, "370"), (std::vector<std::string>{"370    $cFrance$aAa$bBb", "370    $aCc"}));
  Convert("356", "  ", "$aFR$2iso3166");
  Convert("356", "  ", "$aFR$2other");
  EXPECT_EQ(LinesOf(target_, "043"), (std::vector<std::string>{"043    $cFR$2iso3166"}));
  EXPECT_EQ(LinesOf(target_, "680"), (std::vector<std::string>{"680    $aFR$2other"}));
  Convert("676", "  ", "$a944$v22$zfre");
  Convert("675", "  ", "$a94$b99");
  EXPECT_EQ(LinesOf(target_, "083"), (std::vector<std::string>{"083 74 $a944$222 fre"}));
  EXPECT_EQ(LinesOf(target_, "080"), (std::vector<std::string>{"080    $a94 to 99"}));
  Convert("050", "  ", "$aX0A-2009-000000A1-1");
  EXPECT_EQ(LinesOf(target_, "024"), (std::vector<std::string>{"024 7  $aX0A-2009-000000A1-1$2istc"}));
  Convert("123", "  ", "$de0010000$fn0450000");
  EXPECT_EQ(LinesOf(target_, "034"), (std::vector<std::string>{"034    $dE0010000$fN0450000"}));
  Convert("106", "  ", "$a2");
  EXPECT_EQ(target_.Get008Value(14, 2), "ba");
  Convert("150", "  ", "$ab");
  EXPECT_EQ(target_.Get008Value(28, 1), "s");
  Convert("340", "  ", "$aA painter.");
  EXPECT_EQ(LinesOf(target_, "678"), (std::vector<std::string>{"678 1  $aA painter."})) << "no 100 yet";
  const size_t before = Lines().size();
  for (const char* tag : {"035", "801", "856", "999", "003"}) Convert(tag, "  ", "$aX");
  EXPECT_EQ(Lines().size(), before);
  Convert("005", "", "20200131");
  EXPECT_EQ(std::string((*target_.FindFields("005").begin()).ControlData()), "20200131000000.0");
}

TEST_F(UnimarcConversionTest, TheUnimarcHeadingsOfARealCluster) {
  std::ifstream file(std::string(DARO_FIXTURES_DIR) + "/web/17281333.viaf.xml", std::ios::binary);
  const std::string cluster((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> converted;
  for (size_t at = 0; (at = cluster.find("dtype=\"UNIMARC\" ind1=\"", at)) != std::string::npos; ++at) {
    const std::string opening = cluster.substr(at, cluster.find('>', at) - at);
    if (opening.find("tag=\"200\"") == std::string::npos) continue;
    const std::string indicators = opening.substr(22, 1) + opening.substr(opening.find("ind2=\"") + 6, 1);
    const size_t end = cluster.find("</ns2:datafield>", at);
    std::string text;
    for (size_t sub = cluster.find("<ns2:subfield code=\"", at); sub < end; sub = cluster.find("<ns2:subfield code=\"", sub + 1)) {
      const size_t value = cluster.find('>', sub) + 1;
      text += "$" + cluster.substr(sub + 20, 1) + cluster.substr(value, cluster.find('<', value) - value);
    }
    target_.NewRecord("z", "n");
    Convert("200", indicators, text);
    converted.push_back(LinesOf(target_, "100").at(0));
    YazReadBack(target_.MarcRecordOut());
  }
  EXPECT_EQ(converted, (std::vector<std::string>{"100 1  $aArago, Jacques", "100    $aArago, Jacques$d1790-1855$7ba0yba0y$8fre$90",
                                                 "100 1  $aArago, Jacques,$d1790-1855"}));
}

}  // namespace
