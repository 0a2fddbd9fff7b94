// "URIsAndMore.cfg": the rules that turn a standard identifier into a URI, the $2 codes
// of the web sources, and the URI stems that tell a URI's $2 code.


#include "platform/events.h"
#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

namespace {

constexpr const char* kUriConfigurationFile = "URIsAndMore.cfg";
constexpr const char* kStemSection = "URIStemToSubfield2Code";

std::filesystem::path ConfigurationFile(const std::string& folder) {
    if (folder.empty()) return {};
    return FindFileNoCase(folder, kUriConfigurationFile);
}

// Why a row the loaders below pass over, or would take for garbage, cannot be taken: a row
// of fewer than five characters; a stem row whose key is not the list's next number (the
// stems are read up to the first number missing) or whose value is not the stem, a blank
// and the $2 code.
std::string UriConfigurationRowProblem(std::string_view section, std::string_view key, std::string_view value,
                                       long& nextStem) {
    if (key.size() + 1 + value.size() < 5) return "the row is shorter than five characters";
    if (LowerAscii(std::string(section)) != LowerAscii(std::string(kStemSection))) return "";
    if (std::string why = NumberedRowProblem(key, nextStem); !why.empty()) return why;
    const size_t blank = value.find(' ');
    if (blank == 0 || blank == std::string_view::npos || TrimBlanks(std::string(value.substr(blank + 1))).empty())
        return "the value is not a URI stem, a blank and its $2 code";
    return "";
}

// The file checked as a whole once for each state of it, when a loader first reads it.
void CheckUriConfiguration(const std::filesystem::path& file) {
    if (!FirstCheckOfConfigurationState(file)) return;
    long nextStem = 1;
    CheckIniConfigurationFile(
        Certan(), file, {"ExternalNameToSubfield2Code", "Field024Subfield2ToURI", kStemSection},
        "Identifiers it lacks are given no URIs and their $2 codes are not found from it.",
        [&nextStem](std::string_view section, std::string_view key, std::string_view value) {
            return UriConfigurationRowProblem(section, key, value, nextStem);
        },
        false);
}

}  // namespace

void WebVerificationClass::Field024_FillArray(Utf8MarcRecordClass* /*record*/, const std::string& configurationFolder,
                                              bool /*doThe024Thing*/) {
    if (field024Loaded_) return;
    const std::filesystem::path file = ConfigurationFile(configurationFolder);
    if (file.empty()) return;
    std::string content;
    if (!ReadUriConfiguration(file, content)) {
        // Read without it: the identifiers get no URIs, and the file is not tried again.
        field024Loaded_ = true;
        return;
    }
    std::string section;
    bool skipping = false;
    size_t pos = 0;
    while (pos < content.size()) {
        YieldToEvents();
        // CR LF, a CR alone or an LF alone ends a line.
        size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = content.size();
        const std::string line = content.substr(pos, end - pos);
        pos = end + (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n' ? 2 : 1);
        if (line.size() < 5 || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() == ']') section = line.substr(1, line.size() - 2);
            skipping = section == kStemSection;
            continue;
        }
        if (skipping) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        field024Data_.emplace(section + ":" + line.substr(0, equals), line.substr(equals + 1));
    }
    field024Loaded_ = true;
}

std::string WebVerificationClass::Field024_SupplyConfiguration(const Utf8MarcRecordClass* record,
                                                               const std::string& stanza, const std::string& element,
                                                               const std::string& defaultValue) {
    std::string folder = ConfigurationFilePath();
    if (folder.empty() && record) folder = record->FldOrderFolder();
    Field024_FillArray(nullptr, folder, true);
    auto found = field024Data_.find(stanza + ":" + element);
    return found == field024Data_.end() ? defaultValue : found->second;
}

bool WebVerificationClass::Field024DetermineSubfield2FromPattern(const std::string& uri,
                                                                 const std::string& configurationFolder,
                                                                 std::string& subfield2) {
    if (!uriStemsLoaded_) {
        const std::filesystem::path file = ConfigurationFile(configurationFolder);
        // A folder without the file leaves the table to be read on a later call.
        std::string content;
        if (!file.empty()) uriStemsLoaded_ = true;
        if (!file.empty() && ReadUriConfiguration(file, content)) {
            for (int n = 1;; ++n) {
                YieldToEvents();
                const std::string value = Ini::ReadIniValueOrEmpty(file.string(), kStemSection, std::to_string(n), 1500);
                if (value.empty()) break;
                const long blank = InStr(value, " ");
                if (blank == 0) continue;
                uriStems_.emplace_back("//" + Left(value, blank - 1), TrimBlanks(Mid(value, blank + 1)));
            }
        }
    }
    for (const auto& [stem, code] : uriStems_) {
        YieldToEvents();
        if (InStr(uri, stem) > 0) {
            subfield2 = code;
            return true;
        }
    }
    return false;
}

bool WebVerificationClass::ReadUriConfiguration(const std::filesystem::path& file, std::string& content) {
    std::string reason;
    if (ReadWholeConfigurationFile(file, content, &reason)) {
        CheckUriConfiguration(file);
        return true;
    }
    if (uriConfigurationProblem_.empty()) {
        uriConfigurationProblem_ = "The configuration file " + file.string() + " could not be read: " + reason +
                                   ". Identifiers are given no URIs and their $2 codes are not found from it.";
        Certan().ShowNotice("Reading the configuration", uriConfigurationProblem_);
    }
    return false;
}

void WebVerificationClass::InstallField024ConfigurationReader() {
    SetField024ConfigurationReader([this](const Utf8MarcRecordClass* record, const std::string& stanza,
                                          const std::string& element, const std::string& defaultValue) {
        return Field024_SupplyConfiguration(record, stanza, element, defaultValue);
    });
}
