#pragma once

// For fuzz targets that read files of the configuration or the user's settings: a folder
// of the run's own, a copy of the shipped configuration in it (the targets write into it),
// made the user configuration folder too, and two small records to run through what was
// read.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../configuration_copy.h"
#include "../iso2709_builder.h"

namespace config_fuzz {

// The folder "<temp>/daro-fuzz-<name>-<pid>" of this run, made if missing.
inline std::filesystem::path RunFolder(const std::string& name) {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("daro-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
}

// A folder of the run's own for a target whose every input writes settings files: on the
// memory file system when there is one ("/dev/shm/daro-fuzz-<name>-<pid>"), else as
// RunFolder, and removed when the run ends. The program writes a settings file atomically,
// syncing the file and its folder to the disk; on a disk those syncs were two thirds of an
// input's time, and on the memory file system they cost nothing. What is written and read
// back is the same.
inline std::filesystem::path MemoryRunFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path memory = "/dev/shm";
    if (!fs::is_directory(memory, ec) || ::access(memory.c_str(), W_OK) != 0) return RunFolder(name);
    static fs::path made;
    made = memory / ("daro-fuzz-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(made, ec);
    if (ec) return RunFolder(name);
    ::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return made;
}

// The run's folder "<temp>/daro-fuzz-<name>-<pid>" holding a copy of the shipped
// configuration folder's files (one folder for the run: the first name given names it).
inline const std::filesystem::path& WorkCopyOfConfiguration(const std::string& name) {
    namespace fs = std::filesystem;
    static const fs::path work = [&] {
        const fs::path made = RunFolder(name);
        // A folder an earlier run of the same process number left: none of its files belongs
        // to this copy.
        fs::remove_all(made);
        CopyConfigurationFolder(DARO_CONFIG_DIR, made);
        ::setenv("XDG_CONFIG_HOME", made.c_str(), 1);
        return made;
    }();
    return work;
}

// Makes "<temp>/daro-fuzz-<name>-<pid>", empty, the user configuration folder in place of
// the copy of the configuration (call it after the copy is made). The INI service looks a
// bare name it cannot find as written (the settings files every record and validator looks
// for) up in a listing of its folder, which it keeps only for a folder not changed within
// the last second: in a copy of the configuration that each input writes into, that was a
// listing of some seventy names for every look.
inline const std::filesystem::path& UserConfigurationApart(const std::string& name) {
    static const std::filesystem::path user = [&] {
        const std::filesystem::path made = RunFolder(name);
        ::setenv("XDG_CONFIG_HOME", made.c_str(), 1);
        return made;
    }();
    return user;
}

// The files the validator reads its tag tables from.
inline const char* const kTagTables[] = {
    "master.cfg",   "amarcfix.cfg", "amarc0xx.cfg", "amarc1xx.cfg", "amarc2xx.cfg", "amarc3xx.cfg", "amarc4xx.cfg",
    "amarc5xx.cfg", "amarc6xx.cfg", "amarc7xx.cfg", "amarc8xx.cfg", "amarc9xx.cfg", "bmarcfix.cfg", "bmarc0xx.cfg",
    "bmarc1xx.cfg", "bmarc2xx.cfg", "bmarc3xx.cfg", "bmarc4xx.cfg", "bmarc5xx.cfg", "bmarc6xx.cfg", "bmarc7xx.cfg",
    "bmarc8xx.cfg", "bmarc9xx.cfg", "country.cfg",  "lang.cfg",     "authsup.cfg",  "bibsup.cfg",   "authobs.cfg",
    "bibobs.cfg",   "codes.cfg"};

// The first 150 lines of a text.
inline std::string OpeningLines(const std::string& text) {
    size_t at = 0;
    for (int line = 0; line < 150 && at != std::string::npos; ++line) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? text : text.substr(0, at);
}

// The fields "[NNN]" a per-hundred table defines.
inline std::set<std::string> DefinedFields(const std::string& table) {
    std::set<std::string> tags;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= 5 && line[0] == '[' && line[4] == ']') tags.insert(line.substr(1, 3));
    return tags;
}

// The master table with its lists of bibliographic and authority fields cut to the control
// fields and, of each hundred, the first `perHundred` fields its cut per-hundred table in
// the folder defines, numbered again from 1. Cut to its first lines as the others are, it
// lists some 150 bibliographic fields of the first hundreds, most of them defined nowhere,
// and no authority field, so that no authority per-hundred table is read.
inline std::string MasterOfCutTables(const std::filesystem::path& folder, const std::string& master,
                                     int perHundred) {
    std::string out, letter;
    int number = 0;
    std::map<char, int> listed;
    std::istringstream lines(master);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '[') {
            letter = line.rfind("[Bibliographic Fields]", 0) == 0 ? "b" : line.rfind("[Authority Fields]", 0) == 0 ? "a" : "";
            number = 0;
            listed.clear();
            out += line + "\n";
            continue;
        }
        const size_t equals = line.find('=');
        if (letter.empty() || equals == std::string::npos || equals == 0 || line.size() < equals + 4) {
            out += line + "\n";
            continue;
        }
        const std::string tag = line.substr(equals + 1, 3);
        bool keep = tag < "010";
        if (!keep && listed[tag[0]] < perHundred) {
            std::ifstream in(folder / (letter + "marc" + tag.substr(0, 1) + "xx.cfg"), std::ios::binary);
            keep = DefinedFields(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())).count(tag) != 0;
            if (keep) ++listed[tag[0]];
        }
        if (keep) out += std::to_string(++number) + line.substr(equals) + "\n";
    }
    return out;
}

// Cuts every tag table of the folder to its first lines. Reading the whole set takes a
// second or two in a fuzzing build; the first lines of each give every kind of line the
// readers meet, and the runs come ten times as often.
inline void ShortenTagTables(const std::filesystem::path& folder) {
    for (const char* name : kTagTables) {
        std::string text;
        {
            std::ifstream in(folder / name, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << OpeningLines(text);
    }
}

// The run's copy of the configuration with its tag tables cut to their opening lines.
inline const std::filesystem::path& ShortenedCopyOfConfiguration(const std::string& name) {
    static const std::filesystem::path& work = [&]() -> const std::filesystem::path& {
        const std::filesystem::path& made = WorkCopyOfConfiguration(name);
        ShortenTagTables(made);
        return made;
    }();
    return work;
}

// File times are coarse (a file written a few milliseconds after another may bear the
// same time), and the validator takes its compressed cache only when it is newer than
// every table: a cache written just after a table would be passed over for the tables on
// one run and not on another. The program writes its cache long after a table was last
// edited; so does this, by dating the cache a second ahead.
inline void DateCacheAfterTables(const std::filesystem::path& cache) {
    std::error_code ignored;
    std::filesystem::last_write_time(cache, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(1),
                                     ignored);
}

inline const std::string& AuthorityRecord() {
    static const std::string record = test_records::BuildRecord(
        "00000nz  a2200000n  4500", {{"001", "n  79021164"},
                                     {"008", "790726n| azannaabn          |a aaa      "},
                                     {"040", "  $aDLC$beng$erda$cDLC"},
                                     {"100", "1 $aTolkien, J. R. R.,$d1892-1973"},
                                     {"670", "  $aHis The hobbit, 1938$bt.p."}});
    return record;
}

inline const std::string& BibliographicRecord() {
    static const std::string record = test_records::BuildRecord(
        "00000nam a2200000 a 4500", {{"001", "   12345"},
                                     {"008", "850201s1984    nyu           000 1 eng  "},
                                     {"100", "1 $aAuthor, An,$eauthor."},
                                     {"245", "10$aTitle /$cby An."}});
    return record;
}

}  // namespace config_fuzz
