/*
 * Sorts an answer by reading it fully as XML first; the sniff of its opening decides only when
 * that reading fails.
 */
#include "web/xml/xml_check.h"

#include "record/text/text_helpers.h"
#include "web/xml/markup_page.h"

bool OpensAsHtml(std::string_view body) {
  size_t at = body.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\t' || body[at] == '\r' || body[at] == '\n')) ++at;
  // 14 is the length of "<!doctype html", the longer of the two openings.
  const std::string start = LowerAscii(std::string(body.substr(at, 14)));
  return start.rfind("<!doctype html", 0) == 0 || start.rfind("<html", 0) == 0;
}

XmlDocumentCheck CheckXmlDocument(const std::string& text) {
  const MarkupPage page = ReadXmlAnswer(text, "the XML answer");
  // This test must come before the one on Read, which is false for such a page too and would hide
  // the reason.
  if (page.EntitiesDeclared) return XmlDocumentCheck::DeclaresEntities;
  if (!page.Read) return OpensAsHtml(text) ? XmlDocumentCheck::Html : XmlDocumentCheck::Incomplete;
  for (const MarkupNode& child : page.Root.Children) {
    if (child.IsText) continue;
    // XHTML is well-formed XML, and still a page: its root's local name tells.
    const size_t colon = child.Name.rfind(':');
    const std::string local = LowerAscii(colon == std::string::npos ? child.Name : child.Name.substr(colon + 1));
    return local == "html" ? XmlDocumentCheck::Html : XmlDocumentCheck::Whole;
  }
  return XmlDocumentCheck::Incomplete;
}
