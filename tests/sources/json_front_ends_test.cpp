#include "sources/webtab/json_front_ends.h"

#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "record_lines.h"
#include "settings/settings_test_support.h"
#include "web/web_double_fixture.h"

namespace {

using namespace HandleWebResource1;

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

}  // namespace
