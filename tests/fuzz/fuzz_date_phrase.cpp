// Links: fields
// Arbitrary text as the date phrase of a heading: the 046 subfields built from it must
// be subfields (delimiter, code, value), never a lone $2, and never hold a structure
// character of the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fields/dates/field046.h"
#include "record/model/utf8_marc_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kTags[] = {"100", "110", "111", "130"};
    const uint8_t choice = data[0];
    const std::string tag = kTags[choice & 3];
    const std::string indicators = (choice & 4) ? "3 " : "1 ";
    const bool work = (choice & 8) != 0;
    const std::string phrase(reinterpret_cast<const char*>(data) + 1, size - 1);
    static Utf8MarcRecordClass record;
    const std::string out = Field046::ParseDatePhraseTo046(tag, indicators, phrase, record, work, 2024);
    if (out.empty()) return 0;
    if (out[0] != '\x1F' || out.size() < 3) std::abort();
    if (out.find('\x1E') != std::string::npos || out.find('\x1D') != std::string::npos) std::abort();
    if (out.compare(0, 2, "\x1F" "2") == 0) std::abort();
    for (size_t at = out.find('\x1F'); at != std::string::npos; at = out.find('\x1F', at + 1)) {
        if (at + 2 >= out.size() + (out.compare(at, 7, "\x1F" "2edtf") == 0 ? 1 : 0)) std::abort();
        const char code = out[at + 1];
        if (std::string("fgstkl2").find(code) == std::string::npos) std::abort();
    }
    return 0;
}
