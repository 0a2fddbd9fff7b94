#pragma once

// The splitter's plain scanner of the common form of MARCXML (see marcxml_splitter.h):
// where it stands in the document, and what the parser needs to read on from there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sources/files/marcxml_splitter.h"

struct MarcXmlRecordSplitter::Scan {
    enum class At : unsigned char { Prolog, Content, Epilog };
    // A place as the parser counts it: line, and characters from the line's start (from 1).
    struct Spot {
        long line = 1;
        long column = 1;
    };
    // The next octet to read (a document offset), its line, where that line begins, and the
    // UTF-8 continuation octets between there and the octet (the column counts characters).
    struct Cursor {
        long long pos = 0;
        long line = 1;
        long long lineStart = 0;
        long long continuations = 0;
        Spot Here() const { return {line, static_cast<long>(pos - lineStart - continuations + 1)}; }
    };
    // A tag as written, where it begins.
    struct Kept {
        std::string text;
        long long start = 0;
        Spot spot;
    };

    At at = At::Prolog;
    Cursor cursor;
    std::string prolog;  // the octets before the root element
    Kept rootStart;
    Kept rootEnd;  // once the root element has ended
    bool rootEnded = false;
    std::vector<Kept> outside;  // open elements below the root and outside any record, outermost first
    Spot recordSpot;            // where the open record's start tag begins
    // The last tag or comment read: where it begins and ends, and whether it ended an element.
    struct Markup {
        long long start = 0, end = 0;
        Spot startSpot, endSpot;
        bool endsElement = false;
        // Field by field: an aggregate put together on the stack and copied in whole is
        // read back before its parts are stored, which stalls the processor on every tag.
        void Set(long long from, long long to, Spot fromSpot, Spot toSpot, bool ends) {
            start = from;
            end = to;
            startSpot.line = fromSpot.line;
            startSpot.column = fromSpot.column;
            endSpot.line = toSpot.line;
            endSpot.column = toSpot.column;
            endsElement = ends;
        }
    };
    Markup markup;
    // The open elements: where each one's name as written stands in `names` (or the name
    // itself where it is one the reader reads, written without a prefix), its length and its
    // prefix's, its namespace (nullptr: none; kept by the splitter's scopes), and whether it
    // is in `outside`.
    struct Open {
        size_t nameStart;
        unsigned nameLength, prefixLength;
        const char* uri;
        const char* name;
        bool kept;
    };
    std::vector<Open> open;
    std::string names;

    // One start tag's names, declarations and attributes, handed to the callbacks as the
    // parser hands them (names and URIs NUL-terminated in `scratch`).
    struct Declared {
        std::string_view prefix, uri;
        const char* prefixName = nullptr;
        const char* uriName = nullptr;
    };
    // Made in place where it is read (not zeroed first: that costs a block store per attribute).
    struct Attribute {
        Attribute(std::string_view name, std::string_view prefix, std::string_view local, size_t valueBegin,
                  size_t valueEnd, bool decoded, bool hasPrefix)
            : name(name), prefix(prefix), local(local), valueBegin(valueBegin), valueEnd(valueEnd),
              decoded(decoded), hasPrefix(hasPrefix) {}
        std::string_view name, prefix, local;
        size_t valueBegin, valueEnd;  // in the buffer, or in `values` when decoded
        bool decoded;
        bool hasPrefix;
        const char* uri = nullptr;
    };
    std::string scratch;
    std::string values;  // attribute values the parser would hand on otherwise than written
    std::string reference;  // the character a reference names
    std::vector<Declared> declared;
    std::vector<Attribute> attributes;
    std::vector<const char*> namespacePointers;
    std::vector<const char*> attributePointers;

    MarcXmlRecordSplitter::ScanResult Content(MarcXmlRecordSplitter& splitter);
    MarcXmlRecordSplitter::ScanResult Outside(MarcXmlRecordSplitter& splitter, size_t i);
    MarcXmlRecordSplitter::ScanResult Text(MarcXmlRecordSplitter& splitter, size_t i);
    MarcXmlRecordSplitter::ScanResult Reference(MarcXmlRecordSplitter& splitter, size_t i);
    MarcXmlRecordSplitter::ScanResult Comment(MarcXmlRecordSplitter& splitter, size_t i);
    MarcXmlRecordSplitter::ScanResult Declaration(MarcXmlRecordSplitter& splitter);
    MarcXmlRecordSplitter::ScanResult StartTag(MarcXmlRecordSplitter& splitter, size_t i);
    MarcXmlRecordSplitter::ScanResult ReadAttributes(MarcXmlRecordSplitter& splitter, size_t& j, Cursor& cur,
                                                     bool& empty, long& closeLine);
    MarcXmlRecordSplitter::ScanResult Resolve(MarcXmlRecordSplitter& splitter, std::string_view prefix,
                                              const char*& uri);
    MarcXmlRecordSplitter::ScanResult EndTag(MarcXmlRecordSplitter& splitter, size_t i);
    void Begin(MarcXmlRecordSplitter& splitter, size_t i, size_t j, const Cursor& cur, bool empty, long closeLine,
               std::string_view qualified, size_t prefixLength, const char* localName, const char* prefixName,
               const char* uri, const char* writtenName);
    // The open start tags (and the root's end) the parser reads before `from`, each where it
    // stood, with blanks between them, the prolog first.
    std::string Head(long long from, Spot to, bool afterEnd) const;
};
