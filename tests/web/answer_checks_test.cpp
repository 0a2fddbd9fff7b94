// The checks that tell a whole JSON or XML answer from a cut-off, malformed or HTML one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "web/json/json_check.h"
#include "web/xml/xml_check.h"
#include "web_fixture_files.h"

namespace {

TEST(AnswerChecks, JsonWholeOrNot) {
  const std::pair<const char*, bool> cases[] = {
      {"{}", true},
      {" [1, -2.5e+3, \"a\\u00e9\\n\", true, false, null, {\"k\": []}] \r\n", true},
      {"\xEF\xBB\xBF{\"a\":1}", true},
      {"\"just a string\"", true},
      {"", false},
      {"   ", false},
      {"{\"a\":1", false},            // cut before the end
      {"{\"a\":\"text", false},       // cut inside a string
      {"[1,2,]", false},              // a comma with nothing after it
      {"{\"a\" 1}", false},
      {"{\"a\":1}}", false},          // more after the value
      {"{\"a\":1} {\"b\":2}", false},
      {"[01]", false},
      {"[1.]", false},
      {"[\"bad \\x escape\"]", false},
      {"[\"\\u12\"]", false},
      {"[\"tab\tinside\"]", false},   // control characters must be escaped
      {"[tru]", false},
      {"<!DOCTYPE html><html></html>", false},
      {"{\"a\":[{\"b\":[{\"c\":1}]}]}", true},
  };
  for (const auto& [text, whole] : cases) EXPECT_EQ(JsonAssistant::IsCompleteJson(text), whole) << text;
  // Deep nesting is refused rather than followed.
  EXPECT_FALSE(JsonAssistant::IsCompleteJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_TRUE(JsonAssistant::IsCompleteJson(std::string(100, '[') + std::string(100, ']')));
}

TEST(AnswerChecks, XmlWholeHtmlOrIncomplete) {
  using C = XmlDocumentCheck;
  const std::pair<const char*, C> cases[] = {
      {"<a/>", C::Whole},
      {"<?xml version=\"1.0\"?>\n<!-- c --><!DOCTYPE r [<!ENTITY x \"y\">]><r a='1' b=\"2>\"><![CDATA[</r>]]><s/>t</r>\n",
       C::Whole},
      {"\xEF\xBB\xBF<r><?pi x?></r><!-- after -->", C::Whole},
      {"<r><s></s>", C::Incomplete},     // cut before the root's end
      {"<r><s></r></s>", C::Incomplete}, // crossed
      {"<r></r><r></r>", C::Incomplete}, // two roots
      {"<r a=1></r>", C::Incomplete},
      {"<r a=\"1></r>", C::Incomplete},
      {"<r><!-- never closed </r>", C::Incomplete},
      {"text", C::Incomplete},
      {"", C::Incomplete},
      {"<!DOCTYPE html>\n<html><head></head></html>", C::Html},
      {"<HTML><body></body></HTML>", C::Html},
      {"<sparql><results><result><uri>http://id.nlm.nih.gov/<!DOCTYPE html>", C::Incomplete},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(static_cast<int>(CheckXmlDocument(text)), static_cast<int>(expected)) << text;
}

// Every real answer kept among the fixtures passes its check, and only the ones written
// cut short fail it.
TEST(AnswerChecks, RealAnswersPass) {
  const std::filesystem::path folder = std::string(DARO_FIXTURES_DIR) + "/web";
  int json = 0, xml = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string relative = std::filesystem::relative(entry.path(), folder).string();
    const std::string extension = entry.path().extension().string();
    const bool cut = name.rfind("cut_short", 0) == 0;
    if (extension == ".json" && name != "routes.json") {
      ++json;
      EXPECT_EQ(JsonAssistant::IsCompleteJson(ReadWebFixture(relative)), !cut) << relative;
    } else if (extension == ".xml" || extension == ".rdf") {
      ++xml;
      EXPECT_EQ(CheckXmlDocument(ReadWebFixture(relative)) == XmlDocumentCheck::Whole, !cut) << relative;
    }
  }
  EXPECT_GT(json, 5);
  EXPECT_GT(xml, 10);
}

}  // namespace
