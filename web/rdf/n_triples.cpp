/*
 * Turns an N-Triples text into a list of triples and finds literals in it. ReadNTriples checks the
 * size and the UTF-8 first and then hands the text to NTriplesReader, which goes through it once
 * with a single position, at_. Its methods start at the character their caller has peeked at and
 * leave at_ just behind what they read; on a fault they return false through Fail, and ReadAll
 * stops there. The triples read so far are then thrown away and the fault is reported with its
 * line. FindLiteral searches a finished answer.
 */
#include "web/rdf/n_triples.h"

#include "chars/hex_codec.h"
#include "chars/utf8_codec.h"
#include "record/text/text_helpers.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Reads one answer; `fault` names the first thing that breaks the grammar.
class NTriplesReader {
 public:
  explicit NTriplesReader(std::string_view text) : text_(text) {}

  bool ReadAll(std::vector<RdfTriple>& triples) {
    while (true) {
      SkipBlanks();
      if (AtEnd()) return true;
      if (SkipLineEnd()) continue;
      if (Peek() == '#') {
        SkipComment();
        continue;
      }
      // Filled locally and added to the list only after the "." and the rest of the line have been
      // checked.
      RdfTriple triple;
      if (!ReadSubject(triple.Subject)) return false;
      SkipBlanks();
      if (Peek() != '<') return Fail("the predicate is no IRI");
      triple.Predicate.TermKind = RdfTerm::Kind::Iri;
      if (!ReadIri(triple.Predicate.Value)) return false;
      SkipBlanks();
      if (!ReadObject(triple.Object)) return false;
      SkipBlanks();
      if (Peek() != '.') return Fail("the triple does not end with \".\"");
      ++at_;
      SkipBlanks();
      if (!AtEnd() && Peek() == '#') SkipComment();
      if (!AtEnd() && !SkipLineEnd()) return Fail("more follows the triple's \".\" on its line");
      triples.push_back(std::move(triple));
    }
  }

  int Line() const { return line_; }
  const std::string& Fault() const { return fault_; }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  // The '\0' at the end lets a caller compare with an expected character without a bounds check.
  // Loops that accept many characters test AtEnd as well, since the text itself may hold a '\0'.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Fail(std::string why) {
    fault_ = std::move(why);
    return false;
  }

  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++at_;
  }
  // A line's end: LF, CR or CR LF; runs of them are blank lines.
  bool SkipLineEnd() {
    if (Peek() != '\n' && Peek() != '\r') return false;
    while (!AtEnd() && (Peek() == '\n' || Peek() == '\r')) {
      // An LF counts, and a CR counts only when no LF follows, so CR LF is one line and CR CR LF
      // two. Line numbers change nowhere else, because neither an IRI nor a literal may run over a
      // line's end.
      if (Peek() == '\n' || at_ + 1 >= text_.size() || text_[at_ + 1] != '\n') ++line_;
      ++at_;
    }
    return true;
  }
  void SkipComment() {
    while (!AtEnd() && Peek() != '\n' && Peek() != '\r') ++at_;
  }

  bool ReadSubject(RdfTerm& term) {
    if (Peek() == '<') {
      term.TermKind = RdfTerm::Kind::Iri;
      return ReadIri(term.Value);
    }
    if (Peek() == '_') {
      term.TermKind = RdfTerm::Kind::BlankNode;
      return ReadBlankNode(term.Value);
    }
    return Fail("the subject is neither an IRI nor a blank node");
  }

  bool ReadObject(RdfTerm& term) {
    if (Peek() == '"') {
      term.TermKind = RdfTerm::Kind::Literal;
      return ReadLiteral(term);
    }
    // ReadSubject sets the kind for both; its own fault cannot arise here, as the first character
    // is already known to fit.
    if (Peek() == '<' || Peek() == '_') return ReadSubject(term);
    return Fail("the object is neither an IRI, a blank node nor a literal");
  }

  // "\u" and four hexadecimal digits, "\U" and eight: a character, never a surrogate.
  bool ReadUnicodeEscape(std::string& out) {
    // The caller has made sure that a "u" or "U" follows the backslash at at_, so this index
    // exists.
    const size_t digits = text_[at_ + 1] == 'u' ? 4 : 8;
    if (at_ + 2 + digits > text_.size()) return Fail("an escape is cut short");
    char32_t value = 0;
    for (size_t i = 0; i < digits; ++i) {
      const int digit = HexDigitValue(text_[at_ + 2 + i]);
      if (digit < 0) return Fail("an escape \"\\" + std::string(1, text_[at_ + 1]) + "\" without its hexadecimal digits");
      value = value * 16 + static_cast<char32_t>(digit);
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return Fail("an escape stands for no character");
    AppendUtf8(out, value);
    at_ += 2 + digits;
    return true;
  }

  bool ReadIri(std::string& out) {
    ++at_;  // "<"
    while (true) {
      if (AtEnd()) return Fail("an IRI is not closed with \">\"");
      // Unsigned, because octets above 0x7F could otherwise be negative and fail the test for
      // control characters below.
      const unsigned char c = static_cast<unsigned char>(Peek());
      if (c == '>') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        if (at_ + 1 >= text_.size() || (text_[at_ + 1] != 'u' && text_[at_ + 1] != 'U'))
          return Fail("an IRI holds a backslash that starts no escape");
        if (!ReadUnicodeEscape(out)) return false;
        continue;
      }
      if (c <= 0x20 || c == '<' || c == '"' || c == '{' || c == '}' || c == '|' || c == '^' || c == '`')
        return Fail("an IRI holds a character it may not hold");
      out += static_cast<char>(c);
      ++at_;
    }
  }

  // "_:" and a label of letters, digits, "_", "-" and inner "."; any character beyond
  // ASCII is taken as one of the letters the grammar allows.
  bool ReadBlankNode(std::string& out) {
    if (text_.compare(at_, 2, "_:") != 0) return Fail("a blank node does not start with \"_:\"");
    at_ += 2;
    const size_t start = at_;
    auto labelChar = [](unsigned char c) {
      return IsAsciiLetter(static_cast<char>(c)) || IsDigit(static_cast<char>(c)) || c == '_' || c == '-' || c == '.' ||
             c >= 0x80;
    };
    while (!AtEnd() && labelChar(static_cast<unsigned char>(Peek()))) ++at_;
    while (at_ > start && text_[at_ - 1] == '.') --at_;  // the triple's own "."
    // Final dots have been given back to the triple: "_:b1." yields the label "b1" with at_ on the
    // ".", while "_:a.b" keeps its inner dot. A label made of dots alone ends up empty and is
    // refused.
    if (at_ == start || text_[start] == '-' || text_[start] == '.') return Fail("a blank node has no label");
    out.assign(text_.substr(start, at_ - start));
    return true;
  }

  bool ReadLiteral(RdfTerm& term) {
    ++at_;  // the opening quote
    while (true) {
      // A line break inside a literal has to be written as an escape, so a raw one means a missing
      // quote.
      if (AtEnd() || Peek() == '\n' || Peek() == '\r') return Fail("a literal is not closed with its quote");
      const char c = Peek();
      if (c == '"') {
        ++at_;
        break;
      }
      if (c != '\\') {
        term.Value += c;
        ++at_;
        continue;
      }
      const char escaped = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
      if (escaped == 'u' || escaped == 'U') {
        if (!ReadUnicodeEscape(term.Value)) return false;
        continue;
      }
      // The two strings go by position: "n" is at index 2 and so is the line feed. A new escape
      // needs its character in both, at the same place.
      static const std::string_view kEscapes = "tbnrf\"'\\";
      static const std::string_view kMeanings = "\t\b\n\r\f\"'\\";
      const size_t which = kEscapes.find(escaped);
      if (escaped == '\0' || which == std::string_view::npos) return Fail("a literal holds a backslash that starts no escape");
      term.Value += kMeanings[which];
      at_ += 2;
    }
    if (Peek() == '@') {
      ++at_;
      const size_t start = at_;
      while (!AtEnd() && IsAsciiLetter(Peek())) ++at_;
      if (at_ == start) return Fail("a language tag has no letters");
      while (Peek() == '-') {
        // Steps over the "-" and remembers where the subtag starts, so that "en-" is refused while
        // "en-GB" passes.
        const size_t part = ++at_;
        while (!AtEnd() && (IsAsciiLetter(Peek()) || IsDigit(Peek()))) ++at_;
        if (at_ == part) return Fail("a language tag ends with \"-\"");
      }
      term.Language.assign(text_.substr(start, at_ - start));
    } else if (text_.compare(at_, 2, "^^") == 0) {
      at_ += 2;
      if (Peek() != '<') return Fail("a datatype is no IRI");
      if (!ReadIri(term.Datatype)) return false;
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
  std::string fault_;
};

// A tag fits when it equals the language or goes on with "-" after it: "en" takes "en-GB" but not
// "eng", and "en-GB" does not take "en". An untagged literal fits whatever is asked.
bool LanguageFits(std::string_view tag, std::string_view language) {
  if (tag.empty()) return true;
  if (tag.size() < language.size() || LowerAscii(std::string(tag.substr(0, language.size()))) != LowerAscii(std::string(language)))
    return false;
  return tag.size() == language.size() || tag[language.size()] == '-';
}

}  // namespace

NTriplesAnswer ReadNTriples(std::string_view text, std::string_view what) {
  NTriplesAnswer answer;
  const std::string name(what);
  // Comes first, so that an oversized text is not even scanned for its UTF-8. A text of exactly
  // the limit is still read.
  if (text.size() > kNTriplesAnswerLimit) {
    answer.Problem = name + " is larger than " + std::to_string(kNTriplesAnswerLimit) + " octets";
    return answer;
  }
  // The reader goes octet by octet and takes those from 0x80 up without a look at their sequence,
  // so this has to be settled before it starts.
  if (!IsWellFormedUtf8(text)) {
    answer.Problem = name + " is no UTF-8 text";
    return answer;
  }
  NTriplesReader reader(text);
  if (!reader.ReadAll(answer.Triples)) {
    // Read stays false and the list is emptied, so a caller cannot mistake the part before the
    // fault for the answer.
    answer.Triples.clear();
    answer.Problem = name + " is no N-Triples text (line " + std::to_string(reader.Line()) + ": " + reader.Fault() + ")";
    return answer;
  }
  // An empty text, or one of comments alone, also gets here: it counts as read, with no triples.
  answer.Read = true;
  return answer;
}

// The order of the text decides: an untagged literal that stands before a tagged one is returned
// first. The pointer leads into `answer` and holds only while that object lives and its list is
// unchanged.
const RdfTerm* FindLiteral(const NTriplesAnswer& answer, std::string_view subject, std::string_view predicate,
                           std::string_view language) {
  for (const RdfTriple& triple : answer.Triples)
    if (triple.Subject.TermKind == RdfTerm::Kind::Iri && triple.Subject.Value == subject && triple.Predicate.Value == predicate &&
        triple.Object.TermKind == RdfTerm::Kind::Literal && LanguageFits(triple.Object.Language, language))
      return &triple.Object;
  return nullptr;
}
