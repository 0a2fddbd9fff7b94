#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace marc_test {

inline std::string Fixture(const std::string& name) {
    std::string content;
    ReadWholeFile(std::filesystem::path(DARO_FIXTURES_DIR) / "records" / name, content);
    return content;
}

// The records of an ISO 2709 file, each with its record terminator.
inline std::vector<std::string> Records(const std::string& file) {
    std::vector<std::string> records;
    size_t start = 0;
    for (size_t end = file.find('\x1D'); end != std::string::npos; end = file.find('\x1D', start)) {
        records.push_back(file.substr(start, end + 1 - start));
        start = end + 1;
    }
    return records;
}

// Every record of every ISO 2709 file of the fixtures (named .mrc, .marc, .usmarc, .dat or
// .iso), each with its record terminator, given with where it stands ("file at octet N").
template <typename Visit>
void ForEachFixtureIso2709Record(Visit visit) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DARO_FIXTURES_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() ||
            (ext != ".mrc" && ext != ".marc" && ext != ".usmarc" && ext != ".dat" && ext != ".iso"))
            continue;
        std::string file;
        ReadWholeFile(entry.path(), file);
        for (size_t at = 0, end = 0; (end = file.find('\x1D', at)) != std::string::npos; at = end + 1)
            visit(file.substr(at, end + 1 - at), entry.path().filename().string() + " at octet " + std::to_string(at));
    }
}

// Builds an ISO 2709 text from tag/data pairs (data without terminators). The leader
// stays at the length given and every tag is written whole, so that the tests of damaged
// leaders and directories can build them.
inline std::string BuildRecord(const std::vector<std::pair<std::string, std::string>>& fields,
                               const std::string& leader = "00000nz  a2200000n  4500") {
    return test_records::BuildRecordWith(
        {.leader = test_records::LeaderRule::AsGiven, .tag = test_records::TagRule::Whole}, leader, fields);
}

// Indicators and subfields written with "$" for the delimiter: Dollars("1 ", "$aName").
inline std::string Dollars(const std::string& indicators, const std::string& subfields) {
    std::string out = indicators;
    for (char c : subfields) out += c == '$' ? '\x1F' : c;
    return out;
}

// The short names the tables of cases write records with: D the delimiter, E the escape
// that opens a MARC-8 character set, F the indicators and "$" subfields of a field.
inline const std::string D = kDelim;
inline const std::string E = "\x1B";
inline constexpr auto& F = Dollars;

// Characters the cases spell out: the combining acute, the halves of the double-width
// marks (ligature and double tilde, left and right) and three bidirectional controls.
inline const std::string kAcute = "\xCC\x81";
inline const std::string LL = "\xEF\xB8\xA0", LR = "\xEF\xB8\xA1", TL = "\xEF\xB8\xA2", TR = "\xEF\xB8\xA3";
inline const std::string RLM = "\xE2\x80\x8F", LRE = "\xE2\x80\xAA", PDF = "\xE2\x80\xAC";

// The octets of a text in hexadecimal, each followed by a blank.
inline std::string Hex(const std::string& s) {
    std::ostringstream o;
    for (unsigned char c : s) o << std::hex << (c < 16 ? "0" : "") << int(c) << ' ';
    return o.str();
}

inline const std::string kAuthorityLeader = "00000nz  a2200000n  4500";
inline const std::string kBibliographicLeader = "00000nam a2200000 a 4500";

// The tags of the undeleted fields in filing order, blank-separated.
inline std::string Tags(Utf8MarcRecordClass& record) {
    std::string tags;
    if (record.FldMoveTop())
        while (record.FldMoveNext(true)) tags += (tags.empty() ? "" : " ") + record.FldTag();
    return tags;
}

// Whether the text written holds the part.
inline bool Has(const std::string& xml, const std::string& part) { return xml.find(part) != std::string::npos; }

// The forms of XMLRecordOut that the MODS tests of a bibliographic record ask for.
inline const int kMods = 1, kEnriched = 5;

// What a shell command writes to standard output.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
    return out;
}

// What xmllint says of the document ("" when it is well formed).
inline std::string XmlLint(const std::string& xml) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("daro_xmllint_" + std::to_string(::getpid()) + ".xml")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out << xml;
    }
    const std::string said = RunCommand("xmllint --noout --nonet '" + path + "' 2>&1; echo $?");
    std::filesystem::remove(path);
    return said == "0\n" ? std::string() : said;
}

// How often `part` stands in `xml`.
inline int Occurrences(const std::string& xml, const std::string& part) {
    int n = 0;
    for (size_t at = xml.find(part); at != std::string::npos; at = xml.find(part, at + 1)) ++n;
    return n;
}

// What xmllint says of the document against the MODS 3.7 schema of the fixtures, without
// the network ("" when it validates).
inline std::string ModsSchemaLint(const std::string& xml) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("daro_mods_lint_" + std::to_string(::getpid()) + ".xml")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out << xml;
    }
    const std::string schema = std::string(DARO_FIXTURES_DIR) + "/schemas/mods-3-7.xsd";
    const std::string said = RunCommand("xmllint --noout --nonet --schema '" + schema + "' '" + path + "' 2>&1; echo $?");
    std::filesystem::remove(path);
    return said.ends_with("validates\n0\n") ? std::string() : said;
}

}  // namespace marc_test
