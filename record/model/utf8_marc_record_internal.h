#pragma once

// Small helpers shared by the record's own source files.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "chars/utf8_codec.h"
#include "record/model/record_store.h"
#include "record/text/octet_words.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

namespace marc_record_internal {

// The data of a coded field of fixed length with every octet that begins no well-formed
// UTF-8 character (an overlong form and a surrogate are none) made the fill character
// "|", so that the positions stay; `replaced` counts them.
inline std::string NoUtf8AsFillCharacter(std::string_view data, size_t& replaced) {
    std::string read;
    replaced = 0;
    for (size_t at = 0; at < data.size();) {
        const Utf8Step step = ReadUtf8(data, at);
        const bool valid = step.valid && IsWellFormedUtf8(data.substr(at, step.length));
        if (valid) read.append(data, at, step.length);
        else read += '|';
        replaced += valid ? 0 : 1;
        at += valid ? step.length : 1;
    }
    return read;
}

// A leader as it is written: an octet outside 0x20-0x7E (left by damaged data) is written
// as a blank, so that a reader of the record finds characters in every position.
inline void MakeLeaderPrintable(char* leader, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(leader[i]) < 0x20 || static_cast<unsigned char>(leader[i]) > 0x7E) leader[i] = ' ';
}
inline std::string PrintableLeader(std::string leader) {
    MakeLeaderPrintable(leader.data(), leader.size());
    return leader;
}

// Leader/20-23 as written: the directory is built with four-digit lengths and five-digit
// starts and no implementation-defined part. Where 20-21 read "45", a 22 or 23 of "0" or
// blank (which readers take for 0, and files hold: "45 0") is kept as read; any other
// octet there, or an entry map that is no "45..", is written as "4500".
inline void PutEntryMap(std::string& leader) {
    if (leader.size() < 24) return;
    const auto zeroOrBlank = [](char c) { return c == '0' || c == ' '; };
    if (leader[20] == '4' && leader[21] == '5' && zeroOrBlank(leader[22]) && zeroOrBlank(leader[23])) return;
    leader.replace(20, 4, "4500");
}

// Tag tests without a library call: these run for every field of every record.
inline bool TagIs(const std::string& tag, const char (&wanted)[4]) {
    return tag.size() == 3 && tag[0] == wanted[0] && tag[1] == wanted[1] && tag[2] == wanted[2];
}
// A text of `Width` octets copied over one as long without a call: tags are three octets
// and indicators two, but for the rare other ones.
template <size_t Width>
inline void CopyShortText(std::string& to, const std::string& from) {
    if (to.size() == Width && from.size() == Width) {
        for (size_t i = 0; i < Width; ++i) to[i] = from[i];
    } else {
        to = from;
    }
}
inline void CopyTagText(std::string& to, const std::string& from) { CopyShortText<3>(to, from); }
inline bool CodeIs(const std::string& code, char wanted) { return code.size() == 1 && code[0] == wanted; }
inline bool IsControlTag(const std::string& tag) { return IsControlFieldTag(tag); }

// The number spelt by the `Width` octets from `text` on when they are all digits, as
// LeadingDigitsValue reads it; false, with `value` 0, otherwise. For the short fixed-width
// numbers of a directory entry, which cannot overflow.
template <size_t Width>
inline bool FixedDigits(const char* text, size_t& value) {
    static_assert(Width > 0 && Width < 10);
    size_t number = 0;
    bool digits = true;
    for (size_t i = 0; i < Width; ++i) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
        digits = digits && digit <= 9;
        number = number * 10 + digit;
    }
    value = digits ? number : 0;
    return digits;
}

// A directory entry's field length (four digits) and starting position (five digits),
// spelt by the nine octets from `numbers` on, as FixedDigits reads the two; false when
// one is not all digits (`start` 0, `length` 0 unless its own digits are). Eight digits
// are checked and read at once: octet i holds digit i, made pairs, then fours.
inline bool DirectoryEntryNumbers(const char* numbers, size_t& length, size_t& start) {
    if constexpr (std::endian::native == std::endian::little) {
        if (EightDigitsAt(numbers) && IsDigit(numbers[8])) {
            const std::uint64_t digits = EightOctetsAt(numbers) - EachOctet('0');
            const std::uint64_t pairs = (digits * 10 + (digits >> 8)) & EachTwoOctets(0x00FF);
            const std::uint64_t fours = (pairs * 100 + (pairs >> 16)) & EachFourOctets(0x0000FFFF);
            length = static_cast<size_t>(fours & 0xFFFF);
            start = static_cast<size_t>(fours >> 32) * 10 + static_cast<size_t>(numbers[8] - '0');
            return true;
        }
    }
    start = 0;
    return FixedDigits<4>(numbers, length) && FixedDigits<5>(numbers + 4, start);
}


// The directory's four-digit field length and five-digit positions set these limits.
inline constexpr size_t kMaxFieldOctets = 9999;
inline constexpr size_t kMaxRecordOctets = 99999;

// Refuses a number that has more digits than the `digits` places written for it, naming
// it: a debug build stops at an assertion, any other raises the program's error. The
// writers below split numbers by arithmetic that would spell a larger one as wrong digits.
[[noreturn]] void RefuseDigits(size_t value, int digits);

// 10 to the power `digits`.
constexpr size_t DigitsBound(int digits) { return digits == 0 ? 1 : 10 * DigitsBound(digits - 1); }

// Writes `value` (below 10 to the power `Digits`) as `Digits` zero-padded digits from `at`
// on, two at a time.
template <int Digits>
void PutDigitsAt(char* at, size_t value) {
    if (value >= DigitsBound(Digits)) [[unlikely]]
        RefuseDigits(value, Digits);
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
// on. The first eight digits are written at once: the word's halves split into pairs, the
// pairs into digits, each step a multiply and a shift in every lane; the multiplies
// divide exactly only below 10000 and 100, hence the refusal of larger numbers.
inline void PutEntryNumbersAt(char* at, size_t length, size_t start) {
    if (length > kMaxFieldOctets) [[unlikely]]
        RefuseDigits(length, 4);
    if (start > kMaxRecordOctets) [[unlikely]]
        RefuseDigits(start, 5);
    if constexpr (std::endian::native == std::endian::little) {
        // The length, then the position's first four digits, one in each half.
        const std::uint64_t fours = length | static_cast<std::uint64_t>(start / 10) << 32;
        const std::uint64_t hundreds = (fours * 5243 >> 19) & EachFourOctets(0x7F);  // n / 100 for n < 10000
        const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
        const std::uint64_t tens = (pairs * 103 >> 10) & EachTwoOctets(0x0F);  // n / 10 for n < 100
        const std::uint64_t digits = (tens | (pairs - tens * 10) << 8) + EachOctet('0');
        std::memcpy(at, &digits, 8);
        at[8] = static_cast<char>('0' + start % 10);
    } else {
        PutDigitsAt<4>(at, length);
        PutDigitsAt<5>(at + 4, start);
    }
}

// `value` zero-padded, keeping only its last `digits` digits.
inline std::string LastDigits(long value, int digits) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text.substr(text.size() - static_cast<size_t>(digits));
}

// Lends a buffer the record keeps (KeptBuffer) to one call, so that loading allocates
// nothing once the buffers have grown; a nested call finds the buffer lent and works in
// a text of its own.
class KeptBufferLoan {
public:
    explicit KeptBufferLoan(KeptBuffer& kept)
        : kept_(kept), lent_(!kept.Lent), text(lent_ ? kept.Text : own_) {
        if (lent_) kept_.Lent = true;
        text.clear();
    }
    ~KeptBufferLoan() {
        if (lent_) kept_.Lent = false;
    }
    KeptBufferLoan(const KeptBufferLoan&) = delete;
    KeptBufferLoan& operator=(const KeptBufferLoan&) = delete;

private:
    KeptBuffer& kept_;
    bool lent_;
    std::string own_;

public:
    std::string& text;
};

// The field's text as FldText gives it: a control field's datum (`control`), else the codes
// and texts of the undeleted subfields in chain order, each after the delimiter. A chain
// that loops gives no text.
inline std::string FieldEntryText(const RecordFieldEntry& field, bool control) {
    if (control) {
        if (field.FirstSfd < 0 || field.FirstSfd > field.SfdTop) return std::string();
        return field.Subfields[static_cast<size_t>(field.FirstSfd)].Text;
    }
    std::string text;
    int guard = field.SfdTop + 1;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) return std::string();
        const RecordSubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (sub.Deleted) continue;
        text += kDelimiter;
        text += sub.Code;
        text += sub.Text;
    }
    return text;
}

// Whether a piece of the field's text, as FldText gives it (a control field's datum, or
// the codes and texts of the undeleted subfields in chain order), passes `test`. A chain
// that loops counts as holding one: callers take the full path for it. Lets a pass over
// the record skip building the texts of fields it would leave as they are.
template <class TextTest>
bool FieldTextHas(const RecordFieldEntry& field, TextTest test) {
    if (IsControlFieldTag(field.Tag)) {
        if (field.FirstSfd < 0 || field.FirstSfd > field.SfdTop) return false;
        return test(field.Subfields[static_cast<size_t>(field.FirstSfd)].Text);
    }
    int guard = field.SfdTop + 1;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) return true;
        const RecordSubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (sub.Deleted) continue;
        if (test(sub.Code) || test(sub.Text)) return true;
    }
    return false;
}

using ::HasOctetFrom0x80;

// Whether `text` holds either octet.
inline bool HasEitherOctet(const std::string& text, unsigned char first, unsigned char second) {
    // Every subfield's text is asked: eight octets at a time, then the rest one by one. A
    // word holds an octet equal to `first` exactly when the word XOR `first` in every octet
    // holds a zero octet.
    const std::uint64_t firsts = EachOctet(first);
    const std::uint64_t seconds = EachOctet(second);
    const char* const octets = text.data();
    const size_t size = text.size();
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t word = EightOctetsAt(octets + at);
        if ((FirstZeroOctetMask(word ^ firsts) | FirstZeroOctetMask(word ^ seconds)) != 0) return true;
    }
    for (; at < size; ++at)
        if (static_cast<unsigned char>(octets[at]) == first || static_cast<unsigned char>(octets[at]) == second)
            return true;
    return false;
}

// Whether the field's text (FieldTextHas) holds an octet from 0x80 on, or either octet.
inline bool FieldTextHasOctetFrom0x80(const RecordFieldEntry& field) {
    return FieldTextHas(field, [](const std::string& text) { return HasOctetFrom0x80(text); });
}
inline bool FieldTextHasEitherOctet(const RecordFieldEntry& field, unsigned char first, unsigned char second) {
    return FieldTextHas(field, [=](const std::string& text) { return HasEitherOctet(text, first, second); });
}

// Whether a code or text of any entry of the store (deleted ones included) passes `test`:
// when none does, a pass that acts only on such texts has nothing to do.
template <class TextTest>
bool StoreHasText(const RecordStore& store, TextTest test) {
    for (int i = 0; i < store.Count(); ++i) {
        const RecordFieldEntry& field = store.Field(i);
        for (int s = 0; s <= field.SfdTop && s < static_cast<int>(field.Subfields.size()); ++s) {
            const RecordSubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
            if (test(sub.Code) || test(sub.Text)) return true;
        }
    }
    return false;
}

}  // namespace marc_record_internal
