#include "web/xml/markup_page.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "record/text/outside_text.h"

namespace {

const char* Chars(const xmlChar* text) { return text == nullptr ? "" : reinterpret_cast<const char*>(text); }

std::string QualifiedName(const xmlNode& node) {
  std::string name = Chars(node.name);
  if (node.ns != nullptr && node.ns->prefix != nullptr) name = std::string(Chars(node.ns->prefix)) + ":" + name;
  return name;
}

std::string AttributeValue(const xmlAttr& attribute) {
  std::string value;
  for (const xmlNode* child = attribute.children; child != nullptr; child = child->next)
    if (child->type == XML_TEXT_NODE) value += Chars(child->content);
  return value;
}

void AppendText(MarkupNode& into, const char* text) {
  if (!into.Children.empty() && into.Children.back().IsText) {
    into.Children.back().Content += text;
    return;
  }
  MarkupNode node;
  node.IsText = true;
  node.Content = text;
  into.Children.push_back(std::move(node));
}

// libxml2's tree into ours. False when the tree holds an entity reference (an XML
// answer's own entity, never expanded). Deeper than the limit, an element's text joins
// the element at the limit.
bool CopyChildren(const xmlNode* first, MarkupNode& into, int depth) {
  for (const xmlNode* node = first; node != nullptr; node = node->next) {
    switch (node->type) {
      case XML_ELEMENT_NODE: {
        if (depth >= kMarkupDepthLimit) {
          if (!CopyChildren(node->children, into, depth)) return false;
          break;
        }
        MarkupNode element;
        element.Name = QualifiedName(*node);
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
          std::string name = Chars(a->name);
          if (a->ns != nullptr && a->ns->prefix != nullptr) name = std::string(Chars(a->ns->prefix)) + ":" + name;
          element.Attributes.emplace_back(std::move(name), AttributeValue(*a));
        }
        if (!CopyChildren(node->children, element, depth + 1)) return false;
        into.Children.push_back(std::move(element));
        break;
      }
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        AppendText(into, Chars(node->content));
        break;
      case XML_ENTITY_REF_NODE:
        return false;
      default:
        break;  // comments, processing instructions, the document type
    }
  }
  return true;
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// A page holds markup and is no JSON document: text alone, JSON or nothing is no page.
bool LooksLikeMarkup(std::string_view body) {
  size_t at = body.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\t' || body[at] == '\r' || body[at] == '\n')) ++at;
  if (at >= body.size() || body[at] == '{' || body[at] == '[') return false;
  return body.find('<', at) != std::string_view::npos;
}

MarkupPage Refused(std::string_view what, const std::string& why) {
  MarkupPage page;
  page.Problem = std::string(what) + " " + why;
  return page;
}

MarkupPage FromDocument(xmlDoc* doc, std::string_view what) {
  MarkupPage page;
  if (!CopyChildren(doc->children, page.Root, 0)) {
    MarkupPage refused = Refused(what, "refers to an entity of its own document type");
    refused.EntitiesDeclared = true;
    return refused;
  }
  bool hasElement = false;
  for (const MarkupNode& child : page.Root.Children) hasElement = hasElement || !child.IsText;
  if (!hasElement) return Refused(what, "holds no element");
  page.Read = true;
  return page;
}

}  // namespace

const std::string* MarkupNode::Attribute(std::string_view name) const {
  for (const auto& [key, value] : Attributes)
    if (key == name) return &value;
  return nullptr;
}

bool MarkupNode::HasAttribute(std::string_view name, std::string_view value) const {
  const std::string* found = Attribute(name);
  return found != nullptr && *found == value;
}

std::string MarkupNode::Text() const {
  if (IsText) return Content;
  std::string text;
  // A script or a style sheet inside is code, never the element's text (a cell holding
  // "A <script>...</script>rago" reads "Arago"); its own text is its code.
  for (const MarkupNode& child : Children)
    if (child.IsText || !MarkupElementShowsNothing(child.Name)) text += child.Text();
  return text;
}

namespace {

std::string FoldWhiteSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The text with a blank for each element that ends a line or a block, walked without
// recursion.
std::string ShownWithBreaks(const MarkupNode& root, std::string_view skipping) {
  std::string text;
  struct Step {
    const MarkupNode* node;
    bool closing;
  };
  std::vector<Step> pending{{&root, false}};
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    const MarkupNode& node = *step.node;
    if (node.IsText) {
      text += node.Content;
      continue;
    }
    // A script's or a style sheet's text is never shown.
    if (&node != &root && ((!skipping.empty() && node.Name == skipping) || MarkupElementShowsNothing(node.Name))) {
      text += ' ';
      continue;
    }
    const bool breaks = &node != &root && MarkupElementBreaksText(node.Name);
    if (step.closing) {
      text += ' ';
      continue;
    }
    if (breaks) {
      text += ' ';
      pending.push_back({&node, true});
    }
    for (auto it = node.Children.rbegin(); it != node.Children.rend(); ++it) pending.push_back({&*it, false});
  }
  return text;
}

}  // namespace

std::string MarkupNode::ShownText() const { return ShownTextWithout(""); }

std::string MarkupNode::ShownTextWithout(std::string_view name) const {
  return IsText ? FoldWhiteSpace(Content) : FoldWhiteSpace(ShownWithBreaks(*this, name));
}

std::string MarkupNode::OwnText() const {
  std::string text;
  for (const MarkupNode& child : Children)
    if (child.IsText) text += child.Content;
  return text;
}

std::string MarkupNode::ShownOwnText() const { return FoldWhiteSpace(OwnText()); }

std::vector<const MarkupNode*> MarkupNode::InOrder() const {
  std::vector<const MarkupNode*> nodes;
  std::vector<const MarkupNode*> pending;
  for (auto it = Children.rbegin(); it != Children.rend(); ++it) pending.push_back(&*it);
  while (!pending.empty()) {
    const MarkupNode* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it) pending.push_back(&*it);
  }
  return nodes;
}

std::vector<const MarkupNode*> MarkupNode::FindAll(std::string_view name) const {
  std::vector<const MarkupNode*> found;
  for (const MarkupNode* node : InOrder())
    if (!node->IsText && node->Name == name) found.push_back(node);
  return found;
}

const MarkupNode* MarkupNode::FindFirst(std::string_view name) const {
  for (const MarkupNode* node : InOrder())
    if (!node->IsText && node->Name == name) return node;
  return nullptr;
}

const MarkupNode* MarkupNode::FindByAttribute(std::string_view attribute, std::string_view value) const {
  for (const MarkupNode* node : InOrder())
    if (!node->IsText && node->HasAttribute(attribute, value)) return node;
  return nullptr;
}

const std::string* MarkupNode::FindAttributeValueStartingWith(std::string_view prefix) const {
  for (const MarkupNode* node : InOrder())
    for (const auto& [name, value] : node->Attributes)
      if (value.starts_with(prefix)) return &value;
  return nullptr;
}

const MarkupNode* MarkupNode::FindTextHolding(std::string_view part) const {
  for (const MarkupNode* node : InOrder())
    if (node->IsText && node->Content.find(part) != std::string::npos) return node;
  return nullptr;
}

MarkupPage ReadHtmlPage(std::string_view body, std::string_view what) {
  if (body.size() > kMarkupPageLimit) return Refused(what, "is larger than " + std::to_string(kMarkupPageLimit) + " octets");
  // libxml2 takes a NUL octet for the end of the text: what follows would go unread.
  if (body.find('\0') != std::string_view::npos) return Refused(what, "holds a NUL octet");
  if (!LooksLikeMarkup(body)) return Refused(what, "is no HTML page");
  // The parser would close a tag the text breaks off in (an attribute's value without its
  // quote): such a page was cut short, and what it says last is not whole.
  if (MarkupCutShort(body))
    return Refused(what, "is cut short inside its markup");
  xmlInitParser();
  std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> context(htmlNewParserCtxt(), &htmlFreeParserCtxt);
  if (!context) return Refused(what, "could not be read (no memory)");
  std::unique_ptr<xmlDoc, DocFree> doc(htmlCtxtReadMemory(
      context.get(), body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
      HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
  if (!doc) return Refused(what, "does not parse as HTML");
  // The parser recovers from what pages commonly get wrong, but stops where it cannot go
  // on (nesting beyond its depth): what it read then is only a part of the page.
  if (context->disableSAX != 0) return Refused(what, "could not be read to its end");
  return FromDocument(doc.get(), what);
}

MarkupPage ReadXmlAnswer(std::string_view body, std::string_view what) {
  if (body.size() > kMarkupPageLimit) return Refused(what, "is larger than " + std::to_string(kMarkupPageLimit) + " octets");
  if (body.find('\0') != std::string_view::npos) return Refused(what, "holds a NUL octet");
  xmlInitParser();
  // No XML_PARSE_NOENT and no XML_PARSE_DTDLOAD: an entity is never expanded and no
  // outside document type is read.
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(), &xmlFreeParserCtxt);
  if (!context) return Refused(what, "could not be read (no memory)");
  std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
      context.get(), body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_IGNORE_ENC));
  if (!doc || !context->wellFormed) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    std::string why = "is not well-formed XML";
    if (error != nullptr) {
      why += " (line " + std::to_string(error->line);
      if (error->message != nullptr) {
        std::string message = error->message;
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        why += ": " + message;
      }
      why += ")";
    }
    return Refused(what, why);
  }
  if (doc->intSubset != nullptr && doc->intSubset->entities != nullptr) {
    MarkupPage refused = Refused(what, "declares entities in its document type");
    refused.EntitiesDeclared = true;
    return refused;
  }
  return FromDocument(doc.get(), what);
}

std::string TextOfMarkup(std::string_view markup) {
  // A piece cut short inside a tag is no markup the reader takes: it stands as it is.
  if (MarkupCutShort(markup)) return FoldWhiteSpace(markup);
  return FoldWhiteSpace(ReadCharacterReferences(TextOfHtml(markup, ' ')));
}
