#include "web/xml/xml_check.h"

#include <vector>

#include "record/text/text_helpers.h"

namespace {

constexpr size_t kDeepest = 1024;

bool IsNameChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
         c == '-' || c == '.' || c >= 0x80;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class XmlChecker {
 public:
  explicit XmlChecker(const std::string& text) : t_(text) {}

  XmlDocumentCheck Run() {
    if (t_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
    // Prolog: declaration, comments, processing instructions, the document type.
    for (;;) {
      SkipSpace();
      if (at_ >= t_.size()) return XmlDocumentCheck::Incomplete;
      if (Starts("<?")) {
        if (!SkipPast("?>")) return XmlDocumentCheck::Incomplete;
      } else if (Starts("<!--")) {
        if (!SkipPast("-->")) return XmlDocumentCheck::Incomplete;
      } else if (Starts("<!")) {
        if (StartsNoCase("<!DOCTYPE html")) return XmlDocumentCheck::Html;
        if (!SkipDocumentType()) return XmlDocumentCheck::Incomplete;
      } else {
        break;
      }
    }
    if (t_[at_] != '<') return XmlDocumentCheck::Incomplete;
    std::vector<std::string> open;
    bool rootSeen = false;
    while (at_ < t_.size()) {
      if (open.empty() && rootSeen) break;
      const size_t lt = t_.find('<', at_);
      if (lt == std::string::npos) return XmlDocumentCheck::Incomplete;
      at_ = lt;
      if (Starts("<!--")) {
        if (!SkipPast("-->")) return XmlDocumentCheck::Incomplete;
      } else if (Starts("<![CDATA[")) {
        if (!SkipPast("]]>")) return XmlDocumentCheck::Incomplete;
      } else if (Starts("<?")) {
        if (!SkipPast("?>")) return XmlDocumentCheck::Incomplete;
      } else if (Starts("</")) {
        at_ += 2;
        const std::string name = Name();
        SkipSpace();
        if (name.empty() || open.empty() || open.back() != name || at_ >= t_.size() || t_[at_] != '>')
          return XmlDocumentCheck::Incomplete;
        ++at_;
        open.pop_back();
      } else {
        ++at_;
        const std::string name = Name();
        if (name.empty()) return XmlDocumentCheck::Incomplete;
        if (!rootSeen && LowerAscii(name) == "html") return XmlDocumentCheck::Html;
        rootSeen = true;
        bool selfClosed = false;
        if (!Attributes(selfClosed)) return XmlDocumentCheck::Incomplete;
        if (!selfClosed) {
          if (open.size() >= kDeepest) return XmlDocumentCheck::Incomplete;
          open.push_back(name);
        }
      }
    }
    if (!open.empty() || !rootSeen) return XmlDocumentCheck::Incomplete;
    // After the root: white space, comments and processing instructions only.
    for (;;) {
      SkipSpace();
      if (at_ >= t_.size()) return XmlDocumentCheck::Whole;
      if (Starts("<!--")) {
        if (!SkipPast("-->")) return XmlDocumentCheck::Incomplete;
      } else if (Starts("<?")) {
        if (!SkipPast("?>")) return XmlDocumentCheck::Incomplete;
      } else {
        return XmlDocumentCheck::Incomplete;
      }
    }
  }

 private:
  bool Starts(const char* s) const { return t_.compare(at_, std::char_traits<char>::length(s), s) == 0; }
  bool StartsNoCase(const char* s) const {
    const size_t n = std::char_traits<char>::length(s);
    return LowerAscii(t_.substr(at_, n)) == LowerAscii(s);
  }
  bool SkipPast(const char* end) {
    const size_t found = t_.find(end, at_ + 1);
    if (found == std::string::npos) return false;
    at_ = found + std::char_traits<char>::length(end);
    return true;
  }
  // "<!DOCTYPE name ... [ internal subset ] >", quoted texts skipped.
  bool SkipDocumentType() {
    int brackets = 0;
    char quote = 0;
    for (++at_; at_ < t_.size(); ++at_) {
      const char c = t_[at_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++brackets;
      } else if (c == ']') {
        --brackets;
      } else if (c == '>' && brackets <= 0) {
        ++at_;
        return true;
      }
    }
    return false;
  }
  std::string Name() {
    const size_t from = at_;
    while (at_ < t_.size() && IsNameChar(static_cast<unsigned char>(t_[at_]))) ++at_;
    return t_.substr(from, at_ - from);
  }
  // name="value" pairs up to ">" or "/>".
  bool Attributes(bool& selfClosed) {
    for (;;) {
      SkipSpace();
      if (at_ >= t_.size()) return false;
      if (t_[at_] == '>') {
        ++at_;
        return true;
      }
      if (Starts("/>")) {
        at_ += 2;
        selfClosed = true;
        return true;
      }
      if (Name().empty()) return false;
      SkipSpace();
      if (at_ >= t_.size() || t_[at_] != '=') return false;
      ++at_;
      SkipSpace();
      if (at_ >= t_.size() || (t_[at_] != '"' && t_[at_] != '\'')) return false;
      const size_t close = t_.find(t_[at_], at_ + 1);
      if (close == std::string::npos) return false;
      at_ = close + 1;
    }
  }
  void SkipSpace() {
    while (at_ < t_.size() && IsSpace(t_[at_])) ++at_;
  }

  const std::string& t_;
  size_t at_ = 0;
};

}  // namespace

XmlDocumentCheck CheckXmlDocument(const std::string& text) { return XmlChecker(text).Run(); }
