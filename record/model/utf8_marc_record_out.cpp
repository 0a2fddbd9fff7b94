// Writing the record as one ISO 2709 text.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// The directory's four-digit field length and five-digit positions set these limits.
constexpr size_t kMaxFieldOctets = 9999;
constexpr size_t kMaxRecordOctets = 99999;

// Writes the last `Digits` digits of the zero-padded number from `at` on, two at a time.
template <int Digits>
void PutDigitsAt(char* at, size_t value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = Digits;
    for (; i >= 2; i -= 2) {
        const size_t pair = value % 100;
        value /= 100;
        at[i - 2] = kPairs[2 * pair];
        at[i - 1] = kPairs[2 * pair + 1];
    }
    if (i == 1) at[0] = static_cast<char>('0' + value % 10);
}

// A directory entry's four-digit field length and five-digit starting position, from `at`
// on (below 10000 and 100000, as the plan lets through). The first eight digits are
// written at once: the word's halves split into pairs, the pairs into digits, each step a
// multiply and a shift in every lane.
void PutEntryNumbersAt(char* at, size_t length, size_t start) {
    if constexpr (std::endian::native == std::endian::little) {
        // The length, then the position's first four digits, one in each half.
        const uint64_t fours = length | static_cast<uint64_t>(start / 10) << 32;
        const uint64_t hundreds = (fours * 5243 >> 19) & 0x0000007F0000007FULL;  // n / 100 for n < 10000
        const uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
        const uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;  // n / 10 for n < 100
        const uint64_t digits = (tens | (pairs - tens * 10) << 8) + 0x3030303030303030ULL;
        std::memcpy(at, &digits, 8);
        at[8] = static_cast<char>('0' + start % 10);
    } else {
        PutDigitsAt<4>(at, length);
        PutDigitsAt<5>(at + 4, start);
    }
}

void PutText(char*& at, const std::string& text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
}

}  // namespace

std::string Utf8MarcRecordClass::Iso2709TooLongProblem(size_t recordOctets) {
    if (recordOctets <= kMaxRecordOctets) return std::string();
    return "The record is " + std::to_string(recordOctets) +
           " octets long, longer than the 99,999 octets ISO 2709 can hold.";
}

// What writing the record does before its text is built: the error cleared, the 502
// fields recast, the length of each field to be written, the leader's fixed positions,
// and the error of a field or record too long. False when no text is to be built (no
// field, or a field too long).
[[gnu::hot]] bool Utf8MarcRecordClass::PlanMarcRecordOut(size_t& headLength, size_t& totalLength) {
    marcRecordOutError_.clear();
    ReCast502FieldsBeforeOutput();
    if (store_.Count() == 0 || store_.First() < 0) return false;

    // First what each field comes to, so that the record is written once into a text of
    // its size: a field found empty is left out, and a field terminator is added unless
    // the field's last octet is one.
    std::vector<OutField>& fields = outFields_;
    fields.clear();
    size_t dataLength = 0;
    std::string tooLong;
    for (int i = store_.First(); i >= 0; i = store_.Field(i).NextFld) {
        const FieldEntry& field = store_.Field(i);
        if (field.Deleted) continue;
        if (field.Tag.size() != 3) continue;
        size_t length = 0;
        char last = '\0';
        if (field.IsControl || IsControlTag(field.Tag)) {
            if (field.FirstSfd >= 0) {
                const std::string& text = field.Subfields[static_cast<size_t>(field.FirstSfd)].Text;
                length = text.size();
                if (length > 0) last = text.back();
            }
            if (length == 0) continue;
        } else {
            // Only the last subfield's octets are read here (the others' texts lie elsewhere
            // in memory, and are read once, when they are written).
            const SubfieldEntry* lastSub = nullptr;
            for (int s = field.FirstSfd; s >= 0; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
                const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
                if (sub.Deleted) continue;
                lastSub = &sub;
                length += 1 + sub.Code.size() + sub.Text.size();
            }
            if (lastSub == nullptr) continue;
            last = !lastSub->Text.empty() ? lastSub->Text.back() : !lastSub->Code.empty() ? lastSub->Code.back() : kDelimiter;
            length += field.Indicators.size();
        }
        if (last != kEndOfField) ++length;
        if (length > kMaxFieldOctets && tooLong.empty()) [[unlikely]]
            tooLong = "Field " + field.Tag + " is " + std::to_string(length) +
                      " octets long, longer than the 9,999 octets an ISO 2709 field can hold.";
        fields.push_back(OutField{i, length});
        dataLength += length;
    }

    // Whatever the stored leader held, the written one has the only indicator and
    // subfield code counts and entry map the directory and data are built with.
    if (leader_.size() != 24) leader_.resize(24, ' ');
    if (leader_.compare(10, 2, "22") != 0) leader_.replace(10, 2, "22");
    if (leader_.compare(20, 4, "4500") != 0) leader_.replace(20, 4, "4500");

    headLength = leader_.size() + 12 * fields.size() + 1;
    totalLength = headLength + dataLength + 1;
    if (!tooLong.empty()) [[unlikely]] {
        marcRecordOutError_ = tooLong;
        return false;
    }
    if (totalLength > kMaxRecordOctets) [[unlikely]] marcRecordOutError_ = Iso2709TooLongProblem(totalLength);
    return true;
}

// Builds the text PlanMarcRecordOut measured, from `begin` on.
[[gnu::hot]] void Utf8MarcRecordClass::BuildMarcRecordOut(char* const begin, size_t headLength, size_t totalLength) const {
    std::memcpy(begin, leader_.data(), leader_.size());
    MakeLeaderPrintable(begin, leader_.size());
    PutDigitsAt<5>(begin, std::min(totalLength, kMaxRecordOctets));
    PutDigitsAt<5>(begin + 12, std::min(headLength, kMaxRecordOctets));
    char* entry = begin + leader_.size();
    char* data = begin + headLength;
    for (const OutField& written : outFields_) {
        const FieldEntry& field = store_.Field(written.Index);
        char* const fieldStart = data;
        if (field.IsControl || IsControlTag(field.Tag)) {
            PutText(data, field.Subfields[static_cast<size_t>(field.FirstSfd)].Text);
        } else {
            // Two indicators, as every field read has, are copied without a library call.
            if (field.Indicators.size() == 2) {
                data[0] = field.Indicators[0];
                data[1] = field.Indicators[1];
                data += 2;
            } else {
                PutText(data, field.Indicators);
            }
            for (int s = field.FirstSfd; s >= 0; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
                const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
                if (sub.Deleted) continue;
                *data++ = kDelimiter;
                if (sub.Code.size() == 1)
                    *data++ = sub.Code[0];
                else
                    PutText(data, sub.Code);
                PutText(data, sub.Text);
            }
        }
        if (data - fieldStart < static_cast<std::ptrdiff_t>(written.Length)) *data++ = kEndOfField;
        std::memcpy(entry, field.Tag.data(), 3);
        PutEntryNumbersAt(entry + 3, written.Length,
                          std::min(static_cast<size_t>(fieldStart - (begin + headLength)), kMaxRecordOctets));
        entry += 12;
    }
    *entry = kEndOfField;
    *data = kEndOfRecord;
}

// A UTF-8 record is written with the alif for every right half ring of its data, which
// begins `dataStart` octets into `out`.
void Utf8MarcRecordClass::WriteHalfRingsAsAlif(std::string& out, size_t dataStart) const {
    if (!utf8Mode_) return;
    const std::string& from = constants_.AlifHalfRing;
    const std::string& to = constants_.AlifApostrophe;
    for (size_t at = out.find(from, dataStart); at != std::string::npos; at = out.find(from, at + 2))
        out.replace(at, from.size(), to);
}

std::string Utf8MarcRecordClass::MarcRecordOut() {
    size_t headLength = 0;
    size_t totalLength = 0;
    if (!PlanMarcRecordOut(headLength, totalLength)) return std::string();
    std::string out(totalLength, '\0');
    BuildMarcRecordOut(out.data(), headLength, totalLength);
    WriteHalfRingsAsAlif(out, headLength);
    return out;
}

[[gnu::hot]] bool Utf8MarcRecordClass::AppendMarcRecordOut(std::string& into) {
    size_t headLength = 0;
    size_t totalLength = 0;
    if (!PlanMarcRecordOut(headLength, totalLength)) return false;
    const size_t start = into.size();
    into.resize(start + totalLength);
    BuildMarcRecordOut(into.data() + start, headLength, totalLength);
    WriteHalfRingsAsAlif(into, start + headLength);
    return true;
}
