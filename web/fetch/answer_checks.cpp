#include "web/fetch/answer_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "chars/hex_codec.h"
#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "web/xml/markup_page.h"

namespace {

bool AsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool IsLcIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 40) return false;
  for (char c : text)
    if (!AsciiLetterOrDigit(c)) return false;
  return true;
}

bool IsServicePath(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  for (char c : path)
    if (!AsciiLetterOrDigit(c) && std::string_view("/-_.~%|+,").find(c) == std::string_view::npos) return false;
  if (path.find("//") != std::string_view::npos) return false;
  // A ".." step, also written with an escaped dot.
  for (size_t at = 0; at < path.size(); ++at) {
    if (path[at] != '/') continue;
    const size_t end = path.find('/', at + 1);
    std::string_view step = path.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
    std::string plain;
    for (size_t i = 0; i < step.size(); ++i) {
      const bool escapedDot =
          step[i] == '%' && i + 2 < step.size() && step[i + 1] == '2' && (step[i + 2] == 'e' || step[i + 2] == 'E');
      plain += escapedDot ? '.' : step[i];
      if (escapedDot) i += 2;
    }
    if (plain == "..") return false;
  }
  return true;
}


namespace {

bool IsViafClusterNumber(std::string_view text) {
  if (text.empty() || text.size() > 22) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool AllAsciiDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

// 16 characters in groups of four, `separator` allowed (once) between two groups, the
// last its MOD 11-2 check character: an ISNI with blanks, an ORCID with hyphens.
bool IsIsoCheckedNumber(std::string_view text, char separator) {
  std::string compact;
  for (size_t i = 0; i < text.size(); ++i) {
    // A separator only where one group of four ends and the next begins.
    if (text[i] == separator && !compact.empty() && compact.size() % 4 == 0 && i + 1 < text.size() &&
        text[i + 1] != separator)
      continue;
    compact += text[i];
  }
  if (compact.size() != 16 || !AllAsciiDigits(std::string_view(compact).substr(0, 15))) return false;
  unsigned total = 0;
  for (size_t i = 0; i < 15; ++i) total = (total + static_cast<unsigned>(compact[i] - '0')) * 2;
  const unsigned check = (12 - total % 11) % 11;
  return compact[15] == (check == 10 ? 'X' : static_cast<char>('0' + check));
}

bool IsIsni(std::string_view text) { return IsIsoCheckedNumber(text, ' '); }

// An ORCID is written with its four groups joined by hyphens, always.
bool IsOrcid(std::string_view text) {
  return text.size() == 19 && text[4] == '-' && text[9] == '-' && text[14] == '-' && IsIsoCheckedNumber(text, '-');
}

bool IsGnd(std::string_view text) {
  const size_t hyphen = text.find('-');
  if (hyphen != std::string_view::npos) {
    // "4123456-7" (subject headings) and "1234567-X" (corporate bodies).
    const std::string_view number = text.substr(0, hyphen), check = text.substr(hyphen + 1);
    return number.size() >= 1 && number.size() <= 8 && number[0] != '0' && AllAsciiDigits(number) &&
           check.size() == 1 && (AllAsciiDigits(check) || check == "X");
  }
  if (text.size() == 10)
    return text[0] == '1' && AllAsciiDigits(text.substr(0, 9)) && (AllAsciiDigits(text.substr(9)) || text[9] == 'X');
  if (text.size() != 9 || (text[0] != '1' && text[0] != '3') || !AllAsciiDigits(text.substr(0, 8))) return false;
  unsigned total = 0;
  for (size_t i = 0; i < 8; ++i) total += static_cast<unsigned>(text[7 - i] - '0') * static_cast<unsigned>(i + 2);
  const unsigned check = (11 - total % 11) % 11;
  return text[8] == (check == 10 ? 'X' : static_cast<char>('0' + check));
}

bool IsLccn(std::string_view text) {
  size_t letters = 0;
  while (letters < text.size() && text[letters] >= 'a' && text[letters] <= 'z') ++letters;
  const std::string_view digits = text.substr(letters);
  return letters >= 1 && letters <= 3 && (digits.size() == 8 || digits.size() == 10) && AllAsciiDigits(digits);
}

}  // namespace

std::string IdentifierFormFault(std::string_view scheme, std::string_view value) {
  if (scheme == "viaf" && !IsViafClusterNumber(value)) return "a VIAF ID that is not a cluster number";
  if (scheme == "isni" && !IsIsni(value)) return "an ISNI that is not of its form";
  if (scheme == "orcid" && !IsOrcid(value)) return "an ORCID that is not of its form";
  if (scheme == "gnd" && !IsGnd(value)) return "a GND number that is not of its form";
  if (scheme == "lccn" && !IsLccn(value)) return "an LCCN that is not of its form";
  if (scheme == "wikidata" && (value.size() < 2 || value[0] != 'Q' || value[1] == '0' || !AllAsciiDigits(value.substr(1))))
    return "a Wikidata item that is not of its form";
  if (scheme == "geonames" && (value.size() > 10 || !AllAsciiDigits(value))) return "a GeoNames number that is not of its form";
  return "";
}

std::string AnswerIdentifierFault(std::string_view asked, std::string_view answered) {
  if (asked == answered) return "";
  return "an answer about " + std::string(answered) + " where " + std::string(asked) + " was asked for";
}

std::string CoordinateFault(std::string_view value, bool latitude) {
  std::string_view v = value;
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (v.empty() || v == "null") return "";
  const std::string what = latitude ? "a latitude" : "a longitude";
  // Named with the value, cut where it runs long.
  const std::string named = ": " + std::string(v.substr(0, 32)) + (v.size() > 32 ? "..." : "");
  const std::string_view hemispheres = latitude ? "NS" : "EW";
  std::string_view number = v;
  if (number.front() == '+' || number.front() == '-' || hemispheres.find(number.front()) != std::string_view::npos)
    number.remove_prefix(1);
  else if (hemispheres.find(number.back()) != std::string_view::npos)
    number.remove_suffix(1);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  size_t at = 0;
  while (at < number.size() && number[at] >= '0' && number[at] <= '9') ++at;
  const std::string_view whole = number.substr(0, at);
  std::string_view fraction;
  if (at < number.size() && number[at] == '.') {
    const size_t from = ++at;
    while (at < number.size() && number[at] >= '0' && number[at] <= '9') ++at;
    fraction = number.substr(from, at - from);
  }
  long exponent = 0;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    const bool negative = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '-' || number[at] == '+')) ++at;
    const size_t from = at;
    while (at < number.size() && number[at] >= '0' && number[at] <= '9' && at - from < 4) exponent = exponent * 10 + (number[at++] - '0');
    if (at == from) return what + " that is not a number" + named;
    if (negative) exponent = -exponent;
  }
  if (at != number.size() || (whole.empty() && fraction.empty())) return what + " that is not a number" + named;
  size_t lead = 0;
  while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
  // Digits of degrees past the hundreds, or a value past the pole or the antimeridian.
  const long degreeDigits = static_cast<long>(whole.size() - lead) + exponent;
  if (degreeDigits > 3) return what + " out of range" + named;
  if (static_cast<long>(fraction.size()) - exponent > 15) return what + " of absurd precision" + named;
  double degrees = 0;
  const std::string plain(number);
  if (std::from_chars(plain.data(), plain.data() + plain.size(), degrees).ec != std::errc()) return what + " that is not a number" + named;
  if (std::fabs(degrees) > (latitude ? 90.0 : 180.0)) return what + " out of range" + named;
  return "";
}

namespace {

size_t ControlOctets(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    const auto octet = static_cast<unsigned char>(c);
    return octet < 0x20 && octet != '\t' && octet != '\n' && octet != '\r';
  }));
}

}  // namespace

bool HoldsEntityReference(std::string_view text) {
  for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    size_t at = amp + 1;
    if (at < text.size() && text[at] == '#') ++at;
    const size_t nameStart = at;
    while (at < text.size() && (AsciiLetterOrDigit(text[at]) || text[at] == '_' || text[at] == '-' || text[at] == '.' ||
                                text[at] == ':'))
      ++at;
    if (at > nameStart && at < text.size() && text[at] == ';') return true;
  }
  return false;
}

std::string OutsideTextFault(std::string_view text) {
  if (text.find_first_of(std::string_view("\x1D\x1E\x1F\0", 4)) != std::string_view::npos)
    return "record structure characters in its text";
  // "&amp;" and "&#233;" are the text they stand for; what is left, and a reference to a
  // control octet (other than TAB, LF and CR), is no character.
  const std::string read = ReadCharacterReferences(text);
  if (HoldsEntityReference(read) || ControlOctets(read) > ControlOctets(text)) return "an entity reference no table resolves";
  return "";
}

namespace {

// What a code point written as an escape comes to: "" for text.
std::string EscapedCodePointFault(unsigned long value) {
  if (value == 0 || value == 0x1D || value == 0x1E || value == 0x1F) return "the answer holds record structure characters";
  if ((value < 0x20 && value != 0x09 && value != 0x0A && value != 0x0D) || value == 0x7F)
    return "the answer holds control characters";
  return "";
}

// The references of a text: numeric ones by their value, named ones (XML only) against
// XML's own five.
std::string ReferenceFault(std::string_view body, bool xml) {
  for (size_t amp = body.find('&'); amp != std::string_view::npos; amp = body.find('&', amp + 1)) {
    size_t at = amp + 1;
    if (at < body.size() && body[at] == '#') {
      ++at;
      const bool hex = at < body.size() && (body[at] == 'x' || body[at] == 'X');
      if (hex) ++at;
      unsigned long value = 0;
      const size_t digits = at;
      while (at < body.size() && at - digits < 8) {
        const int v = hex ? HexDigitValue(body[at]) : (body[at] >= '0' && body[at] <= '9' ? body[at] - '0' : -1);
        if (v < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(v);
        ++at;
      }
      if (at == digits || at >= body.size() || body[at] != ';') continue;
      if (std::string fault = EscapedCodePointFault(value); !fault.empty()) return fault;
      continue;
    }
    if (!xml) continue;
    const size_t name = at;
    while (at < body.size() && (AsciiLetterOrDigit(body[at]) || body[at] == '_' || body[at] == '-' || body[at] == '.'))
      ++at;
    if (at == name || at >= body.size() || body[at] != ';') continue;
    const std::string_view word = body.substr(name, at - name);
    if (word != "amp" && word != "lt" && word != "gt" && word != "quot" && word != "apos")
      return "the answer holds an entity reference no table resolves";
  }
  return "";
}

// JSON's "\uXXXX" escapes; a backslash escapes the next character, so "\\u001d" is text.
std::string JsonEscapeFault(std::string_view body) {
  for (size_t at = body.find('\\'); at != std::string_view::npos && at + 1 < body.size(); at = body.find('\\', at)) {
    if (body[at + 1] != 'u' || at + 6 > body.size()) {
      at += 2;
      continue;
    }
    unsigned long value = 0;
    bool digits = true;
    for (size_t k = at + 2; k < at + 6; ++k) {
      const int v = HexDigitValue(body[k]);
      digits = digits && v >= 0;
      value = value * 16 + static_cast<unsigned long>(v < 0 ? 0 : v);
    }
    if (digits)
      if (std::string fault = EscapedCodePointFault(value); !fault.empty()) return fault;
    at += 6;
  }
  return "";
}

}  // namespace

std::string EscapedTextFault(std::string_view body, bool json, bool xml, const std::string& declaredCharset) {
  if ((declaredCharset == "utf-8" || declaredCharset == "utf8") && !IsWellFormedUtf8(body))
    return "a page declared UTF-8 whose text is not UTF-8";
  // JSON is UTF-8 whatever the answer declares.
  if (json && !IsWellFormedUtf8(body)) return "a JSON answer whose text is not UTF-8";
  if (json)
    if (std::string fault = JsonEscapeFault(body); !fault.empty()) return fault;
  return ReferenceFault(body, xml);
}

namespace {

// The value of "charset=" in a text, up to a quote, a semicolon or a blank.
std::string CharsetIn(const std::string& lowered) {
  const size_t at = lowered.find("charset=");
  if (at == std::string::npos) return "";
  size_t from = at + 8;
  while (from < lowered.size() && (lowered[from] == '"' || lowered[from] == '\'')) ++from;
  const size_t end = lowered.find_first_of("\"'; \t\r\n>/", from);
  return lowered.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

bool IsUtf16Name(const std::string& charset) {
  return charset == "utf-16" || charset == "utf-16le" || charset == "utf-16be";
}

bool IsLatin1Name(const std::string& charset) {
  return charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1" || charset == "windows-1252" ||
         charset == "cp1252";
}

// UTF-16 octets as UTF-8; false for an odd count or a surrogate without its pair.
bool Utf16ToUtf8(std::string_view octets, bool bigEndian, std::string& out) {
  if (octets.size() % 2 != 0) return false;
  out.clear();
  out.reserve(octets.size());
  auto unit = [&](size_t at) {
    const unsigned first = static_cast<unsigned char>(octets[at]), second = static_cast<unsigned char>(octets[at + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  for (size_t at = 0; at < octets.size(); at += 2) {
    char32_t cp = unit(at);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (at + 4 > octets.size()) return false;
      const char32_t low = unit(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    AppendUtf8(out, cp);
  }
  return true;
}

// Where the value of the XML declaration's encoding stands: [from, to); false when the
// text opens with no declaration or its declaration names none.
bool XmlDeclarationEncoding(const std::string& body, size_t& from, size_t& to) {
  const size_t start = body.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (body.compare(start, 5, "<?xml") != 0) return false;
  const size_t end = body.find("?>", start);
  if (end == std::string::npos) return false;
  size_t at = body.find("encoding", start + 5);
  if (at == std::string::npos || at > end) return false;
  at += 8;
  while (at < end && (body[at] == ' ' || body[at] == '=' || body[at] == '\t' || body[at] == '\r' || body[at] == '\n')) ++at;
  if (at >= end || (body[at] != '"' && body[at] != '\'')) return false;
  const size_t close = body.find(body[at], at + 1);
  if (close == std::string::npos || close > end) return false;
  from = at + 1;
  to = close;
  return true;
}

}  // namespace

std::string AnswerTextInUtf8(std::string& body, const std::string& contentType, bool xml) {
  std::string charset = CharsetIn(LowerAscii(contentType));
  const bool header = !charset.empty();
  const std::string_view octets = body;
  const bool littleMark = octets.substr(0, 2) == "\xFF\xFE", bigMark = octets.substr(0, 2) == "\xFE\xFF";
  size_t from = 0, to = 0;
  // Without a charset of the media type, a byte order mark speaks, then (in XML) the
  // declaration.
  if (!header && (littleMark || bigMark)) charset = "utf-16";
  if (!header && xml && charset.empty() && XmlDeclarationEncoding(body, from, to)) {
    charset = LowerAscii(body.substr(from, to - from));
    // A declaration read in single octets is no UTF-16 text.
    if (IsUtf16Name(charset)) return "an answer declared UTF-16 whose text is not UTF-16";
  }
  if (IsUtf16Name(charset)) {
    // "utf-16" is read by its mark, big-endian without one; "utf-16le"/"utf-16be" by their
    // names, a mark of the same order dropped.
    const bool big = charset == "utf-16be" || (charset == "utf-16" && !littleMark);
    const bool marked = (big && bigMark) || (!big && littleMark);
    std::string read;
    if (!Utf16ToUtf8(octets.substr(marked ? 2 : 0), big, read))
      return "an answer declared UTF-16 whose text is not UTF-16";
    body = std::move(read);
  } else if (IsLatin1Name(charset)) {
    ReadAsUtf8(body, charset);
  } else if (!charset.empty() && charset != "utf-8" && charset != "utf8" && charset != "us-ascii") {
    return "an answer in the character set " + charset.substr(0, 40) + ", which is not read";
  }
  // What the fetch read the text as is what its readers read it as: an XML declaration
  // naming another set no longer counts (the media type's charset comes first).
  if (xml && XmlDeclarationEncoding(body, from, to) && LowerAscii(body.substr(from, to - from)) != "utf-8")
    body.replace(from, to - from, "UTF-8");
  return "";
}

std::string DeclaredCharset(const std::string& contentType, const std::string& body) {
  if (std::string header = CharsetIn(LowerAscii(contentType)); !header.empty()) return header;
  // The page's own declaration, in its head: <meta charset="..."> or the content of
  // <meta http-equiv="Content-Type">.
  const MarkupPage page = ReadHtmlPage(body, "the page");
  const MarkupNode* head = page.Read ? page.Root.FindFirst("head") : nullptr;
  if (head == nullptr) return "";
  for (const MarkupNode* meta : head->FindAll("meta")) {
    if (const std::string* charset = meta->Attribute("charset"); charset != nullptr)
      if (std::string declared = CharsetIn("charset=" + LowerAscii(*charset)); !declared.empty()) return declared;
    if (const std::string* content = meta->Attribute("content"); content != nullptr)
      if (std::string declared = CharsetIn(LowerAscii(*content)); !declared.empty()) return declared;
  }
  return "";
}

bool ReadAsUtf8(std::string& body, const std::string& charset) {
  if (charset.empty() || charset == "utf-8" || charset == "utf8" || charset == "us-ascii") return true;
  // The fetch reads a UTF-16 answer into UTF-8 as it comes (AnswerTextInUtf8).
  if (IsUtf16Name(charset)) return true;
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1" || charset == "windows-1252" ||
      charset == "cp1252") {
    body = MsoftAscii2MarcText(body, true, false);
    return true;
  }
  return false;
}
