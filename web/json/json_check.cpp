/*
 * Walks a text once from front to back and decides whether it is exactly one JSON value, building
 * no document. The methods share one position, and each moves it past what it accepts. Value keeps
 * the open containers on a stack and reads opening brackets and scalars, while AfterMember takes
 * what may follow a finished value. Apart from a word that does not match, the first false ends
 * the whole check.
 */
#include "web/json/json_check.h"

#include <cctype>
#include <vector>

namespace {

constexpr size_t kDeepest = 512;

class JsonChecker {
 public:
  explicit JsonChecker(const std::string& text) : t_(text) {}

  bool Run() {
    if (t_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
    SkipSpace();
    if (!Value()) return false;
    SkipSpace();
    return at_ == t_.size();
  }

 private:
  // Containers are walked with an explicit stack, so a deep answer costs no recursion.
  bool Value() {
    std::vector<char> open;  // '{' or '['
    for (;;) {
      SkipSpace();
      if (at_ >= t_.size()) return false;
      const char c = t_[at_];
      if (c == '{' || c == '[') {
        if (open.size() >= kDeepest) return false;
        open.push_back(c);
        ++at_;
        SkipSpace();
        // An empty container has to be caught here, because a closing bracket is refused where a
        // value is due. That is how "[1,]" fails: after the comma the loop meets "]" and hands it
        // to Scalar.
        const char close = c == '{' ? '}' : ']';
        if (at_ < t_.size() && t_[at_] == close) {
          ++at_;
          open.pop_back();
          if (!AfterMember(open)) return false;
          if (open.empty()) return true;
          continue;
        }
        if (c == '{' && !Key()) return false;
        continue;
      }
      if (!Scalar()) return false;
      // In {"a":[1]} the 1 is the last value read here: AfterMember then takes both closing
      // brackets and empties the stack, which ends the walk.
      if (!AfterMember(open)) return false;
      if (open.empty()) return true;
    }
  }

  // After a value inside containers: a comma (and the next key in an object) or the
  // closing brackets of every container the value ends.
  bool AfterMember(std::vector<char>& open) {
    for (;;) {
      if (open.empty()) return true;
      SkipSpace();
      if (at_ >= t_.size()) return false;
      const char c = t_[at_];
      if (c == ',') {
        ++at_;
        if (open.back() == '{') return Key();
        return true;
      }
      if ((c == '}' && open.back() == '{') || (c == ']' && open.back() == '[')) {
        ++at_;
        open.pop_back();
        continue;
      }
      return false;
    }
  }

  bool Key() {
    SkipSpace();
    if (!String()) return false;
    SkipSpace();
    if (at_ >= t_.size() || t_[at_] != ':') return false;
    ++at_;
    return true;
  }

  bool Scalar() {
    const char c = t_[at_];
    if (c == '"') return String();
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    return Word("true") || Word("false") || Word("null");
  }

  bool Word(const char* word) {
    const std::string w(word);
    // A mismatch leaves the position unmoved, so Scalar can try the next word from the same place.
    if (t_.compare(at_, w.size(), w) != 0) return false;
    at_ += w.size();
    return true;
  }

  bool String() {
    if (at_ >= t_.size() || t_[at_] != '"') return false;
    for (++at_; at_ < t_.size(); ++at_) {
      // Unsigned, so that the octets of UTF-8 letters, negative where char is signed, are not
      // taken for control characters.
      const unsigned char c = static_cast<unsigned char>(t_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (++at_ >= t_.size()) return false;
      const char e = t_[at_];
      if (e == 'u') {
        for (int i = 0; i < 4; ++i) {
          if (++at_ >= t_.size() || !std::isxdigit(static_cast<unsigned char>(t_[at_]))) return false;
        }
      } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
        return false;
      }
    }
    return false;
  }

  bool Number() {
    if (t_[at_] == '-') ++at_;
    if (at_ >= t_.size()) return false;
    if (t_[at_] == '0') {
      // A leading zero is the whole integer part: of "01" only the 0 is taken, and the caller then
      // refuses the 1.
      ++at_;
    } else if (!Digits()) {
      return false;
    }
    if (at_ < t_.size() && t_[at_] == '.') {
      ++at_;
      if (!Digits()) return false;
    }
    if (at_ < t_.size() && (t_[at_] == 'e' || t_[at_] == 'E')) {
      ++at_;
      if (at_ < t_.size() && (t_[at_] == '+' || t_[at_] == '-')) ++at_;
      if (!Digits()) return false;
    }
    return true;
  }

  bool Digits() {
    const size_t from = at_;
    while (at_ < t_.size() && t_[at_] >= '0' && t_[at_] <= '9') ++at_;
    return at_ > from;
  }

  void SkipSpace() {
    while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\n' || t_[at_] == '\r')) ++at_;
  }

  // Only a reference: the text must outlive the checker.
  const std::string& t_;
  size_t at_ = 0;
};

}  // namespace

namespace JsonAssistant {

bool IsCompleteJson(const std::string& text) { return JsonChecker(text).Run(); }

}  // namespace JsonAssistant
