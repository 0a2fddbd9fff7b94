#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The entry of `folder` whose name equals `name` ignoring ASCII case; an exact match
// wins over the others. The empty path when there is none (or the folder is missing).
// Configuration files are named in several spellings ("country.cfg", "Country.cfg").
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name);

// `name` in `folder` as it exists on disk, or folder/name when no spelling exists yet.
std::filesystem::path ResolveFileNoCase(const std::filesystem::path& folder, const std::string& name);

// The per-user configuration folder: $XDG_CONFIG_HOME, or ~/.config when that is unset
// or not absolute.
std::filesystem::path UserConfigFolder();

// What UserConfigFolder is made of (XDG_CONFIG_HOME and HOME) as it stood when taken: for
// a memo of names in that folder, which answers while IsNow() holds. IsNow allocates
// nothing: a memo is asked once for each settings value read.
struct UserConfigFolderKey {
    bool xdgSet = false, homeSet = false;
    std::string xdg, home;
    static UserConfigFolderKey Now();
    bool IsNow() const;
};

// The whole content of a file as octets; false when it cannot be read (a folder, a
// missing or unreadable file), `reason` then saying why in the system's words ("Is a
// directory"). Never throws.
bool ReadWholeFile(const std::filesystem::path& file, std::string& content, std::string* reason = nullptr);

// As ReadWholeFile, raising the program's error (number 75, source "Files") with the file
// and the reason when the file cannot be read.
std::string ReadWholeFileOrRaise(const std::filesystem::path& file);

// Writes the content to a temporary file beside `file` and renames it over `file`, so
// that a crash never leaves half a file. With `privateFile` the file gets mode 0600.
// False when any step fails: the old file is then untouched, the temporary file gone,
// and `reason` says why in the system's words ("No space left on device").
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content,
                         bool privateFile = false, std::string* reason = nullptr);
// The same, the content given piece by piece: `next` gives the next piece, empty after
// the last, so that a large file is written without being held whole a second time.
bool WriteFileAtomicallyInPieces(const std::filesystem::path& file, const std::function<std::string_view()>& next,
                                 bool privateFile = false, std::string* reason = nullptr);

// Called with the temporary file's path once a write's temporary is made and locked,
// before its content is written; empty (the default) calls nothing. For a test that holds
// a save there while another program starts. Not for the program's own use.
void SetTemporaryFileMadeHook(std::function<void(const std::filesystem::path&)> hook);

// The temporary files of WriteFileAtomically are named "." + the file's name +
// kTemporaryFileMark + six random characters.
inline constexpr const char* kTemporaryFileMark = ".daro-tmp.";
bool IsTemporaryFileName(const std::string& name);

// Removes from `folder` the temporary files that a write killed before its rename left
// behind: files of the temporary-file pattern last written before `olderThan` (the start
// of the running program, so that a write under way in another run is left alone).
// The number removed; a missing folder removes nothing.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::filesystem::file_time_type olderThan);

// What `file` names when it is neither a regular file nor a folder, nor a link to one: "a
// character device", "a block device", "a named pipe", "a socket", and for a link "a
// link to TARGET, a character device". Empty for a regular file, a folder, and a path
// where nothing is. A read of such a file may never end (/dev/zero) or wait for good (a
// pipe without a writer), so no file a cataloguer names is read or written through one.
std::string SpecialFileKind(const std::filesystem::path& file);
// The reason such a file is refused, "it is " + its kind + ", not a regular file"; empty
// where SpecialFileKind is.
std::string NotRegularFileReason(const std::filesystem::path& file);

// A regular file read from its start up to the size the system gave when it was opened:
// a file that grows meanwhile is read up to that size and Grew() says so. A folder, a
// device, a pipe or a socket (or a link to one) is not opened.
class SizedFileReader {
public:
    SizedFileReader() = default;
    ~SizedFileReader();
    SizedFileReader(const SizedFileReader&) = delete;
    SizedFileReader& operator=(const SizedFileReader&) = delete;

    // False when the file is not opened, `reason` then saying why: the system's words
    // ("No such file or directory", "Is a directory"), or "it is a named pipe, not a
    // regular file" (SpecialFileKind).
    bool Open(const std::filesystem::path& file, std::string* reason = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // The octets of the file up to its size, `count` at most; fewer only at its end (or
    // where a read fails: ReadFailure() then says why).
    size_t Read(char* into, size_t count);
    // The next octet as 0-255; -1 at the end.
    int Get();
    // Back to the start of the file.
    bool Rewind();
    // The size the system gave at the opening, in octets.
    long long Size() const { return size_; }
    // Whether the file was longer than Size() once its reading reached that size.
    bool Grew() const { return grew_; }
    const std::string& ReadFailure() const { return failure_; }

private:
    size_t ReadFromFile(char* into, size_t count);

    int fd_ = -1;
    long long size_ = 0;
    long long taken_ = 0;  // octets read from the file (the buffer's included)
    bool grew_ = false;
    std::string failure_;
    std::string buffer_;
    size_t bufferAt_ = 0;
    size_t bufferSize_ = 0;
};

// As ReadWholeFile, for a file the cataloguer names: a file that is not a regular one is
// refused (SpecialFileKind), and the read is bounded by the file's size when it is opened.
// A file that grew while it was read is false too, `reason` saying so: the content then
// is not the file as it stands.
bool ReadWholeRegularFile(const std::filesystem::path& file, std::string& content, std::string* reason = nullptr);
