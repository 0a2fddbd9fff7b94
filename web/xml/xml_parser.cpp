#include "web/xml/xml_parser.h"

#include "platform/events.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

XmlNodeClass::~XmlNodeClass() {
  std::vector<std::unique_ptr<XmlNodeClass>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<XmlNodeClass> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
  }
}

void XmlNodeClass::SetNodeAttributeIndex(long value) {
  attributeIndex_ = value > 0 && value <= NodeAttributeCount() ? value : 0;
}

std::string XmlNodeClass::NodeAttributeTag() const {
  return attributeIndex_ > 0 && attributeIndex_ <= NodeAttributeCount() ? attributes_[attributeIndex_ - 1].first : "";
}

void XmlNodeClass::SetNodeAttributeTag(const std::string& value) {
  if (attributeIndex_ > 0 && attributeIndex_ <= NodeAttributeCount()) attributes_[attributeIndex_ - 1].first = value;
}

std::string XmlNodeClass::NodeAttributeValue() const {
  return attributeIndex_ > 0 && attributeIndex_ <= NodeAttributeCount() ? attributes_[attributeIndex_ - 1].second : "";
}

void XmlNodeClass::SetNodeAttributeValue(const std::string& value) {
  if (attributeIndex_ > 0 && attributeIndex_ <= NodeAttributeCount()) attributes_[attributeIndex_ - 1].second = value;
}

void XmlNodeClass::AddAttribute(const std::string& attributeTag, const std::string& attributeValue) {
  std::string value = attributeValue;
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  if (!value.empty() && value.back() == '"') value.pop_back();
  attributes_.emplace_back(attributeTag, value);
  attributeIndex_ = NodeAttributeCount();
}

XmlNodeClass& XmlNodeClass::AddChildNode() {
  children_.push_back(std::make_unique<XmlNodeClass>());
  childIndex_ = ChildNodeCount();
  return *children_.back();
}

void XmlNodeClass::SetChildNodeIndex(long value) { childIndex_ = value >= 1 && value <= ChildNodeCount() ? value : 0; }

XmlNodeClass* XmlNodeClass::ChildNode() const {
  return childIndex_ >= 1 && childIndex_ <= ChildNodeCount() ? children_[childIndex_ - 1].get() : nullptr;
}

namespace {

bool IsFoldedSpace(char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The character source: the text, then what the reader pushed back in front of it.
class CharacterSource {
 public:
  explicit CharacterSource(const std::string& text) : text_(text) {}

  // False (and no current character) at the end of the text.
  bool Read() {
    if (pushedAt_ < pushedBack_.size()) {
      current = pushedBack_[pushedAt_++];
      if (pushedAt_ == pushedBack_.size()) {
        pushedBack_.clear();
        pushedAt_ = 0;
      }
      return have = true;
    }
    if (position_ < text_.size()) {
      current = text_[position_++];
      // A long page keeps the window responsive without paying for a yield per octet.
      if ((position_ & 0xFFF) == 0) YieldToEvents();
      return have = true;
    }
    current = 0;
    return have = false;
  }

  bool SkipWhiteSpace() {
    while (Read()) {
      if (!IsFoldedSpace(current)) return true;
    }
    return false;
  }

  // The characters up to `stop`, which is consumed and not gathered; `have` tells
  // whether it was found before the end.
  std::string ReadUpTo(char stop) {
    std::string gathered;
    while (Read() && current != stop) gathered += current;
    return gathered;
  }

  void PushBack(const std::string& text) { pushedBack_ += text; }

  char current = 0;
  bool have = false;

 private:
  const std::string& text_;
  size_t position_ = 0;
  std::string pushedBack_;
  size_t pushedAt_ = 0;
};

std::string Fold(std::string text) {
  for (size_t i = text.size(); i >= 1; --i) {
    if (!IsFoldedSpace(text[i - 1])) continue;
    if (i == 1 || i == text.size())
      text.erase(i - 1, 1);
    else
      text[i - 1] = ' ';
  }
  const bool began = !text.empty() && text.front() == ' ';
  const bool ended = !text.empty() && text.back() == ' ';
  text = TrimBlanks(text);
  if (began) text.insert(0, 1, ' ');
  if (ended) text += ' ';
  // Runs of blanks from the second character on become one blank.
  std::string folded;
  folded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (i >= 2 && text[i] == ' ' && text[i - 1] == ' ') continue;
    folded += text[i];
  }
  return folded;
}

void AppendJoined(std::string& to, const std::string& piece) {
  if (!to.empty()) to += "\r\n";
  to += piece;
}

long CountAngles(const std::string& text) {
  long count = 0;
  for (char c : text) count += c == '<' || c == '>';
  return count;
}

void ReadAttributes(XmlNodeClass& node, std::string rest) {
  while (!rest.empty()) {
    std::string name;
    UtliMiscNonUtf8::SplitAtFirst(rest, name, "=");
    std::string value;
    if (!rest.empty() && rest.front() == '"') {
      size_t close = rest.find('"', 1);
      value = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      rest = close == std::string::npos ? std::string() : TrimBlanks(rest.substr(close + 1));
    } else {
      UtliMiscNonUtf8::SplitAtFirst(rest, value, " ");
    }
    if (!name.empty()) node.AddAttribute(name, value);
  }
}

}  // namespace

XmlParserClass::XmlParserClass() : root_(std::make_unique<XmlNodeClass>()) {}

void XmlParserClass::SetChildNodeIndex(long value) {
  if (value >= 0 && value <= root_->ChildNodeCount()) root_->SetChildNodeIndex(value);
}

void XmlParserClass::ParseXmlText(const std::string& xmlTextToParse) {
  root_ = std::make_unique<XmlNodeClass>();
  const std::string padded = " " + noClosingTags_ + " ";
  auto hasNoClosingTag = [&](const std::string& name) { return padded.find(" " + name + " ") != std::string::npos; };
  CharacterSource source(xmlTextToParse);
  // The open nodes, innermost last; each is read by the same steps, a child's reading
  // suspending its parent's.
  std::vector<XmlNodeClass*> open{root_.get()};
  enum class Step { SkipSpace, Text, AfterAngle, ChildDone };
  Step step = Step::SkipSpace;
  auto finish = [&] {
    open.pop_back();
    step = Step::ChildDone;
  };
  while (!open.empty()) {
    XmlNodeClass& node = *open.back();
    switch (step) {
      case Step::SkipSpace:
        if (!source.SkipWhiteSpace())
          finish();
        else
          step = source.current == '<' ? Step::AfterAngle : Step::Text;
        break;
      case Step::Text:
        node.value_ += source.current;
        node.value_ += Fold(source.ReadUpTo('<'));
        step = source.have ? Step::AfterAngle : Step::SkipSpace;
        break;
      case Step::AfterAngle: {
        if (!source.Read()) {
          finish();
          break;
        }
        const char first = source.current;
        if (first == '?') {
          AppendJoined(node.instruction_, Fold(source.ReadUpTo('>')));
          step = Step::SkipSpace;
        } else if (first == '!') {
          // A "<" inside the item (an internal subset) holds it open past its first ">".
          std::string joined;
          for (;;) {
            joined += Fold(source.ReadUpTo('>'));
            if (CountAngles(joined) % 2 == 0) break;
            joined += '>';
          }
          AppendJoined(node.comment_, joined);
          step = Step::SkipSpace;
        } else if (first == '/') {
          if (source.ReadUpTo('>') == node.tag_)
            finish();
          else
            step = Step::SkipSpace;
        } else {
          const std::string tagText = first + Fold(source.ReadUpTo('>'));
          if (tagText == "br/") {
            source.current = '|';
            step = Step::Text;
            break;
          }
          std::string rest = tagText, name;
          UtliMiscNonUtf8::SplitAtFirst(rest, name, " ");
          if (hasNoClosingTag(name)) rest += '/';
          if (!rest.empty() && rest.back() == '/') {
            rest.pop_back();
            source.PushBack("</" + name + ">");
          }
          XmlNodeClass& child = node.AddChildNode();
          child.tag_ = std::move(name);
          ReadAttributes(child, rest);
          child.level_ = node.level_ + 1;
          child.parents_ = node.parents_ + "<" + node.tag_ + "<";
          open.push_back(&child);
          step = Step::SkipSpace;
        }
        break;
      }
      case Step::ChildDone: {
        const XmlNodeClass* child = node.ChildNode();
        if (child && node.NodeTag() == "langmaterial" && child->NodeTag() == "language")
          node.SetNodeValue(RemoveRepeatedCharacters(node.NodeValue() + " " + child->NodeValue(), " "));
        if (hasNoClosingTag(node.NodeTag()))
          finish();
        else
          step = Step::SkipSpace;
        break;
      }
    }
  }
}

XmlParserClass& SharedXmlParser() {
  static XmlParserClass parser;
  return parser;
}
