#pragma once

// Writes that fail the way disks fail, each in a child process so that the limits and
// mounts it sets never reach the test program: a file-size limit (the write stops half
// way with "File too large", or the process is killed by the limit's signal mid-write),
// and a small tmpfs of its own (a real "No space left on device") where user
// namespaces are allowed.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace file_faults {

// What became of the child.
struct ChildEnd {
    bool exited = false;
    int code = -1;    // the exit code when it exited
    int signal = 0;   // the signal that killed it otherwise
};

// The exit code of a child that could not set up its fault (no user namespaces).
inline constexpr int kCannotSetUp = 77;

// Starts `body` in a child process, whose exit code is its return value; -1 when no child
// could be made.
inline pid_t StartInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 2;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    return pid;
}

// Waits for a child that StartInChild started.
inline ChildEnd WaitForChild(pid_t pid) {
    ChildEnd end;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

// Runs `body` in a child process; its return value is the child's exit code.
inline ChildEnd RunInChild(const std::function<int()>& body) { return WaitForChild(StartInChild(body)); }

// In the child: files may grow to `bytes` at most. With `killed` the process dies by
// SIGXFSZ at the write that crosses the limit (a write killed half way); otherwise that
// write fails with EFBIG.
inline void LimitFileSize(rlim_t bytes, bool killed) {
    struct rlimit none {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    struct rlimit limit {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
}

inline bool WriteText(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// In the child: a tmpfs of `bytes` mounted on `folder` in a mount namespace of its own.
// False when the system allows no user namespace (the child should then return
// kCannotSetUp).
inline bool MountSmallTmpfs(const std::filesystem::path& folder, size_t bytes) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")) return false;
    if (!WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("none", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace file_faults
