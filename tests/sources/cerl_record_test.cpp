#include "sources/webtab/cerl_record.h"

#include <gtest/gtest.h>

#include "sources/viaf/viaf_class.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;
using HandleWebResource1::CerlIdentifierOf;
using HandleWebResource1::DigestCerlRecord;
using HandleWebResource1::GatherCerlElements;

TEST(CerlIdentifier, FromDigitsRecordPagesAndItsOwnForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"123", "cnl00000123"},
      {"123456789012", "cnl56789012"},
      {"https://thesaurus.cerl.org/cgi-bin/record.pl?rid=cnp00099001", "cnp00099001"},
      {"https://thesaurus.cerl.org/cgi-bin/record.pl?rid=cnc00012345?lang=en", "cnc00012345"},
      {"cnp00099001", "cnp00099001"},
      // Nothing but the identifier's own form reaches the request.
      {"12a", ""},
      {"", ""},
      {"cnp", ""},
      {"cnp0001&recordSchema=x", ""},
      {"https://thesaurus.cerl.org/cgi-bin/record.pl?rid=cnp0001&x=1", ""},
      {"cnP00099001", ""},
  };
  for (const auto& [text, identifier] : cases) EXPECT_EQ(CerlIdentifierOf(text), identifier) << text;
}

TEST(CerlElements, LabelsByFieldAndSubfield) {
  GatheredElements().Clear();
  Utf8MarcRecordClass record;
  record.NewRecord("z", "m");
  const std::pair<const char*, const char*> fields[] = {
      {"016  ", "$a0001"},
      {"020  ", "$a9780000000002"},
      {"022  ", "$a1234-5679"},
      {"0247 ", "$a0000000121032683$2isni"},
      {"0247 ", "$aX1"},
      {"031  ", "$a1$b1$c1$pA B C$u skipped"},
      {"034  ", "$dE0010000$eE0010000$fN0450000$gN0460000"},
      {"043  ", "$ae-fr---$cFR"},
      {"1102 ", "$aSociety$bSection$0ignored"},
      {"4102 ", "$wa$aSoc.$bSect.$iformer$01"},
      {"5102 ", "$wb$aLater society"},
      {"5102 ", "$waz$aEarlier society"},
      {"5102 ", "$wg$aSister society"},
      {"5102 ", "$iParent body:$aMother society$wb"},
      {"551  ", "$aParis"},
      {"5102 ", "$bNo entry element"},
  };
  for (const auto& [tag, text] : fields) record.FldAdd(std::string(tag).substr(0, 3), std::string(tag).substr(3), D(text));
  GatherCerlElements(record);
  const std::pair<const char*, const char*> expected[] = {
      {"national bibliog. number", "0001"},
      {"ISBN", "9780000000002"},
      {"ISSN", "1234-5679"},
      {"isni", "0000000121032683"},
      {"identifier", "X1"},
      {"incipit", "1 1 1 A B C"},
      {"longitude", "E0010000"},  // the same text twice is taken once
      {"latitude", "N0450000, N0460000"},
      {"GAC", "e-fr---"},
      {"ISO 3166", "FR"},
      {"name", "Society Section ignored"},
      {"variant", "Soc. Sect."},
      {"later name", "Later society"},
      {"earlier name", "Earlier society"},
      {"related", "Sister society, Paris"},
      {"Parent body:", "Mother society"},
  };
  for (const auto& [label, value] : expected) EXPECT_EQ(GatheredElements().Value(label), value) << label;
  EXPECT_EQ(GatheredElements().Items().size(), std::size(expected)) << "a field without $a gives nothing";
  GatheredElements().Clear();
}

class CerlDigestion : public DigestionOverDouble {
 protected:
  void SetUp() override {
    StartOver({"CerlSru"});
    ViafState().ConfigFolder = DARO_CONFIG_DIR;
    ViafClassAssistant1::ForgetIso3166Table();
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int, const std::string&) {
      finished_ = DataFieldLines(record);
      finishedRecord_ = record.MarcRecordOut();
    });
    opened_ = Open({{"040  ", "$aXx$cXx"}, {"1001 ", "$aArago, Jacques,$d1790-1855"}}, 4);
  }
  void TearDown() override {
    ViafState().ConfigFolder.clear();
    ViafClassAssistant1::ForgetIso3166Table();
    DigestionOverDouble::TearDown();
  }
  bool Digest(const std::string& text) {
    Utf8MarcRecordClass working, gathered;
    WebTabChoices choices;
    choices.suggestSecondaryUses = true;
    choices.build670 = true;
    return DigestCerlRecord(working, gathered, text, address_, code_, choices);
  }
  std::vector<std::string> finished_;
  std::string finishedRecord_, opened_, address_, code_ = "x";
};

TEST_F(CerlDigestion, AUnimarcRecordIsConvertedAndReviewed) {
  ASSERT_TRUE(Digest("https://thesaurus.cerl.org/cgi-bin/record.pl?rid=cnp00099001"));
  EXPECT_NE(Log().find("/thesaurus?version=1.1&operation=searchRetrieve&query=id=cnp00099001&recordSchema=marcxml"),
            std::string::npos);
  EXPECT_EQ(address_, Url("").substr(7) + "/thesaurus?version=1.1&operation=searchRetrieve&query=id=cnp00099001");
  EXPECT_EQ(code_, "");
  // Dates, country, places, languages and notes through the UNIMARC helpers; 035, 801
  // and 856 give nothing; the heading the record has already is not offered.
  EXPECT_EQ(viaf_.candidates, (std::vector<std::string>{
                                  "040    $bfre",
                                  "377    $afre",
                                  "370    $cFrance$aEstagel$bRio de Janeiro",
                                  "046    $s1790-03-10$t1855-11-27",
                                  "667    $aE\xCC\x81" "crivain, dessinateur & voyageur",
                                  "678 0  $aSailed round the world with Freycinet, 1817-1820.",
                                  "400 1  $aArago, Jacques E\xCC\x81tienne Victor",
                                  "400 1  $aArago, J.$d1790-1855",
                                  "500 1  $iBrother$aArago, Franc\xCC\xA7ois$d1786-1853",
                              }));
  EXPECT_EQ(GatheredElements().Value("name"), "Arago, Jacques 1790-1855");
  EXPECT_EQ(GatheredElements().Value("variant"), "Arago, Jacques E\xCC\x81tienne Victor, Arago, J. 1790-1855");
  EXPECT_EQ(GatheredElements().Value("Brother"), "Arago, Franc\xCC\xA7ois 1786-1853");
  // The review starts from the record under edit and cites the record page.
  ASSERT_GT(finished_.size(), 2u);
  EXPECT_EQ(finished_[1], "100 1  $aArago, Jacques,$d1790-1855");
  EXPECT_EQ(finished_.back(), "500 1  $iBrother$aArago, Franc\xCC\xA7ois$d1786-1853");
  EXPECT_EQ(WebDigestion().sources[1].url, "https://data.cerl.org/cgi-bin/record.pl?rid=cnp00099001");
  EXPECT_EQ(WebDigestion().sources[1].citation670a.rfind("CERL thesaurus, ", 0), 0u);
  EXPECT_EQ(WebDigestion().sources[1].text670b.rfind("name: Arago, Jacques 1790-1855; variant: ", 0), 0u)
      << WebDigestion().sources[1].text670b;
  YazReadBack(finishedRecord_);
  EXPECT_FALSE(WebChain().WebDigestionRunning);
}

TEST_F(CerlDigestion, RefusalsAndEmptyAnswersChangeNothing) {
  const std::string start = Log();
  EXPECT_FALSE(Digest("12a"));
  EXPECT_EQ(env_.view.messages,
            (std::vector<std::string>{"Translate CERL data|The ID for a CERL entity may only contain numerals"}));
  EXPECT_EQ(Log(), start) << "nothing is fetched for a refused identifier";
  env_.view.messages.clear();
  // An answer without a record: no heading, so the digestion ends without a word.
  EXPECT_FALSE(Digest("404"));
  EXPECT_NE(Log().find("query=id=cnl00000404&"), std::string::npos);
  EXPECT_TRUE(env_.view.messages.empty());
  // A failed request reads as an empty answer.
  EXPECT_FALSE(Digest("cnp00000001"));
  EXPECT_TRUE(finished_.empty());
  EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened_);
  // One digestion at a time.
  const std::string before = Log();
  WebChain().WebDigestionRunning = true;
  EXPECT_FALSE(Digest("cnp00099001"));
  EXPECT_EQ(Log(), before);
  WebChain().WebDigestionRunning = false;
}

}  // namespace
