#include <gtest/gtest.h>

#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikidata_digestion.h"
#include "sources/wikimedia/wikidata_json.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

class WikimediaCleaner : public WikimediaTest {};

TEST_F(WikimediaCleaner, ValuesBecomeRecordText) {
  struct Case {
    const char* raw;
    const char* clean;
  };
  // The texts as the JSON reader gives them, escapes read.
  const Case cases[] = {
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
      {"a\"b", "a\"b"},
      {"a\\", "a\\"},
      {"a\\u00e9", "a\\u00e9"},  // a backslash the answer escaped is text
      {"a\tb/c", "a b/c"},
      {"A &amp;amp; B &Dagger;", "A &amp; B \xE2\x80\xA1"},  // a reference escaped twice reads once
      {"<b>Bold</b> text", "Bold text"},
      {"0", ""},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xC3\xA9", "e\xCC\x81"},  // decomposed
      {"12.5", "12.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(HandleWebResource1::CleanWikidataValue(gathered_, c.raw), c.clean) << c.raw;
}

TEST_F(WikimediaCleaner, SortingKeepsEqualKeysInOrder) {
  WikimediaTab tab;
  for (const char* key : {"fr: B", "en: B", "en: A", "en: B"}) {
    WikimediaLine line;
    line.SortKey = key;
    line.Text = std::string(key) + std::to_string(tab.Count);
    tab.Append(line);
  }
  HandleWebResource1::SortWikimediaTab(tab);
  std::vector<std::string> texts;
  for (int k = 1; k <= tab.Count; ++k) texts.push_back(tab.Lines[static_cast<size_t>(k)].Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"en: A2", "en: B1", "en: B3", "fr: B0"}));
  EXPECT_EQ(tab.Capacity(), 15);
}

TEST_F(WikimediaCleaner, RenderingGivesOneParagraphPerLineAndTheMarker) {
  WikimediaTab tab;
  for (const char* text : {"One", "Two {x}", "Three"}) {
    WikimediaLine line;
    line.Text = text;
    line.Marked = std::string(text) == "Two {x}";
    tab.Append(line);
  }
  const std::string rtf = HandleWebResource1::RenderWikimediaTab(tab, "(4XX)");
  const std::string p = "\\pard\\nowrap\\li500\\fi-500\\par ";
  EXPECT_NE(rtf.find(p + "One" + p + "Two \\{x\\} (4XX)" + p + "Three" + p + "}"), std::string::npos) << rtf;
  EXPECT_EQ(tab.Rtf, rtf);
  EXPECT_EQ(HandleWebResource1::RenderWikimediaTab(tab, "").find("(4XX)"), std::string::npos);
}

class WikimediaPanel : public WikimediaTest {
 protected:
  void Fill(int tabIndex, std::vector<std::pair<std::string, std::string>> lines, std::vector<int> core = {}) {
    WikimediaTab& tab = Wikimedia().Tab(tabIndex);
    for (auto& [text, source] : lines) {
      WikimediaLine line;
      line.Text = text;
      line.SortKey = text;
      line.SourceCode = source;
      tab.Append(line);
    }
    for (int k : core) tab.Lines[static_cast<size_t>(k)].Core = true;
  }
  std::vector<std::string> Texts(int tabIndex) {
    std::vector<std::string> texts;
    WikimediaTab& tab = Wikimedia().Tab(tabIndex);
    for (int k = 1; k <= tab.Count; ++k)
      texts.push_back(tab.Lines[static_cast<size_t>(k)].Text + (tab.Lines[static_cast<size_t>(k)].Marked ? "*" : ""));
    return texts;
  }
};

TEST_F(WikimediaPanel, DeletingSparesCoreLinesAndReportsThem) {
  Fill(kIdentifierTab, {{"(A) 1", "a"}, {"(B) 2", "b"}, {"(C) 3", "c"}}, {2});
  Wikimedia().WikimediaSelection[kIdentifierTab] = "1 2 3";
  EXPECT_EQ(HandleWebResource1::DeleteWikimediaLines(kIdentifierTab), "(C) 3\n(A) 1");
  EXPECT_EQ(Texts(kIdentifierTab), (std::vector<std::string>{"(B) 2"}));
  EXPECT_EQ(Wikimedia().RemovedIdentifiers, "(C) 3\n(A) 1");
  EXPECT_EQ(view_.messages,
            (std::vector<std::string>{"Delete|One of your elements could not be deleted, because it is a 'core' element"}));
  Wikimedia().WikimediaSelection[kIdentifierTab] = "";
  HandleWebResource1::DeleteWikimediaLines(kIdentifierTab);
  EXPECT_EQ(view_.messages.back(), "Delete Wikimedia data|Highlight one or more lines, then click the Delete button");
}

TEST_F(WikimediaPanel, Make024RefusesLinesWithoutASourceCode) {
  Fill(kIdentifierTab, {{"(A) 1", ""}, {"(B) 2", ""}, {"(C) 3", "c"}});
  Wikimedia().WikimediaSelection[kIdentifierTab] = "1 2";
  HandleWebResource1::ToggleIdentifierMarker(kIdentifierTab, "(024)");
  EXPECT_EQ(Texts(kIdentifierTab), (std::vector<std::string>{"(A) 1", "(B) 2", "(C) 3"}));
  EXPECT_EQ(view_.messages.back(), "Delete|None of these identifiers can become 024 fields, because the quillane does "
                                   "not yet know any of their $2 codes");
  Wikimedia().WikimediaSelection[kIdentifierTab] = "3 9";
  HandleWebResource1::ToggleIdentifierMarker(kIdentifierTab, "(024)");
  EXPECT_EQ(Texts(kIdentifierTab).back(), "(C) 3*");
  EXPECT_NE(Wikimedia().IdentifierTab.Rtf.find("(C) 3 (024)"), std::string::npos);
}

TEST_F(WikimediaPanel, MovedAliasesLoseTheirMarkAndDescriptionsKeepIt) {
  Fill(kAliasTab, {{"Bb", ""}, {"Aa", ""}});
  Fill(kDescriptionTab, {{"Cc", ""}});
  Wikimedia().WikimediaSelection[kAliasTab] = "1";
  HandleWebResource1::ToggleIdentifierMarker(kAliasTab, "(4XX)");
  HandleWebResource1::MoveWikimediaLines(kAliasTab, kDescriptionTab, true);
  EXPECT_EQ(Texts(kDescriptionTab), (std::vector<std::string>{"Bb", "Cc"}));
  Wikimedia().WikimediaSelection[kDescriptionTab] = "2";
  HandleWebResource1::ToggleIdentifierMarker(kDescriptionTab, "");
  HandleWebResource1::MoveWikimediaLines(kDescriptionTab, kAliasTab, false);
  EXPECT_EQ(Texts(kAliasTab), (std::vector<std::string>{"Aa", "Cc*"}));
  EXPECT_NE(Wikimedia().AliasTab.Rtf.find("Cc (4XX)"), std::string::npos);
}

TEST_F(WikimediaPanel, KeepingRemovesEveryOtherLineCoreOnesToo) {
  Fill(kIdentifierTab, {{"(A) 1", "a"}, {"(B) 2", "b"}, {"(C) 3", "c"}}, {1});
  Wikimedia().WikimediaSelection[kIdentifierTab] = "";
  EXPECT_EQ(HandleWebResource1::KeepHighlightedWikimediaLines(kIdentifierTab), "");
  Wikimedia().WikimediaSelection[kIdentifierTab] = "2";
  EXPECT_EQ(HandleWebResource1::KeepHighlightedWikimediaLines(kIdentifierTab), "(C) 3\n(A) 1");
  EXPECT_EQ(Texts(kIdentifierTab), (std::vector<std::string>{"(B) 2"}));
  EXPECT_EQ(Wikimedia().RemovedIdentifiers, "(C) 3\n(A) 1");
}

TEST(WikidataItems, ItemsComeFromTheThreeUrlForms) {
  struct Case {
    const char* url;
    const char* item;
  };
  const Case cases[] = {
      {"https://www.wikidata.org/wiki/Q42#P31", "Q42"},
      {"https://www.wikidata.org/entity/Q42", "Q42"},
      {"https://www.wikidata.org/ENTITY/Q7&x=1", "Q7"},
      {"https://example.org/?u=https%3A%2F%2Fwww.wikidata.org%2Fentity%2FQ99", "Q99"},
      {"https://www.wikidata.org/wiki/Special:EntityData/Q5.json", "Q5"},
      {"https://www.wikidata.org/wiki/Q42/../../evil", ""},
      {"https://www.wikidata.org/wiki/Property:P31", ""},
      {"https://www.wikidata.org/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HandleWebResource1::WikidataItemFromUrl(c.url), c.item) << c.url;
  EXPECT_TRUE(IsWikidataCode("P214"));
  EXPECT_FALSE(IsWikidataCode("P21a"));
  EXPECT_FALSE(IsWikidataCode("Q"));
  EXPECT_FALSE(IsWikidataCode("P1", "Q"));
}

}  // namespace
