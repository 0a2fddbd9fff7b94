#pragma once

// The record elements of a MARCXML document, found by a real XML parser (libxml2's push
// parser) while the document arrives in pieces. A record element is one whose local name
// is "record" in the MARC 21 slim namespace or in no namespace, whatever its prefix, at
// any depth (a collection, a single record, an SRU answer), but not inside another.
//
// Each record comes back as the octets of the file from its "<" to the ">" of its end tag,
// unchanged but for two things: the namespace declarations of an ancestor (the collection)
// that bind the record's prefix and the other prefixes its elements and attributes use are
// copied into the record's start tag, and the document's
// declaration and document type go before it when it names an encoding other than UTF-8 or
// declares entities of its own, so that the record text reads the same on its own.
// Entities stay as written; no external entity or DTD is read.
//
// The parser stops at the first place where the document is not well formed; the records
// that ended before that place are handed out, and Problem() names the place (line and
// column) and the record that was not read.
//
// Beside its text each record comes with its elements as the reader reads them
// (Utf8MarcRecordClass::SetXmlRecordIn takes either), found by the same parse, where they
// are what a parse of the record's text alone gives: not for a document with a document
// type or a prolog the text carries, nor for a record nested deeper than the reader's
// parser goes, with a text longer than its text nodes hold, or with an attribute value
// that keeps an entity reference.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/xml/marcxml_elements.h"

struct MarcXmlRecordText {
    std::string Text;
    long Line = 0;  // the line of its start tag
    bool Parsed = false;  // Elements holds the record's elements
    MarcXmlRecordElements Elements;
};

class MarcXmlRecordSplitter {
public:
    MarcXmlRecordSplitter();
    ~MarcXmlRecordSplitter();
    MarcXmlRecordSplitter(const MarcXmlRecordSplitter&) = delete;
    MarcXmlRecordSplitter& operator=(const MarcXmlRecordSplitter&) = delete;

    // Parses the next piece of the document; `last` when none follows (the parser then
    // checks that every element was closed).
    void Feed(std::string_view piece, bool last);
    // The next record found so far, oldest first; false when none is waiting.
    bool NextRecord(MarcXmlRecordText& record);
    // True once the parser met a place where the document is not well formed.
    bool Failed() const { return failed_; }
    // One sentence naming that place and what was not read ("" while none).
    const std::string& Problem() const { return problem_; }
    // Records found so far (handed out or waiting).
    long RecordsFound() const { return found_; }
    // The elements of a record handed out and read: their memory serves a record to come.
    void GiveBack(MarcXmlRecordElements&& spent);

    // Called by the parser's callbacks.
    struct Callbacks;

private:
    struct Scope {
        std::vector<std::pair<std::string, std::string>> Bindings;  // prefix ("" default), URI
    };
    void StartElement(const char* localName, const char* prefix, const char* uri, int namespaceCount,
                      const char** namespaces, int attributeCount, const char** attributes);
    void EndElement(const char* localName, const char* uri);
    void Characters(const char* text, int length);
    void OpenElement(const char* localName, const char* prefix, const char* uri, int attributeCount,
                     const char** attributes);
    void NoteBindingsUsed(const char* prefix, const char* uri, int attributeCount, const char** attributes);
    void NoteBindingUsed(std::string_view prefix);
    bool DocumentReadsAlike() const;
    void Error(int level, int line, int column, const char* message);
    std::string BindingOf(const std::string& prefix) const;
    void KeepProlog(std::string_view prolog);
    void Discard();

    struct Parser;
    std::unique_ptr<Parser> parser_;
    // Octets of the document from offset `base_` on; earlier ones are no longer needed.
    std::string buffer_;
    long long base_ = 0;
    std::vector<Scope> scopes_;
    int recordDepth_ = -1;  // depth of the open record element, -1 outside one
    long long recordStart_ = -1;
    long recordLine_ = 0;
    std::string recordPrefix_;
    std::string recordBinding_;  // declaration to copy into the start tag, "" when none
    // The other prefixes the record uses that are bound outside it, with their URIs.
    std::vector<std::pair<std::string, std::string>> outsideBindings_;
    // What stands before the root element when a record cannot be read without it (an
    // internal document type subset, whose entities the records may use, or a declaration
    // of an encoding other than UTF-8): put before every record's text.
    std::string prolog_;
    bool rootSeen_ = false;
    // Whether the records' elements are gathered (the document's records read alike on their
    // own), whether the open record's still are, the elements so far and those still open.
    bool gather_ = false;
    bool gathering_ = false;
    MarcXmlRecordElements elements_;
    std::vector<MarcXmlRecordElements> spare_;  // given back, for the next records
    std::vector<int> open_;
    std::deque<MarcXmlRecordText> ready_;
    long found_ = 0;
    bool failed_ = false;
    bool ended_ = false;
    std::string problem_;
};
