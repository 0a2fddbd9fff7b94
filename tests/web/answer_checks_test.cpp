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
  EXPECT_EQ(OutsideTextFault(std::string("a\0b", 3)), "record structure characters in its text");
  EXPECT_EQ(OutsideTextFault("a\x1D"), "record structure characters in its text");
}

TEST(AnswerChecks, CharacterSets) {
  EXPECT_EQ(DeclaredCharset("text/html; charset=ISO-8859-1", "<meta charset=\"utf-8\">"), "iso-8859-1");
  EXPECT_EQ(DeclaredCharset("text/html", "<html><head><meta charset=\"KOI8-R\">"), "koi8-r");
  EXPECT_EQ(DeclaredCharset("text/html",
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
            "windows-1252");
  EXPECT_EQ(DeclaredCharset("", "<html>"), "");
  std::string page = "caf\xE9";  // e with acute in ISO-8859-1
  ASSERT_TRUE(ReadAsUtf8(page, "iso-8859-1"));
  EXPECT_EQ(page, "cafe\xCC\x81");  // decomposed, as every record text is
  std::string koi = "\xC1";
  EXPECT_FALSE(ReadAsUtf8(koi, "koi8-r"));
  EXPECT_EQ(koi, "\xC1") << "a set that is not read leaves the text alone";
}

}  // namespace
