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

namespace {

// An ISO 2709 record of the given tag/data pairs under an authority leader.
std::string Build(const std::string& data670) {
    const std::string fields[][2] = {{"008", "050320n| azannaabn          |a aaa      "},
                                     {"100", "1 \x1F" "aRoe, Ann,\x1F" "d1900-"},
                                     {"670", "  \x1F" "aHer life, 2001:\x1F" "b" + data670}};
    std::string directory, body;
    for (const auto& f : fields) {
        const std::string octets = f[1] + "\x1E";
        char entry[16];
        std::snprintf(entry, sizeof entry, "%s%04zu%05zu", f[0].c_str(), octets.size() % 10000, body.size() % 100000);
        directory += entry;
        body += octets;
    }
    std::string record = "00000nz  a2200000n  4500" + directory + "\x1E";
    char base[8];
    std::snprintf(base, sizeof base, "%05zu", record.size() % 100000);
    record.replace(12, 5, base);
    record += body + "\x1D";
    char length[8];
    std::snprintf(length, sizeof length, "%05zu", record.size() % 100000);
    record.replace(0, 5, length);
    return record;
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
