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

}  // namespace
