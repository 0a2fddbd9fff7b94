// Wikidata items digested against the loopback web double.

#include "sources/wikimedia/wikidata_digestion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/http.h"
#include "settings/settings_store.h"
#include "sources/wikimedia/web_chain.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

class WikidataDigestion : public DigestionOverDouble {
 protected:
  void SetUp() override {
    StartOver({"Wikidata", "LcLinkedData"});
    // Keeps the text of the finished record. As long as finished_ is empty, no digestion has
    // reached its end, which is how the tests tell a cancelled or failed one from a completed one.
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int, const std::string&) {
      finished_ = record.MarcRecordOut();
    });
    UseShippedUriRules();
    // These are the starting values for each test. One that needs another value changes it after
    // SetUp, as the test of unconsolidated dates does.
    PellworthState().WikimediaUseHelperPanel = true;
    PellworthState().WebVerifier.Generate024FromWikimedia = true;
    PellworthState().WikimediaConsolidate046 = true;  // as shipped
  }
  void Digest(const std::string& url) {
    Utf8MarcRecordClass working;
    WebTabChoices choices;
    choices.suggestSecondaryUses = true;
    HandleWebResource1::DigestWikidataUrl(working, url, 0, choices);
  }
  // Parses the kept text anew on each call, so what is compared has been through the MARC output
  // and back and is not the record object the digestion worked on.
  std::vector<std::string> Finished(const std::string& tag) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(finished_);
    return LinesOf(record, tag);
  }
  std::string ReadBack() { return YazReadBack(finished_); }
  RecordingView& view_ = env_.view;
  ScriptedDialogs& dialogs_ = env_.dialogs;
  std::string opened_, finished_;
  std::string identifiersOffered_;
  std::vector<std::string> identifierLines_;
};

TEST_F(WikidataDigestion, APersonGetsDatesPlacesIdentifiersAndAReference) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"0101 ", "$ano 98066422"}, {"1001 ", "$aXx, Yy"}}, 4);
  // Runs while the panel is up and does what a user would do there. The offered selection is
  // copied before any marker is toggled, so it shows the state in which the panel opened.
  dialogs_.onPanel = [this] {
    // The default sources are highlighted when the panel opens: one click marks them.
    identifiersOffered_ = Wikimedia().WikimediaSelection[kIdentifierTab];
    // The lines of the tab are counted from 1 up to and including Count.
    for (int k = 1; k <= Wikimedia().IdentifierTab.Count; ++k)
      identifierLines_.push_back(Wikimedia().IdentifierTab.Lines[static_cast<size_t>(k)].Text);
    HandleWebResource1::ToggleIdentifierMarker(kIdentifierTab, "(024)");
    // Highlights the first alias and marks it for a 4XX, which is what later gives the single 400.
    Wikimedia().WikimediaSelection[kAliasTab] = "1";
    HandleWebResource1::ToggleIdentifierMarker(kAliasTab, "(4XX)");
  };
  // The second of the three forms of the name offered is chosen, "Christophersen, Henning", and it
  // turns up in the 400.
  dialogs_.choiceAnswer = {"OK", "2"};
  Digest("https://www.wikidata.org/wiki/Q646148#P569");
  ASSERT_EQ(dialogs_.panelShown, 1);
  ASSERT_FALSE(finished_.empty()) << (view_.messages.empty() ? "" : view_.messages.back());
  EXPECT_EQ(identifierLines_,
            (std::vector<std::string>{"(Wikidata ID) Q646148 $2 wikidata", "(Freebase ID) /m/05vhp2 $2 freebase",
                                      "(GND ID) 170105202 $2 gnd", "(IdRef ID) 091296862 $2 idref",
                                      "(ISNI) 0000000381622081 $2 isni",
                                      "(Parlement.com ID) vi2globs34zv", "(VIAF ID) 262215362 $2 viaf"}))
      << "the LCCN of the 010 gives nothing";
  // Positions in the list above, counted from 1: the fifth line is the ISNI and the seventh the
  // VIAF ID.
  EXPECT_EQ(identifiersOffered_, "5 7");
  EXPECT_EQ(dialogs_.choices, (std::vector<std::string>{"Henning Christophersen", "Christophersen, Henning",
                                                        "Henning, Christophersen"}));
  // Two of these come from the highlighted lines. The Wikidata one is there although its line was
  // not among them.
  EXPECT_EQ(Finished("024"),
            (std::vector<std::string>{"024 7  $a0000000381622081$2isni$1https://isni.org/isni/0000000381622081",
                                      "024 7  $a262215362$2viaf$1http://viaf.org/viaf/262215362",
                                      "024 7  $aQ646148$2wikidata$1http://www.wikidata.org/entity/Q646148"}));
  EXPECT_EQ(Finished("046"), (std::vector<std::string>{"046    $f1939-11-08$g2016-12-31$2edtf"}));
  EXPECT_EQ(Finished("370"), (std::vector<std::string>{"370    $aCopenhagen$cDenmark"}));
  EXPECT_EQ(Finished("374"), (std::vector<std::string>{"374    $aPolitiker"}));
  EXPECT_EQ(Finished("375"), (std::vector<std::string>{"375    $amale"}));
  EXPECT_EQ(Finished("377"), (std::vector<std::string>{"377    $adan"}));
  EXPECT_EQ(Finished("400"), (std::vector<std::string>{"400 1  $aChristophersen, Henning"}));
  EXPECT_TRUE(view_.messages.empty()) << view_.messages[0];
  const std::string dump = ReadBack();
  EXPECT_NE(dump.find("024 7  $a 262215362 $2 viaf"), std::string::npos) << dump;
  EXPECT_NE(GatheredElements().Value("description/label").find(", Danish politician, "), std::string::npos);
}

// "Consolidate 046 field information" unticked: the dates of birth and death of the same
// person come as two 046s, each with its source.
TEST_F(WikidataDigestion, UnconsolidatedDatesAreA046Each) {
  // Has to come after SetUp, which ticks the setting.
  PellworthState().WikimediaConsolidate046 = false;
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"0101 ", "$ano 98066422"}, {"1001 ", "$aXx, Yy"}}, 4);
  dialogs_.choiceAnswer = {"OK", "2"};
  Digest("https://www.wikidata.org/wiki/Q646148#P569");
  ASSERT_FALSE(finished_.empty()) << (view_.messages.empty() ? "" : view_.messages.back());
  EXPECT_EQ(Finished("046"), (std::vector<std::string>{"046    $f1939-11-08$2edtf", "046    $g2016-12-31$2edtf"}));
}

// A time value's precision (11 day, 10 month, 9 year, 8 decade, 7 century, 6 millennium)
// decides the EDTF form of its 046 date: unknown digits are X, a century or millennium
// counted as Wikidata names it (1801-1900 is the 19th century, 18XX).
TEST_F(WikidataDigestion, DatesTakeTheFormOfTheirPrecision) {
  struct Case {
    const char* item;
    const char* expected046;
    const char* message;  // "" for none
  };
  // Each item pairs two precisions. Q90000701 has a birth known to the century, 18XX, and a death
  // known to the decade, 193X; Q90000703 has a death known to the millennium, 1XXX. In the last
  // two items one date has no usable form: it is left out with a message, while the other still
  // gets its 046.
  const Case cases[] = {
      {"Q90000701", "046    $f18XX$g193X$2edtf", ""},
      {"Q90000702", "046    $f1939$g2016-12$2edtf", ""},
      {"Q90000703", "046    $f18XX$g1XXX$2edtf", ""},
      {"Q90000704", "046    $f1939-11-08$2edtf",
       "Process Wikidata|The date of death +2016-12-31T00:00:00Z is not offered as 046 $g: Wikidata knows it only "
       "to a span wider than a millennium (precision 5)."},
      {"Q90000705", "046    $g2016-12$2edtf",
       "Process Wikidata|The date of birth -0500-00-00T00:00:00Z is not offered as 046 $f: a decade, century or "
       "millennium before the common era has no EDTF form with X."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Emptying finished_ matters as much as the messages: otherwise the check below could pass on
    // the record of the round before.
    view_.messages.clear();
    finished_.clear();
    // Opening the record again gives each round one without an 046, so the single expected line
    // must come from this item.
    opened_ = Open({{"040  ", "$aXx$cXx"}, {"0101 ", "$ano 98066422"}, {"1001 ", "$aXx, Yy"}}, 4);
    dialogs_.choiceAnswer = {"OK", "2"};
    Digest(std::string("https://www.wikidata.org/wiki/") + c.item);
    ASSERT_FALSE(finished_.empty()) << (view_.messages.empty() ? "" : view_.messages.back());
    EXPECT_EQ(Finished("046"), (std::vector<std::string>{c.expected046}));
    // An empty message text stands for no messages at all, which is why its first character is
    // tested. Kept messages read "title|text".
    EXPECT_EQ(view_.messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(WikidataDigestion, APlaceGetsCoordinatesAndQualifiedReferences) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"151  ", "$aAa Peak (Bb)"}}, 7);
  // Both aliases are highlighted for a 4XX each, while the identifier tab is marked just as it
  // opened, with the default sources of a place.
  dialogs_.onPanel = [] {
    Wikimedia().WikimediaSelection[kAliasTab] = "1 2";
    HandleWebResource1::ToggleIdentifierMarker(kAliasTab, "(4XX)");
    HandleWebResource1::ToggleIdentifierMarker(kIdentifierTab, "(024)");
  };
  Digest("https://www.wikidata.org/entity/Q513");
  ASSERT_FALSE(finished_.empty()) << (view_.messages.empty() ? "" : view_.messages.back());
  // Known to an arcsecond (1/3600 degree): four decimals, the first power of ten no
  // coarser than that.
  EXPECT_EQ(Finished("034"), (std::vector<std::string>{"034    $d086.9253$e086.9253$f027.9881$g027.9881$2other"}));
  const auto references = Finished("451");
  ASSERT_EQ(references.size(), 2u);
  // The qualifier of the heading "Aa Peak (Bb)" is carried over to each reference; the last five
  // characters are the blank and "(Bb)".
  for (const std::string& reference : references) EXPECT_EQ(reference.substr(reference.size() - 5), " (Bb)") << reference;
  bool geonames = false;
  // One matching line among the 024s is enough, so the results are joined with "or" and the other
  // identifiers do not matter.
  for (const std::string& line : Finished("024")) geonames |= line.find("$2geonames$1http://sws.geonames.org/") != std::string::npos;
  EXPECT_TRUE(geonames) << "the default sources of a place are highlighted";
  EXPECT_FALSE(GatheredElements().Has("altitude"));
  ReadBack();
}

// A merged item's address answers with the item it was merged into: the answer is about
// the item its address names, and is taken (an answer about another item at the address
// asked is refused: digester_faults_test.cpp).
TEST_F(WikidataDigestion, AMergedItemIsTheItemItWasMergedInto) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"151  ", "$aAa Peak (Bb)"}}, 7);
  Digest("https://www.wikidata.org/entity/Q99000513");
  ASSERT_FALSE(finished_.empty()) << ::testing::PrintToString(Session().MessageLines);
  EXPECT_EQ(Finished("034"), (std::vector<std::string>{"034    $d086.9253$e086.9253$f027.9881$g027.9881$2other"}));
}

TEST_F(WikidataDigestion, ACancelledPanelChangesNothing) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"1001 ", "$aXx, Yy"}}, 4);
  // The panel is shown and then cancelled. After that the finish must not have run, the record in
  // slot 0 must equal what Open returned, and the running flag must be down again, or the next
  // digestion would be refused.
  dialogs_.panelResult = "CANCEL";
  Digest("https://www.wikidata.org/wiki/Q646148");
  EXPECT_EQ(dialogs_.panelShown, 1);
  EXPECT_TRUE(finished_.empty());
  EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened_);
  EXPECT_FALSE(WebChain().WebDigestionRunning);
}

TEST_F(WikidataDigestion, AFailedFetchAddsNo024) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"1001 ", "$aXx, Yy"}}, 4);
  // A bare item number is accepted in place of an address, so what fails here is the fetch and not
  // the check of the address.
  Digest("Q999999");
  EXPECT_EQ(dialogs_.panelShown, 0);
  EXPECT_TRUE(finished_.empty());
  // Not an empty entity: the service said it has none, in the message list and no box.
  EXPECT_TRUE(view_.messages.empty()) << ::testing::PrintToString(view_.messages);
  EXPECT_EQ(Session().MessageLines.back(), "Wikidata has nothing at this address (HTTP status 404); nothing was taken from it.");
  EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened_);
}

TEST_F(WikidataDigestion, OnlyWikidataAddressesAndOneDigestionAtATime) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"1001 ", "$aXx, Yy"}}, 4);
  Digest("https://example.org/wiki/Q646148");
  EXPECT_EQ(view_.messages, (std::vector<std::string>{"Digest Wiki text|This URL doesn't appear to be a Wikidata URL; sorry."}));
  // While a digestion is silent, the same refusal shows no box, so the count stays at 1. The flag
  // is global and is lowered again so that the next step is not silenced by it.
  WebChain().SilentWebDigestion = true;
  Digest("https://example.org/wiki/Q646148");
  EXPECT_EQ(view_.messages.size(), 1u);
  WebChain().SilentWebDigestion = false;
  Digest("https://www.wikidata.org/wiki/Help:Contents");
  EXPECT_EQ(view_.messages.size(), 1u) << "no item: nothing done, nothing said";
  {
    // The guard plays another digestion that is still running until the closing brace, and the one
    // started inside it has to give up before it fetches anything.
    WebDigestionGuard running;
    Digest("https://www.wikidata.org/wiki/Q646148");
  }
  EXPECT_EQ(dialogs_.panelShown, 0);
  EXPECT_EQ(Log().find("Special:EntityData/Q646148"), std::string::npos) << "not fetched while another ran";
}

TEST_F(WikidataDigestion, AnUnknownPropertyLabelIsKeptAsOneLine) {
  opened_ = Open({{"040  ", "$aXx$cXx"}, {"1001 ", "$aXx, Yy"}}, 4);
  // No row for the property in a table of its own.
  env_.UsePropertyTable("P214=VIAF ID\tviaf\t\tTFTT\n");
  // With the panel off the digestion runs straight through, so this test needs no scripted clicks.
  PellworthState().WikimediaUseHelperPanel = false;
  PellworthState().WikidataIdentifierIn670 = true;
  Digest("https://www.wikidata.org/wiki/Q646148");
  // P1749 has no row in the table set above, so its label is written to the extra file under its
  // property number. P214 does have a row, and its value is gathered under the label from that
  // row.
  EXPECT_EQ(Ini::ReadIniValueOrEmpty("WikimediaPLabels.Extra.cfg", "PCodes", "P1749", 500), "Parlement & Politiek ID x");
  EXPECT_EQ(GatheredElements().Value("VIAF ID"), "262215362");
}

}  // namespace
