// Links: validation
// The validator's tag tables and their compressed cache on arbitrary contents.
// A table: the first octet picks one of the files the tables are read from, the rest
// replaces it; the tables that file feeds are read from it (the other tables as they were
// read from the shipped files) and checked as the raw reading checks them, the cache is
// written from what was read, and a record validated in report mode with the tables of
// that cache must come back as it was.
// The cache: the rest follows the cache's two header lines; the tables read from it and
// written out again must read back to the same cache, and a record validated with them
// in report mode must come back as it was.
// Input: the first octet's top bit picks the cache. The other tables are the first lines
// of the shipped ones; the master table lists the control fields and, of each hundred,
// the first four fields those lines define.
//
// What no input changes is made once: the tables read from the shipped files (by a
// validator kept for the run), the stanzas file that reading writes, and the table files
// as the folder holds them. Each input swaps its file in and back out, and validates with
// a validator of its own (which finds the rule file as the last validator parsed it).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "config_fuzz_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "settings/message_central.h"
#include "validation/certan.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside and renamed over, so that the file is a new one (a new inode): the INI
// service knows a file it has read by its inode, size and time, and file times are coarse,
// so a file of the same size rewritten in place within one tick would read as the old.
void WriteFile(const fs::path& path, const std::string& text) {
    const fs::path beside = path.string() + ".new";
    std::ofstream(beside, std::ios::binary | std::ios::trunc) << text;
    std::error_code ignored;
    fs::rename(beside, path, ignored);
}

const fs::path& Work() {
    static const fs::path& work = []() -> const fs::path& {
        const fs::path& copy = config_fuzz::ShortenedCopyOfConfiguration("tables");
        // Every per-hundred table is read, for the few fields of it the master table lists.
        const std::string master = ReadFile(fs::path(DARO_CONFIG_DIR) / "master.cfg");
        std::ofstream(copy / "master.cfg", std::ios::binary | std::ios::trunc)
            << config_fuzz::MasterOfCutTables(copy, master, 4);
        config_fuzz::UserConfigurationApart("tables-settings");
        return copy;
    }();
    return work;
}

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

// The validator that reads the tables: the shipped tables once, then for each input the
// tables of its file again. It never validates, so nothing it keeps derives from what an
// input gave it (the validators that validate are each input's own).
struct TableReader {
    std::unique_ptr<CertanClassUtf8> reader = NewValidator();
    ConfigTags shipped[3];  // authority, bibliographic, holdings
    std::string stanzas;    // the stanzas file the shipped tables wrote
    std::map<std::string, std::string> files;  // each table file as the folder holds it
};

TableReader& Reader() {
    static TableReader* made = [] {
        auto* r = new TableReader;
        std::error_code ignored;
        fs::remove(Work() / "CTTagTableC.txt", ignored);
        r->reader->ReadTagTables();
        r->shipped[0] = r->reader->BlockFor("A");
        r->shipped[1] = r->reader->BlockFor("B");
        r->shipped[2] = r->reader->BlockFor("H");
        r->stanzas = ReadFile(r->reader->FfdStanzasPath());
        for (const char* name : config_fuzz::kTagTables) r->files[name] = ReadFile(Work() / name);
        r->reader->ClearNotices();
        return r;
    }();
    return *made;
}

void PutShippedTables(TableReader& r) {
    r.reader->BlockFor("A") = r.shipped[0];
    r.reader->BlockFor("B") = r.shipped[1];
    r.reader->BlockFor("H") = r.shipped[2];
}

// The tables one file feeds, read again as the raw reading reads them (bibliographic block
// first, each block's loaders in their order) into the shipped tables of the others, and
// then checked as it checks them (the master table's lists, each listed field in its
// per-hundred table). A file of one format ("a..."/"auth...", "b..."/"bib...") feeds that
// format's block; any other file may feed both.
void ReadTablesOf(TableReader& r, const std::string& name) {
    CertanClassUtf8& v = *r.reader;
    const bool authority = name[0] == 'a', bibliographic = name[0] == 'b';
    PutShippedTables(r);
    Ini::WriteBatch stanzas;
    stanzas.StartAfresh(v.FfdStanzasPath());
    if (!authority) {
        v.ResetTagTableBlock(v.BlockFor("B"));
        v.ReadLeaderTables(v.BlockFor("B"), "B");
        v.Read007Tables(v.BlockFor("B"));
        v.Read008Tables(v.BlockFor("B"), "B");
        v.ReadVariableFieldTables(v.BlockFor("B"), "B");
    }
    if (!bibliographic) {
        v.ResetTagTableBlock(v.BlockFor("A"));
        v.ReadLeaderTables(v.BlockFor("A"), "A");
        v.Read008Tables(v.BlockFor("A"), "A");
        v.ReadVariableFieldTables(v.BlockFor("A"), "A");
    }
    v.ForgetTablesRunWithout();
    if (v.VureMajorVersion() >= 2000) v.CheckVariableFieldTables();
}

void TestOne(const uint8_t* data, size_t size) {
    const fs::path cache = Work() / "CTTagTableC.txt";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::error_code ignored;
    if (data[0] & 0x80) {
        const std::unique_ptr<CertanClassUtf8> validator = NewValidator();
        CertanClassUtf8& v = *validator;
        WriteFile(cache, std::string(kCacheLayoutHeader) + "\r\n" + std::to_string(v.VureMajorVersion()) + "\r\n" + rest);
        config_fuzz::DateCacheAfterTables(cache);
        // A damaged cache is put aside for the tables themselves, whatever else it holds:
        // past this check the reading depends on the shipped tables alone.
        if (!v.CacheIsCurrent() || !v.CacheDamage().empty()) {
            fs::remove(cache, ignored);
            return;
        }
        v.ReadTagTables();
        v.DumpTagTablesCompressed();
        config_fuzz::DateCacheAfterTables(cache);
        const std::string first = ReadFile(cache);
        v.ReadTagTables();
        v.DumpTagTablesCompressed();
        config_fuzz::DateCacheAfterTables(cache);
        if (ReadFile(cache) != first) __builtin_trap();
        // The tables read from the cache, in force for the records.
        v.SetCompressedTagTablePath(Work().string() + "/");
        ValidateBoth(v);
        fs::remove(cache, ignored);
        return;
    }
    TableReader& r = Reader();
    const std::string name = config_fuzz::kTagTables[data[0] % (sizeof config_fuzz::kTagTables / sizeof config_fuzz::kTagTables[0])];
    const fs::path table = Work() / name;
    const std::string& shipped = r.files.at(name);
    WriteFile(table, rest);
    bool read = false;
    try {
        ReadTablesOf(r, name);
        r.reader->DumpTagTablesCompressed();
        read = true;
    } catch (...) {
        // the reading runs inside a validation, whose errors are the host's to trap
    }
    if (read) {
        config_fuzz::DateCacheAfterTables(cache);
        // A validator of the input's own takes the tables from that cache, as the program
        // does once it has written one; the files it reads itself (the coded subfields,
        // the field order) it reads from the folder, the input's file among them.
        const std::unique_ptr<CertanClassUtf8> validator = NewValidator();
        ValidateBoth(*validator);
    }
    // Swapped out: the shipped file, tables and stanzas back, no cache, no notices.
    WriteFile(table, shipped);
    PutShippedTables(r);
    WriteFile(r.reader->FfdStanzasPath(), r.stanzas);
    // The INI service keeps its reading of each file: read again now, the shipped files are
    // what it keeps, as at the input's start, not the input's (an input that left more
    // behind than it found would be a leak suspect, run again with a scan of the heap).
    (void)Ini::ReadIniKeyNames(table.string(), "", "\t");
    (void)Ini::ReadIniKeyNames(r.reader->FfdStanzasPath(), "", "\t");
    r.reader->ClearNotices();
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
