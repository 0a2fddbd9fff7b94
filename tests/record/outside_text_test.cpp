// Text from a web answer read before it becomes field content: references,
// markup and control characters each give the text they stand for, never themselves.
#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/model/field_text_guard.h"
#include "record/text/outside_text.h"

namespace {

using marc_test::D;

// U+2021 DOUBLE DAGGER is E2 80 A1 in UTF-8; HTML names it "Dagger" (HTML 4.01, 24.4.1).
const std::string kDagger = "\xE2\x80\xA1";

TEST(DecodeOutsideText, EveryKindOfEscapeGivesItsText) {
  struct Case {
    const char* what;
    std::string in;
    OutsideTextForm form;
    std::string out;
  } cases[] = {
      {"named reference", "Ar&Dagger;zago", OutsideTextForm::kDecoded, "Ar" + kDagger + "zago"},
      {"hexadecimal reference", "Ar&#x2021;zago", OutsideTextForm::kDecoded, "Ar" + kDagger + "zago"},
      {"decimal reference", "Ar&#8225;zago", OutsideTextForm::kDecoded, "Ar" + kDagger + "zago"},
      {"escaped twice: read once", "Smith &amp;amp; Sons", OutsideTextForm::kDecoded, "Smith &amp; Sons"},
      {"escaped three times: read once", "Smith &amp;amp;amp; Sons", OutsideTextForm::kDecoded, "Smith &amp;amp; Sons"},
      {"no-break space", "Arago,&nbsp;Jacques", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"no-break space as a character", "Arago,\xC2\xA0Jacques", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"a reference no table holds stays", "A &bogus; B", OutsideTextForm::kDecoded, "A &bogus; B"},
      {"an ampersand of the text", "AT&T; R&D", OutsideTextForm::kDecoded, "AT&T; R&D"},
      {"TAB", "Arago,\tJacques", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"TAB beside a blank", "Arago, \t Jacques", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"line breaks and escape", "Arago,\r\nJacques\x1B", OutsideTextForm::kDecoded, "Arago, Jacques "},
      {"markup", "<span class=\"x\">Arago</span>, <i>Jacques</i>", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"a line break element", "Arago,<br/>Jacques", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"a comment", "Arago<!-- a -->, Jacques", OutsideTextForm::kDecoded, "Arago, Jacques"},
      {"a less-than sign of the text", "a < b", OutsideTextForm::kDecoded, "a < b"},
      {"a reference to markup is text", "&lt;i&gt;Pear&lt;/i&gt;", OutsideTextForm::kDecoded, "<i>Pear</i>"},
      {"JSON escapes stay in a decoded value", "C:\\\\u00e9", OutsideTextForm::kDecoded, "C:\\\\u00e9"},
      // The delimiter is never structure; its display characters are characters.
      {"a delimiter", "Ar" + D + "zago", OutsideTextForm::kDecoded, "Ar[U+001F]zago"},
      {"a reference to a delimiter", "Ar&#x1F;zago", OutsideTextForm::kDecoded, "Ar[U+001F]zago"},
      {"display characters", "A " + kDagger + "z B $d", OutsideTextForm::kDecoded, "A " + kDagger + "z B $d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeOutsideText(c.in, c.form), c.out) << c.what;
  }
}

// Markup read by libxml2's HTML parser, as `xmllint --html` reads it: a tag ends at its
// own ">" (not at one inside a quoted attribute), a paragraph leaves no blank at either end,
// a script shows nothing and a CDATA section gives its content. What the parser would
// change stays as the text has it: the white space before the first tag, an octet the
// parser drops or cannot carry, a reference the parser would drop (read after it, once),
// and a "<" whose tag or comment the text never closes.
TEST(DecodeOutsideText, MarkupIsReadByTheHtmlParser) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"a \">\" inside a quoted attribute", "<span title=\"a>b\">Arago</span>, Jacques", "Arago, Jacques"},
      {"paragraphs", "<p>Arago</p><p>Jacques</p>", "Arago Jacques"},
      {"tags in capitals, a line break without its slash", "<B>Arago</B>,<BR>Jacques", "Arago, Jacques"},
      {"a script", "Arago <script>var x = '<b>';</script>Jacques", "Arago Jacques"},
      {"a style sheet", "<style>b { color: red }</style>Arago", "Arago"},
      {"a CDATA section", "a<![CDATA[x<y & z]]>b", "ax<y & zb"},
      {"a declaration and a processing instruction", "<!DOCTYPE html><?php x ?>Arago", "Arago"},
      {"a reference in an attribute", "<a title=\"&lt;x&gt;\">Arago</a>", "Arago"},
      {"a reference beside markup", "<b>AT&amp;T</b> &Dagger;", "AT&T " + kDagger},
      {"a reference escaped twice beside markup", "<b>&amp;lt;i&amp;gt;</b>", "&lt;i&gt;"},
      {"a reference to a control character", "<b>Ar&#x1F;zago</b>", "Ar[U+001F]zago"},
      {"a delimiter beside markup", "<b>Ar" + D + "zago</b>", "Ar[U+001F]zago"},
      {"a control character beside markup", "<i>Arago,\x01Jacques</i>", "Arago, Jacques"},
      {"NUL beside markup", std::string("<b>Ara\0go</b>", 13), "Arago"},
      {"a Latin-1 octet", "<b>Caf\xE9</b>", "Caf\xE9"},
      {"a surrogate's octets", "<b>x\xED\xA0\x80y</b>", "x\xED\xA0\x80y"},
      {"a noncharacter", "<b>x\xEF\xBF\xBFy\xEF\xB7\x90z</b>", "x\xEF\xBF\xBFy\xEF\xB7\x90z"},
      {"white space before the first tag", "  Arago <i>Jacques</i>", "  Arago Jacques"},
      {"white space after a comment", "<!-- x -->  Arago", "  Arago"},
      {"a tag never closed", "Arago <b>x</b> a<b", "Arago x a<b"},
      {"a comment never closed", "Arago<!-- a > b", "Arago<!-- a > b"},
      {"a less-than sign before a digit", "<i>a</i> <3 b>2", "a <3 b>2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeOutsideText(c.in), c.out) << c.what;
  }
  // NUL is dropped by the field text guard, which says so.
  FieldTextGuardReport report;
  EXPECT_EQ(DecodeOutsideText(std::string("<b>Ara\0go</b>", 13), OutsideTextForm::kDecoded, report), "Arago");
  EXPECT_EQ(report.Text(), "The text held 1 NUL character; it was dropped.\n");
}

TEST(DecodeOutsideText, OnlyCharactersAreRead) {
  std::string out;
  struct Case {
    const char* name;
    bool read;
  } cases[] = {
      {"amp", true}, {"Dagger", true}, {"#8225", true}, {"#x2021", true}, {"#X2021", true},
      {"#0", false}, {"#xD800", false}, {"#x110000", false}, {"#", false}, {"#x", false},
      {"#12a", false}, {"dagger;", false}, {"", false}, {"#99999999999", false},
      {"x2021", false}, {"#000000038", true}, {"#x0000000026", true}, {"#00000000", false},
      // XML's Char: beyond the first plane yes, a surrogate by its decimal number no.
      {"#65536", true}, {"#55296", false}, {"#32", true}, {"#-5", false}, {"# 5", false},
      {"#x12G", false}, {"a b", false}, {"AMP", false}, {"xE9", false}, {"XE9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterReferenceText(c.name, out), c.read) << c.name;
}

// The one reader of character references, row by row from the two standards' own text.
// XML 1.0 (Fifth Edition), appendix D: the entity "example" is declared with the literal
// "<p>An ampersand (&#38;#38;) may be escaped numerically (&#38;#38;#38;) or with a general
// entity (&amp;amp;).</p>"; its value reads each character reference once ("&#38;#38;"
// gives "&#38;", nothing read again; "&amp;amp;", an entity reference, waits), and the
// element's content, read once more, is "An ampersand (&) may be escaped numerically
// (&#38;) or with a general entity (&amp;)." (the recommendation's line breaks are blanks here).
// Section 4.1: "Type <key>less-than</key> (&#x3C;) to save options." shows "(<)".
// HTML (the living standard), "Named character references": "amp;" is U+0026 and
// "Dagger;" U+2021, and no name is "x2021;", so "&x2021;" is an ambiguous ampersand, kept
// as text; "Character references": "&#" and decimal digits, "&#x" and hexadecimal digits,
// either case of "x"; the named character reference state's example "I'm &notin; I tell
// you" shows it with U+2209 NOT AN ELEMENT OF.
TEST(ReadCharacterReferences, ReadOnceAsXmlAndHtmlRead) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"XML appendix D, the literal's character references read once",
       "<p>An ampersand (&#38;#38;) may be escaped numerically (&#38;#38;#38;)",
       "<p>An ampersand (&#38;) may be escaped numerically (&#38;#38;)"},
      {"XML appendix D, the content read once more",
       "An ampersand (&#38;) may be escaped numerically (&#38;#38;) or with a general entity (&amp;amp;).",
       "An ampersand (&) may be escaped numerically (&#38;) or with a general entity (&amp;)."},
      {"XML 4.1, a hexadecimal reference", "Type <key>less-than</key> (&#x3C;) to save options.",
       "Type <key>less-than</key> (<) to save options."},
      {"HTML, a named reference", "Ar&Dagger;zago", "Ar" + kDagger + "zago"},
      {"HTML, a decimal reference", "Ar&#8225;zago", "Ar" + kDagger + "zago"},
      {"HTML, hexadecimal, either x", "Ar&#x2021;zago Ar&#X2021;zago", "Ar" + kDagger + "zago Ar" + kDagger + "zago"},
      {"HTML, no name is x2021", "Ar&x2021;zago", "Ar&x2021;zago"},
      {"HTML, &amp;amp; is &amp;", "Smith &amp;amp; Sons", "Smith &amp; Sons"},
      {"HTML, the named reference state's example", "I'm &notin; I tell you", "I'm \xE2\x88\x89 I tell you"},
      {"an ampersand of the text", "AT&T; R&D &", "AT&T; R&D &"},
      {"a reference to a delimiter, on a page", "Ar&#x1F;zago", "Ar\x1Fzago"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCharacterReferences(c.in), c.out) << c.what;
  // As field content a reference's character is guarded, the text's own octets are not.
  FieldTextGuardReport report;
  EXPECT_EQ(ReadCharacterReferences("$a Ar&#31;zago &amp;amp;", report), "$a Ar[U+001F]zago &amp;");
  EXPECT_TRUE(report.Changed());
  EXPECT_EQ(ReadCharacterReferences("Ar" + D + "zago &#38;", report), "Ar" + D + "zago &");
}

}  // namespace
