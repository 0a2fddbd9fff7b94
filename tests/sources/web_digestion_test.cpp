/*
 * Drives a web digestion through its two steps, PrepareWebDigestion and ReviewGatheredElements,
 * with recording doubles for the view, the VIAF routines and the field services. SetUp registers
 * the doubles globally and puts a 151 record in session slot 0. Prepare loads that record into
 * working_ and fills gathered_ and names_; the review then completes the working record and passes
 * it to the finish callback, which keeps its lines for the checks. The review builds on the
 * citation and URL that Prepare stored, so Prepare has to run first. The last test takes the VIAF
 * double out again and goes through to the selection dialog.
 */
#include "record_lines.h"
#include "sources/web/web_digestion.h"

#include <gtest/gtest.h>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "viaf_test_support.h"
#include "web/gathered/gathered_elements.h"
#include "silent_session_hosts.h"

namespace {

using viaf_test::D;


struct DigestionView : SilentSessionView {
  // Stored title first, though the title is the second argument: a message without a title starts
  // with "|".
  void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + "|" + text); }
  void SetBusyCursor(bool busy) override { busyCursor = busy; }
  ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
    dialogs.push_back(request);
    // Answers as a user who accepts the proposal unchanged, so the lines written are exactly the
    // pre-chosen ones.
    return {"OK", request.PreChosen, {}};
  }
  std::vector<std::string> messages;
  std::vector<ChoiceDialogRequest> dialogs;
  bool busyCursor = false;
};

// All overrides write to the one list calls, so a test can check the order across the routines and
// not just that each was called.
struct RecordingViaf : WebDigestionViaf {
  void Reset() override { calls.push_back("reset"); }
  void SetCurrentSourceCode(const std::string& code) override { calls.push_back("source " + code); }
  void GatherRecordElements(Utf8MarcRecordClass&, int row, bool emptyFirst, bool wikidata) override {
    // A flag leaves a word only when it is true: "gather 0 empty wikidata" had both set, "gather
    // 1" neither.
    calls.push_back("gather " + std::to_string(row) + (emptyFirst ? " empty" : "") + (wikidata ? " wikidata" : ""));
  }
  void SetSource(int row, const WebDigestionSource& source) override {
    calls.push_back("row " + std::to_string(row) + " " + source.text670b);
  }
  void RemoveHeadingsAlreadyInRecord(Utf8MarcRecordClass&, Utf8MarcRecordClass&) override { calls.push_back("present"); }
  void VIAF_30_EliminateUnneededElements() override { calls.push_back("eliminate"); }
  void AddDatedReferenceCandidates(Utf8MarcRecordClass&) override { calls.push_back("dated"); }
  int DigestSourceElements(const std::string& label, int mode, Utf8MarcRecordClass& working,
                           std::string& addedTags) override {
    calls.push_back("digest " + label + " " + std::to_string(mode));
    // Only 1 acts like a selection that wrote lines: it changes the record and reports the tag
    // through addedTags. With 0 or -3 both stay as they were and just the return value differs.
    if (chosen == 1) {
      working.FldAdd("372", "  ", D("$aPainting"));
      addedTags += "372";
    }
    return chosen;
  }
  void ClearElementLines() override { calls.push_back("clear"); }
  std::vector<std::string> calls;
  int chosen = 0;
};

// Keeps the pointer of each call, so the size of added400 tells how often the step ran.
// DigestWikidataUrl does nothing and leaves no trace.
struct RecordingFields : SessionFieldServices {
  void Preview_AddMissing400Fields(Utf8MarcRecordClass&, int pointer) override { added400.push_back(pointer); }
  void DigestWikidataUrl(Utf8MarcRecordClass&, const std::string&) override {}
  std::vector<int> added400;
};

// The doubles are members registered by address, and the finish callback captures this, so
// TearDown must unregister them before the fixture is destroyed.
class WebDigestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecreateEngineState();
    ResetSessionState();
    SetSessionView(&view_);
    SetSessionFieldServices(&fields_);
    SetWebDigestionViaf(&viaf_);
    // A fixed day, because the date becomes part of the citation: "CERL thesaurus, May 5, 2023".
    SetWebDigestionToday([] { return std::chrono::year_month_day{std::chrono::year{2023}, std::chrono::May, std::chrono::day{5}}; });
    // The lines are copied during the call. finished_ grows with each call, while finishedLines_
    // holds only the latest record.
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int kind, const std::string& tag) {
      finished_.push_back(std::to_string(kind) + " " + tag);
      finishedLines_ = DataFieldLines(record);
    });
    Session().SessionSlots[0].SetRecordText(SessionRecord("151", "  ", "$aParis (France)"));
  }
  void TearDown() override {
    SetSessionView(nullptr);
    SetSessionFieldServices(nullptr);
    SetSessionWebVerifier(nullptr);
    SetWebDigestionViaf(nullptr);
    SetWebDigestionToday(nullptr);
    SetWebDigestionFinish(nullptr);
    GatheredElements().Clear();
  }
  // Gives the record as text, the form the slot takes, with five data fields: 040, the heading,
  // its 4XX, a 410 and a 670.
  static std::string SessionRecord(const std::string& tag, const std::string& indicators, const std::string& heading) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "n");
    record.FldAdd("040", "  ", D("$aXx$cXx"));
    record.FldAdd(tag, indicators, D(heading));
    // The reference tag follows the heading tag: "151" gives "451", "100" gives "400".
    record.FldAdd("4" + tag.substr(1), indicators, D("$aLutetia$wnnaa"));
    record.FldAdd("410", "1 ", D("$aParis (France).$bConseil"));
    record.FldAdd("670", "  ", D("$aSource"));
    return record.MarcRecordOut();
  }
  void Prepare(const std::string& note = "", bool copyHeading = false) {
    HandleWebResource1::PrepareWebDigestion(working_, gathered_, "CERL thesaurus", note, "https://example.org/x",
                                            names_, copyHeading, true);
  }
  DigestionView view_;
  RecordingViaf viaf_;
  RecordingFields fields_;
  Utf8MarcRecordClass working_, gathered_;
  std::string names_;
  std::vector<std::string> finished_;
  std::vector<std::string> finishedLines_;
};

TEST_F(WebDigestionTest, PrepareStartsTheDigestion) {
  // An element from an earlier digestion, to show that Prepare empties the shared list.
  GatheredElements().Add("left over", "from before", ", ");
  Prepare("A painter.\r\n", true);
  EXPECT_EQ(viaf_.calls, (std::vector<std::string>{"reset", "source LC", "gather 0 empty wikidata"}));
  EXPECT_TRUE(GatheredElements().Empty());
  // The 151, its 451 and the 410: up to a "(", in their matching form; no $w.
  EXPECT_EQ(names_, "\nPARIS\nLUTETIA\nPARIS\nCONSEIL\n");
  EXPECT_EQ(WebDigestion().namesList, names_);
  // Sources count from 1: the first one is sources[1], and the review uses the same number as its
  // row.
  EXPECT_EQ(WebDigestion().sourceCount, 1);
  EXPECT_EQ(WebDigestion().sources[1].citation670a, "CERL thesaurus, May 5, 2023");
  EXPECT_EQ(WebDigestion().sources[1].url, "https://example.org/x");
  // The line break at the end of the note is gone, and the 151 is there because copyHeading was
  // true.
  EXPECT_EQ(DataFieldLines(gathered_), (std::vector<std::string>{"040    $aCERL thesaurus$cCERL thesaurus",
                                                            "151    $aParis (France)",
                                                            "678 1  $aA painter.$uhttps://example.org/x"}));
  EXPECT_EQ(DataFieldLines(working_).size(), 5u) << "the working record is the session's";
}

TEST_F(WebDigestionTest, PersonalNamesGetAFirstIndicator0NoteAndNoNamesList) {
  // The note literal below is split after \x1F because a hex escape would otherwise take the "a"
  // of "aLyon" as one more digit.
  Session().SessionSlots[0].SetRecordText(SessionRecord("100", "1 ", "$aRoux, Paul"));
  // Web text never makes structure in the note.
  Prepare(std::string("Born in \x1F" "aLyon\n\n"));
  // An empty names list is still one newline, the one that opens the list.
  EXPECT_EQ(names_, "\n");
  EXPECT_EQ(DataFieldLines(gathered_).back(), "678 0  $aBorn in [U+001F]aLyon$uhttps://example.org/x");
  EXPECT_EQ(DataFieldLines(gathered_).size(), 2u) << "no heading copied";
}

TEST_F(WebDigestionTest, NothingFound) {
  Prepare();
  // The three switches: offer the lines for selection, build the 670, stay silent when nothing was
  // found.
  EXPECT_FALSE(HandleWebResource1::ReviewGatheredElements("CERL", working_, gathered_, 1, {false, true, false}));
  EXPECT_EQ(view_.messages, (std::vector<std::string>{"|Didn't recognize any information in this web resource; sorry."}));
  EXPECT_FALSE(HandleWebResource1::ReviewGatheredElements("Wikipedia", working_, gathered_, 1, {false, true, true}));
  EXPECT_EQ(view_.messages.size(), 1u) << "silent for the caller that asks";
  EXPECT_TRUE(finished_.empty());

  // With this option the same empty result counts as a success, and the 670 gets "(...)" in place
  // of the elements.
  PellworthState().WikipediaCreateEmpty670Field = true;
  EXPECT_TRUE(HandleWebResource1::ReviewGatheredElements("Wikipedia", working_, gathered_, 1, {false, true, false}));
  EXPECT_EQ(finishedLines_.back(), "670    $aCERL thesaurus, May 5, 2023$b(...)$uhttps://example.org/x");
}

TEST_F(WebDigestionTest, Build670FromTheElementsInTheChosenOrder) {
  Prepare();
  HandleWebResource1::AddGatheredElement("description/label", "painter");
  HandleWebResource1::AddGatheredElement("alias", "P. R.");
  HandleWebResource1::AddGatheredElement("birth date", "1900");
  PellworthState().Wikidata670Order = 1;
  // Drops the three calls made by Prepare, so that the list below holds the review's alone.
  viaf_.calls.clear();
  EXPECT_TRUE(HandleWebResource1::ReviewGatheredElements("CERL", working_, gathered_, 1, {false, true, false}));
  // The elements were added as description, alias, birth date; order 1 puts the alias first. There
  // is no "digest" call because the selection switch is off.
  EXPECT_EQ(viaf_.calls,
            (std::vector<std::string>{"row 1 alias: P. R.; description/label: painter; birth date: 1900", "present",
                                      "gather 1", "eliminate", "dated", "clear"}));
  EXPECT_EQ(WebDigestion().sources[1].text670b, "alias: P. R.; description/label: painter; birth date: 1900");
  EXPECT_EQ(finishedLines_.back(),
            "670    $aCERL thesaurus, May 5, 2023$b(alias: P. R.; description/label: painter; birth date: "
            "1900)$uhttps://example.org/x");
  EXPECT_EQ(finished_, (std::vector<std::string>{"4 "}));
  EXPECT_TRUE(view_.busyCursor);
}

TEST_F(WebDigestionTest, SelectionDialogOutcomes) {
  SilentWebVerifier verifier;
  // 372 is among these tags, so the 372 written by the double reaches the finish callback;
  // otherwise the tag there is empty.
  verifier.SetVerificationTags("370 372");
  SetSessionWebVerifier(&verifier);
  struct Case {
    int chosen;
    bool build670;
    bool has670;
    const char* finish;
  };
  const Case cases[] = {
      {1, true, false, "4 372"},  // lines written: no citation, and a verified tag was added
      {0, true, true, "4 "},
      {-3, true, true, "4 "},     // "&None" still gets the "Build 670" citation
      {-3, false, false, "4 "},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh working record, since the review before it has written to
    // working_. The empty tags after the first case also show that its 372 isn't carried over.
    Prepare();
    HandleWebResource1::AddGatheredElement("name", "Paris");
    viaf_.chosen = c.chosen;
    viaf_.calls.clear();
    finished_.clear();
    fields_.added400.clear();
    EXPECT_TRUE(HandleWebResource1::ReviewGatheredElements("CERL", working_, gathered_, 1, {true, c.build670, false}));
    // Index 5 because the row, present, gather, eliminate and dated calls come first, at 0 to 4.
    EXPECT_EQ(viaf_.calls[5], "digest CERL 2") << c.chosen;
    EXPECT_EQ(finished_, std::vector<std::string>{c.finish}) << c.chosen;
    // The comparison with has670 applies to both conditions together. The $b is needed because the
    // session record has a 670 of its own, "$aSource".
    EXPECT_EQ(finishedLines_.back().rfind("670 ", 0) == 0 && finishedLines_.back().find("$b(name: Paris)") != std::string::npos,
              c.has670)
        << c.chosen;
    // Missing 400 fields are looked for only after lines were written.
    EXPECT_EQ(fields_.added400.size(), c.chosen == 1 ? 1u : 0u) << c.chosen;
  }
}

TEST_F(WebDigestionTest, TheReviewRunsThroughTheVIAFRoutines) {
  SetWebDigestionViaf(nullptr);
  PellworthState().ViafBoldOption = 1;  // the review chooses every line whatever the option
  Prepare();
  HandleWebResource1::AddGatheredElement("name", "Paris");
  // A heading the record has, one it lacks and an attribute.
  gathered_.FldAdd("451", "  ", D("$aLutetia$wnnaa"));
  gathered_.FldAdd("451", "  ", D("$aParisii"));
  gathered_.FldAdd("370", "  ", D("$cFrance"));
  EXPECT_TRUE(HandleWebResource1::ReviewGatheredElements("CERL", working_, gathered_, 1, {true, true, false}));
  ASSERT_EQ(view_.dialogs.size(), 1u);
  EXPECT_EQ(view_.dialogs[0].Caption, "Digest CERL information");
  // Two lines are offered, the 370 and Parisii, and both are pre-chosen.
  EXPECT_EQ(view_.dialogs[0].PreChosen, "1 2");
  std::vector<std::string> added;
  // Picks by tag, so the 451 and 670 that came with the session record are in the list too, ahead
  // of the new fields.
  for (const std::string& line : finishedLines_)
    if (line.rfind("370", 0) == 0 || line.rfind("451", 0) == 0 || line.rfind("670", 0) == 0) added.push_back(line);
  // Lutetia, which the record has, is not written a second time.
  EXPECT_EQ(added, (std::vector<std::string>{"451    $wnnaa$aLutetia", "670    $aSource", "370    $cFrance",
                                             "451    $aParisii",
                                             "670    $aCERL thesaurus, May 5, 2023$b(name: Paris)$uhttps://example.org/x"}));
  EXPECT_EQ(fields_.added400.size(), 1u);
  EXPECT_EQ(ViafBoldOption(), 1) << "the option is the option set's again";
}

}  // namespace
