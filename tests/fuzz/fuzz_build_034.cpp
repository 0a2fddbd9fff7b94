// Links: fields
// Arbitrary text as selected coordinates, with and without a citing 670: the builder
// must end in an answer, and what it gives is a run of 034 subfields ($d $e $f $g
// with a hemisphere letter and digits, then an optional $2), never record structure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fields/geographic/build_034.h"
#include "record/model/utf8_marc_record.h"
#include "tests/iso2709_builder.h"

namespace {

// An 001 and a 670 citing a gazetteer.
const std::string kRecord = test_records::BuildRecord(
    "00000nz  a2200000n  4500", {{"001", "n0000001"}, {"670", "  $aGNIS, viewed Jan. 5, 2015$b40 N 74 W"}});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    static Utf8MarcRecordClass record;
    static bool loaded = false;
    if (!loaded) {
        record.SetMarcRecordIn(kRecord);
        loaded = true;
    }
    for (int pointer : {-1, 1}) {
        const std::string result = Authority37X::Build034FromCoordinates(input, record, pointer);
        if (result.empty()) continue;
        if (result[0] != '\x1F') std::abort();
        for (size_t k = 0; k < result.size(); ++k) {
            const char ch = result[k];
            if (ch == '\x1E' || ch == '\x1D' || ch == '\0') std::abort();
            if (ch == '\x1F' && (k + 1 >= result.size() || std::string("defg2").find(result[k + 1]) == std::string::npos))
                std::abort();
        }
    }
    Authority37X::CoordinateSourceCode(input);
    return 0;
}
