// Links: web
// Arbitrary text through the web pages' XML reader: it must end with a tree whose
// levels and ancestor paths agree with its shape, no more elements than the text has
// "<", no folded white space left in any value, and the same tree whatever was read
// before. The check of a whole document never takes a text cut off before its last ">"
// for a whole one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "web/xml/xml_check.h"
#include "web/xml/xml_parser.h"

namespace {

// The tree as text, walked without recursion.
std::string Shape(const XmlNodeClass& root, long& nodes) {
  std::string out;
  std::vector<const XmlNodeClass*> pending{&root};
  nodes = 0;
  while (!pending.empty()) {
    const XmlNodeClass* node = pending.back();
    pending.pop_back();
    ++nodes;
    for (const std::string* text : {&node->NodeValue(), &node->NodeComment(), &node->NodeInstruction()}) {
      for (size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        const bool joiner = text != &node->NodeValue() && c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n';
        if (joiner) {
          ++i;
          continue;
        }
        if (c == '\t' || c == '\r' || c == '\n' || c == '\f') __builtin_trap();
      }
    }
    out += node->NodeTag() + "\x01" + node->NodeValue() + "\x01" + std::to_string(node->NodeAttributeCount()) + "\x02";
    auto& walk = const_cast<XmlNodeClass&>(*node);
    for (long i = node->ChildNodeCount(); i >= 1; --i) {
      walk.SetChildNodeIndex(i);
      const XmlNodeClass* child = walk.ChildNode();
      if (!child || child->NodeLevel() != node->NodeLevel() + 1) __builtin_trap();
      if (child->NodeParents() != node->NodeParents() + "<" + node->NodeTag() + "<") __builtin_trap();
      pending.push_back(child);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  XmlParserClass parser;
  parser.ParseXmlText(input);
  long nodes = 0;
  const std::string first = Shape(parser.RootNodeLast(), nodes);
  long angles = 0;
  for (char c : input) angles += c == '<';
  if (nodes - 1 > angles) __builtin_trap();
  parser.ParseXmlText("<other a=\"1\"><p>text</other>");
  parser.ParseXmlText(input);
  long again = 0;
  if (Shape(parser.RootNodeLast(), again) != first) __builtin_trap();
  if (CheckXmlDocument(input) == XmlDocumentCheck::Whole) {
    const size_t last = input.rfind('>');
    if (last == std::string::npos || CheckXmlDocument(input.substr(0, last)) == XmlDocumentCheck::Whole)
      __builtin_trap();
  }
  return 0;
}
