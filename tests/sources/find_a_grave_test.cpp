#include "sources/webtab/find_a_grave.h"

#include <gtest/gtest.h>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"
#include "settings/settings_test_support.h"
#include "record_lines.h"
#include "web/gathered/gathered_elements.h"
#include "web/web_fixture_files.h"
#include "sources/web/web_digestion.h"
#include "web_tab_test_support.h"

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
      // The whole heading as the page shows it: the nickname in italics and the surname
      // after it belong to the name.
      {"name", "Edith Jane \"Edie\" Marrow"},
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
  // The marker in no division, in a bare <div> only, or no page at all: nothing found.
  EXPECT_FALSE(ReadFindAGravePage(R"(<h1 class="bio-name">A</h1>)", record_).personFound);
  EXPECT_FALSE(ReadFindAGravePage(R"(<div><h1 class="bio-name">A</h1></div>)", record_).personFound);
  EXPECT_FALSE(ReadFindAGravePage("", record_).personFound);
  EXPECT_TRUE(ReadFindAGravePage("", record_).problem.empty()) << "an empty page is the page without the person";
  EXPECT_TRUE(GatheredElements().Empty());
  // A division whose end tag never comes is read as a browser shows the page, to its end:
  // what the cataloguer saw on the saved page is what is taken.
  const FindAGraveReading open = ReadFindAGravePage(R"(<div class="x"><h1 class="bio-name">A</h1>)", record_);
  EXPECT_TRUE(open.personFound);
  EXPECT_EQ(GatheredElements().Items(), (std::vector<std::pair<std::string, std::string>>{{"name", "A"}}));
  GatheredElements().Clear();
  // A page cut off inside a tag is refused by name, and nothing of it is taken.
  const FindAGraveReading cut = ReadFindAGravePage(R"(<div class="x"><h1 class="bio-name">A</h1><time id="birth)",
                                                   record_);
  EXPECT_FALSE(cut.personFound);
  EXPECT_EQ(cut.problem, "the Find a Grave page is cut short inside its markup");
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
  // Letters and quotation marks Windows-1252 has are no garbling.
  const std::string latin = "<div class=\"p\"><h1 class=\"bio-name\">X</h1><time id=\"birthDate\">"
                            "Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D</time></div>";
  GatheredElements().Clear();
  EXPECT_FALSE(ReadFindAGravePage(latin, record_).garbled);
  EXPECT_EQ(GatheredElements().Items()[1],
            (std::pair<std::string, std::string>{"birth date", "Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"}));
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

namespace {

// Memorial pages a broken or hostile site could send, one fault each, fetched from the
// loopback double as the digestion fetches them: what is kept is the text the page
// shows, or the page is refused by name and nothing of it is taken.
class FindAGraveHostilePages : public web_tab_test::LcDoubleTest {
 protected:
  void SetUp() override {
    routesPath_ = FixturePath("markup/routes.json");
    LcDoubleTest::SetUp();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "FindAGrave", Url("/grave"));
    PellworthState().FindAGraveCreate046 = PellworthState().FindAGraveCreate370 = true;
    PellworthState().FindAGraveCreate678 = false;
    GatheredElements().Clear();
  }
  void TearDown() override {
    GatheredElements().Clear();
    LcDoubleTest::TearDown();
  }
};

TEST_F(FindAGraveHostilePages, TextIsKeptAsTextOrThePageIsRefused) {
  using Items = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* what;
    const char* path;
    const char* problem;  // "" for a page that is read
    Items gathered;
    std::vector<std::string> fields;  // the 046 and 370 the page gives
  } cases[] = {
      {"markup inside a name and a place",
       "/memorial/1/markup-in-name",
       "",
       {{"name", "John \"Jack\" Smith"},
        {"birth date", "3 May 1901"},
        {"birth place", "Springfield, Sangamon County, Illinois, USA"}},
       {"370    $aSpringfield (Ill.)", "046    $f1901-05-03$2edtf"}},
      {"tags left unclosed to the page's end",
       "/memorial/2/unclosed-tags",
       "",
       {{"name", "Ann Lee"}, {"birth date", "3 May 1901"}, {"death place", "London, City of London, England"}},
       {"370    $bLondon (England)", "046    $f1901-05-03$2edtf"}},
      {"a page cut off inside a tag", "/memorial/3/cut-in-tag", "the Find a Grave page is cut short inside its markup",
       {}, {}},
      {"named and numeric references",
       "/memorial/4/references",
       "",
       {{"name", "\xC3\x89mile & J\xC3\xB6rg \xE2\x80\xA1z"},
        {"birth place", "Z\xC3\xBCrich, Z\xC3\xBCrich, Switzerland"},
        {"full biography", "A <b> is bold & \"loud\"."}},
       {"370    $aZ\xC3\xBCrich (Switzerland)"}},
      {"TABs in the values",
       "/memorial/5/tab",
       "",
       {{"name", "Ann Lee"}, {"birth date", "3 May 1901"}, {"death date", "5 Jan 1975 (aged 73)"}},
       {"046    $f1901-05-03$g1975-01-05$2edtf"}},
      {"a page that is no HTML", "/memorial/6/no-html", "the Find a Grave page is no HTML page", {}, {}},
  };
  for (const auto& c : cases) {
    GatheredElements().Clear();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", "n");
    const size_t before = DataFieldLines(record).size();
    std::string page;
    ASSERT_TRUE(FetchFindAGravePage(std::string("https://www.findagrave.com") + c.path, page)) << c.what;
    const FindAGraveReading reading = ReadFindAGravePage(page, record);
    EXPECT_EQ(reading.problem, c.problem) << c.what;
    EXPECT_EQ(reading.personFound, std::string(c.problem).empty()) << c.what;
    EXPECT_EQ(GatheredElements().Items(), c.gathered) << c.what;
    std::vector<std::string> lines = DataFieldLines(record);
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    EXPECT_EQ(lines, c.fields) << c.what;
  }
  // The digestion says why it took nothing, naming the page.
  DigestFindAGrave("https://www.findagrave.com/memorial/6/no-html", false, WebTabChoices{});
  EXPECT_EQ(view_.messages, (std::vector<std::string>{
                                "Parse FindAGrave data: The Find a Grave page is no HTML page: nothing was taken from it."}));
}

}  // namespace
