// The configuration readers that have no message channel of their own name a file that
// is there but cannot be read (a folder in its place, a link that leads nowhere: the
// system's reason), once, through the configuration notices; a missing file is no fault
// of the reading and is not named.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "configuration_notices_fixture.h"
#include "fields/geographic/indirect_subdivision.h"
#include "fields/music/music_fields.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "record/model/utf8_marc_record.h"
#include "session/assist/field371_code.h"
#include "settings/config_lists.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"

namespace {

namespace fs = std::filesystem;

struct UnreadableReader {
    const char* file;
    const char* without;
    std::function<void(const std::string& folder)> load;
};

const std::vector<UnreadableReader>& UnreadableReaders() {
    static const std::vector<UnreadableReader> readers = {
        {"lang.cfg", "The lists of language codes are empty.", [](const std::string&) { Preview_LoadLanguageCodes(); }},
        {"MusicMedium.Lcmpt.txt", "The list of mediums of performance is empty.",
         [](const std::string&) { Preview_LoadMusicMediums(); }},
        {"gacs.2.cfg", "The list of geographic area codes is empty.", [](const std::string&) { Preview_LoadGacs(); }},
        {"RdaRelationships.cfg", "The lists of relationship designators are empty.",
         [](const std::string&) { Preview_LoadRdaRelationships(); }},
        {"Country.cfg", "The lists of countries and states offer no names.",
         [](const std::string& folder) { Field371Code::LoadCountryTable(folder); }},
        {"ConfigurationFile781.txt", "Places are subdivided indirectly by the built-in rules alone.",
         [](const std::string& folder) {
             IndirectSubdivision::ResetConfigurationFile781();
             Utf8MarcRecordClass record;
             record.SetFldOrderFolder(folder);
             IndirectSubdivision::LoadConfigurationFile781(record);
         }},
        {"ComposerThematic.Authorized.txt", "No composer's thematic index is known.",
         [](const std::string&) {
             Utf8MarcRecordClass record;
             PellworthMusicFieldsEtc::LoadComposerThematicIndexes(record);
         }},
        {"RdaOtherAttributes.cfg", "The types of jurisdiction and corporate body are not recognised.",
         [](const std::string& folder) {
             Utf8MarcRecordClass record;
             RdaAddExtraFields::ReadOtherAttributesConfig(folder, record);
         }},
        {"RdaSubfieldC.AsIsAllTypes.txt", "Its terms are not recognised in $c.",
         [](const std::string& folder) {
             RdaCollection collection;
             collection.SetConfigurationFileFolder(folder);
             Utf8MarcRecordClass record;
             collection.LoadSubfieldCConfiguration(record);
         }},
    };
    return readers;
}

using UnreadableConfiguration = ConfigurationFolderTest;

TEST_F(UnreadableConfiguration, EachReaderNamesTheFileAndTheReasonOnce) {
    struct Fault {
        const char* kind;
        int error;  // the reason's errno; 0: nothing is told
    };
    const Fault faults[] = {{"missing", 0}, {"folder", EISDIR}, {"loop", ELOOP}};
    for (const UnreadableReader& reader : UnreadableReaders()) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(reader.file) + " " + fault.kind);
            const fs::path file = folder_ / reader.file;
            std::error_code ec;
            fs::remove_all(file, ec);
            if (std::string(fault.kind) == "folder") fs::create_directory(file);
            if (std::string(fault.kind) == "loop") fs::create_symlink(reader.file, file);
            told_.clear();
            reader.load(folder_.string());
            reader.load(folder_.string());  // named once, however often it is read
            if (fault.error == 0) {
                EXPECT_TRUE(told_.empty()) << told_.front();
                continue;
            }
            ASSERT_EQ(told_.size(), 1u);
            EXPECT_EQ(told_[0], "Reading the configuration: The configuration file " + file.string() +
                                    " could not be read: " + std::strerror(fault.error) + ". " + reader.without);
            fs::remove_all(file, ec);
        }
    }
}

// The language lists are what the file holds, and empty (not last run's) when it cannot
// be read.
TEST_F(UnreadableConfiguration, AnUnreadableLanguageListLeavesTheListsEmpty) {
    fs::copy_file(fs::path(DARO_CONFIG_DIR) / "lang.cfg", folder_ / "lang.cfg");
    Preview_LoadLanguageCodes();
    EXPECT_EQ(ConfigLists().MarcLanguageNames.size(), 485u) << "the [Language] lines of the shipped file";
    fs::remove(folder_ / "lang.cfg");
    fs::create_directory(folder_ / "lang.cfg");
    Preview_LoadLanguageCodes();
    EXPECT_TRUE(ConfigLists().MarcLanguageNames.empty());
    EXPECT_EQ(PellworthState().MarcLanguageCount, 0);
    EXPECT_EQ(told_.size(), 1u);
}

}  // namespace
