#include "web/json/json_assistant.h"

#include <gtest/gtest.h>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "web_fixture_files.h"

namespace {

// "tag ind text" per field, with "$" for the delimiter.
std::vector<std::string> Lines(Utf8MarcRecordClass& record) {
  std::vector<std::string> lines;
  for (const FieldView field : record.Fields()) {
    std::string line = std::string(field.Tag());
    if (field.IsControl()) {
      line += " " + std::string(field.ControlData());
    } else {
      line += " " + std::string(field.Indicators()) + " ";
      for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
    }
    lines.push_back(line);
  }
  return lines;
}

// A record with no fields at all.
void EmptyRecord(Utf8MarcRecordClass& record) {
  record.NewRecord("z", "n");
  while (record.FldMoveFirst(true)) record.FldDelete();
}

std::string D(const std::string& dollared) {
  std::string text = dollared;
  for (char& c : text) {
    if (c == '$') c = '\x1F';
  }
  return text;
}

TEST(JsonScans, BracketsAndCommas) {
  struct Case {
    const char* text;
    long start;
    long close;  // FindMatchingClose('{', '}')
    long comma;  // FindTopLevelComma
  };
  const Case cases[] = {
      // A quoted brace counts like any other: the scan counts characters, not tokens.
      {R"({"a":"}","b":1})", 1, 7, 9},
      {R"({"a":{"x":1},"b":2})", 1, 19, 0},
      {R"("a":{"x":1,"y":2},"b":2)", 1, 17, 18},
      // A quoted comma at the top level ends the member there.
      {R"("a":"x,y","b":1)", 1, 0, 7},
      // Starting on a closing brace drives the depth below 0 first.
      {R"(}{}})", 1, 0, 0},
      {R"(}{}})", 2, 3, 0},
      {"", 1, 0, 0},
      {"{", 5, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonAssistant::FindMatchingClose('{', '}', c.start, c.text), c.close) << c.text;
    EXPECT_EQ(JsonAssistant::FindTopLevelComma(c.start, c.text), c.comma) << c.text;
  }
  // A comma after the depth went below 0 counts as top level.
  EXPECT_EQ(JsonAssistant::FindTopLevelComma(3, R"({"a":1},"b")"), 8);
}

TEST(JsonScans, QuotesAndEscapes) {
  EXPECT_EQ(JsonAssistant::StraightenQuotes("\xE2\x80\x98word\xE2\x80\x99 \xE2\x80\x9B"), "'word' '");
  EXPECT_EQ(JsonAssistant::StraightenQuotes("\xE2\x80\x9Eword\xE2\x80\x9C \xE2\x80\x9D\xE2\x80\x9F"),
            "\xE2\x80\x9Eword\" \"\"");
  struct Case {
    const char* raw;
    const char* decoded;
  };
  const Case cases[] = {
      {R"(http:\/\/vocab.getty.edu\/tgn)", "http://vocab.getty.edu/tgn"},
      {R"(say \"hi\" \\ back)", "say \"hi\" \\ back"},
      {R"(Caf\u00e9 \u4ea8)", "Caf\xC3\xA9 \xE4\xBA\xA8"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {R"(\ud83dx)", "\xEF\xBF\xBDx"},
      {R"(\ude00)", "\xEF\xBF\xBD"},
      {R"(\u12)", "\xEF\xBF\xBD" "12"},
      {R"(a\nb\tc)", "a\nb\tc"},
      {R"(\q)", "\\q"},
      {"end\\", "end\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonAssistant::DecodeJsonEscapes(c.raw), c.decoded) << c.raw;

  long end = 0;
  const std::string text = R"({"k" : "a \"quoted\" word", "u":"x\/y"})";
  EXPECT_EQ(JsonAssistant::JsonStringAt(text, 8, end), "a \"quoted\" word");
  EXPECT_EQ(end, 26);
  EXPECT_EQ(JsonAssistant::JsonStringAt(text, 9, end), "") << "no quote at the position";
  EXPECT_EQ(JsonAssistant::JsonStringAt(R"("open \" end)", 1, end), "open \" end");
  EXPECT_EQ(end, 0);
  EXPECT_EQ(JsonAssistant::JsonStringValue(text, "u"), "x/y");
  EXPECT_EQ(JsonAssistant::JsonStringValue(R"({"a":"k","k":"v"})", "k"), "v") << "a value equal to the key";
  EXPECT_EQ(JsonAssistant::JsonStringValue(R"({"k":12})", "k"), "");
  EXPECT_EQ(JsonAssistant::JsonStringValue(text, "absent"), "");
}

TEST(JsonScans, ValuesOfRealAnswers) {
  // Wikidata writes non-Latin labels as \u escapes: the value reads as UTF-8.
  const std::string person = ReadWebFixture("Q646148.json");
  ASSERT_FALSE(person.empty());
  const std::string label = JsonAssistant::JsonStringValue(person, "value", InStr(person, "\"zh\""));
  EXPECT_FALSE(label.empty());
  EXPECT_EQ(label.find('\\'), std::string::npos) << label;
  const std::string place = ReadWebFixture("Q513.json");
  const std::string sitelink = JsonAssistant::JsonStringValue(place, "url", InStr(place, "\"enwiki\""));
  EXPECT_EQ(sitelink, "https://en.wikipedia.org/wiki/Mount_Everest");

  const std::string tgn = ReadWebFixture("1028772.json");
  const long open = InStr(tgn, "{", InStr(tgn, "\"bindings\""));
  const long close = JsonAssistant::FindMatchingClose('{', '}', open, tgn);
  ASSERT_GT(close, open);
  EXPECT_EQ(JsonAssistant::JsonStringValue(Mid(tgn, open, close - open + 1), "value"),
            "http://vocab.getty.edu/tgn/1028772");
}

TEST(JsonScans, ConceptClasses) {
  struct Case {
    const char* text;
    const char* tail;
    const char* indicators;
  };
  const Case cases[] = {
      {"http://vocab.getty.edu/ontology#PersonConcept", "00", "1 "},
      {"http://vocab.getty.edu/ontology#AdminPlaceConcept", "51", "  "},
      {"x http://vocab.getty.edu/ontology#GroupConcept", "10", "2 "},
      {"http://vocab.getty.edu/ontology#PhysPlaceConcept", "51", "  "},
      {"http://vocab.getty.edu/ontology#UnknownPersonConcept", "00", "0 "},
      {R"(http:\/\/vocab.getty.edu\/ontology#PersonConcept)", "00", "1 "},
      {"http://example.org/ontology#PersonConcept", "??", "??"},
  };
  for (const Case& c : cases) {
    std::string tail = "??", indicators = "??";
    JsonAssistant::GettyConceptRecordType(c.text, tail, indicators);
    EXPECT_EQ(tail, c.tail) << c.text;
    EXPECT_EQ(indicators, c.indicators) << c.text;
  }
  const std::pair<const char*, const char*> files[] = {
      {"1028772.json", "51"}, {"500026846.truncated.json", "00"}, {"300265560.json", "50"}};
  for (const auto& [file, tail] : files) {
    std::string got = "??", indicators;
    JsonAssistant::GettyConceptRecordType(ReadWebFixture(file), got, indicators);
    EXPECT_EQ(got, tail) << file;
  }
}

class JsonDigestion : public ::testing::Test {
 protected:
  void SetUp() override {
    EmptyRecord(record_);
    record_.FldAdd("005", "", "20240102030405.0");
    record_.FldAdd("008", "", std::string(40, 'd'));
    for (const char* tag : {"040", "151", "670"}) record_.FldAdd(tag, "  ", D("$aold"));
    JsonAssistant::ResetGettyRecord(record_);
  }
  Utf8MarcRecordClass record_;
};

TEST_F(JsonDigestion, ResetKeepsFirstFieldAnd008And040) {
  EXPECT_EQ(Lines(record_), (std::vector<std::string>{"005 20240102030405.0", "008 " + std::string(40, 'd'), "040    $aold"}));
  Utf8MarcRecordClass other;
  EmptyRecord(other);
  other.FldAdd("151", "  ", D("$afirst"));
  other.FldAdd("451", "  ", D("$agoes"));
  JsonAssistant::ResetGettyRecord(other);
  EXPECT_EQ(Lines(other), (std::vector<std::string>{"151    $afirst"}));
  EXPECT_EQ(JsonAssistant::GettyUriCache().size(), 1u);
  EXPECT_EQ(JsonAssistant::GettyUriCache()["http://vocab.getty.edu/ulan/500000002"],
            "50\t  \tPersons, Artists\t" + D("$2ulan"));
  EXPECT_EQ(JsonAssistant::LabelPhraseCount(), 0);
}

TEST_F(JsonDigestion, FieldsAddedOnce) {
  JsonAssistant::AddUniqueField(record_, "151", "  ", D("$aParis"));
  JsonAssistant::AddUniqueField(record_, "151", "  ", D("$aParis"));
  JsonAssistant::AddUniqueField(record_, "451", "  ", D("$aParis"));
  JsonAssistant::AddUniqueField(record_, "451", "  ", D("$aParis@fr"));
  JsonAssistant::AddUniqueField(record_, "451", "  ", D("$aParigi@it"));
  JsonAssistant::AddUniqueField(record_, "451", "  ", D("$aParigi"));
  // Web text never makes structure: a stray delimiter with no code is dropped.
  JsonAssistant::AddUniqueField(record_, "451", "  ", D("$aLutetia$"));
  EXPECT_EQ(Lines(record_), (std::vector<std::string>{"005 20240102030405.0", "008 " + std::string(40, 'd'), "040    $aold", "151    $aParis",
                                                      "451    $aParigi", "451    $aLutetia"}));
}

TEST_F(JsonDigestion, LabelPhrasesAndThe670) {
  JsonAssistant::AddLabelPhrase("birthPlace", "Lyon", record_);
  JsonAssistant::AddLabelPhrase("deathPlace", "Lyon", record_);
  JsonAssistant::AddLabelPhrase("agentTypeNonPreferred", "painter", record_);
  JsonAssistant::AddLabelPhrase("", "loose one", record_);
  JsonAssistant::AddLabelPhrase("", "loose two", record_);
  JsonAssistant::AddLabelPhrase("birthPlace", "France", record_);
  EXPECT_EQ(JsonAssistant::LabelPhrase(1), std::make_pair(std::string("birth place"), std::string("Lyon; France")));
  EXPECT_EQ(JsonAssistant::LabelPhrase(2).first, "agent type non-preferred");
  EXPECT_EQ(JsonAssistant::LabelPhraseCount(), 2);

  record_.FldAdd("100", "1 ", D("$aRoux, Paul,$d1900-1980"));
  record_.FldAdd("400", "1 ", D("$aRoux, P."));
  record_.FldAdd("400", "1 ", D("$aLyon"));  // equal to a value gathered before: not again
  JsonAssistant::WriteNamesAnd670(record_, "Getty ULAN, 2024-01-02", "http://x/ulan/1");
  EXPECT_EQ(Lines(record_).back(),
            "670    $aGetty ULAN, 2024-01-02$b(preferred name: Roux, Paul, 1900-1980; variant: Roux, P.; "
            "loose one; loose two; birth place: Lyon; France; agent type non-preferred: painter)$uhttp://x/ulan/1");
}

TEST_F(JsonDigestion, NamesOnlyAndEmptyPhrases) {
  record_.FldAdd("151", "  ", D("$aOslo"));
  record_.FldAdd("451", "  ", D("$aChristiania"));
  record_.FldAdd("451", "  ", D("$aKristiania"));
  JsonAssistant::WriteNamesAnd670(record_, "Canadian geographic database, 2024-01-02", "");
  EXPECT_EQ(Lines(record_).back(),
            "670    $aCanadian geographic database, 2024-01-02$b(preferred name: Oslo; variant: Christiania; Kristiania)");
  Utf8MarcRecordClass bare;
  EmptyRecord(bare);
  JsonAssistant::ResetGettyRecord(bare);
  JsonAssistant::WriteNamesAnd670(bare, "cite", "");
  EXPECT_EQ(Lines(bare), (std::vector<std::string>{"670    $acite"}));
}

TEST_F(JsonDigestion, SlotsGrowByTwentyFive) {
  // The first reset allocates 25 slots; a reset keeps what was allocated since.
  const long capacity = JsonAssistant::LabelPhraseCapacity();
  ASSERT_GE(capacity, 25);
  ASSERT_EQ(capacity % 25, 0);
  for (long i = 1; i <= capacity; ++i) JsonAssistant::AddLabelPhrase("label" + std::to_string(i), "v" + std::to_string(i), record_);
  EXPECT_EQ(JsonAssistant::LabelPhraseCapacity(), capacity);
  JsonAssistant::AddLabelPhrase("labelMore", "more", record_);
  EXPECT_EQ(JsonAssistant::LabelPhraseCapacity(), capacity + 25);
  EXPECT_EQ(JsonAssistant::LabelPhrase(1).second, "v1");
  EXPECT_EQ(JsonAssistant::LabelPhrase(capacity + 1), std::make_pair(std::string("label more"), std::string("more")));
  JsonAssistant::ResetGettyRecord(record_);
  EXPECT_EQ(JsonAssistant::LabelPhraseCapacity(), capacity + 25) << "a reset keeps the slots";
  JsonAssistant::AddLabelPhrase("label1", "v1", record_);
  EXPECT_EQ(JsonAssistant::LabelPhraseCount(), 1) << "seen values are forgotten at a reset";
}

}  // namespace
