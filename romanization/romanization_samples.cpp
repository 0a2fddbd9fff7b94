#include "romanization/romanization_samples.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "record/text/text_helpers.h"
#include "romanization/romanization_class.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Korean personal names go to the built-in conversion as the $a of a 100.
const std::string kKoreanNames = "korean_names";

}  // namespace

std::vector<RomanizationSampleRow> ReadRomanizationSamples(const std::string& csvText) {
    std::vector<RomanizationSampleRow> rows;
    size_t i = csvText.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::vector<std::string> fields(1);
    bool quoted = false;
    const auto endRow = [&] {
        if (!(fields.size() == 1 && fields[0].empty()) && fields.size() >= 2) {
            fields.resize(std::max<size_t>(fields.size(), 5));
            rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
        }
        fields.assign(1, "");
    };
    for (; i < csvText.size(); ++i) {
        const char c = csvText[i];
        if (quoted) {
            if (c == '"' && i + 1 < csvText.size() && csvText[i + 1] == '"') fields.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') quoted = true;
        else if (c == ',') fields.emplace_back();
        else if (c == '\n') endRow();
        else if (c != '\r') fields.back() += c;
    }
    endRow();
    return rows;
}

std::vector<RomanizationAgreement> RomanizationSampleAgreement(
    const std::string& configFolder, const std::string& samplesFolder,
    const std::function<void(const RomanizationSampleRow&, const std::string&)>& disagreement) {
    namespace fs = std::filesystem;
    RomanizationClass assistant;
    assistant.SetConfigurationFilePath(configFolder);
    std::map<std::string, std::string> displayNames;  // key -> display name ("" without a file)
    std::map<std::pair<std::string, std::string>, RomanizationAgreement> table;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(samplesFolder))
        if (e.path().extension() == ".csv") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        for (const RomanizationSampleRow& row : ReadRomanizationSamples(ReadWhole(file))) {
            const std::string key = TrimBlanks(row.Key);
            auto name = displayNames.find(key);
            if (name == displayNames.end()) {
                const fs::path language = fs::path(configFolder) / "romanization" / (key + ".cfg");
                std::string display;
                if (fs::exists(language))
                    display = RomanizationClass::ParseLanguageFile(ReadWhole(language), 1).DisplayName;
                else if (key == kKoreanNames)
                    display = "&Korean";
                name = displayNames.emplace(key, display).first;
            }
            const std::string direction = TrimBlanks(row.Direction) == "r2s" ? "r2s" : "s2r";
            RomanizationAgreement& a = table[{key, direction}];
            a.Key = key;
            a.Direction = direction;
            ++a.Rows;
            if (name->second.empty()) continue;
            const bool capital = row.Options.find("capitalize") != std::string::npos;
            const bool personalName = key == kKoreanNames;
            const std::string result = assistant.RomanizeText("A", personalName ? "100" : "410",
                                                              personalName || capital ? "a" : "c", row.Source,
                                                              name->second);
            if (TrimBlanks(result) == TrimBlanks(row.Expected)) ++a.Agreeing;
            else if (disagreement) disagreement(row, result);
        }
    }
    std::vector<RomanizationAgreement> out;
    for (auto& [k, a] : table) out.push_back(a);
    return out;
}
