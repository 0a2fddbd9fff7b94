#pragma once

// The input side every record driver shares: the records of an ISO 2709, segmented or
// MARCXML file, read in pieces through the MARC file reader, each handed out as ISO 2709
// text or, to a driver that takes it so (NextRecord), a MARCXML record as the record read
// from it (in UTF-8). What could
// not be read goes to standard error with its place, and so do the lines File, Open lists
// of what reading a record did to it (TellRecordAsRead); Finish gives the exit status: 1
// when part of the file could not be read or fewer records were written than read.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "record/model/load_report_lines.h"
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
        // The rows the record objects' readings refuse are named there too.
        InstallConfigurationRowNotices();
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
            lastXml_ = reader_.FileFormat() == Utf8MarcFileClass::Format::MarcXml;
            if (!lastXml_) {
                iso.swap(text);
                return true;
            }
            iso.clear();
            scratch_.SetMarcRecordIn(std::string());
            scratch_.SetCharacterSetOut("U");
            const std::vector<std::string> decomposed = XmlFieldsDecomposed(scratch_, text);
            reader_.LoadXmlRecord(scratch_, text);
            std::vector<std::string> lines;
            AddReportLines(lines, LinePrefix(), scratch_.LoadReport());
            AddDecomposedLine(lines, LinePrefix(), decomposed);
            AddXmlFilingLines(lines, LinePrefix(), scratch_);
            Tell(lines);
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

    // The next record as the file holds it: an ISO 2709 or segmented record, or a MARCXML
    // record element (read with Reader()); false at the end of the file. For a driver that
    // reads it as File, Open does (QuillaneFileCommands::OpenRecordOfFile).
    bool NextAsInFile(std::string& text) {
        if (reader_.ReadNextRecord(text)) {
            ++read_;
            lastXml_ = reader_.FileFormat() == Utf8MarcFileClass::Format::MarcXml;
            return true;
        }
        TellProblems();
        return false;
    }

    // Tells on standard error, as File, Open lists them under "-- RECORD AS READ FROM THE
    // FILE --", what reading the record Next gave last did to it: for an ISO 2709 record read
    // into `record` from `asRead` (what Next gave), its load report, the fields whose text
    // was decomposed and, kept in UTF-8, a record the leader says is MARC-8 (a MARCXML
    // record's lines were told as it was read); then, given `filed` (the record written
    // after it was filed by the order file), the fields filing put in another order.
    // Gives the lines told.
    std::vector<std::string> TellRecordAsRead(const Utf8MarcRecordClass& record, std::string_view asRead,
                                              std::string_view filed = {}) const {
        // The lines are gathered without their opening, which is made only for a record that
        // has a line.
        std::vector<std::string> lines;
        const std::string none;
        if (!lastXml_) AddIsoRecordLines(lines, none, record, asRead, record.CharacterSetOut() == "U");
        if (!filed.empty()) AddFilingLines(lines, none, asRead, filed, &record);
        if (!lines.empty()) Tell(lines, LinePrefix());
        return lines;
    }

    // Lines on standard error, one a line, each after `prefix`.
    // The same as TellRecordAsRead with `filed` the record itself, compared by the fields its
    // text would hold, nothing written: for a record written in another form than its file's.
    void TellRecordAsRead(const Utf8MarcRecordClass& record, std::string_view asRead, Utf8MarcRecordClass& filed) const {
        std::vector<std::string> lines;
        const std::string none;
        std::string written;
        if (!lastXml_) AddIsoRecordLines(lines, none, record, asRead, record.CharacterSetOut() == "U");
        AddFilingLines(lines, none, asRead, filed, written);
        if (!lines.empty()) Tell(lines, LinePrefix());
    }

    static void Tell(const std::vector<std::string>& lines, std::string_view prefix = {}) {
        if (lines.empty()) return;
        // One write for them all: standard error may be unbuffered.
        std::string text;
        for (const std::string& line : lines) text.append(prefix).append(line).push_back('\n');
        std::cerr << text;
    }

    // How the lines of the record Next gave last open: "record N (place): ".
    std::string LinePrefix() const { return LoadLinePrefix(read_, reader_.RecordPlace()); }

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
            if (!record.MarcRecordIn().empty()) {
                TellRecordAsRead(record, iso);
                return true;
            }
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
    bool lastXml_ = false;  // the record Next gave last was read from MARCXML
    long read_ = 0;
    long notWritten_ = 0;
    bool told_ = false;
};
