// Links: fields
// Arbitrary text as selected coordinates, with and without a citing 670: the builder
// must end in an answer, and what it gives is a run of 034 subfields ($d $e $f $g
// with a hemisphere letter and digits, then an optional $2), never record structure.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fields/geographic/build_034.h"
#include "record/model/utf8_marc_record.h"

namespace {

const std::string kRecord = [] {
    // 001, 151 and a 670 citing a gazetteer; built by hand to stay small.
    const std::string fields[] = {"n0000001", std::string("  \x1F" "aGNIS, viewed Jan. 5, 2015\x1F" "b40 N 74 W")};
    const std::string tags[] = {"001", "670"};
    std::string directory, data;
    for (int k = 0; k < 2; ++k) {
        const std::string text = fields[k] + "\x1E";
        char entry[16];
        std::snprintf(entry, sizeof entry, "%s%04zu%05zu", tags[k].c_str(), text.size(), data.size());
        directory += entry;
        data += text;
    }
    const size_t base = 24 + directory.size() + 1;
    char leader[32];
    std::snprintf(leader, sizeof leader, "%05zunz  a22%05zun  4500", base + data.size() + 1, base);
    return std::string(leader) + directory + "\x1E" + data + "\x1D";
}();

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
