#pragma once

// The input side every record driver shares: the records of an ISO 2709, segmented or
// MARCXML file, read in pieces through the MARC file reader, each handed out as ISO 2709
// text or, to a driver that takes it so (NextRecord), a MARCXML record as the record read
// from it (in UTF-8). What could
// not be read goes to standard error with its place; Finish gives the exit status: 1
// when part of the file could not be read or fewer records were written than read.

#include <iostream>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "settings/configuration_notices.h"
#include "sources/files/marc_file.h"

class DriverInput {
public:
    // A configuration list that cannot be read is named on standard error, as the window
    // names it among its notices.
    explicit DriverInput(std::string program) : program_(std::move(program)) {
        SetConfigurationNoticeDisplay([name = program_](const std::string& title, const std::string& text) {
            std::cerr << name << ": " << title << ": " << text << "\n";
        });
    }

    // Opens the file; false, with the reason on standard error, when it holds nothing to read.
    bool Open(const std::string& path) {
        reader_.OpenFile(path);
        if (reader_.EndOfFile()) {
            TellProblems();
            std::cerr << program_ << ": cannot read " << path << "\n";
            return false;
        }
        return true;
    }

    // The next record, false at the end of the file: the text of an ISO 2709 or segmented
    // record in `iso`, unparsed (`parsed` null), or the record a MARCXML record was read
    // into, in `parsed` (`iso` empty; valid until the next call), its load report told. A
    // MARCXML record is parsed once and handed on as the record: it is not written to
    // ISO 2709 and read back. One that gives no field is counted as not written and skipped.
    bool NextRecord(std::string& iso, Utf8MarcRecordClass*& parsed) {
        // The text read is swapped with the one handed out before, so that both keep their
        // memory from record to record.
        std::string& text = text_;
        xml_.clear();
        parsed = nullptr;
        while (reader_.ReadNextRecord(text)) {
            ++read_;
            if (reader_.FileFormat() != Utf8MarcFileClass::Format::MarcXml) {
                iso.swap(text);
                return true;
            }
            iso.clear();
            scratch_.SetMarcRecordIn(std::string());
            scratch_.SetCharacterSetOut("U");
            reader_.LoadXmlRecord(scratch_, text);
            if (!scratch_.LoadReport().empty())
                std::cerr << "record " << read_ << " (" << reader_.RecordPlace() << "): " << scratch_.LoadReport();
            if (scratch_.FldCount() == 0) {
                NotWritten("no leader or field could be read from the MARCXML.");
                continue;
            }
            parsed = &scratch_;
            return true;
        }
        TellProblems();
        return false;
    }

    // The next record as ISO 2709 (a MARCXML record written so); false at the end of the
    // file. A MARCXML record too long for ISO 2709 is counted as not written and skipped,
    // unless the driver keeps such records (KeepLongMarcXml), which it then reads from Xml().
    bool Next(std::string& iso) {
        Utf8MarcRecordClass* parsed = nullptr;
        while (NextRecord(iso, parsed)) {
            if (parsed == nullptr) return true;
            iso = parsed->MarcRecordOut();
            // A text too long for ISO 2709 (the error says so) is no record to hand on.
            if (!iso.empty() && parsed->MarcRecordOutError().empty()) return true;
            iso.clear();
            if (keepLongMarcXml_) {
                xml_ = std::move(text_);
                return true;
            }
            NotWritten(parsed->MarcRecordOutError().empty() ? "the record could not be written as ISO 2709."
                                                            : parsed->MarcRecordOutError());
        }
        return false;
    }

    // A driver that writes MARCXML takes a MARCXML record too long for ISO 2709 as it is:
    // Next then gives an empty ISO 2709 text and the record's MARCXML in Xml().
    void KeepLongMarcXml(bool keep) { keepLongMarcXml_ = keep; }
    const std::string& Xml() const { return xml_; }

    // The number of the record Next gave last, and where it begins in the file.
    long Number() const { return read_; }
    std::string Place() const { return reader_.RecordPlace(); }
    Utf8MarcFileClass& Reader() { return reader_; }

    // Counts the record Next gave last as not written and tells why.
    void NotWritten(const std::string& why) {
        ++notWritten_;
        std::cerr << "record " << read_ << " (" << reader_.RecordPlace() << "): " << why
                  << (why.empty() || why.back() != '\n' ? "\n" : "");
    }

    // The next record read into `record` (its ISO 2709 text in `iso`); false at the end of the
    // file. A text the record object cannot read is counted as not written, told and skipped.
    bool NextRecord(Utf8MarcRecordClass& record, std::string& iso) {
        while (Next(iso)) {
            record.SetMarcRecordIn(iso);
            if (!record.MarcRecordIn().empty()) return true;
            NotWritten("not a MARC record: " + record.LoadReport());
        }
        return false;
    }

    int Finish() {
        if (notWritten_ > 0)
            std::cerr << program_ << ": " << notWritten_ << " of " << read_ << " records not written\n";
        if (!reader_.ReadWhole()) std::cerr << program_ << ": part of the input could not be read\n";
        return notWritten_ > 0 || !reader_.ReadWhole() ? 1 : 0;
    }

private:
    void TellProblems() {
        if (told_) return;
        told_ = true;
        const std::string& problems = reader_.ReadProblems();
        if (!problems.empty()) std::cerr << problems;
    }

    std::string program_;
    Utf8MarcFileClass reader_;
    Utf8MarcRecordClass scratch_;
    std::string text_;
    std::string xml_;
    bool keepLongMarcXml_ = false;
    long read_ = 0;
    long notWritten_ = 0;
    bool told_ = false;
};
