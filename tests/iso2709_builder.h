#pragma once

// ISO 2709 records built from a leader and fields, for the tests, fuzz targets and
// benchmarks of every folder.

#include <string>
#include <utility>
#include <vector>

namespace test_records {

using Fields = std::vector<std::pair<std::string, std::string>>;  // tag, indicators + text (or data)

// What becomes of the leader given.
enum class LeaderRule {
    PaddedTo24,  // blanks added to a short leader, a long one cut to 24 octets
    AsGiven,     // kept at its own length: the base address counts it, and the two numbers
                 // go to octets 0-4 and 12-16 of the record whatever stands there
};

// What becomes of a tag given.
enum class TagRule {
    CutTo3,  // its first three octets (a shorter tag stays short)
    Whole,   // every octet, so that a tag of another length shifts the directory as in a
             // damaged record
};

// A number too long for its place in the directory or the leader.
enum class NumberRule {
    Whole,      // written in full: the record is then malformed
    LowDigits,  // its last 4 (field length) or 5 (offset, base address, record length)
                // digits, so that any input gives a directory and a leader of the right shape
};

// How a record is laid out, one rule a member. The defaults give a well-formed record of
// three-octet tags under a 24-octet leader, with the texts taken as they are.
struct Layout {
    LeaderRule leader = LeaderRule::PaddedTo24;
    TagRule tag = TagRule::CutTo3;
    bool dollarIsDelimiter = false;  // "$" in a text stands for the delimiter
    bool textsEndInTerminator = false;  // each text already ends in its own field terminator
                                        // (or in whatever octet it ends in): none is added
    NumberRule numbers = NumberRule::Whole;
};

// `number` in at least `width` digits, zeros in front.
inline std::string Iso2709Number(size_t number, size_t width, NumberRule rule) {
    if (rule == NumberRule::LowDigits) number %= width == 4 ? 10000 : 100000;
    const std::string digits = std::to_string(number);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// An ISO 2709 record of the leader and fields, laid out as `layout` says. The directory
// lists the fields in the order given, each at the offset where its text follows the last.
inline std::string BuildRecordWith(const Layout& layout, const std::string& leader, const Fields& fields) {
    std::string directory, data;
    for (const auto& [tag, body] : fields) {
        std::string text = body;
        if (layout.dollarIsDelimiter)
            for (char& c : text)
                if (c == '$') c = '\x1F';
        if (!layout.textsEndInTerminator) text += '\x1E';
        directory += layout.tag == TagRule::CutTo3 ? tag.substr(0, 3) : tag;
        directory += Iso2709Number(text.size(), 4, layout.numbers) + Iso2709Number(data.size(), 5, layout.numbers);
        data += text;
    }
    std::string record =
        layout.leader == LeaderRule::PaddedTo24 ? (leader + std::string(24, ' ')).substr(0, 24) : leader;
    record += directory + '\x1E';
    record.replace(12, 5, Iso2709Number(record.size(), 5, layout.numbers));
    record += data + '\x1D';
    record.replace(0, 5, Iso2709Number(record.size(), 5, layout.numbers));
    return record;
}

// An ISO 2709 record of the leader and fields, the texts taken as they are (delimiters
// already in place: a "$" of real data stays a "$").
inline std::string BuildRecordOfTexts(const std::string& leader, const Fields& fields) {
    return BuildRecordWith(Layout{}, leader, fields);
}

// An ISO 2709 record of the leader and fields ("$" in a text stands for the delimiter).
inline std::string BuildRecord(const std::string& leader, const Fields& fields) {
    return BuildRecordWith({.dollarIsDelimiter = true}, leader, fields);
}

}  // namespace test_records
