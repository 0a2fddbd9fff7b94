/*
 * Copies the tree ReadXmlAnswer gives into nodes that each carry a cursor for a current attribute
 * and a current child. A parse replaces the whole tree, so node pointers and references taken from
 * an earlier one dangle afterwards. Since SharedXmlParser hands every caller the same instance, a
 * second parse through it also ends the first caller's tree.
 */
#include "web/xml/xml_parser.h"

#include "platform/events.h"
#include "record/text/text_helpers.h"
#include "web/xml/markup_page.h"

XmlNodeClass::~XmlNodeClass() {
  std::vector<std::unique_ptr<XmlNodeClass>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<XmlNodeClass> node = std::move(pending.back());
    pending.pop_back();
    // Taking the children out before the node dies leaves its own destructor nothing to descend
    // into.
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
  }
}

void XmlNodeClass::SetNodeAttributeIndex(long value) {
  // An index out of range clears the cursor to 0 instead of keeping the old one.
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
  // The second emptiness test matters for a value that is a single quote mark: the line above has
  // already emptied it.
  if (!value.empty() && value.back() == '"') value.pop_back();
  attributes_.emplace_back(attributeTag, value);
  attributeIndex_ = NodeAttributeCount();
}

XmlNodeClass& XmlNodeClass::AddChildNode() {
  children_.push_back(std::make_unique<XmlNodeClass>());
  childIndex_ = ChildNodeCount();
  // The reference survives later additions, because the vector holds pointers and growing it moves
  // no node.
  return *children_.back();
}

void XmlNodeClass::SetChildNodeIndex(long value) { childIndex_ = value >= 1 && value <= ChildNodeCount() ? value : 0; }

XmlNodeClass* XmlNodeClass::ChildNode() const {
  return childIndex_ >= 1 && childIndex_ <= ChildNodeCount() ? children_[childIndex_ - 1].get() : nullptr;
}

namespace {

// One answer element and the node it becomes, for the copy that walks without recursion.
struct Pending {
  const MarkupNode* from;
  XmlNodeClass* into;
};

}  // namespace

XmlParserClass::XmlParserClass() : root_(std::make_unique<XmlNodeClass>()) {}

void XmlParserClass::SetChildNodeIndex(long value) {
  // Unlike the node's own setter, a bad index changes nothing: with 3 children, 5 keeps the
  // current child here but would give 0 there.
  if (value >= 0 && value <= root_->ChildNodeCount()) root_->SetChildNodeIndex(value);
}

void XmlParserClass::ParseXmlText(const std::string& xmlTextToParse) {
  root_ = std::make_unique<XmlNodeClass>();
  problem_.clear();
  // Returning before the reader runs keeps Problem() empty for empty text.
  if (xmlTextToParse.empty()) return;
  const MarkupPage answer = ReadXmlAnswer(xmlTextToParse, "the XML text");
  if (!answer.Read) {
    problem_ = answer.Problem;
    return;
  }
  std::vector<Pending> pending{{&answer.Root, root_.get()}};
  while (!pending.empty()) {
    const Pending step = pending.back();
    pending.pop_back();
    YieldToEvents();
    XmlNodeClass& node = *step.into;
    node.SetNodeValue(step.from->ShownOwnText());
    // Pairs go in directly because AddAttribute would strip quote marks that belong to the value.
    for (const auto& [name, value] : step.from->Attributes) node.attributes_.emplace_back(name, value);
    // The root's path and tag are both empty, so its children get "<<"; children of a top element
    // "a" get "<<<a<".
    const std::string path = node.NodeParents() + "<" + node.NodeTag() + "<";
    for (const MarkupNode& child : step.from->Children) {
      if (child.IsText) continue;
      XmlNodeClass& added = node.AddChildNode();
      added.SetNodeTag(child.Name);
      added.SetNodeLevel(node.NodeLevel() + 1);
      added.SetNodeParents(path);
      // The last child is taken up first, but sibling order holds since all are already attached.
      pending.push_back({&child, &added});
    }
    // As each addition leaves them: the last attribute and the last child current.
    node.SetNodeAttributeIndex(node.NodeAttributeCount());
  }
}

XmlParserClass& SharedXmlParser() {
  static XmlParserClass parser;
  return parser;
}
