#include "record/text/outside_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "chars/entity_lookup.h"
#include "chars/hex_codec.h"
#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"
#include "record/model/field_text_guard.h"
#include "record/text/text_helpers.h"

namespace {

// A code point that UTF-8 can carry: not a surrogate, not beyond U+10FFFF, not NUL.
bool IsCharacter(int64_t value) { return value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF); }

void AppendUtf8(int64_t value, std::string& out) { out += Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(value)); }

// The mark that carries an octet through libxml2's HTML parser, which would not give it
// back as it is: U+FDD0, a noncharacter the parser keeps, followed by the octet in two
// hexadecimal digits. The parser drops the C0 controls but TAB, LF and CR, a NUL ends its
// text, and it drops a surrogate, U+FFFE and U+FFFF; the text's own U+FDD0 is carried too.
constexpr std::string_view kCarryMark = "\xEF\xB7\x90";
// What the parsed text starts with, so that the parser keeps the white space before the
// first tag (it skips white space at a document's start); it stands for nothing.
constexpr std::string_view kStartMark = "\xEF\xB7\x90--";

void AppendCarried(unsigned char octet, std::string& out) {
  static const char kHex[] = "0123456789ABCDEF";
  out += kCarryMark;
  out += kHex[octet >> 4];
  out += kHex[octet & 0x0F];
}

// A character XML allows (TAB, LF, CR, U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF)
// in its shortest UTF-8 form, other than the carry mark.
size_t PlainCharacterLength(std::string_view text, size_t at) {
  const Utf8Step step = ReadUtf8(text, at);
  if (!step.valid) return 0;
  const char32_t cp = step.cp;
  const char32_t shortest = step.length == 1 ? 0 : step.length == 2 ? 0x80 : step.length == 3 ? 0x800 : 0x10000;
  if (cp < shortest) return 0;
  const bool allowed = cp == 0x09 || cp == 0x0A || cp == 0x0D || (cp >= 0x20 && cp <= 0xD7FF) ||
                       (cp >= 0xE000 && cp <= 0xFFFD && cp != 0xFDD0) || (cp >= 0x10000 && cp <= 0x10FFFF);
  return allowed ? step.length : 0;
}

// Text as the parser's input: every "&" escaped, so that character references are read
// after the parse, once, and not by the parser (which drops one to a control character);
// every octet the parser would not give back carried; a CDATA section's content as text
// (the HTML parser reads none); and a "<" whose tag or comment the text never closes
// ("a<b" at its end, "<!-- never") escaped, so that it stays text.
std::string PrepareMarkup(std::string_view text) {
  const size_t lastClose = text.rfind('>');
  std::string out(kStartMark);
  out.reserve(text.size() + text.size() / 8 + 16);
  bool inCdata = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inCdata && text.compare(i, 3, "]]>") == 0) {
      inCdata = false;
      i += 3;
      continue;
    }
    if (c == '<' && !inCdata) {
      bool opens = lastClose != std::string_view::npos && i < lastClose;
      if (text.compare(i, 9, "<![CDATA[") == 0 && text.find("]]>", i + 9) != std::string_view::npos) {
        inCdata = true;
        i += 9;
        continue;
      }
      if (text.compare(i, 4, "<!--") == 0) opens = text.find("-->", i + 4) != std::string_view::npos;
      out += opens ? "<" : "&lt;";
      ++i;
      continue;
    }
    if (c == '&' || c == '<' || c == '>') {
      out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : (inCdata ? "&gt;" : ">");
      ++i;
      continue;
    }
    const size_t length = PlainCharacterLength(text, i);
    if (length == 0) {
      AppendCarried(static_cast<unsigned char>(c), out);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

// A text node's characters with the carried octets back and the start mark dropped.
void AppendRestored(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, kCarryMark.size(), kCarryMark) != 0) {
      out += text[i++];
      continue;
    }
    const size_t at = i + kCarryMark.size();
    if (text.compare(i, kStartMark.size(), kStartMark) == 0) {
      i += kStartMark.size();
      continue;
    }
    const int high = at + 1 < text.size() ? HexDigitValue(text[at]) : -1;
    const int low = high >= 0 ? HexDigitValue(text[at + 1]) : -1;
    if (low < 0) {
      out += text[i++];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i = at + 2;
  }
}

const char* NodeName(const xmlNode& node) { return node.name == nullptr ? "" : reinterpret_cast<const char*>(node.name); }

// libxml2's tree as text, walked without recursion. A break is written only between two
// pieces of text, so that the paragraph the parser opens around text of its own leaves
// nothing at either end.
std::string ShownTextOfTree(const xmlNode* first, char breakMark) {
  std::string out;
  bool pendingBreak = false;
  struct Step {
    const xmlNode* node;
    bool closing;
  };
  std::vector<Step> pending;
  for (const xmlNode* node = first; node != nullptr; node = node->next) pending.push_back({node, false});
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    const xmlNode& node = *step.node;
    if (node.type == XML_TEXT_NODE) {
      const size_t before = out.size();
      std::string restored;
      AppendRestored(node.content == nullptr ? "" : reinterpret_cast<const char*>(node.content), restored);
      if (restored.empty()) continue;
      if (pendingBreak && before > 0) out += breakMark;
      pendingBreak = false;
      out += restored;
      continue;
    }
    if (node.type != XML_ELEMENT_NODE) continue;  // comments, processing instructions, the document type
    if (step.closing || MarkupElementShowsNothing(NodeName(node))) {
      pendingBreak = true;
      continue;
    }
    if (MarkupElementBreaksText(NodeName(node))) {
      pendingBreak = true;
      pending.push_back({&node, true});
    }
    std::vector<const xmlNode*> children;
    for (const xmlNode* child = node.children; child != nullptr; child = child->next) children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({*it, false});
  }
  return out;
}

struct HtmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// A reference's name is short ("thetasym", "#x10FFFF"): a "&" farther than this from
// the next ";" opens none, and the text is not searched further for its ";".
constexpr size_t kLongestReference = 12;

// TAB, line breaks, the other control characters (the structure octets and NUL aside,
// which the guard shows or drops) and the no-break space each become a blank; a run of
// blanks one of them makes is one blank.
std::string BlankControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool made = false;  // the last octet written is a blank made here
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool control = (c < 0x20 && c != 0x00 && c != 0x1D && c != 0x1E && c != 0x1F) || c == 0x7F;
    const bool noBreak = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0;
    if (control || noBreak) {
      if (noBreak) ++i;
      if (out.empty() || out.back() != ' ') out += ' ';
      made = true;
      continue;
    }
    if (c == ' ' && made) continue;
    made = false;
    out += text[i];
  }
  return out;
}

}  // namespace

bool MarkupElementBreaksText(std::string_view name) {
  static const char* const kBreaking[] = {"br", "p", "div", "li", "tr", "td", "th", "dd", "dt", "h1", "h2",
                                          "h3", "h4", "h5", "h6", "ul", "ol", "table", "hr"};
  for (const char* b : kBreaking)
    if (name == b) return true;
  return false;
}

bool MarkupElementShowsNothing(std::string_view name) { return name == "script" || name == "style"; }

bool MarkupCutShort(std::string_view text) {
  const size_t open = text.rfind('<');
  return open != std::string_view::npos && (text.rfind('>') == std::string_view::npos || text.rfind('>') < open);
}

std::string TextOfHtml(std::string_view markup, char breakMark) {
  const std::string input = PrepareMarkup(markup);
  xmlInitParser();
  std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> context(htmlNewParserCtxt(), &htmlFreeParserCtxt);
  if (!context) return std::string(markup);
  // XML_PARSE_HUGE lifts the parser's limit of nesting, beyond which it stops reading:
  // the tree is walked without recursion.
  std::unique_ptr<xmlDoc, HtmlDocFree> doc(
      htmlCtxtReadMemory(context.get(), input.data(), static_cast<int>(input.size()), nullptr, "UTF-8",
                         HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER | XML_PARSE_HUGE));
  // A parse that stopped short read only a part: nothing of the text is dropped then.
  if (!doc || context->disableSAX != 0) return std::string(markup);
  return ShownTextOfTree(doc->children, breakMark);
}

namespace {

// `report` null: the characters as they are; `choose` null: the text each name gives.
std::string ReadReferences(std::string_view text, FieldTextGuardReport* report, ReferenceTextChoice choose) {
  std::string out;
  out.reserve(text.size());
  size_t written = 0;  // the octets before it are in `out`
  for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    const size_t semicolon = text.find(';', amp + 1);
    if (semicolon == std::string_view::npos) break;
    if (semicolon - amp > kLongestReference) continue;
    std::string character;
    const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
    if (!CharacterReferenceText(name, character)) continue;
    if (choose != nullptr && !choose(name, character)) continue;
    out.append(text.substr(written, amp - written));
    out += report == nullptr ? character : GuardOutsideText(character, *report);
    written = semicolon + 1;
    amp = semicolon;
  }
  out.append(text.substr(written));
  return out;
}

}  // namespace

std::string ReadCharacterReferences(std::string_view text) { return ReadReferences(text, nullptr, nullptr); }

std::string ReadCharacterReferences(std::string_view text, FieldTextGuardReport& report) {
  return ReadReferences(text, &report, nullptr);
}

std::string ReadCharacterReferences(std::string_view text, ReferenceTextChoice choose) {
  return ReadReferences(text, nullptr, choose);
}

bool CharacterReferenceText(std::string_view name, std::string& output) {
  output.clear();
  if (name.empty()) return false;
  if (name[0] != '#') {
    const EntityRow* row = FindEntityRow(name);
    if (row == nullptr) return false;
    output.assign(row->replacement, row->length);
    return true;
  }
  const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 8) return false;
  int64_t value = 0;
  for (char c : digits) {
    const int digit = hex ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + digit;
  }
  if (!IsCharacter(value)) return false;
  AppendUtf8(value, output);
  return true;
}

std::string DecodeOutsideText(std::string_view text, OutsideTextForm form, FieldTextGuardReport& report) {
  std::string decoded(text);
  if (form != OutsideTextForm::kShown && decoded.find('<') != std::string::npos) decoded = TextOfHtml(decoded, '\t');
  return GuardOutsideText(BlankControls(ReadCharacterReferences(decoded, report)), report);
}

std::string DecodeOutsideText(std::string_view text, OutsideTextForm form) {
  FieldTextGuardReport report;
  return DecodeOutsideText(text, form, report);
}
