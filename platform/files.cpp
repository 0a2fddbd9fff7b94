#include "platform/files.h"
#include "platform/configuration_reading.h"

#include "platform/error.h"
#include "platform/folder_lock.h"
#include "platform/service_slots.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/file.h>

namespace fs = std::filesystem;

namespace {
bool EqualNoCase(const std::string& a, const std::string& b) {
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
}  // namespace

fs::path FindFileNoCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (name.empty()) return {};
    fs::path exact = folder / name;
    if (fs::exists(exact, ec)) return exact;
    fs::directory_iterator it(folder, ec);
    if (ec) return {};
    for (const auto& entry : it) {
        if (EqualNoCase(entry.path().filename().string(), name)) return entry.path();
    }
    return {};
}

fs::path ResolveFileNoCase(const fs::path& folder, const std::string& name) {
    fs::path found = FindFileNoCase(folder, name);
    return found.empty() ? folder / name : found;
}

fs::path UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config";
    return fs::path(".config");
}

namespace {

bool SameVariable(const char* name, bool wasSet, const std::string& was) {
    const char* now = std::getenv(name);
    return now == nullptr ? !wasSet : wasSet && was == now;
}

void KeepVariable(const char* name, bool& set, std::string& value) {
    const char* now = std::getenv(name);
    set = now != nullptr;
    value = now == nullptr ? "" : now;
}

}  // namespace

UserConfigFolderKey UserConfigFolderKey::Now() {
    UserConfigFolderKey key;
    KeepVariable("XDG_CONFIG_HOME", key.xdgSet, key.xdg);
    KeepVariable("HOME", key.homeSet, key.home);
    return key;
}

bool UserConfigFolderKey::IsNow() const {
    return SameVariable("XDG_CONFIG_HOME", xdgSet, xdg) && SameVariable("HOME", homeSet, home);
}

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

void SetReason(std::string* reason, int error) {
    if (reason != nullptr) *reason = SystemReason(error);
}

// The process's umask, read by setting it and setting it back.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

}  // namespace

bool ReadWholeFile(const fs::path& file, std::string& content, std::string* reason) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetReason(reason, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        SetReason(reason, error);
        return false;
    }
    std::string data;
    // Read straight into the text where the size is known, with one octet more for the
    // read that finds the end; a file that grew meanwhile is read on to its end.
    const size_t known = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    data.resize(known + 1);
    size_t got = 0;
    while (true) {
        if (got == data.size()) data.resize(got + 65536);
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            SetReason(reason, error);
            return false;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    content.swap(data);
    return true;
}

std::string ReadWholeFileOrRaise(const fs::path& file) {
    std::string content, reason;
    if (!ReadWholeFile(file, content, &reason))
        RaiseError(kFileAccessError, "Files", "The file " + file.string() + " could not be read: " + reason);
    return content;
}

namespace {

struct AtomicWriteState {
    std::function<void(const fs::path&)> TemporaryMade;
};

AtomicWriteState& AtomicWrites() {
    static AtomicWriteState state;
    return state;
}

}  // namespace

void SetTemporaryFileMadeHook(std::function<void(const fs::path&)> hook) {
    NoteServiceSlot("SetTemporaryFileMadeHook", static_cast<bool>(hook));
    AtomicWrites().TemporaryMade = std::move(hook);
}

bool WriteFileAtomically(const fs::path& file, const std::string& content, bool privateFile, std::string* reason) {
    bool given = false;
    return WriteFileAtomicallyInPieces(
        file,
        [&]() -> std::string_view {
            if (given) return {};
            given = true;
            return content;
        },
        privateFile, reason);
}

bool WriteFileAtomicallyInPieces(const fs::path& file, const std::function<std::string_view()>& next,
                                 bool privateFile, std::string* reason) {
    std::error_code ec;
    fs::path folder = file.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    struct stat st {};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    // A folder of that name would refuse the rename only after the whole content was
    // written out.
    if (exists && S_ISDIR(st.st_mode)) {
        SetReason(reason, EISDIR);
        return false;
    }
    std::string tmpl = (folder.empty() ? fs::path(".") : folder).string() + "/." + file.filename().string() +
                       kTemporaryFileMark + "XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        SetReason(reason, errno);
        return false;
    }
    // Held until the descriptor closes (the rename, or the process's end): the start-up's
    // clean-up of another run leaves a temporary alone while a live writer holds it.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // A new file gets what the umask leaves of 0666, as any file the user's programs make;
    // a file replaced keeps its mode.
    mode_t mode = privateFile ? 0600 : 0666 & ~CurrentUmask();
    if (!privateFile && exists) mode = st.st_mode & 0777;
    ::fchmod(fd, mode);
    // A copy: the hook may take itself away.
    if (const auto hook = AtomicWrites().TemporaryMade) hook(tmpl);
    int error = 0;
    for (std::string_view piece = next(); error == 0 && !piece.empty(); piece = next()) {
        const char* p = piece.data();
        size_t left = piece.size();
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? errno : ENOSPC;
                break;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(tmpl.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(tmpl.c_str());
        SetReason(reason, error);
        return false;
    }
    // The rename lives in the folder: until the folder is synced a crash can bring back
    // the old file. A file system that cannot sync a folder (EINVAL) keeps nothing to sync.
    const int folderFd = ::open((folder.empty() ? fs::path(".") : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        SetReason(reason, errno);
        return false;
    }
    int folderError = ::fsync(folderFd) != 0 ? errno : 0;
    ::close(folderFd);
    if (folderError == EINVAL) folderError = 0;
    if (folderError != 0) {
        SetReason(reason, folderError);
        return false;
    }
    return true;
}

bool IsTemporaryFileName(const std::string& name) {
    const std::string mark = kTemporaryFileMark;
    constexpr size_t kRandom = 6;
    if (name.size() < 1 + 1 + mark.size() + kRandom || name[0] != '.') return false;
    const size_t at = name.size() - kRandom - mark.size();
    if (name.compare(at, mark.size(), mark) != 0) return false;
    for (size_t i = name.size() - kRandom; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) return false;
    }
    return true;
}

int RemoveStaleTemporaryFiles(const fs::path& folder, fs::file_time_type olderThan) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    // Under the folder's lock, not waiting for it: a folder a save holds is left for the
    // next start-up.
    FolderLock lock;
    if (lock.Take(folder, std::chrono::milliseconds(0), kFolderLockFileName) != FolderLock::Outcome::Held) return 0;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : it) {
        if (!IsTemporaryFileName(entry.path().filename().string())) continue;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const auto written = entry.last_write_time(ec);
        if (ec || written >= olderThan) continue;
        // A temporary whose writer is alive is locked by it (WriteFileAtomicallyInPieces).
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (free && fs::remove(entry.path(), ec)) ++removed;
        ::close(fd);
    }
    return removed;
}

namespace {

// The kind of a file that is neither regular nor a folder, by its mode.
std::string SpecialKindOfMode(mode_t mode) {
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string NotRegularReason(const std::string& kind) { return "it is " + kind + ", not a regular file"; }

// Pieces of a sized read, and what Get() reads ahead.
constexpr size_t kSizedReadPiece = 1 << 16;

}  // namespace

std::string SpecialFileKind(const fs::path& file) {
    struct stat st {};
    // Nothing there (a dangling link too): the opening says why in the system's words.
    if (::stat(file.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return {};
    std::string kind = SpecialKindOfMode(st.st_mode);
    struct stat own {};
    if (::lstat(file.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        std::error_code ec;
        fs::path target = fs::canonical(file, ec);
        if (ec) target = fs::read_symlink(file, ec);
        kind = "a link to " + target.string() + ", " + kind;
    }
    return kind;
}

std::string NotRegularFileReason(const fs::path& file) {
    const std::string kind = SpecialFileKind(file);
    return kind.empty() ? kind : NotRegularReason(kind);
}

SizedFileReader::~SizedFileReader() { Close(); }

void SizedFileReader::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    bufferAt_ = bufferSize_ = 0;
}

bool SizedFileReader::Open(const fs::path& file, std::string* reason) {
    Close();
    size_ = taken_ = 0;
    grew_ = false;
    failure_.clear();
    // Refused before it is opened: opening a device may act on it, and opening a pipe
    // waits for its writer.
    if (std::string refused = NotRegularFileReason(file); !refused.empty()) {
        if (reason != nullptr) *reason = std::move(refused);
        return false;
    }
    // Not blocking, in case the path was made a pipe since: the check below refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        SetReason(reason, errno);
        return false;
    }
    struct stat st {};
    const int statError = ::fstat(fd, &st) != 0 ? errno : 0;
    if (statError != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (statError != 0) SetReason(reason, statError);
        else if (S_ISDIR(st.st_mode)) SetReason(reason, EISDIR);
        else if (reason != nullptr) *reason = NotRegularReason(SpecialKindOfMode(st.st_mode));
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<long long>(st.st_size);
    return true;
}

size_t SizedFileReader::ReadFromFile(char* into, size_t count) {
    if (fd_ < 0 || taken_ >= size_) return 0;
    count = static_cast<size_t>(std::min<long long>(static_cast<long long>(count), size_ - taken_));
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd_, into + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure_ = SystemReason(errno);
        if (n <= 0) break;  // the end: the file was cut shorter meanwhile
        got += static_cast<size_t>(n);
    }
    taken_ += static_cast<long long>(got);
    if (taken_ == size_ && !grew_) {
        struct stat st {};
        grew_ = ::fstat(fd_, &st) == 0 && static_cast<long long>(st.st_size) > size_;
    }
    return got;
}

size_t SizedFileReader::Read(char* into, size_t count) {
    size_t got = std::min(count, bufferSize_ - bufferAt_);
    if (got > 0) std::memcpy(into, buffer_.data() + bufferAt_, got);
    bufferAt_ += got;
    while (got < count) {
        const size_t n = ReadFromFile(into + got, count - got);
        if (n == 0) break;
        got += n;
    }
    return got;
}

int SizedFileReader::Get() {
    if (bufferAt_ == bufferSize_) {
        if (buffer_.size() < kSizedReadPiece) buffer_.resize(kSizedReadPiece);
        bufferAt_ = 0;
        bufferSize_ = ReadFromFile(buffer_.data(), kSizedReadPiece);
        if (bufferSize_ == 0) return -1;
    }
    return static_cast<unsigned char>(buffer_[bufferAt_++]);
}

bool SizedFileReader::Rewind() {
    bufferAt_ = bufferSize_ = 0;
    if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
    taken_ = 0;
    grew_ = false;
    return true;
}

namespace {

bool ReadWholeSizedFile(const fs::path& file, std::string& content, std::string* reason, long long limit) {
    SizedFileReader reader;
    if (!reader.Open(file, reason)) return false;
    if (reader.Size() > limit) {
        if (reason != nullptr)
            *reason = "it holds " + std::to_string(reader.Size()) + " octets, more than the " +
                      std::to_string(limit >> 20) + " MB a configuration file may hold";
        return false;
    }
    std::string data(static_cast<size_t>(reader.Size()), '\0');
    data.resize(reader.Read(data.data(), data.size()));
    if (!reader.ReadFailure().empty()) {
        if (reason != nullptr) *reason = reader.ReadFailure();
        return false;
    }
    if (reader.Grew()) {
        if (reason != nullptr)
            *reason = "it grew while it was read (it held " + std::to_string(reader.Size()) +
                      " octets when the read began)";
        return false;
    }
    content.swap(data);
    return true;
}

}  // namespace

bool ReadWholeRegularFile(const fs::path& file, std::string& content, std::string* reason) {
    return ReadWholeSizedFile(file, content, reason, std::numeric_limits<long long>::max());
}

bool ReadWholeConfigurationFile(const fs::path& file, std::string& content, std::string* reason) {
    return ReadWholeSizedFile(file, content, reason, kConfigurationFileLimit);
}
