#include <gtest/gtest.h>

#include <string>

#include "web/xml/markup_page.h"
#include "web/xml/xml_check.h"

namespace {

// Hostile pages one way each: what the reader keeps is text, or the page is refused by name.
// Expected texts as a browser (and `xmllint --html`) shows the page.
TEST(ReadHtmlPage, HostilePagesGiveTextOrAreRefused) {
  const struct {
    const char* what;
    const char* page;
    bool read;
    const char* itemText;  // the text of the first <li>
  } cases[] = {
      {"a < inside an attribute", "<html><body><ul><li title=\"a<b>c</li>\">Smith, John</li></ul></body></html>", true,
       "Smith, John"},
      {"markup inside a name", "<html><body><ul><li>Smith, <b>John</b></li></ul></body></html>", true, "Smith, John"},
      {"an unclosed tag", "<html><body><ul><li>Smith, John<li>Doe</ul>", true, "Smith, John"},
      {"named and numeric references", "<p><ul><li>&Eacute;mile &amp; J&#xF6;rg &#8225;z</li></ul>", true,
       "\xC3\x89mile & J\xC3\xB6rg \xE2\x80\xA1z"},
      {"a name libxml2 does not know stays for the decoding", "<ul><li>&Dstrok;uro</li></ul>", true, "&Dstrok;uro"},
      {"a comment inside", "<ul><li>Smith<!-- </li><li>x -->, John</li></ul>", true, "Smith, John"},
      {"a script's markup is no item", "<script>var a = '<li>no</li>';</script><ul><li>yes</li></ul>", true, "yes"},
      // A browser shows neither a script nor a style sheet inside a name.
      {"a script inside a name", "<ul><li>A <script>var s=\"\xE2\x80\xA1z SCR\";</script>rago, Giacomo</li></ul>",
       true, "A rago, Giacomo"},
      {"a style sheet inside a name", "<ul><li>Ara<style>li { color: red }</style>go</li></ul>", true, "Arago"},
      {"cut short inside a tag", "<ul><li>Smith, John</li><li><a href=\"/viaf/9/", false, ""},
      {"JSON is no page", "{\"li\": \"<li>no</li>\"}", false, ""},
      {"plain text is no page", "Service unavailable", false, ""},
      {"an empty answer", "", false, ""},
  };
  for (const auto& c : cases) {
    const MarkupPage page = ReadHtmlPage(c.page, "the test page");
    EXPECT_EQ(page.Read, c.read) << c.what << ": " << page.Problem;
    if (!c.read) {
      EXPECT_NE(page.Problem.find("the test page"), std::string::npos) << c.what;
      continue;
    }
    const MarkupNode* li = page.Root.FindFirst("li");
    ASSERT_NE(li, nullptr) << c.what;
    EXPECT_EQ(li->Text(), c.itemText) << c.what;
  }
  // A script's own text is its code, for the readers that look for settings in it.
  const MarkupPage scripted = ReadHtmlPage("<html><head><script>RLCONF={\"a\":1};</script></head></html>", "the page");
  ASSERT_TRUE(scripted.Read);
  ASSERT_NE(scripted.Root.FindFirst("script"), nullptr);
  EXPECT_EQ(scripted.Root.FindFirst("script")->Text(), "RLCONF={\"a\":1};");
  // A NUL octet would end libxml2's reading there: the page is refused, never read in part.
  const MarkupPage nul = ReadHtmlPage(std::string_view("<ul><li>a</li>\0<li>b</li></ul>", 30), "the test page");
  EXPECT_FALSE(nul.Read);
  EXPECT_EQ(nul.Problem, "the test page holds a NUL octet");
}

TEST(ReadXmlAnswer, EntitiesAreNeverExpandedAndBrokenAnswersAreNamed) {
  const struct {
    const char* what;
    std::string_view answer;
    bool read;
    const char* problemPart;
  } cases[] = {
      {"a whole answer", "<?xml version=\"1.0\"?><r><label>A &amp; B &#x2021;</label></r>", true, ""},
      {"an external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><label>&x;</label></r>", false,
       "entit"},
      {"an internal entity", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"<b>y</b>\">]><r>&x;</r>", false, "entit"},
      {"an outside document type", "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"http://127.0.0.1:1/r.dtd\"><r>t</r>",
       true, ""},
      {"cut short", "<?xml version=\"1.0\"?><r><label>A", false, "not well-formed"},
      {"an HTML page", "<html><body><p>Not found<br></body></html>", false, "not well-formed"},
      {"an undeclared entity", "<r>&nbsp;</r>", false, "not well-formed"},
      // libxml2 would end the text at the NUL and take the part before it for the whole.
      {"a NUL before more content", std::string_view("<r>a</r>\0<more/>", 16), false, "NUL"},
  };
  for (const auto& c : cases) {
    const MarkupPage page = ReadXmlAnswer(c.answer, "the test answer");
    EXPECT_EQ(page.Read, c.read) << c.what << ": " << page.Problem;
    if (!c.read) {
      EXPECT_NE(page.Problem.find(c.problemPart), std::string::npos) << c.what << ": " << page.Problem;
      EXPECT_NE(page.Problem.find("the test answer"), std::string::npos) << c.what;
    }
  }
  const MarkupPage whole = ReadXmlAnswer(cases[0].answer, "the test answer");
  ASSERT_TRUE(whole.Read);
  EXPECT_EQ(whole.Root.FindFirst("label")->Text(), "A & B \xE2\x80\xA1");
}

TEST(ReadHtmlPage, DeepNestingAndSizeLimitStayBounded) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  deep += "x";
  // Read whole or refused, never a part of it.
  const MarkupPage page = ReadHtmlPage(deep, "the deep page");
  if (page.Read) {
    EXPECT_EQ(page.Root.Text(), "x");
  } else {
    EXPECT_NE(page.Problem.find("the deep page"), std::string::npos);
  }
  const std::string large(kMarkupPageLimit + 1, '<');
  const MarkupPage refused = ReadHtmlPage(large, "the large page");
  EXPECT_FALSE(refused.Read);
  EXPECT_NE(refused.Problem.find("larger than"), std::string::npos);
}

// An XML answer's form, from libxml2's reading: whole, a page, cut off, or a document
// that declares entities of its own; markup that only looks like a declaration (in a
// comment) declares nothing.
TEST(CheckXmlDocument, TheParseTellsTheAnswersForm) {
  const struct {
    const char* what;
    const char* answer;
    XmlDocumentCheck check;
  } cases[] = {
      {"a whole answer", "<?xml version=\"1.0\"?><r><a>x &amp; y</a></r>", XmlDocumentCheck::Whole},
      {"a declaration in a comment", "<?xml version=\"1.0\"?><!DOCTYPE r><r><!-- <!ENTITY x \"y\"> --></r>",
       XmlDocumentCheck::Whole},
      {"declared entities", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"y\">]><r>z</r>",
       XmlDocumentCheck::DeclaresEntities},
      {"XHTML", "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>",
       XmlDocumentCheck::Html},
      {"an HTML page", "<!DOCTYPE html>\n<html><body><p>Not found<br></body></html>", XmlDocumentCheck::Html},
      {"cut short", "<?xml version=\"1.0\"?><r><a>x</a>", XmlDocumentCheck::Incomplete},
      {"content after the root", "<r/><s/>", XmlDocumentCheck::Incomplete},
      {"empty", "", XmlDocumentCheck::Incomplete},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckXmlDocument(c.answer), c.check) << c.what;
}

// The text a piece of markup shows, as a browser (and `xmllint --html`) shows it.
TEST(TextOfMarkup, WhatTheMarkupShows) {
  const struct {
    const char* markup;
    const char* text;
  } cases[] = {
      {"Jane Pear was a <b>botanist</b> &amp; writer.", "Jane Pear was a botanist & writer."},
      {"<p>One</p><p>Two</p>", "One Two"},
      {"Teacher.<br>Wrote", "Teacher. Wrote"},
      {"<li>Smith, <i>John</i></li><li>Doe</li>", "Smith, John Doe"},
      {"A\tB\r\n  C", "A B C"},
      {"x<script>var a = '<b>no</b>';</script>y<style>b { }</style>", "x y"},
      {"&lt;b&gt; is a tag &#x2021;", "<b> is a tag \xE2\x80\xA1"},
      {"a < b", "a < b"},                  // no markup the reader takes: the text as it stands
      {"cut <b>off <i class=\"x", "cut <b>off <i class=\"x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOfMarkup(c.markup), c.text) << c.markup;
}

// Pieces the page reader refuses but the text of markup reads, as `xmllint --html` reads
// them: one that opens like JSON, one with a NUL, a CDATA section (which the HTML parser
// itself leaves as text) and a reference the parser would drop.
TEST(TextOfMarkup, PiecesNoPageWouldBe) {
  const struct {
    const char* what;
    std::string markup;
    std::string text;
  } cases[] = {
      {"opens with a bracket", "[1] <i>Pear</i>", "[1] Pear"},
      {"opens with a brace", "{x} <b>Pear</b>", "{x} Pear"},
      {"a NUL", std::string("A\0B <b>Pear</b>", 15), std::string("A\0B Pear", 8)},
      {"a CDATA section", "x <![CDATA[a<b]]> y", "x a<b y"},
      {"a reference to a control character", "<b>Pear&#x1F;</b>", "Pear\x1F"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOfMarkup(c.markup), c.text) << c.what;
}

}  // namespace
