#include "record/text/ini.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"

namespace fs = std::filesystem;

namespace Ini {
namespace {

enum class LineKind { Blank, Comment, Section, Key };

// The name and value are kept as places in the text, so that reading a file makes one
// string a line.
struct IniLine {
    LineKind kind = LineKind::Blank;
    std::string text;  // the line without its line break and surrounding blanks
    size_t nameAt = 0, nameLength = 0;
    size_t valueAt = 0, valueLength = 0;
    bool hasEquals = false;

    // Section or key name, trimmed.
    std::string_view Name() const { return std::string_view(text).substr(nameAt, nameLength); }
    // Key value, trimmed (quotes still on).
    std::string_view Value() const { return std::string_view(text).substr(valueAt, valueLength); }
};

struct IniFile {
    std::vector<IniLine> lines;
};

// Parsed files, kept while the file on disk stays the same one (same inode, size and
// modification time), so that the many reads of one table do not parse it again.
struct CachedFile {
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::shared_ptr<const IniFile> file;
};

// A line of a file being edited, with its own line break.
struct RawLine {
    std::string text;
    std::string lineBreak;
};

// A file being edited: its raw lines and their parsed form, line for line.
struct EditableFile {
    std::vector<RawLine> raw;
    std::shared_ptr<IniFile> parsed;
    std::string lineBreak;  // of new lines: the file's first kind
    bool privateFile = false;
};

struct IniState {
    std::map<std::string, CachedFile> cache;
    // The files written while a batch is open, by path, as they will be written.
    std::map<std::string, EditableFile> pending;
    int batchDepth = 0;
    std::string lastWriteFailure;
};

IniState& State() {
    static IniState state;
    return state;
}

constexpr size_t kMaxCachedFiles = 64;

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

std::string_view TrimView(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && IsBlankChar(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsBlankChar(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string TrimWhite(const std::string& text) { return std::string(TrimView(text)); }

IniLine ParseLine(std::string_view raw) {
    IniLine line;
    line.text.assign(TrimView(raw));
    const std::string_view t = line.text;
    auto place = [&t](std::string_view part, size_t& at, size_t& length) {
        at = static_cast<size_t>(part.data() - t.data());
        length = part.size();
    };
    if (t.empty()) return line;
    if (t[0] == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    if (t[0] == '[') {
        size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            line.kind = LineKind::Section;
            place(TrimView(t.substr(1, close - 1)), line.nameAt, line.nameLength);
            return line;
        }
    }
    line.kind = LineKind::Key;
    size_t equals = t.find('=');
    if (equals == std::string_view::npos) {
        place(t, line.nameAt, line.nameLength);
    } else {
        line.hasEquals = true;
        place(TrimView(t.substr(0, equals)), line.nameAt, line.nameLength);
        place(TrimView(t.substr(equals + 1)), line.valueAt, line.valueLength);
    }
    return line;
}

// A byte-order mark would otherwise hide the first section line.
std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

// The parsed lines of a file's content, split as SplitLines splits it (without making
// the raw lines: a file only read needs none).
std::shared_ptr<IniFile> ParseContent(const std::string& content) {
    auto file = std::make_shared<IniFile>();
    file->lines.reserve(static_cast<size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    const std::string_view all = content;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::string_view text = all.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        file->lines.push_back(ParseLine(pos == 0 ? WithoutByteOrderMark(text) : text));
        pos = end + 1;
    }
    return file;
}

// The raw lines of a file's content, each with its own line break.
std::vector<RawLine> SplitLines(const std::string& content) {
    std::vector<RawLine> raw;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        RawLine one;
        if (end == std::string::npos) {
            one.text = content.substr(pos);
            end = content.size();
        } else {
            one.text = content.substr(pos, end - pos);
            one.lineBreak.assign(1, '\n');
        }
        if (!one.text.empty() && one.text.back() == '\r') {
            one.text.pop_back();
            one.lineBreak = one.lineBreak.empty() ? "\r" : "\r\n";
        }
        raw.push_back(std::move(one));
        pos = end + 1;
    }
    return raw;
}

// The parsed form of the raw lines, line for line.
std::shared_ptr<IniFile> ParseLines(const std::vector<RawLine>& raw) {
    auto file = std::make_shared<IniFile>();
    file->lines.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string_view text = raw[i].text;
        file->lines.push_back(ParseLine(i == 0 ? WithoutByteOrderMark(text) : text));
    }
    return file;
}

// The file as it is on disk now (as an open batch will write it); an empty file when it does not exist or cannot be read.
std::shared_ptr<const IniFile> LoadFile(const fs::path& path) {
    auto& pending = State().pending;
    if (auto written = pending.find(path.string()); written != pending.end()) {
        return written->second.parsed;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::make_shared<IniFile>();
    }
    auto& cache = State().cache;
    const std::string key = path.string();
    auto it = cache.find(key);
    if (it != cache.end() && it->second.inode == st.st_ino && it->second.size == st.st_size &&
        it->second.modified.tv_sec == st.st_mtim.tv_sec &&
        it->second.modified.tv_nsec == st.st_mtim.tv_nsec) {
        return it->second.file;
    }
    std::string content;
    if (!ReadWholeFile(path, content)) return std::make_shared<IniFile>();
    std::shared_ptr<const IniFile> file = ParseContent(content);
    if (cache.size() >= kMaxCachedFiles && it == cache.end()) cache.clear();
    cache[key] = CachedFile{st.st_ino, st.st_size, st.st_mtim, file};
    return file;
}

// Index of the first section line of that name, or -1.
long FindSection(const IniFile& file, const std::string& requested) {
    const std::string section = TrimWhite(requested);
    for (size_t i = 0; i < file.lines.size(); ++i) {
        if (file.lines[i].kind == LineKind::Section && EqualNoCase(file.lines[i].Name(), section)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// The lines of the section that opens at `header`: [header + 1, end).
size_t SectionEnd(const IniFile& file, long header) {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < file.lines.size() && file.lines[i].kind != LineKind::Section) ++i;
    return i;
}

const IniLine* FindKey(const IniFile& file, const std::string& section,
                       const std::string& requested) {
    const std::string key = TrimWhite(requested);
    long header = FindSection(file, section);
    if (header < 0) return nullptr;
    size_t end = SectionEnd(file, header);
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        if (file.lines[i].kind == LineKind::Key && EqualNoCase(file.lines[i].Name(), key)) {
            return &file.lines[i];
        }
    }
    return nullptr;
}

std::string StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
}

std::string CutToBuffer(const std::string& text, int size) {
    if (size < 1) return {};
    std::string result = text.substr(0, text.find('\0'));
    if (result.size() > static_cast<size_t>(size - 1)) result.resize(static_cast<size_t>(size - 1));
    return result;
}

std::string JoinList(const std::vector<std::string>& entries, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) joined += separator;
        joined += entries[i];
    }
    joined = TrimBlanks(joined);
    return joined == separator ? std::string() : joined;
}

bool HasLineBreak(const std::string& text) {
    return text.find('\n') != std::string::npos || text.find('\r') != std::string::npos;
}

}  // namespace

fs::path IniFilePath(const std::string& fileName) {
    fs::path given(fileName);
    fs::path folder = given.has_parent_path() ? given.parent_path() : UserConfigFolder();
    // A file an open batch creates under this very name: found without listing the folder
    // (a batch writes many values to a file that does not exist yet).
    if (const auto& pending = State().pending; pending.count((folder / given.filename()).string()) != 0)
        return folder / given.filename();
    fs::path found = FindFileNoCase(folder, given.filename().string());
    if (!found.empty()) return found;
    // A file an open batch creates is matched ignoring case as well.
    for (const auto& entry : State().pending) {
        fs::path pendingPath(entry.first);
        if (pendingPath.parent_path() == folder &&
            EqualNoCase(pendingPath.filename().string(), given.filename().string())) {
            return pendingPath;
        }
    }
    return folder / given.filename();
}

std::string ReadIniValue(const std::string& fileName, const std::string& section,
                         const std::string& key, const std::string& defaultValue, int size) {
    YieldToEvents();
    auto file = LoadFile(IniFilePath(fileName));
    const IniLine* line = FindKey(*file, section, key);
    std::string result;
    if (line != nullptr && line->hasEquals) {
        result = StripQuotes(line->Value());
    } else {
        result = defaultValue;
        size_t last = result.find_last_not_of(' ');
        result.resize(last == std::string::npos ? 0 : last + 1);
    }
    result = CutToBuffer(result, size);
    YieldToEvents();
    return result;
}

std::string ReadIniValueOrEmpty(const std::string& fileName, const std::string& section,
                                const std::string& key, int size) {
    const int minimum = static_cast<int>(std::char_traits<char>::length(kAbsentSentinel)) + 3;
    if (size < minimum) size = minimum;
    std::string value = ReadIniValue(fileName, section, key, kAbsentSentinel, size);
    return value == kAbsentSentinel ? std::string() : value;
}

namespace {

bool ValidWrite(const std::string& section, const std::string& key, const std::string& value) {
    const std::string sectionName = TrimWhite(section);
    const std::string keyName = TrimWhite(key);
    return !(sectionName.empty() || keyName.empty() || HasLineBreak(section) || HasLineBreak(key) ||
             HasLineBreak(value) || sectionName.find(']') != std::string::npos ||
             keyName.find('=') != std::string::npos || keyName[0] == ';' || keyName[0] == '[');
}

// The file as it is on disk, ready for edits; false when it exists but cannot be read.
bool LoadEditable(const fs::path& path, EditableFile& file) {
    std::string content, reason;
    std::error_code ec;
    if (fs::exists(path, ec) && !ReadWholeFile(path, content, &reason)) {
        State().lastWriteFailure = reason;
        return false;
    }
    file.raw = SplitLines(content);
    file.lineBreak.assign(1, '\n');
    if (!file.raw.empty() && file.raw.front().lineBreak == "\r\n") file.lineBreak = "\r\n";
    // The last line ends with the file's break before anything is added after it; a lone
    // carriage return there ends no line for the reader, so it would swallow the next one.
    if (!file.raw.empty() && (file.raw.back().lineBreak.empty() || file.raw.back().lineBreak == "\r"))
        file.raw.back().lineBreak = file.lineBreak;
    file.parsed = ParseLines(file.raw);
    return true;
}

void InsertLine(EditableFile& file, size_t at, const std::string& text) {
    file.raw.insert(file.raw.begin() + static_cast<long>(at), RawLine{text, file.lineBreak});
    file.parsed->lines.insert(file.parsed->lines.begin() + static_cast<long>(at), ParseLine(text));
}

// Stores key=value: the key's first line in the section is rewritten, or a new line
// follows the section's last filled line, or a new section closes the file. Every line
// not written to stays byte for byte.
void ApplyWrite(EditableFile& file, const std::string& section, const std::string& key,
                const std::string& value) {
    const std::string sectionName = TrimWhite(section);
    const std::string keyName = TrimWhite(key);
    const IniFile& parsed = *file.parsed;
    long header = FindSection(parsed, sectionName);
    if (header < 0) {
        if (!file.raw.empty() && !TrimWhite(file.raw.back().text).empty()) {
            InsertLine(file, file.raw.size(), "");
        }
        InsertLine(file, file.raw.size(), "[" + sectionName + "]");
        InsertLine(file, file.raw.size(), keyName + "=" + value);
        return;
    }
    size_t end = SectionEnd(parsed, header);
    size_t lastFilled = static_cast<size_t>(header);
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        const IniLine& line = parsed.lines[i];
        if (line.kind == LineKind::Key && EqualNoCase(line.Name(), keyName)) {
            file.raw[i].text = std::string(line.Name()) + "=" + value;
            file.parsed->lines[i] = ParseLine(file.raw[i].text);
            return;
        }
        if (line.kind != LineKind::Blank) lastFilled = i;
    }
    InsertLine(file, lastFilled + 1, keyName + "=" + value);
}

bool WriteEditable(const fs::path& path, const EditableFile& file) {
    std::string output;
    for (const RawLine& one : file.raw) output += one.text + one.lineBreak;
    std::string reason;
    const bool ok = WriteFileAtomically(path, output, file.privateFile, &reason);
    State().cache.erase(path.string());
    State().lastWriteFailure = ok ? std::string() : reason;
    return ok;
}

}  // namespace

bool WriteIniValue(const std::string& fileName, const std::string& section,
                   const std::string& key, const std::string& value, bool privateFile) {
    if (!ValidWrite(section, key, value)) return false;
    const fs::path path = IniFilePath(fileName);
    IniState& state = State();
    if (state.batchDepth > 0) {
        auto it = state.pending.find(path.string());
        if (it == state.pending.end()) {
            EditableFile file;
            if (!LoadEditable(path, file)) return false;
            it = state.pending.emplace(path.string(), std::move(file)).first;
        }
        it->second.privateFile = it->second.privateFile || privateFile;
        ApplyWrite(it->second, section, key, value);
        return true;
    }
    EditableFile file;
    if (!LoadEditable(path, file)) return false;
    file.privateFile = privateFile;
    ApplyWrite(file, section, key, value);
    return WriteEditable(path, file);
}

WriteBatch::WriteBatch() { ++State().batchDepth; }

void WriteBatch::StartAfresh(const std::string& fileName) {
    const fs::path path = IniFilePath(fileName);
    EditableFile file;
    file.lineBreak.assign(1, '\n');
    file.parsed = ParseLines(file.raw);
    State().pending[path.string()] = std::move(file);
}

std::string LastWriteFailure() { return State().lastWriteFailure; }

WriteBatch::~WriteBatch() { Commit(); }

bool WriteBatch::Commit() {
    if (done_) return true;
    done_ = true;
    IniState& state = State();
    if (--state.batchDepth > 0) return true;
    std::map<std::string, EditableFile> pending;
    pending.swap(state.pending);
    bool ok = true;
    for (const auto& [path, file] : pending) {
        if (!WriteEditable(fs::path(path), file)) ok = false;
    }
    return ok;
}

namespace {
// The section's lines that `take` accepts, in file order, as a list with `separator`.
template <typename Take>
std::string ListSection(const std::string& fileName, const std::string& section,
                        const std::string& separator, Take take) {
    auto file = LoadFile(IniFilePath(fileName));
    long header = FindSection(*file, section);
    if (header < 0) return {};
    std::vector<std::string> entries;
    size_t end = SectionEnd(*file, header);
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        take(file->lines[i], entries);
    }
    return JoinList(entries, separator);
}
}  // namespace

std::string ReadIniKeyNames(const std::string& fileName, const std::string& section,
                            const std::string& separator) {
    return ListSection(fileName, section, separator,
                       [](const IniLine& line, std::vector<std::string>& entries) {
                           if (line.kind == LineKind::Key) entries.emplace_back(line.Name());
                       });
}

std::string ReadIniSection(const std::string& fileName, const std::string& section,
                           const std::string& separator) {
    return ListSection(fileName, section, separator,
                       [](const IniLine& line, std::vector<std::string>& entries) {
                           if (line.kind != LineKind::Blank) entries.push_back(line.text);
                       });
}

bool IsIniKeyLine(const std::string& line, int& equalsPosition) {
    static const std::string kKeyStarts = "_|ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (line.empty()) return false;
    if (kKeyStarts.find(UpperAscii(line[0])) == std::string::npos) return false;
    size_t equals = line.find('=');
    equalsPosition = equals == std::string::npos ? 0 : static_cast<int>(equals + 1);
    return equals != std::string::npos;
}

}  // namespace Ini
