// The configuration readers below the validator read the shipped files with one damaged
// row added: the row is named with its file and line in one notice, through the
// configuration notices, and skipped; the reading runs to its end and the rows after the
// damaged one are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fields/geographic/indirect_subdivision.h"
#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "configuration_notices_fixture.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "romanization/romanization_class.h"
#include "session/assist/field371_code.h"
#include "settings/config_lists.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikidata_properties.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "web/gathered/gathered_elements.h"

namespace {

namespace fs = std::filesystem;

// A record of the fields given, its configuration folder `folder`.
void LoadDamagedRowsRecord(Utf8MarcRecordClass& record, const std::string& folder, const test_records::Fields& fields) {
    record.SetCharacterSetOut("U");
    record.SetFldOrderFolder(folder);
    record.SetMarcRecordIn(test_records::BuildRecord("00000nz  a2200000n  4500", fields));
}

constexpr const char* kDamagedRows008 = "860211n| acannaabn          |a aaa      ";

struct DamagedRowCase {
    const char* file;
    std::string rows;  // appended to the shipped file: the damaged row first, each ending in a line feed
    long lineAfterShipped;  // the damaged row's line, counted after the shipped file's last
    std::string why;
    std::function<void(const std::string& folder)> read;
    // Whether the reading took the rows after the damaged one (none: not asked).
    std::function<bool(const std::string& folder)> readOn;
    // A file the program writes and does not ship: the sound content it starts from.
    const char* unshipped = nullptr;
};

// A Wikidata statement of a property the table does not know, taken into the gathered
// elements under the label the extra label file gives it (none there: it would be fetched,
// and no service answers here).
std::string GatheredUnderExtraLabel(const std::string& property, const std::string& label) {
    ResetWikidataPropertyCache();
    GatheredElements().Clear();
    WikidataClaim claim;
    claim.PropertyCode = property;
    claim.DataType = "string";
    claim.Value = "x-17";
    Utf8MarcRecordClass gathered, working;
    HandleWebResource1::WikidataClaimToFields(gathered, working, claim, 0);
    return GatheredElements().Value(label);
}

// The rows of the lists (lang.cfg, the music, relationship and label lists, the editor's
// fixed-field definitions, the RDA codes, the romanization master list).
std::vector<DamagedRowCase> DamagedListRowCases() {
    return {
        {"lang.cfg", "[Language]\nxx=Nowhere\nzzz=Zembla\n", 2,
         "the row is not a language code of three lower-case letters, \"=\" and its name",
         [](const std::string&) { Preview_LoadLanguageCodes(); },
         [](const std::string&) {
             const auto& index = PellworthState().MarcLanguageIndex;
             return index.count("zzz") == 1 && index.count("xx") == 0 && index.count("xx=") == 0;
         }},
        // The file ends in [Ensembles]; the term look-ups write each blank of a key as "_".
        {"MusicMedium.Lcmpt.txt", "STRING QUARTET=string quartet\nZITHER_BAND=zither band\n", 1,
         "the key holds a blank (a key writes each blank as \"_\")",
         [](const std::string&) { Preview_LoadMusicMediums(); }, nullptr},
        // The file ends in Appendix M: an empty designator would be offered as a blank choice.
        {"RdaRelationships.cfg", "made-up of/\nzembla/zembla of\n", 1,
         "the row holds an empty designator (a \"/\" at an end, or two together)",
         [](const std::string&) {
             PellworthState().RdaAppendixesSelected = "IJKLM";
             Preview_LoadRdaRelationships();
         },
         [](const std::string&) {
             bool zembla = false;
             for (const auto& t : ConfigLists().Relationship510ITexts) {
                 if (TrimBlanks(t.Text).empty()) return false;
                 zembla = zembla || t.Text == "Zembla";
             }
             return zembla;
         }},
        // Labels fetched for properties the table lacks: a row the INI service would take
        // for a property's label under a key no property has.
        {"WikimediaPLabels.Extra.cfg", "Q5=human\nP99998=Zembla number\n", 1,
         "the key is not a property code (P and digits)",
         [](const std::string&) { GatheredUnderExtraLabel("P99997", "Yonder number"); },
         [](const std::string&) { return GatheredUnderExtraLabel("P99998", "Zembla number") == "x-17"; },
         "[PCodes]\nP99997=Yonder number\n"},
        {"WikimediaPLabels.Extra.cfg", "P99996=Zembla\tnumber\n", 1, "the row holds a control character",
         [](const std::string&) { GatheredUnderExtraLabel("P99997", "Yonder number"); }, nullptr,
         "[PCodes]\nP99997=Yonder number\n"},
        // The fixed-field definitions: a position of three digits was read by its first two
        // (008/10), whose codes the first row of a position gives.
        {"DidIvar.cfg", "Rules\t008/100/1\tY\t18\t0\nZembla\t008/38/1\tN\t3\tq\n", 1,
         "the position is not a number of one or two digits",
         [](const std::string&) {
             ConfigLists().FixedFieldDefinitions.clear();
             ConfigLists().FixedFieldValueLists.clear();
             Preview_LoadFixedFieldDefinitions();
         },
         [](const std::string&) {
             const auto& definitions = ConfigLists().FixedFieldDefinitions;
             for (const FixedFieldDefinition& d : definitions)
                 if (d.AllowedValues == "0") return false;
             return !definitions.empty() && definitions.back().AllowedValues == "q" &&
                    definitions.back().Position == 39 && !definitions.back().Editable;
         }},
        // The RDA types are read by number up to the first one missing: the file ends in
        // [Field338] at 57, so a row numbered 60 is never read.
        {"RdaCodes.cfg", "60=tape cartridge/tc\n", 1,
         "the key is not 58, the number of the list's next row (the list is read up to the first number missing)",
         [](const std::string&) { ContentTypeChoices(); }, nullptr},
        {"RdaCodes.cfg", "58=tape cartridge\n", 1, "the value is not a term, \"/\" and its code",
         [](const std::string&) { ContentTypeChoices(); }, nullptr},
        // The language files stand in the shipped folder's romanization/.
        {"RomanizationMaster.cfg", "first=romanization/arabic.cfg\n", 1,
         "the key is not the language file's number in the list",
         [](const std::string& folder) {
             std::error_code ec;
             fs::create_directory_symlink(fs::path(DARO_CONFIG_DIR) / "romanization", fs::path(folder) / "romanization",
                                          ec);
             RomanizationClass romanization;
             romanization.SetConfigurationFilePath(folder);
             romanization.RomanizationLanguageCount();
         },
         [](const std::string& folder) {
             RomanizationClass romanization;
             romanization.SetConfigurationFilePath(folder);
             return romanization.RomanizationLanguageCount() == 157;
         }},
    };
}

const std::vector<DamagedRowCase>& DamagedRowCases() {
    static const std::vector<DamagedRowCase> cases = [] {
        std::vector<DamagedRowCase> all = {
            {"ConfigurationFile781.txt", "Term ATLANTIS\nTerm=ATLANTIS\nPattern=|zAtlantis|z%\nCandidate043=zz-----\n", 1,
             "the row is not KEY=VALUE",
             [](const std::string& folder) {
                 IndirectSubdivision::ResetConfigurationFile781();
                 Utf8MarcRecordClass record;
                 record.SetFldOrderFolder(folder);
                 IndirectSubdivision::LoadConfigurationFile781(record);
             },
             [](const std::string&) {
                 std::string pattern, candidate;
                 IndirectSubdivision::LookUpPlaceTerm("ATLANTIS", pattern, candidate);
                 return pattern == "|zAtlantis|z%" && candidate == "zz-----";
             }},
            // A key that is none of the three would have been passed over in silence.
            {"ConfigurationFile781.txt", "Candidate=zz-----\n", 1, "the key \"Candidate\" is not Term, Pattern or Candidate043",
             [](const std::string& folder) {
                 IndirectSubdivision::ResetConfigurationFile781();
                 Utf8MarcRecordClass record;
                 record.SetFldOrderFolder(folder);
                 IndirectSubdivision::LoadConfigurationFile781(record);
             },
             nullptr},
            {"ComposerThematic.Authorized.txt",
             "Plum, Ada, 1801-1870 PWV\nPlum, Ada, 1801-1870\tPWV\tPWV\n", 1,
             "the row is not a composer and a catalogue code apart by a tab",
             [](const std::string&) {
                 Utf8MarcRecordClass record;
                 PellworthMusicFieldsEtc::LoadComposerThematicIndexes(record);
             },
             [](const std::string&) {
                 const auto entries = PellworthMusicFieldsEtc::ComposerThematicEntries("PLUM ADA 1801 1870");
                 return entries.size() == 1 && entries[0].first == "PWV";
             }},
            // A row without a composer would be found for every heading that normalizes to nothing.
            {"ComposerThematic.Authorized.txt", "...\tK\tK.\n", 1, "the row gives no composer",
             [](const std::string&) {
                 Utf8MarcRecordClass record;
                 PellworthMusicFieldsEtc::LoadComposerThematicIndexes(record);
             },
             [](const std::string&) { return PellworthMusicFieldsEtc::ComposerThematicEntries("").empty(); }},
            // The file ends in [TypeOfCorporateBody]: a type that normalizes to nothing.
            {"RdaOtherAttributes.cfg", "=Firm/\nSHIPYARD=Shipyards/lcsh\n", 1, "the row gives no type",
             [](const std::string& folder) {
                 RdaAddExtraFields::ClearOtherAttributes();
                 Utf8MarcRecordClass record;
                 RdaAddExtraFields::ReadOtherAttributesConfig(folder, record);
             },
             [](const std::string&) {
                 for (const auto& entry : RdaAddExtraFields::CorporateBodyTypeEntries())
                     if (entry.Key.empty()) return false;
                 return !RdaAddExtraFields::CorporateBodyTypeEntries().empty() &&
                        RdaAddExtraFields::CorporateBodyTypeEntries().back().Key == "SHIPYARD";
             }},
            // A pattern of "*" alone would put every $c holding a blank in parentheses.
            {"RdaSubfieldCConfig.ParensAllTypes.txt", "*\n", 1, "the row normalizes to nothing",
             [](const std::string& folder) {
                 RdaCollection collection;
                 collection.SetConfigurationFileFolder(folder);
                 Utf8MarcRecordClass record;
                 collection.LoadSubfieldCConfiguration(record);
             },
             nullptr},
            {"Music6xxTo655.txt", "[List3]\nSTUDIES_1=655#7 Studies (Music) lcgft\n", 2,
             "the row is not a field, a term and its source apart by tabs",
             [](const std::string& folder) {
                 Music650To382::Music650To382Class music;
                 music.SetParm_Bibliographic655Spreadsheet(folder + "Deriving.xlsx");
                 music.Reset(true);
             },
             nullptr},
            // The key of a qualifier writes its blanks as "_": this row would answer no look-up.
            {"CorporateQualifierCandidates.2.cfg", "ACME CORPORATION=Acme Corporation\n", 1,
             "the key holds a blank (a key writes each blank as \"_\")",
             [](const std::string& folder) {
                 Utf8MarcRecordClass record;
                 LoadDamagedRowsRecord(record, folder, {{"008", kDamagedRows008}, {"110", "2 $aXyz (Acme Corporation)"}});
                 RdaAddExtraFields::Add373Or381FromQualifier(record, true, false, false, folder, true);
             },
             nullptr},
            // MARC country codes are two or three lower-case letters.
            {"country.cfg", "x=Nowhere\nzz=Zembla\n", 1, "the key is not a country code of two or three letters",
             [](const std::string& folder) { Field371Code::LoadCountryTable(folder); },
             [](const std::string&) {
                 bool zembla = false;
                 for (int list = Field371Code::kCountries; list < Field371Code::kListCount; ++list)
                     for (const auto& entry : Field371Code::List(static_cast<Field371Code::ListIndex>(list))) {
                         if (entry.Code == "x") return false;
                         zembla = zembla || (entry.Code == "zz" && entry.DisplayName == "Zembla");
                     }
                 return zembla;
             }},
            // The file ends in [PlacesAndLCCNs]; a code of eight letters.
            {"gacs.2.cfg", "[GACs]\nnHusHzzz=Nowhere\nnHusHzz=Zembla\n", 2,
             "the key is not a geographic area code (seven lower-case letters, each \"-\" written \"H\")",
             [](const std::string&) { Preview_LoadGacs(); },
             [](const std::string&) {
                 const auto& entries = ConfigLists().GacEntries;
                 return std::find(entries.begin(), entries.end(), "Zembla -- n-us-zz") != entries.end() &&
                        std::find(entries.begin(), entries.end(), "Nowhere -- n-us-zzz") == entries.end();
             }},
            {"ISO3166.cfg", "ZZ Zembla\nYY\tYonder\n", 1, "the row is not a code, a tab and a name",
             [](const std::string& folder) {
                 ViafClassAssistant1::ForgetIso3166Table();
                 ViafState().ConfigFolder = folder;
                 ViafClassAssistant1::Iso3166CountryName("FR");
             },
             [](const std::string&) {
                 const bool read = ViafClassAssistant1::Iso3166CountryName("YY") == "Yonder" &&
                                   ViafClassAssistant1::Iso3166CountryName("ZZ Zembla").empty();
                 ViafClassAssistant1::ForgetIso3166Table();
                 ViafState().ConfigFolder.clear();
                 return read;
             }},
            // The file ends in [NotDefinedYet]: a row without its flags.
            {"WikimediaPLabels.3.txt", "P99999=made-up identifier\t\t\n", 1,
             "the row is not a label, a source code, the targets and four flags of T or F apart by tabs",
             [](const std::string&) {
                 ResetWikidataPropertyCache();
                 WikidataPropertyRow row;
                 HandleWebResource1::LookUpWikidataProperty("P17", row);
             },
             nullptr},
            // The main window's language lists: a code of two letters was passed over unnamed.
        };
        for (DamagedRowCase& c : DamagedListRowCases()) all.push_back(std::move(c));
        return all;
    }();
    return cases;
}

class DamagedConfigurationRows : public ConfigurationFolderTest {
protected:
    void TearDown() override {
        PellworthMusicFieldsEtc::ClearComposerThematicIndexes();
        RdaAddExtraFields::ClearOtherAttributes();
        ConfigurationFolderTest::TearDown();
    }
};

// `why` with "{folder}" read as the test's folder.
std::string Placed(std::string why, const fs::path& folder) {
    const size_t at = why.find("{folder}");
    if (at != std::string::npos) why.replace(at, 8, folder.string() + "/");
    return why;
}

long LinesOfShippedFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

TEST_F(DamagedConfigurationRows, ADamagedRowIsNamedWithItsFileAndLineAndSkipped) {
    for (const DamagedRowCase& c : DamagedRowCases()) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        fs::path shipped = fs::path(DARO_CONFIG_DIR) / c.file;
        const fs::path file = folder_ / c.file;
        std::error_code ec;
        fs::remove(file, ec);
        if (c.unshipped) {
            shipped = folder_ / "unshipped";
            std::ofstream(shipped, std::ios::binary | std::ios::trunc) << c.unshipped;
        }
        fs::copy_file(shipped, file);
        // The shipped file reads without a notice.
        ResetConfigurationNotices();
        told_.clear();
        c.read(folder_.string() + "/");
        EXPECT_TRUE(told_.empty()) << told_.front();
        std::ofstream(file, std::ios::binary | std::ios::app) << c.rows;
        // Another state of the file (its size) for the readers that check a file once a state.
        ResetConfigurationNotices();
        told_.clear();
        ASSERT_NO_THROW(c.read(folder_.string() + "/"));
        const long line = LinesOfShippedFile(shipped) + c.lineAfterShipped;
        EXPECT_EQ(told_, std::vector<std::string>{"Reading the configuration: The configuration file " + file.string() +
                                                  " has a row that cannot be read; it was skipped: line " +
                                                  std::to_string(line) + ": " + Placed(c.why, folder_) + "."});
        if (c.readOn) {
            EXPECT_TRUE(c.readOn(folder_.string() + "/"));
        }
        // Read again, the file is not told again.
        told_.clear();
        c.read(folder_.string() + "/");
        EXPECT_TRUE(told_.empty()) << told_.front();
        fs::remove(file, ec);
    }
}

}  // namespace
