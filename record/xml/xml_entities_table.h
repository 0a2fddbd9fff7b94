#pragma once

// The named character references XmlUnconditionText knows (generated table). Each row
// answers to its name and, when `NumericKey` is not empty, to "#" and its decimal code
// point; `Output` is the UTF-8 text the reference becomes.
struct XmlEntityRow {
    const char* Name;
    const char* NumericKey;
    const char* Output;
};

extern const XmlEntityRow kXmlEntityRows[];
extern const int kXmlEntityRowCount;
