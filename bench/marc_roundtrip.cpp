// marc_roundtrip [--utf8 | --marc8 | --xml] FILE: reads every record of FILE (ISO 2709,
// segmented or MARCXML) into the record model, walks all its fields and subfields, and
// writes each record back to
// standard output, back to back. With --utf8 every record is written in UTF-8
// (Leader/09 "a"): a MARC-8 record is converted as it is read. With --marc8 every
// record is written in MARC-8 (Leader/09 blank): a UTF-8 record is converted before it
// is written. With --xml every record is written as a MARCXML document (UTF-8), one
// after the other.
// The file is read in pieces through the MARC file reader and the records one at a time,
// so memory does not grow with the file; octets between records that cannot start one are
// skipped. Problems of records that could not be read or written are reported on standard
// error; the exit status is 1 when part of the file could not be read or a record was not
// written.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "bench/driver_input.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "driver_options.h"

namespace {

// Standard output in runs of many records: a write for each record would cost a system
// call each.
class RecordOutput {
public:
    ~RecordOutput() { Flush(); }
    void Write(const std::string& text) {
        pending_ += text;
        if (pending_.size() >= kRun) Flush();
    }
    // The record written as ISO 2709 after the others, its text viewed in `written` until
    // the next write (a full run goes out before a record is added, not after); false, with
    // nothing added, when it gives no text or one that cannot be written to a MARC file.
    bool Write(Utf8MarcRecordClass& record, std::string_view& written) {
        if (pending_.size() >= kRun) Flush();
        const size_t before = pending_.size();
        if (!record.AppendMarcRecordOut(pending_) || !record.MarcRecordOutError().empty()) {
            pending_.resize(before);
            return false;
        }
        written = std::string_view(pending_).substr(before);
        return true;
    }
    void Flush() {
        std::cout.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        std::cout.flush();
        pending_.clear();
    }

private:
    static constexpr size_t kRun = 1 << 18;
    std::string pending_;
};

// Where the walk of each record leaves its count of octets.
volatile size_t walkedOctets = 0;

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: marc_roundtrip [--utf8 | --marc8 | --xml] FILE\n";
    bool toUtf8 = false;
    bool toMarc8 = false;
    bool toXml = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--utf8")
            toUtf8 = true;
        else if (arg == "--marc8")
            toMarc8 = true;
        else if (arg == "--xml")
            toXml = true;
        else if (RefusedOption("marc_roundtrip", arg, kUsage))
            return 2;
        else
            path = arg;
    }
    if (path.empty() || (toUtf8 ? 1 : 0) + (toMarc8 ? 1 : 0) + (toXml ? 1 : 0) > 1) {
        std::cerr << kUsage;
        return 2;
    }
    DriverInput input("marc_roundtrip");
    if (!input.Open(path)) return 1;
    std::ios::sync_with_stdio(false);

    RecordOutput output;
    // A record as a MARCXML document, and what the writer changed to write it (a control
    // octet XML cannot hold, a leader value it does not allow) told as the load report is.
    auto WriteXml = [&output](Utf8MarcRecordClass& written, const DriverInput& from) {
        output.Write(written.XMLRecordOut(0) + "\r\n");
        if (!written.XmlRecordOutReport().empty())
            std::cerr << "record " + std::to_string(from.Number()) + " (" + from.Place() + "), as MARCXML: " +
                             written.XmlRecordOutReport();
    };
    Utf8MarcRecordClass record;
    // Without either option each record stays in the set its leader declares.
    const bool keepSet = !toUtf8 && !toMarc8 && !toXml;
    if (keepSet) record.SetCharacterSetIn("M");
    std::string text;
    // A MARCXML record comes as the record read from it, which is walked and written as it
    // is (of any length as MARCXML; one too long for ISO 2709 is not written as ISO 2709).
    Utf8MarcRecordClass* parsed = nullptr;
    while (input.NextRecord(text, parsed)) {
        bool toldBeforeMarc8 = false;
        if (parsed != nullptr) {
            // Read in UTF-8, then converted to MARC-8 as a whole.
            if (toMarc8) parsed->SetCharacterSetOut("M");
        } else {
            if (keepSet) {
                record.SetMarcRecordIn(std::string());
                record.SetCharacterSetOut(text.size() > 9 && text[9] == 'a' ? "U" : "M");
            } else if (toMarc8) {
                // The record before was converted to MARC-8: this one is read in UTF-8 again.
                record.SetMarcRecordIn(std::string());
                record.SetCharacterSetOut("U");
            }
            // The record takes the text's memory over; the next read fills the text again.
            record.SetMarcRecordIn(std::move(text));
            // Read in UTF-8 (a MARC-8 record converted as it is read), then converted to
            // MARC-8 as a whole. A record the file held in UTF-8 is held against the file
            // before it is converted: its fields' texts are then the file's own form.
            if (toMarc8 && !record.MarcRecordIn().empty()) {
                toldBeforeMarc8 = record.MarcRecordIn().size() > 9 && record.MarcRecordIn()[9] == 'a';
                if (toldBeforeMarc8) input.TellRecordAsRead(record, record.MarcRecordIn(), record);
                record.SetCharacterSetOut("M");
            }
            if (record.MarcRecordIn().empty()) {
                input.NotWritten(record.LoadReport());
                continue;
            }
        }
        Utf8MarcRecordClass& current = parsed != nullptr ? *parsed : record;
        // Read as a reader of the record reads it, through the read views: the cursors
        // belong to editing. The sum is kept so that the walk is not optimized away.
        size_t walked = 0;
        for (const FieldView field : current.Fields()) {
            if (field.IsControl()) {
                walked += field.ControlData().size();
                continue;
            }
            for (const SubfieldView sub : field.Subfields()) walked += sub.Text.size();
        }
        walkedOctets = walkedOctets + walked;
        // What reading did to an ISO 2709 record is told, and what filing moved with it, as
        // File, Open tells both: written in the set it was read in, the text written is
        // compared with the file's; written in another form, the fields its text would hold
        // (found only where the file held UTF-8, as the record does).
        const bool sameSet = keepSet || (toUtf8 && record.MarcRecordIn().size() > 9 && record.MarcRecordIn()[9] == 'a');
        if (parsed == nullptr && !sameSet && !toldBeforeMarc8) input.TellRecordAsRead(record, record.MarcRecordIn(), record);
        if (toXml) {
            WriteXml(current, input);
            continue;
        }
        std::string_view written;
        const bool wrote = output.Write(current, written);
        if (parsed == nullptr && sameSet) input.TellRecordAsRead(record, record.MarcRecordIn(), written);
        if (!wrote) {
            const std::string why = current.MarcRecordOutError();
            input.NotWritten(why.empty() ? "no field could be read." : why);
        }
    }
    output.Flush();
    return input.Finish();
}
