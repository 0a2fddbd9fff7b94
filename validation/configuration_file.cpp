#include "validation/configuration_file.h"

#include <algorithm>

#include "platform/files.h"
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
