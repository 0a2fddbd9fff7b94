#include "sources/webtab/json_front_ends.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "record/model/utf8_marc_record.h"
#include "record_lines.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/settings_test_support.h"
#include "sources/web/web_digestion.h"
#include "web/web_double_fixture.h"
#include "silent_session_hosts.h"

using namespace HandleWebResource1;

namespace {


TEST(MeshIdentifier, OwnFormOnly) {
  struct Case {
    const char* text;
    const char* identifier;
  };
  const Case cases[] = {
      {"D099001", "D099001"},
      {"https://id.nlm.nih.gov/mesh/D099001.html", "D099001"},
      {"https://id.nlm.nih.gov/MESH/Q000009.json", "Q000009"},
      {"d099001", ""},  // the lower-case letter goes: no longer of the form
      {"D09 9001", "D099001"},
      {"D", ""},
      {"DQ1", ""},
      {"099001D", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshIdentifierOf(c.text), c.identifier) << c.text;
  }
}

class MeshFrontEnd : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchFromDouble();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Mesh", Url("/mesh"));
  }
  TempConfigHome home_;
};

TEST_F(MeshFrontEnd, DigestsTheDescriptor) {
  Utf8MarcRecordClass working, incoming;
  std::string address, code;
  EXPECT_TRUE(DigestMeshRecord(working, incoming, "https://id.nlm.nih.gov/mesh/D099001", address, code));
  EXPECT_EQ(code, "mesh");
  EXPECT_EQ(address, "127.0.0.1:" + std::to_string(port_) + "/mesh/D099001");
  std::vector<std::string> lines = DataFieldLines(incoming);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "150    $aQuill Fever"), lines.end());
  EXPECT_FALSE(DigestMeshRecord(working, incoming, "D099002", address, code)) << "not served: no heading";
  EXPECT_FALSE(DigestMeshRecord(working, incoming, "not an identifier", address, code));
  EXPECT_EQ(Log().find("not"), std::string::npos);
}

TEST(GettyAndCanadianIdentifiers, FromAddressesAndBareTexts) {
  TempConfigHome home;
  struct Case {
    const char* vocabulary;
    const char* text;
    const char* identifier;
  };
  const Case cases[] = {
      {"aat", "http://vocab.getty.edu/page/aat/300265560", "300265560"},
      {"aat", "300265560", "300265560"},
      {"aat", "http://VOCAB.getty.edu/AAT/300265560.json", "300265560"},
      {"tgn", "http://vocab.getty.edu/tgn/1028772-place", "1028772"},
      {"ulan", "ulan 500 026 846", "500026846"},
      {"tgn", "Cawood", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GettyIdentifierOf(c.vocabulary, c.text), c.identifier) << c.text;
  struct Named {
    const char* text;
    const char* identifier;
  };
  const Named names[] = {
      {"https://geogratis.gc.ca/services/geoname/en/geonames/FBTQA.json", "FBTQA"},
      {"https://geonames.nrcan.gc.ca/search-place-names/unique/FBTQA.html", "FBTQA"},
      {"FBTQA.kml", "FBTQA"},
      {" FBTQA ", "FBTQA"},
      {"FBTQA.pdf", ""},  // not a format of the service: the dot stays and is refused
      {"../FBTQA", ""},
      {"", ""},
  };
  for (const Named& c : names) EXPECT_EQ(CanadianNameIdentifierOf(c.text), c.identifier) << c.text;
}

class GettyFrontEnds : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchFromDouble();
    ResetSessionState();
    for (const char* service : {"GettyAnswers", "CanadianNamesAnswers"})
      PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, Url(""));
    SetSessionView(&view_);
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int kind, const std::string& tag) {
      finished_ = DataFieldLines(record);
      finishes_.push_back(std::to_string(kind) + " " + tag);
    });
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("U");
    record.SetCharacterSetOut("U");
    record.NewRecord("z", "n");
    record.FldAdd("040", "  ", "\x1F" "aXx\x1F" "beng\x1F" "cXx");
    record.FldAdd("151", "  ", "\x1F" "aCawood (England)");
    Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  }
  void TearDown() override {
    SetWebDigestionFinish(nullptr);
    SetSessionView(nullptr);
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }
  struct DialogView : SilentSessionView {
    ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
      ++shown;
      return {"OK", request.PreChosen, request.Rows};
    }
    int shown = 0;
  };
  TempConfigHome home_;
  DialogView view_;
  std::vector<std::string> finished_, finishes_;
  Utf8MarcRecordClass working_, incoming_;
};

TEST_F(GettyFrontEnds, AatLabelBecomesThe150) {
  std::string address, code;
  ASSERT_TRUE(DigestGettyAat(working_, incoming_, "http://vocab.getty.edu/page/aat/300099001", address, code));
  EXPECT_EQ(code, "aat");
  EXPECT_EQ(address, "vocab.getty.edu/aat/300099001");
  EXPECT_EQ(DataFieldLines(incoming_), std::vector<std::string>{"150    $aquill pens (writing implements)"});
  EXPECT_NE(Log().find("/aat/300099001.rdf"), std::string::npos);
  EXPECT_FALSE(DigestGettyAat(working_, incoming_, "300099002", address, code)) << "no label";
  EXPECT_TRUE(DataFieldLines(incoming_).empty());
  EXPECT_FALSE(DigestGettyAat(working_, incoming_, "no number", address, code));
}

TEST_F(GettyFrontEnds, TgnAddsIts670AndTheChosenSecondaryLines) {
  std::string address, code;
  WebTabChoices choices;
  choices.build670 = true;
  ASSERT_TRUE(DigestGettyTgnUlan("tgn", working_, incoming_, "http://vocab.getty.edu/page/tgn/1028772", address, code,
                                 choices));
  EXPECT_EQ(address, "vocab.getty.edu/tgn/1028772");
  EXPECT_EQ(code, "tgn");
  Utf8MarcRecordClass stored;
  stored.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  const std::vector<std::string> lines = DataFieldLines(stored);
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("670", 0) == 0; }), 1)
      << ::testing::PrintToString(lines);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("Getty TGN") != std::string::npos; }),
            lines.end());
  EXPECT_EQ(finishes_.size(), 1u);

  // Secondary uses: every line the dialog offers is chosen and written.
  finishes_.clear();
  choices.build670 = false;
  choices.suggestSecondaryUses = true;
  ASSERT_TRUE(DigestGettyTgnUlan("tgn", working_, incoming_, "1028772", address, code, choices));
  EXPECT_EQ(view_.shown, 1);
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_NE(std::find(finished_.begin(), finished_.end(), "451    $aCawood"), finished_.end())
      << ::testing::PrintToString(finished_);
}

TEST_F(GettyFrontEnds, CanadianNameAndWhatDigestsNothing) {
  std::string address, code;
  WebTabChoices choices;
  choices.build670 = true;
  ASSERT_TRUE(DigestCanadianGeoName("", working_, incoming_,
                                    "https://geogratis.gc.ca/services/geoname/en/geonames/FBTQA.json", address, code,
                                    choices));
  EXPECT_EQ(address, "geogratis.gc.ca/services/geoname/en/geonames/FBTQA");
  EXPECT_EQ(finishes_.size(), 1u);
  finishes_.clear();
  EXPECT_FALSE(DigestCanadianGeoName("", working_, incoming_, "NOSUCH", address, code, choices));
  EXPECT_FALSE(DigestGettyTgnUlan("ulan", working_, incoming_, "500999999", address, code, choices));
  EXPECT_TRUE(finishes_.empty());
}

}  // namespace
