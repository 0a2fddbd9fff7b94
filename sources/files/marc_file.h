#pragma once

// Reads MARC records one at a time from a file and hands each back as text, unparsed:
// ISO 2709 records (anything between records skipped; an early record terminator cuts
// the record), segmented files (five-character headers: a type digit 0-3 and a length
// that counts the header) and MARCXML files (each record element from its start tag to
// its end tag, found by a real XML parser: see marcxml_splitter.h). The format is decided
// when the file is opened; a UTF-8 byte-order mark at the start is skipped. Octets are
// passed on unconverted.
//
// A MARCXML file is told by its first element (after a byte-order mark, blanks, comments,
// processing instructions and a document type declaration): "collection" or "record",
// unprefixed, "marc:", "marcxml:" or a prefix its start tag binds to the MARC 21 slim
// namespace. A file that begins with an XML declaration is MARCXML whatever follows.
//
// What could not be read (a file that ends inside a record, a place where the XML is not
// well formed, a segment that is not one) is told in ReadProblems(), one line each, with
// its place in the file.
//
// Only a regular file (or a link to one) is read, and only up to the size it had when it
// was opened: a device, a pipe or a socket is refused by name, and a file that grows
// while it is read is read up to that size, which is told.

#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

class MarcXmlRecordSplitter;
struct MarcXmlRecordElements;
class Utf8MarcRecordClass;
struct Iso2709Span;

class Utf8MarcFileClass {
public:
    enum class Format { Iso2709, Segmented, MarcXml };

    Utf8MarcFileClass();
    ~Utf8MarcFileClass();
    Utf8MarcFileClass(const Utf8MarcFileClass&) = delete;
    Utf8MarcFileClass& operator=(const Utf8MarcFileClass&) = delete;

    // Closes any open file, then opens this one and tests its format. A file that cannot
    // be opened, or holds fewer than 29 octets, leaves no file open.
    void OpenFile(const std::string& marcFileName);
    // True with the next record in `record`; false (and `record` empty) when there is
    // none. The first false closes the file.
    bool ReadNextRecord(std::string& record);
    void CloseFile();
    void SetUseDoubleWidthDiacritics(bool value);

    Format FileFormat() const { return format_; }
    bool EndOfFile() const { return endFlag_; }
    // What the reader could not read in the file opened last, one line each ("" when it
    // read the whole file, or no file is open).
    const std::string& ReadProblems() const { return problems_; }
    // False when part of the file could not be read: it could not be opened, held no
    // record, ended inside one, or holds a place where its XML or segments are broken.
    // Octets skipped between records (other than a short run of line ends, blanks, NULs or
    // an end-of-file mark), a record length that is no number and a field terminator
    // inside a field make it false too.
    bool ReadWhole() const { return whole_; }
    // The number of records handed out since the file was opened.
    long RecordsRead() const { return recordsRead_; }
    // Where the record read last begins: "line N" in a MARCXML file, "octet N" (1-based)
    // otherwise.
    std::string RecordPlace() const;

    // Reads the MARCXML record read last, whose text is `text`, into `record`
    // (Utf8MarcRecordClass::SetXmlRecordIn): from the elements the file's parser found
    // while it found the record, else by parsing the text.
    void LoadXmlRecord(Utf8MarcRecordClass& record, const std::string& text) const;
    // Whether LoadXmlRecord reads the record read last from its parser's elements.
    bool XmlRecordParsed() const { return xmlParsed_; }

    // Whether the first octets of a file (a byte-order mark skipped) make it MARCXML.
    static bool LooksLikeMarcXml(const std::string& head);

private:
    bool NextChar(char& c);
    bool ReadChars(size_t count, std::string& out);
    // The next `count` octets of the file (at most) from `into` on; how many there were.
    size_t ReadCharsInto(char* into, size_t count);
    bool ReadIso2709(std::string& record);
    void DiscardIso2709(size_t count);
    void ReadMoreIso2709();
    bool DropIso2709RecordCutOff(const Iso2709Span& span);
    void TellIso2709RecordLength(const Iso2709Span& span, std::string& record);
    std::string Iso2709Place(long long offset) const;
    bool ReadSegmented(std::string& record);
    bool ReadMarcXml(std::string& record);
    bool Fail(std::string& record);
    void AddProblem(const std::string& line, bool lost = true);
    void TellNoLeader(long long offset, std::string_view found, const std::string& why);
    void NoteSkipped(size_t from, size_t count);
    void TellSkipped(bool atEnd);

    std::string fileName_;
    SizedFileReader file_;
    bool endFlag_ = true;
    bool atFileStart_ = false;
    Format format_ = Format::Iso2709;
    std::string pending_;
    size_t pendingPos_ = 0;
    // ISO 2709 octets read ahead (the first isoSize_ of isoBuffer_), the offset of the
    // next record in them, and whether the file has no more.
    std::string isoBuffer_;
    size_t isoSize_ = 0;
    size_t isoAt_ = 0;
    bool isoEnd_ = false;
    std::unique_ptr<Utf8MarcRecordClass> record_;
    std::unique_ptr<MarcXmlRecordSplitter> xml_;
    // The elements of the MARCXML record read last, when its parser gave them.
    std::unique_ptr<MarcXmlRecordElements> xmlElements_;
    bool xmlParsed_ = false;
    bool xmlFed_ = false;  // the whole file has gone to the XML parser
    // Each piece of a MARCXML file is read into this memory, which is never cleared first.
    std::unique_ptr<char[]> xmlPiece_;
    // A MARCXML file in UTF-16 (0 none, 1 little-endian, 2 big-endian) goes to the parser as
    // UTF-8; `utf16Carry_` holds the octets of a character a piece ends inside.
    int utf16_ = 0;
    std::string utf16Carry_;
    bool utf16Declared_ = false;  // the declaration's encoding was named UTF-8
    bool xmlProblemTold_ = false;
    long long consumed_ = 0;  // octets of the file taken so far (ISO 2709, segmented)
    long long recordOffset_ = 0;
    long recordLine_ = 0;
    long recordsRead_ = 0;
    std::string problems_;
    bool whole_ = true;
    bool skippedInput_ = false;  // octets between records were skipped
    // The run of octets being skipped: its file offset, its length, and whether it holds
    // more than filler.
    long long skipAt_ = 0;
    long long skipCount_ = 0;
    bool skipJunk_ = false;
};
