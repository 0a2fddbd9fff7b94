// Records of the national library's linked-data service on the Web tab: what a pasted
// text becomes, the fetch against the web double, and the immediate uses of the
// incoming 1XX.

#include "sources/webtab/lc_linked_data.h"

#include <gtest/gtest.h>

#include "engine/engine_questions.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "sources/web/web_digestion.h"
#include "viaf_test_support.h"
#include "web_tab_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

using namespace HandleWebResource1;
using viaf_test::D;
using viaf_test::Dollar;
using viaf_test::Lines;
using viaf_test::MakeAuthority;

namespace {

using web_tab_test::MessageView;

TEST(LcLinkedDataText, PagesIdentifiersAndRefusals) {
  TempConfigHome home;
  struct Case {
    const char* text;
    int result;
    const char* fetch;
    const char* record;
    const char* code;
  };
  const Case cases[] = {
      {"n 79021164", 1, "https://id.loc.gov/authorities/names/n79021164.marcxml.xml",
       "id.loc.gov/authorities/names/n79021164", "naf"},
      {"sh85075772", 1, "https://id.loc.gov/authorities/subjects/sh85075772.marcxml.xml",
       "id.loc.gov/authorities/subjects/sh85075772", "lcsh"},
      {"nr 2001012345", 1, "https://id.loc.gov/authorities/names/nr2001012345.marcxml.xml",
       "id.loc.gov/authorities/names/nr2001012345", "naf"},
      {"gf2014026111", 1, "https://id.loc.gov/authorities/genreForms/gf2014026111.marcxml.xml",
       "id.loc.gov/authorities/genreForms/gf2014026111", "lcgft"},
      {"mp2013015079", 1, "https://id.loc.gov/authorities/performanceMediums/mp2013015079.marcxml.xml",
       "id.loc.gov/authorities/performanceMediums/mp2013015079", "lcmpt"},
      // A page pasted with http is asked over the service's own scheme.
      {"http://id.loc.gov/authorities/names/n79021164.html", 1,
       "https://id.loc.gov/authorities/names/n79021164.marcxml.xml", "id.loc.gov/authorities/names/n79021164", "naf"},
      // The permalink is fetched as it was pasted.
      {"https://lccn.loc.gov/n79021164", 1, "https://lccn.loc.gov/n79021164", "lccn.loc.gov/n79021164", "naf"},
      // Its MARCXML path is fetched, but the record's address names the entity, not the
      // serialization.
      {"https://lccn.loc.gov/n79021164/marcxml", 1, "https://lccn.loc.gov/n79021164/marcxml",
       "lccn.loc.gov/n79021164", "naf"},
      {"https://id.loc.gov/authorities/names/n79021164", -2, "", "", "naf"},
      {"SH85075772", 0, "", "", ""},  // the prefix test is exact
      {"x12345678", 0, "", "", ""},
      // Another host that names the service's path is not the service.
      {"https://elsewhere.example/id.loc.gov.evil/authorities/names/n1.html", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    LcLinkedDataPage page;
    EXPECT_EQ(ReadLcLinkedDataText(c.text, page), c.result) << c.text;
    if (c.result != 1) continue;
    EXPECT_EQ(page.fetchAddress, c.fetch) << c.text;
    EXPECT_EQ(page.recordAddress, c.record) << c.text;
    EXPECT_EQ(page.code, c.code) << c.text;
  }
  LcLinkedDataPage page;
  ReadLcLinkedDataText("https://id.loc.gov/authorities/performanceMediums/mp2013015079", page);
  EXPECT_EQ(page.caption, "LC medium of performance term");
}

TEST(ImmediateUseText, SubdivisionsAndReferences) {
  struct Case {
    int option;
    const char* heading;
    const char* text;
  };
  const Case cases[] = {
      {10, "$aSinging$xHistory", "Singing--History"},
      {4, "$aParis (France)$zGermany$vMaps", "Paris (France)--Germany--Maps"},
      {12, "$aSmith, John,$d1900-   $cKing", "Smith, John, 1900- King"},
      {kImmediate4xx, "$aTwain, Mark,$d1835-1910", "Twain, Mark,$d1835-1910"},
      {kImmediate5xx, "$aTwain, Mark", "Twain, Mark"},
  };
  for (const Case& c : cases) EXPECT_EQ(Dollar(ImmediateUseText(c.option, D(c.heading))), c.text) << c.heading;
}

class ImmediateUse : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSessionState();
    SetSessionView(&view_);
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int kind, const std::string& tag) {
      finished_ = Lines(record);
      finishKind_ = kind;
      finishTag_ = tag;
    });
    WebDigestion().addedTags.clear();
  }
  void TearDown() override {
    SetWebDigestionFinish(nullptr);
    SetSessionView(nullptr);
    SetEngineQuestions(nullptr);
  }
  void Authority(const std::string& tag, const std::string& text) {
    Utf8MarcRecordClass record;
    MakeAuthority(record, {{"040", "  ", "$aXx$beng$cXx"}, {tag, tag == "100" ? "1 " : "  ", text}});
    Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  }
  bool Has(const std::string& line) const {
    return std::find(finished_.begin(), finished_.end(), line) != finished_.end();
  }
  TempConfigHome home_;
  MessageView view_;
  std::vector<std::string> finished_;
  int finishKind_ = 0;
  std::string finishTag_;
  Utf8MarcRecordClass working_, incoming_;
};

TEST_F(ImmediateUse, FieldsOfTheOptions) {
  struct Case {
    int option;
    const char* ownTag;
    const char* incomingTag;
    const char* incomingText;
    const char* expected;
  };
  const Case cases[] = {
      {10, "100", "150", "$aSinging$xHistory", "372    $aSinging--History$2lcsh"},
      {1, "151", "150", "$aCities and towns", "368    $bCities and towns$2lcsh"},
      {1, "100", "150", "$aCities and towns", "368    $aCities and towns$2lcsh"},
      {0, "100", "155", "$aText", "336    $aText$2lcsh"},
      {kImmediate375, "100", "150", "$aWomen", "375    $aWomen$2lcsh"},
  };
  for (const Case& c : cases) {
    Authority(c.ownTag, "$aSomething");
    MakeAuthority(incoming_, {{c.incomingTag, "  ", c.incomingText}});
    finished_.clear();
    EXPECT_TRUE(ImmediateUseOfIncomingHeading(c.option, working_, incoming_, "lcsh", "")) << c.expected;
    EXPECT_TRUE(Has(c.expected)) << c.expected << " in " << ::testing::PrintToString(finished_);
    EXPECT_EQ(finishKind_, 4);
    EXPECT_EQ(finishTag_, std::string(c.expected).substr(0, 3));
  }
  EXPECT_EQ(WebDigestion().addedTags, " 372 368 368 336 375");
}

TEST_F(ImmediateUse, SourceCodeFromThe010AndNothingWithoutA1xx) {
  Authority("100", "$aSmith, Jane");
  MakeAuthority(incoming_, {{"010", "  ", "$an  79021164"}, {"100", "1 ", "$aTwain, Mark,$d1835-1910"}});
  EXPECT_TRUE(ImmediateUseOfIncomingHeading(kImmediate5xx, working_, incoming_, "lcsh", ""));
  // No relationship list is configured: $i stays empty; no $2 on a related heading; the
  // record model puts $w first and $i before the name.
  EXPECT_TRUE(Has("500 1  $wr$i$aTwain, Mark,$d1835-1910")) << ::testing::PrintToString(finished_);
  finished_.clear();
  EXPECT_TRUE(ImmediateUseOfIncomingHeading(12, working_, incoming_, "lcsh", ""));
  EXPECT_TRUE(Has("374    $aTwain, Mark, 1835-1910$2naf")) << ::testing::PrintToString(finished_);
  finished_.clear();
  MakeAuthority(incoming_, {{"010", "  ", "$a  2001012345"}, {"150", "  ", "$aGnomes"}});
  incoming_.Change008Value(11, "z");
  incoming_.FldAdd("040", "  ", D("$aDLC$fgsafd"));
  EXPECT_TRUE(ImmediateUseOfIncomingHeading(13, working_, incoming_, "naf", ""));
  EXPECT_TRUE(Has("380    $aGnomes$2gsafd")) << ::testing::PrintToString(finished_);
  // Nothing to use, or nothing to add it to.
  MakeAuthority(incoming_, {{"670", "  ", "$aA source"}});
  finished_.clear();
  EXPECT_FALSE(ImmediateUseOfIncomingHeading(10, working_, incoming_, "lcsh", ""));
  MakeAuthority(incoming_, {{"150", "  ", "$aGnomes"}});
  EXPECT_FALSE(ImmediateUseOfIncomingHeading(kImmediateNone, working_, incoming_, "lcsh", ""));
  EXPECT_TRUE(finished_.empty());
}

class LcLinkedDataFetch : public web_tab_test::LcDoubleTest {
 protected:
  Utf8MarcRecordClass target_, display_;
};

TEST_F(LcLinkedDataFetch, IdentifierAndPermalinkBecomeTheAdditionalRecord) {
  std::string address, code;
  const std::string host = "127.0.0.1:" + std::to_string(port_);
  ASSERT_TRUE(DigestLcLinkedData(target_, display_, "n 79021164", address, code));
  EXPECT_EQ(address, host + "/authorities/names/n79021164");
  EXPECT_EQ(code, "naf");
  Utf8MarcRecordClass additional;
  additional.SetMarcRecordIn(Session().SessionSlots[2].RecordText());
  ASSERT_TRUE(additional.FldFindFirst("100", ""));
  EXPECT_EQ(Dollar(additional.FldText()), "$aTwain, Mark,$d1835-1910");
  EXPECT_EQ(Session().AdditionalHeadingTag, "100");
  EXPECT_NE(Session().SessionSlots[2].ShortDisplay.find("Twain"), std::string::npos);
  EXPECT_NE(Log().find("/authorities/names/n79021164.marcxml.xml"), std::string::npos);

  Session().SessionSlots[2].SetRecordText(std::string());
  ASSERT_TRUE(DigestLcLinkedData(target_, display_, Url("/n79021164/marcxml"), address, code));
  EXPECT_EQ(address, host + "/n79021164");
  EXPECT_NE(Log().find("/n79021164/marcxml"), std::string::npos);
  EXPECT_FALSE(Session().SessionSlots[2].RecordText().empty());
  EXPECT_TRUE(view_.messages.empty()) << ::testing::PrintToString(view_.messages);
}

TEST_F(LcLinkedDataFetch, RefusalsLeaveTheSessionAlone) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::string host = "127.0.0.1:" + std::to_string(port_);
  const std::string page = Url("/authorities/names/n79021164");
  const std::string missing = Url("/authorities/names/n00000001.html");
  const Case cases[] = {
      {"SH85075772", "Translate web page: The code for the 127.0.0.1"},
      {page.c_str(), "Translate web page: This doesn't appear to be the web page for a single NAF heading. Sorry."},
  };
  for (const Case& c : cases) {
    view_.messages.clear();
    std::string address, code;
    EXPECT_FALSE(DigestLcLinkedData(target_, display_, c.text, address, code)) << c.text;
    ASSERT_EQ(view_.messages.size(), 1u) << c.text;
    EXPECT_EQ(view_.messages[0].rfind(c.message, 0), 0u) << view_.messages[0];
    EXPECT_TRUE(Session().SessionSlots[2].RecordText().empty()) << c.text;
  }
  // A record the service does not have is said in the message list, with no box.
  view_.messages.clear();
  std::string address, code;
  EXPECT_FALSE(DigestLcLinkedData(target_, display_, missing, address, code));
  EXPECT_TRUE(view_.messages.empty()) << ::testing::PrintToString(view_.messages);
  EXPECT_TRUE(Session().SessionSlots[2].RecordText().empty());
  EXPECT_EQ(Session().MessageLines.back(), "LC linked data has nothing at this address (HTTP status 404); nothing was taken from it.");
}

}  // namespace
