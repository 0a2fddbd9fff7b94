// Links: fields
// Arbitrary octets as an authority record (or as the $b of a 670 in a personal-name
// record): the 670 date parser must come to an answer, and the personal run must leave
// the record as it found it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fields/dates670/field670_parser.h"
#include "record/model/utf8_marc_record.h"
#include "tests/iso2709_builder.h"

namespace {

// An authority record of a personal name whose 670 $b is the text given.
std::string Build(const std::string& data670) {
    return test_records::BuildRecordWith({.numbers = test_records::NumberRule::LowDigits}, "00000nz  a2200000n  4500",
                                         {{"008", "050320n| azannaabn          |a aaa      "},
                                          {"100", "1 \x1F" "aRoe, Ann,\x1F" "d1900-"},
                                          {"670", "  \x1F" "aHer life, 2001:\x1F" "b" + data670}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 6000) return 0;
    const bool raw = (data[0] & 1) != 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static Utf8MarcRecordClass record;
    if (raw) {
        record.SetMarcRecordIn(text);
    } else {
        for (char& c : text)
            if (c == '\x1D' || c == '\x1E' || c == '\x1F' || c == '\0') c = ' ';
        record.SetMarcRecordIn(Build(text));
    }
    Field670Parser& parser = SharedField670Parser();
    const std::string before = record.MarcRecordOut();
    int mode = 1;
    parser.ParseAuthority670(record, mode, (data[0] & 2) != 0, "");
    if (record.MarcRecordOut() != before) std::abort();
    parser.FailureReasonText(-1);
    parser.SubfieldFFor046();
    parser.SubfieldGFor046();
    if (raw) {
        mode = 2;
        parser.ParseAuthority670(record, mode, true, (data[0] & 4) ? "PROCEEDINGS 2019 MAY 3 5" : "");
    }
    return 0;
}
