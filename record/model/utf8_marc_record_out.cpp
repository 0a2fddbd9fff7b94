// Writing the record as one ISO 2709 text.

#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// The directory's four-digit field length and five-digit positions set these limits.
constexpr size_t kMaxFieldOctets = 9999;
constexpr size_t kMaxRecordOctets = 99999;

// Appends the last `digits` digits of the zero-padded number.
void AppendDigits(std::string& text, size_t value, int digits) {
    char buffer[8];
    for (int i = digits - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    text.append(buffer, static_cast<size_t>(digits));
}

// Writes the last `digits` digits of the zero-padded number over the text from `at` on.
void PutDigitsAt(std::string& text, size_t at, size_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        text[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

std::string Utf8MarcRecordClass::MarcRecordOut() {
    marcRecordOutError_.clear();
    ReCast502FieldsBeforeOutput();
    if (store_.Count() == 0 || store_.First() < 0) return std::string();

    std::string& directory = outDirectory_;
    std::string& data = outData_;
    directory.clear();
    data.clear();

    std::string tooLong;
    for (int i = store_.First(); i >= 0; i = store_.Field(i).NextFld) {
        const FieldEntry& field = store_.Field(i);
        if (field.Deleted) continue;
        if (field.Tag.size() != 3) continue;
        const size_t fieldStart = data.size();
        // The field's octets go straight into the data; a field found empty is taken
        // out again.
        if (field.IsControl || IsControlTag(field.Tag)) {
            if (field.FirstSfd >= 0) data += field.Subfields[static_cast<size_t>(field.FirstSfd)].Text;
            if (data.size() == fieldStart) continue;
        } else {
            data += field.Indicators;
            const size_t textStart = data.size();
            for (int s = field.FirstSfd; s >= 0; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
                const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
                if (sub.Deleted) continue;
                data += kDelimiter;
                if (sub.Code.size() == 1)
                    data += sub.Code[0];
                else
                    data += sub.Code;
                data += sub.Text;
            }
            if (data.size() == textStart) {
                data.resize(fieldStart);
                continue;
            }
        }
        if (data.back() != kEndOfField) data += kEndOfField;
        const size_t fieldLength = data.size() - fieldStart;
        if (fieldLength > kMaxFieldOctets && tooLong.empty())
            tooLong = "Field " + field.Tag + " is " + std::to_string(fieldLength) +
                      " octets long; ISO 2709 cannot hold a field of more than 9,999 octets.";
        directory += field.Tag;
        AppendDigits(directory, fieldLength, 4);
        AppendDigits(directory, fieldStart, 5);
    }

    // Whatever the stored leader held, the written one has the only indicator and
    // subfield code counts and entry map the directory and data are built with.
    if (leader_.size() != 24) leader_.resize(24, ' ');
    if (leader_.compare(10, 2, "22") != 0) leader_.replace(10, 2, "22");
    if (leader_.compare(20, 4, "4500") != 0) leader_.replace(20, 4, "4500");

    if (utf8Mode_) {
        const std::string& from = constants_.AlifHalfRing;
        const std::string& to = constants_.AlifApostrophe;
        for (size_t at = data.find(from); at != std::string::npos; at = data.find(from, at + 2))
            data.replace(at, from.size(), to);
    }

    const size_t headLength = leader_.size() + directory.size() + 1;
    const size_t totalLength = headLength + data.size() + 1;
    if (tooLong.empty() && totalLength > kMaxRecordOctets)
        tooLong = "The record is " + std::to_string(totalLength) +
                  " octets long; ISO 2709 cannot hold a record of more than 99,999 octets.";
    if (!tooLong.empty()) {
        marcRecordOutError_ = tooLong;
        return std::string();
    }

    std::string out;
    out.reserve(totalLength);
    out += leader_;
    out += directory;
    out += kEndOfField;
    PutDigitsAt(out, 12, headLength, 5);
    out += data;
    out += kEndOfRecord;
    PutDigitsAt(out, 0, out.size(), 5);
    return out;
}
