#pragma once

// An HTML page or an XML answer of a web service, read by libxml2 into a small tree the
// digesters walk. Reading never reaches the network, never loads a document type and
// never expands an entity the answer declares; an answer that cannot be read is a named
// failure, never a part of it.
//
// The tree holds elements and their text only: comments, processing instructions and
// the document type are left out, and character references are read (libxml2's HTML
// parser knows the HTML 4.01 names; one it does not know stays as written, for
// DecodeOutsideText). HTML element and attribute names come in lower case; XML names as
// written, with their prefix ("gn:Feature").

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MarkupNode {
  bool IsText = false;
  std::string Name;  // an element's name; empty for text
  std::string Content;  // a text node's characters
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<MarkupNode> Children;

  // The attribute's value, or nullptr when the element has none of that name.
  const std::string* Attribute(std::string_view name) const;
  bool HasAttribute(std::string_view name, std::string_view value) const;
  // The text of the node and every node inside it, in document order, but for what a
  // script or a style sheet inside it holds (a script's own text is its code).
  std::string Text() const;
  // That text as a page shows it: an element that ends a line or a block ("br", "p",
  // "li" ...) parts the words either side, a script or a style sheet shows nothing, and each run of white space (blank, TAB, CR,
  // LF, form feed) is one blank, none at either end.
  std::string ShownText() const;
  // The same without what the elements of that name inside hold (a list item without the
  // lists nested in it); each of them parts the words either side.
  std::string ShownTextWithout(std::string_view name) const;
  // The text nodes directly inside, joined (what stands before, between and after the
  // child elements).
  std::string OwnText() const;
  // That text with white space folded as ShownText folds it.
  std::string ShownOwnText() const;
  // The elements of that name inside this node (not the node itself), in document order.
  std::vector<const MarkupNode*> FindAll(std::string_view name) const;
  // The first of those, or nullptr.
  const MarkupNode* FindFirst(std::string_view name) const;
  // The first text node inside that holds the part, or nullptr.
  const MarkupNode* FindTextHolding(std::string_view part) const;
  // Every node inside (elements and text), in document order.
  std::vector<const MarkupNode*> InOrder() const;
  // The first element inside whose attribute has that value, or nullptr.
  const MarkupNode* FindByAttribute(std::string_view attribute, std::string_view value) const;
  // The first attribute value inside, in document order, that starts with the prefix
  // (an address under it), or nullptr.
  const std::string* FindAttributeValueStartingWith(std::string_view prefix) const;
};

struct MarkupPage {
  bool Read = false;
  std::string Problem;  // why the answer was not read, naming it ("the VIAF view is no HTML page")
  bool EntitiesDeclared = false;  // refused because its document type declares entities
  MarkupNode Root;      // the document: its element is Root.Children
};

// Larger answers are refused unread: no answer of a service comes near it.
inline constexpr std::size_t kMarkupPageLimit = 16u * 1024u * 1024u;
// Elements nested deeper than this give their text to the element at this depth.
inline constexpr int kMarkupDepthLimit = 200;

// `what` names the answer in a problem ("the VIAF cluster page").
MarkupPage ReadHtmlPage(std::string_view body, std::string_view what);
MarkupPage ReadXmlAnswer(std::string_view body, std::string_view what);

// The text a piece of markup shows ("Jane was a <b>botanist</b> &amp; writer." gives
// "Jane was a botanist & writer."), white space folded as ShownText folds it: the text of
// the HTML as record/text/outside_text.h reads it (`TextOfHtml`), its references read once.
// A "<" that opens no tag ("a < b") is text; a piece cut off inside a tag is text as it
// stands: nothing of it is dropped.
std::string TextOfMarkup(std::string_view markup);

