#include "record/model/parsed_record.h"

#include "record/model/utf8_marc_record.h"

ParsedMarcRecord::ParsedMarcRecord() = default;

Utf8MarcRecordClass& ParsedMarcRecord::Held() const {
    if (!record_) record_ = std::make_unique<Utf8MarcRecordClass>();
    return *record_;
}

ParsedMarcRecord::ParsedMarcRecord(std::unique_ptr<Utf8MarcRecordClass> record)
    : record_(record ? std::move(record) : std::make_unique<Utf8MarcRecordClass>()),
      loadReport_(record_->LoadReport()) {}

ParsedMarcRecord::~ParsedMarcRecord() = default;
ParsedMarcRecord::ParsedMarcRecord(ParsedMarcRecord&&) noexcept = default;
ParsedMarcRecord& ParsedMarcRecord::operator=(ParsedMarcRecord&&) noexcept = default;

void ParsedMarcRecord::ReadIso2709(const std::string& text) {
    Held().SetMarcRecordIn(text);
    loadReport_ = Held().LoadReport();
}

bool ParsedMarcRecord::Iso2709Kept() const { return textWritten_ && textRevision_ == Held().Revision(); }

const std::string& ParsedMarcRecord::Iso2709() {
    if (Iso2709Kept()) return text_;
    text_ = Held().MarcRecordOut();
    // Writing may itself settle the record (the leader's fixed positions, the 502 recast):
    // the text is the record's as the write left it.
    textRevision_ = Held().Revision();
    textWritten_ = true;
    return text_;
}

void ParsedMarcRecord::KeepWrittenText(std::string text) {
    text_ = std::move(text);
    textRevision_ = Held().Revision();
    textWritten_ = true;
}

ParsedMarcRecord ParsedMarcRecord::Copy() const {
    ParsedMarcRecord copy(Held().CopyOfRecord());
    copy.loadReport_ = loadReport_;
    copy.text_ = text_;
    copy.textWritten_ = textWritten_;
    copy.textRevision_ = textRevision_;
    return copy;
}
