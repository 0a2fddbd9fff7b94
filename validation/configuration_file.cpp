#include "validation/configuration_file.h"

#include <algorithm>

#include "platform/files.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"

bool ReadConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file, std::string& content,
                           const std::string& without) {
    content.clear();
    std::string reason;
    if (!file.empty() && ReadWholeFile(file, content, &reason)) return true;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return false;
    const std::string text = "The configuration file " + file.string() + " could not be read: " + reason + ". " + without;
    const auto& told = validator.Notices();
    if (std::none_of(told.begin(), told.end(), [&](const ValidatorNotice& n) { return n.Text == text; }))
        validator.ShowNotice("Reading the configuration", text);
    return false;
}

void TellConfigurationRows(CertanClassUtf8& validator, const ConfigurationRowProblems& problems) {
    if (!problems.Empty()) validator.ShowNotice(kConfigurationNoticeTitle, problems.Text());
}

void CheckIniConfigurationFile(
    CertanClassUtf8& validator, const std::filesystem::path& file, const std::vector<std::string>& sections,
    const std::string& cut,
    const std::function<std::string(std::string_view key, std::string_view value)>& rowProblem) {
    std::string content;
    if (!ReadConfigurationFile(validator, file, content, cut)) return;
    const IniRowCheck check =
        rowProblem ? IniRowCheck([&](std::string_view, std::string_view key, std::string_view value) {
            return rowProblem(key, value);
        })
                   : IniRowCheck();
    for (const std::string& text : IniConfigurationProblems(file, content, sections, cut, check))
        validator.ShowNotice(kConfigurationNoticeTitle, text);
}
