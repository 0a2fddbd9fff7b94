#pragma once

// The INI service: the one road by which the program reads and writes files of INI form
// (bracketed section lines, key=value lines), with the semantics of the Windows
// profile-string routines:
// - section and key names are compared ignoring ASCII case and surrounding blanks;
// - a value is read without surrounding blanks, and without one pair of enclosing
//   quotation marks (double or single) when it has them;
// - lines opening with ";" are comments and blank lines are skipped (neither is a key);
// - the first section of a name and the first key of a name in it count;
// - a file, section or key that does not exist reads as absent (the default).
// A file name without a folder is looked for in the user configuration folder; every
// file name is matched ignoring case, as on the system the files come from.

#include <filesystem>
#include <memory>
#include <string>

namespace Ini {

// The default ReadIniValueOrEmpty passes: a value equal to it counts as absent.
inline constexpr const char* kAbsentSentinel = "NO9!9!9!9NE";

// The file that `fileName` stands for (a bare name lies in the user configuration folder).
std::filesystem::path IniFilePath(const std::string& fileName);

// The key's value, or `defaultValue` (less its trailing blanks) when the file, section
// or key is absent; at most size - 1 characters, cut at the first NUL. Yields to the
// event loop before and after the read.
std::string ReadIniValue(const std::string& fileName, const std::string& section,
                         const std::string& key, const std::string& defaultValue, int size);

// The key's value, or "" when it is absent, empty or the sentinel. A size below 14 reads
// as 14.
std::string ReadIniValueOrEmpty(const std::string& fileName, const std::string& section,
                                const std::string& key, int size);

// Many keys of one file read in a row with no write between them: the file is found and
// read once, when the reader is made, and each value reads as ReadIniValue and
// ReadIniValueOrEmpty give it (without their yields). After a write, make a new reader.
class IniReader {
public:
    explicit IniReader(const std::string& fileName);
    // A reader of one section: the file is read only up to the end of the first section
    // of that name (a large file whose first lines hold it is not read whole). Its values
    // for that section are those the reader of the whole file gives; it is not asked of
    // any other.
    IniReader(const std::string& fileName, const std::string& section);
    std::string Value(const std::string& section, const std::string& key, const std::string& defaultValue,
                      int size) const;
    std::string ValueOrEmpty(const std::string& section, const std::string& key, int size) const;

    struct File;

private:
    std::shared_ptr<const File> file_;
};

// Stores the value under the key, creating the file, the section or the key when missing;
// every other line of the file stays as it was. The file is replaced atomically (mode
// 0600 when `privateFile`). False when it cannot be written, or when a name is empty or
// a text would break the file's lines (a line break anywhere, "=" in the key, a key
// opening with ";" or "[", "]" in the section).
// While a WriteBatch is open the write goes into the batch instead (see there).
bool WriteIniValue(const std::string& fileName, const std::string& section,
                   const std::string& key, const std::string& value, bool privateFile = false);

// Gathers the WriteIniValue calls made while it is open, so that a save of many values
// replaces each file once. The writes are applied in memory in call order, giving
// exactly the file that the same writes one by one would give; every read in between
// sees the pending values. Commit (or the end of the scope) writes each touched file
// atomically, mode 0600 when any of its writes asked for a private file. A batch opened
// while another is open joins it: its writes are committed by the outermost batch.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Writes the pending files and closes the batch; false when a file could not be
    // written (the others are written still). True for a joined batch and on a second call.
    bool Commit();
    // The file is written anew by this batch: its pending content starts empty, as if it
    // did not exist, and the commit replaces the file whole. The file on disk stays as it
    // is until then, so a batch that never commits (or fails) leaves it untouched.
    void StartAfresh(const std::string& fileName);

private:
    bool done_ = false;
};

// Why the last write of a file failed, in the system's words ("No space left on device");
// empty after a write that succeeded.
std::string LastWriteFailure();
// The file of that failed write; empty after a write that succeeded.
std::filesystem::path LastWriteFailedFile();

// The key names of the section in file order with `separator` between them; "" when
// there are none. Not cut at any length.
std::string ReadIniKeyNames(const std::string& fileName, const std::string& section,
                            const std::string& separator);

// The lines of the section (blank lines skipped, each without surrounding blanks, comment
// lines included) with `separator` between them; "" when there are none.
std::string ReadIniSection(const std::string& fileName, const std::string& section,
                           const std::string& separator);

// The text of the file as the service holds it read (the same reading its values and
// sections come from; what an open batch will write for a file written in it); nullptr
// when the file is not there or cannot be read.
std::shared_ptr<const std::string> FileText(const std::string& fileName);

// True when the line opens with "_", "|", a letter or a digit and holds "=";
// `equalsPosition` then receives the 1-based position of the first "=". A line opening
// otherwise gives False and leaves `equalsPosition` alone; one without "=" sets it to 0.
bool IsIniKeyLine(const std::string& line, int& equalsPosition);

}  // namespace Ini
