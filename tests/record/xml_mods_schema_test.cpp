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

// xmllint's verdict on each document ("" for one that validates, or without a schema for
// one that is well formed), in the order given: one xmllint run for them all, which names
// each document in its lines.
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
    const std::string said = RunCommand("xmllint --noout --nonet" + (schema.empty() ? "" : " --schema '" + schema + "'") +
                                        names + " 2>&1");
    std::vector<std::string> verdicts(documents.size());
    for (size_t k = 0; k < documents.size(); ++k) {
        const std::string path = (folder / (std::to_string(k) + ".xml")).string();
        if (!schema.empty() && said.find(path + " validates") != std::string::npos) continue;
        std::string lines;
        bool error = false;
        // A document's own lines go on with a colon (its errors) or a blank (its verdict).
        for (size_t at = said.find(path); at != std::string::npos; at = said.find(path, at + 1)) {
            const size_t end = said.find('\n', at);
            const std::string line =
                said.substr(at + path.size(), end == std::string::npos ? std::string::npos : end - at - path.size());
            if (line.empty() || (line[0] != ':' && line[0] != ' ')) continue;
            error = error || line.find("error") != std::string::npos;
            lines += line + "\n";
        }
        // Without a schema, xmllint says nothing of a well-formed document; its warnings
        // alone do not fail one.
        if (schema.empty()) verdicts[k] = error ? lines : "";
        else verdicts[k] = lines.empty() ? "no verdict" : lines;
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
    // Without a schema: well formed or not, each document judged apart in one run.
    const std::vector<std::string> formed = SchemaVerdicts(
        {"<mads xmlns=\"http://www.loc.gov/mads/v2\"/>", "<mads><a></mads>", "<mads>caf\xE9</mads>", "<mads/>"}, "");
    EXPECT_EQ(formed[0], "") << formed[0];
    EXPECT_NE(formed[1], "");
    EXPECT_NE(formed[2], "");
    EXPECT_EQ(formed[3], "") << formed[3];
}

TEST(XmlModsSchema, EveryFixtureRecordsModsValidates) {
    int mods = 0, mads = 0;
    for (const std::filesystem::path& file : fixture_records::RecordFiles()) {
        std::vector<std::string> documents, names, madsDocuments, madsNames;
        int number = 0;  // the record's place in its file
        for (const std::string& text : fixture_records::RecordsOf(file)) {
            ++number;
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
            const std::string name = file.filename().string() + " #" + std::to_string(number);
            if (record.MarcRecordFormat() == "A") {
                ++mads;
                EXPECT_NE(xml.find("xmlns=\"http://www.loc.gov/mads/v2\""), std::string::npos) << name;
                madsDocuments.push_back(xml);
                madsNames.push_back(name);
                continue;
            }
            documents.push_back(xml);
            names.push_back(name);
        }
        if (!madsDocuments.empty()) {
            const std::vector<std::string> verdicts = SchemaVerdicts(madsDocuments, "");
            for (size_t k = 0; k < madsDocuments.size(); ++k) EXPECT_EQ(verdicts[k], "") << madsNames[k];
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
