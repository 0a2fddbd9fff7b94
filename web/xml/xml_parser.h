#pragma once

// The node tree the GNIS and GeoNames digesters were written against, over the one XML
// reader (ReadXmlAnswer, markup_page.h): libxml2 reads the text, without the network, an
// outside document type or an entity the text declares. It never raises: a text that is
// not well-formed XML, or declares entities, gives an empty root, and `Problem()` says why.
// A node's value is its own text (the text directly inside it, white space folded),
// references read ("&amp;" is "&"); comments and processing instructions are not kept.
// Counts and indexes are 1-based; an index of 0 means "none".

#include <memory>
#include <string>
#include <utility>
#include <vector>

class XmlNodeClass {
 public:
  XmlNodeClass() = default;
  // Dismantles the subtree without recursion, so a deeply nested page cannot exhaust
  // the stack.
  ~XmlNodeClass();
  XmlNodeClass(const XmlNodeClass&) = delete;
  XmlNodeClass& operator=(const XmlNodeClass&) = delete;

  const std::string& NodeTag() const { return tag_; }
  void SetNodeTag(const std::string& value) { tag_ = value; }
  const std::string& NodeValue() const { return value_; }
  void SetNodeValue(const std::string& value) { value_ = value; }
  // Set by the digesters' own trees; the reader keeps no comments or instructions.
  const std::string& NodeComment() const { return comment_; }
  void SetNodeComment(const std::string& value) { comment_ = value; }
  const std::string& NodeInstruction() const { return instruction_; }
  void SetNodeInstruction(const std::string& value) { instruction_ = value; }
  // The ancestors' path: "" for the root, else the parent's path + "<" + parent tag + "<".
  const std::string& NodeParents() const { return parents_; }
  void SetNodeParents(const std::string& value) { parents_ = value; }
  int NodeLevel() const { return level_; }
  void SetNodeLevel(int value) { level_ = value; }

  long NodeAttributeCount() const { return static_cast<long>(attributes_.size()); }
  long NodeAttributeIndex() const { return attributeIndex_; }
  void SetNodeAttributeIndex(long value);
  // Name and value of the current attribute; "" when there is none (setting does nothing).
  std::string NodeAttributeTag() const;
  void SetNodeAttributeTag(const std::string& value);
  std::string NodeAttributeValue() const;
  void SetNodeAttributeValue(const std::string& value);
  // Appends a pair and makes it current; one leading and one trailing double quote are
  // taken off the value.
  void AddAttribute(const std::string& attributeTag, const std::string& attributeValue);

  // Appends an empty child, makes it current and hands it back.
  XmlNodeClass& AddChildNode();
  long ChildNodeCount() const { return static_cast<long>(children_.size()); }
  long ChildNodeIndex() const { return childIndex_; }
  void SetChildNodeIndex(long value);
  // The current child, or nullptr when the index is 0.
  XmlNodeClass* ChildNode() const;

 private:
  friend class XmlParserClass;  // the reader fills the attributes in place
  std::string tag_, value_, comment_, instruction_, parents_;
  int level_ = 0;
  std::vector<std::pair<std::string, std::string>> attributes_;
  long attributeIndex_ = 0;
  std::vector<std::unique_ptr<XmlNodeClass>> children_;
  long childIndex_ = 0;
};

class XmlParserClass {
 public:
  XmlParserClass();

  // Reads the text into a new tree, replacing the previous one; "" gives an empty root.
  void ParseXmlText(const std::string& xmlTextToParse);

  // The root of the last text read: what precedes the document element (instructions,
  // comments, text) and the document element as its child.
  const XmlNodeClass& RootNodeLast() const { return *root_; }
  long ChildNodeCount() const { return root_->ChildNodeCount(); }
  // Passed to the root when 0 <= value <= the root's child count, otherwise ignored.
  void SetChildNodeIndex(long value);
  long ChildNodeIndex() const { return root_->ChildNodeIndex(); }
  XmlNodeClass* ChildNode() const { return root_->ChildNode(); }

  // Why the last text gave an empty root ("the XML text is not well-formed XML (line 1:
  // ...)"); "" when it was read, or was empty.
  const std::string& Problem() const { return problem_; }
  // Kept for the digesters that pass it on; reading does not depend on it.
  bool UseDoubleWidthDiacritics() const { return useDoubleWidthDiacritics_; }
  void SetUseDoubleWidthDiacritics(bool value) { useDoubleWidthDiacritics_ = value; }

 private:
  std::unique_ptr<XmlNodeClass> root_;
  std::string problem_;
  bool useDoubleWidthDiacritics_ = false;
};

// The one reader the digesters share.
XmlParserClass& SharedXmlParser();
