// Finding ISO 2709 records in a run of octets.

#include "record/model/iso2709_splitter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "record/text/octet_words.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

namespace {

constexpr size_t kLeaderLength = 24;
constexpr size_t kEntryLength = 12;

bool IsStructureOctet(char c) { return c == kEndOfRecord || c == kEndOfField || c == kDelimiter; }

// Filler, and structure octets left over from a record before: neither starts a record.
bool StartsNoRecord(char c) { return IsIso2709Filler(c) || IsStructureOctet(c); }

}  // namespace

// Padding (and a sparse file's gigabytes of NULs) goes eight octets at a time while they
// are all NULs or all blanks.
size_t FirstThatMayStartRecord(std::string_view buffer, size_t at) {
    while (at < buffer.size()) {
        if (buffer.size() - at >= 8) {
            const uint64_t word = EightOctetsAt(buffer.data() + at);
            if (word == 0 || word == EachOctet(' ')) {
                at += 8;
                continue;
            }
        }
        if (!StartsNoRecord(buffer[at])) break;
        ++at;
    }
    return at;
}

namespace {

// A directory entry: a tag of three octets and nine digits (field length, starting position).
// The tag is tested with the five digits after it, which are no structure octets.
bool IsEntryAt(std::string_view buffer, size_t at) {
    if (at + kEntryLength > buffer.size()) return false;
    const char* const entry = buffer.data() + at;
    return !StructureOctetAmongEight(entry) && EightDigitsAt(entry + 3) && IsDigit(entry[11]);
}

bool LeaderWindowAt(std::string_view buffer, size_t at) {
    static_assert(kLeaderLength == 24);
    if (at + kLeaderLength > buffer.size()) return false;
    const char* const leader = buffer.data() + at;
    return !StructureOctetAmongEight(leader) && !StructureOctetAmongEight(leader + 8) &&
           !StructureOctetAmongEight(leader + 16);
}

// Whether a record can begin at `at` though its record length is no number: a leader
// follows (24 octets without structure octets, a base address of five digits) and after it
// a directory begins (an entry, or the field terminator of an empty directory).
bool LeaderShapeAt(std::string_view buffer, size_t at) {
    if (!LeaderWindowAt(buffer, at) || !AllDigits(buffer.substr(at + 12, 5))) return false;
    const size_t directory = at + kLeaderLength;
    return (directory < buffer.size() && buffer[directory] == kEndOfField) || IsEntryAt(buffer, directory);
}

// The base address of data (Leader/12-16) of a leader at `start`, which has 24 octets in
// `buffer`; -1 when it is not five digits.
long BaseAddressAt(std::string_view buffer, size_t start) {
    long base = 0;
    for (size_t i = 12; i < 17; ++i) {
        if (!IsDigit(buffer[start + i])) return -1;
        base = base * 10 + (buffer[start + i] - '0');
    }
    return base;
}

// The first place in [from, end) where a sound record begins: a leader whose base address
// of data points just past the field terminator that closes a run of whole directory
// entries starting right after the leader. npos when there is none. Each field
// terminator of the range is tried as the directory's end, walking back over the entries
// before it; an entry holds no terminator, so no octet is walked twice.
size_t SoundRecordStart(std::string_view buffer, size_t from, size_t end) {
    size_t found = std::string_view::npos;
    for (size_t terminator = buffer.find(kEndOfField, from + kLeaderLength);
         terminator != std::string_view::npos && terminator < end && found == std::string_view::npos;
         terminator = buffer.find(kEndOfField, terminator + 1)) {
        for (size_t directory = terminator; directory >= from + kLeaderLength; directory -= kEntryLength) {
            const size_t start = directory - kLeaderLength;
            const long base = BaseAddressAt(buffer, start);
            if (base == static_cast<long>(terminator + 1 - start) && LeaderWindowAt(buffer, start)) found = start;
            if (directory < from + kLeaderLength + kEntryLength || !IsEntryAt(buffer, directory - kEntryLength)) break;
        }
    }
    return found;
}

// Whether a sound record begins at `start`, the first octet that may start one: its base
// address of data points just past the first field terminator after the leader, which
// closes a run of whole directory entries, and the leader holds no structure octet. What
// SoundRecordStart finds first there, asked without walking the entries back from each
// terminator (the case of records that follow one another, almost every one read).
bool SoundRecordAt(std::string_view buffer, size_t start, size_t end) {
    if (start + kLeaderLength + 1 > end) return false;
    const long stated = BaseAddressAt(buffer, start);
    if (stated < static_cast<long>(kLeaderLength + 1)) return false;
    const size_t base = static_cast<size_t>(stated);
    if ((base - 1 - kLeaderLength) % kEntryLength != 0) return false;
    const size_t terminator = start + base - 1;
    if (terminator >= end || buffer[terminator] != kEndOfField || !LeaderWindowAt(buffer, start)) return false;
    // The entries cover the directory exactly and an entry holds no structure octet, so
    // `terminator` is the first field terminator after the leader.
    for (size_t entry = start + kLeaderLength; entry < terminator; entry += kEntryLength)
        if (!IsEntryAt(buffer, entry)) return false;
    return true;
}

}  // namespace

bool IsIso2709Filler(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\0' || c == '\x1A'; }

namespace {

// Which entry holds the terminator, told once it is known that the data holds more
// terminators than entries: the case of a damaged record only, kept out of the reading of
// sound ones.
std::string InnerTerminatorOfEntries(std::string_view record, size_t base, size_t entries) {
    const std::string_view data = record.substr(base);
    std::string problem;
    size_t covered = 0;
    for (size_t entry = 0; entry < entries; ++entry) {
        const size_t at = kLeaderLength + entry * kEntryLength;
        if (!IsEntryAt(record, at)) return std::string();
        const size_t length = static_cast<size_t>(LeadingDigitsValue(record.substr(at + 3, 4)));
        const size_t start = static_cast<size_t>(LeadingDigitsValue(record.substr(at + 7, 5)));
        if (start != covered || length < 1 || start + length > data.size() || data[start + length - 1] != kEndOfField)
            return std::string();
        const size_t inner = data.find(kEndOfField, start);
        if (problem.empty() && inner < start + length - 1)
            problem = "directory entry " + std::to_string(entry + 1) + " (tag " + std::string(record.substr(at, 3)) +
                      "): a field terminator stands inside the field, at octet " + std::to_string(base + inner + 1) +
                      " of the record; the fields were read as the directory gives them.";
        covered = start + length;
    }
    return problem;
}

}  // namespace

std::string Iso2709InnerTerminatorProblem(std::string_view record) {
    if (record.size() < kLeaderLength + 2) return std::string();
    const long stated = BaseAddressAt(record, 0);
    if (stated < 0) return std::string();
    const size_t base = static_cast<size_t>(stated);
    if (base < kLeaderLength + 1 || base > record.size() || record[base - 1] != kEndOfField ||
        (base - 1 - kLeaderLength) % kEntryLength != 0)
        return std::string();
    const size_t entries = (base - 1 - kLeaderLength) / kEntryLength;
    if (CountOctet(record.data() + base, record.size() - base, kEndOfField) <= entries) return std::string();
    return InnerTerminatorOfEntries(record, base, entries);
}

std::string Iso2709LeaderProblem(std::string_view record) {
    if (record.size() < kLeaderLength) return std::string();
    if (IsDigit(record[5]) && IsDigit(record[6]) && IsDigit(record[7]))
        return "digits stand where a leader holds its record status, type of record and bibliographic level "
               "(Leader/05-07)";
    if (record.size() > kLeaderLength && record[kLeaderLength] == kEndOfField) return std::string();
    const std::string_view after = record.substr(kLeaderLength, kEntryLength);
    if (std::count_if(after.begin(), after.end(), [](char c) { return IsDigit(c); }) < 9)
        return "no directory follows them";
    return std::string();
}

std::string Iso2709Span::Report() const {
    std::string report;
    if (Skipped > 0)
        report += std::to_string(Skipped) + (Skipped == 1 ? " octet" : " octets") +
                  " that cannot start a record were skipped before it.\n";
    if (!Terminated) {
        report += "The input ended before the record's record terminator.\n";
    } else if (StatedLength != static_cast<long>(Length)) {
        report += StatedLength < 0 ? std::string("The record length in the leader is not five digits")
                                   : "The record length in the leader is " + std::to_string(StatedLength);
        report += "; the record was read up to its record terminator (" + std::to_string(Length) + " octets).\n";
    }
    return report;
}

Iso2709Next NextIso2709Record(std::string_view buffer, size_t from, bool endOfInput, Iso2709Span& span) {
    span = Iso2709Span();
    size_t start = from;
    size_t terminator = std::string_view::npos;
    while (true) {
        const size_t first = FirstThatMayStartRecord(buffer, start);
        if (first >= buffer.size()) {
            span.Skipped = buffer.size() - from;
            return Iso2709Next::kEnd;
        }
        size_t firstDigit = first;
        while (firstDigit < buffer.size() && !IsDigit(buffer[firstDigit])) ++firstDigit;
        terminator = buffer.find(kEndOfRecord, first);
        if (terminator == std::string_view::npos && !endOfInput) {
            // Octets before the first digit may go unless they may begin a leader.
            const bool mayBeLeader = first + kLeaderLength + kEntryLength > buffer.size() || LeaderShapeAt(buffer, first);
            span.Skipped = (mayBeLeader ? first : firstDigit) - from;
            return Iso2709Next::kNeedMore;
        }
        const size_t end = terminator == std::string_view::npos ? buffer.size() : terminator;
        // A sound record is taken wherever it begins (the octets before it are junk); else
        // a leader whose record length is no number, else the first digit, as a record
        // whose structure the loader may mend.
        // Octets skipped before `first` could begin a sound record that starts earlier.
        start = first == from && SoundRecordAt(buffer, first, end) ? first : SoundRecordStart(buffer, first, end);
        if (start == std::string_view::npos && LeaderShapeAt(buffer, first)) start = first;
        if (start == std::string_view::npos && firstDigit < end) start = firstDigit;
        if (start != std::string_view::npos) break;
        // Nothing in this run can be a record: it is junk, and the search goes on after it.
        start = end;
    }
    span.Skipped = start - from;

    // The record starts before the terminator found above, and no other stands between.
    const char* begin = buffer.data() + start;
    const size_t available = buffer.size() - start;
    span.Start = start;
    span.Terminated = terminator != std::string_view::npos;
    span.Length = span.Terminated ? terminator - start + 1 : available;
    if (available >= 5) {
        long stated = 0;
        for (size_t i = 0; i < 5 && stated >= 0; ++i)
            stated = IsDigit(begin[i]) ? stated * 10 + (begin[i] - '0') : -1;
        span.StatedLength = stated;
    }
    return Iso2709Next::kRecord;
}

bool Iso2709Splitter::Next(Iso2709Span& span) {
    if (NextIso2709Record(buffer_, at_, true, span) != Iso2709Next::kRecord) {
        trailing_ = span.Skipped;
        at_ = buffer_.size();
        return false;
    }
    at_ = span.Start + span.Length;
    return true;
}
