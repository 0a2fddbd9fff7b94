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
//
// Most MARCXML documents are read by a plain scanner of the common form (UTF-8, no
// document type, elements and attributes with ASCII names, the predefined entities and
// character references, comments), which hands the parser's callbacks what the parser
// would. The scanner only accepts: at the first thing it is not sure of, well formed or
// not, the parser reads the document from there (after the start tags still open, each on
// its own line and column, so that the parser's lines, columns and verdicts are its own)
// and gives every verdict and message.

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
    // Whether the plain scanner may read the document (before the first Feed; on unless
    // set off), and whether it has read all of it so far.
    void SetPlainScan(bool on) { scanning_ = on; }
    bool PlainScanned() const { return scanning_; }

    // Called by the parser's callbacks.
    struct Callbacks;
    // The plain scanner (marcxml_scan.h): what it made of a piece of the document (read,
    // more must come to tell, or left to the parser).
    enum class ScanResult : unsigned char { Read, More, Doubt };
    struct Scan;

private:
    struct Scope {
        std::vector<std::pair<std::string, std::string>> Bindings;  // prefix ("" default), URI
    };
    // Where a start tag's "<" stands in the document and the line of its ">"; nullptr: the
    // parser's place says.
    struct TagPlace {
        long long start;
        long line;
    };
    // The callbacks run for every element and text of a file: what they do inside a record
    // stands here, where the scanner's calls take it in; a record's start and end are
    // called from them.
    void StartElement(const char* localName, const char* prefix, const char* uri, int namespaceCount,
                      const char** namespaces, int attributeCount, const char** attributes,
                      const TagPlace* place = nullptr) {
        Scope& scope = scopes_.emplace_back();
        if (namespaceCount > 0) slimUri_ = nullptr;
        for (int i = 0; i < namespaceCount; ++i) {
            const char* declared = namespaces[2 * i];
            const char* bound = namespaces[2 * i + 1];
            scope.Bindings.emplace_back(declared ? declared : "", bound ? bound : "");
        }
        if (recordDepth_ < 0) {
            StartOutsideRecord(localName, prefix, uri, attributeCount, attributes, place);
            return;
        }
        NoteBindingsUsed(prefix, uri, attributeCount, attributes);
        if (gathering_) OpenElement(localName, prefix, uri, attributeCount, attributes);
    }
    // `end`: the offset just past the end tag (-1: the parser's place).
    void EndElement(const char*, const char*, long long end = -1) {
        if (gathering_ && !open_.empty()) {
            MarcXmlElement& element = elements_.Elements[static_cast<size_t>(open_.back())];
            element.textEnd = elements_.Text.size();
            element.end = static_cast<int>(elements_.Elements.size());
            open_.pop_back();
        }
        if (recordDepth_ == static_cast<int>(scopes_.size())) EndRecord(end);
        if (!scopes_.empty()) scopes_.pop_back();
    }
    void Characters(const char* text, int length) {
        if (!gathering_ || length <= 0) return;
        elements_.Text.append(text, static_cast<size_t>(length));
        if (elements_.Text.size() > kLongestGatheredText) gathering_ = false;
    }
    // The reader's own parse of a record text stops at a depth of 256 elements and at a text
    // node of 10,000,000 octets; a record that comes near either is left to that parse.
    static constexpr size_t kDeepestGathered = 128;
    static constexpr size_t kLongestGatheredText = 8 << 20;
    void StartOutsideRecord(const char* localName, const char* prefix, const char* uri, int attributeCount,
                            const char** attributes, const TagPlace* place);
    void EndRecord(long long end);
    void OpenElement(const char* localName, const char* prefix, const char* uri, int attributeCount,
                     const char** attributes);
    // The prefixes of an element of the open record and of its attributes that a declaration
    // outside the record binds are noted, so that the record's text declares them too and
    // reads on its own as it reads in the document (the record's own prefix has its
    // declaration). An element written with the record's own prefix (the common case) needs
    // nothing noted.
    void NoteBindingsUsed(const char* prefix, const char* uri, int attributeCount, const char** attributes) {
        if (uri != nullptr && !(prefix == nullptr ? recordPrefix_.empty() : recordPrefix_ == prefix))
            NoteBindingUsed(prefix != nullptr ? prefix : "");
        for (int i = 0; i < attributeCount; ++i) {
            const char* const* attribute = attributes + 5 * static_cast<size_t>(i);
            if (attribute[1] != nullptr && attribute[2] != nullptr) NoteBindingUsed(attribute[1]);
        }
    }
    void NoteBindingUsed(std::string_view prefix);
    bool DocumentReadsAlike() const;
    void Error(int level, int line, int column, const char* message);
    void ConversionFailed();
    std::string BindingOf(const std::string& prefix) const;
    void KeepProlog(std::string_view prolog);
    void Discard();
    long long Consumed() const;
    void ParseChunks(std::string_view text, bool last);

    void ScanFed(bool last);
    void HandOver();
    long long ScanKeepsFrom() const;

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
    // The last declaration made for a record's start tag, of that prefix and URI.
    std::string declaration_;
    std::string declaredPrefix_;
    std::string declaredUri_;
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
    // The namespace of the open record's last element that declared none, where it is the
    // MARC 21 slim namespace: its elements after it name that namespace by the same pointer.
    // A namespace is only ever handed by a pointer it did not have before where an element
    // declares one, and then this is forgotten.
    const char* slimUri_ = nullptr;
    std::deque<MarcXmlRecordText> ready_;
    long found_ = 0;
    bool failed_ = false;
    bool ended_ = false;
    std::string problem_;

    // The parser reads the octet at document offset `o` as its octet `o - shift_` (after the
    // scanner handed over, the parser reads the open start tags first).
    long long shift_ = 0;
    // Records that begin before this offset are the parser's second reading of what the
    // scanner read, and are not handed out again.
    long long replayFrom_ = 0;
    bool scanning_ = true;
    bool fedOnce_ = false;
    // While the scanner reads: where each piece fed begins, of those still in the buffer.
    std::deque<long long> pieceStarts_;
    std::unique_ptr<Scan> scan_;
};
