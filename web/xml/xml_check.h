#pragma once

// Whether an answer is one whole XML document, as libxml2 reads it (ReadXmlAnswer,
// markup_page.h): a cut-off or malformed answer, an HTML page and a document that
// declares entities of its own are told apart, so that a fetch can name what it got.

#include <string>
#include <string_view>

enum class XmlDocumentCheck {
  Whole,
  Html,              // the root is an "html" element, or the answer opens as an HTML page
  Incomplete,        // cut off, or not XML
  DeclaresEntities,  // its document type declares entities of its own
};

XmlDocumentCheck CheckXmlDocument(const std::string& text);

// Whether the answer's first octets (after a byte-order mark and white space) open an
// HTML page: "<!doctype html" or "<html", in any case. A sniff of the start, not a reading.
bool OpensAsHtml(std::string_view body);
