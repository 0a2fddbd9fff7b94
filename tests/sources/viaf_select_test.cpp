// Gathering, elimination, the dialog's lines, the writing and the citations.

#include <gtest/gtest.h>

#include "record/text/text_helpers.h"
#include "session/session_services.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/wikimedia/web_chain.h"
#include "viaf_test_support.h"
#include "web/gathered/gathered_elements.h"
#include "silent_session_hosts.h"

using namespace viaf_test;
using namespace ViafClassAssistant1;

namespace {

struct ScriptedDialog : SilentSessionView {
  ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
    requests.push_back(request);
    if (whileShown) return whileShown(request);
    return answer;
  }
  void SetCaption(const std::string& text) override { caption = text; }
  std::string Caption() const override { return caption; }
  std::string caption;
  std::vector<ChoiceDialogRequest> requests;
  ChoiceDialogResult answer;
  // What the cataloguer does while the dialog is up; it answers in place of `answer`.
  std::function<ChoiceDialogResult(const ChoiceDialogRequest&)> whileShown;
};

class ViafSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetViafElements();
    GatheredElements().Clear();
    PellworthState().ViafBoldOption = 0;
    PellworthState().ViafBoldTags = "";
    PellworthState().ViafIsni510To373 = true;
    ViafPushes().SeparateVariantsWithSemicolons = false;
    ViafState().Add024ForDataFound = true;
    ViafState().WebSourceMode = false;
    SetSessionView(&dialog_);
    MakeAuthority(working_, {{"100", "1 ", "$aArago, Jacques,$d1790-1855"}, {"400", "1 ", "$aArago, J."}});
  }
  void TearDown() override {
    SetSessionView(nullptr);
    SetSessionWebVerifier(nullptr);
  }

  // Gathers a made-up source record as the next source.
  void Source(const std::vector<Field>& fields, const std::string& citation, const std::string& url = "") {
    Utf8MarcRecordClass record;
    MakeAuthority(record, fields);
    ViafClassAssistant1State& s = ViafState();
    ++s.SourceCount;
    if (s.Sources.size() <= static_cast<size_t>(s.SourceCount)) s.Sources.resize(s.SourceCount + 25);
    s.Sources[s.SourceCount] = GatheredSource{};
    s.Sources[s.SourceCount].Citation = citation;
    s.Sources[s.SourceCount].Url = url;
    GatherRecordElements(record, s.SourceCount, s.Sources[s.SourceCount].Summary, false, true);
  }

  std::vector<std::string> Candidates() {
    std::vector<std::string> out;
    for (long i = 1; i <= ViafState().ElementCount(); ++i)
      out.push_back(ViafState().Elements[i].Tag + " " + Dollar(ViafState().Elements[i].Text));
    return out;
  }

  ScriptedDialog dialog_;
  Utf8MarcRecordClass working_;
};

TEST_F(ViafSelect, StoreFilesEachElementOncePerKeyWithItsSources) {
  std::string summary;
  GatherRecordElements(working_, 0, summary, true, true);
  EXPECT_TRUE(GatheredElements().Empty()) << "the working record never feeds the dictionary";
  EXPECT_EQ(summary, "");
  Source({{"100", "1 ", "$aSurname, Forename,$d1901-1975"}, {"372", "  ", "$aPhysicists"}}, "One");
  Utf8MarcRecordClass two;
  MakeAuthority(two, {{"372", "  ", "$aPhysicists"}, {"400", "1 ", "$aSurname, Forename,$d1901-1975"}});
  ++ViafState().SourceCount;
  ViafState().Sources[2] = GatheredSource{};
  GatherRecordElements(two, 2, summary, false, false);
  EXPECT_EQ(GatheredElements().Value("field of activity"), "Physicists, Physicists");
  EXPECT_EQ(GatheredElements().Value("preferred"), "Surname, Forename, 1901-1975");
  // The 400's codes leave its dates out: a second form of the name.
  EXPECT_EQ(GatheredElements().Value("variant"), "Surname, Forename, 1901-1975, Surname, Forename");
  EXPECT_EQ(ViafState().Sources[1].Summary,
            "preferred: Surname, Forename, 1901-1975; variant: Surname, Forename, 1901-1975; field of activity: "
            "Physicists");
  const ViafClassAssistant1State& s = ViafState();
  std::vector<std::string> elements;
  for (long i = 1; i <= s.ScratchCount(); ++i) {
    std::string sources;
    for (long n : s.Scratch[i].Sources) sources += " " + std::to_string(n);
    elements.push_back(s.Scratch[i].Tag + " " + Dollar(s.Scratch[i].Text) + " from" + sources);
  }
  EXPECT_EQ(elements, (std::vector<std::string>{"400 $aArago, Jacques,$d1790-1855 from 0", "400 $aArago, J. from 0",
                                                "400 $aSurname, Forename,$d1901-1975 from 1",
                                                "372 $aPhysicists from 1 2", "400 $aSurname, Forename from 2"}));
  EXPECT_EQ(s.Sources[2].ElementNumbers, (std::vector<long>{4, 5}));
}

// A gazetteer's point (GeoNames, Wikidata, GNIS) is offered as one 034, its longitudes
// and latitudes together as MARC 21 codes a point; a cluster's 034 is split by subfield.
TEST_F(ViafSelect, AGazetteerPointIsOne034WhileItsReviewRuns) {
  const std::vector<Field> point = {{"151", "  ", "$aIthaca (N.Y.)"},
                                    {"034", "  ", "$d-76.49661$e-76.49661$f42.44063$g42.44063$2geonames"}};
  auto only034 = [] {
    std::vector<std::string> lines;
    for (long i = 1; i <= ViafState().ScratchCount(); ++i) {
      const GatheredElement& e = ViafState().Scratch[i];
      if (e.Tag == "034") lines.push_back(Dollar(e.Text) + " | " + Dollar(e.OtherSubfields));
    }
    return lines;
  };
  {
    GazetteerReviewScope review;
    Source(point, "GeoNames, May 5, 2023");
  }
  EXPECT_EQ(only034(), (std::vector<std::string>{"$d-76.49661 | $e-76.49661$f42.44063$g42.44063$2geonames"}));
  EXPECT_FALSE(ViafState().WebSourceMode) << "the review's end puts the mode back";
  ResetViafElements();
  Source(point, "Some cluster, May 5, 2023");
  EXPECT_EQ(only034().size(), 4u) << "outside a gazetteer's review each coordinate is an element";
}

TEST_F(ViafSelect, TableRulesForIndicatorsIdentifiersMarkersAndTheIsniContributor) {
  ViafState().HeadingKind = 1;
  ViafState().SourceCode = "ISNI";
  Source({{"050", "00", "$aPQ2$b.A7"}, {"050", "10", "$aPQ2$b.A7"}, {"020", "  ", "$a123"}, {"020", "1 ", "$a123"},
          {"024", "7 ", "$a111$2isni"}, {"024", "7 ", "$a222$2gnd"}, {"370", "  ", "$aX$aWIKI1:Paris$cY$cWIKI2:France"},
          {"385", "  ", "$aChildren$bKids$mAge"}, {"046", "  ", "$g1975$f1901-03-04$2edtf"},
          {"510", "2 ", "$aSociety$bBranch$iMember:$wr"}, {"130", " 0", "$aTitle"}},
         "ISNI");
  std::vector<std::string> elements;
  for (long i = 1; i <= ViafState().ScratchCount(); ++i) {
    const GatheredElement& e = ViafState().Scratch[i];
    elements.push_back(e.Tag + e.Indicators + " " + Dollar(e.Text) + " | " + Dollar(e.OtherSubfields) + " | " +
                       e.NormalizedText);
  }
  EXPECT_EQ(elements, (std::vector<std::string>{
                          "05000 $aPQ2$b.A7 |  | aPQ2bA7",
                          "05010 $aPQ2$b.A7 |  | aPQ2bA7",
                          "020   $a123 |  | a123",
                          "0247  $a111$2isni |  | 111 ISNI",
                          "0247  $a222$2gnd |  | 222 GND",
                          "370   $aParis | $2naf | aX",
                          "370   $cY (France) |  | CY FRANCE",
                          "385   $aChildren |  | aCHILDREN",
                          "385   $bKids |  | bKIDS",
                          "385   $mAge |  | mAGE",
                          "046   $f1901-03-04 | $2edtf | f1901 03 04",
                          "046   $g1975 | $2edtf | g1975",
                          "373   $aSociety$bBranch |  | aSOCIETYBBRANCH",
                      }));
}

TEST_F(ViafSelect, WikidataCitationsDeletedFieldsAndOtherSources) {
  MakeAuthority(working_, {{"100", "1 ", "$aArago, Jacques"}, {"670", "  ", "$aWikidata, viewed"}});
  std::string summary;
  GatherRecordElements(working_, 0, summary, false, true);
  EXPECT_FALSE(ViafState().RecordCitesWikidata) << "only when asked";
  GatherRecordElements(working_, 0, summary, true, true);
  EXPECT_TRUE(ViafState().RecordCitesWikidata);
  ResetViafElements();
  MakeAuthority(working_, {{"100", "1 ", "$aArago"}, {"670", "  ", "$aSeen here in Wikidata"}, {"372", "  ", "$aArt"}});
  working_.FldFindFirst("372", "");
  working_.FldDelete();
  GatherRecordElements(working_, 0, summary, true, true);
  EXPECT_FALSE(ViafState().RecordCitesWikidata) << "the word only from position 10 on";
  EXPECT_EQ(ViafState().ScratchCount(), 1) << "the deleted 372 is not gathered";
  // A 510 from another contributor gives nothing while the option is on.
  ViafState().SourceCode = "DNB";
  Source({{"510", "2 ", "$aSociety"}}, "DNB");
  EXPECT_EQ(ViafState().ScratchCount(), 1);
  PellworthState().ViafIsni510To373 = false;
  Source({{"510", "2 ", "$aSociety"}}, "DNB");
  EXPECT_EQ(ViafState().Scratch.back().Tag, "510");
}

TEST_F(ViafSelect, EliminationKeepsWhatTheWorkingRecordLacks) {
  std::string summary;
  GatherRecordElements(working_, 0, summary, true, true);
  Source({{"100", "1 ", "$aArago, J."}, {"400", "1 ", "$aArago, Giacomo"}}, "One");
  Source({{"100", "1 ", "$aArago, Giacomo"}, {"374", "  ", "$aWriters"}}, "Two");
  VIAF_30_EliminateUnneededElements();
  EXPECT_EQ(Candidates(), (std::vector<std::string>{"400 $aArago, Giacomo", "374 $aWriters"}));
  EXPECT_EQ(ViafState().Sources[1].ElementNumbers, (std::vector<long>{0, 1}));
  EXPECT_EQ(ViafState().Sources[2].ElementNumbers, (std::vector<long>{1, 2}));
}

TEST_F(ViafSelect, PresenceOfACandidateInTheRecord) {
  MakeAuthority(working_, {{"100", "1 ", "$aArago, Jacques"},
                           {"400", "1 ", "$aSmith, Ann$d1900-1980"},
                           {"400", "1 ", "$aJones, Bo"},
                           {"372", "  ", "$aArt$2lcsh"},
                           {"374", "  ", "$aWriters"}});
  const struct {
    const char* tag;
    const char* text;
    const char* other;
    bool present;
  } cases[] = {
      {"400", "$aSmith, Ann$d1900-", "", false},
      {"400", "$aJones, Bo$d1900-", "", true},  // a code the field lacks is passed over
      {"400", "$aJones, Bo", "$wr", true},
      {"372", "$aArt", "$2lcsh", true},
      {"372", "$aArt", "$2aat", false},
      {"372", "$aArt", "", false},
      {"374", "$aWriters", "$2lcsh", false},
      {"374", "$awriters", "", false},
      {"500", "$aJones, Bo", "", false},
  };
  for (const auto& c : cases) {
    GatheredElement candidate;
    candidate.Tag = c.tag;
    candidate.Text = D(c.text);
    candidate.OtherSubfields = D(c.other);
    EXPECT_EQ(CandidateInRecord(working_, candidate), c.present) << c.tag << " " << c.text << c.other;
  }
}

TEST(ViafDates, HeadingDatesWordedFrom046) {
  const std::pair<const char*, const char*> cases[] = {
      {"1921-05-07", "1921"}, {"0800", "800"}, {"-0099", "100 B.C."}, {"1850?", "1850?"},
      {"1900~", "approximately 1900"}, {"1900?~", "approximately 1900?"}, {"", ""},
      // Not a plain date: no heading date from it.
      {"19XX", ""}, {"[1900,1950]", ""}, {"1900/1950", ""}, {"1900-1", ""},
  };
  for (const auto& [text, worded] : cases) EXPECT_EQ(HeadingDateFrom046(text), worded) << text;
}

TEST_F(ViafSelect, DatedCopiesOfUndatedReferences) {
  const struct {
    std::vector<Field> fields;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"100", "1 ", "$aArago, Jacques,$d1878-1951"}},
       {"400 $aArago, J.", "400 $aArago, J.$d1900-", "400 $aArago, J.,$d1878-1951", "410 $aSociety"}},
      {{{"100", "1 ", "$aArago, Jacques"}, {"046", "  ", "$f1878$g1951"}},
       {"400 $aArago, J.", "400 $aArago, J.$d1900-", "400 $aArago, J.,$d1878-1951", "410 $aSociety"}},
      {{{"100", "1 ", "$aArago, Jacques"}, {"046", "  ", "$f-0043"}},
       {"400 $aArago, J.", "400 $aArago, J.$d1900-", "400 $aArago, J.,$d44 B.C.-", "410 $aSociety"}},
      {{{"100", "1 ", "$aArago, Jacques"}, {"046", "  ", "$g1951"}},
       {"400 $aArago, J.", "400 $aArago, J.$d1900-", "400 $aArago, J.,$d-1951", "410 $aSociety"}},
      {{{"100", "1 ", "$aArago, Jacques"}, {"046", "  ", "$f19XX"}},
       {"400 $aArago, J.", "400 $aArago, J.$d1900-", "410 $aSociety"}},
      {{{"110", "2 ", "$aSociety"}}, {"400 $aArago, J.", "400 $aArago, J.$d1900-", "410 $aSociety"}},
  };
  for (const auto& c : cases) {
    ResetViafElements();
    for (const char* text : {"$aArago, J.$d1900-", "$aSociety", "$aArago, J."}) {
      GatheredElement e;
      e.Tag = text[2] == 'S' ? "410" : "400";
      e.Text = D(text);
      e.Number = ViafState().ElementCount() + 1;
      ViafState().Elements.push_back(e);
    }
    Utf8MarcRecordClass record;
    MakeAuthority(record, c.fields);
    AddDatedReferenceCandidates(record);
    EXPECT_EQ(Candidates(), c.expected) << c.fields[0].text;
    for (long i = 1; i <= ViafState().ElementCount(); ++i) {
      const GatheredElement& e = ViafState().Elements[i];
      if (e.AltNumber == 0) continue;
      // A copy stands for the candidate it was made from, whose text begins it.
      for (long k = 1; k <= ViafState().ElementCount(); ++k) {
        if (ViafState().Elements[k].Number == e.AltNumber) {
          EXPECT_EQ(e.Text.rfind(ViafState().Elements[k].Text, 0), 0u);
        }
      }
    }
  }
  ResetViafElements();
  AddDatedReferenceCandidates(working_);
  EXPECT_EQ(ViafState().ElementCount(), 0);
}

TEST(ViafLines, ShorteningSortingAndPatterns) {
  std::string line(80, 'x');
  line[59] = ' ';
  line[72] = ' ';
  EXPECT_EQ(ShortenDialogLine(line), line.substr(0, 72) + " ...");
  EXPECT_EQ(ShortenDialogLine(std::string(80, 'y')), std::string(71, 'y') + " ...");
  EXPECT_EQ(ShortenDialogLine(std::string(75, 'z')), std::string(75, 'z'));
  const struct {
    const char* pattern;
    const char* text;
    bool match;
  } patterns[] = {{"Q*", "Q42", true},    {"Q*", "P42", false},  {"*X", "ABX", true},   {"*X", "XA", false},
                  {"!Q*", "P42", true},   {"!Q*", "Q42", false}, {"*!X", "AB", true},   {"*!X", "ABX", false},
                  {"n*4", "n1234", true}, {"n*4", "n123", false}, {"abc", "", true},    {"a*b*", "ab", false}};
  for (const auto& p : patterns) EXPECT_EQ(MatchesWildcardPattern(p.pattern, p.text), p.match) << p.pattern << " " << p.text;
  ResetViafElements();
  for (const auto& [tag, text] : std::vector<std::pair<std::string, std::string>>{
           {"451", "$aParis"}, {"400", "$aZola"}, {"400", "$aAdams"}}) {
    GatheredElement e;
    e.Tag = tag;
    e.Text = D(text);
    ViafState().Elements.push_back(e);
  }
  SortElementsByTagAndText();
  EXPECT_EQ(Dollar(ViafState().Elements[1].Text + ViafState().Elements[2].Text + ViafState().Elements[3].Text),
            "$aAdams$aZola$aParis");
}

TEST_F(ViafSelect, DialogLinesChosenByTheOptionAndEscaped) {
  SilentWebVerifier verifier;
  verifier.SetVerificationTags("370 372");
  SetSessionWebVerifier(&verifier);
  for (const auto& [tag, text] : std::vector<std::pair<std::string, std::string>>{
           {"372", "$aArt"}, {"400", "$aBrace {x} back\\slash <BOLDON>"}, {"024", "$a1$2isni"}, {"400", ""},
           {"400", "$aArago, J."}}) {
    GatheredElement e;
    e.Tag = tag;
    e.Text = D(text);
    ViafState().Elements.push_back(e);
  }
  PellworthState().ViafBoldOption = 2;
  ViafState().Add024ForDataFound = false;
  std::string selection, rtf;
  long lines = 0, chosen = 0;
  bool anyVerifiable = false, anyChosenVerifiable = false;
  ShowElementLines(selection, rtf, lines, chosen, working_, anyVerifiable, anyChosenVerifiable, "");
  EXPECT_EQ(lines, 2) << "the ISNI 024, the empty text and what the record has are not offered";
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(selection, "1");
  EXPECT_TRUE(anyVerifiable && anyChosenVerifiable);
  EXPECT_NE(rtf.find("\\b 372 $a Art\\b0"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("400 $a Brace \\{x\\} back\\u92?slash <BOLDON>"), std::string::npos) << rtf;
  // A preset list decides.
  chosen = 0;
  ShowElementLines(selection, rtf, lines, chosen, working_, anyVerifiable, anyChosenVerifiable, "2");
  EXPECT_EQ(selection, "2");
  EXPECT_FALSE(anyChosenVerifiable);
}

TEST_F(ViafSelect, WritingAndCitationsByTheRetention) {
  auto prepare = [this] {
    ResetViafElements();
    GatheredElements().Clear();
    std::string summary;
    MakeAuthority(working_, {{"100", "1 ", "$aArago, Jacques,$d1790-1855"}});
    GatherRecordElements(working_, 0, summary, true, true);
    Source({{"372", "  ", "$aArt"}}, "One, viewed", "http://one.example/1");
    Source({{"374", "  ", "$aWriters"}}, "Two");
    Source({{"372", "  ", "$aArt"}}, "Three");
    VIAF_30_EliminateUnneededElements();
  };
  const struct {
    long retention;
    const char* choice;
    const char* selection;
    long result;
    std::vector<std::string> citations;
  } cases[] = {
      {1, "OK", "2", 1, {"670    $aTwo$b(occupation: Writers)"}},
      {0, "OK", "2", 1,
       {"670    $aOne, viewed$b(field of activity: Art)$uhttp://one.example/1", "670    $aTwo$b(occupation: Writers)",
        "670    $aThree$b(field of activity: Art)"}},
      {2, "OK", "1", 1, {"670    $aOne, viewed$b(field of activity: Art)$uhttp://one.example/1"}},
      {3, "OK", "1 2", 1, {}},
      {3, "CANCEL", "&670 fields only", 1,
       {"670    $aOne, viewed$b(field of activity: Art)$uhttp://one.example/1", "670    $aTwo$b(occupation: Writers)",
        "670    $aThree$b(field of activity: Art)"}},
      {2, "CANCEL", "", -3, {}},
      {2, "OK", "", 0, {}},
  };
  for (const auto& c : cases) {
    prepare();
    dialog_.answer = {c.choice, c.selection, {}};
    dialog_.requests.clear();
    EXPECT_EQ(DigestSourceElements("VIAF", working_, c.retention), c.result) << c.retention << " " << c.selection;
    EXPECT_EQ(Lines(working_, "670"), c.citations) << c.retention << " " << c.selection;
    ASSERT_EQ(dialog_.requests.size(), 1u);
    EXPECT_EQ(dialog_.requests[0].Caption, "Digest VIAF information");
    EXPECT_EQ(dialog_.requests[0].CancelCaption, "&None");
    EXPECT_EQ(dialog_.requests[0].OkCaption, "&OK (Add 2 lines)");
    EXPECT_EQ(dialog_.requests[0].PreChosen, "1 2");
    EXPECT_EQ(dialog_.requests[0].ExtraCaption, "&670 fields only");
  }
  EXPECT_EQ(Lines(working_, "372 374"), std::vector<std::string>{}) << "nothing written after OK with no line";
  prepare();
  dialog_.answer = {"OK", "1 2", {}};
  EXPECT_EQ(DigestSourceElements("VIAF", working_, 2), 1);
  EXPECT_EQ(Lines(working_, "372 374 670"),
            (std::vector<std::string>{"372    $aArt", "374    $aWriters",
                                      "670    $aOne, viewed$b(field of activity: Art)$uhttp://one.example/1",
                                      "670    $aTwo$b(occupation: Writers)"}));
}

TEST_F(ViafSelect, MinimumContributorsTakeTheRichestSourceFirst) {
  ViafClassAssistant1State& s = ViafState();
  for (int i = 1; i <= 3; ++i) {
    GatheredElement e;
    e.Tag = "400";
    e.Text = D("$aName " + std::to_string(i));
    e.Number = i;
    s.Elements.push_back(e);
  }
  s.SourceCount = 3;
  s.Sources.resize(26);
  for (int k = 1; k <= 3; ++k) s.Sources[k] = GatheredSource{};
  s.Sources[1].Citation = "S1";
  s.Sources[1].ElementNumbers = {1};
  s.Sources[2].Citation = "S2";
  s.Sources[2].ElementNumbers = {1, 2, 3};
  s.Sources[3].Citation = "S3";
  s.Sources[3].ElementNumbers = {3};
  std::string selection = " 1 2 3 ";
  CiteMinimumContributors(working_, selection);
  EXPECT_EQ(Lines(working_, "670"), std::vector<std::string>{"670    $aS2"});
  // A chosen dated copy counts as the candidate it was made from.
  MakeAuthority(working_, {{"100", "1 ", "$aArago"}});
  GatheredElement copy = s.Elements[1];
  copy.Number = 4;
  copy.AltNumber = 1;
  s.Elements.push_back(copy);
  for (int k = 1; k <= 3; ++k) {
    s.Sources[k] = GatheredSource{};
    s.Sources[k].Citation = "S" + std::to_string(k);
    s.Sources[k].ElementNumbers = {k};
  }
  selection = " 4 ";
  CiteMinimumContributors(working_, selection);
  EXPECT_EQ(Lines(working_, "670"), std::vector<std::string>{"670    $aS1"});
}

// Four candidates, as the dialog lists them; the 372 carries a $2 written after it.
void FourCandidates() {
  ResetViafElements();
  const struct {
    const char* tag;
    const char* text;
    const char* other;
  } rows[] = {{"372", "$aArt", "$2lcsh"}, {"374", "$aWriters", ""}, {"400", "$aArago, J.", ""}, {"400", "$aBrown, X.", ""}};
  for (const auto& r : rows) {
    GatheredElement e;
    e.Tag = r.tag;
    e.Indicators = r.tag[0] == '4' ? "1 " : "  ";
    e.Text = D(r.text);
    e.OtherSubfields = D(r.other);
    e.Number = ViafState().ElementCount() + 1;
    ViafState().Elements.push_back(e);
  }
}

std::vector<std::string> CandidatesWithOthers() {
  std::vector<std::string> out;
  for (long i = 1; i <= ViafState().ElementCount(); ++i) {
    const GatheredElement& e = ViafState().Elements[i];
    out.push_back(e.Tag + e.Indicators + Dollar(e.Text) + (e.OtherSubfields.empty() ? "" : " +" + Dollar(e.OtherSubfields)));
  }
  return out;
}

TEST_F(ViafSelect, ChangeOfACandidateKeepsTheChoicesThroughTheSort) {
  SilentWebVerifier verifier;
  verifier.SetVerificationTags("370 372");
  SetSessionWebVerifier(&verifier);
  const struct {
    int boldOption;  // the default choice, which the rebuilt list must not fall back to
    long number;
    ChoiceDialogRow changed;
    const char* selection;
    std::vector<std::string> candidates;
    const char* chosenAfter;
    bool anyVerifiable, anyChosenVerifiable;
  } cases[] = {
      // A new text, same tag: the $2 stays, the line joins the choices.
      {1, 2, {"374", "  ", D("$aPainters")}, "3",
       {"372  $aArt +$2lcsh", "374  $aPainters", "4001 $aArago, J.", "4001 $aBrown, X."}, "2 3", true, false},
      {0, 1, {"372", "  ", D("$aDance")}, "",
       {"372  $aDance +$2lcsh", "374  $aWriters", "4001 $aArago, J.", "4001 $aBrown, X."}, "1", true, true},
      // A new tag empties the other subfields; the sort moves the line and the chosen 400
      // from line 3 to line 4 with it.
      {1, 1, {"400", "1 ", D("$aArt, Ann")}, "3",
       {"374  $aWriters", "4001 $aArago, J.", "4001 $aArt, Ann", "4001 $aBrown, X."}, "2 3", false, false},
      {0, 4, {"370", "  ", D("$aParis")}, "3",
       {"370  $aParis", "372  $aArt +$2lcsh", "374  $aWriters", "4001 $aArago, J."}, "1 4", true, true},
  };
  for (const auto& c : cases) {
    FourCandidates();
    PellworthState().ViafBoldOption = c.boldOption;
    Utf8MarcRecordClass reference;
    const ChoiceDialogDisplay shown = ChangeViafElementRow(c.number, c.changed, c.selection, reference);
    EXPECT_EQ(CandidatesWithOthers(), c.candidates) << c.number << " " << Dollar(c.changed.Text);
    EXPECT_EQ(shown.Selection, c.chosenAfter) << c.number << " " << Dollar(c.changed.Text);
    EXPECT_EQ(shown.ChosenCount, static_cast<long>((std::string(c.chosenAfter).size() + 1) / 2));
    EXPECT_EQ(shown.AnyVerifiable, c.anyVerifiable) << c.number;
    EXPECT_EQ(shown.AnyChosenVerifiable, c.anyChosenVerifiable) << c.number;
    // The changed line is shown bold.
    const std::string line = c.changed.Tag + " $a " + Dollar(c.changed.Text).substr(2);
    EXPECT_NE(shown.Rtf.find("\\b " + line + "\\b0"), std::string::npos) << shown.Rtf;
  }
  // No such line: nothing changes.
  FourCandidates();
  Utf8MarcRecordClass reference;
  EXPECT_EQ(ChangeViafElementRow(5, {"500", "1 ", D("$aX")}, "1", reference).Rtf, "");
  EXPECT_EQ(ChangeViafElementRow(0, {"500", "1 ", D("$aX")}, "1", reference).Rtf, "");
  EXPECT_EQ(CandidatesWithOthers()[0], "372  $aArt +$2lcsh");
  ChoiceDialogRow row;
  EXPECT_FALSE(ViafElementRow(5, row));
  ASSERT_TRUE(ViafElementRow(3, row));
  EXPECT_EQ(row.Tag + row.Indicators + Dollar(row.Text), "4001 $aArago, J.");
}

// The caller reads its candidates back after the dialog: OK writes the changed field.
TEST_F(ViafSelect, ChangedCandidateIsWhatOkWrites) {
  FourCandidates();
  PellworthState().ViafBoldOption = 1;
  std::string shownTag;
  dialog_.whileShown = [&](const ChoiceDialogRequest& request) {
    EXPECT_TRUE(request.ShowChange);
    ChoiceDialogRow row;
    if (!request.CallerRow || !request.ChangeCallerRow || !request.CallerRow(1, row)) return ChoiceDialogResult{};
    shownTag = row.Tag;
    ChoiceDialogResult answer;
    answer.DialogResult = "OK";
    answer.Selection = request.ChangeCallerRow(1, {"373", "  ", D("$aSociety")}, "").Selection;
    return answer;
  };
  EXPECT_EQ(DigestSourceElements("VIAF", working_, 3), 1);
  EXPECT_EQ(shownTag, "372");
  EXPECT_EQ(Lines(working_, "372 373 374"), std::vector<std::string>{"373    $aSociety"})
      << "the 372's $2 went with its tag";
}

// A verifier that finds every 372 and 374 in "lcsh" and gives the 374 an identifier.
struct FindingVerifier : SilentWebVerifier {
  bool SecondaryRdaVerification(Utf8MarcRecordClass& record) override {
    seen = Lines(record, "1XX 372 374 400");
    View().SetCaption("Verifying 372");
    for (const char* tag : {"372", "374"}) {
      for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, "")) {
        record.SfdAdd("2", "lcsh");
        if (record.FldTag() == "374") record.SfdAdd("0", "http://id.example/sh1");
      }
    }
    return true;
  }
  std::vector<std::string> seen;
};

TEST_F(ViafSelect, VerifyGivesTheChosenCandidatesTheFoundVocabulary) {
  FindingVerifier verifier;
  verifier.SetVerificationTags("370 372");
  SetSessionWebVerifier(&verifier);
  const struct {
    const char* others;
    const char* othersAfter;
    bool changed;
  } cases[] = {
      {"", "$2lcsh", true},
      {"$2aat$qx", "$2lcsh$qx", true},
      {"$qx$2aat$ry", "$qx$2lcsh$ry", true},
      {"$2lcsh", "$2lcsh", false},
      {"$2aat$0n1$qx", "$2lcsh", true},  // a $0 and what follows it never stay behind
  };
  Utf8MarcRecordClass reference;
  dialog_.caption = "Arago, Jacques";
  for (const auto& c : cases) {
    FourCandidates();
    ViafState().Elements[1].OtherSubfields = D(c.others);
    ViafState().Elements[2].OtherSubfields = D("$2lcsh");  // the 374 alone changes nothing
    verifier.seen.clear();
    const std::string rtf = VerifyViafElementRows("1 2 3", "372 374", reference);
    EXPECT_EQ(!rtf.empty(), c.changed) << c.others;
    EXPECT_EQ(Dollar(ViafState().Elements[1].OtherSubfields), c.othersAfter) << c.others;
    EXPECT_EQ(Dollar(ViafState().Elements[1].Text), "$aArt") << "the row's number and the $2 leave the text";
    // The 374 keeps the identifier the verifier found.
    EXPECT_EQ(Dollar(ViafState().Elements[2].Text), "$aWriters$0http://id.example/sh1");
    EXPECT_EQ(verifier.VerificationTags(), "372 374");
    // A placeholder heading and the chosen verifiable lines, each with its number; the
    // chosen 400 and the unchosen line are not sent.
    EXPECT_EQ(verifier.seen, (std::vector<std::string>{"100 1  $aPlaceholder, Verifying,$cMr.", "372    $aArt$01",
                                                        "374    $aWriters$02"}));
    EXPECT_EQ(dialog_.caption, "Arago, Jacques") << "the window's caption comes back";
    if (c.changed) {
      EXPECT_NE(rtf.find("\\b 372 $a Art"), std::string::npos) << "the choices stay: " << rtf;
    }
  }
  // Nothing verifiable chosen: only the heading goes to the verifier, nothing changes.
  FourCandidates();
  verifier.seen.clear();
  EXPECT_EQ(VerifyViafElementRows("3 4", "372 374", reference), "");
  EXPECT_EQ(verifier.seen, std::vector<std::string>{"100 1  $aPlaceholder, Verifying,$cMr."});
  EXPECT_EQ(Dollar(ViafState().Elements[1].OtherSubfields), "$2lcsh");
}

// The dialog request of the element list: Change always, Verify where the verifier has tags.
TEST_F(ViafSelect, ElementListRequestOffersChangeAndVerify) {
  FourCandidates();
  dialog_.answer.DialogResult = "CANCEL";
  DigestSourceElements("VIAF", working_, 3);
  ASSERT_EQ(dialog_.requests.size(), 1u);
  EXPECT_TRUE(dialog_.requests[0].ShowChange && dialog_.requests[0].CallerRow && dialog_.requests[0].ChangeCallerRow);
  EXPECT_FALSE(dialog_.requests[0].VerifyChosen) << "no verification tags";
  SilentWebVerifier verifier;
  verifier.SetVerificationTags("370 372");
  SetSessionWebVerifier(&verifier);
  FourCandidates();
  DigestSourceElements("VIAF", working_, 3);
  ASSERT_EQ(dialog_.requests.size(), 2u);
  EXPECT_EQ(dialog_.requests[1].VerifiableTags, "370 372");
  EXPECT_TRUE(dialog_.requests[1].VerifyChosen);
}

}  // namespace
