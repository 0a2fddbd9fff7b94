#include "sources/gazetteers/gns_file.h"

#include <gtest/gtest.h>

#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

class GnsFile : public WikimediaTest {
 protected:
  void SetUp() override {
    WikimediaTest::SetUp();
    SetWebDigestionViaf(&viaf_);
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int, const std::string&) { finished_ = DataFieldLines(record); });
  }
  void TearDown() override {
    SetWebDigestionViaf(nullptr);
    SetWebDigestionFinish(nullptr);
    WikimediaTest::TearDown();
  }
  void Open(const std::string& heading, const std::vector<std::string>& more = {}) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "n");
    record.FldAdd("151", "  ", D(heading));
    for (const std::string& field : more) record.FldAdd(field.substr(0, 3), "  ", D(field.substr(3)));
    Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  }
  void Import(const std::string& file) {
    HandleWebResource1::ImportGnsFile(working_, gathered_, std::string(DARO_FIXTURES_DIR) + "/gazetteers/" + file);
  }
  AcceptingViaf viaf_;
  std::vector<std::string> finished_;
};

TEST_F(GnsFile, NamesAndCoordinatesGoIntoTheRecord) {
  Open("$aAaville (Ruritania)");
  Import("gns_bom.csv");
  EXPECT_EQ(LinesOf(working_, "451"), (std::vector<std::string>{"451    $aAaburg (Ruritania)"}));
  EXPECT_EQ(LinesOf(working_, "034"), (std::vector<std::string>{"034    $dW0773148$eW0773148$fN0385342$gN0385342$2geonet",
                                                                "034    $d-77.53$e-77.53$f38.895$g38.895$2geonet"}));
  EXPECT_EQ(GatheredElements().Value("unique feature identifier"), "-111");
  EXPECT_EQ(GatheredElements().Value("feature classification code"), "P [populated place]");
  EXPECT_EQ(GatheredElements().Value("variant names"), "Aaburg, Aaburg");
  EXPECT_EQ(GatheredElements().Value("full name"), "Old Aa");
  EXPECT_EQ(GatheredElements().Value("authorized name"), "Aaville");
  EXPECT_EQ(GatheredElements().Value("name type code"), "N [approved]");
  EXPECT_FALSE(finished_.empty());
  YazReadBack(working_.MarcRecordOut());
}

TEST_F(GnsFile, ALatin1FileAndAnExisting034) {
  Open("$aCc", {"034$d-77.53$e-77.53$f38.895$g38.895"});
  Import("gns_latin1.csv");
  EXPECT_EQ(LinesOf(working_, "451").size(), 1u);
  EXPECT_EQ(LinesOf(working_, "451")[0], "451    $aSa\xCC\x83o Bb") << "read as Windows Latin-1";
  EXPECT_EQ(LinesOf(working_, "034")[1], "034    $dE0040506$eE0040506$fN0010203$gN0010203$2geonet");
  working_.NewRecord("z", "n");
  working_.FldAdd("034", "  ", D("$d-77.53$e-77.53$f38.895$g38.895"));
  HandleWebResource1::AddGnsCoordinates034(true, working_, "38.895", "-77.53", "geonet");
  EXPECT_EQ(LinesOf(working_, "034"), (std::vector<std::string>{"034    $d-77.53$e-77.53$f38.895$g38.895$2geonet"}));
  HandleWebResource1::AddGnsCoordinates034(true, working_, "38.895", "-77.53", "geonet");
  EXPECT_EQ(LinesOf(working_, "034").size(), 1u);
  EXPECT_EQ(HandleWebResource1::FormatGnsDms("38:53:42"), "0385342");
  EXPECT_EQ(HandleWebResource1::FormatGnsDms("7"), "0070000");
}

TEST_F(GnsFile, RefusalsAreReported) {
  Utf8MarcRecordClass record;
  record.NewRecord("z", "n");
  record.FldAdd("110", "2 ", D("$aXx"));
  Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  Import("gns_bom.csv");
  EXPECT_EQ(env_.view.messages.back(),
            "|You can only apply GNS data to an authority record if the record contains a 151 field");
  Open("$aAaville");
  // A file that is not there, a folder in its place and a device (whose read would never
  // end) are named with the reason.
  const struct {
    std::string path, reason;
  } unreadable[] = {
      {std::string(DARO_FIXTURES_DIR) + "/gazetteers/no_such_file.csv", "No such file or directory"},
      {std::string(DARO_FIXTURES_DIR) + "/gazetteers", "Is a directory"},
      {"/dev/zero", "it is a character device, not a regular file"},
  };
  for (const auto& u : unreadable) {
    HandleWebResource1::ImportGnsFile(working_, gathered_, u.path);
    EXPECT_EQ(env_.view.messages.back(), "GNS|The GNS file could not be opened: " + u.path + ": " + u.reason + ".");
  }
  EXPECT_TRUE(finished_.empty());
}

}  // namespace
