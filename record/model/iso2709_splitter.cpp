// Finding ISO 2709 records in a run of octets.

#include "record/model/iso2709_splitter.h"

#include <cstring>

#include "record/text/text_helpers.h"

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
    while (start < buffer.size() && !IsDigit(buffer[start])) ++start;
    span.Skipped = start - from;
    if (start >= buffer.size()) return Iso2709Next::kEnd;

    const char* begin = buffer.data() + start;
    const size_t available = buffer.size() - start;
    const void* end = std::memchr(begin, kEndOfRecord, available);
    if (end == nullptr && !endOfInput) return Iso2709Next::kNeedMore;

    span.Start = start;
    span.Length = end ? static_cast<size_t>(static_cast<const char*>(end) - begin) + 1 : available;
    span.Terminated = end != nullptr;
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
