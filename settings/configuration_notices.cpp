#include "settings/configuration_notices.h"

#include <map>
#include <set>
#include <vector>

#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "platform/service_slots.h"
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
    if (ReadWholeConfigurationFile(file, content, &reason)) return true;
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

namespace {

// The notices' texts for a reader's report: its refused rows in one, and in another that the
// file may be cut short, lacking a section of `wanted` or a line end after its last row.
std::vector<std::string> RefusedRowsTexts(const RefusedRowsReport& report, const std::vector<std::string>& wanted) {
    std::vector<std::string> texts;
    if (!report.rows.empty()) {
        ConfigurationRowProblems problems(report.file);
        for (const RefusedRow& row : report.rows) problems.Add(row.line, row.why);
        texts.push_back(problems.Text());
    }
    std::string missing;
    for (const std::string& section : wanted) {
        bool there = false;
        for (const std::string& f : report.sections) there = there || LowerAscii(f) == LowerAscii(section);
        if (!there) missing += (missing.empty() ? "[" : ", [") + section + "]";
    }
    if (missing.empty() && report.unendedLastLine == 0) return texts;
    std::string text = "The configuration file " + report.file + " may be cut short:";
    if (!missing.empty()) text += " it lacks " + missing + ".";
    if (report.unendedLastLine != 0) text += " Its last row (line " + std::to_string(report.unendedLastLine) + ") has no line end.";
    texts.push_back(text + " " + report.cut);
    return texts;
}

}  // namespace

std::vector<std::string> IniConfigurationProblems(const std::filesystem::path& file, std::string_view content,
                                                  const std::vector<std::string>& sections, const std::string& cut,
                                                  const IniRowCheck& rowCheck) {
    RefusedRowsReport report = IniRefusedRows(file.string(), content, rowCheck);
    report.cut = cut;
    return RefusedRowsTexts(report, sections);
}

void TellRefusedRows(const RefusedRowsReport& report) {
    if (!report.unreadable.empty()) NoteUnreadableConfigurationFile(report.file, report.unreadable, report.without);
    for (const std::string& text : RefusedRowsTexts(report, {})) TellOnce(text);
}

void InstallConfigurationRowNotices() { SetRefusedRowsSink(TellRefusedRows); }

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
    if (!ReadWholeConfigurationFile(file, content)) return;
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
    ForgetRefusedRows();
}
