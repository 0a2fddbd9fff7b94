#include "sources/webtab/find_a_grave.h"

#include <gtest/gtest.h>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"
#include "settings/settings_test_support.h"
#include "record_lines.h"
#include "web/gathered/gathered_elements.h"
#include "web/web_fixture_files.h"

namespace {

using namespace HandleWebResource1;

class FindAGrave : public ::testing::Test {
 protected:
  void SetUp() override {
    GatheredElements().Clear();
    PellworthState().FindAGraveCreate046 = true;
    PellworthState().FindAGraveCreate370 = true;
    PellworthState().FindAGraveCreate678 = true;
    record_.SetCharacterSetOut("U");
    record_.NewRecord("z", "n");
  }
  void TearDown() override { GatheredElements().Clear(); }
  TempConfigHome home_;
  Utf8MarcRecordClass record_;
};

TEST_F(FindAGrave, MemorialPage) {
  const std::string page = ReadWebFixture("findagrave/memorial_99001.html");
  EXPECT_EQ(FindAGraveCanonicalUrl(page), "https://www.findagrave.com/memorial/99001/edith-jane-marrow");
  const FindAGraveReading reading = ReadFindAGravePage(page, record_);
  EXPECT_TRUE(reading.personFound);
  EXPECT_FALSE(reading.garbled);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"name", "Edith Jane"},
      {"birth date", "12 Mar 1890"},
      {"birth place", "Springfield, Sangamon County, Illinois, USA"},
      {"death date", "5 Jan 1975 (aged 84)"},
      {"death place", "London, City of London, England"},
      {"burial", "Quillon Hill Cemetery, Quillon, Ravens County"},
      {"full biography", "Teacher of drawing at the Quillon school. Wrote two books & many letters."},
      {"parents", "Amos Marrow (1860-1931), Ada Marrow (born 1862)"},
      {"spouse", "Paul Quill (died 1950)"},
  };
  EXPECT_EQ(GatheredElements().Items(), expected);
  std::vector<std::string> lines = DataFieldLines(record_);
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() - 3));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "370    $aSpringfield (Ill.)$bLondon (England)",
                       "046    $f1890-03-12$g1975-01-05$2edtf",
                       "678    $aTeacher of drawing at the Quillon school. Wrote two books & many letters.",
                   }));
}

TEST_F(FindAGrave, OptionsOffAndPagesWithoutThePerson) {
  PellworthState().FindAGraveCreate046 = false;
  PellworthState().FindAGraveCreate370 = false;
  PellworthState().FindAGraveCreate678 = false;
  const size_t before = DataFieldLines(record_).size();
  EXPECT_TRUE(ReadFindAGravePage(ReadWebFixture("findagrave/memorial_99001.html"), record_).personFound);
  EXPECT_EQ(DataFieldLines(record_).size(), before);
  GatheredElements().Clear();
  // The marker only in a division that is never closed, or in none.
  EXPECT_FALSE(ReadFindAGravePage(R"(<div class="x"><h1 class="bio-name">A</h1>)", record_).personFound);
  EXPECT_FALSE(ReadFindAGravePage("", record_).personFound);
  EXPECT_TRUE(GatheredElements().Empty());
}

// Each switch gives its own field of the memorial page alone: off, its field is missing
// and the other two are there as the page gives them.
TEST_F(FindAGrave, EachSwitchGivesItsOwnField) {
  const std::string place = "370    $aSpringfield (Ill.)$bLondon (England)";
  const std::string dates = "046    $f1890-03-12$g1975-01-05$2edtf";
  const std::string note = "678    $aTeacher of drawing at the Quillon school. Wrote two books & many letters.";
  const struct {
    bool PellworthClassCodeState::*option;
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {&PellworthClassCodeState::FindAGraveCreate046, "FindAGraveCreate046", {place, note}},
      {&PellworthClassCodeState::FindAGraveCreate370, "FindAGraveCreate370", {dates, note}},
      {&PellworthClassCodeState::FindAGraveCreate678, "FindAGraveCreate678", {place, dates}},
  };
  for (const auto& c : cases) {
    GatheredElements().Clear();
    record_.NewRecord("z", "n");
    const size_t before = DataFieldLines(record_).size();
    PellworthState().FindAGraveCreate046 = PellworthState().FindAGraveCreate370 =
        PellworthState().FindAGraveCreate678 = true;
    PellworthState().*c.option = false;
    EXPECT_TRUE(ReadFindAGravePage(ReadWebFixture("findagrave/memorial_99001.html"), record_).personFound);
    std::vector<std::string> lines = DataFieldLines(record_);
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    EXPECT_EQ(lines, c.lines) << c.name << " off";
  }
}

TEST_F(FindAGrave, GarbledValues) {
  const std::string page = "<div class=\"p\"><h1 class=\"bio-name\">X</h1><time id=\"birthDate\">"
                           "\xE4\xBA\xA8\xE4\xBA\xA8\xE4\xBA\xA8</time></div>";
  EXPECT_TRUE(ReadFindAGravePage(page, record_).garbled);
  bool garbled = false;
  EXPECT_EQ(TagTextAfterMarker("<b>Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D</b>", 1, garbled), "Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D");
  EXPECT_FALSE(garbled);
  EXPECT_EQ(TagTextAfterMarker("no tag here", 1, garbled), "");
  EXPECT_EQ(TagTextAfterMarker("<b>open", 1, garbled), "");
}

TEST_F(FindAGrave, PlacesAndDates) {
  struct Place {
    const char* page;
    const char* form;
  };
  const Place places[] = {
      {"Springfield, Illinois, USA", "Springfield (Ill.)"},
      {"London, City of London, England", "London (England)"},
      {"Quillon, Ravens County, Victoria, Australia", "Quillon (Victoria)"},
      {"Quillon, , England", ""},
      {"Quillon, England", ""},
      {"A, B, C, D, E", ""},
  };
  for (const Place& p : places) EXPECT_EQ(FindAGravePlaceTo370(p.page, record_), p.form) << p.page;
  struct Date {
    const char* page;
    const char* form;
  };
  const Date dates[] = {
      {"12 Mar 1890", "1890-03-12"}, {"Mar 1890", "1890-03"}, {"1890", "1890"}, {"5 Jan 1975", "1975-01-05"},
      {"unknown", ""},               {"32 Mar 1890", ""},     {"c. 1890", ""},
  };
  for (const Date& d : dates) EXPECT_EQ(FindAGraveDateTo046(d.page), d.form) << d.page;
}

}  // namespace
