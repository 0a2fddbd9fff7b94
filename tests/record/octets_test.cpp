// The search for the first octet from 0x80 on passes over ASCII sixteen and eight octets
// at a time and finds the octet inside its word: these place it at every edge of those
// steps, and start the search just after a character of several octets.
#include <gtest/gtest.h>

#include <string>

#include "record/text/octets.h"

namespace {

TEST(NextOctetFrom0x80, FindsTheFirstSuchOctetAtEveryEdgeOfItsSteps) {
    struct Case {
        std::string text;
        size_t from;
        size_t expected;
    };
    const std::string a7(7, 'a'), a8(8, 'a'), a15(15, 'a'), a16(16, 'a'), a17(17, 'a'), a31(31, 'a');
    const Case cases[] = {
        {"", 0, 0},
        {"\x80", 0, 0},
        {"\x7F\x7F\x7F", 0, 3},                     // 0x7F is ASCII
        {std::string(40, '\x7F'), 0, 40},
        {a7 + "\x80", 0, 7},                        // last octet of the first word
        {a8 + "\xC3\xA9", 0, 8},                    // first octet of the second word
        {a15 + "\xC3\xA9" + a16, 0, 15},            // a character across the sixteen-octet edge
        {a16 + "\xE2\x80\x94" + a16, 0, 16},
        {a17 + "\xC3\xA9", 0, 17},
        {a31 + "\xF0\x9F\x98\x80" + a8, 0, 31},
        {a16 + a8 + "abc\xBF", 0, 27},             // a lone continuation octet in the tail
        {a16 + "abcdef" + "\xCC\x81" + a16, 0, 22}, // in the eight-octet step after sixteen
        // From just after a character: the octets before the start are not looked at.
        {"\xC3\xA9" + a15 + "\xC3\xA9", 2, 17},
        {"\xC3\xA9" + a8 + "\xCC\x81", 2, 10},
        {"\xE2\x80\x94\xE2\x80\x94", 3, 3},
        {"ab\xC3\xA9", 2, 2},
        {a16 + "\x80", 17, 17},                     // a start at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextOctetFrom0x80(c.text, c.from), c.expected) << c.text.size() << " from " << c.from;
}

// Every octet value at every place of texts around the eight-octet steps, from each start:
// the first control octet found is the one a look at each octet in turn finds (an ESC and
// the octets from 0x80 on are none; DEL is one).
TEST(NextControlOctetButEscape, FindsWhatALookAtEachOctetFinds) {
    auto plain = [](const std::string& text, size_t at) {
        for (; at < text.size(); ++at) {
            const auto c = static_cast<unsigned char>(text[at]);
            if ((c < 0x20 && c != 0x1B) || c == 0x7F) return at;
        }
        return text.size();
    };
    for (const size_t size : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{17}}) {
        for (size_t place = 0; place < size; ++place) {
            for (int octet = 0; octet < 256; ++octet) {
                // Octets from 0x80 on around it, which the control test must not take.
                std::string text(size, 'a');
                for (size_t k = 0; k < size; k += 3) text[k] = '\xC3';
                text[place] = static_cast<char>(octet);
                for (size_t from = 0; from <= size; ++from)
                    ASSERT_EQ(NextControlOctetButEscape(text, from), plain(text, from))
                        << "octet " << octet << " at " << place << " of " << size << " from " << from;
            }
        }
    }
    // Two in one word, and one in the tail after a word.
    EXPECT_EQ(NextControlOctetButEscape(std::string("ab\x1B" "cd\x09" "e\x7F"), 0), 5u);
    EXPECT_EQ(NextControlOctetButEscape(std::string("ab\x1B" "cd\x09" "e\x7F"), 6), 7u);
    EXPECT_EQ(NextControlOctetButEscape(std::string(8, 'x') + "y\x1F", 0), 9u);
}

// The sum as its definition reads: each word put together from its eight octets (octet i
// at bits 8i to 8i+7, zeros after the text's end), a step over each and then over the
// length (FNV-1a's, and the high half folded into the low), then the closing mix.
uint64_t PlainWordSum(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    auto step = [&h](uint64_t word) {
        h = (h ^ word) * 1099511628211ull;
        h ^= h >> 32;
    };
    for (size_t at = 0; at < text.size(); at += 8) {
        uint64_t word = 0;
        for (size_t i = 0; i < 8 && at + i < text.size(); ++i)
            word |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
        step(word);
    }
    step(text.size());
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// Sums worked out apart from the program, by a script of the definition; then texts of
// every length around the word steps, of every octet value, against the plain reading.
TEST(EightOctetWordSum, IsTheSumTheDefinitionGivesAtEveryLength) {
    const struct {
        std::string text;
        uint64_t sum;
    } known[] = {
        {"", 0xb8371b5e9326a9e3ull},
        {"a", 0xd4dfdca90c5e5018ull},
        {std::string("a\0", 2), 0x5804cc7b8c51bdbdull},  // a zero after the text is not the text's end
        {"abcdefgh", 0x97d90316cb2d7c31ull},
        {std::string("abcdefgh\0", 9), 0x1984991de7144605ull},
        {"[BTagPointers]\r\n    1   12\r\n", 0x3e1b0d2952a035d4ull},
    };
    for (const auto& k : known) EXPECT_EQ(EightOctetWordSum(k.text), k.sum) << k.text.size();
    uint32_t state = 12345;
    for (size_t size = 0; size <= 40; ++size) {
        for (int round = 0; round < 8; ++round) {
            std::string text(size, '\0');
            for (char& c : text) {
                state = state * 1103515245u + 12345u;
                c = static_cast<char>(state >> 23);
            }
            EXPECT_EQ(EightOctetWordSum(text), PlainWordSum(text)) << size << " round " << round;
            // Read from an odd place in memory as well.
            const std::string shifted = "x" + text;
            EXPECT_EQ(EightOctetWordSum(std::string_view(shifted).substr(1)), PlainWordSum(text)) << size;
        }
    }
}

// A damaged file is told: every bit of every octet changed alone, an octet dropped or
// added at the end, and the same bit changed in two words (a product carries only upwards:
// without the fold of each step, two words' top bits changed together left the sum as it was).
TEST(EightOctetWordSum, EveryChangeOfOneOctetOrOfOneBitInTwoWordsChangesTheSum) {
    const std::string text = "[BibliographicVariableFields]\r\n  123\r\n";
    const uint64_t sum = EightOctetWordSum(text);
    for (size_t at = 0; at < text.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = text;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_NE(EightOctetWordSum(changed), sum) << at << " bit " << bit;
            for (const size_t other : {at + 8, at + 16}) {
                if (other >= text.size()) continue;
                changed[other] = static_cast<char>(changed[other] ^ (1 << bit));
                EXPECT_NE(EightOctetWordSum(changed), sum) << at << " and " << other << " bit " << bit;
                changed[other] = text[other];
            }
        }
    }
    EXPECT_NE(EightOctetWordSum(text.substr(0, text.size() - 1)), sum);
    EXPECT_NE(EightOctetWordSum(text + std::string(1, '\0')), sum);
}

}  // namespace
