#pragma once

// An advisory lock (flock) on a folder, so that writers that read a file of it, change it
// and rename the new content over it take turns: each holds the lock from its read to its
// rename, and so none renames over a write it never read (two windows, or a window and a
// driver, saving into one output file).
//
// The folder is locked, not the file: the rename puts a new file in the old one's place,
// and a lock on the old file goes with it, so that a third writer would lock the new file
// beside the one still waiting on the old. The folder outlives every rename in it, and
// nothing is added to it. A file system that locks no folders (NFS emulates flock with
// byte-range locks, which a folder opened for reading cannot take) is locked through a
// lock file in the folder instead, left there for the next writer: removing it would let
// one writer lock the removed file while another locks its successor.

#include <chrono>
#include <filesystem>
#include <string>

// The lock file of a folder that cannot be locked itself, for every writer that takes turns
// in it (the saves of records, and the start-up's clean-up of temporary files).
inline constexpr const char* kFolderLockFileName = ".AuthorityQuillane.lock";

class FolderLock {
public:
    enum class Outcome { Held, Busy, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to `wait` for the lock, yielding to the window system. Busy when another
    // writer held it all that time; Failed when the folder can be locked in no way
    // (`reason` in the system's words), `fallbackName` being the lock file's name.
    Outcome Take(const std::filesystem::path& folder, std::chrono::milliseconds wait, const std::string& fallbackName,
                 std::string* reason = nullptr);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
