#pragma once

// One record read once and handed on as it is: the parsed record, what its read found and
// mended (its load report, kept as the read gave it), and its ISO 2709 text, written only
// when a step asks for it and kept until the record changes (the record's revision count
// tells). A step that must not touch the record it was given works on Copy().

#include <memory>
#include <string>

class Utf8MarcRecordClass;

class ParsedMarcRecord {
public:
    // An empty record with the record's default settings, made when first asked for (the
    // session holds several for places a run may never fill, and making a record object
    // reads the user's record settings).
    ParsedMarcRecord();
    // Holds `record` as it stands; its load report is the record's now.
    explicit ParsedMarcRecord(std::unique_ptr<Utf8MarcRecordClass> record);
    ~ParsedMarcRecord();
    ParsedMarcRecord(ParsedMarcRecord&&) noexcept;
    ParsedMarcRecord& operator=(ParsedMarcRecord&&) noexcept;
    ParsedMarcRecord(const ParsedMarcRecord&) = delete;
    ParsedMarcRecord& operator=(const ParsedMarcRecord&) = delete;

    // The record read from ISO 2709 text; the record's settings are kept.
    void ReadIso2709(const std::string& text);

    Utf8MarcRecordClass& Record() { return Held(); }
    const Utf8MarcRecordClass& Record() const { return Held(); }
    // What the last read found and mended, one line each ("" for a sound record): the
    // record's own report, as the read left it.
    const std::string& LoadReport() const { return loadReport_; }

    // The record as ISO 2709 (MarcRecordOut): written when first asked for after a change,
    // the same text otherwise. Empty when the record cannot be written (MarcRecordOutError
    // on Record() says why).
    const std::string& Iso2709();
    // The record was just written as `text` (MarcRecordOut on Record()): kept as its ISO
    // 2709 text until it changes, as if Iso2709() had written it.
    void KeepWrittenText(std::string text);
    // Whether Iso2709() would give the kept text without writing the record again.
    bool Iso2709Kept() const;

    // A record of its own holding what this one holds, with the same settings, load
    // report and kept text.
    ParsedMarcRecord Copy() const;

private:
    Utf8MarcRecordClass& Held() const;

    mutable std::unique_ptr<Utf8MarcRecordClass> record_;
    std::string loadReport_;
    std::string text_;
    bool textWritten_ = false;
    unsigned long textRevision_ = 0;
};
