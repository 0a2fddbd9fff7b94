#include "platform/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/events.h"

namespace fs = std::filesystem;

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    // Closing the only descriptor of the open file releases its lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock::Outcome FolderLock::Take(const fs::path& folder, std::chrono::milliseconds wait,
                                     const std::string& fallbackName, std::string* reason) {
    Release();
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool lockFile = false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        int error = fd < 0 ? errno : (::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno);
        if (error == 0) {
            fd_ = fd;
            return Outcome::Held;
        }
        if (error == EINTR) continue;
        if (error == EWOULDBLOCK) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return Outcome::Busy;
            }
            YieldToEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (fd >= 0) ::close(fd);
        if (lockFile) {
            if (reason != nullptr) *reason = std::strerror(error);
            return Outcome::Failed;
        }
        // The folder cannot be locked (or opened for reading): its lock file instead.
        lockFile = true;
        fd = ::open((where / fallbackName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
}
