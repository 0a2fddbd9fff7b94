// Links: validation
// The validator's tag tables and their compressed cache on arbitrary contents.
// A table: the first octet picks one of the files the tables are read from, the rest
// replaces it; the tables are read (and the cache written), and a record validated in
// report mode must come back as it was.
// The cache: the rest follows the cache's two header lines; the tables read from it and
// written out again must read back to the same cache, and a record validated with them
// in report mode must come back as it was.
// Input: the first octet's top bit picks the cache. The other tables are the first lines
// of the shipped ones.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "config_fuzz_support.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/certan.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const fs::path& Work() { return config_fuzz::ShortenedCopyOfConfiguration("tables"); }

// A validator of its own for each input, gone with it: what one input leaves in memory
// would otherwise show as a leak suspect after the next, and every such suspect costs a
// second run of the input and a scan of the whole heap.
std::unique_ptr<CertanClassUtf8> NewValidator() {
    const std::string folder = Work().string() + "/";
    auto made = std::make_unique<CertanClassUtf8>();
    made->SetCharacterSetIn("U");
    made->SetCharacterSetOut("U");
    made->SetTagTableFormat("V");
    made->SetConfigurationFilePath(folder);
    made->SetCompressedTagTablePath(folder);
    made->SetTagTablePath(folder);
    for (auto set : {&CertanClassUtf8::SetTestLeader, &CertanClassUtf8::SetTestFixedFields, &CertanClassUtf8::SetTest008,
                     &CertanClassUtf8::SetTestVariableFields, &CertanClassUtf8::SetTestIndicators,
                     &CertanClassUtf8::SetTestSubfields, &CertanClassUtf8::SetTestCodedFields,
                     &CertanClassUtf8::SetReportObsolete, &CertanClassUtf8::SetTestSubfieldOrder,
                     &CertanClassUtf8::SetTestFieldOrder})
        (made.get()->*set)(true);
    made->SetMakeNoChange(true);
    return made;
}

void ValidateBoth(CertanClassUtf8& v) {
    for (const std::string* text : {&config_fuzz::AuthorityRecord(), &config_fuzz::BibliographicRecord()}) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(*text);
        const std::string before = record.MarcRecordOut();
        MessageCentral().ResetAll();
        v.ResetForNewRecord();
        try {
            v.ValidateMarcRecordUsingMarcObject(record);
        } catch (...) {
            continue;  // an error the validator raises is the host's to trap
        }
        if (v.MarcRecordModified() || record.MarcRecordOut() != before) __builtin_trap();
    }
}

}  // namespace

namespace {

void TestOne(const uint8_t* data, size_t size) {
    const std::unique_ptr<CertanClassUtf8> validator = NewValidator();
    CertanClassUtf8& v = *validator;
    const fs::path cache = Work() / "CTTagTableC.txt";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::error_code ignored;
    if (data[0] & 0x80) {
        WriteFile(cache, std::string(kCacheLayoutHeader) + "\r\n" + std::to_string(v.VureMajorVersion()) + "\r\n" + rest);
        if (!v.CacheIsCurrent()) return;
        v.ReadTagTables();
        v.DumpTagTablesCompressed();
        const std::string first = ReadFile(cache);
        v.ReadTagTables();
        v.DumpTagTablesCompressed();
        if (ReadFile(cache) != first) __builtin_trap();
        // The tables read from the cache, in force for the records.
        v.SetCompressedTagTablePath(Work().string() + "/");
        ValidateBoth(v);
        fs::remove(cache, ignored);
        return;
    }
    const fs::path table = Work() / config_fuzz::kTagTables[data[0] % (sizeof config_fuzz::kTagTables / sizeof config_fuzz::kTagTables[0])];
    const std::string shipped = config_fuzz::OpeningLines(ReadFile(fs::path(DARO_CONFIG_DIR) / table.filename()));
    WriteFile(table, rest);
    fs::remove(cache, ignored);
    v.SetTagTablePath(Work().string() + "/");
    ValidateBoth(v);
    WriteFile(table, shipped);
    fs::remove(cache, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 30000) return 0;
    TestOne(data, size);
    // The messages of the last record, so that the input leaves nothing behind.
    MessageCentral().ResetAll();
    return 0;
}
