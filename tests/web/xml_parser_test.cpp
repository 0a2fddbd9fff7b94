/*
 * Checks the XML reader through the tree it builds: a text is parsed whole into a root whose one
 * child is the document element, or refused whole with an empty root and a named problem. Children
 * and attributes are reached by a cursor counted from 1: set an index on the node, then read the
 * current child or attribute. The helpers below wrap the child cursor, so that tests can fetch a
 * child, count a subtree or visit it in document order. Each new reading replaces the parser's
 * tree, so nodes of the old one aren't to be used after it.
 */
#include "web/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <functional>

#include "web_fixture_files.h"

namespace {

// The document element (the root's first child) of a reading.
const XmlNodeClass& Document(XmlParserClass& parser, const std::string& text) {
  parser.ParseXmlText(text);
  parser.SetChildNodeIndex(1);
  EXPECT_NE(parser.ChildNode(), nullptr) << text;
  // Returned when there is no document element: EXPECT_NE above records the failure without
  // leaving the function, and a reference still has to be given back.
  static XmlNodeClass empty;
  return parser.ChildNode() ? *parser.ChildNode() : empty;
}

// Choosing a child moves the cursor stored in the node, hence the cast on a node that callers hold
// as const. An index out of range leaves the cursor where it was, so the result could then be an
// earlier child rather than null; callers keep to 1 up to ChildNodeCount.
const XmlNodeClass* Child(const XmlNodeClass& node, long index) {
  const_cast<XmlNodeClass&>(node).SetChildNodeIndex(index);
  return node.ChildNode();
}

// Counts the node itself and everything below it, so a parent with two leaves gives 3.
long CountNodes(const XmlNodeClass& node) {
  long count = 1;
  for (long i = 1; i <= node.ChildNodeCount(); ++i) count += CountNodes(*Child(node, i));
  return count;
}

// Visits a node before its children. The cursor is set again for each child, so a visitor may move
// it on the node it is given, as the heading search further down does by fetching a first child.
void Walk(const XmlNodeClass& node, const std::function<void(const XmlNodeClass&)>& visit) {
  visit(node);
  for (long i = 1; i <= node.ChildNodeCount(); ++i) Walk(*Child(node, i), visit);
}

// The tree over the one XML reader: values are the elements' own text, white space
// folded and references read, as libxml2 (and `xmllint`) reads the text.
TEST(XmlParser, ValuesAreTheElementsOwnText) {
  struct Case {
    const char* text;
    const char* value;     // the document element's value
    long children;         // its child count
    const char* firstTag;  // its first child's tag, when it has one
  };
  // Text inside a child belongs to the child alone, so the a element around b has an empty value,
  // while the pieces on either side of a child are joined without a blank, as in "ab". CDATA is
  // kept as literal text and a comment adds nothing.
  const Case cases[] = {
      {"<a>\n\t<b>x</b>\n</a>", "", 1, "b"},
      {"<a>\n  <b>x</b>\n</a>", "", 1, "b"},
      {"<x>one\ntwo</x>", "one two", 0, ""},
      {"<x>a<br/>b</x>", "ab", 1, "br"},
      {"<x>&amp; co &#x2021;</x>", "& co \xE2\x80\xA1", 0, ""},
      {"<x><![CDATA[a <b> c]]></x>", "a <b> c", 0, ""},
      {"<x><!-- a > b --></x>", "", 0, ""},
      {"<x>  many    blanks  </x>", "many blanks", 0, ""},
  };
  XmlParserClass parser;
  for (const Case& c : cases) {
    const XmlNodeClass& document = Document(parser, c.text);
    EXPECT_EQ(parser.Problem(), "") << c.text;
    EXPECT_EQ(document.NodeValue(), c.value) << c.text;
    EXPECT_EQ(document.ChildNodeCount(), c.children) << c.text;
    if (c.children > 0) {
      EXPECT_EQ(Child(document, 1)->NodeTag(), c.firstTag) << c.text;
    }
  }
}

// What is no whole XML document gives an empty root and a named problem, never a part of it.
TEST(XmlParser, BrokenTextsGiveAnEmptyRootAndTheirProblem) {
  // The problem is matched by a part of its wording; "entit" covers both entity and entities. The
  // HTML page fails because its br is never closed, so the end tag after it doesn't match.
  const struct {
    const char* what;
    const char* text;
    const char* problemPart;
  } cases[] = {
      {"an end tag that matches nothing", "<x>a</y>b</x>", "not well-formed"},
      {"an element never closed", "<a><b>text", "not well-formed"},
      {"content after the document element", "<doc/><after/>", "not well-formed"},
      {"an HTML page", "<html><body><p>Not found<br></body></html>", "not well-formed"},
      {"an entity of its own", "<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>", "entit"},
      {"an external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>", "entit"},
  };
  XmlParserClass parser;
  for (const auto& c : cases) {
    parser.ParseXmlText(c.text);
    EXPECT_EQ(parser.ChildNodeCount(), 0) << c.what;
    EXPECT_NE(parser.Problem().find(c.problemPart), std::string::npos) << c.what << ": " << parser.Problem();
    EXPECT_NE(parser.Problem().find("the XML text"), std::string::npos) << c.what;
  }
  parser.ParseXmlText("<ok/>");
  EXPECT_EQ(parser.Problem(), "");
  EXPECT_EQ(parser.ChildNodeCount(), 1);
}

TEST(XmlParser, DeclarationLevelsAndPaths) {
  XmlParserClass parser;
  parser.ParseXmlText("<?xml version=\"1.0\"?>\n<!-- note -->\n<r:doc xmlns:r=\"urn:r\"><r:item><leaf/></r:item></r:doc>");
  const XmlNodeClass& root = parser.RootNodeLast();
  // The declaration and the comment get no node, so the root has just the document element.
  ASSERT_EQ(root.ChildNodeCount(), 1);
  const XmlNodeClass& document = *Child(root, 1);
  EXPECT_EQ(document.NodeTag(), "r:doc");
  EXPECT_EQ(document.NodeLevel(), 1);
  // The path grows by "<", the parent's tag and "<" at each level. The root has no tag and gives
  // "<<"; r:doc adds "<r:doc<", so the item has "<<<r:doc<", and the leaf, one deeper, also gets
  // "<r:item<".
  EXPECT_EQ(document.NodeParents(), "<<");
  const XmlNodeClass& item = *Child(document, 1);
  EXPECT_EQ(item.NodeParents(), "<<<r:doc<");
  const XmlNodeClass& leaf = *Child(item, 1);
  EXPECT_EQ(leaf.NodeTag(), "leaf");
  EXPECT_EQ(leaf.NodeLevel(), 3);
  EXPECT_EQ(leaf.NodeParents(), "<<<r:doc<<r:item<");
}

TEST(XmlParser, StartTagsAndAttributes) {
  XmlParserClass parser;
  const XmlNodeClass& document = Document(
      parser, "<d><e a=\"one two\"  b='q' c=\"&quot;x&quot;\" x=\"&amp;\" /><g />after</d>");
  ASSERT_EQ(document.ChildNodeCount(), 2);
  const XmlNodeClass& e = *Child(document, 1);
  EXPECT_EQ(e.NodeTag(), "e");
  ASSERT_EQ(e.NodeAttributeCount(), 4);
  const std::pair<const char*, const char*> expected[] = {{"a", "one two"}, {"b", "q"}, {"c", "\"x\""}, {"x", "&"}};
  for (long i = 1; i <= 4; ++i) {
    const_cast<XmlNodeClass&>(e).SetNodeAttributeIndex(i);
    EXPECT_EQ(e.NodeAttributeTag(), expected[i - 1].first);
    EXPECT_EQ(e.NodeAttributeValue(), expected[i - 1].second);
  }
  EXPECT_EQ(Child(document, 2)->NodeTag(), "g");
  EXPECT_EQ(Child(document, 2)->NodeValue(), "");
  EXPECT_EQ(document.NodeValue(), "after");
}

TEST(XmlParser, IndexesAndSecondReading) {
  XmlNodeClass node;
  // AddAttribute takes the value with its quotes and strips them, and the new attribute can be
  // read without choosing an index first.
  node.AddAttribute("k", "\"v\"");
  EXPECT_EQ(node.NodeAttributeValue(), "v");
  // An attribute index out of range sets the cursor to 0, where the tag is empty and a set value
  // is dropped. A child index out of range behaves otherwise: it is ignored and the old one stays,
  // as the 5 below shows.
  node.SetNodeAttributeIndex(2);
  EXPECT_EQ(node.NodeAttributeIndex(), 0);
  EXPECT_EQ(node.NodeAttributeTag(), "");
  node.SetNodeAttributeValue("ignored");
  node.SetNodeAttributeIndex(1);
  EXPECT_EQ(node.NodeAttributeValue(), "v");
  node.SetChildNodeIndex(1);
  EXPECT_EQ(node.ChildNode(), nullptr);

  XmlParserClass parser;
  parser.ParseXmlText("<first><a/><b/></first>");
  parser.SetChildNodeIndex(1);
  parser.SetChildNodeIndex(5);  // out of range: ignored
  EXPECT_EQ(parser.ChildNodeIndex(), 1);
  parser.ParseXmlText("<second />");
  EXPECT_EQ(parser.ChildNodeCount(), 1);
  parser.SetChildNodeIndex(1);
  EXPECT_EQ(parser.ChildNode()->NodeTag(), "second");
  EXPECT_EQ(parser.ChildNode()->ChildNodeCount(), 0);
  parser.ParseXmlText("");
  EXPECT_EQ(parser.ChildNodeCount(), 0);
}

TEST(XmlParser, DeepNestingStaysBounded) {
  std::string deep;
  for (int i = 0; i < 150; ++i) deep += "<n>";
  for (int i = 0; i < 150; ++i) deep += "</n>";
  XmlParserClass parser;
  parser.ParseXmlText(deep);
  // The count starts at the root, so 150 nested elements give 151.
  EXPECT_EQ(CountNodes(parser.RootNodeLast()), 151);
  std::string deeper;
  for (int i = 0; i < 3000; ++i) deeper += "<n>";
  for (int i = 0; i < 3000; ++i) deeper += "</n>";
  parser.ParseXmlText(deeper);
  EXPECT_EQ(parser.ChildNodeCount(), 0) << "beyond libxml2's depth the text is refused whole";
  EXPECT_FALSE(parser.Problem().empty());
}

// Every real XML answer: the document element, its children and every element of the
// page read, counted against a conforming reader's counts.
TEST(XmlParser, ReadsEveryRealAnswer) {
  struct Case {
    const char* file;
    const char* document;
    long children;
    long elements;
  };
  const Case cases[] = {
      {"102333412.rdf.xml", "rdf:RDF", 27, 1160},
      {"17281333.viaf.xml", "ns2:VIAFCluster", 25, 3166},
      {"5122432.about.rdf", "rdf:RDF", 2, 51},
      {"Special_Export_Pear.xml", "mediawiki", 2, 56},
      {"gf2014026111.marcxml.xml", "marcxml:record", 12, 26},
      {"gf2014026266.marcxml.xml", "marcxml:record", 29, 64},
      {"gf2014026342.madsrdf.rdf", "rdf:RDF", 1, 69},
      {"gf2014026362.marcxml.xml", "marcxml:record", 20, 45},
      {"mp2013015079.marcxml.xml", "marcxml:record", 10, 21},
      {"mp2013015187.marcxml.xml", "marcxml:record", 11, 23},
      {"n2017065815.madsrdf.rdf", "rdf:RDF", 1, 310},
      {"n78095332.marcxml.xml", "marcxml:record", 141, 419},
      {"n79021164.marcxml.xml", "marcxml:record", 64, 217},
      {"n82011242.marcxml.xml", "marcxml:record", 28, 86},
      {"no2006000014.marcxml.xml", "marcxml:record", 11, 21},
      {"no2011087251.madsrdf.rdf", "rdf:RDF", 1, 38},
      {"sh85009792.madsrdf.rdf", "rdf:RDF", 1, 108},
      {"sh85075772.marcxml.xml", "marcxml:record", 11, 21},
      {"sh85082617.marcxml.xml", "marcxml:record", 63, 137},
      {"sh85100861.marcxml.xml", "marcxml:record", 15, 29},
      {"sh85100886.marcxml.xml", "marcxml:record", 9, 16},
      {"sh96001809.marcxml.xml", "marcxml:record", 12, 22},
      {"sj96005301.marcxml.xml", "marcxml:record", 9, 15},
      {"sru_search_alexandre_record1-removed.xml", "searchRetrieveResponse", 6, 1074},
      {"sru_search_no-hits.xml", "searchRetrieveResponse", 5, 29},
      {"vocabulary_languages_ang.madsrdf.rdf", "rdf:RDF", 1, 30},
      {"vocabulary_organizations_iehs.madsrdf.rdf", "rdf:RDF", 1, 26},
  };
  // One parser reads all the files in turn, so a node left from an earlier answer would show up in
  // the counts.
  XmlParserClass& parser = SharedXmlParser();
  for (const Case& c : cases) {
    const std::string text = ReadWebFixture(c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    const XmlNodeClass& document = Document(parser, text);
    EXPECT_EQ(parser.ChildNodeCount(), 1) << c.file;
    EXPECT_EQ(document.NodeTag(), c.document) << c.file;
    EXPECT_EQ(document.ChildNodeCount(), c.children) << c.file;
    // Counted from the document element, so the root isn't in the number.
    EXPECT_EQ(CountNodes(document), c.elements) << c.file;
  }
}

TEST(XmlParser, ValuesOfRealAnswers) {
  XmlParserClass parser;
  const XmlNodeClass& record = Document(parser, ReadWebFixture("n82011242.marcxml.xml"));
  std::string heading;
  Walk(record, [&](const XmlNodeClass& node) {
    if (node.NodeTag() != "marcxml:datafield") return;
    // The tag attribute is looked for at position 1 only, and heading.empty() keeps the first
    // match if more than one 100 is found. The value keeps its closing comma.
    const_cast<XmlNodeClass&>(node).SetNodeAttributeIndex(1);
    if (node.NodeAttributeTag() == "tag" && node.NodeAttributeValue() == "100" && heading.empty())
      heading = Child(node, 1)->NodeValue();
  });
  EXPECT_EQ(heading, "Shakespeare, William,");

  const XmlNodeClass& place = Document(parser, ReadWebFixture("5122432.about.rdf"));
  std::string name, latitude;
  Walk(place, [&](const XmlNodeClass& node) {
    // There is no check for an earlier match here, so the last element with the tag would win.
    if (node.NodeTag() == "gn:name") name = node.NodeValue();
    if (node.NodeTag() == "wgs84_pos:lat") latitude = node.NodeValue();
  });
  EXPECT_EQ(name, "Ithaca");
  EXPECT_EQ(latitude, "42.44063");

  // The service's error page is XHTML, well-formed XML: read as XML, its elements as written.
  const XmlNodeClass& page = Document(parser, ReadWebFixture("404_names_wrong-id.html"));
  EXPECT_EQ(parser.Problem(), "");
  EXPECT_EQ(page.NodeTag(), "html");
  std::string title;
  Walk(page, [&](const XmlNodeClass& node) {
    if (node.NodeTag() == "title") title = node.NodeValue();
  });
  EXPECT_EQ(title, "404 - LC Linked Data Service: Authorities and Vocabularies | Library of Congress");
}

}  // namespace
