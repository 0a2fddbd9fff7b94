#include "web/json/json_assistant.h"

#include <gtest/gtest.h>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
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

// What the reader makes of an answer, by RFC 8259: the value a member holds, or the
// answer refused with the reason.
TEST(JsonReader, AnswersReadOrRefused) {
  struct Case {
    const char* name;
    std::string answer;
    const char* member;    // of the top object, read as a string
    std::string value;     // what it holds; "" when the answer is refused
    const char* refusal;   // the start of the reason; "" when it is read
  };
  const Case cases[] = {
      {"a brace inside a string", R"({"v":"Smith (fl. 1650}) painter"})", "v", "Smith (fl. 1650}) painter", ""},
      {"blanks after colon and comma", "{ \"a\" : 1 ,\n\t\"v\" : \"x\" }", "v", "x", ""},
      {"escaped quote and backslash", R"({"v":"say \"hi\" \\ back"})", "v", "say \"hi\" \\ back", ""},
      {"escaped solidus", R"({"v":"http:\/\/vocab.getty.edu\/tgn"})", "v", "http://vocab.getty.edu/tgn", ""},
      {"\\u escape", R"({"v":"Caf\u00e9"})", "v", "Caf\xC3\xA9", ""},
      {"surrogate pair", R"({"v":"\ud83d\ude00"})", "v", "\xF0\x9F\x98\x80", ""},
      {"a byte-order mark first", "\xEF\xBB\xBF{\"v\":\"x\"}", "v", "x", ""},
      {"a lone surrogate", R"({"v":"\ud83dx"})", "v", "", "the answer is not JSON: parse error at line 1, column "},
      {"an unknown escape", R"({"v":"\q"})", "v", "", "the answer is not JSON: parse error at line 1, column "},
      {"a raw TAB in a string", "{\"v\":\"a\tb\"}", "v", "", "the answer is not JSON: parse error at line 1, column "},
      {"cut short", R"({"v":"x")", "v", "", "the answer is not JSON: parse error at line 1, column 9"},
      {"an HTML page", "<html><body>Busy</body></html>", "v", "", "the answer is not JSON: parse error at line 1, column 1"},
      {"two documents", R"({"v":"x"}{"v":"y"})", "v", "", "the answer is not JSON: parse error at line 1, column 10"},
      {"a number too large", R"({"v":"x","n":1e400})", "v", "", "the answer is not JSON: number overflow parsing '1e400'"},
      {"a member named twice", R"({"v":"x","v":"y"})", "v", "", "the JSON answer names the member \"v\" twice in one object"},
      {"only blanks", " \n ", "v", "", "an empty answer"},
      // RFC 8259 has no NUL outside a string and none unescaped inside one; the library
      // would take it for the end of the text.
      {"a NUL after the document", std::string("{\"v\":\"x\"}\0{", 11), "v", "",
       "the answer is not JSON: a NUL octet at octet 10"},
      {"64 levels", "{\"v\":\"x\",\"d\":" + std::string(63, '[') + std::string(63, ']') + "}", "v", "x", ""},
      {"65 levels", "{\"v\":\"x\",\"d\":" + std::string(64, '[') + std::string(64, ']') + "}", "v", "",
       "the JSON answer is nested deeper than 64 levels"},
      {"100000 levels", std::string(100000, '[') + std::string(100000, ']'), "v", "",
       "the JSON answer is nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    JsonAssistant::JsonValue document;
    const std::string reason = JsonAssistant::ParseJsonAnswer(c.answer, document);
    EXPECT_EQ(reason.substr(0, std::string(c.refusal).size()), c.refusal) << c.name << ": " << reason;
    EXPECT_EQ(reason.empty(), std::string(c.refusal).empty()) << c.name << ": " << reason;
    EXPECT_EQ(JsonAssistant::JsonString(document, c.member), c.value) << c.name;
    if (!reason.empty()) { EXPECT_TRUE(document.is_null()) << c.name << ": nothing of a refused answer is kept"; }
  }
  // A long object costs the square of its members: 5,000 are read, 12,000 refused, and so
  // are three objects of 6,000 each (each about 18 million).
  auto object = [](int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
  };
  {
    JsonAssistant::JsonValue document;
    EXPECT_EQ(JsonAssistant::ParseJsonAnswer(object(5000), document), "");
    EXPECT_EQ(document.size(), 5000u);
    for (const std::string& answer : {object(12000), "[" + object(6000) + "," + object(6000) + "," + object(6000) + "]"}) {
      EXPECT_EQ(JsonAssistant::ParseJsonAnswer(answer, document),
                "the JSON answer's objects hold more members than the reader takes");
      EXPECT_TRUE(document.is_null());
    }
  }
  // The size is refused before anything is read.
  JsonAssistant::JsonValue document;
  const std::string big = "[\"" + std::string(JsonAssistant::kJsonAnswerLimit, 'x') + "\"]";
  EXPECT_EQ(JsonAssistant::ParseJsonAnswer(big, document),
            "the JSON answer of 8388612 octets is longer than the 8388608 the reader takes");
}

// A JSON string on its way into a field: the reader reads its escapes (RFC 8259, 7),
// the outside-text decoding what they stand for.
TEST(JsonReader, StringsBecomeFieldText) {
  const std::string kDagger = "\xE2\x80\xA1";
  struct Case {
    const char* what;
    const char* json;  // the string as the answer writes it, quotes included
    std::string field;
  };
  const Case cases[] = {
      {"quote, backslash and solidus", R"("\"Pear\" \\ \/")", "\"Pear\" \\ /"},
      {"a \\u escape", R"("Jos\u00e9")", "Jos\xC3\xA9"},
      {"a surrogate pair", R"("\ud834\udd1e")", "\xF0\x9D\x84\x9E"},
      {"a TAB", R"("Arago,\tJacques")", "Arago, Jacques"},
      {"an escaped backslash before u", R"("C:\\u00e9")", "C:\\u00e9"},
      {"an escape of a reference", R"("Ar\u0026Dagger;zago")", "Ar" + kDagger + "zago"},
      {"a numeric reference", R"("Ar&#x2021;zago")", "Ar" + kDagger + "zago"},
      {"markup", R"("<b>Arago</b>, Jacques")", "Arago, Jacques"},
      {"an escaped delimiter", R"("Ar\u001fzago")", "Ar[U+001F]zago"},
  };
  for (const Case& c : cases) {
    JsonAssistant::JsonValue document;
    ASSERT_EQ(JsonAssistant::ParseJsonAnswer(std::string("[") + c.json + "]", document), "") << c.what;
    EXPECT_EQ(DecodeOutsideText(JsonAssistant::JsonScalarText(document[0])), c.field) << c.what;
  }
}

TEST(JsonReader, ScalarTexts) {
  JsonAssistant::JsonValue document;
  ASSERT_EQ(JsonAssistant::ParseJsonAnswer(R"([51.5, -0.1278, 7, "7", true, null, 123456789012345678901234567890])",
                                           document),
            "");
  std::vector<std::string> texts;
  for (const auto& value : document) texts.push_back(JsonAssistant::JsonScalarText(value));
  EXPECT_EQ(texts, (std::vector<std::string>{"51.5", "-0.1278", "7", "7", "true", "", "1.2345678901234568e+29"}));
}

TEST(JsonScans, QuotesStraightened) {
  EXPECT_EQ(JsonAssistant::StraightenQuotes("\xE2\x80\x98word\xE2\x80\x99 \xE2\x80\x9B"), "'word' '");
  EXPECT_EQ(JsonAssistant::StraightenQuotes("\xE2\x80\x9Eword\xE2\x80\x9C \xE2\x80\x9D\xE2\x80\x9F"),
            "\xE2\x80\x9Eword\" \"\"");
}

TEST(JsonScans, ValuesOfRealAnswers) {
  // Wikidata writes non-Latin labels as \u escapes: the value reads as UTF-8.
  JsonAssistant::JsonValue person;
  ASSERT_EQ(JsonAssistant::ParseJsonAnswer(ReadWebFixture("Q646148.json"), person), "");
  const JsonAssistant::JsonValue* zh = JsonAssistant::FindJsonMember(person, "zh-hant");
  ASSERT_NE(zh, nullptr);
  const std::string label = JsonAssistant::JsonString(*zh, "value");
  EXPECT_FALSE(label.empty());
  EXPECT_EQ(label.find('\\'), std::string::npos) << label;
  JsonAssistant::JsonValue place;
  ASSERT_EQ(JsonAssistant::ParseJsonAnswer(ReadWebFixture("Q513.json"), place), "");
  const JsonAssistant::JsonValue* enwiki = JsonAssistant::FindJsonMember(place, "enwiki");
  ASSERT_NE(enwiki, nullptr);
  EXPECT_EQ(JsonAssistant::JsonString(*enwiki, "url"), "https://en.wikipedia.org/wiki/Mount_Everest");

  JsonAssistant::JsonValue tgn;
  ASSERT_EQ(JsonAssistant::ParseJsonAnswer(ReadWebFixture("1028772.json"), tgn), "");
  const JsonAssistant::JsonValue* bindings = JsonAssistant::FindJsonMember(tgn, "bindings");
  ASSERT_TRUE(bindings && bindings->is_array() && !bindings->empty());
  EXPECT_EQ(JsonAssistant::JsonString((*bindings)[0]["Subject"], "value"), "http://vocab.getty.edu/tgn/1028772");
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
    JsonAssistant::JsonValue document;
    ASSERT_EQ(JsonAssistant::ParseJsonAnswer("{\"value\":\"" + std::string(c.text) + "\"}", document), "") << c.text;
    JsonAssistant::GettyConceptRecordType(document, tail, indicators);
    EXPECT_EQ(tail, c.tail) << c.text;
    EXPECT_EQ(indicators, c.indicators) << c.text;
  }
  // A class named as a member's name is no class of the document.
  std::string tail = "??", indicators = "??";
  JsonAssistant::JsonValue named;
  ASSERT_EQ(JsonAssistant::ParseJsonAnswer(R"({"http://vocab.getty.edu/ontology#PersonConcept":1})", named), "");
  JsonAssistant::GettyConceptRecordType(named, tail, indicators);
  EXPECT_EQ(tail, "??");
  const std::pair<const char*, const char*> files[] = {
      {"1028772.json", "51"}, {"getty/ulan_500099001.json", "00"}, {"300265560.json", "50"}};
  for (const auto& [file, expected] : files) {
    std::string got = "??", kind;
    JsonAssistant::JsonValue document;
    ASSERT_EQ(JsonAssistant::ParseJsonAnswer(ReadWebFixture(file), document), "") << file;
    JsonAssistant::GettyConceptRecordType(document, got, kind);
    EXPECT_EQ(got, expected) << file;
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
