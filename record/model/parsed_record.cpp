#include "record/model/parsed_record.h"

#include "record/model/utf8_marc_record.h"

ParsedMarcRecord::ParsedMarcRecord() : record_(std::make_unique<Utf8MarcRecordClass>()) {}

ParsedMarcRecord::ParsedMarcRecord(std::unique_ptr<Utf8MarcRecordClass> record)
    : record_(record ? std::move(record) : std::make_unique<Utf8MarcRecordClass>()),
      loadReport_(record_->LoadReport()) {}

ParsedMarcRecord::~ParsedMarcRecord() = default;
ParsedMarcRecord::ParsedMarcRecord(ParsedMarcRecord&&) noexcept = default;
ParsedMarcRecord& ParsedMarcRecord::operator=(ParsedMarcRecord&&) noexcept = default;

void ParsedMarcRecord::ReadIso2709(const std::string& text) {
    record_->SetMarcRecordIn(text);
    loadReport_ = record_->LoadReport();
}

bool ParsedMarcRecord::Iso2709Kept() const { return textWritten_ && textRevision_ == record_->Revision(); }

const std::string& ParsedMarcRecord::Iso2709() {
    if (Iso2709Kept()) return text_;
    text_ = record_->MarcRecordOut();
    // Writing may itself settle the record (the leader's fixed positions, the 502 recast):
    // the text is the record's as the write left it.
    textRevision_ = record_->Revision();
    textWritten_ = true;
    return text_;
}

void ParsedMarcRecord::KeepWrittenText(std::string text) {
    text_ = std::move(text);
    textRevision_ = record_->Revision();
    textWritten_ = true;
}

ParsedMarcRecord ParsedMarcRecord::Copy() const {
    ParsedMarcRecord copy(record_->CopyOfRecord());
    copy.loadReport_ = loadReport_;
    copy.text_ = text_;
    copy.textWritten_ = textWritten_;
    copy.textRevision_ = textRevision_;
    return copy;
}
