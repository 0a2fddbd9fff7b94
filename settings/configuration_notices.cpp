#include "settings/configuration_notices.h"

#include <map>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/service_slots.h"
#include "record/display/didivar.h"
#include "record/order/field_order.h"
#include "record/text/text_helpers.h"

namespace {

struct ConfigurationNoticesState {
    std::function<void(const std::string&, const std::string&)> display;
    std::set<std::string> told;
    std::set<std::string> checked;  // INI files checked, by path, time and size
    std::vector<std::string> waiting;  // told before a display was installed
};

ConfigurationNoticesState& ConfigurationNoticeState() {
    static ConfigurationNoticesState state;
    return state;
}

}  // namespace

std::string ConfigurationFileProblem(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without) {
    return "The configuration file " + file.string() + " could not be read: " + reason + ". " + without;
}

namespace {

void TellOnce(const std::string& text) {
    ConfigurationNoticesState& s = ConfigurationNoticeState();
    if (!s.told.insert(text).second) return;
    if (s.display)
        s.display(kConfigurationNoticeTitle, text);
    else
        s.waiting.push_back(text);
}

constexpr long kRowsNamed = 10;

}  // namespace

void NoteUnreadableConfigurationFile(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without) {
    TellOnce(ConfigurationFileProblem(file, reason, without));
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

void ConfigurationRowProblems::Tell() const {
    if (count_ > 0) TellOnce(Text());
}

void ForEachConfigurationRow(std::string_view content, const std::function<void(long line, std::string_view row)>& row) {
    long line = 0;
    for (size_t at = 0; at < content.size();) {
        size_t end = content.find('\n', at);
        if (end == std::string_view::npos) end = content.size();
        std::string_view text = content.substr(at, end - at);
        at = end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        row(++line, text);
    }
}

std::string ConfigurationTextProblem(std::string_view row) {
    if (!IsWellFormedUtf8(row)) return "the row is not UTF-8 text";
    for (const char c : row)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return "the row holds a control character";
    return "";
}

bool ReadConfigurationText(const std::filesystem::path& folder, const std::string& name, std::string& content,
                           const std::string& without) {
    content.clear();
    const std::filesystem::path file = FindFileNoCase(folder, name);
    if (file.empty()) return false;
    std::string reason;
    if (ReadWholeFile(file, content, &reason)) return true;
    // The folder lists the entry, so it is there: a folder, a link that leads nowhere or
    // a file without permission is named.
    content.clear();
    NoteUnreadableConfigurationFile(file, reason, without);
    return false;
}

std::string UnderscoredKeyProblem(std::string_view key) {
    if (TrimBlanks(std::string(key)).find(' ') != std::string::npos)
        return "the key holds a blank (a key writes each blank as \"_\")";
    return "";
}

std::vector<std::string> IniConfigurationProblems(const std::filesystem::path& file, std::string_view content,
                                                  const std::vector<std::string>& sections, const std::string& cut,
                                                  const IniRowCheck& rowCheck) {
    ConfigurationRowProblems problems(file);
    std::vector<std::string> found;
    std::string section;
    long line = 0;
    ForEachConfigurationRow(content, [&](long number, std::string_view row) {
        line = number;
        const size_t first = row.find_first_not_of(" \t");
        if (first == std::string_view::npos || row[first] == ';' || row[first] == '#') return;
        if (row[first] == '[') {
            const size_t close = row.find(']', first);
            if (close == std::string_view::npos) {
                problems.Add(line, "the section header has no \"]\"");
                return;
            }
            section = std::string(row.substr(first + 1, close - first - 1));
            found.push_back(section);
            return;
        }
        const size_t equals = row.find('=');
        if (equals == std::string_view::npos || equals == first) {
            problems.Add(line, "the row is not KEY=VALUE");
            return;
        }
        if (!rowCheck) return;
        const std::string why = rowCheck(section, row.substr(first, equals - first), row.substr(equals + 1));
        if (!why.empty()) problems.Add(line, why);
    });
    std::vector<std::string> texts;
    if (!problems.Empty()) texts.push_back(problems.Text());
    std::string missing;
    for (const std::string& wanted : sections) {
        bool there = false;
        for (const std::string& f : found) there = there || LowerAscii(f) == LowerAscii(wanted);
        if (!there) missing += (missing.empty() ? "[" : ", [") + wanted + "]";
    }
    const bool unended = !content.empty() && content.back() != '\n';
    if (missing.empty() && !unended) return texts;
    std::string text = "The configuration file " + file.string() + " may be cut short:";
    if (!missing.empty()) text += " it lacks " + missing + ".";
    if (unended) text += " Its last row (line " + std::to_string(line) + ") has no line end.";
    texts.push_back(text + " " + cut);
    return texts;
}

bool FirstCheckOfConfigurationState(const std::filesystem::path& file) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    const auto size = std::filesystem::file_size(file, ec);
    return ConfigurationNoticeState()
        .checked.insert(file.string() + "\n" + std::to_string(time) + "\n" + std::to_string(size))
        .second;
}

void CheckIniConfigurationText(const std::filesystem::path& folder, const std::string& name,
                               const std::vector<std::string>& sections, const std::string& cut,
                               const IniRowCheck& rowCheck) {
    // Checked once for each state of the file: the readers consult it a key at a time.
    const std::filesystem::path file = FindFileNoCase(folder, name);
    if (file.empty()) return;
    if (!FirstCheckOfConfigurationState(file)) return;
    // A file that cannot be read is the reader's to tell, with what it does without it.
    std::string content;
    if (!ReadWholeFile(file, content)) return;
    for (const std::string& text : IniConfigurationProblems(file, content, sections, cut, rowCheck))
        TellOnce(text);
}

std::string CountryRowProblem(std::string_view key, std::string_view value) {
    // The list's readers take a code as written, blanks and capitals too ("be ", "CAU").
    const std::string code = TrimBlanks(std::string(key));
    bool letters = code.size() == 2 || code.size() == 3;
    for (const char c : code) letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (!letters) return "the key is not a country code of two or three letters";
    if (TrimBlanks(std::string(value)).empty()) return "the row gives no name";
    return ConfigurationTextProblem(value);
}

void CheckCountryConfiguration(const std::filesystem::path& folder) {
    CheckIniConfigurationText(folder, "Country.cfg", {"Country"}, "Its country codes are not known.",
                              [](std::string_view section, std::string_view key, std::string_view value) {
                                  return LowerAscii(std::string(section)) == "country" ? CountryRowProblem(key, value)
                                                                                       : std::string();
                              });
}

namespace {

// A geographic area code: seven lower-case letters and hyphens ("n-us-il"), the hyphen
// written `hyphen`.
bool IsGacCode(std::string_view code, char hyphen) {
    if (code.size() != 7) return false;
    for (const char c : code)
        if (!(c >= 'a' && c <= 'z') && c != hyphen) return false;
    return true;
}

}  // namespace

std::string GacRowProblem(std::string_view section, std::string_view key, std::string_view value) {
    const std::string list = LowerAscii(std::string(section));
    if (list == "gacs" || list == "gacsobsolete") {
        if (!IsGacCode(TrimBlanks(std::string(key)), 'H'))
            return "the key is not a geographic area code (seven lower-case letters, each \"-\" written \"H\")";
        if (TrimBlanks(std::string(value)).empty()) return "the row gives no name";
        return ConfigurationTextProblem(value);
    }
    if (list == "gacsbycountry") {
        if (std::string why = UnderscoredKeyProblem(key); !why.empty()) return why;
        if (!IsGacCode(TrimBlanks(std::string(value)), '-'))
            return "the value is not a geographic area code (seven lower-case letters and \"-\")";
    }
    return "";
}

void CheckGacConfiguration(const std::filesystem::path& folder) {
    CheckIniConfigurationText(folder, "gacs.2.cfg", {"GACs"}, "Geographic area codes it lacks are reported as undefined.",
                              GacRowProblem);
}

std::string LanguageRowProblem(std::string_view key, std::string_view value) {
    // A discontinued code is marked by "*" in the place of its first letter ("*zz").
    const std::string code = TrimBlanks(std::string(key));
    bool letters = code.size() == 3;
    for (size_t i = 0; i < code.size(); ++i)
        letters = letters && ((code[i] >= 'a' && code[i] <= 'z') || (i == 0 && code[i] == '*'));
    if (!letters) return "the key is not a language code of three lower-case letters";
    if (TrimBlanks(std::string(value)).empty()) return "the row gives no name";
    return ConfigurationTextProblem(value);
}

std::string MusicMediumRowProblem(std::string_view section, std::string_view key, std::string_view value) {
    const std::string list = LowerAscii(std::string(section));
    if (list != "instruments" && list != "ensembles") return "";
    if (std::string why = UnderscoredKeyProblem(key); !why.empty()) return why;
    if (std::string why = ConfigurationTextProblem(key); !why.empty()) return why;
    // A label after a tab is followed by the term's notes; the label itself is the first part.
    const std::string label = TrimBlanks(std::string(value.substr(0, value.find('\t'))));
    if (label.empty()) return "the row gives no label";
    return ConfigurationTextProblem(label);
}

void CheckMusicMediumConfiguration(const std::filesystem::path& file) {
    if (file.empty()) return;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    CheckIniConfigurationText(folder, file.filename().string(), {"Instruments", "Ensembles"},
                              "Mediums of performance it lacks are not recognized.", MusicMediumRowProblem);
}

std::string NumberedRowProblem(std::string_view key, long& expected) {
    if (TrimBlanks(std::string(key)) != std::to_string(expected))
        return "the key is not " + std::to_string(expected) +
               ", the number of the list's next row (the list is read up to the first number missing)";
    ++expected;
    return "";
}

std::string RdaCodeRowProblem(std::string_view key, std::string_view value, long& expected) {
    // A row whose value is damaged still takes its number: the rows after it are read.
    if (std::string why = NumberedRowProblem(key, expected); !why.empty()) return why;
    const size_t slash = value.find('/');
    const std::string term = TrimBlanks(std::string(value.substr(0, slash)));
    const std::string code =
        slash == std::string_view::npos ? std::string() : TrimBlanks(std::string(value.substr(slash + 1, value.find('/', slash + 1) - slash - 1)));
    if (term.empty() || code.empty()) return "the value is not a term, \"/\" and its code";
    return ConfigurationTextProblem(value);
}

void CheckRdaCodesConfiguration(const std::filesystem::path& folder) {
    std::map<std::string, long> expected;
    CheckIniConfigurationText(folder, "RdaCodes.cfg", {"Field336", "Field337", "Field338"},
                              "The RDA types it lacks are not known.",
                              [expected](std::string_view section, std::string_view key, std::string_view value) mutable {
                                  const std::string list = LowerAscii(std::string(section));
                                  if (list != "field336" && list != "field337" && list != "field338") return std::string();
                                  auto at = expected.try_emplace(list, 1).first;
                                  return RdaCodeRowProblem(key, value, at->second);
                              });
}

void CheckDidIvarConfiguration(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    const std::filesystem::path file = FindFileNoCase(folder, "DidIvar.cfg");
    if (file.empty() || !FirstCheckOfConfigurationState(file)) return;
    std::string content;
    if (!ReadConfigurationText(folder, "DidIvar.cfg", content,
                               "The fixed fields are shown without checking their codes and cannot be edited."))
        return;
    ConfigurationRowProblems problems(file);
    ForEachConfigurationRow(content, [&](long line, std::string_view row) {
        if (std::string why = DidIvarRowProblem(row); !why.empty()) problems.Add(line, why);
    });
    problems.Tell();
}

void CheckFieldOrderConfiguration(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    for (const char* name : {"authsup.cfg", "bibsup.cfg", "holdsup.cfg"})
        CheckIniConfigurationText(folder, name, {}, "Rows after it may be missing from the field and subfield orders.",
                                  OrderFileRowProblem);
}

void SetConfigurationNoticeDisplay(std::function<void(const std::string&, const std::string&)> display) {
    NoteServiceSlot("SetConfigurationNoticeDisplay", static_cast<bool>(display));
    ConfigurationNoticesState& s = ConfigurationNoticeState();
    s.display = std::move(display);
    if (!s.display) return;
    std::vector<std::string> waiting;
    waiting.swap(s.waiting);
    for (const std::string& text : waiting) s.display(kConfigurationNoticeTitle, text);
}

void ResetConfigurationNotices() {
    ConfigurationNoticesState& s = ConfigurationNoticeState();
    s.told.clear();
    s.checked.clear();
    s.waiting.clear();
}
