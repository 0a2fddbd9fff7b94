#include "record/text/ini.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

namespace fs = std::filesystem;

namespace Ini {
// Named, not anonymous: IniReader keeps a parsed file in its own type, which must not
// use a type of no linkage (a one-unit build of the folder warns of it).
namespace parsed {

enum class LineKind : uint8_t { Blank, Comment, Section, Key };
enum class LineBreak : uint8_t { None, Lf, CrLf, Cr };

// One line of a file, as a place in the file's storage: a large file is held once, its
// lines costing a few octets each. Its parts are found again when asked for.
struct IniLine {
    const char* raw = nullptr;  // the line without its line break
    uint32_t length = 0;
    LineKind kind = LineKind::Blank;
    LineBreak lineBreak = LineBreak::None;
    bool byteOrderMark = false;  // the file's first line, opening with a byte-order mark

    std::string_view Raw() const { return {raw, length}; }
};

// The parts of a line: its text without surrounding blanks, and a section's or key's
// name and a key's value, trimmed (the value with its quotes still on).
struct LineParts {
    LineKind kind = LineKind::Blank;
    std::string_view text, name, value;
    bool hasEquals = false;
};

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimView(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && IsBlankChar(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsBlankChar(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string TrimWhite(const std::string& text) { return std::string(TrimView(text)); }

// A line's kind from its first octets: a file is read for the kinds of all its lines, and
// for the name and value of the few it is asked about.
LineKind KindOf(std::string_view raw) {
    // Only the first octet that is no blank is looked at (and for a section, the last
    // "]"): the kind of every line of a large file is read, the end of none is trimmed.
    size_t first = 0;
    while (first < raw.size() && IsBlankChar(raw[first])) ++first;
    if (first == raw.size()) return LineKind::Blank;
    if (raw[first] == ';') return LineKind::Comment;
    if (raw[first] == '[') {
        const size_t close = raw.rfind(']');
        if (close != std::string_view::npos && close > first) return LineKind::Section;
    }
    return LineKind::Key;
}

LineParts PartsOf(std::string_view raw) {
    LineParts parts;
    const std::string_view t = TrimView(raw);
    parts.text = t;
    parts.kind = KindOf(t);
    if (parts.kind == LineKind::Section) {
        parts.name = TrimView(t.substr(1, t.rfind(']') - 1));
    } else if (parts.kind == LineKind::Key) {
        const size_t equals = t.find('=');
        if (equals == std::string_view::npos) {
            parts.name = t;
        } else {
            parts.hasEquals = true;
            parts.name = TrimView(t.substr(0, equals));
            parts.value = TrimView(t.substr(equals + 1));
        }
    }
    return parts;
}

// A byte-order mark would otherwise hide the first section line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

LineParts PartsOf(const IniLine& line) {
    std::string_view raw = line.Raw();
    if (line.byteOrderMark) raw.remove_prefix(kByteOrderMark.size());
    return PartsOf(raw);
}

IniLine MakeLine(const char* raw, size_t length, LineBreak lineBreak, bool first) {
    IniLine line;
    line.raw = raw;
    line.length = static_cast<uint32_t>(length);
    line.lineBreak = lineBreak;
    line.byteOrderMark = first && std::string_view(raw, length).substr(0, 3) == kByteOrderMark;
    std::string_view text = line.Raw();
    if (line.byteOrderMark) text.remove_prefix(kByteOrderMark.size());
    line.kind = KindOf(text);
    return line;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

// FNV-1a over the upper-cased name, after a seed that tells sections from keys and the
// section a key belongs to.
uint64_t NameHash(uint64_t seed, std::string_view name) {
    uint64_t h = 14695981039346656037ull ^ seed;
    h *= 1099511628211ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(UpperAscii(c));
        h *= 1099511628211ull;
    }
    return h;
}
constexpr uint64_t kSectionSeed = 0xFFFFFFFFull << 32;

// A file's lines, with the storage they point into (shared between the copies of a
// file, so that a copy made for editing holds no second copy of the text).
struct IniFile {
    std::vector<std::shared_ptr<const std::string>> storage;
    std::vector<IniLine> lines;
    LineBreak newLineBreak = LineBreak::Lf;  // of lines added: the file's first kind
    bool privateFile = false;
    // A line was added or changed since the file was read: only then is it written.
    bool changed = false;

    // The look-up index: the first section line of each name by name hash, made on the
    // first look-up; and for each of those sections looked into, the lines of its keys by
    // name hash, made on the first look-up in that section (a large file whose one
    // section is read costs no index of the others). An added line drops both.
    struct Entry {
        uint64_t hash;
        uint32_t line;
        bool operator<(const Entry& other) const {
            return hash != other.hash ? hash < other.hash : line < other.line;
        }
    };
    mutable std::vector<Entry> index;
    mutable std::unordered_map<uint32_t, std::vector<Entry>> keyIndex;  // by section line
    // The writes' memo, of each section written to since the file was read (by its
    // upper-cased name): its header line, its last filled line and the first line of each of
    // its keys (by upper-cased name). Kept right as lines are added, so that a run of writes
    // into one section (a settings export writes some two hundred keys) finds each key and
    // the place of a new one at once, not by reading the section's lines again for each.
    struct WrittenSection {
        size_t header = 0;
        size_t lastFilled = 0;
        std::unordered_map<std::string, size_t> keys;
    };
    std::unordered_map<std::string, WrittenSection> written;
    mutable bool indexed = false;
    // The section last found, as asked for: a reader asks for many keys of one section.
    mutable std::string lastSectionAsked;
    mutable long lastSectionLine = -2;  // -2: none yet
    // And the key index of the section last looked into (the map's values stay in place).
    // A copy of the file starts without it: it would point into the other's index.
    struct KeysMemo {
        long header = -1;
        const std::vector<Entry>* keys = nullptr;
        KeysMemo() = default;
        KeysMemo(const KeysMemo&) {}
        KeysMemo& operator=(const KeysMemo&) {
            header = -1;
            keys = nullptr;
            return *this;
        }
    };
    mutable KeysMemo lastKeys;

    void BuildIndex() const;
    const std::vector<Entry>& KeysOf(long header) const;
    long FindSection(const std::string& name) const;
    long FindSectionInIndex(const std::string& name) const;
    // `parts`, when given, gets the found line's parts.
    const IniLine* FindKey(const std::string& section, const std::string& key, LineParts* parts = nullptr) const;
    size_t SectionEnd(long header) const;
};

void IniFile::BuildIndex() const {
    index.clear();
    keyIndex.clear();
    lastSectionLine = -2;
    lastKeys = KeysMemo();
    std::unordered_map<std::string, uint32_t> firstSection;
    for (size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        if (line.kind != LineKind::Section) continue;
        const std::string name = UpperAscii(std::string(PartsOf(line).name));
        if (firstSection.emplace(name, static_cast<uint32_t>(i)).second)
            index.push_back({NameHash(kSectionSeed, name), static_cast<uint32_t>(i)});
    }
    std::sort(index.begin(), index.end());
    indexed = true;
}

const std::vector<IniFile::Entry>& IniFile::KeysOf(long header) const {
    if (lastKeys.keys != nullptr && lastKeys.header == header) return *lastKeys.keys;
    auto [at, made] = keyIndex.try_emplace(static_cast<uint32_t>(header));
    lastKeys.header = header;
    lastKeys.keys = &at->second;
    if (made) {
        std::vector<Entry>& keys = at->second;
        for (size_t i = static_cast<size_t>(header) + 1; i < lines.size() && lines[i].kind != LineKind::Section; ++i)
            if (lines[i].kind == LineKind::Key)
                keys.push_back({NameHash(static_cast<uint64_t>(header), PartsOf(lines[i]).name), static_cast<uint32_t>(i)});
        std::sort(keys.begin(), keys.end());
    }
    return at->second;
}

long IniFile::FindSection(const std::string& requested) const {
    if (!indexed) BuildIndex();
    if (lastSectionLine != -2 && requested == lastSectionAsked) return lastSectionLine;
    lastSectionLine = FindSectionInIndex(requested);
    lastSectionAsked = requested;
    return lastSectionLine;
}

long IniFile::FindSectionInIndex(const std::string& requested) const {
    const std::string_view name = TrimView(requested);
    const uint64_t hash = NameHash(kSectionSeed, name);
    auto at = std::lower_bound(index.begin(), index.end(), Entry{hash, 0});
    for (; at != index.end() && at->hash == hash; ++at) {
        const IniLine& line = lines[at->line];
        if (line.kind == LineKind::Section && EqualNoCase(PartsOf(line).name, name)) return at->line;
    }
    return -1;
}

const IniLine* IniFile::FindKey(const std::string& section, const std::string& requested, LineParts* found) const {
    const long header = FindSection(section);
    if (header < 0) return nullptr;
    const std::string_view key = TrimView(requested);
    const std::vector<Entry>& keys = KeysOf(header);
    const uint64_t hash = NameHash(static_cast<uint64_t>(header), key);
    for (auto at = std::lower_bound(keys.begin(), keys.end(), Entry{hash, 0}); at != keys.end() && at->hash == hash;
         ++at) {
        const IniLine& line = lines[at->line];
        if (static_cast<long>(at->line) <= header || line.kind != LineKind::Key) continue;
        LineParts parts = PartsOf(line);
        if (EqualNoCase(parts.name, key)) {
            if (found != nullptr) *found = parts;
            return &line;
        }
    }
    return nullptr;
}

// The lines of the section that opens at `header`: [header + 1, end).
size_t IniFile::SectionEnd(long header) const {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
    return i;
}

// Parsed files, kept while the file on disk stays the same one (same inode, size and
// modification time), so that the many reads of one table do not parse it again.
struct CachedFile {
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::shared_ptr<IniFile> file;
    bool verify = false;
};

// The names a folder held when it was last listed, kept while the folder stays the same
// one (same inode and modification time): every record object looks for its settings
// files there, and a file that does not exist would otherwise cost a listing each time.
struct FolderListing {
    ino_t inode = 0;
    struct timespec modified {};
    std::vector<std::string> names;  // in the order the system lists them
};

// The files the last reads named, as they were found. Settings are read a key at a time (the
// start-up's reset reads some two hundred), and finding the file again for each (its name
// resolved, the folder looked into, the parsed form looked up: a dozen allocations and
// two system calls) cost more than the key's look-up itself; the reset reads two files in
// turn (the store's and the application's). A memo answers while the
// name stands for the same file: the same name and user folder, no open batch about to
// write it, and the file on disk the same one (one stat: its inode, size and time). A write
// of this service replaces the file (another inode) or leaves its content as it was.
// A name that no file of its folder answers (the record objects' settings file, which is
// seldom there, is read by each of them) is kept too, while the folder stays as its
// listing found it: a file made there since changes the folder's time. One look at the
// folder answers then, where a read looked for the file three times.
struct ReadMemo {
    UserConfigFolderKey userFolder;  // for a bare name
    std::string path;
    CachedFile found;
    bool absent = false;
    std::string folder;  // for an absent file: the folder listed, as it was
    ino_t folderInode = 0;
    struct timespec folderModified {};
};

struct IniState {
    std::map<std::string, CachedFile> cache;
    std::unordered_map<std::string, ReadMemo> readMemos;  // by the name the read gave
    // The files an open batch writes to, by the names its writes gave: resolved once a
    // batch (a save writes some two hundred values to one file).
    std::unordered_map<std::string, std::string> batchPaths;
    std::map<std::string, FolderListing> listings;
    // The files written while a batch is open, by path, as they will be written.
    std::map<std::string, std::shared_ptr<IniFile>> pending;
    int batchDepth = 0;
    std::string lastWriteFailure;
    fs::path lastFailedFile;
};

IniState& State() {
    static IniState state;
    return state;
}

constexpr size_t kMaxCachedFiles = 64;

// The lines of a file's content, split at each line feed; a carriage return before it
// (or ending the last line) belongs to the line break.
std::shared_ptr<IniFile> ParseContent(std::shared_ptr<const std::string> content) {
    auto file = std::make_shared<IniFile>();
    const std::string_view all = *content;
    file->lines.reserve(CountOctet(all.data(), all.size(), '\n') + 1);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        const bool lineFeed = end != std::string_view::npos;
        if (!lineFeed) end = all.size();
        size_t length = end - pos;
        LineBreak lineBreak = lineFeed ? LineBreak::Lf : LineBreak::None;
        if (length > 0 && all[pos + length - 1] == '\r') {
            --length;
            lineBreak = lineFeed ? LineBreak::CrLf : LineBreak::Cr;
        }
        file->lines.push_back(MakeLine(all.data() + pos, length, lineBreak, pos == 0));
        pos = end + 1;
    }
    if (!file->lines.empty() && file->lines.front().lineBreak == LineBreak::CrLf) file->newLineBreak = LineBreak::CrLf;
    file->storage.push_back(std::move(content));
    return file;
}

bool SameFile(const CachedFile& cached, const struct stat& st) {
    return cached.inode == st.st_ino && cached.size == st.st_size && cached.modified.tv_sec == st.st_mtim.tv_sec &&
           cached.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// A file changed within the last second may change again within the clock's grain with
// its size and time unchanged.
bool RecentlyChanged(const struct stat& st) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec <= 1;
}

// `verify`: the file as read may have changed since without a sign in its size and time,
// so a write compares the content first (what this service wrote itself needs no check).
void Remember(const fs::path& path, std::shared_ptr<IniFile> file, bool verify = false) {
    struct stat st {};
    auto& cache = State().cache;
    const std::string key = path.string();
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cache.erase(key);
        return;
    }
    if (cache.size() >= kMaxCachedFiles && cache.count(key) == 0) cache.clear();
    cache[key] = CachedFile{st.st_ino, st.st_size, st.st_mtim, std::move(file), verify};
}

// The file as it is on disk now (as an open batch will write it); an empty file when it
// does not exist or cannot be read (`reason` then says why, for a file that exists).
std::shared_ptr<IniFile> LoadShared(const fs::path& path, std::string* reason = nullptr, bool forEditing = false) {
    auto& pending = State().pending;
    if (auto written = pending.find(path.string()); written != pending.end()) return written->second;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::make_shared<IniFile>();
    if (!S_ISREG(st.st_mode)) {
        if (reason != nullptr) *reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "it is not a regular file";
        return nullptr;
    }
    auto& cache = State().cache;
    if (auto it = cache.find(path.string()); it != cache.end() && SameFile(it->second, st)) {
        // Reads take the parsed file as it is; a write, which would replace the file,
        // makes sure first that it edits what the file holds.
        if (!it->second.verify || !forEditing) return it->second.file;
        std::string now;
        if (ReadWholeFile(path, now) && it->second.file->storage.size() == 1 && now == *it->second.file->storage[0]) {
            it->second.verify = RecentlyChanged(st);
            return it->second.file;
        }
    }
    auto content = std::make_shared<std::string>();
    std::string why;
    // Line places are kept in 32 bits.
    if (static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
        if (reason != nullptr) *reason = std::strerror(EFBIG);
        return nullptr;
    }
    if (!ReadWholeFile(path, *content, &why)) {
        if (reason != nullptr) *reason = why;
        return nullptr;
    }
    std::shared_ptr<IniFile> file = ParseContent(std::move(content));
    Remember(path, file, RecentlyChanged(st));
    return file;
}

std::shared_ptr<const IniFile> LoadFile(const fs::path& path) {
    std::shared_ptr<IniFile> file = LoadShared(path);
    return file ? file : std::make_shared<IniFile>();
}

// The file's lines up to the end of the first section named `section` (all of them when
// there is none), read in pieces that stop there. A file parsed already, or pending in a
// batch, is taken whole; so is one that cannot be read in pieces. What is read in part
// is not kept: a later reader of the whole file must not take it for the file.
std::shared_ptr<const IniFile> LoadThroughSection(const fs::path& path, const std::string& section) {
    if (State().pending.count(path.string()) != 0) return LoadFile(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > UINT32_MAX)
        return LoadFile(path);
    if (auto it = State().cache.find(path.string()); it != State().cache.end() && SameFile(it->second, st))
        return it->second.file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LoadFile(path);
    const std::string_view wanted = TrimView(section);
    auto content = std::make_shared<std::string>();
    constexpr size_t kPiece = 16 * 1024;
    size_t scanned = 0;     // where the first line not yet looked at starts
    bool inside = false;    // the wanted section's header has been seen
    bool complete = false;  // the next section's header has been seen: content ends before it
    bool failed = false;
    while (!complete) {
        const size_t had = content->size();
        content->resize(had + kPiece);
        ssize_t got;
        do got = ::read(fd, content->data() + had, kPiece);
        while (got < 0 && errno == EINTR);
        if (got < 0) failed = true;
        content->resize(had + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        const bool end = got <= 0;
        // Each line ended by a line feed (and at the end, the last one) is looked at once.
        while (scanned < content->size()) {
            const std::string_view all = *content;
            size_t stop = all.find('\n', scanned);
            if (stop == std::string_view::npos) {
                if (!end) break;
                stop = all.size();
            }
            std::string_view line = all.substr(scanned, stop - scanned);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (scanned == 0 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
                line.remove_prefix(kByteOrderMark.size());
            if (KindOf(line) == LineKind::Section) {
                if (inside) {
                    content->resize(scanned);
                    complete = true;
                    break;
                }
                inside = EqualNoCase(PartsOf(line).name, wanted);
            }
            scanned = stop + 1;
        }
        if (end) break;
    }
    ::close(fd);
    if (failed) return LoadFile(path);
    return ParseContent(std::move(content));
}

std::string StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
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

// `folder` joined with a name that holds no separator, as the path library joins them.
std::string JoinedName(const std::string& folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined = folder;
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

// FindFileNoCase, with the folder's listing kept; "" when there is no such file. A listing
// taken within a second of the folder's last change is not kept: a name added within the
// clock's grain would leave its time as it was.
std::string FindInFolder(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    std::string exact = JoinedName(folder, name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return FindFileNoCase(folder, name).string();
    auto& listings = State().listings;
    auto kept = listings.find(folder);
    if (kept == listings.end() || kept->second.inode != st.st_ino ||
        kept->second.modified.tv_sec != st.st_mtim.tv_sec || kept->second.modified.tv_nsec != st.st_mtim.tv_nsec) {
        if (kept != listings.end()) listings.erase(kept);
        kept = listings.end();
        FolderListing listing{st.st_ino, st.st_mtim, {}};
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) return {};
        for (const auto& entry : it) listing.names.push_back(entry.path().filename().string());
        if (RecentlyChanged(st)) {
            for (const std::string& entry : listing.names)
                if (EqualNoCase(entry, name)) return JoinedName(folder, entry);
            return {};
        }
        if (listings.size() >= kMaxCachedFiles) listings.clear();
        kept = listings.emplace(folder, std::move(listing)).first;
    }
    for (const std::string& entry : kept->second.names)
        if (EqualNoCase(entry, name)) return JoinedName(folder, entry);
    return {};
}

// The user configuration folder as UserConfigFolder gives it, as text.
std::string UserConfigFolderText() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return JoinedName(home, ".config");
    return ".config";
}

// The folder and the name of a file name, split as the path library splits them, for the
// names it splits plainly: a bare name, or a folder and a name with one separator
// between them. False for any other (a name ending with a separator, separators doubled
// before the name), which the path library takes apart.
bool PlainFolderAndName(const std::string& fileName, std::string& folder, std::string_view& name) {
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        if (fileName.empty()) return false;
        folder = UserConfigFolderText();
        name = fileName;
        return true;
    }
    if (slash == 0 || slash + 1 >= fileName.size() || fileName[slash - 1] == '/') return false;
    folder.assign(fileName, 0, slash);
    name = std::string_view(fileName).substr(slash + 1);
    return true;
}

}  // namespace parsed
using namespace parsed;

namespace parsed {

// The name's folder, its bare name and the two joined, before any look-up in the folder.
void SplitFileName(const std::string& fileName, std::string& folder, std::string& name, std::string& joined) {
    // Most names are split and joined as text: a path object made and taken apart for
    // each cost more than the look-up itself (every record object reads its settings file).
    // The others are split and joined by the path library.
    if (std::string_view plainName; PlainFolderAndName(fileName, folder, plainName)) {
        name = plainName;
        joined = JoinedName(folder, name);
    } else {
        const fs::path given(fileName);
        const fs::path parent = given.has_parent_path() ? given.parent_path() : UserConfigFolder();
        folder = parent.string();
        name = given.filename().string();
        joined = (parent / given.filename()).string();
    }
}

// The memo of the last read of `fileName`, when it still answers for `fileName` (see ReadMemo).
std::shared_ptr<IniFile> MemoFor(const std::string& fileName) {
    IniState& state = State();
    const auto kept = state.readMemos.find(fileName);
    if (kept == state.readMemos.end()) return nullptr;
    const ReadMemo& memo = kept->second;
    if (fileName.find('/') == std::string::npos && !memo.userFolder.IsNow()) return nullptr;
    // An open batch's file is read as the batch will write it (the reset reads the store it
    // records values in).
    if (!state.pending.empty())
        if (const auto batched = state.pending.find(memo.path); batched != state.pending.end()) return batched->second;
    struct stat st {};
    if (memo.absent) {
        if (!state.pending.empty() || ::stat(memo.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_ino != memo.folderInode || st.st_mtim.tv_sec != memo.folderModified.tv_sec ||
            st.st_mtim.tv_nsec != memo.folderModified.tv_nsec)
            return nullptr;
        return std::make_shared<IniFile>();
    }
    if (!memo.found.file) return nullptr;
    if (::stat(memo.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(memo.found, st)) return nullptr;
    return memo.found.file;
}

// Whether the folder's kept listing, current as FindInFolder just found it, holds no name
// that `name` stands for (the folder's inode and time then go to `memo`).
bool AbsentFromKeptListing(const std::string& folder, const std::string& name, ReadMemo& memo) {
    const auto& listings = State().listings;
    const auto kept = listings.find(folder);
    if (kept == listings.end()) return false;
    for (const std::string& entry : kept->second.names)
        if (EqualNoCase(entry, name)) return false;
    memo.folder = folder;
    memo.folderInode = kept->second.inode;
    memo.folderModified = kept->second.modified;
    return true;
}

// The parsed file a read of `fileName` finds, as LoadFile(IniFilePath(fileName)) gives it.
std::shared_ptr<const IniFile> ReadingFile(const std::string& fileName) {
    if (std::shared_ptr<IniFile> kept = MemoFor(fileName)) return kept;
    IniState& state = State();
    const fs::path path = IniFilePath(fileName);
    std::shared_ptr<IniFile> file = LoadShared(path, nullptr, false);
    if (!file) return std::make_shared<IniFile>();
    // Kept only for a file found under the very name asked for: a file found by another
    // case of its name would give way to one named exactly, should that be made. A file
    // read from an open batch is kept without its state on disk, which a read after the
    // batch looks at afresh.
    std::string folder, name, joined;
    SplitFileName(fileName, folder, name, joined);
    if (joined != path.string()) return file;
    const bool batched = state.pending.count(joined) != 0;
    const auto cached = state.cache.find(joined);
    ReadMemo absent;
    absent.absent = !batched && cached == state.cache.end() && state.pending.empty() &&
                    AbsentFromKeptListing(folder, name, absent);
    if (!batched && !absent.absent && (cached == state.cache.end() || cached->second.file != file)) return file;
    if (state.readMemos.size() >= kMaxCachedFiles) state.readMemos.clear();
    ReadMemo& memo = state.readMemos[fileName];
    memo = absent.absent ? std::move(absent) : ReadMemo{};
    memo.userFolder = UserConfigFolderKey::Now();
    memo.path = joined;
    memo.found = batched || memo.absent ? CachedFile{} : cached->second;
    return file;
}

}  // namespace parsed

fs::path IniFilePath(const std::string& fileName) {
    std::string folder;
    std::string name;
    std::string joined;
    SplitFileName(fileName, folder, name, joined);
    const auto& pending = State().pending;
    // A file an open batch creates under this very name: found without listing the folder
    // (a batch writes many values to a file that does not exist yet).
    if (pending.count(joined) != 0) return fs::path(std::move(joined));
    std::string found = FindInFolder(folder, name);
    if (!found.empty()) return fs::path(std::move(found));
    // A file an open batch creates is matched ignoring case as well.
    if (!pending.empty()) {
        const fs::path folderPath(folder);
        for (const auto& entry : pending) {
            fs::path pendingPath(entry.first);
            if (pendingPath.parent_path() == folderPath && EqualNoCase(pendingPath.filename().string(), name))
                return pendingPath;
        }
    }
    return fs::path(std::move(joined));
}

struct IniReader::File {
    std::shared_ptr<const IniFile> parsed;
};

IniReader::IniReader(const std::string& fileName)
    : file_(std::make_shared<const File>(File{ReadingFile(fileName)})) {}

IniReader::IniReader(const std::string& fileName, const std::string& section)
    : file_(std::make_shared<const File>(File{LoadThroughSection(IniFilePath(fileName), section)})) {}

namespace parsed {

std::string ValueIn(const IniFile& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue, int size) {
    LineParts parts;
    const IniLine* line = file.FindKey(section, key, &parts);
    std::string result;
    if (line != nullptr && parts.hasEquals) {
        result = StripQuotes(parts.value);
    } else {
        result = defaultValue;
        size_t last = result.find_last_not_of(' ');
        result.resize(last == std::string::npos ? 0 : last + 1);
    }
    // At most size - 1 characters, cut at the first NUL.
    if (size < 1) return {};
    if (const size_t nul = result.find('\0'); nul != std::string::npos) result.resize(nul);
    if (result.size() > static_cast<size_t>(size - 1)) result.resize(static_cast<size_t>(size - 1));
    return result;
}

}  // namespace parsed

std::string IniReader::Value(const std::string& section, const std::string& key, const std::string& defaultValue,
                             int size) const {
    return ValueIn(*file_->parsed, section, key, defaultValue, size);
}

namespace parsed {

std::string ValueOrEmptyIn(const IniFile& file, const std::string& section, const std::string& key, int size) {
    const int minimum = static_cast<int>(std::char_traits<char>::length(kAbsentSentinel)) + 3;
    if (size < minimum) size = minimum;
    std::string value = ValueIn(file, section, key, kAbsentSentinel, size);
    return value == kAbsentSentinel ? std::string() : value;
}

}  // namespace parsed

std::string IniReader::ValueOrEmpty(const std::string& section, const std::string& key, int size) const {
    return ValueOrEmptyIn(*file_->parsed, section, key, size);
}

std::string ReadIniValue(const std::string& fileName, const std::string& section,
                         const std::string& key, const std::string& defaultValue, int size) {
    YieldToEvents();
    std::string result = ValueIn(*ReadingFile(fileName), section, key, defaultValue, size);
    YieldToEvents();
    return result;
}

std::string ReadIniValueOrEmpty(const std::string& fileName, const std::string& section,
                                const std::string& key, int size) {
    YieldToEvents();
    std::string result = ValueOrEmptyIn(*ReadingFile(fileName), section, key, size);
    YieldToEvents();
    return result;
}

namespace {

bool ValidWrite(const std::string& section, const std::string& key, const std::string& value) {
    const std::string sectionName = TrimWhite(section);
    const std::string keyName = TrimWhite(key);
    return !(sectionName.empty() || keyName.empty() || HasLineBreak(section) || HasLineBreak(key) ||
             HasLineBreak(value) || sectionName.find(']') != std::string::npos ||
             keyName.find('=') != std::string::npos || keyName[0] == ';' || keyName[0] == '[');
}

void NoteFailure(const fs::path& path, const std::string& reason) {
    State().lastWriteFailure = reason;
    State().lastFailedFile = path;
}

// The file as it is on disk, ready for edits: the parsed form the reads share when no
// one else holds it, else a copy of its lines (the text itself is shared). Null when it
// exists but cannot be read.
std::shared_ptr<IniFile> LoadEditable(const fs::path& path) {
    std::string reason;
    std::shared_ptr<IniFile> file = LoadShared(path, &reason, true);
    if (!file) {
        NoteFailure(path, reason);
        return nullptr;
    }
    State().cache.erase(path.string());
    if (file.use_count() > 1) file = std::make_shared<IniFile>(*file);
    // The last line ends with the file's break before anything is added after it; a lone
    // carriage return there ends no line for the reader, so it would swallow the next one.
    if (!file->lines.empty() && (file->lines.back().lineBreak == LineBreak::None ||
                                 file->lines.back().lineBreak == LineBreak::Cr))
        file->lines.back().lineBreak = file->newLineBreak;
    return file;
}

// A line of new text, kept in the file's storage.
IniLine NewLine(IniFile& file, const std::string& text) {
    auto stored = std::make_shared<const std::string>(text);
    IniLine line = MakeLine(stored->data(), stored->size(), file.newLineBreak, false);
    file.storage.push_back(std::move(stored));
    return line;
}

void InsertLine(IniFile& file, size_t at, const std::string& text) {
    file.lines.insert(file.lines.begin() + static_cast<long>(at), NewLine(file, text));
    file.indexed = false;
    file.changed = true;
    for (auto& [name, section] : file.written) {
        // A section's keys lie between its header and its last filled line: one that ends
        // before the new line keeps its places (a save adds its keys at the file's end).
        if (section.lastFilled < at) continue;
        if (section.header >= at) ++section.header;
        ++section.lastFilled;
        for (auto& [key, line] : section.keys)
            if (line >= at) ++line;
    }
}

// Index of the first section line of that name, or -1, looked for line by line: a run
// of writes that adds lines would otherwise make the index again for each.
long FindSectionByScan(const IniFile& file, const std::string& name) {
    for (size_t i = 0; i < file.lines.size(); ++i)
        if (file.lines[i].kind == LineKind::Section && EqualNoCase(PartsOf(file.lines[i]).name, name))
            return static_cast<long>(i);
    return -1;
}

// Stores key=value: the key's first line in the section is rewritten, or a new line
// follows the section's last filled line, or a new section closes the file. Every line
// not written to stays byte for byte.
void ApplyWrite(IniFile& file, const std::string& section, const std::string& key, const std::string& value) {
    const std::string sectionName = TrimWhite(section);
    const std::string keyName = TrimWhite(key);
    const std::string sectionKey = UpperAscii(sectionName);
    auto memo = file.written.find(sectionKey);
    if (memo == file.written.end()) {
        const long header = file.indexed ? file.FindSection(sectionName) : FindSectionByScan(file, sectionName);
        if (header < 0) {
            if (!file.lines.empty() && !TrimView(file.lines.back().Raw()).empty()) InsertLine(file, file.lines.size(), "");
            InsertLine(file, file.lines.size(), "[" + sectionName + "]");
            InsertLine(file, file.lines.size(), keyName + "=" + value);
            IniFile::WrittenSection& added = file.written[sectionKey];
            added.header = file.lines.size() - 2;
            added.lastFilled = file.lines.size() - 1;
            added.keys.emplace(UpperAscii(keyName), added.lastFilled);
            return;
        }
        // The section read once: the first line of each key and the last filled line.
        IniFile::WrittenSection read;
        read.header = static_cast<size_t>(header);
        read.lastFilled = read.header;
        const size_t end = file.SectionEnd(header);
        for (size_t i = read.header + 1; i < end; ++i) {
            const IniLine& line = file.lines[i];
            if (line.kind == LineKind::Key) read.keys.emplace(UpperAscii(std::string(PartsOf(line).name)), i);
            if (line.kind != LineKind::Blank) read.lastFilled = i;
        }
        memo = file.written.emplace(sectionKey, std::move(read)).first;
    }
    IniFile::WrittenSection& w = memo->second;
    const std::string upperKey = UpperAscii(keyName);
    if (const auto found = w.keys.find(upperKey); found != w.keys.end()) {
        const IniLine& line = file.lines[found->second];
        const std::string text = std::string(PartsOf(line).name) + "=" + value;
        // The same value: the file stays as it is (a large store is not written again for
        // the values every start writes).
        if (line.Raw() == text) return;
        // The same name: the index stays right.
        const LineBreak lineBreak = line.lineBreak;
        file.lines[found->second] = NewLine(file, text);
        file.lines[found->second].lineBreak = lineBreak;
        file.changed = true;
        return;
    }
    const size_t at = w.lastFilled + 1;
    InsertLine(file, at, keyName + "=" + value);
    w.lastFilled = at;
    w.keys.emplace(upperKey, at);
}

std::string_view BreakText(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::Lf: return "\n";
        case LineBreak::CrLf: return "\r\n";
        case LineBreak::Cr: return "\r";
        case LineBreak::None: break;
    }
    return {};
}

bool WriteEditable(const fs::path& path, const std::shared_ptr<IniFile>& file) {
    struct stat st {};
    if (!file->changed && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        Remember(path, file, RecentlyChanged(st));
        State().lastWriteFailure.clear();
        State().lastFailedFile.clear();
        return true;
    }
    // Written in pieces of about 64 KiB: the file is never held a second time.
    constexpr size_t kPiece = 1 << 16;
    std::string piece;
    size_t next = 0;
    auto more = [&]() -> std::string_view {
        piece.clear();
        while (next < file->lines.size() && piece.size() < kPiece) {
            const IniLine& line = file->lines[next++];
            piece.append(line.Raw());
            piece.append(BreakText(line.lineBreak));
        }
        return piece;
    };
    std::string reason;
    const bool ok = WriteFileAtomicallyInPieces(path, more, file->privateFile, &reason);
    if (ok) {
        // What was written is what the next read finds.
        Remember(path, file);
        State().lastWriteFailure.clear();
        State().lastFailedFile.clear();
    } else {
        State().cache.erase(path.string());
        NoteFailure(path, reason);
    }
    return ok;
}

}  // namespace

bool WriteIniValue(const std::string& fileName, const std::string& section,
                   const std::string& key, const std::string& value, bool privateFile) {
    IniState& state = State();
    state.lastWriteFailure.clear();
    state.lastFailedFile.clear();
    if (!ValidWrite(section, key, value)) return false;
    if (state.batchDepth > 0) {
        // The file a name stands for is found once a batch: its writes go to the one file.
        auto named = state.batchPaths.find(fileName);
        auto it = named == state.batchPaths.end() ? state.pending.end() : state.pending.find(named->second);
        if (it == state.pending.end()) {
            const fs::path path = IniFilePath(fileName);
            it = state.pending.find(path.string());
            if (it == state.pending.end()) {
                std::shared_ptr<IniFile> file = LoadEditable(path);
                if (!file) return false;
                it = state.pending.emplace(path.string(), std::move(file)).first;
            }
            state.batchPaths[fileName] = it->first;
        }
        it->second->privateFile = it->second->privateFile || privateFile;
        ApplyWrite(*it->second, section, key, value);
        return true;
    }
    const fs::path path = IniFilePath(fileName);
    std::shared_ptr<IniFile> file = LoadEditable(path);
    if (!file) return false;
    file->privateFile = privateFile;
    ApplyWrite(*file, section, key, value);
    return WriteEditable(path, file);
}

WriteBatch::WriteBatch() { ++State().batchDepth; }

void WriteBatch::StartAfresh(const std::string& fileName) {
    const fs::path path = IniFilePath(fileName);
    auto file = std::make_shared<IniFile>();
    file->changed = true;  // replaced whole, even by nothing
    State().pending[path.string()] = std::move(file);
}

std::string LastWriteFailure() { return State().lastWriteFailure; }
fs::path LastWriteFailedFile() { return State().lastFailedFile; }

WriteBatch::~WriteBatch() { Commit(); }

bool WriteBatch::Commit() {
    if (done_) return true;
    done_ = true;
    IniState& state = State();
    if (--state.batchDepth > 0) return true;
    std::map<std::string, std::shared_ptr<IniFile>> pending;
    pending.swap(state.pending);
    state.batchPaths.clear();
    bool ok = true;
    std::string failure;
    fs::path failedFile;
    for (const auto& [path, file] : pending) {
        if (!WriteEditable(fs::path(path), file) && ok) {
            ok = false;
            failure = state.lastWriteFailure;
            failedFile = state.lastFailedFile;
        }
    }
    // The first failure is the one told.
    state.lastWriteFailure = failure;
    state.lastFailedFile = failedFile;
    return ok;
}

namespace {
// The section's lines that `take` accepts, in file order, as a list with `separator`.
template <typename Take>
std::string ListSection(const std::string& fileName, const std::string& section,
                        const std::string& separator, Take take) {
    auto file = LoadFile(IniFilePath(fileName));
    long header = file->FindSection(section);
    if (header < 0) return {};
    std::vector<std::string> entries;
    size_t end = file->SectionEnd(header);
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
                           if (line.kind == LineKind::Key) entries.emplace_back(PartsOf(line).name);
                       });
}

std::string ReadIniSection(const std::string& fileName, const std::string& section,
                           const std::string& separator) {
    return ListSection(fileName, section, separator,
                       [](const IniLine& line, std::vector<std::string>& entries) {
                           if (line.kind != LineKind::Blank) entries.emplace_back(PartsOf(line).text);
                       });
}

std::shared_ptr<const std::string> FileText(const std::string& fileName) {
    const std::shared_ptr<IniFile> file = LoadShared(IniFilePath(fileName));
    if (!file || file->storage.empty()) return nullptr;
    if (!file->changed && file->storage.size() == 1) return file->storage.front();
    // Lines added or changed by writes stand in storage of their own: the text is joined.
    auto text = std::make_shared<std::string>();
    for (const IniLine& line : file->lines) {
        text->append(line.Raw());
        if (line.lineBreak == LineBreak::Lf) text->append("\n");
        else if (line.lineBreak == LineBreak::CrLf) text->append("\r\n");
        else if (line.lineBreak == LineBreak::Cr) text->append("\r");
    }
    return text;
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
