// The VIAF readers, the coded dates, the country names and the address rules: no fetch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/viaf/viaf_internal.h"
#include "sources_test_support.h"
#include "tests/silent_session_hosts.h"
#include "session/session_view.h"
#include "viaf_test_support.h"

using namespace viaf_test;
using namespace ViafClassAssistant1;

namespace {

class ViafReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetViafElements();
    ViafPushes().ViafIgnoreRelatedTitles = false;
    record_.SetCharacterSetIn("U");
    record_.SetCharacterSetOut("U");
    record_.NewRecord("z", "m");
  }
  Utf8MarcRecordClass record_;
};

std::string Cleaned(const std::string& tag, const std::string& value, Utf8MarcRecordClass& record) {
  std::string t = tag, i1, i2;
  return CleanViafViewText(t, i1, i2, value, record);
}

TEST_F(ViafReaders, CleanerUndoesThePageConventions) {
  const struct {
    const char* tag;
    std::string value, expected;
  } cases[] = {
      {"001", "  12345\xC2\xA0(ISNI) ", "12345"},
      {"100", "‡a\xC2\xA0" "Arago, Jacques ‡d\xC2\xA0" "1790-1855", "$aArago, Jacques$d1790-1855"},
      {"100", "‡a Smith, Ann\r\n ‡d 1900-", "$aSmith, Ann$d1900-"},
      {"400", "‡a Mu\xC2\xA8ller, Ann", "$aMu\"ller, Ann"},
      {"400", "‡a Bob\xE2\x80\x8E \xE2\x80\x8FSmith", "$aBob Smith"},
      {"400", "‡a Fran&ccedil;ois &amp; Co", "$aFranc\xCC\xA7ois & Co"},
      {"400", "‡a ‡b \xC2\xA9 sign", "$a$b\xC2\xA9 sign"},
      // A double dagger is a mark only where the view writes one (at the cell's start or
      // after a blank, its code, then a blank): inside a word, or written as a
      // reference, it is the name's text.
      {"100", "‡a Ar‡zago, Jac‡zques ‡d 1790-1855", "$aAr‡zago, Jac‡zques$d1790-1855"},
      {"400", "‡a Arago &#8225;z Jacques", "$aArago ‡z Jacques"},
      {"400", "‡a Arago, ‡zJacques", "$aArago, ‡zJacques"},
      // Markup, a TAB and a no-break space written as a reference are read as the text
      // they stand for; a reference escaped twice is read once, as an XML reader reads
      // it, and gives the reference it escapes; one no table holds stays text.
      {"400", "‡a Arago, <i>Jacques</i> <span class=\"x\">Victor</span> ‡d 1790-1855", "$aArago, Jacques Victor$d1790-1855"},
      {"400", "‡a Arago,\tJacques ‡d 1790-1855", "$aArago, Jacques$d1790-1855"},
      {"400", "‡a Arago &amp;amp; Co,&nbsp;Jacques", "$aArago &amp; Co, Jacques"},
      {"400", "‡a Arago &x2021;z Jacques", "$aArago &x2021;z Jacques"},
      {"400", "‡a Arago &amp;#8225;z Jacques", "$aArago &#8225;z Jacques"},
      {"400", "‡a Arago &#x2021;z Jacques", "$aArago ‡z Jacques"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dollar(Cleaned(c.tag, c.value, record_)), c.expected) << c.value;
}

TEST_F(ViafReaders, Marc21ViewRebuildsTheSourceRecord) {
  const std::string view = Table(
      "<tr><td class=\"tag\"><a href=\"https://www.loc.gov/marc/authority/adleader.html\">Leader</a></td>"
      "<td>00000nz  a2200000c  4500</td></tr>\n" +
      Marc21Row("001", "", "", "987654") +
      "<tr><td class=\"tag\"><a href=\"https://www.loc.gov/marc/authority/ad008.html\">008</a></td>"
      "<td>890605n| azznnaabn          |a aaa    |c</td></tr>\n" +
      Marc21Row("035", " ", " ", "‡a (ISNI)0000000080963691") + Marc21Row("035", " ", " ", "‡a (DE-588)100418694") +
      Marc21Row("046", "1", "2", "‡f 190103 ‡g 19750304 ‡s 190103 ‡f 1901") +
      Marc21Row("100", "1", " ", "‡a Arago, Jacques Étienne Victor ‡d 1790-1855") +
      Marc21Row("100", "1", " ", "‡a Arago, Jacques") + Marc21Row("400", "1", " ", "‡a Arago, J.") +
      ViafTagRow("919", "‡A arago jacques"));
  ReadMarc21SourceView(view, record_);
  EXPECT_EQ(record_.Leader().substr(17, 1), "c");
  EXPECT_EQ(Lines(record_, "001"), std::vector<std::string>{"001 987654"});
  EXPECT_EQ(Lines(record_, "008"), std::vector<std::string>{"008 890605n| azznnaabn          |a aaa    |c"});
  EXPECT_EQ(Lines(record_, "024 035 046 1XX 4XX"),
            (std::vector<std::string>{"024 7  $a0000000080963691$2isni", "035    $a(DE-588)100418694",
                                      "046    $f1901-03$g1975-03-04$s190103$f1901",
                                      "100 1  $aArago, Jacques E\xCC\x81tienne Victor$d1790-1855",
                                      "400 1  $aArago, Jacques", "400 1  $aArago, J."}));
}

TEST_F(ViafReaders, Marc21ViewRowsLackingCellsAddNothing) {
  // An empty cell directly followed by the next one is not counted: two cells only.
  ReadMarc21SourceView(Table("<tr><td class=\"tag\"><a href=\"https://www.loc.gov/marc/authority/ad400.html\">400"
                             "</a></td><td></td><td>‡a Lost</td></tr>\n"),
                       record_);
  EXPECT_TRUE(Lines(record_, "400").empty());
  ReadMarc21SourceView("<tr><td>no end", record_);
  EXPECT_TRUE(Lines(record_, "4XX").empty());
}

// A view's cell is read as the page shows it: a script inside a name is code, not text,
// and the marks inside it are no subfields.
TEST_F(ViafReaders, AScriptInsideACellIsNoText) {
  ReadMarc21SourceView(Table(Marc21Row("400", "1", " ", "‡a A <script>var s=\"‡z SCR\";</script>rago, Giacomo") +
                             Marc21Row("400", "1", " ", "‡a Ara<style>td { color: red }</style>go, J.")),
                       record_);
  EXPECT_EQ(Lines(record_, "4XX"), (std::vector<std::string>{"400 1  $aA rago, Giacomo", "400 1  $aArago, J."}));
}

// A mark of a subdivision inside a name heading (a personal name has no $z) is the
// name's text: kept with all that follows it, and named in a box.
struct ViafReaderMessages : SilentSessionView {
  void ShowMessage(const std::string& text, const std::string& title) override { said.push_back(title + "|" + text); }
  std::vector<std::string> said;
};

TEST_F(ViafReaders, ASubdivisionMarkInsideANameIsNamedAndKept) {
  ViafReaderMessages view;
  SetSessionView(&view);
  ReadMarc21SourceView(Table(Marc21Row("400", "1", " ", "‡a A ‡z DAG $z DOL ǂz DGR ‡d 1790-1855") +
                             Marc21Row("451", " ", " ", "‡a Paris ‡z France") + Marc21Row("400", "1", " ", "‡a Arago, J.")),
                       record_);
  SetSessionView(nullptr);
  EXPECT_EQ(Lines(record_, "4XX"), (std::vector<std::string>{"400 1  $aA ‡z DAG $z DOL ǂz DGR$d1790-1855",
                                                            "451    $aParis$zFrance", "400 1  $aArago, J."}));
  EXPECT_EQ(view.said, (std::vector<std::string>{
                           "Digest VIAF information|A VIAF source view's 400 holds ‡z, which a name heading has no "
                           "place for; the mark is kept as the name's text: $aA ‡z DAG $z DOL ǂz DGR$d1790-1855"}));
}

// The same in a UNIMARC view (BNF's): the mark after the forenames is named and kept with
// the dates after it, in personal, corporate and family names alike.
TEST_F(ViafReaders, ASubdivisionMarkInsideAUnimarcNameIsNamedAndKept) {
  ViafReaderMessages view;
  SetSessionView(&view);
  ReadUnimarcSourceView(Table(UnimarcRow("400", " ", "|", "‡a Arago ‡b Jacques-Etienne ‡z DAG ‡f 1790-1855") +
                              UnimarcRow("410", " ", "0", "‡a Club ‡x Paris") +
                              UnimarcRow("520", " ", " ", "‡a Arago ‡f 1700-1900")),
                        record_);
  SetSessionView(nullptr);
  EXPECT_EQ(Lines(record_, "4XX 5XX"), (std::vector<std::string>{"400 1  $aArago, Jacques-Etienne ‡z DAG$d1790-1855",
                                                                 "410 2  $aClub ‡x Paris", "500 3  $aArago$d1700-1900"}));
  EXPECT_EQ(view.said, (std::vector<std::string>{
                           "Digest VIAF information|A VIAF source view's 400 holds ‡z, which a name heading has no "
                           "place for; the mark is kept as the name's text: $aArago, Jacques-Etienne ‡z DAG$d1790-1855",
                           "Digest VIAF information|A VIAF source view's 410 holds ‡x, which a name heading has no "
                           "place for; the mark is kept as the name's text: $aClub ‡x Paris"}));
}

TEST_F(ViafReaders, ViafTagRowsGiveTitlesCoauthorsAndActivities) {
  ViafState().CoauthorsSeen["BAYARD JEAN FRANCOIS ALFRED 1796 1853"] = 1;
  const std::string view = Table(
      ViafTagRow("910", "‡A Chasses aux bêtes féroces /") + ViafTagRow("910", "‡A &#x98;Le &#x9C;cadet de Gascogne") +
      ViafTagRow("910", "no title mark") +
      ViafTagRow("950", "‡A Bayard, Jean François Alfred ‡d 1796-1853 ‡9 3 ‡d more") +
      ViafTagRow("950", "‡A Gouin, Edouard") + ViafTagRow("951", "‡A Society ‡b Branch ‡d 1901") +
      ViafTagRow("960", "‡A Physics ‡b Theory ‡d 1950-") + ViafTagRow("960", "‡A Physics ‡c Theory, ‡d 1950-") +
      ViafTagRow("912", "‡A ignored"));
  ReadMarc21SourceView(view, record_);
  // A mark inside a name with a letter no 500 has stays the name's text, and the dates
  // after it stay the heading's.
  Utf8MarcRecordClass marked;
  marked.NewRecord("z", "m");
  // Selected as a co-author by the key the cluster page's list gives the name.
  ViafState().CoauthorsSeen[viaf_internal::WordsNorm(marked, "\x1F" "aA ‡z B,\x1F" "d1786-1853")] = 1;
  ReadMarc21SourceView(Table(ViafTagRow("950", "‡A A ‡z B ‡d 1786-1853")), marked);
  EXPECT_EQ(Lines(marked, "500"), std::vector<std::string>{"500 1  $aA ‡z B,$d1786-1853"});
  EXPECT_EQ(Lines(record_, "500 510 372 672 912"),
            (std::vector<std::string>{"500 1  $aBayard, Jean Franc\xCC\xA7ois Alfred,$d1796-1853",
                                      "372    $aPhysics Theory, 1950-",
                                      "672  3 $aLe cadet de Gascogne",
                                      "672  0 $aChasses aux be\xCC\x82tes fe\xCC\x81roces"}));
  // A second source showing the same title and activity queues nothing.
  Utf8MarcRecordClass second;
  second.NewRecord("z", "m");
  ReadMarc21SourceView(view, second);
  EXPECT_TRUE(Lines(second, "672 372").empty());
  // Related titles can be left out.
  ResetViafElements();
  ViafPushes().ViafIgnoreRelatedTitles = true;
  Utf8MarcRecordClass third;
  third.NewRecord("z", "m");
  ReadMarc21SourceView(view, third);
  EXPECT_TRUE(Lines(third, "672").empty());
  ViafPushes().ViafIgnoreRelatedTitles = false;
}

TEST_F(ViafReaders, PendingLinesAreAddedInSortedOrder) {
  ViafState().PendingViafTagFields = {"9\t672  $aNine", "10\t672  $aTen", "2\t672  $aTwo", "no tab"};
  for (auto& line : ViafState().PendingViafTagFields) line = D(line);
  AddSortedViafTagFields(record_);
  EXPECT_EQ(Lines(record_, "672"), (std::vector<std::string>{"672    $aTen", "672    $aTwo", "672    $aNine"}));
}

TEST(ViafCodedDates, UnimarcDatesAsDatesOf046) {
  Utf8MarcRecordClass record;
  const struct {
    const char* code;
    const char* text;
    const char* start;
    const char* end;
  } cases[] = {
      {"a", "18500312", "1850-03-12", ""},
      {"a", "d18500312?", "1850-03-12?", ""},
      {"a", "d18500000", "1850", ""},
      {"a", "d18500300", "1850-03", ""},
      {"a", "b00440315", "-0043-03-15", ""},
      {"a", "d18500312 d19201231", "1850-03-12", "1920-12-31"},
      {"a", "d18500312?d19201231?", "1850-03-12?", "1920-12-31?"},
      {"a", "d18500312?d19201231", "1850-03-12?", "1920-12-31"},
      {"a", "d17900310 d18550100", "1790-03-10", "1855-01"},
      {"a", "17900310 18550100", "", ""},  // a pair needs its era characters
      {"b", "1850", "1850", ""},
      {"b", "d1850 d1920", "1850", "1920"},
      {"b", "b0001", "-0000", ""},
      {"a", "185", "", ""},
      {"a", "d1850031200", "", ""},
      {"c", "d18500312", "", ""},
  };
  for (const auto& c : cases) {
    std::string start = "x", end = "x";
    ParseUnimarcCodedDates(record, c.code, c.text, start, end);
    EXPECT_EQ(start, c.start) << c.code << " " << c.text;
    EXPECT_EQ(end, c.end) << c.code << " " << c.text;
  }
}

TEST_F(ViafReaders, UnimarcViewBecomesMarc21) {
  ForgetIso3166Table();
  ViafState().ConfigFolder = DARO_CONFIG_DIR;
  const std::string view = Table(
      "<tr><td class=\"tag\"><a href=\"/viaf/unimarctags.xml#unimarcLAB\">LAB</a></td><td>00000cy  a2200000   45  "
      "</td></tr>\n" +
      UnimarcRow("001", " ", " ", "FRBNF12265696") + UnimarcRow("005", " ", " ", "20120315") +
      UnimarcRow("100", " ", " ", "‡a 20120315afrey50      ba0") + UnimarcRow("101", " ", " ", "‡a fre") +
      UnimarcRow("102", " ", " ", "‡a FR ‡b XX ‡a DE") + UnimarcRow("103", " ", " ", "‡a d17900310 d18550100 ‡b 1790") +
      UnimarcRow("106", " ", " ", "‡a 2") + UnimarcRow("120", " ", " ", "‡a ba") + UnimarcRow("150", " ", " ", "‡a c") +
      UnimarcRow("200", " ", "0", "‡a Surname ‡b Forename ‡f 1850-1920 ‡g Fuller forenames") +
      UnimarcRow("200", " ", "|", "‡a Surname, ‡b Forename") + UnimarcRow("400", " ", " ", "‡b Forename") +
      UnimarcRow("210", " ", "1", "‡a Congress ‡d 3 ‡e Paris ‡f 1950") +
      UnimarcRow("510", " ", "0", "‡a Society ‡c London ‡5 a") + UnimarcRow("510", " ", "0", "‡a Old Society ‡5 d") +
      UnimarcRow("515", " ", " ", "‡a Paris") + UnimarcRow("520", " ", " ", "‡a Familyname ‡f 1400-1700") +
      UnimarcRow("410", " ", "0", "‡a Club ‡0 See also ‡5 z") + UnimarcRow("300", " ", " ", "‡a A note") +
      UnimarcRow("301", " ", " ", "‡a Lyon ‡b Paris ‡a Nice") + UnimarcRow("340", " ", " ", "‡a Biography") +
      UnimarcRow("676", " ", " ", "‡a 823.912 ‡v 22 ‡z eng") + UnimarcRow("675", " ", " ", "‡a 820 ‡b 830") +
      UnimarcRow("675", " ", " ", "‡a 94 ‡c History") + UnimarcRow("680", " ", " ", "‡a PQ2 ‡b .A7") +
      UnimarcRow("999", " ", " ", "‡a nothing"));
  record_.FldAdd("040", "  ", D("$aBNF$cBNF"));
  ReadUnimarcSourceView(view, record_);
  EXPECT_EQ(record_.Get008Value(0, 6), "120315");
  EXPECT_EQ(record_.Get008Value(9, 1), "c");
  EXPECT_EQ(record_.Get008Value(14, 2), "ba");
  EXPECT_EQ(record_.Get008Value(28, 1), "l");
  EXPECT_EQ(record_.Get008Value(32, 2), "aa");
  EXPECT_EQ(Lines(record_, "001"), (std::vector<std::string>{"001 FRBNF12265696"}));
  EXPECT_EQ(Lines(record_, "005"), (std::vector<std::string>{"005 20120315000000.0"}));
  std::vector<std::string> lines = Lines(record_, "040 046 053 080 083 1XX 370 377 4XX 5XX 667 678");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "040    $aBNF$bfre$cBNF",
                "046    $f1790-03-10$g1855-01",
                "046    $s1790",
                "053  4 $aPQ2$b.A7",
                "080    $a820 to 830",
                "080    $a94 (History)",
                "083 74 $a823.912$222 eng",
                "100 0  $aSurname, Forename$d1850-1920$qFuller forenames",
                "370    $aNice",
                "370    $cFrance$cGermany$aLyon$bParis",
                "377    $afre",
                "400 1  $aForename",
                "400 1  $aSurname, Forename",
                "410 2  $aOld Society",
                "410 2  $wr$iSee also$aClub",
                "411 2  $aCongress$b3$cParis$d1950",
                "500 3  $aFamilyname$d1400-1700",
                "510 2  $wr$iPredecessor:$aSociety London",
                "551    $aParis",
                "667    $aA note",
                "678 0  $aBiography",
            }));
}

TEST_F(ViafReaders, PageTextNeverEntersTheFixedFieldsAsStructure) {
  const std::string before = record_.Get008Value(0, 40);
  ReadUnimarcSourceView(Table(UnimarcRow("100", " ", " ", "‡a 20‡b 120315afre")), record_);
  EXPECT_EQ(record_.Get008Value(0, 40), before) << "a coded value running into the next subfield";
  ReadMarc21SourceView(Table("<tr><td class=\"tag\"><a href=\"https://www.loc.gov/marc/authority/adleader.html\">L</a>"
                             "</td><td>00000nz  a2200000\x1F  4500</td></tr>\n"),
                       record_);
  EXPECT_EQ(record_.Leader().find('\x1F'), std::string::npos);
}

TEST(ViafCountries, TableFromTheConfigurationFile) {
  sources_test::TempDir folder;
  ForgetIso3166Table();
  ViafState().ConfigFolder = folder.Path().string();
  // A missing file is tried again at the next look-up.
  EXPECT_EQ(Iso3166CountryName("FR"), "");
  folder.Write("iso3166.CFG", "FR\tFrance\textra\nFR\tLater\nde\tlower\n\nXX\n  \tBlank code\n");
  EXPECT_EQ(Iso3166CountryName("FR"), "France");
  EXPECT_EQ(Iso3166CountryName("DE"), "");
  EXPECT_EQ(Iso3166CountryName("de"), "lower");
  EXPECT_EQ(Iso3166CountryName(""), "");
  EXPECT_EQ(Iso3166CountryName("XX"), "");
  EXPECT_EQ(Iso3166CountryName("  "), "Blank code");
  // Once read, the table stays.
  std::filesystem::remove(folder.Path() / "iso3166.CFG");
  EXPECT_EQ(Iso3166CountryName("FR"), "France");
  // The shipped file.
  ForgetIso3166Table();
  ViafState().ConfigFolder = DARO_CONFIG_DIR;
  EXPECT_EQ(Iso3166CountryName("FR"), "France");
  EXPECT_EQ(Iso3166CountryName("DE"), "Germany");
  EXPECT_EQ(Iso3166CountryName("fr"), "");
  ForgetIso3166Table();
}

TEST(ViafAddresses, IdentifiersAndAddressesAreNormalised) {
  const std::string cluster = ViafClusterPrefix(), source = ViafSourcePrefix();
  std::string host = ViafBase().substr(ViafBase().find("://") + 3);
  if (host.rfind("www.", 0) == 0) host.erase(0, 4);
  const struct {
    std::string in;
    long result;
    std::string out;
  } cases[] = {
      {"", -5, ""},
      {"123456", 0, cluster + "123456/"},
      {"123456a", -6, ""},
      {"https://www." + host + "/viaf/123456/", 0, cluster + "123456/"},
      {"http://" + host + "/viaf/123456", 0, cluster + "123456"},
      {host + "/viaf/123456", 0, cluster + "123456"},
      {"www." + host + "/viaf/123456/#Arago,_Jacques", 0, cluster + "123456/"},
      {host + "/viaf/12x456/", -6, ""},
      {host + "/viaf//", -6, ""},
      {host + "/viaf/", -6, ""},
      {host + "/processed/DNB%7C100418694", 0, source + "DNB%7C100418694"},
      {host + "/processed/DNB|1", 0, source + "DNB|1"},
      {host + "/processed/DNB", -6, ""},
      {host + "/processed/DNB|1?x=<script>", -6, ""},
      {"https://example.org/viaf/123456", -6, ""},
      {host + ".example.org/viaf/123456", -6, ""},
  };
  for (const auto& c : cases) {
    std::string url = c.in;
    EXPECT_EQ(NormalizeViafUrl(url), c.result) << c.in;
    if (c.result == 0) {
      EXPECT_EQ(url, c.out) << c.in;
    }
  }
}

TEST_F(ViafReaders, SelectedCoauthorsByTheirNames) {
  const std::string page =
      "<div id=\"SelectedCoauthors\"><ul><li>Bayard, Jean (Alfred) (3)</li><li></li><li>Janin, Jules (2)</li>"
      "<li>Janin, Jules (5)</li><li>No end</div><li>Outside (1)</li>";
  ReadSelectedCoauthors(page, record_);
  std::vector<std::string> keys;
  for (const auto& [key, value] : ViafState().CoauthorsSeen) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  // The list's end closes its last item: "No end" is an item of the list, "Outside" is not
  // (the page as `xmllint --html` reads it).
  EXPECT_EQ(keys, (std::vector<std::string>{"BAYARD JEAN ALFRED", "JANIN JULES", "NO END"}));
}

}  // namespace
