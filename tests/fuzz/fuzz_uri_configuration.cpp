// The "URIsAndMore.cfg" reader on arbitrary file content, and the 024 rules it gives
// applied in assigning mode (no page is fetched) and to the text patterns.
// Links: validation

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "validation/verification/web_verification.h"

// Each input replaces the configuration file in a folder named by process number, so that runs
// side by side keep apart, and is then used again as field text and as pattern text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz_uris_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        // The inner block closes the stream, so the whole file is written out before the verifier
        // is pointed at its folder.
        std::ofstream out(folder / "URIsAndMore.cfg", std::ios::binary | std::ios::trunc);
        out << text;
    }
    WebVerificationClass verifier;
    verifier.SetConfigurationFilePath(folder.string());
    (void)verifier.Field024_SupplyConfiguration(nullptr, "Field024Subfield2ToURI", "viaf_1_1", "");
    std::string code;
    (void)verifier.Field024DetermineSubfield2FromPattern("http://viaf.org/viaf/1", folder.string(), code);
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", " ");
    for (const char* source : {"viaf", "isni", "wikidata", "lccn"}) {
        // The literals are split because a hex escape takes every hex digit after it: "\x1Fa"
        // would be read as one number.
        record.FldAdd("024", "7 ", std::string("\x1F" "a") + text.substr(0, 40) + "\x1F" "2" + source);
        if (record.FldFindFirst("024", "")) verifier.Field024AssignOne(record, "100");
    }
    // Five octets split into two and three; empty input gives two empty strings.
    const size_t half = text.size() / 2;
    (void)WebVerificationClass::CompareTextUnderPattern(text.substr(0, half), text.substr(half));
    return 0;
}
