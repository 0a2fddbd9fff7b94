#pragma once

// Finding ISO 2709 records in a run of octets: where each record starts and ends, and
// what lay between records. A record ends at its first record terminator; the length in
// its leader is only compared with that, never trusted to find the end. Before that
// terminator, a record starts where a sound record begins (a leader whose base address of
// data closes the run of directory entries after it), so that junk before a record, a
// digit among it too, is skipped; where there is none, at a leader whose record length is
// no number but whose directory begins after it, else at the first digit (a damaged
// record the loader may mend). Octets before the record (blanks, line ends, 0x1A, NULs,
// structure octets, junk) are skipped and counted.
//
// The functions only look at the octets; they neither copy nor allocate (Report aside).

#include <cstddef>
#include <string>
#include <string_view>

struct Iso2709Span {
    size_t Start = 0;       // offset of the record's first octet in the buffer
    size_t Length = 0;      // octets of the record, its record terminator included
    size_t Skipped = 0;     // octets skipped before the record (or at the end of the input)
    long StatedLength = -1; // the leader's record length when it is five digits, else -1
    bool Terminated = true; // false: the input ended before a record terminator

    // The problems worth telling, one line each ("" when none): octets skipped, a record
    // length that disagrees with where the record terminator stands, a missing terminator.
    std::string Report() const;
};

enum class Iso2709Next {
    kRecord,    // `span` holds the next record
    kNeedMore,  // no record terminator yet: call again with more octets (only when !endOfInput);
                // span.Skipped octets from `from` on may be discarded
    kEnd,       // no record left; span.Skipped octets of junk ended the input
};

// Finds the next record in buffer[from...]. `endOfInput` tells that no octets follow the
// buffer: a record without terminator is then given as it is (Terminated false).
Iso2709Next NextIso2709Record(std::string_view buffer, size_t from, bool endOfInput, Iso2709Span& span);

// Octets that stand between records in files written by many systems: blanks, line
// ends, NULs and the end-of-file mark 0x1A.
bool IsIso2709Filler(char c);

// The first octet from `at` on that may start a record (the buffer's size when none
// does): filler, and structure octets (0x1D to 0x1F) left over from a record before,
// are passed over.
size_t FirstThatMayStartRecord(std::string_view buffer, size_t at);

// A record whose directory agrees with itself (whole entries, each field starting where
// the one before ends and ending on a field terminator) but one of whose fields holds a
// further field terminator: the loader reads the fields as the directory gives them and
// tells what became of the terminator. The line that names the first such entry, or "".
std::string Iso2709InnerTerminatorProblem(std::string_view record);

// Whether a record's first 24 octets can be its leader: "" when they can, else the words
// that say why not. They cannot when they hold digits at the record status, the type of
// record and the bibliographic level (Leader/05-07, never digits: the octets of a
// directory whose leader is missing), or when no directory follows them (neither the
// field terminator of an empty directory nor the digits of an entry among the next 12
// octets: text that is no record).
std::string Iso2709LeaderProblem(std::string_view record);

// The records of one whole buffer, in order.
class Iso2709Splitter {
public:
    explicit Iso2709Splitter(std::string_view buffer) : buffer_(buffer) {}
    // The next record; false when none is left (see TrailingSkipped).
    bool Next(Iso2709Span& span);
    // Octets of junk after the last record, known once Next returned false.
    size_t TrailingSkipped() const { return trailing_; }
    std::string_view Text(const Iso2709Span& span) const { return buffer_.substr(span.Start, span.Length); }

private:
    std::string_view buffer_;
    size_t at_ = 0;
    size_t trailing_ = 0;
};
