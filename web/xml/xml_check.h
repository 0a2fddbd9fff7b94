#pragma once

// Whether an answer is one whole XML document: the tolerant reader of xml_parser.h
// takes any text and never complains, so a fetch checks an XML answer first. The check
// is the part of well-formedness that tells a whole answer from a cut-off one or from
// an HTML page: one root element, every element closed by its own end tag, comments,
// CDATA sections, processing instructions and the document type skipped whole, and
// nothing but white space, comments and processing instructions after the root.

#include <string>

enum class XmlDocumentCheck {
  Whole,
  Html,        // the root is an "html" element (or the document type says html)
  Incomplete,  // cut off, or not XML
};

XmlDocumentCheck CheckXmlDocument(const std::string& text);
