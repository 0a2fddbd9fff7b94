// Every routine that reads eight or sixteen octets at a time, against the plain loop it
// stands for, written out here: every text of up to three words and one octet (every
// length, so every tail after the last whole word and a step of sixteen), an octet of every value in
// every place, alone, beside a second octet that matters to the routine (where a borrow
// or carry from one octet would reach the next) and with that octet last; the empty text;
// every starting place of a search. Each text lies in a block of its own size, so that a
// read past its end is reported by the sanitizer.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "record/charset/marc8_text.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/octet_words.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

namespace {

constexpr size_t kLongest = 25;  // three words and one octet: every tail, and a step of sixteen with its tails
constexpr size_t kNone = std::string_view::npos;

std::string Hex(std::string_view text) {
    std::string hex;
    char two[4];
    for (const char c : text) {
        std::snprintf(two, sizeof two, "%02X ", static_cast<unsigned char>(c));
        hex += two;
    }
    return hex.empty() ? "(empty)" : hex;
}

// Counts the texts where a routine and its plain loop differ; reports the first few, with
// `detail` (a starting place, say) where one is given.
class Disagreements {
public:
    template <class T>
    void Compare(const T& routine, const T& plain, std::string_view text, size_t detail = kNone) {
        if (routine == plain) return;
        if (count_++ < 4)
            ADD_FAILURE() << "[" << Hex(text) << "]" << (detail != kNone ? " at " + std::to_string(detail) : "")
                          << ": " << routine << ", the plain loop " << plain;
    }
    ~Disagreements() { EXPECT_EQ(count_, 0u) << "texts on which the routine and the plain loop differ"; }

private:
    size_t count_ = 0;
};

// Calls `check` with the empty text and every text of 1 to kLongest octets of
// `background` with one octet of every value in one place: alone, with `mark` just
// before it, just after it, and last. Each text lies in a block of exactly its size.
template <class Check>
void ForEachText(char background, char mark, Check check) {
    check(std::string_view(std::make_unique<char[]>(0).get(), 0));
    for (size_t size = 1; size <= kLongest; ++size) {
        const std::unique_ptr<char[]> block(new char[size]);
        char* const text = block.get();
        const std::string_view view(text, size);
        std::memset(text, background, size);
        for (size_t place = 0; place < size; ++place) {
            for (int value = 0; value < 256; ++value) {
                text[place] = static_cast<char>(value);
                check(view);
                for (const size_t markAt : {place - 1, place + 1, size - 1}) {
                    if (markAt >= size || markAt == place || (markAt == size - 1 && markAt == place + 1)) continue;
                    text[markAt] = mark;
                    check(view);
                    text[markAt] = background;
                }
            }
            text[place] = background;
        }
    }
}

unsigned char Octet(char c) { return static_cast<unsigned char>(c); }

// --- The plain loops.

bool PlainHasOctetFrom0x80(std::string_view text) {
    for (const char c : text)
        if (Octet(c) >= 0x80) return true;
    return false;
}

size_t PlainNextOctetFrom0x80(std::string_view text, size_t at) {
    for (; at < text.size(); ++at)
        if (Octet(text[at]) >= 0x80) return at;
    return text.size();
}

size_t PlainFindOctet(std::string_view text, char octet, size_t from) {
    for (size_t at = from; at < text.size(); ++at)
        if (text[at] == octet) return at;
    return kNone;
}

size_t PlainFindOctetPair(std::string_view text, char first, char second, size_t from) {
    for (size_t at = from; at + 1 < text.size(); ++at)
        if (text[at] == first && text[at + 1] == second) return at;
    return kNone;
}

bool PlainHasEitherOctet(std::string_view text, unsigned char first, unsigned char second) {
    for (const char c : text)
        if (Octet(c) == first || Octet(c) == second) return true;
    return false;
}

size_t PlainUtf8CharacterCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        if (Octet(c) < 0x80 || Octet(c) >= 0xC0) ++count;
    return count;
}

bool PlainMarc8ReadsAsItself(std::string_view text) {
    for (const char c : text)
        if (Octet(c) != 0x1F && (Octet(c) < 0x20 || Octet(c) >= 0x7F || c == '&')) return false;
    return true;
}

// Whether the eight octets from `at` on all pass `test`, or one does.
template <class Test>
bool AllEight(const char* at, Test test) {
    for (int i = 0; i < 8; ++i)
        if (!test(Octet(at[i]))) return false;
    return true;
}
template <class Test>
bool AnyOfEight(const char* at, Test test) {
    for (int i = 0; i < 8; ++i)
        if (test(Octet(at[i]))) return true;
    return false;
}

// --- The word functions themselves, one lane at a time.

// The octets beside the bounds and values the functions are used with.
constexpr unsigned kOthers[] = {0x00, 0x01, 0x1C, 0x1D, 0x1F, 0x20, 0x26, 0x2F, 0x30, 0x39, 0x3A,
                                0x7E, 0x7F, 0x80, 0x81, 0xBF, 0xC0, 0xFE, 0xFF};

// Every word with `value` in one place and one of kOthers in the other seven, for every
// value: the mask a function gives against the octet-by-octet test.
template <class Mask, class Test>
void CompareMaskInEveryLane(const char* what, Mask mask, Test test) {
    size_t disagreements = 0;
    for (int lane = 0; lane < 8; ++lane) {
        for (unsigned value = 0; value < 256; ++value) {
            for (const unsigned other : kOthers) {
                unsigned char octets[8];
                for (int i = 0; i < 8; ++i) octets[i] = static_cast<unsigned char>(i == lane ? value : other);
                std::uint64_t plain = 0;
                for (int i = 0; i < 8; ++i)
                    if (test(octets[i])) plain |= std::uint64_t{0x80} << (8 * i);
                const std::uint64_t got = mask(EightOctetsAt(reinterpret_cast<const char*>(octets)));
                if (got != plain && disagreements++ < 4)
                    ADD_FAILURE() << what << ": lane " << lane << " value " << value << " others " << other;
            }
        }
    }
    EXPECT_EQ(disagreements, 0u) << what;
}

TEST(OctetWords, EachMaskMarksExactlyTheOctetsThatPass) {
    static_assert(std::endian::native == std::endian::little, "the lanes below are laid out little-endian");
    CompareMaskInEveryLane("OctetsFrom0x80", OctetsFrom0x80, [](unsigned c) { return c >= 0x80; });
    CompareMaskInEveryLane("ZeroOctetMask", ZeroOctetMask, [](unsigned c) { return c == 0; });
    for (const unsigned char octet : {0x00, 0x01, 0x1F, 0x26, 0x7F, 0x80, 0xFE, 0xFF}) {
        const std::string name = "OctetsEqual " + std::to_string(octet);
        CompareMaskInEveryLane(
            name.c_str(), [octet](std::uint64_t w) { return OctetsEqual(w, octet); },
            [octet](unsigned c) { return c == octet; });
    }
    for (const unsigned char bound : {0x01, 0x1D, 0x20, 0x30, 0x3A, 0x7F, 0x80}) {
        const std::string below = "OctetsBelow " + std::to_string(bound);
        CompareMaskInEveryLane(
            below.c_str(), [bound](std::uint64_t w) { return OctetsBelow(w, bound); },
            [bound](unsigned c) { return c < bound; });
        const std::string from = "OctetsFrom " + std::to_string(bound);
        CompareMaskInEveryLane(
            from.c_str(), [bound](std::uint64_t w) { return OctetsFrom(w, bound); },
            [bound](unsigned c) { return c >= bound; });
    }
}

// The first zero octet, its place and the octets from a place on.
TEST(OctetWords, FirstZeroOctetAndTheLanesFromAPlace) {
    size_t disagreements = 0;
    for (int lane = 0; lane < 8; ++lane) {
        for (unsigned value = 0; value < 256; ++value) {
            for (unsigned after = 0; after < 256; ++after) {
                // A zero in `lane` unless `value` is none, `after` in the next place, 0x55 elsewhere.
                unsigned char octets[8];
                for (int i = 0; i < 8; ++i)
                    octets[i] = static_cast<unsigned char>(i == lane ? value : i == lane + 1 ? after : 0x55);
                int plain = -1;
                for (int i = 0; i < 8 && plain < 0; ++i)
                    if (octets[i] == 0) plain = i;
                const std::uint64_t mask = FirstZeroOctetMask(EightOctetsAt(reinterpret_cast<const char*>(octets)));
                const int got = mask == 0 ? -1 : static_cast<int>(FirstMarkedLane(mask));
                if (got != plain && disagreements++ < 4)
                    ADD_FAILURE() << "lane " << lane << " value " << value << " after " << after << ": " << got;
            }
        }
    }
    EXPECT_EQ(disagreements, 0u);
    for (size_t lane = 0; lane < 8; ++lane) {
        std::uint64_t plain = 0;
        for (size_t i = lane; i < 8; ++i) plain |= std::uint64_t{0xFF} << (8 * i);
        EXPECT_EQ(TailMask(lane), plain) << lane;
        EXPECT_EQ(FirstMarkedLane(std::uint64_t{0x80} << (8 * lane) | std::uint64_t{0x80} << 56), lane);
    }
    EXPECT_EQ(EachOctet(0x1F), 0x1F1F1F1F1F1F1F1FULL);
    EXPECT_EQ(EachTwoOctets(0x00FF), 0x00FF00FF00FF00FFULL);
    EXPECT_EQ(EachFourOctets(0x7F), 0x0000007F0000007FULL);
}

// --- The routines.

TEST(WordRoutines, HasOctetFrom0x80AndNextOctetFrom0x80) {
    Disagreements has, next;
    ForEachText('a', '\x80', [&](std::string_view t) {
        has.Compare(HasOctetFrom0x80(t), PlainHasOctetFrom0x80(t), t);
        for (size_t from = 0; from <= t.size(); ++from)
            next.Compare(NextOctetFrom0x80(t, from), PlainNextOctetFrom0x80(t, from), t, from);
    });
}

TEST(WordRoutines, FindOctetFromEveryPlace) {
    Disagreements d;
    for (const char octet : {'\x1F', '\x00', '\xFF'}) {
        ForEachText('a', octet, [&](std::string_view t) {
            for (size_t from = 0; from <= t.size() + 1; ++from)
                d.Compare(FindOctet(t.data(), t.size(), octet, from), PlainFindOctet(t, octet, from), t, from);
        });
    }
}

TEST(WordRoutines, FindOctetPairFromEveryPlace) {
    Disagreements d;
    // The mark is the pair's first octet: before the octet of each value it makes a pair
    // of the second, after it a first octet that a second may follow, last one that none does.
    ForEachText('a', '\x1F', [&](std::string_view t) {
        for (size_t from = 0; from <= t.size() + 1; ++from)
            d.Compare(FindOctetPair(t, '\x1F', '6', from), PlainFindOctetPair(t, '\x1F', '6', from), t, from);
    });
    ForEachText('6', '\x1F', [&](std::string_view t) {
        d.Compare(FindOctetPair(t, '\x1F', '6'), PlainFindOctetPair(t, '\x1F', '6', 0), t);
    });
}

TEST(WordRoutines, HasEitherOctet) {
    Disagreements d;
    for (const auto& [first, second] : {std::pair<unsigned char, unsigned char>{0xCD, 0xEF}, {0x00, 0xFF}, {0x01, 0x80}}) {
        ForEachText('a', static_cast<char>(first + 1), [&](std::string_view t) {
            const std::string text(t);
            d.Compare(marc_record_internal::HasEitherOctet(text, first, second),
                      PlainHasEitherOctet(t, first, second), t);
        });
    }
}

TEST(WordRoutines, Utf8CharacterCount) {
    Disagreements d;
    ForEachText('a', '\xC3', [&](std::string_view t) {
        d.Compare(Utf8CharacterCount(t), PlainUtf8CharacterCount(t), t);
    });
    ForEachText('\xA9', '\xBF', [&](std::string_view t) {
        d.Compare(Utf8CharacterCount(t), PlainUtf8CharacterCount(t), t);
    });
}

// The count is kept in runs of 255 octets: texts across one run's end and the next, made
// all of the octet counted (a run's count at its most), of every other octet and of none.
TEST(WordRoutines, CountOctet) {
    const auto plain = [](std::string_view text, char octet) {
        size_t count = 0;
        for (const char c : text) count += c == octet;
        return count;
    };
    Disagreements d;
    for (const char octet : {'\x1E', '\x00', '\xFF'}) {
        ForEachText('a', octet, [&](std::string_view t) { d.Compare(CountOctet(t.data(), t.size(), octet), plain(t, octet), t); });
        for (const size_t size : {254u, 255u, 256u, 509u, 510u, 511u, 766u, 1000u, 4096u}) {
            std::string text(size, octet);
            d.Compare(CountOctet(text.data(), text.size(), octet), plain(text, octet), text);
            for (size_t at = 0; at < size; at += 2) text[at] = 'a';
            d.Compare(CountOctet(text.data(), text.size(), octet), plain(text, octet), text);
            text.assign(size, 'a');
            d.Compare(CountOctet(text.data(), text.size(), octet), plain(text, octet), text);
        }
    }
}

TEST(WordRoutines, Marc8TextReadsAsItself) {
    Disagreements d;
    for (const char variant : {'M', 'V'}) {
        ForEachText('a', '\x1F', [&](std::string_view t) {
            d.Compare(Marc8TextReadsAsItself(t, variant), PlainMarc8ReadsAsItself(t), t);
        });
    }
}

// The padding between records: all blanks and all NULs, each with an octet of every
// value in every place, from every place.
TEST(WordRoutines, FirstThatMayStartRecordFromEveryPlace) {
    Disagreements d;
    const auto plain = [](std::string_view t, size_t at) {
        while (at < t.size() && (IsIso2709Filler(t[at]) || (Octet(t[at]) >= 0x1D && Octet(t[at]) <= 0x1F))) ++at;
        return at;
    };
    for (const char padding : {' ', '\0'}) {
        ForEachText(padding, '\x1D', [&](std::string_view t) {
            for (size_t from = 0; from <= t.size(); ++from)
                d.Compare(FirstThatMayStartRecord(t, from), plain(t, from), t, from);
        });
    }
}

// The tests of eight octets from a place: every place of every text of eight or more.
template <class Routine, class Plain>
void CompareEightAtEveryPlace(char background, char mark, Routine routine, Plain plain) {
    Disagreements d;
    ForEachText(background, mark, [&](std::string_view t) {
        for (size_t at = 0; at + 8 <= t.size(); ++at)
            d.Compare(routine(t.data() + at), plain(t.data() + at), t, at);
    });
}

TEST(WordRoutines, TheTestsOfEightOctets) {
    CompareEightAtEveryPlace('5', '0', EightDigitsAt,
                             [](const char* at) { return AllEight(at, [](unsigned c) { return c >= '0' && c <= '9'; }); });
    CompareEightAtEveryPlace('9', '/', EightDigitsAt,
                             [](const char* at) { return AllEight(at, [](unsigned c) { return c >= '0' && c <= '9'; }); });
    CompareEightAtEveryPlace('a', '\x1F', StructureOctetAmongEight, [](const char* at) {
        return AnyOfEight(at, [](unsigned c) { return c >= 0x1D && c <= 0x1F; });
    });
    CompareEightAtEveryPlace('a', '\x20', EightCharacterOctetsAt,
                             [](const char* at) { return AllEight(at, [](unsigned c) { return c >= 0x20 && c <= 0x7E; }); });
    CompareEightAtEveryPlace('~', '\x7F', EightCharacterOctetsAt,
                             [](const char* at) { return AllEight(at, [](unsigned c) { return c >= 0x20 && c <= 0x7E; }); });
}

// A directory entry's nine digits, each place every value, against reading the four and
// the five digits one by one.
TEST(WordRoutines, DirectoryEntryNumbersInEveryPlace) {
    Disagreements d;
    for (const std::string base : {"123456789", "000000000", "999999999", "090909090"}) {
        for (size_t place = 0; place < 9; ++place) {
            for (int value = 0; value < 256; ++value) {
                std::string numbers = base;
                numbers[place] = static_cast<char>(value);
                const std::unique_ptr<char[]> exact(new char[9]);
                std::memcpy(exact.get(), numbers.data(), 9);
                size_t length = 7, start = 7;
                const bool read = marc_record_internal::DirectoryEntryNumbers(exact.get(), length, start);
                size_t plainLength = 0, plainStart = 0;
                bool lengthDigits = true, startDigits = true;
                for (size_t i = 0; i < 9; ++i) {
                    const bool digit = numbers[i] >= '0' && numbers[i] <= '9';
                    (i < 4 ? lengthDigits : startDigits) &= digit;
                    size_t& number = i < 4 ? plainLength : plainStart;
                    number = number * 10 + static_cast<size_t>(Octet(numbers[i]) - '0');
                }
                if (!lengthDigits) plainLength = 0;
                if (!lengthDigits || !startDigits) plainStart = 0;
                d.Compare(read, lengthDigits && startDigits, numbers);
                d.Compare(length, plainLength, numbers);
                d.Compare(start, plainStart, numbers);
            }
        }
    }
}

std::string Printed(const char* format, size_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Every field length with a few starting positions and every starting position with a
// few lengths, against the digits printf writes.
TEST(WordRoutines, PutEntryNumbersAtEveryNumber) {
    Disagreements d;
    auto check = [&](size_t length, size_t start) {
        char entry[11] = {};
        entry[9] = '#';
        marc_record_internal::PutEntryNumbersAt(entry, length, start);
        d.Compare(std::string(entry), Printed("%04zu", length) + Printed("%05zu", start) + "#", {}, length);
    };
    for (size_t length = 0; length <= 9999; ++length)
        for (const size_t start : {0, 9, 10, 99999, 12345}) check(length, start);
    for (size_t start = 0; start <= 99999; ++start)
        for (const size_t length : {0, 9999, 1001}) check(length, start);
    for (size_t value = 0; value <= 99999; ++value) {
        char five[6] = {};
        marc_record_internal::PutDigitsAt<5>(five, value);
        d.Compare(std::string(five), Printed("%05zu", value), {}, value);
    }
}

// What a writer of digits does with a number that has one digit too many: it names the
// number (a debug build stops there, any other raises the program's error).
void ExpectRefused(void (*write)(size_t), size_t value) {
    const std::string named = std::to_string(value);
#ifdef NDEBUG
    try {
        write(value);
        ADD_FAILURE() << named << " was written";
    } catch (const ProgramError& e) {
        EXPECT_NE(e.Text().find(named), std::string::npos) << e.Text();
    }
#else
    EXPECT_DEATH(write(value), "The number " + named + " does not fit");
#endif
}

TEST(WordRoutines, DigitWritersRefuseANumberTooLargeForTheirPlaces) {
    char entry[9];
    char five[5];
    marc_record_internal::PutEntryNumbersAt(entry, 9999, 99999);
    EXPECT_EQ(std::string(entry, 9), "999999999");
    marc_record_internal::PutDigitsAt<5>(five, 99999);
    EXPECT_EQ(std::string(five, 5), "99999");
    ExpectRefused([](size_t length) {
        char at[9];
        marc_record_internal::PutEntryNumbersAt(at, length, 0);
    }, 10000);
    ExpectRefused([](size_t start) {
        char at[9];
        marc_record_internal::PutEntryNumbersAt(at, 0, start);
    }, 100000);
    ExpectRefused([](size_t value) {
        char at[5];
        marc_record_internal::PutDigitsAt<5>(at, value);
    }, 100000);
}

}  // namespace
