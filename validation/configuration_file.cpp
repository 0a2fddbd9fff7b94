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

namespace {
constexpr long kRowsNamed = 10;
}

void ConfigurationRowProblems::Add(long line, const std::string& why) {
    ++count_;
    if (count_ > kRowsNamed) return;
    if (!named_.empty()) named_ += "; ";
    named_ += "line " + std::to_string(line) + ": " + why;
}

std::string ConfigurationRowProblems::Text() const {
    if (count_ == 0) return "";
    std::string text = "The configuration file " + file_.string() + " has " +
                       (count_ == 1 ? std::string("a row") : std::to_string(count_) + " rows") +
                       " that cannot be read; " + (count_ == 1 ? "it was" : "they were") + " skipped: " + named_;
    if (count_ > kRowsNamed) text += "; and " + std::to_string(count_ - kRowsNamed) + " more";
    return text + ".";
}

void ConfigurationRowProblems::Tell(CertanClassUtf8& validator) const {
    if (count_ > 0) validator.ShowNotice("Reading the configuration", Text());
}

void CheckIniConfigurationFile(
    CertanClassUtf8& validator, const std::filesystem::path& file, const std::vector<std::string>& sections,
    const std::string& cut,
    const std::function<std::string(std::string_view key, std::string_view value)>& rowProblem) {
    std::string content;
    if (!ReadConfigurationFile(validator, file, content, cut)) return;
    ConfigurationRowProblems problems(file);
    std::vector<std::string> found;
    long line = 0;
    for (size_t at = 0; at < content.size();) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        std::string_view row(content.data() + at, end - at);
        at = end + 1;
        ++line;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        const size_t first = row.find_first_not_of(" \t");
        if (first == std::string_view::npos || row[first] == ';' || row[first] == '#') continue;
        if (row[first] == '[') {
            const size_t close = row.find(']', first);
            if (close == std::string_view::npos) {
                problems.Add(line, "the section header has no \"]\"");
                continue;
            }
            found.emplace_back(row.substr(first + 1, close - first - 1));
            continue;
        }
        const size_t equals = row.find('=');
        if (equals == std::string_view::npos || equals == first) {
            problems.Add(line, "the row is not KEY=VALUE");
            continue;
        }
        if (!rowProblem) continue;
        const std::string why = rowProblem(row.substr(first, equals - first), row.substr(equals + 1));
        if (!why.empty()) problems.Add(line, why);
    }
    problems.Tell(validator);
    std::string missing;
    for (const std::string& section : sections)
        if (std::none_of(found.begin(), found.end(),
                         [&](const std::string& f) { return LowerAscii(f) == LowerAscii(section); }))
            missing += (missing.empty() ? "[" : ", [") + section + "]";
    const bool unended = !content.empty() && content.back() != '\n';
    if (missing.empty() && !unended) return;
    std::string text = "The configuration file " + file.string() + " may be cut short:";
    if (!missing.empty()) text += " it lacks " + missing + ".";
    if (unended) text += " Its last row (line " + std::to_string(line) + ") has no line end.";
    validator.ShowNotice("Reading the configuration", text + " " + cut);
}
