#include "settings/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/service_slots.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace fs = std::filesystem;

namespace {

// The per-user store has no read buffer of its own.
constexpr int kUnlimitedRead = 1 << 30;

std::string SafeFileName(const std::string& application) {
    std::string name;
    for (char c : application) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        name += ok ? c : '_';
    }
    if (name.empty() || name[0] == '.') name = "_" + name;
    return name;
}

long Mode() { return PellworthState().ParameterSaveMode; }

int ReadSize() { return Mode() == 0 ? kUnlimitedRead : static_cast<int>(kIniReadBuffer); }

// Reads one value; false when the key is absent (a stored sentinel counts as absent).
bool ReadValue(const std::string& file, const std::string& section, const std::string& key,
               std::string& value) {
    if (file.empty()) return false;
    value = Ini::ReadIniValue(file, section, key, kAbsentSentinel, ReadSize());
    return value != kAbsentSentinel;
}

// The per-user store's file names, made once for each application and user folder: the
// options are read a key at a time, and a path made for each read cost more than the INI
// service's look-up of the value.
struct StoreFileNames {
    UserConfigFolderKey userFolder;
    std::unordered_map<std::string, std::string> files;  // by application name
};

const std::string& PerUserStoreFileText(const std::string& application) {
    static StoreFileNames names;
    if (!names.userFolder.IsNow()) {
        names.userFolder = UserConfigFolderKey::Now();
        names.files.clear();
    }
    auto found = names.files.find(application);
    if (found == names.files.end()) {
        // Names made by a program's own wiring are few; a run that makes many starts afresh.
        if (names.files.size() >= 64) names.files.clear();
        found = names.files.emplace(application, PerUserStoreFile(application).string()).first;
    }
    return found->second;
}

// SettingsFileFor's file as the INI service takes it ("" in other modes).
std::string SettingsFileTextFor(const std::string& application, bool forReading) {
    switch (Mode()) {
        case 0: return PerUserStoreFileText(forReading ? std::string(kSettingsApplication) : application);
        // The bare name: the INI service looks for it in the user folder, as RivezozFile does.
        case 1: return kIniFileName;
        case 2: return application;
        default: return {};
    }
}

}  // namespace

std::vector<DamagedSettingsLine> DamagedSettingsLines(const std::string& content) {
    std::vector<DamagedSettingsLine> damaged;
    size_t line = 1;
    size_t start = 0;
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view text(content.data() + start, end - start);
        if (text.find('\0') != std::string_view::npos) {
            damaged.push_back({line, "it holds a NUL character"});
        } else if (text.size() > kLongestSettingsLine) {
            damaged.push_back({line, "it is " + std::to_string(text.size()) + " octets long"});
        } else {
            const std::string trimmed = TrimWhitespace(std::string(text));
            int equals = 0;
            const bool settingsLine = trimmed.empty() || trimmed[0] == ';' ||
                                      (trimmed[0] == '[' && trimmed.find(']') != std::string::npos) ||
                                      (Ini::IsIniKeyLine(trimmed, equals) && equals > 0);
            if (!settingsLine) {
                bool binary = false;
                for (unsigned char c : trimmed)
                    if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) binary = true;
                if (binary || !IsWellFormedUtf8(trimmed)) damaged.push_back({line, "it is not a settings line"});
            }
        }
        if (end == content.size()) break;
        start = end + 1;
        ++line;
    }
    return damaged;
}

std::string SettingsFileDamage(const std::string& content) {
    const std::vector<DamagedSettingsLine> damaged = DamagedSettingsLines(content);
    if (damaged.empty()) return {};
    return damaged.front().Damage + " on line " + std::to_string(damaged.front().Line);
}

namespace {

// FILE.damaged, or FILE.damaged.N for the first N from 2 that names no file yet.
fs::path DamagedName(const fs::path& file) {
    fs::path name = file.string() + ".damaged";
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = file.string() + ".damaged." + std::to_string(n);
    return name;
}

// The content without the damaged lines (each with its line break).
std::string WithoutLines(const std::string& content, const std::vector<DamagedSettingsLine>& damaged) {
    std::string kept;
    kept.reserve(content.size());
    size_t line = 1, start = 0, next = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        end = end == std::string::npos ? content.size() : end + 1;
        if (next < damaged.size() && damaged[next].Line == line)
            ++next;
        else
            kept.append(content, start, end - start);
        start = end;
        ++line;
    }
    return kept;
}

// "line 3 (it holds a NUL character)", "lines 3 (...) and 7 (...)"; at most ten named.
std::string NamedLines(const std::vector<DamagedSettingsLine>& damaged) {
    constexpr size_t kNamed = 10;
    std::string text = damaged.size() == 1 ? "line " : "lines ";
    const size_t named = std::min(damaged.size(), kNamed);
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == named && damaged.size() <= kNamed ? " and " : ", ";
        text += std::to_string(damaged[i].Line) + " (" + damaged[i].Damage + ")";
    }
    if (damaged.size() > kNamed) text += " and " + std::to_string(damaged.size() - kNamed) + " more";
    return text;
}

}  // namespace

std::string SetAsideDamagedSettingsFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(UserConfigFolder() / kSettingsApplication, ec))
        if (entry.path().extension() == ".ini" && entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const fs::path rivezoz = RivezozFile();
    if (fs::is_regular_file(rivezoz, ec)) files.push_back(rivezoz);
    std::string message;
    for (const fs::path& file : files) {
        std::string content;
        if (!ReadWholeFile(file, content)) continue;
        const std::vector<DamagedSettingsLine> damaged = DamagedSettingsLines(content);
        if (damaged.empty()) continue;
        const fs::path kept = DamagedName(file);
        if (!message.empty()) message += "\n\n";
        message += "The settings file " + file.string() + " has damaged " + NamedLines(damaged) + ". ";
        // The whole damaged file is kept first: a failure after it loses nothing.
        std::string reason;
        if (!WriteFileAtomically(kept, content, true, &reason)) {
            message += "The damaged file could not be kept as " + kept.string() + " (" + reason +
                       "), so it was left as it is and its damaged lines are read as they are.";
            continue;
        }
        if (!WriteFileAtomically(file, WithoutLines(content, damaged), true, &reason)) {
            message += "The damaged file is kept as " + kept.string() + ", but the damaged lines could not be taken out (" +
                       reason + "), so they are read as they are.";
            continue;
        }
        message += (damaged.size() == 1 ? "That line was" : "Those lines were") +
                   std::string(" set aside and every other line is read; the damaged file is kept as ") + kept.string() + ".";
    }
    return message;
}

fs::path PerUserStoreFile(const std::string& application) {
    return UserConfigFolder() / kSettingsApplication / (SafeFileName(application) + ".ini");
}

fs::path RivezozFile() { return Ini::IniFilePath(kIniFileName); }

fs::path SettingsFileFor(const std::string& application, bool forReading) {
    switch (Mode()) {
        case 0:
            return PerUserStoreFile(forReading ? std::string(kSettingsApplication) : application);
        case 1: return RivezozFile();
        case 2: return application.empty() ? fs::path() : fs::path(application);
        default: return {};
    }
}

namespace PellworthClassCode {

void SaveSettingValue(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) {
    // Mode 1's bare name is resolved here: its folder may have to be made.
    const std::string file = Mode() == 1 ? RivezozFile().string() : SettingsFileTextFor(application, false);
    if (file.empty()) return;
    // A line break would end the line in the file; the stored text stays on one line.
    std::string v = value;
    for (char& c : v) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // The profile routines drop blanks at the ends of a value and one pair of enclosing
    // quotes; such a value is written quoted so that it reads back as it was.
    bool edgeBlank = !v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' ||
                                    v.back() == '\t');
    bool enclosed = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (edgeBlank || enclosed) v = "\"" + v + "\"";
    // The folder is made when it is not there (a save writes some two hundred values).
    if (const size_t slash = file.rfind('/'); slash != std::string::npos && slash > 0) {
        const std::string folder = file.substr(0, slash);
        struct stat st {};
        std::error_code ec;
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) fs::create_directories(folder, ec);
    }
    // Settings files may hold scrambled passwords: they are private to the user.
    if (!Ini::WriteIniValue(file, section, key, v, true)) {
        const std::string reason = Ini::LastWriteFailure();
        // A value the INI form cannot hold (a name with "=" or "]") is the caller's
        // fault, not the store's: the store is not named for it.
        if (!reason.empty()) NoteSettingsWriteFailure(Ini::LastWriteFailedFile(), reason);
    } else {
        NoteSettingsWriteSucceeded();
    }
}

std::string GetSettingValueOrDefault(const std::string& application, const std::string& section,
                                     const std::string& key, const std::string& fallback) {
    long mode = Mode();
    if (mode < 0 || mode > 2) return "";
    std::string value;
    if (ReadValue(SettingsFileTextFor(application, false), section, key, value)) return value;
    return fallback;
}

std::string GetSettingValue(const std::string& application, const std::string& section,
                            const std::string& key) {
    long mode = Mode();
    if (mode < 0 || mode > 2) return "";
    std::string value;
    if (ReadValue(SettingsFileTextFor(application, true), section, key, value)) return value;
    return "";
}

bool SettingExists(const std::string& application, const std::string& section,
                   const std::string& key) {
    std::string value;
    return ReadValue(SettingsFileTextFor(application, true), section, key, value);
}

}  // namespace PellworthClassCode

// --- notices ---------------------------------------------------------------------------

namespace {

struct SettingsNotices {
    bool inStartup = true;
    bool toldAtStartup = false;
    // A single write's failure was told and no write has succeeded since.
    bool toldSinceWritten = false;
    std::function<void(const std::string&)> display;
    std::set<std::string> wrongTypedKeys;  // "SECTION/KEY" upper-cased
    std::vector<std::string> wrongTyped;   // not yet taken
};

SettingsNotices& Notices() {
    static SettingsNotices notices;
    return notices;
}

// Why a file could not be written in the folder, tried as the atomic write does it: a
// scratch file beside the file. "" when it can be.
std::string WhyNotWritable(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return std::strerror(EISDIR);
    // The nearest folder that exists: the write makes the others.
    fs::path folder = file.parent_path();
    while (!folder.empty() && !fs::exists(folder, ec)) {
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return std::strerror(ENOTDIR);
    // Named as the atomic write names its temporary files, so that one left by a killed
    // run is removed at the next start.
    std::string pattern = (folder / ("." + file.filename().string() + kTemporaryFileMark + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(pattern.c_str());
    return {};
}

}  // namespace

std::string SettingsWriteFailureMessage(const fs::path& file, const std::string& reason) {
    return "The settings could not be saved: " + file.string() + ": " + reason + ".";
}

std::string SettingsWriteProblemAtStartup() {
    const fs::path file = SettingsFileFor(kSettingsApplication, false);
    if (file.empty()) return {};
    const std::string reason = WhyNotWritable(file);
    if (reason.empty()) return {};
    Notices().toldAtStartup = true;
    return SettingsWriteFailureMessage(file, reason);
}

void EndSettingsStartup() { Notices().inStartup = false; }

namespace {

// True when the notice is to be shown. The start-up tells its store's fault once, however
// it learnt of it; that notice is the start-up's, so a failed save after it is told too.
bool TellOfStartupFailure(SettingsNotices& n) {
    if (!n.inStartup) return true;
    if (n.toldAtStartup) return false;
    n.toldAtStartup = true;
    return true;
}

}  // namespace

void NoteSettingsWriteFailure(const fs::path& file, const std::string& reason) {
    SettingsNotices& n = Notices();
    if (!n.inStartup && n.toldSinceWritten) return;
    if (!TellOfStartupFailure(n)) return;
    n.toldSinceWritten = true;
    if (n.display) n.display(SettingsWriteFailureMessage(file, reason));
}

void NoteSettingsSaveStarting() { Notices().toldSinceWritten = false; }

void NoteSettingsSaveFailure(const fs::path& file, const std::string& reason) {
    NoteSettingsWriteFailure(file, reason);
}

// Inside a batch a write only gathers the value: the batch's commit tells its own failure.
void NoteSettingsWriteSucceeded() { Notices().toldSinceWritten = false; }

void SetSettingsNoticeDisplay(std::function<void(const std::string&)> display) {
    NoteServiceSlot("SetSettingsNoticeDisplay", static_cast<bool>(display));
    Notices().display = std::move(display);
}

void NoteWrongTypedSetting(const std::string& section, const std::string& key, const std::string& text,
                           const std::string& defaultTaken, const char* type) {
    SettingsNotices& n = Notices();
    if (!n.wrongTypedKeys.insert(UpperAscii(section + "/" + key)).second) return;
    n.wrongTyped.push_back("The setting " + key + " (section " + section + ") holds \"" + text + "\", which is not " +
                           type + "; " + (defaultTaken.empty() ? std::string("its default is used") : "its default " + defaultTaken + " is used") + " instead.");
}

void NoteOutOfRangeSetting(const std::string& section, const std::string& key, long value,
                           const std::string& outside, const std::string& taken) {
    SettingsNotices& n = Notices();
    if (!n.wrongTypedKeys.insert(UpperAscii(section + "/" + key)).second) return;
    n.wrongTyped.push_back("The setting " + key + " (section " + section + ") holds " + std::to_string(value) + ", " +
                           outside + "; " + taken + " is used instead.");
}

std::string TakeWrongTypedSettingsMessage() {
    SettingsNotices& n = Notices();
    std::string message;
    for (const std::string& line : n.wrongTyped) message += (message.empty() ? "" : "\n") + line;
    n.wrongTyped.clear();
    return message;
}

void TellWrongTypedSettings() {
    if (Notices().inStartup) return;
    const std::string message = TakeWrongTypedSettingsMessage();
    if (!message.empty() && Notices().display) Notices().display(message);
}

void ResetSettingsNotices() {
    SettingsNotices& n = Notices();
    auto display = std::move(n.display);
    n = SettingsNotices{};
    n.display = std::move(display);
}
