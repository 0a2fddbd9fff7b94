#include "settings/settings_store.h"

#include <map>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "settings/pellworth_state.h"
#include "settings/settings_batch.h"

namespace fs = std::filesystem;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string TrimBlanks(const std::string& t) {
    size_t b = t.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = t.find_last_not_of(" \t");
    return t.substr(b, e - b + 1);
}

// One settings file in memory: sections in file order, keys in section order, names
// compared without regard to letter case.
struct SettingsDocument {
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    std::vector<Section> sections;

    static SettingsDocument Parse(const std::string& content) {
        SettingsDocument doc;
        Section* current = nullptr;
        size_t pos = 0;
        while (pos < content.size()) {
            size_t end = content.find('\n', pos);
            if (end == std::string::npos) end = content.size();
            std::string line = content.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string trimmed = TrimBlanks(line);
            if (trimmed.empty() || trimmed[0] == ';') continue;
            if (trimmed[0] == '[') {
                size_t close = trimmed.find(']');
                std::string name = close == std::string::npos ? trimmed.substr(1)
                                                              : trimmed.substr(1, close - 1);
                current = &doc.SectionFor(TrimBlanks(name), true);
                continue;
            }
            size_t eq = line.find('=');
            if (eq == std::string::npos || current == nullptr) continue;
            std::string key = TrimBlanks(line.substr(0, eq));
            if (key.empty()) continue;
            bool found = false;
            for (auto& e : current->entries) {
                if (SameNoCase(e.first, key)) { found = true; break; }
            }
            // The first of two equal keys is the one read, as the profile routines do.
            if (!found) current->entries.emplace_back(key, line.substr(eq + 1));
        }
        return doc;
    }

    std::string Format() const {
        std::string out;
        for (const Section& s : sections) {
            out += "[" + s.name + "]\n";
            for (const auto& e : s.entries) out += e.first + "=" + e.second + "\n";
            out += "\n";
        }
        return out;
    }

    Section& SectionFor(const std::string& name, bool create) {
        for (Section& s : sections) {
            if (SameNoCase(s.name, name)) return s;
        }
        static Section none;
        if (!create) {
            none = Section{};
            return none;
        }
        sections.push_back(Section{name, {}});
        return sections.back();
    }

    const std::string* Find(const std::string& section, const std::string& key) const {
        for (const Section& s : sections) {
            if (!SameNoCase(s.name, section)) continue;
            for (const auto& e : s.entries) {
                if (SameNoCase(e.first, key)) return &e.second;
            }
        }
        return nullptr;
    }

    void Set(const std::string& section, const std::string& key, const std::string& value) {
        Section& s = SectionFor(section, true);
        for (auto& e : s.entries) {
            if (SameNoCase(e.first, key)) {
                e.second = value;
                return;
            }
        }
        s.entries.emplace_back(key, value);
    }
};

struct CachedFile {
    SettingsDocument doc;
    bool exists = false;
    long long mtime = -1;
    long long size = -1;
    bool dirty = false;
};

struct StoreState {
    std::map<std::string, CachedFile> files;
    int batchDepth = 0;
};

StoreState& Store() {
    static StoreState state;
    return state;
}

void Stamp(const fs::path& path, long long& mtime, long long& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        mtime = -1;
        size = -1;
        return;
    }
    mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    size = static_cast<long long>(st.st_size);
}

CachedFile& Load(const fs::path& path) {
    CachedFile& f = Store().files[path.string()];
    if (f.dirty) return f;
    long long mtime = 0, size = 0;
    Stamp(path, mtime, size);
    if (mtime == f.mtime && size == f.size && (f.exists || mtime < 0)) return f;
    std::string content;
    f.exists = ReadWholeFile(path, content);
    f.doc = f.exists ? SettingsDocument::Parse(content) : SettingsDocument{};
    f.mtime = mtime;
    f.size = size;
    return f;
}

void Flush(const std::string& path, CachedFile& f) {
    if (!f.dirty) return;
    // Settings files may hold scrambled passwords: they are private to the user.
    if (WriteFileAtomically(path, f.doc.Format(), true)) {
        f.exists = true;
        Stamp(path, f.mtime, f.size);
    }
    f.dirty = false;
}

void FlushAll() {
    for (auto& entry : Store().files) Flush(entry.first, entry.second);
}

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

// The value as the INI routines give it back: cut at a NUL and to the buffer.
std::string IniRead(const std::string& value) {
    std::string v = value.substr(0, value.find('\0'));
    if (v.size() > kIniReadBuffer - 1) v.resize(kIniReadBuffer - 1);
    return v;
}

// Reads one value; false when the key is absent (a value equal to the sentinel counts as
// absent).
bool ReadValue(const fs::path& file, bool iniMode, const std::string& section,
               const std::string& key, std::string& value) {
    if (file.empty()) return false;
    const std::string* found = Load(file).doc.Find(section, key);
    if (found == nullptr) return false;
    value = iniMode ? IniRead(*found) : *found;
    if (value == kAbsentSentinel) return false;
    return true;
}

long Mode() { return PellworthState().ParameterSaveMode; }

}  // namespace

fs::path PerUserStoreFile(const std::string& application) {
    return UserConfigFolder() / kSettingsApplication / (SafeFileName(application) + ".ini");
}

fs::path RivezozFile() { return UserConfigFolder() / kIniFileName; }

fs::path SettingsFileFor(const std::string& application, bool forReading) {
    switch (Mode()) {
        case 0:
            return PerUserStoreFile(forReading ? std::string(kSettingsApplication) : application);
        case 1: return RivezozFile();
        case 2: return application.empty() ? fs::path() : fs::path(application);
        default: return {};
    }
}

void ForgetCachedSettingsFiles() {
    FlushAll();
    Store().files.clear();
}

SettingsWriteBatch::SettingsWriteBatch() { ++Store().batchDepth; }
SettingsWriteBatch::~SettingsWriteBatch() {
    if (--Store().batchDepth == 0) FlushAll();
}

namespace PellworthClassCode {

void SaveSettingValue(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) {
    fs::path file = SettingsFileFor(application, false);
    if (file.empty()) return;
    // A line break would end the line in the file; the stored text stays on one line.
    std::string v = value;
    for (char& c : v) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    CachedFile& f = Load(file);
    f.doc.Set(section, key, v);
    f.dirty = true;
    if (Store().batchDepth == 0) Flush(file.string(), f);
}

std::string GetSettingValueOrDefault(const std::string& application, const std::string& section,
                                     const std::string& key, const std::string& fallback) {
    long mode = Mode();
    if (mode < 0 || mode > 2) return "";
    std::string value;
    if (ReadValue(SettingsFileFor(application, false), mode != 0, section, key, value)) return value;
    return fallback;
}

std::string GetSettingValue(const std::string& application, const std::string& section,
                            const std::string& key) {
    long mode = Mode();
    if (mode < 0 || mode > 2) return "";
    std::string value;
    if (ReadValue(SettingsFileFor(application, true), mode != 0, section, key, value)) return value;
    return "";
}

bool SettingExists(const std::string& application, const std::string& section,
                   const std::string& key) {
    std::string value;
    return ReadValue(SettingsFileFor(application, true), Mode() != 0, section, key, value);
}

}  // namespace PellworthClassCode
