#pragma once

// Shared set-up of the validator tests: a private copy of the shipped configuration folder
// (the validator writes its cache and "FfdStanzas.cfg" there), a private user configuration
// folder (no "CERTAN.INI" unless a test writes one), records built from fields, and the
// messages of a run as "TAG text" lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "configuration_copy.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "record/xml/marcxml_collection.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "session/certan_session_validator.h"
#include "validation/certan.h"
#include "validation/record_fields.h"
#include "platform/files.h"

namespace validation_test {

namespace fs = std::filesystem;

// Removes the folders the tests made when the test program ends.
struct TempFolders {
    std::vector<fs::path> made;
    ~TempFolders() {
        std::error_code ec;
        for (const fs::path& p : made) fs::remove_all(p, ec);
    }
};

inline fs::path NewTempFolder(const std::string& label) {
    static TempFolders folders;
    static int counter = 0;
    const fs::path folder = fs::temp_directory_path() /
                            ("daro-validation-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
    fs::create_directories(folder);
    folders.made.push_back(folder);
    return folder;
}

// A copy of the shipped configuration folder; without its rule file when `withRules` is
// false (for tests of the built-in checks alone). A file another test's run is writing there
// under a temporary name (the tag-table cache made again) is no part of it.
inline fs::path CopyOfConfiguration(bool withRules = true) {
    const fs::path folder = NewTempFolder("config");
    ConfigurationCopyScope scope;
    if (!withRules) scope.AlsoLeftOut.push_back("authvalid.cfg");
    CopyConfigurationFolder(DARO_CONFIG_DIR, folder, scope);
    return folder;
}

// Gives the process an empty user configuration folder (no settings file).
inline fs::path IsolateUserConfiguration() {
    const fs::path folder = NewTempFolder("user");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return folder;
}

// A validator in the session's authority configuration over a private copy of the shipped
// configuration folder (given back in `folder`), with an empty user configuration.
inline std::unique_ptr<CertanClassUtf8> NewAuthorityValidator(fs::path& folder, bool makeNoChange = true,
                                                               bool withRules = true) {
    IsolateUserConfiguration();
    folder = CopyOfConfiguration(withRules);
    auto v = std::make_unique<CertanClassUtf8>();
    ConfigureForAuthorityWork(*v, folder.string() + "/", "", makeNoChange);
    return v;
}

using test_records::BuildRecord;
using test_records::Fields;

inline const std::string kAuthorityLeader = "00000nz  a2200000n  4500";

// "$" in a text stands for the delimiter, and back.
inline std::string D(std::string text) {
    for (char& c : text)
        if (c == '$') c = kDelimiter;
    return text;
}
inline std::string Dollars(std::string text) {
    for (char& c : text)
        if (c == kDelimiter) c = '$';
    return text;
}

// The fields of an ISO 2709 record, delimiters written "$".
inline Fields FieldsOfIso(const std::string& iso, std::string& leader) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(iso);
    leader = record.Leader();
    Fields out;
    for (const ValidatorField& f : ReadRecordFields(record)) {
        std::string text = f.Indicators + f.Text;
        for (char& c : text)
            if (c == '\x1F') c = '$';
        out.emplace_back(f.Tag, text);
    }
    return out;
}

// One record of the fixtures as its 001, leader and fields (indicators and text, delimiters
// as they are).
struct FixtureRecord {
    std::string id, leader;
    Fields fields;
};

// The records of MARCXML files of the fixtures' records folder, read as the host reads them.
inline std::vector<FixtureRecord> MarcXmlFixtureRecords(std::initializer_list<const char*> names) {
    std::vector<FixtureRecord> out;
    for (const char* name : names) {
        std::string xml;
        ReadWholeFile(fs::path(DARO_FIXTURES_DIR) / "records" / name, xml);
        for (const std::string& text : MarcXmlRecordTexts(xml)) {
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetXmlRecordIn(text);
            FixtureRecord r;
            r.leader = record.GetLeaderValue(0, 24);
            for (const ValidatorField& f : ReadRecordFields(record)) {
                r.fields.emplace_back(f.Tag, f.Indicators + f.Text);
                if (f.Tag == "001") r.id = f.Text;
            }
            out.push_back(std::move(r));
        }
    }
    return out;
}

// The records of an ISO 2709 file.
inline std::vector<std::string> ReadRecords(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> records;
    std::string text;
    while (std::getline(in, text, '\x1D'))
        if (text.size() > 24) records.push_back(text + "\x1D");
    return records;
}

// Validates the record in report mode; the error messages as "TAG text" lines.
inline std::vector<std::string> Validate(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    MessageCentral().ResetAll();
    v.ValidateMarcRecordUsingMarcObject(record);
    std::vector<std::string> lines;
    MessageCentralClass& m = MessageCentral();
    const int count = m.ErrorMessageCount();
    for (int i = 1; i <= count; ++i) {
        m.SetErrorMessageIndex(i);
        lines.push_back(m.ErrorMessageTag() + " " + m.ErrorMessageText());
    }
    return lines;
}

inline std::vector<std::string> ValidateText(CertanClassUtf8& v, const std::string& iso) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(iso);
    return Validate(v, record);
}

// A validator configured as the session configures it, over a private copy of the
// shipped configuration (report mode).
class ConfiguredValidator : public ::testing::Test {
protected:
    void SetUp() override {
        IsolateUserConfiguration();
        folder_ = CopyOfConfiguration();
        v_ = std::make_unique<CertanClassUtf8>();
        ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
    }
    fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
};

}  // namespace validation_test
