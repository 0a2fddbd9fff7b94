// Links: web
// Arbitrary text as an HTML page and as an XML answer, read by libxml2: either refused
// with a message that names the answer, or a tree with an element, every element named,
// no deeper than the limit, and the same tree when the text is read again; the text the
// markup shows folded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "web/xml/markup_page.h"
#include "web/xml/xml_check.h"

namespace {

// The tree as text, walked without recursion; traps on an unnamed element or one
// nested beyond the limit.
std::string MarkupShape(const MarkupNode& root) {
  std::string out;
  std::vector<std::pair<const MarkupNode*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (node->IsText) {
      out += "\x01" + node->Content;
      continue;
    }
    if (node != &root && node->Name.empty()) __builtin_trap();
    if (depth > kMarkupDepthLimit + 1) __builtin_trap();
    out += "\x02" + node->Name;
    for (const auto& [name, value] : node->Attributes) out += "\x03" + name + "=" + value;
    for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it) pending.push_back({&*it, depth + 1});
  }
  return out;
}

void CheckMarkupReading(const MarkupPage& page, const MarkupPage& again) {
  if (page.Read != again.Read) __builtin_trap();
  if (!page.Read) {
    if (page.Problem.rfind("the fuzz answer ", 0) != 0 || page.Problem.size() <= 16) __builtin_trap();
    return;
  }
  bool element = false;
  for (const MarkupNode& child : page.Root.Children) element = element || !child.IsText;
  if (!element) __builtin_trap();
  if (MarkupShape(page.Root) != MarkupShape(again.Root)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckMarkupReading(ReadHtmlPage(input, "the fuzz answer"), ReadHtmlPage(input, "the fuzz answer"));
  CheckMarkupReading(ReadXmlAnswer(input, "the fuzz answer"), ReadXmlAnswer(input, "the fuzz answer"));
  // The text of markup is folded: no blank at either end, none doubled, no TAB or line
  // break, and the same on a second reading; the XML check ends.
  const std::string shown = TextOfMarkup(input);
  if (!shown.empty() && (shown.front() == ' ' || shown.back() == ' ')) __builtin_trap();
  if (shown.find("  ") != std::string::npos || shown.find_first_of("\t\r\n\f") != std::string::npos) __builtin_trap();
  if (TextOfMarkup(input) != shown) __builtin_trap();
  (void)CheckXmlDocument(input);
  return 0;
}
