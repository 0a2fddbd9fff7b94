/*
 * Checks the web tab's helpers for infobox text, cite templates, 024 identifiers, the 024 switches
 * of a source and the identifiers to skip. The text and record helpers work on what they are
 * given, while the switches and the skip dialog work on shared state that the tests set up
 * themselves. Both identifier lists put a newline before the first entry and after each one, so an
 * entry can be matched as a whole line.
 */
#include "sources/webtab/web_source_utilities.h"

#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"
#include "sources/webtab/skipped_identifiers.h"
#include "settings/settings_test_support.h"
#include "viaf_test_support.h"
#include "web/resources/web_resource_table.h"

namespace {

using namespace HandleWebResource1;

using viaf_test::D;

TEST(WebSourceUtilities, InfoboxParameters) {
  std::string text =
      "Infobox person\n| name = Edith Marrow\n| occupation = painter\n* teacher\n*  writer \n| birth_date\n"
      "| website = [https://quillon.example]\n}}";
  std::string key, value, held;
  std::vector<std::string> read;
  // Both are tested because a line read ahead may still wait in held when text is used up.
  while (!text.empty() || !held.empty()) {
    NextInfoboxParameter(text, key, value, held);
    read.push_back(key + "=" + value);
  }
  // Lines starting with "*" continue the value before them, joined by single blanks. A line
  // without "=" comes back as a key with an empty value, as "| birth_date" and the closing braces
  // do.
  EXPECT_EQ(read, (std::vector<std::string>{"Infobox person=", "| name = Edith Marrow",
                                            "| occupation = painter teacher writer", "| birth_date=",
                                            "| website = [https://quillon.example]", "}}="}));
}

TEST(WebSourceUtilities, CiteTemplates) {
  struct Case {
    const char* value;
    const char* result;
  };
  // Each template goes from its "{{cite" to the next "}}", or to the end when it isn't closed.
  // Blanks left inside the text stay, so two remain before "and writer", but those at the end go.
  // The match is case-sensitive, and other templates are kept.
  const Case cases[] = {
      {"painter", "painter"},
      {"painter {{cite web|url=x}} and writer", "painter  and writer"},
      {"painter{{cite web|a}}{{cite book|b}}", "painter"},
      {"painter {{cite web|url=x", "painter"},
      {"{{Cite web|url=x}} painter", "{{Cite web|url=x}} painter"},
      {"{{plainlist}}", "{{plainlist}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveCiteTemplates(c.value), c.result) << c.value;
}

TEST(WebSourceUtilities, IdentifiersAlreadyInTheRecord) {
  Utf8MarcRecordClass record;
  record.NewRecord("z", "n");
  record.FldAdd("024", "7 ", D("$a0000000099001$2isni"));
  record.FldAdd("024", "7 ", D("$2viaf$a99001$2other"));
  record.FldAdd("024", "8 ", D("$zcancelled"));
  record.FldAdd("024", "7 ", D("$aQ99001"));
  // One line per $a, with a tab before the $2. The order of the subfields doesn't matter, the
  // first $2 wins, a missing one leaves nothing after the tab, and a field with only $z is left
  // out.
  EXPECT_EQ(List024Identifiers(record), "\n0000000099001\tisni\n99001\tviaf\nQ99001\t\n");
  Utf8MarcRecordClass bare;
  bare.NewRecord("z", "n");
  EXPECT_EQ(List024Identifiers(bare), "\n");
}

TEST(WebSourceUtilities, SwitchesOfANamedSource) {
  TempConfigHome home;
  PellworthClassCode::BuildWebResourceTable(false);
  std::vector<WebResourceRow>& table = WebResourceTable();
  ASSERT_FALSE(table.empty());
  WebResourceRow& row = table.back();
  row.add024.on = true;
  row.internal024.on = false;
  // The opposite of the row's switches, so both have to change for the checks to pass.
  CurrentWeb024Switches() = {false, true};
  SelectWebSourceByName(row.code);
  EXPECT_TRUE(CurrentWeb024Switches().add024ForSource);
  EXPECT_FALSE(CurrentWeb024Switches().add024ForDataFound);
  // An unknown code leaves the switches as the last source set them.
  SelectWebSourceByName("no such code");
  EXPECT_TRUE(CurrentWeb024Switches().add024ForSource);
  CurrentWeb024Switches() = {};
}

}  // namespace

namespace {

TEST(SkippedIdentifiers, TakenBackAsWholeLines) {
  struct Case {
    const char* list;
    std::vector<std::string> takenBack;
    const char* after;
  };
  // "VIAF ID" must not take part of "VIAF ID (cluster)", whichever comes first. Once the last
  // entry is gone the list is "" and not a lone newline; unknown and empty entries change nothing.
  const Case cases[] = {
      {"\nP214\nP244\n", {"P214", "P244"}, ""},
      {"\nVIAF ID\nVIAF ID (cluster)\n", {"VIAF ID"}, "\nVIAF ID (cluster)\n"},
      {"\nVIAF ID (cluster)\nVIAF ID\n", {"VIAF ID"}, "\nVIAF ID (cluster)\n"},
      {"\nP214\nP244\n", {"P999", ""}, "\nP214\nP244\n"},
      {"\nP214\nP244\n", {}, "\nP214\nP244\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HandleWebResource1::TakeBackSkippedIdentifiers(c.list, c.takenBack), c.after) << c.list;
}

TEST(SkippedIdentifiers, TheDialogDecides) {
  using namespace HandleWebResource1;
  std::vector<SkippedIdentifiersRequest> shown;
  std::optional<std::vector<std::string>> answer = std::vector<std::string>{"P214"};
  // answer is captured by reference, so assigning to it below changes what the next dialog
  // returns.
  SetSkippedIdentifiersDialog([&](const SkippedIdentifiersRequest& request) {
    shown.push_back(request);
    return answer;
  });
  std::string& list = PellworthState().WikimediaIdentifiersAlwaysSkip;
  list = "\nP214\nP244\n";
  // The result tells whether the list is now empty: false here, as P244 remains.
  EXPECT_FALSE(EditSkippedIdentifiers());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Handle deleted Wikimedia identifiers");
  EXPECT_EQ(shown[0].entries, (std::vector<std::string>{"P214", "P244"}));
  EXPECT_EQ(list, "\nP244\n");
  answer = std::nullopt;  // Cancel
  EXPECT_FALSE(EditSkippedIdentifiers());
  EXPECT_EQ(list, "\nP244\n");
  answer = std::vector<std::string>{"P244"};
  EXPECT_TRUE(EditSkippedIdentifiers()) << "the options dialog disables its button";
  EXPECT_EQ(list, "");
  shown.clear();
  EXPECT_TRUE(EditSkippedIdentifiers());
  EXPECT_TRUE(shown.empty()) << "nothing to show";
  // The callback refers to locals of this test and must not outlive them.
  SetSkippedIdentifiersDialog(nullptr);
}

}  // namespace
