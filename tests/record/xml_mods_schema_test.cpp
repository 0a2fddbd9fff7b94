// The MODS written for every bibliographic record of the fixtures, checked by xmllint
// against the MODS 3.7 schema (tests/fixtures/schemas, no network), and the MADS of every
// authority record checked as well formed in the MADS namespace.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "fixture_records.h"
#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::RunCommand;

// xmllint's verdict on each document ("" for one that validates), in the order given.
std::vector<std::string> SchemaVerdicts(const std::vector<std::string>& documents, const std::string& schema) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("daro_mods_schema_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string names;
    for (size_t k = 0; k < documents.size(); ++k) {
        const std::filesystem::path path = folder / (std::to_string(k) + ".xml");
        std::ofstream(path, std::ios::binary) << documents[k];
        names += " '" + path.string() + "'";
    }
    const std::string said = RunCommand("xmllint --noout --nonet --schema '" + schema + "'" + names + " 2>&1");
    std::vector<std::string> verdicts(documents.size());
    for (size_t k = 0; k < documents.size(); ++k) {
        const std::string path = (folder / (std::to_string(k) + ".xml")).string();
        if (said.find(path + " validates") != std::string::npos) continue;
        std::string lines;
        for (size_t at = said.find(path); at != std::string::npos; at = said.find(path, at + 1)) {
            const size_t end = said.find('\n', at);
            lines += said.substr(at + path.size(), end == std::string::npos ? std::string::npos : end - at - path.size()) + "\n";
        }
        verdicts[k] = lines.empty() ? "no verdict" : lines;
    }
    std::filesystem::remove_all(folder);
    return verdicts;
}

const std::string kSchema = std::string(DARO_FIXTURES_DIR) + "/schemas/mods-3-7.xsd";

TEST(XmlModsSchema, TheSchemaAndItsImportsNeedNoNetwork) {
    const std::string said = RunCommand("xmllint --noout --nonet '" + kSchema + "' 2>&1; echo $?");
    EXPECT_EQ(said, "0\n");
    // A document the schema refuses: a subject's part name outside its title.
    const std::string refused =
        "<mods xmlns=\"http://www.loc.gov/mods/v3\"><subject><titleInfo><title>Bible.</title></titleInfo>"
        "<partName>Genesis.</partName></subject></mods>";
    const std::string accepted =
        "<mods xmlns=\"http://www.loc.gov/mods/v3\"><subject><titleInfo><title>Bible.</title>"
        "<partName>Genesis.</partName></titleInfo></subject></mods>";
    const std::vector<std::string> verdicts = SchemaVerdicts({refused, accepted}, kSchema);
    EXPECT_NE(verdicts[0], "");
    EXPECT_EQ(verdicts[1], "") << verdicts[1];
}

TEST(XmlModsSchema, EveryFixtureRecordsModsValidates) {
    int mods = 0, mads = 0;
    for (const std::filesystem::path& file : fixture_records::RecordFiles()) {
        std::vector<std::string> documents, names;
        for (const std::string& text : fixture_records::RecordsOf(file)) {
            Utf8MarcRecordClass record;
            try {
                if (text.starts_with("<")) record.SetXmlRecordIn(text);
                else record.SetMarcRecordIn(text);
            } catch (const std::exception&) {
                continue;
            }
            if (record.FldCount() == 0) continue;
            const std::string xml = record.XMLRecordOut(marc_test::kMods);
            if (xml.empty()) continue;
            const std::string name = file.filename().string() + " #" + std::to_string(documents.size() + 1);
            if (record.MarcRecordFormat() == "A") {
                ++mads;
                EXPECT_EQ(marc_test::XmlLint(xml), "") << name;
                EXPECT_NE(xml.find("xmlns=\"http://www.loc.gov/mads/v2\""), std::string::npos) << name;
                continue;
            }
            documents.push_back(xml);
            names.push_back(name);
        }
        if (documents.empty()) continue;
        const std::vector<std::string> verdicts = SchemaVerdicts(documents, kSchema);
        for (size_t k = 0; k < documents.size(); ++k) {
            ++mods;
            EXPECT_EQ(verdicts[k], "") << names[k];
        }
    }
    EXPECT_GE(mods, 100);
    EXPECT_GE(mads, 100);
}

}  // namespace
