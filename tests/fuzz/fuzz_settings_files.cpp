// Links: validation
// The validator's settings file CERTAN.INI and the record's settings file
// MarcRecordClass.INI on arbitrary contents.
// CERTAN.INI: the validator reads it on construction (its automatic switch is added at
// the end, so that a file that sets the switch itself decides); whatever it holds, a
// record then validated in report mode must come back as it was.
// MarcRecordClass.INI: a switch the record stores there must read back as stored, and
// the other switches as they were read.
// Input: the first octet's low bit picks MarcRecordClass.INI; the second octet picks
// the switch stored; the rest is the file. The tag tables are the first lines of the
// shipped ones.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config_fuzz_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "settings/message_central.h"
#include "validation/certan.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Work() { return config_fuzz::ShortenedCopyOfConfiguration("settings"); }

// The user configuration folder, where the validator finds CERTAN.INI.
const fs::path& User() {
    (void)Work();
    return config_fuzz::UserConfigurationApart("settings-user");
}

// Written beside and renamed over, so that the file is a new one (a new inode): the INI
// service knows a file it has read by its inode, size and time, and file times are coarse,
// so a file of the same size rewritten in place within one tick would read as the old.
void WriteSettingsFile(const fs::path& path, const std::string& text) {
    const fs::path beside = path.string() + ".new";
    std::ofstream(beside, std::ios::binary | std::ios::trunc) << text;
    std::error_code ignored;
    fs::rename(beside, path, ignored);
}

// The tables do not depend on the settings file: they are read from the tables once and
// written to the cache, which each validator then finds current, as the program does
// after its first reading. (The raw reading of these cut tables writes no cache of its
// own, the tables being incomplete, so the cache is written here.) A settings file that
// moves the validator to another layout version finds no cache of its version and reads
// the tables themselves; should that reading write a cache of its own, the shipped one is
// put back after the input.
const std::string& ShippedCache() {
    static const std::string written = [] {
        const std::string folder = Work().string() + "/";
        CertanClassUtf8 reader;
        reader.SetConfigurationFilePath(folder);
        reader.SetTagTablePath(folder);
        reader.SetCompressedTagTablePath(folder);
        reader.SetTagTableFormat("V");
        reader.ReadTagTables();
        reader.DumpTagTablesCompressed();
        config_fuzz::DateCacheAfterTables(reader.CachePath());
        std::ifstream in(reader.CachePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return written;
}

void PutShippedCacheBack() {
    const fs::path cache = Work() / "CTTagTableC.txt";
    std::ifstream in(cache, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == ShippedCache()) return;
    in.close();
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << ShippedCache();
    config_fuzz::DateCacheAfterTables(cache);
}

void Certan(const std::string& text) {
    (void)ShippedCache();
    WriteSettingsFile(User() / "CERTAN.INI",
                      text + "\r\n[General]\r\nBooleansDefaultTrue=TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\r\n");
    MessageCentral().ResetAll();
    CertanClassUtf8 validator;
    // The file's folders are its own business; the tables come from the copy here.
    const std::string folder = Work().string() + "/";
    validator.SetConfigurationFilePath(folder);
    validator.SetTagTablePath(folder);
    validator.SetCompressedTagTablePath(folder);
    validator.SetSupplementaryAuthConfigFile("");
    validator.SetSupplementaryBibConfigFile("");
    validator.SetSupplementaryHoldConfigFile("");
    validator.SetTagTableFormat("V");
    validator.SetCharacterSetIn("U");
    validator.SetCharacterSetOut("U");
    validator.SetMakeNoChange(true);
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(config_fuzz::AuthorityRecord());
    const std::string before = record.MarcRecordOut();
    try {
        validator.ValidateMarcRecordUsingMarcObject(record);
    } catch (...) {
        return;  // an error the validator raises is the host's to trap
    }
    if (validator.MarcRecordModified() || record.MarcRecordOut() != before) __builtin_trap();
}

struct Switches {
    bool a, b, c, d;
    bool operator==(const Switches& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};

Switches Of(const Utf8MarcRecordClass& r) {
    return {r.RemoveDuplicateDeviNumbers(), r.RemoveDeviAlphabeticPrefix(), r.DeviNumbersHaveLeadingZeroes(),
            r.RdaReCast502Fields()};
}

void RecordSettings(const std::string& text, unsigned pick) {
    const fs::path folder = Work() / "record";
    fs::create_directories(folder);
    WriteSettingsFile(folder / "MarcRecordClass.INI", text);
    Utf8MarcRecordClass record;
    record.SetIniFilePath(folder.string() + "/");
    Switches expected = Of(record);
    switch (pick % 4) {
        case 0: record.SetRemoveDuplicateDeviNumbers(expected.a = !expected.a); break;
        case 1: record.SetRemoveDeviAlphabeticPrefix(expected.b = !expected.b); break;
        case 2: record.SetDeviNumbersHaveLeadingZeroes(expected.c = !expected.c); break;
        default: record.SetRdaReCast502Fields(expected.d = !expected.d); break;
    }
    Utf8MarcRecordClass again;
    again.SetIniFilePath(folder.string() + "/");
    if (!(Of(again) == expected)) __builtin_trap();
    again.SetCharacterSetOut("U");
    again.SetMarcRecordIn(config_fuzz::AuthorityRecord());
    if (again.FldCount() != 5) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 8000) return 0;
    (void)User();
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[0] & 1) {
        RecordSettings(text, data[1]);
    } else {
        Certan(text);
        PutShippedCacheBack();
        // The INI service keeps its reading of each file: an empty settings file, read now,
        // is what it keeps between inputs, not the input's (an input that left more behind
        // than it found would be a leak suspect, run again with a scan of the heap).
        WriteSettingsFile(User() / "CERTAN.INI", "");
        (void)Ini::ReadIniKeyNames((User() / "CERTAN.INI").string(), "", "\t");
    }
    // The validator's messages go with the input: what an input leaves in memory makes the
    // next a leak suspect, run a second time with a scan of the whole heap.
    MessageCentral().ResetAll();
    return 0;
}
