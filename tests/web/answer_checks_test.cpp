// The forms pieces of a web answer must have before they reach a request or a field.

#include <gtest/gtest.h>

#include <string>

#include "web/fetch/answer_checks.h"

namespace {

TEST(AnswerChecks, IdentifiersPathsAndTexts) {
  // LC's identifiers as the service publishes them, and what an answer could put in their place.
  for (const char* id : {"sh85009792", "gf2014026111", "n79021164", "no2006000014", "txt"}) EXPECT_TRUE(IsLcIdentifier(id)) << id;
  for (const char* id : {"", "sh85009792\x1Fz", "sh8500@evil", "sh85/../x", "sh85 009792", "gf2014?x=1",
                         "n12345678901234567890123456789012345678901"})
    EXPECT_FALSE(IsLcIdentifier(id)) << id;
  for (const char* path : {"/authorities/subjects/sh85009792", "/processed/DNB%7C100418694", "/mesh/D999001",
                           "/processed/BNF|12265696"})
    EXPECT_TRUE(IsServicePath(path)) << path;
  // Another host (after "@" or "//"), a scheme, a climb out (also with an escaped dot), a query.
  for (const char* path : {"authorities/x", "//evil.example/x", "/x@evil.example/y", "/http://evil.example/",
                           "/a/../../etc/passwd", "/a/%2e%2E/b", "/a/..", "/a?b=c", "/a#b", "/a\x1E"})
    EXPECT_FALSE(IsServicePath(path)) << path;
  EXPECT_EQ(OutsideTextFault("Arts & crafts"), "");
  EXPECT_EQ(OutsideTextFault("Arts &amp; crafts, caf&#233;"), "");
  EXPECT_EQ(OutsideTextFault("&ent; City"), "an entity reference no table resolves");
  EXPECT_EQ(OutsideTextFault("Legalism&#31;z"), "an entity reference no table resolves");
  EXPECT_EQ(OutsideTextFault("Legalism&#x01;z"), "an entity reference no table resolves");
  EXPECT_EQ(OutsideTextFault("Legalism&#x2021;z, 1801&#9;1850"), "");
  // No name is "x2021" (HTML's table of named references): it stays, unresolved.
  EXPECT_EQ(OutsideTextFault("Legalism&x2021;z"), "an entity reference no table resolves");
  EXPECT_EQ(OutsideTextFault(std::string("a\0b", 3)), "record structure characters in its text");
  EXPECT_EQ(OutsideTextFault("a\x1D"), "record structure characters in its text");
}

// A coordinate in decimal degrees: latitudes from -90 to 90, longitudes from -180 to 180
// (the poles and the antimeridian themselves included, as MARC 21's 034 codes them), with
// what services write (a sign, a hemisphere letter, JSON's exponent, up to the fifteen or
// so decimals a double gives); a value past them, of absurd precision or no number at
// all is named with the value.
TEST(AnswerChecks, Coordinates) {
  struct Case {
    const char* value;
    bool latitude;
    const char* fault;
  } cases[] = {
      {"42.44063", true, ""},              // GeoNames (Ithaca)
      {"27.988055555556", true, ""},       // Wikidata (Mount Everest)
      {"40.71277777777778", true, ""},     // a double written in full
      {"-1.116667", false, ""},            // the Getty vocabularies
      {"90", true, ""},
      {"-90.0", true, ""},
      {"180", false, ""},
      {"-180.000", false, ""},
      {"1.0e-05", true, ""},
      {"N42.5", true, ""},
      {"75.25W", false, ""},
      {"042.5", true, ""},
      {"", true, ""},
      {"null", false, ""},
      {"90.0000001", true, "a latitude out of range: 90.0000001"},
      {"-95", true, "a latitude out of range: -95"},
      {"120", true, "a latitude out of range: 120"},
      {"180.5", false, "a longitude out of range: 180.5"},
      {"9.5e1", true, "a latitude out of range: 9.5e1"},
      {"4244063000000000000000000000", true, "a latitude out of range: 4244063000000000000000000000"},
      {"-424406300000000000000000000000000001", true, "a latitude out of range: -4244063000000000000000000000000..."},
      {"42.4406300000000000000000000001", true, "a latitude of absurd precision: 42.4406300000000000000000000001"},
      {"42.4406300000000001", true, "a latitude of absurd precision: 42.4406300000000001"},
      {"forty-two", true, "a latitude that is not a number: forty-two"},
      {"42.5N", false, "a longitude that is not a number: 42.5N"},
      {"42,5", true, "a latitude that is not a number: 42,5"},
      {"-", true, "a latitude that is not a number: -"},
  };
  for (const Case& c : cases) EXPECT_EQ(CoordinateFault(c.value, c.latitude), c.fault) << c.value;
}

TEST(AnswerChecks, AnAnswerAboutAnotherIdentifier) {
  EXPECT_EQ(AnswerIdentifierFault("Q646148", "Q646148"), "");
  EXPECT_EQ(AnswerIdentifierFault("ulan 500099001", "ulan 500099002"),
            "an answer about ulan 500099002 where ulan 500099001 was asked for");
}

TEST(AnswerChecks, CharacterSets) {
  EXPECT_EQ(DeclaredCharset("text/html; charset=ISO-8859-1", "<meta charset=\"utf-8\">"), "iso-8859-1");
  EXPECT_EQ(DeclaredCharset("text/html", "<html><head><meta charset=\"KOI8-R\">"), "koi8-r");
  EXPECT_EQ(DeclaredCharset("text/html",
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
            "windows-1252");
  EXPECT_EQ(DeclaredCharset("", "<html>"), "");
  // The declaration is the page's markup, as the HTML reader reads it: a meta element in a
  // comment or written by a script declares nothing, and a page in the set it declares
  // (octets that are no UTF-8) still names it.
  EXPECT_EQ(DeclaredCharset("text/html", "<html><head><!-- <meta charset=\"koi8-r\"> -->"
                                         "<meta charset=\"windows-1252\"></head><body>x</body></html>"),
            "windows-1252");
  EXPECT_EQ(DeclaredCharset("text/html", "<html><head><script>document.write('<meta charset=\"koi8-r\">');</script>"
                                         "</head><body>x</body></html>"),
            "");
  EXPECT_EQ(DeclaredCharset("text/html", "<html><head><meta charset=\"ISO-8859-1\"><title>caf\xE9</title></head>"
                                         "<body>caf\xE9</body></html>"),
            "iso-8859-1");
  EXPECT_EQ(DeclaredCharset("", "{\"charset=\": \"koi8-r\"}"), "") << "JSON is no page";
  std::string page = "caf\xE9";  // e with acute in ISO-8859-1
  ASSERT_TRUE(ReadAsUtf8(page, "iso-8859-1"));
  EXPECT_EQ(page, "cafe\xCC\x81");  // decomposed, as every record text is
  std::string koi = "\xC1";
  EXPECT_FALSE(ReadAsUtf8(koi, "koi8-r"));
  EXPECT_EQ(koi, "\xC1") << "a set that is not read leaves the text alone";
}

// Identifiers as the services publish them (the fixtures' own: Q646148's statements, the
// DNB and ISNI views of VIAF cluster 17281333, the GeoNames feature 5122432), each with one
// thing broken: a digit changed (which its check character catches), a mark or a letter
// among the digits, a part cut off; and a number of GND's hyphenated form, read by its form.
TEST(AnswerChecks, IdentifiersTakenFromAnswersHaveTheirForms) {
  const struct {
    const char* scheme;
    const char* value;
    const char* fault;
  } cases[] = {
      {"viaf", "17281333", ""},
      {"viaf", "262215362", ""},
      {"viaf", "17281\xE2\x80\xA1z333", "a VIAF ID that is not a cluster number"},
      {"viaf", "", "a VIAF ID that is not a cluster number"},
      {"isni", "0000000080963691", ""},
      {"isni", "0000 0003 8162 2081", ""},
      {"isni", "0000000121029695", ""},
      {"isni", "0000000080963692", "an ISNI that is not of its form"},
      {"isni", "0000 0003 8162 2082", "an ISNI that is not of its form"},
      {"isni", "00", "an ISNI that is not of its form"},
      {"isni", "0000  0003 8162 2081", "an ISNI that is not of its form"},
      {"isni", "000000008096369\x1F", "an ISNI that is not of its form"},
      // ORCID's own published examples; a wrong check digit, blanks for hyphens, one group short.
      {"orcid", "0000-0002-1825-0097", ""},
      {"orcid", "0000-0001-5109-3700", ""},
      {"orcid", "0000-0002-1694-233X", ""},
      {"orcid", "0000-0002-1825-0098", "an ORCID that is not of its form"},
      {"orcid", "0000 0002 1825 0097", "an ORCID that is not of its form"},
      {"orcid", "0000000218250097", "an ORCID that is not of its form"},
      {"orcid", "0000-0002-1825", "an ORCID that is not of its form"},
      {"gnd", "100418694", ""},
      {"gnd", "170105202", ""},
      {"gnd", "100418695", "a GND number that is not of its form"},
      {"gnd", "170105203", "a GND number that is not of its form"},
      {"gnd", "4074335-4", ""},
      {"gnd", "4074335-", "a GND number that is not of its form"},
      {"gnd", "10041869", "a GND number that is not of its form"},
      {"lccn", "no98066422", ""},
      {"lccn", "n79021164", ""},
      {"lccn", "no2011087251", ""},
      {"lccn", "no9806642", "an LCCN that is not of its form"},
      {"lccn", "no98066422 ", "an LCCN that is not of its form"},
      {"lccn", "98066422", "an LCCN that is not of its form"},
      {"wikidata", "Q646148", ""},
      {"wikidata", "Q0646148", "a Wikidata item that is not of its form"},
      {"wikidata", "Q646148x", "a Wikidata item that is not of its form"},
      {"geonames", "5122432", ""},
      {"geonames", "5122432\xE2\x80\xA1z", "a GeoNames number that is not of its form"},
      {"isil", "anything", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IdentifierFormFault(c.scheme, c.value), c.fault) << c.scheme << " " << c.value;
}

// What an answer writes as escapes, before any reader sees it.
TEST(AnswerChecks, EscapesThatStandForControlCharacters) {
  const struct {
    const char* body;
    bool json, xml;
    const char* charset;
    const char* fault;
  } cases[] = {
      {"{\"name\":\"Lac\\u001dTremblant\"}", true, false, "", "the answer holds record structure characters"},
      {"{\"name\":\"Lac\\u001FTremblant\"}", true, false, "", "the answer holds record structure characters"},
      {"{\"name\":\"Lac\\u0007\"}", true, false, "", "the answer holds control characters"},
      // An escaped backslash before "u001d" is text, as are tab and line feed.
      {"{\"name\":\"Lac\\\\u001d \\t \\n \\u0009 \\u00e9\"}", true, false, "", ""},
      {"<a>quill &#x1F;pens</a>", false, true, "", "the answer holds record structure characters"},
      {"<a>quill &#0;pens</a>", false, true, "", "the answer holds record structure characters"},
      {"<a>quill &#27;pens</a>", false, true, "", "the answer holds control characters"},
      {"<a>quill &bogus; pens</a>", false, true, "", "the answer holds an entity reference no table resolves"},
      {"<a>quill &amp; pens &lt;&gt;&quot;&apos; &#233; &#x2021;</a>", false, true, "", ""},
      // An HTML page may name references of its own; its numeric ones are read all the same.
      {"<p>caf&eacute; &nbsp;</p>", false, false, "utf-8", ""},
      {"<p>x&#31;z</p>", false, false, "", "the answer holds record structure characters"},
      {"<p>caf\xC3\xA9</p>", false, false, "utf-8", ""},
      {"<p>caf\xE9</p>", false, false, "utf-8", "a page declared UTF-8 whose text is not UTF-8"},
      {"<p>caf\xE9</p>", false, false, "iso-8859-1", ""},
      {"{\"name\":\"caf\xE9\"}", true, false, "", "a JSON answer whose text is not UTF-8"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedTextFault(c.body, c.json, c.xml, c.charset), c.fault) << c.body;
}


// RFC 7303 and RFC 9110: the media type's charset names the set the octets are in,
// before anything the text declares; without it a UTF-16 byte order mark, then an XML
// declaration. Expected octets: UTF-16 and UTF-8 of "É" (U+00C9) and "𝄞" (U+1D11E); a
// Latin-1 "É" read as the record keeps it, decomposed (E, U+0301).
TEST(AnswerChecks, AnAnswerIsReadInTheSetItsMediaTypeNames) {
  const struct {
    const char* what;
    std::string body;
    const char* contentType;
    bool xml;
    std::string read;  // the text afterwards
    const char* fault;  // "" when read
  } cases[] = {
      {"UTF-16LE with its mark, no charset", std::string("\xFF\xFE{\0\"\0\xC9\0\"\0}\0", 12), "application/json", false,
       "{\"\xC3\x89\"}", ""},
      {"UTF-16 named, big-endian without a mark", std::string("\0[\0\x22\xD8\x34\xDD\x1E\0\x22\0]", 12),
       "application/json; charset=UTF-16", false, "[\"\xF0\x9D\x84\x9E\"]", ""},
      {"UTF-16 named, an odd octet count", std::string("\xFF\xFE{\0}", 5), "application/json; charset=utf-16", false,
       "", "an answer declared UTF-16 whose text is not UTF-16"},
      {"UTF-16 named, a lone surrogate", std::string("\xFF\xFE\x34\xD8", 4), "application/json; charset=utf-16", false,
       "", "an answer declared UTF-16 whose text is not UTF-16"},
      {"a declaration of ISO-8859-1 under a UTF-8 media type",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\x89</a>", "application/xml; charset=utf-8", true,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\x89</a>", ""},
      {"a declaration of ISO-8859-1 with no charset of the media type",
       "<?xml version='1.0' encoding='iso-8859-1'?><a>\xC9</a>", "application/xml", true,
       "<?xml version='1.0' encoding='UTF-8'?><a>E\xCC\x81</a>", ""},
      {"a UTF-8 declaration under an ISO-8859-1 media type", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC9</a>",
       "text/xml; charset=ISO-8859-1", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>E\xCC\x81</a>", ""},
      {"a declaration of UTF-16 written in single octets", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
       "application/xml", true, "", "an answer declared UTF-16 whose text is not UTF-16"},
      {"a set no reader knows", "{}", "application/json; charset=koi8-r", false, "",
       "an answer in the character set koi8-r, which is not read"},
  };
  for (const auto& c : cases) {
    std::string body = c.body;
    EXPECT_EQ(AnswerTextInUtf8(body, c.contentType, c.xml), c.fault) << c.what;
    if (!*c.fault) { EXPECT_EQ(body, c.read) << c.what; }
  }
}

}  // namespace
