#include "record/model/parsed_record.h"

#include "record/model/utf8_marc_record.h"
#include "record/xml/marcxml_elements.h"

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

void ParsedMarcRecord::ReadMarcXml(const std::string& xml) {
    record_->SetXmlRecordIn(xml);
    loadReport_ = record_->LoadReport();
}

void ParsedMarcRecord::ReadMarcXml(const MarcXmlRecordElements& elements) {
    record_->SetXmlRecordIn(elements);
    loadReport_ = record_->LoadReport();
}

bool ParsedMarcRecord::Iso2709Kept() const { return textWritten_ && textRevision_ == record_->Revision(); }

const std::string& ParsedMarcRecord::Iso2709() {
    if (Iso2709Kept()) return text_;
    text_ = record_->MarcRecordOut();
    textError_ = record_->MarcRecordOutError();
    // Writing may itself settle the record (the leader's fixed positions, the 502 recast):
    // the text is the record's as the write left it.
    textRevision_ = record_->Revision();
    textWritten_ = true;
    return text_;
}

void ParsedMarcRecord::KeepWrittenText(std::string text) {
    text_ = std::move(text);
    textError_ = record_->MarcRecordOutError();
    textRevision_ = record_->Revision();
    textWritten_ = true;
}

ParsedMarcRecord ParsedMarcRecord::Copy() const {
    ParsedMarcRecord copy(record_->CopyOfRecord());
    copy.loadReport_ = loadReport_;
    copy.text_ = text_;
    copy.textError_ = textError_;
    copy.textWritten_ = textWritten_;
    copy.textRevision_ = textRevision_;
    return copy;
}
