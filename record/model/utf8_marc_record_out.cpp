// Writing the record as one ISO 2709 text.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/error.h"
#include "record/cataloguing/thesis_notes.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace marc_record_internal {

void RefuseDigits(size_t value, int digits) {
    const std::string text = "The number " + std::to_string(value) + " does not fit in the " +
                             std::to_string(digits) + " digits written for it.";
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", text.c_str());
    assert(!"a number written with more digits than its places");
#endif
    RaiseError(kInvalidPropertyValue, "MarcClass", text);
}

}  // namespace marc_record_internal

namespace {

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
bool Utf8MarcRecordClass::PlanMarcRecordOut(size_t& headLength, size_t& totalLength) {
    marcRecordOutError_.clear();
    ReCast502FieldsBeforeOutput(*this);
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
    PutEntryMap(leader_);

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
void Utf8MarcRecordClass::BuildMarcRecordOut(char* const begin, size_t headLength, size_t totalLength) const {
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
    ++RecordTextTallies().Writes;
    std::string out(totalLength, '\0');
    BuildMarcRecordOut(out.data(), headLength, totalLength);
    WriteHalfRingsAsAlif(out, headLength);
    return out;
}

size_t Utf8MarcRecordClass::MarcRecordOutLength() {
    size_t headLength = 0;
    size_t totalLength = 0;
    return PlanMarcRecordOut(headLength, totalLength) ? totalLength : 0;
}

namespace {

// Whether MarcRecordOut writes the field: the rules of PlanMarcRecordOut.
bool FieldIsWritten(const RecordFieldEntry& field) {
    if (field.Deleted || field.Tag.size() != 3) return false;
    if (field.IsControl || IsControlTag(field.Tag))
        return field.FirstSfd >= 0 && !field.Subfields[static_cast<size_t>(field.FirstSfd)].Text.empty();
    for (int s = field.FirstSfd; s >= 0; s = field.Subfields[static_cast<size_t>(s)].NextSfd)
        if (!field.Subfields[static_cast<size_t>(s)].Deleted) return true;
    return false;
}

int NextWrittenField(const RecordStore& store, int i) {
    while (i >= 0 && !FieldIsWritten(store.Field(i))) i = store.Field(i).NextFld;
    return i;
}

int NextLiveSubfield(const RecordFieldEntry& field, int s) {
    while (s >= 0 && field.Subfields[static_cast<size_t>(s)].Deleted) s = field.Subfields[static_cast<size_t>(s)].NextSfd;
    return s;
}

bool FieldsWriteAlike(const RecordFieldEntry& a, const RecordFieldEntry& b) {
    if (a.Tag != b.Tag) return false;
    if (a.IsControl || IsControlTag(a.Tag)) {
        if (!(b.IsControl || IsControlTag(b.Tag))) return false;
        return a.Subfields[static_cast<size_t>(a.FirstSfd)].Text == b.Subfields[static_cast<size_t>(b.FirstSfd)].Text;
    }
    if (b.IsControl || a.Indicators != b.Indicators) return false;
    int sa = NextLiveSubfield(a, a.FirstSfd);
    int sb = NextLiveSubfield(b, b.FirstSfd);
    while (sa >= 0 && sb >= 0) {
        const RecordSubfieldEntry& x = a.Subfields[static_cast<size_t>(sa)];
        const RecordSubfieldEntry& y = b.Subfields[static_cast<size_t>(sb)];
        if (x.Code != y.Code || x.Text != y.Text) return false;
        sa = NextLiveSubfield(a, x.NextSfd);
        sb = NextLiveSubfield(b, y.NextSfd);
    }
    return sa < 0 && sb < 0;
}

// The leader as written but for the positions writing fills in: the lengths and base
// address, the indicator and subfield code counts, the entry map.
std::string LeaderAsCompared(std::string leader) {
    leader.resize(24, ' ');
    leader.replace(0, 5, 5, ' ');
    leader.replace(10, 7, 7, ' ');
    leader.replace(20, 4, 4, ' ');
    return leader;
}

}  // namespace

bool Utf8MarcRecordClass::WritesAlike(const Utf8MarcRecordClass& other) const {
    if (utf8Mode_ != other.utf8Mode_ || characterSetOut_ != other.characterSetOut_) return false;
    // A record without field entries is written as the empty text.
    const bool none = store_.Count() == 0 || store_.First() < 0;
    const bool otherNone = other.store_.Count() == 0 || other.store_.First() < 0;
    if (none || otherNone) return none == otherNone;
    int a = NextWrittenField(store_, store_.First());
    int b = NextWrittenField(other.store_, other.store_.First());
    if (LeaderAsCompared(leader_) != LeaderAsCompared(other.leader_)) return false;
    while (a >= 0 && b >= 0) {
        if (!FieldsWriteAlike(store_.Field(a), other.store_.Field(b))) return false;
        a = NextWrittenField(store_, store_.Field(a).NextFld);
        b = NextWrittenField(other.store_, other.store_.Field(b).NextFld);
    }
    return a < 0 && b < 0;
}

std::vector<std::pair<std::string, std::string>> Utf8MarcRecordClass::FieldTextsAsWritten() const {
    std::vector<std::pair<std::string, std::string>> fields;
    if (store_.Count() == 0 || store_.First() < 0) return fields;
    for (int i = NextWrittenField(store_, store_.First()); i >= 0; i = NextWrittenField(store_, store_.Field(i).NextFld)) {
        const FieldEntry& field = store_.Field(i);
        std::string text;
        if (field.IsControl || IsControlTag(field.Tag)) {
            text = field.Subfields[static_cast<size_t>(field.FirstSfd)].Text;
        } else {
            text = field.Indicators;
            for (int s = NextLiveSubfield(field, field.FirstSfd); s >= 0;
                 s = NextLiveSubfield(field, field.Subfields[static_cast<size_t>(s)].NextSfd)) {
                const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
                text += kDelimiter;
                text += sub.Code;
                text += sub.Text;
            }
        }
        // The writer adds the terminator unless the field's last octet is one.
        if (!text.empty() && text.back() == kEndOfField) text.pop_back();
        WriteHalfRingsAsAlif(text, 0);
        fields.emplace_back(field.Tag, std::move(text));
    }
    return fields;
}

bool Utf8MarcRecordClass::FieldTextsAsWrittenAre(const std::vector<std::pair<std::string, std::string>>& fields) const {
    if (store_.Count() == 0 || store_.First() < 0) return fields.empty();
    // Each stored piece is matched against the next octets of the field's text in turn.
    const auto piece = [](std::string_view& rest, const std::string& octets) {
        if (rest.size() < octets.size() || std::memcmp(rest.data(), octets.data(), octets.size()) != 0) return false;
        rest.remove_prefix(octets.size());
        return true;
    };
    size_t k = 0;
    for (int i = NextWrittenField(store_, store_.First()); i >= 0; i = NextWrittenField(store_, store_.Field(i).NextFld), ++k) {
        if (k >= fields.size()) return false;
        const FieldEntry& field = store_.Field(i);
        if (field.Tag != fields[k].first) return false;
        std::string_view rest = fields[k].second;
        if (field.IsControl || IsControlTag(field.Tag)) {
            if (!piece(rest, field.Subfields[static_cast<size_t>(field.FirstSfd)].Text)) return false;
        } else {
            if (!piece(rest, field.Indicators)) return false;
            for (int s = NextLiveSubfield(field, field.FirstSfd); s >= 0;
                 s = NextLiveSubfield(field, field.Subfields[static_cast<size_t>(s)].NextSfd)) {
                const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
                if (rest.empty() || rest[0] != kDelimiter) return false;
                rest.remove_prefix(1);
                if (!piece(rest, sub.Code) || !piece(rest, sub.Text)) return false;
            }
        }
        // The text matched holds each piece: a half ring among them stands in it too.
        const std::string& text = fields[k].second;
        if (!rest.empty() || text.empty() || text.back() == kEndOfField ||
            (utf8Mode_ && text.find(constants_.AlifHalfRing) != std::string::npos))
            return false;
    }
    return k == fields.size();
}

std::string Utf8MarcRecordClass::LeaderAsWritten() {
    size_t headLength = 0;
    size_t totalLength = 0;
    if (!PlanMarcRecordOut(headLength, totalLength)) return std::string();
    std::string leader = leader_;
    MakeLeaderPrintable(leader.data(), leader.size());
    PutDigitsAt<5>(leader.data(), std::min(totalLength, kMaxRecordOctets));
    PutDigitsAt<5>(leader.data() + 12, std::min(headLength, kMaxRecordOctets));
    return leader;
}

bool Utf8MarcRecordClass::AppendMarcRecordOut(std::string& into) {
    size_t headLength = 0;
    size_t totalLength = 0;
    if (!PlanMarcRecordOut(headLength, totalLength)) return false;
    ++RecordTextTallies().Writes;
    const size_t start = into.size();
    into.resize(start + totalLength);
    BuildMarcRecordOut(into.data() + start, headLength, totalLength);
    WriteHalfRingsAsAlif(into, start + headLength);
    return true;
}
