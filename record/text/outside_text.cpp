#include "record/text/outside_text.h"

#include <cstdint>
#include <unordered_map>

#include "chars/entity_lookup.h"
#include "chars/hex_codec.h"
#include "chars/utf8_char.h"
#include "record/model/field_text_guard.h"
#include "record/text/text_helpers.h"

namespace {

// A reference escaped twice or three times is common in harvested text; more rounds than
// this are taken as the text's own ampersands.
constexpr int kReferenceRounds = 4;

// A code point that UTF-8 can carry: not a surrogate, not beyond U+10FFFF, not NUL.
bool IsCharacter(int64_t value) { return value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF); }

void AppendUtf8(int64_t value, std::string& out) { out += Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(value)); }

// Elements that end a line or a block: dropped for a blank, so that words either side stay apart.
bool IsTagLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool BreaksText(std::string_view tag) {
  size_t at = tag[1] == '/' ? 2 : 1;
  std::string name;
  while (at < tag.size() && (IsTagLetter(tag[at]) || IsDigit(tag[at])))
    name += static_cast<char>(tag[at] >= 'A' && tag[at] <= 'Z' ? tag[at] - 'A' + 'a' : tag[at]), ++at;
  return MarkupElementBreaksText(name);
}

// The text with its markup dropped; "<" that opens no tag ("a < b", a tag never closed)
// stays text. A dropped tag that breaks the text leaves a TAB, made a blank below.
std::string DropMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] != '<' || !(IsTagLetter(next) || next == '/' || next == '!' || next == '?')) {
      out += text[i];
      continue;
    }
    const bool comment = text.compare(i, 4, "<!--") == 0;
    const size_t close = comment ? text.find("-->", i + 4) : text.find('>', i + 1);
    if (close == std::string_view::npos) {
      out += text[i];
      continue;
    }
    const size_t end = comment ? close + 3 : close + 1;
    if (!comment && BreaksText(text.substr(i, end - i))) out += '\t';
    i = end - 1;
  }
  return out;
}

// One round over the text: every reference a table resolves read, left to right, what
// it gives not read again in this round.
bool ReadReferencesOnce(std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool changed = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const size_t semicolon = text.find(';', i + 1);
      // A name is short: "&" far from a ";" is the text's own.
      if (semicolon != std::string::npos && semicolon - i <= 12) {
        std::string output;
        if (CharacterReferenceText(std::string_view(text).substr(i + 1, semicolon - i - 1), output)) {
          out += output;
          i = semicolon;
          changed = true;
          continue;
        }
      }
    }
    out += text[i];
  }
  if (changed) text = std::move(out);
  return changed;
}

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
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return false;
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
  if (form != OutsideTextForm::kShown) decoded = DropMarkup(decoded);
  for (int round = 0; round < kReferenceRounds && ReadReferencesOnce(decoded); ++round) {
  }
  return GuardOutsideText(BlankControls(decoded), report);
}

std::string DecodeOutsideText(std::string_view text, OutsideTextForm form) {
  FieldTextGuardReport report;
  return DecodeOutsideText(text, form, report);
}
