// The Web tab's Go: which digester a pasted text and the chosen source call, what the
// cataloguer must have asked for, the follow-ups, and the whole road of an LC
// identifier to a 4XX and every source's $0 URI against the web double.

#include "sources/webtab/web_tab_go.h"

#include <gtest/gtest.h>

#include "engine/engine_questions.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_source_utilities.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "sources_test_support.h"
#include "viaf_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"
#include "web/web_double_fixture.h"
#include "web_tab_test_support.h"

using namespace HandleWebResource1;
using viaf_test::Lines;
using viaf_test::MakeAuthority;
using web_tab_test::MessageView;

namespace {

// Records each call as "Handler(text)"; the fetched record gets a 1XX where a source
// delivers one.
struct RecordingHandlers : WebTabHandlers {
  // The fetched record stays untouched here even when the result is true, unlike in the handlers
  // that call Deliver. A test that needs an LC record puts one into session slot 2 itself. The
  // fixed uri and code come back in the recorded "ImmediateUse(17,naf,id.loc.gov/x)".
  bool LcLinkedData(Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string& text, std::string& uri,
                    std::string& code, bool) override {
    calls.push_back("LcLinkedData(" + text + ")");
    uri = "id.loc.gov/x";
    code = "naf";
    return lcResult;
  }
  void Viaf(Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string& text) override {
    calls.push_back("Viaf(" + text + ")");
  }
  bool WikipediaInfobox(const std::string& address) override {
    calls.push_back("WikipediaInfobox(" + address + ")");
    return infobox;
  }
  void Wikipedia670(const std::string& address) override { calls.push_back("Wikipedia670(" + address + ")"); }
  // An empty itemOfArticle, the default, plays an article that names no item: the result is false
  // and Go has to take its Wikipedia road instead.
  bool WikipediaToWikidata(const std::string& address, std::string& entity) override {
    calls.push_back("WikipediaToWikidata(" + address + ")");
    entity = itemOfArticle;
    return !entity.empty();
  }
  void Wikidata(Utf8MarcRecordClass&, const std::string& address, const WebTabChoices&) override {
    calls.push_back("Wikidata(" + address + ")");
  }
  bool GnisReport(const std::string& text) override {
    calls.push_back("GnisReport(" + text + ")");
    return true;
  }
  bool GeoNames(const std::string& text) override {
    calls.push_back("GeoNames(" + text + ")");
    return true;
  }
  bool Cerl(Utf8MarcRecordClass&, Utf8MarcRecordClass& fetched, const std::string& text, std::string&,
            std::string&) override {
    calls.push_back("Cerl(" + text + ")");
    return Deliver(fetched);
  }
  // Sets the code but leaves the uri as Go passed it, which is why the AAT case expects
  // "ImmediateUse(10,aat,)" with nothing after the last comma.
  bool GettyAat(Utf8MarcRecordClass&, Utf8MarcRecordClass& fetched, const std::string& text, std::string&,
                std::string& code) override {
    calls.push_back("GettyAat(" + text + ")");
    code = "aat";
    return Deliver(fetched);
  }
  // The reverse of GettyAat: the uri is built from the vocabulary and the code is left alone. The
  // "tgn" in the expected "ImmediateUse(4,tgn,vocab.getty.edu/tgn/1)" therefore has to come from
  // Go itself.
  bool GettyTgnUlan(const std::string& vocabulary, Utf8MarcRecordClass&, Utf8MarcRecordClass& fetched,
                    const std::string& text, std::string& uri, std::string&, const WebTabChoices&) override {
    calls.push_back("GettyTgnUlan(" + vocabulary + "," + text + ")");
    uri = "vocab.getty.edu/" + vocabulary + "/1";
    return Deliver(fetched);
  }
  bool CanadianGeoName(Utf8MarcRecordClass&, Utf8MarcRecordClass& fetched, const std::string& text, std::string&,
                       std::string&, const WebTabChoices&) override {
    calls.push_back("CanadianGeoName(" + text + ")");
    return Deliver(fetched);
  }
  bool Mesh(Utf8MarcRecordClass&, Utf8MarcRecordClass& fetched, const std::string& text, std::string&,
            std::string& code) override {
    calls.push_back("Mesh(" + text + ")");
    code = "mesh";
    return Deliver(fetched);
  }
  bool Openvivo(Utf8MarcRecordClass&, const std::string& text, std::string&) override {
    calls.push_back("Openvivo(" + text + ")");
    return true;
  }
  bool Devi(Utf8MarcRecordClass&, const std::string& text) override {
    calls.push_back("Devi(" + text + ")");
    return true;
  }
  // The two recorded names tell apart what the text is: "FindAGravePage(" when it is the content
  // of a saved page, "FindAGrave(" when it is the text of the box passed on as it stands.
  void FindAGrave(const std::string& text, bool fromFile, const WebTabChoices&) override {
    calls.push_back(std::string(fromFile ? "FindAGravePage(" : "FindAGrave(") + text + ")");
  }
  void GnsFile(Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string& path) override {
    calls.push_back("GnsFile(" + path + ")");
  }
  void OtherPage(const std::string& address) override { calls.push_back("OtherPage(" + address + ")"); }
  // Records the option number, code and uri that Go hands over but edits no record. What an
  // immediate use does to the record is tested further down, in WebTabGoFetch, where these
  // recorders are not installed.
  bool ImmediateUse(int option, Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string& code,
                    const std::string& uri) override {
    calls.push_back("ImmediateUse(" + std::to_string(option) + "," + code + "," + uri + ")");
    return true;
  }
  // With isniCluster empty, as it is by default, the search counts as having found no single
  // cluster, and no Viaf call may follow it.
  std::string ViafClusterByIsni(const std::string& isni) override {
    calls.push_back("ViafClusterByIsni(" + isni + ")");
    return isniCluster;
  }
  // A single 151 is enough for Go to see a heading in the fetched record and carry on to the
  // immediate use.
  bool Deliver(Utf8MarcRecordClass& fetched) {
    MakeAuthority(fetched, {{"151", "  ", "$aSomewhere"}});
    return true;
  }
  std::vector<std::string> calls;
  bool lcResult = true, infobox = true;
  std::string itemOfArticle, isniCluster;
};

// Plays the tab's window: it hands out the clipboard a test has set, keeps the texts put into the
// box in order, and answers a proposed 678 with whatever the test stored in answer beforehand.
struct RecordingWindow : WebTabWindow {
  std::string ClipboardText() override { return clipboard; }
  void SetBoxText(const std::string& text) override { box.push_back(text); }
  // The text is kept with its subfield delimiters shown as "$" and the indicators in front of a
  // bar, so a proposal reads "0 |$aJane Pear was ...".
  FieldProposalAnswer Propose678(const std::string& indicators, const std::string& text) override {
    proposed.push_back(indicators + "|" + viaf_test::Dollar(text));
    return answer;
  }
  std::string clipboard;
  std::vector<std::string> box, proposed;
  FieldProposalAnswer answer;
};

using web_tab_test::RowOf;
using web_tab_test::ScriptedQuestions;

// The handlers, view and questions are members that the program reaches through global pointers.
// SetUp installs them and TearDown takes them out again before the members are destroyed, so a
// test that swaps in its own handlers needs no clean-up of its own.
class WebTabGo : public ::testing::Test {
 protected:
  // The follow-up fields are global and outlive a test. Without clearing them here, an identifier
  // left by one test could make Go ask a question in the next.
  void SetUp() override {
    ResetSessionState();
    PellworthClassCode::BuildWebResourceTable(false);
    SetWebTabHandlers(&handlers_);
    SetSessionView(&view_);
    SetEngineQuestions(&questions_);
    Wikimedia().ViafFollowUp.clear();
    WebTabFollowUp() = WebTabFollowUps{};
  }
  // The digestion finish is removed here although SetUp installs none: the 678 test sets a lambda
  // that refers to its own local variables, and it must not stay behind for later tests.
  void TearDown() override {
    SetWebTabHandlers(nullptr);
    SetSessionView(nullptr);
    SetEngineQuestions(nullptr);
    SetWebDigestionFinish(nullptr);
  }
  // Go with the source of this code chosen and every switch of it that is offered on.
  WebTabGoEnd Go(const std::string& code, const std::string& text, int option = kImmediateNone) {
    WebTabGoInput input;
    input.boxText = text;
    input.selectedRow = RowOf(code);
    // The code must be one the table holds. For an unknown code RowOf gives -1, which the cast
    // would turn into a huge index.
    const WebResourceRow& row = WebResourceTable()[static_cast<size_t>(input.selectedRow)];
    // A row with a negative default use offers no immediate use, so its frame counts as hidden.
    input.immediateFrameShown = row.defaultUse >= 0;
    input.immediateOption = option;
    // Switching on whatever the row offers means that NothingAsked can come up just for a source
    // that offers none of these three, such as AAT, while the option is kImmediateNone.
    input.build670 = row.build670.offered;
    input.suggestSecondaryUses = row.secondary.offered;
    input.putOnTextsTab = row.text.offered;
    input.headingType = headingType_;
    return RunWebTabGo(input, window_);
  }
  TempConfigHome home_;
  RecordingHandlers handlers_;
  RecordingWindow window_;
  MessageView view_;
  ScriptedQuestions questions_;
  // 4 stands for a personal name heading, which the Find a Grave cases need. With 5 Go refuses
  // that source.
  int headingType_ = 4;
};

TEST_F(WebTabGo, TextAndSourceChooseTheDigester) {
  struct Case {
    const char* source;
    const char* text;
    const char* call;
  };
  // An address is recognised by its own form and outranks the chosen source: a VIAF address pasted
  // under Wikipedia still goes to Viaf. A bare number such as 17281333 says nothing about its
  // origin, so there the source decides. Blanks around the text are cut off, as the LINKEDLC case
  // with "  n 79021164  " shows.
  const Case cases[] = {
      {"Wikipedia", "https://viaf.org/viaf/17281333/", "Viaf(https://viaf.org/viaf/17281333/)"},
      {"VIAF", "17281333", "Viaf(17281333)"},
      {"Other", "n 79021164", "LcLinkedData(n 79021164)"},
      {"LINKEDLC", "  n 79021164  ", "LcLinkedData(n 79021164)"},
      {"Wikipedia", "https://en.wikipedia.org/wiki/Pear", "WikipediaInfobox(https://en.wikipedia.org/wiki/Pear)"},
      {"Wikidata", "q42", "Wikidata(https://www.wikidata.org/entity/Q42)"},
      {"Wikidata", "https://www.wikidata.org/wiki/Q42", "Wikidata(https://www.wikidata.org/wiki/Q42)"},
      {"GNIS", "https://edits.nationalmap.gov/apps/gaz-domestic/public/summary/1234",
       "GnisReport(https://edits.nationalmap.gov/apps/gaz-domestic/public/summary/1234)"},
      {"GeoNames", "5128638", "GeoNames(5128638)"},
      {"CERL", "123", "Cerl(123)"},
      {"Other", "http://vocab.getty.edu/page/aat/300265560", "GettyAat(http://vocab.getty.edu/page/aat/300265560)"},
      {"ULAN", "500026846", "GettyTgnUlan(ulan,500026846)"},
      {"Other", "http://vocab.getty.edu/page/tgn/1028772", "GettyTgnUlan(tgn,http://vocab.getty.edu/page/tgn/1028772)"},
      {"CanGeog", "FAAAA", "CanadianGeoName(FAAAA)"},
      {"MESH", "D099001", "Mesh(D099001)"},
      {"Z3950", "#1234", "Devi(#1234)"},
      {"Other", "https://example.org/about", "OtherPage(https://example.org/about)"},
      {"Other", "https://www.findagrave.com/memorial/99001/x", "FindAGrave(https://www.findagrave.com/memorial/99001/x)"},
      {"GNS", "/tmp/export.csv", "GnsFile(/tmp/export.csv)"},
  };
  for (const Case& c : cases) {
    handlers_.calls.clear();
    // Option 12 is passed in each round so that a source offering nothing but an immediate use,
    // like AAT, is not stopped with NothingAsked before its digester runs.
    Go(c.source, c.text, 12);
    // This has to be an ASSERT: front() on an empty vector is undefined, so the test must stop
    // here when no handler was called.
    ASSERT_FALSE(handlers_.calls.empty()) << c.text;
    // The first call alone is compared, because an ImmediateUse call may follow for sources that
    // deliver a heading.
    EXPECT_EQ(handlers_.calls.front(), c.call) << c.source << " " << c.text;
  }
  EXPECT_TRUE(view_.messages.empty()) << ::testing::PrintToString(view_.messages);
}

// An item number becomes the item's published address, whichever host serves Wikidata:
// the digestion takes Wikidata's own addresses only.
TEST_F(WebTabGo, AnItemNumberKeepsThePublishedAddressWhenWikidataIsServedElsewhere) {
  PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Wikidata", "http://127.0.0.1:9");
  Go("Wikidata", "Q513");
  EXPECT_EQ(handlers_.calls, std::vector<std::string>{"Wikidata(https://www.wikidata.org/entity/Q513)"});
}

TEST_F(WebTabGo, RefusalsAndWhatMustBeAskedFor) {
  // Three blanks count as an empty box, since the text is trimmed before it is looked at.
  EXPECT_EQ(Go("VIAF", "   "), WebTabGoEnd::EmptyBox);
  EXPECT_EQ(view_.messages.back(), "Web tab: You must input some text into the box before you click the 'Go' button.");
  // AAT offers an immediate use only; with "NONE" nothing is asked for.
  EXPECT_EQ(Go("AAT", "300265560"), WebTabGoEnd::NothingAsked);
  EXPECT_EQ(view_.messages.back(),
            "Web tab: You haven't indicated what you want the quillane to do with the information from AAT (Getty Art "
            "and Architecture thesaurus)\n\nselect an 'immediate' use");
  // The same text runs once option 10 is given, which shows that the missing use was the sole
  // reason for the refusal before.
  EXPECT_EQ(Go("AAT", "300265560", 10), WebTabGoEnd::ImmediateUse);
  headingType_ = 5;
  EXPECT_EQ(Go("Other", "https://www.findagrave.com/memorial/1/x"), WebTabGoEnd::NotAPerson);
  EXPECT_EQ(view_.messages.back(),
            "Find a grave: You can only apply 'Find a grave' data to authority records for personal names");
  // Comparing the whole list proves that the empty box, the unasked AAT and the Find a Grave
  // refusal reached no handler: the two calls are those of the one Go that was accepted.
  EXPECT_EQ(handlers_.calls, (std::vector<std::string>{"GettyAat(300265560)", "ImmediateUse(10,aat,)"}));
  {
    // The scope marks a Go as running until the closing brace. The count of 2 after it shows that
    // the refused VIAF Go called no digester either.
    BusyScope busy;
    EXPECT_EQ(Go("VIAF", "17281333"), WebTabGoEnd::Busy) << "a second Go while one runs";
  }
  EXPECT_EQ(handlers_.calls.size(), 2u);
}

// An identifier typed or pasted into the box is checked against its form before anything
// is asked: one that fails is named and no digester runs. Names and addresses go their
// sources' own roads.
TEST_F(WebTabGo, TypedIdentifiersNotOfTheirForm) {
  struct Case {
    const char* source;
    const char* text;
    const char* message;  // nullptr: the digester runs
  };
  // A refused text is named in full, including what follows the number, so "17281333 $z1" is not
  // cut down to its valid first part. A Wikidata item is upper-cased before the check, hence
  // "q646148" typed and "Q646148" in the message. A leading zero, as in Q0646148, is not of the
  // form.
  const Case cases[] = {
      {"VIAF", "17281\xE2\x80\xA1z333", "Web tab: The box holds a VIAF ID that is not a cluster number: 17281\xE2\x80\xA1z333; nothing was looked up."},
      {"VIAF", "17281333 $z1", "Web tab: The box holds a VIAF ID that is not a cluster number: 17281333 $z1; nothing was looked up."},
      {"Wikidata", "Q0646148", "Web tab: The box holds a Wikidata item that is not of its form: Q0646148; nothing was looked up."},
      {"Wikidata", "q646148\x1F" "z", "Web tab: The box holds a Wikidata item that is not of its form: Q646148\x1F" "z; nothing was looked up."},
      {"GeoNames", "5122432\xE2\x80\xA1", "Web tab: The box holds a GeoNames number that is not of its form: 5122432\xE2\x80\xA1; nothing was looked up."},
      {"VIAF", "17281333", nullptr},
      {"Wikidata", "Q646148", nullptr},
      {"GeoNames", "5122432", nullptr},
  };
  for (const Case& c : cases) {
    // Messages and calls are both emptied for each case, so the comparison with exactly one
    // message cannot pick up one left from the round before.
    view_.messages.clear();
    handlers_.calls.clear();
    Go(c.source, c.text);
    if (c.message) {
      EXPECT_EQ(view_.messages, std::vector<std::string>{c.message}) << c.text;
      EXPECT_TRUE(handlers_.calls.empty()) << c.text << ": " << ::testing::PrintToString(handlers_.calls);
    } else {
      EXPECT_TRUE(view_.messages.empty()) << c.text << ": " << ::testing::PrintToString(view_.messages);
      EXPECT_FALSE(handlers_.calls.empty()) << c.text;
    }
  }
}

TEST_F(WebTabGo, ImmediateUseFollowsASourceThatDeliversA1xx) {
  EXPECT_EQ(Go("TGN", "1028772", 4), WebTabGoEnd::ImmediateUse);
  EXPECT_EQ(handlers_.calls, (std::vector<std::string>{"GettyTgnUlan(tgn,1028772)",
                                                       "ImmediateUse(4,tgn,vocab.getty.edu/tgn/1)"}));
  // The box was set once, to an empty text: Go blanks it in the course of an immediate use that
  // succeeds.
  EXPECT_EQ(window_.box, std::vector<std::string>{""});
  handlers_.calls.clear();
  // MeSH delivers a heading but nothing is asked for, so the end is the same as for AAT without an
  // option.
  EXPECT_EQ(Go("MESH", "D099001", kImmediateNone), WebTabGoEnd::NothingAsked);
  // An LC fetch that left no record in the additional slot ends there.
  handlers_.calls.clear();
  EXPECT_EQ(Go("LINKEDLC", "n 79021164", kImmediate4xx), WebTabGoEnd::Ended);
  EXPECT_EQ(handlers_.calls, std::vector<std::string>{"LcLinkedData(n 79021164)"});
  Utf8MarcRecordClass additional;
  MakeAuthority(additional, {{"100", "1 ", "$aTwain, Mark"}});
  // The recorder stores no LC record, so the test fills the additional slot as a fetch would have.
  // With the same input as before, Go now gets past the point where it ended and reaches the
  // immediate use.
  Session().SessionSlots[2].SetRecordText(additional.MarcRecordOut());
  handlers_.calls.clear();
  EXPECT_EQ(Go("LINKEDLC", "n 79021164", kImmediate4xx), WebTabGoEnd::ImmediateUse);
  EXPECT_EQ(handlers_.calls.back(), "ImmediateUse(17,naf,id.loc.gov/x)");
}

TEST_F(WebTabGo, WikipediaRoads) {
  // The Wikidata source: an article naming an item is digested as that item.
  handlers_.itemOfArticle = "https://www.wikidata.org/entity/Q513";
  Go("Wikidata", "https://en.wikipedia.org/wiki/Pear");
  EXPECT_EQ(handlers_.calls, (std::vector<std::string>{"WikipediaToWikidata(https://en.wikipedia.org/wiki/Pear)",
                                                       "Wikidata(https://www.wikidata.org/entity/Q513)"}));
  // Without an item, and with no usable infobox: a plain Wikipedia 670.
  handlers_.calls.clear();
  // With no item and no infobox the article falls through all three steps in a fixed order: first
  // the item is looked for, then the infobox is tried, and last comes the 670. Each step runs
  // because the one before it gave nothing.
  handlers_.itemOfArticle.clear();
  handlers_.infobox = false;
  EXPECT_EQ(Go("Wikidata", "https://en.wikipedia.org/wiki/Pear"), WebTabGoEnd::Ended);
  EXPECT_EQ(handlers_.calls, (std::vector<std::string>{"WikipediaToWikidata(https://en.wikipedia.org/wiki/Pear)",
                                                       "WikipediaInfobox(https://en.wikipedia.org/wiki/Pear)",
                                                       "Wikipedia670(https://en.wikipedia.org/wiki/Pear)"}));
}

TEST_F(WebTabGo, FollowUpsOfIdentifiersAnd678) {
  // An ISNI whose search finds no single cluster: asked, searched, nothing more.
  WebTabFollowUp().identifier = "ISNI 0000000121032683";
  // Handlers leave the identifier during the digestion; Go clears it at its start.
  struct LeavesIsni : RecordingHandlers {
    // The base handler records the call first, so the size is 1 during the first Viaf call and the
    // ISNI is left just that once. A second Viaf call, as a cluster found by ISNI would bring,
    // would not leave it again.
    void Viaf(Utf8MarcRecordClass& w, Utf8MarcRecordClass& f, const std::string& text) override {
      RecordingHandlers::Viaf(w, f, text);
      if (calls.size() == 1) WebTabFollowUp().identifier = "ISNI 0000000121032683";
    }
  } leaves;
  SetWebTabHandlers(&leaves);
  EXPECT_EQ(Go("VIAF", "17281333"), WebTabGoEnd::FollowUps);
  // The "ISNI " label is cut off and the bare number is searched. As isniCluster is empty, no
  // second Viaf call follows.
  EXPECT_EQ(leaves.calls, (std::vector<std::string>{"Viaf(17281333)", "ViafClusterByIsni(0000000121032683)"}));
  ASSERT_EQ(questions_.asked.size(), 1u);
  EXPECT_EQ(questions_.asked[0], "Web tab: The extracted data includes an ISNI. Do you wish to follow this up in VIAF?");
  // The identifier is used up by the Go that asked about it, so the next Go does not ask again.
  EXPECT_EQ(WebTabFollowUp().identifier, "");
  // A VIAF identifier left by the Wikidata digestion leads to its cluster; No does nothing.
  SetWebTabHandlers(&handlers_);
  Wikimedia().ViafFollowUp = "VIAF 17281333";
  Go("Wikidata", "Q42");
  // The stored "VIAF 17281333" is turned into the address of its cluster before it goes to the
  // same Viaf handler that a pasted address would reach.
  EXPECT_EQ(handlers_.calls.back(), "Viaf(https://viaf.org/viaf/17281333/)");
  handlers_.calls.clear();
  questions_.yes = false;
  Wikimedia().ViafFollowUp = "VIAF 17281333";
  Go("Wikidata", "Q42");
  EXPECT_EQ(handlers_.calls, std::vector<std::string>{"Wikidata(https://www.wikidata.org/entity/Q42)"});
  // Answering No uses the identifier up as well; it is not kept for a later Go.
  EXPECT_EQ(Wikimedia().ViafFollowUp, "");

  // A 678 left for Go is proposed, and added when the panel says OK.
  Utf8MarcRecordClass record;
  MakeAuthority(record, {{"100", "1 ", "$aPear, Jane"}});
  Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  std::vector<std::string> finished;
  // The finish receives the record after the field was added, so its 678 lines and the kind and
  // tag passed with them can be checked in one list.
  SetWebDigestionFinish([&](Utf8MarcRecordClass& r, int kind, const std::string& tag) {
    finished = Lines(r, "678");
    finished.push_back(std::to_string(kind) + " " + tag);
  });
  // This override does not call the base, so nothing is recorded. It leaves text with markup and
  // an entity in it, to show what Go cleans before proposing.
  struct Leaves678 : RecordingHandlers {
    void Wikidata(Utf8MarcRecordClass&, const std::string&, const WebTabChoices&) override {
      WebTabFollowUp().text678 = "Jane Pear was a <b>botanist</b> &amp; writer.";
      WebTabFollowUp().url678 = "https://en.wikipedia.org/wiki/Jane_Pear";
    }
  } leaves678;
  SetWebTabHandlers(&leaves678);
  // The answer lacks the $u that the proposal carries. The 678 checked afterwards has none either,
  // which proves that the text from the panel is added and not the proposed one.
  window_.answer = {"OK", "678", "0 ", viaf_test::D("$aJane Pear was a botanist & writer.")};
  Go("Wikidata", "Q42");
  ASSERT_EQ(window_.proposed.size(), 1u);
  // The <b> tags are gone, &amp; has become a plain &, and the address left in url678 was appended
  // as $u.
  EXPECT_EQ(window_.proposed[0],
            "0 |$aJane Pear was a botanist & writer.$uhttps://en.wikipedia.org/wiki/Jane_Pear");
  EXPECT_EQ(finished, (std::vector<std::string>{"678 0  $aJane Pear was a botanist & writer.", "1 678"}));
  EXPECT_EQ(WebTabFollowUp().text678, "");
}

TEST_F(WebTabGo, GnisClipboardAndSavedFindAGravePage) {
  window_.clipboard = "Feature Name: Quill Creek\nFeature ID: 123";
  // An empty box would otherwise end in EmptyBox. GNIS takes its text from the clipboard, so the
  // Go runs through.
  EXPECT_EQ(Go("GNIS", ""), WebTabGoEnd::FollowUps) << "the box is not read";
  EXPECT_EQ(handlers_.calls, std::vector<std::string>{"GnisReport(" + window_.clipboard + ")"});
  // A report on an Antarctic feature carries another label than "Feature ID:", and it too must be
  // accepted as a GNIS report.
  window_.clipboard = "ANTARCTICA ID: 77";
  handlers_.calls.clear();
  Go("GNIS", "");
  EXPECT_EQ(handlers_.calls.size(), 1u);

  sources_test::TempDir dir;
  // The upper-case extension and the CRLF line ends are deliberate. The page is recognised
  // whatever the case of its extension, and its lines arrive without CR, each with a newline in
  // front and none at the end: "\n<html>\n<body>x</body>".
  const std::string page = dir.Write("memorial.HTML", "<html>\r\n<body>x</body>\r\n").string();
  const std::string other = dir.Write("memorial.txt", "<html>").string();
  handlers_.calls.clear();
  Go("FindAGrave", page);
  // A file that exists but has no HTML extension is not read, and neither is a path with an HTML
  // extension where no file exists. In both cases the text of the box itself goes to the digester.
  Go("FindAGrave", other);
  Go("FindAGrave", "/no/such/memorial.htm");
  EXPECT_EQ(handlers_.calls, (std::vector<std::string>{"FindAGravePage(\n<html>\n<body>x</body>)",
                                                       "FindAGrave(" + other + ")",
                                                       "FindAGrave(/no/such/memorial.htm)"}));
}

TEST_F(WebTabGo, CerlTextsGoToTheInstalledDigester) {
  // The recorder would catch the Cerl call itself. Without handlers set, Go uses the program's
  // own, and these pass the text on to the installed digester.
  SetWebTabHandlers(nullptr);
  std::vector<std::string> texts;
  SetCerlDigester([&](Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string& text, std::string&,
                      std::string&) {
    texts.push_back(text);
    return true;
  });
  Go("Other", "https://data.cerl.org/thesaurus/cnp00000123");
  Go("CERL", "123");
  // The lambda refers to the local texts, so it has to be taken out before the test ends. Taking
  // it out also sets up the last Go, which must add nothing to the list.
  SetCerlDigester(nullptr);
  // Without one installed the program's own digester asks the CERL service (here nothing
  // listens), not the digester installed before.
  PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "CerlSru", "http://127.0.0.1:9");
  Go("CERL", "456");
  EXPECT_EQ(texts, (std::vector<std::string>{"https://data.cerl.org/thesaurus/cnp00000123", "123"}));
}

// The whole road against the web double: an LC identifier with the 4XX option adds a
// 400 from the fetched 100 to the record under edit.
using WebTabGoFetch = web_tab_test::LcDoubleTest;

TEST_F(WebTabGoFetch, LcIdentifierWithThe4xxOption) {
  Utf8MarcRecordClass record;
  MakeAuthority(record, {{"040", "  ", "$aXx$beng$cXx"}, {"100", "1 ", "$aClemens, Samuel Langhorne,$d1835-1910"}});
  Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  // The heading type is given through the session here, not through the input as the Go helper of
  // the other fixture does.
  Session().SessionHeadingType = 4;
  WebTabGoInput input;
  input.boxText = "n 79021164";
  input.selectedRow = RowOf("LINKEDLC");
  input.immediateFrameShown = true;
  input.immediateOption = kImmediate4xx;
  RecordingWindow window;
  EXPECT_EQ(RunWebTabGo(input, window), WebTabGoEnd::ImmediateUse);
  Utf8MarcRecordClass edited;
  // Go edits the copy in session slot 0, not the local record, so the result has to be read back
  // from there.
  edited.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  const std::vector<std::string> lines = Lines(edited);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "400 1  $aTwain, Mark,$d1835-1910"), lines.end())
      << ::testing::PrintToString(Lines(edited));
  // The request shows how the identifier is looked up: "n 79021164" loses its blank and becomes
  // n79021164 in the path of the MARCXML record.
  EXPECT_NE(Log().find("/authorities/names/n79021164.marcxml.xml"), std::string::npos);
}

// Where the settings ask for a $0 on the new field's hundred (here 3XX), each source's
// record address becomes a URI there, as the vocabularies publish theirs: LC's and MeSH's
// at the double, Getty's and the Canadian service's at their own hosts, the double
// answering for them. CERL offers no immediate use.
TEST_F(WebTabGoFetch, ImmediateUseGivesTheRecordUriAs0) {
  // The letters stand for the hundreds counted from 0XX, so the T in fourth place switches $0 on
  // for 3XX fields alone.
  struct Subfield0On3xx : SilentWebVerifier {
    std::string VerificationAddSubfield0() const override { return "FFFTFFFFFF"; }
  } verifier;
  // The session keeps a pointer to this local, which is taken out after the loop. The loop uses
  // EXPECT throughout, so a failed case still gets there; an ASSERT would return early and leave
  // the pointer dangling.
  SetSessionWebVerifier(&verifier);
  for (const char* service : {"GettyAnswers", "CanadianNamesAnswers"})
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, Url(""));
  PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Mesh", Url("/mesh"));
  // The double's port is known at run time only, so the expected addresses of LC and MeSH are put
  // together here and held as strings.
  const std::string host = "http://127.0.0.1:" + std::to_string(port_);
  struct Case {
    const char* source;
    std::string text;
    int option;
    const char* tag;
    std::string uri;
  };
  const Case cases[] = {
      {"LINKEDLC", "n 79021164", 12, "374", host + "/authorities/names/n79021164"},
      // A permalink pasted with its MARCXML path: the $0 names the heading, not the format.
      {"LINKEDLC", Url("/n79021164/marcxml"), 12, "374", host + "/n79021164"},
      {"AAT", "300099001", 10, "372", "http://vocab.getty.edu/aat/300099001"},
      {"TGN", "1028772", 4, "370", "http://vocab.getty.edu/tgn/1028772"},
      {"CanGeog", "FBTQA", 4, "370", "http://geogratis.gc.ca/services/geoname/en/geonames/FBTQA"},
      {"MESH", "D099001", 10, "372", host + "/mesh/D099001"},
  };
  for (const Case& c : cases) {
    Utf8MarcRecordClass record;
    MakeAuthority(record, {{"040", "  ", "$aXx$beng$cXx"}, {"100", "1 ", "$aClemens, Samuel Langhorne,$d1835-1910"}});
    Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
    // Slot 2 is emptied for each case, so that an LC record fetched in an earlier round cannot
    // stand in for one this round failed to fetch.
    Session().SessionSlots[2].SetRecordText(std::string());
    WebTabGoInput input;
    input.boxText = c.text;
    input.selectedRow = RowOf(c.source);
    input.immediateFrameShown = true;
    input.immediateOption = c.option;
    RecordingWindow window;
    EXPECT_EQ(RunWebTabGo(input, window), WebTabGoEnd::ImmediateUse) << c.source;
    Utf8MarcRecordClass edited;
    edited.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    std::vector<std::string> uris;
    for (const std::string& line : Lines(edited)) {
      if (line.rfind(c.tag, 0) != 0) continue;
      // A field without $0 is kept as the whole line, so the comparison fails and shows the field.
      // Where $0 is present, everything after it is taken, so it has to be the last subfield for
      // the address to match.
      const size_t at = line.find("$0");
      uris.push_back(at == std::string::npos ? line : line.substr(at + 2));
    }
    EXPECT_EQ(uris, std::vector<std::string>{c.uri}) << c.source << ": " << ::testing::PrintToString(Lines(edited));
  }
  SetSessionWebVerifier(nullptr);
}

}  // namespace
