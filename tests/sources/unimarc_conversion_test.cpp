#include "sources/unimarc/unimarc_conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "sources/viaf/viaf_class.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

class UnimarcConversionTest : public WikimediaTest {
 protected:
  void SetUp() override {
    WikimediaTest::SetUp();
    ViafState().ConfigFolder = DARO_CONFIG_DIR;
    ViafClassAssistant1::ForgetIso3166Table();
    target_.NewRecord("z", "n");
  }
  void TearDown() override {
    ViafState().ConfigFolder.clear();
    ViafClassAssistant1::ForgetIso3166Table();
    WikimediaTest::TearDown();
  }
  void Convert(const std::string& tag, const std::string& indicators, const std::string& text) {
    UnimarcConversion::UnimarcToMarc21(tag, indicators, D(text), target_, pending_);
  }
  std::vector<std::string> Lines() { return DataFieldLines(target_); }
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
  Convert("103", "  ", "$ad17900310 d18550100$b1790");
  EXPECT_EQ(LinesOf(target_, "046"), (std::vector<std::string>{"046    $s1790-03-10$t1855-01", "046    $s1790"}));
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

// What the VIAF digestion's helpers do to the converted fields: the cleaner, the coded
// dates (before the common era too) and the country names.
TEST_F(UnimarcConversionTest, TextsAreCleanedDatesReadAndCountriesNamed) {
  struct Case {
    const char* tag;
    const char* text;
    const char* resultTag;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"300", "$aNotes &amp; queries\r\n", "667", {"667    $aNotes & queries"}},
      {"300", "\xE2\x80\x8F$aRight\xE2\x80\x8E to left", "667", {"667    $aRight to left"}},
      {"200", "$a Dupont $b Jean ", "100", {"100 1  $aDupont, Jean"}},
      // A double dagger in the answer's text is text (a CERL answer damaged as one was).
      {"200", "$aAr\xE2\x80\xA1" "zago$bJac\xE2\x80\xA1" "zques$f1790-1855", "100",
       {"100 1  $aAr\xE2\x80\xA1" "zago, Jac\xE2\x80\xA1" "zques$d1790-1855"}},
      {"200", "$aB\xC3\xA9ranger$bPierre-Jean de", "100", {"100 1  $aBe\xCC\x81ranger, Pierre-Jean de"}},
      // A reference the record's text still holds is read once, as an XML reader reads it,
      // as text, never as structure: one escaped twice gives the reference it escapes, and
      // one to the delimiter (U+001F) is shown as the field text guard shows a delimiter.
      {"300", "$aA &amp;#31;z note &#x1F;b", "667", {"667    $aA &#31;z note [U+001F]b"}},
      {"300", "$aA &amp;amp; B &#x2021;z C&nbsp;D", "667", {"667    $aA &amp; B \xE2\x80\xA1z C D"}},
      {"103", "$ad17900310 d18550100", "046", {"046    $s1790-03-10$t1855-01"}},
      {"103", "$ab00500000 d00010000$bb0100 d0200", "046", {"046    $s-0049$t0001", "046    $s-0099$t0200"}},
      {"103", "$a1790$b17900310", "046", {}},
      {"102", "$aFR$bDE$aZZ", "370", {"370    $cFrance$cGermany"}},
      {"102", "$aZZ", "370", {}},
  };
  for (const Case& c : cases) {
    target_.NewRecord("z", "n");
    Convert(c.tag, " 1", c.text);
    EXPECT_EQ(LinesOf(target_, c.resultTag), c.expected) << c.tag << " " << c.text;
  }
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
